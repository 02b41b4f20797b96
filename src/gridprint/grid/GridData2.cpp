/*
 * Supplies the shared behaviour of table data objects: column widths, the sort mark, type-ahead
 * search, text export and printing. Content comes from virtual calls such as GetCellText and
 * GetColumnTitle, so a subclass describes its table once and the code here walks it by row and
 * column. Rows and columns count from 0 here, and 1 is added wherever the grid or a covered range
 * is involved. Print and PrintTitleRow take their column positions from ColumnSpans, which keeps
 * titles and body aligned. Grid access goes through m_grid, which may be null, so it is tested
 * before use.
 */
#include "gridprint/grid/GridData2.h"

#include <algorithm>

#include "foundation/env/ScreenMetrics.h"
#include "foundation/values/Num.h"
#include "foundation/files/ReplacingFile.h"
#include "gridprint/grid/LineSpacingGuard.h"
#include "gridprint/grid/TableFont.h"
#include "printroad/print/LinePrint.h"

namespace {

// Face and size serve both LineCount and SetFont. Measuring with one font and printing with
// another would make the row height disagree with the wrapped text.
constexpr const char* kCellFace = "Arial";
constexpr int kCellPoints = 7;

}  // namespace

// The grid holds a link to this object, so it is told while that pointer can still be compared.
CPGridData2::~CPGridData2() {
    if (m_grid) m_grid->OnDataDestroyed(this);
}

// Widths and sorting ------------------------------------------------------------

int CPGridData2::GetColumnWidth(int col) {
    const int percent = GetColumnWidthPercent(col);
    int base = m_grid ? m_grid->GetClientWidth() : 0;
    // Without a grid, or with one that has no width yet, 1000 pixels stand in. A 10 percent column
    // is then 100 pixels, which at 96 pixels per inch gives 100 * 1440 / 96 = 1500 twips.
    if (base < 1) base = 1000;
    int pixels = MulDiv(percent, base, 100);
    const int minimum = GetColumnMinWidth(col);
    if (pixels < minimum) pixels = minimum;
    const int pixelsPerInch = GetScreenPixelsPerInchX();
    if (pixelsPerInch == 0) return 0;
    return MulDiv(pixels, 1440, pixelsPerInch);
}

// m_sortColumn starts at -1, so no title carries a mark until a column has been chosen.
CString CPGridData2::GetSortSuffix(int col) {
    if (col != m_sortColumn) return CString();
    return m_sortDescending ? " (f)" : " (s)";
}

// Type-ahead ----------------------------------------------------------------------

bool CPGridData2::RemoveAppendedRow(int row) {
    // DeleteRow returns nothing, so success is read from the row count. With the default empty
    // DeleteRow the count stays the same and the answer is false.
    const int before = GetRowCount();
    DeleteRow(row);
    return GetRowCount() < before;
}

CString CPGridData2::FindRow(const CString& text, int col) {
    if (!m_grid || text.IsEmpty()) return CString();
    const int rows = GetRowCount();
    if (rows <= 0) return CString();
    int gridRow = 0;
    int gridCol = 0;
    int start = -1;
    // The search begins after the current row and wraps round. With 5 rows and grid row 3 current,
    // start is 2 and the rows visited are 3, 4, 0, 1, 2, so the current row is tried last. Without
    // a current cell, start stays -1 and the search begins at row 0.
    if (m_grid->GetCurrentCell(gridRow, gridCol) && gridRow <= rows) start = gridRow - 1;
    const int length = text.GetLength();
    for (int step = 1; step <= rows; ++step) {
        const int row = (start + step) % rows;
        const CString cell = GetCellText(row, col);
        // Leading blanks are dropped for the comparison only; the caller gets the cell text
        // unchanged.
        CString head = cell;
        head.TrimLeft();
        if (head.Left(length).CompareNoCase(text) == 0) {
            m_grid->SetCurrentCell(row + 1, col + 1);
            return cell;
        }
    }
    return CString();
}

void CPGridData2::RefreshActiveCellControl() {
    if (m_grid) m_grid->RefreshActiveCellControl();
}

// Text file --------------------------------------------------------------------------

bool CPGridData2::ExportToTextFile(const CString& path) {
    // Written beside the target and renamed over it when complete, so that a
    // failed export leaves an earlier file whole; every write is checked.
    CReplacingFile file;
    if (!file.Open(path)) return false;
    const int rows = GetRowCount();
    const int cols = GetColumnCount();

    CString line;
    for (int c = 0; c < cols; ++c) {
        if (c > 0) line += '\t';
        line += GetColumnTitle(c);
    }
    line += "\r\n";
    if (!file.Write(line.c_str(), static_cast<size_t>(line.GetLength()))) return false;

    for (int r = 0; r < rows; ++r) {
        line.Empty();
        for (int c = 0; c < cols; ++c) {
            if (c > 0) line += '\t';
            CString cell = GetCellText(r, c);
            // Numeric cells are parsed and formatted again, so the file gets the plain style
            // instead of the display text. Empty cells skip this and stay empty between their
            // tabs.
            if (!cell.IsEmpty() && GetCellType(r, c) != 1) {
                CNum2 amount;
                amount.Parse(cell.c_str(), CNum::kCharProcess, CNum::kCharProcess);
                cell = amount.Format(CNum::kStylePlain, CNum::kCharProcess, CNum::kCharNone);
            }
            line += cell;
        }
        line += "\r\n";
        if (!file.Write(line.c_str(), static_cast<size_t>(line.GetLength()))) return false;
    }
    return file.Commit();
}

// Printing -------------------------------------------------------------------------------

std::vector<TableColumnSpan> CPGridData2::ColumnSpans() {
    // A negative column count is treated as 0 before the cast, which would otherwise turn it into
    // a huge size.
    const int cols = GetColumnCount();
    std::vector<int> shares(static_cast<size_t>(cols > 0 ? cols : 0));
    for (int c = 0; c < cols; ++c) shares[static_cast<size_t>(c)] = GetColumnWidthPercent(c);
    return LayOutTableColumns(shares, GetStretchColumn());
}

int CPGridData2::Print(int param) {
    const int rows = GetRowCount();
    const int cols = GetColumnCount();
    if (rows <= 0 || cols <= 0 || !m_linePrint) return 1;

    const double factor = GetPrintLineFactor();
    // The factor is applied to a percentage and the fraction cut off: 100 * 1.5 gives 150.
    const int oneLine = static_cast<int>(GetLineSpacing() * factor);
    CLineSpacingGuard spacing(*m_linePrint);
    spacing.Set(oneLine);
    SetFont(GetReportTableFontName().c_str(), 0, GetReportTableFontSize() * 80 / 100, false, false, false, false);
    const std::vector<TableColumnSpan> spans = ColumnSpans();
    auto begin = [&](int c) { return spans[static_cast<size_t>(c)].begin; };
    auto end = [&](int c) { return spans[static_cast<size_t>(c)].end; };

    if (PrintsTitleRow()) {
        SetFont(kCellFace, kSwiss, kCellPoints, false, false, false, false);
        for (int c = 0; c < cols; ++c)
            PrintBox(begin(c), end(c), kBorderSolid, kBorderSolid, kBorderSolid, kBorderSolid, kAlignLeft,
                     GetColumnTitle(c), kNoBackground, 1, 1);
        NewLine(100);
    }

    for (int r = 0; r < rows; ++r) {
        // The cells' extents: a cell inside a covered range spans the range.
        struct Extent {
            bool covered = false;
            CGridRange range;
            int first = 0;
            int last = 0;
        };
        // Each row is walked twice. The first pass finds the tallest cell, because the spacing
        // must be set before the first box is printed.
        std::vector<Extent> extents(static_cast<size_t>(cols));
        int lines = 1;
        for (int c = 0; c < cols; ++c) {
            Extent& e = extents[static_cast<size_t>(c)];
            e.first = e.last = c;
            if (GetCoveredCells(r + 1, c + 1, e.range)) {
                e.covered = true;
                // Clamping keeps both ends valid as indexes into spans. With 3 columns, a range
                // from 2 to 4 gives first 1 and last 2.
                e.first = std::clamp(e.range.left - 1, 0, cols - 1);
                e.last = std::clamp(e.range.right - 1, e.first, cols - 1);
            }
            const int from = begin(e.first);
            const int to = end(e.last);
            // A cell without width is left out of the line count, since there is no room to wrap
            // its text in.
            if (from == to) continue;
            lines = std::max(lines, m_linePrint->LineCount(GetCellText(r, c), kCellFace, kCellPoints, from, to,
                                                           IsCellBold(r, c), false, false));
        }
        if (lines == 1) {
            spacing.Set(oneLine);
        } else {
            spacing.Set(oneLine + kExtraLineSpacing * (lines - 1));
            KeepLines(1);
        }
        if (PageBreakBefore(r)) NewPage();

        for (int c = 0; c < cols; ++c) {
            const Extent& e = extents[static_cast<size_t>(c)];
            // The first column of a covered range prints one box across the whole range, so the
            // others are passed over.
            if (e.covered && c > e.first) continue;
            CPCellStyle style;
            AdjustCellStyle(style, r, c);
            const int left = style.borderLeft.value_or(kBorderNone);
            int top = style.borderTop.value_or(kBorderNone);
            const int right = style.borderRight.value_or(kBorderNone);
            int bottom = style.borderBottom.value_or(kBorderNone);
            // A range over several rows is printed row by row, so its inner edges are removed. For
            // grid rows 2 to 4, row 2 keeps its top border, row 3 neither, and row 4 its bottom.
            if (e.covered && e.range.bottom > e.range.top) {
                if (r + 1 != e.range.top) top = kBorderNone;
                if (r + 1 != e.range.bottom) bottom = kBorderNone;
            }

            CString note;
            if (GetCellNote(r, c, &style, note) && !note.IsEmpty()) PrintCellMark(*this, kCellFace, note);

            // Set after the note mark, so the cell text does not depend on the font in force once
            // the mark is printed.
            SetFont(kCellFace, kSwiss, kCellPoints, IsCellBold(r, c), IsCellItalic(r, c), false, false);
            CString text = GetCellText(r, c);
            if (text.IsEmpty()) text = " ";
            int alignment = kAlignLeft;
            // Without an alignment of its own, text goes left and any other type right.
            if (!GetCellAlign(r, c, alignment)) alignment = GetCellType(r, c) == 1 ? kAlignLeft : kAlignRight;
            PrintBox(begin(e.first), end(e.last), left, top, right, bottom, static_cast<unsigned>(alignment), text,
                     kNoBackground, 1, 1);
        }
        NewLine(100);
    }
    return 1;
}

int CPGridData2::PrintTitleRow(int param, bool ruleOnly) {
    const int rows = GetRowCount();
    const int cols = GetColumnCount();
    if (rows <= 0 || cols <= 0 || !m_linePrint) return 1;

    const double factor = GetPrintLineFactor();
    const int percent = GetLineSpacing();
    CLineSpacingGuard spacing(*m_linePrint);
    const std::vector<TableColumnSpan> spans = ColumnSpans();
    const bool bold = IsTitleBold();

    int lines = 1;
    for (int c = 0; c < cols; ++c)
        lines = std::max(lines, m_linePrint->LineCount(GetColumnTitle(c), kCellFace, kCellPoints,
                                                       spans[static_cast<size_t>(c)].begin,
                                                       spans[static_cast<size_t>(c)].end, bold, false, false));
    if (lines == 1) {
        spacing.Set(static_cast<int>(percent * factor));
    } else {
        // KeepLines is called at the plain spacing, before the taller row spacing is set. With 100
        // percent, factor 1.5 and 3 lines, the row then gets 150 + 200 = 350.
        spacing.Set(percent);
        KeepLines(lines);
        spacing.Set(static_cast<int>(percent * factor) + percent * (lines - 1));
    }
    SetFont(kCellFace, kSwiss, kCellPoints, bold, false, false, false);
    // ruleOnly removes the left, top and right borders; the titles and the bottom line are printed
    // either way.
    const int side = ruleOnly ? kBorderNone : kBorderSolid;
    for (int c = 0; c < cols; ++c) {
        CString title = GetColumnTitle(c);
        if (title.IsEmpty()) title = " ";
        PrintBox(spans[static_cast<size_t>(c)].begin, spans[static_cast<size_t>(c)].end, side, side, side,
                 kBorderSolid, static_cast<unsigned>(GetTitleAlign(c)), title, kNoBackground, 1, 1);
    }
    NewLine(100);
    return 1;
}
