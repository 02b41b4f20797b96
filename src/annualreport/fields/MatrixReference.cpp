#include "annualreport/fields/MatrixReference.h"

#include "model/data/FieldReference.h"

namespace {

MatrixValueSource& InstalledMatrixValueSource() {
    static MatrixValueSource source;
    return source;
}

}  // namespace

MatrixValueSource SetMatrixValueSource(MatrixValueSource source) {
    MatrixValueSource previous = std::move(InstalledMatrixValueSource());
    InstalledMatrixValueSource() = std::move(source);
    return previous;
}

void ResolveMatrixReference(const CString& text, CString& value, int& referenceFlag) {
    value.Empty();
    CString flags;
    CString name;
    if (!SplitFieldReference(text, flags, name)) {
        referenceFlag = 0;
        return;
    }
    referenceFlag = 1;
    flags.MakeUpper();
    const MatrixList list = flags.Find('K') >= 0   ? MatrixList::kGroup
                            : flags.Find('D') >= 0 ? MatrixList::kSecond
                                                   : MatrixList::kCompany;
    const MatrixValueSource& source = InstalledMatrixValueSource();
    if (source) value = source(name, list, flags.Find('F') >= 0);
}
