// The layout table of a resizable dialog, over plain rectangles.
//
// A dialog names the controls that follow its right and bottom edges in a
// table of PLayoutEntry rows. When the layout is measured, each row's
// control keeps its place and its distances to the reference client size;
// at every later client size the row's rectangle is worked out from those.
// Nothing here touches a widget: the dialog hands rectangles in and applies
// the rectangles that come out, so the rules are tested without a window.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QRect>
#include <QSize>

// One row of a dialog's layout table: the control id and how it follows the
// right and the bottom edge while the dialog is resized. Mode < 0 moves the
// control with that edge, > 0 stretches it, 0 leaves it. The table ends with
// a row whose id is -1.
struct PLayoutEntry {
    int id;
    int hMode;
    int vMode;
};

// Scroll state of the dialog's client area, for the layout pass.
struct PScrollState {
    int pos = 0;
    int max = 0;    // 0: no scroll range
    int limit = 0;  // the largest position the range allows
};

// Where a row's control stood when the layout was measured.
struct PAnchorPos {
    bool measured = false;  // false: the dialog had no such control
    int rightDistance = 0;  // from the control's right edge to the reference right edge
    int bottomDistance = 0;
    QRect initial;
};

// The rectangle of a row's control at a client size (right and bottom
// edges of the client area, already cut to the dialog's maximum size).
// A control never shrinks below, nor moves before, its measured place;
// while the area scrolls, a row keeps its rectangle unless the scroll range
// allows more or the control has grown.
QRect AnchorRect(const PLayoutEntry& row, const PAnchorPos& pos, const QRect& current, int clientRight, int clientBottom,
                 const PScrollState& hs, const PScrollState& vs);

class CAnchorLayout {
public:
    // The table in use (not owned; ended by id -1) and whether its rows have
    // been measured for it.
    const PLayoutEntry* GetTable() const { return m_table; }
    void SetTable(const PLayoutEntry* table) { m_table = table; }
    bool IsMeasured() const { return m_measuredTable != nullptr && m_measuredTable == m_table; }
    // Measures every row of the table: rectOf answers a control's rectangle,
    // nothing for a control the dialog does not have.
    void Measure(const std::function<std::optional<QRect>(int id)>& rectOf, QSize reference);
    // Forgets the measured positions.
    void Clear();

    // Number of rows (without the end row); 0 before measuring.
    size_t GetRowCount() const { return IsMeasured() ? m_pos.size() : 0; }
    const PLayoutEntry& GetRow(size_t i) const { return m_table[i]; }
    const PAnchorPos& GetPos(size_t i) const { return m_pos[i]; }

    // The measured entry of a control; false (distances -1) when the table
    // has no measured row for it.
    bool GetEntry(int id, int& rightDistance, int& bottomDistance, QRect& rect) const;
    // Replaces the entry (or, with add, shifts it by the values, the rect's
    // corners added to its corners); false when there is none.
    bool SetEntry(int id, int rightDistance, int bottomDistance, const QRect* rect, bool add);

private:
    const PLayoutEntry* m_table = nullptr;
    const PLayoutEntry* m_measuredTable = nullptr;
    std::vector<PAnchorPos> m_pos;
};
