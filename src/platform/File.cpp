/*
 * Implements a binary file over a POSIX descriptor, with failures translated into CFileException
 * causes. Open and OpenIn store a descriptor in m_fd only once it has been accepted, and -1 marks
 * a closed object. The positioning, reading and writing methods require an open file and throw,
 * while opening, locking and attribute changes answer false. Write and Flush ask the fault hook
 * before touching the file, using m_path as the name. Close reports errors; Abort, which the
 * destructor uses, does not.
 */
#include "platform/File.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/FileSystem.h"
#include "platform/WinError.h"

// Returns literals only, so nothing is allocated and noexcept holds. Causes without a case, such
// as directoryFull, read as generic.
const char* CFileException::what() const noexcept {
    switch (m_cause) {
        case none: return "CFileException: none";
        case fileNotFound: return "CFileException: file not found";
        case badPath: return "CFileException: bad path";
        case tooManyOpenFiles: return "CFileException: too many open files";
        case accessDenied: return "CFileException: access denied";
        case invalidFile: return "CFileException: invalid file";
        case badSeek: return "CFileException: bad seek";
        case hardIO: return "CFileException: hardware I/O error";
        case sharingViolation: return "CFileException: sharing violation";
        case lockViolation: return "CFileException: lock violation";
        case diskFull: return "CFileException: disk full";
        case endOfFile: return "CFileException: end of file";
        default: return "CFileException: generic";
    }
}

// EEXIST has no case and becomes genericException, so a modeCreateNew open that meets an existing
// name is told apart by m_lOsError, not by the cause.
int CFileException::OsErrorToCause(int osError) {
    switch (osError) {
        case 0: return none;
        case ENOENT: return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL: return badPath;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: return accessDenied;
        case EMFILE:
        case ENFILE: return tooManyOpenFiles;
        case EBADF: return invalidFile;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return diskFull;
        case EIO: return hardIO;
        case ESPIPE:
        case EOVERFLOW: return badSeek;
        case EWOULDBLOCK: return lockViolation;
        default: return genericException;
    }
}

// Works on the winerr codes, not on errno, and groups them differently: a name that already exists
// is accessDenied here.
int CFileException::CauseOfLastError() {
    switch (winerr::GetLast()) {
        case winerr::kFileNotFound: return CFileException::fileNotFound;
        case winerr::kPathNotFound:
        case winerr::kInvalidName:
        case winerr::kInvalidParameter:
        case winerr::kCantAccessFile: return CFileException::badPath;
        case winerr::kAccessDenied:
        case winerr::kWriteProtect:
        case winerr::kAlreadyExists: return CFileException::accessDenied;
        case winerr::kDiskFull: return CFileException::diskFull;
        case winerr::kTooManyOpenFiles: return CFileException::tooManyOpenFiles;
        case winerr::kSharingViolation: return CFileException::sharingViolation;
        default: return CFileException::genericException;
    }
}

namespace {

// An open that failed: the cause, the system's error and the name into
// *error when given; false.
bool FailOpen(CFileException* error, int cause, int osError, const char* name) {
    if (error) {
        error->m_cause = cause;
        error->m_lOsError = osError;
        error->m_strFileName = name;
    }
    return false;
}

}  // namespace

// Close may throw, and an exception leaving a destructor would end the program.
CFile::~CFile() { Abort(); }

void CFile::ThrowOsError(int osError) const {
    throw CFileException(CFileException::OsErrorToCause(osError), osError, m_path.c_str());
}

void CFile::RequireOpen() const {
    if (m_fd < 0) throw CFileException(CFileException::invalidFile, EBADF, m_path.c_str());
}

// On failure m_fd and m_path stay as they were. The access mode, creation flags and link rule
// become open(2) flags, and the result is then inspected through the descriptor, so the check
// concerns the very file that was opened.
bool CFile::Open(const char* fileName, unsigned openFlags, CFileException* error) {
    auto fail = [&](int cause, int osError) { return FailOpen(error, cause, osError, fileName); };
    if (m_fd >= 0) return fail(CFileException::genericException, EBUSY);
    if (!fileName || !*fileName) return fail(CFileException::badPath, ENOENT);

    // These two flags are handled before all the others, and modeCreatePrivate wins when both are
    // given.
    if (openFlags & (modeCreatePrivate | modeCreateReplacing)) {
        // The helpers ask the fault hook themselves.
        const CString name(fileName);
        // Starts as the requested name, which is right for a replacing create; the private create
        // receives this variable to report the name it chose.
        CString created = name;
        filesys::FileDescriptor fd = (openFlags & modeCreatePrivate) ? filesys::CreateTempFileBeside(name, created)
                                                                     : filesys::CreateFileReplacing(name);
        if (!fd) {
            // errno is copied at once, because later calls may overwrite it.
            const int e = errno;
            return fail(CFileException::OsErrorToCause(e), e);
        }
        m_fd = fd.Release();
        m_path = created;
        if (error) *error = CFileException();
        return true;
    }

    // Never waits at the open (a pipe without a writer); what was opened is
    // looked at below before it is used.
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (openFlags & modeNoFollow) flags |= O_NOFOLLOW;
    // The low two bits hold the access mode; the share flags start at 0x10 and do not disturb it.
    // The value 3 falls to reading only.
    switch (openFlags & 3) {
        case modeWrite: flags |= O_WRONLY; break;
        case modeReadWrite: flags |= O_RDWR; break;
        default: flags |= O_RDONLY; break;
    }
    if (openFlags & modeCreateNew) {
        flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
    } else if (openFlags & modeCreate) {
        flags |= O_CREAT;
        // For example, modeCreate | modeReadWrite gives O_RDWR | O_CREAT | O_TRUNC, and adding
        // modeNoTruncate drops only O_TRUNC.
        if (!(openFlags & modeNoTruncate)) flags |= O_TRUNC;
    }
    // A file made on Windows may spell its name with other letter case; a
    // new file takes the name as the program spells it.
    const CString name(fileName);
    // modeCreate with modeNoTruncate counts as opening an existing file, since its content is to
    // be kept, so the name is resolved as for reading.
    const bool makesNewFile =
        (openFlags & modeCreateNew) || ((openFlags & modeCreate) && !(openFlags & modeNoTruncate));
    const std::string path = makesNewFile ? filesys::ResolveForWrite(name) : filesys::ResolveForRead(name);
    // The hook is asked before open(), so an injected fault neither creates nor empties a file.
    // Plain reading opens do not ask it.
    if ((openFlags & (modeWrite | modeReadWrite | modeCreate | modeCreateNew)) != 0) {
        if (const int fault = filesys::InjectedFault(filesys::Operation::kOpenForWrite, name))
            return fail(CFileException::OsErrorToCause(fault), fault);
    }
    int fd;
    do {
        // The process umask narrows 0666 for a new file. A signal may interrupt the call, which is
        // then repeated.
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int e = errno;
        // A pipe opened for writing that no one reads.
        if (e == ENXIO) return fail(CFileException::badPath, filesys::kNotRegularFile);
        return fail(CFileException::OsErrorToCause(e), e);
    }
    // open() accepts a folder for reading, so folders have to be refused here.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(CFileException::accessDenied, EISDIR);
    }
    // True for write-only access, not for modeReadWrite: /dev/null opens with modeWrite but is
    // refused with modeReadWrite.
    const bool writing = (flags & O_ACCMODE) == O_WRONLY;
    if (!S_ISREG(st.st_mode) && !(writing && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)))) {
        ::close(fd);
        return fail(CFileException::badPath, filesys::kNotRegularFile);
    }
    // Reads and writes of a regular file never wait anyway; the flag goes,
    // so that the file behaves as any other.
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) (void)::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    m_fd = fd;
    // Keeps the name as the caller gave it, not the resolved UTF-8 path, so messages and the fault
    // hook see the program's own spelling.
    m_path = fileName;
    // Clears what an earlier failure may have left in a reused exception object.
    if (error) *error = CFileException();
    return true;
}

// Chooses one folder-layer call from the flags, testing them in order of precedence: private,
// replacing, refused creations, lock file, writing, reading. The layer works from the held folder,
// so the joined path serves as a name only.
bool CFile::OpenIn(const filesys::HeldFolder& folder, const CString& name, unsigned openFlags,
                   CFileException* error) {
    const CString shown = folder.Name() + name;
    auto fail = [&](int cause, int osError) { return FailOpen(error, cause, osError, shown.c_str()); };
    if (m_fd >= 0) return fail(CFileException::genericException, EBUSY);
    filesys::FileDescriptor fd;
    CString path = shown;
    if (openFlags & modeCreatePrivate) {
        CString privateName;
        fd = filesys::CreatePrivateFileIn(folder, name, privateName);
        path = folder.Name() + privateName;
    } else if (openFlags & modeCreateReplacing) {
        fd = filesys::CreateFileReplacingIn(folder, name);
    } else if ((openFlags & modeCreateNew) != 0 || ((openFlags & modeCreate) && !(openFlags & modeNoTruncate))) {
        return fail(CFileException::badPath, EINVAL);
    } else if (openFlags & modeCreate) {
        // Only modeCreate with modeNoTruncate gets this far, and its access bits are not
        // consulted.
        fd = filesys::OpenFileIn(folder, name, filesys::FileOpenMode::kLock);
    } else if (openFlags & (modeWrite | modeReadWrite)) {
        // modeWrite alone also opens for reading and writing here, unlike in Open.
        fd = filesys::OpenFileIn(folder, name, filesys::FileOpenMode::kReadWrite);
    } else {
        fd = filesys::OpenFileIn(folder, name, filesys::FileOpenMode::kRead);
    }
    if (!fd) {
        // The layer leaves errno as the system (or the fault hook) answered.
        const int e = errno;
        // kNotRegularFile is the layer's own answer, so it is given the same cause as in Open
        // instead of going through the errno table.
        return fail(e == filesys::kNotRegularFile ? CFileException::badPath : CFileException::OsErrorToCause(e), e);
    }
    m_fd = fd.Release();
    m_path = path;
    if (error) *error = CFileException();
    return true;
}

uint64_t CFile::GetPosition() const {
    RequireOpen();
    // Moving by 0 from the current place reports the position without changing it.
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0) ThrowOsError(errno);
    return static_cast<uint64_t>(pos);
}

uint64_t CFile::Seek(int64_t offset, unsigned from) {
    RequireOpen();
    int whence;
    switch (from) {
        case begin: whence = SEEK_SET; break;
        case current: whence = SEEK_CUR; break;
        case end: whence = SEEK_END; break;
        default: throw CFileException(CFileException::badSeek, EINVAL, m_path.c_str());
    }
    const off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (pos < 0) {
        const int e = errno;
        // The cause is set directly: Seek(-1, begin) fails with EINVAL, which OsErrorToCause would
        // turn into badPath.
        throw CFileException(CFileException::badSeek, e, m_path.c_str());
    }
    return static_cast<uint64_t>(pos);
}

// The position does not move. Growing the file fills the new part with zero bytes; shrinking it
// can leave the position past the end.
void CFile::SetLength(uint64_t newLength) {
    RequireOpen();
    // off_t is signed, so a larger value would turn negative in the cast below.
    if (newLength > static_cast<uint64_t>(INT64_MAX)) ThrowOsError(EINVAL);
    int rc;
    do {
        rc = ::ftruncate(m_fd, static_cast<off_t>(newLength));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) ThrowOsError(errno);
}

uint64_t CFile::GetLength() const {
    RequireOpen();
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) ThrowOsError(errno);
    return static_cast<uint64_t>(st.st_size);
}

// One read() may deliver less than asked, so the loop goes on until count is reached or 0 signals
// the end. With 6 bytes left and count 10, it gets 6, then 0, and returns 6. An error midway
// throws, though the position has already moved past the bytes read.
unsigned CFile::Read(void* buffer, unsigned count) {
    RequireOpen();
    unsigned done = 0;
    auto* out = static_cast<unsigned char*>(buffer);
    while (done < count) {
        const ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowOsError(errno);
        }
        if (n == 0) break;
        done += static_cast<unsigned>(n);
    }
    return done;
}

// The hook is asked once for each call, before the first byte. A real failure midway leaves the
// first done bytes in the file.
void CFile::Write(const void* buffer, unsigned count) {
    RequireOpen();
    if (const int fault = filesys::InjectedFault(filesys::Operation::kWrite, m_path)) ThrowOsError(fault);
    unsigned done = 0;
    const auto* in = static_cast<const unsigned char*>(buffer);
    while (done < count) {
        const ssize_t n = ::write(m_fd, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowOsError(errno);
        }
        // Without this, a write() that accepts nothing would repeat for ever; it is reported as
        // diskFull.
        if (n == 0) ThrowOsError(ENOSPC);
        done += static_cast<unsigned>(n);
    }
}

void CFile::Flush() {
    RequireOpen();
    if (const int fault = filesys::InjectedFault(filesys::Operation::kFlush, m_path)) ThrowOsError(fault);
    // EINVAL and EROFS mean that the target does not support syncing, as with some devices, and
    // count as success.
    if (::fdatasync(m_fd) != 0 && errno != EINVAL && errno != EROFS) ThrowOsError(errno);
}

void CFile::Close() {
    if (m_fd < 0) return;
    const int fd = m_fd;
    // Cleared before close(), so the object is already closed if an error is thrown and the
    // destructor cannot close a number that has since been given to another file.
    m_fd = -1;
    // The descriptor is gone after close() whatever it reports.
    if (::close(fd) != 0 && errno != EINTR) ThrowOsError(errno);
}

void CFile::Abort() {
    if (m_fd < 0) return;
    ::close(m_fd);
    // m_path stays, so GetFilePath still names the file after closing.
    m_fd = -1;
}

bool CFile::TryLockExclusive() {
    if (m_fd < 0) return false;
    int result;
    do {
        // LOCK_NB makes flock fail at once when another open holds the lock. Only an interrupted
        // call is repeated; other errors give false.
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool CFile::SetLastWriteTime(uint64_t lastWrite) {
    return m_fd >= 0 && filesys::SetLastWriteTime(m_fd, m_path, lastWrite);
}

bool CFile::SetAttributes(uint32_t attributes) { return m_fd >= 0 && filesys::SetAttributes(m_fd, m_path, attributes); }

CString CFile::GetDescriptorPath() const {
    if (m_fd < 0) return CString();
    // Descriptor 7 gives "/proc/self/fd/7", which Linux resolves to the open file itself. After
    // closing, the same number may belong to another file.
    return CString(("/proc/self/fd/" + std::to_string(m_fd)).c_str());
}

CString CFile::GetFileName() const {
    const int slash = m_path.ReverseFind('/');
    // "a/b.se" gives "b.se", a path without a slash is returned whole, and one ending in a slash
    // gives an empty name.
    return slash < 0 ? m_path : m_path.Mid(slash + 1);
}
