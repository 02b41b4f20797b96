// CPDialog2: content margins and extent, the fit into the screen's work
// area, scroll bars, scrolling and the wheel.
#include "uiframework/dialog/PDialog2.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QWheelEvent>

#include "platform/ScopedValue.h"
#include "uiframework/areas/PArea.h"
#include "uiframework/dialog/DialogScroll.h"
#include "uiframework/dialog/PDialog2_p.h"
#include "uiframework/text/PTextButton.h"

namespace {

// Nested calls beyond these return at once, so resizing inside the fit
// cannot recurse without end.
int s_fitNesting = 0;
// Counted apart from the fit because UpdateScrollBars runs inside FitToMonitor and resizes the
// window itself. Both counters are shared by all dialogs, not kept per dialog.
int s_barNesting = 0;
constexpr int kMaxFitNesting = 4;
constexpr int kMaxBarNesting = 3;

}  // namespace

// Tells whether the dialog may size and move its own window. A dialog with pages still counts as
// plain, but not once it is itself a page or sits in a document window.
bool CPDialog2::IsPlainDialog() const {
    const int flags = GetModeFlags();
    return flags == 0 || ((flags & PDM_HAS_PAGES) && !(flags & (PDM_IN_MDI_CHILD | PDM_PAGE)));
}

void CPDialog2::InitScrollState() {
    d2->hRange = d2->vRange = 0;
    d2->hPage = d2->vPage = 0;
    d2->hPos = d2->vPos = 0;
    d2->widenedForVBar = d2->heightenedForHBar = false;
    // Hidden before the size is taken below, because GetLayoutClientSize subtracts the strip of a
    // bar that is not hidden.
    if (d2->hBar) d2->hBar->hide();
    if (d2->vBar) d2->vBar->hide();
    d2->scrollExtent = QRect(QPoint(0, 0), GetLayoutClientSize());
    // Kept as the size the dialog was made with; SetScrollExtent passes it on as the bound for
    // directions in which controls follow the edges.
    d2->initialClient = d2->scrollExtent;
}

QSize CPDialog2::GetLayoutClientSize() const {
    // Can be called before the private data exists, for instance from a resize during
    // construction; then the whole widget counts.
    if (!d2) return size();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // isHidden is asked rather than isVisible, since a child of a window not yet shown is not
    // visible even when it is meant to be. With a width of 400 and a bar of 16, a vertical bar
    // leaves 384.
    const bool v = d2->vBar && !d2->vBar->isHidden();
    const bool h = d2->hBar && !d2->hBar->isHidden();
    return QSize(std::max(0, width() - (v ? bar : 0)), std::max(0, height() - (h ? bar : 0)));
}

PScrollState CPDialog2::GetLayoutScroll(bool vertical) const {
    PScrollState state;
    if (!d2) return state;
    state.pos = vertical ? d2->vPos : d2->hPos;
    state.max = vertical ? d2->vRange : d2->hRange;
    // max is the whole range, while limit is the greatest position that can be scrolled to.
    state.limit = GetScrollLimit(vertical);
    return state;
}

QMargins CPDialog2::GetMargins() const {
    return QMargins(d2->marginLeft, d2->marginTop, d2->marginRight, d2->marginBottom);
}

// Tool bars and hidden controls count neither for the margins nor for the scroll extent.
bool CPDialog2::ForContent(const QWidget* w) const {
    return w && !w->isHidden() && !qobject_cast<const QToolBar*>(w);
}

void CPDialog2::ComputeMargins() {
    // Measured once, at the first call. Later calls keep the first result, so controls that have
    // since been moved by layout or scrolling do not alter the margins.
    if (d2->marginsMeasured) return;
    d2->marginsMeasured = true;
    const int flags = GetModeFlags();
    std::vector<QRect> content;
    for (QWidget* w : GetCtrls()) {
        if (ForContent(w)) content.push_back(w->geometry());
    }
    const QMargins m =
        MeasureContentMargins(content, GetLayoutClientSize(), (flags & PDM_IN_MDI_CHILD) && !(flags & PDM_PAGE));
    d2->marginTop = m.top();
    d2->marginLeft = m.left();
    d2->marginRight = m.right();
    d2->marginBottom = m.bottom();
}

QRect CPDialog2::GetMonitorRect() const {
    // The null rectangle tells FitToMonitor and UpdateScrollBars to do nothing until there is a
    // window.
    if (!IsWindowCreated()) return QRect();
    // The parent decides the screen, so a dialog is fitted to the monitor its parent is on, even
    // if it was placed elsewhere.
    const QWidget* ref = parentWidget() ? parentWidget() : this;
    const QScreen* screen = ref->screen() ? ref->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect CPDialog2::GetScrollExtent() const { return d2->scrollExtent; }

void CPDialog2::SetScrollExtent(int left, int top, int right, int bottom) {
    // A dialog whose controls follow its edges never scrolls in that direction
    // beyond the size it was made with.
    bool moveH = false;
    bool moveV = false;
    if (const PLayoutEntry* table = GetLayoutTable()) {
        // One row with a nonzero mode is enough to bind the whole direction; rows with mode 0 stay
        // at their place and bind nothing.
        for (const PLayoutEntry* row = table; row->id != -1; ++row) {
            moveH = moveH || row->hMode != 0;
            moveV = moveV || row->vMode != 0;
        }
    }
    // right and bottom lie just past the content, so the width is a plain difference.
    d2->scrollExtent = LimitScrollExtent(QRect(left, top, right - left, bottom - top), d2->initialClient, moveH, moveV);
}

void CPDialog2::GrowScrollExtent(int dx, int dy) {
    // Goes through SetScrollExtent so that the bound for moving controls also holds for the grown
    // extent.
    const QRect e = d2->scrollExtent;
    SetScrollExtent(e.x(), e.y(), e.x() + e.width() + dx, e.y() + e.height() + dy);
}

void CPDialog2::UpdateScrollRange() {
    ComputeMargins();
    // The controls' geometry is already shifted by scrolling, so both positions are needed to get
    // back to the unscrolled extent.
    const int hPos = d2->hPos;
    const int vPos = d2->vPos;
    const PLayoutEntry* table = GetLayoutTable();
    int greatestRight = 0;
    int greatestBottom = 0;
    for (QWidget* w : GetCtrls()) {
        if (!ForContent(w)) continue;
        // Text buttons that belong to an area, and areas without a frame inset, do not add to the
        // extent.
        if (auto* button = dynamic_cast<CPTextButton*>(w); button && button->GetOwnerArea()) continue;
        if (auto* area = dynamic_cast<CPArea*>(w); area && GetAreaFrameInset(GetCtrlIdOf(w), nullptr, area->rect()) == 0)
            continue;
        const QRect r = w->geometry();
        int right = r.x() + r.width();
        int bottom = r.y() + r.height();
        // A control that follows the edges counts with its stored place.
        int rightDistance = 0;
        int bottomDistance = 0;
        QRect stored;
        const int id = GetCtrlIdOf(w);
        if (table && GetLayoutEntry(id, rightDistance, bottomDistance, stored)) {
            for (const PLayoutEntry* row = table; row->id != -1; ++row) {
                if (row->id != id) continue;
                // A stretched control counts with its stored size, a moved one with its stored
                // place; otherwise a window once enlarged would count as content and could not
                // shrink back. Stored places are unscrolled, so the position is taken off to match
                // r: stored x 200, width 80 and hPos 30 give a right edge of 250.
                if (row->hMode > 0) right = r.x() + stored.width();
                if (row->hMode < 0) right = stored.x() + stored.width() - hPos;
                if (row->vMode > 0) bottom = r.y() + stored.height();
                if (row->vMode < 0) bottom = stored.y() + stored.height() - vPos;
                break;
            }
        }
        greatestRight = std::max(greatestRight, right);
        greatestBottom = std::max(greatestBottom, bottom);
    }
    QRect extent(QPoint(0, 0), ContentExtentSize(greatestRight, greatestBottom, GetMargins(), PScrollPos{hPos, vPos}));
    AdjustLayoutRect(extent);
    const int flags = GetModeFlags();
    if ((flags & PDM_IN_MDI_CHILD) || (flags & PDM_PAGE_ON_SHOW)) {
        // QRect::right is x + width - 1, hence the 1 added: an extent 300 wide has right 299 and
        // is passed on as 300.
        SetScrollExtent(extent.left(), extent.top(), extent.right() + 1, extent.bottom() + 1);
    } else if (IsPlainDialog()) {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The window has to hold the content and the bars shown beside it: content 300 wide with a
        // vertical bar of 16 needs 316.
        const QSize window(extent.width() + (d2->vBar && !d2->vBar->isHidden() ? bar : 0),
                           extent.height() + (d2->hBar && !d2->hBar->isHidden() ? bar : 0));
        if (IsResizable()) {
            resize(window);
        } else {
            // A dialog of fixed size has equal minimum and maximum sizes, which would hold back a
            // plain resize.
            setFixedSize(window);
        }
        SetScrollExtent(extent.left(), extent.top(), extent.right() + 1, extent.bottom() + 1);
    }
}

void CPDialog2::UpdateSizeAndScrollRange() {
    // The extent has to be up to date first, since the fit plans the scroll bars from it.
    UpdateScrollRange();
    FitToMonitor();
}

void CPDialog2::FitToMonitor() {
    ComputeMargins();
    const QRect m = GetMonitorRect();
    // Each resize below can lead back here through the window's events; the fifth nested call
    // stops at this line.
    if (m.isNull() || s_fitNesting >= kMaxFitNesting) return;
    const ScopedValue nesting(s_fitNesting, s_fitNesting + 1);
    const int flags = GetModeFlags();
    if (IsPlainDialog()) {
        const QRect frame = GetFrameRect();
        // The fit works on the frame but resize takes the inner size, so the border is kept to
        // convert. A frame of 416 x 439 around 400 x 400 gives 16 x 39; cut to a height of 300,
        // the inner height becomes 261.
        const QSize extra = frame.size() - size();
        const PMonitorFit fit = FitWindowToMonitor(frame, m);
        // A cut height no longer holds the strip added for the horizontal bar. Were the flag kept,
        // ShowScrollSpace would later take off a strip that is not there. The same goes for the
        // width.
        if (fit.heightCut) d2->heightenedForHBar = false;
        if (fit.widthCut) d2->widenedForVBar = false;
        const QRect w = fit.window;
        // showEvent compares the real frame with this size to see whether another fit is needed.
        d2->fittedFrame = w.size();
        move(w.topLeft());
        const QSize inner = w.size() - extra;
        if (inner != size()) {
            if (IsResizable()) {
                resize(inner);
            } else {
                setFixedSize(inner);
            }
        }
    }
    // Pages and dialogs in document windows are placed by the shell's
    // frame windows around them.
    if (!(flags & PDM_PAGE) || (flags & PDM_PAGE_ON_SHOW)) UpdateScrollBars();
}

void CPDialog2::ShowScrollSpace(bool vertical, int range) {
    if (!IsPlainDialog()) return;
    const int e = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A vertical bar takes up width and a horizontal one height. The flag remembers that the strip
    // was added, so repeated calls add it once and take it off once.
    bool& made = vertical ? d2->widenedForVBar : d2->heightenedForHBar;
    const QRect m = GetMonitorRect();
    const QRect w = GetFrameRect();
    QSize inner = size();
    QPoint at = pos();
    if (range > 0 && !made) {
        const QRect widened = WidenForScrollBar(w, m, e, vertical);
        // Frame and inner size grow by the same amount, so the growth of the frame can be added to
        // the inner size as it is; the position follows if the window had to move.
        inner += widened.size() - w.size();
        at += widened.topLeft() - w.topLeft();
        made = true;
    } else if (range <= 0 && made) {
        if (vertical) {
            inner.rwidth() -= e;
        } else {
            inner.rheight() -= e;
        }
        made = false;
    } else {
        return;
    }
    move(at);
    if (IsResizable()) {
        resize(inner);
    } else {
        setFixedSize(inner);
    }
}

void CPDialog2::UpdateScrollBars() {
    if (s_barNesting >= kMaxBarNesting) return;
    const ScopedValue nesting(s_barNesting, s_barNesting + 1);
    const QRect m = GetMonitorRect();
    if (m.isNull()) return;
    // Holds back the layout while the window and the bars change, so that it runs once at the end
    // with the final sizes. The early returns stand above this line, because one below it would
    // leave the layout deferred.
    SetLayoutDeferred(true);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QRect w = GetFrameRect();
    const QSize c = GetLayoutClientSize();
    const QRect e = d2->scrollExtent;
    // The height of content and border together, less the work area. Content of 900 in a frame of
    // 640 with a client height of 600 needs 940; on a work area of 860 that leaves an excess of
    // 80.
    const int excessV = e.height() + w.height() - c.height() - m.height();
    const int excessH = e.width() + w.width() - c.width() - m.width();
    const PScrollBarPlan plan = PlanScrollBars(excessV, excessH, e.size(), bar);

    // The bars are made at the first call and kept, hidden when not needed. As children of the
    // dialog they are deleted with it, and the event filter catches their wheel events.
    if (!d2->hBar) {
        d2->hBar = new QScrollBar(Qt::Horizontal, this);
        d2->hBar->hide();
        d2->hBar->installEventFilter(this);
        connect(d2->hBar, &QScrollBar::valueChanged, this, [this](int value) { SetScrollPos(false, value); });
    }
    if (!d2->vBar) {
        d2->vBar = new QScrollBar(Qt::Vertical, this);
        d2->vBar->hide();
        d2->vBar->installEventFilter(this);
        connect(d2->vBar, &QScrollBar::valueChanged, this, [this](int value) { SetScrollPos(true, value); });
    }
    ShowScrollSpace(false, plan.hRange);
    ShowScrollSpace(true, plan.vRange);
    d2->hBar->setVisible(plan.hRange > 0);
    d2->vBar->setVisible(plan.vRange > 0);
    // Range and page have to be stored before the positions are worked out, since GetScrollLimit
    // reads them.
    d2->hRange = plan.hRange;
    d2->vRange = plan.vRange;
    d2->hPage = c.width();
    d2->vPage = c.height();

    const int oldH = d2->hPos;
    const int oldV = d2->vPos;
    // A smaller range can leave the old position beyond the new limit: position 120 with limit 80
    // becomes 80, and the content is moved back by 40.
    const int newH = std::min(oldH, GetScrollLimit(false));
    const int newV = std::min(oldV, GetScrollLimit(true));
    d2->hPos = newH;
    d2->vPos = newV;
    PlaceScrollBars();
    if (oldH != newH || oldV != newV) {
        scroll(oldH - newH, oldV - newV);
        // QWidget::scroll also moves the child widgets, the bars among them, so they are put back
        // at the edges.
        PlaceScrollBars();
    }
    SetLayoutDeferred(false);
    ApplyLayout();
    OnAfterLayout();
}

int CPDialog2::GetScrollPos(bool vertical) const { return vertical ? d2->vPos : d2->hPos; }

int CPDialog2::GetScrollLimit(bool vertical) const {
    return vertical ? ScrollLimit(d2->vRange, d2->vPage) : ScrollLimit(d2->hRange, d2->hPage);
}

void CPDialog2::PlaceScrollBars() {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool h = d2->hBar && !d2->hBar->isHidden();
    const bool v = d2->vBar && !d2->vBar->isHidden();
    if (h) {
        // Setting the range or value would otherwise emit valueChanged and call SetScrollPos in
        // the middle of this update.
        const QSignalBlocker block(d2->hBar);
        // With both bars shown each one stops short of the corner: at 400 x 300 with a bar of 16,
        // this one is 384 wide and the other 284 high.
        d2->hBar->setGeometry(0, height() - bar, width() - (v ? bar : 0), bar);
        d2->hBar->setRange(0, GetScrollLimit(false));
        // A page is one bar strip less than the visible size, so a little of the old content stays
        // in view; at least 1 keeps the step usable in a tiny window.
        d2->hBar->setPageStep(std::max(1, d2->hPage - bar));
        d2->hBar->setSingleStep(bar);
        d2->hBar->setValue(d2->hPos);
        d2->hBar->raise();
    }
    if (v) {
        const QSignalBlocker block(d2->vBar);
        d2->vBar->setGeometry(width() - bar, 0, bar, height() - (h ? bar : 0));
        d2->vBar->setRange(0, GetScrollLimit(true));
        d2->vBar->setPageStep(std::max(1, d2->vPage - bar));
        d2->vBar->setSingleStep(bar);
        d2->vBar->setValue(d2->vPos);
        d2->vBar->raise();
    }
}

void CPDialog2::SetScrollPos(bool vertical, int pos) {
    const int limit = GetScrollLimit(vertical);
    int& current = vertical ? d2->vPos : d2->hPos;
    // std::clamp needs an upper bound not below the lower one, so a negative limit is raised to 0.
    const int target = std::clamp(pos, 0, std::max(0, limit));
    // Also ends the round trip when a bar reports the position that is already set.
    if (target == current) return;
    // The content moves against the position: from 40 to 100 the delta is -60, which shifts it up
    // or left by 60.
    const int delta = current - target;
    current = target;
    if (vertical) {
        scroll(0, delta);
    } else {
        scroll(delta, 0);
    }
    // The scroll has carried the bars along with the other children; this puts them back and shows
    // the new position.
    PlaceScrollBars();
}

void CPDialog2::ScrollToRect(int left, int top, int right, int bottom) {
    // A page inside another dialog scrolls with that dialog.
    const int flags = GetModeFlags();
    if ((flags & PDM_PAGE) && !(flags & (PDM_IN_MDI_CHILD | PDM_PAGE_ON_SHOW))) {
        auto* parent = dynamic_cast<CPDialog2*>(parentWidget());
        if (!parent) return;
        // The corner is converted into the parent's coordinates and the size stays as it is. The
        // parent runs the same test, so pages within pages pass the call on outwards.
        const QPoint at = mapTo(parent, QPoint(left, top));
        parent->ScrollToRect(at.x(), at.y(), at.x() + right - left, at.y() + bottom - top);
        return;
    }
    const QSize c = GetLayoutClientSize();
    const PScrollPos now{d2->hPos, d2->vPos};
    const PScrollPos limit{GetScrollLimit(false), GetScrollLimit(true)};
    const PScrollPos target =
        ScrollRectIntoView(QRect(QPoint(0, 0), c), QRect(left, top, right - left, bottom - top), now, limit);
    if (target.h != now.h) SetScrollPos(false, target.h);
    if (target.v != now.v) SetScrollPos(true, target.v);
    if (target.h != now.h || target.v != now.v) update();
}

void CPDialog2::ScrollOneWheelStep(int delta) {
    if (ForwardToDropDown()) {
        GetCurrentDropDown()->ForwardWheel(delta);
        return;
    }
    // The wheel scrolls vertically; without a vertical range it does nothing here.
    if (d2->vRange > 0) SetScrollPos(true, WheelScrollPos(delta, d2->vPos, GetScrollLimit(true)));
}

void CPDialog2::OnScroll(bool vertical, int action) {
    if (ForwardToDropDown()) {
        GetCurrentDropDown()->ForwardScroll(vertical, action);
        return;
    }
    const int line = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The same line and page steps as PlaceScrollBars gives the bars, so both ways of scrolling
    // move equally far: a page of 300 with a bar of 16 steps by 284.
    const int page = std::max(1, (vertical ? d2->vPage : d2->hPage) - line);
    const int pos = GetScrollPos(vertical);
    int target = pos;
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: target = pos + line; break;
        case QAbstractSlider::SliderSingleStepSub: target = pos - line; break;
        case QAbstractSlider::SliderPageStepAdd: target = pos + page; break;
        case QAbstractSlider::SliderPageStepSub: target = pos - page; break;
        case QAbstractSlider::SliderToMinimum: target = 0; break;
        case QAbstractSlider::SliderToMaximum: target = GetScrollLimit(vertical); break;
        // Actions without a step of their own, such as a slider move, leave the position alone.
        default: return;
    }
    // Targets past either end are passed on as they are and clamped in SetScrollPos: position 10
    // less a line of 16 gives -6, which becomes 0.
    SetScrollPos(vertical, target);
}

// The vertical bar comes first when both are shown; null means that neither is.
QScrollBar* CPDialog2::GetScrollPartner() const {
    if (d2->vBar && !d2->vBar->isHidden()) return d2->vBar;
    if (d2->hBar && !d2->hBar->isHidden()) return d2->hBar;
    return nullptr;
}

bool CPDialog2::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over the dialog's own bars (or handed to them by a button)
    // scrolls by the dialog's step, not the bar's.
    if (event->type() == QEvent::Wheel && watched && (watched == d2->vBar || watched == d2->hBar)) {
        ScrollOneWheelStep(static_cast<QWheelEvent*>(event)->angleDelta().y());
        event->accept();
        return true;
    }
    return CPDialog::eventFilter(watched, event);
}

void CPDialog2::wheelEvent(QWheelEvent* event) {
    ScrollOneWheelStep(event->angleDelta().y());
    CPDialog::wheelEvent(event);
}

void CPDialog2::mousePressEvent(QMouseEvent* event) {
    // A click beside an open drop-down closes it first.
    if (ForwardToDropDown()) GetCurrentDropDown()->CloseDropDown();
    CPDialog::mousePressEvent(event);
}

// Fits again only if the real frame differs from the one recorded at the last fit, and not before
// the dialog is initialised.
void CPDialog2::showEvent(QShowEvent* event) {
    CPDialog::showEvent(event);
    // The window's frame is known only once it is shown: fitted before
    // without it, a dialog as tall as the work area would pass its bottom.
    if (d2->initialised && GetFrameRect().size() != d2->fittedFrame) FitToMonitor();
}

void CPDialog2::resizeEvent(QResizeEvent* event) {
    CPDialog::resizeEvent(event);
    // Puts the bars at the new edges with the stored ranges; new ranges are worked out in
    // UpdateScrollBars, not here.
    PlaceScrollBars();
}
