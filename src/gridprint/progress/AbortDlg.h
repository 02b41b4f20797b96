// CAbortDlg: the progress dialog of long operations (file copies, backups,
// imports): a text with a Cancel button. The caller starts it, polls it
// between the steps of its work (PumpAbortDlgMessages) and stops when the
// user has cancelled.
//
// While it runs the dialog is application-modal: the program stays
// responsive (pending events are processed at every poll) but no other
// window takes input, so menus, buttons and keys elsewhere cannot start
// other work in the middle of this one. Progress dialogs started while one
// runs form a chain: the newest is the current one, and the one before it
// becomes current again when it goes.
//
// In silent mode (the application runs without a user interface) nothing
// is shown and closing answers success.
#pragma once

#include <QPointer>

#include "foundation/files/SafeReplace.h"
#include "uiframework/dialog/PDialog.h"

class CAbortDlg : public CPDialog, public CAbortDlgBase {
public:
    CAbortDlg();
    // Re-enables the owner and destroys a window that still exists.
    ~CAbortDlg() override;

    // Clears the aborted flag and shows the dialog of the template over the
    // active window. False when the window could not be made.
    bool Start(const DlgTemplate& dlgTemplate);
    // Destroys the window; the owner takes the input again. True.
    bool Stop();
    // Processes pending events, then shows the text in the control, growing
    // the control and the dialog (and moving Cancel down) when the text
    // needs more lines than the control has.
    void SetItemTextFit(int controlId, const CString& text) override;
    // Cancel goes: disabled, hidden, the dialog shrunk by its height; Esc
    // no longer aborts.
    void HideCancel();

    // CAbortDlgBase.
    bool PumpMessages() override;
    bool IsAborted() const override { return m_aborted; }

    // Set by Cancel; cleared only by Start.
    bool m_aborted = false;
    // String-table text asked (Yes/No) before Cancel counts; 0: none.
    int m_confirmTextId = 0;
    // Vertical placement divisor inside the main window; 0 means 3.
    int m_placement = 0;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnOKDefault() override {}
    void OnNcDestroy() override;

private:
    QPointer<QWidget> m_owner;
    CAbortDlg* m_previous = nullptr;
    bool m_current = false;
};

// The current progress dialog, or null.
CAbortDlg* GetCurrentAbortDlg();

// Processes the pending events until none is left or the current progress
// dialog's user has cancelled; answers whether the work may go on (true
// without a current progress dialog).
bool PumpAbortDlgMessages();

// The height a control needs for a text that measures textWidth x
// textHeight in one line of lineHeight: when the text is wider than the
// control by a pixel or more, as many lines as its width needs, when that
// is more.
int AbortDlgTextHeight(int textWidth, int textHeight, int lineHeight, int ctrlWidth);
