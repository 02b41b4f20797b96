// What the group backup reads of the program and asks of the main frame.
//
// The program's own host (GroupBackupCommands.cpp) answers from the
// application object and the main frame; tests answer from temporary
// folders.
//
// Two folder layouts:
//  - company folders: every company folder lies directly in the data
//    folder and is marked by its "BOLAG.BIN"; a company's group-accounts
//    folders lie directly in its company folder (a standalone start);
//  - client folder: the group-accounts folders of the one client lie in its
//    data folder, the client's folder (the data root) + "Samtrak/" (a start
//    by the client-manager program); the client folders lie side by side
//    in the parent of the data root.
#pragma once

#include "platform/CString.h"

struct GroupBackupPlace {
    bool companyFolders = true;
    // Folder form. Company folders: the folder holding the company folders.
    // Client folder: the client's data folder, which holds the groups.
    CString dataFolder;
    // Client folder: the client's folder, the parent of the data folder.
    CString dataRoot;
    // Client folder: the organisation number and name of the open group's
    // parent company.
    CString orgNr;
    CString companyName;
};

class IGroupBackupHost {
public:
    virtual ~IGroupBackupHost() = default;
    virtual GroupBackupPlace GetPlace() = 0;
    // The company choice of a backup (dialog 189): false when cancelled;
    // true with the chosen company folder names separated by tabs, empty
    // when every company was chosen.
    virtual bool ChooseCompanies(bool backup, CString& selection) = 0;
    // Before a group-accounts folder is backed up: opens it as the group and
    // closes it again, so that it is saved and not in use elsewhere; false
    // when it could not be opened (held by another process) or a window
    // refused to close.
    virtual bool TakeGroupForBackup(const CString& folder) = 0;
    // A group-accounts folder a restore wrote: its group data file is read
    // once (older versions are written in the current one).
    virtual void ReceiveRestoredGroup(const CString& folder) = 0;
    virtual CString GetLastBackupPath() = 0;
    virtual void SetLastBackupPath(const CString& folder) = 0;
    // The setting "BackupVolumeSize": the largest volume in megabytes, 0
    // for one volume.
    virtual int GetVolumeSizeSetting() = 0;
    // Whether the run shows its progress window (dialog 193).
    virtual bool ShowsProgress() { return true; }
};
