// CPGridCheckButton (611): a painted check box in a grid cell. The value
// "1" is checked and "0" unchecked (or the style's own values); a tri-state
// cell shows any other value as undetermined. A click in the box, a double
// click or Space toggles it after asking the grid (PM_QUERYCHANGE; a refusal
// changes nothing) and stores the new value at once.
#pragma once

#include "gridprint/gridwnd/GridControl.h"

class CPGridBase;

class CPGridCheckButton : public CGridControl {
public:
    explicit CPGridCheckButton(CPGridBase* grid, int id = 611);

    void Draw(QPainter& painter, const QRect& rect, int row, int column, const CGridCellLook& look,
              const CGridDrawState& state) override;
    QSize CalcSize(int row, int column, const CGridCellLook& look, int wrapWidth) override;
    bool OnMouseEvent(QMouseEvent* event, int row, int column, const QRect& cell) override;
    bool OnKeyEvent(QKeyEvent* event, int row, int column) override;

    // Toggles the cell's value; false when the grid refused.
    bool Click(int row, int column);
    // The box in a cell of that rectangle and look.
    QRect BoxRect(const QRect& cell, const CGridCellLook& look) const;
    bool IsPressed() const { return m_pressed; }

private:
    // The area a press must land in: the box widened by 7 pixels on both
    // sides and reaching down to twice its height and 5 more.
    QRect HitRect(const QRect& cell, const CGridCellLook& look) const;

    CPGridBase* m_gridBase;
    bool m_pressed = false;
};

// The side of a check box in pixels.
inline constexpr int kGridCheckBoxSize = 12;
