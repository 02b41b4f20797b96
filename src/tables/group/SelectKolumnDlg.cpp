/*
 * Shows the table's columns as a tick list and lets the table data do the work: the dialog passes
 * itself as a CColumnCheckList, and the data fills, changes and reads the ticks through the item
 * methods. m_Columns runs parallel to the list box and holds the logical column of each line, so
 * the two must be filled and emptied together.
 */
#include "tables/group/SelectKolumnDlg.h"

namespace {

using KolumnDlg = CSelectKolumnDlg;

const DlgItem kKolumnItems[] = {
    {-1, DlgItemKind::Static, "&Visa kolumner", 7, 7, 130, 8, 0},
    {KolumnDlg::IDC_KOLUMN_LIST, DlgItemKind::ListBox, "", 7, 17, 130, 150, DIS_TABSTOP | DIS_VSCROLL},
    {KolumnDlg::IDC_KOLUMN_OK, DlgItemKind::DefPushButton, "&OK", 145, 17, 62, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 145, 34, 62, 14, DIS_TABSTOP},
    {57670, DlgItemKind::PushButton, "&Hjälp", 145, 51, 62, 14, DIS_TABSTOP},
    {KolumnDlg::IDC_KOLUMN_STANDARD, DlgItemKind::PushButton, "&Återst. standard", 145, 119, 62, 14, DIS_TABSTOP},
    {KolumnDlg::IDC_KOLUMN_COMPANIES, DlgItemKind::PushButton, "Alla &företagen", 145, 136, 62, 14, DIS_TABSTOP},
    {KolumnDlg::IDC_KOLUMN_ELIMINATIONS, DlgItemKind::PushButton, "Alla &elim. ", 145, 153, 62, 14, DIS_TABSTOP},
};
const DlgTemplate kKolumnTemplate{117, "Urval kolumner i samtraktablå", 214, 174, 0, kKolumnItems,
                            static_cast<int>(std::size(kKolumnItems))};

}  // namespace

CSelectKolumnDlg::CSelectKolumnDlg(CKTabData& data, QWidget* parent)
    : CBaseDialog(kKolumnTemplate, parent), m_Data(data) {}

CSelectKolumnDlg::~CSelectKolumnDlg() {
    // The window goes while the members that it uses, the list among them, still exist.
    if (IsWindowCreated()) DestroyWindow();
}

bool CSelectKolumnDlg::OnInitDialog() {
    (void)CBaseDialog::OnInitDialog();
    m_Columns.clear();
    if (!m_List.Attach(this, IDC_KOLUMN_LIST)) {
        // Without its list the dialog is of no use and closes as cancelled; one that is bound to a
        // parent has no modal loop to end here and only reports false.
        if (!IsBoundToParent()) (void)EndDialog(IDCANCEL);
        return false;
    }
    m_List.ResetContent();
    m_Data.FillColumnCheckList(*this);
    return true;
}

bool CSelectKolumnDlg::OnCmdMsg(int id, int code) {
    // Code 0 is taken like a click; other notifications go to the base class.
    if (code != BN_CLICKED && code != 0) return CBaseDialog::OnCmdMsg(id, code);
    switch (id) {
    case IDC_KOLUMN_STANDARD: m_Data.CheckStandardColumns(*this); return true;
    case IDC_KOLUMN_COMPANIES: m_Data.CheckBolagColumns(*this); return true;
    case IDC_KOLUMN_ELIMINATIONS: m_Data.CheckElimColumns(*this); return true;
    case IDC_KOLUMN_OK:
        // The ticks must be read before the list and m_Columns are emptied, since the data reads
        // them back through this dialog.
        m_Data.ReadColumnChecks(this);
        m_List.ResetContent();
        m_Columns.clear();
        if (!IsBoundToParent()) (void)EndDialog(IDOK);
        return true;
    default: break;
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

void CSelectKolumnDlg::AddColumnItem(const CString& text, int logicalColumn, bool checked) {
    const int index = m_List.AddString(text);
    if (index < 0) return;
    // The list decides where a text lands, so the column number goes in at the index it returned.
    // If a third text lands at index 0, the numbers of the first two move up by one as their lines
    // do.
    m_Columns.insert(m_Columns.begin() + index, logicalColumn);
    m_List.SetCheck(index, checked ? 1 : 0);
}

// The lower of the two counts, so that an index below it is valid in both the list and m_Columns.
int CSelectKolumnDlg::GetItemCount() const { return std::min(m_List.GetCount(), static_cast<int>(m_Columns.size())); }

int CSelectKolumnDlg::GetItemColumn(int index) const {
    return index >= 0 && index < static_cast<int>(m_Columns.size()) ? m_Columns[static_cast<size_t>(index)] : -1;
}

bool CSelectKolumnDlg::GetItemCheck(int index) const { return m_List.GetCheck(index) != 0; }

void CSelectKolumnDlg::SetItemCheck(int index, bool checked) { m_List.SetCheck(index, checked ? 1 : 0); }
