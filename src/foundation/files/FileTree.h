// Operations that change the disk: folders with their missing parents,
// single files (also read-only ones), whole folder trees, and private
// temporary folders.
//
// Tree deletions never follow a symbolic link: a link is removed as an
// entry of its own and its target is left alone. They walk the tree through
// held folders (each opened without following a link, every name taken
// relative to it; platform/FileSystem.h), so that a link another user puts
// in the place of a sub-folder while the walk runs leads nowhere outside
// the tree asked for.
#pragma once

#include "platform/CString.h"

namespace filesys {
class HeldFolder;
}

// Creates one folder level; true when it exists as a folder afterwards.
bool CreateFolder(const CString& path);
// Creates the folder and every missing parent; true when the folder exists
// at the end (a file bearing the folder's name makes it false). Levels
// created before a failure stay.
bool CreateFolderTree(const CString& path);
// True when the folder holds no entry, and for a folder that is missing.
bool IsFolderEmpty(const CString& folder);
// Deletes one file; a missing file counts as deleted. A read-only file is
// deleted only when clearReadOnly is set.
bool DeleteFileEx(const CString& path, bool clearReadOnly);
// Deletes the folder with all its contents; true for a path that is not a
// folder, false for an empty path. Stops at the first entry that cannot go.
bool DeleteDirectoryTree(const CString& folder);
// The same for the entry name of the held folder: a folder goes with all
// its contents, a link or a file as the entry itself; true when nothing has
// the name.
bool DeleteTreeIn(const filesys::HeldFolder& parent, const CString& name);
// Deletes the folder and its sub-folders as long as no file is found in
// them; false at the first file (folders removed before stay removed).
bool RemoveEmptyFolderTree(const CString& folder);
// Deletes every file matching the mask in the folder and all its
// sub-folders; the folders stay. A file that cannot be deleted is written to
// the trace log, makes the result false, and the walk goes on.
bool DeleteFilesInTree(const CString& folder, const CString& mask);
// Clears the read-only attribute: 0 or the error code.
int ClearReadOnly(const CString& path);
// The first name prefix + n (n = 1, 2, ...) that is free in the folder; an
// empty text when the folder is missing or cannot be examined.
CString GetUniqueName(const CString& prefix, const CString& folder);
// Creates a new private folder (readable by the user only) under the
// temporary folder, named from the name ("~tmp" when empty) and a unique
// suffix, and returns it in folder form. On failure shows the string-table
// text messageId and returns an empty text.
CString CreateTempFolder(const CString& name, unsigned messageId);

// Owns a temporary folder and deletes it with its contents when destroyed.
class CTmpDirectory {
public:
    CTmpDirectory() = default;
    virtual ~CTmpDirectory();
    CTmpDirectory(const CTmpDirectory&) = delete;
    CTmpDirectory& operator=(const CTmpDirectory&) = delete;

    // CreateTempFolder with the failure text 718; keeps and returns the path.
    CString Create(const CString& name);
    const CString& GetPath() const { return m_path; }

private:
    CString m_path;
};
