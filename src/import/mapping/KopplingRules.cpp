/*
 * Decides which accounts still lack a base account, whether the mapping may be edited, and how
 * mapping tables and account input are judged, and words the messages for these outcomes. The
 * functions keep no state: they work on their arguments and, where needed, on the open group from
 * GetSamtrakData. CollectOkopplade comes first in the mapping flow; its result feeds the notice,
 * the question before saving, the test for the jump button and the candidate rows for
 * NextOkoppladRow. For shared tables, SameMappingAccounts compares two table texts, and
 * TableCompanyQuestion returns either a question or an empty string when there is nothing to ask.
 */
#include "import/mapping/KopplingRules.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/format/StrUtil.h"
#include "foundation/values/Date.h"
#include "foundation/values/OrgNo.h"
#include "import/mapping/KopplaKontoData.h"
#include "model/accounts/KontoHanterare.h"
#include "model/accounts/KontoIntervall.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/services/Baskontoplan.h"
#include "model/services/ShellServices.h"
#include "shell/group/DataFolders.h"

namespace {

// An invalid amount counts as no balance; a negative one counts as a balance.
bool HasBalance(const CNum& amount) { return amount.IsValid() && amount.m_Value != 0; }

// Appends a number to a list of at most max numbers; the first number past
// max adds the mark once.
void AppendNumber(CString& list, int& count, int max, int number) {
    if (count < max) {
        if (!list.IsEmpty()) list += ", ";
        list += FormatString("%d", number);
    } else if (count == max) {
        list += " ... m. fl.";
    }
    // Counts past max as well, which is what keeps the mark single: with max 10 the eleventh
    // number finds count at 10 and adds the mark, the twelfth finds 11 and adds nothing.
    ++count;
}

// A name as the comparison sees it: no blanks, tabs or line breaks.
CString SqueezedName(const CString& name) {
    CString squeezed;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char ch = name[i];
        if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') squeezed += ch;
    }
    return squeezed;
}

// Parses the table text into a temporary plan and copies its mapped accounts out. On a failed read
// accounts is left as it was, so the return value must be checked first.
bool ReadAccounts(const CString& table, std::vector<CKoppladeKonto>& accounts) {
    CBaskontoplan plan(true, 0);
    if (!plan.ReadKopplade(table)) return false;
    accounts = plan.GetKopplade();
    return true;
}

}  // namespace

// Needs an open group that may be written. After that a single lock decides: the annual report's
// flag or the closing's, depending on the caller, and it must be 0.
bool MappingMayBeChanged(bool annualReport) {
    const CSamtrakData* group = GetSamtrakData();
    if (!group || !group->m_bOpen || !GroupMayBeWritten()) return false;
    return (annualReport ? group->m_bLastAR.GetInt() : group->m_bLastBokslut.GetInt()) == 0;
}

// Unmapped accounts ---------------------------------------------------------------------------

bool CollectOkopplade(const std::vector<CKontoplanKontoInfo>& rows, const CBolag* company, int max,
                      OkoppladeKonton& out) {
    // Emptied before the company check, so a reused result never keeps old rows, and a null
    // company gives empty lists.
    out = OkoppladeKonton();
    if (!company) return false;
    int withCount = 0;
    int withoutCount = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CKontoplanKontoInfo& row = rows[i];
        if (row.m_nKonto < 1000) continue;
        // The range is tested on the normalized number, not the raw one; KontoNeedsBaskonto makes
        // the same exemption, and the two should change together.
        const int leading = NormalizeKontoNr(row.m_nKonto);
        if (leading >= 9000 && leading <= 9999) continue;
        if (row.m_nBaskonto > 0) continue;
        const CKonto* konto = company->m_KontoHanterare.FindKonto(row.m_nKonto);
        // Either of the two balances is enough. An account the company doesn't have gives a null
        // konto and lands among those without balance.
        const bool balance = konto && (HasBalance(konto->GetSaldo()) || HasBalance(konto->GetFgSaldo()));
        if (balance) {
            AppendNumber(out.withBalance, withCount, max, row.m_nKonto);
            // The row index is stored even when max has cut the text short, so the jump can reach
            // accounts the message doesn't name.
            out.withBalanceRows.push_back(static_cast<int>(i));
        } else {
            AppendNumber(out.withoutBalance, withoutCount, max, row.m_nKonto);
            out.withoutBalanceRows.push_back(static_cast<int>(i));
        }
    }
    return out.Any();
}

// An empty list is replaced by a sentence saying that all accounts of that kind are mapped, so
// neither half of the notice is left blank.
CString OkoppladeNotice(const OkoppladeKonton& konton) {
    const CString used = konton.withBalance.IsEmpty() ? CString("Alla använda konton är kopplade.") : konton.withBalance;
    const CString unused =
        konton.withoutBalance.IsEmpty() ? CString("Alla ej använda konton är kopplade.") : konton.withoutBalance;
    return FormatString(
        "Observera att det finns konton som är okopplade. För att vara säker på att alla belopp hamnar på rätt "
        "plats bör alla konton vara kopplade. Använda konto som är okopplade är: %s. \r\nEj använda konto som är "
        "okopplade är: %s",
        used, unused);
}

CString OkoppladeSaveQuestion(const OkoppladeKonton& konton) {
    CString text;
    // A paragraph is added only for a list that has numbers; the closing question is added in any
    // case.
    if (!konton.withBalance.IsEmpty())
        text += FormatString("Följande konton har saldo, men är inte kopplade till något baskonto:\n\n%s\n\n",
                             konton.withBalance);
    if (!konton.withoutBalance.IsEmpty())
        text += FormatString("Följande konton utan saldo är inte kopplade till något baskonto:\n\n%s\n\n",
                             konton.withoutBalance);
    return text + "Fortsätta ändå?";
}

// Follows the choice of candidates in CKopplingDlg::CollectOkopplade: accounts without balance
// count as targets only when all accounts are shown.
bool CanGoToNextOkopplad(const OkoppladeKonton& konton, bool showAll) {
    return showAll ? konton.Any() : !konton.withBalanceRows.empty();
}

int NextOkoppladRow(const std::vector<int>& candidateRows, int currentRow) {
    if (candidateRows.empty()) return -1;
    // The candidates must be sorted ascending for this search. With rows 3, 7 and 12, current row
    // 7 gives 12, and 12 wraps round to 3. A caller that wants row 7 itself to count passes 6;
    // passing -1 gives the first candidate.
    const auto after = std::upper_bound(candidateRows.begin(), candidateRows.end(), currentRow);
    return after != candidateRows.end() ? *after : candidateRows.front();
}

CString NotABaseAccountMessage(const CString& typed) {
    return FormatString("Baskontot %s finns inte i programmets baskontoplan.", typed);
}

CString KopplingCaption(const CPDate& first, const CPDate& last, int planType) {
    const CString keyword = GetKontoplanKeyword(planType);
    // A plan type without a keyword gets no tag, which avoids empty parentheses in the caption.
    const CString tag = keyword.IsEmpty() ? CString() : "(" + keyword + ")";
    const CString period = FormatString("%s-%s", first.Format(2, '-'), last.Format(2, '-'));
    return FormatString("Kopplingstabell: %s %s", period, tag);
}

// Shared tables ---------------------------------------------------------------------------------

bool SameMappingAccounts(const CString& first, const CString& second) {
    std::vector<CKoppladeKonto> a;
    std::vector<CKoppladeKonto> b;
    // A table that can't be read counts as different, never as equal to another unreadable one.
    if (!ReadAccounts(first, a) || !ReadAccounts(second, b) || a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Accounts are compared position by position, so the same accounts in another order make
        // the tables differ.
        if (a[i].m_nKonto != b[i].m_nKonto || a[i].m_nBaskonto != b[i].m_nBaskonto ||
            a[i].m_nKreditBaskonto != b[i].m_nKreditBaskonto)
            return false;
        // Names differing only in case or spacing are equal: "Kassa bank" matches "KASSABANK".
        if (SqueezedName(a[i].m_strNamn).CompareNoCase(SqueezedName(b[i].m_strNamn)) != 0) return false;
    }
    return true;
}

CString TableCompanyQuestion(const CString& tableName, const CPOrgNo& tableNr, const CString& companyName,
                             const CString& companyNrText) {
    CPOrgNo companyNr;
    CString companyNrShown;
    // The text must both parse and give a valid number before the formatted form is shown in the
    // question.
    if (companyNr.SetText(companyNrText.c_str(), 1) != 0 && companyNr.IsValid()) {
        companyNrShown = companyNr.Format();
    } else {
        // A number that does not read stays as typed, unless it is too long
        // to be one.
        companyNr.SetInvalid();
        if (companyNrText.GetLength() < 13) companyNrShown = companyNrText;
    }
    const bool sameName = (tableName.IsEmpty() && companyName.IsEmpty()) || tableName.CompareNoCase(companyName) == 0;
    const bool sameNr = !(tableNr != companyNr);
    // The empty string tells LoadChosenTable to accept the table without asking. Below, the
    // question names only what differs: both name and number, or just one of them.
    if (sameName && sameNr) return CString();
    if (!sameName && !sameNr)
        return FormatString("Filens org nr '%s' och företagsnamn '%s' stämmer inte med bokslutets org nr '%s' och "
                            "företagsnamn '%s'.\n\nFortsätt importen?",
                            tableNr.Format(), tableName, companyNrShown, companyName);
    if (!sameName)
        return FormatString(
            "Filens företagsnamn '%s' stämmer inte med bokslutets företagsnamn '%s'.\n\nFortsätt importen?", tableName,
            companyName);
    return FormatString("Filens org nr '%s' stämmer inte med bokslutets org nr '%s'.\n\nFortsätt importen?",
                        tableNr.Format(), companyNrShown);
}

// The account dialog ---------------------------------------------------------------------------

bool KontoNeedsBaskonto(int kontoNr) {
    // Numbers 0 to 999 need no base account, for example 850; this is tested on the raw number,
    // before normalizing.
    if (kontoNr >= 0 && kontoNr <= 999) return false;
    const int leading = NormalizeKontoNr(kontoNr);
    return !(leading >= 9000 && leading <= 9999);
}

CString ChosenBaskonto(const CString& choiceText, int chartType) {
    const CString number = GetLeadingAccountNo(choiceText);
    // Needs at least four characters in the number, and below also a non-empty text for it in the
    // open group's plan of this chart type. Otherwise the result is empty, which CheckKontoSkapa
    // takes as a missing base account.
    if (number.GetLength() <= 3) return CString();
    CSamtrakData* group = GetSamtrakData();
    if (!group || group->m_BasKontoUppslag.GetText(std::atoi(number.c_str()), chartType).IsEmpty()) return CString();
    return number;
}

// Reports only the first fault, in the order account number, base account, credit base account.
// The credit account is required only for a split account, even if the account number itself needs
// no base account.
KontoSkapaFault CheckKontoSkapa(const CString& kontoText, const CString& baskonto, bool split,
                                const CString& kreditBaskonto) {
    if (kontoText.IsEmpty()) return KontoSkapaFault::kKontoNrSaknas;
    if (KontoNeedsBaskonto(std::atoi(kontoText.c_str())) && baskonto.IsEmpty()) return KontoSkapaFault::kBaskontoSaknas;
    if (split && kreditBaskonto.IsEmpty()) return KontoSkapaFault::kKreditBaskontoSaknas;
    return KontoSkapaFault::kNone;
}

CString KontoSkapaFaultText(KontoSkapaFault fault) {
    switch (fault) {
    case KontoSkapaFault::kKontoNrSaknas: return "Kontonummer saknas.";
    case KontoSkapaFault::kBaskontoSaknas: return "Baskonto saknas.";
    case KontoSkapaFault::kKreditBaskontoSaknas: return "Baskonto vid kreditsaldo saknas.";
    case KontoSkapaFault::kNone: break;
    }
    return CString();
}

KontoPlacering PlaceringAvBaskonto(int baskonto) {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return {};
    const CKolumnHanterare& table = group->GetKolumnHanterare(false);
    const int row = table.FindRadForKonto(baskonto);
    // The row found is used as an index into both m_Tablarad and m_Info. A base account without a
    // row gives an empty placement, as does having no open group.
    if (row < 0 || row >= table.m_Info.GetCount()) return {};
    return {table.m_Tablarad.GetAt(row).m_strText, table.m_Info.GetAt(row).m_strIntervall};
}
