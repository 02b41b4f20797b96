// The rows of the current-year group table at the start of the year, and
// the year's translation differences, which the annual report shows in its
// changes in equity and its cash-flow statement beside the closing figures.
//
// The group's opening amount of a row is the previous year's group column
// when the group has one (last year's closing, rolled over or typed in
// "Föregående års/periods värden"); otherwise it is built from the
// accounts: every company's opening balances, translated at the opening
// rate, the acquisition eliminations ("Förv. elim.") and the opening
// amounts of the other group vouchers (their rows' "IB" debit and credit). The parent
// company's opening amount is its previous year's column when it has one,
// else its accounts' opening balances.
//
// A company's opening balances are its accounts' opening balances
// ("Föregående års saldo": the year's opening balance, or last year's
// closing one) in the rows of their base accounts with the signs of the
// balance import (a credit-side base account when the opening balance is
// a credit). The account of the year's result (base account 2099), which
// no row takes, holds last year's result at the start of the year: it
// counts in "EKFÅR".
//
// The untaxed reserves stand at the year's start as at its end (model/
// company/UntaxedReserves.h): in the group's rows their equity part in
// "EKBR1" and the deferred tax in "Avs4", their own rows empty; the parent
// company's own statements keep them whole. So a row's opening and the
// year's movements make its closing.
//
// A row's translation difference is what the rates add to it over the
// year, summed over the companies in a foreign currency: its closing
// amount ("Saldo i") less its opening amount less the year's change in the
// company's currency translated at the average rate (the rate of its
// flows).
//
// The equity's movements besides the year's result and the translation
// differences, as each company's books hold them: a new issue where the
// share capital ("EKB4") or the share premium ("EKFR2") grows, in those
// rows; and what the equity (from "EK" to "SEK", the translation reserve
// "EKFR5" aside) loses beyond the year's result, the dividend paid, in the
// row "EKFÅR". A foreign company's at the average rate.
//
// Only the balance-sheet rows (from "T" on) have amounts here; every sum
// line is the sum of its lines, as in the group table.
#pragma once

#include <vector>

#include "model/columns/Kolumn.h"

class CBolag;
class CSamtrakData;

struct CYearStartAmounts {
    CKolumnNum0 groupOpening;
    CKolumnNum0 parentOpening;
    CKolumnNum0 groupTranslation;
    CKolumnNum0 groupDividend;
    CKolumnNum0 parentDividend;
    CKolumnNum0 groupNewIssue;
    CKolumnNum0 parentNewIssue;
};

// Fills the columns with a cell for each row of the group's current-year
// table (all empty without a table).
void ComputeYearStartAmounts(const CSamtrakData& group, CYearStartAmounts& amounts);

// One company's part, a value for each row of the current-year table:
// its opening in its own currency (two decimals) and in the group's
// currency and unit, its translation difference (a foreign company's), its
// dividend and new issue in the group's currency. splitReserves: the
// untaxed reserves split as the group's statements show them (else as the
// company's own).
struct CCompanyYearStart {
    std::vector<CNum2> own;
    std::vector<CNum0> opening;
    std::vector<CNum0> translation;
    std::vector<CNum0> dividend;
    std::vector<CNum0> newIssue;
};
CCompanyYearStart ComputeCompanyYearStart(const CSamtrakData& group, const CBolag& company, bool splitReserves);
