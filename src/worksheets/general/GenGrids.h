// The grid windows of the general voucher: the header grid and the
// balance-sheet and income-statement grids. Values sit at the bottom of
// their cells, under the captions, and read-only cells are disabled, so
// that the current cell only enters cells that can be typed into.
#pragma once

#include "worksheets/common/BilageGrid.h"

class CGenBRData;
class CGenRRData;

class CPGridGenHeader : public CBilageGrid {
public:
    explicit CPGridGenHeader(QWidget* parent = nullptr) : CBilageGrid(parent) {}
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
};

// The balance-sheet and income-statement grids: their font and their
// context menu, which inserts and deletes rows.
class CPBRRRGrid : public CBilageGrid {
public:

    explicit CPBRRRGrid(QWidget* parent = nullptr) : CBilageGrid(parent) {}

    virtual CGenBRData* GetBRData() const { return nullptr; }
    virtual CGenRRData* GetRRData() const { return nullptr; }

    void AdjustFont(QFont& font) override;
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
    // "Skjut in rad ..." (506), "Skjut in rad '<row>'..." (507) when the row
    // has a title, "Ta bort rad ..." (505); enabled on the rows they work
    // on while the group may be changed.
    void OnPrepareContextMenu(int row, int col) override;
};

class CPGenBRGrid : public CPBRRRGrid {
public:
    explicit CPGenBRGrid(CGenBRData& data, QWidget* parent = nullptr) : CPBRRRGrid(parent), m_data(data) {}
    CGenBRData* GetBRData() const override { return &m_data; }

private:
    CGenBRData& m_data;
};

class CPGenRRGrid : public CPBRRRGrid {
public:
    explicit CPGenRRGrid(CGenRRData& data, QWidget* parent = nullptr) : CPBRRRGrid(parent), m_data(data) {}
    CGenRRData* GetRRData() const override { return &m_data; }
    // Leaving the appending row stores what was typed there first (a
    // non-empty text makes a new row) and the dialog lays itself out again.
    bool MoveCurrentCell(int direction, int count = 1) override;

private:
    CGenRRData& m_data;
};
