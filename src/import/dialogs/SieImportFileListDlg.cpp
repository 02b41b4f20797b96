/*
 * Lists the import files of a folder and hands back the path and information line of the one
 * picked. The list is filled in two steps: FillListText reads the folder into m_files, then
 * FillList shows those entries and looks for the line of the expected company. OnInitDialog runs
 * both steps, so the mode, the folder and SetExpected must be in place before DoModal; Browse
 * repeats them for another folder. UpdateFolderAndNext follows each fill, sort or list
 * notification and ties the Next button to the selection.
 */
#include "import/dialogs/SieImportFileListDlg.h"

#include <iterator>

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "import/dialogs/MySelectFolderDialog.h"
#include "import/sources/SieFileHeader.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "uiframework/controls/PList.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/AnchorLayout.h"
#include "uiframework/list/ListHeader.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// Seven titles separated by tabs, in the order of kSieFileListColumns; a column added to one must
// be added to the other.
constexpr const char* kSieFileListTitles = "&Namn\tPers-/orgnr\tRäk.år\tFilnamn\tFildatum\tKontoplantyp\tTyp";

// clang-format off
const DlgItem kSieFileListItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "Katalog:", 7, 8, 32, 9, 0},
    {IDC_SIE_FILE_FOLDER, DlgItemKind::Static, "", 40, 8, 326, 9, DIS_NOPREFIX},
    {IDC_SIE_FILE_BROWSE, DlgItemKind::PushButton, "&Bläddra ...", 373, 5, 60, 14, DIS_TABSTOP},
    {IDC_SIE_FILE_HEADER, DlgItemKind::Static, kSieFileListTitles, 7, 24, 426, 9, DIS_NOPREFIX},
    {IDC_SIE_FILE_LIST_BOX, DlgItemKind::ListBox, "", 7, 34, 426, 140, DIS_TABSTOP | DIS_VSCROLL},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 7, 181, 60, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 239, 181, 60, 14, DIS_TABSTOP},
    {IDC_SIE_FILE_PREVIOUS, DlgItemKind::PushButton, "<< &Föregående", 306, 181, 60, 14, DIS_TABSTOP},
    {IDC_SIE_FILE_NEXT, DlgItemKind::DefPushButton, "&Nästa >>", 373, 181, 60, 14, DIS_TABSTOP},
};
// The OK button carries the id of the wizard's Next button, so the same command handling and
// enabling serve both templates. There is no way back here.
const DlgItem kSieFileListOkItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "Katalog:", 7, 8, 32, 9, 0},
    {IDC_SIE_FILE_FOLDER, DlgItemKind::Static, "", 40, 8, 326, 9, DIS_NOPREFIX},
    {IDC_SIE_FILE_BROWSE, DlgItemKind::PushButton, "&Bläddra ...", 373, 5, 60, 14, DIS_TABSTOP},
    {IDC_SIE_FILE_HEADER, DlgItemKind::Static, kSieFileListTitles, 7, 24, 426, 9, DIS_NOPREFIX},
    {IDC_SIE_FILE_LIST_BOX, DlgItemKind::ListBox, "", 7, 34, 426, 140, DIS_TABSTOP | DIS_VSCROLL},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 7, 181, 60, 14, DIS_TABSTOP},
    {IDC_SIE_FILE_NEXT, DlgItemKind::DefPushButton, "&OK", 306, 181, 60, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 373, 181, 60, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kSieFileListTemplate{IDD_SIE_FILE_LIST, "Välj SIE-fil", 440, 202, DS_RESIZABLE, kSieFileListItems,
                                       static_cast<int>(std::size(kSieFileListItems))};
const DlgTemplate kSieFileListOkTemplate{IDD_SIE_FILE_LIST_OK, "Import från bokföringen (SIE-fil)", 440, 202,
                                         DS_RESIZABLE, kSieFileListOkItems,
                                         static_cast<int>(std::size(kSieFileListOkItems))};

// The folder line, the header and the list follow the width, the list the
// height too; the buttons stay at the bottom, those on the right with the
// right edge.
const PLayoutEntry kSieFileListLayout[] = {
    {IDC_SIE_FILE_FOLDER, 1, 0},  {IDC_SIE_FILE_BROWSE, -1, 0},   {IDC_SIE_FILE_HEADER, 1, 0},
    {IDC_SIE_FILE_LIST_BOX, 1, 1}, {ID_HELP, 0, -1},              {IDCANCEL, -1, -1},
    {IDC_SIE_FILE_PREVIOUS, -1, -1}, {IDC_SIE_FILE_NEXT, -1, -1}, {-1, 0, 0},
};

// Name, number, fiscal years (two of them in full), file name, file date,
// chart type and SIE type, each sortable.
const ListColumnDesc kSieFileListColumns[] = {
    {kColumnAlignLeft, 17, true, true}, {kColumnAlignLeft, 11, true, true}, {kColumnAlignLeft, 31, true, true},
    {kColumnAlignLeft, 15, true, true}, {kColumnAlignLeft, 10, true, true}, {kColumnAlignLeft, 9, true, true},
    {kColumnAlignLeft, 7, true, true},
};

// Any id other than 209 gives the wizard page.
const DlgTemplate& SieFileListTemplate(int templateId) {
    return templateId == IDD_SIE_FILE_LIST_OK ? kSieFileListOkTemplate : kSieFileListTemplate;
}

// A date as the expected fiscal years write it.
CString ExpectedDateText(const CPDate& date) { return date.IsSet() ? date.Format(2, '-') : CString(); }

}  // namespace

CSieImportFileListDlg::CSieImportFileListDlg(int templateId, QWidget* parent)
    : CBaseDialog(SieFileListTemplate(templateId), parent), m_list(std::make_unique<CPList>()) {
    SetLayoutTable(kSieFileListLayout);
}

// Defined here, where CPList is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete the list.
CSieImportFileListDlg::~CSieImportFileListDlg() = default;

// Both texts are emptied first, so a missing group or company leaves nothing from an earlier call
// to match against.
void CSieImportFileListDlg::SetExpected(const CSamtrakData* group, const CBolag* company) {
    m_strExpectedYears.Empty();
    m_strExpectedOrgNr.Empty();
    if (!group || !company) return;
    if (company->m_nRoll == CBolag::kModer) {
        // The parent's fiscal year may differ from the group's, so it is taken from its own pair
        // of dates.
        m_strExpectedYears =
            FormatYearSpan(ExpectedDateText(group->m_ModerPeriodStart), ExpectedDateText(group->m_ModerRakSlut));
    } else {
        m_strExpectedYears = FormatYearSpan(ExpectedDateText(group->m_RakStart), ExpectedDateText(group->m_RakSlut));
    }
    m_strExpectedOrgNr = company->m_strOrgNr;
}

bool CSieImportFileListDlg::OnInitDialog() {
    CWaitCursorScope wait;
    const bool result = CBaseDialog::OnInitDialog();
    // The title follows the mode, not the template, and is set after the base class has run.
    setWindowTitle(ToQString(m_bSieMode ? "Välj SIE-fil" : "Välj XML-fil"));
    m_list->Attach(this, IDC_SIE_FILE_LIST_BOX);
    m_list->CreateHeader(IDC_SIE_FILE_HEADER, kSieFileListColumns);
    FillListText();
    FillList();
    // The size it opens in is the smallest it may take.
    setMinimumSize(size());
    // Comes after FillList, since the state of Next depends on the row selected there.
    UpdateFolderAndNext();
    return result;
}

int CSieImportFileListDlg::GetHelpId() const { return m_bSieMode ? kSieFileListHelpSie : kSieFileListHelpXml; }

void CSieImportFileListDlg::FillListText() {
    m_files = ReadSieFileList(m_strFolder, m_bSieMode);
    m_strListText.Empty();
    for (const SieFileListEntry& file : m_files) m_strListText += file.line + "\r";
}

// Shows m_files as it stands, so FillListText must have run first. The lines are collected in the
// order they are added, which lets the index found among them serve as the row to select.
void CSieImportFileListDlg::FillList() {
    m_list->ResetContent();
    std::vector<CString> lines;
    // Each line carries its file's name: the import takes the name, never a
    // field of the shown text.
    for (const SieFileListEntry& file : m_files) {
        (void)m_list->AddStringWithText(file.line, file.fileName);
        lines.push_back(file.line);
    }
    m_list->SetCurSel(FindExpectedSieFileLine(lines, m_strExpectedYears, m_strExpectedOrgNr));
}

// Row 0 is a valid choice; only a negative index, no selection, disables Next.
void CSieImportFileListDlg::UpdateFolderAndNext() {
    SetItemText(IDC_SIE_FILE_FOLDER, m_strFolder);
    EnableCtrl(IDC_SIE_FILE_NEXT, m_list->GetCurSel() >= 0);
}

int CSieImportFileListDlg::OnCtrlChanged(const PCtrlNotify& n) {
    if (n.id == IDC_SIE_FILE_LIST_BOX) UpdateFolderAndNext();
    return CBaseDialog::OnCtrlChanged(n);
}

// Only a sort request under the header's own id is handled, and 1 is returned for it; the list's
// repeat goes to the base class. The button is refreshed afterwards because sorting rearranges the
// rows.
int CSieImportFileListDlg::OnNotify(int id, const PNotifyHeader& header) {
    const ListHeaderSortNotify* sort = AsSortNotify(header);
    // The header reports first and the list repeats it: one sort.
    if (!sort || id != IDC_SIE_FILE_HEADER) return CBaseDialog::OnNotify(id, header);
    m_list->SortByColumn(sort->column, sort->descending != 0, false);
    UpdateFolderAndNext();
    return 1;
}

// Going back ends the dialog with -1 at once, without the question that OnCancel asks.
bool CSieImportFileListDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
            case IDC_SIE_FILE_NEXT: OnNext(); return true;
            case IDC_SIE_FILE_PREVIOUS: EndDialog(-1); return true;
            case IDC_SIE_FILE_BROWSE: Browse(); return true;
            default: break;
        }
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

// No is the default button, so pressing Enter by habit keeps the dialog open. Only Yes ends it,
// with 0.
void CSieImportFileListDlg::OnCancel() {
    if (MessageQuestion("Vill du avbryta importen?", MB_YESNO | MB_DEFBUTTON2) == IDYES) EndDialog(0);
}

// Without a selection the dialog ends with 0, and the path and information text keep their earlier
// values.
void CSieImportFileListDlg::OnNext() {
    const int selected = m_list->GetCurSel();
    if (selected < 0) {
        EndDialog(0);
        return;
    }
    const CString line = m_list->GetEntryText(selected);
    // Plain joining, so the folder must end with a backslash: "C:\Data\" and "A.se" give
    // "C:\Data\A.se". Browse sees to this for a picked folder; the caller must do so for the first
    // one.
    m_strSelectedPath = m_strFolder + m_list->GetItemText(selected);
    m_strInfo = BuildSieInfoLine(line);
    EndDialog(IDOK);
}

// The folder is changed only when the picker ends with OK. The filter shows the file type of the
// current mode.
bool CSieImportFileListDlg::PickFolder(CString& folder) {
    CMySelectFolderDialog picker(m_bSieMode ? "Mappar|*.se||||" : "Mappar|*.xml||||", this, folder.c_str());
    if (picker.DoModal() != IDOK) return false;
    folder = picker.GetFolder();
    return true;
}

// Works on a copy, so a cancelled picker leaves the folder and the list as they were. The expected
// company is kept and looked for again in the new folder.
void CSieImportFileListDlg::Browse() {
    CString folder = m_strFolder;
    if (!PickFolder(folder)) return;
    AddBackslash(folder);
    m_strFolder = folder;
    {
        CWaitCursorScope wait;
        FillListText();
        FillList();
    }
    UpdateFolderAndNext();
}
