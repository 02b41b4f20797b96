/*
 * Runs dialogs that may hold pages, each page being a CBaseDialog that becomes a child window of
 * its owner. AddPage links pages before the window is set up; OnInitDialog then creates them,
 * enlarges the placeholder to fit, builds the tab strip and shows the first page, and tab changes
 * later reach ShowPage. A shared pointer names the current dialog: each dialog saves its
 * predecessor when it starts and puts it back in OnDestroy, so the two must nest. Keys, focus
 * memory, change notices, Escape and closing pass between page and owner.
 */
#include "shell/dialogs/BaseDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

#include "gridprint/gridwnd/GridBase.h"
#include "platform/File.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/text/PTextButton.h"

namespace {

// A QPointer, so it turns null by itself if the dialog is deleted while current.
QPointer<CBaseDialog> g_currentDialog;

// Qt reports the main key as Key_Return and the one on the number pad as Key_Enter.
bool IsEnterKey(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

CBaseDialog* GetCurrentDialog() { return g_currentDialog.data(); }

// Returns the former current dialog, which the caller must keep if it wants to restore it; null
// clears the pointer.
CBaseDialog* SetCurrentDialog(CBaseDialog* dialog) {
    CBaseDialog* previous = g_currentDialog.data();
    g_currentDialog = dialog;
    return previous;
}

// Offers the key to the dialogs around the focus, innermost first, so a page decides before its
// owner. True means the key is used up. The walk ends at the first real window, and a null focus
// gives false.
bool RouteKeyToDialogs(QWidget* focus, QKeyEvent* key) {
    // A handler may delete the focus widget, and the walk must not go on through parents after
    // that; the guard turns null when it happens.
    QPointer<QWidget> alive(focus);
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (auto* dialog = dynamic_cast<CBaseDialog*>(w); dialog && dialog->IsWindowCreated()) {
            if (dialog->PreTranslateKey(key)) return true;
            // The key closed the window it was meant for.
            if (!alive) return true;
        }
        if (w->isWindow()) break;
    }
    return false;
}

// The widget itself is tested first, and each test comes before the window check, so a top-level
// dialog is found too. Null when the window is reached without meeting one.
CBaseDialog* BaseDialogOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* dialog = dynamic_cast<CBaseDialog*>(w)) return dialog;
        if (w->isWindow()) break;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// The geometry of pages

int pages::TabHeight(const QFont& font) { return QFontMetrics(font).height() + 6; }

// Both cases end one pixel below the placeholder. For a placeholder at 10,20 of 200 by 100 and
// tabs 21 high, the page lies at 10,42 with 200 by 79; without tabs at 10,22 with 200 by 99.
QRect pages::PageRect(const QRect& placeholder, int tabHeight, bool tabsVisible) {
    if (tabsVisible)
        return QRect(placeholder.left(), placeholder.top() + tabHeight + 1, placeholder.width(),
                     placeholder.height() - tabHeight);
    return QRect(placeholder.left(), placeholder.top() + 2, placeholder.width(), placeholder.height() - 1);
}

// The strip stands out one pixel to the left and two to the right: left 10 and width 200 become
// left 9 and width 203.
QRect pages::TabStripRect(const QRect& placeholder, int tabHeight) {
    return QRect(placeholder.left() - 1, placeholder.top(), placeholder.width() + 3, tabHeight);
}

// The largest excess of the pages over the placeholder, each direction by itself. In 200 by 100
// with tabs 21 high, a page of 220 by 90 gives 20 and 11. Negative results mean room to spare;
// without pages it is 0 by 0.
QSize pages::PageOverhang(const QRect& placeholder, const std::vector<QSize>& pageSizes, int tabHeight) {
    int right = 0;
    int down = 0;
    bool any = false;
    for (const QSize& size : pageSizes) {
        const int r = placeholder.left() + size.width() - (placeholder.left() + placeholder.width());
        const int d = placeholder.top() + tabHeight + size.height() - (placeholder.top() + placeholder.height());
        // The first page sets the value outright; a maximum against the starting 0 would lose a
        // negative overhang.
        right = any ? std::max(right, r) : r;
        down = any ? std::max(down, d) : d;
        any = true;
    }
    return QSize(right, down);
}

// Adds 5 pixels of air only where something sticks out, and never shrinks: 20 by 11 becomes 25 by
// 16, and -20 becomes 0.
QSize pages::GrowthForOverhang(const QSize& overhang) {
    return QSize(overhang.width() > 0 ? overhang.width() + 5 : 0, overhang.height() > 0 ? overhang.height() + 5 : 0);
}

// ---------------------------------------------------------------------------
// CBaseDialog

CBaseDialog::CBaseDialog(const DlgTemplate& dlgTemplate, QWidget* parent) : CPDialog2(dlgTemplate, parent) {
    // Made at once but hidden, because AddPage puts captions into it before CreateTabStrip gives
    // it a place.
    m_tabs = new CPageTabControl(this);
    m_tabs->SetHost(this);
    m_tabs->hide();
}

CBaseDialog::~CBaseDialog() {
    // The window goes while this class's operations still run, so that the
    // current dialog is put back.
    if (IsWindowCreated()) DestroyWindow();
    if (m_pOwner) {
        auto& siblings = m_pOwner->m_pages;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // The links are cut on both sides: the owner's list loses this dialog, and the pages lose
    // their pointer to it. The pages are not deleted here.
    for (CBaseDialog* page : m_pages) page->m_pOwner = nullptr;
}

// Page and caption are added together, so a tab's index is also the index in m_pages. Only a
// pointer is kept, so the page object must live as long as it is listed. The owner link is what
// lets EnsureCreated accept the page.
void CBaseDialog::AddPage(CBaseDialog& page, const char* caption) {
    m_pages.push_back(&page);
    page.m_pOwner = this;
    SetModeFlags(GetModeFlags() | kDialogHasPages);
    page.SetModeFlags(page.GetModeFlags() | kDialogIsPage | kDialogBoundToParent);
    m_tabs->AddTab(caption);
}

CBaseDialog* CBaseDialog::GetPage(int index) const {
    // Throws for a bad index, whereas ShowPage answers false.
    if (index < 0 || index >= GetPageCount()) throw CInvalidArgException();
    return m_pages[static_cast<size_t>(index)];
}

int CBaseDialog::TabHeight() const { return pages::TabHeight(GetDialogFont()); }

// Without a placeholder the rectangle is empty, and PlacePage then leaves the page where it is.
QRect CBaseDialog::PagePlace() const {
    const QWidget* placeholder = GetDlgItem(m_nPlaceholderId);
    if (!placeholder) return QRect();
    return pages::PageRect(placeholder->geometry(), TabHeight(), m_bTabsVisible);
}

// Creates a page's window on first need; later calls return true at once. A dialog that is no
// page, or has no owner, is refused.
bool CBaseDialog::EnsureCreated() {
    if (IsWindowCreated()) return true;
    if (!IsPage() || !m_pOwner) return false;
    // A page is a child window of its owner without caption or border.
    setParent(m_pOwner, Qt::Widget);
    hide();
    if (!Create()) return false;
    // Only the owner's chosen page may stay visible. ShowPage sets m_nCurPage before it calls
    // here, so the page being opened passes this test.
    if (m_pOwner->m_nCurPage < 0 || m_pOwner->m_pages[static_cast<size_t>(m_pOwner->m_nCurPage)] != this) hide();
    return IsWindowCreated();
}

// Enlarges the placeholder until the largest page fits, and the dialog by the same amount, so the
// space around the placeholder is kept. A page without a valid initial rectangle counts with its
// present size.
void CBaseDialog::LayoutChildPages() {
    QWidget* placeholder = GetDlgItem(m_nPlaceholderId);
    if (!placeholder || m_pages.empty()) return;
    std::vector<QSize> sizes;
    for (CBaseDialog* page : m_pages) {
        const QRect initial = page->GetInitialClientRect();
        sizes.push_back(initial.isValid() ? initial.size() : page->size());
    }
    const bool countTabs = m_bTabStripCreated || m_bTabsVisible;
    const QSize growth =
        pages::GrowthForOverhang(pages::PageOverhang(placeholder->geometry(), sizes, countTabs ? TabHeight() : 0));
    if (growth.isNull()) return;
    const QSize size = placeholder->size() + growth;
    placeholder->resize(size);
    const QSize dialog = this->size() + growth;
    // A fixed dialog has equal minimum and maximum sizes, so both must move with it; setFixedSize
    // does that.
    if (IsResizable()) {
        resize(dialog);
    } else {
        setFixedSize(dialog);
    }
}

// Returns the former state so that a caller can put it back. Before the strip is built only the
// wish is recorded, and CreateTabStrip applies it later.
bool CBaseDialog::ShowTabs(bool show) {
    const bool previous = m_bTabsVisible;
    m_bTabsVisible = show;
    (void)m_tabs->EnableTabs(show);
    if (m_bTabStripCreated) {
        m_tabs->setVisible(show);
        m_tabs->setEnabled(show);
    }
    return previous;
}

// Climbs through the owners first, so every dialog above a changed page is marked as modified as
// well. OnChangedNotify takes the same route.
int CBaseDialog::OnModifiedNotify(int wParam, int lParam) {
    if (IsPage() && m_pOwner) (void)m_pOwner->OnModifiedNotify(wParam, lParam);
    SetModified();
    return 0;
}

int CBaseDialog::OnChangedNotify(int wParam, int lParam) {
    if (IsPage() && m_pOwner) (void)m_pOwner->OnChangedNotify(wParam, lParam);
    SetModified();
    return 0;
}

// Pages come first, because LayoutChildPages needs their sizes and the base class should start
// with the enlarged dialog.
bool CBaseDialog::OnInitDialog() {
    for (CBaseDialog* page : m_pages) {
        if (!page->IsWindowCreated()) (void)page->EnsureCreated();
    }
    if (!m_pages.empty()) LayoutChildPages();
    (void)CPDialog2::OnInitDialog();
    // Saved for OnDestroy. With pages A and B created here after dialog X was current, A keeps X,
    // B keeps A and this dialog keeps B.
    m_savedCurrent = SetCurrentDialog(this);
    // Every control that takes the focus is remembered, the library's own
    // (which report it) and the plain ones.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The signal covers the whole application, so it can arrive when this dialog has no
        // window.
        if (!IsWindowCreated()) return;
        if (QWidget* ctrl = CtrlFromWidget(now)) OnCtrlFocused(ctrl, GetCtrlIdOf(ctrl));
    });
    if (!m_pages.empty()) {
        m_nCurPage = 0;
        CreateTabStrip();
        (void)ShowPage(0, true);
    }
    return true;
}

// Needs the placeholder for its position; without one no strip is made and m_bTabStripCreated
// stays false, which keeps ShowTabs and PlacePage away from it.
void CBaseDialog::CreateTabStrip() {
    QWidget* placeholder = GetDlgItem(m_nPlaceholderId);
    if (!placeholder) return;
    m_tabs->setGeometry(pages::TabStripRect(placeholder->geometry(), TabHeight()));
    m_tabs->setFont(GetDialogFont());
    m_tabs->setCurrentIndex(0);
    // Right after the placeholder in the tab order.
    QWidget::setTabOrder(placeholder, m_tabs);
    m_bTabStripCreated = true;
    m_tabs->setVisible(m_bTabsVisible);
    m_tabs->setEnabled(m_bTabsVisible);
    if (m_bTabsVisible) m_tabs->raise();
}

void CBaseDialog::PlacePage(CBaseDialog& page) {
    const QRect place = PagePlace();
    if (!place.isEmpty()) {
        // The page takes the placeholder's size, whatever its template's.
        page.setMinimumSize(0, 0);
        // Qt holds setGeometry within a widget's minimum and maximum, so both limits are lifted
        // before the page is placed.
        page.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        page.setGeometry(place);
        if (m_bTabStripCreated) page.stackUnder(m_tabs);
    }
}

// A negative index only clears the choice and succeeds; one past the end fails and changes
// nothing. The former page is not hidden here: OnTabChanging does that before a tab change.
bool CBaseDialog::ShowPage(int index, bool setFocus) {
    if (index < 0) {
        m_nCurPage = -1;
        return true;
    }
    if (index >= GetPageCount()) return false;
    CBaseDialog& page = *m_pages[static_cast<size_t>(index)];
    m_nCurPage = index;
    if (!page.EnsureCreated()) return false;
    PlacePage(page);
    page.setEnabled(true);
    page.show();
    if (setFocus) {
        page.setFocus(Qt::OtherFocusReason);
        // A page seen before gets back its last control; otherwise the first one takes the focus.
        if (!page.RestoreFocusMemory()) page.GotoFirstCtrl();
    }
    if (QWidget* placeholder = GetDlgItem(m_nPlaceholderId)) {
        // The placeholder only marks the place. Its geometry is still read after it is hidden, so
        // it must not be removed.
        placeholder->hide();
        placeholder->lower();
    }
    page.m_bShownOnce = true;
    page.update();
    return true;
}

// Hidden pages are placed too, so that they already have the right size when their tab is chosen.
// Pages without a window are passed over.
void CBaseDialog::PlacePages() {
    if (m_pages.empty() || !IsWindowCreated()) return;
    QWidget* placeholder = GetDlgItem(m_nPlaceholderId);
    if (!placeholder) return;
    if (m_bTabStripCreated && m_bTabsVisible) m_tabs->setGeometry(pages::TabStripRect(placeholder->geometry(), TabHeight()));
    for (CBaseDialog* page : m_pages) {
        if (!page->IsWindowCreated()) continue;
        PlacePage(*page);
        page->ApplyLayout();
        page->update();
    }
}

// The base class goes first, since PlacePages works from the placeholder's geometry as it stands
// afterwards.
void CBaseDialog::OnSize(int type, int cx, int cy) {
    CPDialog2::OnSize(type, cx, cy);
    PlacePages();
}

// Hides the page being left and closes an open drop-down, which would otherwise stay behind for a
// page no longer shown.
int CBaseDialog::OnTabChanging(int) {
    if (m_nCurPage >= 0 && m_nCurPage < GetPageCount()) {
        CBaseDialog* page = m_pages[static_cast<size_t>(m_nCurPage)];
        if (page->IsWindowCreated()) page->hide();
    }
    if (CPComboDropDown* dropDown = GetCurrentDropDown()) dropDown->CloseDropDown();
    return 0;
}

// Only a change made by the user moves the focus into the page.
void CBaseDialog::OnTabChanged(int newIndex, bool byUser) { (void)ShowPage(newIndex, byUser); }

// Leads Tab from the strip into the current page: the first usable control forwards, the last one
// backwards, found by reversing the list. If none can take Tab, the focus stays.
void CBaseDialog::OnTabKey(bool backwards) {
    if (m_nCurPage < 0 || m_nCurPage >= GetPageCount()) return;
    CBaseDialog* page = m_pages[static_cast<size_t>(m_nCurPage)];
    if (!page->IsWindowCreated()) return;
    std::vector<QWidget*> ctrls = page->GetCtrls();
    if (backwards) std::reverse(ctrls.begin(), ctrls.end());
    for (QWidget* ctrl : ctrls) {
        if (ctrl && ctrl->isVisible() && ctrl->isEnabled() && (ctrl->focusPolicy() & Qt::TabFocus)) {
            ctrl->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

// The owner stores a marker instead of an id, which tells its RestoreFocusMemory to ask the
// current page.
void CBaseDialog::OnCtrlFocused(QWidget*, int id) {
    m_nLastFocusId = id;
    if (IsPage() && m_pOwner) m_pOwner->m_nLastFocusId = kFocusInPage;
}

int CBaseDialog::OnCtrlSetFocus(const PCtrlNotify& n) {
    OnCtrlFocused(n.wnd, n.id);
    return CPDialog2::OnCtrlSetFocus(n);
}

// True when the focus was handed on, false when the caller must find a place itself. With the
// marker set, a visible page uses its own memory or else its first control. A remembered control
// counts only while it exists, is enabled and is visible.
bool CBaseDialog::RestoreFocusMemory() {
    if (m_nLastFocusId == kFocusInPage && m_nCurPage >= 0 && m_nCurPage < GetPageCount()) {
        CBaseDialog* page = m_pages[static_cast<size_t>(m_nCurPage)];
        if (page->IsWindowCreated() && page->isVisible()) {
            if (!page->RestoreFocusMemory()) page->GotoFirstCtrl();
            return true;
        }
        return false;
    }
    QWidget* ctrl = m_nLastFocusId >= 0 ? GetDlgItem(m_nLastFocusId) : nullptr;
    if (!ctrl || !ctrl->isEnabled() || !ctrl->isVisible()) return false;
    ctrl->setFocus(Qt::OtherFocusReason);
    return true;
}

// Focus given to the dialog window itself is passed on to the control that had it last.
void CBaseDialog::focusInEvent(QFocusEvent* event) {
    CPDialog2::focusInEvent(event);
    if (!IsWindowCreated()) return;
    if (RestoreFocusMemory()) return;
    // A page without controls hands the focus on to its owner's next one.
    if (IsPage() && m_pOwner && GetCtrls().empty())
        m_pOwner->MoveFocus(event->reason() == Qt::BacktabFocusReason);
}

// The shortcut list counts as handled even when there is no main frame to show it.
bool CBaseDialog::OnCmdMsg(int id, int code) {
    if (id == ID_SHORTCUT_LIST) {
        if (CMainFrame* frame = CMainFrame::Get()) frame->ShowContextMenu(GetTemplateId());
        return true;
    }
    return CPDialog2::OnCmdMsg(id, code);
}

// Posted rather than sent, so the running handler finishes before the target reacts. Qt takes over
// the event and deletes it, which is why it is made with new.
void CBaseDialog::PostEscape(QWidget* target) {
    if (!target) return;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

void CBaseDialog::OnCancel() {
    if (IsPage()) {
        // The owner ends, not only the page.
        PostEscape(m_pOwner);
        return;
    }
    CPDialog2::OnCancel();
}

// Closing a page closes its owner instead. The call is queued so that the page's own close event
// ends first, and the guard covers an owner that has gone by then.
void CBaseDialog::closeEvent(QCloseEvent* event) {
    if (IsPage() && m_pOwner) {
        event->ignore();
        QPointer<CBaseDialog> owner(m_pOwner);
        QMetaObject::invokeMethod(
            owner, [owner] { if (owner) owner->close(); }, Qt::QueuedConnection);
        return;
    }
    CPDialog2::closeEvent(event);
}

void CBaseDialog::OnDestroy() {
    // The pages made themselves current before this dialog: the chain of
    // saved dialogs unwinds from here back through them.
    if (g_currentDialog == this) g_currentDialog = m_savedCurrent;
    m_savedCurrent = nullptr;
    // Cut before the pages go, so that focus changes during the teardown are not recorded.
    disconnect(m_focusWatch);
    // Last created, first destroyed: with pages A and B made after X, the current dialog goes from
    // B to A and back to X.
    for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it) {
        if ((*it)->IsWindowCreated()) (*it)->DestroyWindow();
    }
    if (m_bTabStripCreated) {
        m_tabs->hide();
        // Cleared so that a window created again builds its strip anew.
        m_bTabStripCreated = false;
    }
    m_nCurPage = -1;
    CPDialog2::OnDestroy();
}

// True means the key is used up; false lets RouteKeyToDialogs go on to the owner. On a page, Enter
// runs the Enter rule on a default button or the last Tab control and otherwise moves to the next
// control, except in grids.
bool CBaseDialog::PreTranslateKey(QKeyEvent* event) {
    QWidget* focus = QApplication::focusWidget();
    // Escape closes an open drop-down first.
    if (event->key() == Qt::Key_Escape) {
        if (CPComboDropDown* dropDown = GetCurrentDropDown()) {
            dropDown->CloseDropDown();
            return true;
        }
    }
    if (IsPage()) {
        if (IsEnterKey(event)) {
            auto* multiLine = qobject_cast<QPlainTextEdit*>(focus);
            // Such a text field keeps Enter for itself, as a line break.
            if (multiLine && multiLine->property("pWantReturn").toBool()) return false;
            // The focus may be on the grid itself or on a widget inside it, so both are tested.
            const bool inGrid = FindAncestorOfClass<CPGridBase>(focus) != nullptr || dynamic_cast<CPGridBase*>(focus);
            auto* button = qobject_cast<QPushButton*>(focus);
            if (!inGrid && button && button->isDefault()) {
                OnEnterKey();
                return true;
            }
            if (!inGrid) {
                const std::vector<QWidget*> ctrls = GetCtrls();
                QWidget* ctrl = CtrlFromWidget(focus);
                QWidget* lastTab = nullptr;
                // Each match replaces the one before, so the last usable control in order remains.
                for (QWidget* c : ctrls)
                    if (c && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) lastTab = c;
                if (ctrl && ctrl == lastTab) {
                    OnEnterKey();
                    return true;
                }
            }
            // With fields A, B and C, Enter on A moves on, while on C the test above has already
            // run the Enter rule. Shift+Enter does not move on.
            if (!(event->modifiers() & Qt::ShiftModifier) && !inGrid) {
                NextCtrl();
                return true;
            }
        }
        return false;
    }
    // On a dialog of its own, Enter on a text button runs the Enter rule.
    if (IsEnterKey(event) && dynamic_cast<CPTextButton*>(focus)) {
        OnEnterKey();
        return true;
    }
    return false;
}
