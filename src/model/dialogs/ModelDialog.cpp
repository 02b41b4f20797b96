/*
 * Gives the group model's dialogs their name replacement and their OK and help buttons.
 * Initialisation replaces the names in the window texts before the base class takes over, and
 * button clicks it does not know go on to the base class.
 */
#include "model/dialogs/ModelDialog.h"

#include "model/dialogs/GroupDetailsRules.h"
#include "model/services/GroupDialogs.h"
#include "uiframework/controls/WindowText.h"

CModelDialog::CModelDialog(const DlgTemplate& dlgTemplate, QWidget* parent) : CPDialog2(dlgTemplate, parent) {}

CModelDialog::~CModelDialog() = default;

bool CModelDialog::OnInitDialog() {
    SubstituteProductNames();
    return CPDialog2::OnInitDialog();
}

bool CModelDialog::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && id == IDC_DLG_OK) {
        // The virtual OnOKDefault decides whether the dialog closes, so a derived dialog can check
        // its fields and stay open.
        OnOKDefault();
        return true;
    }
    if (code == BN_CLICKED && id == IDC_DLG_HELP) return OnCommandHelp();
    return CPDialog2::OnCmdMsg(id, code);
}

void CModelDialog::SubstituteProductNames() {
    const auto& substitute = GroupDialogServices().substituteNames;
    if (!substitute) return;
    auto replace = [&substitute](QWidget* window) {
        const CString text = GetWindowText(window);
        // Texts without a '#' hold no placeholder and skip the hook; a text the hook returns
        // unchanged is not set again.
        if (text.Find('#') < 0) return;
        const CString replaced = substitute(text);
        if (replaced != text) SetWindowText(window, replaced);
    };
    replace(this);
    for (QWidget* ctrl : GetCtrls()) replace(ctrl);
}
