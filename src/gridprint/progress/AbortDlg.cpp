/*
 * Keeps a progress dialog alive while its caller works: each poll dispatches pending events, so
 * that a click on Cancel can set m_aborted, and answers whether to go on. s_current is the head of
 * a chain linked through m_previous; OnInitDialog puts a dialog at the head and OnNcDestroy takes
 * it out. Start comes before the calls that change text or buttons, which leave the dialog alone
 * while it has no window. Cancel only sets the flag; closing the window is left to the caller's
 * Stop.
 */
#include "gridprint/progress/AbortDlg.h"

#include <algorithm>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QWindow>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/format/ResString.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/text/QtText.h"

namespace {

CAbortDlg* s_current = nullptr;

// A source that posts without end (a zero timer) must not hold the work
// up: one poll processes at most this many rounds of pending events.
constexpr int kMaxPumpRounds = 64;

bool IsSilent() {
    // Without an application support object the dialog is shown.
    const CAppSupport* support = GetAppSupport();
    return support && support->IsAutomationMode();
}

}  // namespace

int AbortDlgTextHeight(int textWidth, int textHeight, int lineHeight, int ctrlWidth) {
    int height = textHeight;
    // A text 250 wide in a control 100 wide needs 249 / 100 + 1 = 3 lines. Subtracting one first
    // keeps a width of exactly 200 at two lines.
    if (ctrlWidth > 0 && textWidth - ctrlWidth >= 1) height = std::max(height, lineHeight * ((textWidth - 1) / ctrlWidth + 1));
    return height;
}

CAbortDlg* GetCurrentAbortDlg() { return s_current; }

bool PumpAbortDlgMessages() {
    CAbortDlg* dialog = s_current;
    if (!dialog) return true;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) return !dialog->m_aborted;
    // A handler run by the poll may destroy the dialog, so the flag is read through a guarded
    // pointer. A dialog that has gone counts as not aborted.
    QPointer<CAbortDlg> alive(dialog);
    for (int round = 0; round < kMaxPumpRounds; ++round) {
        if (!alive || alive->m_aborted) break;
        // False means that no event was handled, so nothing is pending.
        if (!dispatcher->processEvents(QEventLoop::AllEvents)) break;
    }
    return !(alive && alive->m_aborted);
}

CAbortDlg::CAbortDlg() = default;

CAbortDlg::~CAbortDlg() {
    // Done here because the object is still a CAbortDlg: from a base class destructor the
    // OnNcDestroy below, which unlinks it from the chain, could no longer be reached.
    if (IsWindowCreated() && !IsSilent()) DestroyWindow();
}

bool CAbortDlg::Start(const DlgTemplate& dlgTemplate) {
    m_aborted = false;
    if (IsSilent()) return true;
    if (IsWindowCreated()) DestroyWindow();
    // Read after an earlier window has gone and before the new one appears, so that the dialog
    // does not become its own owner.
    m_owner = QApplication::activeWindow();
    SetTemplate(dlgTemplate);
    // No other window takes input while the work runs.
    setWindowModality(Qt::ApplicationModal);
    if (!Create()) return false;
    if (m_owner && windowHandle() && m_owner->windowHandle()) windowHandle()->setTransientParent(m_owner->windowHandle());
    raise();
    activateWindow();
    return true;
}

bool CAbortDlg::Stop() {
    if (IsSilent()) return true;
    DestroyWindow();
    return true;
}

bool CAbortDlg::PumpMessages() { return PumpAbortDlgMessages(); }

bool CAbortDlg::OnInitDialog() {
    CPDialog::OnInitDialog();
    m_previous = s_current;
    s_current = this;
    m_current = true;
    if (GetWindowText(this).CompareNoCase("#AppName") == 0) SetWindowText(this, GetAppTitle());
    KeepInsideMainFrame(m_placement != 0 ? m_placement : 3);
    return true;
}

void CAbortDlg::OnNcDestroy() {
    CPDialog::OnNcDestroy();
    // Set only by OnInitDialog, so a dialog that never joined the chain leaves it untouched.
    if (m_current) {
        if (s_current == this) {
            s_current = m_previous;
        } else {
            // A dialog in the middle of the chain goes first: the one
            // started after it takes over its predecessor.
            for (CAbortDlg* d = s_current; d; d = d->m_previous) {
                if (d->m_previous == this) {
                    // With A, B and C started in that order, the end of B makes C point to A.
                    d->m_previous = m_previous;
                    break;
                }
            }
        }
        m_current = false;
        m_previous = nullptr;
    }
    // The guarded pointer is null if the owner was destroyed while the work ran.
    if (m_owner) {
        m_owner->update();
        m_owner->activateWindow();
    }
}

void CAbortDlg::OnCancel() {
    if (IsSilent()) return;
    const QWidget* cancel = GetDlgItem(IDCANCEL);
    // A hidden Cancel never aborts.
    if (!cancel || cancel->isHidden()) return;
    if (m_confirmTextId != 0) {
        if (MessageQuestion(LoadResString(static_cast<unsigned>(m_confirmTextId)), MB_YESNO | MB_ICONQUESTION) == IDYES)
            m_aborted = true;
    } else {
        m_aborted = true;
    }
}

void CAbortDlg::SetItemTextFit(int controlId, const CString& text) {
    // Polling comes first because it may close the window; the checks below then see the state
    // after it.
    PumpAbortDlgMessages();
    if (IsSilent() || !IsWindowCreated()) return;
    QWidget* ctrl = GetDlgItem(controlId);
    if (!ctrl) return;
    const QString shown = ToQString(text);
    const QFontMetrics metrics(ctrl->font());
    const int width = ctrl->width();
    const QRect measured = metrics.boundingRect(QRect(0, 0, width, 0), Qt::AlignHCenter, shown);
    int needed = AbortDlgTextHeight(measured.width(), measured.height(), metrics.height(), width);
    // A label breaks its lines between words, which may take a line more.
    if (auto* label = qobject_cast<QLabel*>(ctrl); label && label->wordWrap())
        needed = std::max(needed, metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, shown).height());
    // The control only grows; a shorter text later leaves the size as it is.
    const int grow = needed - ctrl->height();
    if (grow > 0) {
        // Painting is held back so that the separate moves and resizes do not show one by one.
        setUpdatesEnabled(false);
        const QSize size(this->width(), height() + grow);
        if (IsResizable()) {
            resize(size);
        } else {
            // A fixed size limits resize, so the limits themselves have to change.
            setFixedSize(size);
        }
        if (QWidget* cancel = GetDlgItem(IDCANCEL)) cancel->move(cancel->x(), cancel->y() + grow);
        ctrl->resize(width, needed);
        setUpdatesEnabled(true);
        update();
    }
    SetWindowText(ctrl, text);
}

void CAbortDlg::HideCancel() {
    if (IsSilent() || !IsWindowCreated()) return;
    QWidget* cancel = GetDlgItem(IDCANCEL);
    if (cancel) {
        const QRect former = cancel->geometry();
        cancel->setEnabled(false);
        cancel->hide();
        update(former);
        // Shrinks only when the dialog reaches below the whole button. QRect::bottom is the last
        // row inside: a button at 100 with height 24 has bottom 123 and needs a dialog height of
        // 124.
        if (height() >= former.bottom() + 1) {
            const QSize size(width(), height() - former.height());
            if (IsResizable()) {
                resize(size);
            } else {
                setFixedSize(size);
            }
        }
    }
    PumpAbortDlgMessages();
}
