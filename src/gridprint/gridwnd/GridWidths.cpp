// CPGrid: the column layout by the source's width mode, the dragging of
// column borders and the row heights the source gives.
#include <QHeaderView>

#include "printroad/device/PrintDevice.h"
#include "gridprint/gridwnd/Grid.h"
#include "gridprint/gridwnd/GridColumnLayout.h"

int CPGrid::ClientWidth() const {
    return viewport()->width() + (verticalHeader()->isHidden() ? 0 : verticalHeader()->width());
}

void CPGrid::LayoutColumns() {
    if (!m_data || !IsInitialised()) return;
    // The base layout measures every cell itself.
    const bool baseLayout = m_data->GetWidthMode() == kWidthKitLayout && m_data->UsesKitLayout();
    const DataGridLayout layout =
        baseLayout ? ComputeDataGridLayout(*m_data, ClientWidth())
                   : ComputeDataGridLayout(*m_data, ClientWidth(), AmountWidths(), TitleWidths());
    if (layout.useBaseLayout) {
        CPGridBase::LayoutColumns();
        return;
    }
    {
        const CGridUpdateLock lock(*this);
        if (layout.headerWidth) SetColWidth(0, *layout.headerWidth);
        for (size_t k = 0; k < layout.widths.size(); ++k) SetColWidth(static_cast<int>(k) + 1, layout.widths[k]);
    }
    if (m_data->GetWidthMode() != kWidthKitLayout) PostToOwner(PM_COLUMNSCHANGED, 0);
}

void CPGrid::OnSize() {
    if (m_data && m_data->RelayoutsOnResize()) {
        LayoutColumns();
    } else {
        updateGeometries();
    }
    FitRowHeights();
}

int CPGrid::GetColumnPercentOfGrid(int c) const {
    const int area = ClientWidth();
    return area == 0 ? 0 : MulDiv(GetColWidth(c + 1), 100, area);
}

int CPGrid::GetFrozenRowCount() { return m_data ? m_data->GetFrozenRowCount() : 0; }

int CPGrid::GetFrozenColCount() { return m_data ? m_data->GetFrozenColumnCount() : 0; }

int CPGrid::GetRowHeightAt(int row) { return m_data ? m_data->GetRowHeight(row - 1) : -1; }

int CPGrid::GetDefaultRowHeight() {
    const int height = CGridView::GetDefaultRowHeight();
    return m_data ? height * m_data->GetRowHeightPercent() / 100 : height;
}

bool CPGrid::GetCoveredCellsRowCol(int row, int column, CGridRange& range) {
    if (!m_data) return CGridView::GetCoveredCellsRowCol(row, column, range);
    m_data->GetCoveredRange(row, column, range);
    return !(range.top == range.bottom && range.left == range.right);
}

// Only the borders of data columns are dragged, and only where the source
// lets them.
bool CPGrid::CanTrackColumn(int column) { return column >= 1 && (!m_data || m_data->CellHookB(0, column)); }

int CPGrid::ClampTrackWidth(int column, int width, int left, int rightEdge) {
    if (!m_data) return CPGridBase::ClampTrackWidth(column, width, left, rightEdge);
    return ClampTrackedWidth(*m_data, column, width, left, rightEdge, KnownAmountWidth(column),
                             KnownTitleWidth(column));
}

// The source takes the new width over the widths as they were before the
// drag, then the grid shows it.
void CPGrid::OnTrackColumnEnd(int column, int oldWidth, int newWidth) {
    const int width = std::max(newWidth, kGridMinTrackWidth);
    if (!m_data) {
        SetColWidth(column, width);
        return;
    }
    QPointer<CPGrid> self(this);
    SetColWidth(column, oldWidth);
    m_data->OnColumnResized(column - 1, width);
    if (!self || !m_data) return;
    SetColWidth(column, width);
    AfterCellStored(0, column);
    m_data->OnTrackSizeEnd(column, width);
    if (self && m_data) m_data->Refresh();
}
