// The scrolling rules of a dialog too large for its screen, over plain
// numbers and rectangles, so that they are tested without a window.
#pragma once

#include <QRect>
#include <QSize>

// The ranges of the two scroll bars; 0 for a bar that is not shown.
struct PScrollBarPlan {
    int hRange = 0;
    int vRange = 0;
};

// Which bars a dialog needs: excessV and excessH are how much taller and
// wider the window would have to be than the screen's work area to show
// the whole extent; barSize is a scroll bar's breadth. A bar that appears
// takes room from the other direction, so one bar can bring the other.
PScrollBarPlan PlanScrollBars(int excessV, int excessH, const QSize& extent, int barSize);

// The largest scroll position of a bar: what the range shows beyond one page.
int ScrollLimit(int range, int page);

// The scroll positions that bring a rectangle (client coordinates) into
// view, or the present ones when its top-left corner already stands more
// than 15 pixels inside the client area. A rectangle below or right of the
// client area comes to its middle as far as the limits allow; one above or
// left of it likewise, never past position 0.
struct PScrollPos {
    int h = 0;
    int v = 0;
};
PScrollPos ScrollRectIntoView(const QRect& client, const QRect& target, PScrollPos pos, PScrollPos limit);

// The position after a wheel turn: a fifth of the delta in pixels (24 for
// one notch of 120), down for a negative delta, within 0 and the limit.
int WheelScrollPos(int delta, int pos, int limit);
