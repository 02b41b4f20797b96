/*
 * Ties the frame's backup and restore commands to a CBackup run. Each command first empties the
 * frame through LeaveGroup and then runs CBackup, which is handed the host for its folders,
 * company choice, settings and the opening of groups. The host holds nothing but the frame
 * reference and asks the application object and the frame afresh at each call. After a standalone
 * backup the closing that was open before is opened again; a restore opens nothing afterwards.
 */
#include "links/groupbackup/GroupBackupCommands.h"

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "links/groupbackup/BackupDlg.h"
#include "links/groupbackup/GroupBackup.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/GroupFolderOps.h"
#include "shell/group/GroupFrameOps.h"
#include "shell/group/PrintEntry.h"

namespace {

// An empty folder stays empty instead of turning into a lone separator, so an unset folder can
// still be recognised as unset.
CString FolderForm(CString folder) {
    if (!folder.IsEmpty()) AddBackslash(folder);
    return folder;
}

// The open group saved and every window but the info line closed; false
// when the user or a window refused.
bool LeaveGroup(CMainFrame& frame) {
    // Asking clears a stray modified flag when no group is open.
    (void)frame.App().IsGroupOpen();
    // The order matters: a refused save returns before a window is closed, and the group is reset
    // only when both steps have succeeded.
    if (!frame.SaveModified()) return false;
    if (!frame.CloseOtherMDIChildren(FindKvistelWindow())) return false;
    frame.GroupOps().ResetGroup();
    return true;
}

}  // namespace

GroupBackupPlace CFrameGroupBackupHost::GetPlace() {
    CSamtrakApp& app = m_frame.App();
    GroupBackupPlace place;
    place.companyFolders = app.IsStandalone();
    // In a standalone start only dataFolder is filled; dataRoot, orgNr and companyName stay empty.
    if (place.companyFolders) {
        place.dataFolder = FolderForm(CString(app.m_khStart.m_dataFolder));
    } else {
        place.dataFolder = FolderForm(CString(app.m_khData.m_dataFolder));
        place.dataRoot = FolderForm(app.GetDataRootFolder());
        place.orgNr = CString(app.m_khData.m_orgNo);
        place.companyName = CString(app.m_khData.m_name);
    }
    return place;
}

bool CFrameGroupBackupHost::ChooseCompanies(bool backup, CString& selection) {
    CBackupDlg dialog(&m_frame);
    dialog.m_bBackup = backup;
    dialog.m_strDataFolder = GetPlace().dataFolder;
    // On cancel the caller's selection is left as it was.
    if (dialog.DoModal() != IDOK) return false;
    selection = dialog.m_strSelection;
    return true;
}

bool CFrameGroupBackupHost::TakeGroupForBackup(const CString& folder) {
    // A group another process holds cannot be opened: it is left out.
    if (!m_frame.OpenGroup(folder, false)) return false;
    // When a window refuses, the group is not reset and the folder counts as not taken.
    if (!m_frame.CloseOtherMDIChildren(FindKvistelWindow())) return false;
    m_frame.GroupOps().ResetGroup();
    return true;
}

void CFrameGroupBackupHost::ReceiveRestoredGroup(const CString& folder) {
    (void)ReceiveGroupFile(m_frame.GroupOps(), folder);  // it tells the user what failed
}

CString CFrameGroupBackupHost::GetLastBackupPath() { return m_frame.GetLastBackupPath(); }

void CFrameGroupBackupHost::SetLastBackupPath(const CString& folder) { m_frame.SetLastBackupPath(folder); }

int CFrameGroupBackupHost::GetVolumeSizeSetting() {
    CAppSupport* support = GetAppSupport();
    // Without the support object the answer is the same 0 as for a missing entry: one volume.
    if (!support) return 0;
    return support->GetProfileInt(support->GetSettingsSectionName().c_str(), "BackupVolumeSize", 0);
}

void OnBackupCommand(CMainFrame& frame, IGroupBackupHost& host) {
    CSamtrakApp& app = frame.App();
    // Must be read before LeaveGroup resets the group.
    const bool wasOpen = app.IsGroupOpen();
    if (!LeaveGroup(frame)) return;
    {
        // The inner block destroys the CBackup before the frame is emptied and used again.
        CBackup backup(CPBackup::kModeBackup, host);
        backup.Run(false);
    }
    // The run may have opened groups through TakeGroupForBackup, so the frame is emptied a second
    // time; a refusal here also skips the reopening.
    if (!LeaveGroup(frame)) return;
    if (app.IsStandalone() && wasOpen) {
        CString company, closing;
        frame.GetLastOpenedClosing(company, closing);
        if (company.IsEmpty() || closing.IsEmpty()) return;
        // The folders nest: for company A and closing B the path is the data folder, then A, then
        // B.
        const CString companyFolder = CombineFolderPath(FolderForm(CString(app.m_khStart.m_dataFolder)), company.c_str());
        const CString closingFolder = CombineFolderPath(companyFolder, closing.c_str());
        (void)OpenClosingAndRemember(frame.GroupOps(), app, FolderForm(closingFolder), FolderForm(companyFolder),
                                     app.GetSignature());  // a failed open has told the user
    }
}

void OnRestoreCommand(CMainFrame& frame, IGroupBackupHost& host) {
    if (!LeaveGroup(frame)) return;
    const int answer =
        PQuestionBox("Ska alla företag/bokslut från säkerhetskopian återställas eller ska bokslut kunna väljas bort "
                     "under uppackning?",
                     "Alla företag/bokslut;Välja bokslut;Avbryt", 1, 3, kDefaultMessageHelpId);
    // Answer 3 is the cancel button. The group is already closed by then and stays closed.
    if (answer != 1 && answer != 2) return;
    CBackup restore(CPBackup::kModeRestore, host);
    // Answer 1 passes true, everything; answer 2 passes false, so closings can be left out.
    restore.Run(answer == 1);
}

void RegisterGroupBackupCommands(CMainFrame& frame) {
    // The handlers keep a reference to the frame, so they must not outlive it; the host lives only
    // for the one command.
    frame.AddCommandHandler(ID_BACKUP, [&frame] {
        CFrameGroupBackupHost host(frame);
        OnBackupCommand(frame, host);
    });
    frame.AddCommandHandler(ID_RESTORE_BACKUP, [&frame] {
        CFrameGroupBackupHost host(frame);
        OnRestoreCommand(frame, host);
    });
}
