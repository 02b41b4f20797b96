/*
 * Works out scroll bar ranges and scroll positions from numbers and rectangles alone, with no
 * widget involved. PlanScrollBars and ScrollLimit yield the bounds that the other two functions
 * keep their positions within.
 */
#include "uiframework/DialogScroll.h"

#include <algorithm>

PScrollBarPlan PlanScrollBars(int excessV, int excessH, const QSize& extent, int barSize) {
    PScrollBarPlan plan;
    // With excessV 10, excessH -5 and a bar of 17 the vertical bar leaves the width 12 short, so
    // both bars are needed.
    const bool both = (excessV > 0 && excessH + barSize > 0) || (excessH > 0 && excessV + barSize > 0);
    if (both) {
        plan.hRange = extent.width() + barSize;
        plan.vRange = extent.height() + barSize;
    } else if (excessV > 0) {
        plan.vRange = extent.height();
    } else if (excessH > 0) {
        plan.hRange = extent.width();
    }
    return plan;
}

int ScrollLimit(int range, int page) { return std::max(0, range - page); }

PScrollPos ScrollRectIntoView(const QRect& client, const QRect& target, PScrollPos pos, PScrollPos limit) {
    if (client.isEmpty()) return pos;
    // Edges as the platform counts them: right and bottom one past the last pixel.
    const int cLeft = client.x();
    const int cTop = client.y();
    const int cRight = client.x() + client.width();
    const int cBottom = client.y() + client.height();
    const int left = target.x();
    const int top = target.y();
    const int right = target.x() + target.width();
    const int bottom = target.y() + target.height();
    if (left >= cLeft + 15 && left < cRight - 15 && top >= cTop + 15 && top < cBottom - 15) return pos;
    PScrollPos result = pos;
    if (bottom > cBottom) {
        // Client height 200, target from 250 to 270: 70 + 80 = 150, which brings its top to 100,
        // the middle. For a target taller than half the client the second term is 0 and just its
        // bottom edge is brought in.
        const int by = bottom - cBottom + std::max(0, client.height() / 2 + top - bottom);
        result.v = std::max(result.v, std::min(limit.v, pos.v + by));
    }
    if (right > cRight) {
        const int by = right - cRight + std::max(0, client.width() / 2 + left - right);
        result.h = std::max(result.h, std::min(limit.h, pos.h + by));
    }
    if (left < cLeft) result.h = std::max(0, pos.h - std::min(pos.h, cLeft + client.width() / 2 - left));
    if (top < cTop) result.v = std::max(0, pos.v - std::min(pos.v, cTop + client.height() / 2 - top));
    return result;
}

int WheelScrollPos(int delta, int pos, int limit) {
    const int step = delta / 5;
    // A position already beyond the limit stays where it is instead of jumping back.
    if (step < 0) return std::min(std::max(limit, pos), pos - step);
    if (step > 0) return std::max(0, pos - step);
    return pos;
}
