// CFTabInstDlg: the company table's settings (template 161, "Inställningar
// företagstablå: %s") for one company: the rows that take the rounding
// differences, the tax rate on untaxed reserves, the minority handling and
// the column amounts are entered in. The rules live in FTabInstRules; the
// dialog shows their state and hands OK to them.
#pragma once

#include "shell/dialogs/BokslutBaseDialog.h"
#include "tables/company/FTabInstRules.h"

class CBolag;

enum FTabInstDlgIds : int {
    IDD_FTABINST = 161,
    IDC_FTABINST_GROUP = 1336,
    IDC_FTABINST_BRT_TEXT = 1340,
    IDC_FTABINST_BRT = 1337,
    IDC_FTABINST_BRT_RAD = 1561,
    IDC_FTABINST_BREK_TEXT = 1343,
    IDC_FTABINST_BREK = 1344,
    IDC_FTABINST_BREK_RAD = 1347,
    IDC_FTABINST_RR_TEXT = 1339,
    IDC_FTABINST_RR = 1566,
    IDC_FTABINST_RR_RAD = 1342,
    IDC_FTABINST_BRT_EJ = 1553,
    IDC_FTABINST_BREK_EJ = 1765,
    IDC_FTABINST_SKATT = 1331,
    IDC_FTABINST_MINORITET = 1500,
    IDC_FTABINST_AUTOMINORITET = 1513,
    IDC_FTABINST_SALDOBOKSLUT = 1763,
    IDC_FTABINST_VALDENHET = 1764,
    IDC_FTABINST_OK = 1000,
    IDC_FTABINST_HELP = 57670,
};

class CFTabInstDlg : public CBokslutBaseDialog {
    Q_OBJECT
public:
    explicit CFTabInstDlg(CBolag* company, QWidget* parent = nullptr);
    ~CFTabInstDlg() override;

    const CFTabInstState& GetInstState() const { return m_state; }
    // The controls into the state; the state into the controls.
    void ReadControls();
    void ShowState();

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCmdMsg(int id, int code) override;

private:
    CBolag* m_pBolag;
    CFTabInstState m_state;
};

// Runs the dialog for the company; true after OK.
bool RunFTabInstDlg(CBolag& company, QWidget* parent);
