/*
 * Lays out marked text with CMLDC on a device of fixed character sizes and compares the returned
 * height, the count of source characters used and the log of drawing calls. Table cases run once
 * drawing and once only measuring; stray mark-up runs in roomy, empty and negative rectangles.
 * Single tests then cover what outlives a call, such as styles and the device's font, and how
 * faces are chosen and text is cut. Layouts share a guard in PrintEngine(), and while it is set a
 * layout returns 0 at once.
 */
#include "printroad/print/MLDC.h"

#include <gtest/gtest.h>

#include "printroad/PrintTestSupport.h"

using printtest::Joined;

namespace {

// Arial at -200 on the fixed device: characters 100 wide (120 bold), lines
// 240 high. The rectangle holds 20 plain characters a line.
struct MarkedCase {
    const char* name;
    const char* text;
    // The bottom limits the lines after the first: a height of 500 takes lines at 0 and 240, since
    // a third would end at 720, but a height of 100 still gets its first line.
    CRect rect;
    int expectedHeight;
    // Counts source characters, mark-up and line breaks included: "ab@R@fcd" uses 8 though only
    // four letters are drawn.
    int expectedUsed;
    // One line per drawing call: position, face, height, style letters b, i and u, then the text.
    // Mark-up inside a line splits it into several calls, even an ignored command as in "a@xb".
    const char* expectedLog;
};

class MarkedTextTest : public ::testing::TestWithParam<MarkedCase> {
protected:
    void SetUp() override { ResetPrintEngine(); }
    void TearDown() override { ResetPrintEngine(); }
};

TEST_P(MarkedTextTest, LaysOutAndDraws) {
    const MarkedCase& t = GetParam();
    FixedMetricsDevice dc;
    CMLDC ml(dc);
    ml.m_height = -200;
    EXPECT_EQ(ml.DrawMarkedText(t.text, t.rect, true), t.expectedHeight);
    EXPECT_EQ(ml.GetCharsUsed(), t.expectedUsed);
    EXPECT_EQ(Joined(dc.Log()), t.expectedLog);

    // Measuring alone lays out the same.
    FixedMetricsDevice measure;
    // A second object is needed because styles stay in the first: after "ab@R@fcd" it would start
    // in bold, 120 a character instead of 100.
    CMLDC again(measure);
    again.m_height = -200;
    EXPECT_EQ(again.DrawMarkedText(t.text, t.rect, false), t.expectedHeight);
    EXPECT_EQ(again.GetCharsUsed(), t.expectedUsed);
    EXPECT_TRUE(measure.Log().empty());
}

constexpr CRect kWide(0, 0, 2000, 10000);

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkedTextTest,
    ::testing::Values(
        MarkedCase{"Plain", "abc", kWide, 240, 3, "Text 0,0 [Arial -200] 'abc'\n"},
        MarkedCase{"Empty", "", kWide, 0, 0, ""},
        MarkedCase{"BreakThenBold", "ab@R@fcd", kWide, 480, 8,
                   "Text 0,0 [Arial -200] 'ab'\nText 0,240 [Arial -200 b] 'cd'\n"},
        MarkedCase{"DoubleAt", "a@@b", kWide, 240, 4,
                   "Text 0,0 [Arial -200] 'a'\nText 100,0 [Arial -200] '@'\nText 200,0 [Arial -200] 'b'\n"},
        // A lone '@' at the end stops the layout before it; it counts as
        // used, so nothing is left over for another page.
        MarkedCase{"TrailingAt", "ab@", kWide, 240, 3, "Text 0,0 [Arial -200] 'ab'\n"},
        MarkedCase{"TrailingAtOnItsOwnLine", "ab\r\n@", kWide, 240, 5, "Text 0,0 [Arial -200] 'ab'\n"},
        MarkedCase{"WrapAtBlank", "aaaa bbbb cccc dddd eeee", kWide, 480, 24,
                   "Text 0,0 [Arial -200] 'aaaa bbbb cccc dddd'\nText 0,240 [Arial -200] 'eeee'\n"},
        MarkedCase{"LongWordSplitAtLineStart", "aaaaaaaaaaaaaaaaaaaaaaaaa", kWide, 480, 25,
                   "Text 0,0 [Arial -200] 'aaaaaaaaaaaaaaaaaaaa'\nText 0,240 [Arial -200] 'aaaaa'\n"},
        MarkedCase{"LongWordMovesWhole", "ab cccccccccccccccccccccc", kWide, 720, 25,
                   "Text 0,0 [Arial -200] 'ab'\nText 0,240 [Arial -200] 'cccccccccccccccccccc'\n"
                   "Text 0,480 [Arial -200] 'cc'\n"},
        MarkedCase{"LongWordAfterMarkupOnTheLineMovesWhole", "ab@fcccccccccccccccccccccc", kWide, 720, 26,
                   "Text 0,0 [Arial -200] 'ab'\nText 0,240 [Arial -200 b] 'cccccccccccccccc'\n"
                   "Text 0,480 [Arial -200 b] 'cccccc'\n"},
        MarkedCase{"TabCutWithEllipsis", "@j10abcdefghijklmno@40", kWide, 240, 22,
                   "Text 200,0 [Arial -200] 'abcde\x85'\n"},
        // Text after the end mark that is no command starts the next line.
        MarkedCase{"TabFitsUncut", "@j10abc@40xyz", kWide, 480, 13,
                   "Text 200,0 [Arial -200] 'abc'\nText 200,240 [Arial -200] 'xyz'\n"},
        MarkedCase{"TwoTabs", "@j10Namn@40@j50Belopp@90", kWide, 240, 24,
                   "Text 200,0 [Arial -200] 'Namn'\nText 1000,0 [Arial -200] 'Belopp'\n"},
        MarkedCase{"TabIsNotWrapped", "@j50abcdefghijklmnop", kWide, 240, 20,
                   "Text 1000,0 [Arial -200] 'abcdefghijklmnop'\n"},
        MarkedCase{"RightAligned", "@h123@95", CRect(500, 0, 2500, 10000), 240, 8,
                   "Text 2100,0 [Arial -200] '123'\n"},
        MarkedCase{"RightAlignedWithoutEndMark", "@h123", CRect(500, 0, 2500, 10000), 240, 5,
                   "Text 0,0 [Arial -200] '123'\n"},
        MarkedCase{"PageEndAtLineStart", "abc\r\n@pdef", kWide, 240, 7, "Text 0,0 [Arial -200] 'abc'\n"},
        // After text the page end takes the line's break with it, never a
        // character of text.
        MarkedCase{"PageEndAfterText", "abc@pdef", kWide, 240, 5, "Text 0,0 [Arial -200] 'abc'\n"},
        MarkedCase{"PageEndAfterTextTakesTheLineBreak", "abc@p\r\ndef", kWide, 240, 7,
                   "Text 0,0 [Arial -200] 'abc'\n"},
        MarkedCase{"CrLfIsOneBreakAndEndsTheIndent", "@v50a\r\nb\n\rc", kWide, 720, 11,
                   "Text 1000,0 [Arial -200] 'a'\nText 0,240 [Arial -200] 'b'\nText 0,480 [Arial -200] 'c'\n"},
        MarkedCase{"IndentHoldsForWrappedLines", "@v50aaaa bbbb cccc", kWide, 480, 18,
                   "Text 1000,0 [Arial -200] 'aaaa bbbb'\nText 1000,240 [Arial -200] 'cccc'\n"},
        MarkedCase{"EmptyLines", "a\r\n\r\nb", kWide, 720, 6,
                   "Text 0,0 [Arial -200] 'a'\nText 0,480 [Arial -200] 'b'\n"},
        MarkedCase{"FirstLineEvenWhenTooLow", "abc@Rdef", CRect(0, 0, 2000, 100), 240, 5,
                   "Text 0,0 [Arial -200] 'abc'\n"},
        MarkedCase{"StopsAtTheBottom", "a\nb\nc", CRect(0, 0, 2000, 500), 480, 4,
                   "Text 0,0 [Arial -200] 'a'\nText 0,240 [Arial -200] 'b'\n"},
        MarkedCase{"SizeCommand", "@F050ab@F200c", kWide, 480, 13,
                   "Text 0,0 [Arial -100] 'ab'\nText 100,0 [Arial -400] 'c'\n"},
        MarkedCase{"SuperAndSubscript", "a@ub@dc@nd", kWide, 240, 10,
                   "Text 0,0 [Arial -200] 'a'\nText 100,0 [Arial -120] 'b'\nText 160,0 [Arial -120] 'c'\n"
                   "Text 220,0 [Arial -200] 'd'\n"},
        MarkedCase{"StylesAndNormal", "@f@k@Ua@nb", kWide, 240, 10,
                   "Text 0,0 [Arial -200 b i u] 'a'\nText 120,0 [Arial -200] 'b'\n"},
        MarkedCase{"SymbolUntilNextFontCommand", "@Sp@F100p", kWide, 240, 9,
                   "Text 0,0 [Symbol -200] 'p'\nText 100,0 [Arial -200] 'p'\n"},
        MarkedCase{"Rule", "@l010-090", kWide, 240, 9, "Line 200,120 1800,120 #000000\n"},
        MarkedCase{"LineBreakWithSpacing", "a@r50b", kWide, 360, 6,
                   "Text 0,0 [Arial -200] 'a'\nText 0,120 [Arial -200] 'b'\n"},
        MarkedCase{"UnknownCommandIgnored", "a@xb", kWide, 240, 4,
                   "Text 0,0 [Arial -200] 'a'\nText 100,0 [Arial -200] 'b'\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stray mark-up never reads past the text, never loops and never uses more
// characters than there are.
class StrayMarkupTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ResetPrintEngine(); }
};

TEST_P(StrayMarkupTest, EndsWithinTheText) {
    const std::string text = GetParam();
    for (const CRect rect : {CRect(0, 0, 2000, 10000), CRect(0, 0, 0, 0), CRect(0, 0, -500, 100)}) {
        FixedMetricsDevice dc;
        CMLDC ml(dc);
        ml.m_height = -200;
        const int height = ml.DrawMarkedText(text, rect, true);
        EXPECT_GE(height, 0);
        EXPECT_GE(ml.GetCharsUsed(), 0);
        EXPECT_LE(ml.GetCharsUsed(), static_cast<int>(text.size()));
        // A guard still set would make the layouts for the next rectangles return 0 with no
        // characters used, which the range checks above would accept.
        EXPECT_FALSE(PrintEngine().markedTextGuard);
    }
}

// Commands break off before or within their digits, have letters where digits belong, lack end
// marks, go beyond 100 percent or ask for size 0.
INSTANTIATE_TEST_SUITE_P(Cases, StrayMarkupTest,
                         ::testing::Values("@", "@@@", "@F", "@F1", "@F9x9abc", "@r", "@r5", "@v", "@j", "@j5",
                                           "@jab", "@h", "@h12@9", "@l", "@l12", "@l999-999x", "@p", "x@p",
                                           "@F000abc", "\r", "\n\r\n", "@\r\n@", "@j10abc@4", "@@@p@@"));

// Each line must take at least one character even when the room is 0, or the position in the text
// would stand still. Four letters give four lines of 240, 960 in all.
TEST(MLDC, DoesNotLoopWhenNoCharacterFitsTheRoom) {
    ResetPrintEngine();
    FixedMetricsDevice dc;
    CMLDC ml(dc);
    ml.m_height = -200;
    // One character a line even in a rectangle of no width.
    EXPECT_EQ(ml.DrawMarkedText("abcd", CRect(0, 0, 0, 10000), true), 960);
    EXPECT_EQ(ml.GetCharsUsed(), 4);
    EXPECT_EQ(dc.CountLog("Text"), 4);
}

// @f sets m_bold on the object and the next call starts from it, so a caller wanting plain text
// again must clear it or write @n.
TEST(MLDC, StylesStayChangedForTheNextText) {
    ResetPrintEngine();
    FixedMetricsDevice dc;
    CMLDC ml(dc);
    ml.m_height = -200;
    ml.DrawMarkedText("@fa", CRect(0, 0, 2000, 1000), true);
    EXPECT_EQ(ml.m_bold, 1);
    dc.ClearLog();
    ml.DrawMarkedText("b", CRect(0, 0, 2000, 1000), true);
    EXPECT_EQ(Joined(dc.Log()), "Text 0,0 [Arial -200 b] 'b'\n");
}

TEST(MLDC, PutsTheDevicesFontBack) {
    ResetPrintEngine();
    FixedMetricsDevice dc;
    PFont before;
    before.face = "Courier New";
    before.height = -300;
    dc.SelectFont(before);
    CMLDC ml(dc);
    ml.m_height = -200;
    ml.DrawMarkedText("@fa@F150b", CRect(0, 0, 2000, 1000), true);
    EXPECT_EQ(dc.GetFont(), before);
}

// The guard set by hand stands for a layout already under way; the inner call must neither draw
// nor report height or characters.
TEST(MLDC, ANestedLayoutReturnsAtOnce) {
    ResetPrintEngine();
    FixedMetricsDevice dc;
    CMLDC ml(dc);
    PrintEngine().markedTextGuard = true;
    EXPECT_EQ(ml.DrawMarkedText("abc", CRect(0, 0, 2000, 1000), true), 0);
    EXPECT_EQ(ml.GetCharsUsed(), 0);
    EXPECT_TRUE(dc.Log().empty());
    // No fixture clears the guard here, and left set it would stop later layouts in the same
    // process.
    ResetPrintEngine();
}

TEST(MLDC, AFaceTheDeviceLacksBecomesMsSansSerif) {
    FixedMetricsDevice dc;
    CMLDC ml(dc);
    ml.SetFace("Nonesuch");
    ml.m_height = -200;
    ml.MakeFont(false, 100, 0, 0, 0);
    EXPECT_EQ(dc.GetFont().face, "MS Sans Serif");
    ml.SetFace("Times New Roman");
    // The 50 is a percentage of m_height, so -200 becomes -100, and the two ones give weight 700
    // and italic. The font returned is the one just replaced, here the fallback face.
    const PFont previous = ml.MakeFont(false, 50, 1, 1, 0);
    EXPECT_EQ(previous.face, "MS Sans Serif");
    EXPECT_EQ(dc.GetFont().face, "Times New Roman");
    EXPECT_EQ(dc.GetFont().height, -100);
    EXPECT_EQ(dc.GetFont().weight, 700);
    EXPECT_TRUE(dc.GetFont().italic);
}

// A Windows face name has 32 characters with its closing zero, which leaves 31 of these 40.
TEST(MLDC, FaceNamesAreCutToThePlatformLength) {
    FixedMetricsDevice dc;
    CMLDC ml(dc);
    ml.SetFace(CString('x', 40));
    EXPECT_EQ(ml.GetFace().GetLength(), 31);
}

struct CutCase {
    const char* text;
    int room;
    const char* expected;
};

class CutToWidthTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutToWidthTest, CutsWithTheEllipsis) {
    const CutCase& t = GetParam();
    FixedMetricsDevice dc;  // 100 twips a character
    CMLDC ml(dc);
    EXPECT_EQ(ml.CutToWidth(t.text, static_cast<int>(std::string_view(t.text).size()), t.room), t.expected);
}

// Text that fits exactly stays whole, as six letters in 600. Otherwise the ellipsis takes its 100
// first: a room of 350 leaves 250, enough for two letters. In a room of 0 the ellipsis still comes
// back alone, but empty text gets none.
INSTANTIATE_TEST_SUITE_P(Cases, CutToWidthTest,
                         ::testing::Values(CutCase{"abc", 1000, "abc"}, CutCase{"abcdef", 600, "abcdef"},
                                           CutCase{"abcdefg", 600, "abcde\x85"}, CutCase{"abcdefg", 350, "ab\x85"},
                                           CutCase{"abcdefg", 250, "a\x85"}, CutCase{"abcdefg", 100, "\x85"}, CutCase{"abcdefg", 0, "\x85"},
                                           CutCase{"", 100, ""}));

}  // namespace
