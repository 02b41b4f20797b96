// CBilFrEKData: the computation grid of the worksheet "Beräkning av fritt
// eget kapital i samtraken": 21 rows; column 0 the labels, one column per
// company shown (the parent company's direct subsidiaries and sub-groups,
// in the company list's order), the last column the totals.
//
// A company's column shows its record (CBolagFrEKData): its name in row
// 4, A0 to A3 in rows 5 to 8, A4 to A12 in rows 10 to 18. The totals
// column holds the parent's lines (rows 0 to 3), the sum of the companies'
// contributions (row 18), the intra-group profits (row 19) and the total
// (row 20). The lines of rows 0 to 3, 9, 19 and 20 carry no company
// amounts: their label spans the company columns. Every sum adds the
// amounts as typed: deductions are typed as negative amounts.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/values/Num.h"
#include "gridprint/grid/GridData2.h"

class CBolag;
class CBolagFrEKData;
class CPCacheFile;
class CRecordReader;

class CBilFrEKData : public CPGridData2 {
public:
    static constexpr int kRader = 21;
    static constexpr int kNamnRad = 4;
    // The rows of the totals column, in the order of the record.
    static constexpr std::array<int, 7> kSummaRader = {0, 1, 2, 3, 18, 19, 20};
    // On the screen.
    static constexpr int kMinTextBredd = 450;
    static constexpr int kMinBeloppBredd = 80;

    CBilFrEKData();

    // The companies shown, in the company list's order; none without a
    // parent company.
    static std::vector<CBolag*> GetBolag();
    int GetBolagCount() const { return static_cast<int>(GetBolag().size()); }
    int GetSummaKolumn() const { return GetBolagCount() + 1; }

    // The amount of the totals column at the row; none for a row without
    // one.
    CNum0E* GetSumma(int row);
    // The record of a company column's company; none for another column.
    CBolagFrEKData* GetBolagData(int col) const;
    // The index of a company's amount shown in the row (A0 at row 5); -1
    // for rows 0 to 4, 9 and 19 and 20.
    static int BeloppIndex(int row);
    // A row's label.
    static const char* RadText(int row);

    // The column's company first (a company column), then the totals: row
    // 18 the sum of the companies' contributions (empty when none has
    // one), row 3 the parent's lines, row 20 the total. -1.
    int Recalc(int col);
    // Every shown company's column, then the totals.
    void RecalcAll();
    // Empties the totals column.
    void ClearSummor();

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return kRader; }
    int GetColumnCount() override { return GetBolagCount() + 2; }
    CString GetCellText(int row, int col) override;
    bool GetCellAlign(int row, int col, int& alignment) override;
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override;
    bool GetCellNote(int row, int col, CPCellStyle* style, CString& note) override;
    bool UseKitColumnWidths() override { return false; }
    // On the screen every amount column takes its least width and the
    // labels the rest (the print lays its tables out itself).
    int GetColumnWidthPercent(int col) override { return col == 0 ? 0 : 1; }
    int GetColumnMinWidth(int col) override { return col == 0 ? m_nTextBredd : kMinBeloppBredd; }
    // The least width of the labels on the screen: kMinTextBredd, or more
    // where the labels need it in the grid's font.
    void SetTextBredd(int width) { m_nTextBredd = std::max(width, kMinTextBredd); }
    int GetTextBredd() const { return m_nTextBredd; }
    int GetStretchColumn() override { return 0; }
    int GetLineSpacing() override { return 200; }
    bool ShowsVerticalLines() override { return false; }
    bool ShowsHorizontalLines() override { return false; }
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;

    // The totals column's record: the seven amounts in the order of
    // kSummaRader.
    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);

    std::array<CNum0E, kSummaRader.size()> m_Summor;

private:
    int m_nTextBredd = kMinTextBredd;
};

// The columns first to last of the computation grid as a printed table:
// every column 12 % wide (8 % when wide), but the label column of the
// first table, which takes the rest.
class CFrEKPrintTable : public CPGridData2 {
public:
    CFrEKPrintTable(CBilFrEKData& data, int first, int last, bool wide)
        : m_data(data), m_first(first), m_last(last), m_wide(wide) {}

    int GetRowCount() override { return m_data.GetRowCount(); }
    int GetColumnCount() override { return m_last - m_first + 1; }
    CString GetCellText(int row, int col) override { return m_data.GetCellText(row, col + m_first); }
    bool GetCellAlign(int row, int col, int& alignment) override {
        return m_data.GetCellAlign(row, col + m_first, alignment);
    }
    int GetCellType(int row, int col) override { return m_data.GetCellType(row, col + m_first); }
    bool GetCellNote(int row, int col, CPCellStyle* style, CString& note) override {
        return m_data.GetCellNote(row, col + m_first, style, note);
    }
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override;
    int GetStretchColumn() override { return m_first == 0 ? 0 : -1; }
    int GetLineSpacing() override { return m_data.GetLineSpacing(); }
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override { m_data.AdjustCellStyle(style, row, col); }

private:
    CBilFrEKData& m_data;
    int m_first;
    int m_last;
    bool m_wide;
};
