/*
 * Draws a two-button spin strip beside an edit field and turns mouse input into steps of that
 * field. Mouse events go to m_tracker with the pointer's y and the current height. The tracker
 * decides what they mean and calls back through Sink, which sends notifications for the field.
 * While a button is held, m_timer comes back through OnRepeat into the same tracker. The field is
 * held in a QPointer that empties when the field is deleted, so it is tested before each use.
 */
#include "uiframework/controls/PMScroll.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "uiframework/controls/PCtrl.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/desktop/FlatLook.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/Clipboard.h"

namespace {

// Passes each timeout of a QTimer on to Fire(). The timer is not single-shot, so it goes on firing
// until Stop, and a Start while it runs restarts it with the new interval. The lambda may hold
// this because m_timer is a member and goes with the object.
class QtSpinTimer : public CSpinTimer {
public:
    QtSpinTimer() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Fire(); });
    }
    void Start(int milliseconds) override { m_timer.start(milliseconds); }
    void Stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

}  // namespace

std::unique_ptr<CSpinTimer> MakeQtRepeatTimer() { return std::make_unique<QtSpinTimer>(); }

namespace {

// The tracker keeps one timer; the strip may swap what stands behind it.
class TimerRef : public CSpinTimer {
public:
    // Keeps a reference to the owning pointer, not to the timer in it, so a Start after
    // SetRepeatTimer reaches the new timer. That pointer must outlive this object and must not be
    // null when Start or Stop is called.
    explicit TimerRef(std::unique_ptr<CSpinTimer>& timer) : m_timer(timer) {}
    void Start(int milliseconds) override { m_timer->Start(milliseconds); }
    void Stop() override { m_timer->Stop(); }

private:
    std::unique_ptr<CSpinTimer>& m_timer;
};


void FillRect(QPainter& p, int l, int t, int r, int b, COLORREF colour) {
    // Right and bottom lie outside; an empty or inverted rectangle paints nothing.
    if (r > l && b > t) p.fillRect(QRect(l, t, r - l, b - t), ToQColor(colour));
}

// One button of the strip in (l, t, r, b), right and bottom outside.
void DrawButton(QPainter& p, int l, int t, int r, int b, bool pressed, bool up, bool enabled) {
    // Each line leaves out its end pixel, where the next one begins, so the four close the frame
    // without drawing a corner twice.
    p.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
    DrawLineExcludingEnd(p, l, t, r - 1, t);
    DrawLineExcludingEnd(p, r - 1, t, r - 1, b - 1);
    DrawLineExcludingEnd(p, r - 1, b - 1, l, b - 1);
    DrawLineExcludingEnd(p, l, b - 1, l, t);
    if (!pressed) {
        p.setPen(ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
        DrawLineExcludingEnd(p, l + 1, b - 3, l + 1, t + 1);
        DrawLineExcludingEnd(p, l + 1, t + 1, r - 2, t + 1);
    }
    p.setPen(ToQColor(GetSysColor(COLOR_3DDKSHADOW)));
    if (pressed) {
        DrawLineExcludingEnd(p, l + 1, b - 2, l + 1, t + 1);
        DrawLineExcludingEnd(p, l + 1, t + 1, r - 1, t + 1);
    } else {
        DrawLineExcludingEnd(p, l + 1, b - 2, r - 2, b - 2);
        DrawLineExcludingEnd(p, r - 2, b - 2, r - 2, t);
    }
    // A pressed button has no inner line at its right and bottom, so its face reaches one pixel
    // further. With l = 0 and r = 14 the face covers x 2 to 11 when raised and 2 to 12 when
    // pressed.
    const int fl = l + 2;
    const int ft = t + 2;
    const int fr = pressed ? r - 1 : r - 2;
    const int fb = pressed ? b - 1 : b - 2;
    FillRect(p, fl, ft, fr, fb, GetSysColor(COLOR_BTNFACE));
    // The arrow: lines of 7, 5, 3 and 1 pixels.
    p.setPen(ToQColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT)));
    // The arrow stands at a fixed distance from the left but is centred in height, the odd pixel
    // going above it. A raised button with t = 0 and b = 11 has ft = 2, fb = 9 and c = 3, so y0 is
    // 4.
    const int x = fl + 1;
    const int c = (fb - ft) - 4;
    const int y0 = ft + (c + 1) / 2;
    for (int i = 0; i < 4; ++i) {
        const int y = up ? y0 + 3 - i : y0 + i;
        DrawLineExcludingEnd(p, x + i, y, x + 7 - i, y);
    }
}

// One half of the strip in the flat look.
void DrawFlatHalf(QPainter& p, const QRect& r, bool lit, bool up, bool enabled) {
    // QRect counts its right and bottom pixels as inside, FillRect as outside, hence the + 1.
    FillRect(p, r.left(), r.top(), r.right() + 1, r.bottom() + 1, GetSysColor(COLOR_BTNFACE));
    DrawFlatFrame(p, r, FlatPartFrame(lit, !enabled, false));
    p.setPen(ToQColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT)));
    const int x = r.left() + (r.width() - 7) / 2;
    const int y0 = r.top() + (r.height() - 4) / 2;
    for (int i = 0; i < 4; ++i) {
        const int y = up ? y0 + 3 - i : y0 + i;
        DrawLineExcludingEnd(p, x + i, y, x + 7 - i, y);
    }
}

}  // namespace

// The tracker's way out to the field. It reads m_edit afresh in each call, because the handler of
// an earlier notification may have deleted the field.
class CPMScroll::Sink : public CSpinSink {
public:
    explicit Sink(CPMScroll& strip) : m_strip(strip) {}
    // A zero answer, or a field that is gone, refuses the change.
    bool QueryChange() override {
        QWidget* edit = m_strip.m_edit;
        return edit && SendCtrlNotify(edit, PM_QUERYCHANGE) != 0;
    }
    int Spin(int step) override {
        QWidget* edit = m_strip.m_edit;
        return edit ? SendCtrlNotifyEx(PM_SPIN, edit, step) : 1;
    }

private:
    CPMScroll& m_strip;
};

// The members are built in the order the class declares them, and that order matters: m_timerRef
// refers to m_timer, and the tracker refers to both m_sink and m_timerRef. Without an edit the
// strip stays an unplaced, hidden widget with no control id.
CPMScroll::CPMScroll(QWidget* edit, bool narrow)
    : QWidget(edit ? edit->parentWidget() : nullptr),
      m_edit(edit),
      m_sink(std::make_unique<Sink>(*this)),
      m_timer(MakeQtRepeatTimer()),
      m_timerRef(std::make_unique<TimerRef>(m_timer)),
      m_tracker(std::make_unique<CSpinTracker>(*m_sink, *m_timerRef)) {
    m_timer->SetHandler([this] { OnRepeat(); });
    // A press must not take the focus from where it is; mouseReleaseEvent hands it to the field
    // afterwards.
    setFocusPolicy(Qt::NoFocus);
    // Moves are wanted with no button down too, since mouseMoveEvent chooses the cursor from them.
    setMouseTracking(true);
    if (!edit) return;
    QRect field = edit->geometry();
    // The strip is two thirds as wide as the field is high. For a height of 21 that is 14, so a
    // field 100 wide shrinks to 86, while one of 28 or less keeps its width. The geometry is read
    // again because the strip is placed from the narrowed field.
    const int w = 2 * field.height() / 3;
    if (narrow && 2 * w < field.width()) {
        edit->resize(field.width() - w, field.height());
        field = edit->geometry();
    }
    setGeometry(SpinStripRect(field));
    QWidget* parent = parentWidget();
    const int id = FirstFreeCtrlId(parent);
    if (auto* dialog = dynamic_cast<CPDialog*>(parent)) {
        dialog->AddCtrl(id, this);  // goes with the dialog's window
    } else {
        SetCtrlIdOf(this, id);
    }
    // A child made after its parent was shown stays hidden until show() is called.
    raise();
    show();
    setEnabled(edit->isEnabled());
    if (CPCtrl* ctrl = GetPCtrl(edit)) ctrl->SetSpinStrip(this);
    // A strip never outlives its field.
    connect(edit, &QObject::destroyed, this, &QObject::deleteLater);
}

CPMScroll::~CPMScroll() {
    // Unhooks only if the field still names this strip, so that a strip set later is left in
    // place.
    if (CPCtrl* ctrl = m_edit ? GetPCtrl(m_edit) : nullptr; ctrl && ctrl->GetSpinStrip() == this) ctrl->SetSpinStrip(nullptr);
}

// A null timer is ignored because TimerRef calls through m_timer without a test. Cancel comes
// before the exchange, while m_timerRef still leads to the old timer. The new timer needs the
// handler set again.
void CPMScroll::SetRepeatTimer(std::unique_ptr<CSpinTimer> timer) {
    if (!timer) return;
    m_tracker->Cancel();
    m_timer = std::move(timer);
    m_timer->SetHandler([this] { OnRepeat(); });
}

void CPMScroll::Reposition() {
    if (!m_edit) return;
    setGeometry(SpinStripMovedRect(m_edit->geometry()));
    update();
}

void CPMScroll::OnRepeat() {
    m_tracker->OnTimer(height());
    update();
}

void CPMScroll::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Comparing the capture before and after shows whether the press changed anything, and only
    // then is a repaint needed.
    const bool capturing = m_tracker->IsCapturing();
    m_tracker->Press(event->position().toPoint().y(), height(), (event->buttons() & Qt::LeftButton) != 0);
    if (m_tracker->IsCapturing() != capturing) update();
}

// Qt reports the second press of a fast pair as a double click; without this, every other quick
// click would make no step.
void CPMScroll::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CPMScroll::mouseMoveEvent(QMouseEvent* event) {
    const bool sizing = m_tracker->Move(event->position().toPoint().y(), height());
    if (sizing) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
}

void CPMScroll::mouseReleaseEvent(QMouseEvent* event) {
    // Release is asked for the left button only; when it answers false the event goes to the base
    // class.
    if (event->button() != Qt::LeftButton || !m_tracker->Release()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (QWidget* edit = m_edit) {
        // The field's dialog hears that the strip let go; the field gets the focus.
        DeliverCtrlNotify(edit->parentWidget(), PM_KILLFOCUS, PCtrlNotify{0, 0, nullptr});
        // Tested again because the handler of PM_KILLFOCUS may have deleted the field.
        if (m_edit) {
            if (auto* dialog = dynamic_cast<CPDialog*>(m_edit->parentWidget())) {
                dialog->NextDlgCtl(m_edit);
            } else {
                m_edit->setFocus(Qt::MouseFocusReason);
            }
        }
    }
    update();
}

void CPMScroll::hideEvent(QHideEvent* event) {
    // A strip hidden with the button down may never see the release, so the press is ended here;
    // changeEvent does the same on disabling.
    m_tracker->Cancel();
    QWidget::hideEvent(event);
}

void CPMScroll::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) m_tracker->Cancel();
    QWidget::changeEvent(event);
}

void CPMScroll::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width();
    const int h = height();
    const int middle = h / 2;
    if (UsesFlatLook(this)) {
        // Thin halves; raised while the mouse is over the strip or its field
        // has the focus.
        const bool lit = underMouse() || (m_edit && m_edit->hasFocus());
        // In an odd height the lower half gets the extra pixel: 21 splits into 10 and 11. This
        // look lights both halves together and does not show which one is pressed.
        DrawFlatHalf(p, QRect(0, 0, w, middle), lit, true, isEnabled());
        DrawFlatHalf(p, QRect(0, middle, w, h - middle), lit, false, isEnabled());
        return;
    }
    DrawButton(p, 0, 0, w, middle, m_tracker->IsUpperPressed(h), true, isEnabled());
    DrawButton(p, 0, middle, w, h, m_tracker->IsLowerPressed(h), false, isEnabled());
}
