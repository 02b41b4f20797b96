// The open group through the main frame: opening, saving and closing it,
// the exit sequence, the auto-save tick and the save when the desktop
// session ends.
#include <QCloseEvent>
#include <QDockWidget>

#include "foundation/files/CacheFile.h"
#include "foundation/files/Path.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "model/data/GroupFiles.h"
#include "model/data/GroupSave.h"
#include "model/data/SamtrakData.h"
#include "model/services/ReportCtrl.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "platform/ScopedValue.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/PrintEntry.h"
#include "shell/group/RestoreWork.h"
#include "shell/group/WorksheetCommands.h"
#include "shell/groupio/ClientProgramLink.h"
#include "shell/views/ActiveDlgView.h"
#include "uiframework/desktop/PApp.h"

namespace {

// The settings key of the maximised exit ("StartMax").
constexpr unsigned kStartMaxKeyId = 59407;

// An auto-save is under way: another cannot start.
bool g_autoSaveRunning = false;

// The last component of a folder in folder form ("…/Koncern 2024/" gives
// "Koncern 2024").
CString GroupNameOfFolder(const CString& folder) {
    CString name = folder;
    while (!name.IsEmpty() && name[name.GetLength() - 1] == '/') name = name.Left(name.GetLength() - 1);
    const int slash = name.ReverseFind('/');
    return slash < 0 ? name : name.Mid(slash + 1);
}

// The annual-report document of the group; the default controller has
// none and succeeds.
bool SaveAnnualReportDocument(CSamtrakData& group) {
    CReportCtrl* report = group.GetReportCtrl();
    return !report || report->Save();
}

}  // namespace

bool CMainFrame::SaveGroup() {
    CSamtrakData* group = GetSamtrakData();
    if (!group || !group->SaveFile()) return false;
    group->SetModified(0);
    m_nAutoSaveTicks = 0;
    return true;
}

bool CMainFrame::SaveModified() {
    if (!LeaveActiveDlgView()) return false;
    CSamtrakData* group = GetSamtrakData();
    if (!group) return true;
    // A closed group has nothing to save (a stray flag is cleared).
    if (m_app.IsGroupOpen() && group->IsModified() && !SaveGroup()) return false;
    return SaveAnnualReportDocument(*group);
}

void CMainFrame::ResetGroup() {
    if (CSamtrakData* group = GetSamtrakData()) {
        group->Clear();
        group->SetModified(0);
    }
    ShellServices().groupFolder.Empty();
    // The tree lists nothing without a group.
    UpdateBilageLista();
    OnUpdateFrameTitle();
}

bool CMainFrame::CloseGroup(bool force) {
    const CWaitCursorScope wait;
    if (!force && !SaveModified()) return false;
    if (m_treeBar) m_treeBar->hide();
    QWidget* kvistel = FindKvistelWindow();
    if (!CloseOtherMDIChildren(kvistel)) return false;
    if (kvistel) kvistel->update();
    ResetGroup();
    return true;
}

bool CMainFrame::OpenGroup(const CString& folder, bool showTree, const GroupReadOptions& read) {
    const CWaitCursorScope wait;
    if (!CloseGroup(false)) return false;
    CSamtrakData* group = GetSamtrakData();
    if (!group) return false;
    // Every spelling of the folder is one folder to the lock and the
    // title.
    SetGroupFolder(folder);
    // A restore of this group that died on the way is put right first: a
    // group it had moved aside is back under its name.
    RecoverRestoreWork(GetParentFolder(ShellServices().groupFolder));
    // A refused lock has told the user.
    if (!group->Lock()) {
        ResetGroup();
        return false;
    }

    // A save of this group that was cut off is finished or undone before
    // anything is read, so that the group reads as one complete save. The
    // data file is read in the same "bin", held from here on: the group
    // folder the lock holds, never a link put in the place of either, and
    // only a regular file at the data file's name (GroupFiles.h).
    filesys::HeldFolder bin;
    const bool binOpened = group->OpenBinFolder(bin, false);
    if (binOpened) FinishInterruptedGroupSave(bin);

    int result = CSamtrakData::kReadFailed;
    {
        const CString shown = ShownGroupBinPath(kGroupDataFile);
        CPReadFile file;
        if (!binOpened) {
            ReportModelWarning(FormatString("Kan inte öppna '%s'.", shown));
        } else if (OpenGroupFileForRead(bin, kGroupDataFile, file, shown, false) != GroupFileOpen::kOpened) {
            ReportModelWarning(GroupFileNotOpenedText(shown));
        } else {
            const int warningsBefore = GetModelWarningCount();
            bool cancelled = false;
            try {
                result = group->ReadFile(file, read.noOldVersionHandling, cancelled, read.showNotices, read.quiet,
                                         read.probe);
            } catch (const CFileException&) {
                // A file the system would not read to its end: the user is
                // told below, no group is open, and the program goes on.
                result = CSamtrakData::kReadFailed;
            }
            if (read.cancelled) *read.cancelled = cancelled;
            m_app.ShowStatusTexts();
            // A failure the reader told about is not told twice; a declined
            // conversion is the user's own choice and tells nothing.
            if (result < 0 && GetModelWarningCount() == warningsBefore) ReportModelWarning("Kan inte läsa datafilen.");
            m_nAutoSaveTicks = 0;
        }
    }
    if (result == CSamtrakData::kReadOK) {
        group->m_strNamn = GroupNameOfFolder(ShellServices().groupFolder);
        UpdateBilageLista();
    }
    // The tree was hidden by the close: it shows again with "Min sida"
    // selected.
    if (showTree && group->m_bOpen && m_treeBar) {
        SelectMyPageInTree();
        if (!m_treeBar->isVisible()) OnToggleDocumentTree();
    }
    if (result != CSamtrakData::kReadOK) {
        ResetGroup();
        return false;
    }
    OnUpdateFrameTitle();
    return true;
}

void CMainFrame::CloseFrame(bool quiet) {
    const ScopedValue quietExit(m_bQuietExit, quiet);
    close();
}

bool CMainFrame::RunExitSequence(bool quiet) {
    // Without an open group a stray modified flag is cleared.
    if (m_app.IsGroupOpen() && !SaveModified()) return false;
    if (!LeaveActiveDlgView()) return false;
    if (m_treeBar) m_treeBar->hide();
    if (!CloseAllMDIChildren()) return false;

    m_app.WriteIntSetting(LoadResString(kStartMaxKeyId), isMaximized() ? 1 : 0);
    if (!quiet) OfferClientProgramAtExit(m_app.IsStandalone());
    // Both attachment documents of the worksheets end closed.
    WorksheetCommands().CloseAttachmentDocuments();
    if (m_nAutoSaveMinutes < 0) m_nAutoSaveMinutes = m_app.ReadIntSetting("AutoSave", 5);
    m_app.WriteIntSetting("AutoSave", m_nAutoSaveMinutes);
    if (m_app.IsStandalone()) {
        // The user's own signature, as this start read it or the welcome
        // and open dialogs took it: the open group's launch data carry the
        // one of whoever saved the group.
        m_app.SetSignature(m_app.m_khStart.m_signature);
        CString company;
        CString closing;
        GetLastOpenedClosing(company, closing);
        m_app.SetLastOpened(company, closing);
    }
    m_app.SetLastDiskPath(GetLastBackupPath());
    m_autoSave.stop();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!m_closed && !RunExitSequence(m_bQuietExit)) {
        event->ignore();
        return;
    }
    CAppMainFrame::closeEvent(event);
}

bool CMainFrame::SaveBeforeSessionEnd() {
    CSamtrakData* group = GetSamtrakData();
    if (!group || !m_app.IsGroupOpen() || !group->IsModified() || !GroupMayBeWritten()) return true;
    return SaveGroup();
}

void CMainFrame::OnAutoSaveTick() {
    CSamtrakData* group = GetSamtrakData();
    // Nothing while a new group is being created.
    if (!group || group->m_bSkapas) return;
    // Without an open group a stray modified flag is cleared.
    if (!m_app.IsGroupOpen()) return;
    ++m_nAutoSaveTicks;
    if (!GroupMayBeWritten()) return;
    if (!group->m_bLastBokslut && group->IsModified() && !g_autoSaveRunning) {
        const ScopedValue running(g_autoSaveRunning, true);
        // Only a successful save clears the modified flag and the count: a
        // change that could not be written is still saved at the exit.
        (void)SaveGroup();
    }
    if (!group->m_bLastAR) (void)SaveAnnualReportDocument(*group);  // it reports its own errors
}

CString CMainFrame::GetLastBackupPath() {
    if (!m_bLastDiskPathRead) {
        CString documents;
        (void)GetSpecialFolder(documents, CSIDL_PERSONAL);  // none: an empty default
        m_strLastDiskPath = m_app.ReadTextSetting("SenastDiskPath", documents);
        m_bLastDiskPathRead = true;
    }
    return m_strLastDiskPath;
}

void CMainFrame::SetLastBackupPath(const CString& path) {
    m_strLastDiskPath = path;
    m_bLastDiskPathRead = true;
}

void CMainFrame::GetLastOpenedClosing(CString& company, CString& closing) {
    if (!m_bLastOpenedRead) {
        m_app.GetLastOpened(m_strLastOpenedCompany, m_strLastOpenedClosing);
        m_bLastOpenedRead = true;
    }
    company = m_strLastOpenedCompany;
    closing = m_strLastOpenedClosing;
}

void CMainFrame::SetLastOpenedClosing(const CString& company, const CString& closing) {
    m_strLastOpenedCompany = company;
    m_strLastOpenedClosing = closing;
    m_bLastOpenedRead = true;
}
