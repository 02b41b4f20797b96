/*
 * Shows a laid-out print job in a child window of the main frame. OpenPreviewWindow creates a
 * CPreviewMDI, which hosts a CPreviewDlg; the dialog takes over the job, and the preview base it
 * inherits does the paging, zooming and printing. Output that succeeds, or the close button,
 * closes the host window and the dialog with it. The open windows share one icon through a
 * counter, and each keeps the toolbar text in step with its own activation.
 */
#include "shell/preview/PreviewMDI.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "printroad/job/PrintHandler.h"
#include "gridprint/preview/PreviewCtrl.h"
#include "shell/app/BokBaseApp.h"
#include "shell/frame/FrameCommands.h"
#include "shell/preview/PrintSelectionDlg.h"
#include "uiframework/dialog/AnchorLayout.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/PText.h"

namespace {

constexpr unsigned kIdPreviewPrintMenuText = 794;  // "Skriv ut"

// Counts the CPreviewMDI objects alive. The first one creates the icon and the last one deletes
// it, so the pointer is set exactly while the count is above zero.
int g_openPreviews = 0;
QIcon* g_previewIcon = nullptr;

// As the modal preview: the page view above; under it the page and zoom
// controls on the left and the buttons on the right.
// clang-format off
const DlgItem kPreviewWindowItems[] = {
    {IDC_PREVIEW_VIEW, DlgItemKind::ListBox, "", 7, 7, 427, 150, DIS_TABSTOP},
    {IDC_PREVIEW_PAGE_LABEL, DlgItemKind::Static, "S&ida ", 7, 165, 18, 8, 0},
    {IDC_PREVIEW_PAGE_BOX, DlgItemKind::Edit, "", 26, 163, 28, 12, DIS_TABSTOP},
    {IDC_PREVIEW_PAGE_COUNT, DlgItemKind::Static, "av X", 66, 165, 28, 8, 0},
    {IDC_PREVIEW_ZOOM_BOX, DlgItemKind::ComboBox, "", 94, 163, 50, 100, DIS_TABSTOP | DIS_EDITABLE},
    {IDC_PREVIEW_SAVE_EMF, DlgItemKind::PushButton, "Spara EMF", 148, 162, 44, 14, DIS_HIDDEN | DIS_DISABLED},
    {IDC_PREVIEW_PRINT, DlgItemKind::PushButton, "b_LC_PRINTBTN:Skriv &ut", 152, 162, 54, 14, DIS_TABSTOP},
    {IDC_PREVIEW_SELECTION, DlgItemKind::PushButton, "Ur&val ...", 209, 162, 44, 14, DIS_TABSTOP},
    {IDC_PREVIEW_PDF, DlgItemKind::PushButton, "b_LC_PDFBTN:&PDF-fil ...", 256, 162, 60, 14, DIS_TABSTOP},
    {IDC_PREVIEW_EMAIL, DlgItemKind::PushButton, "b_LC_EPOSTBTN:&E-post ...", 319, 162, 60, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "&Stäng", 384, 162, 50, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kPreviewWindowTemplate{702, "", 441, 183, DS_NOCAPTION, kPreviewWindowItems,
                                         static_cast<int>(std::size(kPreviewWindowItems))};

// The smallest window the layout keeps without scrolling (dialog units):
// the row of controls under a page area this wide and 40 high.
constexpr int kPreviewSmallestViewCx = 60;
constexpr int kPreviewSmallestCy = 71;

// The page view takes every pixel a larger window gives; the buttons keep
// to the bottom right corner, the page and zoom controls to the bottom.
const PLayoutEntry kPreviewWindowLayout[] = {
    {IDC_PREVIEW_VIEW, 1, 1},
    {IDC_PREVIEW_PRINT, -1, -1},
    {IDC_PREVIEW_SELECTION, -1, -1},
    {IDC_PREVIEW_PDF, -1, -1},
    {IDC_PREVIEW_EMAIL, -1, -1},
    {ID_HELP, -1, -1},
    {IDCANCEL, -1, -1},
    {IDC_PREVIEW_SAVE_EMF, 0, -1},
    {IDC_PREVIEW_ZOOM_BOX, 0, -1},
    {IDC_PREVIEW_PAGE_LABEL, 0, -1},
    {IDC_PREVIEW_PAGE_BOX, 0, -1},
    {IDC_PREVIEW_PAGE_COUNT, 0, -1},
    {-1, 0, 0},
};

QIcon MakePreviewIcon() {
    // When the desktop theme has no such icon, Qt returns an empty one; the window then simply has
    // no picture.
    const QIcon themed = QIcon::fromTheme(QStringLiteral("document-print-preview"));
    return themed;
}

}  // namespace

// ---------------------------------------------------------------------------
// CPreviewDlg

CPreviewDlg::CPreviewDlg(CPreviewMDI* host, CPrintHandler* job) : CMDIDialog(kPreviewWindowTemplate, host), CPreviewDlgBase(job) {}


bool CPreviewDlg::OnInitDialog() {
    const bool result = CMDIDialog::OnInitDialog();
    // The base is attached before the layout is set, and the measures are changed only after
    // SetLayoutTable has recorded them.
    InitPreview(this);
    // The frame may have sized the page already: the controls stand where
    // the template put them, so the template's size is what they are
    // measured against.
    const DlgUnits units(font());
    SetLayoutTable(kPreviewWindowLayout, units.ToPixelsX(kPreviewWindowTemplate.cx),
                   units.ToPixelsY(kPreviewWindowTemplate.cy));
    // Measured so, the page view would never be smaller than the template
    // makes it: in a window tiled beside others it would reach past the
    // window's edges and show no page, the controls under it out of
    // sight. It gives up its room down to a small page area instead, the
    // controls under it rising with it; the window scrolls only below that.
    const QSize shrink(units.ToPixelsX(kPreviewWindowTemplate.cx - kPreviewSmallestViewCx),
                       units.ToPixelsY(kPreviewWindowTemplate.cy - kPreviewSmallestCy));
    // The table ends with the id -1, so a new row must go before that one.
    for (const PLayoutEntry* row = kPreviewWindowLayout; row->id != -1; ++row) {
        int right = 0;
        int bottom = 0;
        QRect measured;
        // A row whose control the template lacks, such as ID_HELP, has no entry to adjust.
        if (!GetLayoutEntry(row->id, right, bottom, measured)) continue;
        // A positive mode marks a side that stretches, so the size is cut there and kept at 1
        // pixel or more. A negative vertical mode marks a control tied to the bottom, which is
        // moved up and keeps its size.
        if (row->hMode > 0) measured.setWidth(std::max(measured.width() - shrink.width(), 1));
        if (row->vMode > 0) measured.setHeight(std::max(measured.height() - shrink.height(), 1));
        if (row->vMode < 0) measured.translate(0, -shrink.height());
        (void)SetLayoutEntry(row->id, right, bottom, &measured, false);
    }
    // The range is worked out from the changed measures first, and then the controls are placed by
    // them; without these calls the new entries would not show.
    UpdateSizeAndScrollRange();
    ApplyLayout();
    return result;
}

// The five button objects of the preview base filter events of the real push buttons, so they are
// detached before the base class takes the window down. Each is removed from each button found, as
// Qt ignores a filter that was not installed.
void CPreviewDlg::OnDestroy() {
    for (QPushButton* button : findChildren<QPushButton*>())
        for (int i = 0; i < 5; ++i) button->removeEventFilter(&CPreviewDlgBase::GetButton(i));
    for (int i = 0; i < 5; ++i) CPreviewDlgBase::GetButton(i).Unsubclass();
    CMDIDialog::OnDestroy();
}

CPreviewDlg::~CPreviewDlg() {
    // The window goes while the preview base still lives.
    if (IsWindowCreated()) DestroyWindow();
}

void CPreviewDlg::CloseWhenDone(bool done) {
    if (done) CloseHostFrame();
}

bool CPreviewDlg::WritePdf(bool email) {
    // Without a CBokBaseApp the folder stays empty and SaveAsPdf is called with that.
    CString folder;
    if (auto* app = dynamic_cast<CBokBaseApp*>(GetAppSupport())) folder = app->GetDataDocumentsFolder();
    return GetJob().SaveAsPdf(email, true, &folder, nullptr, false);
}

bool CPreviewDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED || code == 0) {
        switch (id) {
        case IDC_PREVIEW_PRINT: {
            // The range runs from page 0 to INT_MAX with odd and even pages both on, so that it
            // spans the whole job whatever its length. Only the number of copies comes from the
            // dialog.
            CPrintRange range;
            range.first = 0;
            range.last = INT_MAX;
            range.copies = m_copies;
            range.oddPages = 1;
            range.evenPages = 1;
            CloseWhenDone(OnPrint(&range));
            return true;
        }
        case IDC_PREVIEW_SELECTION: CloseWhenDone(OnPrintSelection()); return true;
        case IDC_PREVIEW_PDF: CloseWhenDone(WritePdf(false)); return true;
        case IDC_PREVIEW_EMAIL: CloseWhenDone(WritePdf(true)); return true;
        // The close button has to close the frame around the dialog; handled by the base, the
        // command would not pass through CloseHostFrame here.
        case IDCANCEL: CloseHostFrame(); return true;
        default: break;
        }
    }
    return CMDIDialog::OnCmdMsg(id, code);
}

int CPreviewDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CMDIDialog::OnCtrlCommitted(n);
    // The base handles the commit first; then the page box and the zoom box are both passed on to
    // the preview, which tells them apart by id.
    if (n.id == IDC_PREVIEW_PAGE_BOX || n.id == IDC_PREVIEW_ZOOM_BOX) UpdateZoomBox(n.id, n.code);
    return result;
}

void CPreviewDlg::OnBeforeContextMenu() {
    CMDIDialog::OnBeforeContextMenu();
    AddPrintMenuItem(this, nullptr);
}

void CPreviewDlg::AddPrintMenuItem(QWidget*, QWidget*) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    menu->AddCommand(LoadResString(kIdPreviewPrintMenuText), IDC_PREVIEW_PRINT, true, this);
}

std::unique_ptr<CPreviewSelBaseDlg> CPreviewDlg::CreateSelectionDialog(QWidget* parent) {
    return std::make_unique<CPrintSelectionDlg>(parent);
}

int CPreviewDlg::PageCount() const { return GetJob().m_pageStore.GetPageCount(); }

int CPreviewDlg::CurrentPage() const { return GetPreview() ? GetPreview()->GetCurrentPage() : 0; }

bool CPreviewDlg::OnFrameCommand(int id) {
    CPreviewCtrlMeta* preview = GetPreview();
    if (!preview) return false;
    // Pages count from 0, so the last is PageCount() - 1. At either end OnUpdateFrameCommand greys
    // the commands that would step outside.
    const int current = preview->GetCurrentPage();
    switch (id) {
    case ID_FIRST_DOCUMENT: preview->GotoPage(0); return true;
    case ID_PREVIOUS_DOCUMENT: preview->GotoPage(current - 1); return true;
    case ID_NEXT_DOCUMENT: preview->GotoPage(current + 1); return true;
    case ID_LAST_DOCUMENT: preview->GotoPage(PageCount() - 1); return true;
    default: return false;
    }
}

bool CPreviewDlg::OnUpdateFrameCommand(CCmdUI& ui) {
    // With five pages last is 4: on page 0 the first two commands are off, on page 4 the other
    // two. An empty job gives last = -1 and current = 0, which turns all four off.
    const int current = CurrentPage();
    const int last = PageCount() - 1;
    switch (ui.GetId()) {
    case ID_FIRST_DOCUMENT:
    case ID_PREVIOUS_DOCUMENT: ui.Enable(current > 0); break;
    case ID_NEXT_DOCUMENT:
    case ID_LAST_DOCUMENT: ui.Enable(current < last); break;
    default: return false;
    }
    ui.SetCheck(0);
    return true;
}

// ---------------------------------------------------------------------------
// CPreviewMDI

CPreviewMDI::CPreviewMDI(std::unique_ptr<CPrintHandler> job, bool maximised) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The icon must exist before CreateMDIChild below dereferences it.
    if (g_openPreviews == 0) g_previewIcon = new QIcon(MakePreviewIcon());
    ++g_openPreviews;
    if (CMainFrame* frame = CMainFrame::Get(); frame && frame->MdiArea()) {
        // The window active before this one is remembered, so that closeEvent can return to it.
        m_origin = frame->MdiArea()->activeSubWindow();
        // The connection has this window as its context, so Qt drops it when the window is
        // destroyed. A window clears the label only if it had set it, which keeps several open
        // previews from wiping each other's text.
        connect(frame->MdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
            if (window == this)
                ShowTitleLabel(true);
            else if (m_active)
                ShowTitleLabel(false);
        });
    }
    // The job passes to the dialog here. If either creation step fails, the dialog is deleted and
    // m_created is not set, which tells OpenPreviewWindow to delete the window as well.
    auto* dialog = new CPreviewDlg(this, job.release());
    if (!CreateMDIChild(kPreviewWindowKind, kIdPreviewTitle, *g_previewIcon, maximised) ||
        !dialog->CreateInHost(kPreviewWindowTemplate)) {
        delete dialog;
        return;
    }
    m_created = true;
}

CPreviewMDI::~CPreviewMDI() {
    // A window that goes while its label is showing clears the text itself.
    if (m_active) {
        if (CMainFrame* frame = CMainFrame::Get(); frame && frame->ToolbarText()) {
            const int size = frame->ToolbarText()->font().pointSize();
            frame->ToolbarText()->SetText(FormatString("{fss%db: }", size));
            frame->ToolbarText()->repaint();
        }
    }
    if (--g_openPreviews == 0) {
        delete g_previewIcon;
        g_previewIcon = nullptr;
    }
}

void CPreviewMDI::closeEvent(QCloseEvent* event) {
    QMdiArea* area = mdiArea();
    // This is read before the base handles the event, because closing can move the activation to
    // another window.
    const bool wasActive = area && area->activeSubWindow() == this;
    CBaseMDI::closeEvent(event);
    // Focus returns to the origin only if the close was accepted, this window was the active one,
    // and the origin is another window that is still visible. Otherwise Qt's own choice stands.
    if (!event->isAccepted() || !wasActive || !m_origin || m_origin == this || !m_origin->isVisible()) return;
    area->setActiveSubWindow(m_origin);
}

CPreviewDlg* CPreviewMDI::GetPreviewDialog() const { return dynamic_cast<CPreviewDlg*>(GetHostedDialog()); }

int CPreviewMDI::OpenCount() { return g_openPreviews; }

bool CPreviewMDI::HasSharedIcon() { return g_previewIcon != nullptr; }

void CPreviewMDI::ShowTitleLabel(bool active) {
    // The state is recorded even when the toolbar text is missing or hidden, since later
    // activations and the destructor depend on it.
    m_active = active;
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !frame->ToolbarText() || !frame->ToolbarText()->isVisible()) return;
    const int size = frame->ToolbarText()->font().pointSize();
    frame->ToolbarText()->SetText(
        FormatString("{fss%db: %s}", size, active ? LoadResString(kIdPreviewTitle).c_str() : ""));
    frame->ToolbarText()->repaint();
}

CPreviewMDI* OpenPreviewWindow(std::unique_ptr<CPrintHandler> job) {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !frame->MdiArea() || !job) return nullptr;
    const QMdiSubWindow* active = frame->MdiArea()->activeSubWindow();
    // The new window follows the active one: maximised if that is, and also when no window is
    // active.
    const bool maximised = !active || active->isMaximized();
    auto* window = new CPreviewMDI(std::move(job), maximised);
    if (!window->IsCreated()) {
        delete window;
        return nullptr;
    }
    // The window deletes itself on closing, so the caller must not delete it.
    return window;
}
