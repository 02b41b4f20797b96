/*
 * Plays single print commands on a fixed-metrics device and compares the drawing log or the state
 * left behind. A command gets its geometry when built and draws in Execute, so the same object can
 * be played again, also on another device. Some effects outlast a call: wrapped text keeps its
 * widened rectangle, and the first font replaced waits in PrintEngine() until RestoreReplacedFont
 * puts it back.
 */
#include "printroad/print/PrintCommand.h"

#include <gtest/gtest.h>

#include "printroad/PrintTestSupport.h"

using printtest::Joined;

namespace {

class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPrintEngine();
        PFont font;
        font.face = "Arial";
        font.height = -200;
        dc.SelectFont(font);
    }
    void TearDown() override { ResetPrintEngine(); }
    FixedMetricsDevice dc;
};

// The log prints the third PRGB argument first, so PRGB(0, 0, 255) reads #FF0000.
TEST_F(PrintCommandTest, AFillWithEqualTopAndBottomIsALine) {
    CPCFillRect line(CRect(100, 500, 900, 500), PRGB(0, 0, 255));
    line.Execute(dc, 0);
    CPCFillRect fill(CRect(100, 500, 900, 700), PRGB(192, 192, 192));
    fill.Execute(dc, 0);
    EXPECT_EQ(Joined(dc.Log()), "Line 100,500 900,500 #FF0000\nFill 100,500 900,700 #C0C0C0\n");
}

TEST_F(PrintCommandTest, WrappedTextGetsUpToTenTwipsMoreRoomOnTheLeft) {
    // "aaaa bbbb" is 900 wide: in 895 twips it wraps into 2 lines, with 5
    // twips more it takes the one line that layout counted.
    CPCDrawText text("aaaa bbbb", CRect(100, 0, 995, 1000), DT_WORDBREAK | DT_NOPREFIX, 1);
    text.Execute(dc, 0);
    EXPECT_EQ(text.GetRect().left, 95);
    EXPECT_EQ(Joined(dc.Log()), "Text 95,0 [Arial -200] 'aaaa bbbb'\n");
    dc.ClearLog();
    text.Execute(dc, 0);  // the widened rectangle is kept
    EXPECT_EQ(text.GetRect().left, 95);
    EXPECT_EQ(Joined(dc.Log()), "Text 95,0 [Arial -200] 'aaaa bbbb'\n");
}

TEST_F(PrintCommandTest, WideningStopsAfterTenTwips) {
    // Three lines in 680 twips ("aaaa", "bbbb", "cc"), limit 2: ten twips
    // more are not enough for "bbbb cc".
    CPCDrawText text("aaaa bbbb cc", CRect(100, 0, 780, 1000), DT_WORDBREAK | DT_NOPREFIX, 2);
    text.Execute(dc, 0);
    // The room is now 690 and "bbbb cc" needs 700, so the text keeps its third line, which is
    // drawn despite the limit.
    EXPECT_EQ(text.GetRect().left, 90);
    EXPECT_EQ(dc.CountLog("Text"), 3);
}

TEST_F(PrintCommandTest, TextWithoutALineLimitIsNotWidened) {
    CPCDrawText text("aaaa bbbb", CRect(100, 0, 995, 1000), DT_WORDBREAK | DT_NOPREFIX);
    text.Execute(dc, 0);
    EXPECT_EQ(text.GetRect().left, 100);
    EXPECT_EQ(dc.CountLog("Text"), 2);
}

// The dotted edge's spacing follows the device each page is played on.
TEST_F(PrintCommandTest, DottedEdgesFollowTheResolutionOfEachDevice) {
    // Edge styles go left, top, right, bottom, and 5 draws no edge, so only the left one is
    // dotted. It runs upwards from 100: the first dash covers 82 to 64, and steps of 28 give three
    // dashes. At 96 dpi, steps of 3 give 34 dots.
    CPCRect frame(CRect(0, 0, 100, 100), PRGB(0, 0, 0), false, 1, 5, 5, 5);
    PDeviceCaps screen = FixedMetricsDevice::A4Caps600();
    screen.logPixelsX = screen.logPixelsY = 96;
    FixedMetricsDevice low(screen);

    frame.Execute(dc, 0);  // 600 dpi: dashes 18 long every 28 points
    EXPECT_EQ(dc.CountLog("Line"), 3);
    EXPECT_EQ(dc.CountLog("Pixel"), 0);
    EXPECT_EQ(dc.Log()[0], "Line 0,82 0,64 #000000");

    frame.Execute(low, 0);  // 96 dpi: a dot every 3 points
    EXPECT_EQ(low.CountLog("Pixel"), 34);
    EXPECT_EQ(low.CountLog("Line"), 0);

    dc.ClearLog();
    frame.Execute(dc, 0);
    EXPECT_EQ(dc.CountLog("Line"), 3);
    EXPECT_EQ(dc.CountLog("Pixel"), 0);
}

TEST_F(PrintCommandTest, AFrameWithoutResolutionStillDraws) {
    FixedMetricsDevice blank(PDeviceCaps{});
    CPCRect frame(CRect(0, 0, 10, 10), PRGB(0, 0, 0), false, 2, 2, 2, 2);
    frame.Execute(blank, 0);  // a step of 0 is taken as 1
    // Each of the four edges is 10 long and gets a dot at each point.
    EXPECT_EQ(blank.CountLog("Pixel"), 40);
}

// The edges come before the fill, and style 5 leaves out the right one.
TEST_F(PrintCommandTest, FrameEdgesInOrderAndStyle) {
    CPCRect frame(CRect(10, 20, 30, 40), PRGB(255, 0, 0), true, 0, 0, 5, 0);
    frame.Execute(dc, 0);
    EXPECT_EQ(Joined(dc.Log()),
              "Line 10,40 10,20 #0000FF\nLine 10,20 30,20 #0000FF\nLine 30,40 10,40 #0000FF\n"
              "Fill 10,20 30,40 #0000FF\n");
}

TEST_F(PrintCommandTest, AFontThatCannotBeMadeChangesNothing) {
    dc.RefuseFace("Broken");
    CPCFont broken("Broken", 0, 12, false, false, false, false);
    broken.Execute(dc, 0);
    EXPECT_EQ(dc.GetFont().face, "Arial");
    EXPECT_FALSE(PrintEngine().replacedFont.has_value());

    CPCFont first("Times New Roman", 0x12, 12, true, false, false, false);
    CPCFont second("Courier New", 0x31, 8, false, true, false, false);
    first.Execute(dc, 0);
    // The second command must not overwrite the saved font, or the restore below would bring back
    // Times New Roman instead of Arial. Its size 8 becomes 8 * 20 = 160 twips.
    second.Execute(dc, 0);
    EXPECT_EQ(dc.GetFont().face, "Courier New");
    EXPECT_EQ(dc.GetFont().height, -160);
    // Only the font the first command replaced is kept, and put back.
    ASSERT_TRUE(PrintEngine().replacedFont.has_value());
    EXPECT_EQ(PrintEngine().replacedFont->face, "Arial");
    CLinePrint::RestoreReplacedFont(dc);
    EXPECT_EQ(dc.GetFont().face, "Arial");
    EXPECT_FALSE(PrintEngine().replacedFont.has_value());
}

// Text ends at the right edge, 1000: '3(12)' is 500 wide and starts at 500. A null total prints
// the number alone.
TEST_F(PrintCommandTest, PageNumbers) {
    int length = 12;
    CPCPrintPageNum withTotal(3, CRect(0, 0, 1000, 240), 0x922, &length);
    CPCPrintPageNum bare(7, CRect(0, 0, 1000, 240), 0x922, nullptr);
    withTotal.Execute(dc, 0);
    bare.Execute(dc, 0);
    EXPECT_EQ(Joined(dc.Log()), "Text 500,0 [Arial -200] '3(12)'\nText 900,0 [Arial -200] '7'\n");
}

TEST_F(PrintCommandTest, MultiLineTextPartsCarryTheMarkupStylesOver) {
    // Part 0 fills two lines of its page and switches bold on; part 1 is
    // drawn alone on the next page, still bold.
    const CString text = "a@fb@Rc@Rd@Re";
    // Nothing has been played before this, so the bold must come from working through part 0's
    // text without drawing it. The 480 twips from 1000 hold exactly two lines.
    CPCMLDrawText part1(text, 1, 900, CRect(0, 1000, 2000, 1480), "Arial", -200, 0, 0, 0);
    part1.Execute(dc, 0);
    EXPECT_EQ(Joined(dc.Log()), "Text 0,1000 [Arial -200 b] 'd'\nText 0,1240 [Arial -200 b] 'e'\n");
    dc.ClearLog();
    CPCMLDrawText part0(text, 0, 900, CRect(0, 1000, 2000, 1480), "Arial", -200, 0, 0, 0);
    part0.Execute(dc, 0);  // part 0 starts at the start y
    EXPECT_EQ(Joined(dc.Log()),
              "Text 0,900 [Arial -200] 'a'\nText 100,900 [Arial -200 b] 'b'\nText 0,1140 [Arial -200 b] 'c'\n");
}

TEST_F(PrintCommandTest, CommandsWithARectangleMoveUp) {
    CPCDrawText text("x", CRect(0, 100, 10, 200), 0);
    text.OffsetY(40);
    EXPECT_EQ(text.GetTop(), 60);
    EXPECT_EQ(text.GetBottom(), 160);
    CPCFont font("Arial", 0x20, 10, false, false, false, false);
    font.OffsetY(40);
    // A command without a rectangle ignores the offset and reports top below bottom, values that
    // leave a minimum of tops and a maximum of bottoms unchanged.
    EXPECT_EQ(font.GetTop(), 30000);
    EXPECT_EQ(font.GetBottom(), -30000);
}

TEST_F(PrintCommandTest, TheListOwnsItsCommandsAndIndexesItsMarkers) {
    CPrintCommandList list;
    list.Add(new CPCFillRect(CRect(0, 0, 10, 0), 0));
    // The list deletes what it is given, so this pointer is only for looking at the marker while
    // the list lives.
    auto* lineBreak = new CPCCtrlLineBreak(240, nullptr);
    auto* body = new CPCCtrlBody(100);
    EXPECT_EQ(list.Add(lineBreak), 1);
    list.Add(body);
    EXPECT_EQ(lineBreak->m_index, 1);
    EXPECT_EQ(body->m_index, 2);
    EXPECT_TRUE(lineBreak->IsLineBreak());
    EXPECT_TRUE(body->IsBodyStart());
    EXPECT_FALSE(list.GetAt(0)->IsLineBreak());
    list.ExecuteAll(dc, 1);
    EXPECT_EQ(Joined(dc.Log()), "Line 0,0 10,0 #000000\n");
}

}  // namespace
