// The grid windows of the worksheet "Beräkning av fritt eget kapital i
// samtraken": the header grid and the computation grid, whose context menu
// offers "&Skriv ut".
#pragma once

#include "worksheets/common/BilageGrid.h"

class CPGridBerFrEKHeader : public CBilageGrid {
public:
    explicit CPGridBerFrEKHeader(QWidget* parent = nullptr) : CBilageGrid(parent) {}
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
};

class CPBerFrEKGrid : public CBilageGrid {
public:
    // The room a cell's text leaves at its sides.
    static constexpr int kTextMargins = 12;

    explicit CPBerFrEKGrid(QWidget* parent = nullptr) : CBilageGrid(parent) {}
    void AdjustFont(QFont& font) override;
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
    // "&Skriv ut" (33009, to the worksheet's window), while the menu has
    // room.
    void OnPrepareContextMenu(int row, int col) override;
    // The width the longest label of the column takes in the grid's font,
    // with the cell's margins.
    int MeasureTextWidth(int col);
};
