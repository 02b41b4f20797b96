#include "backup/PBackupEx.h"

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/env/TraceLog.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/files/PrivateFolder.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/Date.h"
#include "backup/BackupTexts.h"

CPBackupEx::CPBackupEx(int mode, const CString& baseName, uint16_t archiveType) : CPBackup(mode) {
    m_strBaseName = baseName;
    m_nArchiveType =
        archiveType >= kLowestArchiveType && archiveType <= kHighestArchiveType ? archiveType : kLowestArchiveType;
}

CPBackupEx::~CPBackupEx() = default;

CString CPBackupEx::AskForVolume(int volume) {
    if (m_nMode == kModeRestore) {
        // Every volume is looked for in the folder last used (the chosen
        // one at first); asked for the same volume again, it was not
        // there, and the user is asked for its folder.
        const CString folder = m_strFolder.IsEmpty() ? m_strTargetFolder : m_strFolder;
        if (volume != m_nLastVolumeAsked) {
            m_nLastVolumeAsked = volume;
            return folder;
        }
        return AskForVolumeFolderByQuestion(MissingVolumeQuestion(volume, folder), folder);
    }
    if (m_nMode == kModeBackupByMail && m_strTargetFolder.IsEmpty()) {
        m_strTargetFolder = GetMailFolder();
        if (m_strTargetFolder.IsEmpty()) return CString();
    }
    // A new volume goes into the target folder; asked for the same volume
    // again, the folder could not take it.
    if (volume != m_nLastVolumeAsked) {
        m_nLastVolumeAsked = volume;
        return m_strTargetFolder;
    }
    return MessageQuestion(LoadResString(backuptext::kNoRoom), MB_OKCANCEL) == IDOK ? m_strTargetFolder : CString();
}

bool CPBackupEx::PrepareVolumeFolder(const CString& folder) {
    // No drive here is removable, so there are no disks to clear of earlier
    // backups. An earlier file of the volume about to be written is
    // replaced when the user agrees (once for the whole backup): it goes
    // only when the new backup is complete, together with the further
    // volumes the earlier backup had.
    const CString path = CombinePath(folder, GetVolumeFileNameOf(m_nVolume + 1));
    if (!FileExists(path) || IsOwnVolume(path) || IsReplacedVolume(path)) return true;
    if (!m_bReplacesBackup &&
        MessageQuestion(FormatResString(backuptext::kReplaceFile, path), MB_YESNO) != IDYES)
        return false;
    MarkReplacedVolume(path);
    return true;
}

void CPBackupEx::OnSuccess() {
    if (!m_bQuiet) CPBackup::OnSuccess();
}

void CPBackupEx::OnLeftOut(const std::vector<CString>& entries) {
    // A quiet run shows no box; what it left out goes to the log.
    if (!m_bQuiet) {
        CPBackup::OnLeftOut(entries);
        return;
    }
    for (const CString& entry : entries) WriteTraceLog(FormatResString(backuptext::kLeftOut, entry).c_str());
}

CString CPBackupEx::GetFileFilter() {
    const CString extension = GetExtension();
    return FormatResString(backuptext::kFileFilter, extension, extension);
}

CString CPBackupEx::GetRestoreDialogTitle() { return LoadResString(backuptext::kRestoreTitle); }

CString CPBackupEx::GetBackupDialogTitle() { return LoadResString(backuptext::kBackupTitle); }

CString CPBackupEx::GetDefaultFileName() { return FormatString("%s %D", GetAppTitle(), CPDate(CPDate::kToday)); }

CString CPBackupEx::GetMailFolder() {
    if (m_strMailFolder.IsEmpty()) {
        const CString parent = GetTempDir("BACKUPTEMP");
        if (!parent.IsEmpty()) (void)CreateFolderTree(parent);  // a folder that cannot be made is told below
        m_strMailFolder = MakeFolderKeptUntilExit(parent);
        if (m_strMailFolder.IsEmpty()) MessageWarning(backuptext::kTempFolderFailed);
    }
    return m_strMailFolder;
}
