/*
 * Decides whether a cell's text is cut off and, if so, lays a window with the whole text over the
 * cell. Show computes the placement in screen coordinates, stores what painting and the mouse test
 * need, and starts an event filter on the application. That filter calls Hide, which also stops
 * the filter. A process-wide pointer to the current tip lets a new tip hide the one before it.
 */
#include "uiframework/list/TitleTip.h"

#include <cmath>
#include <cstdlib>

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "uiframework/dialog/PColor.h"
#include "uiframework/text/QtText.h"

namespace {

// Not owning; Hide and the tip's destructor clear it through ForgetCurrent, so it does not outlive
// the tip.
CPTitleTip* s_currentTip = nullptr;

// The window border (one pixel on every side) lies outside the client area.
constexpr int kBorder = 1;

}  // namespace

// A left-aligned cell from 100 to 150 with code 3 and a text 60 wide gives a tip from 100 to 166,
// shown because 50 < 63. With code -1 the tip first ends at 164, 14 beyond the cell, and moves to
// 86 to 150; the keep rectangle moves the other way, from -1..51 to 13..65, because it is measured
// from the tip.
TitleTipPlacement PlaceTitleTip(const CRect& cell, int cellClientLeft, int textWidth, int alignCode, bool force,
                                int screenLeft) {
    TitleTipPlacement p;
    const int margin = std::abs(alignCode);
    const int cellWidth = cell.Width();
    p.keep = CRect(-1, 0, cellWidth + 1, cell.Height() - 1);
    p.tip = cell;
    if (p.tip.left < screenLeft) p.tip.OffsetRect(screenLeft - p.tip.left, 0);
    p.tip.right = p.tip.left + textWidth + (margin == 0 ? 4 : margin + 3);
    if (alignCode < 0) {
        // Right-aligned: the tip ends where the cell ends and grows to the
        // left; the keep rectangle follows the cell.
        const int beyond = p.tip.right - cell.right;
        p.tip.OffsetRect(-beyond, 0);
        p.keep.OffsetRect(beyond, 0);
    }
    p.textX = alignCode >= 0 && margin > 0 ? margin : 1;
    // A cell scrolled out by a single pixel does not count as cut off; from two pixels on it does.
    p.show = force || cellWidth < textWidth + margin || cellClientLeft < -1;
    return p;
}

CString TitleTipText(const CString& text) {
    CString shown(text);
    shown.Replace("\r\n", " ");
    return shown;
}

// A free height of 3 gives 2, and -3, for a text taller than the client area, gives -2.
int TitleTipTextTop(int clientHeight, int textHeight) {
    return static_cast<int>(std::lround((clientHeight - textHeight) / 2.0));
}

// ---------------------------------------------------------------------------
// The tip window

class CTitleTipWindow : public QWidget {
public:
    explicit CTitleTipWindow(CPTitleTip& tip)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                               Qt::WindowTransparentForInput),
          m_tip(tip) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    // The filter sits on the application because the tip itself takes no input: the events to
    // watch go to other widgets.
    void StartWatching() {
        if (m_watching) return;
        qApp->installEventFilter(this);
        m_watching = true;
    }
    void StopWatching() {
        if (!m_watching) return;
        qApp->removeEventFilter(this);
        m_watching = false;
    }
    ~CTitleTipWindow() override { StopWatching(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(GetSysColor(COLOR_WINDOW)));
        painter.setPen(ToQColor(GetSysColor(COLOR_WINDOWTEXT)));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        const QFontMetrics metrics(font());
        const int clientHeight = height() - 2 * kBorder;
        const int top = kBorder + TitleTipTextTop(clientHeight, metrics.height());
        painter.setFont(font());
        // drawText wants the baseline, hence the ascent added to the top.
        painter.drawText(kBorder + m_tip.m_textX, top + metrics.ascent(), ToQString(m_tip.m_text));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseMove: {
                const auto* move = static_cast<QMouseEvent*>(event);
                // The global position is used because the event may belong to any widget.
                if (!m_tip.IsInKeepRect(move->globalPosition().toPoint())) m_tip.Hide();
                break;
            }
            case QEvent::Leave:
                // The owner can get a Leave while the mouse is still over the cell, so the
                // cursor's real position decides.
                if (watched == m_tip.m_owner && !m_tip.IsInKeepRect(QCursor::pos())) m_tip.Hide();
                break;
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ApplicationDeactivate:
                m_tip.Hide();
                break;
            case QEvent::FocusIn:
                // A FocusIn that leaves the focus where it was at the showing does not hide the
                // tip.
                if (QApplication::focusWidget() != m_tip.m_focusAtShow) m_tip.Hide();
                break;
            default: break;
        }
        // The event goes on to where it was going.
        return false;
    }

private:
    CPTitleTip& m_tip;
    bool m_watching = false;
};

// ---------------------------------------------------------------------------
// CPTitleTip

CPTitleTip::CPTitleTip() = default;

CPTitleTip::~CPTitleTip() { ForgetCurrent(); }

bool CPTitleTip::Create(QWidget* owner) {
    m_owner = owner;
    // A second call only changes the owner; the window is kept.
    if (!m_window) m_window = std::make_unique<CTitleTipWindow>(*this);
    return true;
}

QWidget* CPTitleTip::GetTipWindow() const { return m_window.get(); }

bool CPTitleTip::IsVisible() const { return m_window && m_window->isVisible(); }

void CPTitleTip::ForgetCurrent() {
    if (s_currentTip == this) s_currentTip = nullptr;
}

void CPTitleTip::Hide() {
    ForgetCurrent();
    if (!m_window) return;
    m_window->StopWatching();
    m_window->hide();
}

bool CPTitleTip::IsInKeepRect(const QPoint& global) const {
    if (!m_window) return false;
    // The keep rectangle counts from inside the border, so the cell's leftmost pixel becomes x =
    // -1, which is still inside.
    const QPoint p = m_window->mapFromGlobal(global) - QPoint(kBorder, kBorder);
    return p.x() >= m_keep.left && p.x() < m_keep.right && p.y() >= m_keep.top && p.y() < m_keep.bottom;
}

void CPTitleTip::Show(const CString& text, int alignCode, bool force, const CRect& cell) {
    // A visible tip is not changed in place. When the mouse moves to another cell, the
    // application's filter sees the move before the owner does, so the old tip is already hidden
    // when the owner calls Show.
    if (!m_window || !m_owner || IsVisible() || !QApplication::focusWidget()) return;
    const CString shown = TitleTipText(text);
    const QFontMetrics metrics(m_owner->font());
    const int textWidth = metrics.horizontalAdvance(ToQString(shown));
    const QPoint origin = m_owner->mapToGlobal(QPoint(cell.left, cell.top));
    const CRect screenCell(origin.x(), origin.y(), origin.x() + cell.Width(), origin.y() + cell.Height());
    const QScreen* screen = m_owner->screen();
    // This edge is negative when a screen lies to the left of the primary one.
    const int screenLeft = screen ? screen->virtualGeometry().left() : 0;
    const TitleTipPlacement p = PlaceTitleTip(screenCell, cell.left, textWidth, alignCode, force, screenLeft);
    // Returning here leaves the text and keep rectangle of the last showing untouched.
    if (!p.show) return;

    m_keep = p.keep;
    m_text = shown;
    m_textX = p.textX;
    if (s_currentTip && s_currentTip != this) s_currentTip->Hide();
    m_window->setFont(m_owner->font());
    m_window->setGeometry(p.tip.left, p.tip.top, p.tip.Width(), p.tip.Height());
    m_window->show();
    m_window->raise();
    m_window->update();
    // Watching begins only once the window is up, so events sent while it is being shown do not
    // pass through this filter and hide it.
    m_window->StartWatching();
    s_currentTip = this;
    m_focusAtShow = QApplication::focusWidget();
}

CPTitleTip* GetCurrentTitleTip() { return s_currentTip; }

void HideCurrentTitleTip() {
    if (CPTitleTip* tip = s_currentTip) {
        tip->Hide();
        // Hide is virtual; clearing the pointer here holds even if an override does not.
        s_currentTip = nullptr;
    }
}
