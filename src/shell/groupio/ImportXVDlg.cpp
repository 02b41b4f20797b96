/*
 * Lists the files of one folder that match a mask and turns the user's selection into a full path.
 * OnInitDialog settles the folder, then fills the label and the list; after that OnCmdMsg drives
 * everything, from selection and browsing to closing. m_strFolder is the shared state and changes
 * its meaning at the end: a folder while the dialog runs, the chosen file's path once
 * TakeSelection has succeeded. Derived classes supply the mask, the picker's filter and, if they
 * wish, the path line.
 */
#include "shell/groupio/ImportXVDlg.h"

#include <QListWidget>

#include <iterator>

#include "foundation/env/AppSupport.h"
#include "foundation/files/FileFind.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "shell/app/SamtrakApp.h"
#include "uiframework/desktop/FileDialog.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kImportXVItems[] = {
    {-1, DlgItemKind::Static, "Filnamn", 7, 7, 180, 8, 0},
    {IDC_FILE_OPEN_LIST, DlgItemKind::ListBox, "", 7, 18, 180, 110, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_FILE_OPEN_OK, DlgItemKind::DefPushButton, "&Importera", 194, 18, 56, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 194, 36, 56, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 194, 54, 56, 14, DIS_TABSTOP},
    {IDC_FILE_OPEN_BROWSE, DlgItemKind::PushButton, "&Bläddra ...", 194, 114, 56, 14, DIS_TABSTOP},
    {IDC_FILE_OPEN_PATH, DlgItemKind::Static, "Sökväg: %s", 7, 134, 243, 18, DIS_NOPREFIX},
};
// clang-format on
const DlgTemplate kImportXVTemplate{IDD_OPEN_IMPORT_XV, "Importera värden från undersamtrak", 257, 158, 0,
                                   kImportXVItems, static_cast<int>(std::size(kImportXVItems))};

QListWidget* FileListOf(const CPDialog& dialog) {
    // Null when the template has no such list; the callers test for it.
    return qobject_cast<QListWidget*>(dialog.GetDlgItem(IDC_FILE_OPEN_LIST));
}

CString SelectedFileName(const CPDialog& dialog) {
    QListWidget* list = FileListOf(dialog);
    if (!list) return CString();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // No list and no selection both give an empty name, which the callers treat as nothing chosen.
    return selected.isEmpty() ? CString() : FromQString(selected.first()->text());
}

}  // namespace

// The company is kept as a bare pointer and is not owned; it is used in OnInitDialog when no
// folder was given, so it must live until then.
CBaseFileOpenDlg::CBaseFileOpenDlg(const DlgTemplate& dlgTemplate, const CString& folder, const CString& heading,
                                   const CBolag* company, QWidget* parent)
    : CBaseDialog(dlgTemplate, parent), m_strFolder(folder), m_strHeading(heading), m_pCompany(company) {}

CBaseFileOpenDlg::~CBaseFileOpenDlg() = default;

bool CBaseFileOpenDlg::OnInitDialog() {
    (void)CBaseDialog::OnInitDialog();
    // If the application object is of another type the folder stays empty, and FillList then shows
    // an empty list.
    if (m_strFolder.IsEmpty()) {
        if (auto* app = dynamic_cast<CSamtrakApp*>(GetAppSupport())) m_strFolder = app->GetCompanySieFolder(m_pCompany);
    }
    UpdatePathLabel();
    FillList();
    return true;
}

void CBaseFileOpenDlg::UpdatePathLabel() {
    SetItemText(IDC_FILE_OPEN_PATH, FormatString(GetItemText(IDC_FILE_OPEN_PATH).c_str(), m_strHeading.c_str()));
}

void CBaseFileOpenDlg::FillList(const CString& select) {
    QListWidget* list = FileListOf(*this);
    if (!list) return;
    list->clear();
    CPFileFind find;
    // An empty folder is never searched, as the mask alone would not name the intended place.
    const bool found = !m_strFolder.IsEmpty() && find.FindFile(CombinePath(m_strFolder, GetFileMask().c_str()).c_str());
    while (found && find.FindNextFile()) {
        if (find.IsDots() || find.IsDirectory() || find.IsHidden() || find.IsSystem()) continue;
        auto* item = new QListWidgetItem(ToQString(find.GetFileName()), list);
        if (!select.IsEmpty() && find.GetFileName().CompareNoCase(select) == 0) list->setCurrentItem(item);
    }
    // Clearing the list has dropped the earlier selection, so the button's state must be worked
    // out again.
    UpdateOkButton();
}

void CBaseFileOpenDlg::SetFolder(const CString& folder) {
    m_strFolder = folder;
    // The folder is given its closing backslash before it is listed. The path line is left to the
    // caller.
    AddBackslash(m_strFolder);
    FillList();
}

void CBaseFileOpenDlg::UpdateOkButton() { EnableCtrl(IDC_FILE_OPEN_OK, !SelectedFileName(*this).IsEmpty()); }

bool CBaseFileOpenDlg::TakeSelection() {
    const CString name = SelectedFileName(*this);
    if (name.IsEmpty()) return false;
    // From here m_strFolder names a file: "C:\Data\" with "A.smk" selected becomes
    // "C:\Data\A.smk". The dialog must therefore close after a success; a second call would append
    // the name to a file path.
    m_strFolder = CombinePath(m_strFolder, name.c_str());
    return true;
}

bool CBaseFileOpenDlg::PickFolder(CString& folder) {
    CSelectFolderDialog picker(GetFolderFilter().c_str(), this, folder.c_str());
    if (picker.DoModal() != IDOK) return false;
    // The caller's folder is overwritten only after OK, and an empty result counts as a cancel.
    folder = picker.GetFolder();
    return !folder.IsEmpty();
}

bool CBaseFileOpenDlg::OnCmdMsg(int id, int code) {
    // The list's notifications are handled ahead of the BN_CLICKED test, which would otherwise
    // pass them on to the base class.
    if (id == IDC_FILE_OPEN_LIST) {
        if (code == LBN_SELCHANGE) UpdateOkButton();
        // A double click works as the import button does; without a selection the dialog stays
        // open.
        if (code == LBN_DBLCLK && TakeSelection()) EndDialog(IDOK);
        return true;
    }
    if (code != BN_CLICKED) return CBaseDialog::OnCmdMsg(id, code);
    switch (id) {
        // Both ids close with IDOK, so the caller has one value to test. Without a selection the
        // click is consumed and the dialog stays.
        case IDOK:
        case IDC_FILE_OPEN_OK:
            if (TakeSelection()) EndDialog(IDOK);
            return true;
        case IDC_FILE_OPEN_BACK:
            EndDialog(IDC_FILE_OPEN_BACK);
            return true;
        case IDC_FILE_OPEN_BROWSE: {
            // The picker works on a copy, so a cancel leaves the listed folder as it was.
            CString folder = m_strFolder;
            if (PickFolder(folder)) SetFolder(folder);
            UpdatePathLabel();
            return true;
        }
        default:
            // Cancel and help take this way to the base class.
            return CBaseDialog::OnCmdMsg(id, code);
    }
}

COpenImportXVDlg::COpenImportXVDlg(const CString& folder, const CString& heading, const CBolag* company,
                                   QWidget* parent)
    : CBaseFileOpenDlg(kImportXVTemplate, folder, heading, company, parent) {}

COpenImportXVDlg::~COpenImportXVDlg() = default;

void COpenImportXVDlg::UpdatePathLabel() {
    // The format is written out here instead of being read from the control: after the first call
    // the label holds a finished path and no "%s", so it could not show the next folder chosen.
    SetItemText(IDC_FILE_OPEN_PATH, FormatString("Sökväg: %s", m_strFolder.c_str()));
}
