/*
 * Integer arithmetic for one scroll direction at a time, with no state kept between calls: the
 * caller passes in the position and the maximum and stores the result.
 */
#include "shell/views/ScrollRules.h"

#include <algorithm>

namespace scrollrules {

namespace {

constexpr int kScrollLine = 10;

// A negative maximum counts as 0, since std::clamp needs an upper bound that is not below the
// lower one.
int ClampScroll(int position, int maximum) { return std::clamp(position, 0, std::max(0, maximum)); }

}  // namespace

int NewScrollPosition(ScrollRequest request, int current, int maximum, int tracked) {
    int position = current;
    switch (request) {
        case ScrollRequest::kLineBack: position = current - kScrollLine; break;
        case ScrollRequest::kLineForward: position = current + kScrollLine; break;
        // Multiplying before dividing keeps small ranges moving: a maximum of 7 gives a page of 5.
        case ScrollRequest::kPageBack: position = current - maximum * 4 / 5; break;
        case ScrollRequest::kPageForward: position = current + maximum * 4 / 5; break;
        case ScrollRequest::kThumbTrack: position = tracked; break;
        case ScrollRequest::kTop: position = 0; break;
        case ScrollRequest::kBottom: position = maximum; break;
        case ScrollRequest::kOther: break;
    }
    return ClampScroll(position, maximum);
}

int WheelScrollPosition(int current, int maximum, int delta) {
    return NewScrollPosition(delta > 0 ? ScrollRequest::kLineBack : ScrollRequest::kLineForward, current, maximum);
}

int ScrollMaximum(int childExtent, int clientExtent) { return std::max(0, childExtent - clientExtent); }

int ScrollIntoViewPosition(int current, int maximum, int start, int visibleStart, int visibleEnd, int margin) {
    if (start >= visibleStart && start + margin <= visibleEnd) return current;
    // With current 0, a visible part of 0 to 200 and start 300, the result is 200, if the maximum
    // allows.
    return ClampScroll(current + start - (visibleStart + visibleEnd) / 2, maximum);
}

}  // namespace scrollrules
