// A table of an alternative: columns (value type, headings, width, year)
// and rows of cells. Rows and columns are elements of their own; cells are
// not, and a change to a cell is recorded on its table.
//
// Indexes out of range give 0, -1, null or the empty text and change
// nothing, unless an operation says it appends instead.
#pragma once

#include <memory>
#include <vector>

#include "annualreport/document/RepAltItem.h"
#include "annualreport/document/RepTabellKol.h"
#include "annualreport/document/RepTabellRad.h"
#include "annualreport/document/RepValueType.h"

struct CArReportContext;
class CKontoBuf;
class CSaldoFromRadID;

// The format the editor gives new rows of a table; ints -1 and texts empty
// until it sets them.
struct CRepRowFormat {
    CString font;
    int size = -1;
    int bold = -1;
    int italic = -1;
    CString placement;
    int lineSpacing = -1;
    int newSum = -1;
    int notInSum = -1;
    int subHeading = -1;
};

class CRepTabell : public CRepAltItem {
public:
    // A table without rows and columns; the editor's new table has grid
    // lines.
    explicit CRepTabell(int gridLines);
    // Kind, grid lines and XBRL texts, then copies of the columns and rows;
    // every element field of the copy and of its columns and rows starts
    // at 0 and untracked, and the default row format is not copied. The
    // copy belongs to the source's report.
    CRepTabell(const CRepTabell& source);

    void Accept(CRepVisitorBase& visitor) override;

    // Tracking on for the table, every column and every row.
    void Mark();
    // The data mark on the table, every column and every row.
    void MarkAll();
    // The table, every column and every row belong to the report.
    void Bind(CReportOwner* owner) override;
    // The changed mark, or the first column, then row, that reports
    // changed (the table then marks itself changed).
    bool IsChanged() override;

    const CRepRowFormat& GetDefaultRowFormat() const { return m_defaultRowFormat; }
    // Stores the values as given; records a change. 1.
    int SetDefaultRowFormat(const CString& font, int size, int bold, int italic, const CString& placement,
                            int lineSpacing, int notInSum, int subHeading, int newSum);

    // Columns -----------------------------------------------------------------
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    bool IsValidColumnIndex(int column) const { return column >= 0 && column < GetColumnCount(); }
    CRepTabellKol* GetColumn(int column) const;
    // Appends the column with the table's data mark (and tracking when the
    // table is tracked) and pads every row to the column count; records a
    // change. 1 (0 for no column).
    int AddColumn(std::unique_ptr<CRepTabellKol> column);
    int AppendNewColumn(const CString& heading, int type, int width, const CString& year);
    // A new column at the index (out of range: appended); every row gets an
    // empty cell at the index (appended when it has fewer) and records a
    // change; the table records a change. 1.
    int InsertColumn(int index, const CString& heading, int type, int width, const CString& year);
    // Deletes the column and, in every row that has one, the cell at the
    // index (the row recording a change); records a change.
    int DeleteColumn(int index);
    int GetColumnType(int column) const;
    int GetColumnWidth(int column) const;
    int TotalColumnWidth() const;
    CString GetColumnHeading(int column, bool first) const;
    CString GetColumnYear(int column) const;
    // The column and the table record a change. 1, 0 for an invalid column.
    int SetColumnHeading(int column, const CString& text, bool first);
    int SetColumnYear(int column, const CString& year);
    int SetColumnType(int column, int type);
    int SetColumnWidth(int column, int width);

    // Rows --------------------------------------------------------------------
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    CRepTabellRad* GetRow(int row) const;
    // Appends the row with the table's data mark and tracking; records a
    // change. 1 (0 for no row).
    int AddRow(std::unique_ptr<CRepTabellRad> row);
    // A new row with an empty cell per column, at the end or at the index
    // (out of range: appended); records a change. 1.
    int AppendNewRow();
    int InsertNewRow(int index);
    int DeleteRow(int index);

    // Cells -------------------------------------------------------------------
    CRepTabellCell* GetCell(int column, int row) const;
    CString GetCellText(int column, int row) const;
    CString GetCellValue(int column, int row) const;
    // With a valid row: a change on the table, then the row's SetCellText.
    int SetCellText(int column, int row, const CString& text);
    // The cell's own type when it has one, else the column's; -1 for an
    // invalid column.
    int GetCellType(int column, int row) const;
    // The row has a cell "#SUM#" / "#DELSUM#" (letter case not counting).
    bool IsSumRow(int row) const;
    bool IsDelSumRow(int row) const;

    // Every cell's computed value from its text (values/TableSums.h);
    // false.
    bool ComputeSums(CKontoBuf& kontoBuf, const CSaldoFromRadID& radIds, const CArReportContext* report);

    // Same column and row counts, column types, widths and headings, and
    // cell texts under every column (a missing cell reads empty).
    bool IsEqual(const CRepTabell& other) const;

    CString m_strXbrlTuple;
    CString m_strXbrlPeriod;
    int m_nGridLines;  // "TABELL" 1, "TABELL" "INGENLINJE" 0

private:
    // The new row or column takes the table's data mark and tracking.
    void Adopt(CReportElement& element) const;
    std::unique_ptr<CRepTabellRad> NewRow() const;

    CRepRowFormat m_defaultRowFormat;
    std::vector<std::unique_ptr<CRepTabellRad>> m_rows;
    std::vector<std::unique_ptr<CRepTabellKol>> m_columns;
};
