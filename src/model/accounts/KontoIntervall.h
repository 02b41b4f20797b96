// Account numbers and account-interval texts.
//
// An interval text lists items separated by ","; an item is an account
// number or two numbers joined by ".." (a closed range). An account number
// has 4 to 6 digits; blanks may stand before each item and after each
// number. Example: "1910..1979, 2010".
#pragma once

#include "platform/CString.h"

// A number below 10000 as it is; a larger one cut to the first four digits
// of its decimal text (101010 gives 1010).
int NormalizeKontoNr(int nr);

// Reads an account number of 4 to 6 digits at text, after any blanks, and
// moves text past it and the blanks after it. False (text unmoved) when
// there is none.
bool ParseKontoNr(const char*& text, int& nr);

// Whether the number lies in one of the items. An unreadable item, or a
// character other than "," after an item, ends the test with false; so does
// the end of the text.
bool IsKontoInIntervall(int nr, const char* intervals);

// Whether an interval text counts as the assets side: true for an empty
// text; otherwise each readable item decides in turn and the last one
// counts: both bounds below 2000 gives true, an upper bound of 2000 or more
// false, and an inverted range with only its lower bound at 2000 or more
// leaves the verdict before it. Reading stops at the first unreadable item
// or a separator other than ",".
bool IsTillgangsIntervall(const char* intervals);

// Whether NormalizeKontoNr(nr) lies in [low, high].
bool IsKontoNrInRange(int low, int nr, int high);

// Checks an interval text the user typed before it is stored: items
// separated by ",", each an account of four digits from 1000 to 9998 or two
// joined by ".." (ten characters, the first not above the second). True
// when it passes (an empty text passes); otherwise false with the message
// to show. An empty item ends the check, but a text that begins or ends
// with a comma or holds ",," (blanks not counted) is refused first.
bool ValidateKontoIntervall(const CString& text, CString& message);
