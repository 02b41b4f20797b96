/*
 * Shows one company's accounts and rebuilds the list whenever the company box or the filter is
 * committed. Opening the dialog attaches the controls, fills the company box and then sends an
 * empty commit, so the first list takes the same path as later ones: resolve the company, copy its
 * accounts into m_Konton, filter the copy and format the lines. The filtering, the formatting and
 * the choice of sort column lie in the BaskontoRules functions; the dialog keeps the state between
 * them, which is the company, the copy and the sort column.
 */
#include "model/dialogs/BaskontoDlg.h"

#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/dialogs/BaskontoRules.h"
#include "model/dialogs/GroupDetailsRules.h"

namespace {

// clang-format off
const DlgItem kBaskontoItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Företag:", 7, 8, 27, 8, 0},
    {IDC_BASKONTO_BOLAG, DlgItemKind::ComboBox, "", 45, 7, 134, 161, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_STATIC, DlgItemKind::Static, "Baskonto:", 7, 26, 33, 8, 0},
    {IDC_BASKONTO_FILTER, DlgItemKind::Edit, "", 45, 23, 396, 14, DIS_TABSTOP},
    {IDC_BASKONTO_HEADER, DlgItemKind::Static,
     "&Kontonr\t&Baskontonr\tKontonamn\tDebet\tKredit\tFg år debet\tFg år  kredit\tÖverföring till", 7, 42, 403, 9,
     DIS_NOPREFIX},
    {IDC_BASKONTO_LIST, DlgItemKind::ListBox, "", 7, 55, 434, 95, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_BASKONTO_SKRIVUT, DlgItemKind::PushButton, "Skriv &ut ...", 7, 154, 50, 14, DIS_HIDDEN | DIS_DISABLED},
    {IDC_DLG_OK, DlgItemKind::DefPushButton, "&Stäng", 333, 154, 50, 14, DIS_TABSTOP},
    {IDC_DLG_HELP, DlgItemKind::PushButton, "&Hjälp", 391, 154, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kBaskontoTemplate{170, "Kontoinformation", 448, 175, 0, kBaskontoItems,
                                    static_cast<int>(std::size(kBaskontoItems))};

// The eight columns of the list: the account number, the base account and
// the name sort the list; the amounts stand right-aligned. Every column
// takes a click, since a click on another column turns the sort round.
const ListColumnDesc kBaskontoColumns[] = {
    {kColumnAlignLeft, 10, true, true},  {kColumnAlignLeft, 13, true, true},  {kColumnAlignLeft, 16, true, true},
    {kColumnAlignRight, 12, true, true}, {kColumnAlignRight, 12, true, true}, {kColumnAlignRight, 11, true, true},
    {kColumnAlignRight, 12, true, true}, {kColumnAlignLeft, 14, true, true},
};

// Falls back on the group's parent company when the caller names none. The result is still null
// when no group is loaded, and OnInitDialog relies on testing for that.
CBolag* DefaultBolag(CBolag* company) {
    if (company) return company;
    CSamtrakData* group = GetSamtrakData();
    return group ? group->m_BolagHanterare.GetModerBolag() : nullptr;
}

}  // namespace

CBaskontoDlg::CBaskontoDlg(CBolag* company, const CString& text, bool convert, QWidget* parent)
    : CModelDialog(kBaskontoTemplate, parent),
      m_pBolag(DefaultBolag(company)),
      m_strFilter(BaskontoInitialFilter(text, convert)) {}

CBaskontoDlg::~CBaskontoDlg() = default;

bool CBaskontoDlg::OnInitDialog() {
    CModelDialog::OnInitDialog();
    // With no company to show the dialog ends as cancelled before any control is attached;
    // returning here keeps the filling below from running on a dialog that is closing.
    if (!m_pBolag) {
        EndDialog(IDCANCEL);
        return true;
    }
    m_Filter.Attach(this, IDC_BASKONTO_FILTER, PEF_EDITABLE | PEF_TEXT);
    m_Filter.SetText(m_strFilter);
    m_List.Attach(this, IDC_BASKONTO_LIST);
    m_BolagCombo.Attach(this, IDC_BASKONTO_BOLAG);
    m_List.CreateHeader(IDC_BASKONTO_HEADER, kBaskontoColumns);
    FillBolagCombo();
    // The empty notification stands for no control, so it fills the list without being passed on
    // to the base class.
    OnCtrlCommitted(PCtrlNotify{});
    return true;
}

void CBaskontoDlg::FillBolagCombo() {
    m_BolagCombo.ResetContent(false);
    CSamtrakData* group = GetSamtrakData();
    if (group) {
        for (const BaskontoCompany& entry : BaskontoCompanies(group->m_BolagHanterare))
            m_BolagCombo.AddStringKey(entry.name, entry.id);
    }
    // The selection is cleared first because the dialog's company may be missing from the box, for
    // instance when it is not shown in the company table. GetSelKey then finds no key, and
    // OnCtrlCommitted keeps the company given at construction.
    m_BolagCombo.setCurrentIndex(-1);
    if (m_pBolag) m_BolagCombo.SelectIntKey(m_pBolag->m_nID);
}

int CBaskontoDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    if (n.id == IDC_BASKONTO_LIST) return 0;
    int id = 0;
    if (m_BolagCombo.GetSelKey(id) >= 0) {
        CSamtrakData* group = GetSamtrakData();
        // The company is looked up by its key on each commit instead of being kept from the
        // filling of the box; a key the group no longer knows gives null.
        m_pBolag = group ? group->m_BolagHanterare.FindBolag(id) : nullptr;
    }
    // A company that no longer exists leaves the copy made last.
    if (m_pBolag) m_Konton.Copy(m_pBolag->m_KontoHanterare);
    // Runs for a filter commit as well as for a company change, since both decide which lines are
    // shown.
    FillList();
    if (n.id != 0) CModelDialog::OnCtrlCommitted(n);
    return 1;
}

void CBaskontoDlg::FillList() {
    m_List.ResetContent();
    for (const CString& line : BaskontoListLines(m_Konton, m_Filter.GetText())) m_List.AddString(BaskontoShownLine(line));
}

int CBaskontoDlg::OnNotify(int id, const PNotifyHeader& header) {
    const ListHeaderSortNotify* sort = AsSortNotify(header);
    // The header reports first and the list repeats it: one sort.
    if (!sort || id != IDC_BASKONTO_HEADER) return CModelDialog::OnNotify(id, header);
    OnHeaderClick(sort->column);
    return 1;
}

void CBaskontoDlg::OnHeaderClick(int column) {
    // The sort column must be updated before sorting. From column 0, a click on column 2 sorts by
    // 2; a following click on amount column 5 leaves it at 2 and sorts by 2 again.
    m_nSortColumn = BaskontoSortColumn(m_nSortColumn, column);
    m_List.SortByHeaderColumn(m_nSortColumn);
}
