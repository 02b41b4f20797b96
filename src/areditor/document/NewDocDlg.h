// Dialog 804 "Skapa nytt dokument": what the user creates - more standard
// documents, an own note or an own document. The editor reads the chosen
// button after OK and opens the standard-document dialog or the document
// dialog for the note or document.
#pragma once
#include "shell/dialogs/BokslutBaseDialog.h"
#include "uiframework/controls/PCheckButton.h"

class CARNewDokumentDlg : public CBokslutBaseDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_NEWDOC_STANDARD = 9518,
        IDC_NEWDOC_NOTE = 1007,
        IDC_NEWDOC_OWN = 9519,
        IDC_NEWDOC_OK = 1000,
    };

    explicit CARNewDokumentDlg(QWidget* parent = nullptr);
    ~CARNewDokumentDlg() override;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    // The choice changes no data: always allowed.
    int OnCtrlQueryChange(const PCtrlNotify& n) override { return 1; }
    // The chosen button's id (9518, 1007 or 9519); kept after the dialog.
    int GetChoice() const { return m_nChoice; }

private:
    CPRadio m_Radio;
    int m_nChoice = IDC_NEWDOC_STANDARD;
};
