// CFGARData: the previous year's figures of the group ("Samtrak") and of
// the parent company as dialog 145 shows and prints them: the row title of
// the current year's group table and the amounts of one of two whole-unit
// columns the data owns. The caller copies the group table's previous-year
// columns in before and out after; nothing reaches the group meanwhile.
#pragma once

#include <memory>
#include <vector>

#include "gridprint/grid/GridData2.h"
#include "model/columns/Kolumn.h"

class CKolumnHanterare;
class CKolumnNum2;
class CPrintHandler;

class CFGARData : public CPGridData2 {
public:
    enum ViewMode : int { kViewRR = 0, kViewBR = 1, kViewRRBR = 2 };

    // The two columns get one empty cell per row of the current year's
    // group table.
    CFGARData();
    ~CFGARData() override;

    // The group column (true) or the parent column (false) is shown and
    // edited.
    void SetTarget(bool group);
    bool GetTarget() const { return m_bTarget; }
    CKolumnNum0& GetTargetColumn() { return m_bTarget ? m_Samtrak : m_Moder; }
    CKolumnNum0& GetSamtrakColumn() { return m_Samtrak; }
    CKolumnNum0& GetModerColumn() { return m_Moder; }

    void SetViewOptions(bool showAll, int mode);
    void GetViewOptions(bool& showAll, int& mode) const {
        showAll = m_bShowAll;
        mode = m_nViewMode;
    }
    // The shown rows by the view; a row whose standard table row is "EKFR1"
    // becomes an amount row in the shared row definitions on the way.
    void BuildRowList();
    const std::vector<int>& GetShownRows() const { return m_Rows; }
    int MapRow(int row) const;

    // The target column on the first and the second level-0 sum line at or
    // after "T"; empty when missing.
    CNum0 SumTillgangar();
    CNum0 SumSkulderEK();

    // The level sums of a whole-unit or two-decimal previous-year column:
    // the income statement's, "ÅR" carried into "EKFÅR", the balance
    // sheet's. Nothing for a null column.
    static void SumLevelsNum0(CKolumnNum0* column);
    static void SumLevelsNum2(CKolumnNum2* column);

    // A print copy for the view mode: both columns copied, the target and
    // the show-all choice taken, its rows built and the target column's
    // level sums worked out; its cells print with borders.
    std::unique_ptr<CFGARData> MakePrintCopy(int mode) const;

    bool m_bPrint = false;

    // Printing: a new page unless the page is empty, then the table. The
    // page header: with a parent company the group's page header titled
    // "Föregående års/periods värden" naming "Samtrak" or the parent; then
    // "Belopp i <unit>" and the column titles.
    int PrintPageHeader(void* ptrParam, int pageInSection) override;
    int PrintPageHeaderInt(int param, int pageInSection) override;
    int Print(int param) override;

    // CPGridData2 ---------------------------------------------------------------
    int GetRowCount() override;
    int GetColumnCount() override { return 2; }
    CString GetCellText(int row, int col) override;
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    CString GetColumnTitle(int col) override;
    bool HasTitleRow() override { return true; }
    int GetTitleAlign(int col) override { return col == 0 ? kAlignLeft : kAlignRight; }
    bool IsTitleBold() override { return true; }
    int GetCellType(int row, int col) override { return col == 0 ? PTYPE_STRING : PTYPE_NUM0; }
    bool IsCellBold(int row, int col) override;
    bool IsCellItalic(int row, int col) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override { return col == 0 ? 0 : 25; }
    // The amount column takes the room its bold title needs in the table
    // grids' 14-pixel font ("Fg år/period samtrak").
    static constexpr int kAmountMinWidth = 150;
    int GetColumnMinWidth(int col) override { return col == 0 ? 200 : col == 1 ? kAmountMinWidth : 80; }
    int GetColumnMaxWidth(int col) override { return GetColumnMinWidth(col) + 20; }
    int GetStretchColumn() override { return 0; }
    bool SkipsReadOnlyCells() override { return true; }
    COLORREF GetReadOnlyBackColour(int row, int col) override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    bool CanSearchColumn(int row, int col) override { return col == 0; }

private:
    void PrintTableHeader(int pageInSection);
    CKolumnHanterare* RowList() const;
    CNum0 TargetAt(int row);

    CKolumnNum0 m_Samtrak{"Fg år/period samtrak"};
    CKolumnNum0 m_Moder{"Fg år/period moder"};
    bool m_bTarget = true;
    std::vector<int> m_Rows;
    int m_nViewMode = kViewRRBR;
    bool m_bShowAll = true;
    bool m_bInHeader = false;
};

// The print job of dialog 145's "Skriv &ut ...", not laid out yet: for
// "RR" and "RR/BR" a print copy of the income statement, for "BR" and
// "RR/BR" one of the balance sheet, each behind its own page header.
std::unique_ptr<CPrintHandler> MakeFGARPrintJob(const CFGARData& data);
