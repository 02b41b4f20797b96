#include "foundation/files/SafeReplace.h"

#include <functional>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/files/FileFind.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "platform/CharCase.h"
#include "platform/FileSystem.h"
#include "platform/WinError.h"

namespace {

constexpr char kMark[] = "~PTMP~";
constexpr int kMarkLength = 6;

constexpr unsigned kIdCopyFailed = 780;
constexpr unsigned kIdRenameFailed = 781;
constexpr unsigned kIdDeleteOldFailed = 782;
constexpr unsigned kIdVerifyFailed = 783;

bool IsMarked(const CString& name) {
    return name.GetLength() >= kMarkLength && cp1252::CompareNoCase(name.view().substr(0, kMarkLength), kMark) == 0;
}

CString Marked(const CString& name) { return kMark + name + kMark; }

// The final name of a marked name: the last six characters go, and the
// first six when they are the mark.
CString FinalName(const CString& marked) {
    CString name = marked.Left(marked.GetLength() - kMarkLength);
    if (IsMarked(name)) name = name.Mid(kMarkLength);
    return name;
}

CString FolderForm(const CString& folder) {
    CString copy(folder);
    AddBackslash(copy);
    return copy;
}

// Calls visit for every entry of the folder but "." and ".." and symbolic
// links to folders, which are neither copied nor deleted nor entered; a
// non-zero answer ends the walk and is returned.
int ForEachEntry(const CString& folder, const std::function<int(const CPFileFind&)>& visit) {
    CPFileFind find;
    if (!find.FindFile(folder + "*.*")) return 0;
    while (find.FindNextFile()) {
        if (find.IsDots() || (find.IsDirectory() && find.IsSymbolicLink())) continue;
        if (const int code = visit(find)) return code;
    }
    return 0;
}

int LastErrorOr(int fallback) {
    const int code = winerr::GetLast();
    return code != 0 ? code : fallback;
}

int DeleteClearingReadOnly(const CString& path) {
    ClearReadOnly(path);
    return filesys::DeleteFile(path) ? 0 : LastErrorOr(winerr::kGenFailure);
}

// Gives the marked files their final names; with replace an existing file of
// that name is replaced in the same step.
int RenameMarked(const CString& path, bool recurse, bool replace) {
    const CString folder = FolderForm(path);
    const int code = ForEachEntry(folder, [&](const CPFileFind& find) -> int {
        const CString name = find.GetFileName();
        if (IsRealFolder(find)) return recurse ? RenameMarked(folder + name, recurse, replace) : 0;
        if (!IsMarked(name)) return 0;
        if (!filesys::Rename(folder + name, folder + FinalName(name), replace)) return LastErrorOr(winerr::kGenFailure);
        return 0;
    });
    if (code == 0) filesys::SyncFolder(folder);
    return code;
}

// The unmarked files that have no marked copy beside them: the old files
// that the new contents do not replace.
void CollectStaleFiles(const CString& path, bool recurse, std::vector<CString>& stale) {
    const CString folder = FolderForm(path);
    std::vector<CString> finals, unmarked;
    ForEachEntry(folder, [&](const CPFileFind& find) -> int {
        const CString name = find.GetFileName();
        if (IsRealFolder(find)) {
            if (recurse) CollectStaleFiles(folder + name, recurse, stale);
        } else if (IsMarked(name)) {
            finals.push_back(FinalName(name));
        } else {
            unmarked.push_back(name);
        }
        return 0;
    });
    // Names that differ only in letter case are one name, as on Windows:
    // the rename replaces such an old file.
    for (const CString& name : unmarked) {
        bool replaced = false;
        for (const CString& final : finals) replaced = replaced || cp1252::CompareNoCase(final.view(), name.view()) == 0;
        if (!replaced) stale.push_back(folder + name);
    }
}

int ReplaceFile(const CString& source, const CString& destination, bool verify) {
    filesys::FileStatus sourceStatus;
    if (!filesys::GetStatus(source, sourceStatus)) {
        winerr::SetLast(winerr::kFileNotFound);
        return winerr::kFileNotFound;
    }
    const CString temp = GetFolderOfPath(destination) + Marked(GetFileNameOfPath(destination));
    if (!filesys::CopyFile(source, temp)) {
        const int code = LastErrorOr(winerr::kGenFailure);
        DeleteFileEx(temp, true);
        winerr::SetLast(code);
        return code;
    }
    if (verify) {
        filesys::FileStatus copyStatus;
        if (!filesys::GetStatus(temp, copyStatus) || copyStatus.size != sourceStatus.size) {
            DeleteFileEx(temp, true);
            return kSafeVerifyFailed;
        }
    }
    // One atomic step: the destination holds the old file or the new one,
    // never neither.
    if (!filesys::Rename(temp, destination, true)) {
        const int code = LastErrorOr(winerr::kGenFailure);
        DeleteFileEx(temp, true);
        winerr::SetLast(code);
        return code;
    }
    filesys::SyncFolder(GetFolderOfPath(destination).IsEmpty() ? CString(".") : GetFolderOfPath(destination));
    return 0;
}

// MoveFileSafe; replaced tells whether the destination holds the new file.
int MoveFile(const CString& source, const CString& destination, bool verify, bool& replaced) {
    replaced = false;
    // Moving a file onto itself (also under another letter case) must not
    // delete it afterwards.
    const bool same = filesys::IsSameEntry(source, destination);
    const int code = ReplaceFile(source, destination, verify);
    if (code != 0) return code;
    replaced = true;
    if (!same) {
        if (const int error = DeleteClearingReadOnly(source)) return error;
    }
    return 0;
}

}  // namespace

int ReplaceFileSafe(const CString& source, const CString& destination, bool verify) {
    return ReplaceFile(source, destination, verify);
}

int MoveFileSafe(const CString& source, const CString& destination, bool verify) {
    bool replaced;
    return MoveFile(source, destination, verify, replaced);
}

int MoveFileSafeOrUndo(const CString& source, const CString& destination, bool verify) {
    bool replaced;
    const int code = MoveFile(source, destination, verify, replaced);
    if (code != 0 && replaced) DeleteFileEx(destination, true);
    return code;
}

int CopyTreeToTemp(const CString& sourcePath, const CString& destinationPath, bool recurse, CAbortDlgBase* dialog,
                   int controlId) {
    const CString source = FolderForm(sourcePath);
    const CString destination = FolderForm(destinationPath);
    CreateFolderTree(destination);
    return ForEachEntry(source, [&](const CPFileFind& find) -> int {
        const CString name = find.GetFileName();
        if (IsRealFolder(find)) return recurse ? CopyTreeToTemp(source + name, destination + name, recurse, dialog, controlId) : 0;
        if (IsMarked(name)) return 0;  // a leftover copy is no content
        if (dialog) {
            dialog->SetItemTextFit(controlId, name);
            if (!dialog->PumpMessages() || dialog->IsAborted()) return kSafeCancelled;
        }
        const CString copy = destination + Marked(name);
        if (!filesys::CopyFile(source + name, copy)) {
            const int code = LastErrorOr(winerr::kGenFailure);
            DeleteFileEx(copy, true);
            winerr::SetLast(code);
            return code;
        }
        return 0;
    });
}

int VerifyCopiedTree(const CString& sourcePath, const CString& destinationPath, bool recurse) {
    const CString source = FolderForm(sourcePath);
    const CString destination = FolderForm(destinationPath);
    return ForEachEntry(source, [&](const CPFileFind& find) -> int {
        const CString name = find.GetFileName();
        if (IsRealFolder(find)) return recurse ? VerifyCopiedTree(source + name, destination + name, recurse) : 0;
        if (IsMarked(name)) return 0;
        filesys::FileStatus sourceStatus, copyStatus;
        if (!filesys::GetStatus(source + name, sourceStatus)) return kSafeVerifyFailed;
        if (!filesys::GetStatus(destination + Marked(name), copyStatus)) return kSafeVerifyFailed;
        return copyStatus.size == sourceStatus.size ? 0 : kSafeVerifyFailed;
    });
}

int DeleteFilesByTempMark(const CString& path, bool markedOnly, bool recurse) {
    const CString folder = FolderForm(path);
    return ForEachEntry(folder, [&](const CPFileFind& find) -> int {
        const CString name = find.GetFileName();
        if (IsRealFolder(find)) return recurse ? DeleteFilesByTempMark(folder + name, markedOnly, recurse) : 0;
        if (IsMarked(name) != markedOnly) return 0;
        if (ClearReadOnly(folder + name) != 0) return LastErrorOr(winerr::kGenFailure);
        return filesys::DeleteFile(folder + name) ? 0 : LastErrorOr(winerr::kGenFailure);
    });
}

int RenameTempFiles(const CString& folder, bool recurse) { return RenameMarked(folder, recurse, false); }

int DeleteTempFiles(const CString& folder) { return DeleteFilesByTempMark(folder, true, true); }

int CopyFolderTreeSafe(const CString& source, const CString& destination, bool recurse, bool verify,
                       CAbortDlgBase* dialog, int controlId) {
    int code = CopyTreeToTemp(source, destination, recurse, dialog, controlId);
    if (code != 0) {
        MessageWarning(kIdCopyFailed);
        DeleteFilesByTempMark(destination, true, recurse);
        return code;
    }
    if (verify) {
        code = VerifyCopiedTree(source, destination, recurse);
        if (code != 0) {
            MessageWarning(kIdVerifyFailed);
            DeleteFilesByTempMark(destination, true, recurse);
            return code;
        }
    }
    // Each copy replaces its old file in one atomic rename, so every name
    // holds a complete file at every moment; the old files that nothing
    // replaces go only after all copies are in place.
    std::vector<CString> stale;
    CollectStaleFiles(destination, recurse, stale);
    code = RenameMarked(destination, recurse, true);
    if (code != 0) {
        MessageWarning(kIdRenameFailed);
        return code;
    }
    for (const CString& file : stale) {
        code = DeleteClearingReadOnly(file);
        if (code != 0) {
            MessageWarning(kIdDeleteOldFailed);
            return code;
        }
    }
    return 0;
}

int MoveFolderTreeSafe(const CString& source, const CString& destination, bool recurse, bool verify,
                       CAbortDlgBase* dialog, int controlId) {
    // Moving a folder onto itself would delete every file of it at the end.
    const bool same = filesys::IsSameEntry(source, destination);
    const int code = CopyFolderTreeSafe(source, destination, recurse, verify, dialog, controlId);
    if (code != 0 || same) return code;
    return DeleteFilesByTempMark(source, false, recurse);
}
