// The one way to a group's files: through the folders its lock holds.
//
// The group folder is held open from the lock on (CBaseBokfData::Lock), and
// its "bin" is opened in it without following a link
// (CBaseBokfData::OpenBinFolder). Every file of the group - the data file,
// the currency table, the template copies, the annual report's document,
// the attachments' store and kept files - is read, written, deleted and
// listed relative to those descriptors (filesys::OpenFileIn and kin): never
// through a link at a name, never anything but a regular file, and nothing
// at a name can make the program wait (a pipe another user put there). So
// another user of a shared folder who moves the group folder or its "bin"
// away and puts a link to another of the user's groups in its place, or a
// link or a pipe in a file's place, gets nothing read from there as this
// group's and nothing written or deleted there. A path made from the group
// folder's name (GetGroupBinFilePath, JoinGroupPath) only names a file in a
// message; it is never opened.
#pragma once

#include <functional>

#include "platform/CString.h"
#include "platform/FileSystem.h"

class CFile;
class CSieFile;

// The group's data file in its "bin".
inline constexpr char kGroupDataFile[] = "SamkData.bin";

// The open group's "bin" for reading: opened, without following a link, in
// the group folder the lock holds, never by the folder's name. False, with
// the last error set, without a group or its lock (kInvalidParameter), when
// there is no "bin" or something else stands at its name (kDirectoryInvalid).
bool OpenGroupBinForRead(filesys::HeldFolder& bin);
// The same for writing, made when missing. Refused, after telling the user,
// without the lock (the group is read-only then), when the group folder's
// name no longer names the folder locked (moved away, or a link to another
// folder in its place) or "bin" is a link or a file
// (CBaseBokfData::OpenBinFolderForSave): nothing is written then.
bool OpenGroupBinForWrite(filesys::HeldFolder& bin);
// The name a file of the group's "bin" is shown by in messages: the group
// folder's own path.
CString ShownGroupBinPath(const char* name);

// The message of a group's file that could not be opened, by the last
// error: "Kan inte öppna '<shown>'." and, for a link, a pipe, a folder or a
// device at its name, why it was refused.
CString GroupFileNotOpenedText(const CString& shown);

enum class GroupFileOpen {
    kOpened,
    kMissing,  // nothing has the name; nothing was told
    kFailed,   // refused or failed; the user was told unless asked not to
};
// Opens the file name of the held folder for reading (CFile::OpenIn,
// CSieFile through filesys::OpenFileIn). A failure other than a missing
// file is told with GroupFileNotOpenedText(shown) unless tell is false;
// the last error stays as the open left it.
GroupFileOpen OpenGroupFileForRead(const filesys::HeldFolder& folder, const char* name, CFile& file,
                                   const CString& shown, bool tell = true);
GroupFileOpen OpenGroupFileForRead(const filesys::HeldFolder& folder, const char* name, CSieFile& file,
                                   const CString& shown, bool tell = true);

// Writes the file name of the held folder all or nothing: a private file is
// created exclusively under a random name beside it, filled by write,
// flushed to the disk and renamed over name in one step, and the folder
// flushed. write may raise CFileException or answer false. On any failure
// the private file goes, name is as it was, nothing is told and false is
// returned with the CFileException cause in *cause when given.
bool WriteGroupFile(const filesys::HeldFolder& folder, const char* name, const std::function<bool(CFile&)>& write,
                    int* cause = nullptr);
// The same for a tagged file: write fills it (and flushes it to the disk,
// as CSieFile::FlushToDisk) and answers whether all of it was written.
bool WriteGroupSieFile(const filesys::HeldFolder& folder, const char* name,
                       const std::function<bool(CSieFile&)>& write);
