// Rounded multiply-divide and the conversions between the length units the
// program draws and prints in: twips (1/1440 inch), points (1/72 inch),
// hundredths of an inch, tenths of a millimetre (254 to the inch) and pixels
// at a given resolution. Every conversion rounds half away from zero.
#pragma once

// value × multiplier / divisor, rounded half away from zero. The product is
// formed in 64 bits, so it may exceed the range of an int; a result beyond
// that range is held at its limit. A divisor of 0 gives 0.
int MulDivRound(int value, int multiplier, int divisor);

int TwipsToPixels(int twips, int dpi);
int TwipsToPoints(int twips);
int TwipsToInch100(int twips);
int TwipsToMM10(int twips);
int PixelsToTwips(int pixels, int dpi);
int PointsToTwips(int points);
int Inch100ToTwips(int inch100);
int MM10ToTwips(int mm10);
int PixelsToPoints(int pixels, int dpi);
int PixelsToInch100(int pixels, int dpi);
int PixelsToMM10(int pixels, int dpi);
int PointsToPixels(int points, int dpi);
int Inch100ToPixels(int inch100, int dpi);
int MM10ToPixels(int mm10, int dpi);
int PointsToInch100(int points);
int PointsToMM10(int points);
int Inch100ToPoints(int inch100);
int MM10ToPoints(int mm10);
int Inch100ToMM10(int inch100);
int MM10ToInch100(int mm10);

// A length given for a 96-dpi screen, at dpi pixels per inch.
int ScaleFrom96Dpi(int length, int dpi);
