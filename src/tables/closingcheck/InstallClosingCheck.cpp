/*
 * Connects the closing check to the program by filling in callbacks: the shell's service, the
 * navigation from a finding to its place, and the menu command. Installing runs no check.
 * Callbacks that use the main frame or the open group fetch it when called and do nothing when
 * there is none. A repeated call assigns the callbacks anew but registers the command only once.
 */
#include "tables/closingcheck/InstallClosingCheck.h"

#include "import/sie/BalanceImport.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "setup/editor/BrRrMallSamtrakDlg.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/WorksheetCommands.h"
#include "shell/views/DlgView.h"
#include "tables/closingcheck/CheckDeklDlg.h"
#include "tables/closingcheck/ClosingCheckRun.h"
#include "tables/closingcheck/KlarCheckList.h"
#include "tables/company/FTabDlg.h"
#include "tables/prevyear/FGARDlg.h"
#include "uiframework/desktop/PApp.h"

namespace {

// 33032 "&Bokslutskontroll ...".
void OnClosingCheck() {
    // The check is not run when the active worksheet may not be left.
    if (!QueryLeaveActiveWorksheet()) return;
    const CWaitCursorScope wait;
    (void)RunClosingCheck(138, CString(), CString());
}

}  // namespace

void InstallClosingCheck() {
    InstallKlarCheckList();
    InstallTemplateCheck();
    ShellServices().runClosingCheck = [](int templateId, const CString& caption, const CString& button) {
        return RunClosingCheck(templateId, caption, button);
    };
    CheckNavigation& to = ClosingCheckNavigation();
    to.openCompanyTable = [](int companyId, int, bool settings) {
        CMainFrame* frame = CMainFrame::Get();
        if (!frame) return;
        // A negative company id opens the window with 0 instead, so -1 becomes 0.
        frame->OpenCompanyTableWindow(companyId < 0 ? 0 : companyId);
        if (!settings) return;
        // The dialog is looked up after the window has been opened, and the settings step is
        // skipped if it is not found.
        if (CFTabDlg* window = FindCompanyTableDialog()) window->OnSettings();
    };
    to.editPreviousYearValues = [](bool group) { EditPreviousYearValues(group ? 1 : 0); };
    to.editKoppling = [](int companyId) {
        CSamtrakData* group = GetSamtrakData();
        if (CBolag* company = group ? group->m_BolagHanterare.FindBolag(companyId) : nullptr)
            (void)EditKoppling(*company);
    };
    to.editTemplate = [](bool group) { group ? EditGroupTemplate() : EditParentTemplate(); };
    to.openVerif = [](int documentId) { (void)WorksheetCommands().OpenVerif(documentId); };
    to.openAnnualReport = [](const CString& note) {
        // Only once the annual report has registered its window.
        CMainFrame* frame = CMainFrame::Get();
        if (frame && AnnualReportHooks().createWindow) (void)frame->OpenAnnualReportWindow(note);
    };
    // The navigation callbacks are overwritten by a second call, but frameCreated is a growing
    // list, where it would add the command handler twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    FrameTools().frameCreated.push_back([] {
        // The handler needs an existing frame, so adding it waits for the frame's creation.
        if (CMainFrame* frame = CMainFrame::Get()) frame->AddCommandHandler(ID_CLOSING_CHECK, [] { OnClosingCheck(); });
    });
}
