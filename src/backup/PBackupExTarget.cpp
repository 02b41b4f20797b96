// CPBackupEx: choosing the target of a backup or the archive to restore,
// and the names of the volume files.
#include <climits>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "backup/BackupTexts.h"
#include "backup/BackupUi.h"
#include "backup/PBackupEx.h"
#include "platform/ScopedValue.h"
#include "uiframework/desktop/BackupPathDlg.h"
#include "uiframework/desktop/FileDialog.h"

namespace {

const char* const kBackupPathKey = "BackupPath";

// The number the text is made of (digits only, at most INT_MAX); -1 for any
// other text.
int WholeNumber(const CString& text) {
    if (text.IsEmpty()) return -1;
    long long value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text.GetAt(i);
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return -1;
    }
    return static_cast<int>(value);
}

CString SettingsSection(const CAppSupport& support) { return support.GetSettingsSection(); }

}  // namespace

CString CPBackupEx::GetBaseName() {
    if (!m_strTargetName.IsEmpty()) return m_strTargetName;
    // A backup for mail without a name of its own is named for the program
    // and the day.
    return m_nMode == kModeBackupByMail ? GetDefaultFileName() : m_strBaseName;
}

CString CPBackupEx::GetVolumeFileName() {
    const CString name = GetBaseName();
    if (name.CompareNoCase(m_strBaseName) == 0) return FormatString("%s%d.%s", name, m_nVolume, GetExtension());
    if (m_nVolume == 1) return FormatString("%s.%s", name, GetExtension());
    return FormatString("%s#%d.%s", name, m_nVolume, GetExtension());
}

int CPBackupEx::VolumeNumberFromName(const CString& title) {
    const CString name = GetBaseName();
    if (title.CompareNoCase(name) == 0) return 1;
    const int hash = title.Find('#');
    if (hash >= 0) {
        const int number = WholeNumber(title.Mid(hash + 1));
        return number < 0 ? 0 : number;
    }
    return name.CompareNoCase(m_strBaseName) == 0 ? CPBackup::VolumeNumberFromName(title) : 0;
}

CString CPBackupEx::GetBackupPathSetting() const {
    const CString home = GetHomeFolder();
    const CAppSupport* support = GetAppSupport();
    return support ? support->GetProfileString(SettingsSection(*support).c_str(), kBackupPathKey, home.c_str()) : home;
}

bool CPBackupEx::SelectTarget(bool offerTargetDialog) {
    m_strChosenFolder = !m_strTargetFolder.IsEmpty() ? m_strTargetFolder : GetBackupPathSetting();
    if (m_nMode == kModeRestore)
        m_strChosenName.Empty();
    else
        m_strChosenName = !m_strTargetName.IsEmpty() ? m_strTargetName : GetDefaultFileName();
    m_nModeBeforeChoice = m_nMode;

    for (;;) {
        // A backup replaces only what the accepted choice agreed to.
        ForgetReplacedVolumes();
        CString path;
        if (ChooseTarget(offerTargetDialog, path) != IDOK) return false;
        if (m_nMode == kModeRestore) {
            const CString file = CombinePath(m_strChosenFolder, m_strChosenName + "." + GetExtension());
            if (GetPathState(file) != kPathIsFile) {
                MessageWarning(FormatResString(backuptext::kFileNotFound, file));
                continue;
            }
            if (!ProbeVolumeSafe(file, true)) continue;  // the hooks told why
            // Any volume names the archive: N#2 is the backup N, and K_3 of
            // the engine's own numbering the base name.
            const int hash = m_strChosenName.Find('#');
            const int baseLength = m_strBaseName.GetLength();
            if (hash >= 0)
                m_strChosenName = m_strChosenName.Left(hash);
            else if (m_strChosenName.Left(baseLength).CompareNoCase(m_strBaseName) == 0 &&
                     WholeNumber(m_strChosenName.Mid(baseLength)) > 0)
                m_strChosenName = m_strBaseName;
        } else {
            if (m_strChosenName.Find('#') >= 0) {
                MessageWarning(backuptext::kHashInName);
                continue;
            }
            if (!IsValidFileName(m_strChosenName) || m_strChosenName.CompareNoCase(m_strBaseName) == 0) {
                MessageWarning(FormatResString(backuptext::kNameNotAllowed, m_strChosenName));
                continue;
            }
            if (IsWriteProtected(m_strChosenFolder)) continue;
            // An earlier backup of the name in the folder is replaced when
            // the user agrees, and only once the new one is complete.
            const ScopedValue name(m_strTargetName, m_strChosenName);
            const ScopedValue volume(m_nVolume, 0);
            if (offerTargetDialog && !PrepareVolumeFolder(m_strChosenFolder)) continue;
            // The existing archive chosen in the save dialog, whose
            // replacement the dialog confirmed.
            const CString first = CombinePath(m_strChosenFolder, GetVolumeFileNameOf(1));
            if (!offerTargetDialog && GetPathState(path) == kPathIsFile && GetPathState(first) == kPathIsFile &&
                filesys::IsSameEntry(path, first))
                MarkReplacedVolume(first);
        }
        break;
    }
    m_strTargetFolder = m_strChosenFolder;
    m_strTargetName = m_strChosenName;
    if (m_nMode == kModeBackup && !m_bBurnToCD) {
        if (CAppSupport* support = GetAppSupport())
            (void)support->WriteProfileString(SettingsSection(*support).c_str(), kBackupPathKey,
                                              m_strTargetFolder.c_str());  // a setting not kept is no failure
    }
    m_bNoVolumeCheck = GetBackupUi().AreShiftAndCtrlDown() ? 1 : 0;
    return true;
}

int CPBackupEx::ChooseTarget(bool offerTargetDialog, CString& path) {
    if (offerTargetDialog && m_nMode != kModeRestore) {
        BackupTargetChoice choice;
        const int result = GetBackupUi().RunTargetDialog(m_strChosenName, m_strChosenFolder, m_nTargetKind, choice);
        if (result != IDOK) return result;
        m_strChosenName = choice.name;
        m_bBurnToCD = choice.kind == kBackupToCD ? 1 : 0;
        CString folder;
        if (choice.kind == kBackupByMail) {
            m_nMode = kModeBackupByMail;
            folder = GetMailFolder();
            if (folder.IsEmpty()) return IDCANCEL;  // told (718)
        } else {
            m_nMode = m_nModeBeforeChoice == kModeBackupByMail ? kModeBackup : m_nModeBeforeChoice;
            folder = choice.folder;
        }
        AddBackslash(folder);
        m_strChosenFolder = GetFolderOfPath(folder);
        path = m_strChosenFolder + m_strChosenName;
    } else {
        const int result = BrowseArchiveFile(path);
        if (result != IDOK) return result;
    }
    CString folder, name, extension;
    SplitPath(path, &folder, &name, &extension);
    m_strChosenFolder = folder;
    m_strChosenName = name;
    // A name like a file of another type keeps its extension.
    if (extension.CompareNoCase("." + GetExtension()) != 0) m_strChosenName += extension;
    return IDOK;
}

int CPBackupEx::BrowseArchiveFile(CString& path) {
    ArchiveFileRequest request;
    request.open = m_nMode == kModeRestore;
    request.defaultExtension = "*." + GetExtension();
    request.fileName = m_strChosenName;
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    request.filter = GetFileFilter();
    request.startFolder = m_strChosenFolder;
    request.title = request.open ? GetRestoreDialogTitle() : GetBackupDialogTitle();
    return GetBackupUi().RunFileDialog(request, path);
}
