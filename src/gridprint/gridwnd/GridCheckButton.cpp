/*
 * Paints a check box with an optional label in a grid cell and turns mouse and key input into a
 * new cell value. BoxRect places the box for both Draw and the hit test, so what is seen and what
 * reacts stay together. The checked state is not kept here: Draw reads it from the cell's style,
 * and Click writes the next value to the grid's model. Between events m_pressed carries a press
 * until its release. Rows and columns are grid numbers, one more than the model's.
 */
#include "gridprint/gridwnd/GridCheckButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "gridprint/gridwnd/GridBase.h"
#include "gridprint/gridwnd/GridCellRules.h"
#include "gridprint/gridwnd/GridModel.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/text/QtText.h"

CPGridCheckButton::CPGridCheckButton(CPGridBase* grid, int id) : CGridControl(grid, id), m_gridBase(grid) {}

// Box and label are aligned as one block, so a label moves a centred or right-aligned box to the
// left. In a cell at x 100, 80 wide and without a label, the box starts at 103 (left), 100 + (80 -
// 12) / 2 = 134 (centre) or 100 + 80 - 12 - 3 = 165 (right).
QRect CPGridCheckButton::BoxRect(const QRect& cell, const CGridCellLook& look) const {
    const bool hasLabel = look.style.choiceList && !look.style.choiceList->IsEmpty();
    const int labelWidth = hasLabel ? QFontMetrics(CellFont(look)).horizontalAdvance(ToQString(*look.style.choiceList)) + 6 : 0;
    const int total = kGridCheckBoxSize + labelWidth;
    int left = cell.left() + 3;
    switch (look.style.horzAlign.value_or(kAlignLeft)) {
    case kAlignCentre: left = cell.left() + (cell.width() - total) / 2; break;
    case kAlignRight: left = cell.left() + cell.width() - total - 3; break;
    default: break;
    }
    const int top = cell.top() + (cell.height() - kGridCheckBoxSize) / 2;
    return QRect(left, top, kGridCheckBoxSize, kGridCheckBoxSize);
}

QRect CPGridCheckButton::HitRect(const QRect& cell, const CGridCellLook& look) const {
    const QRect box = BoxRect(cell, look);
    return QRect(box.left() - 7, box.top(), box.width() + 14, box.height() * 2 + 5);
}

void CPGridCheckButton::Draw(QPainter& painter, const QRect& rect, int row, int column, const CGridCellLook& look,
                             const CGridDrawState& state) {
    DrawBackground(painter, rect, look);
    // The current cell of a grid with the focus takes the input colour.
    if (state.current && state.gridFocus) painter.fillRect(rect, ToQColor(GetPColor().GetColor(PCOLOR_INPUTBACK)));
    const QRect box = BoxRect(rect, look);
    const CString value = look.style.value.value_or(CString());
    const int checkState = CheckStateOf(value, look.style);
    painter.save();
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.setBrush(checkState == 2 ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white));
    // drawRect's outline reaches one pixel past the rectangle's width and height, so the rectangle
    // is shrunk by one to keep the frame inside the 12 pixels.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // The control has one m_pressed for whatever cell it draws, so the press shows in the current
    // cell alone. An unchecked box shows a grey tick while it is held down.
    if (checkState == 1 || (m_pressed && state.current)) {
        painter.setPen(checkState == 1 ? QColor(0, 128, 0) : QColor(0xC0, 0xC0, 0xC0));
        // Three copies of the tick, each one pixel lower, make a stroke three pixels high.
        for (int k = 0; k < 3; ++k) {
            const QPoint points[3] = {QPoint(box.left() + 3, box.top() + k + 5), QPoint(box.left() + 5, box.top() + k + 7),
                                      QPoint(box.left() + 10, box.top() + k + 2)};
            painter.drawPolyline(points, 3);
        }
    }
    painter.restore();
    if (look.style.choiceList && !look.style.choiceList->IsEmpty()) {
        // The label is drawn with a copy of the look, because the cell's own alignment has already
        // placed the box and must not shift the text again.
        CGridCellLook label = look;
        label.style.horzAlign = kAlignLeft;
        label.style.vertAlign = kAlignMiddle;
        label.style.wrapText = false;
        painter.save();
        DrawText(painter, QRect(box.right() + 3, rect.top(), rect.right() - box.right() - 3, rect.height()),
                 *look.style.choiceList, label);
        painter.restore();
    }
}

// The 18 pixels beside the label are the box (12) and the gap of 6 that BoxRect counts; the final
// 6 leave 3 on either side. A cell without a label needs 18 by 18. Change these numbers together
// with BoxRect.
QSize CPGridCheckButton::CalcSize(int, int, const CGridCellLook& look, int) {
    QSize size(kGridCheckBoxSize, kGridCheckBoxSize);
    if (look.style.choiceList && !look.style.choiceList->IsEmpty()) {
        const QFontMetrics metrics(CellFont(look));
        size = QSize(metrics.horizontalAdvance(ToQString(*look.style.choiceList)) + 18,
                     std::max(metrics.height() + metrics.leading(), kGridCheckBoxSize));
    }
    return size + QSize(6, 6);
}

bool CPGridCheckButton::OnMouseEvent(QMouseEvent* event, int row, int column, const QRect& cell) {
    // A move event reports no button of its own, so it has to be let through the left-button test.
    if (event->button() != Qt::LeftButton && event->type() != QEvent::MouseMove) return false;
    const CGridCellLook look = m_gridBase->GetCellLook(row, column);
    const bool inside = HitRect(cell, look).contains(event->position().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!inside) return false;
        m_pressed = true;
        m_gridBase->RedrawRowCol(row, column);
        return true;
    case QEvent::MouseMove:
        // Dragging off the box takes the pressed look away and dragging back restores it, so a
        // release outside toggles nothing.
        if (m_pressed != inside) {
            m_pressed = inside;
            m_gridBase->RedrawRowCol(row, column);
        }
        return true;
    case QEvent::MouseButtonRelease: {
        const bool click = m_pressed && inside;
        // The pressed state is cleared and redrawn before Click, which calls out to the grid;
        // nothing here uses the members after it.
        m_pressed = false;
        m_gridBase->RedrawRowCol(row, column);
        if (click) Click(row, column);
        return true;
    }
    // A quick second click arrives as this event instead of a press. It leaves m_pressed unset, so
    // a release that follows directly does not toggle again.
    case QEvent::MouseButtonDblClick:
        if (!inside) return false;
        Click(row, column);
        return true;
    default: return false;
    }
}

bool CPGridCheckButton::OnKeyEvent(QKeyEvent* event, int row, int column) {
    // Keypad and Shift are disregarded, so Shift+Space toggles too, while Ctrl+Space is left to
    // others.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (event->key() != Qt::Key_Space || mods != Qt::NoModifier) return false;
    Click(row, column);
    return true;
}

bool CPGridCheckButton::Click(int row, int column) {
    // Both the question and the store can run foreign code that destroys the grid, so the pointer
    // is tested after each of them.
    QPointer<CPGridBase> grid(m_gridBase);
    // A refused change just does nothing.
    if (!m_gridBase->QueryChange(m_gridBase)) return false;
    if (!grid) return false;
    // The look is read after the question, so the toggle starts from the value the cell holds by
    // then.
    const CGridCellLook look = m_gridBase->GetCellLook(row, column);
    const CString value = NextCheckValue(look.style.value.value_or(CString()), look.style);
    CGridModel* model = m_gridBase->GetGridModel();
    model->setData(model->index(row - 1, column - 1), ToQString(value), Qt::EditRole);
    if (grid) m_gridBase->RedrawRowCol(row, column);
    return true;
}
