// CPCheckList: a list box whose entries carry a tick box. Each entry is a
// CPList entry (its text, its hidden item text or number) with a tick, and
// an entry may be greyed so that it cannot be ticked.
//
// The user ticks or unticks an entry by clicking its box (a double click
// there counts as a click), or with the space bar on the current entry; a
// double click elsewhere reaches the dialog as LBN_DBLCLK as in any list.
// Every tick the user changes is asked of the dialog first (PM_QUERYCHANGE;
// a refusal ends in PM_CHANGEREFUSED) and then reported as the command
// CLBN_CHKCHANGE, which the list reflects as PM_CHANGED and PM_COMMITTED.
// Ticks set by the program are not reported. The tick and the greying move
// with their entry when the list sorts.
#pragma once

#include <QRect>

#include "uiframework/controls/PList.h"

// The command a check list sends its dialog when the user changed a tick.
inline constexpr int CLBN_CHKCHANGE = 40;

class CPCheckList : public CPList {
    Q_OBJECT
public:
    explicit CPCheckList(QWidget* parent = nullptr);
    ~CPCheckList() override;

    // The entry's tick: 0 or 1; 0 for an index outside the list.
    int GetCheck(int index) const;
    void SetCheck(int index, int check);
    // A greyed entry cannot be ticked or unticked by the user.
    void Enable(int index, bool enabled);
    bool IsEnabled(int index) const;
    // The number of ticked entries.
    int GetCheckedCount() const;
    // Ticks (or unticks) every entry.
    void SetAllChecks(int check);

    // The box of the entry drawn in a rectangle (list client coordinates).
    QRect GetCheckBoxRect(const QRect& entry) const;

    void DrawCellText(QPainter& painter, int entry, int column, const QRect& cell) override;
    int OnReflectCommand(int code) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The entry whose box lies under the point; -1 for none.
    int HitCheckBox(const QPoint& point) const;
    // The user's toggle of an entry, with the dialog's consent: the entry
    // becomes current, its tick turns and the dialog hears CLBN_CHKCHANGE.
    void ToggleByUser(int index);
    bool AskChange();
};
