/*
 * Keeps an account mapping as a vector of rows and serves it to the grid, the printout and the
 * saved mapping table. LoadKonton builds the rows, cell edits and applied tables change them, and
 * SaveKonton writes them into an account list. The grid speaks in visible indexes, which RowAt
 * translates through m_visible, so m_visible must be rebuilt whenever rows are added, removed or
 * replaced. Before the first rebuild the two kinds of index are the same. The D row of a split
 * account stands directly before its K row, and loading, applying, editing and saving all depend
 * on that order.
 */
#include "import/mapping/KopplaKontoData.h"

#include <cstdlib>

#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/Date.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "import/mapping/MappingFolder.h"
#include "model/accounts/KontoHanterare.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/services/Baskontoplan.h"
#include "shell/print/PrintProviders.h"

namespace {

// The program's name as the tables it saves carry it.
constexpr unsigned kProgramNameId = 57344;

// An invalid amount counts as no balance, whatever its m_Value holds.
bool HasNonZeroBalance(const CNum& amount) { return amount.IsValid() && amount.m_Value != 0; }

// The name of a base account in the open group's base-account lookup; empty
// without a group or for a number the plan lacks.
CString BaskontoNamn(int baskonto, int planTyp) {
    CSamtrakData* group = GetSamtrakData();
    return group ? group->m_BasKontoUppslag.GetText(baskonto, planTyp) : CString();
}

class CLinkingTableProvider final : public CLinkingTablePrintouts {
public:
    // Builds a new table on each call and hands its ownership to the caller. Null means that no
    // group is open or that it has no company with this id.
    std::unique_ptr<CPrintData> MakePrintout(int companyId) override {
        CSamtrakData* group = GetSamtrakData();
        CBolag* company = group ? group->m_BolagHanterare.FindBolag(companyId) : nullptr;
        if (!company) return nullptr;
        auto table = std::make_unique<CKopplaKontoData>();
        // Must precede LoadKonton, which looks for mapping entries in this company first.
        table->SetBolag(company);
        table->SetPrintMode(true);
        (void)table->LoadKonton(&company->m_KontoHanterare);
        table->FilterRows(true);
        return table;
    }
};

}  // namespace

// The provider holds no table of its own, so one shared instance can serve every print job.
void InstallLinkingTablePrintouts() { PrintoutProviders().linkingTables = std::make_shared<CLinkingTableProvider>(); }

CKopplaKontoData::CKopplaKontoData() = default;

// Loading and saving ------------------------------------------------------------------

bool CKopplaKontoData::LoadKonton(const CKontoHanterare* list) {
    // Without a list the rows loaded earlier stay as they are.
    if (!list) return false;
    m_rows.clear();
    m_nPlanTyp = list->m_nKontoplanTyp;
    m_bPeriodSaldo = list->m_bPeriodSaldo;
    m_bKopplingsOption = list->m_bKopplingsOption;
    bool fromCompany = false;
    for (const CKonto& konto : list->GetKonton()) {
        const CKontoKoppling* entry = m_pBolag ? m_pBolag->m_KontoHanterare.FindKoppling(konto.m_nKontoNr) : nullptr;
        if (entry) fromCompany = true;
        else entry = list->FindKoppling(konto.m_nKontoNr);
        CKontoplanKontoInfo row;
        row.m_nKonto = entry ? entry->m_nKontoNr : konto.m_nKontoNr;
        row.m_strNamn = konto.GetNamn();
        row.m_nBaskonto = entry ? entry->m_nBaskonto : -1;
        row.m_nKreditBaskonto = entry ? entry->m_nKreditBaskonto : -1;
        // A split account is pushed twice from the same variable, so both rows carry the full
        // pair. Account 1630 with base account 1630 and credit account 2510 becomes a D row and
        // then a K row, each holding 1630 and 2510 and differing only in their flags.
        if (row.m_nKreditBaskonto > 0) {
            row.m_bD = true;
            m_rows.push_back(row);
            row.m_bD = false;
            row.m_bK = true;
        }
        m_rows.push_back(row);
    }
    // The old indexes in m_visible refer to the former rows and could point past the end of the
    // new ones.
    if (m_bVisibleBuilt) RebuildVisibleRows();
    return fromCompany;
}

void CKopplaKontoData::SaveKonton(CKontoHanterare* list) const {
    if (!list) return;
    list->m_nKontoplanTyp = m_nPlanTyp;
    list->m_bPeriodSaldo = m_bPeriodSaldo;
    list->m_bKopplingsOption = m_bKopplingsOption;
    // The SRU codes come from the files the accounts were imported from and
    // are not shown here: an entry keeps those it had.
    const CKontoMap previous = list->GetKopplingar();
    // The entries can be cleared here only because previous is a copy; the lookups in the loop
    // still need the old ones.
    list->GetKopplingar().clear();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const CKontoplanKontoInfo& row = m_rows[i];
        CKontoKoppling entry;
        // Starting from the old entry carries over what the rows do not hold. A number that had no
        // entry starts from a default one.
        if (const CKontoKoppling* kept = previous.Find(row.m_nKonto)) entry = *kept;
        entry.m_nKontoNr = row.m_nKonto;
        entry.m_nBaskonto = row.m_nBaskonto;
        // Equal accounts on both sides are no split: base account 1910 with credit account 1910 is
        // stored with -1, and loading that entry gives a single row.
        entry.m_nKreditBaskonto = row.m_nKreditBaskonto == row.m_nBaskonto ? -1 : row.m_nKreditBaskonto;
        list->GetKopplingar()[row.m_nKonto] = entry;
        // A row whose account the list lacks still leaves a mapping entry; only its name has
        // nowhere to go.
        if (CKonto* konto = list->FindKonto(row.m_nKonto)) konto->SetNamn(row.m_strNamn.view());
        // Steps over the K row, whose number would otherwise overwrite the entry just stored. The
        // D row is the one to read: SetCellText copies a credit edit back to it, while an edited
        // base account is not copied to the K row.
        if (row.m_bD) ++i;
    }
}

// Visible rows --------------------------------------------------------------------------

void CKopplaKontoData::SetDialog(CKopplaKontoDialog* dialog) {
    m_pDialog = dialog;
    FilterRows(!dialog || dialog->ShowsAllAccounts());
}

// Asks the company's own accounts and not the loaded list, so an imported account that the company
// lacks counts as unused. Without a company every account does, and the filtered table is empty.
bool CKopplaKontoData::IsUsedAccount(int kontoNr) const {
    if (!m_pBolag) return false;
    const CKonto* konto = m_pBolag->m_KontoHanterare.FindKonto(kontoNr);
    return konto && (HasNonZeroBalance(konto->GetSaldo()) || HasNonZeroBalance(konto->GetFgSaldo()));
}

// Collects indexes into m_rows in row order. The two rows of a split account have the same number,
// so they are shown or hidden together.
void CKopplaKontoData::RebuildVisibleRows() {
    m_visible.clear();
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i)
        if (m_bShowAll || IsUsedAccount(m_rows[static_cast<size_t>(i)].m_nKonto)) m_visible.push_back(i);
    m_bVisibleBuilt = true;
}

void CKopplaKontoData::FilterRows(bool all) {
    int currentRow = -1;
    int currentColumn = -1;
    const bool remembered = m_grid && m_grid->GetCurrentCell(currentRow, currentColumn);
    // The text must be read before the rebuild, after which the same visible index may mean
    // another account.
    const CString currentText = remembered ? GetCellText(currentRow, 0) : CString();

    m_bShowAll = all;
    RebuildVisibleRows();

    if (!m_grid) return;
    if (remembered) {
        // The first visible row is the fallback when the account is now hidden. D and K rows have
        // the same text in column 0, so a cursor that stood on a K row moves to its D row.
        int found = 0;
        for (int r = 0; r < GetRowCount(); ++r) {
            if (GetCellText(r, 0).CompareNoCase(currentText) == 0) {
                found = r;
                break;
            }
        }
        m_grid->SetCurrentCell(found, currentColumn);
    } else {
        m_grid->SetCurrentCell(0, 0);
    }
    m_grid->Invalidate();
}

int CKopplaKontoData::GetVisibleIndex(int row) const {
    if (!m_bVisibleBuilt) return row;
    for (size_t i = 0; i < m_visible.size(); ++i)
        if (m_visible[i] == row) return static_cast<int>(i);
    return -1;
}

void CKopplaKontoData::SetRows(std::vector<CKontoplanKontoInfo> rows) {
    m_rows = std::move(rows);
    if (m_bVisibleBuilt) RebuildVisibleRows();
}

// The single translation from a visible index to an index into m_rows. With m_visible holding 0, 3
// and 4, visible index 1 gives row 3 and visible index 3 gives -1, so callers must test for a
// negative result before using it.
int CKopplaKontoData::RowAt(int r) const {
    if (!m_bVisibleBuilt) return r >= 0 && r < static_cast<int>(m_rows.size()) ? r : -1;
    return r >= 0 && r < static_cast<int>(m_visible.size()) ? m_visible[static_cast<size_t>(r)] : -1;
}

// Applying and saving tables ----------------------------------------------------------------

void CKopplaKontoData::ApplyTableText(const CString& table) {
    CPXMLReader reader;
    (void)reader.Load(table);
    ApplyTable(reader.Document());
}

void CKopplaKontoData::ApplyTable(const CPXmlNode& table) {
    CBaskontoplan plan(true, 0);
    plan.ReadKopplade(table);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        CKontoplanKontoInfo& row = m_rows[i];
        int sru = 0;
        int sru2 = 0;
        CString name;
        // The lookup also returns SRU codes, but the rows have no place for them and they are
        // dropped here.
        const int baskonto = plan.GetKopplingInfo(row.m_nKonto, sru, sru2, name);
        // An account that the table does not map keeps its name, its base accounts and its split.
        if (baskonto < 1) continue;
        // The old K row is removed because a new one is made from the D row below; otherwise the
        // account would end up with two. The reference is taken anew after the erase.
        if (row.m_bD && i + 1 < m_rows.size() && m_rows[i + 1].m_bK) m_rows.erase(m_rows.begin() + static_cast<long>(i) + 1);
        CKontoplanKontoInfo& mapped = m_rows[i];
        const int kredit = plan.GetBaseIdK(mapped.m_nKonto);
        // A table without a credit account does not undo a split. If a row split on 1630 and 2510
        // meets a table that gives only 1650, it becomes a D row for 1650 and a K row for 2510.
        if (kredit > 0) {
            mapped.m_nKreditBaskonto = kredit;
            mapped.m_bD = true;
        }
        mapped.m_strNamn = name;
        mapped.m_nBaskonto = baskonto;
        if (mapped.m_bD) {
            CKontoplanKontoInfo k = mapped;
            k.m_bD = false;
            k.m_bK = true;
            // The insert may move the whole vector, so neither row nor mapped may be used after
            // it. The extra step of i passes the new K row, which would otherwise be looked up and
            // possibly split again.
            m_rows.insert(m_rows.begin() + static_cast<long>(i) + 1, k);
            ++i;
        }
    }
    if (m_bVisibleBuilt) RebuildVisibleRows();
}

// Attributes have to be added between StartElement and CloseStartTag, while the start tag is still
// open. The result is the writer's whole buffer, so the writer should be empty when it is passed
// in.
CString CKopplaKontoData::WriteMappingTable(CPXmlWriter& w) const {
    w.Append("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>");
    w.StartElement("Accounting");
    w.CloseStartTag();
    w.StartElement("Accounts");
    // The keyword follows the company's chart type and not m_nPlanTyp, which LoadKonton took from
    // the list; without a company it is the keyword for type 0.
    w.AddAttribute("chartOfAccountsType",
                   GetKontoplanKeyword(m_pBolag ? m_pBolag->m_KontoHanterare.m_nKontoplanTyp : 0));
    w.AddAttribute("savedBy", LoadResString(kProgramNameId));
    w.AddAttribute("savedOn", CPDate(CPDate::kToday));
    w.AddAttribute("companyName", m_pBolag ? m_pBolag->m_strNamn : CString());
    w.AddAttribute("organizationalNumber", m_pBolag ? m_pBolag->m_strOrgNr : CString());
    w.CloseStartTag();
    for (const CKontoplanKontoInfo& row : m_rows) {
        // A K row is covered by its D row.
        if (row.m_bK) continue;
        w.StartElement("Account");
        w.CloseStartTag();
        w.AddElement("Id", row.m_nKonto);
        w.AddElement("Name", row.m_strNamn);
        // An unmapped account is still listed, with Id and Name only. A split one gets BaseId and
        // BaseIdK in the same element, which is why its K row can be passed over.
        if (row.m_nBaskonto > 0) {
            w.AddElement("BaseId", row.m_nBaskonto);
            if (row.m_bD) w.AddElement("BaseIdK", row.m_nKreditBaskonto);
        }
        w.EndElement("Account");
    }
    w.EndElement("Accounts");
    w.EndElement("Accounting");
    return w.buffer;
}

bool CKopplaKontoData::SaveMappingTable() {
    if (!m_pBolag) return true;
    CPXmlWriter writer;
    const CString table = WriteMappingTable(writer);
    const CSamtrakData* group = GetSamtrakData();
    // Without an open group the table is saved under an empty period.
    const CString period = group ? MappingTablePeriod(group->m_RakStart, group->m_RakSlut) : CString();
    // The date tells when the table was last saved: a save the component
    // refused (and has shown) leaves it.
    if (SparaKopplingstabell(GetCompanyMappingTableFolder(m_pBolag), m_pBolag->m_strOrgNr, period, table))
        m_pBolag->m_KopplingsDatum.SetToday();
    return true;
}

// Printing -------------------------------------------------------------------------------------

int CKopplaKontoData::Print(int param) {
    // Each company's table starts on a page of its own unless it is the
    // first thing on the page.
    KeepLines(100);
    return CPGridData::Print(param);
}

void CKopplaKontoData::PrintKopplingHeader(int pageInSection) {
    if (const CSamtrakData* group = GetSamtrakData()) {
        group->PrintHeader(this, "Kopplingstabell", pageInSection, 0, m_pBolag ? m_pBolag->m_strNamn : CString(),
                           m_pBolag ? m_pBolag->m_strOrgNr : CString(), false);
    }
    NewLine(200);
}

int CKopplaKontoData::PrintPageHeader(void*, int pageInSection) {
    if (m_busy) return 1;
    PrintKopplingHeader(pageInSection);
    return 1;
}

int CKopplaKontoData::PrintPageHeaderInt(int, int pageInSection) {
    if (m_busy) return 1;
    PrintKopplingHeader(pageInSection);
    return 1;
}

// Cells --------------------------------------------------------------------------------------------

int CKopplaKontoData::GetRowCount() {
    return static_cast<int>(m_bVisibleBuilt ? m_visible.size() : m_rows.size());
}

CString CKopplaKontoData::GetCellText(int r, int c) {
    int index = RowAt(r);
    // An index outside the visible rows falls back on the first row, so the text is empty for that
    // reason only when the table has no rows.
    if (index < 0) index = m_rows.empty() ? -1 : 0;
    if (index < 0) return CString();
    const CKontoplanKontoInfo& row = m_rows[static_cast<size_t>(index)];
    switch (c) {
    case 0: return FormatString("%d %s", row.m_nKonto, row.m_strNamn);
    case 1: return row.m_bD ? "D" : row.m_bK ? "K" : "";
    case 2: {
        // Each side of a split account shows its own half of the pair. Values below 1, such as the
        // -1 of an unmapped account, show as a blank cell.
        const int baskonto = row.m_bK ? row.m_nKreditBaskonto : row.m_nBaskonto;
        if (baskonto < 1) return CString();
        return FormatString("%d %s", baskonto, BaskontoNamn(baskonto, m_nPlanTyp));
    }
    default: return CString();
    }
}

bool CKopplaKontoData::SetCellText(int r, int c, const CString& text) {
    const int index = RowAt(r);
    if (c != 2 || index < 0 || !m_pBolag) return false;
    // A typed number and a chosen entry "number name" alike.
    const CString typed = text.SpanExcluding(" ");
    // Reads at most four characters of what stands before the first space, so "1910" and "1910
    // name" both give 1910. Text that does not start with a number gives 0.
    const int number = std::atoi(typed.Left(4));
    if (BaskontoNamn(number, m_pBolag->m_KontoHanterare.m_nKontoplanTyp).IsEmpty()) {
        // Not dropped without a word: the dialog tells the user.
        if (m_pDialog && !typed.IsEmpty()) m_pDialog->RefuseBaskonto(r, typed);
        return false;
    }
    CKontoplanKontoInfo& row = m_rows[static_cast<size_t>(index)];
    int& target = row.m_bK ? row.m_nKreditBaskonto : row.m_nBaskonto;
    // Choosing the account already in force is no change, so the dialog is not marked as modified.
    if (number == target) return false;
    target = number;
    // The D row must follow, since SaveKonton and WriteMappingTable take the credit account from
    // there and pass over the K row.
    if (row.m_bK && index > 0 && m_rows[static_cast<size_t>(index) - 1].m_bD)
        m_rows[static_cast<size_t>(index) - 1].m_nKreditBaskonto = number;
    if (m_pDialog) {
        m_pDialog->SetMappingModified();
        m_pDialog->RefreshStatusTexts();
    }
    return true;
}

CString CKopplaKontoData::GetColumnTitle(int c) {
    switch (c) {
    case 0: return "Konto";
    case 1: return "D/K";
    case 2: return "Baskonto";
    default: return CString();
    }
}

int CKopplaKontoData::GetColumnPercent(int c) {
    static constexpr int kPercent[] = {46, 7, 47};
    return c >= 0 && c < 3 ? kPercent[c] : 0;
}

// Look ---------------------------------------------------------------------------------------------

COLORREF CKopplaKontoData::GetCellTextColor(int r, int c) {
    const int index = RowAt(r);
    if (index >= 0 && (m_rows[static_cast<size_t>(index)].m_bD || m_rows[static_cast<size_t>(index)].m_bK))
        return kDelradColor;
    return CPGridData::GetCellTextColor(r, c);
}

COLORREF CKopplaKontoData::GetRowBackColor(int r, int c) {
    // Cells in error and the current row keep the grid's colours; the other
    // read-only cells stand on the dialog's background.
    if (IsCellInError(r, c) || IsCurrentRow(r)) return CPGridData::GetRowBackColor(r, c);
    const COLORREF back = m_pDialog ? m_pDialog->GetBackgroundColor() : kDefaultDialogColor;
    // kDefaultDialogColor serves as a marker for "no colour of its own" and is exchanged for the
    // real default background. A table without a dialog takes the same way.
    return back == kDefaultDialogColor ? CPDialog::GetDefaultDialogBackColor() : back;
}

bool CKopplaKontoData::GetSelectionColors(COLORREF& textFocus, COLORREF& backEditableFocus,
                                          COLORREF& backReadOnlyFocus, COLORREF& textNoFocus, COLORREF& backNoFocus) {
    textFocus = 0;
    backEditableFocus = GetPColor().GetColor(PCOLOR_INPUTBACK);
    backReadOnlyFocus = backEditableFocus;
    textNoFocus = 0;
    backNoFocus = PRGB(192, 192, 192);
    return true;
}

int CKopplaKontoData::GetRowHeight(int r) { return m_bPrintMode ? 100 : -1; }

// On screen every row is one and a half times the grid's standard height.
int CKopplaKontoData::GetRowHeightPercent() { return m_bPrintMode ? 100 : 150; }

// Only the base-account column can be edited, so it alone gets the drop-down list.
int CKopplaKontoData::GetCellControlId(int r, int c) { return c == 2 ? kBaskontoListControl : kGridEdit; }
