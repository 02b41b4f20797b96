/*
 * Works out scroll ranges, scroll positions, content extents and window placement as arithmetic on
 * the values passed in, with no state kept between calls. A scroll position is the offset between
 * client and content coordinates. Far edges are measured as x + width and y + height, because
 * QRect::right() and QRect::bottom() give the last pixel inside, which is one less.
 */
#include "uiframework/dialog/DialogScroll.h"

#include <algorithm>
#include <climits>

PScrollBarPlan PlanScrollBars(int excessV, int excessH, const QSize& extent, int barSize) {
    PScrollBarPlan plan;
    // With barSize 17, excessV 10 and excessH -5, the vertical bar takes 17 pixels of width. As -5
    // + 17 is above 0, the horizontal bar comes too, and both ranges grow by 17.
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
        // For a client height of 200 and a target from 300 to 320, by is 120 + 80 = 200, which
        // puts the target's top at 100, the middle. A target taller than half the client area
        // moves only until its bottom edge shows.
        const int by = bottom - cBottom + std::max(0, client.height() / 2 + top - bottom);
        result.v = std::max(result.v, std::min(limit.v, pos.v + by));
    }
    if (right > cRight) {
        const int by = right - cRight + std::max(0, client.width() / 2 + left - right);
        result.h = std::max(result.h, std::min(limit.h, pos.h + by));
    }
    // These two lines start again from pos and run last, so for a target that passes both opposite
    // edges the left and top sides win.
    if (left < cLeft) result.h = std::max(0, pos.h - std::min(pos.h, cLeft + client.width() / 2 - left));
    if (top < cTop) result.v = std::max(0, pos.v - std::min(pos.v, cTop + client.height() / 2 - top));
    return result;
}

int WheelScrollPos(int delta, int pos, int limit) {
    const int step = delta / 5;
    // A delta of -120 gives step -24 and moves 24 pixels down. A position already beyond the limit
    // stays where it is instead of jumping back. Deltas from -4 to 4 give step 0 and no movement.
    if (step < 0) return std::min(std::max(limit, pos), pos - step);
    if (step > 0) return std::max(0, pos - step);
    return pos;
}

QMargins MeasureContentMargins(const std::vector<QRect>& content, const QSize& client, bool inDocumentWindow) {
    constexpr int kMinMargin = 6;
    if (inDocumentWindow) return QMargins(0, 0, kMinMargin, kMinMargin);
    int top = INT_MAX;
    int left = INT_MAX;
    int right = 0;
    int bottom = 0;
    for (const QRect& r : content) {
        top = std::min(top, r.y());
        left = std::min(left, r.x());
        right = std::max(right, r.x() + r.width());
        bottom = std::max(bottom, r.y() + r.height());
    }
    int bottomMargin = client.height() - bottom;
    if (bottomMargin <= kMinMargin - 1) bottomMargin = kMinMargin;
    // Without content, left and top still hold INT_MAX and are replaced by 0.
    return QMargins(left == INT_MAX ? 0 : left, top == INT_MAX ? 0 : top, std::max(kMinMargin, client.width() - right),
                    bottomMargin);
}

QSize ContentExtentSize(int greatestRight, int greatestBottom, const QMargins& margins, PScrollPos pos) {
    return QSize(margins.right() + greatestRight + pos.h, margins.bottom() + greatestBottom + pos.v);
}

QRect LimitScrollExtent(const QRect& extent, const QRect& initial, bool followsH, bool followsV) {
    QRect result = extent;
    if (followsH && result.width() > initial.width()) {
        result.setLeft(initial.left());
        result.setRight(initial.right());
    }
    if (followsV && result.height() > initial.height()) {
        result.setTop(initial.top());
        result.setBottom(initial.bottom());
    }
    return result;
}

PMonitorFit FitWindowToMonitor(QRect w, const QRect& m) {
    PMonitorFit fit;
    if (w.top() < 0) w.moveTop(0);
    if (w.left() < 0) w.moveLeft(0);
    const int e = (w.y() + w.height()) - (m.y() + m.height());
    if (e > 0) {
        // A window from 20 to 780 in a work area from 0 to 768 has e = 12 and moves up to 8. One
        // that would land exactly on the work area's top already takes the other branch and is
        // reported as cut.
        if (m.top() < w.top() - e) {
            w.translate(0, -e);
        } else {
            // setTop moves only the top edge and so changes the height, which is why the height is
            // set after it.
            w.setTop(m.top());
            w.setHeight(m.height());
            fit.heightCut = true;
        }
    }
    const int f = (w.x() + w.width()) - (m.x() + m.width());
    if (f > 0) {
        if (m.left() < w.left() - f) {
            w.translate(-f, 0);
        } else {
            w.setLeft(m.left());
            w.setWidth(m.width());
            fit.widthCut = true;
        }
    }
    fit.window = w;
    return fit;
}

QRect WidenForScrollBar(const QRect& w, const QRect& m, int breadth, bool vertical) {
    QRect r = w;
    if (vertical) {
        r.setWidth(w.width() + breadth);
        if (w.x() + w.width() + breadth > m.x() + m.width()) r.moveLeft(std::max(0, w.x() - breadth));
    } else {
        r.setHeight(w.height() + breadth);
        if (w.y() + w.height() + breadth > m.y() + m.height()) r.moveTop(std::max(0, w.y() - breadth));
    }
    return r;
}
