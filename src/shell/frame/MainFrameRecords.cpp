// The main frame's window, tree and record commands: the annual-report
// window (33106), the document list's keys (40803, 33220, 33221), the
// lock (33003), the table's Excel export (33045), the work-flow help
// (33044) and the annual-report template from another group (33004).
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "foundation/env/Message.h"
#include "model/data/GroupFiles.h"
#include "model/data/SamtrakData.h"
#include "model/services/GroupDialogs.h"
#include "model/services/ReportCtrl.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/DocumentTreeBar.h"
#include "shell/views/ActiveDlgView.h"
#include "uiframework/desktop/FileDialog.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PDialog.h"

namespace {

// The table windows' own command behind 33045: their Excel export.
constexpr int kTableExcelCommand = 33228;
// The help topic of the work-flow help: the command's help id.
constexpr int kWorkflowHelpContext = 0x10000 + ID_WORKFLOW_HELP;

// The MDI child that hosts the window.
QMdiSubWindow* RecordsSubWindowOf(QWidget* window) {
    // The walk begins with the window itself, so a QMdiSubWindow passed in is its own answer. A
    // null window, or one outside the MDI area, gives null, which callers must check.
    for (QWidget* w = window; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
    return nullptr;
}

// A null window fails the cast and gives an empty name, so callers need no separate test for a
// missing active window.
CString RecordsClassOf(QWidget* window) {
    const auto* child = dynamic_cast<const CFrameChild*>(window);
    return child ? child->GetWindowClassName() : CString();
}

}  // namespace

// Some commands also pass a test that looks up the service they depend on: the window hook, the
// lock dialog or the report controller factory. Being a lambda, it answers for the moment it is
// called, not for the moment of registration.
void CMainFrame::RegisterRecordHandlers() {
    AddCommandHandler(ID_ANNUAL_REPORT, [this] { OnAnnualReport(); },
                      [] { return static_cast<bool>(AnnualReportHooks().createWindow); });
    AddCommandHandler(ID_DELETE_RECORD, [this] { SendToDocumentList(IDC_DOCUMENT_DELETE); });
    AddCommandHandler(ID_LIST_KEY_P, [this] { SendToDocumentList(IDC_DOCUMENT_CREATE); });
    AddCommandHandler(ID_LIST_KEY_T, [this] { SendToDocumentList(IDC_DOCUMENT_DELETE); });
    AddCommandHandler(ID_LOCK_GROUP, [this] { OnLock(); }, [] { return GetLockDialogUi() != nullptr; });
    AddCommandHandler(ID_TABLE_TO_EXCEL, [this] { OnExportTableToExcel(); });
    AddCommandHandler(ID_WORKFLOW_HELP,
                      [this] { m_app.WinHelp(HelpDatum::Context(kWorkflowHelpContext), kHelpContext); });
    AddCommandHandler(ID_IMPORT_AR_TEMPLATE, [this] { OnImportAnnualReportTemplate(); },
                      [] { return HasReportCtrlFactory(); });
}

// True means that the window exists, whether or not a note was selected. The tree is hidden before
// the checks, so it stays hidden even when the opening is refused.
bool CMainFrame::OpenAnnualReportWindow(const CString& note) {
    if (m_treeBar) m_treeBar->hide();
    if (!GroupOps().IsGroupOpen()) return false;
    // A worksheet that refuses to be left stays active; nothing opens.
    if (!LeaveActiveDlgView()) return false;
    const AnnualReportHooksState& hooks = AnnualReportHooks();
    QWidget* window = FindMDIChild(kAnnualReportWindowClass);
    if (window) {
        // An existing window is brought forward, not created a second time.
        if (QMdiSubWindow* sub = RecordsSubWindowOf(window)) m_mdi->setActiveSubWindow(sub);
    } else {
        if (!hooks.createWindow) return false;
        const QMdiSubWindow* active = m_mdi->activeSubWindow();
        // The new window takes over the maximised state of the active one; with no active window
        // it is created unmaximised.
        hooks.createWindow(active && active->isMaximized());
        // The hook's success is judged by looking for the window afterwards.
        window = FindMDIChild(kAnnualReportWindowClass);
        if (!window) return false;
    }
    if (!note.IsEmpty() && hooks.selectNote) hooks.selectNote(window, note);
    return true;
}

void CMainFrame::OnAnnualReport() {
    if (!OpenAnnualReportWindow(CString())) return;
    UpdateAnnualReportButtons();
    RefreshAnnualReportData();
}

// The keys act only while the document list can be seen. Without the visibility test, a delete key
// could remove a document from a list the user has hidden.
void CMainFrame::SendToDocumentList(int id) {
    CBilageListDialog* dialog = GetBilageListDialog();
    if (!dialog || !m_treeBar || !m_treeBar->isVisible()) return;
    (void)dialog->OnCmdMsg(id, BN_CLICKED);
}

void CMainFrame::OnLock() {
    CSamtrakData* group = GetSamtrakData();
    // Leaving the active view is tried last, so it happens only when there is an open group to
    // lock; a view that refuses cancels the command.
    if (!GroupOps().IsGroupOpen() || !group || !LeaveActiveDlgView()) return;
    group->ShowLockDialog();
    OnUpdateFrameTitle();
}

void CMainFrame::OnExportTableToExcel() {
    QWidget* active = ActiveChildWindow();
    const CString className = RecordsClassOf(active);
    // Other windows are turned away here, so the command reaches only the two table windows.
    if (className != kCompanyTableWindowClass && className != kGroupTableWindowClass) return;
    // The window's own command handler goes first. If there is none, or it answers false, the
    // command is offered through the dialog's OnCmdMsg instead.
    if (auto* handler = dynamic_cast<CFrameCommandHandler*>(active); handler && handler->OnFrameCommand(kTableExcelCommand))
        return;
    if (auto* dialog = dynamic_cast<CPDialog*>(active)) (void)dialog->OnCmdMsg(kTableExcelCommand, 0);
}

void CMainFrame::OnImportAnnualReportTemplate() {
    CSamtrakData* group = GetSamtrakData();
    if (!GroupOps().IsGroupOpen() || !group) return;
    // The window shows the document the import replaces: it goes first
    // (one that refuses to close keeps the document as it is).
    if (QWidget* window = FindMDIChild(kAnnualReportWindowClass)) {
        QMdiSubWindow* sub = RecordsSubWindowOf(window);
        // Closing a subwindow may only hide it or leave its deletion for later. The delete below
        // makes sure that it is gone before the document is replaced.
        if (!sub || !sub->close()) return;
        delete sub;
    }
    filesys::HeldFolder bin;
    // The question is asked only when the held folder has a regular file ArDok.bin, that is, when
    // there is something to replace. Answer 1 is the first button, "OK"; any other answer leaves
    // the document alone.
    if (OpenGroupBinForRead(bin) && filesys::GetEntryTypeIn(bin, "ArDok.bin") == filesys::HeldEntryType::kFile &&
        PWarningBox("Varning: Alla nuvarande årsredovisningshandlingar kommer att ersättas. Fortsätta?", "OK;Avbryt",
                    2, 2, 0) != 1)
        return;
    const CString initial = GetTemplateFilePath("ArDok.usr");
    CPFileDialog picker(true, "*.usr", initial.c_str(), OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                        "USR-filer (*.usr)|*.usr|Alla filer (*.*)|*.*||", this);
    picker.SetTitle("Import av årsredovisningsmall");
    if (picker.DoModal() != IDOK) return;
    // The dialog may have let anything happen: the group is asked again.
    group = GetSamtrakData();
    // The controller is fetched only now, after the dialogs, so no pointer from before them is
    // used. A missing group, a closed group and a group without a controller all end the same way.
    CReportCtrl* report = group && GroupOps().IsGroupOpen() ? group->GetReportCtrl() : nullptr;
    if (!report || !report->ImportTemplate(picker.GetPathName())) return;
    // Reached only after a successful import, so these steps work on the new document.
    report->GetDiff();
    report->AttachDocument();
    MessageInfo("Import av datafil är klar.");
}
