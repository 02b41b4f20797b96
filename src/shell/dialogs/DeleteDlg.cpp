/*
 * Runs the delete dialog in either of two modes chosen by m_closings, which decides the heading,
 * the column header and the kind of folders listed. FillList loads the entries and leaves the
 * remove button disabled, and selecting an entry enables it again. A click reads the selected key,
 * hands it to DeleteListedFolder together with the listing folder and the mode, then reloads the
 * list. The mode, the listing folder and the owner text must therefore be set before OnInitDialog
 * runs.
 */
#include "shell/dialogs/DeleteDlg.h"

#include <iterator>
#include <memory>

#include "foundation/format/StrUtil.h"
#include "model/data/BaseBokfData.h"
#include "shell/group/GroupFolderOps.h"
#include "uiframework/controls/PList.h"
#include "uiframework/dialog/PMessageBox.h"

namespace {

// clang-format off
const DlgItem kDeleteItems[] = {
    {IDC_DELETE_HEADING, DlgItemKind::Static, "&Samtrakbokslut tillhörande %s", 7, 7, 236, 9, 0},
    {IDA_DELETE_HEADER, DlgItemKind::Static, "#AREA", 7, 18, 236, 11, 0},
    {IDC_DELETE_HEADER, DlgItemKind::Static, "Företagsnamn\tOrg nr", 7, 19, 236, 9, DIS_NOPREFIX},
    {IDC_DELETE_LIST, DlgItemKind::ListBox, "", 7, 30, 236, 120, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_DELETE_REMOVE, DlgItemKind::DefPushButton, "&Ta bort", 7, 156, 50, 14, DIS_TABSTOP | DIS_DISABLED},
    {IDCANCEL, DlgItemKind::PushButton, "&Stäng", 137, 156, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 193, 156, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kDeleteTemplate{IDD_DELETE, "Pelgo Samtrak - Ta bort", 250, 177, 0, kDeleteItems,
                                  static_cast<int>(std::size(kDeleteItems))};

// Companies mode: the company's name and its organisation number (the
// folder's name).
const ListColumnDesc kDeleteCompanyColumns[] = {
    {kColumnAlignLeft, 65, true, false},
    {kColumnAlignLeft, 35, true, false},
};

}  // namespace

CDeleteDlg::CDeleteDlg(CGroupFrameOps& frame, CBaseBokfData& group, QWidget* parent)
    : CBaseDialog(kDeleteTemplate, parent), m_frame(frame), m_group(group), m_list(std::make_unique<CPList>()) {}

CDeleteDlg::~CDeleteDlg() = default;

bool CDeleteDlg::OnInitDialog() {
    const bool result = CBaseDialog::OnInitDialog();
    if (m_closings) {
        // The owner's name is shown as it is: an ampersand in it is no
        // mnemonic of the heading.
        CString owner = m_ownerText;
        // With the owner "Berg & Bo" the heading text receives "Berg && Bo", which is displayed
        // with a single ampersand.
        owner.Replace("&", "&&");
        SetItemText(IDC_DELETE_HEADING, FormatString(GetItemText(IDC_DELETE_HEADING).c_str(), owner));
    } else {
        SetItemText(IDC_DELETE_HEADING, "&Moderföretag:");
    }
    m_list->Attach(this, IDC_DELETE_LIST);
    if (!m_closings) m_list->CreateHeader(IDC_DELETE_HEADER, kDeleteCompanyColumns);
    FillList();
    CreateAreas();
    return result;
}

// For the header area the remembered pointer stays null, so its state follows the mode alone;
// other areas are left to the base class.
bool CDeleteDlg::IsAreaExpanded(int areaId, int** remembered) {
    if (remembered) *remembered = nullptr;
    // The column header shows only with the two columns of the companies.
    return areaId == IDA_DELETE_HEADER ? !m_closings : CBaseDialog::IsAreaExpanded(areaId, remembered);
}

CString CDeleteDlg::GetSelectedKey() const {
    const int selected = m_list->GetCurSel();
    // FillList passes the key as the second argument of AddStringWithText, and this reads it back
    // as the item's text.
    return selected < 0 ? CString() : m_list->GetItemText(selected);
}

void CDeleteDlg::FillList() {
    m_list->ResetContent();
    for (const DeleteListEntry& entry : ListDeletableFolders(m_listingFolder, m_closings))
        m_list->AddStringWithText(entry.text, entry.key);
    // Reloading drops the selection, so the button must not stay enabled from the entry that was
    // selected before.
    EnableCtrl(IDC_DELETE_REMOVE, false);
}

bool CDeleteDlg::DeleteSelected() {
    // The key is copied out before the list is emptied by the refill below.
    const CString key = GetSelectedKey();
    if (key.IsEmpty()) return false;
    const bool deleted = DeleteListedFolder(m_frame, m_group, m_listingFolder, key, m_closings);
    // The refill does not depend on the result, so a refused deletion also ends with nothing
    // selected and the button disabled.
    FillList();
    return deleted;
}

bool CDeleteDlg::OnCmdMsg(int id, int code) {
    if (id == IDC_DELETE_REMOVE && code == BN_CLICKED) {
        (void)DeleteSelected();  // the folder operation told the user how it went
        return true;
    }
    if (id == ID_HELP && code == BN_CLICKED) return OnCommandHelp();
    return CBaseDialog::OnCmdMsg(id, code);
}

int CDeleteDlg::OnCtrlChanged(const PCtrlNotify& n) {
    if (n.id == IDC_DELETE_LIST) EnableCtrl(IDC_DELETE_REMOVE, m_list->GetCurSel() >= 0);
    return CBaseDialog::OnCtrlChanged(n);
}
