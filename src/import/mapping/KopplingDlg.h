// The dialog "Kopplingstabell" (template 198): a company's accounts mapped
// to base accounts in a grid (CKopplaKontoData), a notice of the accounts
// still unmapped, the jump to the next one, "Ändra konto" through the
// account dialog, the comparison with the company's shared mapping table
// and its take-over, and "&Spara", which saves the mapping as the company's
// mapping table. The caller loads the company's accounts into GetData()
// before the dialog runs and, after "&Spara" with the modified flag set,
// writes the mapping into the company's account list (SaveKonton).
#pragma once

#include <functional>
#include <memory>

#include "import/mapping/KopplaKontoData.h"
#include "import/mapping/KopplingRules.h"
#include "shell/dialogs/BokslutBaseDialog.h"

class CPGrid;
class CPGridBase;
class CPRadio;

enum KopplingDlgIds : int {
    IDD_KOPPLING = 198,
    IDC_KOPPLING_NOTICE = 1113,
    IDA_KOPPLING_OKOPPLADE = 1690,
    IDA_KOPPLING_KOPPLADE = 1691,
    IDC_KOPPLING_KOPPLADE_TEXT = 1692,  // "Alla konton är kopplade." inside 1691
    IDC_KOPPLING_GRID = 1182,
    IDC_KOPPLING_ANDRA = 1208,
    IDC_KOPPLING_VISA_ALLA = 1710,
    IDC_KOPPLING_ENDAST_ANVANDA = 1711,
    IDC_KOPPLING_SPARA = 1000,
    IDC_KOPPLING_NASTA = 1158,
    IDC_KOPPLING_NYTT = 1145,
    IDC_KOPPLING_TA_BORT = 1761,
    IDC_KOPPLING_SKRIV_UT = 1001,
    IDC_KOPPLING_INFO = 1670,
};

class CKopplingDlg : public CBokslutBaseDialog, public CKopplaKontoDialog {
public:
    explicit CKopplingDlg(QWidget* parent = nullptr);
    ~CKopplingDlg() override;

    // The mapping shown; the caller sets its company and loads the accounts.
    CKopplaKontoData& GetData() { return m_data; }
    // Set by a changed base account, "Ändra konto" and a table taken over.
    bool IsMappingModified() const { return m_bMappingModified; }
    // 1 "Visa alla", 0 "&Endast använda".
    int GetVisaAlla() const { return m_nVisaAlla; }
    void SetVisaAlla(int visaAlla) { m_nVisaAlla = visaAlla; }
    CPGrid* GetGrid() const { return m_grid; }
    // The shared table file of the company's fiscal year and its accepted
    // content.
    const CString& GetChosenTable() const { return m_chosenTable; }
    const CString& GetLoadedTable() const { return m_loadedTable; }

    // The unmapped accounts (at most max numbers in each list); with move,
    // the grid goes to the next one. False when there is none.
    bool CollectOkopplade(OkoppladeKonton& konton, int max, bool move);
    void UpdateStatus();
    void GoToNextOkopplad();
    void EditKonto();
    void InfoKopplingstabell();
    // Loads the chosen table and asks before a table of another company is
    // taken; true when it is accepted (kept as the loaded table).
    bool LoadChosenTable();

    // The mapping grid's questions.
    bool ShowsAllAccounts() const override { return m_nVisaAlla == 1; }
    void SetMappingModified() override { m_bMappingModified = true; }
    void RefreshStatusTexts() override { UpdateStatus(); }
    // Tells that the number is no base account once the store is over and
    // makes the row's base-account cell current again, for the right one.
    void RefuseBaskonto(int row, const CString& typed) override;
    COLORREF GetBackgroundColor() const override { return GetBackColor(); }

    bool OnInitDialog() override;
    void OnDestroy() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    void OnCancel() override;

private:
    void OnSpara();
    void UpdateCommands();
    // The focus into the current row's base-account cell, its editor open.
    void GoToBaskontoCell();
    void RedrawGrid();

    CKopplaKontoData m_data;
    CString m_chosenTable;
    CString m_loadedTable;
    int m_nVisaAlla = 0;
    bool m_bMappingModified = false;
    // The row (of the grid data's rows) the last jump went to; -1: none.
    int m_jumpedTo = -1;
    CPGrid* m_grid = nullptr;
    CPRadio* m_radio = nullptr;
};

// The focus into the grid with the current cell's editor open, so that what
// is typed next goes into that cell.
void FocusCellEditor(CPGridBase& grid);

// Tells, once the store that refused it is over, that the typed number is
// no base account of the plan, and puts the user back into the cell for the
// right one: backToCell makes it current and gives its grid (null when it
// is gone).
void PostNotABaseAccount(QWidget* dialog, const CString& typed, std::function<CPGridBase*()> backToCell);
