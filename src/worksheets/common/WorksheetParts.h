// What the parts of every worksheet share: the dialog that shows them as
// the parts see it, the group's answers their headers and commands need,
// and the amount texts of their cells.
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

// The worksheet dialog that shows a part. A part whose row count changes
// asks it to lay its controls out again (the grids are as tall as their
// rows and the dialog scrolls as a whole).
class CBilOwnerDialog {
public:
    virtual ~CBilOwnerDialog() = default;
    virtual void RecalcLayout() = 0;
};

// The current user's signature: the open group's launch data, else the
// one entered at start.
CString GetSignatur();

// Whether the open group may be changed: it is open with write access and
// its closing is not locked. Commands that change rows or notes are
// greyed otherwise.
bool GroupMayBeChanged();

// An amount as a worksheet cell shows it: grouped, whole units; empty for
// an empty amount, "#" for an invalid one.
CString FormatBelopp(const CNum& amount);
// A typed amount: an empty text gives the empty amount, a text that is no
// number the invalid one.
void ParseBelopp(CNum& amount, const CString& text);
// A sum that is a valid 0 made empty (the worksheets show no zero sums).
void EmptyIfZero(CNum& amount);
