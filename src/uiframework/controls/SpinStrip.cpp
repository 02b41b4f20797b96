/*
 * Turns mouse positions in the strip into steps for the field and keeps a repeat timer running
 * while the button is held. A press goes through Step, which asks the sink, spins once and takes
 * the capture. From then on the timer repeats the step at the last position, or, when the press
 * hit the middle line, Move turns the distance travelled into steps. Release, Cancel and a refused
 * drag step all end in EndTracking, which resets the capture and the drag and stops the timer.
 */
#include "uiframework/controls/SpinStrip.h"

#include <algorithm>

QRect SpinStripRect(const QRect& field) {
    const int h = field.height();
    return QRect(field.x() + field.width() - 1, field.y(), 2 * h / 3, h);
}

QRect SpinStripMovedRect(const QRect& field) {
    const int h = field.height();
    return QRect(field.x() + field.width() - 1, field.y(), 2 * h / 3 + 1, h);
}

// For height 20 the middle is 10: y 8 gives 1, y 9 to 11 give 0 and y 12 gives -1.
int SpinStepAt(int y, int height) {
    const int middle = height / 2;
    if (y < middle - 1) return 1;
    if (y > middle + 1) return -1;
    return 0;
}

bool CSpinTracker::Step(int y, int height, bool buttonDown) {
    // True keeps a running repetition alive; on a first press no capture or timer is started.
    if (!m_sink.QueryChange()) return true;  // refused silently; the dialog said why
    const int step = SpinStepAt(y, height);
    if (step == 0) m_dragOrigin = y;
    if (m_dragOrigin == -1 && m_sink.Spin(step) != 0) return false;
    m_lastY = y;
    if (buttonDown && !m_capturing) {
        m_capturing = true;
        m_interval = kFirstInterval;
        m_timer.Start(m_interval);
    }
    return true;
}

void CSpinTracker::Press(int y, int height, bool buttonDown) { (void)Step(y, height, buttonDown); }

void CSpinTracker::OnTimer(int height) {
    // During a drag the timer makes no steps, since only movement does.
    if (m_dragOrigin == -1 && !Step(m_lastY, height, true)) {
        // The field refused the step: the repetition ends.
        m_timer.Stop();
        return;
    }
    if (m_interval > kFastest) {
        // The interval goes 700, 350, 50 and then stays, without restarting the timer.
        m_interval = std::max(kFastest, m_interval - kSpeedUp);
        m_timer.Start(m_interval);
    }
}

bool CSpinTracker::Move(int y, int height) {
    const int middle = height / 2;
    const bool sizingCursor = IsDragging() || (y >= middle - 1 && y <= middle + 1);
    if (!IsDragging()) return sizingCursor;
    const int step = (m_lastY - y) / 2;  // moving up steps up
    if (step == 0) return sizingCursor;
    if (m_sink.QueryChange() && m_sink.Spin(step) == 0) {
        // Only the distance used is taken off, so an odd pixel counts towards the next move: from
        // 10 to 5 gives step 2 and leaves 6.
        m_lastY -= 2 * step;
        m_interval = kFirstInterval;
        m_timer.Start(m_interval);
        return sizingCursor;
    }
    EndTracking();
    return sizingCursor;
}

bool CSpinTracker::Release() {
    if (!m_capturing) return false;
    EndTracking();
    return true;
}

void CSpinTracker::Cancel() {
    if (m_capturing) EndTracking();
}

void CSpinTracker::EndTracking() {
    m_capturing = false;
    m_dragOrigin = -1;
    m_timer.Stop();
}

bool CSpinTracker::IsUpperPressed(int height) const {
    return m_capturing && (IsDragging() || m_lastY < height / 2);
}

bool CSpinTracker::IsLowerPressed(int height) const {
    return m_capturing && (IsDragging() || m_lastY > height / 2);
}
