// CModelDialog: the base of the group model's own dialogs (group details,
// group size, base chart of accounts). It does the little these dialogs
// use of the application's dialog bases, which sit above the model: the
// name placeholders of the caption and the control texts are replaced
// through the shell's hook before the library's initialisation, the OK
// button (1000) runs OnOKDefault and the help button (57670) asks the
// application's help route.
#pragma once

#include "uiframework/dialog/PDialog2.h"

class CModelDialog : public CPDialog2 {
public:
    explicit CModelDialog(const DlgTemplate& dlgTemplate, QWidget* parent = nullptr);
    ~CModelDialog() override;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;

    // Replaces the name placeholders of the caption and of every control's
    // text through the shell's hook; without a hook nothing changes.
    void SubstituteProductNames();
};
