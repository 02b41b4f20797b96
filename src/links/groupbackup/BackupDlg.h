// CBackupDlg (template 189): the company folders a backup of the company
// folders covers. Every company folder of the data folder is listed; the
// last opened company is selected when the dialog opens. After IDOK the
// selection holds the chosen folders' names separated by tabs, or nothing
// when every company was chosen.
#pragma once

#include <memory>

#include "shell/dialogs/BaseDialog.h"

class CPList;

enum BackupDlgIds : int {
    IDD_BACKUP_COMPANIES = 189,
    IDC_BACKUP_DESCRIPTION = 1597,
    IDC_BACKUP_FRAME = 1598,
    IDC_BACKUP_LIST = 1578,
    IDC_BACKUP_SELECT_ALL = 9528,
    IDC_BACKUP_SELECT_NONE = 9529,
    IDC_BACKUP_CURRENT = 1599,
    IDC_BACKUP_OK = 1000,
};

// The template (also for the tests' pictures of it).
const DlgTemplate& BackupDlgTemplate();

class CBackupDlg : public CBaseDialog {
    Q_OBJECT
public:
    explicit CBackupDlg(QWidget* parent = nullptr);
    ~CBackupDlg() override;

    // True for a backup, false for a restore (the texts differ).
    bool m_bBackup = false;
    // The folder holding the company folders; also shown in the dialog.
    CString m_strDataFolder;
    // The result: the chosen folders' names separated by tabs; empty when
    // every company was chosen.
    CString m_strSelection;
    // The company folders' names in the order found; an entry's item data
    // is its folder's index here.
    CString m_strFolders;

    CPList& GetList() { return *m_list; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    // "&OK" (1000): the selection taken, the dialog ends with IDOK; nothing
    // happens while no entry is selected.
    void OnOK() override;
    void OnSelectAll();
    void OnSelectNone();
    // Selects the last opened company alone, or nothing when it is not
    // listed.
    void OnCurrentCompany();
    // "&OK" is enabled exactly while an entry is selected.
    void UpdateControls();

private:
    void SelectEvery(bool on);

    std::unique_ptr<CPList> m_list;
};
