// CPTextButton: the clickable part of a marked-up text. Every action run of
// a CPText (a button, help or link run) is backed by one of these, laid
// exactly over the run. It draws the run itself (its font and colour, a
// hover colour, underlined under the mouse with the U code), shows the hand
// cursor, takes part in the tab order, gives the text after the run's first
// line feed as its tooltip, and performs the run's action:
//
//   B  reports the run's number to the dialog (CPDialog2::OnTextAction,
//      delivered from the event queue); on an area header the run "0"
//      opens or closes the area.
//   H  hands the help topic to the help routine.
//   L  opens the link, but only an address or document IsOpenableLinkTarget
//      allows (never a command line); text 821 tells the user when it
//      cannot be opened.
//
// Keys: Tab and Down go to the next control, Shift+Tab and Up to the
// previous one, Enter and Space activate, Escape cancels the dialog; on an
// area header Alt+Up closes the area and Alt+Down opens it.
#pragma once

#include <QAbstractButton>
#include <QPointer>

#include "platform/CString.h"
#include "uiframework/controls/PCtrl.h"
#include "uiframework/text/PDrawText.h"

class CPArea;
class CPDialog;

class CPTextButton : public QAbstractButton, public CPCtrl {
    Q_OBJECT
public:
    // The window class the dialog knows the buttons by.
    static constexpr const char* kClassName = "PTextButton";

    ~CPTextButton() override;

    // A button for the action of a text (the owner text's id), over the
    // rectangle (dialog client coordinates, widened by one pixel to the
    // right), under the first free id from 20001, placed in the tab order
    // directly before the owner text. The dialog deletes it with its window.
    // Null when no id is free.
    static CPTextButton* CreateFromAction(CPDialog* dialog, int ownerTextId, const CTextAction& action,
                                          const QRect& rect);

    void SetOwnerArea(CPArea* area);
    CPArea* GetOwnerArea() const;
    int GetOwnerTextId() const { return m_ownerTextId; }
    void SetInfoLook(bool info) { m_infoLook = info; }
    bool HasInfoLook() const { return m_infoLook; }
    const CTextAction& GetAction() const { return m_action; }

    // Over the run of a new layout of its text (dialog client coordinates,
    // widened by one pixel to the right like a new button's): the button
    // takes the run's action. A run text given by SetText stays, at its
    // width, while the run is the same.
    void Place(const CTextAction& action, const QRect& rect);
    // The run text: drawn up to its first line feed, the rest is the tooltip.
    void SetText(const CString& text);
    const CString& GetRunText() const { return m_runText; }

    // Performs the run's action.
    void Activate();
    // The colour the run is drawn in now (hovered or not).
    COLORREF GetDrawColor() const;

    bool GetToolTipText(CString& text) override;
    int OnReflectCommand(int code) override;

protected:
    CPTextButton(CPDialog* dialog, int ownerTextId, const CTextAction& action);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QWidget* TextWindow() const;
    bool TextWindowShown() const;
    void TakeTextEnabledState();
    void UpdateCursor();
    void OpenLink();

    QPointer<CPDialog> m_dialog;
    QPointer<CPArea> m_area;
    int m_ownerTextId = -1;
    CTextAction m_action;
    CString m_runText;
    bool m_infoLook = false;
};

// Delivers a button run's number to the dialog from the event queue, as a
// posted message would. Used by the buttons; exposed for the dialogs' tests.
void PostTextAction(CPDialog* dialog, int textId, int number);
