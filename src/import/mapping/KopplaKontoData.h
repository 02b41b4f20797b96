// CKopplaKontoData: the account mapping table of one company as grid data:
// one row per account, showing the account, whether the row is the debit
// (D) or credit (K) side of an account with two base accounts, and the base
// account it maps to. The same rows show in the account mapping dialog's
// grid, print from the print centre ("Kopplingstabell", each company on a
// page of its own) and are saved as the company's mapping table through the
// mapping-table component.
//
// A split account (credit base account above 0) has two consecutive rows,
// its D row and then its K row; both carry the account, its name and the
// pair of base accounts; the D row stands for the base account and the K
// row for the credit base account. Nothing reaches a company's accounts
// until SaveKonton is called.
#pragma once

#include <vector>

#include "gridprint/grid/GridData.h"
#include "platform/CString.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/dialog/PDialog.h"

class CBolag;
class CKontoHanterare;
class CPXmlNode;
class CPXmlWriter;

// One row of the table.
struct CKontoplanKontoInfo {
    int m_nKonto = 0;
    CString m_strNamn;
    int m_nBaskonto = -1;        // -1: not mapped
    int m_nKreditBaskonto = -1;  // -1: none; applies when the balance is not above zero
    bool m_bK = false;           // the K row of a split account
    bool m_bD = false;           // the D row of a split account

    bool operator==(const CKontoplanKontoInfo&) const = default;
};

// What the table asks of the account mapping dialog that shows it.
class CKopplaKontoDialog {
public:
    virtual ~CKopplaKontoDialog() = default;
    // The display choice "Visa alla" (otherwise only used accounts).
    virtual bool ShowsAllAccounts() const = 0;
    // A base account was changed in the grid.
    virtual void SetMappingModified() = 0;
    virtual void RefreshStatusTexts() = 0;
    // A typed base account that the plan lacks was refused: the visible row
    // and the number as typed.
    virtual void RefuseBaskonto(int row, const CString& typed) = 0;
    // The dialog's background colour; kDefaultDialogColor when it has none of
    // its own.
    virtual COLORREF GetBackgroundColor() const = 0;
};

// The print centre's linking-table printout: a company's table in print
// mode with every account, made for one print job.
void InstallLinkingTablePrintouts();

class CKopplaKontoData : public CPGridData {
public:
    // The dialog's drop-down list of base accounts, registered with the grid.
    static constexpr int kBaskontoListControl = 59818;
    // The rows of D and K sides are drawn grey.
    static constexpr COLORREF kDelradColor = PRGB(128, 128, 128);

    CKopplaKontoData();

    // Fills the rows from the list: each account takes its mapping entry
    // from the company's own account list when the company has one for its
    // number, else from the list's; the list's plan type and flags are
    // kept for SaveKonton. True when some account took its entry from the
    // company. False without a list.
    bool LoadKonton(const CKontoHanterare* list);
    // Replaces the list's mapping entries by one per account of the rows
    // (the credit base account -1 when it equals the base account; the SRU
    // codes the list's entry of the number held are kept), gives the list's
    // accounts the rows' names and takes back the plan type and flags.
    void SaveKonton(CKontoHanterare* list) const;

    void SetBolag(CBolag* company) { m_pBolag = company; }
    CBolag* GetBolag() const { return m_pBolag; }
    // Remembers the dialog and shows all rows, or only the used accounts
    // when the dialog asks for that.
    void SetDialog(CKopplaKontoDialog* dialog);
    void SetPrintMode(bool on) { m_bPrintMode = on; }
    bool IsPrintMode() const { return m_bPrintMode; }

    // Shows all rows, or only those whose account the company's list holds
    // with a current-year or previous-year closing balance that is valid
    // and not zero; the grid's current cell stays on the account it was on.
    void FilterRows(bool all);
    // Applies a mapping table (an account-list document): every row whose
    // account the table maps to a base account of 1 or more takes the
    // table's name and base account, and its credit base account when the
    // table gives one above 0 (the account becomes split).
    void ApplyTableText(const CString& table);
    // The same of a table already loaded (its document node).
    void ApplyTable(const CPXmlNode& table);
    // Writes the rows as a mapping table into the writer and returns it.
    CString WriteMappingTable(CPXmlWriter& writer) const;
    // Saves the rows as the company's mapping table for the group's fiscal
    // year; the company's mapping-table date is set when the table was
    // saved. Always true: a failed save has been shown and blocks nothing.
    bool SaveMappingTable();

    // The visible index of a row, or -1; the row itself while no selection
    // of rows was made.
    int GetVisibleIndex(int row) const;
    // The row shown at a visible index; -1 when there is none.
    int GetRowAt(int r) const { return RowAt(r); }
    const std::vector<CKontoplanKontoInfo>& GetRows() const { return m_rows; }
    // Replaces the rows (an account edited in the dialog); the visible rows
    // follow the choice in force.
    void SetRows(std::vector<CKontoplanKontoInfo> rows);
    int GetPlanTyp() const { return m_nPlanTyp; }

    // Grid data ------------------------------------------------------------------
    int Print(int param) override;
    int PrintPageHeader(void* ptrParam, int pageInSection) override;
    int PrintPageHeaderInt(int param, int pageInSection) override;
    int GetRowCount() override;
    int GetColumnCount() override { return 3; }
    CString GetCellText(int r, int c) override;
    bool SetCellText(int r, int c, const CString& text) override;
    // "Konto", "D/K" and "Baskonto" over the grid's columns.
    bool HasColumnHeaders() override { return true; }
    CString GetColumnTitle(int c) override;
    bool IsCellReadOnly(int r, int c) override { return c != 2; }
    int GetColumnPercent(int c) override;
    // The columns take their shares of the grid's width, the account column
    // the rest: a wider window widens the base-account column too, not the
    // account column alone.
    bool UsesKitLayout() override { return false; }
    COLORREF GetCellTextColor(int r, int c) override;
    COLORREF GetRowBackColor(int r, int c) override;
    bool GetSelectionColors(COLORREF& textFocus, COLORREF& backEditableFocus, COLORREF& backReadOnlyFocus,
                            COLORREF& textNoFocus, COLORREF& backNoFocus) override;
    int GetRowHeight(int r) override;
    int GetRowHeightPercent() override;
    int GetCellControlId(int r, int c) override;
    // A number typed in the account column finds the account (the grid's
    // search box over the column).
    bool OpensSearchOnKey(int r, int c) override { return c == 0; }

private:
    int RowAt(int r) const;
    void RebuildVisibleRows();
    bool IsUsedAccount(int konto) const;
    void PrintKopplingHeader(int pageInSection);

    std::vector<CKontoplanKontoInfo> m_rows;
    int m_nPlanTyp = 0;
    bool m_bPeriodSaldo = false;
    bool m_bKopplingsOption = false;
    CBolag* m_pBolag = nullptr;
    CKopplaKontoDialog* m_pDialog = nullptr;
    bool m_bPrintMode = false;
    std::vector<int> m_visible;
    bool m_bVisibleBuilt = false;
    bool m_bShowAll = true;
};
