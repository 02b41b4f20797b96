/*
 * Shows one modeless help pane and feeds it text. The pane pointer and the pending text are shared
 * by the free functions here: ShowHelpPane creates the pane and, when the pending text is not
 * empty, puts it in, while SetHelpPaneText stores each new text before passing it to an open pane.
 * The pane deletes itself after its window is destroyed, so callers must not keep the pointer from
 * GetHelpPane across a close.
 */
#include "areditor/window/ArHelpDlg.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWheelEvent>

#include "annualreport/document/ReportElement.h"
#include "uiframework/dialog/AnchorLayout.h"
#include "uiframework/dialog/DlgTemplate.h"

namespace {

// clang-format off
const DlgItem kArHelpDlgItems[] = {
    {CARHelpDlg::IDC_ARHELP_TEXT, DlgItemKind::Edit, "", 0, 0, 186, 95,
     DIS_TABSTOP | DIS_MULTILINE | DIS_READONLY | DIS_VSCROLL},
};
// clang-format on
const DlgTemplate kArHelpDlgTemplate{801, "Beskrivning", 186, 95, DS_RESIZABLE, kArHelpDlgItems,
                                     static_cast<int>(std::size(kArHelpDlgItems))};

const PLayoutEntry kArHelpDlgLayout[] = {
    {CARHelpDlg::IDC_ARHELP_TEXT, 1, 1},
    {-1, 0, 0},
};

// The one pane of the process and the text it opens with.
CARHelpDlg* g_pArHelpPane = nullptr;
// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
CString& ArHelpPendingText() {
    static CString text;
    return text;
}

}  // namespace

const QColor CARHelpDlg::kBackColor(255, 255, 192);
const QColor CARHelpDlg::kTextColor(0, 0, 0);

CPARHelpEdit::CPARHelpEdit(QWidget* parent) : CPMultiEdit(parent) {}

void CPARHelpEdit::scrollContentsBy(int dx, int dy) {
    CPMultiEdit::scrollContentsBy(dx, dy);
    viewport()->update();
}

void CPARHelpEdit::wheelEvent(QWheelEvent* event) {
    CPMultiEdit::wheelEvent(event);
    // Accepted even when the text cannot scroll further; an ignored wheel event would travel on to
    // the parent widget.
    event->accept();
    viewport()->update();
}

CARHelpDlg::CARHelpDlg() : CPDialog2(kArHelpDlgTemplate, nullptr) { SetLayoutTable(kArHelpDlgLayout); }

CARHelpDlg::~CARHelpDlg() {
    // Deletion is deferred, so a new pane may already be registered by now; the comparison keeps
    // the old one from clearing it.
    if (g_pArHelpPane == this) g_pArHelpPane = nullptr;
}

bool CARHelpDlg::OnInitDialog() {
    const bool result = CPDialog2::OnInitDialog();
    m_pEdit = new CPARHelpEdit(this);
    m_pEdit->SetAutoDelete(true);
    // A failed attach leaves the dialog open without its field. GetEdit() is then null, which is
    // why its users here test it.
    if (!m_pEdit->Attach(this, IDC_ARHELP_TEXT, PEF_READONLY | PEF_TEXT)) {
        delete m_pEdit;
        m_pEdit = nullptr;
    } else {
        QPalette palette = m_pEdit->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Base, kBackColor);
            palette.setColor(group, QPalette::Text, kTextColor);
        }
        m_pEdit->setPalette(palette);
    }
    // The top right corner of the screen, keeping the size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        const QRect frame = frameGeometry();
        // QRect::right() is left + width - 1, hence the + 1: an area from 0 that is 1920 wide has
        // right() 1919, so a frame of 300 starts at 1620.
        move(avail.right() + 1 - frame.width(), avail.top());
    }
    return result;
}

void CARHelpDlg::OnCancel() { DestroyWindow(); }

void CARHelpDlg::OnDestroy() {
    CPDialog2::OnDestroy();
    m_nCreated = 0;
}

void CARHelpDlg::OnNcDestroy() {
    CPDialog2::OnNcDestroy();
    m_pEdit = nullptr;
    // Cleared before the deferred deletion, so that a ShowHelpPane call in between creates a new
    // pane instead of using this dying one.
    if (g_pArHelpPane == this) g_pArHelpPane = nullptr;
    // Later: the close may come from the pane's own event.
    deleteLater();
}

void ShowHelpPane(const CSamtrakData* group, int focus) {
    if (IsK3Group(group)) return;
    if (CARHelpDlg* pane = g_pArHelpPane) {
        if (focus) {
            pane->show();
            pane->raise();
            pane->activateWindow();
            if (pane->GetEdit()) pane->GetEdit()->setFocus();
        }
        return;
    }
    auto* pane = new CARHelpDlg;
    g_pArHelpPane = pane;
    // Set before Create() so that code running during the creation, such as OnInitDialog, already
    // reads 1.
    pane->m_nCreated = 1;
    pane->m_nCreated = pane->Create() ? 1 : 0;
    if (!pane->m_nCreated) {
        g_pArHelpPane = nullptr;
        delete pane;
        return;
    }
    if (!ArHelpPendingText().IsEmpty()) SetHelpPaneTextNow(ArHelpPendingText());
}

int SetHelpPaneText(const CString& text) {
    // Kept also while a pane is open, so that a pane opened again after the
    // user closed it shows the text of the document now being edited.
    ArHelpPendingText() = text;
    if (!g_pArHelpPane) return 0;
    SetHelpPaneTextNow(text);
    return 1;
}

void SetHelpPaneTextNow(const CString& text) {
    CARHelpDlg* pane = g_pArHelpPane;
    if (!pane) return;
    if (CPARHelpEdit* edit = pane->GetEdit()) {
        edit->SetText(text);
        edit->viewport()->update();
    }
    pane->update();
}

CARHelpDlg* GetHelpPane() { return g_pArHelpPane; }

const CString& GetHelpPanePendingText() { return ArHelpPendingText(); }
