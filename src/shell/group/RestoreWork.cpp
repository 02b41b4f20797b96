#include "shell/group/RestoreWork.h"

#include <random>
#include <string>
#include <vector>

#include "foundation/env/TraceLog.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/WinError.h"
#include "shell/group/DataFolders.h"

namespace {

constexpr int kRestoreNameAttempts = 16;
// A marker holds a folder name: anything longer is none of ours.
constexpr unsigned kMaxMarkerBytes = 1024;

CString RandomRestoreSuffix() {
    static std::mt19937 random{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(letters)) - 2);
    CString suffix;
    for (int i = 0; i < kRestoreWorkSuffixLength; ++i) suffix += CString(letters[pick(random)]);
    return suffix;
}

CString Joined(const CString& folder, const CString& name) {
    CString path(folder);
    AddBackslash(path);
    return path + name;
}

CString StagedName(const CString& suffix) { return CString(kRestoreUnpackPrefix) + suffix; }
CString AsideName(const CString& suffix) { return CString(kRestoreAsidePrefix) + suffix; }
CString MarkerName(const CString& suffix) { return StagedName(suffix) + kRestoreMarkerSuffix; }

bool IsMissing(const CString& path) {
    return !filesys::IsSymbolicLink(path) && filesys::GetEntryKind(path) == filesys::EntryKind::kMissing;
}

// A real folder, not a link to one.
bool IsRealFolderAt(const CString& path) {
    return !filesys::IsSymbolicLink(path) && filesys::GetEntryKind(path) == filesys::EntryKind::kFolder;
}

// A working folder goes with all it holds (a link as the link); true when
// nothing is left under its name.
bool RemoveWorkFolder(const CString& path) {
    if (IsMissing(path)) return true;
    if (!IsRealFolderAt(path)) return filesys::DeleteFile(path);
    return DeleteDirectoryTree(path) && IsMissing(path);
}

// The lock of the group in the folder, as its open takes it; false when it
// is held elsewhere.
bool TakeGroupLock(CFile& lock, const CString& group) {
    return lock.Open(Joined(group, "BsLock.dat").c_str(), CFile::modeReadWrite | CFile::modeCreate |
                                                              CFile::modeNoTruncate | CFile::modeNoFollow |
                                                              CFile::shareDenyRead) &&
           lock.TryLockExclusive();
}

// Puts right the restore of the marker with the suffix, unless a restore
// at work holds it.
void RecoverOne(const CString& folder, const CString& suffix) {
    const CString markerPath = Joined(folder, MarkerName(suffix));
    CFile marker;
    if (!marker.Open(markerPath.c_str(), CFile::modeReadWrite | CFile::modeNoFollow) &&
        !marker.Open(markerPath.c_str(), CFile::modeRead | CFile::modeNoFollow))
        return;
    if (!marker.TryLockExclusive()) return;  // a restore at work
    // Another recovery may have finished it and let it go meanwhile.
    if (!filesys::IsSameEntry(marker.GetDescriptorPath(), markerPath)) return;
    CString group;
    try {
        char bytes[kMaxMarkerBytes + 1];
        const unsigned n = marker.Read(bytes, sizeof bytes);
        if (n > kMaxMarkerBytes) return;
        group = CString(bytes, static_cast<int>(n));
    } catch (const CFileException&) {
        return;
    }
    if (!IsValidFolderName(group)) return;  // none of ours: everything stays

    const CString groupPath = Joined(folder, group);
    const CString aside = Joined(folder, AsideName(suffix));
    if (IsRealFolderAt(aside)) {
        if (IsMissing(groupPath)) {
            // The old group had stepped aside and the new one had not yet
            // taken its name: the old one comes back.
            if (!filesys::Rename(aside, groupPath, false)) return;
            WriteTraceLog(FormatString("Restore: '%s' brought back after an interrupted restore.", groupPath));
        } else if (!RemoveWorkFolder(aside)) {
            return;
        }
    } else if (!RemoveWorkFolder(aside)) {
        return;
    }
    if (!RemoveWorkFolder(Joined(folder, StagedName(suffix)))) return;
    (void)filesys::DeleteFile(markerPath);
}

// The private file a marker is written in before it takes its name (a
// dot, the marker's name, "-" and six characters).
bool IsMarkerTempName(const CString& name) {
    const int length = name.GetLength();
    constexpr int kTempTail = 7;  // "-" and six characters
    if (length < 1 + kTempTail || name[0] != '.' || name[length - kTempTail] != '-') return false;
    return IsRestoreMarkerName(name.Mid(1, length - 1 - kTempTail));
}

// A marker's private file that no restore holds is one a restore left when
// it died before the marker took its name.
void RemoveDeadMarkerTemp(const CString& path) {
    CFile temp;
    if (!temp.Open(path.c_str(), CFile::modeReadWrite | CFile::modeNoFollow) &&
        !temp.Open(path.c_str(), CFile::modeRead | CFile::modeNoFollow))
        return;
    if (!temp.TryLockExclusive() || !filesys::IsSameEntry(temp.GetDescriptorPath(), path)) return;
    (void)filesys::DeleteFile(path);
}

}  // namespace

bool IsRestoreMarkerName(const CString& name) {
    const int prefix = static_cast<int>(sizeof(kRestoreUnpackPrefix)) - 1;
    const int suffix = static_cast<int>(sizeof(kRestoreMarkerSuffix)) - 1;
    if (name.GetLength() != prefix + kRestoreWorkSuffixLength + suffix) return false;
    return name.Right(suffix) == kRestoreMarkerSuffix && IsRestoreWorkFolderName(name.Left(prefix + kRestoreWorkSuffixLength)) &&
           name.Left(prefix) == kRestoreUnpackPrefix;
}

void RecoverRestoreWork(const CString& folder) {
    if (folder.IsEmpty()) return;
    std::vector<std::string> names;
    if (!filesys::ListFolder(folder, names)) return;
    const int prefix = static_cast<int>(sizeof(kRestoreUnpackPrefix)) - 1;
    for (const std::string& native : names) {
        const CString name = filesys::FromNative(native);
        if (IsRestoreMarkerName(name))
            RecoverOne(folder, name.Mid(prefix, kRestoreWorkSuffixLength));
        else if (IsMarkerTempName(name))
            RemoveDeadMarkerTemp(Joined(folder, name));
    }
}

CRestoreWork::CRestoreWork() = default;

CRestoreWork::~CRestoreWork() { Discard(); }

bool CRestoreWork::Begin(const CString& folder, const CString& groupName) {
    Discard();
    m_folder = folder;
    AddBackslash(m_folder);
    m_group = groupName;
    RecoverRestoreWork(m_folder);
    for (int attempt = 0; attempt < kRestoreNameAttempts; ++attempt) {
        const CString suffix = RandomRestoreSuffix();
        const CString markerPath = Joined(m_folder, MarkerName(suffix));
        // The marker is written in full and locked under a private name:
        // when it takes its name it is whole and held.
        auto marker = std::make_unique<CFile>();
        if (!marker->Open(markerPath.c_str(), CFile::modeCreatePrivate)) return false;
        const CString written = marker->GetFilePath();
        // A recovery may take an unlocked private file for a dead one's and
        // delete it: then another name is tried.
        if (!marker->TryLockExclusive()) continue;
        try {
            marker->Write(m_group.c_str(), static_cast<unsigned>(m_group.GetLength()));
            marker->Flush();
        } catch (const CFileException&) {
            marker->Abort();
            (void)filesys::DeleteFile(written);
            return false;
        }
        if (!filesys::Rename(written, markerPath, false)) {
            const int error = winerr::GetLast();
            marker->Abort();
            (void)filesys::DeleteFile(written);
            if (error == winerr::kAlreadyExists || error == winerr::kFileNotFound) continue;
            return false;
        }
        (void)filesys::SyncFolder(m_folder);
        m_suffix = suffix;
        m_marker = std::move(marker);
        const CString staged = Joined(m_folder, StagedName(suffix));
        if (filesys::CreateDir(staged)) {
            m_staged = staged;
            AddBackslash(m_staged);
            return true;
        }
        const bool taken = winerr::GetLast() == winerr::kAlreadyExists;
        Finish(true);
        if (!taken) return false;
    }
    return false;
}

bool CRestoreWork::SwapIn() {
    if (m_staged.IsEmpty()) return false;
    const CString staged = Joined(m_folder, StagedName(m_suffix));
    const CString group = Joined(m_folder, m_group);
    if (IsMissing(group)) {
        // A new group: the folder takes the free name.
        if (!filesys::Rename(staged, group, false)) {
            Discard();
            return false;
        }
        m_staged.Empty();
        Finish(true);
        return true;
    }
    // The old group's lock is held while it is replaced: one open
    // elsewhere stays its user's.
    CFile lock;
    if (IsRealFolderAt(group) && !TakeGroupLock(lock, group)) {
        Discard();
        return false;
    }
    if (filesys::ExchangeEntries(staged, group)) {
        // The old group now lies under the new folder's name.
        m_staged.Empty();
        lock.Abort();
        Finish(RemoveWorkFolder(staged));
        return true;
    }
    if (winerr::GetLast() != winerr::kNotSupported) {
        Discard();
        return false;
    }
    // One rename at a time: the old group steps aside, the new one takes
    // its name; should that fail, the old one comes back.
    const CString aside = Joined(m_folder, AsideName(m_suffix));
    if (!filesys::Rename(group, aside, false)) {
        Discard();
        return false;
    }
    if (!filesys::Rename(staged, group, false)) {
        (void)filesys::Rename(aside, group, false);
        Discard();
        return false;
    }
    m_staged.Empty();
    lock.Abort();
    // The old group moves on to the new folder's name before it goes, so
    // that it can never come back from there.
    if (filesys::Rename(aside, staged, false))
        Finish(RemoveWorkFolder(staged));
    else
        Finish(RemoveWorkFolder(aside));
    return true;
}

void CRestoreWork::Discard() {
    if (!m_marker) return;
    bool gone = true;
    if (!m_staged.IsEmpty()) {
        gone = RemoveWorkFolder(Joined(m_folder, StagedName(m_suffix)));
        m_staged.Empty();
    }
    Finish(gone);
}

void CRestoreWork::Finish(bool foldersGone) {
    if (!m_marker) return;
    // A marker whose folders could not all go stays for a later recovery.
    if (foldersGone) (void)filesys::DeleteFile(Joined(m_folder, MarkerName(m_suffix)));
    m_marker->Abort();
    m_marker.reset();
    m_suffix.Empty();
}
