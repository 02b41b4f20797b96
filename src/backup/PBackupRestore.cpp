// The restore run: the chosen modules unpacked under temporary names, which
// become the final names only when every module was read.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/env/TraceLog.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "backup/ArchiveFormat.h"
#include "backup/ImplodeKit.h"
#include "backup/PBackup.h"
#include "platform/ScopedValue.h"

namespace {

// The unpacker's output goes to the file, and its input comes from the
// volume, in blocks of this size (it asks for 2 KiB at a time).
constexpr size_t kUnpackBlock = 64 * 1024;
// explode takes its first input whole: the stream's two leading bytes and
// its first bits.
constexpr unsigned kFirstReadMinimum = 5;

archive::Layout LayoutOf(uint8_t oldLayout) { return oldLayout ? archive::Layout::kOld : archive::Layout::kCurrent; }

}  // namespace

// The unpacker's side of one file: packed bytes from the volumes, unpacked
// bytes into the temporary file.
class CPBackup::CUnpackStream : public implodekit::CKitStream {
public:
    explicit CUnpackStream(CPBackup& engine) : m_engine(engine), m_block(kUnpackBlock) {}

    unsigned ReadInput(char* buffer, unsigned wanted) override { return m_engine.ReadPacked(buffer, wanted); }
    void WriteOutput(const char* buffer, unsigned count) override {
        // A damaged stream may unpack to more than the file had; it stops
        // at the file's size instead of filling the disk.
        if (count > m_engine.m_nFileSize - m_engine.m_nOutputBytes) m_engine.ThrowDamage();
        m_engine.m_nOutputBytes += count;
        while (count > 0) {
            const size_t take = std::min<size_t>(count, kUnpackBlock - m_used);
            std::memcpy(m_block.data() + m_used, buffer, take);
            m_used += take;
            buffer += take;
            count -= static_cast<unsigned>(take);
            if (m_used == kUnpackBlock) Flush();
        }
    }
    // The bytes still held go to the file; a write error is told and ends
    // the run.
    void Flush() {
        if (m_used == 0) return;
        const unsigned used = static_cast<unsigned>(m_used);
        m_used = 0;
        try {
            m_engine.m_fileOutput.Write(m_block.data(), used);
        } catch (const CFileException&) {
            m_engine.OnWriteError();
            throw CBackupCancel();
        }
    }

private:
    CPBackup& m_engine;
    std::vector<char> m_block;
    size_t m_used = 0;
};

int CPBackup::RestoreArchive(const CString& folderArgument) {
    // The folder under which the targets lie, for OnRestoreWritten. Only
    // the temporary files this run made are given their names or deleted:
    // a temporary name elsewhere may be another restore's.
    CString folder = folderArgument;
    AddBackslash(folder);
    m_pModule = nullptr;
    m_pSubmodule = nullptr;
    m_pFile = nullptr;
    if (m_nVolume != 1) m_nVolume = -1;
    m_tempFiles.clear();
    m_madeFolders.clear();
    m_bPacking = 0;
    const ScopedValue sequential(m_bSequential, false);
    try {
        const implodekit::CWorkBuffer work;
        const ScopedValue<const implodekit::CWorkBuffer*> workGuard(m_pUnpackWork, &work);
        size_t position = 0;
        while (CPModuleInfo* module = NextRegularModule(position)) {
            if (!module->m_bSelected) continue;
            m_pModule = module;
            CString target = module->m_strFolder;
            AddBackslash(target);
            // A module without a target has nowhere to go.
            if (target.IsEmpty()) continue;
            if (AskClearTarget(*module) && !IsFolderEmpty(target) && target != GetPathRoot(target)) {
                (void)DeleteDirectoryTree(target);  // what cannot go stays; the restore replaces it
                (void)CreateFolder(target);
            }
            if (GetPathState(target) != kPathIsFolder) {
                const int answer = AskCreateTarget(target);
                if (answer == IDCANCEL) throw CBackupCancel();
                if (answer == IDNO) continue;
                if (answer == IDYES) MakeTargetFolder(target);
            }
            RestoreModule(*module, target);
        }
        m_pModule = nullptr;
        (void)OnRestoreWritten(folder);
        m_file.Abort();
    } catch (const CFileException& e) {
        const CString path = e.m_strFileName.IsEmpty() ? CurrentVolumePath() : e.m_strFileName;
        EndFailedRead();
        ReportReadFailure(e, path);
        return 0;
    } catch (const CBackupCancel&) {
        EndFailedRead();
        return 0;
    } catch (const std::bad_alloc&) {
        EndFailedRead();
        OnOutOfMemory();
        return 0;
    }

    bool allRenamed = true;
    for (const std::unique_ptr<CPModuleInfo>& module : m_modules) {
        if (IsInfoModule(*module) || module->m_strFolder.IsEmpty()) continue;
        if (!RenameOwnTempFiles(*module)) {
            WriteTraceLog(FormatString("Error in RenameAllTempFiles('%s').", module->m_strFolder));
            OnRenameFailed(module->m_strFolder);
            allRenamed = false;
        }
    }
    m_tempFiles.clear();
    m_madeFolders.clear();
    if (allRenamed) OnSuccess();
    return 1;
}

void CPBackup::EndFailedRead() {
    m_file.Abort();
    m_fileOutput.Abort();
    m_bPacking = 0;
    m_pModule = nullptr;
    DiscardTempFiles();
}

void CPBackup::DiscardTempFiles() {
    for (const TempFile& file : m_tempFiles) {
        if (filesys::GetEntryKind(file.path) != filesys::EntryKind::kMissing || filesys::IsSymbolicLink(file.path))
            (void)DeleteFileEx(file.path, true);  // what cannot go stays under its temporary name
    }
    m_tempFiles.clear();
    // Deepest first; a folder with anything in it stays.
    for (auto it = m_madeFolders.rbegin(); it != m_madeFolders.rend(); ++it) (void)filesys::RemoveDir(*it);
    m_madeFolders.clear();
}

bool CPBackup::IsMadeFolder(const CString& folder) const {
    CString wanted(folder);
    RemoveBackslash(wanted);
    for (const CString& made : m_madeFolders) {
        CString path(made);
        RemoveBackslash(path);
        if (path == wanted) return true;
    }
    return false;
}

void CPBackup::MakeTargetFolder(const CString& target) {
    // The levels missing now, from the top down.
    std::vector<CString> missing;
    for (CString level = target; !level.IsEmpty() && level != GetPathRoot(level) &&
                                 filesys::GetEntryKind(level) == filesys::EntryKind::kMissing;
         level = GetParentFolder(level))
        missing.insert(missing.begin(), level);
    (void)CreateFolderTree(target);  // a folder that cannot be made fails the output
    for (const CString& level : missing) {
        if (IsFolder(level)) m_madeFolders.push_back(level);
    }
}

void CPBackup::RestoreModule(CPModuleInfo& module, const CString& target) {
    if (module.m_nStartVolume != m_nVolume) {
        m_file.Abort();
        m_nVolume = module.m_nStartVolume - 1;
        do {
            if (!AskForVolumeFolder(m_strFolder)) throw CBackupCancel();
        } while (!HasVolume(m_nVolume + 1, m_strFolder));
        m_nVolume = module.m_nStartVolume;
    }
    if (!m_file.IsOpen()) {
        const CString path = CombinePath(m_strFolder, GetVolumeFileName());
        while (!m_file.Open(path, CFile::modeRead)) {
            if (OnOpenError(path) == IDABORT) throw CBackupCancel();
        }
    }
    // The module's "HM" lies inside its volume.
    if (module.m_nPosition + 2 > m_file.GetLength()) ThrowDamage();
    m_file.Seek(static_cast<int64_t>(module.m_nPosition), CFile::begin);
    if (archive::ReadU16(m_file) != archive::kTagModule) ThrowDamage();

    uint16_t tag = ReadTagAt(m_strFolder, false);
    // A module's first record is a submodule: a module the writer left
    // without any is no module to restore.
    if (tag != archive::kTagSubmodule) ThrowDamage();
    while (tag == archive::kTagSubmodule) {
        if (!OpenVolume(m_strFolder, 4)) throw CBackupCancel();
        const CString submodule = archive::ReadText(m_file);
        const int answer = AskRestoreSubmodule(module.m_strName, submodule);
        if (answer == IDCANCEL) throw CBackupCancel();
        if (answer == IDNO)
            SkipToNextGroup(m_strFolder);
        else
            RestoreSubmoduleFiles(module, target, submodule);
        tag = ReadTagAt(m_strFolder, false);
    }
    // After a module come the next module or the index, nothing else.
    if (tag != archive::kTagModule && tag != archive::kTagIndex) ThrowDamage();
    if (!OnProgress(module.m_strName, module.m_strFolder, CString(), CString(), 0, 0)) {
        OnAborted();
        throw CBackupCancel();
    }
}

void CPBackup::RestoreSubmoduleFiles(CPModuleInfo& module, const CString& target, const CString& submodule) {
    for (;;) {
        EnsureBytes(m_strFolder, 2);
        const uint64_t recordAt = m_file.GetPosition();
        const archive::FileRecordHead head = ReadFileHeader(m_strFolder);
        // The name as the user knows it, and the place it is written to.
        const CString shown = MapRestoredName(head.name);
        CString name = shown;
        CString relative;
        if (!RelativeRestorePath(name, relative)) ThrowDamage();
        // The owner keeps the submodule's names to its part of the target;
        // a record-by-record read keeps to its own folder instead.
        if (!m_bSequential && (!PlaceRestoredFile(module, submodule, name) || !RelativeRestorePath(name, relative)))
            ThrowDamage();
        const int answer = AskRestoreFile(target, name);
        if (answer == IDCANCEL) throw CBackupCancel();
        if (answer == IDNO) {
            // This file and the rest of the submodule are passed over.
            m_file.Seek(static_cast<int64_t>(recordAt), CFile::begin);
            SkipToNextGroup(m_strFolder);
            if (!m_bSequential) OnSubmoduleRestored(module.m_strName, submodule);
            return;
        }
        const bool passOver = answer == kAnswerSkipFile;
        m_strSubmodule = submodule;
        m_strFileName = shown;
        m_nFileSize = head.size;
        bool written = false;
        if (!module.m_bPacked) {
            CopyStoredData(m_strFolder, module.m_strFolder, module.m_strName, submodule, name, head.size, !passOver);
            written = !passOver && !m_strOutputPath.IsEmpty();
        } else {
            m_nPackedLeft = archive::ReadWide(m_file, LayoutOf(m_bOldLayout));
            // Packed bytes past the volume's end, or packed bytes of an
            // empty file, are no record a writer makes.
            if (m_nPackedLeft > BytesLeftInVolume() || (head.size == 0 && m_nPackedLeft != 0)) ThrowDamage();
            const int opened = passOver ? 2 : OpenOutputFile(module, name);
            if (opened == 1) throw CBackupCancel();
            if (opened == 2) {
                SkipPackedParts(m_strFolder);
            } else {
                if (head.size != 0) UnpackFile(module);
                try {
                    m_fileOutput.Close();
                } catch (const CFileException&) {
                    OnWriteError();
                    throw CBackupCancel();
                }
                written = true;
            }
        }
        if (written) StampRestoredFile(m_strOutputPath, head);
        m_strOutputPath.Empty();

        const uint16_t next = ReadTagAt(m_strFolder, true);
        if (next == archive::kTagFile) continue;
        // A file record is followed by a record, or by the archive's end.
        if (next != archive::kTagSubmodule && next != archive::kTagModule && next != archive::kTagIndex && next != 0)
            ThrowDamage();
        if (!m_bSequential) OnSubmoduleRestored(module.m_strName, submodule);
        return;
    }
}

void CPBackup::UnpackFile(CPModuleInfo& module) {
    m_nFileBytes = 0;
    m_nOutputBytes = 0;
    m_bFirstPackedRead = true;
    m_packedBlock.resize(kUnpackBlock);
    m_nPackedNext = 0;
    m_nPackedEnd = 0;
    const ScopedValue packing(m_bPacking, 1);
    CUnpackStream stream(*this);
    const unsigned result = implodekit::Explode(stream, *m_pUnpackWork);
    stream.Flush();
    // The stream ends with its last counted byte and gives the file's size.
    if (result != implodekit::kOk || m_nOutputBytes != m_nFileSize || m_nPackedLeft != 0 ||
        m_nPackedNext != m_nPackedEnd)
        ThrowDamage();
}

unsigned CPBackup::ReadPacked(char* buffer, unsigned wanted) {
    unsigned got = 0;
    while (got < wanted) {
        if (m_nPackedNext == m_nPackedEnd) {
            if (m_nPackedLeft == 0) {
                // This volume's part is used. The stream goes on only in a
                // volume that begins with its continuation, and is looked
                // for when the unpacker needs more: at once for its first
                // five bytes, else when nothing is left to give.
                const bool needed = got == 0 || (m_bFirstPackedRead && got < kFirstReadMinimum);
                if (!needed || BytesLeftInVolume() != 0) break;
                if (m_bSequential && !NextVolumePresent()) break;
                m_bSawContinuation = false;
                if (!OpenVolume(m_strFolder, 1)) throw CBackupCancel();
                if (!m_bSawContinuation) break;
                continue;
            }
            // Never past the packed bytes of this volume.
            const unsigned fill = static_cast<unsigned>(std::min<uint64_t>(m_packedBlock.size(), m_nPackedLeft));
            if (m_file.Read(m_packedBlock.data(), fill) != fill) ThrowDamage();
            m_nPackedLeft -= fill;
            m_nPackedNext = 0;
            m_nPackedEnd = fill;
        }
        const size_t take = std::min<size_t>(wanted - got, m_nPackedEnd - m_nPackedNext);
        std::memcpy(buffer + got, m_packedBlock.data() + m_nPackedNext, take);
        m_nPackedNext += take;
        got += static_cast<unsigned>(take);
        m_nFileBytes += take;
    }
    m_bFirstPackedRead = false;
    const CPModuleInfo& module = *m_pModule;
    if (!OnProgress(module.m_strName, module.m_strFolder, m_strSubmodule, m_strFileName, m_nFileBytes, m_nFileSize)) {
        OnAborted();
        throw CBackupCancel();
    }
    return got;
}

void CPBackup::StampRestoredFile(const CString& path, const archive::FileRecordHead& head) {
    // The archived last-write time, when the text is one; else the file
    // keeps the time of the restore. The creation time is the file
    // system's own here.
    filesys::FileTime written = 0;
    if (archive::ParseValidTimeStamp(head.lastWriteText, written)) (void)filesys::SetLastWriteTime(path, written);
    if (head.attributes & filesys::kAttrReadOnly) (void)filesys::SetAttributes(path, filesys::kAttrReadOnly);
}
