// The engine's own answers to its virtual operations.
#include <climits>
#include <cstdlib>

#include "foundation/env/Mail.h"
#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/files/ShellFolder.h"
#include "foundation/format/StrUtil.h"
#include "backup/BackupTexts.h"
#include "backup/BackupUi.h"
#include "backup/PBackup.h"

// Gives the default answer to each point where a backup or restore turns to its user or to a
// derived class. Most hooks show a warning and return a fixed answer, or answer without a box; a
// class such as CPBackupEx overrides those it wants to decide itself. A request for a volume runs
// from AskForVolume through the question to the folder picker, and an empty string coming back
// means the user gave up. Volume names are put together from GetBaseName, m_nVolume and
// GetExtension, and VolumeNumberFromName reads the number back by the same base name.
int CPBackup::OnRestoreWritten(const CString& folder) { return 1; }

void CPBackup::OnLeftOut(const std::vector<CString>& entries) {
    CString list;
    // The line break goes before each entry but the first, so "a" and "b" become two lines with no
    // blank one at the end.
    for (const CString& entry : entries) list += (list.IsEmpty() ? "" : "\n") + entry;
    MessageWarning(FormatResString(backuptext::kLeftOut, list));
}

bool CPBackup::AskClearTarget(const CPModuleInfo& module) { return false; }

CString CPBackup::AskForVolume(int volume) {
    CString folder = m_strFolder;
    if (folder.IsEmpty()) {
        folder = GetCurrentDir();
        AddBackslash(folder);
    }
    if (m_nMode == kModeRestore) {
        // Volumes are looked for in the folder in use (the current folder
        // at first); asked for the same volume again, it was not there.
        if (volume != m_nLastVolumeQuestion) {
            // Noting the number here is what makes an immediate second request for it reach the
            // question: requests for 2, 2, 3 give the folder, the question, then the folder again.
            m_nLastVolumeQuestion = volume;
            return folder;
        }
        return AskForVolumeFolderByQuestion(MissingVolumeQuestion(volume, folder), folder);
    }
    // A backup has no silent first try here: each volume is asked for, with the folder in use as
    // the picker's start.
    return AskForVolumeFolderByQuestion(FormatResString(backuptext::kChooseVolumeFolder, GetVolumeFileNameOf(volume)),
                                        folder);
}

CString CPBackup::MissingVolumeQuestion(int volume, const CString& folder) {
    // The last volume's number is not known: the archive is named by its
    // first volume.
    return volume == -1 ? FormatResString(backuptext::kInsertLastVolume, GetVolumeFileNameOf(1), folder)
                        : FormatResString(backuptext::kInsertVolume, GetVolumeFileNameOf(volume), folder);
}

CString CPBackup::AskForVolumeFolderByQuestion(const CString& question, const CString& startFolder) {
    if (MessageQuestion(question, MB_OKCANCEL) != IDOK) return CString();
    CString chosen;
    // Cancelling the picker counts the same as cancelling the question before it: both give the
    // empty string.
    if (!GetBackupUi().PickFolder(question, startFolder, chosen)) return CString();
    AddBackslash(chosen);
    return chosen;
}

// The call is virtual, so an overridden AskForVolume answers here too, and its memory of the last
// number asked still applies.
CString CPBackup::AskForVolumeAgain(int volume) { return AskForVolume(volume); }

int CPBackup::OnDuplicateModule() {
    MessageWarning(backuptext::kDuplicateModule);
    // The box only informs; the answer is fixed, and an override is needed to give the user a
    // choice.
    return IDYES;
}

int CPBackup::OnDuplicateSubmodule() {
    MessageWarning(backuptext::kDuplicateModule);
    return IDYES;
}

int CPBackup::OnWriteError() {
    MessageWarning(FormatResString(backuptext::kWriteError, GetAbortText()));
    return IDABORT;
}

int CPBackup::OnReadError(const char* path) {
    // A null path and an empty one both lead to the general text that names no volume.
    if (path && *path)
        MessageWarning(FormatResString(backuptext::kVolumeDamaged, CString(path), GetAbortText()));
    else
        MessageWarning(FormatResString(backuptext::kReadError, GetAbortText()));
    return IDABORT;
}

int CPBackup::OnArchiveDamaged(const char* path) { return OnReadError(path); }

int CPBackup::OnOpenError(const CString& path) {
    MessageWarning(FormatResString(backuptext::kOpenError, GetAbortText()));
    // OpenTempOutput tries again until it gets IDABORT, so this answer ends it after the first
    // failure; an override returning anything else makes it create the folders and the file once
    // more.
    return IDABORT;
}

int CPBackup::OnFolderMissing(const CString& folder) {
    MessageWarning(FormatResString(backuptext::kFolderMissing, folder));
    return IDYES;
}

int CPBackup::OnOutOfMemory() {
    MessageWarning(FormatResString(backuptext::kOutOfMemory, GetAbortText()));
    return IDABORT;
}

int CPBackup::AskTargetNotEmpty(const CString& folder) {
    MessageWarning(backuptext::kTargetNotEmpty);
    return IDNO;
}

void CPBackup::OnTargetWriteProtected(const CString& folder) { MessageWarning(backuptext::kWriteProtected); }

int CPBackup::AskReplaceBackup(const CString& folder) {
    MessageWarning(backuptext::kBackupPresent);
    return IDNO;
}

int CPBackup::AskRestoreFile(const CString& targetFolder, const CString& fileName) { return IDYES; }

CString CPBackup::GetMailFields() {
    // Only the attachment: five empty fields before it.
    CString folder = m_strFolder;
    AddBackslash(folder);
    // The attachment is the volume m_nVolume stands at, and its path lands in the sixth field.
    return CString(kMailFieldSeparator, 5) + folder + GetVolumeFileName();
}

int CPBackup::AskSendMail() { return 1; }

void CPBackup::OnWrongArchiveType(uint16_t found) { MessageWarning(backuptext::kWrongArchiveType); }

void CPBackup::OnNewerVersion(uint32_t version) { MessageWarning(backuptext::kNewerVersion); }

int CPBackup::AskCreateTarget(const CString& folder) { return IDNO; }

int CPBackup::AskRestoreSubmodule(const CString& module, const CString& submodule) { return IDYES; }

void CPBackup::OnAborted() { MessageWarning(GetAbortText()); }

void CPBackup::OnSuccess() {
    CString burner;
    // Stays empty unless a disc is burned, and the choice of the folder to open below relies on
    // that.
    if (m_bBurnToCD) burner = GetCDRecorderDrive();
    if (m_nMode == kModeRestore) {
        MessageInfo(backuptext::kRestoreDone);
    } else if (m_nMode == kModeBackupByMail || m_strFolder.IsEmpty()) {
        // Plain message without the button that opens a folder.
        MessageInfo(backuptext::kBackupDone);
    } else if (PInfoBoxId(backuptext::kBackupDone, backuptext::kDoneButtons, 1) == 2) {
        (void)OpenFolder(burner.IsEmpty() ? m_strFolder : burner, true, false);  // it tells the user when it fails
    }
}

void CPBackup::OnBeforeBurn() {}

void CPBackup::OnBurnFailed() { MessageWarning(backuptext::kBurnFailed); }

bool CPBackup::OnProgress(const CString& module, const CString& moduleFolder, const CString& submodule,
                          const CString& file, uint64_t done, uint64_t total) {
    return true;
}

CString CPBackup::GetAuxText() { return CString(); }

CString CPBackup::GetAuxText2() { return CString(); }

// Base name "K_" and volume 3 give "K_3." and the extension.
CString CPBackup::GetVolumeFileName() { return FormatString("%s%d.%s", GetBaseName(), m_nVolume, GetExtension()); }

CString CPBackup::GetExtension() { return LoadResString(backuptext::kExtension); }

CString CPBackup::MapRestoredName(CString name) { return name; }

bool CPBackup::PlaceRestoredFile(const CPModuleInfo& module, const CString& submodule, CString& name) { return true; }

void CPBackup::OnSubmoduleRestored(const CString& module, const CString& submodule) {}

bool CPBackup::IncludeSubmodule(const CString& module, const CString& submodule) { return true; }

bool CPBackup::AcceptArchiveType(uint16_t found, uint16_t own) { return false; }

CString CPBackup::GetBaseName() { return m_strBaseName; }

int CPBackup::VolumeNumberFromName(const CString& title) {
    // The characters of the base name's length are passed over, not
    // compared; then a whole number as the C library reads one.
    const int skip = GetBaseName().GetLength();
    // Keeps the pointer below inside the text. A title exactly as long as the base name passes,
    // since the pointer then rests on the terminator and the result is 0.
    if (skip > title.GetLength()) return 0;
    // With the base name "K_", "K_12" gives 12, and so does "AB12"; reading stops at the first
    // character that is no digit, so "K_3x" gives 3.
    const long number = std::strtol(title.c_str() + skip, nullptr, 10);
    // A long can be wider than an int, so a number beyond the int range is held at its limit
    // instead of being cut to some other volume number.
    return number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
}

bool CPBackup::IsMultiVolume() { return true; }
