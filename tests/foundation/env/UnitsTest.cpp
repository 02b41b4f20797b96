// Rounded multiply-divide and the unit conversions built on it.
#include <gtest/gtest.h>

#include <climits>

#include "foundation/env/Units.h"

namespace {

// The result is the exact quotient rounded to the nearest whole number, with halves going away
// from zero: 3 * 1 / 2 = 1.5 gives 2, and -1.5 gives -2.
TEST(UnitsTest, MulDivRoundRoundsHalvesAwayFromZero) {
    struct Case {
        const char* name;
        int value, multiplier, divisor, expected;
    };
    // 100000 * 100000 is 10^10, so the product needs more than 32 bits before it is divided. A
    // result outside int is held at INT_MAX or INT_MIN, and a divisor of zero gives 0 instead of a
    // trap.
    const Case cases[] = {
        {"minus a half", -3, 1, 2, -2},
        {"a half", 3, 1, 2, 2},
        {"below a half", 4, 1, 3, 1},
        {"above a half", 5, 1, 3, 2},
        {"negative above a half", -5, 1, 3, -2},
        {"zero", 0, 7, 3, 0},
        // The product no longer fits in 32 bits.
        {"large product", 100000, 100000, 100000, 100000},
        {"large negative product", -2000000000, 1440, 1440, -2000000000},
        {"result beyond int", INT_MAX, 2, 1, INT_MAX},
        {"result below int", INT_MIN, 2, 1, INT_MIN},
        {"divisor zero", 12, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MulDivRound(c.value, c.multiplier, c.divisor), c.expected);
    }
}

// The factors follow from one inch being 1440 twips, 72 points, 100 inch/100 or 254 mm/10. A point
// is thus 20 twips: 30 twips are 1.5 points and give 2, while 29 are 1.45 and give 1.
TEST(UnitsTest, ConversionsUseTheirFactors) {
    struct Case {
        const char* name;
        int got, expected;
    };
    // Converting from pixels divides by the dpi, so a dpi of 0 ends in the zero-divisor rule and
    // gives 0. Ten inch/100 are 25.4 mm/10 and give 25, and 5 pixels scaled by 144/96 are 7.5 and
    // give 8.
    const Case cases[] = {
        {"twips to points", TwipsToPoints(30), 2},
        {"negative twips to points", TwipsToPoints(-30), -2},
        {"twips to points below a half", TwipsToPoints(29), 1},
        {"twips to pixels", TwipsToPixels(1440, 96), 96},
        {"twips to inch/100", TwipsToInch100(720), 50},
        {"twips to mm/10", TwipsToMM10(1440), 254},
        {"pixels to twips", PixelsToTwips(96, 96), 1440},
        {"points to twips", PointsToTwips(-7), -140},
        {"inch/100 to twips", Inch100ToTwips(50), 720},
        {"mm/10 to twips", MM10ToTwips(254), 1440},
        {"pixels to points", PixelsToPoints(96, 96), 72},
        {"pixels to points at dpi 0", PixelsToPoints(10, 0), 0},
        {"pixels to inch/100 at dpi 0", PixelsToInch100(10, 0), 0},
        {"pixels to mm/10 at dpi 0", PixelsToMM10(10, 0), 0},
        {"pixels to twips at dpi 0", PixelsToTwips(10, 0), 0},
        {"pixels to inch/100", PixelsToInch100(48, 96), 50},
        {"pixels to mm/10", PixelsToMM10(96, 96), 254},
        {"points to pixels", PointsToPixels(72, 120), 120},
        {"inch/100 to pixels", Inch100ToPixels(100, 150), 150},
        {"mm/10 to pixels", MM10ToPixels(254, 300), 300},
        {"points to inch/100", PointsToInch100(36), 50},
        {"points to mm/10", PointsToMM10(72), 254},
        {"inch/100 to points", Inch100ToPoints(100), 72},
        {"mm/10 to points", MM10ToPoints(127), 36},
        {"inch/100 to mm/10", Inch100ToMM10(10), 25},
        {"mm/10 to inch/100", MM10ToInch100(254), 100},
        {"a 96-dpi length at 144 dpi", ScaleFrom96Dpi(5, 144), 8},
        {"a 96-dpi length at 96 dpi", ScaleFrom96Dpi(17, 96), 17},
    };
    // The conversions already ran while the table was being built; this loop only compares their
    // results.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}

}  // namespace
