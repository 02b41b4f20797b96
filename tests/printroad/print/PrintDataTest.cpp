/*
 * Checks printable data both without a line printer, where printing calls must do nothing, and
 * attached to one, where the recorded commands of each page are dumped as text and searched.
 * Coordinates are twentieths of a point from the page edge: the margin is 1417, the body 9072
 * wide, and a line is 1.2 times the font size, so 10 points give 240. Headers are set on the line
 * printer as a template, which later pages then use. The tests also cover copied settings, column
 * headings, title bands and position comparison.
 */
#include "printroad/print/PrintData.h"

#include <gtest/gtest.h>

#include "foundation/format/StrUtil.h"
#include "printroad/PrintTestSupport.h"

using namespace printtest;

namespace {

// Goes through the calls with no line printer set. Positions come back as -1, fitted texts come
// back uncut, and the printing functions that answer a value still answer 1, so a caller need not
// test for a printer first.
TEST(PrintDataDetached, EveryLinePrintingOperationDoesNothing) {
    PlainData data;
    int x = 0, y = 0, page = 0;
    data.GetPosition(x, y, page);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(page, -1);
    EXPECT_EQ(data.FitText("abcdef", 0, 1, 0), "abcdef");
    EXPECT_EQ(data.FitTextMm("abcdef", 0, 1, 2), "abcdef");
    data.SetTextStyle(3);
    data.PrintText(0, "x", 1);
    data.PrintFitText(0, 1, "abcdef", 1);
    data.PrintBox(0, 100, 0, 0, 0, 0, 0, "x", 0, 1, 1);
    data.PrintColumnHeadings(100, 2);
    data.PrintHeadingId(762);
    data.NewPage();
    data.RestartPageNumbering();
    data.AbortPrinting();
    data.AddCommand(nullptr);
    EXPECT_EQ(data.PrintTitle(0, 0), 1);
    CHeader header("Titel", "a", "b", true, true, nullptr, 0, nullptr);
    EXPECT_EQ(header.Print(0), 1);
}

// Print data cannot be assigned; the named copy takes every print setting
// and leaves the two objects independent.
TEST(PrintDataDetached, CopyPrintSettingsTakesEverySetting) {
    // Declared first, so it outlives both data objects. The copy takes the pointer and not a
    // printer of its own, as the comparison with &linePrint shows.
    CLinePrint linePrint;
    PlainData source;
    source.m_busy = true;
    source.m_title = "Avstämning";
    source.m_continuation = " (forts.)";
    source.SetLinePrint(&linePrint);
    for (int i = 0; i < 3; ++i) {
        CPrintData::Column& column = source.GetColumn(i);
        column.left = 10 * i;
        column.right = 10 * i + 9;
        column.alignment = static_cast<unsigned>(i);
        // 'A' + i is an int, so the cast is needed to make a one-letter string. The headings
        // become Kolumn A, B and C.
        column.heading = CString("Kolumn ") + CString(static_cast<char>('A' + i));
    }
    PlainData copy;
    // The source never sets column 5, so these values must give way to the defaults; the loop
    // below runs over the full table to catch leftovers.
    copy.GetColumn(5).left = 50;
    copy.GetColumn(5).heading = "Gammal";
    copy.CopyPrintSettings(source);
    EXPECT_TRUE(copy.m_busy);
    EXPECT_EQ(copy.m_title, "Avstämning");
    EXPECT_EQ(copy.m_continuation, " (forts.)");
    EXPECT_EQ(copy.GetLinePrint(), &linePrint);
    for (int i = 0; i < CPrintData::kMaxColumns; ++i) {
        SCOPED_TRACE(i);
        const CPrintData::Column& a = source.GetColumn(i);
        const CPrintData::Column& b = copy.GetColumn(i);
        EXPECT_EQ(b.left, a.left);
        EXPECT_EQ(b.right, a.right);
        EXPECT_EQ(b.alignment, a.alignment);
        EXPECT_EQ(b.heading, a.heading);
    }
    // The copy is the copy's own.
    source.GetColumn(0).heading = "Ändrad";
    source.m_title = "Annan";
    EXPECT_EQ(copy.GetColumn(0).heading, "Kolumn A");
    EXPECT_EQ(copy.m_title, "Avstämning");
    // A copy from itself changes nothing.
    copy.CopyPrintSettings(copy);
    EXPECT_EQ(copy.GetColumn(2).heading, "Kolumn C");
}

// A source that never set a column has the table a new object has: the
// copy's own columns go.
TEST(PrintDataDetached, CopyPrintSettingsFromDataWithoutColumnsEmptiesTheTable) {
    PlainData source;
    PlainData copy;
    copy.GetColumn(5).left = 50;
    copy.GetColumn(5).right = 90;
    copy.GetColumn(5).alignment = 2;
    copy.GetColumn(5).heading = "Gammal";
    copy.CopyPrintSettings(source);
    const CPrintData::Column& column = copy.GetColumn(5);
    // An unset column has edges of -1, alignment 0 and no heading. -1 marks an edge as not given,
    // since 0 is a valid position.
    EXPECT_EQ(column.left, -1);
    EXPECT_EQ(column.right, -1);
    EXPECT_EQ(column.alignment, 0u);
    EXPECT_EQ(column.heading, "");
}

class PrintDataTest : public LinePrintTest {};

struct StyleCase {
    int style;
    // The font as Describe() words it, with face, size and any bold or italic.
    const char* expected;
};

class TextStyleTest : public LinePrintTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(TextStyleTest, SelectsTheFont) {
    data.SetTextStyle(GetParam().style);
    // Choosing a style puts the font on the page at once, before any text is printed.
    CPrintCommandList& page = lp.GetPage(0);
    ASSERT_NE(page.m_font, nullptr);
    EXPECT_EQ(page.m_font->Describe(), GetParam().expected);
    EXPECT_EQ(page.m_font->m_pitchAndFamily, 0x20);
}

// Styles 7 and -1 lie outside the known ones and give the same plain 10-point font as style 0.
INSTANTIATE_TEST_SUITE_P(Cases, TextStyleTest,
                         ::testing::Values(StyleCase{0, "Font 'Arial' 10 pt"}, StyleCase{1, "Font 'Arial' 10 pt bold"},
                                           StyleCase{2, "Font 'Arial' 10 pt italic"},
                                           StyleCase{3, "Font 'Arial' 14 pt bold"},
                                           StyleCase{7, "Font 'Arial' 10 pt"}, StyleCase{-1, "Font 'Arial' 10 pt"}));

TEST_F(PrintDataTest, AHeadingWithoutTextOnlySelectsItsFont) {
    // With an empty text there is one font command and no return to style 0, so the heading font
    // stays for whatever the caller prints next.
    data.PrintHeading1("", -1);
    EXPECT_EQ(CountCommands(lp, 0, "Font 'Arial' 14 pt bold"), 1);
    EXPECT_EQ(CountCommands(lp, 0, "Text"), 0);
    EXPECT_EQ(CountCommands(lp, 0, "Font"), 1);
    data.SetHeading2Font();
    data.SetHeading3Font();
    // The second call decides: the level 3 font replaces the level 2 font on the page.
    EXPECT_EQ(lp.GetPage(0).m_font->Describe(), "Font 'Arial' 10 pt bold");
    EXPECT_EQ(CountCommands(lp, 0, "Text"), 0);
}

TEST_F(PrintDataTest, AHeadingAtPositionMinusOneStandsJustLeftOfTheMargin) {
    data.PrintHeading1("Balansräkning", -1);
    // The text starts 14 units left of the margin, 1417 - 14 = 1403. Read as a percentage, -1
    // would have put it about 91 units out.
    EXPECT_NE(DumpPage(lp, 0).find("Text [1403,1417"), std::string::npos) << DumpPage(lp, 0);
    EXPECT_EQ(lp.GetPage(0).m_font->Describe(), "Font 'Arial' 10 pt");  // back to style 0
    // The 14-point font is 280 units high, so its line is 280 * 120 / 100 = 336. The advance uses
    // that height although the font is already back at 10 points.
    EXPECT_EQ(lp.GetY(), kMargin + MulDiv(280, 120, 100));               // a line of the 14 pt font
}

TEST_F(PrintDataTest, AHeadingByStringId) {
    data.PrintHeadingId(762);
    // The string is printed as it is stored, with its %d left in place, because a heading is not a
    // format.
    EXPECT_NE(DumpPage(lp, 0).find("'Sida %d'"), std::string::npos);
    EXPECT_EQ(lp.GetY(), kMargin + 336 + 240);  // the heading's line and one plain line
}

TEST_F(PrintDataTest, ColumnHeadingsOnAClearedTablePrintNoBox) {
    data.ClearColumns();
    data.PrintColumnHeadings(100, 1);
    EXPECT_EQ(CountCommands(lp, 0, "Frame"), 0);
    EXPECT_EQ(lp.GetPage(0).m_font->Describe(), "Font 'Arial' 10 pt");
    // The bold font is chosen even when there are no columns, and the line is still used up: y
    // moves down by 240.
    EXPECT_EQ(CountCommands(lp, 0, "Font 'Arial' 10 pt bold"), 1);
    EXPECT_EQ(lp.GetY(), kMargin + 240);
}

TEST_F(PrintDataTest, ColumnHeadingsFrameEachColumn) {
    data.GetColumn(0) = {0, 30, DT_LEFT, "Konto"};
    // A right edge of -1 takes the width given to PrintColumnHeadings, here 60, and the value is
    // stored in the column itself.
    data.GetColumn(1) = {30, -1, DT_RIGHT, "Belopp"};
    data.PrintColumnHeadings(60, 1);
    const std::string page = DumpPage(lp, 0);
    EXPECT_EQ(data.GetColumn(1).right, 60);  // the default right is filled in
    // Edge 30 is 1417 + 2722 = 4139, and texts keep 25 units clear of the frame: 4139 - 25 = 4114
    // here, and 4139 + 25 = 4164 for the next column. The flags differ by 2, the value of
    // DT_RIGHT.
    EXPECT_NE(page.find("Text [1442,1417 4114,1657] flags=920 'Konto'"), std::string::npos) << page;
    EXPECT_NE(page.find("Text [4164,1417 6835,1657] flags=922 'Belopp'"), std::string::npos) << page;
    EXPECT_EQ(CountCommands(lp, 0, "Frame"), 2);
    EXPECT_EQ(CountCommands(lp, 0, "Fill"), 0);
}

TEST_F(PrintDataTest, TwoLineColumnHeadingsMoveDownFirst) {
    data.GetColumn(0) = {0, 30, DT_LEFT, "Konto"};
    data.PrintColumnHeadings(100, 2);
    const std::string page = DumpPage(lp, 0);
    // One line down, then the box grows two lines upwards from there.
    EXPECT_NE(page.find("Frame [1417,1417 4139,1897]"), std::string::npos) << page;
    // The position ends at the bottom of the box, 1417 + 2 * 240 = 1897.
    EXPECT_EQ(lp.GetY(), kMargin + 480);
}

class TitledData : public CPrintData {
public:
    // 58 rows fill a page; half a line more makes the break pending, and
    // the NewLine after it starts the next page.
    int Print(int) override {
        for (int i = 0; i < 58; ++i) PrintText(0, FormatString("rad %d", i), 1);
        // The 58 rows reach 1417 + 58 * 240 = 15337, and half a line more takes the position to
        // 15457.
        NewLine(50);
        NewLine(100);
        for (int i = 58; i < 70; ++i) PrintText(0, FormatString("rad %d", i), 1);
        return 1;
    }
};

TEST_F(PrintDataTest, TheTitleBandShowsTheContinuationFromTheSecondPage) {
    TitledData titled;
    titled.SetLinePrint(&lp);
    titled.m_title = "Koncernbalans";
    titled.m_continuation = " (forts.)";
    // The header has no title of its own; it carries the data object, whose m_title is printed in
    // the band on each page.
    CHeader header(nullptr, "", "", false, false, &titled, 0, nullptr);
    header.SetLinePrint(&lp);
    header.Print(0);
    titled.SetTextStyle(0);
    titled.Print(0);
    EXPECT_EQ(lp.GetCurrentPage(), 1);
    const std::string first = DumpPage(lp, 0);
    const std::string second = DumpPage(lp, 1);
    EXPECT_NE(first.find("'Koncernbalans'"), std::string::npos);
    // The band is 336 high, one line of 14 points, and spans the full body width, 10489 - 1417 =
    // 9072.
    EXPECT_NE(first.find("Fill [1417,708 10489,1044] #C0C0C0"), std::string::npos) << first;
    EXPECT_NE(second.find("'Koncernbalans (forts.)'"), std::string::npos);
    // The continuation text is used up by the printing, so it has to be set again before the
    // object is printed another time.
    EXPECT_EQ(titled.m_continuation, "");
    EXPECT_FALSE(titled.m_busy);
    // The NewLine that broke the page did not move further down: the first
    // row of page 2 stands at the body's top.
    EXPECT_NE(second.find("Body y=1417"), std::string::npos) << second;
    EXPECT_NE(second.find("Text [1417,1417 2017,1657] flags=920 'rad 58'"), std::string::npos) << second;
}

TEST_F(PrintDataTest, AnEmptyTitlePrintsNothingButAbsorbsTheBreakingNewLine) {
    // Both m_title and m_continuation are left unset, so the second page gets no band, yet its
    // first row must stand at the same height as with one.
    TitledData titled;
    titled.SetLinePrint(&lp);
    CHeader header(nullptr, "", "", false, false, &titled, 0, nullptr);
    header.SetLinePrint(&lp);
    header.Print(0);
    titled.SetTextStyle(0);
    titled.Print(0);
    EXPECT_EQ(CountCommands(lp, 1, "Frame"), 0);
    EXPECT_NE(DumpPage(lp, 1).find("Text [1417,1417 2017,1657] flags=920 'rad 58'"), std::string::npos)
        << DumpPage(lp, 1);
}

TEST_F(PrintDataTest, AHeaderWithoutSettingsSwitchesTheHeaderOff) {
    CHeader on("Rubrik", "vänster", "mitten", true, true, nullptr, 0, nullptr);
    on.SetLinePrint(&lp);
    on.Print(0);
    EXPECT_TRUE(lp.GetHeaderTemplate().m_hasTitle);
    data.PrintText(0, "page 1", 0);
    EXPECT_EQ(CountCommands(lp, 0, "Header"), 1);
    // A header built without arguments is unconfigured, and printing it clears the template. Page
    // 1 keeps the header it already has; the pages started afterwards get none.
    CHeader off;
    off.SetLinePrint(&lp);
    EXPECT_EQ(off.PrintSel(nullptr), 1);
    EXPECT_FALSE(lp.GetHeaderTemplate().m_hasTitle);
    data.NewPage();
    data.PrintText(0, "page 2", 0);
    EXPECT_EQ(CountCommands(lp, 1, "Header"), 0);
}

TEST_F(PrintDataTest, AHeaderWithoutATitleKeepsOnlyItsObject) {
    PlainData object;
    // Without a title the texts and the two flags are dropped although they are given, while the
    // object and its integer are kept. It still counts as configured, unlike a header built
    // without arguments.
    CHeader header(nullptr, "vänster", "mitten", true, true, &object, 3, nullptr);
    EXPECT_TRUE(header.m_configured);
    EXPECT_FALSE(header.m_hasTitle);
    EXPECT_EQ(header.m_text1, "");
    EXPECT_FALSE(header.m_showPageNumber);
    EXPECT_EQ(header.m_headerObject, &object);
    EXPECT_EQ(header.m_intParam, 3);
}

TEST_F(PrintDataTest, HeaderPageNumbersCountWithinTheSection) {
    data.PrintText(0, "x", 0);
    data.NewPage();
    data.PrintText(0, "y", 0);
    // Called before the page break, so the count starts again with the page that NewPage opens.
    data.RestartPageNumbering();
    data.NewPage();
    CHeader header("Rubrik", "", "", true, false, nullptr, 0, nullptr);
    header.SetLinePrint(&lp);
    // The header is set after NewPage but before the first text on the page, and that page still
    // shows it.
    header.Print(0);
    data.PrintText(0, "z", 0);
    data.NewPage();
    data.PrintText(0, "w", 0);
    // Pages 2 and 3 are pages 1 and 2 of the new section.
    EXPECT_NE(DumpPage(lp, 2).find("page=1 "), std::string::npos) << DumpPage(lp, 2);
    EXPECT_NE(DumpPage(lp, 3).find("page=2 "), std::string::npos) << DumpPage(lp, 3);
}

struct MaxCase {
    // The position handed in, which MaxPosition changes in place.
    int x, y, page;           // given
    int ex, ey, epage;        // expected
};

class MaxPositionTest : public LinePrintTest, public ::testing::WithParamInterface<MaxCase> {};

TEST_P(MaxPositionTest, KeepsTheFurthestPosition) {
    // The current position: page 1, x 3000, y 5000.
    data.SetTextStyle(0);
    data.PrintText(0, "x", 0);
    data.NewPage();
    // Text on the new page makes it the current one. The -1 given as page below leaves the page as
    // it is, so just x and y are moved.
    data.PrintText(0, "", 0);
    lp.SetPosition(3000, 5000, -1);
    const MaxCase& t = GetParam();
    int x = t.x, y = t.y, page = t.page;
    // The page is compared first, then y. When the given position is behind, the current one
    // replaces it; when it is lower on the same page, y stays and x is raised to the larger of the
    // two.
    data.MaxPosition(x, y, page);
    EXPECT_EQ(x, t.ex);
    EXPECT_EQ(y, t.ey);
    EXPECT_EQ(page, t.epage);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaxPositionTest,
                         ::testing::Values(MaxCase{100, 100, 0, 3000, 5000, 1},   // an earlier page
                                           MaxCase{100, 4000, 1, 3000, 5000, 1},  // higher on the page
                                           MaxCase{100, 6000, 1, 3000, 6000, 1},  // lower: x raised only
                                           MaxCase{4000, 6000, 1, 4000, 6000, 1},
                                           MaxCase{100, 100, 2, 100, 100, 2}));   // a later page: unchanged

TEST_F(PrintDataTest, TheNewLineFlagCountsOnlyItsLow16Bits) {
    data.SetTextStyle(0);
    // 0x10001 has 1 in its low 16 bits and ends the line; 0x10000 has 0 there and does not. The
    // value 2 is no new line either, so y stays put for \"b\" and \"c\".
    data.PrintText(0, "a", 0x10001);
    EXPECT_EQ(lp.GetY(), kMargin + 240);
    data.PrintText(0, "b", 2);
    data.PrintText(0, "c", 0x10000);
    EXPECT_EQ(lp.GetY(), kMargin + 240);
    data.PrintText(0, "", 1);  // an empty text with the flag is a new line
    EXPECT_EQ(lp.GetY(), kMargin + 480);
}

TEST_F(PrintDataTest, TextAtMillimetresAndHere) {
    data.SetTextStyle(0);
    // Millimetres count from the page edge and not from the margin: 50 / 25.4 * 1440 = 2835.
    data.PrintTextAtMm(50, "mm", 0);
    data.PrintTextHere("här", 0);
    const std::string page = DumpPage(lp, 0);
    EXPECT_NE(page.find("Text [2835,1417 3035,1657] flags=920 'mm'"), std::string::npos) << page;
    // Characters are 100 units wide here, so \"mm\" ends at 3035, and the text printed after it
    // starts one unit further on, on the same line.
    EXPECT_NE(page.find("Text [3036,1417 3336,1657] flags=920 'här'"), std::string::npos) << page;
}

}  // namespace
