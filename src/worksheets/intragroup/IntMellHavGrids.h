// The grid windows of the intra-group balances worksheet: the header grid,
// the item grid with its row commands and the summary grid. Values sit at
// the bottom of their cells, under the captions, and read-only cells are
// disabled, so that the current cell only enters cells that take input.
#pragma once

#include "worksheets/common/BilageGrid.h"

class CIntMellHavDataElimBP;

// The column titles of the item and summary grids wrap in their narrow
// columns: their row is made as tall as they need under the band the
// grid keeps for captions, never lower than the grid's row height.
void FitIntMellHavTitleRow(CBilageGrid& grid);

class CPGridIntMellHavHeader : public CBilageGrid {
public:
    explicit CPGridIntMellHavHeader(QWidget* parent = nullptr) : CBilageGrid(parent) {}
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
};

// The items: the worksheet tables' font, and the context menu that
// inserts and deletes items.
class CBilageElimBPGrid : public CBilageGrid {
public:
    explicit CBilageElimBPGrid(CIntMellHavDataElimBP& data, QWidget* parent = nullptr)
        : CBilageGrid(parent), m_data(data) {}

    CIntMellHavDataElimBP& GetElimBPData() const { return m_data; }

    void AdjustFont(QFont& font) override { SetTableFont(font); }
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
    // "Skjut in rad ..." (506) on the items and the appending row, "Ta bort
    // rad ..." (505) on the items (data numbers), while the group may be
    // changed.
    void OnPrepareContextMenu(int row, int col) override;
    // A title picked in the "Balanspost" list is stored with its line, so
    // that rows of one title stay apart.
    bool StoreStyleRowCol(int row, int column, const CString& value) override;
    void RefitRows() override { FitIntMellHavTitleRow(*this); }

private:
    CIntMellHavDataElimBP& m_data;
};

// The summary: the worksheet tables' font.
class CBilageElimBPSamGrid : public CBilageGrid {
public:
    explicit CBilageElimBPSamGrid(QWidget* parent = nullptr) : CBilageGrid(parent) {}
    void AdjustFont(QFont& font) override { SetTableFont(font); }
    void RefitRows() override { FitIntMellHavTitleRow(*this); }
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
};
