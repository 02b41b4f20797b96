// The matrix's arithmetic on amount texts. Amounts are stored as texts (as
// typed, or as the matrix wrote them) and read with the program's amount
// parser; the translations are exact: a quotient rounded once to two
// decimals, a product rounded once to whole units, halves away from zero.
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

// The text as a whole-number amount, as the amount parser reads it with
// the process's separators; false for an empty or unreadable text.
bool ParseMatrixWhole(const CString& text, CNum0& amount);
// amount / rate to two decimals (0 for the rate 0), in the default style.
CString MatrixToForeign(const CString& amountText, const CNum4& rate);
// foreign amount * rate to whole units, in the default style.
CString MatrixToGroup(const CString& foreignText, const CNum4& rate);
