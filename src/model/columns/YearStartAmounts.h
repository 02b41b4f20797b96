// The rows of the current-year group table at the start of the year, and
// the year's translation differences, which the annual report shows in its
// changes in equity and its cash-flow statement beside the closing figures.
//
// The group's opening amount of a row is the previous year's group column
// when the group has one (last year's closing, rolled over or typed in
// "Föregående års/periods värden"); otherwise it is built from the
// accounts: every company's opening balances, translated at the opening
// rate, and the acquisition eliminations ("Förv. elim."). The parent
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
// A row's translation difference is what the rates add to it over the
// year, summed over the companies in a foreign currency: its closing
// amount ("Saldo i") less its opening amount less the year's change in the
// company's currency translated at the average rate.
//
// Only the balance-sheet rows (from "T" on) have amounts here; every sum
// line is the sum of its lines, as in the group table.
#pragma once

#include "model/columns/Kolumn.h"

class CSamtrakData;

struct CYearStartAmounts {
    CKolumnNum0 groupOpening;
    CKolumnNum0 parentOpening;
    CKolumnNum0 groupTranslation;
};

// Fills the three columns with a cell for each row of the group's
// current-year table (all empty without a table).
void ComputeYearStartAmounts(const CSamtrakData& group, CYearStartAmounts& amounts);
