// CFTabData: the company table ("Företagstablå") of one company as its grid
// shows and prints it: the row title and the company's eight table columns,
// from the amount entered or imported to "Saldo till tablå".
//
// The data owns no amounts. It keeps the shown company by id (a company
// deleted meanwhile then behaves as none) and two index lists into the
// group's row list and the company's column list of its year kind; every
// cell text is read from the company when it is asked for, so a
// recalculation shows after a repaint without a rebuild.
//
// Table column 0 is the row title, table column n (1 to 8) company column
// n - 1: "Saldo bokslut i", "Saldo i", "Justering för samtraktablå",
// "Förd OR", "Saldo eft förd OR", "Omr diff mm", "Avg. min.", "Saldo till
// tablå".
#pragma once

#include <vector>

#include "gridprint/grid/GridData2.h"
#include "platform/CString.h"

class CBolag;
class CKolumn;
class CKolumnHanterare;

// n blanks: the indentation of a row title by its level (none below 1).
CString MakeIndent(int n);

// The balance test of a company's balance sheet for a year kind: true when
// every column balances; otherwise the title of the first column that does
// not and its difference in number style 1.
bool IsBRBalanserad(bool previousYear, CBolag& company, CString& diff, CString& column);

class CFTabData : public CPGridData2 {
public:
    enum ViewMode : int { kViewRR = 0, kViewBR = 1, kViewRRBR = 2 };
    // The table columns.
    enum TableColumn : int {
        kColTitle = 0, kColSaldoBokslut, kColSaldoI, kColJustering, kColFordOR, kColSaldoEftFordOR,
        kColOmrDiff, kColAvgMin, kColSaldoTillTabla, kTableColumns
    };

    explicit CFTabData(bool previousYear);
    ~CFTabData() override;

    // Shows the company (none for null): false when it is shown already;
    // otherwise the columns and rows are rebuilt.
    bool SetBolag(CBolag* company);
    // The shown company, looked up by its id; none when it no longer exists.
    CBolag* GetBolag() const;
    int GetBolagId() const { return m_nBolagId; }
    bool IsPreviousYear() const { return m_bFgAr; }

    void GetViewOptions(bool& showAll, int& mode) const {
        showAll = m_bShowAll;
        mode = m_nViewMode;
    }
    // Sets the view and rebuilds the rows.
    void SetViewOptions(bool showAll, int mode);

    // The shown company reports in a foreign currency for the year kind.
    bool HasUtlValuta() const;
    // The column list (and the grid laid out again); the row list (and the
    // grid repainted).
    void BuildColumnList();
    void BuildRowList();

    // A shown row or column as a row of the row list or a table column:
    // outside its list 0, with an empty list itself.
    int MapRow(int row) const;
    int MapColumn(int col) const;
    const std::vector<int>& GetShownRows() const { return m_Rows; }
    const std::vector<int>& GetShownColumns() const { return m_Columns; }
    const std::vector<int>& GetPageBreakRows() const { return m_PageBreaks; }
    bool GetInputColumnFlag() const { return m_bInputColumn; }
    // The next row is a company-table sub-row one level deeper.
    bool HasUnderrader(int row) const;
    // The company column of a table column (1 to 8); none for the title or
    // without a company.
    CKolumn* GetCompanyColumn(CBolag& company, int tableColumn) const;
    // Opens the account view for the shown company, landing on the shown
    // row's row code (none for a row outside the table); nothing without a
    // company.
    void ShowKontoForRow(int row);

    // Print copies: borders and widths in their print form; every printout
    // starts its own page numbers; landscape.
    bool m_bPrint = false;
    bool m_bRestartPageNumbers = true;
    bool m_bLandscape = true;

    // CPGridData2 ---------------------------------------------------------------
    int GetRowCount() override;
    int GetColumnCount() override;
    CString GetCellText(int row, int col) override;
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    CString GetColumnTitle(int col) override;
    bool HasTitleRow() override { return true; }
    int GetTitleAlign(int col) override;
    bool IsTitleBold() override { return true; }
    int GetCellType(int row, int col) override;
    bool IsCellBold(int row, int col) override;
    bool IsCellItalic(int row, int col) override;
    bool PageBreakBefore(int row) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override;
    int GetColumnMinWidth(int col) override;
    int GetColumnMaxWidth(int col) override { return GetColumnMinWidth(col) + 20; }
    int GetStretchColumn() override { return 0; }
    bool SkipsReadOnlyCells() override { return true; }
    COLORREF GetReadOnlyBackColour(int row, int col) override;
    COLORREF GetEditableBackColour(int row, int col) override { return PRGB(255, 255, 192); }
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    bool CanSearchColumn(int row, int col) override { return MapColumn(col) == kColTitle; }
    bool ShowsVerticalLines() override { return true; }
    bool ShowsHorizontalLines() override { return false; }

    // Printing: the page header (the group's header titled "Företagstablå"
    // with the company's name and organisation number, then the column
    // titles) and the table itself, landscape when asked, on a page of its
    // own and with its own page numbers when asked.
    int Print(int param) override;
    int PrintPageHeader(void* ptrParam, int pageInSection) override;
    int PrintPageHeaderInt(int param, int pageInSection) override;

private:
    void PrintTableHeader(int pageInSection);
    CKolumnHanterare* RowList() const;
    // The table column is shown in whole units for the company.
    bool IsWholeUnitColumn(const CBolag& company, int tableColumn) const;
    void LayoutGrid();
    void RepaintGrid();

    bool m_bFgAr;
    std::vector<int> m_Rows;
    std::vector<int> m_Columns;
    std::vector<int> m_PageBreaks;
    int m_nBolagId = 0;
    int m_nViewMode = kViewRRBR;
    bool m_bShowAll = true;
    bool m_bInputColumn = true;
    bool m_bInHeader = false;
};
