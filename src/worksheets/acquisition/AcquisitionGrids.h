// The grid windows of the acquisition analysis: the header grid and the
// rows grid. Values sit at the bottom of their cells, under the captions,
// and read-only cells are disabled, so that the current cell only enters
// cells that can be typed into.
#pragma once

#include "worksheets/common/BilageGrid.h"

class CBilForvarvData;

class CPGridHeader2 : public CBilageGrid {
public:
    explicit CPGridHeader2(QWidget* parent = nullptr) : CBilageGrid(parent) {}
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
};

// The rows grid: the worksheets' table font and a context menu with the
// row commands: "Skjut in rad ..." on the asset rows and the blank input
// row, "Skjut in rad '<row>'..." and "Ta bort rad ..." on the asset rows,
// while the group may be changed.
class CPBilageGrid2 : public CBilageGrid {
public:
    explicit CPBilageGrid2(CBilForvarvData& data, QWidget* parent = nullptr) : CBilageGrid(parent), m_data(data) {}

    void AdjustFont(QFont& font) override { SetTableFont(font); }
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
    void OnPrepareContextMenu(int row, int col) override;

private:
    CBilForvarvData& m_data;
};
