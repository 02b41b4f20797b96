#include "areditor/matrix/MatrixAmounts.h"


#include "foundation/values/RawAmount.h"

namespace {

// The stored form of a computed amount: the default amount style.
CString MatrixAmountText(const CNum& amount) {
    return amount.Format(CNum::kStyleDefault, CNum::kCharProcess, CNum::kCharProcess);
}

// A typed or stored amount, read by the program's amount parser with all the
// decimals an amount may hold.
CNum6 MatrixParse(const CString& text) {
    CNum6 amount;
    (void)amount.Parse(text, CNum::kCharProcess, CNum::kCharProcess);
    return amount;
}

}  // namespace

CString MatrixToForeign(const CString& amountText, const CNum4& rate) {
    const CNum6 amount = MatrixParse(amountText);
    CNum2 result;
    // The rate 0, or none given, makes every foreign amount 0.
    if (!rate.IsInvalid() && rate.m_Value == 0 && !amount.IsInvalid()) {
        result.m_Value = 0;
    } else {
        rawamount::Assign(result, rawamount::DivRounded(rawamount::Of(amount), rawamount::Of(rate), 2, false));
    }
    return MatrixAmountText(result);
}

CString MatrixToGroup(const CString& foreignText, const CNum4& rate) {
    const CNum6 foreign = MatrixParse(foreignText);
    CNum0 result;
    rawamount::Assign(result, rawamount::MulRounded(rawamount::Of(foreign), rawamount::Of(rate), 0, false));
    return MatrixAmountText(result);
}

bool ParseMatrixWhole(const CString& text, CNum0& amount) {
    return !text.IsEmpty() && amount.Parse(text, CNum::kCharProcess, CNum::kCharProcess) && amount.IsValid();
}
