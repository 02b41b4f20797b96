#include "worksheets/verif/VerifGrid.h"

#include <QScrollBar>

CVerifGrid::CVerifGrid(bool fixedScroll, QWidget* parent) : CPGrid2(parent), m_bFixedScroll(fixedScroll) {}

void CVerifGrid::ApplySettings() {
    CPGrid2::ApplySettings();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool CVerifGrid::CanActivateCell(int row, int column) { return CBaseGrid3::CanActivateCell(row, column); }

void CVerifGrid::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    CPGrid2::AdjustCellStyle(style, row, col);
    style.wrapText = false;
}
