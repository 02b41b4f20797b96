/*
 * Puts a dialog inside an MDI subwindow and ties the two lifetimes together. CreateMDIChild shows
 * the frame in the main window's area, and CreateInHost makes the dialog its child and registers
 * it there. A close can start at the frame (closeEvent) or at the dialog (CloseHostFrame); both
 * ask CanClose first and then meet in CloseFrame, which asks nothing itself. Commands sent to the
 * dialog are handled here when they concern closing, editing, the shortcut list or help, and
 * passed to the base class otherwise.
 */
#include "shell/views/BaseMDI.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>

#include "foundation/format/ResString.h"
#include "shell/frame/FrameIcons.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr int kFirstFrameHelpCommand = 0xE002;
constexpr int kCommandHelpOffset = 0x10000;
constexpr int kKindHelpOffset = 0x20000;
constexpr int ID_FRAME_HELP = 57670;

// The clipboard and undo commands on a plain Qt edit.
template <class Edit>
bool RunEditCommand(Edit& edit, int id) {
    switch (id) {
        case ID_EDIT_UNDO: edit.undo(); return true;
        case ID_EDIT_CUT: edit.cut(); return true;
        case ID_EDIT_COPY: edit.copy(); return true;
        case ID_EDIT_PASTE: edit.paste(); return true;
        default: return false;
    }
}

// The clipboard and undo commands on the focused window: the library's
// controls take them as menu commands.
bool SendEditCommand(QWidget* focus, int id) {
    if (!focus) return false;
    // Tested before the Qt types, since a library control may also be a QLineEdit and would then
    // miss its own command handling.
    if (dynamic_cast<CPCommandTarget*>(focus)) return SendMenuCommand(focus, id);
    if (auto* edit = qobject_cast<QLineEdit*>(focus)) return RunEditCommand(*edit, id);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(focus)) return RunEditCommand(*edit, id);
    return SendMenuCommand(focus, id);
}

bool IsEditCommand(int id) {
    return id == ID_EDIT_UNDO || id == ID_EDIT_CUT || id == ID_EDIT_COPY || id == ID_EDIT_PASTE;
}

void ShowFrameHelp(int kind) {
    if (CPApp* app = CPApp::GetApp()) {
        app->WinHelp(0, HELP_FORCEFILE);
        app->WinHelp(CBaseMDI::FrameHelpId(kind, 0), HELP_CONTEXT);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// CBaseMDI

CBaseMDI::CBaseMDI(QWidget* parent) : QMdiSubWindow(parent) {
    // An accepted close deletes the frame, so it must be made with new and not used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    setPalette(p);
}

CBaseMDI::~CBaseMDI() {
    if (CMDIDialog* hosted = m_hosted.data()) {
        // Cleared before the delete so nothing reaches the dying dialog through the frame.
        // Deleting it here, not later with the Qt children, lets its teardown run while this
        // frame's members exist.
        m_hosted = nullptr;
        delete hosted;
    }
}

int CBaseMDI::FrameHelpId(int kind, int trackedCommand) {
    // A command of 0xE002 gives 0x1E002. With no tracked command, kind 5 gives 0x20005.
    if (trackedCommand >= kFirstFrameHelpCommand) return trackedCommand + kCommandHelpOffset;
    return kind + kKindHelpOffset;
}

bool CBaseMDI::CreateMDIChild(int kind, unsigned titleId, const QIcon& icon, bool maximised) {
    m_nKind = kind;
    m_hosted = nullptr;
    CMainFrame* main = CMainFrame::Get();
    // On false the frame was neither added nor shown, though its kind is already set.
    if (!main || !main->MdiArea()) return false;
    setWindowTitle(ToQString(LoadResString(titleId)));
    setWindowIcon(icon.isNull() ? MakeProgramIcon() : icon);
    main->MdiArea()->addSubWindow(this);
    if (maximised) {
        showMaximized();
    } else {
        show();
    }
    return true;
}

void CBaseMDI::SetHostedDialog(CMDIDialog* dialog) {
    m_hosted = dialog;
    if (dialog) setWidget(dialog);
}

void CBaseMDI::CloseFrame() {
    if (CMDIDialog* hosted = m_hosted.data()) {
        // Cleared first, so a close or focus event arriving during the teardown finds no dialog.
        m_hosted = nullptr;
        if (hosted->IsWindowCreated()) hosted->DestroyWindow();
        setWidget(nullptr);
        // Deletion waits for the event loop, because the call may come from the dialog's own
        // CloseHostFrame.
        hosted->deleteLater();
    }
    // Makes the closeEvent that close() raises skip the question and not call CloseFrame again.
    m_closing = true;
    (void)close();
}

void CBaseMDI::closeEvent(QCloseEvent* event) {
    if (!m_closing) {
        // A refusal keeps frame and dialog as they were.
        if (m_hosted && m_hosted->CanClose() == kQueryCloseKeep) {
            event->ignore();
            return;
        }
        CloseFrame();
        // CloseFrame closed the frame again; this event goes through too.
    }
    QMdiSubWindow::closeEvent(event);
}

void CBaseMDI::focusInEvent(QFocusEvent* event) {
    QMdiSubWindow::focusInEvent(event);
    // The first focus is passed on even when the dialog is not yet visible; later ones need a
    // created, visible dialog.
    if (m_hosted && ((m_hosted->IsWindowCreated() && m_hosted->isVisible()) || m_bFirstFocus)) {
        m_bFirstFocus = false;
        m_hosted->OnSetFocusHook();
    }
}

void CBaseMDI::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out; F1 with Shift, Ctrl or Alt is not taken as help.
    if (event->key() == Qt::Key_F1 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        ShowFrameHelp(m_nKind);
        return;
    }
    QMdiSubWindow::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// CMDIDialog

CMDIDialog::CMDIDialog(const DlgTemplate& dlgTemplate, CBaseMDI* host, void* data)
    : CBaseDialog2(dlgTemplate, nullptr), m_host(host), m_data(data) {
    SetModeFlags(GetModeFlags() | PDM_IN_MDI_CHILD);
}

CMDIDialog::~CMDIDialog() {
    // Done here because, once this destructor ends, virtual calls no longer reach CMDIDialog's
    // overrides.
    if (IsWindowCreated()) DestroyWindow();
}

bool CMDIDialog::CreateInHost(const DlgTemplate& dlgTemplate) {
    if (!m_host) return false;
    SetTemplate(dlgTemplate);
    setParent(m_host, Qt::Widget);
    // Registered before Create, so if that fails the frame still holds the dialog and deletes it
    // with itself.
    m_host->SetHostedDialog(this);
    if (!Create()) return false;
    // The frame's own background is the window colour; the dialog over it
    // keeps the dialog colour of every other dialog (with the default
    // colours a dialog takes its parent's).
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    setPalette(colours);
    setAutoFillBackground(true);
    // The frame sizes the dialog.
    setMinimumSize(0, 0);
    // Lifts the size limits so the dialog can follow the frame when it is resized or maximised.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return true;
}

bool CMDIDialog::OnInitDialog() {
    (void)CBaseDialog2::OnInitDialog();
    return true;
}

void CMDIDialog::CloseHostFrame() {
    if (CanClose() == kQueryCloseKeep) return;
    // The question has been answered above, and CloseFrame does not repeat it.
    if (m_host) m_host->CloseFrame();
}

void CMDIDialog::OnSetFocusHook() {
    // The remembered control wins; the first one is the fallback.
    if (RestoreFocusMemory()) return;
    GotoFirstCtrl();
}

bool CMDIDialog::OnCmdMsg(int id, int code) {
    if (id == IDC_MDI_CLOSE && (code == BN_CLICKED || code == 0)) {
        CloseHostFrame();
        return true;
    }
    // The result is passed on as it is: with no focused widget the command counts as not handled,
    // and the base class is not tried.
    if (code == 0 && IsEditCommand(id)) return SendEditCommand(QApplication::focusWidget(), id);
    if (code == 0 && id == ID_SHORTCUT_LIST) {
        if (CMainFrame* main = CMainFrame::Get()) main->ShowContextMenu(GetWindowKind());
        return true;
    }
    if (code == 0 && id == ID_FRAME_HELP) {
        ShowFrameHelp(GetWindowKind());
        return true;
    }
    return CBaseDialog2::OnCmdMsg(id, code);
}

bool CMDIDialog::PreTranslateKey(QKeyEvent* event) {
    // The frame's keys first, then the dialog's own rules.
    if (OfferKeyToMainFrame(*event)) return true;
    return CBaseDialog2::PreTranslateKey(event);
}

CString CMDIDialog::GetWindowClassName() const { return m_host ? m_host->GetFrameClassName() : CString("CBaseMDI"); }

// Without a host the kind is -1.
int CMDIDialog::GetWindowKind() const { return m_host ? m_host->GetKind() : -1; }
