// The rules of the company-table row dialog (template 143) apart from its
// window: the row id of a drop-down entry, the id proposed for a new row,
// the overlap of a row's base-account interval with the other rows and the
// order of the checks on OK.
#pragma once

#include <functional>
#include <vector>

#include "platform/CString.h"

class CKolumnHanterare;

// The entries of the drop-downs read name, " - ", id: the id is the text
// after the last "-", blanks removed at both ends; empty without "-".
CString RadIdOfEntry(const CString& entry);
// name, " - ", id.
CString RadEntryText(const CString& name, const CString& id);

// The row id for a row that belongs to the row proposal: the proposal
// itself when currentId equals it exactly (case counts) or no row has it;
// otherwise "proposal_1", "proposal_2", ... the first that no row has.
// exists tells whether a row has an id (ignoring case).
CString MakeUniqueRadId(const CString& proposal, const CString& currentId,
                        const std::function<bool(const CString&)>& exists);
// The same over the group table.
CString MakeUniqueRadId(const CString& proposal, const CString& currentId, const CKolumnHanterare& table);

// The lines of the overlap question: for every other row of the table with
// an interval that shares accounts with interval, the common accounts,
// " - " and the other row's title. None when rowId is not in the table (a
// new row).
std::vector<CString> KontoOverlapLines(const CString& interval, const CString& rowId, const CKolumnHanterare& table);
// The question of those lines: at most five, "\n..." after them when more
// were found.
CString KontoOverlapQuestion(const std::vector<CString>& lines);
// Asks the question when there are lines ("&Ja;&Nej", Ja the default,
// Escape Nej); true when the row may be stored.
bool CheckKontoIntervallOverlap(const CString& interval, const CString& rowId, const CKolumnHanterare& table);

// What the dialog holds when OK is pressed.
struct ChangeRadInput {
    bool newRow = false;
    int kind = 0;                 // of a changed row: 0 row, 1 heading
    CString interval;             // as typed
    CString name;
    CString tillhorRadId;         // the belongs-to choice's id; empty: none
    bool tillhorIsHeading = false;  // that row is a heading of the company table
    bool hasGroupSelection = false;  // the group list (1125) has a selection
};

// The first refusal of the checks before the overlap question, in their
// order; an empty message when the input passes. The interval is
// normalised into normalizedInterval first (also when a check refuses).
struct ChangeRadRefusal {
    CString message;
    int focusId = 0;  // the control that gets the focus
    bool warning = false;  // shown in a warning box with a beep (the interval)
};
ChangeRadRefusal CheckChangeRadInput(const ChangeRadInput& input, CString& normalizedInterval);
