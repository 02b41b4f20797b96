// The rules of the template printout and of the template list that need no
// window: which row prints next, the account names that keep a heading,
// the list's line text.
#pragma once

#include "platform/CString.h"

class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;
class CNum2;

// Whether the name begins with an account from 8990 to 8999 (the first
// word, at most four characters): the result accounts keep their heading
// in the printout even at zero.
bool IsResultatKontoNamn(const CString& name);

// The next row to print from row on (row itself included), given the row
// printed last (none at the start): lines, empty rows, page breaks and rows
// with a subheading or the heading-row flag; a sum row unless the row
// printed last is its own parent; a heading when a deeper row below it
// (lines, empty rows and page breaks not counted) is always shown, has a
// result-account name or a balance that is not zero; an account row
// without rows below it. Any other heading is passed over with its rows.
// The end row (or none) when nothing is left.
const CBrRrMallNodeInfo* NextBrRrRowToPrint(const CBrRrTreeNodePtrList& tree, const CBrRrMallNodeInfo* row,
                                            const CBrRrMallNodeInfo* lastPrinted);

// The mark of a row that carries the rounding difference: "Avr.diff" for
// both years, "Avr.diff(År)" for the current year, "Avr.diff(Fg)" for the
// previous year; empty otherwise.
CString AvrundningsMarke(const CBrRrMallNodeInfo& row);

// The line of a row in the template list: the name, a tab, the rounding
// mark, then for sum rows and rows whose current-year balance is not zero
// a tab and that balance with two decimals; a blank ends the line.
CString BrRrItemText(const CBrRrMallNodeInfo& row);

// A balance cell of the template editor: grouped, trailing zero decimals
// dropped; empty for an empty amount, "#" for an invalid one; for rows
// other than sums also empty at 0 (or without a valid amount).
CString BrRrBalanceCell(const CNum2& balance, bool sumRow);
// The line of a row in the template editor: the name with the share
// placeholders replaced by shares, a tab, the company-table row ids joined
// by ", ", a tab and the year's balance cell, a tab and the previous
// year's.
CString BrRrSamtrakItemText(const CBrRrMallNodeInfo& row, const CString& placeholder, const CString& shares);
