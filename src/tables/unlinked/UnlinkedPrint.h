// The two lists of what has no place in the company table, as their
// printouts and dialogs need them without a window: the rows of an import
// whose row code the table does not have ("Okopplade rader") and the
// accounts of a company placed on no table row ("Okopplade konton").
#pragma once

#include <vector>

#include "printroad/print/PrintData.h"

class CKonto;
class CKontoHanterare;

// The accounts of the list, in its order, whose row link is -1 and whose
// mapping, refreshed now, finds no row either.
std::vector<CKonto*> UnplacedAccounts(CKontoHanterare& accounts);

// The printout of the unplaced import rows: three parallel texts per row,
// code, name and amount, owned by the caller.
class OKoppladeVerdern : public CPrintData {
public:
    OKoppladeVerdern(const std::vector<CString>& codes, const std::vector<CString>& names,
                     const std::vector<CString>& amounts)
        : m_codes(codes), m_names(names), m_amounts(amounts) {}

    int PrintPageHeader(void* ptrParam, int pageInSection) override;
    int PrintPageHeaderInt(int param, int pageInSection) override;
    int Print(int param) override;
    // One tab-separated line: the code at 0-15 %, the name at 16-75 % and
    // the amount right-aligned at 100 % (from 76 %), each cut to its room.
    void PrintLine(const CString& line, bool bold);

private:
    void PrintHeaderLines(int pageInSection);

    const std::vector<CString>& m_codes;
    const std::vector<CString>& m_names;
    const std::vector<CString>& m_amounts;
};

// The printout of a company's unplaced accounts (the company by id: one
// that no longer exists prints without its page header).
class COKoppladePrint : public CPrintData {
public:
    COKoppladePrint(CKontoHanterare& accounts, int companyId) : m_accounts(accounts), m_nBolagId(companyId) {}

    int PrintPageHeader(void* ptrParam, int pageInSection) override;
    int PrintPageHeaderInt(int param, int pageInSection) override;
    int Print(int param) override;
    // Seven tab-separated fields, each cut to its column; the first three
    // left-aligned at their start, the amounts right-aligned at their end.
    void PrintLine(const CString& line, bool bold);

private:
    void PrintHeaderLines(int pageInSection);

    CKontoHanterare& m_accounts;
    int m_nBolagId;
};
