/*
 * Shows two kinds of unplaced items, import rows and accounts, in list dialogs that can also be
 * printed. The row dialog joins three parallel text lists into tabbed lines and changes nothing.
 * The account dialog fills its list from the account manager and keeps the order combo, the header
 * and the search edit in step through m_order, which SetOrder updates. Its one lasting effect is
 * the check box flag, written by StoreFlag on OK. Printing in both builds a job from the source
 * data, lays it out and hands it to the modal preview.
 */
#include "tables/unlinked/UnlinkedDlg.h"

#include <iterator>

#include <QApplication>

#include "printroad/job/PrintHandler.h"
#include "model/accounts/Konto.h"
#include "model/accounts/KontoHanterare.h"
#include "model/data/SamtrakData.h"
#include "shell/group/PrintEntry.h"
#include "tables/unlinked/UnlinkedPrint.h"

namespace {

constexpr int kUnlinkedHelp = 57670;

// clang-format off
const DlgItem kOkoppladeRaderItems[] = {
    {IDC_OKOPPLADE_HEADER, DlgItemKind::Static, "Rad-id\tBenäming\tSaldo", 7, 7, 300, 9, DIS_NOPREFIX},
    {IDC_OKOPPLADE_LIST, DlgItemKind::ListBox, "", 7, 17, 300, 150, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_OKOPPLADE_SKRIV_UT, DlgItemKind::PushButton, "Skriv u&t ...", 7, 174, 56, 14, DIS_TABSTOP},
    {IDC_OKOPPLADE_OK, DlgItemKind::DefPushButton, "&Stäng", 199, 174, 50, 14, DIS_TABSTOP},
    {kUnlinkedHelp, DlgItemKind::PushButton, "&Hjälp", 257, 174, 50, 14, DIS_TABSTOP},
};
// The header, list, print and OK ids are the same as in the row template above. Each dialog uses
// just one template, so they do not collide.
const DlgItem kOkoppladeKontonItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "O&rdning:", 7, 9, 30, 8, 0},
    {IDC_OKOPPLADE_ORDNING, DlgItemKind::ComboBox, "", 40, 7, 80, 60, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_STATIC, DlgItemKind::Static, "&Sök:", 132, 9, 18, 8, 0},
    {IDC_OKOPPLADE_SOK, DlgItemKind::Edit, "", 152, 7, 90, 12, DIS_TABSTOP},
    {IDC_OKOPPLADE_HEADER, DlgItemKind::Static,
     "&Kontonr\tKontonamn\tBaskontonr\tDebet\tKredit\tFg år debet\tFg år  kredit", 7, 25, 436, 9, DIS_NOPREFIX},
    {IDC_OKOPPLADE_LIST, DlgItemKind::ListBox, "", 7, 35, 436, 140, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_OKOPPLADE_FORDELADE, DlgItemKind::CheckBox,
     "Ovanstående konton har fördelats. Varna ej i bokslutskontrollen", 7, 181, 250, 10, DIS_TABSTOP},
    {IDC_OKOPPLADE_SKRIV_UT, DlgItemKind::PushButton, "Skriv u&t ...", 7, 197, 56, 14, DIS_TABSTOP},
    {IDC_OKOPPLADE_OK, DlgItemKind::DefPushButton, "&OK", 335, 197, 50, 14, DIS_TABSTOP},
    {kUnlinkedHelp, DlgItemKind::PushButton, "&Hjälp", 393, 197, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kOkoppladeRaderTemplate{IDD_OKOPPLADE_RADER, "Rader som inte finns upplagda i företagstablån", 314,
                                          195, DS_RESIZABLE, kOkoppladeRaderItems,
                                          static_cast<int>(std::size(kOkoppladeRaderItems))};
const DlgTemplate kOkoppladeKontonTemplate{IDD_OKOPPLADE_KONTON, "Konton som ej placerats på tablårad", 450, 218,
                                           DS_RESIZABLE, kOkoppladeKontonItems,
                                           static_cast<int>(std::size(kOkoppladeKontonItems))};

// The entry with id -1 ends the table.
const PLayoutEntry kOkoppladeRaderLayout[] = {
    {IDC_OKOPPLADE_HEADER, 1, 0}, {IDC_OKOPPLADE_LIST, 1, 1}, {IDC_OKOPPLADE_SKRIV_UT, 0, -1},
    {IDC_OKOPPLADE_OK, -1, -1},   {kUnlinkedHelp, -1, -1},    {-1, 0, 0},
};
const PLayoutEntry kOkoppladeKontonLayout[] = {
    {IDC_OKOPPLADE_HEADER, 1, 0},        {IDC_OKOPPLADE_LIST, 1, 1},     {IDC_OKOPPLADE_FORDELADE, 0, -1},
    {IDC_OKOPPLADE_SKRIV_UT, 0, -1},     {IDC_OKOPPLADE_OK, -1, -1},     {kUnlinkedHelp, -1, -1},
    {-1, 0, 0},
};

// The row list's columns where the printout puts them: the code, the name,
// the amount at the right edge.
const ListColumnDesc kOkoppladeRaderColumns[] = {
    {kColumnAlignLeft, 16, true, false},
    {kColumnAlignLeft, 60, true, false},
    {kColumnAlignRight, 24, true, false},
};
// The account list's: number and name sort (and pick the search key), the
// rest stand as the printout places them.
const ListColumnDesc kOkoppladeKontonColumns[] = {
    {kColumnAlignLeft, 10, true, true},   {kColumnAlignLeft, 24, true, true},   {kColumnAlignLeft, 13, true, false},
    {kColumnAlignRight, 12, true, false}, {kColumnAlignRight, 12, true, false}, {kColumnAlignRight, 14, true, false},
    {kColumnAlignRight, 15, true, false},
};

}  // namespace

// ---------------------------------------------------------------------------
// The printouts in the preview

std::unique_ptr<CPrintHandler> MakeUnlinkedRowsJob(const std::vector<CString>& codes, const std::vector<CString>& names,
                                                   const std::vector<CString>& amounts) {
    auto job = std::make_unique<CPrintHandler>();
    job->m_previewMode = 1;
    // One object serves as both page header and print data. It is handed over to the job, so it
    // must not be deleted here.
    auto* print = new OKoppladeVerdern(codes, names, amounts);
    (void)job->AddHeaderObject(print, 0);
    (void)job->AddPrintData(print, 0);  // the job owns it
    return job;
}

std::unique_ptr<CPrintHandler> MakeUnlinkedAccountsJob(CKontoHanterare& accounts, int companyId) {
    auto job = std::make_unique<CPrintHandler>();
    job->m_previewMode = 1;
    auto* print = new COKoppladePrint(accounts, companyId);
    (void)job->AddHeaderObject(print, 0);
    (void)job->AddPrintData(print, 0);  // the job owns it
    return job;
}

namespace {

// The pages must be laid out before the preview takes the job over. If that fails, the job is
// freed on return.
void ShowLaidOut(std::unique_ptr<CPrintHandler> job) {
    if (!job->CreatePages(1, kMaxPrintPages)) return;
    ShowModalPreview(std::move(job));
}

}  // namespace

void ShowUnlinkedRowsPreview(const std::vector<CString>& codes, const std::vector<CString>& names,
                             const std::vector<CString>& amounts) {
    ShowLaidOut(MakeUnlinkedRowsJob(codes, names, amounts));
}

void ShowUnlinkedAccountsPreview(CKontoHanterare& accounts, int companyId) {
    ShowLaidOut(MakeUnlinkedAccountsJob(accounts, companyId));
}

// ---------------------------------------------------------------------------
// COkoppladeVerden

COkoppladeVerden::COkoppladeVerden(const std::vector<CString>& codes, const std::vector<CString>& names,
                                   const std::vector<CString>& amounts, QWidget* parent)
    : CBaseDialog(kOkoppladeRaderTemplate, parent), m_codes(codes), m_names(names), m_amounts(amounts) {
    SetLayoutTable(kOkoppladeRaderLayout);
}

// Closes a window that is still open while the list member and this class's overrides exist; after
// this body they are gone.
COkoppladeVerden::~COkoppladeVerden() {
    if (IsWindowCreated()) DestroyWindow();
}

bool COkoppladeVerden::OnInitDialog() {
    const bool result = CBaseDialog::OnInitDialog();
    (void)m_list.Attach(this, IDC_OKOPPLADE_LIST);
    (void)m_list.CreateHeader(IDC_OKOPPLADE_HEADER, kOkoppladeRaderColumns);
    // The list must be attached and have its columns before lines are added.
    FillList();
    return result;
}

void COkoppladeVerden::FillList() {
    m_list.ResetContent();
    // The codes decide the number of lines. A shorter name or amount list gives empty text, but
    // both tabs stay, so the columns keep their places: with three codes and two amounts, the
    // third line ends in a tab.
    for (size_t i = 0; i < m_codes.size(); ++i) {
        const CString name = i < m_names.size() ? m_names[i] : CString();
        const CString amount = i < m_amounts.size() ? m_amounts[i] : CString();
        (void)m_list.AddString(m_codes[i] + "\t" + name + "\t" + amount);
    }
}

bool COkoppladeVerden::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && id == IDC_OKOPPLADE_SKRIV_UT) {
        // Prints from the three source lists rather than from the list box, so the printout does
        // not depend on what the control shows.
        ShowUnlinkedRowsPreview(m_codes, m_names, m_amounts);
        return true;
    }
    if (code == BN_CLICKED && id == IDC_OKOPPLADE_OK) {
        EndDialog(IDOK);
        return true;
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

void ShowOkoppladeVerden(const std::vector<CString>& codes, const std::vector<CString>& names,
                         const std::vector<CString>& amounts) {
    // With nothing to report, no window opens at all.
    if (codes.empty()) return;
    COkoppladeVerden dialog(codes, names, amounts, QApplication::activeWindow());
    (void)dialog.DoModal();  // a list to read; nothing comes back
}

// ---------------------------------------------------------------------------
// COKoppladeDlg

COKoppladeDlg::COKoppladeDlg(CKontoHanterare* accounts, int companyId, QWidget* parent)
    : CBokslutBaseDialog(kOkoppladeKontonTemplate, parent), m_pKonton(accounts), m_nBolagId(companyId) {
    SetLayoutTable(kOkoppladeKontonLayout);
}

// As in the row dialog, the window is closed before the members go.
COKoppladeDlg::~COKoppladeDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

bool COKoppladeDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    // Without an account list the controls are never attached. The other methods that use
    // m_pKonton test it as well.
    if (!m_pKonton) {
        EndDialog(IDCANCEL);
        return result;
    }
    (void)m_list.Attach(this, IDC_OKOPPLADE_LIST);
    (void)m_list.CreateHeader(IDC_OKOPPLADE_HEADER, kOkoppladeKontonColumns);
    (void)m_ordning.Attach(this, IDC_OKOPPLADE_ORDNING);
    m_ordning.ResetContent(false);
    (void)m_ordning.AddStringKey("Kontonr", kOrderNumber);
    (void)m_ordning.AddStringKey("Kontonamn", kOrderName);
    m_ordning.SelectIntKey(kOrderNumber);
    (void)m_sok.Attach(this, IDC_OKOPPLADE_SOK, PEF_EDITABLE | PEF_INT);
    (void)m_fordelade.Attach(this, IDC_OKOPPLADE_FORDELADE);
    // Number order must match the combo entry and the numeric search flag set above, because
    // OnCtrlCommitted compares new selections with m_order.
    m_order = kOrderNumber;
    FillList();
    return result;
}

// Can be called again, as the old lines are cleared first. The check box is also reset to the
// stored flag, so a tick not yet stored by StoreFlag is lost.
void COKoppladeDlg::FillList() {
    m_list.ResetContent();
    if (!m_pKonton) return;
    for (CKonto* account : UnplacedAccounts(*m_pKonton)) (void)m_list.AddString(account->GetListText(*m_pKonton));
    m_fordelade.SetCheck(m_pKonton->m_bKopplingsOption ? 1 : 0);
}

void COKoppladeDlg::SetOrder(int order) {
    // An unknown order becomes number order; 5, for example, gives kOrderNumber. The order values
    // double as combo keys and list column indexes, so 1 means the name entry and also the second
    // column.
    m_order = order == kOrderName ? kOrderName : kOrderNumber;
    // m_order is already updated here, so a commit caused by this selection finds an equal key and
    // does not start another sort.
    m_ordning.SelectIntKey(m_order);
    // The search takes account numbers or text by the key.
    (void)m_sok.SetFlags(PEF_EDITABLE | (m_order == kOrderName ? PEF_TEXT : PEF_INT));
    m_list.SortByHeaderColumn(m_order);
}

void COKoppladeDlg::Search(const CString& text) {
    // Clearing the search edit starts no search.
    if (text.IsEmpty()) return;
    // m_order is passed as the column, so the search follows the current sort: column 0 for
    // numbers, 1 for names.
    m_list.SearchText(m_order, text);
}

void COKoppladeDlg::StoreFlag() {
    if (!m_pKonton) return;
    const bool checked = m_fordelade.IsChecked();
    // An unchanged box returns early, so pressing OK after just reading the list does not mark the
    // group modified.
    if (checked == m_pKonton->m_bKopplingsOption) return;
    m_pKonton->m_bKopplingsOption = checked;
    // The flag is stored even when no group is loaded; only the modified mark is then left out.
    if (CSamtrakData* group = GetSamtrakData()) group->SetModified(1);
}

// The other controls only sort, search or print, so they get 1 at once without the base class
// being asked.
int COKoppladeDlg::OnCtrlQueryChange(const PCtrlNotify& n) {
    if (n.id == IDC_OKOPPLADE_FORDELADE) return CBokslutBaseDialog::OnCtrlQueryChange(n);
    return 1;
}

int COKoppladeDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CBokslutBaseDialog::OnCtrlCommitted(n);
    if (n.id == IDC_OKOPPLADE_ORDNING) {
        // A negative result means that nothing is selected, and the order then stays.
        int key = kOrderNumber;
        // A header click selects the entry itself: no second sort.
        if (m_ordning.GetSelKey(key) >= 0 && key != m_order) SetOrder(key);
    }
    return result;
}

bool COKoppladeDlg::OnCmdMsg(int id, int code) {
    if (id == IDC_OKOPPLADE_SOK && code == EN_CHANGE) {
        // Runs on each change of the text, so typing 193 searches for 1, then 19, then 193.
        Search(m_sok.GetText());
        return true;
    }
    if (code == BN_CLICKED && id == IDC_OKOPPLADE_SKRIV_UT) {
        if (m_pKonton) ShowUnlinkedAccountsPreview(*m_pKonton, m_nBolagId);
        return true;
    }
    if (code == BN_CLICKED && id == IDC_OKOPPLADE_OK) {
        // The only call to StoreFlag. It has to come before EndDialog, and a dialog closed in
        // another way leaves the flag alone.
        StoreFlag();
        EndDialog(IDOK);
        return true;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

int COKoppladeDlg::OnNotify(int id, const PNotifyHeader& header) {
    // Null for notifications that are not about sorting; those go on to the base class.
    const ListHeaderSortNotify* sort = AsSortNotify(header);
    // The header reports first and the list repeats it: one sort. Only the
    // number and the name pick the order.
    if (!sort || id != IDC_OKOPPLADE_HEADER) return CBokslutBaseDialog::OnNotify(id, header);
    OnHeaderClick(sort->column);
    return 1;
}

void COKoppladeDlg::OnHeaderClick(int column) {
    // The column index is used directly as the order: a click on column 1 sorts by name, while
    // columns 2 to 6 leave the order as it is.
    if (column == kOrderNumber || column == kOrderName) SetOrder(column);
}

// A null account list is accepted: OnInitDialog then ends the dialog with IDCANCEL.
void ShowOKoppladeDlg(CKontoHanterare* accounts, int companyId) {
    COKoppladeDlg dialog(accounts, companyId, QApplication::activeWindow());
    (void)dialog.DoModal();  // the dialog stores its one flag itself
}
