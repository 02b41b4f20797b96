// The engine's lifetime, its lists and the write run.
#include "backup/PBackup.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/env/Mail.h"
#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/files/ShellFolder.h"
#include "foundation/format/StrUtil.h"
#include "backup/ArchiveFormat.h"
#include "backup/BackupTexts.h"
#include "backup/ImplodeKit.h"
#include "platform/FileSystem.h"
#include "platform/ScopedValue.h"

namespace {

// The record head of a file needs, before its data: the tag, the name's
// count and zero byte, two time texts, the attribute byte, the size and the
// packed count. The engine asks for the name's length + 69 (one byte more
// than that), so volumes end where they always have.
constexpr uint64_t kFileHeadRoom = 69;
// A module's index entry: count, zero byte, start volume, position, flag.
constexpr uint64_t kIndexEntryRoom = 19;
// An "HS" record's count and zero byte.
constexpr uint64_t kSubmoduleNameRoom = 5;
// The "HI" tag, the module count and a little more.
constexpr uint64_t kIndexStartRoom = 10;
constexpr uint64_t kTagRoom = 2;
// A write callback gets all its bytes when the room is this large.
constexpr uint64_t kUnlimitedRoom = uint64_t{1} << 32;

// The blocks in which a source is read and packed bytes go to the volume:
// the kit reads 4 KiB and writes 2 KiB at a time, far too little for a
// call to the system each.
constexpr size_t kPackBlock = 64 * 1024;

// Archive names separate folders with '\'; the disk with '/'.
CString DiskForm(CString name) {
    name.Replace('\\', '/');
    return name;
}

// The attributes a file of that archive name is stored with, from the
// status of its open descriptor: hidden is told by the name, as for a file
// looked up by its path, and the descriptor's own entry is no link.
uint32_t SourceAttributes(const filesys::FileStatus& status, const CString& archiveName) {
    uint32_t attributes =
        status.attributes & ~static_cast<uint32_t>(filesys::kAttrReparsePoint | filesys::kAttrNormal | filesys::kAttrHidden);
    const int cut = archiveName.ReverseFind('\\');
    const CString leaf = archiveName.Mid(cut + 1);
    if (leaf.GetLength() > 1 && leaf.GetAt(0) == '.' && leaf != "..") attributes |= filesys::kAttrHidden;
    return attributes == 0 ? static_cast<uint32_t>(filesys::kAttrNormal) : attributes;
}

}  // namespace

struct CPBackup::PackBuffers {
    std::vector<char> input = std::vector<char>(kPackBlock);
    std::vector<char> output = std::vector<char>(kPackBlock);
};

// The packer's side of one source file.
class CPBackup::CPackStream : public implodekit::CKitStream {
public:
    CPackStream(CPBackup& engine, const CPModuleInfo& module, const CPSubmoduleInfo& submodule, const CPFileInfo& file,
                PackBuffers& buffers)
        : m_engine(engine), m_module(module), m_submodule(submodule), m_file(file), m_buffers(buffers) {}

    unsigned ReadInput(char* buffer, unsigned wanted) override {
        if (m_inputNext == m_inputEnd) {
            m_inputNext = 0;
            m_inputEnd = m_engine.m_fileSource.Read(m_buffers.input.data(), static_cast<unsigned>(kPackBlock));
        }
        const unsigned count = static_cast<unsigned>(std::min<size_t>(wanted, m_inputEnd - m_inputNext));
        std::memcpy(buffer, m_buffers.input.data() + m_inputNext, count);
        m_inputNext += count;
        m_engine.m_nFileBytes += count;
        m_engine.ReportProgress(m_module.m_strName, m_module.m_strFolder, m_submodule.m_strName, m_file.m_strName,
                                m_engine.m_nFileBytes, m_file.m_nSize);
        return count;
    }
    void WriteOutput(const char* buffer, unsigned count) override {
        while (count > 0) {
            const size_t take = std::min<size_t>(count, kPackBlock - m_outputUsed);
            std::memcpy(m_buffers.output.data() + m_outputUsed, buffer, take);
            m_outputUsed += take;
            buffer += take;
            count -= static_cast<unsigned>(take);
            if (m_outputUsed == kPackBlock) Flush();
        }
    }
    // The packed bytes still held go to the volume.
    void Flush() {
        if (m_outputUsed == 0) return;
        const unsigned used = static_cast<unsigned>(m_outputUsed);
        m_outputUsed = 0;
        m_engine.WritePacked(m_buffers.output.data(), used);
    }

private:
    CPBackup& m_engine;
    const CPModuleInfo& m_module;
    const CPSubmoduleInfo& m_submodule;
    const CPFileInfo& m_file;
    PackBuffers& m_buffers;
    size_t m_inputNext = 0;
    size_t m_inputEnd = 0;
    size_t m_outputUsed = 0;
};

CPBackup::CPBackup(int mode) : m_nMode(mode) { Reset(); }

CPBackup::~CPBackup() {
    // A run always ends with its files closed; an engine destroyed in the
    // middle of one (an exception past Run) leaves no private volume behind.
    DiscardVolumes();
    Reset();
}

void CPBackup::Reset() {
    m_modules.clear();
    m_date.SetToday();
    m_time.SetNow();
    m_pAddModule = nullptr;
    m_nModules = 0;
    m_nVolume = -1;
    m_strFolder.Empty();
    m_strRefusedName.Empty();
    m_leftOut.clear();
    m_nameCursor = ModuleCursor();
    m_targetCursor = ModuleCursor();
}

void CPBackup::DropEmptyTail() {
    if (!m_pAddModule) return;
    CPModuleInfo& module = *m_pAddModule;
    while (!module.m_submodules.empty() && module.m_submodules.back()->m_files.empty())
        RemoveSubmodule(module, module.m_submodules.size() - 1);
    if (module.m_submodules.empty() && !IsInfoModule(module) && !m_modules.empty()) {
        RemoveModule(m_modules.size() - 1);
        --m_nModules;
        m_pAddModule = nullptr;
    }
}

void CPBackup::RemoveModule(size_t position) {
    if (position >= m_modules.size()) throw CInvalidArgException();
    if (m_modules[position].get() == m_pAddModule) m_pAddModule = nullptr;
    m_modules.erase(m_modules.begin() + static_cast<std::ptrdiff_t>(position));
}

void CPBackup::RemoveSubmodule(CPModuleInfo& module, size_t position) {
    if (position >= module.m_submodules.size()) throw CInvalidArgException();
    module.m_submodules.erase(module.m_submodules.begin() + static_cast<std::ptrdiff_t>(position));
}

void CPBackup::RemoveFile(CPSubmoduleInfo& submodule, size_t position) {
    if (position >= submodule.m_files.size()) throw CInvalidArgException();
    submodule.m_files.erase(submodule.m_files.begin() + static_cast<std::ptrdiff_t>(position));
}

bool CPBackup::ReportProgress(const CString& module, const CString& moduleFolder, const CString& submodule,
                              const CString& file, uint64_t done, uint64_t total) {
    if (OnProgress(module, moduleFolder, submodule, file, done, total)) return true;
    OnAborted();
    throw CFileException(CFileException::genericException);
}

CString CPBackup::FormatTimeStamp(uint64_t fileTime) { return archive::FormatTimeStamp(fileTime); }

uint64_t CPBackup::ParseTimeStamp(const CString& text) { return archive::ParseTimeStamp(text); }

CString CPBackup::GetAbortText() const {
    return LoadResString(m_nMode == kModeRestore ? backuptext::kRestoreAborted : backuptext::kBackupAborted);
}

int CPBackup::Run(const CString& folder) {
    if (m_nMode == kModeRestore) return RestoreArchive(folder);
    const int result = WriteArchive();
    if (!result || m_nMode != kModeBackupByMail) return result;
    if (AskSendMail() == 1 && SendMapiMail(GetMailFields()) == kMailNoProgram) MessageWarning(backuptext::kNoMailProgram);
    // The volume stays where it is: the mail program may read it long after
    // the hand-over. It lies in a private folder that goes when the program
    // ends.
    return result;
}

// The write run ------------------------------------------------------------------

int CPBackup::WriteArchive() {
    DropEmptyTail();
    if (m_nModules == 0 || !m_strRefusedName.IsEmpty()) {
        // Stored under another name a file could not come back as itself;
        // nothing is written, and nothing is replaced.
        if (m_nModules != 0)
            MessageWarning(FormatResString(backuptext::kNameNotStorable, m_strRefusedName, GetAbortText()));
        m_replaced.clear();
        m_bReplacesBackup = false;
        return 0;
    }

    m_nVolume = 0;
    m_strFolder.Empty();
    m_written.clear();
    // An earlier backup the user agreed to replace when choosing the target
    // stays marked for this run.
    m_pModule = nullptr;
    m_pSubmodule = nullptr;
    m_pFile = nullptr;
    try {
        const implodekit::CWorkBuffer work;
        PackBuffers buffers;
        for (const std::unique_ptr<CPModuleInfo>& module : m_modules) WriteModule(*module, work, buffers);
        if (!OnProgress(CString(), CString(), CString(), CString(), 0, 0)) {
            // The user was told; the archive lacks its index and goes.
            OnAborted();
            throw CBackupCancel();
        }
        WriteIndex();
        m_file.Flush();
        StampVolumeFile();
        m_file.Close();
        CommitVolumes();
        if (m_bBurnToCD) {
            OnBeforeBurn();
            CCDBurner burner;
            const int burnt = burner.Burn();
            if (burnt == 1) {
                (void)DeleteFileEx(m_strFolder + GetVolumeFileName(), true);  // nothing was burnt; the run stands
            } else if (burnt == -1) {
                OnBurnFailed();
                ClearRunState();
                return 0;
            }
        }
        ClearRunState();
        if (!m_leftOut.empty()) OnLeftOut(m_leftOut);
        OnSuccess();
        return 1;
    } catch (const CBackupCancel&) {
        DiscardVolumes();
    } catch (const std::bad_alloc&) {
        OnOutOfMemory();
        DiscardVolumes();
    } catch (const CException&) {
        // A write error outside a file's record (a module's start, the
        // index, closing a volume) is told like any other.
        OnWriteError();
        DiscardVolumes();
    }
    ClearRunState();
    return 0;
}

void CPBackup::ClearRunState() {
    m_pModule = nullptr;
    m_pSubmodule = nullptr;
    m_pFile = nullptr;
    m_bPacking = 0;
}

void CPBackup::WriteBytes(const void* data, unsigned count) { m_file.Write(data, count); }

void CPBackup::WriteModule(CPModuleInfo& module, const implodekit::CWorkBuffer& work, PackBuffers& buffers) {
    m_pModule = &module;
    if (!OpenVolume(m_strFolder, kTagRoom)) throw CBackupCancel();
    module.m_nPosition = m_file.GetPosition();
    archive::CRecordBuffer record;
    record.Tag(archive::kTagModule);
    record.WriteTo(m_file);
    module.m_nStartVolume = static_cast<uint16_t>(m_nVolume);
    module.m_bPacked = 1;

    for (const std::unique_ptr<CPSubmoduleInfo>& submodule : module.m_submodules) {
        m_pSubmodule = submodule.get();
        if (!IncludeSubmodule(module.m_strName, submodule->m_strName)) continue;
        if (!OpenVolume(m_strFolder, kTagRoom)) throw CBackupCancel();
        record.Clear();
        record.Tag(archive::kTagSubmodule);
        record.WriteTo(m_file);
        if (!OpenVolume(m_strFolder, static_cast<uint64_t>(submodule->m_strName.GetLength()) + kSubmoduleNameRoom))
            throw CBackupCancel();
        record.Clear();
        record.Text(submodule->m_strName);
        record.WriteTo(m_file);
        for (const std::unique_ptr<CPFileInfo>& file : submodule->m_files)
            WriteFile(module, *submodule, *file, work, buffers);
    }
}

bool CPBackup::OpenSourceFile(const CPModuleInfo& module, const CString& archiveName) {
    // Down the archive name's folders from the module's held folder, none
    // of them through a link, to a regular file opened without following
    // one: another user of the folder may have swapped an entry since the
    // list was made.
    if (!module.m_heldFolder.IsOpen()) return false;
    const filesys::HeldFolder* folder = &module.m_heldFolder;
    filesys::HeldFolder below[2];
    int at = 0;
    int start = 0;
    for (int cut = archiveName.Find('\\'); cut >= 0; cut = archiveName.Find('\\', start)) {
        filesys::HeldFolder& next = below[at];
        if (!filesys::OpenFolderIn(*folder, archiveName.Mid(start, cut - start), false, next)) return false;
        below[1 - at].Close();
        folder = &next;
        at = 1 - at;
        start = cut + 1;
    }
    return m_fileSource.OpenIn(*folder, archiveName.Mid(start), CFile::modeRead | m_nOpenFlags);
}

void CPBackup::WriteFile(CPModuleInfo& module, CPSubmoduleInfo& submodule, CPFileInfo& file,
                         const implodekit::CWorkBuffer& work, PackBuffers& buffers) {
    m_pFile = &file;
    while (file.m_strName.GetAt(0) == '\\') file.m_strName.Delete(0);
    const CString path = module.m_strFolder + DiskForm(file.m_strName);

    bool givenUp = false;
    while (!OpenSourceFile(module, file.m_strName)) {
        if (OnOpenError(path) == IDABORT) {
            givenUp = true;
            break;
        }
    }
    if (givenUp) {
        m_pFile = nullptr;
        throw CBackupCancel();
    }

    bool failed = false;
    try {
        file.m_nSize = m_fileSource.GetLength();
        m_nFileBytes = 0;
        if (!OpenVolume(m_strFolder, static_cast<uint64_t>(file.m_strName.GetLength()) + kFileHeadRoom)) {
            failed = true;
        } else {
            // The open file's own times and attributes: the name may
            // name another entry by now.
            filesys::FileStatus status;
            if (!filesys::GetStatus(m_fileSource.GetDescriptorPath(), status))
                throw CFileException(CFileException::fileNotFound, -1, path);
            archive::FileRecordHead head;
            head.name = file.m_strName;
            head.creationText = FormatTimeStamp(status.creationTime);
            head.lastWriteText = FormatTimeStamp(status.lastWriteTime);
            head.attributes = static_cast<uint8_t>(SourceAttributes(status, file.m_strName) & 0xFF);
            head.size = file.m_nSize;
            archive::CRecordBuffer record;
            archive::EncodeFileRecordHead(record, head, archive::Layout::kCurrent);
            record.WriteTo(m_file);

            m_nPackedSizePos = m_file.GetPosition();
            record.Clear();
            record.U64(file.m_nSize);  // the packed count's place
            record.WriteTo(m_file);
            m_bPacking = 1;
            if (file.m_nSize != 0) {
                CPackStream stream(*this, module, submodule, file, buffers);
                if (implodekit::Implode(stream, work) != implodekit::kOk)
                    failed = true;
                else
                    stream.Flush();
            }
            if (!failed) PatchPackedSize();
            m_bPacking = 0;
            ReportProgress(module.m_strName, module.m_strFolder, submodule.m_strName, file.m_strName, file.m_nSize,
                           file.m_nSize);
        }
    } catch (const CFileException&) {
        OnWriteError();
        m_file.Abort();
        failed = true;
    } catch (const CBackupCancel&) {
        m_file.Abort();
        failed = true;
    }
    m_bPacking = 0;
    m_fileSource.Abort();
    m_pFile = nullptr;
    if (failed) throw CBackupCancel();
}

void CPBackup::WritePacked(const char* data, unsigned count) {
    while (count > 0) {
        const uint64_t room = GetDiskFreeBytes(m_strFolder);
        const unsigned take = room >= kUnlimitedRoom ? count : static_cast<unsigned>(std::min<uint64_t>(count, room));
        // A volume that cannot be switched to was reported there; the file
        // stops, it does not go on with the rest of its stream missing.
        if (!OpenVolume(m_strFolder, 1)) throw CBackupCancel();
        WriteBytes(data, take);
        data += take;
        count -= take;
    }
}

void CPBackup::WriteIndex() {
    if (!OpenVolume(m_strFolder, kIndexStartRoom)) throw CBackupCancel();
    if (!PatchIndexPosition()) throw CBackupCancel();
    archive::CRecordBuffer record;
    record.Tag(archive::kTagIndex);
    record.U32(static_cast<uint32_t>(m_nModules));
    record.WriteTo(m_file);
    for (const std::unique_ptr<CPModuleInfo>& module : m_modules) {
        if (!OpenVolume(m_strFolder, static_cast<uint64_t>(module->m_strName.GetLength()) + kIndexEntryRoom))
            throw CBackupCancel();
        record.Clear();
        archive::IndexEntry entry;
        entry.name = module->m_strName;
        entry.startVolume = module->m_nStartVolume;
        entry.position = module->m_nPosition;
        entry.packed = static_cast<uint32_t>(module->m_bPacked);
        archive::EncodeIndexEntry(record, entry, archive::Layout::kCurrent);
        record.WriteTo(m_file);
    }
}

// This run's volumes ------------------------------------------------------------------

void CPBackup::CommitVolumes() {
    for (WrittenVolume& volume : m_written) {
        if (!filesys::Rename(volume.privatePath, volume.finalPath, true))
            throw CFileException(CFileException::accessDenied, -1, volume.finalPath);
        volume.privatePath.Empty();
    }
    if (!m_written.empty()) (void)filesys::SyncFolder(GetFolderOfPath(m_written.back().finalPath));
    // What is left of the backup the new one replaces: volumes it had
    // beyond the new one's count.
    for (const CString& old : m_replaced) {
        if (!IsOwnVolume(old)) (void)DeleteFileEx(old, true);
    }
    if (m_bReplacesBackup && !m_strFolder.IsEmpty()) {
        for (int volume = m_nVolume + 1;; ++volume) {
            const CString path = m_strFolder + GetVolumeFileNameOf(volume);
            if (!FileExists(path) || !DeleteFileEx(path, true)) break;
        }
    }
    m_written.clear();
    m_replaced.clear();
    m_bReplacesBackup = false;
}

void CPBackup::DiscardVolumes() {
    m_file.Abort();
    m_fileSource.Abort();
    for (const WrittenVolume& volume : m_written) {
        if (!volume.privatePath.IsEmpty()) (void)DeleteFileEx(volume.privatePath, true);
    }
    m_written.clear();
    m_replaced.clear();
    m_bReplacesBackup = false;
}

CString CPBackup::GetVolumeFileNameOf(int volume) {
    const ScopedValue number(m_nVolume, volume);
    return GetVolumeFileName();
}
