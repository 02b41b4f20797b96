/*
 * Turns a reference's flag letters into the list and year to read from the matrix, and tells the
 * caller whether the text was a reference at all.
 */
#include "annualreport/fields/MatrixReference.h"

#include "annualreport/format/MatrixFields.h"
#include "model/data/FieldReference.h"

void ResolveMatrixReference(const CString& text, CString& value, int& referenceFlag,
                            const CMatrixFieldValues& values) {
    value.Empty();
    CString flags;
    CString name;
    if (!SplitFieldReference(text, flags, name)) {
        referenceFlag = 0;
        return;
    }
    referenceFlag = 1;
    // Upper case first, so the searches below ignore letter case; F combines with whichever list
    // is chosen.
    flags.MakeUpper();
    const MatrixList list = flags.Find('K') >= 0   ? MatrixList::kGroup
                            : flags.Find('D') >= 0 ? MatrixList::kSecond
                                                   : MatrixList::kCompany;
    (void)GetMatrixValueText(list == MatrixList::kGroup, list == MatrixList::kSecond, flags.Find('F') >= 0, name,
                             value, values);
}
