// The grid windows of the equity reconciliation: the header grid and the
// rows grid. Values sit at the bottom of their cells, under the captions,
// and read-only cells are disabled, so that the current cell only enters
// cells that can be typed into.
#pragma once

#include "worksheets/common/BilageGrid.h"

class CBilAvstEKData;

class CPGridHeader3 : public CBilageGrid {
public:
    explicit CPGridHeader3(QWidget* parent = nullptr) : CBilageGrid(parent) {}
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
};

// The rows grid: the worksheets' table font and a context menu that
// inserts a row ("Skjut in rad ..." from the rows above the free row) and
// deletes a user row ("Ta bort rad ..."), while the group may be changed.
class CPBilageGrid3 : public CBilageGrid {
public:
    explicit CPBilageGrid3(CBilAvstEKData& data, QWidget* parent = nullptr) : CBilageGrid(parent), m_data(data) {}

    void AdjustFont(QFont& font) override { SetTableFont(font); }
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
    void OnPrepareContextMenu(int row, int col) override;

private:
    CBilAvstEKData& m_data;
};
