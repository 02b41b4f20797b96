// CBilDlg: the base of every worksheet's own dialog. It lives in the
// scrolled area of a worksheet window's view dialog (CViewDlg), shows its
// note in the header's note line, stacks its grids (LayoutGrids) and asks
// before the user leaves it with a note pending.
#pragma once

#include <QPointer>

#include "shell/dialogs/BokslutBaseDialog.h"
// The host is held by a QPointer, whose conversions need the whole class.
#include "shell/views/ViewDlg.h"

class CDlgView;
class CDocTempl;
class CViewDlg;

// The text the leave question puts after the note.
inline constexpr const char kLeaveQuestionTail[] = "\r\n\r\nFortsätta ändå?";
// The question before a change of a worksheet marked done.
inline constexpr const char kUnmarkDoneQuestion[] =
    "Verifikationen är klarmarkerad. Vill du ta bort klarmarkeringen och fortsätta ändra verifikationen?";
// LayoutGrids stacks at most this many controls.
inline constexpr int kMaxStackedCtrls = 20;

class CBilDlg : public CBokslutBaseDialog {
    Q_OBJECT
public:
    // The host is the view dialog the worksheet dialog shows in (its
    // parent when the worksheet makes it; set again when it is shown), the
    // owner frame the window it was opened for.
    CBilDlg(QWidget* host, const DlgTemplate& dlgTemplate, QWidget* ownerFrame = nullptr);
    ~CBilDlg() override;

    // The worksheet's hooks ----------------------------------------------------
    // The worksheet stores the control's value and recalculates.
    virtual void OnCtrlCommittedId(int id) {}
    // The worksheet shown; every worksheet dialog gives it.
    virtual CDocTempl* GetTemplate() const { return nullptr; }
    // Called as the user leaves; the result is not used.
    virtual bool BeforeLeave(bool deactivating) { return true; }
    // The deferred leave question (posted while the window was being left).
    virtual void OnDeferredLeaveQuestion();
    // A header button's command that the dialog's handlers did not take.
    virtual bool OnViewCommand(int id, int code) { return false; }

    // Note, leaving, closing ------------------------------------------------------
    void SetNoteText(const CString& text);
    const CString& GetNoteText() const { return m_strNote; }
    bool IsNotePending() const { return m_bNotePending; }
    // Whether the user may leave the worksheet (deactivating: another
    // window is being activated).
    bool QueryLeave(bool deactivating);
    // The worksheet is told its window goes, then the window closes.
    void CloseWindow();
    // The view of the worksheet's window; null when it has none.
    CDlgView* GetView() const;
    CViewDlg* GetHost() const { return m_host; }
    void SetHost(CViewDlg* host) { m_host = host; }
    QWidget* GetOwnerFrame() const { return m_ownerFrame; }
    // Stacks the controls top to bottom at the heights GetCtrlHeight asks
    // (0 hides one) keeping their gaps, and fits the dialog (minWidth -1:
    // its width); nothing for more than 20 controls or a missing one.
    void LayoutGrids(const int* ids, int count, int minWidth);

    // Overrides -------------------------------------------------------------------
    bool OnInitDialog() override;
    void OnCancel() override {}
    bool OnCmdMsg(int id, int code) override;
    // "&Skriv ut" (33009): the worksheet alone in a preview window.
    void PrintWorksheet();
    bool PreTranslateKey(QKeyEvent* event) override;
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    void OnBeforeContextMenu() override;

    // Whether a worksheet window is being activated by the leave question.
    static bool IsActivatingForLeave();

protected:
    // The control is scrolled into view, then remembered.
    void OnCtrlFocused(QWidget* ctrl, int id) override;

private:
    // The question on the note; true for OK.
    bool AskLeaveQuestion();
    void PostDeferredLeaveQuestion();

    QPointer<CViewDlg> m_host;
    QPointer<QWidget> m_ownerFrame;
    CString m_strNote;
    bool m_bNotePending = false;
};

// Marks, while it lives, that a worksheet view is being deactivated: its
// leave question then waits until the switch is over.
class CViewDeactivationScope {
public:
    CViewDeactivationScope();
    ~CViewDeactivationScope();
    CViewDeactivationScope(const CViewDeactivationScope&) = delete;
    CViewDeactivationScope& operator=(const CViewDeactivationScope&) = delete;

private:
    bool m_previous;
};
