/*
 * Completes a table's column widths in passes over the same array. Numeric columns are settled
 * first, because the text columns share what those leave. The total is checked last, because the
 * minimum for text columns can push it past 100.
 */
#include "annualreport/format/ColumnWidths.h"

#include <cstdint>

#include "annualreport/document/RepValueType.h"

namespace {

// A numeric column without a width of its own.
constexpr int kNumericDefaultWidth = 17;
// The narrowest a text column is made.
constexpr int kTextMinimumWidth = 10;

}  // namespace

bool IsNumericColumnType(int type) {
    switch (type) {
        case kRepTypTal:
        case kRepTypTalSumma:
        case kRepTypBelopp:
        case kRepTypBeloppSumma:
        case kRepTypTal0:
        case kRepTypTal1:
        case kRepTypTal2: return true;
        default: return false;
    }
}

void DistributeColumnWidths(const int* types, int* widths, int count) {
    if (count <= 0 || !types || !widths) return;
    int unset = 0;
    for (int i = 0; i < count; ++i)
        if (widths[i] <= 0) ++unset;
    if (unset == 0) return;

    // Sums of stored widths need not fit an int.
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) {
        if (widths[i] > 0) {
            sum += widths[i];
        } else if (IsNumericColumnType(types[i])) {
            widths[i] = kNumericDefaultWidth;
            // After this loop the count covers only text columns still without a width.
            --unset;
            sum += kNumericDefaultWidth;
        }
    }

    if (sum != 100 || unset > 0) {
        int64_t numericTotal = 0;
        int others = 0;
        for (int i = 0; i < count; ++i) {
            if (IsNumericColumnType(types[i]))
                numericTotal += widths[i];
            else
                ++others;
        }
        if (others > 0) {
            // Negative when the numeric columns alone pass 100; the minimum then applies.
            int64_t share = (100 - numericTotal) / others;
            if (share < kTextMinimumWidth) share = kTextMinimumWidth;
            for (int i = 0; i < count; ++i)
                if (!IsNumericColumnType(types[i])) widths[i] = static_cast<int>(share);
        }
    }

    int64_t total = 0;
    for (int i = 0; i < count; ++i) total += widths[i];
    // Two unset numeric and seven text columns: 66 / 7 gives 9, raised to 10, so the total is 104
    // and the first column gives up 4.
    const int64_t excess = total - 100;
    if (excess <= 0) return;
    for (int i = 0; i < count; ++i) {
        // Strictly wider, so the narrowed column keeps at least 1.
        if (widths[i] > excess) {
            widths[i] -= static_cast<int>(excess);
            return;
        }
    }
}
