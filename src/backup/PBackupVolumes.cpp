// Volumes while an archive is written: moving to the next volume, the
// checks a folder passes before it takes one, and the header, counts and
// stamps of a volume file. The reading half is PBackupReadVolumes.cpp.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/files/FileFind.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "backup/ArchiveFormat.h"
#include "backup/BackupTexts.h"
#include "backup/PBackup.h"
#include "platform/FileSystem.h"

namespace {

// The write test's marker file.
constexpr const char kWriteTestName[] = "~X~E~L~D.~~~";

bool IsSameFile(const CString& a, const CString& b) { return a == b || filesys::IsSameEntry(a, b); }

}  // namespace

int CPBackup::OpenVolume(CString& folder, uint64_t need) {
    return m_nMode == kModeRestore ? OpenVolumeForReading(folder, need) : OpenVolumeForWriting(folder, need);
}

int CPBackup::OpenVolumeForWriting(CString& folder, uint64_t need) {
    try {
        if (!folder.IsEmpty() && GetDiskFreeBytes(folder) >= need) return 1;

        if (m_file.IsOpen()) {
            PatchPackedSize();
            m_file.Flush();
            StampVolumeFile();
            m_file.Close();
        }
        // A packed file that goes on in the new volume gets a continuation
        // record after the header.
        const bool continuing = m_bPacking && m_pModule && m_pModule->m_bPacked;
        const uint64_t required =
            need + (continuing ? archive::kHeaderSize + archive::kContinuationSize : archive::kHeaderSize);
        if (m_nVolumeLimit != 0 && required > m_nVolumeLimit) {
            // No number of volumes would do.
            MessageWarning(FormatResString(backuptext::kLimitTooSmall, CString(std::to_string(m_nVolumeLimit)),
                                           GetAbortText()));
            throw CBackupCancel();
        }
        if (!IsMultiVolume()) {
            if (!AskForVolumeFolder(folder) || GetDiskFreeBytes(folder) < required) throw CBackupCancel();
        } else {
            do {
                do {
                    if (!AskForVolumeFolder(folder)) throw CBackupCancel();
                } while (!PrepareVolumeFolder(folder));
            } while (GetDiskFreeBytes(folder) < required);
        }

        ++m_nVolume;
        if (!CreateVolumeFile(folder))
            throw CFileException(CFileException::genericException, -1, CombinePath(folder, GetVolumeFileName()));
        archive::VolumeHeader header;
        header.archiveType = m_nArchiveType;
        header.version = archive::kFormatVersion;
        header.indexPosition = 0;  // set in the last volume only
        header.timeStamp = archive::FormatArchiveStamp(m_date, m_time);
        m_nIndexPos = m_file.GetPosition() + archive::kIndexPositionOffset;
        archive::CRecordBuffer record;
        archive::EncodeVolumeHeader(record, header);
        if (continuing) {
            record.Tag(archive::kTagContinuation);
            m_nPackedSizePos = m_file.GetPosition() + record.size();
            record.U64(m_pFile ? m_pFile->m_nSize : 0);  // the count's place
        }
        record.WriteTo(m_file);
        return 1;
    } catch (const CFileException&) {
        if (!folder.IsEmpty()) OnWriteError();
        return 0;
    }
}

bool CPBackup::AskForVolumeFolder(CString& folder) {
    for (;;) {
        folder = AskForVolume(m_nVolume + 1);
        if (folder.IsEmpty()) return false;
        (void)CreateFolderTree(folder);  // a folder that cannot be made is told below
        AddBackslash(folder);
        if (GetPathState(folder) != kPathIsFolder) {
            OnFolderMissing(folder);
            continue;
        }
        if (m_nMode == kModeRestore || !IsWriteProtected(folder)) return true;
    }
}

bool CPBackup::IsWriteProtected(const CString& folder) {
    // The test file is made new under a random name of its own beside the
    // marker's name: in a folder other users write, an entry already there
    // (a link to someone's file) is never opened, let alone emptied.
    const CString marker = CombinePath(folder, kWriteTestName);
    for (int attempt = 0; attempt < 2; ++attempt) {
        CFile file;
        if (file.Open(marker, CFile::modeCreatePrivate | CFile::modeWrite | CFile::shareExclusive)) {
            const CString made = file.GetFilePath();
            file.Abort();
            (void)DeleteFileEx(made, true);
            return false;
        }
        // A marker that a test which never ended left behind under the
        // marker's own name says nothing about the folder: it goes (a link
        // goes as a link), and the folder is tried once more.
        if (attempt > 0 || !FileExists(marker) || !DeleteFileEx(marker, true)) break;
    }
    OnTargetWriteProtected(folder);
    return true;
}

bool CPBackup::CreateVolumeFile(const CString& folder) {
    const CString path = CombinePath(folder, GetVolumeFileName());
    for (;;) {
        if (m_file.Open(path, CFile::modeCreatePrivate | CFile::modeWrite | CFile::shareExclusive)) {
            m_written.push_back(WrittenVolume{m_file.GetFilePath(), path});
            return true;
        }
        if (OnOpenError(path) == IDABORT) return false;
    }
}

uint64_t CPBackup::GetDiskFreeBytes(const CString& folder) {
    uint64_t freeBytes = 0;
    if (!filesys::GetFreeBytes(folder, freeBytes)) return 0;
    if (m_nVolumeLimit == 0) return freeBytes;
    const uint64_t held = m_file.IsOpen() ? m_file.GetLength() : 0;
    return std::min(freeBytes, held >= m_nVolumeLimit ? 0 : m_nVolumeLimit - held);
}

int CPBackup::PatchPackedSize() {
    if (m_bPacking && m_pModule && m_pModule->m_bPacked && m_pFile) {
        const uint64_t end = m_file.GetPosition();
        archive::CRecordBuffer count;
        count.U64(end - m_nPackedSizePos - 8);
        m_file.Seek(static_cast<int64_t>(m_nPackedSizePos), CFile::begin);
        count.WriteTo(m_file);
        m_file.Seek(static_cast<int64_t>(end), CFile::begin);
    }
    return 1;
}

int CPBackup::PatchIndexPosition() {
    try {
        const uint64_t position = m_file.GetPosition();
        archive::CRecordBuffer field;
        field.U64(position);
        m_file.Seek(static_cast<int64_t>(m_nIndexPos), CFile::begin);
        field.WriteTo(m_file);
        m_file.Seek(static_cast<int64_t>(position), CFile::begin);
        return 1;
    } catch (const CFileException&) {
        OnWriteError();
        return 0;
    }
}

void CPBackup::StampVolumeFile() {
    const filesys::FileTime stamp = archive::ParseTimeStamp(archive::FormatArchiveStamp(m_date, m_time));
    (void)m_file.SetLastWriteTime(stamp);               // a stamp never fails a run
    (void)m_file.SetAttributes(filesys::kAttrArchive);  // nor do the attributes
}

bool CPBackup::PrepareVolumeFolder(const CString& folder) {
    // Volumes of this name that an earlier backup left: they go when the
    // new backup is complete, if the user agrees.
    std::vector<CString> found;
    CPFileFind volumes;
    if (volumes.FindFile(CombinePath(folder, GetBaseName() + "*." + GetExtension()))) {
        while (volumes.FindNextFile()) {
            if (volumes.IsDots() || IsRealFolder(volumes)) continue;
            const CString path = volumes.GetFilePath();
            if (!IsOwnVolume(path) && !IsReplacedVolume(path)) found.push_back(path);
        }
    }
    if (!found.empty()) {
        if (AskReplaceBackup(folder) != IDYES) return false;
        for (const CString& path : found) MarkReplacedVolume(path);
        return true;
    }
    // A folder that holds this run's earlier volumes was accepted for it.
    for (const WrittenVolume& volume : m_written) {
        if (IsSameFile(GetFolderOfPath(volume.finalPath), folder)) return true;
    }
    CPFileFind entries;
    if (entries.FindFile(CombinePath(folder, "*.*"))) {
        while (entries.FindNextFile()) {
            if (entries.IsDots()) continue;
            const CString path = entries.GetFilePath();
            if (IsOwnVolume(path) || IsReplacedVolume(path)) continue;
            return AskTargetNotEmpty(folder) == IDYES;
        }
    }
    return true;
}

bool CPBackup::IsOwnVolume(const CString& path) const {
    for (const WrittenVolume& volume : m_written) {
        if ((!volume.privatePath.IsEmpty() && IsSameFile(volume.privatePath, path)) || volume.finalPath == path)
            return true;
    }
    return false;
}

bool CPBackup::IsReplacedVolume(const CString& path) const {
    for (const CString& old : m_replaced) {
        if (IsSameFile(old, path)) return true;
    }
    return false;
}

void CPBackup::MarkReplacedVolume(const CString& path) {
    if (!IsReplacedVolume(path)) m_replaced.push_back(path);
    m_bReplacesBackup = true;
}
