/*
 * Replaces product name placeholders in dialog texts, guards edits with the group's lock, and
 * builds a toolbar for dialogs that want one. The names are put in at the start of initialisation,
 * before the base class reads any text. The toolbar is added later, on request, to a window that
 * already exists: its buttons send their ids through OnCommand, and the controls and the dialog's
 * height are adjusted to make room.
 */
#include "shell/dialogs/BokslutBaseDialog.h"

#include <QAction>
#include <QToolBar>

#include "foundation/format/ResString.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameIcons.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr int kToolButtonSize = 26;
constexpr int kToolImageSize = 19;
constexpr int kToolBarHeight = 32;
constexpr int kToolTipLimit = 80;
// The toolbar's buttons; 0 a separator.
constexpr int kToolDialogButtons[] = {64126, 64127, 64128, 0, 64129, 64130, 64131, 64132, 0, 64134, 0, 57670};

}  // namespace

CString SubstituteProductNameText(const CString& text) {
    return SubstituteClientProgramName(text, StartKHAppData().m_productName);
}

// ---------------------------------------------------------------------------
// CBokslutBaseDialog

CBokslutBaseDialog::CBokslutBaseDialog(const DlgTemplate& dlgTemplate, QWidget* parent)
    : CBaseDialog2(dlgTemplate, parent) {}

CBokslutBaseDialog::~CBokslutBaseDialog() {
    if (IsWindowCreated()) DestroyWindow();
}

void CBokslutBaseDialog::SubstituteProductNames() {
    const CString caption = SubstituteProductNameText(FromQString(windowTitle()));
    // A bound dialog sits inside its parent, so the parent's title bar is the one to carry the
    // caption.
    QWidget* captionOwner = IsBoundToParent() && parentWidget() ? parentWidget() : this;
    captionOwner->setWindowTitle(ToQString(caption));
    for (QWidget* ctrl : GetCtrls()) {
        if (!ctrl || ctrl->parentWidget() != this) continue;
        const CString text = GetWindowText(ctrl);
        if (text.Find('#') < 0) continue;
        SetWindowText(ctrl, SubstituteProductNameText(text));
    }
}

bool CBokslutBaseDialog::OnInitDialog() {
    // Must come before the base initialisation, which copies the text of IDC_TITLETEXT into the
    // title; in the other order the title would keep its placeholders.
    SubstituteProductNames();
    return CBaseDialog2::OnInitDialog();
}

int CBokslutBaseDialog::OnCtrlQueryChange(const PCtrlNotify&) {
    CSamtrakData* group = GetSamtrakData();
    // The lock is asked only for an open group; 0 refuses the change and 1 lets it through.
    if (!group || !group->m_bOpen) return 0;
    return group->QueryUnlock(m_bArsredovisning != 0) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// CPToolDialog

CPToolDialog::CPToolDialog(const DlgTemplate& dlgTemplate, QWidget* parent) : CBokslutBaseDialog(dlgTemplate, parent) {}

CPToolDialog::~CPToolDialog() {
    if (IsWindowCreated()) DestroyWindow();
}

void CPToolDialog::OnDestroy() {
    // Deleting the bar also takes it out of the dialog's children, so Qt does not delete it again.
    // The null pointer lets CreateToolBar build a new bar for a later window.
    delete m_toolBar;
    m_toolBar = nullptr;
    CBokslutBaseDialog::OnDestroy();
}

CString CPToolDialog::ToolTipOfCommand(int id) {
    const CString text = LoadResString(static_cast<unsigned>(id));
    const int lineBreak = text.Find('\n');
    // A command string holds two parts: "Save the file\nSave" gives the tooltip "Save", while the
    // part before the break becomes the button's text and status tip.
    if (lineBreak < 0) return CString();
    return text.Mid(lineBreak + 1).Left(kToolTipLimit);
}

bool CPToolDialog::CreateToolBar() {
    // A repeated call reports success and stops here; going on would move the controls down and
    // grow the dialog a second time.
    if (m_toolBar || !IsWindowCreated()) return m_toolBar != nullptr;
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolDialogBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(kToolImageSize, kToolImageSize));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SetCtrlIdOf(bar, kToolBarId);
    for (int id : kToolDialogButtons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        const CString text = LoadResString(static_cast<unsigned>(id));
        const int lineBreak = text.Find('\n');
        QAction* action = bar->addAction(MakeCommandIcon(id), ToQString(lineBreak < 0 ? text : text.Left(lineBreak)));
        SetMenuCommandId(action, id);
        action->setToolTip(ToQString(ToolTipOfCommand(id)));
        action->setStatusTip(ToQString(lineBreak < 0 ? text : text.Left(lineBreak)));
        connect(action, &QAction::triggered, this, [this, id] { (void)OnCommand(id, 0, nullptr); });
        if (QWidget* button = bar->widgetForAction(action)) button->setFixedSize(kToolButtonSize, kToolButtonSize);
    }
    // The controls move down by the bar's height and the dialog grows by it.
    for (QWidget* ctrl : GetCtrls()) {
        // Only direct children are moved; deeper controls follow their own parent and would
        // otherwise shift twice.
        if (!ctrl || ctrl->parentWidget() != this) continue;
        ctrl->move(ctrl->x(), ctrl->y() + kToolBarHeight);
        const int id = GetCtrlIdOf(ctrl);
        // The stored layout position moves along, so a later layout does not pull the control back
        // under the bar. IDC_STATIC is shared by many labels and cannot single one out.
        if (id != IDC_STATIC) ShiftLayoutPosition(id, kToolBarHeight);
    }
    const QSize grown(width(), height() + kToolBarHeight);
    if (IsResizable()) {
        resize(grown);
    } else {
        // A fixed size bounds the window from both sides, so the bounds themselves must change: a
        // height of 300 becomes 332.
        setFixedSize(grown);
    }
    bar->setGeometry(0, 0, width(), kToolBarHeight);
    // Qt does not show a child added to an already visible parent until it is asked to.
    bar->show();
    m_toolBar = bar;
    return true;
}
