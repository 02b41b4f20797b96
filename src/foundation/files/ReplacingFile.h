// A file written in full under a private name beside its final path and
// renamed over that path only when it is complete: an export that fails or
// stops half-way leaves no partial file, and an earlier file of the same name
// stays as it was until the new one replaces it in one step. The program's
// one all-or-nothing writer: in a shared folder (group, company, backup)
// it is opened in the folder held (OpenIn), where the private file is made
// exclusively and renamed relative to the folder, so that a link put at the
// name is replaced, never written through.
#pragma once

#include <cstddef>

#include "platform/CString.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

class CReplacingFile {
public:
    CReplacingFile() = default;
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;
    // Discards the private file unless it was committed.
    ~CReplacingFile();

    // Creates the private file beside path and opens it for writing. False
    // when the folder takes no new file.
    [[nodiscard]] bool Open(const CString& path);
    // The same for the file name of the held folder, which the caller keeps
    // held until Commit or Discard: made there as by
    // filesys::CreatePrivateFileIn and renamed there (filesys::RenameIn).
    // GetPath() is the file under the folder's name, for messages only.
    [[nodiscard]] bool OpenIn(const filesys::HeldFolder& folder, const CString& name);
    // Appends the bytes; false (and the whole file failed) when they could
    // not be written.
    [[nodiscard]] bool Write(const void* data, size_t count);
    // The name under which another writer that takes only a name fills the
    // private file: the open file itself, never whatever entry its name in
    // the folder has become meanwhile. Empty when the file is not open.
    CString GetWriterPath() const;
    // Marks the file as failed (a writer that filled it by name failed).
    void SetFailed() { m_failed = true; }
    // The private file for a writer that writes through a CFile (its
    // exceptions are the caller's to catch, then SetFailed).
    CFile& File() { return m_file; }
    // Why the open or the commit failed, as a CFileException cause (none
    // after a success).
    int GetCause() const { return m_cause; }
    // Closes the private file and renames it over the final path; false (the
    // private file removed, the final path untouched) when any step failed.
    [[nodiscard]] bool Commit();
    // Removes the private file; the final path stays untouched.
    void Discard();

    bool IsOpen() const { return !m_temp.IsEmpty(); }
    const CString& GetTempPath() const { return m_temp; }
    const CString& GetPath() const { return m_path; }

private:
    CFile m_file;
    const filesys::HeldFolder* m_folder = nullptr;  // set by OpenIn
    CString m_name;                                 // the final name in m_folder
    CString m_tempName;                             // the private name in m_folder
    CString m_path;
    CString m_temp;
    bool m_failed = false;
    int m_cause = CFileException::none;
};
