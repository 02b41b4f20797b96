// CTableGrid: the grid window of the company table and of the previous
// year's figures. Both walk their cells with Tab and Enter in the same way:
// down an editable column, right over read-only cells, passing read-only
// cells on the way (the data skips them), on to the top of the next column
// at the bottom and out of the grid after the last cell. They draw in
// Arial, 14 pixels high, and scroll one line per notch of the wheel.
#pragma once

#include <QtGlobal>

#include "gridprint/gridwnd/Grid2.h"

// What a key does in a table grid before the grid base sees it.
struct TableGridKey {
    enum Kind : int {
        kPass,     // the grid base handles the key
        kNothing,  // the key is taken and nothing happens
        kMove,     // the current cell moves in the direction
    };
    Kind kind = kPass;
    int direction = 0;
    friend constexpr bool operator==(const TableGridKey&, const TableGridKey&) = default;
};

// Tab and Enter move down from an editable cell and right from a read-only
// one; Shift+Tab (or Backtab) up and left. Enter with Ctrl, Shift or Alt
// held does nothing; Tab with Ctrl or Alt and every other key pass.
TableGridKey TableGridKeyAnswer(int key, Qt::KeyboardModifiers modifiers, bool currentReadOnly);

class CTableGrid : public CPGrid2 {
public:
    static constexpr int kFontPixelHeight = 14;

    explicit CTableGrid(QWidget* parent = nullptr);

    void AdjustFont(QFont& font) override;
    // Tab and Enter by TableGridKeyAnswer; Escape while the mouse is
    // captured releases it; the rest goes to the grid base.
    bool ProcessKeys(QWidget* source, QKeyEvent* event) override;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    // Wheel turns below one notch, kept for the next event.
    int m_wheelRest = 0;
};
