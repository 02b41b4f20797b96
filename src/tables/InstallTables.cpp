/*
 * Connects the shell to the table windows by storing lambdas in the hook sets of ShellServices(),
 * FrameTools() and GroupIoServices(). The company and group hooks hold no window: they look up the
 * open one at each call or take it from the caller, and do nothing or return an empty result
 * without one. Menu commands are queued in the frameCreated list, because they need a main frame
 * to register with.
 */
#include "tables/InstallTables.h"

#include <QDockWidget>

#include "model/company/Bolag.h"
#include "model/services/ShellServices.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/groupio/GroupIoServices.h"
#include "tables/TablePrintouts.h"
#include "tables/closingcheck/InstallClosingCheck.h"
#include "tables/company/FTabDlg.h"
#include "tables/group/KTabDlg.h"
#include "tables/prevyear/FGARDlg.h"
#include "tables/unlinked/UnlinkedDlg.h"

namespace {

// The company table ---------------------------------------------------------

void InstallCompanyTable(ShellServicesState& services, FrameToolsState& tools) {
    tools.openCompanyTable = [](int companyId, int row, bool select) { OpenCompanyTable(companyId, row, select); };
    services.findCompanyTableDialog = [] { return FindCompanyTableDialog(); };
    // Null both when no window is passed and when the window's table has no company.
    services.companyTableCompany = [](CFTabDlg* window) -> const CBolag* {
        return window ? window->GetData().GetBolag() : nullptr;
    };
    services.setCompanyTableOption = [](int option) {
        CFTabDlg* window = FindCompanyTableDialog();
        // Without an open company table the option is dropped and the result is 0.
        return window ? window->SetRedrawOption(option) : 0;
    };
    services.refreshCompanyTableWindow = [](const CBolag* company) {
        if (CFTabDlg* window = FindCompanyTableDialog()) window->RefreshForCompany(company);
    };
    services.rebuildCompanyTableRows = [] {
        if (CFTabDlg* window = FindCompanyTableDialog()) {
            // The view options go in first, so that the refresh after them already works with the
            // current ones.
            window->ApplyViewOptions();
            window->RefreshForCompany(nullptr);
        }
    };
    services.rebuildCompanyTableWindow = [] {
        if (CFTabDlg* window = FindCompanyTableDialog()) window->RebuildAfterCompanyListChange();
    };
    services.showCompanyBalanceWarning = [](CFTabDlg* window) {
        if (window) window->ShowBalansWarning(window->GetData().GetBolag());
    };
    services.refreshCompanyTableColumns = [](CFTabDlg* window) {
        if (window) window->RefreshColumns();
    };
    services.rereadCompanyTableViewOptions = [](CFTabDlg* window) {
        if (window) window->ApplyViewOptions();
    };
    // The frame is fetched when the queued function runs, not at installation, when
    // CMainFrame::Get() has no frame to give yet. The handler then keeps that frame pointer, so it
    // relies on the frame outliving its own handler table.
    tools.frameCreated.push_back([] {
        CMainFrame* frame = CMainFrame::Get();
        if (!frame) return;
        // 33103: the tree bar hidden, the company table opened with no
        // company chosen.
        frame->AddCommandHandler(ID_COMPANY_TABLE, [frame] {
            if (QDockWidget* tree = frame->DocumentTreeBar()) tree->hide();
            frame->OpenCompanyTableWindow(0);
        });
    });
}

// The group table ------------------------------------------------------------

void InstallGroupTable(ShellServicesState& services, FrameToolsState& tools) {
    tools.openGroupTable = [] { OpenGroupTable(); };
    services.setGroupTableOption = [](int option) {
        CKTabDlg* window = FindGroupTableDialog();
        return window ? window->SetRedrawOption(option) : 0;
    };
    services.refreshGroupTableWindow = [] {
        if (CKTabDlg* window = FindGroupTableDialog()) {
            // The visible columns are brought up to date before the view options are applied to
            // them.
            window->GetData().UpdateVisibleColumns(false);
            window->ApplyViewOptions();
        }
    };
    // This copies the hook as it stands, so the line must stay below the assignment above;
    // replacing refreshGroupTableWindow later does not change the copy.
    services.rebuildGroupTableRows = services.refreshGroupTableWindow;
    tools.frameCreated.push_back([] {
        if (CMainFrame* frame = CMainFrame::Get())
            frame->AddCommandHandler(ID_GROUP_TABLE, [frame] { frame->OpenGroupTableWindow(); });
    });
}

}  // namespace

// The first two calls receive the shared states by reference and fill them in place, so the order
// between them does not matter.
void InstallTables() {
    InstallCompanyTable(ShellServices(), FrameTools());
    InstallGroupTable(ShellServices(), FrameTools());
    InstallPreviousYearValues();
    InstallClosingCheck();
    InstallTablePrintouts();
    // The sub-group import lists the rows the company table lacks.
    GroupIoServices().showUnlinkedRows = [](const std::vector<CString>& codes, const std::vector<CString>& names,
                                            const std::vector<CString>& amounts) {
        ShowOkoppladeVerden(codes, names, amounts);
    };
}
