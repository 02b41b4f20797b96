/*
 * Lets the user pick how group accounts are sent and which ones, with one class serving two
 * templates. RunSendGroupDialog sets the data folder and opens the dialog, OnInitDialog fills the
 * controls, and OnCtrlChanged keeps the group list and the send button in step with the selection.
 * OnOK copies the selections into the result members, and RunSendGroupDialog moves these into the
 * caller's choice. m_bCompanies decides throughout whether the company combo takes part; without
 * it the combo object exists but is never attached.
 */
#include "links/groupbackup/SkickaBokslutDlg.h"

#include <array>
#include <cstdlib>
#include <iterator>

#include "foundation/format/TextUtil.h"
#include "links/groupbackup/CompanyFolderChoice.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/DataFolders.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/controls/PList.h"
#include "uiframework/dialog/PMessageBox.h"

namespace {

constexpr const char* kSendCaption = "Skicka samtrakbokslut";

// clang-format off
const DlgItem kSendCompaniesItems[] = {
    {IDC_SEND_TO_FILE, DlgItemKind::RadioButton, "&Spara på fil", 7, 7, 120, 10, DIS_GROUP | DIS_TABSTOP},
    {IDC_SEND_TO_MAIL, DlgItemKind::RadioButton, "&E-postmottagare", 7, 19, 120, 10, 0},
    {IDC_STATIC, DlgItemKind::Static, "&Välj företag", 7, 36, 120, 8, 0},
    {IDC_SEND_COMPANY, DlgItemKind::ComboBox, "", 7, 46, 240, 120, DIS_TABSTOP | DIS_VSCROLL | DIS_SORT},
    {IDC_STATIC, DlgItemKind::Static, "&Bokslut", 7, 64, 120, 8, 0},
    {IDC_SEND_GROUPS, DlgItemKind::ListBox, "", 7, 74, 240, 78, DIS_TABSTOP | DIS_VSCROLL | DIS_SORT},
    {IDC_SEND_OK, DlgItemKind::DefPushButton, "S&kicka", 253, 7, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 253, 25, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 253, 43, 50, 14, DIS_TABSTOP},
};
// The shared controls have the same ids as in the company template, so the dialog code need not
// tell the two apart for them.
const DlgItem kSendGroupItems[] = {
    {IDC_SEND_TO_FILE, DlgItemKind::RadioButton, "&Spara på fil", 7, 7, 120, 10, DIS_GROUP | DIS_TABSTOP},
    {IDC_SEND_TO_MAIL, DlgItemKind::RadioButton, "&E-postmottagare", 7, 19, 120, 10, 0},
    {IDC_STATIC, DlgItemKind::Static, "&Bokslut", 7, 36, 120, 8, 0},
    {IDC_SEND_GROUPS, DlgItemKind::ListBox, "", 7, 46, 240, 76, DIS_TABSTOP | DIS_VSCROLL | DIS_SORT},
    {IDC_SEND_OK, DlgItemKind::DefPushButton, "Skicka", 252, 7, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 252, 25, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 252, 43, 50, 14, DIS_TABSTOP},
};
// clang-format on

const std::array<int, 2> kDeliveryIds{IDC_SEND_TO_FILE, IDC_SEND_TO_MAIL};

}  // namespace

// The templates are static, so the returned reference stays valid after the call.
const DlgTemplate& SkickaBokslutDlgTemplate(int templateId) {
    static const DlgTemplate companies{IDD_SEND_GROUP_COMPANIES, kSendCaption, 310, 159, 0, kSendCompaniesItems,
                                       static_cast<int>(std::size(kSendCompaniesItems))};
    static const DlgTemplate groups{IDD_SEND_GROUP, kSendCaption, 309, 129, 0, kSendGroupItems,
                                    static_cast<int>(std::size(kSendGroupItems))};
    return templateId == IDD_SEND_GROUP_COMPANIES ? companies : groups;
}

// m_bCompanies is set by the same comparison that picks the template, so the flag and the controls
// agree for an unknown id too.
CSkickaBokslutDlg::CSkickaBokslutDlg(int templateId, QWidget* parent)
    : CBaseDialog(SkickaBokslutDlgTemplate(templateId), parent),
      m_bCompanies(templateId == IDD_SEND_GROUP_COMPANIES),
      m_delivery(std::make_unique<CPRadio>()),
      m_companyCombo(std::make_unique<CPCombo>()),
      m_groupList(std::make_unique<CPList>()) {}

// Defined here because the header only forward-declares the control classes, and unique_ptr needs
// the complete types to delete them.
CSkickaBokslutDlg::~CSkickaBokslutDlg() = default;

bool CSkickaBokslutDlg::OnInitDialog() {
    const bool result = CBaseDialog::OnInitDialog();
    (void)m_delivery->Attach(this, kDeliveryIds, kDeliveryIds);
    (void)m_delivery->SetValue(IDC_SEND_TO_FILE);
    // Kept equal to the radio button just set; OnOK replaces it with the user's choice.
    m_nDelivery = IDC_SEND_TO_FILE;
    (void)m_groupList->Attach(this, IDC_SEND_GROUPS);
    if (m_bCompanies) {
        (void)m_companyCombo->Attach(this, IDC_SEND_COMPANY, PEF_DEFAULT);
        // Besides the combo this fills the two tab-separated lists, from which the chosen
        // company's folder name and name are later read.
        if (FillGroupFolderCombo(*m_companyCombo, m_strDataFolder, m_strCompanyIds, m_strCompanyNames) > 0)
            m_companyCombo->setCurrentIndex(0);
        // This fills the group list as well, so no separate FillGroups call is needed in this
        // branch.
        SelectCurrentCompanyAndGroup();
    } else {
        // The empty company is intended: without company folders the data folder itself is
        // scanned.
        FillGroups(CString());
        if (m_groupList->GetCount() > 0) m_groupList->SetCurSel(0);
    }
    (void)OnCtrlChanged(PCtrlNotify{});
    return result;
}

// The combo is sorted, so its row is not the company's place in the tab-separated lists; the
// item's key is. If Beta is found before Alfa, Alfa stands in row 0 while its key names the second
// field. The result is -1 without a company choice or a selected row.
int CSkickaBokslutDlg::SelectedCompanyIndex() const {
    if (!m_bCompanies || m_companyCombo->currentIndex() < 0) return -1;
    return std::atoi(m_companyCombo->GetItemKey(m_companyCombo->currentIndex()).c_str());
}

CString CSkickaBokslutDlg::GetSelectedCompanyId() const {
    const int index = SelectedCompanyIndex();
    return index < 0 ? CString() : GetField(m_strCompanyIds.c_str(), index, '\t');
}

CString CSkickaBokslutDlg::GetSelectedCompanyName() const {
    const int index = SelectedCompanyIndex();
    return index < 0 ? CString() : GetField(m_strCompanyNames.c_str(), index, '\t');
}

void CSkickaBokslutDlg::FillGroups(const CString& company) {
    // Emptied before the early return, so that the previous company's groups do not stay on show
    // when no company is chosen.
    m_groupList->ResetContent();
    // Without a company there is no company folder to look in.
    if (m_bCompanies && company.IsEmpty()) return;
    for (const CString& name : FindGroupFolders(GetGroupScanFolder(m_strDataFolder, company, m_bCompanies)))
        (void)m_groupList->AddString(name);
}

void CSkickaBokslutDlg::SelectCurrentCompanyAndGroup() {
    CString company, group;
    GetLastOpenedCompanyAndGroup(company, group);
    const int index = company.IsEmpty() ? -1 : FindFieldNoCase(m_strCompanyIds, company);
    // The first row is the fallback; the next step replaces it when the last opened company is
    // listed. That step selects by key and not by row, because the combo is sorted.
    if (m_companyCombo->count() > 0) m_companyCombo->setCurrentIndex(0);
    if (index >= 0) m_companyCombo->SelectIntKey(index);
    // Recorded so that a later notification for the same row does not refill the list and lose the
    // group selected below.
    m_nShownCompany = m_companyCombo->currentIndex();
    FillGroups(GetSelectedCompanyId());
    if (group.IsEmpty()) return;
    // The comparison ignores case. When the last opened group is not in the list, this loop
    // selects nothing.
    for (int i = 0; i < m_groupList->GetCount(); ++i) {
        if (m_groupList->GetEntryText(i).CompareNoCase(group) == 0) {
            m_groupList->SetCurSel(i);
            break;
        }
    }
}

int CSkickaBokslutDlg::OnCtrlChanged(const PCtrlNotify& n) {
    // OnInitDialog calls this with an empty notification to set the button's first state; id 0
    // belongs to no control, so the base class is not told.
    const int result = n.id == 0 ? 0 : CBaseDialog::OnCtrlChanged(n);
    // Only a changed row refills the list, since refilling drops the selected group.
    if (m_bCompanies && n.id == IDC_SEND_COMPANY && m_companyCombo->currentIndex() != m_nShownCompany) {
        FillGroups(GetSelectedCompanyId());
        m_nShownCompany = m_companyCombo->currentIndex();
    }
    // Comes after the refill, so the button follows the selection in the new list.
    EnableCtrl(IDC_SEND_OK, m_groupList->GetListModel().GetCurSel() >= 0);
    return result;
}

void CSkickaBokslutDlg::OnOK() {
    const int selected = m_groupList->GetListModel().GetCurSel();
    // OnOK can be called without the send button, so its disabled state is not enough; the dialog
    // then stays open.
    if (selected < 0) return;
    m_strChosenGroup = m_groupList->GetEntryText(selected);
    // Without the company choice both company results stay empty.
    if (m_bCompanies) {
        m_strChosenCompanyId = GetSelectedCompanyId();
        m_strChosenCompanyName = GetSelectedCompanyName();
    }
    m_nDelivery = m_delivery->GetCheckedId();
    EndDialog(IDOK);
}

bool CSkickaBokslutDlg::OnCmdMsg(int id, int code) {
    // The send button has its own id and not IDOK, so its click is led to OnOK here.
    if (id == IDC_SEND_OK && code == BN_CLICKED) {
        OnOK();
        return true;
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

// The caller sets companyFolders and dataFolder beforehand. On cancel the choice is left
// untouched; without company folders companyId and companyName come back empty.
bool RunSendGroupDialog(SendGroupChoice& choice) {
    CSkickaBokslutDlg dialog(choice.companyFolders ? IDD_SEND_GROUP_COMPANIES : IDD_SEND_GROUP, CMainFrame::Get());
    dialog.m_strDataFolder = choice.dataFolder;
    if (dialog.DoModal() != IDOK) return false;
    choice.group = dialog.m_strChosenGroup;
    choice.companyId = dialog.m_strChosenCompanyId;
    choice.companyName = dialog.m_strChosenCompanyName;
    choice.email = dialog.IsEmailChosen();
    return true;
}
