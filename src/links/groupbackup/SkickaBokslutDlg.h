// CSkickaBokslutDlg (templates 194 and 195): how group accounts are sent
// (to a file or to an e-mail recipient) and which ones. With company
// folders (194) the company is chosen first and its group-accounts folders
// are listed; a client's data folder (195) lists its own. The dialog sends
// nothing: the send command reads the choices after IDOK.
#pragma once

#include <memory>

#include "shell/dialogs/BaseDialog.h"

class CPCombo;
class CPList;
class CPRadio;
struct SendGroupChoice;

enum SkickaBokslutDlgIds : int {
    IDD_SEND_GROUP_COMPANIES = 194,
    IDD_SEND_GROUP = 195,
    IDC_SEND_TO_FILE = 1603,
    IDC_SEND_TO_MAIL = 1576,
    IDC_SEND_COMPANY = 1604,
    IDC_SEND_GROUPS = 1605,
    IDC_SEND_OK = 1000,
};

// The template of the id (194 or 195; any other gives 195's).
const DlgTemplate& SkickaBokslutDlgTemplate(int templateId);

class CSkickaBokslutDlg : public CBaseDialog {
    Q_OBJECT
public:
    // 194: with the company choice; 195: the data folder's own groups.
    explicit CSkickaBokslutDlg(int templateId, QWidget* parent = nullptr);
    ~CSkickaBokslutDlg() override;

    // Where the companies (194) or group-accounts folders (195) are looked
    // for; set before the dialog opens.
    CString m_strDataFolder;
    // Results after IDOK: the chosen group-accounts folder's name; with
    // the company choice the chosen company's folder name and name.
    CString m_strChosenGroup;
    CString m_strChosenCompanyId;
    CString m_strChosenCompanyName;
    // The companies' folder names and names, separated by tabs, in the
    // order found; a combo item's key is the company's index in both.
    CString m_strCompanyIds;
    CString m_strCompanyNames;
    // The combo selection the list was last filled for.
    int m_nShownCompany = -1;

    bool HasCompanyChoice() const { return m_bCompanies; }
    // After IDOK: "&E-postmottagare" was chosen.
    bool IsEmailChosen() const { return m_nDelivery == IDC_SEND_TO_MAIL; }
    CPList& GetGroupList() { return *m_groupList; }
    CPCombo& GetCompanyCombo() { return *m_companyCombo; }
    CPRadio& GetDelivery() { return *m_delivery; }

    // The chosen company's folder name and name; empty without a choice.
    CString GetSelectedCompanyId() const;
    CString GetSelectedCompanyName() const;
    // The last opened company selected (the first one when it is not
    // listed), its groups listed, the last opened group selected.
    void SelectCurrentCompanyAndGroup();

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    // Refills the list when another company was chosen (id 1604); enables
    // the send button exactly while a group is selected (any id, 0 too).
    int OnCtrlChanged(const PCtrlNotify& n) override;
    // The choices taken, the dialog ends with IDOK; nothing happens while
    // no group is selected.
    void OnOK() override;

private:
    // The group-accounts folders of the company (or of the data folder).
    void FillGroups(const CString& company);
    int SelectedCompanyIndex() const;

    bool m_bCompanies;
    int m_nDelivery = IDC_SEND_TO_FILE;
    std::unique_ptr<CPRadio> m_delivery;
    std::unique_ptr<CPCombo> m_companyCombo;
    std::unique_ptr<CPList> m_groupList;
};

// The send command's dialog: 194 over the company folders of the choice's
// data folder, or 195 over its group-accounts folders; false when
// cancelled, else the choice filled.
bool RunSendGroupDialog(SendGroupChoice& choice);
