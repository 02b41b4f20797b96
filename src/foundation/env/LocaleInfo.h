// The user's locale items the program shows: Swedish, whatever the process
// locale says, as cp1252 text.
#pragma once

#include "platform/CString.h"

enum LocaleItem : int {
    // Abbreviated day names, Monday first.
    kLocaleAbbrevDayName1 = 1,
    kLocaleAbbrevDayName7 = kLocaleAbbrevDayName1 + 6,
    // Full month names, January first.
    kLocaleMonthName1 = 20,
    kLocaleMonthName12 = kLocaleMonthName1 + 11,
};

// The item's text; the empty text for an item the locale does not have.
CString GetUserLocaleInfo(int item);
