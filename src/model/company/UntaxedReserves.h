// The split of untaxed reserves (and of appropriations) into the part that
// is equity and the deferred tax on it, as the group's statements show
// them: tax = rate × total / 100, rounded half away from zero to two
// decimals, and to whole units when the total is an amount of the group's
// unit (a company in kronor); the equity part is the rest. The closing
// columns of a company (CBolag::FordelaOR) and its year-start amounts
// (model/columns/YearStartAmounts.h) both split through here, so that the
// opening and the closing of a row are made alike.
#pragma once

#include "foundation/values/Num.h"

struct CUntaxedReserveSplit {
    // Empty for an empty total or 0.
    CNum6 tax;
    // total - tax; empty when both are empty.
    CNum6 equity;
};

CUntaxedReserveSplit SplitUntaxedReserves(const CNum6& total, const CNum& rate, bool wholeUnits);
