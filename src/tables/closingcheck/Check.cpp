/*
 * Collects the findings of the closing check and leads the user from a finding to the place it
 * concerns. The checks read the open group's tables, companies, vouchers and templates, create
 * findings with new and hand them to the list's Add, which chains findings with the same group key
 * behind the first one. CCheckOwner deletes the listed findings, and each takes its chain with it.
 * The GoTo methods reach the windows through the shared hooks in ClosingCheckNavigation; a hook
 * that is not set is passed over.
 */
#include "tables/closingcheck/Check.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "model/columns/KolumnHanterare.h"
#include "model/columns/SaldoFromRadID.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "model/documents/VerifLista.h"
#include "model/documents/VerifPost.h"
#include "setup/BrRrMall.h"

// Findings -----------------------------------------------------------------------

CCheck::CCheck(int kind, int code, const char* message, const char* detail, int suggestion, int groupKey)
    : m_strMessage(message),
      m_strDetail(detail),
      m_nKind(kind),
      m_nSuggestion(suggestion),
      m_nGroupKey(groupKey),
      m_nCode(code) {}

// Each assignment detaches the rest of the chain before the old front is deleted, so the
// destructor of that front finds an empty m_pNext and ends at once.
CCheck::~CCheck() {
    // A long chain is taken apart from the front so that deleting it does
    // not nest one destructor per finding.
    std::unique_ptr<CCheck> next = std::move(m_pNext);
    while (next) next = std::move(next->m_pNext);
}

// The first tab splits a message into header text and finding text. From "\tKolumn balanserar ej"
// a finding that is not a header shows what follows the tab; a header shows what stands before it.
// A message without a tab is shown whole.
CString CCheck::GetMessageText() const {
    const CString message = GetMessage();
    const int tab = message.Find('\t');
    return IsHeader() ? (tab < 0 ? message : message.Left(tab)) : (tab < 0 ? message : message.Mid(tab + 1));
}

CheckNavigation& ClosingCheckNavigation() {
    static CheckNavigation navigation;
    return navigation;
}

// Both codes open the company's table. Code 14, an account without a base account, then goes on to
// the mapping editor, while code 3 stops at the table.
void COKopplatCheck::GoTo() {
    const CheckNavigation& to = ClosingCheckNavigation();
    if (to.openCompanyTable) to.openCompanyTable(m_nBolagID, -1, false);
    if (m_nCode == 14 && to.editKoppling) to.editKoppling(m_nBolagID);
}

void CBalansCheck::GoTo() {
    const CheckNavigation& to = ClosingCheckNavigation();
    // Company id -1 marks a finding about the group table's own columns, as CheckColumnBalances
    // creates with code 5. There is no company table to open then, and m_bSamtrak selects the side
    // to edit.
    if (m_nBolagID == -1) {
        if (to.editPreviousYearValues) to.editPreviousYearValues(m_bSamtrak);
    } else if (to.openCompanyTable) {
        to.openCompanyTable(m_nBolagID, -1, false);
    }
}

void CBolagsskattCheck::GoTo() {
    if (const auto& open = ClosingCheckNavigation().openCompanyTable) open(m_nBolagID, -1, true);
}

void CVerifCheck::GoTo() {
    if (const auto& open = ClosingCheckNavigation().openVerif) open(m_nDocID);
}

void CNotCheck::GoTo() {
    if (const auto& open = ClosingCheckNavigation().openAnnualReport) open(m_strNot);
}

void CBrRrCheck::GoTo() {
    if (const auto& edit = ClosingCheckNavigation().editTemplate) edit(m_bSamtrak);
}

// The finding concerns row definitions shared by the companies, so no company id is given.
void CTablaCheck::GoTo() {
    if (const auto& open = ClosingCheckNavigation().openCompanyTable) open(-1, -1, false);
}

// The list -------------------------------------------------------------------------

void CCheckList::Add(CCheck* check) {
    // The caller gives up the finding here. One that is chained belongs to its predecessor's
    // m_pNext; one that is listed is deleted by CCheckOwner::Clear.
    if (!check) return;
    // Key -1 means ungrouped: such a finding gets its own place in the list.
    if (check->m_nGroupKey != -1) {
        for (CCheck* item : m_Items) {
            if (item->m_nGroupKey != check->m_nGroupKey) continue;
            // Appending at the end keeps the order in which findings were made. Of three with key
            // 9, the first stands in m_Items, the second hangs on the first and the third on the
            // second.
            CCheck* last = item;
            while (last->m_pNext) last = last->m_pNext.get();
            last->m_pNext.reset(check);
            return;
        }
    }
    m_Items.push_back(check);
}

// An empty list also gives true, and only the first finding of each chain is looked at.
bool CCheckList::HasOnlyHeaders() const {
    return std::all_of(m_Items.begin(), m_Items.end(), [](const CCheck* item) { return item->IsHeader(); });
}

// The list holds plain pointers, so the findings are deleted before the pointers are dropped.
// Chained findings go with their first one and must not be deleted separately.
void CCheckOwner::Clear() {
    for (CCheck* item : m_List.Items()) delete item;
    m_List.RemoveAll();
}

namespace {

// An amount that counts as other than zero: valid and not 0.
bool CheckNonZero(const CNum& amount) { return amount.IsValid() && amount.m_Value != 0; }

// The side's two templates (balance sheet, then income statement).
std::vector<const CBrRrTreeNodePtrList*> CheckSideTrees(bool group) {
    // A template that is not there is left out, so callers get none, one or two trees and need no
    // null test.
    const BrRrMallar mallar = GetOpenGroupMallar();
    std::vector<const CBrRrTreeNodePtrList*> trees;
    for (const CBrRrTreeNodePtrList* tree : {group ? mallar.brSamtrak : mallar.brModer,
                                             group ? mallar.rrSamtrak : mallar.rrModer})
        if (tree) trees.push_back(tree);
    return trees;
}

// Calls fn on every row of the tree before its end row.
template <class Fn>
void CheckForEachRow(const CBrRrTreeNodePtrList* tree, Fn fn) {
    // Requires a tree; the end row itself is not passed to fn.
    for (const CBrRrMallNodeInfo* row = tree->First(); row && row->GetTyp() != kBrRrSlut; row = tree->Next(row))
        fn(row);
}

// The TAB-separated ids of a row-id text, empty ones left out.
std::vector<CString> CheckRadIds(const CString& text) {
    // "A", tab, tab, "B" gives A and B, and an empty text gives no ids.
    std::vector<CString> ids;
    const int count = CountFields(text, '\t', true);
    for (int i = 0; i < count; ++i) {
        CString id = GetField(text, i, '\t');
        if (!id.IsEmpty()) ids.push_back(id);
    }
    return ids;
}

// A number read from an optional sign and the leading digits; 0 when there
// are none.
int CheckLeadingNumber(const CString& text) { return std::atoi(text.c_str()); }

// Suggestion numbers, stored in the finding as m_nSuggestion. The column balance codes 4 to 7
// share one; the other codes have one each.
constexpr int kSuggestBolagsskatt = 59835;
constexpr int kSuggestOkopplat = 59781;
constexpr int kSuggestUtanBaskonto = 59832;
constexpr int kSuggestBalans = 59782;
constexpr int kSuggestVerif = 59778;
constexpr int kSuggestDubblettRadId = 59764;
constexpr int kSuggestSaknadRadId = 59779;
constexpr int kSuggestRadIdUnderRader = 59783;
constexpr int kSuggestBaskontoTvaRader = 59787;

// The absolute difference of a column's asset total and its equity and
// liabilities total at the column's decimals; empty when a total row is
// missing.
template <class Result, class Column>
Result ColumnBalanceDifference(const Column& column) {
    // A negative row index means that the total row was not found. The empty result then counts as
    // no difference in CheckNonZero, so a missing total gives no finding.
    const int assets = CBolag::FindSummaT(false);
    const int liabilities = CBolag::FindSummaEfterT(false);
    Result result;
    if (assets < 0 || liabilities < 0) {
        result.SetStateQuiet(CNum::kEmpty);
        return result;
    }
    auto cell = [&column](int row) {
        Result value;
        if (column.IsValidIndex(row)) {
            // Each total is rounded before the subtraction, so the figures compared are those at
            // the column's precision. Without decimals, 100.4 against 99.6 becomes 100 against 100
            // and is no difference.
            value.CopyRounded(column.GetAt(row), false, Result::kDecimals);
        } else {
            value.SetStateQuiet(CNum::kEmpty);
        }
        return value;
    };
    cell(assets).Sub(cell(liabilities), result);
    // Only the size is reported: assets of 950 against 1000 give 50, not -50.
    if (result.IsValid() && result.m_Value < 0) result.m_Value = -result.m_Value;
    return result;
}

}  // namespace

// Code 15 ----------------------------------------------------------------------------

void CCheckList::CheckBolagsskatt() {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    for (int i = 0; i < group->m_BolagHanterare.GetSize(); ++i) {
        const CBolag* company = group->m_BolagHanterare.GetAt(i);
        if (!company) continue;
        const CNum2 entered = company->GetSkattesats(false);
        // The standard rate depends on the company's role, so it is fetched anew for each company.
        const CNum2 normal = GetStandardSkattesats(false, company->m_nRoll);
        // A finding needs two valid rates that differ: 25 against a standard of 22 is reported,
        // while a missing rate on either side is not.
        if (!entered.IsValid() || !normal.IsValid() || entered.m_Value == normal.m_Value) continue;
        Add(new CBolagsskattCheck(
            "\tKontrollera bolagsskatten",
            FormatString("Inmatad bolagsskatt för '%s' är %hE%% istället för normala %hE%%", company->m_strNamn,
                         entered, normal),
            kSuggestBolagsskatt, 20, company->m_nID));
    }
}

// Codes 3 and 14 -----------------------------------------------------------------

void CCheckList::CheckUnmappedAccounts() {
    CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    for (int i = 0; i < group->m_BolagHanterare.GetSize(); ++i) {
        CBolag* company = group->m_BolagHanterare.GetAt(i);
        if (!company) continue;
        CKontoHanterare& accounts = company->m_KontoHanterare;
        // A company is skipped when it has no unplaced accounts or when its mapping option is set.
        if (!accounts.HasOplaceradeKonton() || accounts.m_bKopplingsOption) continue;
        for (int k = 0; k < accounts.GetSize(); ++k) {
            const CKonto* konto = accounts.GetAt(k);
            if (!konto || konto->m_nRadIndex != -1) continue;
            const CString detail = FormatString("%d %s.     Företag: %s", konto->m_nKontoNr, konto->GetNamn(),
                                                company->GetVisningsNamn());
            const CKontoKoppling* koppling = accounts.FindKoppling(konto->m_nKontoNr);
            // A mapping with base account -1 exists but leads nowhere. It is reported only if the
            // account has an amount, so unused accounts stay out of the list. An account with no
            // mapping, or one with a base account but still without a row, gets code 3 whatever
            // its balance.
            if (koppling && koppling->m_nBaskonto == -1) {
                if (CheckNonZero(konto->GetSaldo()) || CheckNonZero(konto->GetFgSaldo()))
                    Add(new COKopplatCheck(14, "\tKonto med saldo som inte är kopplat till något baskonto", detail,
                                           kSuggestUtanBaskonto, 19, company->m_nID));
            } else {
                Add(new COKopplatCheck(3, "\tKonto som inte kopplats till någon tablårrad ", detail, kSuggestOkopplat,
                                       8, company->m_nID));
            }
        }
    }
}

// Codes 4 to 7 ------------------------------------------------------------------

void CCheckList::CheckColumnBalances() {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    // Takes the difference for one column and adds a finding only if it is valid and not 0, so the
    // calls below need no test of their own. All findings share group key 9 and end up in one
    // chain, whichever code they carry.
    auto add = [this](int code, const CString& title, const CNum& difference, const CString& who, int companyId,
                      bool side) {
        if (!CheckNonZero(difference)) return;
        const CString text = difference.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess);
        Add(new CBalansCheck(code, "\tKolumn balanserar ej",
                             FormatString("%s Diff:%s     Företag: %s", title, text, who), kSuggestBalans, 9,
                             companyId, side));
    };
    for (int i = 0; i < group->m_BolagHanterare.GetSize(); ++i) {
        const CBolag* company = group->m_BolagHanterare.GetAt(i);
        if (!company) continue;
        const CBolagKolumnHanterare& columns = company->m_Kolumner;
        const CString who = company->GetVisningsNamn();
        // With a foreign currency the first column gets a heading that names the currency instead
        // of its usual one.
        const bool foreign = company->HasUtlValuta(false);
        const CString saldoBokslut = foreign ? CString("Saldo bokslut i ") + company->GetValutaText(false)
                                             : columns.m_SaldoBokslut.GetHeading();
        // The result type sets the precision for each column: CNum2 here, CNum0 for the SEK
        // balances in the next call.
        add(7, saldoBokslut, ColumnBalanceDifference<CNum2>(columns.m_SaldoBokslut), who, company->m_nID, false);
        add(4, columns.m_SaldoSEK.GetHeading(), ColumnBalanceDifference<CNum0>(columns.m_SaldoSEK), who,
            company->m_nID, false);
        add(6, columns.m_Justering.GetHeading(), ColumnBalanceDifference<CNum2>(columns.m_Justering), who,
            company->m_nID, false);
        add(6, columns.m_FordOR.GetHeading(), ColumnBalanceDifference<CNum2>(columns.m_FordOR), who, company->m_nID,
            false);
        // These columns are checked only for companies other than the parent with m_bMinoritetFTab
        // set; the first of them is also left out for a company with foreign currency.
        if (!company->IsModer() && company->m_bMinoritetFTab) {
            if (!foreign)
                add(4, columns.m_SaldoEftFordOR.GetHeading(), ColumnBalanceDifference<CNum0>(columns.m_SaldoEftFordOR),
                    who, company->m_nID, false);
            add(4, columns.m_AvgMin.GetHeading(), ColumnBalanceDifference<CNum0>(columns.m_AvgMin), who,
                company->m_nID, false);
        }
        if (foreign)
            add(4, columns.m_OmrDiff.GetHeading(), ColumnBalanceDifference<CNum0>(columns.m_OmrDiff), who,
                company->m_nID, false);
        add(4, columns.m_SaldoTillTabla.GetHeading(), ColumnBalanceDifference<CNum0>(columns.m_SaldoTillTabla), who,
            company->m_nID, false);
    }
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    // These two columns belong to the group table and not to a company, hence id -1, which
    // CBalansCheck::GoTo tests. The last argument tells the group side from the parent side.
    add(5, table.m_FgSamtrak.GetHeading(), ColumnBalanceDifference<CNum0>(table.m_FgSamtrak), "Samtrak", -1, true);
    add(5, table.m_FgModer.GetHeading(), ColumnBalanceDifference<CNum0>(table.m_FgModer), "Moder", -1, false);
}

// Code 12 --------------------------------------------------------------------------

void CCheckList::CheckVerifBalance() {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    const CDocHant& store = group->m_DocHant;
    const CVerifLista& vouchers = store.GetVerifLista();
    for (int i = 0; i < vouchers.GetSize(); ++i) {
        const CVerifPost* post = vouchers.GetAt(i);
        if (!post || post->m_nWorksheetID == -1) continue;
        CNum0 difference;
        // True means there is nothing to report. Otherwise the difference filled in here goes on
        // to CheckBalans, which makes the text of it.
        if (post->GetSumma(difference)) continue;
        // The finding shows the document's name and opens it by id, so a voucher whose document is
        // not found is passed over.
        const CDocTempl* document = store.FindTempl(post->m_nWorksheetID);
        if (!document) continue;
        CString balance;
        post->CheckBalans(balance, difference);
        Add(new CVerifCheck("\tTransaktionen balanserar inte", FormatString("%s %s", document->GetNamn(), balance),
                            kSuggestVerif, 7, document->m_nID));
    }
}

// Codes 9 to 11 --------------------------------------------------------------------

bool CCheckList::CheckDuplicateRadId(bool group, const CBrRrMallNodeInfo* edited, const CString& editedRadIds,
                                     std::vector<RadIdClash>* clashes) {
    // Works in two ways. Without edited ids the map grows as rows are read: if rows A and C both
    // hold "10", C is reported. With edited ids the map holds just those, and each other row that
    // uses one of them is reported.
    std::map<CString, const CBrRrMallNodeInfo*> map;
    const bool withEdited = !editedRadIds.IsEmpty();
    for (const CString& id : CheckRadIds(editedRadIds)) map[id] = edited;
    for (const CBrRrTreeNodePtrList* tree : CheckSideTrees(group)) {
        CheckForEachRow(tree, [&](const CBrRrMallNodeInfo* row) {
            // The edited row's stored ids are about to be replaced by editedRadIds, so comparing
            // with them would report the row against itself.
            if (withEdited && row == edited) return;
            for (const CString& id : CheckRadIds(row->m_strRadId)) {
                if (map.find(id) == map.end()) {
                    // With edited ids the map is left alone, so clashes between two other rows are
                    // not reported.
                    if (!withEdited) map[id] = row;
                    continue;
                }
                CString detail = FormatString("%s %s", id, row->GetNamn());
                detail.Replace('\t', ' ');
                Add(new CBrRrCheck(9,
                                   group ? "\tRad-id förekommer på mer än en rad i samtrakens Balans-/Resultaträkningsmall"
                                         : "\tRad-id förekommer på mer än en rad i moderbolagets "
                                           "Balans-/Resultaträkningsmall",
                                   detail, kSuggestDubblettRadId, group ? 11 : 12, group));
                // Callers that need the clashing rows themselves pass a vector; null means the
                // findings are enough.
                if (clashes) clashes->push_back({row, id});
            }
        });
    }
    return true;
}

void CCheckList::CheckMissingRadId(bool group) {
    CSamtrakData* data = GetSamtrakData();
    if (!data) return;
    // Ids from both templates are gathered before any table row is judged, since an id in either
    // one counts as present.
    std::set<CString> ids;
    for (const CBrRrTreeNodePtrList* tree : CheckSideTrees(group))
        CheckForEachRow(tree, [&ids](const CBrRrMallNodeInfo* row) {
            for (const CString& id : CheckRadIds(row->m_strRadId)) ids.insert(id);
        });
    CSaldoFromRadID balances;
    // The maps must be built before GetSaldo is asked. Its keys are the row code with the side's
    // prefix, so code "12" is looked up as "K.12" for the group and "M.12" for the parent.
    balances.BuildRadMaps();
    const CString prefix = group ? "K." : "M.";
    const CKolumnHanterare& table = data->m_KolumnHanterare;
    // The loop reads both columns without testing the index, so it stops at the shorter one. The
    // title column is tested separately.
    const int rows = std::min(table.m_RadId.GetCount(), table.m_Info.GetCount());
    for (int i = 0; i < rows; ++i) {
        const CString code = table.m_RadId.GetAt(i).m_strText;
        if (code.IsEmpty()) continue;
        CNum current;
        CNum previous;
        if (!balances.GetSaldo(prefix + code, current, previous)) continue;
        // Zero and empty balances are of no interest, but an invalid one is still reported. The
        // previous amount plays no part.
        if (!current.IsInvalid() && !CheckNonZero(current)) continue;
        const int kind = table.m_Info.GetAt(i).m_nTyp;
        if (kind != kRadTypRad && kind != kRadTypEkfar) continue;
        if (ids.count(code)) continue;
        const CString title = table.m_Tablarad.IsValidIndex(i) ? table.m_Tablarad.GetAt(i).m_strText : CString();
        Add(new CBrRrCheck(10,
                           group ? "\tRadid med saldon som saknas i samtrakens Balans-/Resultaträkningsmall"
                                 : "\tRadid med saldon som saknas i moderbolagets Balans-/Resultaträkningsmall",
                           FormatString("%s %s", code, title), kSuggestSaknadRadId, group ? 13 : 14, group));
    }
}

void CCheckList::CheckRadIdWithSubRows(bool group, const CBrRrTreeNodePtrList* tree) {
    if (!tree) return;
    CheckForEachRow(tree, [&](const CBrRrMallNodeInfo* row) {
        if (row->m_strRadId.IsEmpty()) return;
        // The rows below are those that follow at a deeper level. With levels 1, 2, 3, 1 the first
        // row looks at the next two and stops at the second level 1.
        for (const CBrRrMallNodeInfo* below = tree->Next(row);
             below && below->GetTyp() != kBrRrSlut && below->GetNiva() > row->GetNiva(); below = tree->Next(below)) {
            if (below->GetTyp() != kBrRrRubrik) continue;
            Add(new CBrRrCheck(11, "\tRader som både har RadId och andra rader under sig",
                               FormatString("%s i %s", row->GetNamn(), group ? "samtraken" : "moderbolaget"),
                               kSuggestRadIdUnderRader, group ? 15 : 16, group));
            // Leaves only the function for this row: one finding per row is enough, and the walk
            // goes on with the next row.
            return;
        }
    });
}

// Code 13 ---------------------------------------------------------------------------

std::vector<BaskontoInterval> CollectBaskontoIntervals() {
    std::vector<BaskontoInterval> intervals;
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return intervals;
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    for (int i = 0; i < table.m_Info.GetCount(); ++i) {
        CString text = table.m_Info.GetAt(i).m_strIntervall;
        text.Trim();
        if (text.IsEmpty()) continue;
        const int count = CountFields(text, ',', true);
        for (int n = 0; n < count; ++n) {
            CString entry = GetField(text, n, ',');
            entry.Trim();
            BaskontoInterval interval{i, 0, 0};
            // Four characters are a single account, so "1910" becomes 1910 to 1910. Ten or more
            // are an interval read from both ends, so "1910 - 1919" becomes 1910 to 1919 and the
            // separator is not examined.
            if (entry.GetLength() == 4) {
                interval.from = interval.to = CheckLeadingNumber(entry);
            } else if (entry.GetLength() >= 10) {
                interval.from = CheckLeadingNumber(entry.Left(4));
                interval.to = CheckLeadingNumber(entry.Right(4));
            } else {
                break;  // an empty or short entry ends the row
            }
            // Inserting before the first larger start keeps the list sorted, with equal starts in
            // the order read. CheckBaskontoInTwoRows depends on this order when it compares
            // neighbours.
            const auto place = std::find_if(intervals.begin(), intervals.end(), [&interval](const BaskontoInterval& other) {
                return other.from > interval.from;
            });
            intervals.insert(place, interval);
        }
    }
    return intervals;
}

void AddBaskontoInTwoRows(CCheckList& list, const BaskontoInterval& p, const BaskontoInterval& q) {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    auto title = [&table](int row) {
        return table.m_Tablarad.IsValidIndex(row) ? table.m_Tablarad.GetAt(row).m_strText : CString();
    };
    // Expects overlapping intervals with p starting no later than q, so the shared part runs from
    // q.from to the smaller end. 1910-1919 and 1915-1930 give "1915-1919"; if p ended at 1915 the
    // text would be just "1915".
    const int end = std::min(p.to, q.to);
    const CString range = q.from == end ? FormatString("%d", q.from) : FormatString("%d-%d", q.from, end);
    list.Add(new CTablaCheck(
        "\tBaskonto förekommer i definitionen av mer än en rad i tablån",
        range + FormatString("Baskontot ingår i definitionen för raderna '%s' och '%s'", title(p.row), title(q.row)),
        kSuggestBaskontoTvaRader, 18));
}

void CheckBaskontoInTwoRows(CCheckList& list) {
    const std::vector<BaskontoInterval> intervals = CollectBaskontoIntervals();
    for (size_t k = 1; k < intervals.size(); ++k) {
        const BaskontoInterval& p = intervals[k - 1];
        const BaskontoInterval& q = intervals[k];
        // Neighbours from the same row are no clash, nor are intervals where p ends before q
        // starts. Ends are inclusive: 1910-1915 and 1915-1920 share 1915 and are reported,
        // 1910-1914 and 1915-1920 are not.
        if (p.row == q.row || p.to < q.from) continue;
        AddBaskontoInTwoRows(list, p, q);
    }
}
