/*
 * Works out where controls go when a dialog's client area changes size. Measure records each row's
 * rectangle and edge distances once, and AnchorRect later combines them with the current
 * rectangle, client size and scroll state. The positions run parallel to the table by index, so
 * they are usable only while the measured table is still the one set.
 */
#include "uiframework/dialog/AnchorLayout.h"

#include <algorithm>

// With a reference width of 400, a control at x 300 and 80 wide has right distance 20. At client
// width 500 a moving row gets left 500 - 20 - 80 = 400, and a stretching row gets width 500 - 20 -
// 300 = 180. At 350 the moving row would get 250 and is held at 300.
QRect AnchorRect(const PLayoutEntry& row, const PAnchorPos& pos, const QRect& current, int clientRight, int clientBottom,
                 const PScrollState& hs, const PScrollState& vs) {
    // A moving row starts from its measured place less the scroll position, which stands if the
    // edge rule below is skipped.
    int left = row.hMode < 0 ? pos.initial.x() - hs.pos : current.x();
    int top = row.vMode < 0 ? pos.initial.y() - vs.pos : current.y();
    int w = current.width();
    int h = current.height();
    if (hs.max == 0 || hs.limit > hs.max || w > pos.initial.width()) {
        if (row.hMode < 0) left = std::max(clientRight - pos.rightDistance - w, pos.initial.x());
        if (row.hMode > 0) w = std::max(clientRight - pos.rightDistance - left, pos.initial.width());
    }
    if (vs.max == 0 || vs.limit > vs.max || h > pos.initial.height()) {
        if (row.vMode < 0) top = std::max(clientBottom - pos.bottomDistance - h, pos.initial.y());
        if (row.vMode > 0) h = std::max(clientBottom - pos.bottomDistance - top, pos.initial.height());
    }
    return QRect(left, top, w, h);
}

void CAnchorLayout::Measure(const std::function<std::optional<QRect>(int id)>& rectOf, QSize reference) {
    m_pos.clear();
    m_measuredTable = nullptr;
    if (!m_table) return;
    size_t rows = 0;
    while (m_table[rows].id != -1) ++rows;
    // A row without a control keeps its slot, unmeasured, so that indexes still match the table.
    m_pos.assign(rows, PAnchorPos{});
    for (size_t i = 0; i < rows; ++i) {
        const std::optional<QRect> g = rectOf(m_table[i].id);
        if (!g) continue;  // a row for a control the dialog does not have
        PAnchorPos& pos = m_pos[i];
        pos.measured = true;
        pos.initial = *g;
        // x + width is the edge just past the control; QRect::right() would be one less. The
        // distance is negative when the control reaches beyond the reference.
        pos.rightDistance = reference.width() - (g->x() + g->width());
        pos.bottomDistance = reference.height() - (g->y() + g->height());
    }
    // Set last: after SetTable with another table, IsMeasured is false and GetRowCount 0 until the
    // next Measure.
    m_measuredTable = m_table;
}

void CAnchorLayout::Clear() {
    m_pos.clear();
    m_measuredTable = nullptr;
}

// The first measured row with the id answers; on failure rect is left untouched.
bool CAnchorLayout::GetEntry(int id, int& rightDistance, int& bottomDistance, QRect& rect) const {
    rightDistance = -1;
    bottomDistance = -1;
    for (size_t i = 0; i < GetRowCount(); ++i) {
        if (m_table[i].id != id || !m_pos[i].measured) continue;
        rightDistance = m_pos[i].rightDistance;
        bottomDistance = m_pos[i].bottomDistance;
        rect = m_pos[i].initial;
        return true;
    }
    return false;
}

bool CAnchorLayout::SetEntry(int id, int rightDistance, int bottomDistance, const QRect* rect, bool add) {
    for (size_t i = 0; i < GetRowCount(); ++i) {
        PAnchorPos& pos = m_pos[i];
        if (m_table[i].id != id || !pos.measured) continue;
        if (add) {
            pos.rightDistance += rightDistance;
            pos.bottomDistance += bottomDistance;
            if (rect) {
                // QRect's right() is left + width - 1, so a sum of two needs one more: right 59
                // plus a rect at 0 of width 20 (right 19) gives 79.
                pos.initial.setCoords(pos.initial.left() + rect->left(), pos.initial.top() + rect->top(),
                                      pos.initial.right() + rect->right() + 1, pos.initial.bottom() + rect->bottom() + 1);
            }
        } else {
            // The distances are taken as given, not worked out from rect.
            pos.rightDistance = rightDistance;
            pos.bottomDistance = bottomDistance;
            if (rect) pos.initial = *rect;
        }
        return true;
    }
    return false;
}
