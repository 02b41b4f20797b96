// CPBackupEx: the engine with a target of the user's choice, the base of the
// group backup and of the exchange server's transfer files.
//
// SelectTarget lets the user choose the backup's name and folder (the target
// dialog, or the file dialog) or the archive to restore, and checks the
// choice. The chosen name is the base of the volume files: N.PBU for the
// first volume, N#2.PBU, N#3.PBU ... for the next; with the engine's own base
// name ("K_") the engine's numbering K_1.PBU, K_2.PBU stands. Until a name is
// chosen the engine's base name is used (a backup for mail: the default
// name).
//
// A restore looks for every volume in the chosen folder without a question;
// a volume that is not there is asked for by its file name, and OK opens the
// folder picker.
// Its volumes go into one target folder. Volume 1 goes there at once; at
// the volume limit the next volume follows into the same folder without a
// question; a folder that cannot take the volume (its file system is full,
// it takes no file) asks text 867, whose OK looks again and Cancel gives up.
// There are no removable disks and no disc burner here. A backup to be sent
// by mail is written into a private folder below the folder "BACKUPTEMP"
// names (else the temporary folder), which stays until the program ends.
#pragma once

#include "backup/PBackup.h"

class CPBackupEx : public CPBackup {
public:
    // The engine's base name and archive type: the program's own are "K_"
    // and 17027; the exchange server gives its own per transfer kind, and a
    // type outside 16976 to 17151 becomes 16976.
    explicit CPBackupEx(int mode, const CString& baseName = "K_", uint16_t archiveType = 17027);
    ~CPBackupEx() override;

    CString AskForVolume(int volume) override;
    bool PrepareVolumeFolder(const CString& folder) override;
    void OnSuccess() override;
    void OnLeftOut(const std::vector<CString>& entries) override;
    CString GetVolumeFileName() override;
    CString GetBaseName() override;
    int VolumeNumberFromName(const CString& title) override;

    // Lets the user choose the target (a backup: the target dialog when
    // offered, else the save dialog; a restore: the open dialog) until a
    // choice passes its checks; false when the user cancelled.
    virtual bool SelectTarget(bool offerTargetDialog);
    // The filter of the archive file dialogs, and their titles.
    virtual CString GetFileFilter();
    virtual CString GetRestoreDialogTitle();
    virtual CString GetBackupDialogTitle();
    // The application's title and today's date, "Pelgo Samtrak 2014-12-31".
    virtual CString GetDefaultFileName();

    // One pass of the choice: the target dialog or the file dialog; IDOK
    // with the chosen folder and name (and path, as given) in place.
    int ChooseTarget(bool offerTargetDialog, CString& path);
    // The file dialog of the archive: IDOK with the full path.
    int BrowseArchiveFile(CString& path);
    // The setting "BackupPath": the folder last chosen for a backup, the
    // home folder when there is none.
    CString GetBackupPathSetting() const;

    static constexpr uint16_t kLowestArchiveType = 16976;
    static constexpr uint16_t kHighestArchiveType = 17151;

    // The folder of the volumes as last chosen; the start of the next choice.
    void SetTargetFolder(const CString& folder) { m_strTargetFolder = folder; }
    const CString& GetTargetFolder() const { return m_strTargetFolder; }
    // The backup's name as last chosen (without extension).
    void SetTargetName(const CString& name) { m_strTargetName = name; }
    const CString& GetTargetName() const { return m_strTargetName; }
    // The kind of target the target dialog shows first (-1: the last used).
    void SetTargetKind(int kind) { m_nTargetKind = kind; }
    void SetQuiet(bool quiet) { m_bQuiet = quiet ? 1 : 0; }
    bool IsBurnToCD() const { return m_bBurnToCD != 0; }

protected:
    // The private folder a backup to be mailed is written into (made once);
    // empty, after text 718, when it cannot be made.
    CString GetMailFolder();

    int m_nTargetKind = -1;
    CString m_strTargetFolder;
    CString m_strTargetName;
    CString m_strChosenName;
    CString m_strChosenFolder;
    int m_nLastVolumeAsked = 0;
    uint8_t m_bQuiet = 0;

private:
    CString m_strMailFolder;
    // The mode the engine had when the choice began: the mail choice turns
    // a backup into mode 2, another choice back.
    int m_nModeBeforeChoice = -1;
};
