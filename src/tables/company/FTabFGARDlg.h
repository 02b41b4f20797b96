// CFTabFGARDlg: the previous year's company table ("Belopp från föregående
// års/periods företagstablå", template 178), the twin of the company table
// window in the previous year's figures. Every amount is read-only; only
// the selector, the view radios and the notes change.
#pragma once

#include "foundation/values/DInt.h"
#include "foundation/values/DString.h"
#include "shell/dialogs/BaseDialog.h"
#include "tables/company/FTabData.h"

class CBolag;
class CFTabGrid;
class CPCombo;

enum FTabFGARDlgIds : int {
    IDD_FTABFGAR = 178,
    IDC_FTABFGAR_PRINT = 33009,
    IDC_FTABFGAR_CLOSE = 1000,
    IDC_FTABFGAR_HELP = 57670,
};

class CFTabFGARDlg : public CBaseDialog {
    Q_OBJECT
public:
    // The company handed over by the company table (0: the first one).
    explicit CFTabFGARDlg(int startCompanyId, QWidget* parent = nullptr);
    ~CFTabFGARDlg() override;

    CFTabData& GetData() { return m_data; }
    CFTabGrid* GetGrid() const { return m_grid; }
    CBolag* GetSelectedBolag() const;
    int FillBolagCombo();
    void ApplyViewOptions();
    void ShowBalansWarning();
    void StepCompany(int command);
    void HandleChange(int id);
    // "Skriv &ut ...": a previous-year print copy in the modal preview.
    void PrintTable();

    bool OnInitDialog() override;
    void OnDestroy() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    bool PreTranslateKey(QKeyEvent* event) override;

private:
    CFTabData m_data{true};
    int m_nStartBolag;
    CPCombo* m_combo = nullptr;
    CDInt m_mode{CFTabData::kViewRRBR};
    CDInt m_showAll{1};
    CDString m_notes;
    CFTabGrid* m_grid = nullptr;
};

// Runs the dialog modally.
void RunFTabFGARDlg(int startCompanyId, QWidget* parent);
