// The dialogs in which the user picks the group accounts to open.
//
// COpenDlg (template 115), started by the client-manager program: the
// group-accounts folders of the client's data folder.
// CFOpenDlg (template 186), standalone: a company of the data-files folder
// (its company folders), then one of its group-accounts folders, with the
// user's signature; "Blä&ddra..." moves to another data-files folder.
//
// Both end with IDOK (open the chosen folder), IDC_OPEN_NEW (create new
// group accounts) or IDCANCEL. The product box of the templates is hidden
// and the controls below it move up into their placeholders.
#pragma once

#include "foundation/values/DString.h"
#include "shell/dialogs/BaseDialog.h"

class CSamtrakApp;

enum OpenDlgIds : int {
    IDD_OPEN_CLIENT = 115,
    IDD_OPEN_STANDALONE = 186,
    IDC_OPEN_LIST = 9714,
    IDC_OPEN_HEADING = 1144,
    IDC_OPEN_NEW = 1145,
    IDC_OPEN_WORKFLOW = 1146,
    IDC_OPEN_LIST_PLACE = 1147,
    IDC_OPEN_HEADING_PLACE = 1148,
    IDC_OPEN_TOP_PICTURE = 1116,
    IDC_OPEN_BOTTOM_PICTURE = 1151,
    IDC_OPEN_COMPANY_LABEL = 1348,
    IDC_OPEN_SIGNATURE_LABEL = 1580,
    IDC_OPEN_SIGNATURE = 1582,
    IDC_OPEN_COMPANY = 1583,
    IDC_OPEN_BROWSE = 1584,
    IDC_OPEN_DATA_FOLDER = 1589,
    IDC_OPEN_SIGNATURE_LABEL_PLACE = 1590,
    IDC_OPEN_COMPANY_LABEL_PLACE = 1591,
    IDC_OPEN_COMPANY_PLACE = 1592,
    IDC_OPEN_SIGNATURE_PLACE = 1593,
    IDC_OPEN_DATA_FOLDER_PLACE = 1594,
    // The product box: shown by no dialog of the program.
    IDC_PRODUCT_ICON = 1149,
    IDC_PRODUCT_BOX = 1585,
    IDC_PRODUCT_NAME = 1586,
    IDC_PRODUCT_TEXT = 1119,
    IDC_PRODUCT_VERSION = 1587,
    IDC_PRODUCT_LINK = 1751,
};

// The help topic of "&Arbetsgång".
inline constexpr int kOpenWorkflowHelpTopic = 98580;

// When the dialog has the data-folder line, it shows "Datakatalog: " and the
// folder, or the default data-files folder for an empty one.
void SetDataFolderLabel(CPDialog& dialog, const CSamtrakApp& app, const CString& folder);
// The folder becomes the "DataFiler" setting.
void SaveDataFolderSetting(CSamtrakApp& app, const CString& folder);
// When the dialog has the product box: its name line gets the program's
// file version, and the data-folder line the default folder.
void FillProductInfo(CPDialog& dialog, const CSamtrakApp& app);

class COpenDlg : public CBaseDialog {
    Q_OBJECT
public:
    explicit COpenDlg(CSamtrakApp& app, QWidget* parent = nullptr);
    ~COpenDlg() override;

    // The product box shows when not 0; nothing sets it.
    int m_nProductBox = 0;
    // On entry the data folder to list; on OK the chosen group-accounts
    // folder (folder form).
    CString m_strFolder;
    // The text for "%s" in the heading (the client's name).
    CString m_strOwner;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;

private:
    void UpdateOpenButton();
    void OpenSelected();

    CSamtrakApp& m_app;
};

class CFOpenDlg : public CBaseDialog {
    Q_OBJECT
public:
    CFOpenDlg(CSamtrakApp& app, QWidget* parent = nullptr);
    ~CFOpenDlg() override;

    // The product box shows when not 0; nothing sets it.
    int m_nProductBox = 0;
    // On entry the data-files folder; on OK the chosen group-accounts folder
    // (folder form).
    CString m_strDataFolder;
    // On OK the chosen company folder (folder form).
    CString m_strCompanyFolder;
    // The signature the edit is bound to.
    CDString m_signature;
    // On OK the chosen company folder's name.
    CString m_strChosenCompany;

    // Trims the signature (the field shows it trimmed); an empty one or one
    // of more than ten characters is refused with its warning and the focus
    // goes to the field. A valid one stores the data folder as "DataFiler".
    bool CheckSignature();
    // Selects the last opened company (none found: the first) and its last
    // opened group accounts; true when the group accounts were selected.
    bool SelectLastUsed();

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;

protected:
    // The folder picker of "Blä&ddra..."; false when cancelled.
    virtual bool PickCompanyFolder(CString& chosen);

private:
    void FillCompanies();
    void FillGroups();
    // The selected company's folder name; empty with none.
    CString SelectedCompanyFolder() const;
    void UpdateOpenButton();
    void OpenSelected();
    void Browse();

    CSamtrakApp& m_app;
    // The companies' folder names and names, tab-separated; the combo's
    // item data is the index into them.
    CString m_strFolderNames;
    CString m_strNames;
    int m_nLastCompany = -1;
};
