// CPBackupPathDlg: before a backup is written, asks for the backup's name
// and where it goes: burnt to a CD or DVD, saved in a folder, or sent by
// e-mail. The last choice is kept in the setting "BackupTo".
//
// This system has no CD-recording service, so the burn choice stays
// disabled with its note "(Din dator saknar cd/dvd-brännare)" and a stored
// choice of burning comes up as saving in a folder.
#pragma once

#include "foundation/values/DInt.h"
#include "foundation/values/DString.h"
#include "uiframework/dialog/PDialog2.h"

inline constexpr int IDD_BACKUP_PATH = 909;
inline constexpr int IDC_BACKUP_PATH_FOLDER = 9029;
inline constexpr int IDC_BACKUP_PATH_PROMPT = 9030;
inline constexpr int IDC_BACKUP_PATH_BROWSE = 9031;
inline constexpr int IDC_BACKUP_PATH_NAME = 9032;
inline constexpr int IDC_BACKUP_PATH_OK = 9012;
inline constexpr int IDC_BACKUP_TO_CD = 9062;
inline constexpr int IDC_BACKUP_TO_FOLDER = 9063;
inline constexpr int IDC_BACKUP_TO_MAIL = 9064;
inline constexpr int IDC_BACKUP_NO_BURNER = 9066;
inline constexpr int IDA_BACKUP_CD = 1008;
inline constexpr int IDA_BACKUP_MAIL = 1009;

// Where the backup goes (the values "BackupTo" stores).
enum BackupTarget : int { kBackupToCD = 1, kBackupToFolder = 2, kBackupByMail = 3 };

class CPBackupPathDlg : public CPDialog2 {
    Q_OBJECT
public:
    explicit CPBackupPathDlg(QWidget* parent = nullptr);
    ~CPBackupPathDlg() override;

    // Runs the dialog with the name and folder shown first; after IDOK the
    // caller reads m_backupName, m_folder and m_target.
    int DoModal(const CString& name, const CString& folder);
    // The title's string id; -1: the mode's own title.
    void SetTitleId(int id) { m_titleId = id; }
    bool IsBurnerPresent() const { return m_burnerPresent; }

    CDString m_backupName;
    CDString m_folder;
    CDInt m_target{kBackupToCD};

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    void OnOKDefault() override;
    bool OnCmdMsg(int id, int code) override;
    bool IsAreaExpanded(int areaId, int** remembered = nullptr) override;
    // The folder picker of "&Bläddra ..."; true with a folder chosen.
    virtual bool BrowseForFolder(CString& folder);

private:
    // 1: where a new backup goes; 0 would ask where an existing one lies
    // (nothing asks for that).
    int m_backupMode = 1;
    bool m_burnerPresent = false;
    int m_titleId = -1;
    int m_disketteNumber = -1;
};
