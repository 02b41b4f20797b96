// CKTabData: the group table ("Samtraktablå") as its grid, its printout and
// its exports show it: for every row of the group's current-year row list
// the row title, the group total, each company's "Saldo till tablå", the
// subsidiaries' sum, the raw balance, the three elimination columns and
// their sum. It computes nothing: every amount is a cell of the column
// model.
//
// Logical columns, with N companies in list order: 0 "Tablårad", 1
// "Samtrak", 2 ... N+1 the companies, N+2 "S:a Df", N+3 "Råbalans", N+4
// "Förv. elim.", N+5 "Int. mellanhav.", N+6 "Samtrakjust.", N+7 "S:a
// elim.". The shown columns are those whose current flag is set (the print
// flag in print mode, else the screen flag) in ascending order, "Tablårad"
// always first.
#pragma once

#include <vector>

#include "gridprint/grid/GridData2.h"
#include "platform/CString.h"

class CBolag;
class CKolumn;
class CKolumnHanterare;

// The column choice list as the table fills and reads it: one item per
// column with its text, its logical column number and its tick.
class CColumnCheckList {
public:
    virtual ~CColumnCheckList() = default;
    virtual void AddColumnItem(const CString& text, int logicalColumn, bool checked) = 0;
    virtual int GetItemCount() const = 0;
    virtual int GetItemColumn(int index) const = 0;
    virtual bool GetItemCheck(int index) const = 0;
    virtual void SetItemCheck(int index, bool checked) = 0;
};

class CKTabData : public CPGridData2 {
public:
    enum ViewMode : int { kViewRR = 0, kViewBR = 1, kViewRRBR = 2 };

    // The cell a trace or the company table starts from: the company of a
    // company column (-1 for none), the heading of an elimination column and
    // the row title (each empty for none).
    struct CellContext {
        int companyId = -1;
        CString column;
        CString row;
    };

    CKTabData();
    ~CKTabData() override;

    // Stores the view and rebuilds the rows.
    void SetViewOptions(bool showAll, int mode);
    void GetViewOptions(bool& showAll, int& mode) const {
        showAll = m_bShowAll;
        mode = m_nViewMode;
    }
    // The shown rows and the page-break rows; the grid takes them.
    void BuildRowList();
    // The shown columns from the current flags; with redraw the grid lays
    // its widths out again.
    void UpdateVisibleColumns(bool redraw);

    // N + 8.
    virtual int GetLogicalColumnCount() const;
    // The column of a logical number (none above N+7) and whether it is a
    // company column.
    CKolumn* GetKolumn(int logical, bool* isCompany = nullptr) const;
    // The column of a shown column; "Tablårad" outside the shown columns.
    CKolumn* GetShownKolumn(int shownColumn) const;
    // The company whose "Saldo till tablå" the column is; none otherwise.
    CBolag* GetBolagForKolumn(const CKolumn* column) const;
    // A shown row as a table row: itself with an empty list, 0 outside it.
    int MapShownRow(int shownRow) const;
    // "Samtrak", "S:a Df", "Råbalans" or "S:a elim."; false outside the
    // shown columns.
    bool IsSumColumn(int shownColumn) const;
    CellContext GetCellContext(int tableRow, int shownColumn) const;

    // The column choice (dialog 117).
    void FillColumnCheckList(CColumnCheckList& list) const;
    // With a list: "Tablårad" and "Samtrak" on and every listed column by
    // its tick; without one every column on. Then the shown columns with
    // redraw.
    void ReadColumnChecks(CColumnCheckList* list);
    void CheckStandardColumns(CColumnCheckList& list) const;
    void CheckBolagColumns(CColumnCheckList& list) const;
    void CheckElimColumns(CColumnCheckList& list) const;

    // The logical numbers whose current flag is set, at most as many as
    // there are shown columns.
    std::vector<int> GetColumnFlags() const;
    // Nothing for an empty list; else the current flags become the listed
    // columns (and the shown columns follow).
    void SetColumnFlags(const std::vector<int>& columns);
    // This table's current flags take the other table's.
    void CopyColumnFlags(const CKTabData& other);
    // The current flag of a logical column (false outside the columns), and
    // setting it; "Tablårad" and "Samtrak" stay on.
    bool IsColumnOn(int logical) const;
    void SetColumnOn(int logical, bool on);
    // A print or export copy that shows the listed logical columns (in
    // ascending order, "Tablårad" first) whatever the columns' flags say
    // now or later: the flags are shared by every table of the group, and
    // the copies of one job each print their own batch.
    void KeepOwnColumns(const std::vector<int>& logical);

    const std::vector<int>& GetShownRows() const { return m_Rows; }
    const std::vector<int>& GetShownColumns() const { return m_Columns; }
    const std::vector<int>& GetPageBreakRows() const { return m_PageBreaks; }

    bool m_bPrintMode = false;
    bool m_bRestartPageNumbers = true;
    int m_nFixedAfterCompanies = 3;

    // CPGridData2 ---------------------------------------------------------------
    int GetRowCount() override;
    int GetColumnCount() override;
    CString GetCellText(int row, int col) override;
    bool SetCellText(int row, int col, const CString& text) override { return false; }
    bool IsCellReadOnly(int row, int col) override { return true; }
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
    int GetColumnMinWidth(int col) override { return col == 0 ? 200 : 80; }
    int GetColumnMaxWidth(int col) override { return GetColumnMinWidth(col) + 20; }
    int GetStretchColumn() override { return 0; }
    COLORREF GetReadOnlyBackColour(int row, int col) override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    bool CanSearchColumn(int row, int col) override { return col == 0; }

    // Print hooks.
    int Print(int param) override;
    int PrintPageHeader(void* ptrParam, int pageInSection) override;
    int PrintPageHeaderInt(int param, int pageInSection) override;

private:
    CKolumnHanterare* RowList() const;
    bool CurrentFlag(const CKolumn& column) const;
    void SetCurrentFlag(CKolumn& column, bool on) const;
    bool IsCompanyListed(int logical) const;
    void PrintHeaderLines(int pageInSection);

    std::vector<int> m_Rows;
    std::vector<int> m_Columns;
    std::vector<int> m_PageBreaks;
    // Set for a copy that keeps its own shown columns.
    bool m_bOwnColumns = false;
    bool m_bShowAll = true;
    int m_nViewMode = kViewRRBR;
};
