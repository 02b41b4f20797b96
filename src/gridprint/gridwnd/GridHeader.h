// CPGridHeader (730): the painter of a grid's header cells. A header is a
// raised button, or flat with thin grey borders when the style carries
// borders; a title wider than its column wraps at its blanks onto as many
// as three lines when the header is high enough (CalcSize with the
// column's width asks for them), else it is one line, cut with an ellipsis
// only when the no-ellipsis flag is cleared (it is set at construction). The column the
// application marks as sorted shows the sort mark beside its title.
#pragma once

#include "gridprint/gridwnd/GridControl.h"

class CPGridHeader : public CGridControl {
public:
    explicit CPGridHeader(CGridView* grid, int id = 730);

    // The sorted data column (-1: none) and its direction (1 ascending,
    // -1 descending, 0 none). The library itself never sets them.
    void SetSortColumn(int column, int direction);
    int GetSortColumn() const { return m_sortColumn; }
    int GetSortDirection() const { return m_sortDirection; }
    void SetNoEllipsis(bool noEllipsis) { m_noEllipsis = noEllipsis; }

    void Draw(QPainter& painter, const QRect& rect, int row, int column, const CGridCellLook& look,
              const CGridDrawState& state) override;
    QSize CalcSize(int row, int column, const CGridCellLook& look, int wrapWidth) override;
    // The narrowest column in which the title shows whole: no word wider
    // than a line, wrapped at its blanks onto at most three lines, with the
    // room of the margins and of a sort mark; 0 for no title.
    int CalcLeastWidth(int column, const CGridCellLook& look);

private:
    // What the margins and a sort mark take of the column beside its title.
    int TitleRoom(int column) const;

    int m_sortColumn = -1;
    int m_sortDirection = 0;
    bool m_noEllipsis = true;
};
