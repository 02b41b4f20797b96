// The rules of a text link button that need no window: the colour a run is
// drawn in (normal and under the mouse, kept readable on the dialog's
// background) and the address a link run opens.
#pragma once

#include "platform/CString.h"
#include "uiframework/dialog/PColor.h"

// The colour of a link run: a colour of the link table takes the table's
// hover colour while the mouse is over the run; any other colour is drawn
// as it is, hovered or not.
COLORREF LinkRunColor(COLORREF colour, bool hovered);

// A colour too close to the background to be read (the red, green and blue
// differences add up to less than 200) is replaced by its complement.
COLORREF ReadableOn(COLORREF colour, COLORREF background);

// The address of a link run's name: every character of code 1 (which stands
// for ':' in a name) turned back into ':', and a name that begins with
// "<scheme>" written as "scheme://".
CString LinkRunTarget(const CString& name);
// The name as the user is told about it when it cannot be opened: code 1
// turned into ':', the '<scheme>' form left as written.
CString LinkRunDisplayName(const CString& name);

// The number a button run reports to its dialog: its name read as a
// decimal number (0 when it does not begin with one).
int ButtonRunNumber(const CString& name);
