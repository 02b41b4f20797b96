// The list base over a list of fixed rectangles: visible items, header
// style bits, cell hits and the search positions.
#include <gtest/gtest.h>

#include "foundation/env/ScriptedMessageOutput.h"
#include "GuiTestApp.h"
#include "uiframework/list/BaseList.h"
#include "uiframework/list/ListHeader.h"

namespace {

// The three widths add up to 100, and each column has its own alignment, so the cell test can tell
// the columns apart by the alignment it gets back.
const ListColumnDesc kBaseListColumns[] = {
    {kColumnAlignLeft, 30, true, true},
    {kColumnAlignCenter, 30, true, true},
    {kColumnAlignRight, 40, true, false},
};

// A list of items of one height in a plain window 200 pixels high.
class FixedList : public QWidget, public CPBaseList {
public:
    // The position matters to the header tests: 40 pixels above the list leave room for a header,
    // and both header tests expect to find it at y 40.
    explicit FixedList(QWidget* parent, int itemHeight) : QWidget(parent), m_itemHeight(itemHeight) {
        setGeometry(10, 40, 300, 200);
    }

    void Search(int, const CString&) override {}
    void SortByColumn(int, bool) override {}
    QWidget* GetWnd() const override { return const_cast<FixedList*>(this); }
    // Only counts the calls, so that a test can see whether the base asked for a redraw.
    void Invalidate(bool) override { ++invalidated; }
    QRect GetClientRect() const override { return rect(); }
    void SetFocus() override {}
    int GetCurSel() const override { return selection; }
    int GetCaretIndex() const override { return caret; }
    int GetTopIndex() const override { return top; }
    void SetTopIndex(int item) override { top = item; }
    // Pretends to hold 50 items, whatever names contains. An item outside 0 to 49 gives -1 and
    // leaves rect alone. Positions are relative to top: with top 3 and a height of 16, item 5
    // starts at y 32, and items above the top get a negative y.
    int GetItemRect(int item, QRect& rect) const override {
        if (item < 0 || item >= 50) return -1;
        rect = QRect(0, (item - top) * m_itemHeight, width(), m_itemHeight);
        return 0;
    }
    void SetSel(int, bool) override {}
    void SetCurSel(int item) override { selection = item; }
    void SetCaretIndex(int item, bool) override { caret = item; }
    // Items without an entry in names read "x", so the tests that are not about text need not fill
    // any in. The column is ignored.
    CString GetColumnText(int item, int column) const override {
        return item >= 0 && item < static_cast<int>(names.size()) ? names[static_cast<size_t>(item)] : CString("x");
    }

    // Sets the base's own flag. From then on the base works with the caret instead of the
    // selection, both in the type-ahead search and when a cancelled search is undone.
    void SetMultipleSelection() { m_singleSelection = false; }
    // Opens the base's search to the tests. The count is passed on as given and not taken from
    // names, so a case can search an empty list while the names stay filled in.
    int Search(int column, const CString& text, int count) { return TypeAheadSearch(column, text, count); }

    std::vector<CString> names;

    int selection = -1;
    int caret = 0;
    int top = 0;
    int invalidated = 0;

private:
    int m_itemHeight;
};

class BaseList : public GuiTest {
protected:
    void SetUp() override {
        EnsureGuiApp();
        window.resize(400, 300);
    }
    // Parent of the lists, which the tests create on the stack. Those are destroyed at the end of
    // the test body and leave their parent then, so the window does not delete them a second time.
    QWidget window;
};

// 200 / 16 is 12.5, and the half item at the bottom is not counted. An item height of 0 has to
// give 0 items instead of a division by zero.
TEST_F(BaseList, VisibleItemsOfTheItemHeight) {
    FixedList list(&window, 16);
    EXPECT_EQ(list.GetVisibleItemCount(), 12);  // 200 / 16
    FixedList flat(&window, 0);
    EXPECT_EQ(flat.GetVisibleItemCount(), 0);
    // No visible items: no cell, and so no tip.
    ASSERT_TRUE(flat.CreateHeaderAbove(kBaseListColumns));
    CRect cell;
    int column = -1;
    int align = 0;
    EXPECT_EQ(flat.HitTestCell(QPoint(50, 0), cell, column, align), -1);
    flat.TrackTitleTip(QPoint(50, 0));
    EXPECT_FALSE(flat.GetTitleTip().IsVisible());
}

TEST_F(BaseList, HeaderStyleBits) {
    FixedList list(&window, 16);
    struct Case {
        const char* name;
        unsigned flags;
        unsigned former;
        unsigned now;
    };
    // The cases run in order on one list, so each former value is the result of the case before.
    // Low bits survive only when the new flags bring none: 0x200 keeps the old 0x1 and gives
    // 0x201, while 0x4 replaces everything, the 0x200 included.
    const Case cases[] = {
        {"no low bits at all: bit 0", 0x0, 0x0, 0x1},
        {"no low bits: the old ones stay", 0x200, 0x1, 0x201},
        {"new low bits replace the old", 0x4, 0x201, 0x4},
        {"high bits with the old low ones", 0x4000, 0x4, 0x4004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int invalidated = list.invalidated;
        EXPECT_EQ(list.SetHeaderStyle(c.flags), c.former);
        EXPECT_EQ(list.GetHeaderStyle(), c.now);
        EXPECT_GT(list.invalidated, invalidated);
    }
    // The header takes the flags or-ed into its own.
    ASSERT_TRUE(list.CreateHeaderAbove(kBaseListColumns));
    CPListHeader* header = list.GetHeader();
    // The header is created after the cases and starts with the style they left in the list,
    // 0x4004.
    EXPECT_EQ(header->GetStyleFlags(), 0x4004u);
    list.SetHeaderStyle(0x800);
    // The list itself drops 0x4000 here, but the header only gains bits: 0x4004 with 0x800 added
    // is 0x4804.
    EXPECT_EQ(header->GetStyleFlags(), 0x4804u);
}

TEST_F(BaseList, CellHitsLieThreePixelsLeftOfTheHeaderColumns) {
    FixedList list(&window, 16);
    CRect cell;
    int column = -1;
    int align = 0;
    EXPECT_EQ(list.HitTestCell(QPoint(20, 20), cell, column, align), -1);  // no header
    ASSERT_TRUE(list.CreateHeaderAbove(kBaseListColumns));
    // Above the list: the header at its old top, the list 2 pixels into it.
    CPListHeader* header = list.GetHeader();
    EXPECT_EQ(header->y(), 40);
    EXPECT_EQ(list.y(), header->y() + header->height() - 2);
    const CRect first = header->GetColumnRect(0);
    const CRect third = header->GetColumnRect(2);
    struct Case {
        const char* name;
        QPoint point;
        int item;
        int column;
        int align;
    };
    // Points are in the list's client area, with 16 pixels to an item: y 5 is item 0, y 20 item 1
    // and y 40 item 2. A cell's right edge is exclusive, so with the shift of 3 its last pixel is
    // first.right - 4 and first.right - 3 already misses. The alignment comes back as 3 for left,
    // 0 for centred and -1 for right.
    const Case cases[] = {
        // The first cell starts a pixel left of the list's client area.
        {"first pixel of the first cell", QPoint(0, 20), 1, 0, 3},
        {"last pixel of the first cell", QPoint(first.right - 4, 5), 0, 0, 3},
        {"the gap between two cells", QPoint(first.right - 3, 5), -1, -1, 0},
        {"inside the second cell", QPoint(header->GetColumnRect(1).left + 5, 40), 2, 1, 0},
        {"a right-aligned cell", QPoint(third.left, 40), 2, 2, -1},
        {"left of every cell", QPoint(first.left - 4, 20), -1, -1, 0},
        {"beyond the client", QPoint(list.width(), 20), -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so that a value left by the case before cannot pass for a result.
        column = -1;
        align = 0;
        const int item = list.HitTestCell(c.point, cell, column, align);
        EXPECT_EQ(item, c.item);
        // After a miss the column, alignment and cell are not checked; the values in those rows
        // are only fillers.
        if (item < 0) continue;
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(align, c.align);
        const CRect& r = header->GetColumnRect(c.column);
        // The top index is 0, so an item's top is simply item * 16. The right edge is cut at the
        // list's width, which matters for a last column reaching beyond it.
        EXPECT_EQ(cell, CRect(r.left - 3, item * 16, std::min(r.right - 3, list.width()), item * 16 + 16));
    }
}

// BeginSearch remembers the position and EndSearch puts it back. With single selection that is the
// selection and the top item, with multiple selection the caret.
TEST_F(BaseList, ACancelledSearchGoesBackToSelectionAndTop) {
    FixedList single(&window, 16);
    single.selection = 7;
    single.top = 3;
    single.BeginSearch();
    single.selection = 30;
    single.top = 25;
    single.EndSearch();
    EXPECT_EQ(single.selection, 7);
    EXPECT_EQ(single.top, 3);

    FixedList multiple(&window, 16);
    multiple.SetMultipleSelection();
    multiple.caret = 9;
    multiple.BeginSearch();
    multiple.caret = 40;
    multiple.EndSearch();
    EXPECT_EQ(multiple.caret, 9);
}

TEST_F(BaseList, TheTypeAheadSearchContract) {
    struct Case {
        const char* name;
        bool single;
        int current;  // selection or caret before
        const char* text;
        int count;
        int result;
        int selection;  // after
        int caret;      // after
        int beeps;
    };
    constexpr int kCleared = -2;
    // The search starts at the current item itself, ignores case and wraps once round. From item
    // 3, "k" passes "Bankgiro" and finds "kundfordringar" at 4; from item 4, "b" wraps to "Bank"
    // at 1. An empty text is no failed search and so does not beep.
    const Case cases[] = {
        {"the current item itself", true, 2, "k", 5, 2, 2, 0, 0},
        {"from the current item on", true, 3, "k", 5, 4, 4, 0, 0},
        {"wraps after the last", true, 4, "b", 5, 1, 1, 0, 0},
        {"nothing current: from the first", true, -1, "kas", 5, 2, 2, 0, 0},
        {"no match beeps and keeps", true, 3, "z", 5, -1, 3, 0, 1},
        {"an empty list beeps", true, -1, "k", 0, -1, -1, 0, 1},
        {"an empty text clears the selection", true, 3, "", 5, kCleared, -1, 0, 0},
        {"several selected: the caret moves", false, 1, "k", 5, 2, 7, 2, 0},
        {"several selected: an empty text does nothing", false, 1, "", 5, -1, 7, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedMessageOutput output;
        FixedList list(&window, 16);
        list.names = {"Aktiekapital", "Bank", "Kassa", "Bankgiro", "kundfordringar"};
        if (!c.single) {
            list.SetMultipleSelection();
            // Selection 7 is a marker: with multiple selection the search may move only the caret,
            // so 7 must still be there afterwards.
            list.selection = 7;
            list.caret = c.current;
        } else {
            list.selection = c.current;
        }
        EXPECT_EQ(list.Search(0, c.text, c.count), c.result);
        EXPECT_EQ(list.selection, c.selection);
        if (!c.single) {
            EXPECT_EQ(list.caret, c.caret);
        }
        EXPECT_EQ(output.beeps, c.beeps);
    }
}

TEST_F(BaseList, WithoutAHeaderTheColumnOperationsDoNothing) {
    FixedList list(&window, 16);
    EXPECT_FALSE(list.DeleteColumn(0));
    EXPECT_EQ(list.GetColumnLayout(), CString());
    EXPECT_EQ(list.GetSortColumn(), -1);
    list.Resort();
    list.TrackTitleTip(QPoint(5, 5));
    // The tip window is not even created without a header, which is more than being hidden.
    EXPECT_FALSE(list.GetTitleTip().IsCreated());
}

TEST_F(BaseList, AHeaderOverTheListLeavesTheListInPlace) {
    FixedList list(&window, 16);
    ASSERT_TRUE(list.CreateHeaderOver("Konto\tNamn\tBelopp", kBaseListColumns));
    CPListHeader* header = list.GetHeader();
    EXPECT_EQ(header->geometry().topLeft(), QPoint(10, 40));
    // Unlike CreateHeaderAbove, which moves the list down, this header covers the top of the list,
    // whose geometry must stay as it was.
    EXPECT_EQ(list.geometry(), QRect(10, 40, 300, 200));
    EXPECT_EQ(header->GetColumn(1)->GetTitle(), "Namn");
    EXPECT_GE(GetCtrlIdOf(header), 20001);
    // A new header replaces the old one.
    QPointer<CPListHeader> old(header);
    ASSERT_TRUE(list.CreateHeaderAbove(kBaseListColumns));
    // The old header is gone as soon as the call returns, so the plain header pointer must not be
    // used from here on.
    EXPECT_TRUE(old.isNull());
}

}  // namespace
