/*
 * Pins down with exact numbers the arithmetic and layout that printing rests on: the rounding of
 * MulDiv, the metrics of FixedMetricsDevice, the text layout of DrawText and the scaling of
 * PlacePicture. The first and the last two are driven by tables, where a struct holds the input
 * and expected result of one call and the parameterised test makes that call. DrawText is run
 * against a FixedMetricsDevice, whose log of drawn texts and positions is compared as one string,
 * so a wrong break or offset shows up as text.
 */
#include <gtest/gtest.h>

#include <climits>

#include "printroad/device/FixedMetricsDevice.h"
#include "printroad/device/PrintDevice.h"
#include "printroad/PrintTestSupport.h"

using printtest::Joined;

struct MulDivCase {
    int a, b, c, expected;
};

class MulDivTest : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTest, RoundsHalvesAwayFromZero) {
    const MulDivCase& t = GetParam();
    EXPECT_EQ(MulDiv(t.a, t.b, t.c), t.expected) << t.a << "*" << t.b << "/" << t.c;
}

INSTANTIATE_TEST_SUITE_P(Cases, MulDivTest,
                         ::testing::Values(MulDivCase{5, 1, 2, 3}, MulDivCase{-5, 1, 2, -3}, MulDivCase{5, -1, 2, -3},
                                           MulDivCase{7, 1, 2, 4}, MulDivCase{1, 1, 3, 0}, MulDivCase{2, 1, 3, 1},
                                           MulDivCase{-2, 1, 3, -1}, MulDivCase{25, 14400, 254, 1417},
                                           MulDivCase{4961, 1440, 600, 11906},
                                           // A zero divisor is guarded, never a crash.
                                           MulDivCase{100, 5, 0, 0},
                                           // Results beyond 32 bits are clamped.
                                           MulDivCase{INT_MAX, 4, 2, INT_MAX}, MulDivCase{INT_MIN, 4, 2, INT_MIN}));

// A negative font height is the character height without internal leading, so -200 gives lines of
// 200 + 40 = 240. A normal character is 100 wide and a bold one 120, hence 300 and 360 for three
// characters. A positive height is already the whole line and gets no leading added.
TEST(FixedMetricsDevice, MetricsFollowTheCharacterHeight) {
    FixedMetricsDevice dc;
    PFont font;
    font.face = "Arial";
    font.height = -200;
    ASSERT_TRUE(dc.SelectFont(font));
    PTextMetrics tm = dc.GetTextMetrics();
    EXPECT_EQ(tm.height, 240);
    EXPECT_EQ(tm.internalLeading, 40);
    EXPECT_EQ(tm.ascent, 192);
    EXPECT_EQ(dc.GetTextExtent("abc"), CSize(300, 240));
    font.weight = 700;
    dc.SelectFont(font);
    EXPECT_EQ(dc.GetTextExtent("abc").cx, 360);
    font.height = 240;  // a cell height
    dc.SelectFont(font);
    EXPECT_EQ(dc.GetTextMetrics().height, 240);
}

// GetTextFace tells the face drawn with, while GetFont keeps the face asked for. That is why the
// font is still "Nonesuch" after "Broken" is refused: a failed SelectFont leaves the earlier
// selection in place.
TEST(FixedMetricsDevice, UnknownFacesAreDrawnWithMsSansSerifAndRefusedFacesChangeNothing) {
    FixedMetricsDevice dc;
    PFont font;
    font.face = "Nonesuch";
    ASSERT_TRUE(dc.SelectFont(font));
    EXPECT_EQ(dc.GetTextFace(), "MS Sans Serif");
    dc.RefuseFace("Broken");
    PFont broken;
    broken.face = "Broken";
    EXPECT_FALSE(dc.SelectFont(broken));
    EXPECT_EQ(dc.GetFont().face, "Nonesuch");
}

struct DrawTextCase {
    const char* name;
    const char* text;
    CRect rect;
    unsigned flags;
    // The value DrawText returns, counted from the top of the rectangle. With DT_BOTTOM it reaches
    // to the rectangle's bottom, 400 - 50 = 350, although the line itself is only 240 high.
    int expectedHeight;
    const char* expectedLog;
};

class DrawTextTest : public ::testing::TestWithParam<DrawTextCase> {};

TEST_P(DrawTextTest, LaysOutLikeThePlatform) {
    const DrawTextCase& t = GetParam();
    FixedMetricsDevice dc;  // Arial -200: 100 twips a character, lines of 240
    // DrawText takes the rectangle by reference and changes it under DT_CALCRECT, so it gets a
    // copy of the constant case.
    CRect rect = t.rect;
    EXPECT_EQ(DrawText(dc, t.text, rect, t.flags), t.expectedHeight);
    EXPECT_EQ(Joined(dc.Log()), t.expectedLog);
}

// With 100 twips a character, "abc" is 300 wide: centred it starts at 100 + (1000 - 300) / 2 =
// 450, right-aligned at 1100 - 300 = 800. In a width of 550 "aa bb" (500) fits but "aa bb cc"
// (800) does not. A word wider than the rectangle is not split, and a rectangle of no height still
// gets its lines drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawTextTest,
    ::testing::Values(
        DrawTextCase{"Left", "abc", {100, 50, 1100, 400}, DT_SINGLELINE, 240, "Text 100,50 [Arial -200] 'abc'\n"},
        DrawTextCase{"Centre", "abc", {100, 50, 1100, 400}, DT_SINGLELINE | DT_CENTER, 240,
                     "Text 450,50 [Arial -200] 'abc'\n"},
        DrawTextCase{"Right", "abc", {100, 50, 1100, 400}, DT_SINGLELINE | DT_RIGHT, 240,
                     "Text 800,50 [Arial -200] 'abc'\n"},
        DrawTextCase{"Bottom", "abc", {100, 50, 1100, 400}, DT_SINGLELINE | DT_BOTTOM, 350,
                     "Text 100,160 [Arial -200] 'abc'\n"},
        DrawTextCase{"LineBreaks", "ab\r\ncd\nef", {0, 0, 1000, 0}, DT_LEFT, 720,
                     "Text 0,0 [Arial -200] 'ab'\nText 0,240 [Arial -200] 'cd'\nText 0,480 [Arial -200] 'ef'\n"},
        DrawTextCase{"WordBreak", "aa bb cc dd", {0, 0, 550, 0}, DT_WORDBREAK, 480,
                     "Text 0,0 [Arial -200] 'aa bb'\nText 0,240 [Arial -200] 'cc dd'\n"},
        DrawTextCase{"LongWordStandsAlone", "a bbbbbbbb c", {0, 0, 300, 0}, DT_WORDBREAK, 720,
                     "Text 0,0 [Arial -200] 'a'\nText 0,240 [Arial -200] 'bbbbbbbb'\nText 0,480 [Arial -200] 'c'\n"},
        DrawTextCase{"Prefix", "&Spara && st&äng", {0, 0, 2000, 0}, DT_SINGLELINE, 240,
                     "Text 0,0 [Arial -200] 'Spara & stäng'\n"},
        DrawTextCase{"NoPrefix", "a&b", {0, 0, 2000, 0}, DT_SINGLELINE | DT_NOPREFIX, 240,
                     "Text 0,0 [Arial -200] 'a&b'\n"},
        DrawTextCase{"CalcRect", "aa bb cc dd", {0, 0, 550, 0}, DT_WORDBREAK | DT_CALCRECT, 480, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawText, CalcRectSetsTheExtent) {
    FixedMetricsDevice dc;
    CRect rect(10, 20, 660, 30);
    EXPECT_EQ(DrawText(dc, "aaa bb ccccc", rect, DT_WORDBREAK | DT_CALCRECT), 480);
    // The right edge shrinks to the widest line, 10 + 600, and the bottom grows to two lines, 20 +
    // 480.
    EXPECT_EQ(rect, CRect(10, 20, 610, 500));  // "aaa bb" and "ccccc"
}

struct PlaceCase {
    CSize natural;
    CRect room;
    // Bits that may be combined: 0 is top left, 1 centres across, 4 centres down, and 2 | 8 puts
    // the picture at the bottom right.
    int placement;
    CRect expected;
};

class PlacePictureTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacePictureTest, ScalesDownAndPlaces) {
    const PlaceCase& t = GetParam();
    EXPECT_EQ(PlacePicture(t.natural, t.room, t.placement), t.expected);
}

// One factor serves both sides: 500 by 1000 in a room 500 high is halved to 250 by 500, then
// centred at (1000 - 250) / 2 = 375.
INSTANTIATE_TEST_SUITE_P(Cases, PlacePictureTest,
                         ::testing::Values(
                             // Smaller than the room: natural size at the top left.
                             PlaceCase{{100, 50}, {0, 0, 1000, 500}, 0, {0, 0, 100, 50}},
                             PlaceCase{{100, 50}, {0, 0, 1000, 500}, 1 | 4, {450, 225, 550, 275}},
                             PlaceCase{{100, 50}, {0, 0, 1000, 500}, 2 | 8, {900, 450, 1000, 500}},
                             // Too wide: scaled to the width, proportions kept.
                             PlaceCase{{2000, 500}, {0, 0, 1000, 500}, 0, {0, 0, 1000, 250}},
                             // Too high: scaled to the height.
                             PlaceCase{{500, 1000}, {0, 0, 1000, 500}, 1, {375, 0, 625, 500}},
                             // A zero-sized picture does not divide by zero.
                             PlaceCase{{0, 0}, {0, 0, 1000, 500}, 0, {0, 0, 0, 0}}));
