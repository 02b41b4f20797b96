/*
 * Selects vouchers for the trace printout and turns them into lines of tab-separated fields.
 * CollectTraceVerifs gives the order, MatchVerif tests a voucher against the company, column and
 * row filters, and CTraceBlock::Build makes the lines and the sum for one voucher. The filter
 * choices come from CollectTraceFilters, which FillTraceFilters puts into the combos. Filters are
 * compared as shown texts, apart from the company in MatchVerif, which goes by id.
 */
#include "worksheets/trace/TraceBlock.h"

#include <array>

#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "model/documents/VerifPost.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/text/QtText.h"

namespace {

// The columns stand in the order of the fields in TraceLineText, so one index serves both. The
// ranges follow on each other without gaps or overlaps from 0 to 100.
constexpr std::array<TraceColumn, 6> kTraceColumns{{
    {0, 5, false},    // Nr
    {6, 30, false},   // Beskrivning
    {31, 55, false},  // Tablårad
    {56, 70, true},   // Debet
    {71, 85, true},   // Kredit
    {86, 100, false}, // Företag
}};

// The voucher of a worksheet that no longer exists is shown under this name.
constexpr const char* kGoneWorksheet = "Blankett";

// An amount of a trace line: empty for zero.
CString TraceAmountText(const CNum& amount) {
    // An invalid amount is not taken for zero, whatever m_Value holds; it goes on to Format.
    if (!amount.IsInvalid() && amount.m_Value == 0) return CString();
    return amount.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess);
}

// The six fields, each followed by a tab.
CString TraceLineText(const CString& nr, const CString& text, const CString& rad, const CString& debet,
                      const CString& kredit, const CString& company) {
    return nr + "\t" + text + "\t" + rad + "\t" + debet + "\t" + kredit + "\t" + company + "\t";
}

}  // namespace

// An empty text and the "all" entry both mean that there is no filter.
bool IsTraceAll(const CString& text) { return text.IsEmpty() || text.CompareNoCase(kTraceAll) == 0; }

std::span<const TraceColumn> TraceColumns() { return kTraceColumns; }

// For fields a and b, each followed by a tab, index 1 starts at position 2, finds the tab at 3 and
// returns b. An index past the last field, or a negative one, gives an empty text.
CString TraceField(const CString& line, int index) {
    int pos = 0;
    for (int i = 0;; ++i) {
        const int tab = line.Find('\t', pos);
        if (i == index) return tab < 0 ? line.Mid(pos) : line.Mid(pos, tab - pos);
        if (tab < 0) return CString();
        pos = tab + 1;
    }
}

CString TraceColumnHeading(const CSamtrakData& group, int category) {
    const CKolumnHanterare& table = group.m_KolumnHanterare;
    switch (category) {
    case CElimineringTypInfo::kForvElim: return table.m_ForvElim.GetHeading();
    case CElimineringTypInfo::kIntMellanhav: return table.m_IntMellanhav.GetHeading();
    case CElimineringTypInfo::kSamtrakjust: return table.m_Samtrakjust.GetHeading();
    default: return CString();
    }
}

// Returns positions in the voucher list, grouped by category 0, 1 and 2 and in list order within
// each. Categories 1, 0, 1 give the positions 1, 0, 2. Vouchers of other categories are left out.
std::vector<int> CollectTraceVerifs(const CSamtrakData& group) {
    const CVerifLista& list = group.m_DocHant.GetVerifLista();
    const CElimTypInfoHandler& types = group.GetElimTypes();
    std::vector<int> categories(static_cast<size_t>(list.GetSize()));
    for (int i = 0; i < list.GetSize(); ++i) categories[static_cast<size_t>(i)] = types.GetKategori(list.GetAt(i)->m_nElimTyp);
    std::vector<int> indices;
    for (int category = 0; category < 3; ++category) {
        for (int i = 0; i < list.GetSize(); ++i)
            if (categories[static_cast<size_t>(i)] == category) indices.push_back(i);
    }
    return indices;
}

// All three filters must agree. A company id of -1 means no company filter, and the column heading
// has to match exactly, case included. Without a group nothing matches.
bool MatchVerif(const CVerifPost& post, int companyId, const CString& column, const CString& row) {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return false;
    if (companyId != -1 && !post.HasBolag(companyId)) return false;
    if (!IsTraceAll(column) && TraceColumnHeading(*group, group->GetElimTypes().GetKategori(post.m_nElimTyp)) != column)
        return false;
    if (!IsTraceAll(row) && !post.HasRadID(group->m_KolumnHanterare.FindRadIdByText(row))) return false;
    return true;
}

// The first entry equal apart from case is selected, and the combo gets the list's own spelling.
// Without a match the combo is left as it was.
bool SelectTraceFilter(CPCombo& combo, const CString& text) {
    for (int i = 0; i < combo.count(); ++i) {
        const CString item = FromQString(combo.itemText(i));
        if (item.CompareNoCase(text) != 0) continue;
        combo.SetText(item);
        combo.setCurrentIndex(i);
        return true;
    }
    return false;
}

// The "all" entry comes first in each list, even when there is no group, and its key -1 is the
// value MatchVerif reads as no company filter.
void CollectTraceFilters(std::vector<CTracePrintouts::Entry>& companies, std::vector<CTracePrintouts::Entry>& columns,
                         std::vector<CTracePrintouts::Entry>& rows) {
    companies.assign(1, {kTraceAll, -1});
    columns.assign(1, {kTraceAll, -1});
    rows.assign(1, {kTraceAll, -1});
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    const CBolagHanterare& list = group->m_BolagHanterare;
    const CBolag* parent = list.GetModerBolag();
    for (int i = 0; parent && i < list.GetSize(); ++i) {
        const CBolag* each = list.GetAt(i);
        // The parent itself and the companies directly below it are listed; a subsidiary's own
        // subsidiaries are not.
        if (each == parent || each->m_nModerID == parent->m_nID) companies.push_back({each->m_strNamn, each->m_nID});
    }
    for (int category = 0; category < 3; ++category) columns.push_back({TraceColumnHeading(*group, category), category});
    // The row titles as the group table's row combo lists them.
    struct RowTitles {
        // FillRadCombo gets this in place of a combo: its AddString collects the titles in the
        // vector. Rows are found by title, so they have no key of their own.
        std::vector<CTracePrintouts::Entry>& rows;
        void AddString(const CString& title) { rows.push_back({title, -1}); }
    } titles{rows};
    group->m_KolumnHanterare.FillRadCombo(titles);
}

void FillTraceFilters(CPCombo& company, CPCombo& column, CPCombo& row) {
    // With no entry selected, the text the combo holds is kept instead, so a filter set before the
    // lists were filled is not lost.
    const auto keep = [](CPCombo& combo) {
        return combo.currentIndex() >= 0 ? FromQString(combo.currentText()) : combo.GetValueTextHeld();
    };
    // The three texts must be read before ResetContent empties the combos.
    const CString companyText = keep(company);
    const CString columnText = keep(column);
    const CString rowText = keep(row);
    for (CPCombo* combo : {&company, &column, &row}) combo->ResetContent(false);

    std::vector<CTracePrintouts::Entry> entries[3];
    CollectTraceFilters(entries[0], entries[1], entries[2]);
    for (const CTracePrintouts::Entry& entry : entries[0]) (void)company.AddStringKey(entry.text, entry.data);
    for (const CTracePrintouts::Entry& entry : entries[1]) (void)column.AddStringKey(entry.text, entry.data);
    for (const CTracePrintouts::Entry& entry : entries[2]) (void)row.AddString(entry.text);
    for (const auto& [combo, text] : {std::pair<CPCombo*, CString>{&company, companyText}, {&column, columnText},
                                      {&row, rowText}}) {
        // A text that is missing from the new list is not selected again.
        if (!text.IsEmpty()) (void)SelectTraceFilter(*combo, text);
    }
}

void CTraceBlock::Clear() {
    m_lines.clear();
    m_nDocId = -1;
    m_sum = CNum0();
}

// Clears first, so a block can be built again for another voucher; without a group it stays empty.
// With showAll, rows outside the filters are listed too, but they are neither marked nor added to
// the sum.
void CTraceBlock::Build(const CVerifPost& post, const CString& row, const CString& company, bool showAll) {
    Clear();
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    const CString rowFilter = IsTraceAll(row) ? CString() : row;
    const CString companyFilter = IsTraceAll(company) ? CString() : company;
    const bool filterSet = !rowFilter.IsEmpty() || !companyFilter.IsEmpty();

    // The header line names the voucher, or the worksheet that owns it.
    CString nr = post.m_strNummer;
    CString text = post.m_strText;
    m_nDocId = post.m_nID;
    // The document id becomes the worksheet's even when no worksheet is found. The owner counts
    // only if it is another document than the voucher and its type is kTypBilDB or higher;
    // otherwise the number gives way to kGoneWorksheet and the voucher's own text stays.
    if (post.m_nWorksheetID != -1) {
        m_nDocId = post.m_nWorksheetID;
        const CDocTempl* owner = group->m_DocHant.FindTempl(post.m_nWorksheetID);
        if (owner && owner != &post && owner->GetTyp() >= CDocTempl::kTypBilDB) {
            nr = owner->GetNummer();
            text = owner->GetNamn();
        } else {
            nr = kGoneWorksheet;
        }
    }
    m_lines.push_back({TraceLineText(nr, text, CString(), CString(), CString(), CString()), false});

    for (int i = 0; i < post.GetRowCount(); ++i) {
        const CVerifRad& rad = *post.GetRad(i);
        // A row without a code is neither shown nor summed, even with showAll.
        if (rad.m_strRadID.IsEmpty()) continue;
        CString title;
        (void)group->m_KolumnHanterare.GetRadText(rad.m_strRadID, title);  // an unknown code shows no title
        const CString name = group->m_BolagHanterare.GetBolagNamn(rad.m_nBolagID);
        // The row filter is compared with the title, so a row with an unknown code, whose title is
        // empty, matches only when no row filter is set.
        const bool matches = (rowFilter.IsEmpty() || rowFilter.CompareNoCase(title) == 0) &&
                             (companyFilter.IsEmpty() || companyFilter.CompareNoCase(name) == 0);
        if (!matches && !showAll) continue;
        // The number and text fields stay empty, as the header line has them. The flag needs a
        // filter to be set: without one all rows match, and marking them would single out nothing.
        m_lines.push_back({TraceLineText(CString(), CString(), title, TraceAmountText(rad.GetDebet()),
                                         TraceAmountText(rad.GetKredit()), name),
                           filterSet && matches});
        if (matches) m_sum.Add(rad.GetSaldo(), m_sum);
    }
}
