// The file-system layer under the program's path, folder and file functions.
//
// Paths inside the program are cp1252 texts with '/' as separator; names on
// the disk are UTF-8. ToNative and FromNative are the one place where the two
// meet: every function here takes the program's text and converts it.
//
// Letter case: group folders travel between this program and its Windows
// siblings, and a copy made on Windows may spell a name with other letter
// case ("bin/SAMKDATA.BIN" for "BIN/SamkData.bin"). Reads therefore find an
// entry whose name differs only in letter case when no entry has the exact
// name (ResolveForRead). Writes reuse existing folders the same way but name
// a new file with the program's own spelling (ResolveForWrite).
//
// Failures set the thread's last error to a Windows error code (WinError.h)
// and are answered with false.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"

namespace filesys {

// File times count 100-nanosecond ticks since 1601-01-01 UTC.
using FileTime = uint64_t;
FileTime FileTimeFromUnix(int64_t seconds, long nanoseconds);
// Seconds since 1970-01-01 UTC (floor) and the remaining nanoseconds.
void FileTimeToUnix(FileTime time, int64_t& seconds, long& nanoseconds);

// Attribute bits as the program knows them. On this system: read-only is a
// file without the owner's write permission, hidden a name that begins with
// a dot, and a symbolic link carries kReparsePoint.
enum Attribute : uint32_t {
    kAttrReadOnly = 0x1,
    kAttrHidden = 0x2,
    kAttrSystem = 0x4,
    kAttrDirectory = 0x10,
    kAttrArchive = 0x20,
    kAttrNormal = 0x80,
    kAttrTemporary = 0x100,
    kAttrReparsePoint = 0x400,
    kAttrCompressed = 0x800,
};

struct FileStatus {
    uint32_t attributes = 0;
    // Where the file system keeps no creation time, the last-write time
    // stands in for it.
    FileTime creationTime = 0;
    FileTime lastAccessTime = 0;
    FileTime lastWriteTime = 0;
    uint64_t size = 0;
};

std::string ToNative(std::string_view path);
CString FromNative(std::string_view nativePath);

// The native form of the path with every name that does not exist as
// spelt replaced by an existing entry whose name differs only in letter case
// (the first such entry in byte order). Names that match nothing stay as
// given, and so does everything after them.
std::string ResolveForRead(const CString& path);
// As ResolveForRead for the folders on the way; the last name stays as given.
std::string ResolveForWrite(const CString& path);

// Status of the entry the path names, following a symbolic link; a link
// whose target is missing is reported as the link itself. A name whose last
// component is a link carries kAttrReparsePoint.
bool GetStatus(const CString& path, FileStatus& status);
// What kind of entry the path names (links followed): a folder, a regular
// file that no one may execute (a document), a regular file with an execute
// permission (a program), anything else (devices, sockets, pipes).
enum class EntryKind { kMissing, kFolder, kDocument, kProgram, kOther };
EntryKind GetEntryKind(const CString& path);
// Whether the path names a symbolic link (not followed).
bool IsSymbolicLink(const CString& path);
// Whether both paths name the same existing file or folder (links followed).
bool IsSameEntry(const CString& a, const CString& b);

bool CreateDir(const CString& path);
// Removes an empty folder. A symbolic link is refused, not followed.
bool RemoveDir(const CString& path);
// Deletes a file or a symbolic link (never its target). Like the Windows
// program expects, a read-only file is refused with kAccessDenied until its
// read-only attribute is cleared, and a folder with kAccessDenied.
bool DeleteFile(const CString& path);
// Whether the entry could be deleted now (a file or a symbolic link) or
// removed (a folder, once empty), without changing anything: this user may
// take names out of its folder (write and search permission; in a folder
// with the sticky bit, as owner of the entry or the folder), and a regular
// file carries no read-only attribute, which DeleteFile refuses. False
// with the last error set otherwise (kAccessDenied when refused).
bool MayDeleteEntry(const CString& path);
// Renames within one file system. With replaceExisting an existing
// destination is replaced in one atomic step (one of another letter case is
// deleted right after, so that the name exists once, spelt as given);
// without it an existing destination, in any letter case, fails with
// kAlreadyExists.
bool Rename(const CString& from, const CString& to, bool replaceExisting);
// Copies a file's contents, permissions and last-write time; an existing
// destination file is replaced, a symbolic link at the destination is
// replaced too and never written through. The copy is flushed to the disk
// before the call returns; on failure no partial copy is left. Only a
// regular file is copied, and its open never waits: a folder at from fails
// with kAccessDenied, a pipe, a socket or a device with kCantAccessFile
// (errno kNotRegularFile).
bool CopyFile(const CString& from, const CString& to);
// The process's file-creation mask, read without changing it; when the
// system does not show it, 077 (files made with it stay private).
mode_t GetProcessUmask();
// An open file descriptor, closed when the object goes unless Release
// handed it on. False while it holds none.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // The descriptor, which the caller now closes.
    int Release();
    // False when the system reported a failure (the data may not have
    // reached the file); the descriptor is gone either way.
    bool Close();

private:
    int m_fd = -1;
};

// The private files a file is written in before it takes its name. In a
// folder other users may write, a name can be another entry (a symbolic
// link to someone's file) by the time it would be opened again: these files
// are created exclusively under a random name, where no entry that is
// already there is ever opened, and handed out open; everything is written
// through that descriptor. On failure the descriptor is empty, the last
// error is set and errno tells why.
//
// Creates a new empty file with a name of its own beside path (a hidden
// name made from the path's name, "-" and six random characters), so that a
// file can be written in full before it takes the final name with Rename.
// The new file has the permissions a newly created file gets and is open
// for reading and writing. Fails when the folder takes no new file.
[[nodiscard]] FileDescriptor CreateTempFileBeside(const CString& path, CString& tempPath);
// Creates a new empty file that takes the name path: made as by
// CreateTempFileBeside, then renamed to path in one step, so that an entry
// of that name (a file left behind, a symbolic link) is replaced and never
// opened or written through. For a file whose name stands for a step of a
// longer write (the pending files of a save).
[[nodiscard]] FileDescriptor CreateFileReplacing(const CString& path);
// Opens the file the path names for reading (links followed, letter case as
// for reads) without waiting, and keeps it only when it is a regular file:
// a pipe, a socket or a device is refused before anything is read, with
// kCantAccessFile (errno kNotRegularFile). For files read by name in
// folders other users may write. Empty, with the last error set, on
// failure.
[[nodiscard]] FileDescriptor OpenRegularFile(const CString& path);
// Sets the last-write time; the last-access time stays as it is.
bool SetLastWriteTime(const CString& path, FileTime lastWrite);
// Sets the read-only attribute of a file (the other bits cannot be set on
// this system and are ignored; folders and symbolic links keep their
// permissions, and a link's target is left alone). The entry is looked at
// and changed through one descriptor, so that a link put in its place
// meanwhile is never followed.
bool SetAttributes(const CString& path, uint32_t attributes);
// The same for an open file, through its descriptor; path names it for the
// fault hook.
bool SetLastWriteTime(int fd, const CString& path, FileTime lastWrite);
bool SetAttributes(int fd, const CString& path, uint32_t attributes);
// Flushes a folder's entries (after a rename) to the disk.
bool SyncFolder(const CString& folder);
// Makes the file readable and writable by its owner alone (0600), creating
// it empty when it is missing (its folder is not created). For files that
// hold what no other user may read.
bool MakePrivateFile(const CString& path);
// Whether the file can be opened for reading; false with the last error set
// (kFileNotFound for a missing file, kAccessDenied when it is refused). The
// open never waits (a pipe at the name).
bool CanReadFile(const CString& path);

// The bytes this user may still write on the file system that holds the
// path (an empty path: the current folder's); false with the last error set
// when the system cannot tell.
bool GetFreeBytes(const CString& path, uint64_t& freeBytes);
// Tests answer GetFreeBytes in place of the system (a full disk, a disk
// that fills up); an empty function returns to the system's answer.
using FreeSpaceSource = std::function<bool(const CString& path, uint64_t& freeBytes)>;
void SetFreeSpaceSource(FreeSpaceSource source);

// The native names of a folder's entries, "." and ".." included.
bool ListFolder(const CString& folder, std::vector<std::string>& names);

// Folders held open. A walk that deletes by path names can be led out of
// its tree: another user of a shared folder who puts a symbolic link in the
// place of a sub-folder between the look and the deletion makes every later
// name reach through the link. These functions work on a folder held
// through its descriptor (opened with O_DIRECTORY | O_NOFOLLOW) and on the
// names in it (native, as ListFolder gives them), so that nothing outside
// the folder held is ever reached. path is the program's text of the entry:
// the fault hook sees it. Failures set the last error as above.
//
// Opens the folder that holds the entry the path names (the folders on the
// way are followed as the caller named them; letter case as for a read) and
// gives the entry's native name. The root, or a path ending in "." or "..",
// names no entry and fails with kInvalidName.
[[nodiscard]] FileDescriptor OpenParentFolder(const CString& path, std::string& name);
// Opens the sub-folder name of the held folder for listing. A symbolic
// link there is refused, never followed, and so is anything but a folder
// (kDirectoryInvalid).
[[nodiscard]] FileDescriptor OpenFolderAt(int folder, const std::string& name, const CString& path);
// What an entry of a held folder is; a link is a link, whatever it points to.
enum class HeldEntryType { kMissing, kFolder, kFile, kLink, kOther };
// kMissing with kFileNotFound when the entry is not there.
HeldEntryType GetEntryTypeAt(int folder, const std::string& name);
// The names in the held folder, "." and ".." left out, in byte order.
bool ListFolderAt(int folder, std::vector<std::string>& names);
// Deletes the file or link name of the held folder, as DeleteFile: a
// read-only file and a folder are refused with kAccessDenied.
bool DeleteFileAt(int folder, const std::string& name, const CString& path);
// Removes the empty sub-folder name of the held folder. Anything but a
// folder there (a link put in its place) is refused with kDirectoryInvalid.
bool RemoveDirAt(int folder, const std::string& name, const CString& path);
// Clears the read-only attribute of the file name of the held folder; a
// link, a folder or another entry is left as it is.
bool ClearReadOnlyAt(int folder, const std::string& name, const CString& path);
// MayDeleteEntry for the entry name of the held folder.
bool MayDeleteEntryAt(int folder, const std::string& name, const CString& path);

// Swaps two existing entries of one file system in one step: each takes the
// other's name, so that a reader finds one of them under each name at every
// moment. Where the file system cannot, false with kNotSupported (nothing
// changed); the caller then renames one at a time.
bool ExchangeEntries(const CString& a, const CString& b);

CString GetCurrentFolder();
// The absolute form of the path (the current folder supplies what a
// relative path lacks), with "." and ".." resolved in the text and without
// a trailing '/' (the root gives an empty text). False when the current
// folder is unknown.
bool MakeAbsolutePath(const CString& path, CString& absolute);
// The one form of a folder's path that every spelling of the folder takes:
// absolute (the current folder supplies what a relative path lacks), "."
// names and doubled separators dropped, and ending in exactly one '/' (the
// root is "/"). ".." is resolved as the system resolves it: the part before
// the last ".." is looked up on the disk with its links followed, so that
// "link/.." is the parent of the link's target and never, as in the text,
// the folder that holds the link. Links elsewhere are kept as spelt (a
// folder reached through a link keeps the name the user knows it by). When
// the part before a ".." cannot be looked up, ".." takes away the name
// before it in the text. An empty text stays empty; false, with the text
// left empty, when the current folder is unknown.
bool MakeCanonicalFolder(const CString& folder, CString& canonical);
// The full path of the running program's file; empty when unknown.
CString GetRunningProgramPath();
bool SetCurrentFolder(const CString& folder);

// A folder held open by its descriptor from the moment it is opened, so
// that what is done in it reaches this folder whatever entry its name names
// meanwhile: another user of a shared folder may move it away and put a
// link to one of the user's other folders in its place.
class HeldFolder {
public:
    HeldFolder() = default;
    HeldFolder(HeldFolder&&) noexcept = default;
    HeldFolder& operator=(HeldFolder&&) noexcept = default;

    bool IsOpen() const { return static_cast<bool>(m_fd); }
    // The folder's descriptor, for the calls relative to a held folder
    // (OpenFolderAt, DeleteFileAt, ...); -1 while nothing is held.
    int Descriptor() const { return m_fd.get(); }
    // A path in folder form under which every function here reaches
    // exactly this folder: the process's entry of the descriptor
    // ("/proc/self/fd/N/"), which the system resolves to the open folder
    // and never by a name. The names in the folder are looked up in it as
    // usual (a link among them is followed unless the function says it is
    // not). Empty while nothing is held; for this process and while the
    // folder is held only: never kept or shown.
    CString Path() const;
    // The folder as the program named it when it opened it (folder form):
    // the path given to OpenFolder, or the parent's name and the folder's
    // own name for OpenFolderIn. The fault hook sees the files of the
    // folder under it. For messages and the hook only: another folder may
    // have that name by now, so it is never opened.
    const CString& Name() const { return m_name; }
    // Whether the path (links followed) names this folder now; false when
    // nothing is held or the path names nothing.
    bool IsAt(const CString& path) const;
    void Close() {
        m_fd.Close();
        m_name.Empty();
    }

private:
    friend bool OpenFolder(const CString& path, HeldFolder& folder);
    friend bool OpenFolderIn(const HeldFolder& parent, const CString& name, bool create, HeldFolder& folder);
// Makes the new folder name in the held folder and holds it: only a folder
// this call made is held, never one that is there already (any letter
// case: kAlreadyExists) or a link put at the name. The hook is asked
// kCreateDir with the path through the held folder. False, with the last
// error set and nothing held, otherwise.
bool CreateFolderIn(const HeldFolder& parent, const CString& name, HeldFolder& folder);
// Renames the held folder, which the held folder parent holds under name,
// to newName in parent, never over an entry that is there (any letter case:
// kAlreadyExists), and only while name still names the held folder itself:
// the entry is looked at without following a link and compared with the
// folder held by device and inode, so that a link or another folder put at
// the name is never renamed (kDirectoryInvalid). What is done in the held
// folder meanwhile (a lock in it) goes on through the rename. The hook is
// asked kRename with the folder's path before the look. The folder's Name()
// is the new one afterwards.
bool RenameHeldFolderIn(const HeldFolder& parent, const CString& name, const CString& newName, HeldFolder& folder);
    friend bool CreateFolderIn(const HeldFolder& parent, const CString& name, HeldFolder& folder);
    friend bool RenameHeldFolderIn(const HeldFolder& parent, const CString& name, const CString& newName,
                                   HeldFolder& folder);
    FileDescriptor m_fd;
    CString m_name;
};
// Opens the folder the path names, links on the way and at its name
// followed, as a folder the user chose is reached. False, with the last
// error set and nothing held, when it is no folder or cannot be opened.
bool OpenFolder(const CString& path, HeldFolder& folder);
// Opens the folder of that name in the held folder, never through a
// symbolic link: the name is looked up in the held folder (an entry of
// another letter case stands for it when none has it exactly, as for
// reads), and a link or anything else but a folder there fails with
// kDirectoryInvalid. A missing folder is made first when create is set (the
// fault hook is asked as for CreateDir, with the path through the held
// folder). False, with the last error set and nothing held, otherwise.
bool OpenFolderIn(const HeldFolder& parent, const CString& name, bool create, HeldFolder& folder);
// Makes the new folder name in the held folder and holds it: only a folder
// this call made is held, never one that is there already (any letter
// case: kAlreadyExists) or a link put at the name. The hook is asked
// kCreateDir with the path through the held folder. False, with the last
// error set and nothing held, otherwise.
bool CreateFolderIn(const HeldFolder& parent, const CString& name, HeldFolder& folder);
// Renames the held folder, which the held folder parent holds under name,
// to newName in parent, never over an entry that is there (any letter case:
// kAlreadyExists), and only while name still names the held folder itself:
// the entry is looked at without following a link and compared with the
// folder held by device and inode, so that a link or another folder put at
// the name is never renamed (kDirectoryInvalid). What is done in the held
// folder meanwhile (a lock in it) goes on through the rename. The hook is
// asked kRename with the folder's path before the look. The folder's Name()
// is the new one afterwards.
bool RenameHeldFolderIn(const HeldFolder& parent, const CString& name, const CString& newName, HeldFolder& folder);

// Files in a held folder. Each name is one entry of the folder (no '/'),
// looked up in the folder itself: an entry of another letter case stands
// for it when none has it exactly, as for reads. Nothing is ever reached
// through a symbolic link at the name, and nothing is opened in a way that
// could wait: another user of a shared folder may put a link, a pipe
// (whose open waits for a writer, whose read waits for data) or a device
// in a file's place. Such an entry, and a folder, is refused before
// anything is read or written, with kCantAccessFile (errno
// kNotRegularFile). The fault hook sees the file under the folder's name
// (HeldFolder::Name() and the file's name).
//
// The errno value of an entry that is no regular file.
inline constexpr int kNotRegularFile = ENXIO;  // as the system answers the open of a socket
enum class FileOpenMode {
    kRead,       // reading; the hook is asked kOpenForRead
    kReadWrite,  // an existing file, read and written in place; kOpenForWrite
    kLock,       // read and write, made when missing and never emptied (a lock file); kOpenForWrite
};
// Opens the file name of the held folder (O_NOFOLLOW | O_NONBLOCK |
// O_CLOEXEC, then a look at what was opened; the descriptor is blocking
// again when handed out). Empty, with the last error set, otherwise:
// kFileNotFound when nothing has the name.
[[nodiscard]] FileDescriptor OpenFileIn(const HeldFolder& folder, const CString& name, FileOpenMode mode);
// Creates a new empty file under a private name in the held folder, beside
// name (".", the name, "-" and six random characters), created exclusively
// so that nothing that is there is ever opened; read and write, with the
// permissions a new file gets. privateName gets the name made. The hook is
// asked kOpenForWrite with the private name, which then goes again.
[[nodiscard]] FileDescriptor CreatePrivateFileIn(const HeldFolder& folder, const CString& name, CString& privateName);
// Creates a new empty file that takes the name in the held folder: made as
// by CreatePrivateFileIn and renamed to name in one step, so that an entry
// of that name (a link) is replaced and never opened. The hook is asked
// kOpenForWrite with the name before anything is made.
[[nodiscard]] FileDescriptor CreateFileReplacingIn(const HeldFolder& folder, const CString& name);
// Renames the entry fromName of one held folder to toName of another (or
// the same) of one file system, as Rename does: with replaceExisting an
// entry there is replaced in one step (one of another letter case goes
// right after, so that the name exists once, spelt as given); without it
// an entry there in any letter case fails with kAlreadyExists. The hook is
// asked kRename with the path of fromName.
bool RenameIn(const HeldFolder& from, const CString& fromName, const HeldFolder& to, const CString& toName,
              bool replaceExisting);
// Deletes the file or link name of the held folder as DeleteFileAt does (a
// read-only file and a folder are refused with kAccessDenied).
bool DeleteFileIn(const HeldFolder& folder, const CString& name);
// What the entry name of the held folder is; a link is a link. kMissing
// with kFileNotFound when nothing has the name.
HeldEntryType GetEntryTypeIn(const HeldFolder& folder, const CString& name);
// The names of the held folder's entries ("." and ".." left out), in the
// program's text, in byte order of their names on the disk.
bool ListFolderIn(const HeldFolder& folder, std::vector<CString>& names);
// Flushes the held folder's entries (after a rename) to the disk.
bool SyncFolder(const HeldFolder& folder);
// Copies the regular file fromName of one held folder over toName of
// another (or the same): read as OpenFileIn reads, written under a private
// name (CreatePrivateFileIn) with the source's permissions and last-write
// time, flushed to the disk and renamed over toName in one step. On
// failure nothing is left and toName is as it was. The hook is asked
// kCopyFile with the path of toName once the data are written.
bool CopyFileIn(const HeldFolder& from, const CString& fromName, const HeldFolder& to, const CString& toName);

// Tests fail chosen operations through this hook: it is asked before each
// change to the disk (for a copy: after the data are written, before they
// are flushed; an exchange of two entries is kExchange, with the first),
// before CanReadFile opens its file, by CreateFileReplacing before it
// creates its file and by CreateTempFileBeside before it hands out the
// private file (kOpenForWrite with the name given, or the private name,
// which then goes again), and by CFile before it opens a file for writing,
// writes to it or flushes it; it answers 0 to go on or an errno value to
// fail with.
enum class Operation {
    kCreateDir,
    kRemoveDir,
    kDeleteFile,
    kRename,
    kCopyFile,
    kSetTime,
    kSetAttributes,
    kSetPrivate,
    kOpenForRead,
    kOpenForWrite,
    kWrite,
    kFlush,
    kExchange,
};
using FaultHook = std::function<int(Operation operation, const CString& path)>;
void SetFaultHook(FaultHook hook);
// The errno value the hook answers for the operation, or 0 (no hook).
int InjectedFault(Operation operation, const CString& path);

}  // namespace filesys
