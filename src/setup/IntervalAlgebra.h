// Base-account interval texts of the company-table rows: items separated by
// ",", each a four-digit account number or two joined by ".." (a range).
// The company-table row commands keep every base account on one row only:
// an interval given to a row is taken out of every other row.
#pragma once

#include "platform/CString.h"

// The first and last account of an item (the same number twice for a
// single account): ".." after the first character separates the two.
void ParseIntervalItem(const CString& item, int& first, int& last);
// The accounts the two texts have in common, as an interval text: texts
// equal ignoring case give the first; otherwise, for each item of a and
// each item of b in order, an equal item as it stands or the overlap (a
// single account as its number, else first..last), joined by ",".
CString IntersectIntervals(const CString& a, const CString& b);
// What remains of from when the accounts of remove are taken out: items
// keep their order, a range that loses its middle becomes two, one that
// loses an end is shortened, an item equal to a removed item or wholly
// covered disappears. A range cut down to one account is written as the
// number.
CString SubtractInterval(const CString& remove, const CString& from);
// Takes the interval's accounts out of every row of the open group's table
// but the row with the code; when one changed, rows without a rate type get
// their default and the group is marked modified. Nothing when no row has
// the code.
void RemoveIntervalOverlap(const CString& interval, const CString& rowCode);
