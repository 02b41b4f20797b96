// The default rate type of matrix rows, from the program's template
// "SamtrakMall.xml" (the heading export of another group's annual report):
// every element below "Export/RubrikRader", at any depth, whose
// "KopplingsRef" is set gives that row id the rate type of its "ValutaTyp".
//
// The list is program-wide and read at the first use that finds it empty;
// a missing or unreadable file leaves it empty (no message), so that the
// next use tries again.
#pragma once

#include <vector>

#include "platform/CString.h"

class CRadIDValutaDefault {
public:
    CString m_strRadID;
    int m_nKursTyp = 1;
};

// The rate type of a "ValutaTyp" text: 0 "Ing.BK", 2 "Utg.BK", 3 "Tomt",
// 1 (GK) for any other text and for none (case not counting).
int ValutaTypFromText(const CString& text);
// The defaults of one file; false when it cannot be read or lacks the node.
bool ReadRadIDValutaDefaults(const CString& path, std::vector<CRadIDValutaDefault>& defaults);
// The program-wide list, read from the template folder when empty.
const std::vector<CRadIDValutaDefault>& GetRadIDValutaDefaults();
// Empties the list (tests; the next use reads the file again).
void ClearRadIDValutaDefaults();
