// The program's vocabulary for paths: joining and splitting path texts, the
// folder form, special folders, the temporary and current folders, valid
// file names and what a path names.
//
// Paths are cp1252 texts with '/' as separator. A folder is passed and
// returned in folder form, ending in exactly one '/'; an empty text stays
// empty. Splitting also takes a backslash as a separator, so that path texts
// written by the Windows programs split the same way. This system has no
// drive letters: the drive part of a path is always empty.
#pragma once

#include <cstdint>

#include "foundation/values/Date.h"
#include "foundation/values/Time.h"
#include "platform/CString.h"
#include "platform/FileSystem.h"

// The special folders the program names, by their Windows numbers.
enum SpecialFolder : int {
    CSIDL_PERSONAL = 5,         // the user's documents
    CSIDL_APPDATA = 26,         // the user's application data
    CSIDL_LOCAL_APPDATA = 28,   // the user's local application data
    CSIDL_COMMON_APPDATA = 35,  // application data shared by the users
    CSIDL_CDBURN_AREA = 59,     // staging folder for CD recording (none here)
};

// What GetPathState finds.
enum PathState : int {
    kPathIsFolder = 0,
    kPathIsFile = 1,
    kPathNotFound = 2,
    kPathBad = 3,             // a folder on the way is missing, or another failure
    kPathNetPathNotFound = 4, // the server of a network path cannot be reached
    kPathNetNameNotFound = 5, // the network share does not exist
};

// Longest path and longest name the file system takes (bytes on the disk).
inline constexpr int kMaxPathLength = 4095;
inline constexpr int kMaxNameLength = 255;

void AddBackslash(CString& path);
void RemoveBackslash(CString& path);
// folder + name with one '/' between (a name that begins with '/' joins
// without another); a null name adds nothing. CombineFolderPath returns the
// folder form.
CString CombineFolderPath(const CString& folder, const char* name);
CString CombinePath(const CString& folder, const char* name);
void AppendPath(CString& path, const char* name);
// AddBackslash, then the name as it is.
void AppendPathNoCheck(CString& path, const char* name);
// Appends a dot unless the extension begins with one, then the extension.
void AppendExtension(CString& path, const char* extension);

// The standard split: drive (always empty here), folder part up to and
// including the last separator, extension from the last dot after it, and
// the name between. A part longer than the file system allows empties all
// four. Each out argument may be null.
void SplitPathParts(const CString& path, CString* drive, CString* folder, CString* name, CString* extension);
// Folder (folder form), and name without extension when extension is asked,
// else name with extension.
void SplitPath(const CString& path, CString* folder, CString* name, CString* extension);
// The standard split, then a network prefix ("//server/share") goes to
// server ("//server") and share ("share").
void SplitPathUNC(const CString& path, CString* server, CString* share, CString* drive, CString* folder, CString* name,
                  CString* extension);
CString GetFolderOfPath(const CString& path);
CString GetFileNameOfPath(const CString& path);
CString GetFileTitleOfPath(const CString& path);
CString GetExtensionOfPath(const CString& path);
CString GetParentFolder(const CString& folder);
// "//server/share/" for a network path, else "/".
CString GetPathRoot(const CString& path);

// The folder in folder form; false and an empty text when this system has
// no such folder. The mapping: src/foundation/README.md, "Special folders".
bool GetSpecialFolder(CString& folder, int id);
// The user's home folder in folder form ($HOME, else the account's); empty
// when there is none. It stands where the Windows program named the root of
// drive C: for folders of its own.
CString GetHomeFolder();
// The name under which the user knows the folder (its last name).
bool GetSpecialFolderDisplayName(CString& name, int id);
// The process's current folder, without a trailing '/'.
CString GetCurrentDir();
// With a name: the value of that environment variable in folder form (an
// empty text when it is set but empty). Otherwise, or when it is not set, the
// system's temporary folder ($TMPDIR, else /tmp/).
CString GetTempDir(const char* variableName = nullptr);
// The mount point of the first mounted CD or DVD, in folder form; empty when
// there is none.
CString GetFirstCDDrive();

int GetPathState(const CString& path);
bool IsFolder(const CString& path);
// Whether the path names an existing file or folder.
bool FileExists(const CString& path);
// FileExists, waiting up to 14.5 s for a file that a slow network share has
// not shown yet.
bool WaitForFile(const CString& path);

// What GetFileStatus tells of a file or folder. The times are local, in
// whole seconds; where the file system keeps no creation time, the
// last-write time stands in for it.
struct CPFileStatus {
    CPDate creationDate;
    CPTime creationTime;
    CPDate lastWriteDate;
    CPTime lastWriteTime;
    CPDate lastAccessDate;
    CPTime lastAccessTime;
    uint64_t size = 0;
    uint8_t attribute = 0;  // the low byte of the attributes, without the normal bit
    CString fullName;       // the absolute path
};
// Fills the status; on failure size, attribute and name are cleared and the
// answer is false.
bool GetFileStatus(const CString& path, CPFileStatus& status);
// A file time as a local date and time, by the time-zone rules in force at
// that moment (summer time for a summer date, whatever the date today).
// False, with both values left not set, when the date cannot be held.
bool FileTimeToLocal(filesys::FileTime fileTime, CPDate& date, CPTime& time);

// The twelve characters a file name may not hold (also on Windows, where
// copies of the files go).
CString GetForbiddenFileNameChars();
bool IsValidFileName(const CString& name);
// A name the program lets the user give a folder of its own (a closing, a
// company folder): none of / \ : * ? " < > | and no full stop, so that
// "." and ".." and names the Windows siblings cannot hold are refused.
bool IsValidFolderName(const CString& name);
// Forbidden characters become '_', white space is trimmed, "", "." and ".."
// become "_", "_._" and "_.._", and the name is cut to what the file system
// takes.
CString MakeValidFileName(const CString& name);

// For showing a path to the user: the documents folder's path at the start
// is replaced by its display name.
CString MapDocumentsPath(const CString& path);
// The reverse of the display-name mapping, for any special folder.
CString RestoreSpecialFolderPath(const CString& path, int id);
// The special folder's path at the start replaced by the replacement (folder
// form), compared without regard to case, and back.
CString ReplaceSpecialFolderPrefix(const CString& path, int id, const CString& replacement);
CString RestoreSpecialFolderPrefix(const CString& path, int id, const CString& replacement);
