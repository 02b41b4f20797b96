#include "model/data/AmountUnit.h"

#include "model/data/BaseBokfData.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"

namespace {

// The divisor as an amount.
CNum DivisorAmount(int divisor) {
    CNum amount;
    (void)amount.SetRaw(static_cast<int64_t>(divisor) * 1000000, false, 6);  // at most 10^12: always held
    return amount;
}

// The divisor of the group's setting chosen; 1 without a group.
int GroupDivisor(const CBaseBokfData* group, AmountUnitChoice choice = AmountUnitChoice::kInForce) {
    return group ? GetUnitDivisor(*group, choice) : 1;
}

}  // namespace

int GetUnitDivisor(const CBaseBokfData& data) { return GetUnitDivisor(data, AmountUnitChoice::kInForce); }

int GetUnitDivisor(const CBaseBokfData& data, AmountUnitChoice choice) {
    const bool second = choice == AmountUnitChoice::kSecond || ShellServices().secondUnit;
    return second ? data.GetEnhetDivisor2() : data.GetEnhetDivisor();
}

int GetUnitDivisor() { return GroupDivisor(GetSamtrakData()); }

bool IsAmountUnitKr() { return GetUnitDivisor() == 1; }
bool IsAmountUnitKsek() { return GetUnitDivisor() == 1000; }
bool IsAmountUnitMsek() { return GetUnitDivisor() == 1000000; }

CString AmountUnitText(bool longForm) { return AmountUnitText(GetSamtrakData(), longForm); }

CString AmountUnitText(const CBaseBokfData* group, bool longForm) {
    if (!group) return longForm ? "SEK" : "kr";
    return AmountUnitText(*group, longForm);
}

CString GetAmountUnitText() { return AmountUnitText(false); }

CNum6 ScaleToAmountUnit6(const CNum6& amount) { return ScaleToAmountUnit6(amount, GetSamtrakData()); }

CNum6 ScaleToAmountUnit6(const CNum6& amount, const CBaseBokfData* group, AmountUnitChoice choice) {
    const int divisor = GroupDivisor(group, choice);
    if (divisor == 1) return amount;
    CNum6 result;
    CNum::Divide(amount, DivisorAmount(divisor), result, false);
    result.OnChange();
    return result;
}

CNum0 ScaleToAmountUnit0(const CNum0& amount) { return ScaleToAmountUnit0(amount, GetSamtrakData()); }

CNum0 ScaleToAmountUnit0(const CNum0& amount, const CBaseBokfData* group, AmountUnitChoice choice) {
    const int divisor = GroupDivisor(group, choice);
    if (divisor == 1) return amount;
    // A whole amount divided by 1000 or 1000000 is exact at six decimals, so
    // the one rounding to whole units is half away from zero on the exact
    // quotient.
    CNum6 quotient;
    CNum::Divide(amount, DivisorAmount(divisor), quotient, false);
    CNum0 result;
    result.Assign(quotient);
    return result;
}

CNum2 ScaleToAmountUnit(const CNum2& amount) {
    const int divisor = GetUnitDivisor();
    if (divisor == 1) return amount;
    return DivideRounded2(amount, DivisorAmount(divisor));
}

CNum0 ScaleFromAmountUnit0(const CNum0& amount) { return ScaleFromAmountUnit0(amount, GetSamtrakData()); }

CNum0 ScaleFromAmountUnit0(const CNum0& amount, const CBaseBokfData* group) {
    const int divisor = GroupDivisor(group);
    if (divisor == 1) return amount;
    CNum0 result;
    // An amount that could not be formed stays so: a product of its cleared
    // value would read as a valid 0.
    if (amount.IsInvalid()) {
        result.SetInvalidQuiet();
        return result;
    }
    (void)result.SetDouble(false, 0, amount.ToDouble() * divisor);  // invalid when out of range
    result.OnChange();
    return result;
}

CNum2 DivideRounded2(const CNum& dividend, const CNum& divisor) {
    CNum6 quotient;
    CNum::Divide(dividend, divisor, quotient, false);
    CNum2 result;
    result.Assign(quotient);
    return result;
}

CNum1 ToOneDecimal(const CNum& amount) {
    CNum1 result;
    result.CopyRounded(amount, false, 1);
    result.OnChange();
    return result;
}
