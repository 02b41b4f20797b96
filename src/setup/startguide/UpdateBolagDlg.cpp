/*
 * Offers the client program's companies as a tick list and carries the choice into the group
 * structure. Opening the dialog fetches a folder, reads the parameter file there into the start
 * guide's data, and fills m_clients and the list box side by side. Companies already in the
 * structure start out ticked. The structure changes only in Transfer, which hands over the ticks
 * as they stand then.
 */
#include "setup/startguide/UpdateBolagDlg.h"

#include <iterator>

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "uiframework/controls/PCheckList.h"
#include "uiframework/dialog/PMessageBox.h"

namespace {

// clang-format off
const DlgItem kUpdateBolagItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "Bolag från #Pelgo Kundbas#", 7, 7, 240, 8, 0},
    {IDC_UPDATE_BOLAG_LIST, DlgItemKind::ListBox, "", 7, 18, 240, 130, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_UPDATE_BOLAG_TRANSFER, DlgItemKind::DefPushButton, "&Överför ", 87, 156, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 142, 156, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 197, 156, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kUpdateBolagTemplate{IDD_UPDATE_BOLAG, "Uppdatera samtrakstruktur från #Pelgo Kundbas#", 254, 177,
                                       0, kUpdateBolagItems, static_cast<int>(std::size(kUpdateBolagItems))};

constexpr const char* kParamFile = "@Param.ini";

}  // namespace

CUpdateBolagDlg::CUpdateBolagDlg(CBolagHanterare& list, QWidget* parent)
    : CBokslutBaseDialog(kUpdateBolagTemplate, parent), m_structure(list), m_list(std::make_unique<CPCheckList>()) {}

CUpdateBolagDlg::~CUpdateBolagDlg() = default;

bool CUpdateBolagDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    m_list->Attach(this, IDC_UPDATE_BOLAG_LIST);
    m_list->ResetContent();
    m_clients.clear();
    CSamtrakData* group = GetSamtrakData();
    // A read-only group can still open and view the list; only the transfer is blocked.
    EnableCtrl(IDC_UPDATE_BOLAG_TRANSFER, !(group && group->IsReadOnly()));
    // Outside the guide the period falls back to the group's own fiscal year. Only the start is
    // tested, so a caller that presets it must set the end too.
    if (!m_pFlow && group && m_strStart.IsEmpty()) {
        m_strStart = group->m_RakStart.FormatFull('-');
        m_strEnd = group->m_RakSlut.FormatFull('-');
    }
    CKHAppData& start = StartKHAppData();
    const CString customer(GroupKHAppData().m_customerNo);
    // An unset hook gives an empty answer and so ends in the same warning as a failed fetch, with
    // the list left empty.
    const CString answer = SetupDialogs().fetchClientCompanies
                               ? SetupDialogs().fetchClientCompanies(customer, m_strStart, m_strEnd)
                               : CString();
    if (answer.IsEmpty()) {
        PWarningBox(FormatString("Gick ej att uppdatera från %s", start.m_productName).c_str(), "OK", 1, 1, 0);
        return result;
    }
    // Only the named parameter file's companies are taken: the answer is
    // no command line, and a folder with blanks stays one folder.
    CString folder(answer);
    AddBackslash(folder);
    // Reading into a scratch object keeps the earlier subsidiaries when the file can't be read;
    // the list then shows those.
    CKHAppData scratch;
    if (scratch.ReadSubsidiariesFromFile(folder + kParamFile)) {
        // This replaces the start data at once, so cancelling the dialog doesn't bring the old
        // subsidiaries back.
        start.m_subsidiaries.RemoveAll();
        start.m_subsidiaries.Copy(scratch.m_subsidiaries);
    }
    for (int i = 0; i < start.m_subsidiaries.GetSize(); ++i) {
        const CBolag* company = start.m_subsidiaries.GetAt(i);
        // The entry takes the pointer from start.m_subsidiaries, so that array must not be
        // refilled while m_clients is in use.
        m_clients.push_back({company->m_nID, company->m_strNamn, company->m_strOrgNr, company->m_strKundNr, company});
        m_list->AddStringWithInt(company->m_strNamn, company->m_nID);
    }
    for (int k = 0; k < m_structure.GetSize(); ++k) {
        const int match = FindClientMatch(m_clients, *m_structure.GetAt(k));
        // A negative match means no client company corresponds. Matches of 0, -1 and 2 tick rows 0
        // and 2.
        if (match >= 0) m_list->SetCheck(match, 1);
    }
    return result;
}

void CUpdateBolagDlg::Transfer() {
    std::vector<bool> ticked;
    // Row i must be m_clients[i], so the list box must stay unsorted. With three rows and the
    // middle one unticked, the result is true, false, true.
    for (int i = 0; i < static_cast<int>(m_clients.size()); ++i) ticked.push_back(m_list->GetCheck(i) != 0);
    TransferClientCompanies(m_clients, ticked, m_structure);
    EndDialog(IDOK);
}

bool CUpdateBolagDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && id == IDC_UPDATE_BOLAG_TRANSFER) {
        Transfer();
        return true;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}
