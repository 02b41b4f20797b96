// The grid windows of the worksheet "Försäljning dotterföretag/
// Dotterföretags samtrakmässiga värde": the header grid, the one grid
// that shows the balance sheet or the income statement, whichever view the
// dialog shows, and the result grid. Values sit at the bottom of their
// cells, under the captions, and read-only cells are disabled, so that the
// current cell only enters cells that take input.
#pragma once

#include "worksheets/common/BilageGrid.h"

class CDbSamkmRRData;

class CPGridDbSamkmHeader : public CBilageGrid {
public:
    explicit CPGridDbSamkmHeader(QWidget* parent = nullptr) : CBilageGrid(parent) {}
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
};

class CPGridDbSamkmReaRes : public CBilageGrid {
public:
    explicit CPGridDbSamkmReaRes(QWidget* parent = nullptr) : CBilageGrid(parent) {}
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
};

class CPDbSamkmBRRRGrid : public CBilageGrid {
public:
    explicit CPDbSamkmBRRRGrid(QWidget* parent = nullptr) : CBilageGrid(parent) {}

    // The income statement while the grid shows it; none in the balance
    // view.
    CDbSamkmRRData* GetRRData() const;

    void AdjustFont(QFont& font) override { SetTableFont(font); }
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
    // A row whose texts wrap (the two-line column titles, a long line
    // text) is made as tall as they need; no row is lower than the
    // table's own row height.
    void RefitRows() override;
    // In the income view only: "Skjut &in rad ..." (506) on a code line or
    // the entry line, "Skjut in rad '<row>'..." (507) and "&Ta bort rad
    // ..." (505) on a code line, while the group may be changed.
    void OnPrepareContextMenu(int row, int col) override;
};
