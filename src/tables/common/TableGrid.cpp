/*
 * Turns key presses and wheel movement in a table grid into cell moves and scrolling. ProcessKeys
 * finds the current cell, lets TableGridKeyAnswer decide from the key, the modifiers and the
 * cell's read-only state, and then moves, swallows the key or hands it to CPGrid2. Wheel movement
 * gathers in m_wheelRest until it makes a whole notch.
 */
#include "tables/common/TableGrid.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

TableGridKey TableGridKeyAnswer(int key, Qt::KeyboardModifiers modifiers, bool currentReadOnly) {
    // Enter on the numeric keypad arrives with KeypadModifier set; without this mask it would
    // count as Enter with a modifier and do nothing.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrlOrAlt = mods & (Qt::ControlModifier | Qt::AltModifier);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods != Qt::NoModifier) return {TableGridKey::kNothing, 0};
        return {TableGridKey::kMove, currentReadOnly ? kMoveRight : kMoveDown};
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (ctrlOrAlt) return {};
        const bool back = key == Qt::Key_Backtab || shift;
        if (currentReadOnly) return {TableGridKey::kMove, back ? kMoveLeft : kMoveRight};
        return {TableGridKey::kMove, back ? kMoveUp : kMoveDown};
    }
    default: return {};
    }
}

CTableGrid::CTableGrid(QWidget* parent) : CPGrid2(parent) {}

void CTableGrid::AdjustFont(QFont& font) {
    font.setFamily(QStringLiteral("Arial"));
    font.setPixelSize(kFontPixelHeight);
}

bool CTableGrid::ProcessKeys(QWidget* source, QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress) return CPGrid2::ProcessKeys(source, event);
    if (event->key() == Qt::Key_Escape) {
        QWidget* grabber = QWidget::mouseGrabber();
        if (grabber && (grabber == this || isAncestorOf(grabber))) {
            grabber->releaseMouse();
            return true;
        }
        return CPGrid2::ProcessKeys(source, event);
    }
    int row = 0;
    int column = 0;
    const bool hasCell = GetCurrentCellRowCol(row, column) && row >= 1 && column >= 1;
    // Grid cells are numbered one higher than data cells: grid cell (3, 2) is data cell (2, 1).
    const bool readOnly = hasCell && IsCellReadOnly(row - 1, column - 1);
    const TableGridKey answer = TableGridKeyAnswer(event->key(), event->modifiers(), readOnly);
    switch (answer.kind) {
    case TableGridKey::kNothing: return true;
    case TableGridKey::kMove:
        if (!hasCell) break;
        MoveCurrentCell(answer.direction);
        return true;
    case TableGridKey::kPass: break;
    }
    return CPGrid2::ProcessKeys(source, event);
}

void CTableGrid::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        CPGrid2::wheelEvent(event);
        return;
    }
    m_wheelRest += delta;
    const int notches = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    // A notch is 120 units. Two events of 80 give no notch and a rest of 80, then one notch and a
    // rest of 40. The remainder keeps its sign, so upward and downward turns cancel out.
    m_wheelRest %= QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0) {
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(bar->value() - notches * bar->singleStep());
    }
    event->accept();
}

