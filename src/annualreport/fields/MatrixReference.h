// The annual-report data matrix's values of field references ("KF.Namn"):
// the matrix ("Uppgifter ÅR") keeps its values in the companies' and the
// group's dictionaries (format/MatrixFields.h reads them).
#pragma once

#include "platform/CString.h"

class CMatrixFieldValues;

// The list of the matrix a reference reads.
enum class MatrixList : int {
    kCompany = 0,  // the current company's values (neither K nor D)
    kGroup = 1,    // "K": the group's
    kSecond = 2,   // "D": the matrix's second list
};

// For a field reference: flag 1 and the matrix's value of its name
// (GetMatrixValueText in the values given), from the group's list with
// "K", the second list with "D" (K first), else the current company's, the
// previous year's with "F"; empty for a name the matrix does not hold. For
// any other text: flag 0 and an empty value.
void ResolveMatrixReference(const CString& text, CString& value, int& referenceFlag,
                            const CMatrixFieldValues& values);
