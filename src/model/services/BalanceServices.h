// What the balance queries and the balance import ask of higher
// subsystems, each a small interface that its owner installs at start-up.
// Until one is installed the default here keeps nothing and answers "none".
//
//   CMallTradSida      the group setup's four statement template trees:
//                      whether a template row belongs to one of them and on
//                      which side it stands (the row balances' sign rule)
//   CArRefAtkomst      the annual-report editor's reference records of a
//                      company (the balance import and the gathering of
//                      reference amounts)
//
// And one program-wide flag: the SIE XML import found no previous-year
// values (PreviousYearMissing); the balance import then asks nothing about
// them and clears it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CBolagDelPost;
class CBrRrTreeNode;

// The four statement template trees of the group (balance sheet and income
// statement of the group and of the parent company).
class CMallTradSida {
public:
    virtual ~CMallTradSida() = default;
    // True when the template row lies in one of the four trees; assets then
    // tells whether it stands on the assets side. The default knows no row.
    virtual bool FindTillgangsSida(const CBrRrTreeNode* element, bool& assets) const { return false; }
};

// One annual-report reference record of a company as the balance queries
// read it: its key (the reference id), the current-year and previous-year
// amounts and its two texts (row name and note name).
struct CArRefPostInfo {
    CString m_strKey;
    CNum0E m_Belopp;
    CNum0E m_FgBelopp;
    CString m_strText1;
    CString m_strText2;
};

// The reference records of a company, kept in its record of the
// annual-report references.
class CArRefAtkomst {
public:
    virtual ~CArRefAtkomst() = default;
    // The records in their order; the default has none.
    virtual std::vector<CArRefPostInfo> GetPoster(const CBolagDelPost& refs) const { return {}; }
    // Sets the previous-year amount of every record to 0.
    virtual void NollstallFgBelopp(CBolagDelPost& refs) const {}
};

// One gathered post of the annual-report data import: the amount texts of
// the two years in the group's currency and in the company's currency
// (divided by its average rate), the two texts and the running number of
// the first record it holds.
struct CArRefSamladPost {
    CString m_strBelopp;
    CString m_strValutaBelopp;
    CString m_strFgBelopp;
    CString m_strFgValutaBelopp;
    CString m_strText1;
    CString m_strText2;
    int m_nOrdning = 0;
};

// The map of gathered posts by reference key. Its clearing belongs to the
// annual-report data import, which may override it; the default clearing
// empties the map for mode 0, and for any other mode empties the current-year
// texts of every post (and the previous-year texts unless keepPrevious),
// keeping the posts.
class CArRefPostMap {
public:
    virtual ~CArRefPostMap() = default;
    virtual void Clear(int mode, bool keepPrevious);

    std::map<CString, std::unique_ptr<CArRefSamladPost>> m_Poster;
};

// Installs the service (null: the default) and returns the one it replaces.
// The caller keeps ownership.
CMallTradSida* SetMallTradSida(CMallTradSida* sida);
const CMallTradSida& GetMallTradSida();
CArRefAtkomst* SetArRefAtkomst(CArRefAtkomst* atkomst);
const CArRefAtkomst& GetArRefAtkomst();

// Set by the SIE XML import when the file holds no previous-year values;
// read and cleared by the balance import (CBolag::ImportSaldon).
bool& PreviousYearMissing();
