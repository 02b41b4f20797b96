/*
 * Holds a sheet's cells and works out the text each one shows. Cells live in rows that grow on
 * demand, and a text cell keeps only an index into the sheet's texts. Fonts, alignments and number
 * formats are kept as ranges beside the cells and searched from the last added, so a later setting
 * wins where ranges overlap. ShownText brings cell and number format together.
 */
#include "gridprint/export/Workbook.h"

#include <cmath>
#include <cstdio>

CWorkbook::CWorkbook() { sheets.emplace_back("Blad1"); }

// Only the addressed row is widened: Cell(4, 2) on an empty sheet makes rows 0 to 4, with three
// cells in row 4 and none in the others. Indexes must not be negative, and a later call that grows
// the sheet can invalidate the reference.
CWorkbookCell& CWorksheet::Cell(int row, int column) {
    if (static_cast<size_t>(row) >= rows.size()) rows.resize(static_cast<size_t>(row) + 1);
    std::vector<CWorkbookCell>& line = rows[static_cast<size_t>(row)];
    if (static_cast<size_t>(column) >= line.size()) line.resize(static_cast<size_t>(column) + 1);
    return line[static_cast<size_t>(column)];
}

const CWorkbookCell* CWorksheet::Find(int row, int column) const {
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return nullptr;
    const std::vector<CWorkbookCell>& line = rows[static_cast<size_t>(row)];
    if (column < 0 || static_cast<size_t>(column) >= line.size()) return nullptr;
    return &line[static_cast<size_t>(column)];
}

// The size before the push is the new text's index. Flags such as bold stay as they were.
void CWorksheet::SetText(int row, int column, const CString& text) {
    CWorkbookCell& cell = Cell(row, column);
    cell.kind = CWorkbookCell::kText;
    cell.text = static_cast<uint32_t>(texts.size());
    texts.push_back(text);
}

const CWorksheet::RangeFont* CWorksheet::FontAt(int row, int column) const {
    for (auto it = fonts.rbegin(); it != fonts.rend(); ++it)
        if (row >= it->firstRow && row <= it->lastRow && column >= it->firstColumn && column <= it->lastColumn)
            return &*it;
    return nullptr;
}

namespace {

const CWorksheet::ColumnRun* RunAt(const std::map<int, std::vector<CWorksheet::ColumnRun>>& runs, int row,
                                   int column) {
    auto found = runs.find(column);
    if (found == runs.end()) return nullptr;
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it)
        if (row >= it->firstRow && row <= it->lastRow) return &*it;
    return nullptr;
}

}  // namespace

int CWorksheet::AlignmentAt(int row, int column) const {
    const ColumnRun* run = RunAt(alignments, row, column);
    return run ? run->alignment : -1;
}

CString CWorksheet::NumberFormatAt(int row, int column) const {
    const ColumnRun* run = RunAt(numberFormats, row, column);
    return run ? run->format : CString();
}

CString FormatShownNumber(double value, const CString& format) {
    int decimals = -1;
    if (format == "#,##0") decimals = 0;
    if (format == "#,##0.00") decimals = 2;
    char buffer[64];
    if (decimals < 0) {
        std::snprintf(buffer, sizeof buffer, "%.10g", value);
        return buffer;
    }
    // The sign is left out so that grouping counts digits only; "-123" would otherwise become
    // "-,123".
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    const std::string plain = buffer;
    const size_t point = plain.find('.');
    const std::string whole = plain.substr(0, point);
    std::string out;
    // A comma goes in where a multiple of three digits remains: 1234567 gets one before the 2 and
    // one before the 5.
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    if (point != std::string::npos) out += plain.substr(point);
    // A value that rounds to zero loses its minus: -0.004 with two decimals shows as 0.00.
    const bool negative = value < 0 && out.find_first_not_of("0.,") != std::string::npos;
    return CString((negative ? "-" : "") + out);
}

CString CWorksheet::ShownText(int row, int column) const {
    const CWorkbookCell* cell = Find(row, column);
    if (!cell) return CString();
    switch (cell->kind) {
    case CWorkbookCell::kText:
        return TextOf(*cell);
    case CWorkbookCell::kNumber:
        return FormatShownNumber(cell->number, NumberFormatAt(row, column));
    case CWorkbookCell::kDate: {
        // 20240315 splits into 2024, 202403 % 100 = 3 and 15, shown as 2024-03-15.
        const long packed = static_cast<long>(cell->number);
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%04ld-%02ld-%02ld", packed / 10000, packed / 100 % 100, packed % 100);
        return buffer;
    }
    default:
        return CString();
    }
}
