/*
 * Looks up Swedish day and month names in two fixed tables by the item's distance from the first
 * item of its range, without consulting the process locale.
 */
#include "foundation/env/LocaleInfo.h"

namespace {

const char* const kDayAbbrev[7] = {"mån", "tis", "ons", "tor", "fre", "lör", "sön"};
const char* const kMonthNames[12] = {"januari", "februari", "mars",      "april",   "maj",      "juni",
                                     "juli",    "augusti",  "september", "oktober", "november", "december"};

}  // namespace

CString GetUserLocaleInfo(int item) {
    if (item >= kLocaleAbbrevDayName1 && item <= kLocaleAbbrevDayName7) return kDayAbbrev[item - kLocaleAbbrevDayName1];
    // Item 22 gives index 22 - 20 = 2, "mars".
    if (item >= kLocaleMonthName1 && item <= kLocaleMonthName12) return kMonthNames[item - kLocaleMonthName1];
    return CString();
}
