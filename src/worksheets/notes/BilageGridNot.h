// CPBilageGridNot: the notes grid of a worksheet dialog, bound to a notes
// list (CBilNotData). Its cells wrap and sit under their captions, its
// rows fit their text with room to spare, and its context menu inserts
// and deletes note rows.
#pragma once

#include "worksheets/common/BilageGrid.h"

class CPBilageGridNot : public CBilageGrid {
public:
    // The pixels every fitted row gets beyond its text.
    static constexpr int kExtraRowHeight = 15;

    explicit CPBilageGridNot(QWidget* parent = nullptr);

    void AdjustFont(QFont& font) override;
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool FitsRowHeights() override { return true; }
    // Every cell wraps; then the notes list's format.
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    // "Skjut in rad ..." (506) and "Ta bort rad ..." (505), greyed unless
    // the group may be changed.
    void OnPrepareContextMenu(int row, int col) override;
    void RefitRows() override;
    // A value typed into the current cell is stored before the row goes in.
    void InsertRowBefore() override;
};
