/*
 * Shows an existing dialog inside a modal frame by making it a child widget, taking over its size
 * and title, and passing Enter, Cancel and size changes on to it. The contained dialog is held
 * through a QPointer, so each use first checks that it still exists. OnDestroy releases it again,
 * since the frame does not own it.
 */
#include "shell/dialogs/ModalContainerDlg.h"

#include "uiframework/text/QtText.h"

namespace {

const DlgTemplate kContainerTemplate{CModalContainerDlg::kTemplateId, "", 40, 20, 0, nullptr, 0};

}  // namespace

CModalContainerDlg::CModalContainerDlg(CPDialog& contained)
    : CBaseDialog(kContainerTemplate, nullptr), m_contained(&contained) {
    contained.SetModeFlags(contained.GetModeFlags() | kDialogBoundToParent);
}

CModalContainerDlg::~CModalContainerDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

bool CModalContainerDlg::OnInitDialog() {
    (void)CBaseDialog::OnInitDialog();
    if (!m_contained) return true;
    m_contained->setParent(this, Qt::Widget);
    // When creation fails, the frame keeps its own size and caption.
    if (!m_contained->Create()) return true;
    m_contained->move(0, 0);
    m_contained->show();
    const QSize size = m_contained->size();
    if (IsResizable()) {
        resize(size);
    } else {
        setFixedSize(size);
    }
    CString caption;
    if (QWidget* title = m_contained->GetDlgItem(IDC_TITLETEXT)) {
        caption = m_contained->GetItemText(IDC_TITLETEXT);
        title->hide();
    }
    setWindowTitle(ToQString(caption));
    CenterWindow();
    return true;
}

void CModalContainerDlg::OnDestroy() {
    // The contained window goes first; clearing the parent then keeps Qt from deleting the dialog
    // along with the frame.
    if (m_contained && m_contained->IsWindowCreated()) m_contained->DestroyWindow();
    if (m_contained) {
        m_contained->hide();
        m_contained->setParent(nullptr);
    }
    CBaseDialog::OnDestroy();
}

void CModalContainerDlg::OnSize(int type, int cx, int cy) {
    if (IsResizable() && m_contained && m_contained->IsWindowCreated()) m_contained->setGeometry(0, 0, cx, cy);
    CBaseDialog::OnSize(type, cx, cy);
}

void CModalContainerDlg::OnEnterKey() {
    if (m_contained) m_contained->OnEnterKey();
}

void CModalContainerDlg::OnCancel() {
    if (!m_contained) {
        EndContainer();
        return;
    }
    // The contained dialog's cancel handling may delete this frame, so the guard is tested before
    // any member is touched.
    QPointer<CModalContainerDlg> self(this);
    m_contained->OnCancel();
    // A contained dialog that closed itself takes the frame with it.
    if (self && IsWindowCreated() && m_contained && !m_contained->isVisible()) EndContainer();
}

void CModalContainerDlg::EndContainer() {
    if (IsPage()) {
        PostEscape(GetOwner());
        return;
    }
    CPDialog::OnCancel();
}
