/*
 * Opens and closes worksheet windows and keeps track of the active one. OpenWorksheetWindow nests
 * a CDlgView in a CChildFrame; the frame's state changes reach the view as OnActivateView, which
 * keeps g_activeView and the registered active view in step and lets the worksheet dialog ask its
 * leave question. A close by the user goes from the frame through OnCloseRequest to the dialog's
 * own close command, whose consent comes back as AcceptClose.
 */
#include "shell/views/DlgView.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPainter>

#include "model/documents/DocTempl.h"
#include "model/services/ShellServices.h"
#include "printroad/job/PrintHandler.h"
#include "shell/frame/FrameIcons.h"
#include "shell/group/PrintEntry.h"
#include "shell/views/BilDlg.h"
#include "shell/views/ViewDlg.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/text/QtText.h"

namespace {

QPointer<CDlgView> g_activeView;

}  // namespace

// ---------------------------------------------------------------------------
// CDlgView

CDlgView::CDlgView(CChildFrame* frame, int viewDialogId)
    : m_frame(frame), m_viewDlg(std::make_unique<CViewDlg>(this, viewDialogId)) {
    // Qt no longer erases the background, so paintEvent has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_viewDlg->setParent(this, Qt::Widget);
    (void)m_viewDlg->Create();
    m_viewDlg->move(0, 0);
    m_viewDlg->show();
}

CDlgView::~CDlgView() {
    if (GetActiveDlgView() == this) SetActiveDlgView(nullptr);
    // Emptied before the call, and already null after Close or CBilDlg::CloseWindow, so the
    // worksheet is not detached twice.
    if (CDocTempl* worksheet = std::exchange(m_worksheet, nullptr)) worksheet->DetachWindow();
    m_viewDlg.reset();
}

CBilDlg* CDlgView::GetBilDlg() const { return m_viewDlg ? m_viewDlg->GetBilDlg() : nullptr; }

CDlgView* CDlgView::GetActiveView() { return g_activeView.data(); }

void CDlgView::OnActivateView(bool activate) {
    if (activate) {
        g_activeView = this;
        SetActiveDlgView(this);
        if (CBilDlg* bil = GetBilDlg()) bil->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    if (CBilDlg* bil = GetBilDlg()) {
        // The switch cannot be refused, so the result is dropped. The scope makes QueryLeave post
        // its question, which then runs when this view is no longer the active one.
        const CViewDeactivationScope deactivating;
        (void)bil->QueryLeave(true);
    }
    // Another view may have become active first; its entry must not be cleared.
    if (g_activeView == this) g_activeView = nullptr;
    if (GetActiveDlgView() == this) SetActiveDlgView(nullptr);
}

bool CDlgView::QueryLeave() {
    CBilDlg* bil = GetBilDlg();
    return !bil || bil->QueryLeave(false);
}

bool CDlgView::OnCloseRequest() {
    CBilDlg* bil = GetBilDlg();
    if (!bil) return true;
    QPointer<CChildFrame> frame(m_frame);
    (void)bil->OnCmdMsg(IDC_VIEW_CLOSE, BN_CLICKED);
    // OnCmdMsg answers true even when the user stays, so the frame's flag tells whether
    // AcceptClose was called.
    return frame && frame->IsCloseAccepted();
}

void CDlgView::Activate() {
    CMainFrame* main = CMainFrame::Get();
    if (main && m_frame) main->MdiArea()->setActiveSubWindow(m_frame);
}

void CDlgView::ShowDocument(CDocTempl& document) {
    if (m_viewDlg) m_viewDlg->ShowTemplDialog(&document);
}

void CDlgView::Close() {
    // The document is going: nothing may reach it again.
    m_worksheet = nullptr;
    if (m_viewDlg) m_viewDlg->DestroyTemplDialog();
    if (m_frame) m_frame->AcceptClose();
}

bool CDlgView::OnFrameCommand(int id) {
    if (id == ID_SHORTCUT_LIST) {
        if (CMainFrame* main = CMainFrame::Get()) main->ShowContextMenu(kWorksheetWindowKind);
        return true;
    }
    CPDialog* dialog = m_viewDlg ? m_viewDlg->GetTemplDialog() : nullptr;
    return dialog && dialog->OnCmdMsg(id, 0);
}

bool CDlgView::OnUpdateFrameCommand(CCmdUI& ui) {
    CPDialog* dialog = m_viewDlg ? m_viewDlg->GetTemplDialog() : nullptr;
    return dialog && dialog->OnUpdateCmdUI(ui);
}

void CDlgView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_viewDlg && !isMinimized()) m_viewDlg->setGeometry(rect());
}

void CDlgView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

// ---------------------------------------------------------------------------
// CChildFrame

CChildFrame::CChildFrame(QWidget* parent) : QMdiSubWindow(parent) {
    // An accepted close deletes the frame and with it the view it holds.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(MakeProgramIcon());
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        const bool was = before.testFlag(Qt::WindowActive);
        const bool is = now.testFlag(Qt::WindowActive);
        // The signal also comes for maximising and minimising, which can leave the active flag as
        // it was.
        if (was == is) return;
        if (CDlgView* view = GetView()) view->OnActivateView(is);
    });
}

CChildFrame::~CChildFrame() = default;

CDlgView* CChildFrame::GetView() const { return dynamic_cast<CDlgView*>(widget()); }

void CChildFrame::AcceptClose() {
    m_closeAccepted = true;
    // Called from within closeEvent, by way of OnCloseRequest, the flag is enough: the outer close
    // goes on by itself.
    if (!m_inClose) (void)close();
}

// On the user's close the view is asked: OK in the question leads to AcceptClose and the close
// goes on, Cancel leaves m_closeAccepted false and the event is ignored. With the flag set
// beforehand nothing is asked here.
void CChildFrame::closeEvent(QCloseEvent* event) {
    if (!m_closeAccepted) {
        CDlgView* view = GetView();
        m_inClose = true;
        const bool agreed = !view || view->OnCloseRequest();
        m_inClose = false;
        if (!agreed && !m_closeAccepted) {
            event->ignore();
            return;
        }
        m_closeAccepted = true;
    }
    if (CDlgView* view = GetView()) {
        if (g_activeView == view) {
            // The view is deactivated by hand so that no active pointer stays on a closing window.
            view->OnActivateView(false);
        }
    }
    QMdiSubWindow::closeEvent(event);
}

// ---------------------------------------------------------------------------
// Opening

bool QueryLeaveActiveWorksheet() {
    CDlgView* view = CDlgView::GetActiveView();
    return !view || view->QueryLeave();
}

CDlgView* OpenWorksheetWindow(CDocTempl& document, int viewDialogId, const CString& title) {
    CMainFrame* main = CMainFrame::Get();
    if (!main || !main->MdiArea()) return nullptr;
    // Maximised like the window in front (or as the first window), and in
    // front itself.
    QMdiSubWindow* active = main->MdiArea()->activeSubWindow();
    const bool maximised = !active || active->isMaximized();
    auto* frame = new CChildFrame;
    auto* view = new CDlgView(frame, viewDialogId);
    frame->setWidget(view);
    frame->setWindowTitle(ToQString(title));
    view->SetWorksheet(&document);
    main->MdiArea()->addSubWindow(frame);
    // At least 640 by 420: a frame of 500 by 600 becomes 640 by 600.
    frame->resize(std::max(frame->width(), 640), std::max(frame->height(), 420));
    if (maximised) {
        frame->showMaximized();
    } else {
        frame->show();
    }
    main->MdiArea()->setActiveSubWindow(frame);
    frame->raise();
    // The focus goes into the new window now: the frame, active again after
    // the dialog that asked for the window, gives it back to the widget that
    // last had it, which would bring the window that had it back in front.
    view->setFocus(Qt::OtherFocusReason);
    return view;
}

CDocView* CWorksheetWindowHost::OpenDocumentWindow(CDocTempl& document, int dialogId, const CString& title) {
    return OpenWorksheetWindow(document, dialogId, title);
}

void CWorksheetWindowHost::SelectInDocumentTree(CDocTempl& document) { SelectDocument(document); }

void CWorksheetWindowHost::PreviewModal(std::unique_ptr<CPrintHandler> job) {
    // A job without pages opens no preview and is freed here.
    if (!job || !job->CreatePages(1, kMaxPrintPages)) return;
    ShowModalPreview(std::move(job));
}

void InstallWorksheetWindows() {
    // Static, since only its address is handed over; a second call installs the same object.
    static CWorksheetWindowHost host;
    (void)SetDocWindowHost(&host);
}
