/*
 * Opens the open group's "bin" and reads or replaces single files in it. A caller first gets the
 * held folder, then hands it to the open or write functions, which reach files only relative to
 * it. Failed reads are sorted by the last error into missing and failed, while the writers fill a
 * private file and let it take the real name last.
 */
#include "model/data/GroupFiles.h"

#include "foundation/files/ReplacingFile.h"
#include "foundation/format/StrUtil.h"
#include "taggedtext/SieFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "platform/File.h"
#include "platform/WinError.h"

// Only through the group folder the open group's lock holds: without it
// there is no folder to reach, and its name is never opened instead.
bool OpenGroupBinForRead(filesys::HeldFolder& bin) {
    if (const CSamtrakData* group = GetSamtrakData()) return group->OpenBinFolder(bin, false);
    // Closing makes sure that a folder held from an earlier call is not taken for the group's
    // after a failure.
    bin.Close();
    winerr::SetLast(winerr::kInvalidParameter);
    return false;
}

bool OpenGroupBinForWrite(filesys::HeldFolder& bin) {
    if (const CSamtrakData* group = GetSamtrakData()) return group->OpenBinFolderForSave(bin);
    bin.Close();
    winerr::SetLast(winerr::kInvalidParameter);
    ReportModelWarning("Kan inte skapa BIN-katalog.");
    return false;
}

CString ShownGroupBinPath(const char* name) { return GetGroupBinFilePath(name); }

CString GroupFileNotOpenedText(const CString& shown) {
    if (winerr::GetLast() == winerr::kCantAccessFile)
        return FormatString("Kan inte öppna '%s'. Det är ingen vanlig fil utan en länk eller något annat som har "
                            "lagts i filens ställe; ingenting har lästs från den eller ändrats.",
                            shown);
    return FormatString("Kan inte öppna '%s'.", shown);
}

namespace {

GroupFileOpen FailedGroupOpen(const CString& shown, bool tell) {
    // The cause is read from the last error, so this must run directly after the failed open, with
    // no other call between.
    if (winerr::GetLast() == winerr::kFileNotFound) return GroupFileOpen::kMissing;
    if (tell) {
        // Kept across the warning, which may itself change the last error, so that the caller
        // still sees why the open failed.
        const int error = winerr::GetLast();
        ReportModelWarning(GroupFileNotOpenedText(shown));
        winerr::SetLast(error);
    }
    return GroupFileOpen::kFailed;
}

}  // namespace

GroupFileOpen OpenGroupFileForRead(const filesys::HeldFolder& folder, const char* name, CFile& file,
                                   const CString& shown, bool tell) {
    if (file.OpenIn(folder, name, CFile::modeRead)) return GroupFileOpen::kOpened;
    return FailedGroupOpen(shown, tell);
}

GroupFileOpen OpenGroupFileForRead(const filesys::HeldFolder& folder, const char* name, CSieFile& file,
                                   const CString& shown, bool tell) {
    if (file.OpenRead(filesys::OpenFileIn(folder, name, filesys::FileOpenMode::kRead))) return GroupFileOpen::kOpened;
    return FailedGroupOpen(shown, tell);
}

bool WriteGroupFile(const filesys::HeldFolder& folder, const char* name, const std::function<bool(CFile&)>& write,
                    int* cause) {
    CReplacingFile file;
    int failed = CFileException::none;
    if (!file.OpenIn(folder, name)) {
        failed = file.GetCause();
    } else {
        try {
            // A false answer brings no cause of its own and becomes genericException, while a
            // thrown CFileException keeps its cause.
            if (!write(file.File())) failed = CFileException::genericException;
        } catch (const CFileException& e) {
            failed = e.m_cause;
        }
        if (failed != CFileException::none)
            file.Discard();
        else if (!file.Commit())
            failed = file.GetCause();
    }
    if (cause) *cause = failed;
    return failed == CFileException::none;
}

bool WriteGroupSieFile(const filesys::HeldFolder& folder, const char* name,
                       const std::function<bool(CSieFile&)>& write) {
    CString temp;
    CSieFile file(true);
    filesys::FileDescriptor fd = filesys::CreatePrivateFileIn(folder, name, temp);
    if (!fd || !file.OpenWrite(std::move(fd), folder.Name() + temp)) {
        // A name in temp means that a private file may already exist although opening it for
        // writing failed, so it is removed.
        if (!temp.IsEmpty()) (void)filesys::DeleteFileIn(folder, temp);
        return false;
    }
    // The error state is asked for as well, since write can answer true after a record failed. It
    // is read before the file is closed.
    const bool written = write(file) && !file.HasWriteError();
    file.CloseFile();
    if (!written || !filesys::RenameIn(folder, temp, folder, name, true)) {
        (void)filesys::DeleteFileIn(folder, temp);
        return false;
    }
    (void)filesys::SyncFolder(folder);
    // Success even when the folder flush fails, because the rename has already been done.
    return true;
}
