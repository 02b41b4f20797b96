/*
 * Keeps a grid still at its full height and draws its cell borders. Scroll bars, scrolling into
 * view and the wheel are switched off, and a wheel event that is ignored here travels on to the
 * parent widget. Row commands run in the base grid, and the owner then hears of a changed row
 * count as a change followed by a commit. Painting lets the base draw first and lays the borders
 * on top.
 */
#include "worksheets/common/BilageGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "worksheets/common/WorksheetParts.h"

CBilageGrid::CBilageGrid(QWidget* parent) : CPGrid2(parent) {}

void CBilageGrid::SetTableFont(QFont& font) {
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(kTableFontPoints);
}

void CBilageGrid::ApplySettings() {
    CPGrid2::ApplySettings();
    SetScrollBarModes(Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff);
}

bool CBilageGrid::SetCurrentCell(int row, int column, unsigned flags) {
    // Clears just the scroll bit, so the caller's other selection flags reach the base unchanged.
    return CPGrid2::SetCurrentCell(row, column, flags & ~static_cast<unsigned>(kSelectScroll));
}

bool CBilageGrid::OnMenuCommand(int commandId) {
    if (commandId != kGrid2DeleteRow && commandId != kGrid2InsertRowBefore && commandId != kGrid2InsertRowCopy)
        return CPGrid2::OnMenuCommand(commandId);
    if (!GroupMayBeChanged()) {
        // The refused command still counts as handled, so the caller does not look for another
        // handler.
        QApplication::beep();
        return true;
    }
    // The base command and the owner's handling of the first message can both end with this grid
    // deleted, so the pointer is tested before each further use.
    QPointer<CBilageGrid> self(this);
    const int rowsBefore = GetRowCount();
    (void)CPGrid2::OnMenuCommand(commandId);  // the row commands are always the grid's
    // An unchanged count means that the command did nothing, and the owner is not told. Going from
    // 5 rows to 4 sends both messages.
    if (self && GetRowCount() != rowsBefore) {
        SendToOwner(PM_CHANGED, EN_CHANGE);
        if (self) SendToOwner(PM_COMMITTED, EN_CHANGE);
    }
    return true;
}

void CBilageGrid::scrollTo(const QModelIndex&, ScrollHint) {}

void CBilageGrid::wheelEvent(QWheelEvent* event) { event->ignore(); }

Qt::PenStyle CBilageGrid::BorderPenStyle(int pen) {
    switch (pen) {
    case kBorderSolid: return Qt::SolidLine;
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::NoPen;
    }
}

void CBilageGrid::paintEvent(QPaintEvent* event) {
    CPGrid2::paintEvent(event);
    // Opened after the base has painted: its cell backgrounds would otherwise cover the borders.
    QPainter painter(viewport());
    DrawCellBorders(painter, event->rect());
}

void CBilageGrid::DrawCellBorders(QPainter& painter, const QRect& area) {
    const int rows = GetKitRowCount();
    const int columns = GetColCount();
    if (rows <= 0 || columns <= 0) return;
    int first = rowAt(area.top());
    int last = rowAt(area.bottom());
    // rowAt gives -1 where no row lies, for example below the last one; the loop then runs from
    // the first row or to the last.
    if (first < 0) first = 0;
    if (last < 0) last = rows - 1;
    auto line = [&painter](int pen, const QPoint& from, const QPoint& to) {
        const Qt::PenStyle style = BorderPenStyle(pen);
        if (style == Qt::NoPen) return;
        QPen qpen(Qt::black);
        qpen.setStyle(style);
        painter.setPen(qpen);
        painter.drawLine(from, to);
    };
    for (int r = first; r <= last && r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (isColumnHidden(c) || columnWidth(c) == 0) continue;
            CGridRange range;
            // The loops count from 0 and the grid's cells from 1. A covered range is normally
            // drawn at its top row, but one that begins above the repainted area is drawn at the
            // first row visited: with a range over grid rows 2 to 4 and r starting at 2 (grid row
            // 3), it is drawn then.
            const bool covered = GetCoveredCellsRowCol(r + 1, c + 1, range);
            // A covered range is drawn once, from its first cell, with the
            // style of that cell.
            if (covered && (range.left != c + 1 || (range.top != r + 1 && r != first))) continue;
            const int top = covered ? range.top : r + 1;
            const int left = covered ? range.left : c + 1;
            const CGridCellLook look = GetCellLook(top, left);
            const QRect rect = visualRect(model()->index(top - 1, left - 1));
            if (!rect.isValid() || !rect.intersects(area)) continue;
            const CPCellStyle& style = look.style;
            // The last pixel inside the cell: left 10 and width 50 give 59.
            const int right = rect.left() + rect.width() - 1;
            const int bottom = rect.top() + rect.height() - 1;
            if (style.borderTop) line(*style.borderTop, rect.topLeft(), QPoint(right, rect.top()));
            if (style.borderBottom) line(*style.borderBottom, QPoint(rect.left(), bottom), QPoint(right, bottom));
            if (style.borderLeft) line(*style.borderLeft, rect.topLeft(), QPoint(rect.left(), bottom));
            if (style.borderRight) line(*style.borderRight, QPoint(right, rect.top()), QPoint(right, bottom));
        }
    }
}
