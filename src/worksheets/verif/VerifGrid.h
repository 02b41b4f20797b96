// CVerifGrid: the grid window of a voucher's rows (the voucher dialog's,
// and the sale-of-subsidiary worksheet's own voucher). One empty row always
// follows the voucher's rows, where a new row is typed; every cell the
// voucher lets the user change can be edited without asking the data
// first. The fixed-scroll flag only decides the scroll bars: clear, the
// vertical bar is always shown; set, it shows when needed. The horizontal
// bar is never shown. A row is one line high, so no cell wraps: a long row
// title shows its first words on the one line instead of a cut-off first
// line of several.
#pragma once

#include "gridprint/gridwnd/Grid2.h"

class CVerifGrid : public CPGrid2 {
public:
    explicit CVerifGrid(bool fixedScroll, QWidget* parent = nullptr);

    bool IsFixedScroll() const { return m_bFixedScroll; }

    bool HasExtraRow() override { return true; }
    bool AlwaysShowsVertScrollBar() override { return !m_bFixedScroll; }
    bool AlwaysShowsHorzScrollBar() override { return !m_bFixedScroll; }
    // The base's settings, then the horizontal bar off.
    void ApplySettings() override;
    // Editing is the grid's own decision: the data's read-only cells stay
    // closed, every other cell opens.
    bool CanActivateCell(int row, int column) override;
    // The data's style, on one line.
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;

private:
    bool m_bFixedScroll;
};
