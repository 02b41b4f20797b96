// The rules of the group details dialog ("Grunduppgifter") and the group
// size dialog ("Välj rapporttyp"), without a window: the period dates the
// fiscal-year start fills in, the month counts, the date checks on OK, the
// period keywords of the annual report a changed date makes stale, what a
// committed field leads to, and the size dialog's radio buttons.
//
// Dates are texts as the date type reads and writes them (YYYY-MM-DD).
#pragma once

#include <span>
#include <vector>

#include "model/services/GroupDialogs.h"
#include "platform/CString.h"

// The controls of the group details dialog (template 118).
enum SamtrakUppgCtrl : int {
    IDC_UPPG_NAMN = 1149,
    IDC_UPPG_RAKSTART = 1213,     // group: fiscal-year start, end, previous start, previous end
    IDC_UPPG_RAKSLUT = 1214,
    IDC_UPPG_FGSTART = 1215,
    IDC_UPPG_FGSLUT = 1216,
    IDC_UPPG_ARSBOKSLUT = 1217,   // type: annual closing
    IDC_UPPG_DELARSRAPPORT = 1218,  // type: interim report
    IDC_UPPG_MODER_RAKSTART = 1219,  // parent company: the same four dates
    IDC_UPPG_MODER_RAKSLUT = 1220,
    IDC_UPPG_MODER_FGSTART = 1221,
    IDC_UPPG_MODER_FGSLUT = 1222,
    IDC_UPPG_MANADER = 1366,      // months the interim report covers
    IDC_UPPG_FGMANADER = 1367,    // months the previous year or period covers
    IDC_UPPG_STRUKTUR = 1368,
    IDC_UPPG_VALUTOR = 1542,
    IDC_UPPG_FGPERIODNOT = 1633,
    IDC_UPPG_PERIODNOT = 1634,
    IDC_UPPG_MODER_PERIODNOT = 1635,
    IDC_UPPG_MODER_FGPERIODNOT = 1636,
    IDC_UPPG_SAMTRAKEN = 1638,    // the group box of the group's dates
    IDC_UPPG_AUTONUMMER = 1766,
};

// The controls of the group size dialog (template 163).
enum StorlekCtrl : int {
    IDC_STORLEK_ARSREDOVISNING = 9511,
    IDC_STORLEK_DELARSRAPPORT = 9513,
    IDC_STORLEK_STOR = 9606,
    IDC_STORLEK_LITEN = 9607,
};

// The OK, Cancel and Help buttons of the group's dialogs.
inline constexpr int IDC_DLG_OK = 1000;
inline constexpr int IDC_DLG_HELP = 57670;

// Whether the text reads as a valid date.
bool IsValidDateText(const CString& text);
// Both texts read as dates and written again as YYYY-MM-DD; true when the
// first text sorts strictly before the second. Equal dates are not before.
bool IsDateBefore(const CString& a, const CString& b);

// The year a start date opens: the end one year on less a day, the
// previous year from the same day a year back to the day before the start.
// A start on 29 February counts a year from 1 March in a year without that
// day, so no day is lost (2024-02-29 ends 2025-02-28; the previous year runs
// 2023-03-01 to 2024-02-28). False, and nothing written, when the start is
// no date.
bool FillYearFromStart(const CString& start, CString& end, CString& previousStart, CString& previousEnd);

// 12 x (year of b - year of a) + (month of b - month of a) + 1, the days
// ignored; 0 for a result below 1 or above 18 or an unreadable date.
int MonthsBetween(const CString& a, const CString& b);
// MonthsBetween as the month fields show it ("%d": "0" out of range).
CString MonthsText(const CString& a, const CString& b);

// A refusal of the OK checks: the warning and the field to take the focus.
struct UppgCheck {
    bool ok = true;
    CString message;
    int focusId = 0;
};

// The four period dates of the group (parent false: focus ids 1213-1216)
// or of the parent company (ids 6 higher). Start and end must be dates with
// the start first; the previous pair may be empty both, else the same holds.
UppgCheck ValidatePeriods(const CString& start, const CString& end, const CString& previousStart,
                          const CString& previousEnd, bool parent);
// The month counts of an interim report: the months read as a number (empty
// as 0) must be 1 or more; the previous period's may be empty, else 1 or
// more.
UppgCheck ValidateInterimMonths(const CString& months, const CString& previousMonths);

// The period keywords of the annual report, in the order they are added.
std::span<const char* const> PeriodKeywords();
// Adds every period keyword the list does not hold yet (letter case not
// counting), in order.
void AddPeriodKeywords(std::vector<CString>& keywords);

// What a committed field of the group details dialog leads to, when a field
// changed since the last commit: the period keywords for a group date
// (1213-1216), the year filled from a start (1213 into 1214-1216, 1219 into
// 1220-1222). Nothing for an unchanged field.
struct UppgCommitAction {
    bool addKeywords = false;
    int fillFromStart = 0;  // 1213, 1219 or 0
};
UppgCommitAction GetUppgCommitAction(int ctrlId, bool fieldChanged);

// The size dialog's buttons for the group as it stands: with the size set,
// 9606 for a large group, else 9607, and 9513 unless the closing kind is 0
// (annual accounts); with the size not set 9606 and 9511.
struct StorlekRadios {
    int size = IDC_STORLEK_STOR;
    int report = IDC_STORLEK_ARSREDOVISNING;
};
StorlekRadios InitialStorlekRadios(int sizeSet, int large, int closingKind);
// The buttons of a choice and back.
StorlekRadios RadiosOfChoice(const CStorlekDialogUi::Choice& choice);
CStorlekDialogUi::Choice ChoiceOfRadios(const StorlekRadios& radios);
