// The scrolling rules of dialogs too large for their screen.
#include <gtest/gtest.h>

#include "uiframework/dialog/DialogScroll.h"

namespace {

TEST(DialogScroll, BarsAppearForWhatDoesNotFit) {
    constexpr int kBar = 17;
    const QSize extent(600, 900);
    struct Case {
        const char* name;
        int excessV, excessH;
        int hRange, vRange;
    };
    // A positive excess means the content does not fit, and a range of 0 means no bar. A bar takes
    // 17 pixels from the other direction, so a horizontal excess of -10 becomes 7 and calls for
    // the second bar. At -17 it becomes exactly 0 and still fits. When both bars appear, each
    // range grows by the bar's width.
    const Case cases[] = {
        {"everything fits", -10, -10, 0, 0},
        {"too tall", 50, -100, 0, 900},
        {"too wide", -100, 50, 600, 0},
        {"too tall, and the bar makes it too wide", 50, -10, 600 + kBar, 900 + kBar},
        {"too wide, and the bar makes it too tall", -17 + 1, 5, 600 + kBar, 900 + kBar},
        {"too tall, the bar still fits", 50, -17, 0, 900},
        {"both", 1, 1, 600 + kBar, 900 + kBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The vertical excess comes first here, although the plan is checked with the horizontal
        // range first.
        const PScrollBarPlan plan = PlanScrollBars(c.excessV, c.excessH, extent, kBar);
        EXPECT_EQ(plan.hRange, c.hRange);
        EXPECT_EQ(plan.vRange, c.vRange);
    }
}

TEST(DialogScroll, RectanglesComeIntoView) {
    const QRect client(0, 0, 400, 300);
    const PScrollPos limit{200, 500};
    struct Case {
        const char* name;
        QRect target;
        PScrollPos pos;
        PScrollPos expected;
    };
    // Targets are given relative to the visible area, so the one at y 10 needs no scrolling at
    // position 100. An edge counts as passed when the target's top or left is less than 15 pixels
    // before it: 290 is beyond 300 - 15 = 285, but 280 is not. A target taller than half the area
    // is scrolled only until its bottom shows: 290 + 200 - 300 = 190. The low one above goes to
    // 300 - 100 - 150 = 50.
    const Case cases[] = {
        {"well inside", QRect(20, 20, 50, 20), {0, 0}, {0, 0}},
        // Lower than half the client area, below it: its top comes to the middle.
        {"field below", QRect(20, 400, 100, 20), {0, 0}, {0, 400 - 150}},
        {"field below, stopped by the limit", QRect(20, 900, 100, 20), {0, 0}, {0, 500}},
        {"tall field below", QRect(20, 290, 100, 200), {0, 0}, {0, 190}},
        {"top within 15 pixels of the bottom edge stays", QRect(20, 280, 100, 200), {0, 0}, {0, 0}},
        {"near the top edge but not above it", QRect(20, 10, 50, 20), {0, 100}, {0, 100}},
        {"above", QRect(20, -100, 50, 20), {0, 300}, {0, 300 - 250}},
        {"left of the area", QRect(-50, 100, 30, 20), {150, 0}, {0, 0}},
        {"right of the area, stopped by the limit", QRect(500, 100, 30, 20), {0, 0}, {200, 0}},
        {"just right of the area", QRect(390, 100, 30, 20), {0, 0}, {190, 0}},
        {"top-left inside, right edge out: stays", QRect(380, 100, 30, 20), {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result must stay between 0 and the limit: 900 - 150 = 750 is cut to 500, and 500 -
        // 200 = 300 is cut to 200 horizontally.
        const PScrollPos got = ScrollRectIntoView(client, c.target, c.pos, limit);
        EXPECT_EQ(got.h, c.expected.h);
        EXPECT_EQ(got.v, c.expected.v);
    }
    // An empty client area has no middle to scroll to, so the vertical position stays although the
    // target lies far below.
    const PScrollPos unchanged = ScrollRectIntoView(QRect(), QRect(0, 900, 10, 10), {3, 4}, limit);
    EXPECT_EQ(unchanged.v, 4);
}

TEST(DialogScroll, OneWheelNotchIs24Pixels) {
    // A negative delta scrolls towards the end. The result is held between 0 and the limit: 10 -
    // 24 gives 0, and 490 + 24 gives 500.
    EXPECT_EQ(WheelScrollPos(-120, 0, 500), 24);
    EXPECT_EQ(WheelScrollPos(120, 100, 500), 76);
    EXPECT_EQ(WheelScrollPos(120, 10, 500), 0);
    EXPECT_EQ(WheelScrollPos(-120, 490, 500), 500);
    // A delta of -4 is worth 0.8 of a pixel, which is dropped, so the position does not change.
    EXPECT_EQ(WheelScrollPos(-4, 50, 500), 50);
    EXPECT_EQ(ScrollLimit(900, 300), 600);
    // With no range the limit is 0 and not -300, which would be no valid scroll position.
    EXPECT_EQ(ScrollLimit(0, 300), 0);
}

TEST(DialogScroll, MarginsAroundTheContent) {
    struct MarginCase {
        const char* name;
        std::vector<QRect> content;
        QSize client;
        bool inDocumentWindow;
        QMargins expected;  // left, top, right, bottom
    };
    // Left and top are the smallest x and y of the content. Right and bottom are what remains
    // after its farthest edges: 300 - (20 + 200) = 80 and 120 - (40 + 30) = 50. These two are
    // never less than 6, even where content passes the edge, as with 7 + 296 = 303. Without
    // content the whole client area is left over. A document window gets fixed margins whatever
    // its content.
    const MarginCase cases[] = {
        {"room on every side", {QRect(10, 12, 100, 20), QRect(20, 40, 200, 30)}, QSize(300, 120), false,
         QMargins(10, 12, 80, 50)},
        {"content up to the right edge: at least 6", {QRect(7, 7, 296, 20)}, QSize(300, 100), false,
         QMargins(7, 7, 6, 73)},
        {"bottom margin of 5 becomes 6", {QRect(7, 7, 100, 88)}, QSize(300, 100), false, QMargins(7, 7, 193, 6)},
        {"bottom margin of 6 stays", {QRect(7, 7, 100, 87)}, QSize(300, 100), false, QMargins(7, 7, 193, 6)},
        {"content below the client area", {QRect(7, 7, 100, 300)}, QSize(300, 100), false, QMargins(7, 7, 193, 6)},
        {"no content", {}, QSize(300, 100), false, QMargins(0, 0, 300, 100)},
        {"in a document window", {QRect(10, 12, 100, 20)}, QSize(300, 100), true, QMargins(0, 0, 6, 6)},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MeasureContentMargins(c.content, c.client, c.inDocumentWindow), c.expected);
    }
}

TEST(DialogScroll, ExtentFromTheContentAndItsLimits) {
    // The right and bottom margins come after the content; the scroll
    // position adds what lies above and left of the view.
    EXPECT_EQ(ContentExtentSize(300, 900, QMargins(7, 7, 10, 6), PScrollPos{0, 0}), QSize(310, 906));
    // The sums are 300 + 10 + 5 = 315 and 600 + 6 + 300 = 906. The left and top margins of 7 are
    // not added, because the content's far edges already include them.
    EXPECT_EQ(ContentExtentSize(300, 600, QMargins(7, 7, 10, 6), PScrollPos{5, 300}), QSize(315, 906));

    const QRect initial(0, 0, 400, 300);
    struct ExtentCase {
        const char* name;
        QRect extent;
        bool followsH, followsV;
        QRect expected;
    };
    // When controls follow an edge, the extent in that direction is capped at the initial size,
    // and the other direction is left alone. The cap only reduces: 350 x 250 does not grow to 400
    // x 300.
    const ExtentCase cases[] = {
        {"nothing follows the edges", QRect(0, 0, 500, 900), false, false, QRect(0, 0, 500, 900)},
        {"following horizontally: no wider than made", QRect(0, 0, 500, 900), true, false, QRect(0, 0, 400, 900)},
        {"following vertically: no taller than made", QRect(0, 0, 500, 900), false, true, QRect(0, 0, 500, 300)},
        {"a smaller extent stays", QRect(0, 0, 350, 250), true, true, QRect(0, 0, 350, 250)},
    };
    for (const ExtentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LimitScrollExtent(c.extent, initial, c.followsH, c.followsV), c.expected);
    }
}

TEST(DialogScroll, AWindowIsFittedIntoTheWorkArea) {
    const QRect work(0, 30, 1280, 770);  // a panel above
    struct FitCase {
        const char* name;
        QRect window;
        QRect expected;
        bool heightCut, widthCut;
    };
    // The work area ends at 30 + 770 = 800 and at 1280, so a bottom of 900 moves the window up by
    // 100 and a right edge of 1400 moves it left by 120. A negative corner goes to 0, not to the
    // work area's top of 30. heightCut is also set for the window of height 770 that has to start
    // at the top, though its height stays the same.
    const FitCase cases[] = {
        {"inside: unchanged", QRect(100, 100, 400, 300), QRect(100, 100, 400, 300), false, false},
        {"negative corner moves to 0", QRect(-20, -10, 400, 300), QRect(0, 0, 400, 300), false, false},
        {"passing the bottom moves up", QRect(100, 600, 400, 300), QRect(100, 500, 400, 300), false, false},
        {"passing the right moves left", QRect(1000, 100, 400, 300), QRect(880, 100, 400, 300), false, false},
        // Taller than the work area: it opens at the work area's top with its height.
        {"taller than the work area", QRect(100, 50, 400, 1200), QRect(100, 30, 400, 770), true, false},
        {"moving up would pass the top", QRect(100, 40, 400, 770), QRect(100, 30, 400, 770), true, false},
        {"wider than the work area", QRect(10, 100, 1500, 300), QRect(0, 100, 1280, 300), false, true},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PMonitorFit fit = FitWindowToMonitor(c.window, work);
        EXPECT_EQ(fit.window, c.expected);
        EXPECT_EQ(fit.heightCut, c.heightCut);
        EXPECT_EQ(fit.widthCut, c.widthCut);
    }
}

TEST(DialogScroll, RoomForABarKeepsTheEdgeWhileTheWindowStaysInside) {
    const QRect work(0, 0, 1280, 800);
    struct WidenCase {
        const char* name;
        QRect window;
        bool vertical;
        QRect expected;
    };
    // The window always gains the full 17 pixels, and only its position gives way: 870 + 417 =
    // 1287 passes 1280 by 7 or more with the bar, so it moves to 1280 - 417 = 853. Where even x 0
    // leaves too little room, the width of 1292 is kept and reaches past the work area.
    const WidenCase cases[] = {
        {"wider, left edge kept", QRect(100, 0, 400, 800), true, QRect(100, 0, 417, 800)},
        {"wider at the right edge: moved left", QRect(870, 0, 400, 800), true, QRect(853, 0, 417, 800)},
        {"moved left, but not before 0", QRect(10, 0, 1275, 800), true, QRect(0, 0, 1292, 800)},
        {"taller, top kept", QRect(0, 100, 1280, 300), false, QRect(0, 100, 1280, 317)},
        {"taller at the bottom edge: moved up", QRect(0, 500, 1280, 300), false, QRect(0, 483, 1280, 317)},
    };
    for (const WidenCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidenForScrollBar(c.window, work, 17, c.vertical), c.expected);
    }
}

}  // namespace
