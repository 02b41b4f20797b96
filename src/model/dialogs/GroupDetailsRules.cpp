/*
 * Computes and checks the period dates and month counts of the group details dialog, and
 * translates between the size dialog's radio buttons and its choice. Everything works on texts and
 * control ids passed in and keeps no state, so the dialogs read their controls, call in here and
 * act on the result. A failed check comes back as a message together with the id of the field to
 * focus, and the first failure found is the one reported.
 */
#include "model/dialogs/GroupDetailsRules.h"

#include "foundation/format/TextUtil.h"
#include "foundation/values/Date.h"
#include "uiframework/controls/EditKeys.h"

namespace {

const char* const kPeriodKeywords[] = {
    "Räkenskapsår",       "Räkår",             "FgRäkår",  "FFgRäkår", "FFFgRäkår", "FFFFgRäkår",
    "RäkårLångt",         "FgRäkårLångt",      "Räkenskapsår start",   "Räkenskapsår slut",
    "AktÅrRR",            "FgÅrRR",            "FFgÅrRR",  "FFFgÅrRR", "FFFFgÅrRR", "MAktÅrRR",
    "MFgÅrRR",            "AktÅrBR",           "FgÅrBR",   "FFgÅrBR",  "FFFgÅrBR", "FFFFgÅrBR",
};

constexpr char kInvalidDate[] = "Ogiltigt datum";
constexpr char kStartAfterEnd[] = "Startdatum måste ligga före slutdatum";

// The date a whole number of years from the date; a 29 February that the
// target year lacks becomes 1 March.
CPDate ShiftYears(const CPDate& date, int years) {
    // The clamped date falls back to the last day the month has, and the days lost are added again
    // below. From 2024-02-29 one year on, clamping gives 2025-02-28, and 29 - 28 = 1 day more
    // gives 2025-03-01. For other dates the difference is 0.
    const CPDate clamped = CPDate::MakeClampedDate(date.GetYear() + years, static_cast<int>(date.GetMonth()),
                                                   static_cast<int>(date.GetDay()));
    if (!clamped.IsSet()) return clamped;
    return clamped + static_cast<int>(date.GetDay() - clamped.GetDay());
}

// The shared form for dates written to fields and for dates compared as text; IsDateBefore depends
// on the year standing first and on fixed widths.
CString DateText(const CPDate& date) { return date.Format(2, '-'); }

UppgCheck RefusePeriod(const char* message, int focusId) { return UppgCheck{false, message, focusId}; }

}  // namespace

bool IsValidDateText(const CString& text) {
    CPDate date;
    // Both tests are needed: the text must be accepted and must also have set a date.
    return date.SetText(text) == 1 && date.IsSet();
}

bool IsDateBefore(const CString& a, const CString& b) {
    const CString first = DateText(CPDate(a.c_str()));
    const CString second = DateText(CPDate(b.c_str()));
    // Year, month and day stand in that order with fixed widths, so text order equals date order.
    return first.Compare(second) < 0;
}

bool FillYearFromStart(const CString& start, CString& end, CString& previousStart, CString& previousEnd) {
    CPDate date;
    if (date.SetText(start) != 1 || !date.IsSet()) return false;
    const CPDate yearBack = ShiftYears(date, -1);
    const CPDate yearOn = ShiftYears(date, 1);
    // Both shifted dates are checked before the first output is assigned, so a failure leaves all
    // three of the caller's texts as they were.
    if (!yearBack.IsSet() || !yearOn.IsSet()) return false;
    previousStart = DateText(yearBack);
    // Each period ends the day before the next begins. A start of 2023-07-01 gives the end
    // 2024-06-30 and the previous year 2022-07-01 to 2023-06-30.
    previousEnd = DateText(date - 1);
    end = DateText(yearOn - 1);
    return true;
}

int MonthsBetween(const CString& a, const CString& b) {
    CPDate first;
    CPDate second;
    if (first.SetText(a) != 1 || second.SetText(b) != 1 || !first.IsSet() || !second.IsSet()) return 0;
    // The 1 added counts both end months: 2023-07-01 to 2024-06-30 is 12 + (6 - 7) + 1 = 12. The
    // longest span kept is 18, such as January 2023 to June 2024; one month more gives 19 and so
    // 0.
    const int months = 12 * (second.GetYear() - first.GetYear()) +
                       (static_cast<int>(second.GetMonth()) - static_cast<int>(first.GetMonth())) + 1;
    return months < 1 || months > 18 ? 0 : months;
}

CString MonthsText(const CString& a, const CString& b) { return FormatText("%d", MonthsBetween(a, b)); }

UppgCheck ValidatePeriods(const CString& start, const CString& end, const CString& previousStart,
                          const CString& previousEnd, bool parent) {
    // The parent company's four ids follow the same order as the group's, 1219 - 1213 = 6 higher,
    // so one offset moves each focus id. The two id ranges must stay parallel.
    const int offset = parent ? IDC_UPPG_MODER_RAKSTART - IDC_UPPG_RAKSTART : 0;
    if (!IsValidDateText(start)) return RefusePeriod(kInvalidDate, IDC_UPPG_RAKSTART + offset);
    if (!IsValidDateText(end)) return RefusePeriod(kInvalidDate, IDC_UPPG_RAKSLUT + offset);
    if (!IsDateBefore(start, end)) return RefusePeriod(kStartAfterEnd, IDC_UPPG_RAKSTART + offset);
    // Only a wholly empty previous period is skipped. If one of its dates is filled in, both go
    // through the checks below.
    if (previousStart.IsEmpty() && previousEnd.IsEmpty()) return {};
    if (!IsValidDateText(previousStart)) return RefusePeriod(kInvalidDate, IDC_UPPG_FGSTART + offset);
    if (!IsValidDateText(previousEnd)) return RefusePeriod(kInvalidDate, IDC_UPPG_FGSLUT + offset);
    if (!IsDateBefore(previousStart, previousEnd)) return RefusePeriod(kStartAfterEnd, IDC_UPPG_FGSTART + offset);
    return {};
}

UppgCheck ValidateInterimMonths(const CString& months, const CString& previousMonths) {
    if (TextToInt(months) < 1)
        return RefusePeriod("Du måste ange hur många månader delårsrapporten ska omfatta.", IDC_UPPG_MANADER);
    // An empty field passes but a typed 0 is refused.
    if (!previousMonths.IsEmpty() && TextToInt(previousMonths) < 1)
        return RefusePeriod("Du måste ange hur många månader uppgifterna från föregående år omfattar.", IDC_UPPG_FGMANADER);
    return {};
}

std::span<const char* const> PeriodKeywords() { return kPeriodKeywords; }

void AddPeriodKeywords(std::vector<CString>& keywords) {
    for (const char* keyword : kPeriodKeywords) {
        bool held = false;
        for (const CString& k : keywords) {
            // Names already in the list are skipped whatever their letter case, so repeated calls
            // add nothing and the caller's own entries keep their place and spelling.
            if (k.CompareNoCase(keyword) == 0) {
                held = true;
                break;
            }
        }
        if (!held) keywords.emplace_back(keyword);
    }
}

UppgCommitAction GetUppgCommitAction(int ctrlId, bool fieldChanged) {
    UppgCommitAction action;
    if (!fieldChanged) return action;
    // The range test relies on the group's four date ids being consecutive, 1213 to 1216. The
    // parent company's dates fall outside it, so its start fills a year without adding keywords.
    action.addKeywords = ctrlId >= IDC_UPPG_RAKSTART && ctrlId <= IDC_UPPG_FGSLUT;
    if (ctrlId == IDC_UPPG_RAKSTART || ctrlId == IDC_UPPG_MODER_RAKSTART) action.fillFromStart = ctrlId;
    return action;
}

StorlekRadios InitialStorlekRadios(int sizeSet, int large, int closingKind) {
    return RadiosOfChoice(InitialStorlekChoice(sizeSet, large, closingKind));
}

StorlekRadios RadiosOfChoice(const CStorlekDialogUi::Choice& choice) {
    StorlekRadios radios;
    radios.size = choice.stor ? IDC_STORLEK_STOR : IDC_STORLEK_LITEN;
    radios.report = choice.arsredovisning ? IDC_STORLEK_ARSREDOVISNING : IDC_STORLEK_DELARSRAPPORT;
    return radios;
}

CStorlekDialogUi::Choice ChoiceOfRadios(const StorlekRadios& radios) {
    // Each half is true only for its one button id. Any other id, 0 included, reads as a small
    // group or an interim report.
    CStorlekDialogUi::Choice choice;
    choice.stor = radios.size == IDC_STORLEK_STOR;
    choice.arsredovisning = radios.report == IDC_STORLEK_ARSREDOVISNING;
    return choice;
}
