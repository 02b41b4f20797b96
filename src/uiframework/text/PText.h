// CPText: a static text of a dialog shown as marked-up rich text.
//
// It takes the place of a static (CPDialog::SubclassCtrl) and draws the
// static's text with the rich-text engine (PDrawText.h). The leading tags
// of the text (TextTags.h) choose its look: "#INFO" a light yellow info
// text with a black frame, "#NCINFO" an info text without frame and
// filling, "#SUBINFO" light yellow without frame. Every action run of the
// text (a button, help or link run) becomes a CPTextButton laid exactly over
// the run, so that it takes the focus, can be clicked and shows a tooltip.
//
// The text keeps its mark-up itself: the window text of the control (what
// GetWindowText answers) is the mark-up without the removed tags.
#pragma once

#include <vector>

#include <QLabel>
#include <QPointer>

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "uiframework/controls/WindowText.h"

class CPDialog;
class QPainter;

// The light yellow of info texts.
inline constexpr unsigned kInfoTextBackColor = 0x00E0FFFF;  // red 255, green 255, blue 224

class CPText : public QLabel, public CWindowTextHolder {
    Q_OBJECT
public:
    explicit CPText(QWidget* parent = nullptr);
    ~CPText() override;

    virtual bool IsExpanded() const { return false; }
    virtual bool IsArea() const { return false; }

    // Takes the place of the dialog's static with the id: reads its text and
    // tags, keeps the mark-up and lays it out once, which builds the link
    // buttons. With selfDeleting the dialog deletes the text with its
    // window. False when the dialog has no such control.
    bool Attach(CPDialog* dialog, int id, bool selfDeleting);
    // The same for a text made by the dialog itself (a group box caption),
    // already registered under its id.
    void AttachMade(CPDialog* dialog, const CString& text);

    // New mark-up; the tags are not read again. The text is laid out anew
    // once the caller's event is over: its link buttons keep their ids and
    // move over the new runs, and only a text with another number of runs
    // gets new ones.
    void SetText(const CString& text);
    const CString& GetMarkup() const { return m_markup; }
    // The mark-up copied into the buffer as the platform's text request
    // does: at most size - 1 characters and a NUL; the characters copied.
    int CopyText(char* buffer, int size) const;

    // Width and height of the text laid out in a box of 1024 by 1024.
    QSize GetTextSize() const;
    // The text laid out in the rectangle, which gets the text's extent as
    // the engine gives it; nothing is drawn or placed. Returns the height.
    int Measure(CRect& rect) const;
    // Lays the text out in its rectangle and places its link buttons over
    // their runs. It runs when the text or its size changes (attaching, a
    // new text, a resize: see SetLayoutPending), never in a paint, which
    // only draws.
    void Layout();
    // How many times the text has been laid out; the tests count the
    // layouts of a change with it.
    int GetLayoutCount() const { return m_layoutCount; }

    int GetLinkButtonId(int index) const;
    int GetLinkButtonCount() const { return static_cast<int>(m_linkButtons.size()); }
    const std::vector<int>& GetLinkButtonIds() const { return m_linkButtons; }
    // Moves the link buttons by the distance the text itself was moved, so
    // that they stay over their runs (the dialog's layout moves the text).
    void MoveLinkButtons(const QPoint& distance);

    int GetGroupBoxId() const { return m_groupBoxId; }
    void SetGroupBoxId(int id) { m_groupBoxId = id; }
    bool IsSubInfo() const { return m_subInfo; }
    bool IsFramedInfo() const { return m_framedInfo; }
    bool HasInfoLook() const { return m_subInfo || m_framedInfo; }
    bool IsLayoutPending() const { return m_layoutPending; }
    // Lays the text out (Layout) once the caller's event is over, when the
    // geometry is final, then repaints it; several changes in one event
    // make one layout.
    void SetLayoutPending();
    CPDialog* GetDialog() const { return m_dialog; }
    int GetTextId() const { return m_id; }

    CString GetHeldText() const override { return m_markup; }
    void SetHeldText(const CString& text) override { SetText(text); }

protected:
    // Paints the text (an area paints its header and frame).
    virtual void Paint(QPainter& painter);
    // Draws the background of the look and the text as it stands now; it
    // changes nothing (the paint of a plain text).
    void Draw(QPainter& painter) const;
    // The text the engine lays out.
    virtual CString DisplayText() const;
    // The layout rectangle inside the client area.
    virtual QRect LayoutRect() const;
    // Puts a link button over each action of the text's layout: the
    // buttons there are moved over the runs when their number matches,
    // otherwise made anew (BuildLinkButtons). An area places its header
    // buttons itself.
    virtual void PlaceLinkButtons(const std::vector<class CTextAction>& actions);
    // Makes the link buttons for the actions in place of any there are.
    void BuildLinkButtons(const std::vector<class CTextAction>& actions);
    unsigned DrawFlags() const;

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QPointer<CPDialog> m_dialog;
    int m_id = -1;
    std::vector<int> m_linkButtons;

private:
    void ShareTextWithAccessibility();
    void MoveBeforeFirstInside();

    int m_groupBoxId = -1;
    bool m_subInfo = false;
    bool m_framedInfo = false;
    CString m_markup;
    bool m_layoutPending = true;
    // The size of the last layout: a resize to another lays the text out
    // again.
    QSize m_laidOutSize;
    int m_layoutCount = 0;
};

// The marked-up text with the id in the dialog, or null.
CPText* GetMarkupText(const CPDialog* dialog, int id);
