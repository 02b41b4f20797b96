// CBilageGrid: the base of every worksheet grid window. It never scrolls
// (no scroll bars; moving the current cell, the wheel and the keys leave
// the rows where they are): the worksheet dialog makes each grid as tall as
// all its rows and scrolls as a whole. It draws the borders its data gives
// the cells (the worksheet parts draw their tables with borders, most with
// the grid lines off).
#pragma once

#include "gridprint/gridwnd/Grid2.h"

class CBilageGrid : public CPGrid2 {
public:
    // The font of the worksheets' own tables (the rows and the notes): at
    // this size an amount of seven digits and the footnote column's
    // heading fit their narrow columns.
    static constexpr int kTableFontPoints = 11;
    static void SetTableFont(QFont& font);

    explicit CBilageGrid(QWidget* parent = nullptr);

    // The base's settings, then both scroll bars off.
    void ApplySettings() override;
    // Moves as the worksheet grid does, without scrolling the cell into
    // view.
    bool SetCurrentCell(int row, int column, unsigned flags = kSelectDefault) override;
    // The row commands (505, 506, 507) only while the group may be
    // changed; a command that changed the rows tells the dialog, as a
    // stored cell does.
    bool OnMenuCommand(int commandId) override;

    // The pen of a border style (CellBorderPen) on the screen; Qt::NoPen for
    // none.
    static Qt::PenStyle BorderPenStyle(int pen);

protected:
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // The wheel scrolls the worksheet, not the grid.
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawCellBorders(QPainter& painter, const QRect& area);
};
