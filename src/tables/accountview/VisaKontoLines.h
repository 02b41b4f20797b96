// The lines of the account view ("Företagstablå - Visa konto") and of its
// printout: for every row of the company table that receives accounts, a
// row line (title, base-account interval, the table amount under "Debet"
// or "Kredit") and under it the accounts placed on it with their balances.
// Four tab-separated fields each: "Rad/Konto", "Baskontointervall",
// "Debet", "Kredit".
#pragma once

#include <vector>

#include "platform/CString.h"

class CBolag;
class CNum;

struct CVisaKontoLine {
    CString text;
    // A row line (drawn and printed bold); an account line otherwise.
    bool rowLine = false;
};

// The amount part of a line: above 0 the amount in number style 1 and two
// tabs, below 0 a tab, its magnitude and a tab; nothing for 0, an empty or
// an invalid amount.
CString VisaKontoAmountPart(const CNum& amount);

// Refreshes every account's row placement, then builds the lines in table
// order. onlyUsed ("&Endast använda") passes over rows whose amount is 0 or
// empty and accounts whose balance is; a row is listed only with at least
// one listed account. landOn: the row code (exact, case counts) whose line
// becomes *landIndex (the number of lines before its row line); -1 when no
// row matches. landIndex may be null.
std::vector<CVisaKontoLine> BuildVisaKontoLines(CBolag& company, bool onlyUsed, const CString& landOn,
                                                int* landIndex);
