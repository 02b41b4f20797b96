/*
 * Hosts the annual-report dialog in a child window of the main window and passes commands on to
 * it. A frame command enters through the dialog's OnFrameCommand, goes to OnCommand of the CArMDI
 * hosting it, and comes back as a call of one of the dialog's operations; command states take the
 * same way through OnUpdateCommand. The dialog comes from the registered maker, which is read when
 * a window is constructed, so a later registration leaves open windows as they are. InstallArFrame
 * connects all this to the shell's hooks.
 */
#include "annualreport/frame/ArMDI.h"

#include <algorithm>

#include <QApplication>
#include <QMdiArea>
#include <QStyle>

#include "annualreport/frame/ArReviewDlg.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameIcons.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/dialog/DlgTemplate.h"

namespace {

// A static inside a function is built at its first use, so a maker can be registered during static
// initialisation, whatever order the source files are initialised in.
ArEditorMaker& ArFrameMakerSlot() {
    static ArEditorMaker maker;
    return maker;
}

}  // namespace

// ---------------------------------------------------------------------------
// The seam

CArEditorDlg::CArEditorDlg(const DlgTemplate& dlgTemplate, CBaseMDI* host)
    : CMDIDialog(dlgTemplate, host), m_template(dlgTemplate) {}

CArEditorDlg::~CArEditorDlg() = default;

// Under a host that is not a CArMDI, or without one, the cast gives null and the command is
// reported as not taken.
bool CArEditorDlg::OnFrameCommand(int id) {
    auto* frame = dynamic_cast<CArMDI*>(GetHost());
    return frame && frame->OnCommand(id);
}

bool CArEditorDlg::OnUpdateFrameCommand(CCmdUI& ui) {
    auto* frame = dynamic_cast<CArMDI*>(GetHost());
    return frame && frame->OnUpdateCommand(ui);
}

void SetArEditorMaker(ArEditorMaker maker) { ArFrameMakerSlot() = std::move(maker); }

const ArEditorMaker& GetArEditorMaker() { return ArFrameMakerSlot(); }

// ---------------------------------------------------------------------------
// CArMDI

CArMDI::CArMDI(bool maximised) {
    // Qt deletes the window once it has closed, so a pointer to it must not be kept beyond that;
    // FindArWindow looks it up afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    if (CMainFrame* frame = CMainFrame::Get(); frame && frame->MdiArea())
        m_activation = connect(frame->MdiArea(), &QMdiArea::subWindowActivated, this,
                               [this](QMdiSubWindow* window) { OnActivated(window == this); });
    const ArEditorMaker& maker = GetArEditorMaker();
    CArEditorDlg* dialog = maker ? maker(*this) : new CArReviewDlg(this);
    // A maker may return null. m_created then stays false, and the caller has to check IsCreated,
    // as InstallArFrame does.
    if (!dialog) return;
    // The child window has to exist before the dialog is created in it. If either step fails the
    // dialog is deleted here, and m_created stays false so that the creator can delete the window
    // as well.
    if (!CreateMDIChild(kAnnualReportWindowKind, kIdArWindowTitle, MakeCommandIcon(ID_ANNUAL_REPORT), maximised) ||
        !dialog->CreateInHost(dialog->GetEditorTemplate())) {
        delete dialog;
        return;
    }
    m_created = true;
    // A window beside others opens at the dialog's own size.
    if (!maximised) {
        const DlgTemplate& shape = dialog->GetEditorTemplate();
        // The template's size is in dialog units, which depend on the font, so the dialog's own
        // font is used for the conversion. The margins and the title bar are added because resize
        // sets the outer size of the window.
        const DlgUnits units(dialog->font());
        const QMargins frameMargins = contentsMargins();
        const int titleHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        QSize size(units.ToPixelsX(shape.cx) + frameMargins.left() + frameMargins.right(),
                   units.ToPixelsY(shape.cy) + frameMargins.top() + frameMargins.bottom() + titleHeight);
        // Never beyond the main window's area, where the frame's own edge and
        // buttons would be out of reach; the dialog's layout rules and its
        // scroll bars take care of the rest.
        if (CMainFrame* frame = CMainFrame::Get(); frame && frame->MdiArea()) {
            const QSize room = frame->MdiArea()->viewport()->size();
            resize(size.boundedTo(room));
            // The inner max keeps the upper bound from falling below 0, which std::clamp does not
            // allow. With a room 800 wide and a window 600 wide, x may lie between 0 and 200, so
            // 350 becomes 200.
            move(std::clamp(x(), 0, std::max(0, room.width() - width())),
                 std::clamp(y(), 0, std::max(0, room.height() - height())));
        } else {
            resize(size);
        }
    }
    // The area announced the activation before the dialog was there.
    if (CMainFrame* frame = CMainFrame::Get(); frame && frame->MdiArea())
        OnActivated(frame->MdiArea()->activeSubWindow() == this);
}

CArMDI::~CArMDI() {
    // The area reports activations while the sub-window part goes.
    disconnect(m_activation);
}

// Null while no dialog is hosted; the callers here test for it before they use the result.
CArEditorDlg* CArMDI::GetEditor() const { return dynamic_cast<CArEditorDlg*>(GetHostedDialog()); }

// True means the command was taken, even if the dialog does nothing with it. The first four
// commands are translated to the numbers of the dialog's own controls; the navigation and the
// group from kArCmdBold to kArCmdDescription pass on their number unchanged.
bool CArMDI::OnCommand(int id) {
    CArEditorDlg* dlg = GetEditor();
    if (!dlg) return false;
    switch (id) {
    case kArCmdCreate: dlg->OnEditorCommand(kArDlgCreate); return true;
    case kArCmdChange: dlg->OnEditorCommand(kArDlgChange); return true;
    case kArCmdDelete: dlg->OnEditorCommand(kArDlgDelete); return true;
    case kArCmdDone: dlg->OnEditorCommand(kArDlgDone); return true;
    case kArCmdFirst:
    case kArCmdPrevious:
    case kArCmdNext:
    case kArCmdLast: dlg->NavigateDocuments(id); return true;
    case kArCmdBold:
    case kArCmdItalic:
    case kArCmdSuperscript:
    case kArCmdUnderline:
    case kArCmdBaseData:
    case kArCmdReview:
    case kArCmdDescription: dlg->OnEditorCommand(id); return true;
    case kArCmdProperties: dlg->OnEditProperties(); return true;
    // The row dialog and the cell dialog, as the editor numbers them.
    case kArCmdRowProperties: dlg->EditRowProperties(); return true;
    case kArCmdCellProperties: dlg->EditCellProperties(); return true;
    case kArCmdTextProperties: dlg->EditTextProperties(); return true;
    case kArCmdHeadingProperties: dlg->EditHeadingProperties(); return true;
    case kArCmdMatrix: OpenMatrix(); return true;
    // The answer is dropped: the command counts as taken even when the editor is hidden and no
    // message was sent.
    case kArCmdDeleteRow: (void)DeleteTableRow(); return true;
    case kArCmdInsertRow: (void)InsertTableRow(); return true;
    case kArCmdNothing: OnCommand45000(); return true;
    // Ctrl+O is taken so that nothing else opens on it.
    case kArCmdDropped: return true;
    default: return false;
    }
}

// True means the state has been set. The editor is asked first, and what it settles is left alone;
// only for the rest are the defaults below used, which also clear the check mark.
bool CArMDI::OnUpdateCommand(CCmdUI& ui) {
    // The editor decides the states it knows (a deletion needs a document).
    if (CArEditorDlg* editor = GetEditor(); editor && editor->OnUpdateCmdUI(ui)) return true;
    const int id = ui.GetId();
    switch (id) {
    case kArCmdCreate:
    case kArCmdChange:
    case kArCmdDelete: ui.Enable(true); break;
    case kArCmdFirst:
    case kArCmdPrevious:
    case kArCmdNext:
    case kArCmdLast: {
        const CArEditorDlg* dlg = GetEditor();
        bool enabled = false;
        if (dlg && dlg->HasDocumentList()) {
            // With 3 entries, selection 0 disables First and Previous, and selection 2 disables
            // Next and Last, as 2 + 1 equals the count. An empty list disables all four.
            const int count = dlg->GetDocumentCount();
            const int selection = dlg->GetDocumentSelection();
            // No selection counts as neither the first nor the last entry.
            if (id == kArCmdFirst || id == kArCmdPrevious)
                enabled = count > 0 && selection != 0;
            else
                enabled = count > 0 && selection + 1 != count;
        }
        ui.Enable(enabled);
        break;
    }
    default: return false;
    }
    ui.SetCheck(0);
    return true;
}

// Calls the dialog directly and returns its answer; 0 also stands for no dialog or a hidden one.
int CArMDI::DeleteTableRow() {
    CArEditorDlg* dlg = GetEditor();
    return dlg && dlg->IsEditorVisible() ? dlg->OnTableRowMessage(kArMsgDeleteTableRow) : 0;
}

int CArMDI::InsertTableRow() {
    CArEditorDlg* dlg = GetEditor();
    return dlg && dlg->IsEditorVisible() ? dlg->OnTableRowMessage(kArMsgInsertTableRow) : 0;
}

void CArMDI::OpenMatrix() {
    if (CArEditorDlg* dlg = GetEditor()) dlg->OpenMatrix();
}

void CArMDI::OnActivated(bool active) {
    // The area signals every activation, also a switch between two other windows. Only a change of
    // this window's own state goes on, so the pane and the focus are not touched needlessly.
    if (active == m_active) return;
    m_active = active;
    CArEditorDlg* dlg = GetEditor();
    QWidget* pane = dlg ? dlg->GetHelpPane() : nullptr;
    if (!pane) return;
    // Has to be read before the pane is shown or hidden, since afterwards the focus may already
    // have moved.
    m_focus = QApplication::focusWidget();
    // The pane describes; the window keeps the keyboard.
    pane->setAttribute(Qt::WA_ShowWithoutActivating);
    pane->setVisible(active);
    // Showing or hiding the pane may move the focus; it goes back.
    if (m_focus && QApplication::focusWidget() != m_focus) {
        m_focus->activateWindow();
        m_focus->setFocus();
    }
}

// The main window's search yields the hosted dialog, not the window around it, so the result is
// reached through GetHost. Null when no such dialog is open.
CArMDI* FindArWindow() {
    CMainFrame* frame = CMainFrame::Get();
    QWidget* window = frame ? frame->FindMDIChild(kAnnualReportWindowClass) : nullptr;
    auto* dlg = dynamic_cast<CArEditorDlg*>(window);
    return dlg ? dynamic_cast<CArMDI*>(dlg->GetHost()) : nullptr;
}

// Looks only at the active child window: an annual-report editor that is open behind another
// window keeps its editing state.
void CloseActiveArEditor() {
    CMainFrame* frame = CMainFrame::Get();
    auto* dlg = dynamic_cast<CArEditorDlg*>(frame ? frame->ActiveChildWindow() : nullptr);
    if (dlg && dynamic_cast<CArMDI*>(dlg->GetHost())) dlg->CloseEditor();
}

void InstallArFrame() {
    AnnualReportHooksState& hooks = AnnualReportHooks();
    hooks.createWindow = [](bool maximised) {
        auto* window = new CArMDI(maximised);
        // A window that was created is left to Qt, which deletes it on closing; one that failed
        // never gets that far and is deleted at once.
        if (!window->IsCreated()) delete window;
    };
    // The widget handed in is expected to be the dialog; for null or any other widget the cast
    // gives null and nothing happens.
    hooks.selectNote = [](QWidget* window, const CString& note) {
        if (auto* dlg = dynamic_cast<CArEditorDlg*>(window)) dlg->SelectNote(note);
    };
}
