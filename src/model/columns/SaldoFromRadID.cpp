/*
 * Turns row references into amounts for the group and its parent company. BuildRadMaps must run
 * first: it copies the table's display texts into two maps by row code, and later changes to the
 * table show only after another run. Sum does the lookups for GetSaldo and GetSaldoText and parses
 * the texts back into numbers, while base-account references go to SumBaseAccounts instead.
 * Year-start texts join the maps at the first reference that needs them, read through the group
 * pointer kept since the build, so that group must still exist. CRadIDHasKontoInfo works apart
 * from this, from the parent company's accounts.
 */
#include "model/columns/SaldoFromRadID.h"

#include "model/accounts/KontoIntervall.h"
#include "model/columns/RadFunktioner.h"
#include "model/data/SamtrakData.h"
#include "model/services/BalanceServices.h"
#include "model/accounts/AmountRules.h"
#include "model/columns/YearStartAmounts.h"
#include "model/columns/BaseAccountBalances.h"

namespace {

// Row codes are compared without regard to case.
CString Key(const char* code) {
    CString key(code);
    key.MakeUpper();
    return key;
}

// The signatory titles that end with "." but are no row references.
bool IsSignatoryTitle(const CString& text) {
    static const char* const kTitles[] = {"STYRELSEORDF.", "Aukt. rev.", "Aukt. rev", "Godk. rev.", "Godk. rev",
                                          "Styrelseled."};
    // Some titles hold a "." before their end: without this test Sum would take "Aukt" in "Aukt.
    // rev" for flags, find a K there and look up "rev" as a group row.
    for (const char* title : kTitles) {
        const CString suffix(title);
        if (text.GetLength() >= suffix.GetLength() && text.Right(suffix.GetLength()) == suffix) return true;
    }
    return false;
}

template <class Column>
CString CellText(const Column& column, int row) {
    return column.IsValidIndex(row) ? column.GetAt(row).GetText() : CString();
}

bool IsNonZeroOrInvalid(const CNum& amount) { return amount.IsInvalid() || amount.m_Value != 0; }
bool IsBelowZero(const CNum& amount) { return amount.IsValid() && amount.m_Value < 0; }

// The flag letters of a reference: the text before its first ".", in upper
// case.
CString Flags(const CString& reference) {
    const int dot = reference.Find('.');
    CString flags = dot >= 0 ? reference.Left(dot) : reference;
    flags.MakeUpper();
    return flags;
}

}  // namespace

CString GetNyckeltalNamn(int n) {
    static const char* const kNamn[] = {
        "Vinstmarginal i %",
        "Vinst per aktie",
        "Räntabilitet på sysselsatt kapital i  %",
        "Soliditet",
        "Rörelseresultat",
        "Resultat efter finansiella poster",
        "Balansomslutning",
        "Nettoomsättning",
    };
    if (n < 0 || n >= static_cast<int>(std::size(kNamn))) return CString();
    return kNamn[n];
}

void CSaldoFromRadID::BuildRadMaps() { BuildRadMaps(GetSamtrakData()); }

void CSaldoFromRadID::BuildRadMaps(const CSamtrakData* group) {
    m_SamtrakMap.clear();
    m_ModerMap.clear();
    // Set even without a group, so IsBuilt tells that a build was run, not that amounts exist.
    m_bBuilt = true;
    m_bYearStartBuilt = false;
    m_pGroup = group;
    if (!group) return;
    const CKolumnHanterare& table = group->GetKolumnHanterare(false);
    const CBolag* moder = group->m_BolagHanterare.GetModerBolag();
    for (int i = 0; i < table.m_RadId.GetCount(); ++i) {
        const CString& code = table.m_RadId.GetAt(i).m_strText;
        if (code.IsEmpty()) continue;
        const CString key = Key(code);
        // The four empty texts wait for BuildYearStart. If two rows share a code, the later row
        // replaces the earlier one.
        m_SamtrakMap[key] = {CellText(table.m_Samtrak, i), CellText(table.m_FgSamtrak, i), {}, {}, {}, {}};
        if (moder) m_ModerMap[key] = {CellText(moder->m_Kolumner.m_SaldoSEK, i), CellText(table.m_FgModer, i), {}, {}, {}, {}};
    }
}

void CSaldoFromRadID::BuildYearStart() const {
    if (m_bYearStartBuilt) return;
    // Set before the work, so a build without a group is not tried again until BuildRadMaps clears
    // the flag.
    m_bYearStartBuilt = true;
    const CSamtrakData* group = m_pGroup;
    if (!group) return;
    CYearStartAmounts amounts;
    ComputeYearStartAmounts(*group, amounts);
    const CKolumnHanterare& table = group->GetKolumnHanterare(false);
    for (int i = 0; i < table.m_RadId.GetCount(); ++i) {
        const CString& code = table.m_RadId.GetAt(i).m_strText;
        if (code.IsEmpty()) continue;
        const CString key = Key(code);
        if (auto it = m_SamtrakMap.find(key); it != m_SamtrakMap.end()) {
            it->second.opening = CellText(amounts.groupOpening, i);
            it->second.translation = CellText(amounts.groupTranslation, i);
            it->second.dividend = CellText(amounts.groupDividend, i);
            it->second.newIssue = CellText(amounts.groupNewIssue, i);
        }
        // The parent company gets no translation text, so a row reference with O but without K
        // reads an empty one.
        if (auto it = m_ModerMap.find(key); it != m_ModerMap.end()) {
            it->second.opening = CellText(amounts.parentOpening, i);
            it->second.dividend = CellText(amounts.parentDividend, i);
            it->second.newIssue = CellText(amounts.parentNewIssue, i);
        }
    }
}

bool CSaldoFromRadID::GetRadText(const char* code, CString& text) const {
    // The stored keys must be in upper case, because the code is looked up in that form.
    const auto it = m_TextMap.find(Key(code));
    if (it == m_TextMap.end()) return false;
    text = it->second;
    return true;
}

bool CSaldoFromRadID::GetSaldo(const char* reference, CNum& current, CNum& previous,
                               const CBrRrTreeNode* element) const {
    return Sum(reference, element, Which::kCurrent, Which::kPrevious, current, previous);
}

bool CSaldoFromRadID::Sum(const char* reference, const CBrRrTreeNode* element, Which first, Which second,
                          CNum& firstAmount, CNum& secondAmount) const {
    // Cleared before the first return, so that a refused reference cannot leave the caller with
    // old amounts; the caller's number of decimals is passed on.
    firstAmount.CopyRounded(CNum(), false, firstAmount.GetDecimals());
    secondAmount.CopyRounded(CNum(), false, secondAmount.GetDecimals());
    const CString text(reference);
    if (text.IsEmpty() || IsSignatoryTitle(text)) return false;
    const int dot = text.Find('.');
    if (dot < 0) return false;
    const auto yearStart = [](Which which) { return which != Which::kCurrent && which != Which::kPrevious; };
    if (yearStart(first) || yearStart(second)) BuildYearStart();
    const std::map<CString, RowAmounts>& map = Flags(text).Find('K') >= 0 ? m_SamtrakMap : m_ModerMap;

    bool treeAssets = false;
    const bool inTree = element && GetMallTradSida().FindTillgangsSida(element, treeAssets);
    const CSamtrakData* group = m_pGroup;
    const auto pick = [](const RowAmounts& amounts, Which which) -> const CString& {
        switch (which) {
            case Which::kPrevious: return amounts.previous;
            case Which::kOpening: return amounts.opening;
            case Which::kTranslation: return amounts.translation;
            case Which::kDividend: return amounts.dividend;
            case Which::kNewIssue: return amounts.newIssue;
            default: return amounts.current;
        }
    };

    CNum sumFirst;
    CNum sumSecond;
    bool found = false;
    const CString codes = text.Mid(dot + 1);
    int position = 0;
    for (;;) {
        CString code = GetNextToken(codes, position, '\t');
        code.Trim();
        if (code.IsEmpty()) break;
        const auto it = map.find(Key(code));
        // Overwritten for each code, so it tells of the last one only: with "EKB4\tXX" and no row
        // XX, the amounts of EKB4 are summed but the answer is false.
        found = it != map.end();
        if (!found) continue;
        CNum0 rowFirst;
        CNum0 rowSecond;
        rowFirst.Parse(pick(it->second, first), CNum::kCharProcess, CNum::kCharProcess);
        rowSecond.Parse(pick(it->second, second), CNum::kCharProcess, CNum::kCharProcess);
        if (inTree) {
            const CInfoCell* info = group ? group->GetKolumnHanterare(false).GetRadInfo(code) : nullptr;
            // A row without a base-account interval is taken to stand on the template row's side
            // and keeps its sign. For a template row among the assets, a row of the other side
            // with 100 adds -100.
            const bool rowAssets =
                info && !info->m_strIntervall.IsEmpty() ? IsTillgangsIntervall(info->m_strIntervall) : treeAssets;
            if (rowAssets != treeAssets) {
                CNum::NegateKeepEmpty(rowFirst, rowFirst);
                CNum::NegateKeepEmpty(rowSecond, rowSecond);
            }
        }
        sumFirst += rowFirst;
        sumSecond += rowSecond;
    }
    firstAmount.CopyRounded(sumFirst, false, firstAmount.GetDecimals());
    secondAmount.CopyRounded(sumSecond, false, secondAmount.GetDecimals());
    return found;
}

bool CSaldoFromRadID::GetSaldoText(const char* reference, CNum& amount) const {
    const CString text(reference);
    if (text.IsEmpty()) {
        amount.SetStateQuiet(CNum::kEmpty);
        return false;
    }
    const CString flags = Flags(text);
    if (flags.Find('T') < 0) return false;
    if (flags.Find('B') >= 0) {
        // Base-account intervals after the ".": this year's opening
        // balances are last year's closing ones.
        const BaseAccountAmount which = flags.Find('O') >= 0                            ? BaseAccountAmount::kTranslation
                                        : flags.Find('I') >= 0 || flags.Find('F') >= 0 ? BaseAccountAmount::kOpening
                                                                                        : BaseAccountAmount::kClosing;
        CNum0 sum;
        const bool found = m_pGroup && SumBaseAccounts(*m_pGroup, flags.Find('K') >= 0, text.Mid(text.Find('.') + 1),
                                                       which, sum);
        amount.CopyRounded(sum, false, amount.GetDecimals());
        return found;
    }
    // The first flag that fits decides: "TKIF." reads the opening amount, and "TK." falls through
    // to the current one.
    const Which which = flags.Find('I') >= 0   ? Which::kOpening
                        : flags.Find('O') >= 0 ? Which::kTranslation
                        : flags.Find('U') >= 0 ? Which::kDividend
                        : flags.Find('N') >= 0 ? Which::kNewIssue
                        : flags.Find('F') >= 0 ? Which::kPrevious
                                               : Which::kCurrent;
    CNum value;
    CNum unused;
    // Sum works on pairs, so the same amount is asked for twice and the second is dropped. No
    // template row is given, so no row is negated.
    const bool found = Sum(text, nullptr, which, which, value, unused);
    amount.CopyRounded(value, false, amount.GetDecimals());
    return found;
}

bool CSaldoFromRadID::HasNonZeroSaldo(const CString& list) {
    int position = 0;
    for (;;) {
        CString item = GetNextToken(list, position, ',');
        item.Trim();
        if (item.IsEmpty()) return false;
        CNum current;
        CNum previous;
        // Among an item's flags only K matters here, since GetSaldo reads the current and previous
        // amounts whatever the others say. An item whose last code is unknown does not count.
        if (GetSaldo(item, current, previous) && (IsNonZeroOrInvalid(current) || IsNonZeroOrInvalid(previous))) return true;
    }
}

void CRadIDHasKontoInfo::Fill() {
    m_Rader.clear();
    const CSamtrakData* group = GetSamtrakData();
    const CBolag* moder = group ? group->m_BolagHanterare.GetModerBolag() : nullptr;
    if (!moder) return;
    const CKolumnText& codes = group->GetKolumnHanterare(false).m_RadId;
    const CKontoHanterare& list = moder->m_KontoHanterare;
    for (const CKonto& konto : list.GetKonton()) {
        if (!codes.IsValidIndex(konto.m_nRadIndex)) continue;
        const CString& code = codes.GetAt(konto.m_nRadIndex).m_strText;
        if (code.IsEmpty()) continue;
        bool marked;
        // With period balances only the period amount counts; the previous year's is not looked
        // at.
        if (list.m_bPeriodSaldo) {
            marked = HasBalance(konto.GetPeriodSaldo());
        } else {
            const CKontoKoppling* koppling = list.FindKoppling(konto.m_nKontoNr);
            // An account with a separate credit base account marks its row only when a balance is
            // negative. With base account 1, credit base account 2 and a previous balance of 0, a
            // balance of 500 leaves the row unmarked and -500 marks it.
            const bool kreditSida = koppling && koppling->m_nKreditBaskonto > 0 &&
                                    koppling->m_nKreditBaskonto != koppling->m_nBaskonto;
            marked = kreditSida ? IsBelowZero(konto.GetSaldo()) || IsBelowZero(konto.GetFgSaldo())
                                : HasBalance(konto.GetSaldo()) || HasBalance(konto.GetFgSaldo());
        }
        // Only the key counts; the blank is a filler, and several accounts on one row set the same
        // mark.
        if (marked) m_Rader[Key(code)] = " ";
    }
}

// The empty text that ends the loop also comes from two tabs in a row, so codes after such a gap
// are not tested.
bool CRadIDHasKontoInfo::HasKonto(const CString& list) const {
    int position = 0;
    for (;;) {
        CString item = GetNextToken(list, position, '\t');
        item.Trim();
        if (item.IsEmpty()) return false;
        if (m_Rader.count(Key(item))) return true;
    }
}
