/*
 * Converts lengths by the ratio of two units' counts per inch, the target's as multiplier and the
 * source's as divisor, through one rounding routine. Results are whole units, so a round trip can
 * drift: 100 twips at 96 dpi give 7 pixels, which give 105 twips.
 */
#include "foundation/env/Units.h"

#include <climits>
#include <cstdint>

int MulDivRound(int value, int multiplier, int divisor) {
    if (divisor == 0) return 0;
    const int64_t product = static_cast<int64_t>(value) * multiplier;
    const bool negative = (product < 0) != (divisor < 0);
    // Both magnitudes fit in 64 bits: |product| < 2^62, |divisor| <= 2^31.
    const int64_t magnitude = product < 0 ? -product : product;
    // Widened before the sign is turned, since the magnitude of INT_MIN does not fit an int.
    const int64_t by = divisor < 0 ? -static_cast<int64_t>(divisor) : divisor;
    // Adding half the divisor to magnitudes rounds halves away from zero on both sides: -3 × 1 / 2
    // becomes (3 + 1) / 2 = 2, then -2.
    const int64_t rounded = (magnitude + by / 2) / by;
    const int64_t result = negative ? -rounded : rounded;
    // Reached for example by INT_MIN × -1 / 1, which is one more than INT_MAX.
    if (result > INT_MAX) return INT_MAX;
    if (result < INT_MIN) return INT_MIN;
    return static_cast<int>(result);
}

int TwipsToPixels(int twips, int dpi) { return MulDivRound(twips, dpi, 1440); }
int TwipsToPoints(int twips) { return MulDivRound(twips, 1, 20); }
int TwipsToInch100(int twips) { return MulDivRound(twips, 100, 1440); }
int TwipsToMM10(int twips) { return MulDivRound(twips, 254, 1440); }
int PixelsToTwips(int pixels, int dpi) { return MulDivRound(pixels, 1440, dpi); }
int PointsToTwips(int points) { return MulDivRound(points, 20, 1); }
int Inch100ToTwips(int inch100) { return MulDivRound(inch100, 1440, 100); }
int MM10ToTwips(int mm10) { return MulDivRound(mm10, 1440, 254); }
int PixelsToPoints(int pixels, int dpi) { return MulDivRound(pixels, 72, dpi); }
int PixelsToInch100(int pixels, int dpi) { return MulDivRound(pixels, 100, dpi); }
int PixelsToMM10(int pixels, int dpi) { return MulDivRound(pixels, 254, dpi); }
int PointsToPixels(int points, int dpi) { return MulDivRound(points, dpi, 72); }
int Inch100ToPixels(int inch100, int dpi) { return MulDivRound(inch100, dpi, 100); }
int MM10ToPixels(int mm10, int dpi) { return MulDivRound(mm10, dpi, 254); }
int PointsToInch100(int points) { return MulDivRound(points, 100, 72); }
int PointsToMM10(int points) { return MulDivRound(points, 254, 72); }
int Inch100ToPoints(int inch100) { return MulDivRound(inch100, 72, 100); }
int MM10ToPoints(int mm10) { return MulDivRound(mm10, 72, 254); }
int Inch100ToMM10(int inch100) { return MulDivRound(inch100, 254, 100); }
int MM10ToInch100(int mm10) { return MulDivRound(mm10, 100, 254); }

// A length of 1 at 144 dpi is 1.5 and becomes 2.
int ScaleFrom96Dpi(int length, int dpi) { return MulDivRound(length, dpi, 96); }
