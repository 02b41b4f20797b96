// The print visitor's rules one at a time: which rows print, the tables'
// edge cases, the headings' edge cases, the contents list, the click map,
// the signing data and the column kinds.
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "annualreport/print/ArPrintTestSupport.h"
#include "annualreport/print/StatementPrint.h"
#include "model/data/AmountUnit.h"
#include "printroad/device/FixedMetricsDevice.h"
#include "printroad/device/FontPoints.h"
#include "printroad/job/PageStore.h"
#include "printroad/print/LinePrint.h"
#include "printroad/print/RtfFile.h"
#include "TempFolder.h"

namespace {

using namespace arprinttest;

// A document of the given headings and parts, in the report language.
std::string ArPartsDoc(const std::string& body) {
    // Every report built here starts with the same two header lines and a blank line. The body is
    // appended as it stands, so a test supplies its own headings and line breaks.
    return "\\FORMATVERSION \"5.0\"\n\\DATAFIL \"K-1001\" \"Bokslut 2023\"\n\n" + body;
}

// Prints small reports held as string literals. A test that needs positions rather than texts
// skips PrintTexts and calls LoadReport and Layout itself, with a visitor of its own.
class ArPrintPartsTest : public ArPrintTest {
protected:
    // The texts of every page of the document printed whole.
    std::string PrintTexts(const std::string& body, bool swedish = true) {
        // A test may call this several times in a loop, so the job of the previous print is
        // dropped before the report it came from is replaced.
        m_job.reset();
        LoadReport(ArPartsDoc(body));
        // A new visitor for each call keeps a case from inheriting state from the one before. It
        // is made after LoadReport because it takes its context from the loaded report's
        // controller. Holding it in a member keeps it alive after the return.
        m_visitor = std::make_unique<CRepVisitorPrint>(Ctrl().GetContext());
        m_visitor->SetSwedish(swedish);
        return AllTexts(Layout(*m_visitor));
    }
    std::unique_ptr<CRepVisitorPrint> m_visitor;
};

// Which rows print --------------------------------------------------------------------------

struct RowPrintableCase {
    const char* name;
    // The vectors run in parallel: entry i of types, cells and visible describes column i. A
    // nonzero entry in visible means that the column is shown.
    std::vector<int> types;        // the columns' value types
    std::vector<const char*> cells;
    std::vector<int> visible;
    bool subHeading;
    bool printable;
};

class RowPrintableTableTest : public ArPrintTest, public ::testing::WithParamInterface<RowPrintableCase> {};

// The rule under test works across the row. An empty or zero number cell speaks against printing,
// and a number cell with content speaks for it, wherever it stands. So "" followed by "7" prints,
// and so does "7" followed by "".
TEST_P(RowPrintableTableTest, ANumberCellDecidesAgainstUnlessALaterOneDecidesFor) {
    const RowPrintableCase& c = GetParam();
    CRepTabell tabell(1);
    for (int type : c.types) tabell.AppendNewColumn("K", type, 20, "Aktuellt");
    tabell.AppendNewRow();
    // SetCellText takes the column first and the row second. The columns and the row must exist
    // before a cell can be filled, hence the order of the calls above.
    for (size_t i = 0; i < c.cells.size(); ++i) tabell.SetCellText(static_cast<int>(i), 0, c.cells[i]);
    if (c.subHeading) tabell.GetRow(0)->m_nSubHeading = 1;
    // The context is empty, so no report lies behind the visitor and the verdict has to come from
    // the table, the row and the list of visible columns.
    CRepVisitorPrint visitor{CArReportContext()};
    EXPECT_EQ(c.printable, visitor.IsRowPrintable(tabell, 0, c.visible));
}

// Pairs of cases mark the borders of the rule. A written "0" prints in an amount column, while
// "1-1", which works out to zero, does not, and in a plain number column even the written "0" does
// not. Hiding a column takes its cell out of the decision both ways: a hidden "7" cannot save a
// row, and a hidden "1-1" cannot condemn a label.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowPrintableTableTest,
    ::testing::Values(
        RowPrintableCase{"OnlyText", {kRepTypText}, {"Rubrik"}, {1}, false, true},
        // A label whose amount is left empty is a line of text; an empty row
        // and a label whose amount comes to nothing are not.
        RowPrintableCase{"LabelWithEmptyAmount", {kRepTypText, kRepTypBelopp}, {"A", ""}, {1, 1}, false, true},
        RowPrintableCase{"EmptyRow", {kRepTypText, kRepTypBelopp}, {"", ""}, {1, 1}, false, false},
        RowPrintableCase{"LabelWithAmountOfZero", {kRepTypText, kRepTypBelopp}, {"A", "1-1"}, {1, 1}, false, false},
        RowPrintableCase{"LabelWithAnAmountInAHiddenColumn", {kRepTypText, kRepTypBelopp, kRepTypBelopp},
                         {"A", "", "1-1"}, {1, 1, 0}, false, true},
        RowPrintableCase{"AmountWrittenZero", {kRepTypBelopp}, {"0"}, {1}, false, true},
        RowPrintableCase{"AmountExpressionZero", {kRepTypBelopp}, {"1-1"}, {1}, false, false},
        RowPrintableCase{"AmountNotZero", {kRepTypBelopp}, {"5"}, {1}, false, true},
        RowPrintableCase{"AmountNoNumber", {kRepTypBelopp}, {"saknas"}, {1}, false, true},
        RowPrintableCase{"SumMarker", {kRepTypBelopp}, {" #sum# "}, {1}, false, true},
        RowPrintableCase{"DelSumMarker", {kRepTypBeloppSumma}, {"#DELSUM#"}, {1}, false, true},
        RowPrintableCase{"NumberWrittenZero", {kRepTypTal}, {"0"}, {1}, false, false},
        RowPrintableCase{"NumberWithDecimals", {kRepTypTal2}, {"0,5"}, {1}, false, true},
        RowPrintableCase{"NumberTextWritten", {kRepTypTalText}, {"x"}, {1}, false, true},
        RowPrintableCase{"NumberTextEmpty", {kRepTypTalText}, {""}, {1}, false, false},
        RowPrintableCase{"NoteReferenceDoesNotDecide", {kRepTypNotRef}, {"S0031"}, {1}, false, true},
        RowPrintableCase{"LogoWithoutPictureDoesNotDecide", {kRepTypText, kRepTypBelopp},
                         {"#Företagslogotyp#", ""}, {1, 1}, false, false},
        RowPrintableCase{"SubHeadingAlways", {kRepTypBelopp}, {""}, {1}, true, true},
        RowPrintableCase{"LaterCellDecidesFor", {kRepTypBelopp, kRepTypBelopp}, {"", "7"}, {1, 1}, false, true},
        RowPrintableCase{"FirstCellDecidesFor", {kRepTypBelopp, kRepTypBelopp}, {"7", ""}, {1, 1}, false, true},
        RowPrintableCase{"HiddenColumnDoesNotCount", {kRepTypBelopp, kRepTypBelopp}, {"", "7"}, {1, 0}, false,
                         false}),
    [](const ::testing::TestParamInfo<RowPrintableCase>& info) { return std::string(info.param.name); });

// Tables ------------------------------------------------------------------------------------------

TEST_F(ArPrintPartsTest, ATableOfZeroRowsPrintsItsHeaderAndOnlyItsLinesOfText) {
    // None of the three rows carries an amount. "0+0" works out to zero and takes its label with
    // it, the row of two empty cells has nothing to show, and "Endast text" stays because its
    // amount is empty, not zero.
    const std::string texts = PrintTexts(R"(\RUB1 "A" "Avsnitt"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT "Post"
\KOLUMN \BELOPP "Belopp 2023"
\ARINFO "A"
\RAD "Noll" "0+0"
\RAD "" ""
\RAD "Endast text" ""
)");
    // The texts are searched as one unbroken run, so this also shows that nothing was printed
    // between the column headings and the one remaining row.
    EXPECT_NE(std::string::npos, texts.find("Avsnitt\nPost\nBelopp 2023\nEndast text\n")) << texts;
    EXPECT_EQ(std::string::npos, texts.find("Noll")) << texts;
}

// A text of the laid-out page: its box in twips and its text.
struct ArPartsTextBox {
    // The left, top, right and bottom edges, in the order in which the dump writes them.
    int x1, y1, x2, y2;
    std::string text;
};

std::vector<ArPartsTextBox> ArPartsTextBoxes(const std::string& dump) {
    std::vector<ArPartsTextBox> boxes;
    // Coordinates may be negative, and the flags are matched but not kept. The last group is
    // greedy, so a text with an apostrophe in it is taken whole, up to the closing quote at the
    // end of the line. For example, Text [1417,300 2000,540] flags=0 'Post' gives the box 1417,
    // 300, 2000, 540 with the text Post.
    const std::regex line(R"(^Text \[(-?\d+),(-?\d+) (-?\d+),(-?\d+)\] flags=\d+ '(.*)'$)");
    std::istringstream in(dump);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        // Dump lines of other kinds do not match and are passed over. The boxes keep the order of
        // the dump, and the loops that use them depend on it.
        if (std::regex_match(text, m, line))
            boxes.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), m[5].str()});
    }
    return boxes;
}

// A label wider than its column is broken into lines that end inside it,
// the amounts standing beside its last line; a cell's own line breaks give
// it lines of its own in every column, its lines at the foot of the row.
TEST_F(ArPrintPartsTest, TextsBreakInsideTheirColumnsAndAmountsStandBesideTheirLastLine) {
    // This test goes past PrintTexts because it needs the boxes of the page, and PrintTexts
    // returns the texts without their positions.
    m_job.reset();
    LoadReport(ArPartsDoc(R"(\RUB1 "A" "Avsnitt"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT "Post" \KKOLUMNBREDD "40"
\KOLUMN \BELOPP "I år" \KKOLUMNBREDD "30"
\ARINFO "A"
\KOLUMN \BELOPP "Ett mycket långt belopp i kronor" \KKOLUMNBREDD "30"
\ARINFO "A"
\RAD "Kassaflöde från den löpande verksamheten före förändringar av rörelsekapital" "12345" "678"
\RAD "Två@NyRadrader" "1@NyRad2" "3"
)"));
    CRepVisitorPrint visitor(Ctrl().GetContext());
    const ArDumpJob& job = Layout(visitor);
    // An assertion that ends the test, since the first page is indexed right after it.
    ASSERT_FALSE(job.pages.empty());
    // The texts of the page; an empty heading line prints a blank.
    std::vector<ArPartsTextBox> boxes;
    for (const ArPartsTextBox& box : ArPartsTextBoxes(job.pages[0]))
        if (box.text.find_first_not_of(' ') != std::string::npos) boxes.push_back(box);
    // The body between the margins of the fixed-metrics page; each column
    // ends 2 per cent before the next starts.
    const int left = 1417;
    // The body is 9072 twips wide. The label column takes 40 per cent less the gap of 2, so it
    // ends at 1417 + 3447 = 4864. The first amount column ends at 70 - 2 = 68 per cent, which is
    // 1417 + 6168 = 7585.
    const int width = 10489 - 1417;
    const int labelEnd = left + width * 38 / 100;
    const int firstAmountEnd = left + width * 68 / 100;
    std::string label;
    int labelLines = 0;
    // The two start values differ on purpose. If neither the label nor its amount is found, -1 and
    // -2 still compare unequal and the check on their shared line fails instead of passing by
    // accident.
    int lastLabelY = -1;
    int amountY = -2;
    for (const ArPartsTextBox& box : boxes) {
        SCOPED_TRACE(box.text);
        // The thousands are parted by a no-break space, byte A0. The literal is split in two
        // because a hex escape takes in all the hex digits that follow it, and 345 would otherwise
        // become part of the escape. The test stands before the left-edge filter, which would drop
        // the amount.
        if (box.text == "12\xA0" "345") amountY = box.y1;
        // Boxes that start at the left margin belong to the label column or to the heading. The
        // amounts start further right.
        if (box.x1 != left || box.y1 < 0) continue;
        // "Två" opens the second row, so the label of the first row is complete by then. The title
        // and the column heading also start at the left margin and are skipped on the next line.
        if (label.size() > 0 && box.text == "Två") break;
        if (box.text == "Post" || box.text == "Avsnitt") continue;
        EXPECT_LE(box.x2, labelEnd);
        // The pieces are joined with one space each, which rebuilds the source text exactly when
        // the breaks fall between words and no word is lost or repeated.
        label += (label.empty() ? "" : " ") + box.text;
        ++labelLines;
        lastLabelY = box.y1;
    }
    EXPECT_EQ(label, "Kassaflöde från den löpande verksamheten före förändringar av rörelsekapital");
    EXPECT_GE(labelLines, 2);
    EXPECT_EQ(amountY, lastLabelY);
    // The long heading breaks too, inside its own column.
    int headingLines = 0;
    for (const ArPartsTextBox& box : boxes) {
        // A piece of the heading is known by being a substring of the whole heading. Blank boxes
        // were filtered out earlier, which matters here because an empty string would be found in
        // any text.
        if (std::string("Ett mycket långt belopp i kronor").find(box.text) == std::string::npos || box.x1 <= left)
            continue;
        // The heading belongs to the third column, so each of its lines has to start to the right
        // of 7585, where the first amount column ends.
        EXPECT_GT(box.x1, firstAmountEnd) << box.text;
        ++headingLines;
    }
    EXPECT_GE(headingLines, 2);
    // Two lines in the label and in the first amount; the second amount on
    // the row's last line.
    std::vector<std::pair<std::string, int>> second;
    // The second row is the last one in the table, so everything from "Två" to the end of the page
    // belongs to it.
    bool started = false;
    for (const ArPartsTextBox& box : boxes) {
        started = started || box.text == "Två";
        if (started) second.emplace_back(box.text, box.y1);
    }
    // Five texts are two label lines, two lines of the first amount and the single second amount.
    // The count is asserted because the entries are indexed below.
    ASSERT_EQ(second.size(), 5u) << job.pages[0];
    EXPECT_EQ(second[0].first, "Två");
    EXPECT_EQ(second[1].first, "1");
    EXPECT_EQ(second[0].second, second[1].second);
    EXPECT_EQ(second[2].first, "rader");
    EXPECT_GT(second[2].second, second[0].second);
    // The remaining two are "2" and "3". Both must share the height of "rader": "2" as the second
    // line of its own cell, and "3" because a cell with fewer lines is set at the foot of the row.
    for (size_t i = 3; i < 5; ++i) EXPECT_EQ(second[i].second, second[2].second) << second[i].first;
}

TEST_F(ArPrintPartsTest, EmptyColumnHeadingsTakeNoHeaderLineOnPaper) {
    const std::string texts = PrintTexts(R"(\RUB1 "A" "Avsnitt"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT ""
\KOLUMN \BELOPP ""
\ARINFO "A"
\RAD "Rad" "12"
)");
    // "Rad" follows directly after the title. A header line made of the empty headings would have
    // put a text between them.
    EXPECT_NE(std::string::npos, texts.find("Avsnitt\nRad\n12\n")) << texts;
}

TEST_F(ArPrintPartsTest, PledgedAssetsReadingIngaInBothColumnsPrintOnlyTheirFirstRow) {
    // The two value cells spell the word with different first letters, so the comparison is shown
    // to ignore letter case. The row below has amounts of its own and would print in an ordinary
    // table.
    const std::string texts = PrintTexts(R"(\RUB1 "A" "Ställda säkerheter"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT ""
\KOLUMN \TEXT "2023"
\KOLUMN \TEXT "2022"
\RAD \XBRLTAX "StalldaSakerheter" "Ställda säkerheter" "inga" "Inga"
\RAD "Företagsinteckningar" "500" "500"
)");
    EXPECT_NE(std::string::npos, texts.find("Ställda säkerheter\ninga\nInga\n")) << texts;
    EXPECT_EQ(std::string::npos, texts.find("Företagsinteckningar")) << texts;
}

TEST_F(ArPrintPartsTest, OtherContingentLiabilitiesWithoutValuesPrintIngaAndTheirNotes) {
    // The %s is a plain marker that each case replaces with its own rows, not a printf format. The
    // second heading is a note, and its number is the "1" expected under the column "Not" in the
    // printed table.
    const std::string body = R"(\RUB1 "A" "Ansvarsförbindelser"
\ALT "Standard"
\TABELL
\XBRLTUPLE "OvrigaAnsvarsforbindelserTuple" \KOLUMN \TEXT "Slag"
\KOLUMN \BELOPP "2023"
\ARINFO "A"
\KOLUMN \BELOPP "2022"
\ARINFO "F"
\RAD \DELRUBRIK "Övriga ansvarsförbindelser" "" ""
\RAD "" "" ""
%s
\RUB1 "N" "Not Borgensåtagande" \NOTDEF "1000" \DOCID "S0050"
\ALT "Standard"
\BRÖDTEXT
Borgen för dotterbolag.\TEXTSLUT
)";
    struct Case {
        const char* rows;
        const char* expected;
        // Tells whether the row "Borgen" is expected in the print. It is false when the case
        // supplies no such row.
        bool rowsAfterFirst;
    };
    // Each year's column is judged by itself. With no rows both years read "Inga". With 300 for
    // 2023 and nothing for 2022 the word appears once, for 2022. With amounts in both years it is
    // gone, and the number 1 is followed directly by the row's label.
    const Case cases[] = {
        {"", "Slag\nNot\n2023\n2022\n1\nInga\nInga\nÖvriga ansvarsförbindelser\n", false},
        {"\\RAD \"Borgen\" \"300\" \"\"", "1\nInga\nÖvriga ansvarsförbindelser\nBorgen\n300\n", true},
        {"\\RAD \"Borgen\" \"300\" \"200\"", "1\nÖvriga ansvarsförbindelser\nBorgen\n300\n200\n", true},
    };
    for (const Case& c : cases) {
        // The replacement uses up the marker, so each case works on a copy of the body.
        std::string doc = body;
        doc.replace(doc.find("%s"), 2, c.rows);
        const std::string texts = PrintTexts(doc);
        EXPECT_NE(std::string::npos, texts.find(c.expected)) << c.rows << "\n" << texts;
        // The line break in the search text matters. The note's title "Borgensåtagande" and its
        // text "Borgen för dotterbolag." also begin with the word, but neither has a line break
        // right after it.
        EXPECT_EQ(c.rowsAfterFirst, texts.find("Borgen\n") != std::string::npos) << c.rows << "\n" << texts;
    }
}

// Headings ----------------------------------------------------------------------------------------

struct NoteTitleCase {
    const char* name;
    const char* titles;
    bool swedish;
    const char* printed;
};

class NoteTitleTableTest : public ArPrintPartsTest, public ::testing::WithParamInterface<NoteTitleCase> {};

TEST_P(NoteTitleTableTest, ANoteTitleCarriesItsNumberAfterTheWord) {
    const NoteTitleCase& c = GetParam();
    std::string body;
    // Three notes are put first so that the note under test becomes number 4. That shows a counted
    // number and not a fixed one. The two languages of a title are parted by ^^.
    for (int i = 1; i <= 3; ++i)
        body += "\\RUB1 \"N" + std::to_string(i) + "\" \"Not X^^Note X\" \\NOTDEF \"3003\"\n\\ALT \"Standard\"\n\n";
    body += std::string("\\RUB1 \"N4\" \"") + c.titles + "\" \\NOTDEF \"3003\"\n\\ALT \"Standard\"\n";
    const std::string texts = PrintTexts(body, c.swedish);
    EXPECT_NE(std::string::npos, texts.find(std::string(c.printed) + "\n")) << texts;
}

// A leading "Not" or "Note" is taken off and written again with the number and two spaces, so "NOT
// Namn" comes out as "Not 4  Namn". A title without the word loses nothing and gets the word and
// number in front: "Taxes" becomes "Note 4  Taxes".
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteTitleTableTest,
    ::testing::Values(NoteTitleCase{"SwedishWordReplaced", "Not Namn^^Note Name", true, "Not 4  Namn"},
                      NoteTitleCase{"SwedishWordAnyCase", "NOT Namn^^", true, "Not 4  Namn"},
                      NoteTitleCase{"SwedishWithoutWordKeepsAll", "Skatter^^", true, "Not 4  Skatter"},
                      NoteTitleCase{"EnglishWordReplaced", "Not Namn^^Note Name", false, "Note 4  Name"},
                      NoteTitleCase{"EnglishWithoutWordKeepsAll", "Not Namn^^Taxes", false, "Note 4  Taxes"}),
    [](const ::testing::TestParamInfo<NoteTitleCase>& info) { return std::string(info.param.name); });

TEST_F(ArPrintPartsTest, AContentsHeadingWithoutAutomatiskPrintsAsAnOrdinaryHeading) {
    // The heading has the name of a contents list, but its text lacks the word "automatisk".
    // Heading B asks for its page number, so a generated list would have had an entry to show.
    const std::string texts = PrintTexts(R"(\RUB1 "Innehållsförteckning" "Innehåll"
\ALT "Egen"
\BRÖDTEXT
Egen förteckning\TEXTSLUT
\RUB1 "B" "Avsnitt" \VISASIDNUM "Ja"
\ALT "Standard"
)");
    EXPECT_NE(std::string::npos, texts.find("<\"Innehållsförteckning\">\nInnehåll\nml 0\n")) << texts;
    EXPECT_EQ(std::string::npos, texts.find("Sida\n")) << texts;
}

TEST_F(ArPrintPartsTest, AHeadingWhoseOnlyTablesAreEmptyPrintsNoTitleButAnEmptyTextDoes) {
    // Heading A has a table with a column but no rows, which counts as nothing to print. Heading B
    // has a text part that is empty, and having the part is enough for its title. Heading C shows
    // that one row brings back title, column heading and cell.
    const std::string texts = PrintTexts(R"(\RUB1 "A" "Utan innehåll"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT "Tom"

\RUB1 "B" "Tom text"
\ALT "Standard"
\BRÖDTEXT
\TEXTSLUT

\RUB1 "C" "Med tabell"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT "K"
\RAD "Cell"
)");
    EXPECT_EQ(std::string::npos, texts.find("Utan innehåll")) << texts;
    EXPECT_NE(std::string::npos, texts.find("<\"B\">\nTom text\n")) << texts;
    EXPECT_NE(std::string::npos, texts.find("<\"C\">\nMed tabell\nK\nCell\n")) << texts;
}

TEST(RepTocListTest, PageRangesAndWhichHeadingsAreListed) {
    EXPECT_EQ("4", CRepTocList::FormatPageRange(4, 4).str());
    EXPECT_EQ("3-5", CRepTocList::FormatPageRange(3, 5).str());
    struct Case {
        int level;
        int showNumber;
        const char* docId;
        bool listed;
    };
    // A heading is listed at level 1 with a show-number setting of exactly 1, so neither 0 nor -1
    // is enough. The document id S1900 is kept out in either letter case, while an empty id is no
    // hindrance.
    const Case cases[] = {{1, 1, "S0010", true}, {1, 1, "", true},       {1, 1, "S1900", false},
                          {1, 1, "s1900", false}, {1, 0, "S0010", false}, {1, -1, "S0010", false},
                          {2, 1, "S0010", false}};
    for (const Case& c : cases) {
        CReportRub rub("R");
        rub.SetLevel(c.level);
        rub.m_nShowPageNumber = c.showNumber;
        rub.m_strDocId = c.docId;
        CRepTocList list;
        list.AddHeading(&rub);
        EXPECT_EQ(c.listed ? 1 : 0, list.GetCount()) << c.level << " " << c.showNumber << " " << c.docId;
    }
    // A copy keeps the headings with texts of its own.
    CReportRub rub("R");
    // The reference is changed in the source after the copying, so a copy that shared its texts
    // would read "7". The heading itself is shared: both lists point at this local object and do
    // not own it.
    rub.SetLevel(1);
    rub.m_nShowPageNumber = 1;
    CRepTocList list;
    list.AddHeading(&rub);
    list.SetPageRef(&rub, "2");
    CRepTocList copy(list);
    list.SetPageRef(&rub, "7");
    EXPECT_EQ("2", copy.GetPageRef(0).str());
    EXPECT_EQ(&rub, copy.GetRub(0));
    EXPECT_NE(&list.GetPageRef(0), &copy.GetPageRef(0));
}

// The click map ---------------------------------------------------------------------------------

TEST(RepPrintClickMapTest, MarksBecomeItemsWithPixelsAtTheScreensDpi) {
    // Three marks are recorded on three pages: "A" on page 0, none on page 1, and "B" and "B2" on
    // page 2. The page without a mark must still be counted, or the last items would get page 1.
    CMetaHandleStorage store;
    CLinePrint& lp = store.GetLinePrint();
    FixedMetricsDevice dc;
    lp.Begin(dc);
    CReportRub a("A"), b("B");
    lp.AddPlaceHolder(new CRepPrintPlaceHolderPrintCommand(&a), "A");
    lp.NewPage();
    lp.PrintText("utan märke", 1);
    lp.NewPage();
    lp.AddPlaceHolder(new CRepPrintPlaceHolderPrintCommand(&b), "B");
    // The pointer is kept so that the loop can move this mark after it has been recorded. One
    // recording then serves all the cases.
    auto* below = new CRepPrintPlaceHolderPrintCommand(&b);
    lp.AddPlaceHolder(below, "B2");
    struct Case {
        int y;
        int dpi;
        // The expected value is y * dpi / 1440, rounded. At 96 dpi a pixel is 15 twips, so 14
        // twips (0.93) become 1 and 7 twips (0.47) become 0. The same holds below zero, where -7
        // gives 0 and -15 gives -1.
        int pixels;
    };
    // To the nearest pixel, below zero as above it.
    const Case cases[] = {{1440, 96, 96}, {1440, 144, 144}, {15, 96, 1}, {14, 96, 1}, {7, 96, 0},
                          {0, 96, 0},     {-15, 96, -1},    {-7, 96, 0}, {-1440, 144, -144}};
    for (const Case& c : cases) {
        below->m_nY = c.y;
        std::vector<std::unique_ptr<CPageItem>> items;
        MapClickToItem(store, lp.GetPageCount(), items, c.dpi);
        ASSERT_EQ(3u, items.size());
        // The items are held through their base class, so the casts also check their real type. A
        // failed cast gives null and stops the test before the pointers are used.
        const auto* first = dynamic_cast<const CPrintClickItem*>(items[0].get());
        const auto* last = dynamic_cast<const CPrintClickItem*>(items[2].get());
        ASSERT_TRUE(first && last);
        EXPECT_EQ(0, first->m_nPage);
        EXPECT_EQ(&a, first->m_pRub);
        EXPECT_EQ(2, last->m_nPage);
        EXPECT_EQ("B2", last->m_strText.str());
        EXPECT_EQ(c.pixels, last->m_nY) << c.y << " twips at " << c.dpi;
    }
    std::vector<std::unique_ptr<CPageItem>> none;
    // The storage still holds its marks here. The page count passed in sets how many pages are
    // searched, and zero gives an empty list.
    MapClickToItem(store, 0, none, 96);
    EXPECT_TRUE(none.empty());
}

// Signing data and column kinds -------------------------------------------------------------------

TEST(RepPrintSigningDataTest, ReadsTheValuesByTheirElementNames) {
    CRepTabell tabell(1);
    tabell.AppendNewColumn("Element", kRepTypText, 50, "");
    tabell.AppendNewColumn("Värde", kRepTypText, 50, "");
    const char* rows[][2] = {{"UndertecknandeAvArsredovisningOrt", "Stockholm"},
                             {"UndertecknandeAvArsredovisningDatum", "2024-03-15"},
                             {"ValtRevisionsbolagsnamn", "Revision AB"},
                             {"RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning", ""},
                             {"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning", "Ja"},
                             {"RevisionensAvslutandeOrt", "Uppsala"},
                             {"RevisionensAvslutandeDatum", "2024-04-01"}};
    // A new row goes last, so its index is the row count less one. Column 0 gets the element name
    // and column 1 the value.
    for (const auto& row : rows) {
        tabell.AppendNewRow();
        const int r = tabell.GetRowCount() - 1;
        tabell.SetCellText(0, r, row[0]);
        tabell.SetCellText(1, r, row[1]);
    }
    CString place, date, firm;
    // Starts at a value that is not a result expected here, so a call that leaves the wording
    // untouched is noticed.
    int wording = -1;
    CRepVisitorPrint::ReadSigningData(tabell, place, date, firm, wording);
    EXPECT_EQ("Stockholm", place.str());
    EXPECT_EQ("2024-03-15", date.str());
    EXPECT_EQ("Revision AB", firm.str());
    EXPECT_EQ(2, wording) << "the given wording, not the empty one";
    // The shorter overload reads the auditor's place and date, and its order is firm, place, date,
    // where the longer one has place, date, firm. All of them are CString, so the compiler does
    // not catch a mix-up. New variables keep the first call's results from hiding a miss.
    CString firm2, place2, date2;
    CRepVisitorPrint::ReadSigningData(tabell, firm2, place2, date2);
    EXPECT_EQ("Revision AB", firm2.str());
    EXPECT_EQ("Uppsala", place2.str());
    EXPECT_EQ("2024-04-01", date2.str());
}

TEST_F(ArPrintTest, TableColumnKindByDocumentColumnsAndTuple) {
    struct Case {
        const char* docId;
        int columns;
        const char* tuple;
        bool known;
        int kind;
    };
    // The document id is looked at first. S6022 and S4114, in either letter case, give kind 6 with
    // 9 columns whatever the tuple is, and with fewer columns they are unknown even when the tuple
    // would fit. For another id the tuple decides: with 7 columns it gives kind 5, with 6 columns
    // nothing.
    const Case cases[] = {{"S6022", 9, "", true, 6},
                          {"s4114", 9, "InnehavAndelarIntresseforetagTuple", true, 6},
                          {"S6022", 8, "", false, 0},
                          {"S6022", 7, "InnehavAndelarIntresseforetagTuple", false, 0},
                          {"S0100", 7, "InnehavAndelarIntresseforetagTuple", true, 5},
                          {"S0100", 7, "InnehavAndelarKoncernforetagTuple", true, 5},
                          {"S0100", 6, "InnehavAndelarIntresseforetagTuple", false, 0},
                          {"S0100", 9, "", false, 0}};
    for (const Case& c : cases) {
        CRepTabell tabell(1);
        for (int i = 0; i < c.columns; ++i) tabell.AppendNewColumn("K", kRepTypText, 10, "");
        tabell.m_strXbrlTuple = c.tuple;
        // Reset for each case, because an unknown table is expected to end with kind 0 and a kind
        // left from the case before would blur that.
        int kind = 0;
        EXPECT_EQ(c.known, CRepVisitorPrint::TableColumnKind(c.docId, tabell, kind))
            << c.docId << " " << c.columns << " " << c.tuple;
        EXPECT_EQ(c.kind, kind) << c.docId << " " << c.columns << " " << c.tuple;
    }
}

}  // namespace

namespace {

using namespace arprinttest;

// Heading kinds and statements ------------------------------------------------------------------

TEST_F(ArPrintTest, TheHeadingKindComesFromTheNameInAnyLetterCase) {
    struct Case {
        const char* name;
        const char* text;  // the first body text; null: none
        int kind;
    };
    // The whole name has to match: one trailing space after "Balansräkning" gives -1, the answer
    // for a heading of no special kind. Capital Å, Ä and Ö match their small letters too. A
    // contents heading also needs "automatisk" somewhere in its first text, and "Skapas
    // AUTOMATISKT" contains it.
    const Case cases[] = {{"Försättsblad", nullptr, 0},
                          {"RESULTATRÄKNING", nullptr, 1},
                          {"Balansräkning", nullptr, 2},
                          {"Resultaträkning, funktionsindelad", nullptr, 3},
                          {"Fastställelseintyg", nullptr, 4},
                          {"Bolagsstämmoprotokoll", nullptr, 5},
                          {"Revisionsberättelse", nullptr, 6},
                          {"Förkortad resultaträkning", nullptr, 7},
                          {"Resultaträkning - samtraken", nullptr, 8},
                          {"Balansräkning - samtraken", nullptr, 9},
                          {"Resultaträkning - moderbolaget", nullptr, 10},
                          {"Balansräkning - moderbolaget", nullptr, 11},
                          {"Förkortad balansräkning", nullptr, 12},
                          {"Innehållsförteckning", "Skapas AUTOMATISKT", 13},
                          {"innehållsförteckning årsbokslut", "automatisk", 14},
                          {"Innehållsförteckning", "Egen", -1},
                          {"Innehållsförteckning", nullptr, -1},
                          {"Balansräkning ", nullptr, -1},
                          {"Förvaltningsberättelse", nullptr, -1}};
    CRepVisitorPrint visitor{CArReportContext()};
    for (const Case& c : cases) {
        CReportRub rub(c.name);
        auto alt = std::make_unique<CReportAlt>(CString("Standard"));
        // Without a text the alternative is added with no parts at all, which is a different case
        // from a text that lacks the word.
        if (c.text) {
            auto text = std::make_unique<CRepText>();
            text->SetTexts(c.text);
            alt->AddText(std::move(text));
        }
        rub.AddAlt(std::move(alt));
        EXPECT_EQ(c.kind, visitor.HeadingKind(rub)) << c.name;
    }
}

// A template tree that records the kind and title of every printout.
class ArRecordingTree : public CBrRrSamtrakTreeNodePtrList {
public:
    void PrintTemplate(int flags) override {
        // The title is noted at the time of the call because it is cleared once the print is over.
        // The base class then prints as usual, so the page texts can be checked in the same run.
        printed.push_back(std::to_string(flags) + " " + m_title.str());
        CBrRrSamtrakTreeNodePtrList::PrintTemplate(flags);
    }
    std::vector<std::string> printed;
};

class ArStatementPrintTest : public ArPrintPartsTest {
protected:
    // The base fixture is set up first, then the group's four trees are replaced by recording ones
    // read from template files.
    void SetUp() override {
        ArPrintPartsTest::SetUp();
        Record(group.m_pBrSamtrak, false, "Br.mal", true, brSamtrak);
        Record(group.m_pRrSamtrak, false, "RrK.mal", false, rrSamtrak);
        Record(group.m_pBrModer, true, "BrM.mal", true, brModer);
        Record(group.m_pRrModer, true, "RrMK.mal", false, rrModer);
    }
    static void Record(std::unique_ptr<CRowTemplateTree>& slot, bool parent, const char* file, bool br,
                       ArRecordingTree*& tree) {
        auto recording = std::make_unique<ArRecordingTree>();
        // ASSERT_TRUE leaves just this function, which has to return void for it. The failure
        // still counts as fatal within SetUp, so GoogleTest skips the test body and the null tree
        // pointer is not used there.
        ASSERT_TRUE(recording->ReadFromFile(parent, CString(SAMTRAK_MALL_DIR "/") + file, br, false));
        // The plain pointer is taken before the move. It points at the same object, which the
        // group owns from then on.
        tree = recording.get();
        slot = std::move(recording);
    }

public:
    // These are public because the cases below form pointers to them through the name of this
    // fixture. C++ does not allow that for protected members from the derived class that TEST_F
    // creates.
    ArRecordingTree* brSamtrak = nullptr;
    ArRecordingTree* rrSamtrak = nullptr;
    ArRecordingTree* brModer = nullptr;
    ArRecordingTree* rrModer = nullptr;
};

TEST_F(ArStatementPrintTest, EachStatementHeadingPrintsItsTreeWithItsPrintKindAndTitle) {
    struct Case {
        const char* name;
        bool swedish;
        ArRecordingTree* ArStatementPrintTest::*tree;
        const char* printed;
    };
    // A plain heading and its "moderbolaget" form print the same tree in the same way, while the
    // short form uses that tree with another number. The consolidated balance sheet gives 22 in
    // Swedish and 86 in English, so the language is part of the number. The functional income
    // statement names no tree and expects no printout.
    const Case cases[] = {
        {"Resultaträkning", true, &ArStatementPrintTest::rrModer, "7 Titel"},
        {"Resultaträkning - moderbolaget", true, &ArStatementPrintTest::rrModer, "7 Titel"},
        {"Förkortad resultaträkning", true, &ArStatementPrintTest::rrModer, "15 Titel"},
        {"Balansräkning", true, &ArStatementPrintTest::brModer, "6 Titel"},
        {"Balansräkning - moderbolaget", true, &ArStatementPrintTest::brModer, "6 Titel"},
        {"Förkortad balansräkning", true, &ArStatementPrintTest::brModer, "38 Titel"},
        {"Resultaträkning - samtraken", true, &ArStatementPrintTest::rrSamtrak, "23 Titel"},
        {"Balansräkning - samtraken", true, &ArStatementPrintTest::brSamtrak, "22 Titel"},
        {"Balansräkning - samtraken", false, &ArStatementPrintTest::brSamtrak, "86 Title"},
        {"Resultaträkning, funktionsindelad", true, nullptr, ""},
    };
    for (const Case& c : cases) {
        // The trees live through the whole test, so the records of the previous case are cleared
        // first.
        for (ArRecordingTree* tree : {brSamtrak, rrSamtrak, brModer, rrModer}) tree->printed.clear();
        const std::string texts =
            PrintTexts(std::string("\\RUB1 \"") + c.name + "\" \"Titel^^Title\"\n\\ALT \"Standard\"\n", c.swedish);
        // All printouts are gathered in one string, with "other " before those from a tree that
        // was not expected. One comparison then catches a wrong tree ("other 7 Titel"), a second
        // printout and a missing one.
        std::string printed;
        for (ArRecordingTree* tree : {brSamtrak, rrSamtrak, brModer, rrModer})
            for (const std::string& line : tree->printed)
                printed += (tree == (c.tree ? this->*c.tree : nullptr) ? "" : "other ") + line;
        EXPECT_EQ(c.printed, printed) << c.name;
        // The title is the statement's amount heading, printed once; the
        // functional income statement prints none.
        const std::string title = c.swedish ? "Titel\n" : "Title\n";
        EXPECT_EQ(c.tree != nullptr, texts.find(title) != std::string::npos) << c.name << "\n" << texts;
        // The trees are given back their own output afterwards.
        for (ArRecordingTree* tree : {brSamtrak, rrSamtrak, brModer, rrModer}) {
            // A tree outlives the print job it wrote to, so neither the output nor the title may
            // stay set on it.
            EXPECT_EQ(nullptr, tree->GetLinePrint()) << c.name;
            EXPECT_TRUE(tree->m_title.IsEmpty()) << c.name;
        }
    }
}

// The amount unit -------------------------------------------------------------------------------

// The proposed disposition of earnings prints its amounts in the group's
// second unit setting, as the print's own choice: what the rest of the
// program reads meanwhile (here a statement printed below the disposition,
// through the statement printer the setup would install) sees the
// application's setting unchanged, and a print that throws leaves nothing
// to restore.
TEST_F(ArPrintPartsTest, TheDispositionPrintsInTheSecondUnitWithoutTurningTheApplicationsSwitch) {
    group.m_Enhet.Set(CEnhet::kKronor, "SEK");
    group.m_nEnhet2 = 1;  // thousands
    // The later checks that the switch is off mean something only if it was off from the start.
    ASSERT_FALSE(ShellServices().secondUnit);
    struct Seen {
        bool applicationSwitch;
        int divisor;
        std::string unit;
    };
    std::vector<Seen> seen;
    bool throwing = false;
    // Takes the place of the statement printer and notes the settings as the rest of the program
    // would see them in the middle of a print. The note is made before the throw, so an
    // interrupted print leaves an entry as well.
    const ArStatementPrinter previous = SetArStatementPrinter([&](const ArStatementPrint&) {
        seen.push_back({ShellServices().secondUnit, GetUnitDivisor(group), AmountUnitText(&group, false).str()});
        if (throwing) throw std::runtime_error("utskriften avbröts");
    });
    // The statement is a level 3 heading below the level 2 disposition, so it prints while the
    // disposition is still open. That is where a changed global setting would show. The same
    // amount stands inside and outside the disposition to make the unit visible.
    const std::string report = R"(\RUB1 "A" "Förvaltningsberättelse"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT "" \KKOLUMNBREDD "60"
\KOLUMN \BELOPP "Kronor" \KKOLUMNBREDD "40"
\ARINFO "A"
\RAD "Utanför förslaget" "250000"

\RUB2 "B" "Förslag till disposition av vinstmedel"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT "" \KKOLUMNBREDD "60"
\KOLUMN \BELOPP "Tusental" \KKOLUMNBREDD "40"
\ARINFO "A"
\RAD "Balanserad vinst" "250000"

\RUB3 "Resultaträkning - samtraken" "Koncernens resultaträkning"
\ALT "Standard"
)";
    const std::string texts = PrintTexts(report);
    // 250 000 kronor are 250 thousands in the disposition, and stay
    // kronor outside it.
    EXPECT_NE(texts.find("Utanför förslaget\n250\xA0" "000\n"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Balanserad vinst\n250\n"), std::string::npos) << texts;
    // One entry shows that the statement was really reached. Without it, the checks on its
    // contents would have nothing to look at.
    ASSERT_EQ(seen.size(), 1u) << texts;
    EXPECT_FALSE(seen[0].applicationSwitch);
    EXPECT_EQ(seen[0].divisor, 1);
    EXPECT_EQ(seen[0].unit, "kr");
    EXPECT_FALSE(ShellServices().secondUnit);

    // The second run breaks off inside the disposition, at the point where a switch that had been
    // turned on would not be turned back by code placed after the print.
    throwing = true;
    try {
        (void)PrintTexts(report);
    } catch (const std::runtime_error&) {
    }
    // The first run's entry is still there, so two entries show that this run came as far as the
    // statement before it stopped.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[1].applicationSwitch);
    EXPECT_EQ(seen[1].divisor, 1);
    EXPECT_FALSE(ShellServices().secondUnit);
    EXPECT_EQ(GetUnitDivisor(group), 1);
    (void)SetArStatementPrinter(previous);
}

// Damaged files ------------------------------------------------------------------------------------

// Column widths near the largest int, from a damaged file (held to the
// whole table as they are read) or set on a table in memory, lay the table
// out on paper and in RTF without an overflow of the edges' sums.
TEST_F(ArPrintPartsTest, ColumnWidthsNearTheLargestIntLayOutAndExport) {
    CReportDoc& doc = LoadReport(ArPartsDoc(R"(\RUB1 "A" "Avsnitt"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT "Post" \KKOLUMNBREDD "2147483647"
\KOLUMN \BELOPP "I år" \KKOLUMNBREDD "2147483647"
\ARINFO "A"
\KOLUMN \BELOPP "I fjol" \KKOLUMNBREDD "2147483647"
\ARINFO "A"
\RAD "Kassa" "100" "200"
)"));
    CRepTabell* table = doc.GetRub(0)->GetCurrentAlt()->GetTabell(0);
    ASSERT_NE(nullptr, table);
    // The reading has cut each width to 100, the whole table. Unlimited, the edge after the second
    // column would already be a sum beyond what an int can hold.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(table->GetColumnWidth(c), 100);
    struct Case {
        const char* name;
        int width;
    };
    // The second case sets the widths directly on the table and so gets past the limit applied
    // when a file is read. The layout has to manage the large values itself.
    for (const Case& c : {Case{"as read", 100}, Case{"set in memory", 2147483647}}) {
        SCOPED_TRACE(c.name);
        for (int column = 0; column < 3; ++column) table->SetColumnWidth(column, c.width);
        CRepVisitorPrint paper(Ctrl().GetContext());
        const std::string texts = AllTexts(Layout(paper));
        EXPECT_NE(texts.find("Kassa\n100\n200\n"), std::string::npos) << texts;
        // Paper and RTF each get their own visitor and are laid out from the same table, so both
        // ways of placing the columns are tried with each width.
        CRepVisitorPrint rtf(Ctrl().GetContext());
        CFontNameCollection fonts;
        fonts.SetNames({"Arial"});
        TempFolder temp;
        ASSERT_TRUE(rtf.ExportRtf(temp.Cp1252() + "ar.rtf", fonts, "", ""));
        EXPECT_NE(TempFolder::ReadText(temp.Native("ar.rtf")).find("Kassa"), std::string::npos);
    }
}

// A font size no page's line can take, read from a file, is read as the
// largest one can: the text prints line by line on pages it fits, and the
// layout ends after a page or two instead of breaking a page before every
// line.
TEST_F(ArPrintPartsTest, AFontSizeTallerThanAPageIsReadAsTheLargestAPageTakes) {
    CReportDoc& doc = LoadReport(ArPartsDoc(R"(\RUB1 "A" "Avsnitt"
\ALT "Standard"
\BRÖDTEXT
Ett två tre\TEXTSLUT
\STORLEK "1638"
)"));
    const CRepText* text = dynamic_cast<const CRepText*>(doc.GetRub(0)->GetCurrentAlt()->GetPart(0));
    ASSERT_NE(nullptr, text);
    // The size is limited when the file is read, so the layout never meets the 1638 points written
    // there.
    EXPECT_EQ(text->m_nSize, kMaxPageFontPoints);
    CRepVisitorPrint visitor(Ctrl().GetContext());
    const ArDumpJob& job = Layout(visitor);
    // The heading and the text's first part on the first page, its rest on
    // the second.
    const std::string texts = AllTexts(job);
    // Exactly two pages are expected, and the count is asserted before both are indexed. A layout
    // that broke the page before each line would give more.
    ASSERT_EQ(job.pages.size(), 2u) << texts;
    EXPECT_NE(PageTexts(job.pages[0]).find("Avsnitt\nml 0\n"), std::string::npos) << texts;
    EXPECT_NE(PageTexts(job.pages[1]).find("ml 1\n"), std::string::npos) << texts;
}

// RTF mode ---------------------------------------------------------------------------------------

// Counts the page breaks the visitor asks for.
class ArPageBreakCountingVisitor : public CRepVisitorPrint {
public:
    explicit ArPageBreakCountingVisitor(const CArReportContext& report) : CRepVisitorPrint(report) {}
    // Counts the request and then passes it on, so the exported file is the same as with the plain
    // visitor.
    void NewPage() override {
        ++pageBreaks;
        CRepVisitorPrint::NewPage();
    }
    int pageBreaks = 0;
};

TEST_F(ArPrintPartsTest, TheFirstHeadingOfAnRtfExportStartsWithoutAPageBreak) {
    LoadReport(ArPartsDoc(R"(\RUB1 "A" "Första" \FF
\ALT "Standard"
\BRÖDTEXT
Text ett.\TEXTSLUT

\RUB1 "B" "Andra" \FF
\ALT "Standard"
\BRÖDTEXT
Text två.\TEXTSLUT
)"));
    ArPageBreakCountingVisitor visitor(Ctrl().GetContext());
    CFontNameCollection fonts;
    fonts.SetNames({"Arial"});
    TempFolder temp;
    ASSERT_TRUE(visitor.ExportRtf(temp.Cp1252() + "ar.rtf", fonts, "", ""));
    // Both headings ask for a new page with \FF, but the first one already stands at the top of
    // the document. Two requests in the report therefore give one page break.
    EXPECT_EQ(1, visitor.pageBreaks);
    const std::string rtf = TempFolder::ReadText(temp.Native("ar.rtf"));
    const size_t first = rtf.find("Text ett.");
    ASSERT_NE(std::string::npos, first) << rtf;
    EXPECT_LT(first, rtf.find("Andra")) << rtf;
}

TEST_F(ArPrintPartsTest, EachPrintOfAVisitorStartsAfresh) {
    LoadReport(ArPartsDoc(R"(\RUB1 "A" "Första" \FF
\ALT "Standard"
\BRÖDTEXT
Text ett.\TEXTSLUT

\RUB1 "B" "Andra" \FF
\ALT "Standard"
\BRÖDTEXT
Text två.\TEXTSLUT
)"));
    // The same visitor exported twice: the second export's first heading is
    // the first again (no page break before it), and the files are alike.
    ArPageBreakCountingVisitor visitor(Ctrl().GetContext());
    CFontNameCollection fonts;
    fonts.SetNames({"Arial"});
    TempFolder temp;
    ASSERT_TRUE(visitor.ExportRtf(temp.Cp1252() + "ett.rtf", fonts, "", ""));
    ASSERT_TRUE(visitor.ExportRtf(temp.Cp1252() + "tva.rtf", fonts, "", ""));
    // The counter runs on over both exports, one break in each. If the second export did not treat
    // its first heading as first again, the sum would be 3.
    EXPECT_EQ(2, visitor.pageBreaks);
    EXPECT_EQ(TempFolder::ReadText(temp.Native("ett.rtf")), TempFolder::ReadText(temp.Native("tva.rtf")));
}

}  // namespace
