/*
 * Works out the tax first and takes the equity as what is left of the total, so rounding the tax
 * moves the difference into the equity.
 */
#include "model/company/UntaxedReserves.h"

#include "foundation/values/RawAmount.h"

CUntaxedReserveSplit SplitUntaxedReserves(const CNum6& total, const CNum& rate, bool wholeUnits) {
    CUntaxedReserveSplit split;
    split.tax.SetStateQuiet(CNum::kEmpty);
    split.equity.SetStateQuiet(CNum::kEmpty);
    const bool nothing = total.IsEmptyState() || (!total.IsInvalid() && total.m_Value == 0);
    if (!nothing) {
        CNum6 hundred;
        // Amounts count in millionths, so this is 100. A total of 1001 at rate 22 gives tax 220.22
        // and, in whole units, 220 with equity 781.
        hundred.m_Value = 100 * rawamount::kMillion;
        rawamount::Assign(split.tax, rawamount::MulDivRounded(rawamount::Of(rate), rawamount::Of(total),
                                                              rawamount::Of(hundred), 2, false));
        if (wholeUnits) split.tax.Round(0);
    }
    if (!(total.IsEmptyState() && split.tax.IsEmptyState())) total.Sub(split.tax, split.equity);
    return split;
}
