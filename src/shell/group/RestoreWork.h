// The restore of one group beside its own folder, made safe against a
// program that dies on the way.
//
// A restored group is unpacked into a new folder beside the group's own
// (kRestoreUnpackPrefix and six random letters and digits, DataFolders.h)
// and then takes the group's place in one step: the two folders swap names
// (filesys::ExchangeEntries), and the old group, now under the new
// folder's name, goes. Where the file system cannot swap, the old group
// first steps aside (kRestoreAsidePrefix and the same six characters), the
// new folder takes the name, and the old group moves on to the new
// folder's name before it goes.
//
// Beside the folders lies a marker: a file named as the new folder with
// kRestoreMarkerSuffix, which holds the group's folder name. It is made
// before the new folder and goes last, and the restore holds an exclusive
// lock on it (flock) for as long as it works; the lock goes with the
// process, however it ends. A marker nobody holds is a restore that died:
// the next listing of the groups of its folder or the open of a group in it
// (RecoverRestoreWork) brings a group that had stepped aside back under its
// name when that name is free (else the new group had taken it, and the
// old one goes), and removes the new folder. A marker held is a restore at
// work, another user's perhaps: its folders are left alone.
//
// The group's own lock ("BsLock.dat", held while the group is open) is
// taken before the swap: a group open elsewhere is not replaced under its
// user.
#pragma once

#include <memory>

#include "platform/CString.h"

class CFile;

inline constexpr char kRestoreMarkerSuffix[] = ".grupp";

class CRestoreWork {
public:
    CRestoreWork();
    // Discards what is not swapped in.
    ~CRestoreWork();
    CRestoreWork(const CRestoreWork&) = delete;
    CRestoreWork& operator=(const CRestoreWork&) = delete;

    // Begins the restore of the group named groupName in the folder
    // (folder form): what dead restores left there is put right first, then
    // the marker is written and locked and the new folder made. False when
    // they could not be made (nothing is left of them).
    bool Begin(const CString& folder, const CString& groupName);
    // The new folder in folder form; empty when none.
    const CString& GetStagedFolder() const { return m_staged; }
    // The new folder takes the group's place and the old group goes. False
    // when it could not: the group is as it was and the new folder goes.
    bool SwapIn();
    // The new folder and the marker go.
    void Discard();

private:
    // The marker goes once the folders it names are gone, and is let go.
    void Finish(bool foldersGone);

    CString m_folder;  // the groups' folder, folder form
    CString m_group;   // the group's folder name
    CString m_suffix;  // the six random characters
    CString m_staged;  // the new folder (folder form) until it is swapped in or gone
    std::unique_ptr<CFile> m_marker;
};

// Puts right what restores that died left in the folder (folder form), as
// described above. Markers held by a restore at work are left alone.
void RecoverRestoreWork(const CString& folder);
// Whether the name is that of a restore's marker.
bool IsRestoreMarkerName(const CString& name);
