// CBokslutBaseDialog: the dialogs that show or change data of the open
// group. Their texts name the client program through placeholders
// ("#Pelgo Kundbas#", "#Klient"), a change asks the group's lock first, and
// the worksheet dialogs stack their controls through LayoutControls.
//
// CPToolDialog: a dialog with a toolbar of its own above its controls
// (the template editor).
#pragma once

#include "shell/dialogs/BaseDialog2.h"

class QToolBar;

class CBokslutBaseDialog : public CBaseDialog2 {
    Q_OBJECT
public:
    explicit CBokslutBaseDialog(const DlgTemplate& dlgTemplate, QWidget* parent = nullptr);
    ~CBokslutBaseDialog() override;

    // The caption and every control text holding '#' get the client
    // program's names; the caption goes to the parent when the dialog is
    // bound to it.
    void SubstituteProductNames();

    // Worksheet dialogs place their stacked controls here.
    virtual void LayoutControls() {}
    // The height a stacked control is to get; 0 hides it.
    virtual int GetCtrlHeight(int id) { return 100; }

    bool OnInitDialog() override;
    // The group's lock decides: no group, or a refused unlock, refuses.
    int OnCtrlQueryChange(const PCtrlNotify& n) override;

    // 0: the dialog works on the closing, 1: on the annual report.
    int m_bArsredovisning = 0;
};

// The client program's name in a text (shell/frame/FrameCommands.h) with the
// product name of this start's launch data.
CString SubstituteProductNameText(const CString& text);

class CPToolDialog : public CBokslutBaseDialog {
    Q_OBJECT
public:
    // The toolbar's commands.
    static constexpr int kToolBarId = 0xE800;
    explicit CPToolDialog(const DlgTemplate& dlgTemplate, QWidget* parent = nullptr);
    ~CPToolDialog() override;

    // Puts the toolbar at the top, the controls moved down by its height
    // and the dialog grown by it; false (no toolbar) when it cannot.
    bool CreateToolBar();
    void OnDestroy() override;
    QToolBar* GetToolBar() const { return m_toolBar; }
    // The tooltip of a button: the text after the first line break of the
    // command's string, at most 80 characters; empty for none.
    static CString ToolTipOfCommand(int id);

private:
    QToolBar* m_toolBar = nullptr;
};
