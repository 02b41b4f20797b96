// The rules of the account mapping dialog ("Kopplingstabell") and of its
// account dialog ("Koppla konto"), apart from their windows: which accounts
// count as unmapped and how the dialog tells of them, where the jump to the
// next unmapped account lands, the caption, whether a shared mapping table
// holds the mapping in use, the questions before a table of another company
// is taken, the checks of an edited account and where a base account lands
// in the group's tables.
#pragma once

#include <vector>

#include "platform/CString.h"

class CBolag;
class CPDate;
class CPOrgNo;
struct CKontoplanKontoInfo;

// Whether the dialogs may change the mapping now: the open group is
// writable and its closing (annualReport: its annual report) is not locked.
// Nothing is asked.
bool MappingMayBeChanged(bool annualReport);

// The unmapped accounts of a mapping, split by whether the company's
// account list gives them a balance.
struct OkoppladeKonton {
    // The account numbers, ", " between them, at most max of them and
    // " ... m. fl." after that.
    CString withBalance;
    CString withoutBalance;
    // The rows (indices into the mapping's rows) of every unmapped account,
    // in row order, with a balance and without one.
    std::vector<int> withBalanceRows;
    std::vector<int> withoutBalanceRows;

    bool Any() const { return !withBalanceRows.empty() || !withoutBalanceRows.empty(); }
};

// Collects the unmapped accounts of the rows: a row counts unless its
// account is below 1000, its first four digits lie in 9000-9999 or its base
// account is above 0. An account has a balance when the company's list
// holds it with a current-year or previous-year closing balance that is
// valid and not zero. False without a company, otherwise whether any
// account is unmapped.
bool CollectOkopplade(const std::vector<CKontoplanKontoInfo>& rows, const CBolag* company, int max,
                      OkoppladeKonton& out);

// The notice of the unmapped accounts (the lists of at most 10 numbers).
CString OkoppladeNotice(const OkoppladeKonton& konton);
// The question before the mapping is saved (the lists of at most 20
// numbers), "Fortsätta ändå?" at its end.
CString OkoppladeSaveQuestion(const OkoppladeKonton& konton);
// Whether there is an unmapped account to jump to: with every account
// shown, any; with the used accounts only, one with a balance.
bool CanGoToNextOkopplad(const OkoppladeKonton& konton, bool showAll);
// The visible row of the next unmapped account after the current visible
// row, the first one again after the last (candidates in ascending order);
// -1 when there is none.
int NextOkoppladRow(const std::vector<int>& candidateRows, int currentRow);

// The message for a typed base account that the plan lacks (the number as
// typed): the user learns why the cell kept its value.
CString NotABaseAccountMessage(const CString& typed);

// "Kopplingstabell: <first day>-<last day> (<plan>)", the days as
// YYYY-MM-DD; the plan tag empty for an unknown plan type.
CString KopplingCaption(const CPDate& first, const CPDate& last, int planType);

// Whether two mapping tables (account-list documents) map the same
// accounts in the same way: the accounts, their names (blanks, tabs and
// line breaks left out, letter case ignored) and their base accounts. The
// heading of a table (who saved it and when, for which company) does not
// count.
bool SameMappingAccounts(const CString& first, const CString& second);

// The question before a table of another company is taken: the table's
// company name and number against the company's; empty when both agree
// (names equal when both are empty or alike without regard to case;
// numbers equal when both are valid and alike).
CString TableCompanyQuestion(const CString& tableName, const CPOrgNo& tableNr, const CString& companyName,
                             const CString& companyNrText);

// The account dialog's checks ----------------------------------------------------

// Whether an account needs a base account: unless it lies in 0-999 or its
// first four digits lie in 9000-9999.
bool KontoNeedsBaskonto(int kontoNr);
// The base account a choice stands for: the number before its first blank
// (at most four characters), when it has four characters and the plan of
// the chart type names it; empty otherwise.
CString ChosenBaskonto(const CString& choiceText, int chartType);

enum class KontoSkapaFault {
    kNone,
    kKontoNrSaknas,         // "Kontonummer saknas."
    kBaskontoSaknas,        // "Baskonto saknas."
    kKreditBaskontoSaknas,  // "Baskonto vid kreditsaldo saknas."
};
// The first fault of an edited account: its number's text, the base
// account of the debit choice (ChosenBaskonto), whether it is split and the
// base account of the credit choice.
KontoSkapaFault CheckKontoSkapa(const CString& kontoText, const CString& baskonto, bool split,
                                const CString& kreditBaskonto);
// The message of a fault; empty for none.
CString KontoSkapaFaultText(KontoSkapaFault fault);

// Where a base account lands in the open group's table: the "Tablårad"
// text of the first row whose account intervals hold it and the intervals;
// two empty texts when no row does.
struct KontoPlacering {
    CString rad;
    CString intervall;
};
KontoPlacering PlaceringAvBaskonto(int baskonto);
