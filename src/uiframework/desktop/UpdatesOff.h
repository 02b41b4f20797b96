// CUpdatesOff: holds a widget's painting off for a scope (a layout pass, a
// sort) and gives back only what it took.
//
// A widget answers updatesEnabled() false also when only an ancestor holds
// painting off: the workspace does so for a moment while it swaps its
// maximised windows. Saving that answer and "restoring" it would switch the
// widget off by its own setting, and it would stay blank after the ancestor
// let go. So the guard looks at the widget's own setting
// (Qt::WA_ForceUpdatesDisabled): a widget its owner held off is left alone,
// and a widget the guard switched off is switched on again, after which it
// paints as soon as its ancestors do.
#pragma once

#include <QPointer>
#include <QWidget>

class CUpdatesOff {
public:
    explicit CUpdatesOff(QWidget* widget);
    ~CUpdatesOff();
    CUpdatesOff(const CUpdatesOff&) = delete;
    CUpdatesOff& operator=(const CUpdatesOff&) = delete;

    // Whether the guard switched the widget off (and will switch it on).
    bool Took() const { return !m_taken.isNull(); }

private:
    QPointer<QWidget> m_taken;
};
