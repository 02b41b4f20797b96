// What the backup engine shows besides its message boxes: the folder picker
// of a volume question, the file dialog of an archive, the target dialog of
// a backup, and the state of the keyboard when a choice is accepted.
//
// The program's own are Qt's: the library's folder browser and file dialog
// (uiframework/desktop/FileDialog.h), the backup target dialog 909
// (uiframework/desktop/BackupPathDlg.h) and the keyboard modifiers Qt reads
// at that moment. Tests install scripted ones with SetBackupUi.
#pragma once

#include "platform/CString.h"

// The archive file dialog as the engine asks for it.
struct ArchiveFileRequest {
    bool open = true;          // an open dialog (restore), else a save dialog
    CString defaultExtension;  // "*.PBU"
    CString fileName;
    unsigned flags = 0;        // the file dialog's OFN_ flags
    CString filter;            // in the program's form, "Text|*.x||"
    CString startFolder;
    CString title;
};

// What the target dialog gave: the backup's name, its folder and the kind of
// target (1 burn to a disc, 2 a folder, 3 send by mail).
struct BackupTargetChoice {
    CString name;
    CString folder;
    int kind = 2;
};

class IBackupUi {
public:
    virtual ~IBackupUi() = default;
    // The folder picker with the prompt, opening at startFolder: true with
    // a folder chosen.
    virtual bool PickFolder(const CString& prompt, const CString& startFolder, CString& chosen) = 0;
    // The file dialog: IDOK with the full path chosen, else IDCANCEL.
    virtual int RunFileDialog(const ArchiveFileRequest& request, CString& path) = 0;
    // The target dialog with the name and folder shown first and the kind
    // preset (-1: the one last used): IDOK with the choice, else IDCANCEL.
    virtual int RunTargetDialog(const CString& name, const CString& folder, int presetKind,
                                BackupTargetChoice& choice) = 0;
    // Whether Shift and Ctrl are both held down now.
    virtual bool AreShiftAndCtrlDown() = 0;
};

// Installs the user interface (null: the program's own) and returns the one
// it replaces; the caller keeps ownership.
IBackupUi* SetBackupUi(IBackupUi* ui);
// The installed one, else the program's own.
IBackupUi& GetBackupUi();
