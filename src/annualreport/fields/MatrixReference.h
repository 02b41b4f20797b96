// The annual-report data matrix's values of field references ("KF.Namn"):
// the matrix ("Uppgifter ÅR") belongs to the editor, which installs its
// answer here; until then a reference has no value.
#pragma once

#include <functional>

#include "platform/CString.h"

// The list of the matrix a reference reads.
enum class MatrixList : int {
    kCompany = 0,  // the current company's values (neither K nor D)
    kGroup = 1,    // "K": the group's
    kSecond = 2,   // "D": the matrix's second list
};

// The matrix's value of a name in a list, for the previous year when asked;
// empty for a name the matrix does not hold.
using MatrixValueSource = std::function<CString(const CString& name, MatrixList list, bool previousYear)>;
// Installs the source (empty: none) and returns the one it replaces.
MatrixValueSource SetMatrixValueSource(MatrixValueSource source);

// For a field reference: flag 1 and the matrix's value of its name, from
// the group's list with "K", the second list with "D" (K first), else the
// current company's, the previous year's with "F"; empty while no source
// is installed. For any other text: flag 0 and an empty value.
void ResolveMatrixReference(const CString& text, CString& value, int& referenceFlag);
