#include "foundation/files/ReplacingFile.h"

#include "platform/FileSystem.h"

CReplacingFile::~CReplacingFile() { Discard(); }

bool CReplacingFile::Open(const CString& path) {
    Discard();
    m_failed = false;
    if (path.IsEmpty() || !m_file.Open(path.c_str(), CFile::modeCreatePrivate | CFile::modeWrite | CFile::typeBinary))
        return false;
    m_path = path;
    m_temp = m_file.GetFilePath();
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
            const unsigned part = count > 0x40000000u ? 0x40000000u : static_cast<unsigned>(count);
            m_file.Write(bytes, part);
            bytes += part;
            count -= part;
        }
    } catch (const CFileException&) {
        m_failed = true;
    }
    return !m_failed;
}

CString CReplacingFile::GetWriterPath() const { return m_file.GetDescriptorPath(); }

bool CReplacingFile::Commit() {
    if (!IsOpen()) return false;
    if (m_file.IsOpen()) {
        try {
            m_file.Flush();
            m_file.Close();
        } catch (const CFileException&) {
            m_failed = true;
        }
    }
    if (m_failed || !filesys::Rename(m_temp, m_path, true)) {
        Discard();
        return false;
    }
    m_temp.Empty();
    return true;
}

void CReplacingFile::Discard() {
    if (m_file.IsOpen()) m_file.Abort();
    if (!m_temp.IsEmpty()) {
        (void)filesys::DeleteFile(m_temp);  // a private name: nothing else uses it
        m_temp.Empty();
    }
}
