#include "shell/preview/ModalPreviewDlg.h"

#include <iterator>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindowStateChangeEvent>

#include "foundation/format/ResString.h"
#include "printroad/job/PrintHandler.h"
#include "shell/preview/PrintSelectionDlg.h"
#include "uiframework/dialog/AnchorLayout.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

constexpr unsigned kIdPrintMenuText = 794;  // "Skriv ut"

// The page view above; under it the page and zoom controls on the left and
// the buttons on the right.
// clang-format off
const DlgItem kModalPreviewItems[] = {
    {IDC_PREVIEW_VIEW, DlgItemKind::ListBox, "", 7, 7, 423, 187, DIS_TABSTOP},
    {IDC_PREVIEW_PAGE_LABEL, DlgItemKind::Static, "S&ida ", 7, 202, 18, 8, 0},
    {IDC_PREVIEW_PAGE_BOX, DlgItemKind::Edit, "", 26, 200, 28, 12, DIS_TABSTOP},
    {IDC_PREVIEW_PAGE_COUNT, DlgItemKind::Static, "av X", 66, 202, 28, 8, 0},
    {IDC_PREVIEW_ZOOM_BOX, DlgItemKind::ComboBox, "", 94, 200, 50, 100, DIS_TABSTOP | DIS_EDITABLE},
    {IDC_PREVIEW_PRINT, DlgItemKind::PushButton, "b_LC_PRINTBTN:Skriv &ut", 148, 199, 54, 14, DIS_TABSTOP},
    {IDC_PREVIEW_SELECTION, DlgItemKind::PushButton, "Ur&val ...", 205, 199, 44, 14, DIS_TABSTOP},
    {IDC_PREVIEW_PDF, DlgItemKind::PushButton, "b_LC_PDFBTN:&PDF-fil ...", 252, 199, 60, 14, DIS_TABSTOP},
    {IDC_PREVIEW_EMAIL, DlgItemKind::PushButton, "b_LC_EPOSTBTN:&E-post ...", 315, 199, 60, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "&Stäng", 380, 199, 50, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kModalPreviewTemplate{IDD_MODAL_PREVIEW, "Förhandsgranskning", 437, 220, DS_RESIZABLE,
                                        kModalPreviewItems, static_cast<int>(std::size(kModalPreviewItems))};

// A larger window gives all its room to the page view; the buttons keep to
// the bottom right corner, the page and zoom controls to the bottom. A row
// for a control the template lacks (help) is passed over.
const PLayoutEntry kModalPreviewLayout[] = {
    {IDC_PREVIEW_VIEW, 1, 1},
    {IDC_PREVIEW_PRINT, -1, -1},
    {IDC_PREVIEW_SELECTION, -1, -1},
    {IDC_PREVIEW_PDF, -1, -1},
    {IDC_PREVIEW_EMAIL, -1, -1},
    {ID_HELP, -1, -1},
    {IDCANCEL, -1, -1},
    {IDC_PREVIEW_ZOOM_BOX, 0, -1},
    {IDC_PREVIEW_PAGE_LABEL, 0, -1},
    {IDC_PREVIEW_PAGE_BOX, 0, -1},
    {IDC_PREVIEW_PAGE_COUNT, 0, -1},
    {-1, 0, 0},
};

}  // namespace

int ModalPreviewWidth(int screenWidth) {
    if (screenWidth <= 1024) return 800;
    if (screenWidth <= 1152) return 900;
    return 1200;
}

CModalPreviewDlg::CModalPreviewDlg(CPrintHandler* job, QWidget* parent)
    : CBaseDialog(kModalPreviewTemplate, parent), CPreviewDlgBase(job) {
    // Minimising is refused; the window offers no button for it.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
}

CModalPreviewDlg::~CModalPreviewDlg() = default;

bool CModalPreviewDlg::OnInitDialog() {
    const bool result = CBaseDialog::OnInitDialog();
    InitPreview(this);
    SetLayoutTable(kModalPreviewLayout);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    SetSize(ModalPreviewWidth(screenWidth), kModalPreviewHeight);
    return result;
}

void CModalPreviewDlg::CloseWhenDone(bool done) {
    if (done) EndDialog(IDOK);
}

bool CModalPreviewDlg::WritePdf(bool email) {
    // A preview's output starts in the documents folder and reports when
    // it is done.
    CString folder;
    return GetJob().SaveAsPdf(email, true, &folder, nullptr, false);
}

bool CModalPreviewDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_PREVIEW_PRINT: CloseWhenDone(OnPrint(nullptr)); return true;
        case IDC_PREVIEW_SELECTION: CloseWhenDone(OnPrintSelection()); return true;
        case IDC_PREVIEW_PDF: CloseWhenDone(WritePdf(false)); return true;
        case IDC_PREVIEW_EMAIL: CloseWhenDone(WritePdf(true)); return true;
        default: break;
        }
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

int CModalPreviewDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CBaseDialog::OnCtrlCommitted(n);
    if (n.id == IDC_PREVIEW_PAGE_BOX || n.id == IDC_PREVIEW_ZOOM_BOX) UpdateZoomBox(n.id, n.code);
    return result;
}

void CModalPreviewDlg::OnBeforeContextMenu() {
    CBaseDialog::OnBeforeContextMenu();
    AddPrintMenuItem(this, nullptr);
}

void CModalPreviewDlg::AddPrintMenuItem(QWidget*, QWidget*) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    menu->AddCommand(LoadResString(kIdPrintMenuText), IDC_PREVIEW_PRINT, true, this);
}

bool CModalPreviewDlg::SaveZoomText(const CString&) { return true; }

CString CModalPreviewDlg::GetZoomText() { return "100%"; }

std::unique_ptr<CPreviewSelBaseDlg> CModalPreviewDlg::CreateSelectionDialog(QWidget* parent) {
    return std::make_unique<CPrintSelectionDlg>(parent);
}

void CModalPreviewDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        // Put back as it was; the window state change is swallowed.
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        QPointer<CModalPreviewDlg> self(this);
        QMetaObject::invokeMethod(
            this, [self, before] {
                if (self) self->setWindowState(before & ~Qt::WindowMinimized);
            },
            Qt::QueuedConnection);
        event->accept();
        return;
    }
    CBaseDialog::changeEvent(event);
}
