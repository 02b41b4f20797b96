/*
 * Scrolls one child widget by moving it under the control's edges, with bars that show only when
 * the child does not fit. Bar actions, the wheel and OnScroll get their new position from
 * scrollrules, and ScrollTo applies it to the child and the bar. The control's own resize
 * refreshes the ranges; after a resize of the child the caller has to run UpdateScrollRanges.
 * m_applying keeps the bars' signals from scrolling again while their values are set.
 */
#include "shell/views/ScrollCtrl.h"

#include <QAbstractSlider>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace {

scrollrules::ScrollRequest RequestOfSliderAction(int action) {
    using scrollrules::ScrollRequest;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: return ScrollRequest::kLineBack;
        case QAbstractSlider::SliderSingleStepAdd: return ScrollRequest::kLineForward;
        case QAbstractSlider::SliderPageStepSub: return ScrollRequest::kPageBack;
        case QAbstractSlider::SliderPageStepAdd: return ScrollRequest::kPageForward;
        case QAbstractSlider::SliderMove: return ScrollRequest::kThumbTrack;
        case QAbstractSlider::SliderToMinimum: return ScrollRequest::kTop;
        case QAbstractSlider::SliderToMaximum: return ScrollRequest::kBottom;
        default: return ScrollRequest::kOther;
    }
}

}  // namespace

CScrollCtrl::CScrollCtrl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {m_hBar, m_vBar}) {
        const bool vertical = bar == m_vBar;
        // A click on a bar leaves the focus where it was.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, vertical](int action) { OnBarAction(vertical, action); });
        connect(bar, &QAbstractSlider::valueChanged, this, [this, vertical](int value) {
            if (!m_applying) ScrollTo(vertical, value);
        });
    }
}

CScrollCtrl::~CScrollCtrl() = default;

QScrollBar* CScrollCtrl::ScrollBar(bool vertical) const { return vertical ? m_vBar : m_hBar; }

void CScrollCtrl::SetChild(QWidget* child) {
    m_child = child;
    m_hPos = m_vPos = 0;
    if (child) {
        child->move(0, 0);
        // Raised so that a child placed in this control does not cover the bars.
        m_hBar->raise();
        m_vBar->raise();
    }
    UpdateScrollRanges();
}

QSize CScrollCtrl::ClientSize() const {
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // isVisibleTo counts a bar that is due to show even while the control itself is hidden, so the
    // size is right before the first show.
    return QSize(width() - (m_vBar->isVisibleTo(this) ? extent : 0),
                 height() - (m_hBar->isVisibleTo(this) ? extent : 0));
}

void CScrollCtrl::UpdateScrollRanges() {
    const QSize child = m_child ? m_child->size() : QSize(0, 0);
    // Bars take room: settle which are needed first.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool needV = child.height() > height();
    bool needH = child.width() > width() - (needV ? extent : 0);
    // A horizontal bar takes height and can make the vertical one needed. In a control of 400 by
    // 300 with 16-pixel bars, a child of 410 by 290 needs the horizontal bar, and 290 > 284 then
    // adds the vertical one.
    if (!needV && needH) needV = child.height() > height() - extent;
    m_vBar->setVisible(needV);
    m_hBar->setVisible(needH);
    PlaceBars();
    const QSize client = ClientSize();
    m_vMax = scrollrules::ScrollMaximum(child.height(), client.height());
    m_hMax = scrollrules::ScrollMaximum(child.width(), client.width());
    // setRange may clamp a bar's value and emit valueChanged; without the flag that would scroll
    // while the ranges are half set.
    m_applying = true;
    m_vBar->setRange(0, m_vMax);
    m_vBar->setPageStep(std::max(1, client.height()));
    m_vBar->setSingleStep(10);
    m_hBar->setRange(0, m_hMax);
    m_hBar->setPageStep(std::max(1, client.width()));
    m_hBar->setSingleStep(10);
    m_applying = false;
    // A position beyond the new range comes back into it.
    if (m_vPos > m_vMax) ScrollTo(true, m_vMax);
    if (m_hPos > m_hMax) ScrollTo(false, m_hMax);
    m_applying = true;
    m_vBar->setValue(m_vPos);
    m_hBar->setValue(m_hPos);
    m_applying = false;
}

void CScrollCtrl::PlaceBars() {
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool v = m_vBar->isVisibleTo(this);
    const bool h = m_hBar->isVisibleTo(this);
    m_vBar->setGeometry(width() - extent, 0, extent, height() - (h ? extent : 0));
    m_hBar->setGeometry(0, height() - extent, width() - (v ? extent : 0), extent);
}

// Clamps the position to the range: with a maximum of 100 a vertical request for 150 ends at 100
// and the child's top stands at -100. A hidden child is shown, and scrolled is emitted even when
// nothing moved.
void CScrollCtrl::ScrollTo(bool vertical, int position) {
    int& pos = vertical ? m_vPos : m_hPos;
    const int maximum = vertical ? m_vMax : m_hMax;
    const int target = std::clamp(position, 0, std::max(0, maximum));
    if (m_child && m_child->isHidden()) m_child->show();
    if (target != pos) {
        pos = target;
        if (m_child) m_child->move(-m_hPos, -m_vPos);
    }
    m_applying = true;
    ScrollBar(vertical)->setValue(pos);
    m_applying = false;
    emit scrolled();
}

void CScrollCtrl::OnScroll(bool vertical, scrollrules::ScrollRequest request, int tracked) {
    const int current = vertical ? m_vPos : m_hPos;
    const int maximum = vertical ? m_vMax : m_hMax;
    ScrollTo(vertical, scrollrules::NewScrollPosition(request, current, maximum, tracked));
}

// actionTriggered comes before the bar takes its value; the slider position set here becomes that
// value, and valueChanged then calls ScrollTo.
void CScrollCtrl::OnBarAction(bool vertical, int action) {
    QScrollBar* bar = ScrollBar(vertical);
    const int current = vertical ? m_vPos : m_hPos;
    const int maximum = vertical ? m_vMax : m_hMax;
    const int target =
        scrollrules::NewScrollPosition(RequestOfSliderAction(action), current, maximum, bar->sliderPosition());
    // The bar applies this position instead of its own step.
    bar->setSliderPosition(target);
}

void CScrollCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateScrollRanges();
}

void CScrollCtrl::wheelEvent(QWheelEvent* event) {
    // A sideways wheel movement counts only without a vertical one, and it too scrolls vertically.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0) return;
    event->accept();
    ScrollTo(true, scrollrules::WheelScrollPosition(m_vPos, m_vMax, delta));
}

// Tab lands on this control, which hands the focus on to the child with the same reason.
void CScrollCtrl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (m_child) {
        m_child->setFocus(event->reason());
        m_child->update();
    }
}
