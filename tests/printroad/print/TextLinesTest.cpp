// Texts of several lines: the calls each helper makes on the print data,
// with and without a line printer, and the layout on the fixed-metrics
// device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printroad/PrintTestSupport.h"
#include "printroad/print/TextLines.h"

namespace {

// Records the line-printing calls the helpers make, in order.
class TextLinesRecorder : public CPrintData {
public:
    // The overrides only log, so the cases compare exact call sequences without fonts or pages.
    // Any nonzero newLine is logged as " +nl".
    void PrintText(int position, const CString& text, int newLine) override {
        Log("text", position, text, newLine);
    }
    void PrintTextRight(int position, const CString& text, int newLine) override {
        Log("right", position, text, newLine);
    }
    void PrintTextAtMm(int mm, const CString& text, int newLine) override { Log("mm", mm, text, newLine); }
    // The flags are left out of the log, so no case here checks them.
    void PrintWrappedText(const CString& text, int from, int to, unsigned flags) override {
        calls.push_back("wrap " + std::to_string(from) + "-" + std::to_string(to) + " '" + text.str() + "'");
    }
    void NewLine(int percent) override { calls.push_back("nl " + std::to_string(percent)); }
    void GetPosition(int& x, int& y, int& page) override {
        // Fixed, distinct values: a later "set 1,2,3" proves that the helper gives back the very
        // position it read.
        x = 1;
        y = 2;
        page = 3;
        calls.push_back("get");
    }
    void SetPosition(int x, int y, int page) override {
        calls.push_back("set " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(page));
    }
    std::string Calls() const {
        std::string out;
        for (const std::string& call : calls) out += (out.empty() ? "" : " | ") + call;
        return out;
    }

    std::vector<std::string> calls;

private:
    void Log(const char* what, int at, const CString& text, int newLine) {
        calls.push_back(std::string(what) + " " + std::to_string(at) + " '" + text.str() + "'" +
                        (newLine ? " +nl" : ""));
    }
};

struct TextLinesCase {
    const char* name;
    const char* text;  // null: an absent text
    bool leftAligned;
    // With -1 there is no right edge and each line is printed by its alignment. Any other value
    // used here makes the lines wrap between the position and this edge, whatever leftAligned
    // says.
    int right;
    bool linePrinter;
    // The number of lines returned, which counts lines of the text and not the lines that wrapping
    // may produce.
    int lines;
    const char* calls;
};

class TextLinesTableTest : public ::testing::TestWithParam<TextLinesCase> {};

TEST_P(TextLinesTableTest, PrintsEachLineByItsPlacement) {
    const TextLinesCase& c = GetParam();
    TextLinesRecorder data;
    CLinePrint lp;  // never started: the recorder prints nothing through it
    // Otherwise the line printer stays unset, which changes how the last right-aligned line ends.
    if (c.linePrinter) data.SetLinePrint(&lp);
    EXPECT_EQ(c.lines, PrintTextLines(c.text, c.leftAligned, c.right, &data, 40));
    EXPECT_EQ(c.calls, data.Calls());
    // Without print data the helper still counts the lines, so the count must not depend on
    // printing.
    EXPECT_EQ(c.lines, PrintTextLines(c.text, c.leftAligned, c.right, nullptr, 40));
}

// A line ends at CR, and one LF directly after it is dropped; other LFs stay in the text, so
// "A\r\n\nB\n" is two lines, the second being "\nB\n". An empty text has no line, but a break at
// the end adds an empty one. The case names become test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLinesTableTest,
    ::testing::Values(
        TextLinesCase{"ThreeCrLfLines", "Ett\r\nTvå\r\nTre", true, -1, true, 3,
                      "text 40 'Ett' +nl | text 40 'Två' +nl | text 40 'Tre' +nl"},
        TextLinesCase{"BareCarriageReturns", "A\rB", true, -1, true, 2, "text 40 'A' +nl | text 40 'B' +nl"},
        TextLinesCase{"OnlyTheLeadingLineFeedGoes", "A\r\n\nB\n", true, -1, true, 2,
                      "text 40 'A' +nl | text 40 '\nB\n' +nl"},
        TextLinesCase{"EmptyTextHasNoLine", "", true, -1, true, 0, ""},
        TextLinesCase{"AbsentTextIsOneEmptyLine", nullptr, true, -1, true, 1, "text 40 '' +nl"},
        TextLinesCase{"TrailingBreakMakesAnEmptyLastLine", "A\r\n", true, -1, true, 2,
                      "text 40 'A' +nl | text 40 '' +nl"},
        TextLinesCase{"RightAlignedWithLinePrinter", "A\r\nB", false, -1, true, 2,
                      "right 40 'A' +nl | right 40 'B' +nl"},
        TextLinesCase{"RightAlignedWithoutLinePrinterKeepsTheLastLineOpen", "A\r\nB", false, -1, false, 2,
                      "right 40 'A' +nl | right 40 'B'"},
        TextLinesCase{"LeftAlignedWithoutLinePrinterEndsEveryLine", "A", true, -1, false, 1, "text 40 'A' +nl"},
        TextLinesCase{"WrappedBetweenPositionAndRight", "Lång rad\r\nB", true, 90, true, 2,
                      "wrap 40-90 'Lång rad' | nl 0 | wrap 40-90 'B' | nl 0"},
        TextLinesCase{"RightPositionWinsOverAlignment", "A", false, 70, true, 1, "wrap 40-70 'A' | nl 0"}),
    [](const ::testing::TestParamInfo<TextLinesCase>& info) { return std::string(info.param.name); });

TEST(TextLinesToTest, EveryLineAtTheDistanceFollowedByANewLine) {
    TextLinesRecorder data;
    EXPECT_EQ(2, PrintTextLinesTo("AB Exempel\r\nKoncern", &data, 22));
    // Read before the next call, as the recorder keeps adding to the same log. Here the line feed
    // is a call of its own, NewLine(100), and not a flag on the text.
    EXPECT_EQ("mm 22 'AB Exempel' | nl 100 | mm 22 'Koncern' | nl 100", data.Calls());
    EXPECT_EQ(0, PrintTextLinesTo("", &data, 22));
    EXPECT_EQ(3, PrintTextLinesTo("a\rb\rc", nullptr, 22));
}

struct TwoTextsCase {
    const char* name;
    const char* left;
    const char* right;
    // Decides how the helper finishes: with a line printer every line ends itself, without one the
    // last line of each text stays open.
    bool linePrinter;
    const char* calls;
};

class TwoTextsTableTest : public ::testing::TestWithParam<TwoTextsCase> {};

TEST_P(TwoTextsTableTest, RightTextStartsBesideTheLeftAndThePositionEndsBelowTheLonger) {
    const TwoTextsCase& c = GetParam();
    TextLinesRecorder data;
    CLinePrint lp;
    if (c.linePrinter) data.SetLinePrint(&lp);
    // The left text is printed at 81 and the right one at 98; the left position comes last in the
    // argument list.
    PrintTwoTexts(c.left, c.right, 98, &data, 81);
    EXPECT_EQ(c.calls, data.Calls());
}

// With a line printer the missing lines are added after the right text: three left lines against
// one right give 3 - 1 = 2 calls of NewLine, and a longer right text gives none. Without one a
// single NewLine closes the open line, even when the left text is longer, and two empty texts give
// no NewLine at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoTextsTableTest,
    ::testing::Values(
        TwoTextsCase{"LeftThreeLinesRightOne", "a\r\nb\r\nc", "x", true,
                     "get | right 81 'a' +nl | right 81 'b' +nl | right 81 'c' +nl | set 1,2,3 | right 98 'x' +nl | "
                     "nl 100 | nl 100"},
        TwoTextsCase{"RightLongerAdvancesNoMore", "a", "x\r\ny", true,
                     "get | right 81 'a' +nl | set 1,2,3 | right 98 'x' +nl | right 98 'y' +nl"},
        TwoTextsCase{"OneLineEachWithoutLinePrinterEndsTheLine", "a", "x", false,
                     "get | right 81 'a' | set 1,2,3 | right 98 'x' | nl 100"},
        TwoTextsCase{"EmptyRightTextLeavesTheLeftsLines", "a", "", true,
                     "get | right 81 'a' +nl | set 1,2,3 | nl 100"},
        TwoTextsCase{"EmptyLeftWithoutLinePrinterEndsTheRightsLine", "", "x", false,
                     "get | set 1,2,3 | right 98 'x' | nl 100"},
        TwoTextsCase{"RightLongerWithoutLinePrinterEndsItsLastLine", "a", "x\r\ny", false,
                     "get | right 81 'a' | set 1,2,3 | right 98 'x' +nl | right 98 'y' | nl 100"},
        TwoTextsCase{"LeftLongerWithoutLinePrinterEndsOnce", "a\r\nb", "x", false,
                     "get | right 81 'a' +nl | right 81 'b' | set 1,2,3 | right 98 'x' | nl 100"},
        TwoTextsCase{"BothEmptyWithoutLinePrinterPrintNothing", "", "", false, "get | set 1,2,3"}),
    [](const ::testing::TestParamInfo<TwoTextsCase>& info) { return std::string(info.param.name); });

// On the fixed-metrics device: three lines of 10 pt take three lines (240
// twips each) and no line feed reaches a page.
class TextLinesLayoutTest : public printtest::LinePrintTest {};

TEST_F(TextLinesLayoutTest, ThreeLinesLaidOutAtTheirOwnLinesWithoutLineFeeds) {
    data.SetTextStyle(0);
    int x = 0, y0 = 0, page = 0;
    // Done before the first reading, so that a page change it may cause does not fall between y0
    // and y1.
    lp.CheckPageBreak();
    data.GetPosition(x, y0, page);
    EXPECT_EQ(3, PrintTextLines("Ett\r\nTvå\r\nTre", true, -1, &data, 0));
    int y1 = 0;
    data.GetPosition(x, y1, page);
    // 10 points are 200 twips and a line here takes 240, so three lines move the position by 720.
    // A line feed passed on as text would not show in this sum, which is why the page is dumped as
    // well.
    EXPECT_EQ(3 * 240, y1 - y0);
    const std::string dump = printtest::DumpPage(lp, 0);
    // Each text command holds its line alone: a stray line feed would stand
    // inside the quotes.
    for (const char* line : {"'Ett'\n", "'Två'\n", "'Tre'\n"}) EXPECT_NE(std::string::npos, dump.find(line)) << dump;
}

}  // namespace
