// The start guide's rules without a window: names of new group accounts,
// the proposed fiscal year, the year lists and dates of the basic-data
// page, the months of an interim report and the rule-set check of a
// template file.
#pragma once

#include <utility>
#include <vector>

#include "foundation/values/Date.h"
#include "platform/CString.h"

// The message on a name holding a forbidden character.
CString ClosingNameCharMessage();
// Whether the name holds one of / \ : * ? " < > | or a full stop.
bool HasForbiddenClosingNameChar(const CString& name);

enum class ClosingNameCheck { kOk, kForbiddenChar, kInUse };
// Trims the name on both sides and checks it: no forbidden character, and
// nothing named so in the data folder (folder form).
ClosingNameCheck CheckClosingName(CString& name, const CString& dataFolder);
// The message of a refused check; empty for kOk.
CString ClosingNameCheckMessage(ClosingNameCheck check);

// The fiscal year proposed for new group accounts, as two "MM-DD" texts:
// from a launch-data fiscal year "MMDD-MMDD" (at least 9 characters), else
// "01-01" and "12-31".
void ProposeFiscalYear(const CString& launchFiscalYear, CString& startMonthDay, CString& endMonthDay);
// The proposed year: the current year, less one when the month of today
// is earlier than the end month.
int ProposeYear(const CString& endMonthDay, const CPDate& today);
// The proposed name: the year, "-" and the end "MM-DD".
CString ProposeClosingName(int year, const CString& endMonthDay);

// The year lists of the basic-data page: four entries from year - 1 to
// year + 2, each pair (start entry, end entry). A start month-day that
// sorts after the end month-day (a broken fiscal year) starts a year
// earlier.
std::vector<std::pair<CString, CString>> BuildFiscalYearLists(const CString& startMonthDay,
                                                               const CString& endMonthDay, int year);

// The dates that follow a committed fiscal-year start ("YYYY-MM-DD"):
// the previous start (a year earlier), the previous end (the day before)
// and the end (a year later, less one day). False when the start does not
// parse.
struct FiscalYearDates {
    CString previousStart;
    CString previousEnd;
    CString end;
};
bool DatesFromFiscalStart(const CString& startText, FiscalYearDates& dates);

// The next fiscal year after one that ended: start the day after, end a
// year later less one day.
bool NextFiscalYear(const CString& previousEndText, CString& start, CString& end);

// Whether a fiscal year is one of the usual ones (01-01 to 12-31, 05-01 to
// 04-30, 07-01 to 06-30, 09-01 to 08-31), by month and day.
bool IsUsualFiscalYear(const CPDate& start, const CPDate& end);

// The months edit's spin: its value plus the step; above 18 gives 18,
// below 0 gives 1; exactly 0 leaves the text as it was; an empty text
// becomes "1".
CString SpinInterimMonths(const CString& text, int step);

// The period end of the page: the end itself for an annual closing, else
// the end of month number months of the fiscal year (empty below 1, the
// end when the year has no such month).
CString GetPeriodEndText(const CString& startText, const CString& endText, bool annual, int months);

// Reads the rule set of a template file: a "K3" record marks a K3
// template; an "RRTYP" record whose first field is "RRFUNK" or "RRKOST"
// accepts it. A K3 template when k3 is false, or an "RRTYP" before any
// "K3" when k3 is true, sets mismatch and refuses it; a file that cannot
// be opened or holds no accepted "RRTYP" is refused with mismatch left as
// it was.
bool ReadMallRegelverk(bool k3, bool& mismatch, const CString& path);
