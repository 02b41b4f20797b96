// The scroll rules of the worksheet window's scrolled area, without a
// window: the new position for a scroll request and the position that
// brings a focused control into view.
#pragma once

#include <QRect>

namespace scrollrules {

enum class ScrollRequest : int {
    kLineBack,   // line up or left
    kLineForward,
    kPageBack,
    kPageForward,
    kThumbTrack,
    kTop,
    kBottom,
    kOther,      // thumb position, end of scrolling
};

// A line is 10 pixels, a page four fifths of the range's maximum; the
// result stays within 0 and the maximum.
int NewScrollPosition(ScrollRequest request, int current, int maximum, int tracked = 0);
// The mouse wheel: 10 pixels a turn, up for a positive delta.
int WheelScrollPosition(int current, int maximum, int delta);
// The range's maximum for a child of the extent in a client of the size.
int ScrollMaximum(int childExtent, int clientExtent);

// The margin a rectangle's top needs above the visible bottom, and its left
// before the visible right.
inline constexpr int kVisibleTopMargin = 33;
inline constexpr int kVisibleLeftMargin = 40;
// The scroll position (one direction) that shows a rectangle starting at
// start: unchanged while start lies in [visibleStart, visibleEnd - margin],
// else start brought to the middle of the visible part, within the range.
int ScrollIntoViewPosition(int current, int maximum, int start, int visibleStart, int visibleEnd, int margin);

}  // namespace scrollrules
