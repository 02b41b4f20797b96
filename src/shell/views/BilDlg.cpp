/*
 * Runs a worksheet dialog inside its scrolled host: the note, the leave question, closing,
 * previewing, edits and the stacking of grids. An edit goes from OnCtrlQueryChange, which may
 * refuse it, through OnCtrlChanged, which marks the note pending, to OnCtrlCommitted, which clears
 * the note and lets the subclass store the value. Closing and deactivation meet in QueryLeave,
 * which asks at once or posts the question until the window switch is over. The file-wide flags
 * are shared by all worksheet dialogs, so work in one window can hold back another's handler.
 */
#include "shell/views/BilDlg.h"

#include <QDockWidget>
#include <QKeyEvent>
#include <QMdiArea>

#include <utility>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/format/ResString.h"
#include "printroad/job/PrintHandler.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocTempl.h"
#include "platform/ScopedValue.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/PrintEntry.h"
#include "shell/preview/PreviewMDI.h"
#include "shell/views/DlgView.h"
#include "shell/views/ViewDlg.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

// Set while a worksheet window is activated for the leave question, and
// while a view is being deactivated.
bool g_activatingForLeave = false;
bool g_inViewDeactivation = false;
// Set while a committed change is being stored.
bool g_storingCommit = false;

constexpr COLORREF kWorksheetBackColor = RGB(255, 255, 255);
// The extra height a stacked control gets over what the worksheet asks.
constexpr int kStackedCtrlExtra = 5;

}  // namespace

// The former value is restored, not false: an inner scope that ends leaves the mark set for the
// outer one.
CViewDeactivationScope::CViewDeactivationScope() : m_previous(std::exchange(g_inViewDeactivation, true)) {}
CViewDeactivationScope::~CViewDeactivationScope() { g_inViewDeactivation = m_previous; }

bool CBilDlg::IsActivatingForLeave() { return g_activatingForLeave; }

CBilDlg::CBilDlg(QWidget* host, const DlgTemplate& dlgTemplate, QWidget* ownerFrame)
    : CBokslutBaseDialog(dlgTemplate, nullptr), m_host(dynamic_cast<CViewDlg*>(host)), m_ownerFrame(ownerFrame) {
    m_bArsredovisning = 0;
    (void)SetColors(kWorksheetBackColor, kDefaultDialogColor);
}

CBilDlg::~CBilDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

bool CBilDlg::OnInitDialog() {
    (void)CBokslutBaseDialog::OnInitDialog();
    SetNoteText(CString());
    m_bNotePending = false;
    return false;
}

CDlgView* CBilDlg::GetView() const {
    if (m_host && m_host->GetHostView()) return m_host->GetHostView();
    CDocTempl* worksheet = GetTemplate();
    return worksheet ? dynamic_cast<CDlgView*>(worksheet->GetWindow()) : nullptr;
}

void CBilDlg::SetNoteText(const CString& text) {
    m_strNote = text;
    if (m_host) m_host->SetNoteLine(text);
}

bool CBilDlg::AskLeaveQuestion() {
    const CString text = m_strNote + kLeaveQuestionTail;
    return MessageQuestion(text, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

// The queued call runs from the event loop, so no message box opens in the middle of a window
// switch.
void CBilDlg::PostDeferredLeaveQuestion() {
    QPointer<CBilDlg> self(this);
    QMetaObject::invokeMethod(
        this, [self] { if (self) self->OnDeferredLeaveQuestion(); }, Qt::QueuedConnection);
}

// False only when the user cancels a question asked at once; a posted question lets the leave go
// through and brings the window back afterwards. A close asks about any note, a deactivation only
// about one still pending after an edit.
bool CBilDlg::QueryLeave(bool deactivating) {
    if (g_activatingForLeave) return true;
    (void)BeforeLeave(false);
    // Read after BeforeLeave, in which a subclass may set or clear the note.
    if (!m_strNote.IsEmpty() && (!deactivating || m_bNotePending)) {
        // Cleared before asking: a deactivation that comes while the question is open finds
        // nothing pending and does not ask twice.
        m_bNotePending = false;
        if (g_inViewDeactivation) {
            PostDeferredLeaveQuestion();
        } else if (CDlgView::GetActiveView() && CDlgView::GetActiveView() == GetView()) {
            if (!AskLeaveQuestion()) return false;
        } else {
            PostDeferredLeaveQuestion();
        }
    }
    m_bNotePending = false;
    return true;
}

void CBilDlg::OnDeferredLeaveQuestion() {
    CDlgView* view = GetView();
    if (!view || CDlgView::GetActiveView() == view) return;
    CMainFrame* frame = CMainFrame::Get();
    QMdiArea* area = frame ? frame->MdiArea() : nullptr;
    CChildFrame* own = view->GetFrame();
    if (!area || !own) return;
    QPointer<QMdiSubWindow> before = area->activeSubWindow();
    {
        // The window losing its activation here may run QueryLeave too; the flag lets it through
        // at once.
        const ScopedValue activating(g_activatingForLeave, true);
        area->setActiveSubWindow(own);
    }
    QPointer<CBilDlg> self(this);
    // The message box runs an event loop in which the dialog may be destroyed. Cancel leaves the
    // worksheet in front; OK returns to the window the user had gone to.
    if (!AskLeaveQuestion() || !self) return;
    if (before && before != own) {
        const ScopedValue activating(g_activatingForLeave, true);
        area->setActiveSubWindow(before);
    }
}

void CBilDlg::CloseWindow() {
    if (CDocTempl* worksheet = GetTemplate()) worksheet->DetachWindow();
    CDlgView* view = GetView();
    // With its worksheet cleared, the view's destructor does not call DetachWindow a second time.
    if (view) view->SetWorksheet(nullptr);
    if (CChildFrame* frame = view ? view->GetFrame() : nullptr) {
        frame->AcceptClose();
        return;
    }
    if (m_ownerFrame) (void)m_ownerFrame->close();
}

void CBilDlg::PrintWorksheet() {
    // The preview window needs the room of the tree.
    if (CMainFrame* main = CMainFrame::Get(); main && main->DocumentTreeBar()) main->DocumentTreeBar()->hide();
    CDocTempl* worksheet = GetTemplate();
    if (!worksheet) return;
    auto job = std::make_unique<CPrintHandler>();
    job->m_previewMode = 1;
    job->m_showPrintDialog = 1;
    (void)job->AddHeaderObject(worksheet, 0);
    (void)job->AddPrintDataRef(worksheet, 0);
    if (job->CreatePages(1, kMaxPrintPages)) (void)OpenPreviewWindow(std::move(job));
}

bool CBilDlg::OnCmdMsg(int id, int code) {
    if (id == ID_PRINT_WORKSHEET && (code == BN_CLICKED || code == 0)) {
        PrintWorksheet();
        return true;
    }
    if (id == IDC_VIEW_CLOSE && (code == BN_CLICKED || code == 0)) {
        // True goes back even when the user stays, so CDlgView::OnCloseRequest reads the frame's
        // flag instead of this result.
        if (QueryLeave(false)) CloseWindow();
        return true;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

bool CBilDlg::PreTranslateKey(QKeyEvent* event) {
    // The frame's keys come first; the clipboard keys stay with the control.
    if (OfferKeyToMainFrame(*event)) return true;
    return CBaseDialog::PreTranslateKey(event);
}

// 0 refuses the change, 1 lets it through. The base is asked first, so a change it refuses never
// raises the question; after Cancel the status is still kKlar, which gives 0.
int CBilDlg::OnCtrlQueryChange(const PCtrlNotify& n) {
    CDocTempl* worksheet = GetTemplate();
    if (!worksheet) return 0;
    if (!CBokslutBaseDialog::OnCtrlQueryChange(n)) return 0;
    if (worksheet->m_Status.m_nStatus == CStatus::kKlar) {
        if (MessageQuestion(kUnmarkDoneQuestion, MB_OKCANCEL | MB_ICONQUESTION) == IDOK) worksheet->m_Status.SetIngen();
    }
    return worksheet->m_Status.m_nStatus == CStatus::kKlar ? 0 : 1;
}

int CBilDlg::OnCtrlChanged(const PCtrlNotify&) {
    // Stays set through the commit, so a note the subclass then sets is asked about when another
    // window is activated.
    m_bNotePending = true;
    return 1;
}

int CBilDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    if (g_storingCommit) return 1;
    const ScopedValue storing(g_storingCommit, true);
    (void)CBokslutBaseDialog::OnCtrlCommitted(n);
    // The old note goes before the hook runs, so a note the hook sets stays.
    SetNoteText(CString());
    QPointer<CBilDlg> self(this);
    OnCtrlCommittedId(n.id);
    if (!self) return 1;
    if (CSamtrakData* group = GetSamtrakData()) group->SetModified(1);
    return 1;
}

void CBilDlg::OnCtrlFocused(QWidget* ctrl, int id) {
    if (m_host && ctrl) m_host->ScrollIntoView(QRect(ctrl->mapTo(this, QPoint(0, 0)), ctrl->size()));
    CBokslutBaseDialog::OnCtrlFocused(ctrl, id);
}

void CBilDlg::OnBeforeContextMenu() {
    CBokslutBaseDialog::OnBeforeContextMenu();
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    if (menu->GetCommandCount() < CRButtonMenu::kMaxCommands) menu->AddCommand("&Skriv ut", ID_PRINT_WORKSHEET, true, this);
    if (menu->GetCommandCount() < CRButtonMenu::kMaxCommands) menu->AddCommand("Stäng", IDC_VIEW_CLOSE, true, this);
}

void CBilDlg::LayoutGrids(const int* ids, int count, int minWidth) {
    if (!ids || count <= 0 || count > kMaxStackedCtrls) return;
    std::vector<QWidget*> ctrls;
    // All controls are looked up before one is moved: a missing id leaves the layout as it was.
    for (int i = 0; i < count; ++i) {
        QWidget* ctrl = GetDlgItem(ids[i]);
        if (!ctrl) return;
        ctrls.push_back(ctrl);
    }
    std::vector<QRect> before;
    for (QWidget* ctrl : ctrls) before.push_back(ctrl->geometry());
    int previousBottom = 0;
    for (int i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(i);
        const int asked = GetCtrlHeight(ids[i]);
        const int height = asked > 0 ? asked + kStackedCtrlExtra : 0;
        // The gap comes from the old geometry. Controls at top 10, height 50 and top 70, height 40
        // have a gap of 10; asked heights 80 and 0 give heights 85 and 0, tops 10 and 95 + 10 =
        // 105. A hidden control thus keeps its gap.
        const int top = i == 0 ? before[0].top() : previousBottom + (before[k].top() - (before[k - 1].top() + before[k - 1].height()));
        ctrls[k]->setGeometry(before[k].left(), top, before[k].width(), height);
        ctrls[k]->setVisible(asked > 0);
        previousBottom = top + height;
    }
    const QRect& last = before.back();
    // Negative when the stack shrinks: in the example above 105 - 110 = -5.
    const int grow = previousBottom - (last.top() + last.height());
    const int newWidth = std::max(minWidth == -1 ? width() : minWidth, width());
    // Old size limits would clamp the resize.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(newWidth, height() + grow);
    if (m_host) {
        if (CScrollCtrl* scroll = m_host->GetScrollCtrl()) scroll->UpdateScrollRanges();
        m_host->PositionChild();
    }
}
