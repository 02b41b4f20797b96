/*
 * Data goes to a private file beside the target, and one rename then puts it at the final name. A
 * non-empty m_temp is the sign that such a file exists: both opens set it, Commit and Discard
 * clear it, and the destructor relies on it to remove what was not committed. The order is Open or
 * OpenIn, any number of writes, then Commit or Discard. A failure in between is remembered in
 * m_failed, so the writer may leave the check to Commit.
 */
#include "foundation/files/ReplacingFile.h"

#include "platform/FileSystem.h"

CReplacingFile::~CReplacingFile() { Discard(); }

bool CReplacingFile::Open(const CString& path) {
    Discard();
    m_failed = false;
    m_folder = nullptr;
    m_cause = CFileException::none;
    CFileException error;
    if (path.IsEmpty() ||
        !m_file.Open(path.c_str(), CFile::modeCreatePrivate | CFile::modeWrite | CFile::typeBinary, &error)) {
        // An empty path, or a failure that gave no cause, is reported as badPath, so a failed open
        // never leaves the cause at none.
        m_cause = path.IsEmpty() || error.m_cause == CFileException::none ? CFileException::badPath : error.m_cause;
        return false;
    }
    m_path = path;
    m_temp = m_file.GetFilePath();
    return true;
}

bool CReplacingFile::OpenIn(const filesys::HeldFolder& folder, const CString& name) {
    Discard();
    m_failed = false;
    m_folder = nullptr;
    m_cause = CFileException::none;
    CFileException error;
    if (name.IsEmpty() || !m_file.OpenIn(folder, name, CFile::modeCreatePrivate, &error)) {
        m_cause = name.IsEmpty() || error.m_cause == CFileException::none ? CFileException::badPath : error.m_cause;
        return false;
    }
    m_folder = &folder;
    m_name = name;
    m_path = folder.Name() + name;
    m_temp = m_file.GetFilePath();
    // Cuts the folder's name off the front: with "/srv/x/" (7 characters), "/srv/x/abc" leaves
    // "abc".
    m_tempName = m_temp.Mid(folder.Name().GetLength());
    return true;
}

bool CReplacingFile::Write(const void* data, size_t count) {
    if (m_failed || !m_file.IsOpen()) {
        m_failed = true;
        return false;
    }
    try {
        const char* bytes = static_cast<const char*>(data);
        while (count > 0) {
            // CFile takes an unsigned count, so larger data goes in pieces of at most 1 GiB; 2.5
            // GiB takes three writes.
            const unsigned part = count > 0x40000000u ? 0x40000000u : static_cast<unsigned>(count);
            m_file.Write(bytes, part);
            bytes += part;
            count -= part;
        }
    } catch (const CFileException& e) {
        m_failed = true;
        m_cause = e.m_cause;
    }
    return !m_failed;
}

CString CReplacingFile::GetWriterPath() const { return m_file.GetDescriptorPath(); }

bool CReplacingFile::Commit() {
    if (!IsOpen()) return false;
    // The file may already have been closed through File(); then only the rename is left.
    if (m_file.IsOpen()) {
        try {
            if (!m_failed) m_file.Flush();
            m_file.Close();
        } catch (const CFileException& e) {
            m_failed = true;
            if (m_cause == CFileException::none) m_cause = e.m_cause;
        }
    }
    if (m_failed) {
        if (m_cause == CFileException::none) m_cause = CFileException::genericException;
        Discard();
        return false;
    }
    if (!(m_folder ? filesys::RenameIn(*m_folder, m_tempName, *m_folder, m_name, true)
                   : filesys::Rename(m_temp, m_path, true))) {
        // Read before Discard, whose delete could overwrite the last error.
        m_cause = CFileException::CauseOfLastError();
        Discard();
        return false;
    }
    // From here Discard has nothing to delete, and a second Commit returns false.
    m_temp.Empty();
    // The rename is done; a folder that cannot be flushed keeps it.
    if (m_folder) (void)filesys::SyncFolder(*m_folder);
    m_cause = CFileException::none;
    return true;
}

void CReplacingFile::Discard() {
    if (m_file.IsOpen()) m_file.Abort();
    if (!m_temp.IsEmpty()) {
        // A private name: nothing else uses it.
        if (m_folder)
            (void)filesys::DeleteFileIn(*m_folder, m_tempName);
        else
            (void)filesys::DeleteFile(m_temp);
        m_temp.Empty();
    }
}
