#include "model/accounts/KontoIntervall.h"

#include <string>

namespace {

void SkipBlanks(const char*& text) {
    while (*text == ' ') ++text;
}

}  // namespace

int NormalizeKontoNr(int nr) {
    if (nr < 10000) return nr;
    return std::stoi(std::to_string(nr).substr(0, 4));
}

bool ParseKontoNr(const char*& text, int& nr) {
    const char* p = text;
    SkipBlanks(p);
    int digits = 0;
    int value = 0;
    while (*p >= '0' && *p <= '9') {
        if (++digits > 6) return false;
        value = value * 10 + (*p - '0');
        ++p;
    }
    if (digits < 4) return false;
    SkipBlanks(p);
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
        int high = low;
        if (p[0] == '.' && p[1] == '.') {
            p += 2;
            if (!ParseKontoNr(p, high)) return false;
        }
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
