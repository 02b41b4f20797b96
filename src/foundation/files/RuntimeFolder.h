// The user's private runtime folder, and the removal of the files another
// program of the user wrote for this one (an export fetched over the
// automation interface) in it or in the temporary folder.
#pragma once

#include "platform/CString.h"

// The user's private runtime folder (folder form): $XDG_RUNTIME_DIR when it
// is a folder of this user that no one else may enter, else the folder
// "samtrak-<uid>" in the temporary folder, made with mode 0700 and taken
// only when it is a real folder of this user with that mode. Empty when
// neither can be had.
CString GetPrivateRuntimeFolder();

// Deletes a fetched file and the folders above it that it leaves empty, up
// to the base folder it lies in: the private runtime folder or the
// temporary folder, which stays. The path is taken normalised ("x/../y"
// leads where it leads); a path outside both bases, a file that is no
// regular file of this user, and a link anywhere on the way are left
// alone: every folder is entered without following a link. True when the
// file was deleted.
bool DeleteFetchedFile(const CString& path);
