// Volumes while an archive is read: moving to the next volume, finding a
// volume by its number, reading a volume's header, and finding the last
// volume with the module index.
#include <algorithm>
#include <new>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/files/FileFind.h"
#include "foundation/files/Path.h"
#include "backup/ArchiveFormat.h"
#include "backup/PBackup.h"

int CPBackup::OpenVolumeForReading(CString& folder, uint64_t need) {
    if (!folder.IsEmpty() && m_file.IsOpen() && BytesLeftInVolume() >= need) return 1;
    // Read through the index, the archive ends with its last volume: what
    // runs past it is damage, and no further volume is asked for.
    if (m_file.IsOpen() && !m_bSequential && m_nLastVolume > 0 && m_nVolume >= m_nLastVolume) ThrowDamage();

    m_file.Abort();
    do {
        // A refused question ends the run; the user has seen it.
        if (!AskForVolumeFolder(folder)) throw CBackupCancel();
    } while (!m_bNoVolumeCheck && !HasVolume(m_nVolume + 1, folder));
    ++m_nVolume;
    const CString path = CombinePath(folder, GetVolumeFileName());
    while (!m_file.Open(path, CFile::modeRead)) {
        if (OnOpenError(path) == IDABORT) return 0;
    }
    try {
        // A header too short for its fields is a cut volume.
        archive::VolumeHeader header;
        header.archiveType = archive::ReadU16(m_file);
        header.version = archive::ReadU32(m_file);
        const bool readable = archive::IsReadableVersion(header.version);
        if (header.archiveType != m_nArchiveType && !AcceptArchiveType(header.archiveType, m_nArchiveType)) {
            m_file.Abort();
            OnWrongArchiveType(header.archiveType);
            return 0;
        }
        if (!readable) {
            m_file.Abort();
            OnNewerVersion(header.version);
            return 0;
        }
        m_bOldLayout = archive::LayoutOfVersion(header.version) == archive::Layout::kOld ? 1 : 0;
        archive::ReadVolumeHeaderRest(m_file, header);
        if (m_bPacking && m_pModule && m_pModule->m_bPacked) {
            // A packed file that goes on here has its continuation first.
            if (archive::ReadU16(m_file) == archive::kTagContinuation) {
                const uint64_t count = archive::ReadWide(m_file, m_bOldLayout ? archive::Layout::kOld
                                                                              : archive::Layout::kCurrent);
                // A part of no bytes, or of more than the volume holds, is
                // no part a writer makes.
                if (count == 0 || count > BytesLeftInVolume()) ThrowDamage();
                m_nPackedLeft = count;
                m_bSawContinuation = true;
            } else {
                m_file.Seek(-2, CFile::current);
            }
        }
        return 1;
    } catch (const CFileException& e) {
        m_file.Abort();
        ReportReadFailure(e, e.m_strFileName.IsEmpty() ? path : e.m_strFileName);
        return 0;
    }
}

uint64_t CPBackup::BytesLeftInVolume() const {
    if (!m_file.IsOpen()) return 0;
    const uint64_t position = m_file.GetPosition();
    const uint64_t length = m_file.GetLength();
    return position >= length ? 0 : length - position;
}

bool CPBackup::NextVolumePresent() { return HasVolume(m_nVolume + 1, m_strFolder); }

CString CPBackup::CurrentVolumePath() {
    if (m_file.IsOpen()) return m_file.GetFilePath();
    return CombinePath(m_strFolder, GetVolumeFileName());
}

void CPBackup::ThrowDamage() const {
    throw CFileException(CFileException::invalidFile, -1, m_file.IsOpen() ? m_file.GetFilePath().c_str() : nullptr);
}

void CPBackup::ReportReadFailure(const CFileException& error, const CString& path) {
    // Bytes that end too soon or say what no writer writes are damage; any
    // other cause is the file system's refusal to read.
    const bool damage = error.m_cause == CFileException::invalidFile || error.m_cause == CFileException::endOfFile ||
                        error.m_cause == CFileException::badSeek;
    if (damage)
        OnArchiveDamaged(path);
    else
        OnReadError(path);
}

bool CPBackup::HasVolume(int volume, const CString& folder) {
    CPFileFind find;
    if (!find.FindFile(CombinePath(folder, GetBaseName() + "*." + GetExtension()))) return false;
    while (find.FindNextFile()) {
        if (find.IsDots() || find.IsDirectory()) continue;
        if (VolumeNumberFromName(find.GetFileTitle()) == volume) return true;
    }
    return false;
}

bool CPBackup::ProbeVolume(const CString& path, bool reportWrongType) {
    m_nIndexPos = 0;
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
        OnOpenError(path);
        return false;
    }
    // A header too short for its fields is a cut volume, not a newer one.
    archive::VolumeHeader header;
    header.archiveType = archive::ReadU16(file);
    header.version = archive::ReadU32(file);
    const bool readable = archive::IsReadableVersion(header.version);
    if (!readable && !m_bIgnoreVersion) {
        OnNewerVersion(header.version);
        throw CBackupCancel();
    }
    const archive::Layout layout = archive::LayoutOfVersion(header.version);
    m_bOldLayout = layout == archive::Layout::kOld ? 1 : 0;
    m_nIndexPos = archive::ReadWide(file, layout);
    file.Close();
    if (header.archiveType == m_nArchiveType || AcceptArchiveType(header.archiveType, m_nArchiveType)) return true;
    if (reportWrongType) OnWrongArchiveType(header.archiveType);
    return false;
}

bool CPBackup::ProbeVolumeSafe(const CString& path, bool reportWrongType) {
    try {
        return ProbeVolume(path, reportWrongType);
    } catch (const CFileException& e) {
        ReportReadFailure(e, path);
        return false;
    } catch (const CBackupCancel&) {
        return false;  // told already
    }
}

int CPBackup::FindBackupFiles() {
    if (m_nMode != kModeRestore) return -1;
    m_file.Abort();
    m_nLastVolume = 0;
    try {
        int highest = 0;
        bool found = false;
        m_strFolder = AskForVolume(-1);
        if (IsMultiVolume()) {
            for (;;) {
                if (m_strFolder.IsEmpty()) return -1;
                AddBackslash(m_strFolder);
                struct Found {
                    CString path;
                    CString title;
                };
                std::vector<Found> files;
                CPFileFind find;
                if (find.FindFile(CombinePath(m_strFolder, GetBaseName() + "*." + GetExtension()))) {
                    while (find.FindNextFile()) {
                        if (!find.IsDots() && !find.IsDirectory())
                            files.push_back(Found{find.GetFilePath(), find.GetFileTitle()});
                    }
                }
                if (files.empty()) {
                    if (m_bNoVolumeCheck) break;
                    m_strFolder = AskForVolumeAgain(highest - 1);
                    continue;
                }
                for (const Found& file : files) {
                    const int number = VolumeNumberFromName(file.title);
                    if (number == 0) continue;
                    highest = std::max(highest, number);
                    // Only a volume of this kind of archive with an index
                    // position is the last one.
                    if (ProbeVolume(file.path, true) && m_nIndexPos != 0) {
                        highest = number;
                        found = true;
                        break;
                    }
                    highest = 0;
                }
                if (found || m_bNoVolumeCheck) break;
                m_strFolder = AskForVolume(highest - 1);
            }
        } else {
            if (!ProbeVolume(CombinePath(m_strFolder, GetVolumeFileName()), true) || m_nIndexPos == 0) return -1;
            highest = 1;
        }
        if (m_bNoVolumeCheck) {
            SeqBackupRead();
            return -1;
        }

        m_nVolume = highest;
        const CString path = CombinePath(m_strFolder, GetVolumeFileName());
        if (!m_file.Open(path, CFile::modeRead)) {
            OnOpenError(path);
            return -1;
        }
        if (m_nIndexPos >= m_file.GetLength()) ThrowDamage();
        m_file.Seek(static_cast<int64_t>(m_nIndexPos), CFile::begin);
        const uint32_t count = archive::ReadIndexStart(m_file);
        ReadIndexEntries(count, highest);
        // The index is the archive's last record: the volume it ends in is
        // the last one.
        if (BytesLeftInVolume() != 0) ThrowDamage();
        m_nLastVolume = m_nVolume;
        m_file.Close();
    } catch (const CFileException& e) {
        const CString path = e.m_strFileName.IsEmpty() ? CurrentVolumePath() : e.m_strFileName;
        m_file.Abort();
        ReportReadFailure(e, path);
        return -1;
    } catch (const CBackupCancel&) {
        m_file.Abort();
        return -1;
    } catch (const std::bad_alloc&) {
        m_file.Abort();
        OnOutOfMemory();
        return -1;
    }
    int regular = 0;
    for (const std::unique_ptr<CPModuleInfo>& module : m_modules) {
        if (!IsInfoModule(*module)) ++regular;
    }
    return regular;
}

void CPBackup::ReadIndexEntries(uint32_t count, int lastVolume) {
    m_modules.clear();
    m_nModules = 0;
    m_pAddModule = nullptr;
    m_nameCursor = ModuleCursor();
    m_targetCursor = ModuleCursor();
    for (uint32_t i = 0; i < count; ++i) {
        if (!OpenVolume(m_strFolder, 4)) throw CBackupCancel();
        const archive::Layout layout = m_bOldLayout ? archive::Layout::kOld : archive::Layout::kCurrent;
        const archive::IndexEntry entry = archive::ReadIndexEntry(m_file, layout);
        // A module begins after a header of a volume not later than the
        // index's; anything else is no place a writer gave.
        const uint64_t headerSize = layout == archive::Layout::kOld ? archive::kOldHeaderSize : archive::kHeaderSize;
        if (entry.startVolume == 0 || entry.startVolume > lastVolume || entry.position < headerSize) ThrowDamage();
        auto module = std::make_unique<CPModuleInfo>();
        module->m_strName = entry.name;
        module->m_nStartVolume = entry.startVolume;
        module->m_nPosition = entry.position;
        module->m_bPacked = entry.packed != 0 ? 1 : 0;
        m_modules.push_back(std::move(module));
        ++m_nModules;
    }
}
