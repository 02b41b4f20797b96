// CStaticLink: a static text that is a link. It shows its text underlined
// in blue (purple once it has been opened), shows the hand cursor, and a
// click opens its link through the desktop (OpenWithShell); the link is the
// text itself unless one was set. A link that cannot be opened only beeps.
//
// A static that shows a picture keeps its default look. In a dialog the
// control takes the place of a static with CPDialog::SubclassCtrl, whose
// deleteWithWindow answers to the self-deleting flag.
#pragma once

#include <optional>

#include <QFont>
#include <QLabel>

#include "platform/CString.h"
#include "uiframework/dialog/PColor.h"

inline constexpr COLORREF kLinkColor = 0x00FF0000;         // blue
inline constexpr COLORREF kVisitedLinkColor = 0x00800080;  // purple

class CStaticLink : public QLabel {
    Q_OBJECT
public:
    explicit CStaticLink(QWidget* parent = nullptr);
    ~CStaticLink() override;

    // The target a click opens; empty: the control's text (copied here at
    // the first click, so a later change of the text does not change it).
    void SetLink(const CString& link) { m_link = link; }
    const CString& GetLink() const { return m_link; }
    COLORREF GetLinkColor() const { return m_color; }

    void SetSelfDeleting(bool selfDeleting) { m_selfDeleting = selfDeleting; }
    bool IsSelfDeleting() const { return m_selfDeleting; }

    // Opens the link; see above.
    virtual void OnClick();
    // Whether the control draws its own link colours: false for a picture.
    // Makes the underlined font on the first call that colours.
    bool CtlColor();
    // Shows the hand cursor when the run has one; false otherwise.
    bool OnSetCursor();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool ShowsPicture() const;

    CString m_link;
    COLORREF m_color = kLinkColor;
    std::optional<QFont> m_font;
    bool m_selfDeleting = false;
};
