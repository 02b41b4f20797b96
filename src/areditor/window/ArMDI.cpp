#include "areditor/window/ArMDI.h"

#include <algorithm>

#include <QApplication>
#include <QMdiArea>
#include <QStyle>

#include "annualreport/controller/ArReportCtrl.h"
#include "model/services/ShellServices.h"
#include "shell/print/ArReportPrintouts.h"
#include "uiframework/desktop/PApp.h"
#include "areditor/window/ArDlg.h"
#include "areditor/window/ArHelpDlg.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameIcons.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/dialog/DlgTemplate.h"

// ---------------------------------------------------------------------------
// CArMDI

CArMDI::CArMDI(CMainFrame* frame, CArReportCtrl* report, bool maximised) : m_frame(frame) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The documents first: without one the window does not open at all.
    ArOfferStandardDocuments(frame, report);
    if (!report || !report->HasDocument()) return;
    if (frame && frame->MdiArea())
        m_activation = connect(frame->MdiArea(), &QMdiArea::subWindowActivated, this,
                               [this](QMdiSubWindow* window) { OnActivated(window == this); });
    auto* dialog = new CArDlg(this, report);
    if (!CreateMDIChild(kAnnualReportWindowKind, kIdArWindowTitle, MakeCommandIcon(ID_ANNUAL_REPORT), maximised) ||
        !dialog->CreateInHost(dialog->GetEditorTemplate())) {
        delete dialog;
        return;
    }
    m_created = true;
    // A window beside others opens at the dialog's own size.
    if (!maximised) {
        const DlgTemplate& shape = dialog->GetEditorTemplate();
        const DlgUnits units(dialog->font());
        const QMargins frameMargins = contentsMargins();
        const int titleHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        QSize size(units.ToPixelsX(shape.cx) + frameMargins.left() + frameMargins.right(),
                   units.ToPixelsY(shape.cy) + frameMargins.top() + frameMargins.bottom() + titleHeight);
        // Never beyond the main window's area, where the frame's own edge and
        // buttons would be out of reach; the dialog's layout rules and its
        // scroll bars take care of the rest.
        if (frame && frame->MdiArea()) {
            const QSize room = frame->MdiArea()->viewport()->size();
            resize(size.boundedTo(room));
            move(std::clamp(x(), 0, std::max(0, room.width() - width())),
                 std::clamp(y(), 0, std::max(0, room.height() - height())));
        } else {
            resize(size);
        }
    }
    // The area announced the activation before the dialog was there.
    if (frame && frame->MdiArea())
        OnActivated(frame->MdiArea()->activeSubWindow() == this);
}

CArMDI::~CArMDI() {
    // The area reports activations while the sub-window part goes.
    disconnect(m_activation);
}

CArDlg* CArMDI::GetEditor() const { return dynamic_cast<CArDlg*>(GetHostedDialog()); }

bool CArMDI::OnCommand(int id) {
    CArDlg* dlg = GetEditor();
    if (!dlg) return false;
    switch (id) {
    case kArCmdCreate: dlg->OnEditorCommand(kArDlgCreate); return true;
    case kArCmdChange: dlg->OnEditorCommand(kArDlgChange); return true;
    case kArCmdDelete: dlg->OnEditorCommand(kArDlgDelete); return true;
    case kArCmdDone: dlg->OnEditorCommand(kArDlgDone); return true;
    case kArCmdFirst:
    case kArCmdPrevious:
    case kArCmdNext:
    case kArCmdLast: dlg->GoToDocument(id); return true;
    case kArCmdBold:
    case kArCmdItalic:
    case kArCmdSuperscript:
    case kArCmdUnderline:
    case kArCmdBaseData:
    case kArCmdReview:
    case kArCmdDescription: dlg->OnEditorCommand(id); return true;
    case kArCmdProperties: dlg->OnEditProperties(); return true;
    // The row dialog and the cell dialog, as the editor numbers them.
    case kArCmdRowProperties: dlg->OpenRowDialog(); return true;
    case kArCmdCellProperties: dlg->OpenCellDialog(); return true;
    case kArCmdTextProperties: dlg->EditTextProperties(); return true;
    case kArCmdHeadingProperties: dlg->EditHeadingProperties(); return true;
    case kArCmdMatrix: OpenMatrix(); return true;
    case kArCmdDeleteRow: (void)DeleteTableRow(); return true;
    case kArCmdInsertRow: (void)InsertTableRow(); return true;
    case kArCmdNothing: OnCommand45000(); return true;
    // Ctrl+O is taken so that nothing else opens on it.
    case kArCmdDropped: return true;
    default: return false;
    }
}

bool CArMDI::OnUpdateCommand(CCmdUI& ui) {
    CArDlg* editor = GetEditor();
    return editor && editor->OnUpdateCmdUI(ui);
}

int CArMDI::DeleteTableRow() {
    CArDlg* dlg = GetEditor();
    return dlg && dlg->isVisible() ? dlg->OnTableRowMessage(PM_AR_DELETEROW) : 0;
}

int CArMDI::InsertTableRow() {
    CArDlg* dlg = GetEditor();
    return dlg && dlg->isVisible() ? dlg->OnTableRowMessage(PM_AR_INSERTROW) : 0;
}

void CArMDI::OpenMatrix() {
    if (CArDlg* dlg = GetEditor()) dlg->OpenMatrix();
}

void CArMDI::OnActivated(bool active) {
    if (active == m_active) return;
    m_active = active;
    // The process's one description pane; none while it is closed.
    QWidget* pane = GetEditor() ? GetHelpPane() : nullptr;
    if (!pane) return;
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

CArMDI* FindArWindow(CMainFrame& frame) {
    auto* dlg = dynamic_cast<CArDlg*>(frame.FindMDIChild(kAnnualReportWindowClass));
    return dlg ? dynamic_cast<CArMDI*>(dlg->GetHost()) : nullptr;
}

void CloseActiveArEditor(CMainFrame& frame) {
    auto* dlg = dynamic_cast<CArDlg*>(frame.ActiveChildWindow());
    if (dlg && dynamic_cast<CArMDI*>(dlg->GetHost())) dlg->CloseEditor();
}

void RefreshArReview(CMainFrame& frame) {
    if (auto* dlg = dynamic_cast<CArDlg*>(frame.FindMDIChild(kAnnualReportWindowClass))) dlg->OnGroupFiguresChanged();
}

void RepaintArWindow(CMainFrame& frame) {
    QWidget* window = frame.FindMDIChild(kAnnualReportWindowClass);
    if (!window) return;
    RefreshArReview(frame);
    window->update();
}

namespace {

// The print centre's annual-report printout, which ends the editing of the
// active annual-report window before a print.
class CArWindowPrintouts : public CArPrintouts {
public:
    CArWindowPrintouts() : CArPrintouts(&OpenArReportContext) {}
    void CloseActiveEditor() override {
        if (CMainFrame* frame = CMainFrame::Get()) CloseActiveArEditor(*frame);
    }
};

}  // namespace

// The hooks are the edges of the editor: each asks for the main window and
// the open group's report when it runs, and hands them to the window.
void InstallArWindow() {
    PrintoutProviders().annualReport = std::make_shared<CArWindowPrintouts>();
    // Changed company details and period keywords send finished parts of
    // the report that show them back to "Ändrad" (the report's controller
    // does it); the open window shows them again.
    (void)SetArFieldCheckListener([](const std::vector<CString>&) {
        if (CMainFrame* frame = CMainFrame::Get()) RepaintArWindow(*frame);
    });
    // The review shows pages made from the group's figures: a change of
    // them (a voucher, a balance, a rate, the details) lays them out anew,
    // so that the review shows what a print of the moment prints.
    ShellServices().groupFiguresChanged = [] {
        if (CMainFrame* frame = CMainFrame::Get()) RefreshArReview(*frame);
    };
    AnnualReportHooksState& hooks = AnnualReportHooks();
    hooks.createWindow = [](bool maximised) {
        auto* window = new CArMDI(CMainFrame::Get(), GetArReportCtrl(), maximised);
        if (!window->IsCreated()) delete window;
    };
    hooks.selectNote = [](QWidget* window, const CString& note) {
        if (auto* dlg = dynamic_cast<CArDlg*>(window)) dlg->SelectByNoteName(note);
    };
}
