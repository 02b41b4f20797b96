/*
 * Runs the dialog in which the user picks the company folders to work on. FillCompanyFolderList
 * gives each list entry its folder's index in m_strFolders; OnCurrentCompany and OnOK read that
 * index back to get from an entry to a folder name, so the sorted list need not follow the order
 * of the folders. Changes to the selection end in UpdateControls, which ties the OK button to
 * them. m_bBackup and m_strDataFolder must be set before the dialog opens, because OnInitDialog
 * reads them; m_strSelection is read after IDOK.
 */
#include "links/groupbackup/BackupDlg.h"

#include <cstdlib>
#include <iterator>

#include <QWidget>

#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "links/groupbackup/CompanyFolderChoice.h"
#include "links/groupbackup/GroupBackupTexts.h"
#include "uiframework/controls/PList.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kBackupDlgItems[] = {
    {IDC_BACKUP_DESCRIPTION, DlgItemKind::Static, "", 7, 7, 215, 18, DIS_NOPREFIX},
    {IDC_BACKUP_FRAME, DlgItemKind::GroupBox, "", 7, 30, 215, 212, 0},
    {IDC_STATIC, DlgItemKind::Static, "&Företag att säkerhetskopiera", 14, 46, 120, 8, 0},
    {IDC_BACKUP_LIST, DlgItemKind::ListBox, "", 14, 56, 120, 178, DIS_TABSTOP | DIS_VSCROLL | DIS_SORT | DIS_MULTISEL},
    {IDC_STATIC, DlgItemKind::GroupBox, "Markera", 141, 46, 74, 56, 0},
    {IDC_BACKUP_SELECT_ALL, DlgItemKind::PushButton, "&Alla", 147, 60, 62, 14, DIS_TABSTOP},
    {IDC_BACKUP_SELECT_NONE, DlgItemKind::PushButton, "Avm.a&lla", 147, 80, 62, 14, DIS_TABSTOP},
    // Out of sight from the start.
    {IDC_BACKUP_CURRENT, DlgItemKind::PushButton, "Aktuellt f&öretag", 147, 108, 62, 14, DIS_TABSTOP},
    {IDC_BACKUP_OK, DlgItemKind::DefPushButton, "&OK", 60, 250, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 116, 250, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 172, 250, 50, 14, DIS_TABSTOP},
};
// clang-format on

}  // namespace

const DlgTemplate& BackupDlgTemplate() {
    static const DlgTemplate dlgTemplate{IDD_BACKUP_COMPANIES, "Säkerhetskopiering", 229, 271, 0, kBackupDlgItems,
                                         static_cast<int>(std::size(kBackupDlgItems))};
    return dlgTemplate;
}

CBackupDlg::CBackupDlg(QWidget* parent) : CBaseDialog(BackupDlgTemplate(), parent), m_list(std::make_unique<CPList>()) {}

CBackupDlg::~CBackupDlg() = default;

bool CBackupDlg::OnInitDialog() {
    const bool result = CBaseDialog::OnInitDialog();
    using namespace groupbackuptext;
    setWindowTitle(ToQString(LoadResString(m_bBackup ? kBackupCaption : kRestoreCaption)));
    SetItemText(IDC_BACKUP_FRAME, LoadResString(m_bBackup ? kBackupGroupBox : kRestoreGroupBox));
    SetItemText(IDC_BACKUP_DESCRIPTION,
                FormatResString(m_bBackup ? kBackupDescription : kRestoreDescription, m_strDataFolder));
    // The current company is chosen once, at the start; the button stays
    // out of sight.
    if (QWidget* current = GetDlgItem(IDC_BACKUP_CURRENT); current && current == focusWidget()) NextCtrl();
    // The focus was moved on first if it stood here, so the keyboard is not left on a control that
    // is hidden and disabled.
    ShowCtrl(IDC_BACKUP_CURRENT, false);
    EnableCtrl(IDC_BACKUP_CURRENT, false);
    (void)m_list->Attach(this, IDC_BACKUP_LIST);
    // The list is still empty, so OK starts disabled; OnCurrentCompany sets it again after the
    // fill.
    UpdateControls();
    CString names;
    (void)FillCompanyFolderList(m_strDataFolder, *m_list, m_strFolders, names);
    // Must follow the fill: it looks the company up in m_strFolders and then among the list's
    // entries.
    OnCurrentCompany();
    return result;
}

void CBackupDlg::SelectEvery(bool on) {
    for (int i = 0; i < m_list->GetCount(); ++i) m_list->SetSel(i, on);
    UpdateControls();
}

void CBackupDlg::OnSelectAll() { SelectEvery(true); }

void CBackupDlg::OnSelectNone() { SelectEvery(false); }

void CBackupDlg::OnCurrentCompany() {
    CString company, group;
    GetLastOpenedCompanyAndGroup(company, group);
    // With m_strFolders "A\tB\tC" and last company "b" the index is 1. The loop below then looks
    // for the entry that carries 1, which may stand in any row.
    const int index = company.IsEmpty() ? -1 : FindFieldNoCase(m_strFolders, company);
    int entry = -1;
    for (int i = 0; index >= 0 && i < m_list->GetCount(); ++i) {
        if (std::atoi(m_list->GetItemText(i).c_str()) == index) {
            entry = i;
            break;
        }
    }
    // Sets each entry on or off, so an earlier selection goes; with entry at -1 nothing stays
    // selected.
    for (int i = 0; i < m_list->GetCount(); ++i) m_list->SetSel(i, i == entry);
    if (entry >= 0) m_list->SetCaretIndex(entry, true);
    UpdateControls();
}

void CBackupDlg::UpdateControls() { EnableCtrl(IDC_BACKUP_OK, m_list->GetListModel().GetSelCount() > 0); }

void CBackupDlg::OnOK() {
    const CListBoxModel& model = m_list->GetListModel();
    // Repeats the button's condition, for a call that does not come through the enabled button.
    if (model.GetSelCount() <= 0) return;
    m_strSelection.Empty();
    // Every entry chosen is the same as every company.
    if (model.GetSelCount() < model.GetCount()) {
        // With folders "A\tB\tC" and the entries of A and C chosen this gives "A\tC". With all
        // three chosen the loop is skipped and the selection stays empty, which
        // CBackup::PrepareBackup also reads as every company.
        for (int i = 0; i < model.GetCount(); ++i) {
            if (!model.GetSel(i)) continue;
            const CString folder = GetField(m_strFolders.c_str(), std::atoi(m_list->GetItemText(i).c_str()), '\t');
            (void)AppendWithSeparator(m_strSelection, folder.c_str(), "\t");
        }
    }
    EndDialog(IDOK);
}

bool CBackupDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
            case IDC_BACKUP_SELECT_ALL: OnSelectAll(); return true;
            case IDC_BACKUP_SELECT_NONE: OnSelectNone(); return true;
            case IDC_BACKUP_CURRENT: OnCurrentCompany(); return true;
            case IDC_BACKUP_OK: OnOK(); return true;
            default: break;
        }
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

int CBackupDlg::OnCtrlChanged(const PCtrlNotify& n) {
    const int result = CBaseDialog::OnCtrlChanged(n);
    // Covers selection changes made in the list itself; the button handlers call UpdateControls on
    // their own.
    if (n.id == IDC_BACKUP_LIST) UpdateControls();
    return result;
}
