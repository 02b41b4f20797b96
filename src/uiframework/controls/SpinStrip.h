// What a spin strip does with the mouse, without a window: the geometry
// beside its field, the step of a press, the auto-repeat with its speed-up
// and the drag on the middle line. CPMScroll (PMScroll.h) is the widget
// over it.
#pragma once

#include <functional>

#include <QRect>

// The strip of a field: 2h/3 wide, one pixel into the field's right edge,
// the field's top and height. Moved along with its field, one pixel wider.
QRect SpinStripRect(const QRect& field);
QRect SpinStripMovedRect(const QRect& field);

// The step a press at y asks for in a strip of that height: +1 in the upper
// half, -1 in the lower half, 0 within a pixel of the middle line (where a
// drag starts).
int SpinStepAt(int y, int height);

// The field side of the strip: the dialog is asked before every step.
class CSpinSink {
public:
    virtual ~CSpinSink() = default;
    // Whether the field may change (the dialog's PM_QUERYCHANGE).
    virtual bool QueryChange() = 0;
    // A step (PM_SPIN through the dialog); non-zero when the field refused it.
    virtual int Spin(int step) = 0;
};

// The repeat timer of the strip.
class CSpinTimer {
public:
    virtual ~CSpinTimer() = default;
    // Fires every `milliseconds` until stopped; a new start replaces the interval.
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    // What runs when the timer fires.
    void SetHandler(std::function<void()> handler) { m_handler = std::move(handler); }
    void Fire() {
        if (m_handler) m_handler();
    }

private:
    std::function<void()> m_handler;
};

class CSpinTracker {
public:
    static constexpr int kFirstInterval = 700;
    static constexpr int kSpeedUp = 350;
    static constexpr int kFastest = 50;

    CSpinTracker(CSpinSink& sink, CSpinTimer& timer) : m_sink(sink), m_timer(timer) {}

    // A press (or double click) at y; buttonDown when the button is still
    // held, so that holding it repeats.
    void Press(int y, int height, bool buttonDown);
    // The repeat timer fired.
    void OnTimer(int height);
    // The mouse moved to y; true when the sizing cursor shows there.
    bool Move(int y, int height);
    // The button was released; true when the strip held the mouse.
    bool Release();
    // The strip lost the mouse another way (focus, hiding, disabling).
    void Cancel();

    bool IsCapturing() const { return m_capturing; }
    bool IsDragging() const { return m_dragOrigin != -1; }
    int GetLastY() const { return m_lastY; }
    int GetInterval() const { return m_interval; }
    // Which half draws pressed.
    bool IsUpperPressed(int height) const;
    bool IsLowerPressed(int height) const;

private:
    // The press itself; false when the step was refused.
    bool Step(int y, int height, bool buttonDown);
    void EndTracking();

    CSpinSink& m_sink;
    CSpinTimer& m_timer;
    bool m_capturing = false;
    int m_dragOrigin = -1;
    int m_lastY = 0;
    int m_interval = kFirstInterval;
};
