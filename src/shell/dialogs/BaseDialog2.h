// CBaseDialog2: the dialogs with a modified flag, a title text taken from a
// hidden control (IDC_TITLETEXT), context help and an input-check
// collection. Key presses are offered to the main frame's key table first,
// except the editing keys that belong to the focused control.
#pragma once

#include <QKeyEvent>

#include "shell/dialogs/BaseDialog.h"
#include "uiframework/checks/ErrorWarningHandler.h"

// The help button of some dialogs ("&Hjälp") and the focus commands.
inline constexpr int ID_DIALOG_HELP = 1414;
inline constexpr int ID_NEXT_CONTROL = 40784;
inline constexpr int ID_PREVIOUS_CONTROL = 40785;

// Whether a dialog offers a key press to the main frame's key table: every
// key but Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z without Shift, and
// Alt+Backspace, which stay with the focused control.
bool IsKeyOfferedToFrame(int key, Qt::KeyboardModifiers modifiers);
// Offers the key to the main frame's key table; true when it took it.
bool OfferKeyToMainFrame(const QKeyEvent& event);

class CBaseDialog2 : public CBaseDialog {
    Q_OBJECT
public:
    explicit CBaseDialog2(const DlgTemplate& dlgTemplate, QWidget* parent = nullptr);
    ~CBaseDialog2() override;

    const CString& GetTitleText() const { return m_strTitle; }
    CErrorWarningHandler& GetErrorHandler() { return m_errors; }
    int GetHelpBase() const { return m_nHelpBase; }
    // A dialog bound to its parent (a page, a contained dialog) ends its
    // parent dialog with the result; 0 and nothing done when the parent is
    // no dialog. Any other dialog ends itself.
    int EndDialog(int result);

    // Hooks -------------------------------------------------------------------
    // Runs at the end of Cancel.
    virtual void AfterCancel() {}
    // The first (or last) control for NextCtrl's wrap; none by default.
    virtual QWidget* GetEdgeCtrl(bool last) { return nullptr; }
    virtual bool IsModified() const { return m_bModified; }
    virtual void ClearCancelQuestion() { m_bCancelQuestion = false; }
    virtual void SetCancelQuestion() { m_bCancelQuestion = true; }
    bool HasCancelQuestion() const { return m_bCancelQuestion; }
    // Whether F1 shows the focused control's topic as a pop-up.
    virtual bool UsesControlHelp() const { return false; }
    // The subclass clears the flag once it stored its data.
    void ClearModified() { m_bModified = false; }

    // Overrides ---------------------------------------------------------------
    bool OnInitDialog() override;
    bool PreTranslateKey(QKeyEvent* event) override;
    bool OnCmdMsg(int id, int code) override;
    void OnCancel() override;
    void NextCtrl() override;
    int OnCtrlQueryChange(const PCtrlNotify& n) override { return 1; }
    int OnCtrlChanged(const PCtrlNotify& n) override;
    // The template id + 0x20000; with control help the focused control's
    // id + the template id x 0x10000.
    int GetHelpId() const override;
    bool OnCommandHelp() override;

protected:
    // The focus to the next (previous) tab stop after the focused control;
    // the dialog itself when none follows.
    void MoveToNextTabItem(bool previous);

private:
    CString m_strTitle;
    int m_nHelpBase = 0;
    CErrorWarningHandler m_errors;
    bool m_bModified = false;
    bool m_bCancelQuestion = false;
};
