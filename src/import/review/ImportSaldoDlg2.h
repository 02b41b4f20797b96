// CImportSaldoDlg2 ("Importerade saldon", template 199; 211 in view mode):
// the accounts of an import with their base accounts and the
// company-table rows their balances go to, before anything is stored. The
// user changes base accounts, checks for unmapped accounts, prints, and
// imports ("&Importera", which saves the mapping as the company's mapping
// table), cancels, or goes back ("<< &Föregående", -1). View mode shows a
// company's stored accounts read-only and closes with "&Stäng".
//
// The button actions are members a test can call without a window.
#pragma once

#include "foundation/values/DInt.h"
#include "import/review/KontoSaldoData.h"
#include "shell/dialogs/BokslutBaseDialog.h"

class CPGrid2;

enum ImportSaldoDlg2Ids : int {
    IDD_IMPORT_SALDO = 199,
    IDD_IMPORT_SALDO_VIEW = 211,
    IDC_IMPORT_SALDO_HEADER = 1671,
    IDA_IMPORT_SALDO_HEADER = 1678,
    IDC_IMPORT_SALDO_GRID = 1182,
    IDC_IMPORT_SALDO_FG = 1632,
    IDC_IMPORT_SALDO_KONTROLLERA = 1612,
    IDC_IMPORT_SALDO_SKRIV_UT = 1001,
    IDC_IMPORT_SALDO_PREVIOUS = 1413,
    IDC_IMPORT_SALDO_OK = 1000,
};

inline constexpr int kImportSaldoHelpReview = 131271;
inline constexpr int kImportSaldoHelpView = 131283;

class CImportSaldoDlg2 : public CBokslutBaseDialog {
public:
    // mode 1 review of an import, 0 view only; resource -1 stands for 199.
    explicit CImportSaldoDlg2(int mode = 1, int resourceId = -1, QWidget* parent = nullptr);
    ~CImportSaldoDlg2() override;

    CKontoSaldoData& GetData() { return m_data; }
    CKontoHanterare& GetKonton() { return m_data.GetKonton(); }
    CArRefHanterare& GetArRefs() { return m_data.GetArRefs(); }
    void SetBolag(CBolag* company) { m_data.SetBolag(company); }
    CBolag* GetBolag() const { return m_data.GetBolag(); }
    int GetMode() const { return m_nMode; }
    CPGrid2* GetGrid() const { return m_grid; }
    // The information line shown at the top (mark-up).
    CString m_strHeader;

    // The program-wide choice of "Visa föregående års/periods värden":
    // unchecked at start, kept while the program runs.
    static bool& ShowPreviousYearSetting();

    // "&Kontrollera ...".
    void Kontrollera();
    // "Skriv &ut ...": the grid laid out in the modal preview.
    void SkrivUt();
    // The OK rules: true when the dialog may close with 1.
    bool AcceptImport();
    // The cancel question of review mode: true when the dialog may close.
    bool ConfirmCancel();
    // Shows or hides the previous-year columns and keeps the choice.
    void ApplyShowPreviousYear(bool show);

    bool OnInitDialog() override;
    void OnDestroy() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    void OnCancel() override;
    int GetHelpId() const override;

    CDInt m_showFg{0};

private:
    // Tells that a typed number is no base account, after the store.
    void RefuseBaskonto(int row, const CString& typed);

    int m_nMode;
    CKontoSaldoData m_data;
    CPGrid2* m_grid = nullptr;
};
