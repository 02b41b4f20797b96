// The dialog's rules that need no window: the anchor layout over
// rectangles, the choice of control colours and the fit of a saved window
// position.
#include <gtest/gtest.h>

#include "uiframework/dialog/AnchorLayout.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/DialogColors.h"
#include "uiframework/dialog/WindowPos.h"

namespace {

// A control follows the client area's growth since it was measured. Where the area has become
// smaller instead, the control stays at its measured place.
TEST(AnchorLayout, RowsFollowTheEdgesButNeverShrinkOrMoveBeforeTheirPlace) {
    struct Case {
        const char* name;
        PLayoutEntry row;
        QSize client;
        QRect expected;
    };
    // Measured in a 300 x 200 client area.
    const QRect place(100, 50, 80, 20);
    // The second number of a row rules the horizontal direction, the third the vertical: 0 leaves
    // the control alone, -1 moves it, 1 moves only its far edge. Against 300 x 200, a client of
    // 400 x 260 has grown by 100 and 60, so mode -1 takes x from 100 to 200 and mode 1 takes the
    // width from 80 to 180. At 200 x 100 the change is -100 both ways and is dropped.
    const Case cases[] = {
        {"mode 0 stays", {1, 0, 0}, {400, 260}, place},
        {"moves right", {1, -1, 0}, {400, 260}, place.translated(100, 0)},
        {"moves down", {1, 0, -1}, {400, 260}, place.translated(0, 60)},
        {"stretches both ways", {1, 1, 1}, {400, 260}, place.adjusted(0, 0, 100, 60)},
        {"moves right, stretches down", {1, -1, 1}, {350, 230}, place.adjusted(50, 0, 50, 30)},
        {"smaller: stays before its place", {1, -1, -1}, {200, 100}, place},
        {"smaller: keeps its size", {1, 1, 1}, {200, 100}, place},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry with id -1 ends the table and is not counted, hence the row count of 1 below.
        const PLayoutEntry table[] = {c.row, {-1, 0, 0}};
        CAnchorLayout layout;
        layout.SetTable(table);
        layout.Measure([&](int) { return std::optional<QRect>(place); }, QSize(300, 200));
        ASSERT_EQ(layout.GetRowCount(), 1u);
        EXPECT_EQ(AnchorRect(layout.GetRow(0), layout.GetPos(0), place, c.client.width(), c.client.height(), {}, {}),
                  c.expected);
    }
}

TEST(AnchorLayout, AScrolledAreaKeepsRowsInPlaceUnlessTheRangeAllowsMore) {
    const PLayoutEntry row{1, -1, 0};
    PAnchorPos pos;
    pos.measured = true;
    pos.initial = QRect(100, 50, 80, 20);
    // The distance belongs to a measured client width of 300: 300 - (100 + 80) = 120.
    pos.rightDistance = 120;
    const PScrollState scrolled{30, 200, 100};    // scrolled by 30, range larger than the limit
    const PScrollState roomy{30, 100, 200};       // the limit allows more
    // The row asks to move right in a client 400 wide, but the range of 200 exceeds the limit of
    // 100. It keeps its initial place less the scroll position: 100 - 30 = 70.
    EXPECT_EQ(AnchorRect(row, pos, pos.initial, 400, 200, scrolled, {}), QRect(70, 50, 80, 20));
    // Now the edge decides: 400 - 120 - 80 = 200, with nothing taken off for the scroll position.
    EXPECT_EQ(AnchorRect(row, pos, pos.initial, 400, 200, roomy, {}), QRect(200, 50, 80, 20));
}

TEST(AnchorLayout, MissingControlsAreSkippedAndEntriesCanBeShifted) {
    const PLayoutEntry table[] = {{1, -1, -1}, {2, 1, 1}, {-1, 0, 0}};
    CAnchorLayout layout;
    EXPECT_FALSE(layout.IsMeasured());
    layout.SetTable(table);
    // No rectangle comes back for id 2, so that row stays unmeasured while the layout as a whole
    // counts as measured. For id 1 the distances become 100 - (10 + 50) = 40 and 80 - (10 + 20) =
    // 50.
    layout.Measure([](int id) { return id == 1 ? std::optional<QRect>(QRect(10, 10, 50, 20)) : std::nullopt; }, QSize(100, 80));
    ASSERT_TRUE(layout.IsMeasured());
    EXPECT_FALSE(layout.GetPos(1).measured);
    int right = 0;
    int bottom = 0;
    QRect rect;
    EXPECT_FALSE(layout.GetEntry(2, right, bottom, rect));
    EXPECT_EQ(right, -1);
    ASSERT_TRUE(layout.GetEntry(1, right, bottom, rect));
    EXPECT_EQ(right, 40);
    EXPECT_EQ(bottom, 50);
    // With true at the end the numbers are added to the stored distances: 40 + 5 = 45 and 50 - 20
    // = 30.
    ASSERT_TRUE(layout.SetEntry(1, 5, -20, nullptr, true));
    ASSERT_TRUE(layout.GetEntry(1, right, bottom, rect));
    EXPECT_EQ(right, 45);
    EXPECT_EQ(bottom, 30);
    // Another table set: the positions measured for the old one are not used.
    const PLayoutEntry other[] = {{1, 1, 0}, {-1, 0, 0}};
    layout.SetTable(other);
    EXPECT_FALSE(layout.IsMeasured());
    // Id 1 stands in both tables, yet its old distances must not be handed out before the next
    // Measure.
    EXPECT_FALSE(layout.GetEntry(1, right, bottom, rect));
}

TEST(DialogColors, EachColourClassGivesItsColours) {
    struct Case {
        const char* name;
        int type;
        int colorClass;
        bool focusedEdit;
        COLORREF text;
        COLORREF back;
    };
    // Every source colour has a value of its own, so a wrong result shows at once which source it
    // was taken from.
    PCtrlColorQuery base;
    base.dialogText = 0x000011;
    base.dialogBack = 0x000022;
    base.defaultText = 0x000033;
    base.defaultBack = 0x000044;
    base.windowText = 0x000055;
    base.windowBack = 0x000066;
    base.inputBack = 0x000077;
    base.ctrlText = 0x000088;
    base.ctrlBack = 0x000099;
    // Class 0 depends on the control type and the focus, class 1 on the type. kNoColor is the
    // answer that leaves the widget's own colours. A COLORREF holds red in its lowest byte, so
    // 0xC0C0FF is full red with lighter green and blue.
    const Case cases[] = {
        {"class 0 static: the dialog's", CTLCOLOR_STATIC, 0, false, 0x11, 0x22},
        {"class 0 edit: the window's", CTLCOLOR_EDIT, 0, false, 0x55, 0x66},
        {"class 0 focused edit: the input background", CTLCOLOR_EDIT, 0, true, 0x55, 0x77},
        {"class 1 button: the defaults", CTLCOLOR_BTN, 1, false, 0x33, 0x44},
        {"class 1 other: the widget's own", CTLCOLOR_LISTBOX, 1, false, kNoColor, kNoColor},
        {"class 2: the dialog's for every type", CTLCOLOR_EDIT, 2, false, 0x11, 0x22},
        {"class 4: black on light red", CTLCOLOR_EDIT, 4, false, 0x000000, 0xC0C0FF},
        {"class 99: the control's own answers", CTLCOLOR_EDIT, 99, false, 0x88, 0x99},
        {"class 120: the widget's own", CTLCOLOR_EDIT, 120, false, kNoColor, kNoColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PCtrlColorQuery q = base;
        q.type = c.type;
        q.colorClass = c.colorClass;
        q.focusedEdit = c.focusedEdit;
        const PCtrlColors colors = ChooseCtrlColors(q);
        EXPECT_EQ(colors.text, c.text);
        EXPECT_EQ(colors.back, c.back);
    }
}

TEST(WindowPos, SavedTextIsReadStrictly) {
    struct Case {
        const char* name;
        const char* text;
        bool valid;
        QRect rect;
    };
    // The text holds left, top, right and bottom, while QRect takes a width and a height: 440 - 40
    // = 400, and 100 - (-5) = 105.
    const Case cases[] = {
        {"four numbers", "40,30,440,330", true, QRect(40, 30, 400, 300)},
        {"blanks and a minus", " -5 , 0,100 ,50", true, QRect(-5, 0, 105, 50)},
        {"three", "1,2,3", false, {}},
        {"five", "1,2,3,4,5", false, {}},
        {"letters", "a,b,c,d", false, {}},
        {"empty field", "1,,3,4", false, {}},
        {"lone minus", "-,1,2,3", false, {}},
        {"too large", "99999999999,0,10,10", false, {}},
        {"semicolons", "1;2;3;4", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QRect> rect = ParseWindowPos(c.text);
        // The assertion ends the test on a mismatch, so the dereference below cannot meet an empty
        // optional.
        ASSERT_EQ(rect.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(*rect, c.rect);
        }
    }
    // The right edge is written as x + width, 440. QRect::right() would give 439, and each save
    // and load would lose a pixel.
    EXPECT_EQ(FormatWindowPos(QRect(40, 30, 400, 300)), CString("40,30,440,330"));
}

TEST(WindowPos, ASavedFrameIsShiftedIntoTheWorkAreaAndCutToIt) {
    const QRect work(0, 0, 1000, 700);
    struct Case {
        const char* name;
        QRect saved;
        std::optional<QRect> fitted;
    };
    // Shifting comes before cutting: -50 moves to 0, and a bottom of 600 + 200 = 800 moves up by
    // 100 to y 500, both at full size. Only a frame larger than the area loses size. An empty
    // rectangle gives no position at all.
    const Case cases[] = {
        {"inside stays", QRect(40, 30, 400, 300), QRect(40, 30, 400, 300)},
        {"off the left and bottom", QRect(-50, 600, 300, 200), QRect(0, 500, 300, 200)},
        {"wider than the area", QRect(0, 0, 2000, 100), QRect(0, 0, 1000, 100)},
        {"nothing left", QRect(50, 50, 0, 0), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitSavedWindowRect(c.saved, work), c.fitted);
    }
}

}  // namespace
