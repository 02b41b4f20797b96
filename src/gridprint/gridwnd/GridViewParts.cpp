// The grid's item delegate, its header views and its frozen views.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "gridprint/gridwnd/GridView_p.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/text/QtText.h"

// ---------------------------------------------------------------------------
// CGridDelegate

CGridDelegate::CGridDelegate(CGridView* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

// The look comes from the model under kGridLookRole, and the control chosen by it draws first; the
// grid lines and the dotted frame go over that drawing. Model indexes count from 0 and the grid's
// cells from 1, so index (0, 0) is cell (1, 1).
void CGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const CGridCellLook look = index.data(kGridLookRole).value<CGridCellLook>();
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    CGridDrawState state;
    state.current = m_grid->IsCurrentCell(row, column);
    state.gridFocus = m_grid->IsFocusInGridWindow();
    // IsActiveCurrentCell speaks of the grid's one current cell, so its answer counts here only
    // when this cell is that one.
    state.active = state.current && m_grid->IsActiveCurrentCell();
    const QRect rect = option.rect;
    painter->save();
    m_grid->GetControlOf(look)->Draw(*painter, rect, row, column, look, state);
    // Undoes whatever pen, brush or clipping the control left behind, so that the lines below
    // start from the view's own painter state.
    painter->restore();

    // Grid lines along the right and bottom edges.
    painter->save();
    painter->setPen(ToQColor(m_grid->GetLineColor()));
    if (look.properties.verticalLines) painter->drawLine(rect.topRight(), rect.bottomRight());
    if (look.properties.horizontalLines) painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    // The current cell of a grid with the focus is framed while no editor
    // covers it.
    if (state.current && state.gridFocus && !state.active) {
        QPen pen(Qt::black);
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // drawRect paints one pixel beyond the given width. For a cell 100 wide from x = 0 the
        // adjusted width is 97, so the frame runs from x = 1 to x = 98 and leaves the vertical
        // grid line at x = 99 untouched.
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

QSize CGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const CGridCellLook look = index.data(kGridLookRole).value<CGridCellLook>();
    // The control measures against the width already in the option, so a caller that wants a
    // height for a given column width must put it there first.
    return m_grid->GetControlOf(look)->CalcSize(index.row() + 1, index.column() + 1, look, option.rect.width());
}

QWidget* CGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const CGridCellLook look = index.data(kGridLookRole).value<CGridCellLook>();
    CGridControl* control = m_grid->GetControlOf(look);
    QWidget* editor = control->CreateEditor(parent, index.row() + 1, index.column() + 1, look);
    // A control may return no editor; then nothing is registered and the view opens none.
    // Otherwise the grid learns which widget, control and cell belong together.
    if (editor) m_grid->RegisterEditor(editor, control, index.row() + 1, index.column() + 1);
    return editor;
}

// Qt calls this when an editor opens and again when the model reports the cell changed, so
// InitEditor could otherwise run over half-typed text.
void CGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const CGridCellLook look = index.data(kGridLookRole).value<CGridCellLook>();
    CGridControl* control = m_grid->GetControlOf(look);
    // What the user typed stays until it is stored or undone.
    if (!control->IsEditorModified(editor)) control->InitEditor(editor, index.row() + 1, index.column() + 1, look);
}

void CGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const CGridCellLook look = index.data(kGridLookRole).value<CGridCellLook>();
    const CGridControl* control = m_grid->GetControlOf(look);
    model->setData(index, ToQString(control->GetEditorValue(editor)), Qt::EditRole);
}

void CGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    const CGridCellLook look = index.data(kGridLookRole).value<CGridCellLook>();
    QRect rect = option.rect;
    // Inside the grid lines.
    rect.adjust(0, 0, look.properties.verticalLines ? -1 : 0, look.properties.horizontalLines ? -1 : 0);
    // The control has the last word on the rectangle and may place its editor differently within
    // the trimmed cell.
    editor->setGeometry(m_grid->GetControlOf(look)->EditorRect(rect, look));
}

// Returning false lets each event go on to the editor. The base filter, which would act on Tab,
// Enter, Escape and loss of focus, is deliberately not called.
bool CGridDelegate::eventFilter(QObject*, QEvent*) { return false; }

// ---------------------------------------------------------------------------
// CGridHeaderView

CGridHeaderView::CGridHeaderView(Qt::Orientation orientation, CGridView* grid, QWidget* parent)
    : QHeaderView(orientation, parent), m_grid(grid) {
    // Fixed stops Qt's own dragging of borders; resizeSection still works in this mode, and
    // mouseMoveEvent relies on that.
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(0);
    setHighlightSections(false);
    setSectionsClickable(false);
    setMouseTracking(true);
    // Without tracking on the viewport, moves arrive only while a button is down, and the split
    // cursor would not appear on hovering over a border.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

// Header cells are ordinary grid cells in row 0 or column 0: section 2 of the column header is
// cell (0, 3), and section 2 of the row header is cell (3, 0). A section counts as current when
// the current cell lies in its column or row.
void CGridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    const int row = orientation() == Qt::Horizontal ? 0 : logicalIndex + 1;
    const int column = orientation() == Qt::Horizontal ? logicalIndex + 1 : 0;
    const CGridCellLook look = m_grid->GetGridModel()->Look(row, column);
    CGridDrawState state;
    state.header = true;
    int currentRow = 0;
    int currentColumn = 0;
    state.current = m_grid->GetCurrentCellRowCol(currentRow, currentColumn) &&
                    (orientation() == Qt::Horizontal ? currentColumn == column : currentRow == row);
    painter->save();
    m_grid->GetControlOf(look)->Draw(*painter, rect, row, column, look, state);
    painter->restore();
}

QSize CGridHeaderView::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    if (orientation() == Qt::Horizontal) size.setHeight(m_grid->GetDefaultRowHeight());
    return size;
}

// The right border is taken as the first pixel after the section: one from 0 with width 100 has
// its border at 100 and is hit from 97 to 103.
int CGridHeaderView::BorderAt(int x) const {
    constexpr int kGrip = 3;
    const int count = this->count();
    // Walk the visible sections; a hidden one's border belongs to the
    // nearest shown section on its left.
    int best = -1;
    for (int visual = 0; visual < count; ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical) || sectionSize(logical) == 0) continue;
        const int right = sectionViewportPosition(logical) + sectionSize(logical);
        // The walk goes on after a hit, so the rightmost border within reach wins. With borders at
        // 100 and 102, x = 101 picks the section ending at 102, which lets a very narrow column
        // still be widened.
        if (std::abs(x - right) <= kGrip) best = logical;
    }
    return best;
}

void CGridHeaderView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int along = orientation() == Qt::Horizontal ? pos.x() : pos.y();
    if (orientation() == Qt::Horizontal && event->button() == Qt::LeftButton) {
        const int border = BorderAt(along);
        // A border that may not be dragged falls through and counts as a press on the section
        // itself.
        if (border >= 0 && m_grid->CanTrackColumn(border + 1)) {
            m_tracking = border;
            m_trackStartX = along;
            m_trackOldWidth = sectionSize(border);
            return;
        }
    }
    const int logical = logicalIndexAt(pos);
    if (logical < 0) return;
    // The header has no focus policy of its own, so the grid is given the focus explicitly, before
    // it handles the press.
    if (!m_grid->IsFocusInGridWindow()) m_grid->setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        m_grid->OnHeaderPress(orientation(), logical + 1, event);
    } else if (event->button() == Qt::RightButton) {
        m_grid->OnHeaderRightPress(orientation(), logical + 1, event);
    }
}

void CGridHeaderView::mouseMoveEvent(QMouseEvent* event) {
    const int along = orientation() == Qt::Horizontal ? event->position().toPoint().x() : event->position().toPoint().y();
    if (m_tracking >= 0) {
        // Measured from the press and not from the last move, so clamped steps do not add up. With
        // an old width of 80 and a press at x = 200, the mouse at 230 asks for 110.
        const int wanted = m_trackOldWidth + (along - m_trackStartX);
        const int left = sectionViewportPosition(m_tracking);
        const int width = m_grid->ClampTrackWidth(m_tracking + 1, wanted, left, viewport()->width());
        if (width != sectionSize(m_tracking)) resizeSection(m_tracking, width);
        return;
    }
    if (orientation() == Qt::Horizontal) {
        const int border = BorderAt(along);
        if (border >= 0 && m_grid->CanTrackColumn(border + 1)) {
            viewport()->setCursor(Qt::SplitHCursor);
        } else {
            viewport()->unsetCursor();
        }
    }
}

// Only the left button ends a drag. A click on a border without movement also gets here and
// reports equal old and new widths.
void CGridHeaderView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_tracking < 0 || event->button() != Qt::LeftButton) return;
    const int section = m_tracking;
    // Cleared before the grid is called, so that mouse events arriving during that call do not
    // continue the drag.
    m_tracking = -1;
    m_grid->OnTrackColumnEnd(section + 1, m_trackOldWidth, sectionSize(section));
}

void CGridHeaderView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int along = orientation() == Qt::Horizontal ? pos.x() : pos.y();
    // A double click near a border is dropped even where the column may not be dragged.
    if (orientation() == Qt::Horizontal && BorderAt(along) >= 0) return;
    const int logical = logicalIndexAt(pos);
    if (logical >= 0 && event->button() == Qt::LeftButton)
        m_grid->OnHeaderDoubleClick(orientation(), logical + 1, event);
}

bool CGridHeaderView::viewportEvent(QEvent* event) {
    // Qt's own tooltips and hover of sections stay off.
    if (event->type() == QEvent::ToolTip || event->type() == QEvent::HoverMove) return true;
    // The base must see everything else, since it passes paint and mouse events on to the handlers
    // above.
    return QHeaderView::viewportEvent(event);
}

// ---------------------------------------------------------------------------
// CGridFrozenView

CGridFrozenView::CGridFrozenView(CGridView* grid, Part part) : CGridTableView(grid), m_grid(grid), m_part(part) {
    setModel(grid->model());
    // Must follow setModel, which installs a fresh selection model. Sharing the grid's one keeps
    // the current cell the same in both views.
    setSelectionModel(grid->selectionModel());
    setItemDelegate(grid->itemDelegate());
    // A header view serves one table, so each frozen part gets its own pair, which still reports
    // to the same grid.
    setHorizontalHeader(new CGridHeaderView(Qt::Horizontal, grid, this));
    setVerticalHeader(new CGridHeaderView(Qt::Vertical, grid, this));
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setShowGrid(false);
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    setCornerButtonEnabled(false);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setPalette(grid->viewport()->palette());
    // The part lies over the grid, so it fills its background to keep the cells beneath from
    // showing through.
    viewport()->setAutoFillBackground(true);
}

// Event positions are relative to this view, so the grid is also told which view they come from.
void CGridFrozenView::mousePressEvent(QMouseEvent* event) { m_grid->HandleMouse(event, this); }

void CGridFrozenView::mouseReleaseEvent(QMouseEvent* event) { m_grid->HandleMouse(event, this); }

void CGridFrozenView::mouseDoubleClickEvent(QMouseEvent* event) { m_grid->HandleMouse(event, this); }

void CGridFrozenView::mouseMoveEvent(QMouseEvent* event) { m_grid->HandleMouse(event, this); }

// Sent to the grid's viewport because the wheel has to scroll the grid even when the pointer is
// over a frozen part.
void CGridFrozenView::wheelEvent(QWheelEvent* event) { QApplication::sendEvent(m_grid->viewport(), event); }

// An ignored key event travels on to the parent widget.
void CGridFrozenView::keyPressEvent(QKeyEvent* event) { event->ignore(); }
