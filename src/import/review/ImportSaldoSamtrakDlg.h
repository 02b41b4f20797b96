// CImportSaldoSamtrakDlg (template 176, "Import - Saldon samtrakföretag"):
// the companies shown in the company table, one of which the user picks to
// import balances for ("&Fortsätt ..." or a double click). The entries are
// "role\tname\torganisation number\tcustomer number\t" in company order,
// each carrying the company's id.
//
// The frame's command 33218 runs it and then the import dispatcher for the
// company chosen, with the open company-table window or none.
#pragma once

#include <memory>

#include "shell/dialogs/BaseDialog2.h"

class CBolag;
class CMainFrame;
class CPList;

enum ImportSaldoSamtrakIds : int {
    IDD_IMPORT_SALDO_SAMTRAK = 176,
    IDC_SALDO_SAMTRAK_HEADER = 1521,
    IDC_SALDO_SAMTRAK_LIST = 9714,
    IDC_SALDO_SAMTRAK_FORTSATT = 1000,
};

class CImportSaldoSamtrakDlg : public CBaseDialog2 {
public:
    explicit CImportSaldoSamtrakDlg(QWidget* parent = nullptr);
    ~CImportSaldoSamtrakDlg() override;

    // The company chosen, after OK; none when no entry was current.
    CBolag* GetChosenCompany() const { return m_pChosen; }
    CPList& GetList() { return *m_list; }
    // The entry text of a company.
    static CString EntryText(const CBolag& company);

    // "&Fortsätt ..." and the double click.
    void Continue();

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;

private:
    void Fill();

    std::unique_ptr<CPList> m_list;
    CBolag* m_pChosen = nullptr;
};

// Command 33218: the company choice and the balance import for it.
void OnImportBalancesCommand();
// Puts the command into the frame's handler table.
void RegisterImportCommands(CMainFrame& frame);
// Registers the command whenever the main frame is made (InstallImport).
void InstallImportCommands();
