// The document builder: nesting by level, page defaults by name, the K3
// names, alternatives of template and data files, the padding of rows and
// the data mark by file kind.
#include <gtest/gtest.h>

#include <string>

#include "annualreport/language/RepLangTestSupport.h"

namespace {

using namespace reporttest;
using namespace replangtest;

// The tests send written report text through ParseInto to the fixture's builder and inspect the
// CReportDoc that comes out. The builder is a member, so it is new for each test, while several
// Build calls within one test go to the same builder.
class ReportBuilderTest : public ReportTest {
protected:
    // Parses the text (after a template or data head) into the builder.
    CReportDoc& Build(const std::string& body, bool data = false) {
        // The data head carries the customer number "K1" and the closing name "Bokslut", which the
        // data file test expects to find in the document.
        const std::string head = data ? "\\FORMATVERSION \"1\"\n\\DATAFIL \"K1\" \"Bokslut\"\n"
                                      : "\\FORMATVERSION \"1\"\n\\MALLFIL\n";
        // The field definition added last gives "k" the value "v". The checks are EXPECT and not
        // ASSERT because gtest's ASSERT macros need a function that returns void.
        EXPECT_EQ(ParseInto(builder, Crlf(head + body + "\n\\FÄLTDEF \"k\" \"v\"")), 1);
        EXPECT_TRUE(messages.boxes.empty());
        // The builder still owns this document. Don't use the reference after a later Build in the
        // same test or after TakeDocument.
        return *builder.GetDocument();
    }
    // Headings are named by their place in the text and not by their level: {1, 3} gives \RUB1
    // "H1" and \RUB3 "H2".
    static std::string Rubs(const std::vector<int>& levels) {
        std::string text;
        for (size_t i = 0; i < levels.size(); ++i)
            text += "\\RUB" + std::to_string(levels[i]) + " \"H" + std::to_string(i + 1) + "\" \"\" \\STATUS \"0\"\n";
        return text;
    }
    // The tree as "name(sub sub(...))" for every top-level heading.
    static std::string Tree(const CReportRub& rub) {
        // A heading without sub headings is just its name, so parentheses in an expected tree
        // always mean children.
        std::string text = rub.GetName().str();
        if (rub.GetSubRubCount() == 0) return text;
        text += "(";
        for (int i = 0; i < rub.GetSubRubCount(); ++i) text += (i ? " " : "") + Tree(*rub.GetSubRub(i));
        return text + ")";
    }
    static std::string Tree(const CReportDoc& doc) {
        std::string text;
        for (int i = 0; i < doc.GetRubCount(); ++i) text += (i ? " " : "") + Tree(*doc.GetRub(i));
        return text;
    }
    CReportBuilder builder{&reporttest::TestReport()};
};

struct NestCase {
    const char* name;
    std::vector<int> levels;
    const char* tree;
};

TEST_F(ReportBuilderTest, NestsHeadingsByTheirLevels) {
    // The level in the text is not the depth in the tree. In {1, 5, 4} the level 5 heading H2
    // lands directly under H1, at depth 2. The level 4 heading H3 then finds no parent at depth 3
    // and goes under H2, although its own number is lower.
    const NestCase cases[] = {
        {"rising by one and back", {1, 2, 2, 3, 1}, "H1(H2 H3(H4)) H5"},
        {"a jump nests one step", {1, 3}, "H1(H2)"},
        {"a drop takes the depth of its level", {1, 2, 3, 4, 5, 2}, "H1(H2(H3(H4(H5))) H6)"},
        {"an empty parent entry: under the nearest one above", {1, 5, 4}, "H1(H2(H3))"},
        {"five levels deep", {1, 2, 3, 4, 5, 5}, "H1(H2(H3(H4(H5 H6))))"},
        {"a second heading path", {1, 4, 1, 2}, "H1(H2) H3(H4)"},
    };
    for (const NestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one builder, so a match also shows that headings from the case before
        // are not left in the new document.
        EXPECT_EQ(Tree(Build(Rubs(c.levels))), c.tree);
    }
}

TEST_F(ReportBuilderTest, GivesPageSettingsByTheHeadingsName) {
    struct PageCase {
        const char* name;
        const char* attributes;
        int header, number, start;
    };
    // The first five cases have no attributes, so their values come from the name, whatever its
    // letter case. The last one repeats "Försättsblad" with attributes: the header goes from 0 to
    // 1 and the start from 1 to 0, while the page number, which is not mentioned, keeps the 0
    // given by the name.
    const PageCase cases[] = {
        {"fastställelseintyg", "", 1, 0, 1},
        {"Försättsblad", "", 0, 0, 1},
        {"BOLAGSSTÄMMOPROTOKOLL", "", 1, 1, 1},
        {"Revisionsberättelse", "", 0, 0, 1},
        {"Förvaltningsberättelse", "", 1, 1, 0},
        {"Försättsblad", "\\VISASIDHUVUD \"Ja\" \\PÅBÖRJASIDNUM \"Nej\" ", 1, 0, 0},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CReportRub& rub =
            *Build(std::string("\\RUB1 \"") + c.name + "\" \"\" " + c.attributes + "\\STATUS \"0\"").GetRub(0);
        EXPECT_EQ(rub.m_nShowPageHeader, c.header);
        EXPECT_EQ(rub.m_nShowPageNumber, c.number);
        EXPECT_EQ(rub.m_nStartPageNumbering, c.start);
    }
}

TEST_F(ReportBuilderTest, BuildsTitlesNamesAndAlternatives) {
    // In the file, \n is a backslash and a letter, which the builder turns into CR LF. The
    // characters ^^ divide the title into its two texts.
    CReportDoc& doc = Build("\\RUB1 \"R\" \"Rad ett\\nrad två^^Line\" \\STATUS \"0\"\n"
                            "\\ALT \"FÖRKORTAD RESULTATRÄKNING\" \\DEFAULT \"d\"\n"
                            "\\ALT \"Resultaträkning, funktionsindelad\" \\VERSIONALT \"1\"\n"
                            "\\ALT \"Annan\" \\INAKTIV \\VERSIONALT \"0\"");
    const CReportRub& rub = *doc.GetRub(0);
    EXPECT_EQ(rub.GetTitleText1().str(), "Rad ett\r\nrad två");
    EXPECT_EQ(rub.GetTitleText2().str(), "Line");
    // A template keeps every alternative, the inactive mark too.
    ASSERT_EQ(rub.GetAltCount(), 3);
    // Two different written names both become "Resultaträkning", so a name does not identify an
    // alternative; the index follows the order in the file.
    EXPECT_EQ(rub.GetAltName(0).str(), "Resultaträkning");
    EXPECT_EQ(rub.GetAltName(1).str(), "Resultaträkning");
    EXPECT_EQ(rub.GetAltName(2).str(), "Annan");
    EXPECT_EQ(rub.GetAltCondition(0).str(), "d");
    EXPECT_TRUE(rub.GetAlt(0)->HasCondition());
    EXPECT_FALSE(rub.GetAlt(1)->HasCondition());
    EXPECT_FALSE(rub.HasSavedAlt());
    // Three alternatives exist, yet there is no current one: parsing a template makes no choice,
    // and peeking does not make one either.
    EXPECT_EQ(rub.PeekCurrentAlt(), nullptr);
    EXPECT_FALSE(doc.HasDataMark());
    EXPECT_FALSE(rub.HasDataMark());
    EXPECT_FALSE(rub.GetAlt(0)->HasDataMark());
}

TEST_F(ReportBuilderTest, InK3AHeadingTakesItsK3NameAndTitle) {
    // The fixture's builder already exists when this is set, so the value must be read during the
    // build and not in the constructor.
    group.m_nRegelverk = 3;
    CReportDoc& doc = Build("\\RUB1 \"K2-namn\" \"K2-titel\" \\STATUS \"0\" \\K3RUB \"K3-namn\" \"K3\\ntitel\"");
    EXPECT_EQ(doc.GetRub(0)->GetName().str(), "K3-namn");
    EXPECT_EQ(doc.GetRub(0)->GetTitleText1().str(), "K3\r\ntitel");
    // With 0 the \K3RUB part must still parse, but the heading keeps its ordinary name.
    group.m_nRegelverk = 0;
    CReportBuilder other(&reporttest::TestReport());
    ASSERT_EQ(ParseInto(other, Crlf("\\FORMATVERSION \"1\"\n\\MALLFIL\n\\RUB1 \"K2-namn\" \"K2-titel\" \\STATUS \"0\" "
                                    "\\K3RUB \"K3-namn\" \"K3-titel\"\n\\FÄLTDEF \"k\" \"v\"")),
              1);
    EXPECT_EQ(other.GetDocument()->GetRub(0)->GetName().str(), "K2-namn");
}

TEST_F(ReportBuilderTest, ADataFileMarksEverythingAndPlacesTheSavedAlternative) {
    // The \ALT* entry becomes the current alternative and counts as changed, while the one with
    // \INAKTIV becomes the saved alternative. Neither goes into the list that a template fills, so
    // GetAltCount is 0 below.
    CReportDoc& doc = Build("\\RUB1 \"R\" \"\" \\NOTDEF \"12\" \\STATUS \"0\"\n"
                            "\\ALT* \"Egen\" \\VERSIONALT \"0\"\n\\BRÖDTEXT\nEgen text\n\\TEXTSLUT\n"
                            "\\ALT \"Gammal\" \\INAKTIV \\VERSIONALT \"0\"\n\\BRÖDTEXT\nGammal text\n\\TEXTSLUT\n"
                            "\\TABELL\n\\KOLUMN \\TEXT \"h\"\n\\RAD \"a\"\n",
                            true);
    EXPECT_EQ(doc.m_strCustomerNo.str(), "K1");
    EXPECT_EQ(doc.m_strClosingName.str(), "Bokslut");
    EXPECT_TRUE(doc.HasDataMark());
    CReportRub& rub = *doc.GetRub(0);
    EXPECT_TRUE(rub.HasDataMark());
    EXPECT_EQ(rub.GetAltCount(), 0);
    EXPECT_EQ(rub.GetNotDef().GetIdText().str(), "12");
    ASSERT_NE(rub.PeekCurrentAlt(), nullptr);
    EXPECT_EQ(rub.PeekCurrentAlt()->GetName().str(), "Egen");
    EXPECT_TRUE(rub.PeekCurrentAlt()->IsChanged());
    ASSERT_TRUE(rub.HasSavedAlt());
    const CReportAlt& saved = *rub.GetSavedAlt();
    EXPECT_EQ(saved.GetName().str(), "Gammal");
    EXPECT_EQ(saved.m_nSavedMark, 1);
    // The parts after the saved alternative are its own.
    ASSERT_EQ(saved.GetPartCount(), 2);
    // The current alternative keeps its single text; the second text and the table came after
    // \INAKTIV and belong to the saved one.
    EXPECT_EQ(rub.PeekCurrentAlt()->GetPartCount(), 1);
    EXPECT_TRUE(saved.HasDataMark());
    // The index counts parts of all kinds: the text is part 0 and the table part 1.
    const CRepTabell& table = *saved.GetTabell(1);
    EXPECT_TRUE(table.HasDataMark());
    ASSERT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(table.GetRow(0)->GetCellCount(), 1);
    EXPECT_EQ(table.GetCellText(0, 0).str(), "a");
    EXPECT_TRUE(table.GetRow(0)->HasDataMark());
    EXPECT_TRUE(doc.GetFieldTab().HasDataMark());
    EXPECT_EQ(doc.GetFieldTab().GetValue("k").str(), "v");
}

// The events are sent by hand, in nesting order: file kind, heading, alternative, table, then
// columns, rows and cells. An event carries no reference to its parent, so each one applies to
// what was opened last.
TEST_F(ReportBuilderTest, AColumnAfterRowsPadsEachRow) {
    CReportBuilder direct(&reporttest::TestReport());
    direct.Begin("d");
    direct.FileKind(kRepFileKindTemplate, CString(), CString());
    CRepRubArgs rub;
    rub.name = "R";
    direct.Rub(rub);
    CRepAltArgs alt;
    alt.name = "A";
    direct.Alt(alt);
    direct.Table(CRepTableArgs());
    CRepColumnArgs column;
    column.type = kRepTypText;
    // @NyRad becomes CR LF and ^^ separates the two headings, giving "a\r\nb" and "x" below.
    column.heading = "a@NyRadb^^x";
    direct.Column(column);
    direct.Row(CRepRowArgs());
    direct.Row(CRepRowArgs());
    CRepCellArgs cell;
    cell.text = "c";
    direct.Cell(cell);
    // Both rows exist by now, one with no cell sent and one with "c". The new column must bring
    // both to two cells.
    direct.Column(column);
    const CRepTabell& table = *direct.GetDocument()->GetRub(0)->GetAlt(0)->GetTabell(0);
    EXPECT_EQ(table.GetRow(0)->GetCellCount(), 2);
    EXPECT_EQ(table.GetRow(1)->GetCellCount(), 2);
    // The arguments are column and then row: "c" was sent after the second row and is its first
    // cell.
    EXPECT_EQ(table.GetCellText(0, 1).str(), "c");
    EXPECT_EQ(table.GetColumnHeading(0, true).str(), "a\r\nb");
    EXPECT_EQ(table.GetColumnHeading(0, false).str(), "x");
    // Taken, the document is the caller's; the file kind stays until Reset.
    std::unique_ptr<CReportDoc> taken = direct.TakeDocument();
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(direct.GetDocument(), nullptr);
    EXPECT_EQ(direct.GetFileKind(), kRepFileKindTemplate);
    direct.Reset();
    EXPECT_EQ(direct.GetFileKind(), -1);
}

TEST_F(ReportBuilderTest, KeepsTheRegimeMarkersForTheController) {
    Build("\\RUB1 \"R\" \"\" \\STATUS \"0\"");
    EXPECT_FALSE(builder.HasK1Marker() || builder.HasK2Marker() || builder.HasK3Marker());
    builder.Reset();
    const std::string file = "\\FORMATVERSION \"1\"\n\\MALLFIL\n\\K3BOKSLUT\n\\RUB1 \"R\" \"\" \\STATUS \"0\"";
    ASSERT_EQ(ParseInto(builder, Crlf(file)), 1);
    // The document is taken before the markers are read, which shows that they belong to the
    // builder and outlive the document there.
    EXPECT_NE(builder.TakeDocument(), nullptr);
    EXPECT_TRUE(builder.HasK3Marker());
    EXPECT_FALSE(builder.HasK1Marker() || builder.HasK2Marker());
}

}  // namespace
