// CPMScroll: the spin strip, a narrow window of two buttons standing against
// the right edge of an edit field. A click in the upper half asks for a step
// of +1, in the lower half -1; holding the button repeats after 700, 350 and
// then every 50 ms; dragging the middle line steps one per two pixels. The
// strip never changes the field itself: it asks the dialog (PM_QUERYCHANGE)
// and sends PM_SPIN through it to the field, which steps its value.
//
// The strip belongs to its field: it registers with the field's control
// part, goes when the field goes, and is enabled and disabled with it.
#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

#include "uiframework/controls/SpinStrip.h"

// The repeat timer of the program's press-and-hold buttons, on a QTimer.
std::unique_ptr<CSpinTimer> MakeQtRepeatTimer();

class CPMScroll : public QWidget {
    Q_OBJECT
public:
    // Makes the strip for the edit, in the edit's parent, with the first free
    // control id from 20001. With narrow, the edit gives up the strip's width
    // when it is more than twice as wide.
    CPMScroll(QWidget* edit, bool narrow);
    ~CPMScroll() override;

    QWidget* GetEdit() const { return m_edit; }
    // Called by the edit after it moved.
    void Reposition();
    // The repeat timer (a QTimer unless tests put one of their own).
    void SetRepeatTimer(std::unique_ptr<CSpinTimer> timer);
    const CSpinTracker& GetTracker() const { return *m_tracker; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Sink;
    void OnRepeat();

    QPointer<QWidget> m_edit;
    std::unique_ptr<Sink> m_sink;
    std::unique_ptr<CSpinTimer> m_timer;
    std::unique_ptr<CSpinTimer> m_timerRef;  // what the tracker starts and stops
    std::unique_ptr<CSpinTracker> m_tracker;
};
