// The small arithmetic a number or amount cell of a report table may hold
// instead of a plain figure ("1 000+2 500", "(1+2)*3"): six-decimal amounts,
// the four operators and parentheses. Division binds more tightly than
// multiplication, multiplication more than subtraction, subtraction more
// than addition; operators of equal strength are taken from the left.
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

// Parentheses nested deeper than this give an invalid value (a damaged or
// imported cell must not exhaust the stack).
constexpr int kRepExpressionMaxDepth = 200;

// The value of the expression: empty for an empty text, invalid for a text
// that is no expression (an operand that is no number, an empty or invalid
// factor, a product out of range, nesting too deep). A division by zero
// gives 0.
CNum6 EvaluateExpression(const CString& text);
// The value written with the settings' decimal and grouping characters,
// trailing zero decimals dropped; the text as it was when the value is
// invalid or empty (an empty text stays empty).
CString EvaluateExpressionText(const CString& text);

// Where a report text's comment starts: the first "//" that does not follow
// a ":" (so "https://exempel.se" is no comment); -1 when there is none.
int FindReportCommentStart(const CString& text);
