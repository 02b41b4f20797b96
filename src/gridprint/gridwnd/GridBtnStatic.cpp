/*
 * Draws a text cell with a picture at its right end and turns clicks and typed characters into one
 * call to the grid. Register must run before drawing, as it sets the picture and the width that
 * Draw reserves for it; the constructor does so. Both input handlers end in Press, which raises a
 * flag shared by all these controls while the grid's hook runs and then redraws the cell.
 */
#include "gridprint/gridwnd/GridBtnStatic.h"

#include <cstring>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "gridprint/gridwnd/GridBase.h"
#include "gridprint/gridwnd/GridPictures.h"
#include "platform/ScopedValue.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/text/QtText.h"

namespace {

bool g_buttonPressed = false;

}  // namespace

bool CPGridBtnStatic::IsButtonPressed() { return g_buttonPressed; }

CPGridBtnStatic::CPGridBtnStatic(CPGridBase* grid, int id, bool hideButton)
    : CGridControl(grid, id), m_gridBase(grid), m_hideButton(hideButton) {
    Register(id);
}

void CPGridBtnStatic::Register(int id) {
    if (!m_hideButton) {
        m_bitmapName = id == kGridBtnStatic ? kGridBtnStaticPicture : kGridBtnStatic2Picture;
    } else {
        m_bitmapName = id == kGridBtnStatic2HideButton ? kGridBtnStatic2HidePicture : nullptr;
    }
    m_image = GridButtonPicture(m_bitmapName);
    m_imageWidth = m_image.isNull() ? 0 : m_image.width();
}

void CPGridBtnStatic::Draw(QPainter& painter, const QRect& rect, int row, int column, const CGridCellLook& look,
                           const CGridDrawState& state) {
    // A hidden button without its own picture is a plain text cell.
    const bool withButton = m_bitmapName && (!m_hideButton || std::strcmp(m_bitmapName, kGridBtnStatic2HidePicture) == 0);
    if (!withButton) {
        CGridControl::Draw(painter, rect, row, column, look, state);
        return;
    }
    DrawBackground(painter, rect, look);
    painter.save();
    // The text stops exactly where the button area begins: with a picture 12 pixels wide, both lie
    // 15 pixels before the cell's right end.
    DrawText(painter, rect.adjusted(0, 0, -(m_imageWidth + 3), 0), look.style.value.value_or(CString()), look);
    painter.restore();
    const int areaLeft = rect.left() + rect.width() - (m_imageWidth + 1) - 2;
    const QRect area(areaLeft, rect.top(), rect.left() + rect.width() - areaLeft, rect.height());
    painter.fillRect(area, ToQColor(look.style.interior.value_or(GetSysColor(COLOR_WINDOW))));
    if (!m_image.isNull())
        DrawGridPicture(painter, areaLeft + 1, rect.top() + 1, m_image.width(), rect.height() - 1, m_image);
}

void CPGridBtnStatic::Press(int row, int column, int value) {
    // The hook may open a dialog and destroy the grid. After it returns only this local guard and
    // the arguments are used, no member.
    QPointer<CPGridBase> grid(m_gridBase);
    {
        const ScopedValue pressed(g_buttonPressed, true);
        // The hook takes data numbers, one less than the grid's, and -1 for a mouse press or the
        // character's code, 32 to 255, for a key.
        m_gridBase->CellHookA(row - 1, column - 1, value);
    }
    if (grid) grid->RedrawRowCol(row, column);
}

bool CPGridBtnStatic::OnMouseEvent(QMouseEvent* event, int row, int column, const QRect&) {
    if (event->type() != QEvent::MouseButtonPress || event->button() != Qt::LeftButton) return false;
    Press(row, column, -1);
    return true;
}

bool CPGridBtnStatic::OnKeyEvent(QKeyEvent* event, int row, int column) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier || event->text().isEmpty()) return false;
    const CString typed = FromQString(event->text().left(1));
    // Unsigned, so that a letter such as 0xE5 counts as 229; as a negative char it would fail the
    // test for control characters below.
    const auto ch = static_cast<unsigned char>(typed.IsEmpty() ? 0 : typed[0]);
    if (ch < 32) return false;
    Press(row, column, ch);
    return true;
}
