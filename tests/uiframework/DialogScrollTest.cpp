// The scrolling rules of dialogs too large for their screen.
#include <gtest/gtest.h>

#include "uiframework/DialogScroll.h"

namespace {

// An excess is how far the content overruns the client area on that axis, so a positive one calls
// for a bar. That bar takes kBar pixels from the other axis: with excesses 50 and -10, -10 + 17 =
// 7 no longer fits and both bars appear, while -17 + 17 = 0 still fits. A range of 0 means no bar.
TEST(DialogScroll, BarsAppearForWhatDoesNotFit) {
    constexpr int kBar = 17;
    const QSize extent(600, 900);
    struct Case {
        const char* name;
        int excessV, excessH;
        int hRange, vRange;
    };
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
        const PScrollBarPlan plan = PlanScrollBars(c.excessV, c.excessH, extent, kBar);
        EXPECT_EQ(plan.hRange, c.hRange);
        EXPECT_EQ(plan.vRange, c.vRange);
    }
}

// Targets are relative to the client area as now scrolled, so the move is added to pos. A tall
// target scrolls further than to the middle: top 290 would need 290 - 150 = 140, but its bottom at
// 490 needs 490 - 300 = 190.
TEST(DialogScroll, RectanglesComeIntoView) {
    const QRect client(0, 0, 400, 300);
    const PScrollPos limit{200, 500};
    struct Case {
        const char* name;
        QRect target;
        PScrollPos pos;
        PScrollPos expected;
    };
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
        const PScrollPos got = ScrollRectIntoView(client, c.target, c.pos, limit);
        EXPECT_EQ(got.h, c.expected.h);
        EXPECT_EQ(got.v, c.expected.v);
    }
    // An empty client area leaves the position alone, however far off the target is.
    const PScrollPos unchanged = ScrollRectIntoView(QRect(), QRect(0, 900, 10, 10), {3, 4}, limit);
    EXPECT_EQ(unchanged.v, 4);
}

// A negative delta scrolls forward, and the result is held between 0 and the limit: 490 + 24 = 514
// becomes 500. A delta of -4 is worth 0.8 pixels and moves nothing.
TEST(DialogScroll, OneWheelNotchIs24Pixels) {
    EXPECT_EQ(WheelScrollPos(-120, 0, 500), 24);
    EXPECT_EQ(WheelScrollPos(120, 100, 500), 76);
    EXPECT_EQ(WheelScrollPos(120, 10, 500), 0);
    EXPECT_EQ(WheelScrollPos(-120, 490, 500), 500);
    EXPECT_EQ(WheelScrollPos(-4, 50, 500), 50);
    EXPECT_EQ(ScrollLimit(900, 300), 600);
    EXPECT_EQ(ScrollLimit(0, 300), 0);
}

}  // namespace
