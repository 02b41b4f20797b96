/*
 * Adds change tracking, focus movement, context help and result passing to the base dialog. A key
 * press goes to the base class first, then F1 becomes help, and the rest is offered to the main
 * frame. The help key and the help buttons both end in OnCommandHelp, which takes its topic from
 * GetHelpId. A dialog bound to a parent does not end itself: EndDialog hands the result upwards.
 */
#include "shell/dialogs/BaseDialog2.h"

#include <QApplication>

#include "shell/app/App.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/PMessageBox.h"

namespace {

constexpr int kDialogHelpOffset = 0x20000;
constexpr int kControlHelpFactor = 0x10000;

}  // namespace

bool IsKeyOfferedToFrame(int key, Qt::KeyboardModifiers modifiers) {
    // The test is on the exact set of Ctrl, Shift and Alt, with the keypad bit masked out.
    // Ctrl+Shift+Z leaves Ctrl and Shift, matches neither case below and is offered to the frame.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (held == Qt::ControlModifier &&
        (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X || key == Qt::Key_Z))
        return false;
    if (held == Qt::AltModifier && key == Qt::Key_Backspace) return false;
    return true;
}

bool OfferKeyToMainFrame(const QKeyEvent& event) {
    if (!IsKeyOfferedToFrame(event.key(), event.modifiers())) return false;
    CMainFrame* frame = CMainFrame::Get();
    return frame && frame->TranslateAcceleratorKey(event.key(), event.modifiers() & ~Qt::KeypadModifier);
}

CBaseDialog2::CBaseDialog2(const DlgTemplate& dlgTemplate, QWidget* parent)
    : CBaseDialog(dlgTemplate, parent), m_nHelpBase(dlgTemplate.id) {}

CBaseDialog2::~CBaseDialog2() {
    // Done while this class's members and overrides still exist; virtual calls made from the base
    // destructor would no longer reach them.
    if (IsWindowCreated()) DestroyWindow();
}

bool CBaseDialog2::OnInitDialog() {
    (void)CBaseDialog::OnInitDialog();
    m_bModified = false;
    m_bCancelQuestion = false;
    if (QWidget* title = GetDlgItem(IDC_TITLETEXT)) {
        m_strTitle = GetItemText(IDC_TITLETEXT);
        title->hide();
    }
    return false;
}

bool CBaseDialog2::PreTranslateKey(QKeyEvent* event) {
    if (CBaseDialog::PreTranslateKey(event)) return true;
    // The frame's help key asks for the help of the dialog in front.
    const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Shift is not in the mask, so Shift+F1 asks for help too.
    if (event->key() == Qt::Key_F1 && held == Qt::NoModifier) return OnCommandHelp();
    return OfferKeyToMainFrame(*event);
}

bool CBaseDialog2::OnCmdMsg(int id, int code) {
    switch (id) {
        case ID_DIALOG_HELP:
        case ID_HELP:
            if (code != BN_CLICKED) break;
            return OnCommandHelp();
        case ID_NEXT_CONTROL:
        case ID_PREVIOUS_CONTROL:
            if (code != 0) break;
            MoveToNextTabItem(id == ID_PREVIOUS_CONTROL);
            return true;
        default: break;
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

void CBaseDialog2::MoveToNextTabItem(bool previous) {
    std::vector<QWidget*> ctrls = GetCtrls();
    if (previous) std::reverse(ctrls.begin(), ctrls.end());
    QWidget* focus = CtrlFromWidget(GetFocusWidget());
    // Without a focused control the search accepts the first usable one. If the focused control is
    // not in the list, this stays false and the focus ends on the dialog itself.
    bool passed = focus == nullptr;
    for (QWidget* ctrl : ctrls) {
        if (!ctrl) continue;
        if (!passed) {
            passed = ctrl == focus;
            continue;
        }
        if (ctrl->isVisible() && ctrl->isEnabled() && (ctrl->focusPolicy() & Qt::TabFocus)) {
            NextDlgCtl(ctrl);
            return;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

void CBaseDialog2::NextCtrl() {
    MoveToNextTabItem(false);
    const bool shift = (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
    QWidget* now = QApplication::focusWidget();
    // Focus on a control inside the dialog means the move found a tab stop. Otherwise the end was
    // reached, and the focus wraps only when the subclass names two different edge controls.
    if (shift || (now && isAncestorOf(now) && now != this)) return;
    QWidget* first = GetEdgeCtrl(false);
    if (first && first != GetEdgeCtrl(true)) first->setFocus(Qt::TabFocusReason);
}

void CBaseDialog2::OnCancel() {
    if (IsPage()) {
        // The Escape is posted, so the owner handles it after this page's own cancel and
        // AfterCancel have run.
        PostEscape(GetOwner());
        CPDialog2::OnCancel();
    } else {
        CPDialog2::OnCancel();
    }
    AfterCancel();
}

int CBaseDialog2::EndDialog(int result) {
    if (IsBoundToParent()) {
        auto* parent = dynamic_cast<CPDialog*>(parentWidget());
        if (!parent) return 0;
        // A parent of this class may be bound as well, so the result climbs until it meets a
        // dialog that ends itself.
        if (auto* parent2 = dynamic_cast<CBaseDialog2*>(parent)) return parent2->EndDialog(result);
        parent->EndDialog(result);
        return result;
    }
    CPDialog2::EndDialog(result);
    return result;
}

int CBaseDialog2::OnCtrlChanged(const PCtrlNotify& n) {
    m_bModified = true;
    if (IsPage() && GetOwner()) (void)GetOwner()->OnChangedNotify(n.id, 0);
    return CBaseDialog::OnCtrlChanged(n);
}

// Template id 100 gives 100 + 131072 = 131172. With control help and control 1414 focused it gives
// 1414 + 100 x 65536 = 6555014; no focused control counts as id 0. Template ids must stay below
// 32768 there, or the product overflows an int.
int CBaseDialog2::GetHelpId() const {
    if (UsesControlHelp()) {
        QWidget* focus = CtrlFromWidget(GetFocusWidget());
        const int id = focus ? GetCtrlIdOf(focus) : 0;
        return id + m_nHelpBase * kControlHelpFactor;
    }
    return m_nHelpBase + kDialogHelpOffset;
}

bool CBaseDialog2::OnCommandHelp() {
    CPApp* app = CPApp::GetApp();
    if (!app) return true;
    if (UsesControlHelp()) {
        app->WinHelp(GetHelpId(), kHelpContextPopup);
        return true;
    }
    app->WinHelp(0, HELP_FORCEFILE);
    app->WinHelp(GetHelpId(), HELP_CONTEXT);
    return true;
}
