/*
 * Computes the balances of the balance-sheet and income-statement templates and answers questions
 * about their rows: which are shown, which lie on the assets side, which carry a given id or
 * reference. UpdateBalances walks a template from first row to last, fetches the account amounts
 * and has SumChildren total them for the sum rows and their headings. IsUsed and GetBalances read
 * what it stored, so it has to run before them. The open group and the active account information
 * are shared state: a change there can change the answers though the template is the same.
 */
#include "setup/BrRrMall.h"

#include <algorithm>
#include <initializer_list>

#include "model/accounts/KontoIntervall.h"
#include "model/columns/KolumnHanterare.h"
#include "model/columns/SaldoFromRadID.h"
#include "model/data/SamtrakData.h"

namespace {

const CRadIDHasKontoInfo* g_activeKontoInfo = nullptr;

// Calls f with each field of a tab-separated list, in order; stops when f
// answers true and answers that.
template <class F>
bool AnyTabField(const CString& list, F f) {
    const std::string& text = list.str();
    size_t start = 0;
    // An empty list still hands f one empty field, and "12\t" hands it "12" and an empty one,
    // because start may equal the length.
    while (start <= text.size()) {
        const size_t tab = text.find('\t', start);
        const size_t end = tab == std::string::npos ? text.size() : tab;
        if (f(CString(text.substr(start, end - start)))) return true;
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return false;
}

// An empty amount counts as zero; an invalid one ("###") does not.
bool IsZero(const CNum& amount) {
    if (amount.IsEmptyState()) return true;
    return amount.IsValid() && amount.Compare(CNum(0)) == 0;
}

void TurnSign(CNum2& amount) {
    CNum2 turned;
    CNum::NegateKeepEmpty(amount, turned);
    amount = turned;
}

}  // namespace

const CRadIDHasKontoInfo* SetActiveKontoInfo(const CRadIDHasKontoInfo* info) {
    const CRadIDHasKontoInfo* previous = g_activeKontoInfo;
    // Only the pointer is kept, so info must live until it is replaced. A caller that sets it for
    // a while passes the returned pointer back afterwards.
    g_activeKontoInfo = info;
    return previous;
}

const CRadIDHasKontoInfo* GetActiveKontoInfo() { return g_activeKontoInfo; }

void SetMallShowAllRows(bool all) {
    // The choice is stored in the open group. Without a group it is dropped, and
    // GetMallShowAllRows answers false.
    if (CSamtrakData* group = GetSamtrakData()) group->m_nMallShowAllRows = all ? 1 : 0;
}
bool GetMallShowAllRows() {
    const CSamtrakData* group = GetSamtrakData();
    return group && group->m_nMallShowAllRows != 0;
}

BrRrMallar GetOpenGroupMallar() {
    BrRrMallar mallar;
    CSamtrakData* group = GetSamtrakData();
    if (!group) return mallar;
    // The group keeps ownership, so these pointers last no longer than its templates. The cast
    // gives null both for a missing template and for one of another class.
    mallar.brSamtrak = dynamic_cast<CBrRrTreeNodePtrList*>(group->m_pBrSamtrak.get());
    mallar.rrSamtrak = dynamic_cast<CBrRrTreeNodePtrList*>(group->m_pRrSamtrak.get());
    mallar.brModer = dynamic_cast<CBrRrTreeNodePtrList*>(group->m_pBrModer.get());
    mallar.rrModer = dynamic_cast<CBrRrTreeNodePtrList*>(group->m_pRrModer.get());
    return mallar;
}

// The row -----------------------------------------------------------------------------

bool CBrRrMallNodeInfo::HasRadId(const CString& code) const {
    // Without this test an empty code would match every row that has no ids, since AnyTabField
    // hands over one empty field for an empty list.
    if (code.IsEmpty()) return false;
    return AnyTabField(m_strRadId, [&](const CString& field) { return field.CompareNoCase(code) == 0; });
}

bool CBrRrMallNodeInfo::IsUsed(const CBrRrTreeNodePtrList& tree) const {
    if (GetMallShowAllRows()) return true;
    if (tree.IsAlwaysShown(this)) return true;
    if (kind != kBrRrTopRubrik && kind != kBrRrRubrik) return true;
    if (!IsZero(m_Saldo) || !IsZero(m_FgSaldo)) return true;
    // A heading with zero balances is still used when some deeper row is. Rows of other types,
    // such as a sum or a line, have answered true above, so one of them at a deeper level is
    // enough to keep the heading.
    for (const CBrRrMallNodeInfo* row = tree.Next(this); row; row = tree.Next(row)) {
        if (row->level <= level || row->kind == kBrRrSlut) return false;
        if (row->IsUsed(tree)) return true;
    }
    return false;
}

// Unique ids ----------------------------------------------------------------------------

int CBrRrTreeNodePtrList::GetNextUnikId() const {
    const BrRrMallar open = GetOpenGroupMallar();
    unsigned next = 0;
    auto consider = [&](const CBrRrTreeNodePtrList* tree) {
        if (!tree) return;
        unsigned largest = 2;
        for (const CBrRrMallNodeInfo* row = tree->First(); row; row = tree->Next(row)) {
            // Read as unsigned, -1 would be the largest id possible, and adding 1 to it would wrap
            // round to 0.
            if (row->tag == -1) continue;
            largest = std::max(largest, row->GetUnikId());
        }
        // A template without ids gives 3. If the largest ids of two templates are 17 and 40, the
        // next id is 41.
        next = std::max(next, largest + 1);
    };
    for (const CBrRrTreeNodePtrList* tree : {open.brSamtrak, open.rrSamtrak, open.brModer, open.rrModer}) consider(tree);
    if (this != open.brSamtrak && this != open.rrSamtrak && this != open.brModer && this != open.rrModer)
        consider(this);
    return static_cast<int>(next);
}

// Balances --------------------------------------------------------------------------------

bool CBrRrTreeNodePtrList::GetBalances(const CBrRrMallNodeInfo* row, CNum2& year, CNum2& previous) const {
    year = row->m_Saldo;
    previous = row->m_FgSaldo;
    return true;
}

bool CBrRrTreeNodePtrList::GetBalancesNonZero(const CBrRrMallNodeInfo* row, CNum2& year, CNum2& previous) const {
    GetBalances(row, year, previous);
    return !IsZero(year) || !IsZero(previous);
}

bool CBrRrTreeNodePtrList::SumChildren(const CBrRrMallNodeInfo* sum, const CBrRrMallNodeInfo* parent, CNum2& year,
                                       CNum2& previous) const {
    if (!sum || !parent) {
        year.SetInvalid();
        previous.SetInvalid();
        return false;
    }
    year = CNum2(0);
    previous = CNum2(0);
    // The sum's own side sets the sign. In a sum on the assets side, an asset row of 100 and a row
    // of 30 from the other side give 100 - 30 = 70.
    const bool sumAssets = IsAssetSideByFlag(sum);
    for (const CBrRrMallNodeInfo* row = Next(parent); row && row != sum; row = Next(row)) {
        // Sum rows in between are passed over, as they would add their rows a second time.
        if (row->kind != kBrRrTopRubrik && row->kind != kBrRrRubrik) continue;
        if (HasAccountRowBelow(row)) continue;  // its account rows are counted themselves
        CNum2 rowYear;
        CNum2 rowPrevious;
        GetBalances(row, rowYear, rowPrevious);
        if (IsAssetSideByFlag(row) != sumAssets) {
            TurnSign(rowYear);
            TurnSign(rowPrevious);
        }
        // IncludeInSum is asked for each year separately, so an override can leave a row out of
        // one year and keep it in the other.
        if (!IsZero(rowYear) && IncludeInSum(row, true)) year += rowYear;
        if (!IsZero(rowPrevious) && IncludeInSum(row, false)) previous += rowPrevious;
    }
    return true;
}

int CBrRrTreeNodePtrList::ZeroFlag(const CBrRrMallNodeInfo* decider, const CBrRrMallNodeInfo* row) const {
    // The decider supplies the exemptions and row the balances. For a sum they differ: the sum's
    // flags and ids may exempt its parent heading, while the parent's amounts are tested. An
    // exempt heading gets 0 even when both its balances are zero.
    if (decider->m_nDelrubrik != 0 || decider->m_nRubrikRad != 0) return 0;
    if (g_activeKontoInfo && g_activeKontoInfo->HasKonto(decider->m_strRadId)) return 0;
    return IsZero(row->m_Saldo) && IsZero(row->m_FgSaldo) ? 1 : 0;
}

bool CBrRrTreeNodePtrList::UpdateBalances(int flags) {
    CSaldoFromRadID saldon;
    saldon.BuildRadMaps();
    const CString prefix = (flags & kMallSamtrak) ? "TKF." : "TMF.";
    // Display order matters: a sum row stands after the rows it totals, so their balances are
    // already renewed when SumChildren reads them through GetBalances.
    for (CBrRrMallNodeInfo* row = First(); row; row = Next(row)) {
        if (row->kind == kBrRrSumma) {
            CBrRrMallNodeInfo* parent = Parent(row);
            SumChildren(row, parent, row->m_Saldo, row->m_FgSaldo);
            if (parent) {
                // The heading was passed earlier in this walk and got the balances of its own ids
                // or none. The total replaces them, and only then is its zero flag worked out.
                parent->m_Saldo = row->m_Saldo;
                parent->m_FgSaldo = row->m_FgSaldo;
                parent->m_nNollFlagga = ZeroFlag(row, parent);
            }
            continue;
        }
        if (!row->m_strRadId.IsEmpty()) {
            // A row id the group table does not know adds nothing.
            (void)saldon.GetSaldo(prefix + row->m_strRadId, row->m_Saldo, row->m_FgSaldo, row);
        } else {
            // Clearing the balances keeps amounts of an earlier run from staying in a row that has
            // no id.
            row->m_Saldo.SetEmpty();
            row->m_FgSaldo.SetEmpty();
        }
        row->m_nNollFlagga = row->kind == kBrRrRubrik ? ZeroFlag(row, row) : 0;
    }
    return !CTreeNodePtrList::IsEmpty();
}

// The assets side ---------------------------------------------------------------------------

bool CBrRrTreeNodePtrList::IsAssetSideByFlag(const CBrRrMallNodeInfo* row) const {
    for (const CBrRrMallNodeInfo* at = row; at;) {
        if (at->m_nTillgangSida) return true;
        if (at->level == 0) return false;
        const CBrRrMallNodeInfo* parent = Parent(at);
        // A row given as its own parent would keep this loop running for ever.
        if (parent == at) return false;
        at = parent;
    }
    return false;
}

bool CBrRrTreeNodePtrList::IsAssetSide(const CBrRrMallNodeInfo* row) const {
    const CSamtrakData* group = GetSamtrakData();
    if (row->m_strRadId.IsEmpty() || !group) return IsAssetSideByFlag(row);
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    int verdict = -1;  // -1 none yet, 0 liabilities, 1 assets
    bool decided = true;
    AnyTabField(row->m_strRadId, [&](const CString& code) {
        const int index = table.FindRadId(code);
        // The assignment yields false, so its negation returns true and ends the scan with decided
        // cleared. One unknown id or missing interval is thus enough to fall back on the flag.
        if (index < 0 || !table.m_Info.IsValidIndex(index)) return !(decided = false);
        const CString& interval = table.m_Info.GetAt(index).m_strIntervall;
        if (interval.IsEmpty()) return !(decided = false);
        const int assets = IsTillgangsIntervall(interval) ? 1 : 0;
        // With two ids, the first on the assets side (verdict 1) and the second not (assets 0),
        // the intervals disagree and the flag decides.
        if (verdict != -1 && verdict != assets) return !(decided = false);
        verdict = assets;
        return false;
    });
    if (!decided || verdict == -1) return IsAssetSideByFlag(row);
    return verdict == 1;
}

const CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindRow(const CBrRrTreeNode* element) const {
    if (!element) return nullptr;
    // Addresses are compared, not contents, and the walk does not stop at the end row as the
    // lookups by name or id do, so the end row itself can be found.
    for (const CBrRrMallNodeInfo* row = First(); row; row = Next(row))
        if (static_cast<const CBrRrTreeNode*>(row) == element) return row;
    return nullptr;
}

bool CBrRrTreeNodePtrList::IsAssetSideRow(const CBrRrTreeNode* element) const {
    const CBrRrMallNodeInfo* row = FindRow(element);
    return row && IsAssetSide(row);
}

void CBrRrTreeNodePtrList::TakeRowsFrom(CBrRrTreeNodePtrList& other) {
    (void)DeleteAll();
    // The swap hands this tree's list to other. It has to be emptied first, or other would receive
    // the old rows instead of being left empty.
    SwapNodes(other);
}

// Lookups ----------------------------------------------------------------------------------------

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindByName(const char* name) const {
    for (CBrRrMallNodeInfo* row = First(); row && !IsEndRow(row); row = Next(row))
        if (row->text.CompareNoCase(name) == 0) return row;
    return nullptr;
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindByNoteRef(const char* noteRef) const {
    for (CBrRrMallNodeInfo* row = First(); row && !IsEndRow(row); row = Next(row))
        if (row->m_strNotRef.CompareNoCase(noteRef) == 0) return row;
    return nullptr;
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindRowByRadId(const CString& code) const {
    for (CBrRrMallNodeInfo* row = First(); row && !IsEndRow(row); row = Next(row))
        if (row->HasRadId(code)) return row;
    return nullptr;
}

bool CBrRrTreeNodePtrList::FindUnikIdByNoteRef(const CString& reference, int& id) const {
    const CBrRrMallNodeInfo* row = FindByNoteRef(reference);
    // When no row has the reference, id keeps the value the caller gave it.
    if (!row) return false;
    id = static_cast<int>(row->GetUnikId());
    return true;
}

bool CBrRrTreeNodePtrList::HasUnikId(int id) const {
    for (const CBrRrMallNodeInfo* row = First(); row && !IsEndRow(row); row = Next(row))
        if (row->HasTag(id)) return true;
    return false;
}

CString CBrRrTreeNodePtrList::GetNoteRefByUnikId(int id) const {
    for (const CBrRrMallNodeInfo* row = First(); row && !IsEndRow(row); row = Next(row))
        if (row->HasTag(id)) return row->m_strNotRef;
    return CString();
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindAssetHeading() const {
    for (CBrRrMallNodeInfo* row = First(); row && !IsEndRow(row); row = Next(row))
        if (row->level == 0 && row->m_nTillgangSida) return row;
    // This may be null for an empty tree, or the end row when the template holds nothing else.
    return First();
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindAssetSum() const {
    const CBrRrMallNodeInfo* heading = FindAssetHeading();
    if (!heading) return nullptr;
    // For a heading at level 0 a sum at level 0 or 1 is taken, while one at level 2 closes only a
    // part and is passed over.
    for (CBrRrMallNodeInfo* row = Next(heading); row && !IsEndRow(row); row = Next(row))
        if (row->kind == kBrRrSumma && row->level <= heading->level + 1) return row;
    return nullptr;
}

bool CBrRrTreeNodePtrList::HasAccountRowBelow(const CBrRrMallNodeInfo* row) const {
    for (const CBrRrMallNodeInfo* below = Next(row); below && !IsEndRow(below); below = Next(below)) {
        if (below->level <= row->level) return false;
        // Type 1 covers subheadings as well as account rows, so either of them below makes
        // SumChildren leave the heading's own amount out.
        if (below->kind == kBrRrRubrik) return true;
    }
    return false;
}

bool CBrRrTreeNodePtrList::IsAlwaysShown(const CBrRrMallNodeInfo* row) const {
    // IsUsed asks this before it looks at the balances, so these rows stay in view at zero.
    if (row->m_nDelrubrik != 0 || row->m_nRubrikRad != 0) return true;
    return g_activeKontoInfo && g_activeKontoInfo->HasKonto(row->m_strRadId);
}

void CBrRrTreeNodePtrList::CountRoundingRows(int& year, int& previous) const {
    year = previous = 0;
    for (const CBrRrMallNodeInfo* row = First(); row && !IsEndRow(row); row = Next(row)) {
        // Any value but 0 counts as one row, and the same row can count for both years.
        if (row->m_nAvrundning) ++year;
        if (row->m_nFgAvrundning) ++previous;
    }
}

bool CBrRrMallNodeInfo::IsShown(const CTreeNodePtrList& list) const {
    const auto* tree = dynamic_cast<const CBrRrTreeNodePtrList*>(&list);
    return !tree || IsUsed(*tree);
}
