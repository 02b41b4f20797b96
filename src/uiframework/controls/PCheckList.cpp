/*
 * Adds tick boxes to a list, keeping ticks and greying in the list model. A click on a box or the
 * space bar leads to ToggleByUser, which asks the dialog, makes the entry current, turns the tick
 * and sends the command; OnReflectCommand then turns that command into the change messages.
 * Drawing and hit testing both take the box from GetCheckBoxRect, so a change of its geometry
 * moves the two together.
 */
#include "uiframework/controls/PCheckList.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>

#include "uiframework/dialog/PColor.h"
#include "uiframework/dialog/PDialog.h"

namespace {

// The gap between the box and the entry's text.
constexpr int kCheckTextGap = 3;

}  // namespace

CPCheckList::CPCheckList(QWidget* parent) : CPList(parent) {}

CPCheckList::~CPCheckList() = default;

int CPCheckList::GetCheck(int index) const { return GetListModel().GetCheck(index); }

// Any nonzero check is stored as 1. The entries are painted on the viewport, so that is what must
// be updated.
void CPCheckList::SetCheck(int index, int check) {
    GetListModel().SetCheck(index, check != 0 ? 1 : 0);
    viewport()->update();
}

void CPCheckList::Enable(int index, bool enabled) {
    GetListModel().SetEntryEnabled(index, enabled);
    viewport()->update();
}

bool CPCheckList::IsEnabled(int index) const {
    return index >= 0 && index < GetCount() && GetListModel().IsEntryEnabled(index);
}

int CPCheckList::GetCheckedCount() const {
    int count = 0;
    for (int i = 0; i < GetCount(); ++i) count += GetCheck(i) != 0 ? 1 : 0;
    return count;
}

// Writes to the model directly so that one repaint request follows the loop instead of one per
// entry.
void CPCheckList::SetAllChecks(int check) {
    for (int i = 0; i < GetCount(); ++i) GetListModel().SetCheck(i, check != 0 ? 1 : 0);
    viewport()->update();
}

QRect CPCheckList::GetCheckBoxRect(const QRect& entry) const {
    // The side stays between 7 and 13 pixels. An entry 17 high gets a 13 pixel box 2 below its
    // top; one 8 high gets 7, not 6.
    const int side = std::max(7, std::min(13, entry.height() - 2));
    return QRect(entry.left() + 2, entry.top() + (entry.height() - side) / 2, side, side);
}

void CPCheckList::DrawCellText(QPainter& painter, int entry, int column, const QRect& cell) {
    if (column != 0) {
        CPList::DrawCellText(painter, entry, column, cell);
        return;
    }
    const QRect box = GetCheckBoxRect(cell);
    const bool enabled = isEnabled() && IsEnabled(entry);
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = box;
    option.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) |
                   (GetCheck(entry) != 0 ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);

    painter.save();
    // A greyed entry's text is grey unless it is shown selected.
    if (!enabled && !GetListModel().GetSel(entry)) painter.setPen(ToQColor(GetSysColor(COLOR_GRAYTEXT)));
    // QRect::right() is the last pixel inside the box, hence the + 1. With the cell at 0 the box
    // covers 2 to 14, so the text starts at 15 + 3 = 18.
    CPList::DrawCellText(painter, entry, column, cell.adjusted(box.right() + 1 - cell.left() + kCheckTextGap, 0, 0, 0));
    painter.restore();
}

int CPCheckList::OnReflectCommand(int code) {
    if (code != CLBN_CHKCHANGE) return CPList::OnReflectCommand(code);
    QPointer<CPCheckList> self(this);
    SendCtrlNotifyEx(PM_CHANGED, this, code);
    if (self) SendCtrlNotifyEx(PM_COMMITTED, this, code);
    return 1;
}

int CPCheckList::HitCheckBox(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) return -1;
    // The box is widened by a pixel on each side, so a 13 pixel box answers to clicks in a 15
    // pixel square.
    return GetCheckBoxRect(visualRect(index)).adjusted(-1, -1, 1, 1).contains(point) ? index.row() : -1;
}

bool CPCheckList::AskChange() {
    QPointer<CPCheckList> self(this);
    if (SendCtrlNotify(this, PM_QUERYCHANGE) != 0) return true;
    if (self) SendCtrlNotify(this, PM_CHANGEREFUSED);
    return false;
}

void CPCheckList::ToggleByUser(int index) {
    // A greyed entry is turned away before the dialog is asked, so it causes no messages at all.
    if (!IsEnabled(index) || !AskChange()) return;
    QPointer<CPCheckList> self(this);
    CPDialog* dialog = DialogOf(this);
    // The entry becomes current before its tick turns, so a handler of CLBN_CHKCHANGE finds the
    // changed entry as the current one.
    if (GetCurSel() != index) {
        CPList::SetCurSel(index);
        if (dialog) dialog->SendCommand(this, LBN_SELCHANGE);
        if (!self) return;
    }
    SetCheck(index, GetCheck(index) != 0 ? 0 : 1);
    if (dialog) dialog->SendCommand(this, CLBN_CHKCHANGE);
}

void CPCheckList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        const int current = GetCurSel();
        if (current >= 0) ToggleByUser(current);
        return;
    }
    CPList::keyPressEvent(event);
}

void CPCheckList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int hit = HitCheckBox(event->position().toPoint());
        if (hit >= 0) {
            event->accept();
            ToggleByUser(hit);
            return;
        }
    }
    CPList::mousePressEvent(event);
}

// Qt delivers the second press of a fast pair here and not to mousePressEvent; without this, every
// other quick click on a box would be lost.
void CPCheckList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int hit = HitCheckBox(event->position().toPoint());
        if (hit >= 0) {
            event->accept();
            ToggleByUser(hit);
            return;
        }
    }
    CPList::mouseDoubleClickEvent(event);
}
