// Walking an archive record by record: a file record's head, the data of a
// stored file, and passing over files and packed data.
#include <algorithm>
#include <vector>

#include "foundation/env/Message.h"
#include "backup/ArchiveFormat.h"
#include "backup/PBackup.h"
#include "platform/ScopedValue.h"

namespace {

// The copy of a stored file's bytes goes in pieces of this size.
constexpr uint64_t kStoredCopyPiece = 32768;

archive::Layout RecordLayout(uint8_t oldLayout) {
    return oldLayout ? archive::Layout::kOld : archive::Layout::kCurrent;
}

}  // namespace

void CPBackup::EnsureBytes(CString& folder, uint64_t need) {
    // Read record by record, the archive may end only where a record ends.
    if (m_bSequential && m_file.IsOpen() && BytesLeftInVolume() < need && !NextVolumePresent()) ThrowDamage();
    if (!OpenVolume(folder, need)) throw CBackupCancel();
}

uint16_t CPBackup::ReadTagAt(CString& folder, bool back) {
    if (m_bSequential && m_file.IsOpen() && BytesLeftInVolume() == 0 && !NextVolumePresent()) return 0;
    EnsureBytes(folder, 2);
    const uint16_t tag = archive::ReadU16(m_file);
    if (back) m_file.Seek(-2, CFile::current);
    return tag;
}

archive::FileRecordHead CPBackup::ReadFileHeader(CString& folder) {
    EnsureBytes(folder, 2);
    return archive::ReadFileRecordHead(m_file, RecordLayout(m_bOldLayout));
}

void CPBackup::CopyStoredData(CString& folder, const CString& moduleFolder, const CString& moduleName,
                              const CString& submodule, const CString& name, uint64_t size, bool write) {
    // Stored bytes go on after the next volume's header, with no
    // continuation record.
    const ScopedValue packing(m_bPacking, 0);
    m_strOutputPath.Empty();
    if (write) {
        const int opened = OpenTempOutput(moduleFolder, name);
        if (opened == 1) throw CBackupCancel();
        write = opened == 0;
    }
    try {
        std::vector<char> piece(write ? kStoredCopyPiece : 0);
        uint64_t done = 0;
        while (done < size) {
            if (write && !OnProgress(moduleName, moduleFolder, submodule, name, done, size)) {
                OnAborted();
                throw CBackupCancel();
            }
            EnsureBytes(folder, 1);
            const uint64_t take = std::min({size - done, BytesLeftInVolume(), kStoredCopyPiece});
            if (write) {
                const unsigned count = static_cast<unsigned>(take);
                if (m_file.Read(piece.data(), count) != count) ThrowDamage();
                try {
                    m_fileOutput.Write(piece.data(), count);
                } catch (const CFileException&) {
                    OnWriteError();
                    throw CBackupCancel();
                }
            } else {
                m_file.Seek(static_cast<int64_t>(take), CFile::current);
            }
            done += take;
        }
        if (write) {
            try {
                m_fileOutput.Close();
            } catch (const CFileException&) {
                OnWriteError();
                throw CBackupCancel();
            }
            if (!OnProgress(moduleName, moduleFolder, submodule, name, size, size)) {
                OnAborted();
                throw CBackupCancel();
            }
        }
    } catch (...) {
        // A copy that failed ends the run: damage or a cancel, told by the
        // caller or already. The temporary file goes with the run's others.
        m_fileOutput.Abort();
        m_strOutputPath.Empty();
        throw;
    }
}

void CPBackup::SkipToNextGroup(CString& folder) {
    for (;;) {
        const archive::FileRecordHead head = ReadFileHeader(folder);
        if (m_pModule && m_pModule->m_bPacked)
            SkipPackedData(folder);
        else
            CopyStoredData(folder, CString(), CString(), CString(), head.name, head.size, false);
        const uint16_t tag = ReadTagAt(folder, true);
        if (tag == archive::kTagFile) continue;
        if (tag == archive::kTagSubmodule || tag == archive::kTagModule || tag == archive::kTagIndex || tag == 0) return;
        ThrowDamage();
    }
}

void CPBackup::SkipPackedData(CString& folder) {
    m_nPackedLeft = archive::ReadWide(m_file, RecordLayout(m_bOldLayout));
    SkipPackedParts(folder);
}

void CPBackup::SkipPackedParts(CString& folder) {
    const ScopedValue packing(m_bPacking, 1);
    for (;;) {
        if (m_nPackedLeft > BytesLeftInVolume()) ThrowDamage();
        m_file.Seek(static_cast<int64_t>(m_nPackedLeft), CFile::current);
        m_nPackedLeft = 0;
        // A part that ends before its volume's end was the last one; one
        // that fills it goes on where the next volume has a continuation.
        if (BytesLeftInVolume() != 0) return;
        if (m_bSequential && !NextVolumePresent()) return;
        m_bSawContinuation = false;
        if (!OpenVolume(folder, 1)) throw CBackupCancel();
        if (!m_bSawContinuation) return;
    }
}
