// Placeholders in report texts: a name between two "#" that stands for a
// value of the report's group ("#Företagsnamn#", "#K1910..1979#",
// "#TK.EKB4#", "#KF.Nettoomsättning#"). The printout expands everything it
// prints; the sums and the reference checks expand the texts they evaluate.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CKontoBuf;
class CSaldoFromRadID;
struct CArReportContext;

// A row reference of a placeholder record.
struct CARSparaRadRef {
    CNum m_Belopp;
    int m_nRadId1 = 0;
    CString m_strRadText1;
    int m_nRadId2 = 0;
    CString m_strRadText2;
};

// One placeholder the expansion met, for the reference checks.
struct CARSparaInfo {
    CString m_strPlaceholder;  // with its two "#"
    CString m_strName;         // without them
    CString m_strOperator;     // "+", "-", "/", "*" found before it, or empty
    // Which id of a row reference counts: set the second, clear the first.
    uint8_t m_bSecondId = 1;
    int m_nCount = 1;
    std::vector<CARSparaRadRef> m_RadRefs;
};

// Replaces every placeholder of the text, first source that knows the name
// winning: the account buffer (current year, whole kronor; the display copy
// with öre), the row texts, the row balances (the same two forms), the data
// matrix's references in the report's matrix values (kept as written when
// the matrix reports none), the report's fields (kept as written when
// unknown; line breaks dropped unless kept); the account buffer and the row
// balances are read from the report's group. Without a report (null) there
// are no matrix values and no fields. "##" becomes "#"; a comment from "//" on is cut first. The
// display copy is built in parallel; one record per named placeholder is
// appended when a list is given. True when the text held a pair of "#".
bool ExpandPlaceholders(const CSaldoFromRadID& radIds, CKontoBuf& kontoBuf, const CArReportContext* report,
                        CString& text, CString& display, bool keepLineBreaks, std::vector<CARSparaInfo>* records);
bool ExpandPlaceholders(const CSaldoFromRadID& radIds, CKontoBuf& kontoBuf, const CArReportContext* report,
                        CString& text, bool keepLineBreaks);
