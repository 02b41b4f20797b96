// The frame's commands that open group accounts and answer the welcome
// dialog, and the group's operations as the folder operations ask for them.
#include <QDockWidget>
#include <QTimer>

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "shell/app/SamtrakApp.h"
#include "shell/dialogs/DeleteDlg.h"
#include "shell/dialogs/OpenDlg.h"
#include "shell/dialogs/WelcomeDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/GroupFolderOps.h"
#include "shell/group/PrintEntry.h"
#include "shell/groupio/GroupExport.h"
#include "shell/groupio/SubGroupFile.h"

// The frame's own group operations behind the folder operations' view.
class CMainFrameGroupOps : public CGroupFrameOps {
public:
    // The adapter only passes calls on; m_frame is borrowed, not owned. The frame itself holds the
    // adapter through m_groupOps.
    explicit CMainFrameGroupOps(CMainFrame& frame) : m_frame(frame) {}

    bool IsGroupOpen() override { return m_frame.App().IsGroupOpen(); }
    bool OpenGroup(const CString& folder, bool showTree, const GroupReadOptions& read) override {
        return m_frame.OpenGroup(folder, showTree, read);
    }
    bool CloseGroup(bool force) override { return m_frame.CloseGroup(force); }
    bool SaveModified() override { return m_frame.SaveModified(); }
    bool CloseAllMDIChildren() override { return m_frame.CloseAllMDIChildren(); }
    // The window that FindKvistelWindow returns is spared, as it is when CMainFrame::CloseGroup
    // closes the other windows.
    bool CloseAllButInfoLine() override { return m_frame.CloseOtherMDIChildren(FindKvistelWindow()); }
    void ResetGroup() override { m_frame.ResetGroup(); }
    void SetGroupModified() override { m_frame.App().SetGroupModified(); }

private:
    CMainFrame& m_frame;
};

// The adapter is made at the first call and kept, so each later call gives the same object.
// Callers hold a reference and must not delete it.
CGroupFrameOps& CMainFrame::GroupOps() {
    if (!m_groupOps) m_groupOps = std::make_unique<CMainFrameGroupOps>(*this);
    return *m_groupOps;
}

void CMainFrame::RegisterOpenHandlers() {
    AddCommandHandler(ID_OPEN_GROUP, [this] { OnOpenGroupAccounts(); });
    AddCommandHandler(ID_WELCOME_CHOICE, [this] { OnWelcome(); });
    AddCommandHandler(ID_DELETE_GROUP_ACCOUNTS, [this] { OnDeleteGroupAccounts(); });
    AddCommandHandler(ID_DELETE_GROUP, [this] { OnDeleteCompany(); });
    // The export to a parent group asks for its file.
    AddCommandHandler(ID_EXPORT_TO_PARENT, [] { ExportSubGroupValues(CString()); });
    AddGroupExportHandlers(*this);
}

// False means that the group or a window refused, and the caller must then give up the change.
// Saving comes before the tree is hidden, so a refused save leaves the tree as it was. The group
// itself stays open here: only its windows are closed.
bool CMainFrame::PrepareGroupChange(bool hideTree) {
    // Without an open group, asking clears a stray modified flag.
    if (m_app.IsGroupOpen() && !SaveModified()) return false;
    if (hideTree && m_treeBar) m_treeBar->hide();
    return CloseOtherMDIChildren(FindKvistelWindow());
}

// Shared by the open dialog and the welcome dialog's last-closing choice. Success is judged by
// whether a group is open afterwards, not by the returned value.
void CMainFrame::OpenClosingOfCompany(const CString& closing, const CString& companyName, const CString& companyFolder,
                                      const CString& signature) {
    // The closing is remembered by its name as the folder's one form
    // spells it ("…/2024/./" is "2024").
    CString folder = CanonicalGroupFolder(closing);
    // A failed open has told the user.
    (void)OpenClosingAndRemember(GroupOps(), m_app, folder, companyFolder, signature);
    // The trailing separator goes first, so that the last component is the closing's name:
    // ".../Acme/2024/" becomes ".../Acme/2024" and then "2024". The pair is only kept in the
    // frame's members here; RunExitSequence hands it to the application when a standalone program
    // ends.
    if (m_app.IsGroupOpen()) {
        RemoveBackslash(folder);
        SetLastOpenedClosing(companyName, GetFileNameOfPath(folder));
    }
    OnUpdateFrameTitle();
}

// Two dialogs serve the command: COpenDlg when the program is not standalone, CFOpenDlg when it
// is. The start guide's company is emptied first, so that a name left from an earlier choice does
// not follow into a new group.
void CMainFrame::OnOpenGroupAccounts() {
    m_app.m_strStartGuideCompany.Empty();
    // "New group accounts" is posted: it runs once the dialog is gone.
    const auto postNewGroup = [this] { QTimer::singleShot(0, this, [this] { (void)SendCommand(ID_NEW_GROUP); }); };
    if (!m_app.IsStandalone()) {
        // A group that cannot be saved, or a window that will not close, stops the command before
        // the dialog is shown.
        if (!PrepareGroupChange(true)) return;
        COpenDlg dialog(m_app, this);
        dialog.m_strFolder = m_app.m_khData.m_dataFolder;
        dialog.m_strOwner = m_app.m_khStart.m_name;
        const int result = dialog.DoModal();
        if (result == IDOK) {
            (void)OpenGroup(dialog.m_strFolder);  // a failure has been told
            OnUpdateFrameTitle();
        } else if (result == IDC_OPEN_NEW) {
            postNewGroup();
        }
        return;
    }

    CFOpenDlg dialog(m_app, this);
    // SaveModified is called without asking for an open group, since it makes that check itself
    // before it writes group data.
    if (!SaveModified() || !CloseOtherMDIChildren(FindKvistelWindow())) return;
    dialog.m_signature = CString(m_app.m_khData.m_signature);
    // The folder of the start data wins; an empty one falls back to the application's data files
    // folder.
    dialog.m_strDataFolder =
        m_app.m_khStart.m_dataFolder.IsEmpty() ? m_app.GetDataFilesFolder() : CString(m_app.m_khStart.m_dataFolder);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        m_app.m_khStart.m_dataFolder = m_app.GetDataFilesFolder();
        OpenClosingOfCompany(dialog.m_strDataFolder, dialog.m_strChosenCompany, dialog.m_strCompanyFolder,
                             CString(dialog.m_signature));
    } else if (result == IDC_OPEN_NEW) {
        // The signature goes into both records: the one for the current work and the start record,
        // which RunExitSequence writes back at the exit. These and the chosen company are set
        // before the new-group command is posted, so they are in place when it runs.
        m_app.m_khData.m_signature = CString(dialog.m_signature);
        m_app.m_khStart.m_signature = CString(dialog.m_signature);
        m_app.m_strStartGuideCompany = dialog.m_strChosenCompany;
        m_app.m_khStart.m_dataFolder = m_app.GetDataFilesFolder();
        postNewGroup();
    }
}

// The choice is carried out only after DoModal has returned, so the commands and dialogs it starts
// do not run inside the welcome dialog's own loop.
void CMainFrame::OnWelcome() {
    (void)SendCommand(ID_MY_PAGE);
    CWelcomeDlg dialog(m_app, this);
    // A choice whose command has no handler is greyed.
    dialog.SetCommandAvailable([this](int command) { return HasCommandHandler(command); });
    // DoModal does not return while the dialog is up, so a timer inside its event loop has to
    // notice that it has become visible. The timer is a child of the dialog and the dialog is the
    // connection's context, so neither outlives it.
    if (m_welcomeShown) {
        // The hook acts once the dialog is up.
        auto* watch = new QTimer(&dialog);
        watch->setInterval(5);
        connect(watch, &QTimer::timeout, &dialog, [this, watch, &dialog] {
            if (!dialog.isVisible()) return;
            // Stopped before the hook is called: a hook that runs an event loop of its own would
            // otherwise be entered again at the next tick.
            watch->stop();
            m_welcomeShown(dialog);
        });
        watch->start();
    }
    switch (dialog.DoModal()) {
        case IDC_WELCOME_NEW:
            (void)SendCommand(ID_NEW_GROUP);
            break;
        case IDC_WELCOME_OPEN:
            OnOpenGroupAccounts();
            break;
        case IDC_WELCOME_LAST: {
            m_app.m_khStart.m_dataFolder = m_app.GetDataFilesFolder();
            CString company, closing;
            // Settings are read at most once; after an opening in this session the frame's members
            // already hold the newer pair.
            GetLastOpenedClosing(company, closing);
            if (company.IsEmpty() || closing.IsEmpty()) break;  // the link said there is none
            // With the data folder ".../data", the company "Acme" and the closing "2024",
            // companyFolder becomes ".../data/Acme/" and folder ".../data/Acme/2024/".
            CString companyFolder = CombineFolderPath(m_app.m_khStart.m_dataFolder, company.c_str());
            AddBackslash(companyFolder);
            CString folder = CombineFolderPath(companyFolder, closing.c_str());
            AddBackslash(folder);
            OpenClosingOfCompany(folder, company, companyFolder, CString(m_app.m_khData.m_signature));
            break;
        }
        case IDC_WELCOME_RESTORE:
            (void)SendCommand(ID_RESTORE_BACKUP);
            break;
        case IDC_WELCOME_RECEIVE:
            (void)SendCommand(ID_RECEIVE_GROUP);
            break;
        default:
            break;
    }
}

// Pending changes are saved and the windows closed before the dialog opens, since it may work on
// the open group through GroupOps. A refusal ends the command with nothing deleted.
void CMainFrame::OnDeleteGroupAccounts() {
    if (!PrepareGroupChange(true)) return;
    CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    CDeleteDlg dialog(GroupOps(), *group, this);
    dialog.SetClosingsMode(true);
    dialog.SetOwnerText(CString(m_app.m_khData.m_name));
    CString listing;
    if (m_app.IsStandalone()) {
        // The group accounts of the company worked on last.
        m_app.m_khData.m_dataFolder = CString(m_app.m_khStart.m_dataFolder);
        CString company, closing;
        GetLastOpenedClosing(company, closing);
        // The listing is one level below the data folder: ".../data" and the company "Acme" list
        // the closings in ".../data/Acme/". When the program is not standalone, the data folder
        // itself is listed.
        listing = CombineFolderPath(m_app.m_khData.m_dataFolder, company.c_str());
    } else {
        listing = m_app.m_khData.m_dataFolder;
    }
    AddBackslash(listing);
    dialog.SetListingFolder(listing);
    // The dialog deletes by itself and ends only through "&Stäng".
    (void)dialog.DoModal();
}

// Unlike PrepareGroupChange, this closes the windows before it saves and leaves the tree showing.
// A refusal at either step ends the command before the dialog exists.
void CMainFrame::OnDeleteCompany() {
    if (!CloseOtherMDIChildren(FindKvistelWindow())) return;
    // Without an open group, asking clears a stray modified flag.
    if (m_app.IsGroupOpen() && !SaveModified()) return;
    CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    CDeleteDlg dialog(GroupOps(), *group, this);
    dialog.SetClosingsMode(false);
    dialog.SetOwnerText(CString(m_app.m_khData.m_name));
    // A standalone program lends the start folder to m_khData while the dialog runs. The former
    // value is copied here and put back below, whatever the dialog returned, so later code still
    // finds the folder it had.
    const CString dataFolderBefore(m_app.m_khData.m_dataFolder);
    const bool standalone = m_app.IsStandalone();
    if (standalone) m_app.m_khData.m_dataFolder = CString(m_app.m_khStart.m_dataFolder);
    CString listing(m_app.m_khData.m_dataFolder);
    AddBackslash(listing);
    dialog.SetListingFolder(listing);
    (void)dialog.DoModal();
    if (standalone) m_app.m_khData.m_dataFolder = dataFolderBefore;
}
