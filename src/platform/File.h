// The program's plain binary file and its exception.
//
// CFile keeps the open flags, seek origins and exception causes that the
// program's file code is written against; underneath it is a POSIX file
// descriptor. Paths are given as cp1252 texts with '/' separators and are
// turned into UTF-8 for the file system at the open.
//
// Failures are raised as CFileException (thrown by value) with a cause code
// and the errno value, except Open, which reports through its result and an
// optional exception object.
#pragma once

#include <cstdint>
#include <exception>

#include "platform/CString.h"

namespace filesys {
class HeldFolder;
}

// Base of the program's own exceptions.
class CException : public std::exception {
public:
    const char* what() const noexcept override { return "CException"; }
};

// Raised where an index or another argument lies outside what the callee
// accepts (an index outside a column's cells, ...).
class CInvalidArgException : public CException {
public:
    const char* what() const noexcept override { return "CInvalidArgException"; }
};

class CFileException : public CException {
public:
    enum Cause : int {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException() = default;
    CFileException(int cause, long osError = -1, const char* fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

    const char* what() const noexcept override;

    // The cause that fits an errno value.
    static int OsErrorToCause(int osError);
    // The cause that fits the file-system layer's last error (WinError.h).
    static int CauseOfLastError();

    int m_cause = none;
    long m_lOsError = -1;
    CString m_strFileName;
};

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        // Share modes are accepted and not enforced: Linux has no mandatory
        // sharing locks, and the program keeps its own folder lock.
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        // Creates a new file: an existing name fails with EEXIST, also when
        // it is a symbolic link, which is never followed. Nothing is
        // truncated; modeCreate is not needed with it.
        modeCreateNew = 0x100000,
        // Creates a new file under a private name beside fileName
        // (filesys::CreateTempFileBeside), for a file written in full before
        // it takes its name; GetFilePath() names the new file. Opened for
        // reading and writing whatever the other flags say.
        modeCreatePrivate = 0x200000,
        // Creates a new empty file that takes the name fileName
        // (filesys::CreateFileReplacing): an entry of that name, a symbolic
        // link included, is replaced and never opened. Opened for reading
        // and writing whatever the other flags say.
        modeCreateReplacing = 0x400000,
        // A symbolic link at the name is refused (badPath, ELOOP), never
        // followed.
        modeNoFollow = 0x800000,
    };
    enum SeekPosition : unsigned { begin = 0, current = 1, end = 2 };

    // What GetPosition and Seek return when they cannot answer.
    static constexpr uint64_t kBadPosition = ~uint64_t{0};

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes an open file without raising anything.
    virtual ~CFile();

    // Opens fileName (cp1252). modeCreate makes the file (emptying an
    // existing one unless modeNoTruncate is given); without it the file must
    // exist; modeCreateNew makes a file that must not exist yet. A folder
    // cannot be opened. Returns false and fills *error, when
    // given, on failure; an object that is already open refuses.
    // The open never waits: what is opened for reading must be a regular
    // file, and a pipe or a socket is refused whatever the mode (a pipe's
    // open and reads wait for another program), with badPath and
    // filesys::kNotRegularFile; a device may be opened for writing only.
    virtual bool Open(const char* fileName, unsigned openFlags, CFileException* error = nullptr);
    // Opens the file name of the held folder (filesys::OpenFileIn: never
    // through a link, never anything but a regular file): modeRead reads,
    // modeReadWrite reads and writes an existing file, with modeCreate |
    // modeNoTruncate one made when missing (a lock file). modeCreatePrivate
    // and modeCreateReplacing create as filesys::CreatePrivateFileIn and
    // CreateFileReplacingIn do. GetFilePath() names the file under the
    // folder's name (HeldFolder::Name(): for messages and the fault hook,
    // never opened again). Other flags are refused (badPath, EINVAL).
    virtual bool OpenIn(const filesys::HeldFolder& folder, const CString& name, unsigned openFlags,
                        CFileException* error = nullptr);

    virtual uint64_t GetPosition() const;
    // Moves to offset from the origin; a position before the start raises
    // badSeek. Returns the new position.
    virtual uint64_t Seek(int64_t offset, unsigned from);
    void SeekToBegin() { Seek(0, begin); }
    uint64_t SeekToEnd() { return Seek(0, end); }
    virtual void SetLength(uint64_t newLength);
    virtual uint64_t GetLength() const;
    // Reads up to count bytes; fewer only at the end of the file.
    virtual unsigned Read(void* buffer, unsigned count);
    // Writes all count bytes or raises (diskFull when the disk is full).
    virtual void Write(const void* buffer, unsigned count);
    // Hands the written data to the disk.
    virtual void Flush();
    virtual void Close();
    // Closes without raising anything.
    virtual void Abort();

    // Takes an exclusive advisory lock (flock) on the open file without
    // waiting; every other open of the file, in this process or another,
    // is refused the lock until this one closes. False when another open
    // holds it or the file cannot be locked.
    bool TryLockExclusive();

    // Sets the open file's last-write time (a filesys::FileTime) and its
    // read-only attribute (filesys::SetAttributes) through the descriptor.
    // False when the system refuses.
    bool SetLastWriteTime(uint64_t lastWrite);
    bool SetAttributes(uint32_t attributes);
    // A name under which a writer that takes only a name reaches exactly this
    // open file, whatever entry its path names meanwhile; empty when the
    // file is not open. Valid while the file stays open.
    CString GetDescriptorPath() const;

    bool IsOpen() const { return m_fd >= 0; }
    // The path as given to Open, and its last component.
    const CString& GetFilePath() const { return m_path; }
    virtual CString GetFileName() const;

protected:
    [[noreturn]] void ThrowOsError(int osError) const;
    void RequireOpen() const;

private:
    int m_fd = -1;
    CString m_path;
};
