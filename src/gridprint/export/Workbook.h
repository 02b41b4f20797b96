// The workbook a table export fills in memory before it is written as an
// .xlsx file: sheets of cells (texts, numbers and dates) with the cell,
// column and page settings the export gives them. Rows and columns are
// counted from 0 here; the Excel writer's 1-based numbers are converted by
// its callers.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/CString.h"

struct CWorkbookCell {
    enum Kind : uint8_t { kEmpty, kText, kNumber, kDate };
    enum Flags : uint8_t { kBold = 1, kWrap = 2 };

    Kind kind = kEmpty;
    uint8_t flags = 0;
    uint32_t text = 0;  // index of a text cell's text in the sheet's texts
    double number = 0;  // a number, or a date as year * 10000 + month * 100 + day
};

class CWorksheet {
public:
    // A font set on a range of cells.
    struct RangeFont {
        int firstRow, firstColumn, lastRow, lastColumn;
        CString name;
        double size;
    };
    // A setting of one column over a run of rows.
    struct ColumnRun {
        int firstRow, lastRow;
        int alignment;      // CellHorzAlign, for alignment runs
        CString format;     // the number format, for format runs
    };

    explicit CWorksheet(const CString& sheetName) : name(sheetName) {}

    // The cell, made (empty) when it does not exist yet.
    CWorkbookCell& Cell(int row, int column);
    const CWorkbookCell* Find(int row, int column) const;
    void SetText(int row, int column, const CString& text);
    const CString& TextOf(const CWorkbookCell& cell) const { return texts[cell.text]; }
    int RowCount() const { return static_cast<int>(rows.size()); }

    // What applies to a cell: the last font range, alignment run and number
    // format run that hold it (-1 and empty for none).
    const RangeFont* FontAt(int row, int column) const;
    int AlignmentAt(int row, int column) const;
    CString NumberFormatAt(int row, int column) const;
    // The text a cell shows: numbers in their number format, dates as
    // YYYY-MM-DD.
    CString ShownText(int row, int column) const;

    CString name;
    bool landscape = false;
    std::vector<std::vector<CWorkbookCell>> rows;
    std::vector<CString> texts;
    std::map<int, double> columnWidths;  // in characters of the standard font
    std::vector<RangeFont> fonts;
    std::map<int, std::vector<ColumnRun>> alignments;
    std::map<int, std::vector<ColumnRun>> numberFormats;
    bool repeatFirstRow = false;
    bool hasHeader = false;
    CString headerLeft, headerCentre, headerRight;
    double headerMarginPoints = 21.6;  // 0.3 inch, the spreadsheet's default
    double topMarginPoints = 54;       // 0.75 inch
};

class CWorkbook {
public:
    // A new workbook holds the sheet "Blad1".
    CWorkbook();

    std::vector<CWorksheet> sheets;
};

// A number as the number format shows it ("#,##0", "#,##0.00", or with no
// format, up to ten significant digits).
CString FormatShownNumber(double value, const CString& format);

// Writes the workbook as an .xlsx file at the native path; false when the
// file could not be written whole.
[[nodiscard]] bool WriteWorkbookXlsx(const CWorkbook& workbook, const char* nativePath);
