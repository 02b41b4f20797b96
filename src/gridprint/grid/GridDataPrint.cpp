// A grid data source printed as a grid of framed boxes, and its column
// titles as a row for page headers.
#include <algorithm>

#include "gridprint/grid/GridData.h"
#include "gridprint/grid/LineSpacingGuard.h"
#include "printroad/print/LinePrint.h"

// Takes each column's percent share and lets LayOutTableColumns turn them into positions, so the
// boxes of Print and PrintTitleRow stand under each other. A negative column count is treated as
// 0, since it would otherwise become a huge vector size.
std::vector<TableColumnSpan> CPGridData::ColumnSpans() {
    const int cols = GetColumnCount();
    std::vector<int> shares(static_cast<size_t>(std::max(cols, 0)));
    for (int c = 0; c < cols; ++c) shares[static_cast<size_t>(c)] = GetColumnWidthPercent(c);
    return LayOutTableColumns(shares, GetStretchColumn());
}

// Printing aligns only text cells to the left: dates, times and identity
// numbers print on the right unless the source says otherwise.
int CPGridData::AlignmentForPrint(int r, int c) {
    int alignment = kAlignLeft;
    if (GetCellHorzAlign(r, c, alignment)) return alignment;
    // The low five bits of the type decide: 0x21 masks to 1 and goes left, 2 goes right.
    return (GetCellType(r, c) & 0x1F) == 1 ? kAlignLeft : kAlignRight;
}

// Works through each row twice: the first pass finds how many lines the tallest cell needs, the
// second prints the boxes, because the line spacing has to be set before the row's first box. An
// empty table, or a source without a line printer, prints nothing and also returns 1.
int CPGridData::Print(int param) {
    const int rows = GetRowCount();
    const int cols = GetColumnCount();
    if (rows <= 0 || cols <= 0 || !m_linePrint) return 1;

    const double factor = GetPrintLineFactor();
    CLineSpacingGuard spacing(*m_linePrint);
    spacing.Set(static_cast<int>(GetRowHeightPercent() * factor));
    const CString face = GetPrintFontName();
    const int size = GetPrintFontSize();
    SetFont(face, kSwiss, size, false, false, false, false);
    const std::vector<TableColumnSpan> spans = ColumnSpans();
    auto begin = [&](int c) { return spans[static_cast<size_t>(c)].begin; };
    auto end = [&](int c) { return spans[static_cast<size_t>(c)].end; };

    if (PrintsColumnTitles()) {
        SetFont(face, kSwiss, size, false, false, false, false);
        for (int c = 0; c < cols; ++c)
            PrintBox(begin(c), end(c), kBorderSolid, kBorderSolid, kBorderSolid, kBorderSolid, kAlignLeft,
                     GetColumnTitle(c), kNoBackground, 1, 1);
        NewLine(100);
    }

    // What the measuring pass finds out about a cell and the printing pass needs again. One set
    // serves all rows and is filled anew for each.
    struct Extent {
        CGridRange range;
        int first = 0;
        int last = 0;
        bool wraps = true;
    };
    std::vector<Extent> extents(static_cast<size_t>(cols));
    for (int r = 0; r < rows; ++r) {
        int lines = 1;
        for (int c = 0; c < cols; ++c) {
            Extent& e = extents[static_cast<size_t>(c)];
            // The covered range is in grid numbers, hence the + 1 going in and the - 1 coming out.
            // With 4 columns, a range from 2 to 9 gives first 1 and last 3; the clamps keep both
            // usable as indexes into spans.
            GetCoveredRange(r + 1, c + 1, e.range);
            e.first = std::clamp(e.range.left - 1, 0, cols - 1);
            e.last = std::clamp(e.range.right - 1, e.first, cols - 1);
            CPCellStyle style;
            AdjustCellStyle(style, r, c);
            e.wraps = style.Wraps();
            // A cell that does not wrap, or whose columns have no width, counts as one line.
            if (e.wraps && begin(e.first) != end(e.last))
                lines = std::max(lines, m_linePrint->LineCount(GetCellText(r, c), face, size, begin(e.first),
                                                               end(e.last), IsCellBold(r, c), false, false));
        }
        // A height of -1 means the row has none of its own and takes the table's.
        int percent = GetRowHeight(r);
        if (percent == -1) percent = GetRowHeightPercent();
        const int rowSpacing = static_cast<int>(percent * factor);
        if (lines == 1) {
            spacing.Set(rowSpacing);
        } else {
            // The row is printed as one tall line: at a row spacing of 100, three lines give 100 +
            // 110 * 2 = 320. KeepLines(1) follows the change, so its single line is already this
            // tall one.
            spacing.Set(rowSpacing + kExtraLineSpacing * (lines - 1));
            KeepLines(1);
        }

        int coveredUntil = -1;
        for (int c = 0; c < cols; ++c) {
            const Extent& e = extents[static_cast<size_t>(c)];
            // Skips columns already under a box printed in this row, and cells whose range begins
            // further left. A range over columns 1 to 3 prints once, at 1.
            if (c <= coveredUntil || e.first < c) continue;
            coveredUntil = e.last;
            CPCellStyle style;
            AdjustCellStyle(style, r, c);
            const int left = style.borderLeft.value_or(kBorderNone);
            int top = style.borderTop.value_or(kBorderNone);
            const int right = style.borderRight.value_or(kBorderNone);
            int bottom = style.borderBottom.value_or(kBorderNone);
            // A range over several rows is printed as one box per row, so the borders between its
            // rows are dropped. For grid rows 2 to 4, r = 1 keeps the top border, r = 2 neither, r
            // = 3 the bottom one.
            if (e.range.bottom > e.range.top) {
                if (r + 1 != e.range.top) top = kBorderNone;
                if (r + 1 != e.range.bottom) bottom = kBorderNone;
            }

            CString mark;
            if (GetCellPicture(r, c, 0, mark) && !mark.IsEmpty()) PrintCellMark(*this, face, mark);

            // Has to come after the mark, because PrintCellMark leaves its own small font set.
            SetFont(face, kSwiss, size, IsCellBold(r, c), IsCellItalic(r, c), false, false);
            CString text = GetCellText(r, c);
            if (GetCellControlId(r, c) == kGridCheckButton) {
                if (text == "1") text = "X";
                else if (text == "0") text.Empty();
            }
            // Also catches the unchecked box emptied above, so PrintBox does not get an empty
            // text.
            if (text.IsEmpty()) text = " ";
            const int flags = AlignmentForPrint(r, c) + style.vertAlign.value_or(kAlignTop);
            PrintBox(begin(e.first), end(e.last), left, top, right, bottom, static_cast<unsigned>(flags), text,
                     kNoBackground, 1, e.wraps ? 1 : 0);
        }
        NewLine(100);
    }
    return 1;
}

// Unlike Print it uses the header font and draws just a line below the titles. A table without
// rows prints no titles either.
int CPGridData::PrintTitleRow(int param) {
    const int rows = GetRowCount();
    const int cols = GetColumnCount();
    if (rows <= 0 || cols <= 0 || !m_linePrint) return 1;

    const double factor = GetPrintLineFactor();
    CLineSpacingGuard spacing(*m_linePrint);
    const std::vector<TableColumnSpan> spans = ColumnSpans();
    const CString face = GetPrintHeaderFontName();
    const int size = GetPrintHeaderFontSize();
    const bool bold = AreHeadersBold();

    int lines = 1;
    for (int c = 0; c < cols; ++c)
        lines = std::max(lines, m_linePrint->LineCount(GetColumnTitle(c), face, size, spans[static_cast<size_t>(c)].begin,
                                                       spans[static_cast<size_t>(c)].end, bold, false, false));
    const int percent = GetRowHeightPercent();
    if (lines == 1) {
        spacing.Set(static_cast<int>(percent * factor));
    } else {
        // Space is asked for as separate lines of plain height, then the spacing is raised so that
        // a single line holds them all: percent 100, factor 1.5 and 3 lines give 150 + 200 = 350.
        spacing.Set(percent);
        KeepLines(lines);
        spacing.Set(static_cast<int>(percent * factor) + percent * (lines - 1));
    }
    SetFont(face, kSwiss, size, bold, false, false, false);
    for (int c = 0; c < cols; ++c) {
        CString title = GetColumnTitle(c);
        if (title.IsEmpty()) title = " ";
        PrintBox(spans[static_cast<size_t>(c)].begin, spans[static_cast<size_t>(c)].end, kBorderNone, kBorderNone,
                 kBorderNone, kBorderSolid, static_cast<unsigned>(GetColumnTitleAlign(c) + kAlignBottom), title,
                 kNoBackground, 1, 1);
    }
    NewLine(100);
    return 1;
}
