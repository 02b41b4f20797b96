// The level sums of a previous-year column of the group table (the group's
// or the parent company's previous-year values, or a working column of the
// same rows): the sum lines of the income statement, then the year's result
// "ÅR" carried into "EKFÅR", then the sum lines of the balance sheet. The
// row definitions are those of the current-year group table.
#pragma once

class CKolumnNum0;
class CKolumnNum2;

// Nothing for a missing column or without an open group. A column longer
// than the row definitions raises CInvalidArgException before any cell
// changes.
void SumLevelsFgArNum0(CKolumnNum0* column);
void SumLevelsFgArNum2(CKolumnNum2* column);
