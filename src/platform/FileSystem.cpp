#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/CharCase.h"
#include "platform/CodePage.h"
#include "platform/WinError.h"

namespace filesys {

namespace {

constexpr int64_t kUnixEpochInFileTimeSeconds = 11644473600LL;  // 1601-01-01 to 1970-01-01
constexpr uint64_t kTicksPerSecond = 10000000ULL;

std::mutex& HookMutex() {
    static std::mutex m;
    return m;
}

FaultHook& Hook() {
    static FaultHook hook;
    return hook;
}

FreeSpaceSource& FreeSpace() {
    static FreeSpaceSource source;
    return source;
}

std::string ParentOf(const std::string& native) {
    size_t end = native.size();
    while (end > 1 && native[end - 1] == '/') --end;
    const size_t slash = native.rfind('/', end - 1);
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : native.substr(0, slash);
}

// Sets the thread's last error from errno, telling a missing folder on the
// way (path not found) from a missing last name (file not found).
bool Fail(int errnoValue, const std::string& native) {
    int code = winerr::FromErrno(errnoValue);
    if (errnoValue == ENOENT) {
        const std::string parent = ParentOf(native);
        struct stat st;
        if (!parent.empty() && (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) code = winerr::kPathNotFound;
    }
    winerr::SetLast(code);
    errno = errnoValue;  // for callers that report the system's cause
    return false;
}

bool FailWith(int code) {
    winerr::SetLast(code);
    return false;
}

// What an open of a file answers for an entry that is no regular file (or
// a link, which O_NOFOLLOW refuses with ELOOP).
bool FailNotRegular() {
    winerr::SetLast(winerr::kCantAccessFile);
    errno = kNotRegularFile;
    return false;
}

bool Succeed() {
    winerr::SetLast(winerr::kSuccess);
    return true;
}

bool SameNameNoCase(std::string_view nativeA, std::string_view nativeB) {
    return cp1252::CompareNoCase(codepage::Utf8ToCp1252(nativeA).view(), codepage::Utf8ToCp1252(nativeB).view()) == 0;
}

// The first entry of the folder, in byte order, whose name equals the given
// one without regard to letter case; empty when there is none.
std::string FindNameNoCase(const std::string& folder, const std::string& name) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
    if (!dir) return std::string();
    std::string best;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view candidate(entry->d_name);
        if (candidate == "." || candidate == "..") continue;
        if (!SameNameNoCase(candidate, name)) continue;
        if (best.empty() || candidate < best) best = candidate;
    }
    return best;
}

std::string Resolve(const CString& path, bool resolveLast) {
    const std::string native = ToNative(path.view());
    struct stat st;
    if (native.empty() || lstat(native.c_str(), &st) == 0) return native;

    std::string out;
    size_t pos = 0;
    if (native[0] == '/') {
        out = "/";
        pos = 1;
    }
    size_t end = native.size();
    while (end > pos && native[end - 1] == '/') --end;
    while (pos < end) {
        size_t next = native.find('/', pos);
        if (next == std::string::npos || next > end) next = end;
        const std::string name = native.substr(pos, next - pos);
        const bool last = next == end;
        std::string candidate = out + name;
        if (!name.empty() && name != "." && name != ".." && (resolveLast || !last)) {
            if (lstat(candidate.c_str(), &st) != 0) {
                const std::string match = errno == ENOENT ? FindNameNoCase(out, name) : std::string();
                if (match.empty()) return out + native.substr(pos);
                candidate = out + match;
            }
        }
        out = candidate;
        pos = next;
        while (pos < native.size() && native[pos] == '/') ++pos;
        if (pos > next) out += '/';
    }
    return out;
}

bool StatNative(const std::string& native, bool follow, struct statx& sx) {
    const int flags = follow ? 0 : AT_SYMLINK_NOFOLLOW;
    return statx(AT_FDCWD, native.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0;
}

FileTime FromStatxTime(const struct statx_timestamp& t) { return FileTimeFromUnix(t.tv_sec, t.tv_nsec); }

bool IsHiddenName(const std::string& native) {
    std::string_view view(native);
    while (view.size() > 1 && view.back() == '/') view.remove_suffix(1);
    const size_t slash = view.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? view : view.substr(slash + 1);
    return name.size() > 1 && name[0] == '.' && name != "..";
}

FileStatus ToFileStatus(const struct statx& sx, bool isLink, const std::string& native) {
    FileStatus status;
    const bool isDir = S_ISDIR(sx.stx_mode);
    if (isDir) status.attributes |= kAttrDirectory;
    if (!isDir && !(sx.stx_mode & S_IWUSR)) status.attributes |= kAttrReadOnly;
    if (IsHiddenName(native)) status.attributes |= kAttrHidden;
    if (isLink) status.attributes |= kAttrReparsePoint;
    if (status.attributes == 0) status.attributes = kAttrNormal;
    status.size = isDir ? 0 : sx.stx_size;
    status.lastWriteTime = FromStatxTime(sx.stx_mtime);
    status.lastAccessTime = FromStatxTime(sx.stx_atime);
    status.creationTime = (sx.stx_mask & STATX_BTIME) ? FromStatxTime(sx.stx_btime) : status.lastWriteTime;
    return status;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Copies what is left to read of in into out: 0, or the errno value of the
// read (readFailed set) or the write that failed.
int CopyBytes(int in, int out, bool& readFailed) {
    readFailed = false;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            readFailed = true;
            return errno;
        }
        if (!WriteAll(out, buffer, static_cast<size_t>(n))) return errno;
    }
}

// Gives a copy the source's last-write time and permissions and flushes it
// to the disk: 0, or the errno value of the step that failed.
int SettleCopy(int out, const struct stat& source) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    if (futimens(out, times) != 0) return errno;
    if (fchmod(out, source.st_mode & 0777) != 0) return errno;
    if (fsync(out) != 0) return errno;
    return 0;
}

// A new file with a random name beside the native path: ".<name>-" and six
// characters. mkostemp creates it with O_EXCL, which never opens an entry
// that is there, a symbolic link included. Empty with errno set on failure.
FileDescriptor CreateTempNative(const std::string& native, std::string& temp) {
    const size_t slash = native.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    std::string pattern = folder + "." + name + "-XXXXXX";
    FileDescriptor fd(mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd) return fd;
    // mkstemp makes the file private; the final file gets the usual rights.
    fchmod(fd.get(), 0666 & ~GetProcessUmask());
    temp = std::move(pattern);
    return fd;
}

// The permissions a file of the mode gets with the attributes.
mode_t ModeWithAttributes(mode_t current, uint32_t attributes) {
    mode_t mode = current & 07777;
    if (attributes & kAttrReadOnly)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    return mode;
}

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = other.Release();
    }
    return *this;
}

int FileDescriptor::Release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

bool FileDescriptor::Close() {
    if (m_fd < 0) return true;
    const int rc = close(m_fd);
    m_fd = -1;
    return rc == 0 || errno == EINTR;
}

FileTime FileTimeFromUnix(int64_t seconds, long nanoseconds) {
    const int64_t since1601 = seconds + kUnixEpochInFileTimeSeconds;
    if (since1601 < 0) return 0;
    return static_cast<uint64_t>(since1601) * kTicksPerSecond + static_cast<uint64_t>(nanoseconds / 100);
}

void FileTimeToUnix(FileTime time, int64_t& seconds, long& nanoseconds) {
    seconds = static_cast<int64_t>(time / kTicksPerSecond) - kUnixEpochInFileTimeSeconds;
    nanoseconds = static_cast<long>(time % kTicksPerSecond) * 100;
}

std::string ToNative(std::string_view path) { return codepage::Cp1252ToUtf8(path); }
CString FromNative(std::string_view nativePath) { return codepage::Utf8ToCp1252(nativePath); }

std::string ResolveForRead(const CString& path) { return Resolve(path, true); }
std::string ResolveForWrite(const CString& path) { return Resolve(path, false); }

bool GetStatus(const CString& path, FileStatus& status) {
    const std::string native = ResolveForRead(path);
    struct statx sx;
    if (!StatNative(native, false, sx)) return Fail(errno, native);
    const bool isLink = S_ISLNK(sx.stx_mode);
    if (isLink) {
        struct statx target;
        if (StatNative(native, true, target)) sx = target;
    }
    status = ToFileStatus(sx, isLink, native);
    return Succeed();
}

EntryKind GetEntryKind(const CString& path) {
    const std::string native = ResolveForRead(path);
    struct stat st {};
    if (stat(native.c_str(), &st) != 0) {
        Fail(errno, native);
        return EntryKind::kMissing;
    }
    winerr::SetLast(winerr::kSuccess);
    if (S_ISDIR(st.st_mode)) return EntryKind::kFolder;
    if (!S_ISREG(st.st_mode)) return EntryKind::kOther;
    return (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) ? EntryKind::kProgram : EntryKind::kDocument;
}

bool IsSymbolicLink(const CString& path) {
    std::string native = ResolveForRead(path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    struct stat st;
    return lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool IsSameEntry(const CString& a, const CString& b) {
    struct stat stA, stB;
    return stat(ResolveForRead(a).c_str(), &stA) == 0 && stat(ResolveForRead(b).c_str(), &stB) == 0 &&
           stA.st_dev == stB.st_dev && stA.st_ino == stB.st_ino;
}

bool CreateDir(const CString& path) {
    const std::string native = ResolveForWrite(path);
    if (const int fault = InjectedFault(Operation::kCreateDir, path)) return Fail(fault, native);
    if (mkdir(native.c_str(), 0777) != 0) return Fail(errno, native);
    return Succeed();
}

bool RemoveDir(const CString& path) {
    std::string native = ResolveForRead(path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    if (const int fault = InjectedFault(Operation::kRemoveDir, path)) return Fail(fault, native);
    struct stat st;
    if (lstat(native.c_str(), &st) != 0) return Fail(errno, native);
    if (!S_ISDIR(st.st_mode)) return FailWith(winerr::kDirectoryInvalid);
    if (rmdir(native.c_str()) != 0) return Fail(errno, native);
    return Succeed();
}

bool DeleteFile(const CString& path) {
    const std::string native = ResolveForRead(path);
    struct stat st;
    if (lstat(native.c_str(), &st) != 0) return Fail(errno, native);
    if (S_ISDIR(st.st_mode)) return FailWith(winerr::kAccessDenied);
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) return FailWith(winerr::kAccessDenied);
    if (const int fault = InjectedFault(Operation::kDeleteFile, path)) return Fail(fault, native);
    if (unlink(native.c_str()) != 0) return Fail(errno, native);
    return Succeed();
}

bool MayDeleteEntry(const CString& path) {
    std::string native = ResolveForRead(path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    struct stat st;
    if (lstat(native.c_str(), &st) != 0) return Fail(errno, native);
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) return FailWith(winerr::kAccessDenied);
    std::string parent = ParentOf(native);
    if (parent.empty()) parent = ".";
    struct stat folder;
    if (stat(parent.c_str(), &folder) != 0) return Fail(errno, parent);
    if (access(parent.c_str(), W_OK | X_OK) != 0) return FailWith(winerr::kAccessDenied);
    const uid_t user = geteuid();
    if ((folder.st_mode & S_ISVTX) && user != 0 && st.st_uid != user && folder.st_uid != user)
        return FailWith(winerr::kAccessDenied);
    return Succeed();
}

mode_t GetProcessUmask() {
    // Setting the mask to read it back would, for a moment, give files
    // other threads create wide rights; the kernel shows it in the status.
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask & 0777);
    }
    return 077;
}

FileDescriptor CreateTempFileBeside(const CString& path, CString& tempPath) {
    const std::string native = ResolveForWrite(path);
    std::string temp;
    FileDescriptor fd = CreateTempNative(native, temp);
    if (!fd) {
        Fail(errno, native);
        return fd;
    }
    const CString created = FromNative(temp);
    if (const int fault = InjectedFault(Operation::kOpenForWrite, created)) {
        fd.Close();
        unlink(temp.c_str());
        Fail(fault, native);
        return FileDescriptor();
    }
    tempPath = created;
    Succeed();
    return fd;
}

FileDescriptor CreateFileReplacing(const CString& path) {
    const std::string native = ResolveForWrite(path);
    if (const int fault = InjectedFault(Operation::kOpenForWrite, path)) {
        Fail(fault, native);
        return FileDescriptor();
    }
    std::string temp;
    FileDescriptor fd = CreateTempNative(native, temp);
    if (!fd) {
        Fail(errno, native);
        return fd;
    }
    // The rename replaces the entry itself: a link there is never followed.
    if (rename(temp.c_str(), native.c_str()) != 0) {
        const int err = errno;
        fd.Close();
        unlink(temp.c_str());
        Fail(err, native);
        return FileDescriptor();
    }
    Succeed();
    return fd;
}

bool Rename(const CString& from, const CString& to, bool replaceExisting) {
    const std::string nativeFrom = ResolveForRead(from);
    const std::string nativeTo = ResolveForWrite(to);
    // The destination as a read finds it: an entry of another letter case
    // counts as the destination too.
    const std::string existing = ResolveForRead(to);
    struct stat st;
    if (!replaceExisting && lstat(existing.c_str(), &st) == 0) return FailWith(winerr::kAlreadyExists);
    if (const int fault = InjectedFault(Operation::kRename, from)) return Fail(fault, nativeFrom);
    const unsigned flags = replaceExisting ? 0 : RENAME_NOREPLACE;
    if (renameat2(AT_FDCWD, nativeFrom.c_str(), AT_FDCWD, nativeTo.c_str(), flags) != 0) {
        if (replaceExisting || (errno != EINVAL && errno != ENOSYS)) {
            const int err = errno;
            return Fail(err, lstat(nativeFrom.c_str(), &st) != 0 ? nativeFrom : nativeTo);
        }
        // A file system without the no-replace flag: a hard link fails on an
        // existing destination the same way.
        if (link(nativeFrom.c_str(), nativeTo.c_str()) != 0) return Fail(errno, nativeTo);
        unlink(nativeFrom.c_str());
    }
    // The file replaced an old one of another letter case: that one goes, so
    // that the name exists once, in the program's spelling.
    struct stat target;
    if (existing != nativeTo && lstat(existing.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
        lstat(nativeTo.c_str(), &target) == 0 && (st.st_dev != target.st_dev || st.st_ino != target.st_ino))
        unlink(existing.c_str());
    return Succeed();
}

bool CopyFile(const CString& from, const CString& to) {
    const std::string nativeFrom = ResolveForRead(from);
    const std::string nativeTo = ResolveForWrite(to);
    // The open never waits and only a regular file is copied: another user
    // of a shared folder may have put a pipe (whose open and reads wait) or
    // a device in a file's place.
    FileDescriptor in(open(nativeFrom.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (in.get() < 0) return Fail(errno, nativeFrom);
    struct stat st;
    if (fstat(in.get(), &st) != 0) return Fail(errno, nativeFrom);
    if (S_ISDIR(st.st_mode)) return FailWith(winerr::kAccessDenied);
    if (!S_ISREG(st.st_mode)) return FailNotRegular();

    // A leftover at the destination (read-only or a symbolic link) is
    // replaced, never written through.
    struct stat old;
    if (lstat(nativeTo.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return FailWith(winerr::kAccessDenied);
        if (unlink(nativeTo.c_str()) != 0) return Fail(errno, nativeTo);
    }
    FileDescriptor out(open(nativeTo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.get() < 0) return Fail(errno, nativeTo);

    auto abandon = [&](int err) {
        out.Close();
        unlink(nativeTo.c_str());
        return Fail(err, nativeTo);
    };
    bool readFailed = false;
    if (const int err = CopyBytes(in.get(), out.get(), readFailed)) {
        if (!readFailed) return abandon(err);
        out.Close();
        unlink(nativeTo.c_str());
        return Fail(err, nativeFrom);
    }
    if (const int fault = InjectedFault(Operation::kCopyFile, to)) return abandon(fault);
    if (const int err = SettleCopy(out.get(), st)) return abandon(err);
    if (!out.Close()) return abandon(errno);
    return Succeed();
}

bool SetLastWriteTime(const CString& path, FileTime lastWrite) {
    const std::string native = ResolveForRead(path);
    if (const int fault = InjectedFault(Operation::kSetTime, path)) return Fail(fault, native);
    int64_t seconds;
    long nanoseconds;
    FileTimeToUnix(lastWrite, seconds, nanoseconds);
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), nanoseconds}};
    if (utimensat(AT_FDCWD, native.c_str(), times, 0) != 0) return Fail(errno, native);
    return Succeed();
}

bool SetLastWriteTime(int fd, const CString& path, FileTime lastWrite) {
    const std::string native = ToNative(path.view());
    if (const int fault = InjectedFault(Operation::kSetTime, path)) return Fail(fault, native);
    int64_t seconds;
    long nanoseconds;
    FileTimeToUnix(lastWrite, seconds, nanoseconds);
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), nanoseconds}};
    if (futimens(fd, times) != 0) return Fail(errno, native);
    return Succeed();
}

bool SetAttributes(const CString& path, uint32_t attributes) {
    const std::string native = ResolveForRead(path);
    if (const int fault = InjectedFault(Operation::kSetAttributes, path)) return Fail(fault, native);
    // The entry itself, whatever its permissions, and a link as the link:
    // what is looked at is what is changed, even when another entry takes
    // the name meanwhile.
    FileDescriptor entry(open(native.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry) return Fail(errno, native);
    struct stat st;
    if (fstat(entry.get(), &st) != 0) return Fail(errno, native);
    // A link's own permissions mean nothing, and its target is not ours to
    // change through it.
    if (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode)) return Succeed();
    const mode_t mode = ModeWithAttributes(st.st_mode, attributes);
    if (mode == (st.st_mode & 07777)) return Succeed();
    // The descriptor cannot change the file itself; its entry under /proc
    // stands for exactly the file it holds.
    const std::string held = "/proc/self/fd/" + std::to_string(entry.get());
    if (chmod(held.c_str(), mode) != 0) return Fail(errno, native);
    return Succeed();
}

bool SetAttributes(int fd, const CString& path, uint32_t attributes) {
    const std::string native = ToNative(path.view());
    if (const int fault = InjectedFault(Operation::kSetAttributes, path)) return Fail(fault, native);
    struct stat st;
    if (fstat(fd, &st) != 0) return Fail(errno, native);
    if (S_ISDIR(st.st_mode)) return Succeed();
    const mode_t mode = ModeWithAttributes(st.st_mode, attributes);
    if (mode != (st.st_mode & 07777) && fchmod(fd, mode) != 0) return Fail(errno, native);
    return Succeed();
}

bool SyncFolder(const CString& folder) {
    const std::string native = ResolveForRead(folder);
    FileDescriptor fd(open(native.empty() ? "." : native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return Fail(errno, native);
    if (fsync(fd.get()) != 0 && errno != EINVAL) return Fail(errno, native);
    return Succeed();
}

bool ListFolder(const CString& folder, std::vector<std::string>& names) {
    names.clear();
    const std::string native = ResolveForRead(folder);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(native.empty() ? "." : native.c_str()), closedir);
    if (!dir) return Fail(errno, native);
    while (const dirent* entry = readdir(dir.get())) names.emplace_back(entry->d_name);
    return Succeed();
}

namespace {

// A failure of a call relative to a held folder: the folder is there, so a
// missing entry is a missing file.
bool FailAt(int errnoValue) {
    winerr::SetLast(winerr::FromErrno(errnoValue));
    errno = errnoValue;
    return false;
}

bool LstatAt(int folder, const std::string& name, struct stat& st) {
    return fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

FileDescriptor OpenParentFolder(const CString& path, std::string& name) {
    std::string native = ResolveForRead(path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    const size_t slash = native.rfind('/');
    name = slash == std::string::npos ? native : native.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." || native == "/") {
        FailWith(winerr::kInvalidName);
        return FileDescriptor();
    }
    const std::string parent = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/")
                                                                                           : native.substr(0, slash);
    // O_PATH: the folder needs no read permission to hold the names in it.
    FileDescriptor fd(open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd) {
        Fail(errno, native);
        return fd;
    }
    Succeed();
    return fd;
}

FileDescriptor OpenFolderAt(int folder, const std::string& name, const CString& path) {
    FileDescriptor fd(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        const int err = errno;
        // A link (ELOOP) or a file (ENOTDIR) where a folder was looked for.
        if (err == ELOOP || err == ENOTDIR)
            FailWith(winerr::kDirectoryInvalid);
        else
            FailAt(err);
        errno = err;
        return fd;
    }
    Succeed();
    return fd;
}

HeldEntryType GetEntryTypeAt(int folder, const std::string& name) {
    struct stat st;
    if (!LstatAt(folder, name, st)) {
        FailAt(errno);
        return HeldEntryType::kMissing;
    }
    Succeed();
    if (S_ISDIR(st.st_mode)) return HeldEntryType::kFolder;
    if (S_ISLNK(st.st_mode)) return HeldEntryType::kLink;
    if (S_ISREG(st.st_mode)) return HeldEntryType::kFile;
    return HeldEntryType::kOther;
}

bool ListFolderAt(int folder, std::vector<std::string>& names) {
    names.clear();
    // A description of its own: the held descriptor's reading position is
    // never moved, and the folder can be listed again.
    const int own = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return FailAt(errno);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(own), closedir);
    if (!dir) {
        const int err = errno;
        close(own);
        return FailAt(err);
    }
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") names.emplace_back(name);
    }
    if (errno != 0) return FailAt(errno);
    std::sort(names.begin(), names.end());
    return Succeed();
}

bool DeleteFileAt(int folder, const std::string& name, const CString& path) {
    struct stat st;
    if (!LstatAt(folder, name, st)) return FailAt(errno);
    if (S_ISDIR(st.st_mode)) return FailWith(winerr::kAccessDenied);
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) return FailWith(winerr::kAccessDenied);
    if (const int fault = InjectedFault(Operation::kDeleteFile, path)) return FailAt(fault);
    // unlinkat takes the name out of the held folder: a link goes as the
    // link, and a folder put there meanwhile is refused (EISDIR).
    if (unlinkat(folder, name.c_str(), 0) != 0) return FailAt(errno == EISDIR ? EACCES : errno);
    return Succeed();
}

bool RemoveDirAt(int folder, const std::string& name, const CString& path) {
    struct stat st;
    if (!LstatAt(folder, name, st)) return FailAt(errno);
    if (!S_ISDIR(st.st_mode)) return FailWith(winerr::kDirectoryInvalid);
    if (const int fault = InjectedFault(Operation::kRemoveDir, path)) return FailAt(fault);
    if (unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0) {
        if (errno == ENOTDIR) return FailWith(winerr::kDirectoryInvalid);  // no longer the folder looked at
        return FailAt(errno);
    }
    return Succeed();
}

bool ClearReadOnlyAt(int folder, const std::string& name, const CString& path) {
    if (const int fault = InjectedFault(Operation::kSetAttributes, path)) return FailAt(fault);
    // The entry itself through a descriptor of its own, as SetAttributes.
    FileDescriptor entry(openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry) return FailAt(errno);
    struct stat st;
    if (fstat(entry.get(), &st) != 0) return FailAt(errno);
    if (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR)) return Succeed();
    const std::string held = "/proc/self/fd/" + std::to_string(entry.get());
    if (chmod(held.c_str(), ModeWithAttributes(st.st_mode, 0)) != 0) return FailAt(errno);
    return Succeed();
}

bool MayDeleteEntryAt(int folder, const std::string& name, const CString& path) {
    struct stat st;
    if (!LstatAt(folder, name, st)) return FailAt(errno);
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) return FailWith(winerr::kAccessDenied);
    struct stat parent;
    if (fstat(folder, &parent) != 0) return FailAt(errno);
    if (faccessat(folder, ".", W_OK | X_OK, 0) != 0) return FailWith(winerr::kAccessDenied);
    const uid_t user = geteuid();
    if ((parent.st_mode & S_ISVTX) && user != 0 && st.st_uid != user && parent.st_uid != user)
        return FailWith(winerr::kAccessDenied);
    return Succeed();
}

bool ExchangeEntries(const CString& a, const CString& b) {
    std::string nativeA = ResolveForRead(a);
    std::string nativeB = ResolveForRead(b);
    while (nativeA.size() > 1 && nativeA.back() == '/') nativeA.pop_back();
    while (nativeB.size() > 1 && nativeB.back() == '/') nativeB.pop_back();
    if (const int fault = InjectedFault(Operation::kExchange, a)) {
        if (fault == EINVAL || fault == ENOSYS || fault == EOPNOTSUPP) return FailWith(winerr::kNotSupported);
        return Fail(fault, nativeA);
    }
    if (renameat2(AT_FDCWD, nativeA.c_str(), AT_FDCWD, nativeB.c_str(), RENAME_EXCHANGE) != 0) {
        const int err = errno;
        if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) {
            FailWith(winerr::kNotSupported);
            errno = err;
            return false;
        }
        struct stat st;
        return Fail(err, lstat(nativeA.c_str(), &st) != 0 ? nativeA : nativeB);
    }
    return Succeed();
}

bool MakePrivateFile(const CString& path) {
    const std::string native = ResolveForWrite(path);
    if (const int fault = InjectedFault(Operation::kSetPrivate, path)) return Fail(fault, native);
    FileDescriptor fd(open(native.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.get() < 0) return Fail(errno, native);
    if (fchmod(fd.get(), 0600) != 0) return Fail(errno, native);
    return Succeed();
}

bool CanReadFile(const CString& path) {
    const std::string native = ResolveForRead(path);
    if (const int fault = InjectedFault(Operation::kOpenForRead, path)) return Fail(fault, native);
    // The look never waits (a pipe without a writer at the name).
    FileDescriptor fd(open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return Fail(errno, native);
    return Succeed();
}

CString GetCurrentFolder() {
    std::string buffer(PATH_MAX, '\0');
    if (!getcwd(buffer.data(), buffer.size())) return CString();
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return FromNative(buffer);
}

bool MakeAbsolutePath(const CString& path, CString& absolute) {
    CString full(path);
    if (full.IsEmpty() || full[0] != '/') {
        const CString current = GetCurrentFolder();
        if (current.IsEmpty()) return false;
        full = current + "/" + full;
    }
    std::vector<CString> parts;
    int pos = 0;
    for (;;) {
        const CString part = full.Tokenize("/", pos);
        if (pos < 0) break;
        if (part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    absolute.Empty();
    for (const CString& part : parts) absolute += "/" + part;
    return true;
}

bool MakeCanonicalFolder(const CString& folder, CString& canonical) {
    canonical.Empty();
    if (folder.IsEmpty()) return true;
    std::string native = ToNative(folder.view());
    if (native[0] != '/') {
        const CString current = GetCurrentFolder();
        if (current.IsEmpty()) return false;
        native = ToNative(current.view()) + "/" + native;
    }
    std::vector<std::string> names;
    size_t lastUp = 0;  // the names up to and including the last ".."
    for (size_t pos = 0; pos < native.size();) {
        size_t end = native.find('/', pos);
        if (end == std::string::npos) end = native.size();
        const std::string name = native.substr(pos, end - pos);
        pos = end + 1;
        if (name.empty() || name == ".") continue;
        names.push_back(name);
        if (name == "..") lastUp = names.size();
    }
    std::string out;
    size_t first = 0;
    if (lastUp > 0) {
        std::string head;
        for (size_t i = 0; i < lastUp; ++i) head += "/" + names[i];
        if (char* real = realpath(head.c_str(), nullptr)) {
            out = real;
            std::free(real);
            if (out == "/") out.clear();
            first = lastUp;
        }
    }
    // What is left holds a ".." only where the disk could not tell: it
    // takes away the name before it (none above the root).
    std::vector<std::string> rest;
    for (size_t i = first; i < names.size(); ++i) {
        if (names[i] != "..")
            rest.push_back(names[i]);
        else if (!rest.empty())
            rest.pop_back();
    }
    for (const std::string& name : rest) out += "/" + name;
    canonical = FromNative(out + "/");
    return true;
}

CString HeldFolder::Path() const {
    if (!m_fd) return CString();
    return CString(("/proc/self/fd/" + std::to_string(m_fd.get()) + "/").c_str());
}

bool HeldFolder::IsAt(const CString& path) const {
    struct stat held;
    struct stat named;
    return m_fd && fstat(m_fd.get(), &held) == 0 && stat(ResolveForRead(path).c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool OpenFolder(const CString& path, HeldFolder& folder) {
    folder.Close();
    const std::string native = ResolveForRead(path);
    FileDescriptor fd(open(native.empty() ? "." : native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return Fail(errno, native);
    folder.m_fd = std::move(fd);
    folder.m_name = path;
    if (folder.m_name.IsEmpty() || folder.m_name[folder.m_name.GetLength() - 1] != '/') folder.m_name += "/";
    return Succeed();
}

bool OpenFolderIn(const HeldFolder& parent, const CString& name, bool create, HeldFolder& folder) {
    folder.Close();
    if (!parent.IsOpen()) return FailWith(winerr::kInvalidParameter);
    const std::string wanted = ToNative(name.view());
    if (wanted.empty() || wanted.find('/') != std::string::npos || wanted == "." || wanted == "..")
        return FailWith(winerr::kInvalidName);
    const std::string through = ToNative(parent.Path().view());
    const int at = parent.m_fd.get();
    std::string native = wanted;
    struct stat st;
    if (fstatat(at, native.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
        const std::string match = FindNameNoCase(through, wanted);
        if (!match.empty()) native = match;
    }
    FileDescriptor fd(openat(at, native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd && errno == ENOENT && create) {
        if (const int fault = InjectedFault(Operation::kCreateDir, FromNative(through + native)))
            return Fail(fault, through + native);
        // Another program may make it at the same moment: what is there
        // then is taken under the same rule.
        if (mkdirat(at, native.c_str(), 0777) != 0 && errno != EEXIST) return Fail(errno, through + native);
        fd = FileDescriptor(openat(at, native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    if (!fd) {
        // A link (not followed) or a file at the name is no folder of ours.
        if (errno == ELOOP || errno == ENOTDIR) return FailWith(winerr::kDirectoryInvalid);
        return Fail(errno, through + native);
    }
    folder.m_fd = std::move(fd);
    folder.m_name = parent.m_name + FromNative(native) + "/";
    return Succeed();
}

namespace {

// The first entry of the held folder, in byte order, whose name equals the
// given one without regard to letter case; empty when there is none.
std::string FindNameNoCaseAt(int folder, const std::string& name) {
    const int own = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return std::string();
    std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(own), closedir);
    if (!dir) {
        close(own);
        return std::string();
    }
    std::string best;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view candidate(entry->d_name);
        if (candidate == "." || candidate == ".." || !SameNameNoCase(candidate, name)) continue;
        if (best.empty() || candidate < best) best = candidate;
    }
    return best;
}

// The native name an entry of the held folder is looked for under: the
// name as given when something has it, else one of another letter case
// when there is one. False (kInvalidName) for what names no entry of one
// folder, and (kInvalidParameter) without a folder.
bool CheckEntryName(const HeldFolder& folder, const CString& name, std::string& native) {
    errno = EINVAL;
    if (!folder.IsOpen()) return FailWith(winerr::kInvalidParameter);
    native = ToNative(name.view());
    if (native.empty() || native.find('/') != std::string::npos || native == "." || native == "..")
        return FailWith(winerr::kInvalidName);
    return true;
}

bool EntryNameIn(const HeldFolder& folder, const CString& name, std::string& native) {
    if (!CheckEntryName(folder, name, native)) return false;
    struct stat st;
    if (fstatat(folder.Descriptor(), native.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
        const std::string match = FindNameNoCaseAt(folder.Descriptor(), native);
        if (!match.empty()) native = match;
    }
    return true;
}

// The name the fault hook and the callers' files give an entry of the held
// folder.
CString PathIn(const HeldFolder& folder, const std::string& native) { return folder.Name() + FromNative(native); }

// Opens the native name of the held folder without waiting and without
// following a link, and keeps the descriptor only for a regular file.
// With follow a link at the name is followed (a path as the user named
// it); without, it is refused.
FileDescriptor OpenRegularAt(int folder, const std::string& native, int flags, mode_t mode, bool follow = false) {
    if (!follow) flags |= O_NOFOLLOW;
    FileDescriptor fd(openat(folder, native.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
    if (!fd) {
        if ((errno == ELOOP && !follow) || errno == ENXIO || errno == EISDIR)
            FailNotRegular();
        else
            FailAt(errno);
        return fd;
    }
    struct stat st;
    if (fstat(fd.get(), &st) != 0) {
        FailAt(errno);
        return FileDescriptor();
    }
    if (!S_ISREG(st.st_mode)) {
        FailNotRegular();
        return FileDescriptor();
    }
    // Reads and writes of a regular file never wait anyway; the flag goes,
    // so that the descriptor behaves as any other.
    const int status = fcntl(fd.get(), F_GETFL);
    if (status >= 0) (void)fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK);
    Succeed();
    return fd;
}

// A new file with a random name beside the native name in the held folder:
// ".<name>-" and six characters, made with O_EXCL (nothing there is ever
// opened, a link included). Empty with errno set on failure.
FileDescriptor CreateTempAt(int folder, const std::string& native, std::string& temp) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return FileDescriptor();
        std::string name = "." + native + "-";
        for (const unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
        FileDescriptor fd(openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 0666 & ~GetProcessUmask()));
        if (fd) {
            temp = std::move(name);
            return fd;
        }
        if (errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return FileDescriptor();
}

}  // namespace

FileDescriptor OpenFileIn(const HeldFolder& folder, const CString& name, FileOpenMode mode) {
    std::string native;
    if (!EntryNameIn(folder, name, native)) return FileDescriptor();
    const CString path = PathIn(folder, native);
    const Operation operation = mode == FileOpenMode::kRead ? Operation::kOpenForRead : Operation::kOpenForWrite;
    if (const int fault = InjectedFault(operation, path)) {
        FailAt(fault);
        return FileDescriptor();
    }
    switch (mode) {
        case FileOpenMode::kRead: return OpenRegularAt(folder.Descriptor(), native, O_RDONLY, 0);
        case FileOpenMode::kReadWrite: return OpenRegularAt(folder.Descriptor(), native, O_RDWR, 0);
        case FileOpenMode::kLock: break;
    }
    return OpenRegularAt(folder.Descriptor(), native, O_RDWR | O_CREAT, 0666);
}

FileDescriptor OpenRegularFile(const CString& path) {
    const std::string native = ResolveForRead(path);
    if (const int fault = InjectedFault(Operation::kOpenForRead, path)) {
        Fail(fault, native);
        return FileDescriptor();
    }
    return OpenRegularAt(AT_FDCWD, native.empty() ? std::string(".") : native, O_RDONLY, 0, true);
}

FileDescriptor CreatePrivateFileIn(const HeldFolder& folder, const CString& name, CString& privateName) {
    // The private file is named after the name as the program spells it.
    std::string native;
    if (!CheckEntryName(folder, name, native)) return FileDescriptor();
    std::string temp;
    FileDescriptor fd = CreateTempAt(folder.Descriptor(), native, temp);
    if (!fd) {
        FailAt(errno);
        return fd;
    }
    if (const int fault = InjectedFault(Operation::kOpenForWrite, PathIn(folder, temp))) {
        fd.Close();
        unlinkat(folder.Descriptor(), temp.c_str(), 0);
        FailAt(fault);
        return FileDescriptor();
    }
    privateName = FromNative(temp);
    Succeed();
    return fd;
}

FileDescriptor CreateFileReplacingIn(const HeldFolder& folder, const CString& name) {
    std::string native;
    if (!CheckEntryName(folder, name, native)) return FileDescriptor();
    if (const int fault = InjectedFault(Operation::kOpenForWrite, PathIn(folder, native))) {
        FailAt(fault);
        return FileDescriptor();
    }
    std::string temp;
    FileDescriptor fd = CreateTempAt(folder.Descriptor(), native, temp);
    if (!fd) {
        FailAt(errno);
        return fd;
    }
    // The rename replaces the entry itself: a link there is never followed.
    if (renameat(folder.Descriptor(), temp.c_str(), folder.Descriptor(), native.c_str()) != 0) {
        const int err = errno;
        fd.Close();
        unlinkat(folder.Descriptor(), temp.c_str(), 0);
        FailAt(err);
        return FileDescriptor();
    }
    Succeed();
    return fd;
}

bool RenameIn(const HeldFolder& from, const CString& fromName, const HeldFolder& to, const CString& toName,
              bool replaceExisting) {
    std::string nativeFrom;
    std::string existing;  // the destination as a read finds it, in any letter case
    if (!EntryNameIn(from, fromName, nativeFrom) || !EntryNameIn(to, toName, existing)) return false;
    const std::string nativeTo = ToNative(toName.view());
    struct stat st;
    if (!replaceExisting && fstatat(to.Descriptor(), existing.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return FailWith(winerr::kAlreadyExists);
    if (const int fault = InjectedFault(Operation::kRename, PathIn(from, nativeFrom))) return FailAt(fault);
    const unsigned flags = replaceExisting ? 0 : RENAME_NOREPLACE;
    if (renameat2(from.Descriptor(), nativeFrom.c_str(), to.Descriptor(), nativeTo.c_str(), flags) != 0) {
        if (replaceExisting || (errno != EINVAL && errno != ENOSYS)) return FailAt(errno);
        // A file system without the no-replace flag: a hard link fails on an
        // existing destination the same way.
        if (linkat(from.Descriptor(), nativeFrom.c_str(), to.Descriptor(), nativeTo.c_str(), 0) != 0)
            return FailAt(errno);
        unlinkat(from.Descriptor(), nativeFrom.c_str(), 0);
    }
    // An old entry of another letter case goes, so that the name exists
    // once, in the program's spelling.
    struct stat target;
    if (existing != nativeTo && fstatat(to.Descriptor(), existing.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISDIR(st.st_mode) && fstatat(to.Descriptor(), nativeTo.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0 &&
        (st.st_dev != target.st_dev || st.st_ino != target.st_ino))
        unlinkat(to.Descriptor(), existing.c_str(), 0);
    return Succeed();
}

bool CreateFolderIn(const HeldFolder& parent, const CString& name, HeldFolder& folder) {
    folder.Close();
    std::string native;
    std::string existing;
    if (!CheckEntryName(parent, name, native) || !EntryNameIn(parent, name, existing)) return false;
    struct stat st;
    if (fstatat(parent.Descriptor(), existing.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return FailWith(winerr::kAlreadyExists);
    const CString path = PathIn(parent, native);
    if (const int fault = InjectedFault(Operation::kCreateDir, path)) return FailAt(fault);
    if (mkdirat(parent.Descriptor(), native.c_str(), 0777) != 0) {
        if (errno == EEXIST) return FailWith(winerr::kAlreadyExists);
        return FailAt(errno);
    }
    // Made here; what the name holds when it is opened must still be it.
    struct stat made;
    const bool madeSeen = fstatat(parent.Descriptor(), native.c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0;
    FileDescriptor fd(openat(parent.Descriptor(), native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        if (errno == ELOOP || errno == ENOTDIR) return FailWith(winerr::kDirectoryInvalid);
        return FailAt(errno);
    }
    struct stat opened;
    if (!madeSeen || fstat(fd.get(), &opened) != 0 || opened.st_dev != made.st_dev || opened.st_ino != made.st_ino)
        return FailWith(winerr::kDirectoryInvalid);
    folder.m_fd = std::move(fd);
    folder.m_name = parent.m_name + FromNative(native) + "/";
    return Succeed();
}

bool RenameHeldFolderIn(const HeldFolder& parent, const CString& name, const CString& newName, HeldFolder& folder) {
    if (!folder.IsOpen()) return FailWith(winerr::kInvalidParameter);
    std::string nativeFrom;
    std::string existing;  // the destination as a read finds it, in any letter case
    if (!EntryNameIn(parent, name, nativeFrom) || !EntryNameIn(parent, newName, existing)) return false;
    const std::string nativeTo = ToNative(newName.view());
    if (const int fault = InjectedFault(Operation::kRename, PathIn(parent, nativeFrom))) return FailAt(fault);
    struct stat held;
    struct stat named;
    if (fstat(folder.Descriptor(), &held) != 0) return FailAt(errno);
    if (fstatat(parent.Descriptor(), nativeFrom.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return FailAt(errno);
    if (!S_ISDIR(named.st_mode) || named.st_dev != held.st_dev || named.st_ino != held.st_ino)
        return FailWith(winerr::kDirectoryInvalid);
    struct stat st;
    // The letter case alone changes nothing on the disk's side of the name.
    if (existing != nativeFrom && fstatat(parent.Descriptor(), existing.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return FailWith(winerr::kAlreadyExists);
    if (renameat2(parent.Descriptor(), nativeFrom.c_str(), parent.Descriptor(), nativeTo.c_str(), RENAME_NOREPLACE) !=
        0) {
        if (errno == EEXIST) return FailWith(winerr::kAlreadyExists);
        if (errno != EINVAL && errno != ENOSYS) return FailAt(errno);
        // A file system without the no-replace flag: the look above
        // stands for it (a folder is never renamed over a non-empty one).
        if (fstatat(parent.Descriptor(), nativeTo.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            return FailWith(winerr::kAlreadyExists);
        if (renameat(parent.Descriptor(), nativeFrom.c_str(), parent.Descriptor(), nativeTo.c_str()) != 0)
            return FailAt(errno);
    }
    folder.m_name = parent.m_name + FromNative(nativeTo) + "/";
    return Succeed();
}

bool DeleteFileIn(const HeldFolder& folder, const CString& name) {
    std::string native;
    if (!EntryNameIn(folder, name, native)) return false;
    return DeleteFileAt(folder.Descriptor(), native, PathIn(folder, native));
}

HeldEntryType GetEntryTypeIn(const HeldFolder& folder, const CString& name) {
    std::string native;
    if (!EntryNameIn(folder, name, native)) return HeldEntryType::kMissing;
    return GetEntryTypeAt(folder.Descriptor(), native);
}

bool ListFolderIn(const HeldFolder& folder, std::vector<CString>& names) {
    names.clear();
    if (!folder.IsOpen()) return FailWith(winerr::kInvalidParameter);
    std::vector<std::string> native;
    if (!ListFolderAt(folder.Descriptor(), native)) return false;
    names.reserve(native.size());
    for (const std::string& name : native) names.push_back(FromNative(name));
    return Succeed();
}

bool SyncFolder(const HeldFolder& folder) {
    if (!folder.IsOpen()) return FailWith(winerr::kInvalidParameter);
    if (fsync(folder.Descriptor()) != 0 && errno != EINVAL) return FailAt(errno);
    return Succeed();
}

bool CopyFileIn(const HeldFolder& from, const CString& fromName, const HeldFolder& to, const CString& toName) {
    FileDescriptor in = OpenFileIn(from, fromName, FileOpenMode::kRead);
    if (!in) return false;
    struct stat st;
    if (fstat(in.get(), &st) != 0) return FailAt(errno);
    CString temp;
    FileDescriptor out = CreatePrivateFileIn(to, toName, temp);
    if (!out) return false;
    const std::string nativeTemp = ToNative(temp.view());
    auto abandon = [&](int err) {
        out.Close();
        unlinkat(to.Descriptor(), nativeTemp.c_str(), 0);
        return FailAt(err);
    };
    bool readFailed = false;
    if (const int err = CopyBytes(in.get(), out.get(), readFailed)) return abandon(err);
    if (const int fault = InjectedFault(Operation::kCopyFile, to.Name() + toName)) return abandon(fault);
    if (const int err = SettleCopy(out.get(), st)) return abandon(err);
    if (!out.Close()) return abandon(errno);
    if (!RenameIn(to, temp, to, toName, true)) {
        const int code = winerr::GetLast();
        unlinkat(to.Descriptor(), nativeTemp.c_str(), 0);
        return FailWith(code);
    }
    return Succeed();
}

CString GetRunningProgramPath() {
    std::string buffer(PATH_MAX, '\0');
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return CString();
    buffer.resize(static_cast<size_t>(n));
    return FromNative(buffer);
}

bool SetCurrentFolder(const CString& folder) {
    const std::string native = ResolveForRead(folder);
    if (chdir(native.c_str()) != 0) return Fail(errno, native);
    return Succeed();
}

bool GetFreeBytes(const CString& path, uint64_t& freeBytes) {
    freeBytes = 0;
    if (const FreeSpaceSource& source = FreeSpace()) return source(path, freeBytes);
    const std::string native = ResolveForRead(path);
    struct statvfs fs {};
    if (statvfs(native.empty() ? "." : native.c_str(), &fs) != 0) return Fail(errno, native);
    // The blocks an ordinary user may still take, not those kept for root.
    freeBytes = static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
    return Succeed();
}

void SetFreeSpaceSource(FreeSpaceSource source) { FreeSpace() = std::move(source); }

void SetFaultHook(FaultHook hook) {
    std::lock_guard lock(HookMutex());
    Hook() = std::move(hook);
}

int InjectedFault(Operation operation, const CString& path) {
    std::lock_guard lock(HookMutex());
    return Hook() ? Hook()(operation, path) : 0;
}

}  // namespace filesys
