// CSetStorlekSamtrakDlg: the group size dialog "Välj rapporttyp" (template
// 163): annual accounts or an interim report and, under the first, a large
// or a small group. The open group's AskStorlek shows it through the
// CStorlekDialogUi that InstallGroupDialogs puts in place, and stores the
// choice.
#pragma once

#include "model/dialogs/GroupDetailsRules.h"
#include "model/dialogs/ModelDialog.h"
#include "uiframework/controls/PCheckButton.h"

class CSetStorlekSamtrakDlg : public CModelDialog {
public:
    explicit CSetStorlekSamtrakDlg(const StorlekRadios& radios, QWidget* parent = nullptr);
    ~CSetStorlekSamtrakDlg() override;

    // The buttons chosen (after OK) or shown.
    const StorlekRadios& GetRadios() const { return m_radios; }

    bool OnInitDialog() override;
    // The plain OK: no check.
    void OnOKDefault() override;

private:
    StorlekRadios m_radios;
    CPRadio m_storlek;
    CPRadio m_rapport;
};

// The size dialog behind the open group's AskStorlek.
class CStorlekDialog : public CStorlekDialogUi {
public:
    bool AskStorlek(void* parentWindow, Choice& choice) override;
};

// Puts the group's own dialogs in place for the open group (the size
// dialog); the program's start-up calls it once.
void InstallGroupDialogs();
