/*
 * Keeps the balance rows in one array of two sections, takes edits from the grid and computes
 * closing balances. SetCellText puts an edit into a row; a following Recalc moves result amounts,
 * sorts where needed and calls CalcUB. Neighbouring rows with the same code form a run, whose
 * closing balance stands only on its last row, so SetGroupFlags must have set the run marks before
 * CalcUB reads them. Array index, data row (index + 2) and grid row (data row + 1) are separate
 * numberings. AddVerifRader and CopyTo read the closing balances and therefore need a finished
 * recalculation.
 */
#include "worksheets/elimdb/ElimDbBRData.h"

#include <algorithm>

#include "gridprint/gridwnd/Grid2.h"
#include "model/company/Bolag.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifPost.h"
#include "platform/ScopedValue.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/elimdb/BilDBTempl.h"
#include "worksheets/elimdb/ElimDbRadList.h"

namespace {

// Set while the balance part of any worksheet of this type is being
// recalculated: the grid refreshes a recalculation causes must not start
// another one.
bool g_elimDbRecalcRunning = false;

// The rows of a new balance part and their kinds.
struct ElimDbDefaultRow {
    const char* code;
    int typ;
};
// The order matters. The shares row must come first, since SortRows never moves index 0, and each
// kind must stand together, since EnsureEntryRows puts an entry row after the last row of a kind.
// With the two entry rows a new part has 14 rows: the shares at 0, values at 1-7, an entry row at
// 8, equity at 9-12 and an entry row at 13.
constexpr ElimDbDefaultRow kElimDbDefaultRows[] = {
    {"ATF1", CElimDbBRRad::kAktier},       {"ATI4", CElimDbBRRad::kOverUnder},
    {"ATM1", CElimDbBRRad::kOverUnder},    {"ATM4", CElimDbBRRad::kOverUnder},
    {"ATM5", CElimDbBRRad::kOverUnder},    {"ATF8", CElimDbBRRad::kOverUnder},
    {"Avs4", CElimDbBRRad::kOverUnder},    {"Avs5", CElimDbBRRad::kOverUnder},
    {"EKB4", CElimDbBRRad::kEgetKapital},  {"EKBR3", CElimDbBRRad::kEgetKapital},
    {"EKFR1", CElimDbBRRad::kEgetKapital}, {"EKFÅR", CElimDbBRRad::kEgetKapital},
};

// The equity rows "Hämta eget kapital" fetches, in this order.
constexpr const char* kElimDbFetchCodes[] = {"EKB4",  "EKBR1", "EKBR2", "EKBR3", "EKBR4", "EKBR5", "EKFR1",
                                             "EKFR2", "EKFR3", "EKFR4", "EKFR5", "EKFR6", "EKFR7", "EKFÅR"};

// An empty text belongs to a cell that GetCoveredCells joins with the cell to its left, so
// "Ingående balans" spans its debit and credit columns.
const char* const kElimDbBRHeadings[CElimDbBRData::kKolumner] = {
    "ELIMINERINGAR I BALANSRÄKNINGEN", "", "Ingående balans", "", "Justering", "", "Utgående balans", "", "Fotnot"};

// The mark after the name of a restricted (" *)") or free (" **)") equity
// row; footnotes 59769 explain them.
const char* ElimDbNameMark(const CString& code) {
    for (const char* c : {"EKBR1", "EKBR2", "EKBR3", "EKBR4", "EKBR5"})
        if (code == c) return " *)";
    for (const char* c : {"EKFR1", "EKFR2", "EKFR3", "EKFR4", "EKFR5", "EKFR6", "EKFR7", "EKFÅR"})
        if (code == c) return " **)";
    // Codes in neither list, such as "EKB4" and "ATF1", carry no mark.
    return "";
}

// The closing balance of a net: a positive net is a closing debit, a
// negative one a closing credit (its negation); 0 leaves both empty; an
// invalid net shows as an invalid closing credit.
void ElimDbSetUB(CElimDbBRRad& rad, const CNum0E& netto) {
    // Both sides are emptied first, so a row that changes sign never keeps its old side.
    rad.m_UBDebet.SetEmpty();
    rad.m_UBKredit.SetEmpty();
    if (netto.IsValid() && netto.m_Value > 0) {
        rad.m_UBDebet = netto;
    } else if (!(netto.IsValid() && netto.m_Value == 0)) {
        CNum::Negate(netto, rad.m_UBKredit);
    }
}

// An amount as an adjustment: not negative (or invalid) a credit, negative
// a debit of its negation.
void ElimDbSetJustering(CElimDbBRRad& rad, const CNum& amount) {
    rad.m_JustDebet.SetEmpty();
    rad.m_JustKredit.SetEmpty();
    // 300 becomes an adjustment credit of 300, -300 an adjustment debit of 300.
    if (amount.IsValid() && amount.m_Value < 0) {
        CNum::Negate(amount, rad.m_JustDebet);
    } else {
        rad.m_JustKredit.CopyFrom(amount);
    }
}

}  // namespace

// The total row lives outside m_Rader, so row counts, sorting and the searches by kind or code
// never meet it; RadOfRow adds it for the grid.
CElimDbBRData::CElimDbBRData() {
    m_Total.m_strText = kTotalText;
    m_Total.m_nTyp = CElimDbBRRad::kTotal;
}

CElimDbBRData::~CElimDbBRData() = default;

// Null for an index outside the array. Callers pass data row - kRubrikRader unchecked and rely on
// this for heading and total rows.
CElimDbBRRad* CElimDbBRData::GetRad(int index) const {
    if (index < 0 || index >= GetRadCount()) return nullptr;
    return m_Rader[static_cast<size_t>(index)].get();
}

CElimDbBRRad& CElimDbBRData::AddRad() {
    m_Rader.push_back(std::make_unique<CElimDbBRRad>());
    return *m_Rader.back();
}

// The array owns the row from here on. Each row is its own heap object, so the returned reference
// and other row pointers survive insertion and sorting, while indexes do not.
CElimDbBRRad& CElimDbBRData::InsertRad(int index, std::unique_ptr<CElimDbBRRad> rad) {
    // Taken before the move below leaves the pointer empty.
    CElimDbBRRad& added = *rad;
    if (index < 0 || index > GetRadCount()) index = GetRadCount();
    m_Rader.insert(m_Rader.begin() + index, std::move(rad));
    return added;
}

// Compares addresses, not codes, because several rows of a run share one code.
int CElimDbBRData::IndexOf(const CElimDbBRRad* rad) const {
    for (int i = 0; i < GetRadCount(); ++i)
        if (m_Rader[static_cast<size_t>(i)].get() == rad) return i;
    return -1;
}

int CElimDbBRData::FindLastTyp(int typ) const {
    for (int i = GetRadCount() - 1; i >= 0; --i)
        if (m_Rader[static_cast<size_t>(i)]->m_nTyp == typ) return i;
    return -1;
}

// SplitResultRow acts only when this is 1, and SetResultAdjustment takes the second row when it is
// 2.
int CElimDbBRData::CountResultRows() const {
    return static_cast<int>(std::count_if(m_Rader.begin(), m_Rader.end(),
                                          [](const auto& rad) { return rad->m_strRadID == kResultatRadID; }));
}

CElimDbBRRad* CElimDbBRData::RadOfRow(int row) const {
    if (IsDataRow(row)) return GetRad(row - kRubrikRader);
    if (row == GetTotalRow()) return const_cast<CElimDbBRRad*>(&m_Total);
    return nullptr;
}

// Without an open dialog there is no owner, and the rows change without any layout work.
void CElimDbBRData::LayoutOwner() {
    if (m_pOwner) m_pOwner->RecalcLayout();
}

void CElimDbBRData::RedrawGrid() {
    if (m_grid) m_grid->Redraw();
}

// Rows and their order ----------------------------------------------------------------

void CElimDbBRData::SetDefaultRows() {
    m_Rader.clear();
    for (const ElimDbDefaultRow& row : kElimDbDefaultRows) {
        CElimDbBRRad& rad = AddRad();
        rad.m_strRadID = row.code;
        rad.m_nTyp = row.typ;
    }
    // The table holds no entry rows; this adds them and sets the boundary and the run marks.
    EnsureEntryRows();
}

// Must follow every insertion, removal or change of kind, because the boundary row and the run
// marks are derived from the array and go stale with it. When nothing is missing it only refreshes
// these.
void CElimDbBRData::EnsureEntryRows() {
    const int before = GetRadCount();
    if (FindLastTyp(CElimDbBRRad::kNyRadForsta) < 0) {
        // After the last over- or under-value row; never above the shares
        // row, whose name cell takes no input.
        int after = FindLastTyp(CElimDbBRRad::kOverUnder);
        if (after < 0) after = FindLastTyp(CElimDbBRRad::kAktier);
        auto entry = std::make_unique<CElimDbBRRad>();
        entry->m_nTyp = CElimDbBRRad::kNyRadForsta;
        InsertRad(after + 1, std::move(entry));
    }
    m_nFirstRow = kRubrikRader;
    const int forsta = FindLastTyp(CElimDbBRRad::kNyRadForsta);
    // Computed after the first entry row is in place. The equity entry row goes in below it and
    // cannot move it. In a new part the entry row has index 8, so the boundary is data row 10.
    m_nBoundaryRow = forsta + kRubrikRader;
    if (FindLastTyp(CElimDbBRRad::kNyRadEK) < 0) {
        int after = FindLastTyp(CElimDbBRRad::kEgetKapital);
        // Without equity rows the equity entry row comes straight after the first section's entry
        // row.
        if (after < 0) after = forsta;
        auto entry = std::make_unique<CElimDbBRRad>();
        entry->m_nTyp = CElimDbBRRad::kNyRadEK;
        InsertRad(after + 1, std::move(entry));
    }
    SetGroupFlags();
    RedrawGrid();
    // Only a changed number of rows needs a new layout; otherwise the redraw is enough.
    if (GetRadCount() != before) LayoutOwner();
}

// Only the section that holds the index is sorted, so a row never crosses the boundary. The shares
// row and both entry rows stay outside the sorted range. In a new part, index 10 sorts indexes
// 9-12 and index 0 sorts indexes 1-7.
void CElimDbBRData::SortRows(int index) {
    int forsta = FindLastTyp(CElimDbBRRad::kNyRadForsta);
    if (forsta < 0) {
        EnsureEntryRows();
        forsta = FindLastTyp(CElimDbBRRad::kNyRadForsta);
    }
    int from = 0;
    int to = 0;  // one past the last row sorted
    if (index <= forsta) {
        from = 1;
        to = forsta;
    } else {
        from = forsta + 1;
        to = GetRadCount() - 1;
    }
    if (from < to) {
        // The sort must be stable: of two "EKFÅR" rows, the one with the openings has to stay
        // before the one with the income statement's result.
        std::stable_sort(m_Rader.begin() + from, m_Rader.begin() + to, [](const auto& a, const auto& b) {
            return ElimDbRadPosition(a->m_strRadID) < ElimDbRadPosition(b->m_strRadID);
        });
    }
    SetGroupFlags();
    RedrawGrid();
}

// Each row starts as a run of its own; a row with the same code as the one above then joins it.
// Three equal rows get the marks first, neither, last. Only neighbours are compared, so equal
// codes must already stand together.
void CElimDbBRData::SetGroupFlags() {
    CElimDbBRRad* previous = nullptr;
    for (const auto& rad : m_Rader) {
        rad->m_bForsta = true;
        rad->m_bSista = true;
        if (previous && rad->m_strRadID == previous->m_strRadID) {
            rad->m_bForsta = false;
            previous->m_bSista = false;
        }
        previous = rad.get();
    }
}

// With ensure false the caller must know that the entry rows exist, because the new row is put
// before the last row, taken to be the equity entry row.
CElimDbBRRad& CElimDbBRData::AddEKRad(const char* code, bool ensure) {
    auto rad = std::make_unique<CElimDbBRRad>();
    rad->m_strRadID = code;
    rad->m_nTyp = CElimDbBRRad::kEgetKapital;
    CElimDbBRRad& added = InsertRad(std::max(GetRadCount() - 1, 0), std::move(rad));
    if (ensure) EnsureEntryRows();
    // The row is looked up by address because its index may have changed since it was inserted.
    SortRows(IndexOf(&added));
    LayoutOwner();
    return added;
}

// Computations ---------------------------------------------------------------------------

int CElimDbBRData::Recalc(int row, int col, const CElimDbRrRad& resultat) {
    if (g_elimDbRecalcRunning) return 0;
    // The guard is put back on every way out, so that a recalculation that
    // stops early never blocks the next one.
    const ScopedValue running(g_elimDbRecalcRunning, true);
    m_Total.ClearBelopp();
    CElimDbBRRad* changed = GetRad(row - kRubrikRader);
    if (!changed) return -1;
    if (changed->m_strRadID == kResultatRadID) {
        // The split must come before the transfer: TransferIBResult overwrites this row's
        // adjustment, and the income statement's result would be lost if it still stood there.
        if (col >= kUBForetag && col <= kIBKredit) SplitResultRow(IndexOf(changed), resultat);
        // Looks the index up again, since the split has inserted a row and sorted the section.
        if (col == kIBDebet || col == kIBKredit) TransferIBResult(IndexOf(changed));
    }
    // A newly chosen name can place the row in another run, so the order and the marks must be
    // settled before the closing balances.
    if (col == kRad) SortRows(IndexOf(changed));
    CalcUB();
    RedrawGrid();
    return -1;
}

// Walks the rows in array order and carries the net of a run from row to row. With an opening
// debit of 100 on the first row and an adjustment credit of 30 on the second, the first row shows
// no closing balance and the second shows a debit of 70.
void CElimDbBRData::CalcUB() {
    CNum0E carried;
    for (const auto& rad : m_Rader) {
        CNum0E debet;
        CNum0E kredit;
        CNum0E netto;
        carried.Add(rad->m_IBDebet, debet);
        debet.Add(rad->m_JustDebet, debet);
        rad->m_IBKredit.Add(rad->m_JustKredit, kredit);
        debet.Sub(kredit, netto);
        ElimDbSetUB(*rad, netto);
        if (rad->m_bSista) {
            // The next run starts from a valid zero, so that nothing of this run's balance reaches
            // it.
            carried = CNum0E();
            carried.m_State = CNum::kValid;
        } else {
            // A later row of the run will show the balance; leaving it here too would count it
            // twice in the totals and the voucher.
            rad->m_UBDebet.SetEmpty();
            rad->m_UBKredit.SetEmpty();
            carried = netto;
        }
    }
    // Summed in a second pass, when the closing balances inside runs have been blanked, so each
    // run enters the closing columns once. Debit and credit are added separately and not netted.
    m_Total.ClearBelopp();
    for (const auto& rad : m_Rader)
        for (int i = 0; i < CElimDbBRRad::kBeloppCount; ++i) (void)m_Total.GetBelopp(i).AddNonEmpty(rad->GetBelopp(i));
}

void CElimDbBRData::SplitResultRow(int index, const CElimDbRrRad& resultat) {
    CElimDbBRRad* rad = GetRad(index);
    // With two result rows the split has already been done; repeating it would keep adding rows.
    if (!rad || CountResultRows() != 1) return;
    // An adjustment that differs from the income statement's result is something else, such as a
    // reversed opening result, and stays where it is.
    if (!(rad->m_JustDebet == resultat.m_Debet) || !(rad->m_JustKredit == resultat.m_Kredit)) return;
    auto split = std::make_unique<CElimDbBRRad>();
    split->m_strRadID = rad->m_strRadID;
    // The footnote follows the result to the new row, and the old row is left free for the
    // company's balance and the openings.
    split->m_strFotnot = rad->m_strFotnot;
    split->m_nTyp = CElimDbBRRad::kEgetKapital;
    split->m_JustDebet = rad->m_JustDebet;
    split->m_JustKredit = rad->m_JustKredit;
    rad->m_JustDebet.SetEmpty();
    rad->m_JustKredit.SetEmpty();
    rad->m_strFotnot.Empty();
    CElimDbBRRad& added = InsertRad(std::max(GetRadCount() - 1, 0), std::move(split));
    EnsureEntryRows();
    SortRows(IndexOf(&added));
    LayoutOwner();
}

// Needs an "EKFÅR" row whose adjustment may be overwritten. An opening credit of 500 becomes an
// adjustment debit of 500 here, which brings the row to zero, and an adjustment credit of 500 on
// "EKFR1". Cleared openings clear both adjustments in the same way.
void CElimDbBRData::TransferIBResult(int index) {
    CElimDbBRRad* rad = GetRad(index);
    if (!rad) return;
    rad->m_JustKredit = rad->m_IBDebet;
    rad->m_JustDebet = rad->m_IBKredit;
    CElimDbBRRad* receiver = nullptr;
    // The row marked by an earlier transfer comes first, so that a changed opening replaces the
    // amount moved before and does not create a second one.
    for (int i = GetRadCount() - 1; i >= 0 && !receiver; --i)
        if (GetRad(i)->m_bResultatOverforing) receiver = GetRad(i);
    for (int i = GetRadCount() - 1; i >= 0 && !receiver; --i) {
        CElimDbBRRad* candidate = GetRad(i);
        // Only a row with both adjustment sides empty is taken, so an adjustment entered by hand
        // is not overwritten.
        if (candidate->m_strRadID == kBalanseratRadID && candidate->m_JustDebet.IsEmptyState() &&
            candidate->m_JustKredit.IsEmptyState())
            receiver = candidate;
    }
    if (!receiver) {
        auto made = std::make_unique<CElimDbBRRad>();
        made->m_strRadID = kBalanseratRadID;
        made->m_nTyp = CElimDbBRRad::kEgetKapital;
        made->m_bResultatOverforing = true;
        // The sides are crossed once more, so the receiver gets the opening result on its original
        // side.
        made->m_JustKredit = rad->m_JustDebet;
        made->m_JustDebet = rad->m_JustKredit;
        CElimDbBRRad& added = InsertRad(std::max(GetRadCount() - 1, 0), std::move(made));
        EnsureEntryRows();
        SortRows(IndexOf(&added));
        LayoutOwner();
        return;
    }
    receiver->m_JustKredit = rad->m_JustDebet;
    receiver->m_JustDebet = rad->m_JustKredit;
    // Marks the row so that the next transfer finds it even though its adjustment is now filled.
    receiver->m_bResultatOverforing = true;
}

// Picks the row by the number of "EKFÅR" rows: of two, the second, which SplitResultRow made;
// otherwise the first without a company balance and openings. If none fits, a new row is made, and
// the stable sort places it after the row that holds the openings.
void CElimDbBRData::SetResultAdjustment(const CNum& amount) {
    CElimDbBRRad* receiver = nullptr;
    if (CountResultRows() == 2) {
        int seen = 0;
        for (const auto& rad : m_Rader)
            if (rad->m_strRadID == kResultatRadID && ++seen == 2) receiver = rad.get();
    } else {
        for (const auto& rad : m_Rader) {
            if (rad->m_strRadID == kResultatRadID && rad->m_UBForetag.IsEmptyState() &&
                rad->m_IBDebet.IsEmptyState() && rad->m_IBKredit.IsEmptyState()) {
                receiver = rad.get();
                break;
            }
        }
    }
    if (!receiver) {
        auto made = std::make_unique<CElimDbBRRad>();
        made->m_strRadID = kResultatRadID;
        made->m_nTyp = CElimDbBRRad::kEgetKapital;
        ElimDbSetJustering(*made, amount);
        CElimDbBRRad& added = InsertRad(std::max(GetRadCount() - 1, 0), std::move(made));
        EnsureEntryRows();
        SortRows(IndexOf(&added));
        LayoutOwner();
        return;
    }
    ElimDbSetJustering(*receiver, amount);
}

void CElimDbBRData::FetchEgetKapital(const CBolag& bolag, const CNum6& andel) {
    // Emptied first, so that an equity code whose amount is now zero does not keep the amount of
    // an earlier fetch.
    for (const auto& rad : m_Rader)
        if (rad->m_nTyp == CElimDbBRRad::kEgetKapital) rad->m_UBForetag.SetEmpty();
    const CSamtrakData* group = GetSamtrakData();
    const CKolumnNum0& saldo = bolag.m_Kolumner.m_SaldoTillTabla;
    for (const char* code : kElimDbFetchCodes) {
        const int position = group ? group->m_KolumnHanterare.FindRadId(code) : -1;
        const bool held = position >= 0 && saldo.IsValidIndex(position);
        const CNum0 cell = held ? saldo.GetNum(position) : CNum0();
        const CNum0* amount = held ? &cell : nullptr;
        // A code that is in the group table but has no amount or a zero gets no new row. A code
        // the table lacks still gets its row below, but without an amount.
        if (position >= 0 && (!amount || ElimDbIsZeroOrEmpty(*amount))) continue;
        CElimDbBRRad* rad = nullptr;
        for (const auto& candidate : m_Rader) {
            // Takes the first row with the code, which is the row of a run where the company's
            // balance can be edited.
            if (candidate->m_strRadID.CompareNoCase(code) == 0) {
                rad = candidate.get();
                break;
            }
        }
        if (!rad) rad = &AddEKRad(code, false);
        if (position < 0 || !amount) continue;
        if (bolag.m_bMinoritetFTab) {
            // The company table's amounts are already after the minority's
            // part.
            rad->m_UBForetag.CopyFrom(*amount);
        } else {
            // share / 100 x amount, exact, to millionths and then to whole
            // units, halves away from zero.
            CNum6 product;
            CNum::Mul(andel, *amount, product, false);
            CNum6 scaled;
            CNum::Divide(product, CNum(100), scaled, false);
            // A share of 75 and an amount of 1002 give 75150, then 751.5 and finally 752; with
            // -1002 the result is -752.
            rad->m_UBForetag.CopyRounded(scaled, false, 0);
        }
    }
    if (m_pTempl) {
        (void)m_pTempl->RecalcBR(kRubrikRader, kUBForetag);
    } else {
        // Without a worksheet there is no income statement to take a result from, so an empty
        // result row stands in.
        CElimDbRrRad none;
        (void)Recalc(kRubrikRader, kUBForetag, none);
    }
}

// Since only the last row of a run has a closing balance, a run gives one voucher row with its
// net, however many rows it has.
void CElimDbBRData::AddVerifRader(CVerifPost& post, int bolagId) const {
    for (const auto& rad : m_Rader) {
        if (ElimDbIsZeroOrEmpty(rad->m_UBDebet) && ElimDbIsZeroOrEmpty(rad->m_UBKredit)) continue;
        if (rad->m_strRadID == kResultatRadID) continue;
        CVerifRad& row = post.AddRad();
        row.m_strRadID = rad->m_strRadID;
        row.m_Debet = rad->m_UBDebet;
        row.m_Kredit = rad->m_UBKredit;
        row.m_nBolagID = bolagId;
    }
}

// The target's closing balances are still the old year's and its totals are empty, so it must be
// recalculated before use.
void CElimDbBRData::CopyTo(CElimDbBRData& target, const CDocCopyOptions& options) const {
    target.m_Rader.clear();
    CElimDbBRRad* runStart = nullptr;
    for (const auto& rad : m_Rader) {
        auto copy = std::make_unique<CElimDbBRRad>(*rad);
        copy->m_UBForetag.SetEmpty();
        if (!options.justering) {
            copy->m_JustDebet.SetEmpty();
            copy->m_JustKredit.SetEmpty();
        }
        // Only the first row of a run takes openings; with "UB till IB" they
        // are the run's closing balance, which its last row shows.
        copy->m_IBDebet.SetEmpty();
        copy->m_IBKredit.SetEmpty();
        if (!options.fotnoter) copy->m_strFotnot.Empty();
        if (copy->m_bForsta) runStart = copy.get();
        if (options.ubTillIb && rad->m_bSista && runStart) {
            // A run that closed with a debit of 70 opens with a debit of 70 on its first row. The
            // openings are read from the source row, and runStart stays valid because moving the
            // pointer into the array does not move the row.
            runStart->m_IBDebet = rad->m_UBDebet;
            runStart->m_IBKredit = rad->m_UBKredit;
        }
        target.m_Rader.push_back(std::move(copy));
    }
    target.m_Total = m_Total;
    target.m_Total.ClearBelopp();
    target.m_nFirstRow = m_nFirstRow;
    target.m_nBoundaryRow = m_nBoundaryRow;
    if (options.fotnoter) m_Notes.CopyTo(target.m_Notes);
}

void CElimDbBRData::DeleteRadID(const CString& code) {
    // Runs from the end, so that an erased row does not shift the rows still to be checked.
    // DeleteRow applies MayDeleteRow, so the shares row and "EKFÅR" rows stay even when the code
    // matches.
    for (int i = GetRadCount() - 1; i >= 0; --i) {
        const CElimDbBRRad* rad = GetRad(i);
        if (rad && !rad->m_strRadID.IsEmpty() && rad->m_strRadID.CompareNoCase(code) == 0)
            DeleteRow(i + kRubrikRader);
    }
}

void CElimDbBRData::BuildRadList(int row, CString& titles, CString& codes) const {
    if (row <= m_nBoundaryRow) {
        BuildElimDbForstaRadList(titles, codes);
    } else {
        BuildElimDbEKRadList(titles, codes);
    }
}

void CElimDbBRData::TakeContent(CElimDbBRData& other) {
    // Moving the rows onto themselves and then clearing them would empty the part.
    if (&other == this) return;
    m_Rader = std::move(other.m_Rader);
    other.m_Rader.clear();
    m_Total = other.m_Total;
    m_nFirstRow = other.m_nFirstRow;
    m_nBoundaryRow = other.m_nBoundaryRow;
    // The links to the worksheet, the dialog and the grid are not taken over; they belong to the
    // part and not to its content.
    other.m_Notes.CopyTo(m_Notes);
}

// Row commands -------------------------------------------------------------------------

bool CElimDbBRData::MayInsertRow(int row) const { return IsDataRow(row) && row > kRubrikRader; }

// "EKFÅR" rows are excluded because the handling of the result depends on how many of them there
// are; entry rows because each section has one.
bool CElimDbBRData::MayCopyRow(int row) const {
    const CElimDbBRRad* rad = MayInsertRow(row) ? GetRad(row - kRubrikRader) : nullptr;
    return rad && !rad->IsNyRad() && rad->m_strRadID != kResultatRadID;
}

bool CElimDbBRData::MayDeleteRow(int row) const {
    // Protects the shares row, the first section's entry row and the last row before the totals,
    // which is the equity entry row.
    if (!IsDataRow(row) || row == kRubrikRader || row == m_nBoundaryRow || row >= GetTotalRow() - 1) return false;
    const CElimDbBRRad* rad = GetRad(row - kRubrikRader);
    return rad && rad->m_strRadID != kResultatRadID;
}

void CElimDbBRData::DeleteRow(int row) {
    if (!MayDeleteRow(row)) return;
    m_Rader.erase(m_Rader.begin() + (row - kRubrikRader));
    // Removing a row above the boundary moves the boundary up, and removing the end of a run gives
    // another row its last mark. Both must be right before the recalculation below.
    EnsureEntryRows();
    SortRows(0);
    if (m_pTempl) (void)m_pTempl->RecalcBR(kRubrikRader, kUBForetag);
    RefreshActiveCellControl();
    LayoutOwner();
}

// Without copy no row is added: the cursor goes to the name cell of the next entry row below,
// where a new row is made by choosing a name. With copy a row with the same code and kind but no
// amounts is added below, which lengthens the run and moves its closing balance to the run's last
// row.
void CElimDbBRData::InsertRow(int row, bool copy) {
    if (!copy) {
        if (!MayInsertRow(row)) return;
        for (int i = row - kRubrikRader + 1; i < GetRadCount(); ++i) {
            if (GetRad(i)->IsNyRad()) {
                // SetCurrentCell takes grid numbers, one higher than the data numbers used
                // elsewhere here.
                if (m_grid) (void)m_grid->SetCurrentCell(i + kRubrikRader + 1, kRad + 1);
                return;
            }
        }
        return;
    }
    if (!MayCopyRow(row)) return;
    const CElimDbBRRad& source = *GetRad(row - kRubrikRader);
    auto added = std::make_unique<CElimDbBRRad>();
    added->m_strRadID = source.m_strRadID;
    added->m_nTyp = source.m_nTyp;
    InsertRad(row - kRubrikRader + 1, std::move(added));
    EnsureEntryRows();
    SortRows(0);
    if (m_pTempl) (void)m_pTempl->RecalcBR(kRubrikRader, kUBForetag);
    LayoutOwner();
}

// The grid --------------------------------------------------------------------------------

CString CElimDbBRData::GetCellText(int row, int col) {
    if (col < 0 || col >= kKolumner) return CString();
    if (row == 0) return kElimDbBRHeadings[col];
    if (row == 1) {
        if (col < kIBDebet || col > kUBKredit) return CString();
        // Counted from kIBDebet, even columns are debit and odd ones credit; the Kolumn values
        // must keep these pairs.
        return (col - kIBDebet) % 2 == 0 ? "Debet" : "Kredit";
    }
    const CElimDbBRRad* rad = RadOfRow(row);
    if (!rad) return CString();
    switch (col) {
    case kRad:
        if (rad == &m_Total) return rad->m_strText;
        // The name stands only on the first row of a run, so the rows below read as parts of the
        // same item.
        if (!rad->m_bForsta) return CString();
        if (rad->m_strRadID.IsEmpty()) return rad->m_strText;
        return ElimDbRadTitle(rad->m_strRadID) + ElimDbNameMark(rad->m_strRadID);
    case kFotnot: return rad->m_strFotnot;
    default: return ElimDbBeloppText(rad->GetBelopp(col - kUBForetag));
    }
}

bool CElimDbBRData::GetCellAlign(int row, int col, int& alignment) {
    if (col == kRad) alignment = kAlignLeft;
    else if (row == 0) alignment = kAlignCentre;
    else alignment = kAlignRight;
    return true;
}

// The order of the tests matters: an entry row takes only a name, so it is settled before the
// rules for ordinary rows, whose name is fixed. The company's balance and the openings belong to
// the first row of a run, and the adjustment of "EKFÅR" is set only by the calculations.
bool CElimDbBRData::IsCellReadOnly(int row, int col) {
    const CElimDbBRRad* rad = IsDataRow(row) ? GetRad(row - kRubrikRader) : nullptr;
    if (!rad) return true;
    if (row == kRubrikRader && col == kRad) return true;
    if (col == kUBDebet || col == kUBKredit) return true;
    if (rad->IsNyRad()) return col != kRad;
    if (col == kRad) return true;
    if (col == kUBForetag && row <= m_nBoundaryRow) return true;
    if ((col == kJustDebet || col == kJustKredit) && rad->m_strRadID == kResultatRadID) return true;
    if (col >= kUBForetag && col <= kIBKredit && !rad->m_bForsta) return true;
    return false;
}

int CElimDbBRData::GetCellType(int row, int col) {
    return col == kRad || col == kFotnot ? PTYPE_STRING : PTYPE_NUM0;
}

bool CElimDbBRData::IsCellBold(int row, int col) { return row == GetTotalRow() && (col == kRad || col == kWholeRow); }

bool CElimDbBRData::GetCellNote(int row, int col, CPCellStyle*, CString& note) {
    note.Empty();
    // The first row below the shares row carries the section's note; if the section is otherwise
    // empty, that is its entry row.
    if (row == kRubrikRader + 1 && col == kRad && row <= m_nBoundaryRow)
        note = "Över-/undervärden avs tillgångar/skulder";
    else if (row == m_nBoundaryRow + 1 && IsDataRow(row) && col == kRad)
        note = "Eget Kapital";
    else if (row == m_nBoundaryRow + 1 && IsDataRow(row) && col == kUBForetag)
        note = "UB företaget***)";
    return !note.IsEmpty();
}

// The amount and footnote columns take 10 + 6 x 9 + 6 = 70 percent; the name column gives 0 here
// because it is the stretch column.
int CElimDbBRData::GetColumnWidthPercent(int col) {
    if (col == kUBForetag) return 10;
    if (col >= kIBDebet && col <= kUBKredit) return 9;
    if (col == kFotnot) return 6;
    return 0;
}

int CElimDbBRData::GetCellControlId(int row, int col) { return col == kRad ? kGrid2ComboList : kGrid2EditControl; }

CString CElimDbBRData::GetChoiceList(int row, int col) {
    if (col != kRad) return CString();
    CString titles;
    CString codes;
    BuildRadList(row, titles, codes);
    return titles;
}

bool CElimDbBRData::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    // The arguments are grid numbers and the tests below use data numbers, while the range must be
    // given in grid numbers again.
    const int row = gridRow - 1;
    const int col = gridCol - 1;
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= kKolumner) return false;
    if (row == 0 && col >= kIBDebet && col <= kUBKredit) {
        // Either cell of a pair gives the same range: for kIBKredit (3) the grid column is 4 and
        // left becomes 3, so the range is 3-4.
        const int left = gridCol - (col - kIBDebet) % 2;
        range = CGridRange(gridRow, left, gridRow, left + 1);
        return true;
    }
    // Up to the boundary there is no company column, so the name takes its space as well.
    if (row <= m_nBoundaryRow && col <= kUBForetag) {
        range = CGridRange(gridRow, kRad + 1, gridRow, kUBForetag + 1);
        return true;
    }
    return false;
}

void CElimDbBRData::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    const int rows = GetRowCount();
    if (row == 0 || row == 1) style.borderTop = kBorderSolid;
    if (row == 1 || row == kRubrikRader || row == m_nBoundaryRow || row >= rows - 2) {
        style.borderBottom = kBorderSolid;
    } else if (const CElimDbBRRad* rad = RadOfRow(row); rad && rad->m_bSista) {
        // Rows inside a run get no bottom border here, which keeps the run together visually.
        style.borderBottom = 2;
    }
    if (col == kIBKredit || col == kJustKredit || col == kUBKredit) style.borderLeft = 2;
    else style.borderLeft = kBorderSolid;
    if (col == kFotnot) style.borderRight = kBorderSolid;
}

// Only stores the value. Closing balances and row order are settled by the Recalc that follows,
// which sorts only when the changed column is kRad.
bool CElimDbBRData::SetCellText(int row, int col, const CString& text) {
    CElimDbBRRad* rad = IsDataRow(row) ? GetRad(row - kRubrikRader) : nullptr;
    if (!rad || col < 0 || col >= kKolumner) return false;
    if (col == kRad) {
        // An ordinary row's code never changes here; another code needs a new row.
        if (!rad->IsNyRad()) return false;
        if (text.IsEmpty()) return true;
        CString titles;
        CString codes;
        BuildRadList(row, titles, codes);
        // The entry row becomes an ordinary row of its section first; a
        // name not in the list leaves it without a code.
        rad->m_nTyp = rad->m_nTyp == CElimDbBRRad::kNyRadForsta ? CElimDbBRRad::kOverUnder : CElimDbBRRad::kEgetKapital;
        const CString code = ElimDbCodeOfTitle(titles, codes, text);
        if (code.IsEmpty()) return false;
        rad->m_strRadID = code;
        // The filled row no longer counts as an entry row, so a fresh one is added right below it;
        // in the first section this also moves the boundary down by one.
        EnsureEntryRows();
        return true;
    }
    if (col == kFotnot) {
        rad->m_strFotnot = text;
    } else {
        ParseBelopp(rad->GetBelopp(col - kUBForetag), text);
    }
    EnsureEntryRows();
    return true;
}

// The record -------------------------------------------------------------------------------

void CElimDbBRData::Save(CPCacheFile& file) const {
    // The number written is the last index, 13 for 14 rows. Load reads the fields in exactly this
    // order, with the boundary row before the first row.
    file.WriteInt(GetRadCount() - 1);
    for (const auto& rad : m_Rader) rad->Save(file);
    m_Total.Save(file);
    m_Notes.Save(file);
    file.WriteInt(m_nBoundaryRow);
    file.WriteInt(m_nFirstRow);
}

bool CElimDbBRData::Load(CRecordReader& in) {
    // Everything is read into a separate part and taken over only at the end, so a failure halfway
    // leaves this part unchanged.
    CElimDbBRData read;
    const int32_t last = in.ReadInt();
    // Widened before adding 1, so that the largest 32-bit value does not overflow. The count is
    // checked against the smallest size of a row before any row is made.
    if (!in.IsOK() || !in.CheckCount(static_cast<int64_t>(last) + 1, CElimDbBRRad::kMinRecordBytes)) return false;
    for (int32_t i = 0; i <= last; ++i)
        if (!read.AddRad().Load(in)) return false;
    if (!read.m_Total.Load(in)) return false;
    if (!read.m_Notes.Load(in)) return false;
    read.m_nBoundaryRow = in.ReadInt();
    read.m_nFirstRow = in.ReadInt();
    if (!in.IsOK()) return false;
    TakeContent(read);
    return true;
}
