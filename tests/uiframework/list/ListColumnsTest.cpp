// The header's column geometry without a window: the proportional layout,
// the minimum-width pass, width changes with set widths, the layout text,
// hit codes and border drags.
#include <gtest/gtest.h>

#include "uiframework/list/ListColumns.h"

namespace {

// Less the reserve of 22, the columns' area runs from 2 to 284 across and from 2 to 21 down. Three
// columns leave two gap pixels between them, so 282 - 2 = 280 pixels are shared out.
const CRect kClient(0, 0, 306, 22);  // a 306-pixel header, 22 high
constexpr int kReserve = 22;         // a 17-pixel scroll bar and 5 more

struct Span {
    int left;
    int right;
    friend bool operator==(const Span&, const Span&) = default;
};

std::vector<Span> Spans(const CListHeaderColumns& columns) {
    std::vector<Span> spans;
    for (int i = 0; i < columns.GetColumnCount(); ++i) {
        const CRect& r = columns.GetColumn(i)->GetRect();
        spans.push_back({r.left, r.right});
    }
    return spans;
}

// Spans are compared as text because gtest prints a struct it has no printer for as raw bytes; a
// mismatch here reads "2..58 59..143 " instead.
std::string Show(const std::vector<Span>& spans) {
    std::string text;
    for (const Span& s : spans) text += std::to_string(s.left) + ".." + std::to_string(s.right) + " ";
    return text;
}

// Columns of the given shares; resizable and sortable unless said.
CListHeaderColumns Make(std::vector<ListColumnDesc> description) {
    CListHeaderColumns columns(kReserve);
    // EXPECT rather than ASSERT: the fatal form returns without a value, which doesn't compile in
    // a function that has a result.
    EXPECT_TRUE(columns.BuildColumns(description));
    return columns;
}

ListColumnDesc Col(int share, bool resizable = true, bool sortable = true) {
    return {kColumnAlignLeft, share, resizable, sortable};
}

TEST(ListColumns, SharesLieInTheAreaBesideTheScrollBar) {
    // 20, 30 and 50 per cent of 280 are 56, 84 and 140. Each column starts one pixel after the
    // last one's right: 2 + 56 = 58, 59 + 84 = 143, 144 + 140 = 284.
    CListHeaderColumns columns = Make({Col(20), Col(30), Col(50)});
    columns.ResizeColumns(kClient, -1);
    EXPECT_EQ(Show(Spans(columns)), Show({{2, 58}, {59, 143}, {144, 284}}));
    EXPECT_EQ(columns.GetColumnsRight(), 284);
    EXPECT_TRUE(columns.HasDefaultWidths());
    const CRect& r = columns.GetColumn(0)->GetRect();
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.bottom, 21);
}

TEST(ListColumns, DescriptionEndsAtItsEndMarkAndMustHoldAColumn) {
    CListHeaderColumns columns(kReserve);
    const ListColumnDesc described[] = {
        {kColumnAlignRight, 40, false, true, 0, "Belopp", "extra", 7},
        {kColumnAlignLeft, 60, true, false, 0, nullptr, nullptr, 0},
        {kEndOfColumns, 0, false, false},
        {kColumnAlignLeft, 10, true, true},
    };
    ASSERT_TRUE(columns.BuildColumns(described));
    ASSERT_EQ(columns.GetColumnCount(), 2);
    EXPECT_EQ(columns.GetResizableCount(), 1);
    const CPColumn& first = *columns.GetColumn(0);
    EXPECT_EQ(first.GetTitle(), "Belopp");
    EXPECT_EQ(first.GetExtraText(), "extra");
    EXPECT_EQ(first.GetExtraValue(), 7);
    EXPECT_EQ(first.GetAlignment(), kColumnAlignRight);
    EXPECT_FALSE(first.IsResizable());
    EXPECT_EQ(columns.GetColumn(1)->GetExtraValue(), 1);  // 0 keeps the default
    EXPECT_FALSE(columns.GetColumn(1)->IsSortable());
    EXPECT_EQ(columns.GetColumn(2), nullptr);

    // An end mark in first place counts the same as no records at all: both are refused.
    const ListColumnDesc none[] = {{kEndOfColumns, 0, false, false}};
    EXPECT_FALSE(columns.BuildColumns(none));
    EXPECT_FALSE(columns.BuildColumns({}));
    EXPECT_EQ(columns.GetColumnCount(), 2);  // the old columns stay
}

// A column under 5 pixels is raised to 5, and the pixels it gains are taken from wider columns, so
// the row still ends where the area does. In the first case the deficit is 5 + 4 = 9: column 2
// gives 37 - 32 = 5 and column 3 gives 41 - 37 = 4.
TEST(ListColumns, NarrowColumnsTakeTheirMinimumFromTheResizableOnesFirst) {
    struct Case {
        const char* name;
        std::vector<ListColumnDesc> description;
        CRect client;
        std::vector<Span> expected;
    };
    const Case cases[] = {
        // Area 2..84, w = 79: widths 0, 1, 37 and 41 (the last one
        // stretched to the area's end); the narrow ones become 5, and the
        // 9 pixels come back one per wider column and pass: 32 and 37.
        {"two narrow, two resizable donors",
         {Col(1), Col(2), Col(48), Col(49)},
         CRect(0, 0, 106, 22),
         {{2, 7}, {8, 13}, {14, 46}, {47, 84}}},
        {"resizable donors run dry, the fixed ones give the rest",
         {Col(2), Col(6, true), Col(92, false)},
         CRect(0, 0, 51, 22),
         // w = 25: widths 0, 1, 24 -> 5, 5 (deficit 9); the resizable
         // columns have nothing above 5; the fixed one gives 9.
         {{2, 7}, {8, 13}, {14, 29}}},
        {"nothing narrow: the layout stays",
         {Col(50), Col(50)},
         CRect(0, 0, 106, 22),
         {{2, 42}, {43, 84}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CListHeaderColumns columns = Make(c.description);
        columns.ResizeColumns(c.client, -1);
        EXPECT_EQ(Show(Spans(columns)), Show(c.expected));
        for (int i = 0; i < columns.GetColumnCount(); ++i) EXPECT_GE(columns.GetColumn(i)->GetWidth(), 5);
    }
}

// Once widths are set, a new header width doesn't bring the shares back. The difference is split
// evenly over the resizable columns, and what the division leaves goes one pixel each to the first
// of them: 7 over three is 2 each and 1 left, so 68 + 3, 72 + 2 and 140 + 2.
TEST(ListColumns, SetWidthsFollowTheHeaderByExactlyTheChange) {
    struct Case {
        const char* name;
        std::vector<ListColumnDesc> description;
        int newWidth;
        std::vector<int> widths;  // after the change
    };
    // Start: 306 wide, the border between columns 0 and 1 dragged to 70:
    // widths 68, 72 and 140.
    const Case cases[] = {
        {"grown by 7 over three: 3, 2, 2", {Col(20), Col(30), Col(50)}, 313, {71, 74, 142}},
        {"shrunk by 7 over three: -3, -2, -2", {Col(20), Col(30), Col(50)}, 299, {65, 70, 138}},
        {"only the resizable ones share: 4, 3", {Col(20, false), Col(30), Col(50)}, 313, {68, 76, 143}},
        {"none resizable: all share, 1, 1, 0", {Col(20, false), Col(30, false), Col(50, false)}, 308, {69, 73, 140}},
        {"no change", {Col(20), Col(30), Col(50)}, 306, {68, 72, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CListHeaderColumns columns = Make(c.description);
        columns.ResizeColumns(kClient, -1);
        // The change is counted from this stored width, so it must be set before the second
        // resize: 313 - 306 = 7.
        columns.SetLastWidth(306);
        // This moves the border even where column 0 is fixed, so all the cases start from the same
        // widths. Whether a border may be dragged is asked separately, through IsDraggableBorder.
        columns.EndBorderDrag(0, 70);
        ASSERT_FALSE(columns.HasDefaultWidths());
        columns.ResizeColumns(CRect(0, 0, c.newWidth, 22), c.newWidth);
        columns.SetLastWidth(c.newWidth);
        std::vector<int> widths;
        int x = 2;
        for (int i = 0; i < columns.GetColumnCount(); ++i) {
            const CRect& r = columns.GetColumn(i)->GetRect();
            EXPECT_EQ(r.left, x) << "column " << i;
            x = r.right + 1;
            widths.push_back(r.Width());
        }
        EXPECT_EQ(widths, c.widths);
        EXPECT_FALSE(columns.HasDefaultWidths());
    }
}

// A layout text holds the column count, the sort column, the mark (1 ascending, -1 descending, 0
// none) and, once widths are set, one width per column. Fewer than three fields, a count other
// than the header's or a count that isn't a number gets the text refused, and the header stays as
// it was.
TEST(ListColumns, LayoutTextsBothWays) {
    struct Case {
        const char* name;
        const char* text;
        bool applied;
        ListSortRequest sort;
        bool defaultWidths;
        std::vector<Span> spans;
        const char* written;  // after the sort it asks for
    };
    const std::vector<Span> proportional = {{2, 58}, {59, 143}, {144, 284}};
    const Case cases[] = {
        {"default widths, ascending by 0", "3;0;1", true, {0, 1}, true, proportional, "3;0;1"},
        // A = 280 of T = 400: 84, 56, 140 pixels.
        {"set widths, descending by 2", "3;2;-1;120;80;200", true, {2, -1}, false, {{2, 86}, {87, 143}, {144, 284}},
         "3;2;-1;120;80;200"},
        {"descending by 1, widths left", "3;1;-1", true, {1, -1}, true, proportional, "3;1;-1"},
        {"another column count", "2;0;1", false, {}, true, proportional, "3;0;0"},
        {"count 0", "0;0;1", false, {}, true, proportional, "3;0;0"},
        {"empty", "", false, {}, true, proportional, "3;0;0"},
        {"one field", "3", false, {}, true, proportional, "3;0;0"},
        {"two fields", "3;1", false, {}, true, proportional, "3;0;0"},
        {"not a number", "drei;1;1", false, {}, true, proportional, "3;0;0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CListHeaderColumns columns = Make({Col(20), Col(30), Col(50)});
        columns.ResizeColumns(kClient, -1);
        ListSortRequest sort{-7, -7};
        EXPECT_EQ(columns.SetColumnLayout(c.text, kClient, sort), c.applied);
        if (c.applied) {
            EXPECT_EQ(sort.column, c.sort.column);
            EXPECT_EQ(sort.mark, c.sort.mark);
            // SetColumnLayout hands the sort back as a request. The test carries it out, as the
            // owner would, before the text is written out again.
            columns.SetSortColumn(sort.column, sort.mark == kSortDescending);
        } else {
            EXPECT_EQ(sort.column, -7);
        }
        EXPECT_EQ(columns.HasDefaultWidths(), c.defaultWidths);
        EXPECT_EQ(Show(Spans(columns)), Show(c.spans));
        // Widths read from a text are written back as they came, 120;80;200, not as the 84, 56 and
        // 140 pixels they were scaled to, so a round trip leaves the text the same.
        EXPECT_EQ(columns.GetColumnLayout(), c.written);
    }
}

// The fixed column's 100 is taken off both sums before scaling: 280 - 100 = 180 pixels are shared
// in place of 400 - 100 = 300. Scaling all three alike would give 70, 70 and 140.
TEST(ListColumns, FixedColumnsKeepTheirSavedWidths) {
    CListHeaderColumns columns = Make({Col(20), Col(30, false), Col(50)});
    ListSortRequest sort{};
    // A = 280, F = 100, T = 400: the resizable ones get 100 x 180 / 300 = 60
    // and 200 x 180 / 300 = 120.
    ASSERT_TRUE(columns.SetColumnLayout("3;0;1;100;100;200", kClient, sort));
    EXPECT_EQ(Show(Spans(columns)), Show({{2, 62}, {63, 163}, {164, 284}}));
}

TEST(ListColumns, ADragSetsTheWidthsAndTheResetTakesThemBack) {
    CListHeaderColumns columns = Make({Col(20), Col(30), Col(50)});
    columns.ResizeColumns(kClient, -1);
    columns.SetSortColumn(1, false);
    // Column 1 now ends at 120 and column 2 starts at 121 with its right still at 284; column 0
    // doesn't move. The text then carries pixel widths, 56 + 61 + 163 = 280.
    columns.EndBorderDrag(1, 120);
    EXPECT_EQ(Show(Spans(columns)), Show({{2, 58}, {59, 120}, {121, 284}}));
    EXPECT_EQ(columns.GetColumnLayout(), "3;1;1;56;61;163");
    // The set widths go but the sort stays, so the text shrinks to its first three fields.
    columns.RestoreDefaultWidths(kClient);
    EXPECT_EQ(columns.GetColumnLayout(), "3;1;1");
    EXPECT_EQ(Show(Spans(columns)), Show({{2, 58}, {59, 143}, {144, 284}}));
}

// A hit code has the part in the upper 16 bits and the column in the lower ones; no hit is -1. The
// right edge of column 0 and the left edge of column 1 are the same border and both can be
// dragged. The outer edges have no second column to trade pixels with and can't.
TEST(ListColumns, HitCodesOfEdgesAndColumns) {
    CListHeaderColumns columns = Make({Col(20), Col(30), Col(50)});
    columns.ResizeColumns(kClient, -1);
    struct Case {
        const char* name;
        CPoint point;
        int hit;
        bool draggable;
    };
    const Case cases[] = {
        {"left edge of the first column", {2, 10}, (kHitLeftEdge << 16) + 0, false},
        {"left edge, second pixel", {3, 10}, (kHitLeftEdge << 16) + 0, false},
        {"inside the first column", {30, 10}, (kHitColumn << 16) + 0, false},
        {"right edge of the first column", {56, 10}, (kHitRightEdge << 16) + 0, true},
        {"right edge, its last pixel", {58, 10}, (kHitRightEdge << 16) + 0, true},
        {"left edge of the second column", {59, 10}, (kHitLeftEdge << 16) + 1, true},
        {"inside the third column", {200, 5}, (kHitColumn << 16) + 2, false},
        {"right edge of the last column", {283, 10}, (kHitRightEdge << 16) + 2, false},
        {"beside the scroll bar", {290, 10}, -1, false},
        {"above the columns", {30, 0}, -1, false},
        {"outside the client", {30, 22}, -1, false},
        {"left of the client", {-1, 10}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A column's right still belongs to it here: x = 58 hits column 0, and 59 is the first
        // pixel of column 1.
        const int hit = columns.HitTest(c.point, kClient);
        EXPECT_EQ(hit, c.hit);
        EXPECT_EQ(columns.IsDraggableBorder(hit), c.draggable);
    }
    CListHeaderColumns empty(kReserve);
    EXPECT_EQ(empty.HitTest(CPoint(30, 10), kClient), -1);
}

// A new sort column clears the mark of the old one. Numbers outside 0..2 are refused and leave the
// sort where it was.
TEST(ListColumns, TheSortMarkMovesWithTheSortColumn) {
    CListHeaderColumns columns = Make({Col(20), Col(30), Col(50)});
    EXPECT_EQ(columns.GetSortColumn(), 0);
    ASSERT_TRUE(columns.SetSortColumn(1, true));
    EXPECT_EQ(columns.GetColumn(1)->GetSortMark(), kSortDescending);
    ASSERT_TRUE(columns.SetSortColumn(2, false));
    EXPECT_EQ(columns.GetColumn(1)->GetSortMark(), kSortNone);
    EXPECT_EQ(columns.GetColumn(2)->GetSortMark(), kSortAscending);
    EXPECT_FALSE(columns.SetSortColumn(3, false));
    EXPECT_FALSE(columns.SetSortColumn(-1, false));
    EXPECT_EQ(columns.GetSortColumn(), 2);
}

TEST(ListColumns, ColumnRecordsAndTheirOwnHitTest) {
    CPColumn column("Namn");
    column.SetWidthShare(50);
    // The caller gives the left edge, while the area gives top, bottom and the width to share: 50
    // per cent of 102 - 2 = 100. The width is returned so that the caller can work out the next
    // left.
    EXPECT_EQ(column.Layout(10, CRect(2, 2, 102, 21)), 50);
    EXPECT_EQ(column.GetRect(), CRect(10, 2, 60, 21));
    // Takes the new left and the change in width: 50 - 5 = 45, so the right is 20 + 45 = 65.
    EXPECT_EQ(column.MoveAndWiden(20, -5), 45);
    EXPECT_EQ(column.GetRect(), CRect(20, 2, 65, 21));
    EXPECT_EQ(column.HitTest(CPoint(21, 3)), kHitLeftEdge);
    EXPECT_EQ(column.HitTest(CPoint(63, 3)), kHitRightEdge);
    EXPECT_EQ(column.HitTest(CPoint(40, 3)), kHitColumn);
    // A miss is 0 for a single column, whereas the header's HitTest gives -1.
    EXPECT_EQ(column.HitTest(CPoint(40, 30)), 0);
    column.SetSortMark(kSortDescending);
    column.SetExtraText("x");
    // Reset clears what layout and sorting have set and keeps the texts.
    column.Reset();
    EXPECT_EQ(column.GetSortMark(), kSortNone);
    EXPECT_EQ(column.GetRect(), CRect());
    EXPECT_EQ(column.GetTitle(), "Namn");
    EXPECT_EQ(column.GetExtraText(), "x");
}

TEST(ListColumns, TitlesComeFromTabSeparatedFields) {
    CListHeaderColumns columns = Make({Col(20), Col(30), Col(50)});
    // Fields go to the columns in order; when there are too few, the remaining columns get an
    // empty title.
    columns.SetColumnTitles("Konto\tNamn");
    EXPECT_EQ(columns.GetColumn(0)->GetTitle(), "Konto");
    EXPECT_EQ(columns.GetColumn(1)->GetTitle(), "Namn");
    EXPECT_EQ(columns.GetColumn(2)->GetTitle(), "");
}

}  // namespace
