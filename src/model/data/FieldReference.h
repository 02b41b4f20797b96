// Field references with flag letters: a text of flag letters, a "." and a
// name ("KF.Nettoomsättning", "TKF.EKB4"). The group's named values, the
// statements' printout, the annual report's placeholders and its data
// matrix name their values so. The letters in use: "T" a template row,
// "K" the group's values, "M" the parent company's, "D" the matrix's
// second list, "F" the previous year.
#pragma once

#include "platform/CString.h"

// Splits a reference at its first "." into the flags and the name. False,
// with both outputs empty, for a text without "." and for the six signatory
// titles that hold a dot of their own ("STYRELSEORDF.", "Aukt. rev.",
// "Aukt. rev", "Godk. rev.", "Godk. rev", "Styrelseled.", any letter case).
bool SplitFieldReference(const CString& text, CString& flags, CString& name);
// Whether the text is a reference, with its flags.
bool GetFieldReferenceFlags(const CString& text, CString& flags);
// Whether the text is a reference whose flags, in upper case, hold the
// letter (in either case).
bool HasFieldReferenceFlag(const CString& text, char letter);
// The flags of a template row's amount: "TKF" on the group's side, "TMF" on
// the parent company's.
CString MakeRowReferenceFlags(bool groupSide);
// Whether the text is a reference of the annual-report data matrix: its
// flags hold no digit and no "T" in either case.
bool IsMatrixReference(const CString& text);
// Whether a character of the text is a decimal digit.
bool ContainsDigit(const CString& text);
