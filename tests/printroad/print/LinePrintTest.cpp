/*
 * Lays out pages with CLinePrint on a device of fixed metrics and checks them in two ways: as the
 * commands stored for a page, and as the device calls logged when the page is played. Most calls
 * that end a page only leave a break pending; the next output carries it out, which is why many
 * tests print another text before they look at the page number. Pages count from 0 here, except in
 * DrawPage. The print engine's settings are shared state that the layout reads, so tests set them
 * before the call that uses them.
 */
#include "printroad/print/LinePrint.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/format/StrUtil.h"
#include "printroad/device/PictureFile.h"
#include "printroad/PrintTestSupport.h"

using namespace printtest;

namespace {

// Most numbers below rest on this font: characters 200 twips high and 100 wide, lines of 240. The
// fixture's layout has no font of its own, so tests that depend on sizes call this first.
void Font10(CLinePrint& lp, bool bold = false) { lp.SetFont("Arial", 0x20, 10, bold, false, false, false); }

// A4 is 11906 by 16838 twips and the margins of 25 mm are 1417 each, so the body reaches from 1417
// to 10489 across and to 15421 down.
TEST_F(LinePrintTest, GeometryOfTheDefaultDevice) {
    EXPECT_EQ(lp.GetPageWidth(), kPageWidth);
    EXPECT_EQ(lp.GetPageHeight(), kPageHeight);
    EXPECT_EQ(lp.GetMarginsTwips(), CRect(kMargin, kMargin, kMargin, kMargin));
    EXPECT_EQ(lp.GetX(), kMargin);
    EXPECT_EQ(lp.GetY(), kMargin);
    EXPECT_EQ(PrintEngine().publishedPageWidth, kPageWidth);
    // Begin leaves the lowest printable y open until the next page set-up.
    lp.SetupPage(dc, 1);
    EXPECT_EQ(lp.GetLowestPrintableY(), 15968);  // 270 twips unprintable, 600 reserve
}

TEST_F(LinePrintTest, DefaultMarginsOfTheApplicationAndTheBottomReserve) {
    const CRect portrait(30, 25, 20, 25);
    const CRect landscape(10, 10, 10, 10);
    // The engine holds pointers to margins in millimetres, as left, top, right and bottom: 30 mm
    // become 1701 twips and 20 mm 1134. The portrait ones are taken at Begin, the landscape ones
    // when the orientation changes.
    PrintEngine().defaultMarginsPortrait = &portrait;
    PrintEngine().defaultMarginsLandscape = &landscape;
    lp.Begin(dc);
    EXPECT_EQ(lp.GetMarginsTwips(), CRect(1701, 1417, 1134, 1417));
    EXPECT_EQ(lp.GetX(), 1701);
    lp.SetOrientation(2);
    EXPECT_EQ(lp.GetMarginsTwips(), CRect(567, 567, 567, 871));  // bottom raised to the unprintable strip
    // The switch takes effect at the next page set-up and gives back the 600 twips of reserve:
    // 16568 instead of 15968.
    lp.m_noBottomReserve = true;
    lp.SetupPage(dc, 1);
    EXPECT_EQ(lp.GetLowestPrintableY(), kPageHeight - 270);
}

// A margin may not reach into the strip the device cannot print. The printable area starts 240
// twips in and is 14173 high and 8504 wide, so the right and bottom margins grow while left and
// top stay at 25 mm.
TEST_F(LinePrintTest, AWideUnprintableStripRaisesTheMargins) {
    PDeviceCaps caps = FixedMetricsDevice::A4Caps600();
    caps.vertSizeMm = 250;
    caps.horzSizeMm = 150;
    FixedMetricsDevice narrow(caps);
    lp.Begin(narrow);
    lp.SetupPage(narrow, 1);
    // 16838 - 240 - 14173 + 600, and 11906 - 240 - 8504.
    EXPECT_EQ(lp.GetMarginsTwips(), CRect(kMargin, kMargin, 3162, 3025));
    // The raised bottom margin already contains the reserve, which is not taken off a second time:
    // 16838 - 3025 = 13813.
    EXPECT_EQ(lp.GetLowestPrintableY(), kPageHeight - 3025);
}

// The first page is still untouched, so the orientation applies to it at once. With the device's
// orientation kept, setting up a landscape page no longer swaps width and height.
TEST_F(LinePrintTest, LandscapeSwapsThePaperUnlessTheDeviceOrientationIsKept) {
    lp.SetOrientation(2);
    EXPECT_EQ(lp.GetPageWidth(), kPageHeight);
    EXPECT_EQ(lp.GetPageHeight(), kPageWidth);
    EXPECT_EQ(lp.GetOrientation(), 2);
    EXPECT_EQ(lp.GetPage(0).m_orientation, 2);
    PrintEngine().keepDeviceOrientation = true;
    lp.SetupPage(dc, 2);
    EXPECT_EQ(lp.GetPageWidth(), kPageWidth);
}

TEST_F(LinePrintTest, ADeviceThatReportsNoSizeUsesTheCachedMetricsOrA4) {
    FixedMetricsDevice blank(PDeviceCaps{});
    lp.SetupPage(blank, 1);  // the cache holds the first device's metrics
    EXPECT_EQ(lp.GetPageWidth(), kPageWidth);
    // Clearing the engine empties the metrics cache, which leaves A4 as the only size to fall back
    // on.
    ResetPrintEngine();
    CLinePrint fresh;
    fresh.Begin(blank);
    EXPECT_EQ(fresh.GetPageWidth(), 11906);
    EXPECT_EQ(fresh.GetPageHeight(), 16838);
    // An unknown printable area is no unprintable strip: the body keeps its
    // height.
    EXPECT_EQ(fresh.GetMarginsTwips(), CRect(kMargin, kMargin, kMargin, kMargin));
}

// A position is a percentage of the area it falls in: 0 to 100 between the margins, -100 to 0
// across the left margin, 100 to 200 across the right one. Above 200 the result is 0.
struct PosCase {
    int position;
    int x;
};

class PosToXTest : public LinePrintTest, public ::testing::WithParamInterface<PosCase> {};

// For example, 50 gives 1417 + 9072 / 2 = 5953, and 150 gives 10489 plus half the right margin,
// 708.5 rounded to 709, which is 11198.
TEST_P(PosToXTest, ConvertsPositions) { EXPECT_EQ(lp.PosToX(GetParam().position), GetParam().x); }

INSTANTIATE_TEST_SUITE_P(Cases, PosToXTest,
                         ::testing::Values(PosCase{0, kMargin}, PosCase{100, kRight}, PosCase{50, 5953},
                                           // 1 % of the left margin left of its edge.
                                           PosCase{-1, 1403}, PosCase{-100, 0}, PosCase{-50, 709},
                                           PosCase{150, 11198}, PosCase{200, kPageWidth}, PosCase{201, 0},
                                           PosCase{250, 0},
                                           // Below -100 the right-margin formula applies: 2.5 right
                                           // margins left of the right margin edge.
                                           PosCase{-150, 6946}));

// A spacing of 2000 is taken as percent of the character height: 20 x 200 = 4000 twips. The
// argument 50 replaces the spacing for that one call only, so the member still holds 2000
// afterwards.
TEST_F(LinePrintTest, NewLineMovesByTheLineSpacing) {
    Font10(lp);
    lp.NewLine(100);
    EXPECT_EQ(lp.GetY(), kMargin + 240);
    lp.m_lineSpacing = 2000;
    lp.NewLine(100);  // 20 character heights
    EXPECT_EQ(lp.GetY(), kMargin + 240 + 4000);
    lp.NewLine(50);  // as if the spacing were 270: 1.35 character heights
    EXPECT_EQ(lp.GetY(), kMargin + 240 + 4000 + 270);
    EXPECT_EQ(lp.m_lineSpacing, 2000);
    EXPECT_EQ(CountCommands(lp, 0, "LineBreak"), 3);
}

// A text must end above the bottom margin, not on it. It is 240 high, so from kBottom - 241 it
// ends one twip above and stays, and from kBottom - 240 it moves to the next page. There y starts
// at the top of the body while x is kept.
TEST_F(LinePrintTest, TextReachingTheBottomMarginStartsANewPage) {
    Font10(lp);
    lp.SetPosition(3000, kBottom - 241, -1);
    lp.PrintText("fits", 0);
    EXPECT_EQ(lp.GetCurrentPage(), 0);
    lp.SetPosition(3000, kBottom - 240, -1);
    lp.PrintText("breaks", 0);
    EXPECT_EQ(lp.GetCurrentPage(), 1);
    EXPECT_NE(DumpPage(lp, 1).find("Text [3000,1417 3600,1657] flags=920 'breaks'"), std::string::npos)
        << DumpPage(lp, 1);
    // Six characters end at 3600; the next text starts one twip further on.
    EXPECT_EQ(lp.GetX(), 3601);
}

// Footers are printed from the bottom margin downwards, where any other text would break the page.
// A break from there would be asked for while a page is still being begun.
TEST_F(LinePrintTest, InFooterModeTextNeverBreaksThePage) {
    Font10(lp);
    lp.m_footerMode = true;
    lp.SetPosition(-1, kBottom + 100, -1);
    lp.PrintText("footer", 0);
    lp.PrintTextCentered(0, 100, "footer", 0);
    lp.PrintTextRight(100, "footer", 0);
    EXPECT_EQ(lp.GetCurrentPage(), 0);
    EXPECT_FALSE(lp.IsBreakPending());
    // Nor do its line breaks below the body (a footer of two lines).
    lp.PrintText("Datum 2024-03-08", 1);
    lp.NewLine(100);
    EXPECT_EQ(lp.GetCurrentPage(), 0);
    EXPECT_FALSE(lp.IsBreakPending());
}

// Centred text keeps the whole range from 0 to 50 as its rectangle and leaves the centring to the
// drawing. Right-aligned text gets a rectangle of its own width: 10489 - 4 x 100 = 10089.
TEST_F(LinePrintTest, CentredAndRightAlignedText) {
    Font10(lp);
    lp.PrintTextCentered(0, 50, "abc", 0);
    lp.PrintTextRight(100, "abcd", 0);
    const std::string page = DumpPage(lp, 0);
    EXPECT_NE(page.find("Text [1417,1417 5953,1657] flags=921 'abc'"), std::string::npos) << page;
    EXPECT_NE(page.find("Text [10089,1417 10489,1657] flags=922 'abcd'"), std::string::npos) << page;
    EXPECT_EQ(lp.GetX(), kRight + 1);
}

// KeepLines prints nothing and does not move the position. It only asks for a break when the given
// number of lines does not fit above the bottom margin.
TEST_F(LinePrintTest, KeepLines) {
    Font10(lp);
    lp.KeepLines(100);  // an empty page stays
    EXPECT_FALSE(lp.IsBreakPending());
    lp.PrintText("x", 1);
    lp.KeepLines(3);
    EXPECT_FALSE(lp.IsBreakPending());
    lp.KeepLines(100);  // a hundred lines do not fit below
    EXPECT_TRUE(lp.IsBreakPending());
    lp.KeepLines(1);  // a pending break is left alone
    EXPECT_TRUE(lp.IsBreakPending());
}

// A header object that notes how it is called. Its four lines push the top of the body down, and
// its footer notes the mode and the y it finds.
class HeaderLines : public CPrintData {
public:
    int PrintPageHeaderInt(int param, int pageInSection) override {
        headerCalls.push_back({param, pageInSection});
        for (int i = 0; i < 4; ++i) PrintText(0, "header", 1);
        return 1;
    }
    // Called while the page is begun, before any body text, so a footer cannot depend on what the
    // page will contain.
    int PrintPageFooterInt(int param, int pageInSection) override {
        footerInFooterMode = GetLinePrint()->m_footerMode;
        footerY = GetLinePrint()->GetY();
        PrintText(0, "footer", 0);
        return 1;
    }
    std::vector<std::pair<int, int>> headerCalls;
    bool footerInFooterMode = false;
    int footerY = 0;
};

// Right after the header the position is at the top of the body, and a new page would offer no
// more room. A break here would only leave a page with nothing but its header.
TEST_F(LinePrintTest, KeepLinesDirectlyAfterAPageHeaderDoesNothing) {
    HeaderLines header;
    header.SetLinePrint(&lp);
    CPCHeader templ;
    templ.m_headerObject = &header;
    // Handed to the header and footer functions as their first argument, next to the page's number
    // in its section.
    templ.m_intParam = 7;
    lp.SetHeaderTemplate(templ);
    Font10(lp);
    lp.CheckPageBreak();
    // The header object's four lines start at half the top margin.
    EXPECT_EQ(lp.GetBodyTop(), kMargin / 2 + 4 * 240);
    EXPECT_EQ(lp.GetY(), lp.GetBodyTop());
    lp.KeepLines(100);
    EXPECT_FALSE(lp.IsBreakPending());
    // Beginning the page ran the header once, and KeepLines did not run it again.
    ASSERT_EQ(header.headerCalls.size(), 1u);
    EXPECT_EQ(header.headerCalls[0], std::make_pair(7, 0));
    EXPECT_TRUE(header.footerInFooterMode);
    EXPECT_EQ(header.footerY, kBottom);
    EXPECT_FALSE(lp.m_footerMode);
    // The body continues in the page's font after the header.
    lp.NewPage();
    lp.PrintText("x", 0);
    EXPECT_EQ(header.headerCalls.back(), std::make_pair(7, 1));
}

// The new-sheet mark belongs to the page that follows the request: the current page if nothing is
// on it yet, otherwise the page begun by the next text.
TEST_F(LinePrintTest, NewPageUnlessEmpty) {
    Font10(lp);
    lp.NewPageUnlessEmpty();  // an empty page is marked instead
    EXPECT_FALSE(lp.IsBreakPending());
    EXPECT_TRUE(lp.GetPage(0).m_newSheet);
    lp.PrintText("x", 1);
    lp.NewPageUnlessEmpty();
    EXPECT_TRUE(lp.IsBreakPending());
    lp.PrintText("y", 0);
    EXPECT_EQ(lp.GetCurrentPage(), 1);
    EXPECT_TRUE(lp.GetPage(1).m_newSheet);
}

// Unlike a plain page break, this one uses up a page: the first text is on page 0, page 1 stays
// blank and the second text goes to page 2.
TEST_F(LinePrintTest, NewPageKeepLeavesAPageEmpty) {
    Font10(lp);
    lp.PrintText("first", 0);
    lp.NewPageKeep();
    lp.PrintText("second", 0);
    EXPECT_EQ(lp.GetCurrentPage(), 2);
    EXPECT_EQ(CountCommands(lp, 1, "Text"), 0);
    EXPECT_EQ(CountCommands(lp, 1, "Font"), 1);  // the empty page is set up all the same
    EXPECT_EQ(CountCommands(lp, 2, "Text"), 1);
}

// The y is rounded up, 1001 to 1020, and the position moves there with the line. Red is the low
// byte of the colour value, so the dump shows it as #0000FF.
TEST_F(LinePrintTest, ALineIsDrawnOnAMultipleOfTwentyTwips) {
    lp.CheckPageBreak();
    lp.SetPosition(-1, 1001, -1);
    lp.DrawLine(0, 100, 0, PRGB(255, 0, 0));
    EXPECT_EQ(lp.GetY(), 1020);
    EXPECT_EQ(lp.GetX(), kRight + 1);
    EXPECT_NE(DumpPage(lp, 0).find("Line [1417,1020 10489,1020] #0000FF"), std::string::npos);
}

// A section's length is known only once the section is closed, so a page number is stored without
// its total and gets it when played.
TEST_F(LinePrintTest, PageNumberSectionsAreClosedWhenPagesArePlayed) {
    Font10(lp);
    for (int page = 0; page < 6; ++page) {
        // Called while page 2 is still the current one, so the first section ends there with three
        // pages.
        if (page == 3) lp.RestartPageNumbering();
        if (page > 0) lp.NewPage();
        lp.AddPageNumber(100, page % 3 + 1, true);
    }
    EXPECT_EQ(lp.GetSectionCount(), 1);
    FixedMetricsDevice target;
    // Playing a page closes the section still open, which raises the count from one to two before
    // the number is drawn.
    const std::string last = Play(5, target);
    EXPECT_EQ(lp.GetSectionCount(), 2);
    EXPECT_EQ(lp.GetSectionLength(0), 3);
    EXPECT_EQ(lp.GetSectionLength(1), 3);
    EXPECT_NE(last.find("'3(3)'"), std::string::npos) << last;
    EXPECT_NE(Play(0, target).find("'1(3)'"), std::string::npos);
}

// The restarts use up all slots, so the number belongs to a section whose length has no place to
// be stored. It is then drawn without a total in brackets.
TEST_F(LinePrintTest, PageNumbersPastTheLastSectionSlotPrintBare) {
    Font10(lp);
    for (int i = 0; i < CLinePrint::kMaxSections; ++i) lp.RestartPageNumbering();
    lp.AddPageNumber(100, 7, true);
    lp.RestartPageNumbering();  // counted, not stored
    EXPECT_EQ(lp.GetSectionCount(), CLinePrint::kMaxSections + 1);
    FixedMetricsDevice target;
    EXPECT_NE(Play(0, target).find("'7'"), std::string::npos);
}

// Millimetres count from the edge of the paper, not from the margin: 100 mm are 5669 twips. The
// width is that of a wide sample number, since the real text is not known yet: 5669 - 800 = 4869.
TEST_F(LinePrintTest, APageNumberInMillimetres) {
    Font10(lp);
    lp.AddPageNumber(100, 1, false);
    // Right edge at 100 mm; "888(888)" is 800 wide.
    EXPECT_NE(DumpPage(lp, 0).find("PageNumber [4869,1417 5669,1657]"), std::string::npos) << DumpPage(lp, 0);
}

// Modes 0 and 1 cut the end of the text and mode 2 its beginning; the dots count towards the
// width. A room of 6 is 544 twips, which holds "ab..." at 500 but not "abcdef" at 600. If not even
// the dots fit, the text comes back whole, so a result can be wider than the room.
struct LineFitCase {
    const char* text;
    int to;  // room from position 0: 9072 x to / 100
    int mode;
    const char* expected;
};

class FitTextTest : public LinePrintTest, public ::testing::WithParamInterface<LineFitCase> {};

TEST_P(FitTextTest, CutsToTheRoom) {
    Font10(lp);
    const LineFitCase& t = GetParam();
    EXPECT_EQ(lp.FitText(t.text, 0, t.to, t.mode), t.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitTextTest,
                         ::testing::Values(LineFitCase{"abc", 6, 0, "abc"},          // 300 in 544
                                           LineFitCase{"abcdef", 6, 0, "ab..."},     // 500 in 544
                                           LineFitCase{"abcdef", 6, 1, "ab..."},
                                           LineFitCase{"abcdef", 6, 2, "...ef"},
                                           LineFitCase{"abcdef", 4, 0, "..."},       // "..." fits 363, "a..." not
                                           LineFitCase{"abcdef", 3, 0, "abcdef"},    // not even "..." fits 272
                                           LineFitCase{"abcdef", 3, 2, "abcdef"},
                                           LineFitCase{"......", 4, 0, "..."},
                                           LineFitCase{"", 6, 0, ""},
                                           LineFitCase{"abc", 0, 0, "abc"}));         // no room at all

// The room from 10 to 20 mm is 567 twips: five characters fit, six do not.
TEST_F(LinePrintTest, FitTextInMillimetresAndPrintFitText) {
    Font10(lp);
    EXPECT_EQ(lp.FitTextMm("abcdef", 10, 20, 0), "ab...");  // 567 twips
    lp.PrintFitText(0, 6, "abcdef", 0);
    EXPECT_NE(DumpPage(lp, 0).find("'ab...'"), std::string::npos);
}

// An argument of -1 keeps the coordinate as it is. A page may be an existing one or the next one,
// which is then begun with its usual first commands. Any other page number leaves the page alone,
// while x and y are still taken.
TEST_F(LinePrintTest, SetPosition) {
    Font10(lp);
    lp.PrintText("x", 0);
    lp.SetPosition(500, 600, 2);  // two beyond the last headed page
    EXPECT_EQ(lp.GetCurrentPage(), 0);
    EXPECT_EQ(lp.GetX(), 500);
    EXPECT_EQ(lp.GetY(), 600);
    lp.SetPosition(-1, -1, 1);  // the next page is started properly
    EXPECT_EQ(lp.GetCurrentPage(), 1);
    EXPECT_EQ(CountCommands(lp, 1, "Body"), 1);
    EXPECT_EQ(CountCommands(lp, 1, "Font"), 1);
    lp.SetPosition(700, -1, 0);  // back to an earlier page
    EXPECT_EQ(lp.GetCurrentPage(), 0);
    EXPECT_EQ(lp.GetX(), 700);
    lp.SetPosition(-1, -1, -5);
    EXPECT_EQ(lp.GetCurrentPage(), 0);
}

// A box takes its height from the lines of its font, so without a font not even its frame or
// background is made.
TEST_F(LinePrintTest, ABoxNeedsAFont) {
    lp.PrintBox(DT_LEFT, 0, 50, 0, 0, 0, 0, "abc", PRGB(192, 192, 192), 1, 1);
    EXPECT_EQ(CountCommands(lp, 0, "Frame"), 0);
    EXPECT_EQ(CountCommands(lp, 0, "Text"), 0);
}

// The order of the commands matters: the background first, the text on it and the frame last, so
// that the fill covers neither. The text is set in 25 twips on each side, 1442 to 5928, and the
// position ends one twip after it with y unchanged.
TEST_F(LinePrintTest, ASingleLineBox) {
    Font10(lp);
    lp.PrintBox(DT_LEFT, 0, 50, 0, 1, 0, 5, "abc", PRGB(192, 192, 192), 1, 1);
    EXPECT_EQ(DumpPage(lp, 0),
              "Font 'Arial' 10 pt\n"
              "PrintingOffset 0,0 mm\n"
              "Body y=1417\n"
              "Fill [1417,1417 5953,1657] #C0C0C0\n"
              "Text [1442,1417 5928,1657] flags=920 'abc'\n"
              "Frame [1417,1417 5953,1657] #000000 fill=0 borders=0,1,0,5\n");
    EXPECT_EQ(lp.GetX(), 5929);
    EXPECT_EQ(lp.GetY(), kMargin);
}

// The current y is where the last line goes, and the lines before it go above: three lines from y
// 3000 start at 3000 - 2 x 240 = 2520 and end at 3240. The position stays at 3000, so boxes side
// by side share their bottom line.
TEST_F(LinePrintTest, AWrappedBoxGrowsUpwards) {
    Font10(lp);
    lp.CheckPageBreak();
    lp.SetPosition(-1, 3000, -1);
    // 8 characters fit between position 0 and 10 (907 twips less 2 x 25).
    lp.PrintBox(DT_LEFT, 0, 10, 0, 0, 0, 0, "aaaa bbbb cccc", kNoBackground, 3, 1);
    const std::string page = DumpPage(lp, 0);
    EXPECT_NE(page.find("MLText part=0 starty=2520 [1442,2520 2299,15421] 'Arial' -200"), std::string::npos) << page;
    EXPECT_NE(page.find("Frame [1417,2520 2324,3240]"), std::string::npos) << page;
    EXPECT_EQ(lp.GetY(), 3000);
    FixedMetricsDevice target;
    // The second viewport takes off the unprintable strip: 240 twips are 100 pixels at 600 dpi.
    // The coordinates of the calls stay in twips from the edge of the paper.
    EXPECT_EQ(Play(0, target),
              "Viewport 0,0\nViewport -100,-100\n"
              "Text 1442,2520 [Arial -200] 'aaaa'\nText 1442,2760 [Arial -200] 'bbbb'\n"
              "Text 1442,3000 [Arial -200] 'cccc'\n"
              "Line 1417,3240 1417,2520 #000000\nLine 1417,2520 2324,2520 #000000\n"
              "Line 2324,2520 2324,3240 #000000\nLine 2324,3240 1417,3240 #000000\n");
}

// Centred text is stored as an ordinary text command with its line count, not as marked text, but
// in the same rectangle as the left-aligned box.
TEST_F(LinePrintTest, ACentredWrappedBoxUsesTheWrappedText) {
    Font10(lp);
    lp.CheckPageBreak();
    lp.SetPosition(-1, 3000, -1);
    lp.PrintBox(DT_CENTER, 0, 10, 0, 0, 0, 0, "aaaa bbbb cccc", kNoBackground, 3, 1);
    EXPECT_NE(DumpPage(lp, 0).find("Text [1442,2520 2299,15421] flags=811 lines=3 'aaaa bbbb cccc'"),
              std::string::npos)
        << DumpPage(lp, 0);
}

TEST_F(LinePrintTest, LineCountOfMultiLineText) {
    Font10(lp);
    // Three lines, as in the wrapped box: the count allows for the indent of 25 on each side, so
    // "aaaa bbbb" with its 900 twips no longer fits the 857 left. An empty text still counts as
    // one line.
    EXPECT_EQ(lp.LineCount("aaaa bbbb cccc", "Arial", 10, 0, 10, false, false, false), 3);
    EXPECT_EQ(lp.LineCount("", "Arial", 10, 0, 10, false, false, false), 1);
    EXPECT_EQ(lp.LineCount("a@Rb@Rc@Rd", "Arial", 10, 0, 100, false, false, false), 4);
    EXPECT_EQ(lp.MeasureMultiLine("a@Rb", "Arial", 10, 0, 100, false, false, false), 480);
}

// The 130 lines split into 14, 58 and 58, so the last one fills its page exactly. A full page is
// not yet a break: the y is left below the last line and the next text begins the page after.
TEST_F(LinePrintTest, MultiLineTextContinuesOnTheNextPages) {
    Font10(lp);
    CString text;
    for (int i = 0; i < 130; ++i) text += FormatString("Rad %d@R", i);
    lp.SetPosition(-1, 12000, -1);
    lp.PrintMultiLineText(text, "Arial", 10, 0, 100, false, false, false, 0);
    // 14 lines fit below y 12000 and 58 on each further page.
    EXPECT_EQ(lp.GetCurrentPage(), 2);
    EXPECT_EQ(lp.GetY(), kMargin + 58 * 240);
    EXPECT_FALSE(lp.IsBreakPending());
    lp.PrintText("after", 0);
    EXPECT_EQ(lp.GetCurrentPage(), 3);

    FixedMetricsDevice target;
    std::string all;
    for (int page = 0; page < 3; ++page) all += Play(page, target);
    for (int i = 0; i < 130; ++i) {
        // The closing quote belongs to the search, or 'Rad 1' would also be found in 'Rad 13'.
        const std::string line = "'Rad " + std::to_string(i) + "'";
        const size_t first = all.find(line);
        ASSERT_NE(first, std::string::npos) << line;
        EXPECT_EQ(all.find(line, first + 1), std::string::npos) << line << " drawn twice";
    }
    const std::string page2 = Play(1, target);
    EXPECT_NE(page2.find("Text 1417,1417 [Arial -200] 'Rad 14'"), std::string::npos) << page2;
}

// The code @p breaks the page inside the text, so the rest is a second part of the same text on
// page 1, and each page draws only its own part.
TEST_F(LinePrintTest, AMarkedPageEndBreaksThePage) {
    Font10(lp);
    lp.PrintMultiLineText("one@R@ptwo", "Arial", 10, 0, 100, false, false, false, 0);
    EXPECT_EQ(lp.GetCurrentPage(), 1);
    FixedMetricsDevice target;
    EXPECT_NE(Play(1, target).find("'two'"), std::string::npos);
    EXPECT_EQ(Play(0, target).find("'two'"), std::string::npos);
}

TEST_F(LinePrintTest, WrappedTextCountsItsLines) {
    Font10(lp);
    lp.PrintWrappedText("aaaa bbbb cccc", 0, 10, DT_WORDBREAK, 0);
    // 907 twips hold "aaaa bbbb" (no indent here).
    EXPECT_NE(DumpPage(lp, 0).find("Text [1417,1417 2324,15421] flags=810 lines=2 'aaaa bbbb cccc'"),
              std::string::npos)
        << DumpPage(lp, 0);
    // Two lines of 240 move y to 1897, and x ends one twip to the right of the range.
    EXPECT_EQ(lp.GetY(), kMargin + 480);
    EXPECT_EQ(lp.GetX(), 2325);
}

// Placement 0 puts the picture at the left margin, 1 in the middle and 2 against the right one.
// The last argument decides whether y moves below it: the first two calls pass 0, so all three
// pictures start at the same height and only the third moves on.
TEST_F(LinePrintTest, PicturesArePlacedByTheirPlacement) {
    lp.AddPicture("logo.png", 1, 0);
    lp.AddPicture("logo.png", 2, 0);
    lp.AddPicture("logo.png", 0, 1);
    const std::string page = DumpPage(lp, 0);
    EXPECT_NE(page.find("Picture 'logo.png' placement=1 [3674,1417 8238,3798]"), std::string::npos) << page;
    EXPECT_NE(page.find("Picture 'logo.png' placement=2 [5925,1417 10489,3798]"), std::string::npos);
    EXPECT_NE(page.find("Picture 'logo.png' placement=0 [1417,1417 5981,3798]"), std::string::npos);
    EXPECT_EQ(lp.GetY(), kMargin + 2381);
}

// A logo file one byte larger than any picture that is read is told of
// when the printout is made and leaves its place empty; one of exactly the
// largest size stays. Both are sparse files.
TEST_F(LinePrintTest, ALogoLargerThanTheLimitIsToldAndLeftOut) {
    TempFolder folder;
    const std::string fits = folder.File("ryms.png");
    const std::string large = folder.File("for stor.png");
    for (const auto& [path, size] : {std::pair{fits, kMaxPictureFileBytes}, std::pair{large, kMaxPictureFileBytes + 1}}) {
        // Only the first bytes of a PNG are written; truncate then stretches the file to its size
        // without filling it.
        TempFolder::WriteAll(path, std::vector<unsigned char>{0x89, 'P', 'N', 'G'});
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
    }
    // Has to exist before the pictures are added, as the message comes from AddPicture and not
    // from the playing.
    CScriptedMessageOutput messages;
    lp.AddPicture(fits.c_str(), 0, 1);
    lp.AddPicture(large.c_str(), 0, 1);
    const std::string page = DumpPage(lp, 0);
    EXPECT_NE(page.find("Picture '" + fits + "' placement=0 [1417,1417 5981,3798]"), std::string::npos) << page;
    EXPECT_EQ(page.find("for stor.png"), std::string::npos) << page;
    // The picture left out still takes its 2381 twips, so whatever follows stands where it would
    // have stood with the picture.
    EXPECT_EQ(lp.GetY(), kMargin + 2 * 2381);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text.str(), "Bilden '" + large + "' är större än 256 MB och skrivs inte ut.");
}

// The layout keeps the address and not the text, so the string must live until the page has been
// played. The text is also measured only then: eight characters against the right margin start at
// 10489 - 800 = 9689.
TEST_F(LinePrintTest, AStringRefPrintsItsTextAsItIsWhenPlayed) {
    Font10(lp);
    CString total = "###";
    lp.AddStringRef(100, &total);
    EXPECT_EQ(lp.GetX(), kRight + 1);
    total = "Summa 12";
    FixedMetricsDevice target;
    EXPECT_NE(Play(0, target).find("Text 9689,1417 [Arial -200] 'Summa 12'"), std::string::npos);
}

// Drawing may change neither the stored commands nor the device's font, since a page can be played
// more than once.
TEST_F(LinePrintTest, PlayingAPageTwiceDrawsTheSame) {
    Font10(lp);
    lp.PrintText("abc", 1);
    lp.PrintBox(DT_RIGHT, 10, 60, 1, 1, 1, 1, "box", PRGB(192, 192, 192), 1, 1);
    lp.PrintMultiLineText("@fbold@n plain", "Arial", 10, 0, 100, false, false, false, 0);
    FixedMetricsDevice target;
    const std::string first = Play(0, target);
    EXPECT_EQ(Play(0, target), first);
    EXPECT_EQ(target.GetFont().face, "Arial");
    EXPECT_EQ(target.GetFont().height, -200);  // the device's own font is back
}

// The new page gets the font as its first command, before any text, so it can be played without
// the pages before it.
TEST_F(LinePrintTest, ThePagesFontCarriesOverToTheNextPage) {
    lp.SetFont("Times New Roman", 0x12, 12, true, true, true, true);
    lp.PrintText("x", 0);
    lp.NewPage();
    lp.PrintText("y", 0);
    CPrintCommandList& page = lp.GetPage(1);
    ASSERT_NE(page.m_font, nullptr);
    EXPECT_EQ(page.GetAt(0)->Describe(), "Font 'Times New Roman' 12 pt bold italic underline");
}

// On an untouched page a setting applies at once. On a page with content it is held for the next
// page and asks for a break, so that one page never mixes two orientations or scales. Page 0
// therefore keeps -1, no orientation of its own, and page 2 inherits from page 1.
TEST_F(LinePrintTest, SettingsOfATouchedPageApplyToTheNextPage) {
    Font10(lp);
    lp.SetScale(90, 90);  // an untouched page takes it at once
    EXPECT_EQ(lp.GetPage(0).m_scaleX, 90);
    lp.PrintText("x", 0);
    lp.SetOrientation(2);
    lp.SetScale(50, 60);
    lp.SetDuplex(2);
    EXPECT_TRUE(lp.IsBreakPending());
    EXPECT_EQ(lp.GetPage(0).m_orientation, -1);
    lp.PrintText("y", 0);
    const CPrintCommandList& page = lp.GetPage(1);
    EXPECT_EQ(page.m_orientation, 2);
    EXPECT_EQ(page.m_scaleX, 50);
    EXPECT_EQ(page.m_scaleY, 60);
    EXPECT_EQ(page.m_duplex, 2);
    EXPECT_EQ(lp.GetPageWidth(), kPageHeight);
    lp.NewPage();
    lp.PrintText("z", 0);
    EXPECT_EQ(lp.GetPage(2).m_orientation, 2);  // taken from the page before
    EXPECT_EQ(lp.GetPage(2).m_scaleX, 50);
}

// Nothing is on the page yet, so the position follows the new left margin at once; 10 mm are 567
// twips.
TEST_F(LinePrintTest, MarginsApplyToTheCurrentAndLaterPages) {
    Font10(lp);
    lp.SetMargins(CRect(10, 10, 10, 10));
    EXPECT_EQ(lp.GetMarginsTwips().left, 567);
    EXPECT_EQ(lp.GetX(), 567);
    lp.PrintText("x", 0);
    lp.NewPage();
    lp.PrintText("y", 0);
    EXPECT_EQ(lp.GetPage(1).m_margins, CRect(10, 10, 10, 10));
}

// Printers are compared by what their names and modes contain, not by their handles. Only a real
// difference is worth a new page.
TEST_F(LinePrintTest, APrinterChangeOnATouchedPageStartsANewPage) {
    auto names = std::make_shared<CPrinterNames>();
    names->device = "Laser";
    auto mode = std::make_shared<CPrinterMode>();
    mode->deviceName = "Laser";
    Font10(lp);
    lp.PrintText("x", 0);
    lp.SetPrinter(names, mode);
    EXPECT_TRUE(lp.IsBreakPending());
    lp.PrintText("y", 0);
    EXPECT_EQ(lp.GetPage(1).m_printerNames, names);
    // An equal printer in other handles is the same printer.
    auto sameNames = std::make_shared<CPrinterNames>(*names);
    auto sameMode = std::make_shared<CPrinterMode>(*mode);
    lp.SetPrinter(sameNames, sameMode);
    EXPECT_FALSE(lp.IsBreakPending());
}

TEST_F(LinePrintTest, AbortMarksTheFirstPage) {
    lp.Abort();
    EXPECT_TRUE(lp.GetPage(0).m_abort);
    data.AbortPrinting();
}

// Three parts at offsets 0, 10 and 20; the 0 handed back by the third one ends the object.
class PartsData : public CPrintData {
public:
    bool LayoutPart(int param, CRect& rect, int part, int startOffset, int& nextOffset) override {
        if (part >= 3) return false;
        nextOffset = part < 2 ? startOffset + 10 : 0;
        return true;
    }
    bool DrawPart(PrintDevice& dc, int param, void* ptr, const CRect& rect, int part, int startOffset) override {
        drawn.push_back({part, startOffset});
        return true;
    }
    std::vector<std::pair<int, int>> drawn;
};

// The part number and offset found in the layout are stored with each page's command and handed
// back when the page is drawn, so pages can be played one by one.
TEST_F(LinePrintTest, AnObjectIsLaidOutOnePartAPage) {
    PartsData parts;
    lp.PrintObject(&parts, 4, nullptr);
    EXPECT_EQ(lp.GetCurrentPage(), 2);
    EXPECT_NE(DumpPage(lp, 1).find("Object part=1 offset=10 param=4 [1417,1417 10489,15421]"), std::string::npos)
        << DumpPage(lp, 1);
    FixedMetricsDevice target;
    for (int page = 0; page < 3; ++page) Play(page, target);
    EXPECT_EQ(parts.drawn, (std::vector<std::pair<int, int>>{{0, 0}, {1, 10}, {2, 20}}));
}

class BlockData : public CPrintData {
public:
    void DrawPage(PrintDevice& dc, int a, int b) override { dc.TextOut(0, 0, "block"); }
};

// A two-sided print has its front sides on pages 0, 2 and so on. Asked for on page 1, a back side,
// the block moves to page 2. A break is left pending after it, so later text does not land on the
// block.
TEST_F(LinePrintTest, ABlockPageStartsOnAFrontSideOfATwoSidedPrinter) {
    BlockData block;
    Font10(lp);
    lp.PrintText("page 0", 0);
    lp.NewPage();
    lp.PrintText("page 1", 0);
    lp.AddBlockPage(&block, 1, 0);
    // One-sided: on the page it was asked on (still at its body's top).
    EXPECT_EQ(lp.GetCurrentPage(), 1);
    EXPECT_EQ(CountCommands(lp, 1, "BlockPage"), 1);
    EXPECT_TRUE(lp.IsBreakPending());

    CLinePrint duplex;
    duplex.Begin(dc);
    auto mode = std::make_shared<CPrinterMode>();
    mode->duplex = 2;
    // The layout asks the engine for the printer's mode through this function; it holds its own
    // share of the mode.
    PrintEngine().defaultPrinterMode = [mode] { return mode; };
    duplex.SetFont("Arial", 0x20, 10, false, false, false, false);
    duplex.PrintText("page 0", 0);
    duplex.NewPage();
    duplex.PrintText("page 1", 0);
    duplex.AddBlockPage(&block, 1, 0);
    EXPECT_EQ(duplex.GetCurrentPage(), 2);
    EXPECT_EQ(CountCommands(duplex, 2, "BlockPage"), 1);
}

// The command gets a page to itself: page 0 has text, so page 1 is begun for it and a break
// follows it.
TEST_F(LinePrintTest, AWholePageCommand) {
    class Whole : public CPrintCommandEx {
    public:
        void Execute(PrintDevice& dc, int) override { dc.FillRect(m_rect, 0); }
        CString Describe() const override { return "Whole"; }
    };
    Font10(lp);
    lp.PrintText("x", 1);
    // The pointer is kept to read the rectangle that the layout fills in. It has the size of the
    // whole paper but starts at the margins, so it reaches beyond the right and bottom edges.
    auto* whole = new Whole;
    lp.AddWholePageCommand(whole);
    EXPECT_EQ(lp.GetCurrentPage(), 1);
    EXPECT_EQ(whole->m_rect, CRect(kMargin, kMargin, kMargin + kPageWidth, kMargin + kPageHeight));
    EXPECT_TRUE(lp.IsBreakPending());
}

// The offset is in millimetres, across and then down.
class OffsetData : public CPrintData {
public:
    CPoint GetPrintingOffset() override { return CPoint(10, 5); }
};

TEST_F(LinePrintTest, EveryPageIsMovedByThePrintingOffset) {
    OffsetData offset;
    // The layout asks the engine's current print data for the offset, so it must be set before the
    // first text begins the page.
    PrintEngine().currentPrintData = &offset;
    Font10(lp);
    lp.PrintText("x", 0);
    EXPECT_NE(DumpPage(lp, 0).find("PrintingOffset 10,5 mm"), std::string::npos);
    FixedMetricsDevice target;
    // 10 mm at 600 dpi is 236 pixels, 5 mm 118; less the unprintable strip.
    EXPECT_EQ(Play(0, target).substr(0, 29), "Viewport 0,0\nViewport 136,18\n");
}

// The numbering sections go with the pages, or later page numbers would count from a page that no
// longer exists.
TEST_F(LinePrintTest, DeletePagesStartsAfresh) {
    Font10(lp);
    lp.PrintText("x", 0);
    lp.RestartPageNumbering();
    lp.DeletePages();
    EXPECT_EQ(lp.GetSectionCount(), 0);
    EXPECT_EQ(lp.GetSectionStart(), 0);
    FixedMetricsDevice target;
    EXPECT_EQ(Play(0, target), "");
}

TEST_F(LinePrintTest, PlayingAPageOutsideTheLayoutDrawsNothing) {
    lp.PrintText("x", 0);
    FixedMetricsDevice target;
    target.ClearLog();
    // DrawPage counts from 1, so in a layout of one page both 0 and 2 lie outside it.
    lp.DrawPage(target, 0, 0);
    lp.DrawPage(target, 2, 0);
    EXPECT_TRUE(target.Log().empty());
}

}  // namespace
