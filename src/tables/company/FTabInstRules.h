// The rules of the company-table settings dialog (161, "Inställningar
// företagstablå: %s") without its window: the dialog's controls as a
// record, its initial state from the company and its OK.
//
// OK works on the record and on locals only: the company is written once,
// at the end of an OK that passes every check and question. A refused
// question or a rate out of range leaves the dialog open and the company
// as it was, so that a later OK still sees a change of input unit (and
// recomputes the entered amounts) and Cancel changes nothing.
#pragma once

#include <vector>

#include "platform/CString.h"

class CBolag;

// The three rounding-row lists: income statement, assets, equity and
// liabilities.
enum FTabInstList : int { kInstListRR = 0, kInstListBRT = 1, kInstListBREK = 2, kInstListCount = 3 };

struct CFTabInstState {
    // Each row list: the "Tablårad" texts of its entries, the codes of its
    // entries in the same order separated by TAB, and the selected entry
    // (-1 none).
    std::vector<CString> entries[kInstListCount];
    CString keys[kInstListCount];
    int selected[kInstListCount] = {-1, -1, -1};
    // The rounding differences as shown; "balanserar ej" in place of an
    // invalid one (the label is shown and the amount hidden).
    CString difference[kInstListCount];
    bool notBalanced[kInstListCount] = {false, false, false};
    // "&Skatt OR %:".
    CString rate;
    // "Hantera minoritet i &företagstablån", "&Beräkna minoritet
    // automatiskt" and whether they are enabled.
    bool minority = false;
    bool autoMinority = false;
    bool minorityEnabled = false;
    bool autoMinorityEnabled = false;
    // The input radio: "S&aldo bokslut i %s" (true) or "&Vald enhet (%s)";
    // their texts and whether the second is enabled.
    bool saldoBokslut = true;
    CString saldoBokslutText;
    CString unitText;
    bool unitEnabled = true;
    CString caption;
};

// The initial state for the company (steps of the dialog's
// initialisation).
CFTabInstState InitFTabInstState(const CBolag& company);

// The row list's range: [0, t) for the income statement, [t, e) for the
// assets and [e, n) for the rest, where t and e are the rows "T" and
// "EKoS"; a range that ends before row 20, starts below 0 or is empty is
// every row.
void FTabInstRange(int list, int& start, int& end);

// OK: true when the dialog ends (the company written and recalculated as
// needed); false when it stays open (the state's rate or radio may have
// been reset as the questions say).
bool ApplyFTabInstOK(CBolag& company, CFTabInstState& state);
