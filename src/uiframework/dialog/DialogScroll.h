// The scrolling rules of a dialog too large for its screen, over plain
// numbers and rectangles, so that they are tested without a window.
#pragma once

#include <vector>

#include <QMargins>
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

// The margins around a dialog's content (the rectangles of its visible
// controls) in a client area of the size: top and left as the content
// begins, right and bottom what is left beside and below it, at least 6 (a
// bottom margin of 5 or less becomes 6). A dialog in a document window (not
// a page) keeps 0 above and left and 6 right and below.
QMargins MeasureContentMargins(const std::vector<QRect>& content, const QSize& client, bool inDocumentWindow);

// The size the client area needs to show all content: the greatest right
// and bottom of the content (client coordinates at the scroll positions)
// with the margins, in content coordinates.
QSize ContentExtentSize(int greatestRight, int greatestBottom, const QMargins& margins, PScrollPos pos);

// The extent as it is kept: in a direction in which controls follow the
// dialog's edges it never passes the size the dialog was made with.
QRect LimitScrollExtent(const QRect& extent, const QRect& initial, bool followsH, bool followsV);

// A window rectangle moved and cut into the screen's work area: first off
// negative coordinates, then up (or left) by what passes the bottom (right)
// edge while it stays inside; otherwise it takes the work area's height
// (width). heightCut and widthCut tell which happened.
struct PMonitorFit {
    QRect window;
    bool heightCut = false;
    bool widthCut = false;
};
PMonitorFit FitWindowToMonitor(QRect window, const QRect& monitor);

// The window made room for a scroll bar of the breadth: wider (vertical) or
// taller, keeping its left (top) edge while it stays inside the work area,
// else moved back by the breadth, never before 0.
QRect WidenForScrollBar(const QRect& window, const QRect& monitor, int breadth, bool vertical);
