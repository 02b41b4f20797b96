// The balances of base-account intervals, for the group (every company the
// group table sums) and for the parent company, in the group's currency
// and unit: what a note shows where the base chart keeps apart what a
// balance-sheet row sums, as the cost of fixed assets (1220..1227) and
// their accumulated depreciation (1228..1229) that both land on the row of
// equipment.
//
// A company's accounts count by the base account they are mapped to (the
// credit-side base account for a balance that is not positive, when the
// account has one), each year on its own; the balances as booked, a debit
// positive. A company's sum in its own currency is translated as its
// balance-sheet rows are: the closing balances at the closing rate, last
// year's closing balances (this year's opening ones) at the opening rate;
// then brought to the group's unit.
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CSamtrakData;

enum class BaseAccountAmount {
    // The balances at the year's end.
    kClosing,
    // Last year's closing balances, which are this year's opening ones.
    kOpening,
    // What the rates add over the year, summed over the companies in a
    // foreign currency: the closing amount less the opening amount less the
    // year's change translated at the average rate.
    kTranslation,
};

// The sum of the base-account intervals (the row definitions' syntax:
// "1220..1227, 1230") of the group or of the parent company; false, with 0,
// for an unreadable interval text or without a group (or a parent company,
// when asked for its).
bool SumBaseAccounts(const CSamtrakData& group, bool wholeGroup, const CString& intervals, BaseAccountAmount which,
                     CNum0& amount);
