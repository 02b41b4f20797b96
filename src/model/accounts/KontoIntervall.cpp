/*
 * Scans account numbers and interval texts from left to right and tests numbers against them. The
 * two interval readers share ParseKontoNr, which leaves the pointer on the character after a
 * number and its blanks, so they can test for a separator there at once. ValidateKontoIntervall
 * works apart from them, on split fields, and accepts only four-digit numbers.
 */
#include "model/accounts/KontoIntervall.h"

#include <cstdlib>
#include <string>

#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"

namespace {

void SkipBlanks(const char*& text) {
    while (*text == ' ') ++text;
}

}  // namespace

// Drops the last digit until four remain: 123456 gives 12345, then 1234. Zero and negative numbers
// skip the loop and come back unchanged.
int NormalizeKontoNr(int nr) {
    // The first four digits of a longer number.
    while (nr >= 10000) nr /= 10;
    return nr;
}

bool ParseKontoNr(const char*& text, int& nr) {
    const char* p = text;
    SkipBlanks(p);
    int digits = 0;
    int value = 0;
    while (*p >= '0' && *p <= '9') {
        // Counted before the digit is added, so value stays at or below 999999 and cannot
        // overflow.
        if (++digits > 6) return false;
        value = value * 10 + (*p - '0');
        ++p;
    }
    if (digits < 4) return false;
    SkipBlanks(p);
    // The outputs are set only after every check, so a failed call leaves both as they were.
    nr = value;
    text = p;
    return true;
}

bool IsKontoInIntervall(int nr, const char* intervals) {
    if (!intervals) return false;
    const char* p = intervals;
    for (;;) {
        int low = 0;
        if (!ParseKontoNr(p, low)) return false;
        // A single number is tested as a range with equal bounds.
        int high = low;
        if (p[0] == '.' && p[1] == '.') {
            p += 2;
            if (!ParseKontoNr(p, high)) return false;
        }
        // A match returns at once, so "1910,x" gives true for 1910 but false for 2010.
        if (low <= nr && nr <= high) return true;
        if (*p != ',') return false;
        ++p;
    }
}

bool IsTillgangsIntervall(const char* intervals) {
    bool assets = true;
    if (!intervals) return assets;
    const char* p = intervals;
    while (*p) {
        int low = 0;
        if (!ParseKontoNr(p, low)) break;
        int high = low;
        if (p[0] == '.' && p[1] == '.') {
            p += 2;
            if (!ParseKontoNr(p, high)) break;
        }
        // The last verdict stands: "1910,2440" ends false, "2440,1910" true.
        if (low < 2000 && high < 2000) {
            assets = true;
        } else if (high >= 2000) {
            assets = false;
        }
        if (*p != ',') break;
        ++p;
    }
    return assets;
}

bool IsKontoNrInRange(int low, int nr, int high) {
    const int normalized = NormalizeKontoNr(nr);
    return low <= normalized && normalized <= high;
}

namespace {

int LeadingNumber(const CString& text) { return std::atoi(text.c_str()); }

}  // namespace

bool ValidateKontoIntervall(const CString& text, CString& message) {
    CString compact(text);
    compact.Replace(" ", "");
    // Must come before the loop, which takes an empty field for the end: "1010,,1090" would pass
    // with 1090 unchecked.
    if (!compact.IsEmpty() &&
        (compact[0] == ',' || compact.Find(",,") >= 0 || compact[compact.GetLength() - 1] == ',')) {
        message = FormatString("Felaktigt (tomt) konto eller kontointervall (%s).", text);
        return false;
    }
    for (int i = 0;; ++i) {
        CString item = GetField(text, i, ',');
        item.Trim();
        if (item.IsEmpty()) return true;  // also the end of the list
        if (item.GetLength() == 4) {
            const int nr = LeadingNumber(item);
            // atoi stops at the first non-digit, so "10a0" reads as 10 and is refused here.
            if (nr < 1000 || nr > 9998) {
                message = FormatString("Felaktigt konto (%s)", item);
                return false;
            }
        } else if (item.GetLength() == 10) {
            if (item.Mid(4, 2) != "..") {
                message = FormatString("Felaktigt kontointervall (%s)", item);
                return false;
            }
            const int from = LeadingNumber(item.Left(4));
            const int to = LeadingNumber(item.Right(4));
            // The order check below covers the other two bounds, since from <= to.
            if (from < 1000 || to > 9998) {
                message = FormatString("Felaktiga konton i kontointervall (%s)", item);
                return false;
            }
            if (to < from) {
                message = FormatString("Felaktigt kontointervall (%d är större än %d)", from, to);
                return false;
            }
        } else {
            message = FormatString(
                "Felaktigt kontointervall (%s).\n\nAnge ett eller flera konton eller kontointervall med kommatecken "
                "mellan, t ex 1010..1079,1085,1090..1099",
                item);
            return false;
        }
    }
}
