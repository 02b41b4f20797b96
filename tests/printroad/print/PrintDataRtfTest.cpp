/*
 * Runs print calls against files in a temporary folder and compares the RTF they leave with exact
 * bytes. A test hands its calls as a lambda to a small printable class; they run through Print
 * between BeginRtfFile and EndRtfFile, and the finished file is read back. The calls gather a line
 * in cells, which the end of the line turns into a tabbed paragraph or a table row. Positions are
 * percentages of the text width, 11906 - 1440 - 1440 = 9026, so 70 becomes 6318. Later tests cover
 * cell bookkeeping, font lookup, sharing one file, failures and ExportRtf.
 */
#include "printroad/print/PrintDataRTF.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "FaultHookGuard.h"
#include "TempFolder.h"
#include "printroad/RtfTestSupport.h"
#include "printroad/print/RtfFile.h"

namespace {

using rtftest::Bytes;

// Printable data whose content is the test's calls.
class RtfLinesData : public CPrintDataRTF {
public:
    int Print(int) override {
        // An empty std::function throws when called, and some tests export without giving a body,
        // so the check lets those print nothing.
        if (body) body(*this);
        return 1;
    }
    // Receives the object itself, so one lambda can be run against whatever instance the helper
    // creates.
    std::function<void(RtfLinesData&)> body;
};

// The font table is empty here because BeginRtfFile is called directly; the ExportRtf tests
// further down expect one filled with the collection's names. RtfLines cuts this prefix off, so
// the expected strings start at the first printed line.
const std::string kRtfLinesPrefix = std::string(R"({\rtf1\ansi{\fonttbl}\paperw11906\paperh16838)") +
                                    R"(\margl1440\margr1440\margt1440\margb1440)" + "\r\n" + R"(\sectd \plain )";
// The end of a file whose last line left the default font: the empty line
// EndRtfFile writes, then the document's end.
const std::string kRtfLinesEnd = std::string(R"({\f0\fs20 \par })") + "\r\n}";

// What the calls write between the page set-up and the file's end.
std::string RtfLines(const std::function<void(RtfLinesData&)>& body, bool tables = true) {
    // Declared before the data object, so it is destroyed after it: the folder and the font
    // collection both outlive the object that uses them.
    TempFolder temp;
    const std::string path = temp.File("rader.rtf");
    CFontNameCollection fonts;
    // The order fixes the numbers in the expected strings: Arial is \f0, Times New Roman \f1 and
    // Courier New \f2.
    fonts.SetNames({"Arial", "Times New Roman", "Courier New"});
    RtfLinesData data;
    data.body = body;
    data.SetFontCollection(&fonts);
    data.SetRtfTables(tables);
    EXPECT_TRUE(data.BeginRtfFile(path.c_str()));
    EXPECT_TRUE(data.m_rtfMode);
    data.SetupRtfPage();
    // The file has to be ended before it is read, because the closing paragraph and brace are
    // written here and the result is renamed into place.
    EXPECT_TRUE(data.EndRtfFile());
    EXPECT_FALSE(data.m_rtfMode);
    const std::string bytes = Bytes(path);
    EXPECT_TRUE(rtftest::WellFormedRtf(bytes));
    EXPECT_EQ(bytes.substr(0, kRtfLinesPrefix.size()), kRtfLinesPrefix);
    // substr throws when its start lies past the end, so a file shorter than the prefix is
    // returned whole and shows up as an ordinary mismatch.
    return bytes.size() < kRtfLinesPrefix.size() ? bytes : bytes.substr(kRtfLinesPrefix.size());
}

// Three columns need four edges. The cell definitions name just the right edges, in 9026ths: 40
// gives 3610, 70 gives 6318 and 100 gives 9026.
const int kRtfThreeEdges[] = {0, 40, 70, 100};
// One value per column: 0 comes out as \ql and 2 as \qr in the table cells.
const int kRtfThreeAlign[] = {0, 2, 2};

// Ends its rows in different ways: row A by NewLine(100), row B by the flag on its last text, and
// row C after its first cell, so that the two missing cells must be filled in empty. The closing
// SetTable with a count of 0 needs no arrays.
void RtfThreeColumnTable(CPrintDataRTF& d) {
    d.SetTable(3, kRtfThreeEdges, kRtfThreeAlign);
    d.PrintText(0, "A", 0);
    d.PrintTextRight(70, "1", 0);
    d.PrintTextRight(100, "2", 0);
    d.NewLine(100);
    d.PrintText(0, "B", 0);
    d.PrintTextRight(70, "3", 0);
    d.PrintTextRight(100, "4", 1);
    d.PrintText(0, "C", 1);
    d.SetTable(0, nullptr, nullptr);
}

struct RtfLineCase {
    const char* name;
    std::function<void(RtfLinesData&)> body;
    // What follows the common prefix, including the closing paragraph, whose font is the one the
    // body used last.
    std::string expected;
    // Passed to SetRtfTables; false makes the same table calls come out as tabbed paragraphs.
    bool tables = true;
};

TEST(PrintDataRtf, LinesAsParagraphsAndTableRows) {
    const RtfLineCase cases[] = {
        {"one left text at 0: no tab stop, no tab",
         [](RtfLinesData& d) { d.PrintText(0, "Hej", 1); },
         std::string(R"({\f0\fs20 Hej\par })") + "\r\n" + kRtfLinesEnd},
        {"a text at 0 and one right-aligned at 86",
         [](RtfLinesData& d) {
             // Position 86 gives 9026 * 0.86 = 7762, a right-aligned stop. The text at 0 needs no
             // stop, so the line has one \tab for two texts.
             d.PrintText(0, "Kassa", 0);
             d.PrintTextRight(86, "1 234", 1);
         },
         std::string(R"({\tqr\tx7762 {\f0\fs20 Kassa\tab 1 234\par }})") + "\r\n" + kRtfLinesEnd},
        {"a text centred from 0 to 100",
         [](RtfLinesData& d) { d.PrintTextCentered(0, 100, "Rubrik", 1); },
         std::string(R"({\tqc\tx4513 \tab {\f0\fs20 Rubrik\par }})") + "\r\n" + kRtfLinesEnd},
        {"a three-column table: the first row defines the cells, later rows start with a brace",
         [](RtfLinesData& d) { RtfThreeColumnTable(d); },
         std::string(R"(\trowd \cellx3610 \cellx6318 \cellx9026 \intbl)") + "\r\n" +
             R"({{\f0\fs20 \ql A\cell \qr 1\cell \qr 2\cell }{\row})" + "\r\n" +
             R"({}{\f0\fs20 \ql B\cell \qr 3\cell \qr 4\cell }{\row})" + "\r\n" +
             R"({}{\f0\fs20 \ql C\cell \cell \cell }{\row})" + "\r\n" + R"(}\pard{)" + "\r\n" +
             R"(}{\f0\fs20 \par })" + "\r\n}"},
        {"a table with two heading rows: each marked to repeat on every page, the first body row defines the "
         "rows after it without the mark",
         [](RtfLinesData& d) {
             // The fourth argument is the number of heading rows. Rows 1 and 2 carry \trhdr; row 3
             // must write a definition of its own, or it would inherit the mark and repeat too.
             // Row 4 then reuses row 3's definition and writes none.
             d.SetTable(3, kRtfThreeEdges, kRtfThreeAlign, 2);
             d.PrintText(0, " ", 0);
             d.PrintTextRight(70, "Aktie-", 1);
             d.PrintText(0, " ", 0);
             d.PrintTextRight(70, "kapital", 1);
             d.PrintText(0, "A", 0);
             d.PrintTextRight(70, "1", 1);
             d.PrintText(0, "B", 1);
             d.SetTable(0, nullptr, nullptr);
         },
         std::string(R"(\trowd\trhdr \cellx3610 \cellx6318 \cellx9026 \intbl)") + "\r\n" +
             R"({{\f0\fs20 \ql  \cell \qr Aktie-\cell \cell }{\row})" + "\r\n" +
             R"(\trowd\trhdr \cellx3610 \cellx6318 \cellx9026 \intbl)" + "\r\n" +
             R"({}{\f0\fs20 \ql  \cell \qr kapital\cell \cell }{\row})" + "\r\n" +
             R"(\trowd \cellx3610 \cellx6318 \cellx9026 \intbl)" + "\r\n" +
             R"({}{\f0\fs20 \ql A\cell \qr 1\cell \cell }{\row})" + "\r\n" +
             R"({}{\f0\fs20 \ql B\cell \cell \cell }{\row})" + "\r\n" + R"(}\pard{)" + "\r\n" +
             R"(}{\f0\fs20 \par })" + "\r\n}"},
        {"a page reference: a field that shows the bookmark's page, and the bookmark around the next text that is "
         "not blank",
         [](RtfLinesData& d) {
             d.PrintText(24, "Noter", 0);
             d.AddPageReference(86, "Dokument3", "5-6");
             // The reference leaves the line open, so this call ends it. Its two positions become
             // a left stop at 2166 (24 percent) and a right-aligned one at 7762 (86 percent).
             d.NewLine(100);
             // The bookmark waits for a text: the blank line passes it by, the following \"Noter\"
             // is wrapped in it, and \"Not 1\" shows that it is used once.
             d.SetRtfBookmark("Dokument3");
             d.PrintText(0, " ", 1);
             d.PrintText(0, "Noter", 1);
             d.PrintText(0, "Not 1", 1);
         },
         std::string(R"({\tx2166\tqr\tx7762 \tab {\f0\fs20 Noter\tab {\field{\*\fldinst {PAGEREF Dokument3 \\h}})") +
             R"({\fldrslt {5-6}}}\par }})" + "\r\n" + R"({\f0\fs20  \par })" + "\r\n" +
             R"({\f0\fs20 {\*\bkmkstart Dokument3}Noter{\*\bkmkend Dokument3}\par })" + "\r\n" +
             R"({\f0\fs20 Not 1\par })" + "\r\n" + kRtfLinesEnd},
        {"RTFTable 0: table rows are tabbed paragraphs and closing writes nothing",
         [](RtfLinesData& d) { RtfThreeColumnTable(d); },
         std::string(R"({\tqr\tx6318\tqr\tx9026 {\f0\fs20 A\tab 1\tab 2\par }})") + "\r\n" +
             R"({\tqr\tx6318\tqr\tx9026 {\f0\fs20 B\tab 3\tab 4\par }})" + "\r\n" + R"({\f0\fs20 C\par })" +
             "\r\n" + kRtfLinesEnd,
         false},
        {"the font is carried into the next line",
         [](RtfLinesData& d) {
             // RTF gives sizes in half points, so 12 becomes \fs24. The closing paragraph keeps
             // this font too, which is why the expected text spells it out instead of using
             // kRtfLinesEnd.
             d.SetFont("Times New Roman", 0, 12, true, false, false, false);
             d.PrintText(0, "Rubrik", 1);
             d.PrintText(0, "Nästa", 1);
         },
         std::string(R"({\f1\fs24 {\b Rubrik}\par })") + "\r\n" + R"({\f1\fs24 {\b N\'e4sta}\par })" + "\r\n" +
             R"({\f1\fs24 \par })" + "\r\n}"},
        {"a font change within the line, an unknown face is font 0",
         [](RtfLinesData& d) {
             d.PrintText(0, "a", 0);
             // A new font opens a new group within the same paragraph. The \tab leading to \"b\"
             // stays in the group before it, so it is set in the font of \"a\".
             d.SetFont("Courier New", 0, 9, false, false, true, false);
             d.PrintText(50, "b", 0);
             // This face is not in the collection, so its group gets \f0 but keeps its own size, 8
             // points as \fs16. Position 60 is 5415.6 and rounds to 5416.
             d.SetFont("Wingdings", 0, 8, false, false, false, false);
             d.PrintText(60, "c", 1);
         },
         std::string(R"({\tx4513\tx5416 {\f0\fs20 a\tab }{\f2\fs18 {\ul b}\tab }{\f0\fs16 c\par }})") + "\r\n" +
             R"({\f0\fs16 \par })" + "\r\n}"},
        {"text added to the current piece",
         [](RtfLinesData& d) {
             d.PrintText(0, "Sum", 0);
             // The text joins the cell that \"Sum\" opened, so neither a tab stop nor a \tab comes
             // between the two halves.
             d.PrintTextHere("ma", 1);
         },
         std::string(R"({\f0\fs20 Summa\par })") + "\r\n" + kRtfLinesEnd},
        {"a rule leaves a tab stop and an empty text",
         [](RtfLinesData& d) { d.DrawLine(10, 90, 1, 0); },
         std::string(R"({\tx903 \tab {\f0\fs20 \par }})") + "\r\n" + kRtfLinesEnd},
        {"a multi-line text is one paragraph in its own font",
         [](RtfLinesData& d) { d.PrintMultiLineText("Lång\r\ntext", "Times New Roman", 11, 0, 100, false, true, false); },
         std::string(R"({\f1\fs22 {\i L\'e5ng\par )") + "\r\n" + R"(text}\par })" + "\r\n" + R"({\f1\fs22 \par })" +
             "\r\n}"},
        {"millimetre texts, page numbers, late texts, pictures and styles leave nothing",
         [](RtfLinesData& d) {
             // AddStringRef is given the address of the string, so static storage keeps that
             // address valid after the lambda has returned.
             static const CString late = "sid 3";
             d.PrintTextAtMm(20, "mm", 1);
             d.AddPageNumber(10, 1, true);
             d.AddStringRef(10, &late);
             d.AddPicture("bild.png", 0, 0);
             d.SetTextStyle(3);
             d.KeepLines(4);
             d.PrintHeadingId(762);
             // In RTF mode there is no position to report, and the three values must come back
             // untouched: 7 + 8 + 9 = 24. Outside RTF mode GetPosition sets them to -1 instead.
             int x = 7, y = 8, page = 9;
             d.GetPosition(x, y, page);
             d.MaxPosition(x, y, page);
             d.SetPosition(1, 2, 3);
             EXPECT_EQ(x + y + page, 24);
             // The span from 0 to 1 is far too narrow for the text, yet it comes back whole, since
             // nothing is measured in RTF mode.
             EXPECT_EQ(d.FitText("lång text", 0, 1, 0), "lång text");
         },
         kRtfLinesEnd},
        {"page breaks: the first writes the titled header, later ones page breaks",
         [](RtfLinesData& d) {
             d.SetRtfHeaderTexts("Bolag", "556");
             d.PrintText(0, "Sida 1", 0);
             // The line is still open, so the break first ends it as a paragraph. Being the first
             // break, it starts a new section with the header texts set above and numbering from
             // 1.
             d.NewPage();
             d.PrintText(0, "Sida 2", 1);
             // The line is already ended here, so the break writes an empty paragraph before
             // \page.
             d.NewPage();
         },
         std::string(R"({\f0\fs20 Sida 1\par })") + "\r\n" + R"(\sect\sectd \pgnrestart\pgnstarts1)" +
             R"({\header\pard\fs22 \ql\ri0\tqc\tx4536\tqr\tx9072\adjustright\rin0 \b Bolag \b0 \tab\tab )" +
             R"({\field{\*\fldinst PAGE}}\par 556\par})" + "\r\n" + R"({\f0\fs20 Sida 2\par })" + "\r\n" +
             R"({\f0\fs20 \par })" + "\r\n\r\n" + R"(\page )" + "\r\n" + kRtfLinesEnd},
    };
    for (const RtfLineCase& c : cases) EXPECT_EQ(RtfLines(c.body, c.tables), c.expected) << c.name;
}

// A line of more than twenty pieces keeps every piece (a table of 25
// columns keeps its last cells).
TEST(PrintDataRtf, ALineOfMoreThanTwentyPiecesKeepsThemAll) {
    // One edge more than there are columns. Steps of 4 take the last edge to 25 * 4 = 100, the
    // full text width.
    int edges[26];
    int align[25];
    for (int i = 0; i <= 25; ++i) edges[i] = i * 4;
    for (int i = 0; i < 25; ++i) align[i] = 0;
    for (const bool tables : {true, false}) {
        const std::string rtf = RtfLines(
            [&](RtfLinesData& d) {
                d.SetTable(25, edges, align);
                // Only the last piece has the flag, so the 25 pieces share one line.
                for (int i = 0; i < 25; ++i) d.PrintText(i * 4, "k" + std::to_string(i), i == 24 ? 1 : 0);
                d.SetTable(0, nullptr, nullptr);
            },
            tables);
        // Moves past each match, so the pieces must be found in their printed order, not merely
        // somewhere in the file.
        size_t at = 0;
        for (int i = 0; i < 25; ++i) {
            // In a table the closing \cell keeps k1 from matching k10. In the tabbed form the
            // first piece stands at 0 and has no \tab before it, so it is searched for by its bare
            // text.
            const std::string piece = (tables ? "\\ql k" : "\\tab k") + std::to_string(i) + (tables ? "\\cell " : "");
            const size_t found = rtf.find(i == 0 && !tables ? "k0" : piece, at);
            ASSERT_NE(found, std::string::npos) << tables << " " << i;
            at = found + 1;
        }
        if (tables) {
            // One row means one definition, with one right edge for each of the 25 columns.
            EXPECT_EQ(rtftest::Count(rtf, "\\cellx"), 25);
            EXPECT_NE(rtf.find("\\cellx9026 \\intbl"), std::string::npos);
        }
    }
}

// Twenty pieces fill the twenty cells without growing them.
TEST(PrintDataRtf, TwentyPiecesFillTheCells) {
    RtfLinesData data;
    TempFolder temp;
    ASSERT_TRUE(data.BeginRtfFile(temp.File("tjugo.rtf").c_str()));
    for (int i = 0; i < 20; ++i) data.PrintText(i, "p", 0);
    // Cells are numbered from 0, so twenty pieces end at index 19 and the next one below takes
    // index 20.
    EXPECT_EQ(data.GetCurrentCell(), 19);
    EXPECT_EQ(data.GetCell(19).start, 19);
    data.PrintText(30, "q", 0);
    EXPECT_EQ(data.GetCurrentCell(), 20);
    // The step past twenty cells must leave the earlier ones as they were.
    EXPECT_EQ(data.GetCell(19).text, "p");
    data.NewLine(100);
    EXPECT_EQ(data.GetCurrentCell(), 0);
    EXPECT_TRUE(data.EndRtfFile());
}

// A new piece starts where the last one stood until the request places it.
TEST(PrintDataRtf, NextCellCarriesTheStartPosition) {
    RtfLinesData data;
    TempFolder temp;
    ASSERT_TRUE(data.BeginRtfFile(temp.File("celler.rtf").c_str()));
    // Answers false while the current cell is unused, since there is nothing to move on from. The
    // same rule gives the second false below, where cell 1 is still empty.
    EXPECT_FALSE(data.NextCell());
    data.PrintText(35, "a", 0);
    EXPECT_TRUE(data.NextCell());
    EXPECT_EQ(data.GetCurrentCell(), 1);
    EXPECT_EQ(data.GetCell(1).start, 35);
    EXPECT_FALSE(data.NextCell());
    // Cell 1 is unused, so the font is put on it instead of opening cell 2, and the start carried
    // over from 35 goes back to 0.
    data.SetFont("Arial", 0, 14, false, false, false, false);
    EXPECT_EQ(data.GetCurrentCell(), 1);
    EXPECT_EQ(data.GetCell(1).start, 0);
    EXPECT_TRUE(data.GetCell(1).fontSet);
    data.AbandonRtfFile();
}

TEST(PrintDataRtf, FontIndexAsATable) {
    CPrintDataRTF data;
    EXPECT_EQ(data.FontIndex("Times New Roman"), 0);  // no collection
    CFontNameCollection fonts;
    fonts.SetNames({"Arial", "Times New Roman"});
    data.SetFontCollection(&fonts);
    // The lookup ignores case. Index 1 proves a real match, because every fallback in this test
    // answers 0.
    EXPECT_EQ(data.FontIndex("times new roman"), 1);
    EXPECT_EQ(data.FontIndex("Okänd"), 0);
    CFontNameCollection none;
    none.SetNames({});
    data.SetFontCollection(&none);
    EXPECT_EQ(data.FontIndex("Arial"), 0);  // -1 becomes 0
}

// Outside RTF mode the object is plain printable data: without a line
// printer the position is unknown and a table is not opened.
TEST(PrintDataRtf, OutsideRtfModeItIsPlainPrintableData) {
    CPrintDataRTF data;
    int x = 5, y = 5, page = 5;
    data.GetPosition(x, y, page);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(page, -1);
    data.SetTable(3, kRtfThreeEdges, kRtfThreeAlign);
    EXPECT_EQ(data.GetTableRow(), -1);
    // No cell is filled, because cells belong to RTF mode; the call goes the line printer's way,
    // and no line printer is set.
    data.PrintText(0, "x", 1);
    EXPECT_FALSE(data.GetCell(0).used);
    EXPECT_FALSE(data.EndRtfFile());
}

// A template tree prints into the visitor's file and lets go of it after.
TEST(PrintDataRtf, ASecondObjectPrintsIntoTheFirstsFile) {
    TempFolder temp;
    const std::string path = temp.File("delad.rtf");
    CPrintDataRTF child;
    RtfLinesData parent;
    parent.body = [&child](RtfLinesData& d) {
        d.PrintText(0, "Förälder", 1);
        d.SetTable(3, kRtfThreeEdges, kRtfThreeAlign);
        // Gives the child the parent's file and RTF mode but not its open table: the child's row
        // stays -1, so \"Barn\" becomes a plain paragraph and not a cell.
        child.InitTabbedLineState(d, -32768);
        EXPECT_TRUE(child.m_rtfMode);
        EXPECT_EQ(child.GetTableRow(), -1);
        child.PrintText(0, "Barn", 1);
        // Drops the child's file pointer and mode while the parent's file is still open, so the
        // child keeps nothing of it once the parent ends the file.
        child.DetachOutput();
        EXPECT_FALSE(child.m_rtfMode);
        EXPECT_EQ(child.GetRtfFile(), nullptr);
        // No row was printed in this table, but closing it still writes the }\pard{ that the
        // expected text has after the child's line.
        d.SetTable(0, nullptr, nullptr);
    };
    ASSERT_TRUE(parent.BeginRtfFile(path.c_str()));
    parent.SetupRtfPage();
    ASSERT_TRUE(parent.EndRtfFile());
    const std::string rtf = Bytes(path);
    EXPECT_EQ(rtf.substr(kRtfLinesPrefix.size()), std::string(R"({\f0\fs20 F\'f6r\'e4lder\par })") + "\r\n" +
                                                      R"({\f0\fs20 Barn\par })" + "\r\n" + R"(}\pard{)" + "\r\n" +
                                                      R"({\f0\fs20 \par })" + "\r\n}");
}

TEST(PrintDataRtf, AFileThatCannotBeMadeLeavesRtfModeOff) {
    TempFolder temp;
    CPrintDataRTF data;
    // The folder \"saknas\" is never created, so the file cannot be opened.
    EXPECT_FALSE(data.BeginRtfFile(temp.File("saknas/ut.rtf").c_str()));
    EXPECT_FALSE(data.m_rtfMode);
    EXPECT_EQ(data.GetRtfFile(), nullptr);
}

// Any failure on the way (write, flush, rename) answers false and the older
// file of the name stays as it was.
TEST(PrintDataRtf, AFailedExportKeepsTheOldFile) {
    for (const filesys::Operation failing :
         {filesys::Operation::kWrite, filesys::Operation::kFlush, filesys::Operation::kRename}) {
        TempFolder temp;
        const std::string path = temp.File("rapport.rtf");
        TempFolder::WriteText(path, "{\\rtf1 gammal}");
        RtfLinesData data;
        data.body = [](RtfLinesData& d) {
            // Each row takes 37 bytes in the file, so the body comes to about 74,000 bytes.
            for (int i = 0; i < 2000; ++i) d.PrintText(0, "En rad av rapporten", 1);
        };
        ASSERT_TRUE(data.BeginRtfFile(path.c_str()));
        // Installed after BeginRtfFile, so the opening succeeds and just the chosen operation
        // fails. A return of 0 lets the others through.
        FaultHookGuard guard(
            [failing](filesys::Operation operation, const CString&) { return operation == failing ? EIO : 0; });
        data.SetupRtfPage();
        // The print calls report nothing themselves; an error met on the way is answered here, and
        // RTF mode is switched off all the same.
        EXPECT_FALSE(data.EndRtfFile());
        EXPECT_FALSE(data.m_rtfMode);
        EXPECT_EQ(Bytes(path), "{\\rtf1 gammal}");
        // One entry means that the old file is alone in the folder and that the failed export left
        // no partial file beside it.
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.Path())) ++entries;
        EXPECT_EQ(entries, 1);
    }
}

}  // namespace

namespace {

// The whole export of a small content: the font table of the collection,
// the first section's empty header after the page set-up, the content with
// its escaped company texts in the second section's header, the end.
TEST(PrintDataRtfExport, TheWholeFileAsGoldenBytes) {
    TempFolder temp;
    const std::string path = temp.File("export.rtf");
    CFontNameCollection fonts;
    fonts.SetNames({"Courier New", "Times New Roman", "Arial"});
    RtfLinesData data;
    data.body = [](RtfLinesData& d) {
        d.SetFont("Arial", 0, 16, true, false, false, false);
        // The flag ends this line, so the NewPage below adds an empty paragraph in the same
        // 16-point font, \f2\fs32, before the section break.
        d.PrintText(0, "Årsredovisning", 1);
        d.NewPage();
        d.SetFont("Times New Roman", 0, 10, false, false, false, false);
        d.PrintText(0, "Text", 1);
    };
    // Braces and the backslash are RTF syntax, so in the header they must come out as \'7b, \'7d
    // and \'5c or they would upset the nesting of the file.
    ASSERT_TRUE(data.ExportRtf(path.c_str(), fonts, "Bygg {Nord} AB\\", "556000-1111"));
    EXPECT_EQ(fonts.GetDefaultIndex(), 2);
    EXPECT_FALSE(data.m_rtfMode);
    // The start shared by both headers. The first section's has no texts and no page field, which
    // keeps the first page free of them.
    const std::string header = R"({\header\pard\fs22 \ql\ri0\tqc\tx4536\tqr\tx9072\adjustright\rin0 \b )";
    const std::string expected =
        std::string(R"({\rtf1\ansi{\fonttbl{\f0\fswiss Courier New;})") + "\r\n" + R"({\f1\froman Times New Roman;})" +
        "\r\n" + R"({\f2\fswiss Arial;})" + "\r\n" +
        R"(}\paperw11906\paperh16838\margl1440\margr1440\margt1440\margb1440)" + "\r\n" + R"(\sectd \plain )" +
        header + R"( \b0 \tab\tab \par \par})" + "\r\n" + R"({\f2\fs32 {\b \'c5rsredovisning}\par })" + "\r\n" +
        R"({\f2\fs32 \par })" + "\r\n" + R"(\sect\sectd \pgnrestart\pgnstarts1)" + header +
        R"(Bygg \'7bNord\'7d AB\'5c \b0 \tab\tab {\field{\*\fldinst PAGE}}\par 556000-1111\par})" + "\r\n" +
        R"({\f1\fs20 Text\par })" + "\r\n" + R"({\f1\fs20 \par })" + "\r\n}";
    EXPECT_EQ(rtftest::Bytes(path), expected);
    // Checks the expected text itself, so a slip in the long literal is not mistaken for a correct
    // format.
    EXPECT_TRUE(rtftest::WellFormedRtf(expected));
}

// The default font is the installed face earliest in the preference list.
TEST(PrintDataRtfExport, TheDefaultFontByPreference) {
    const struct {
        std::vector<CString> names;
        // The cases show Arial before Helvetica, Helvetica before Times, and Times New Roman
        // before Times, whatever the case of the letters. With no preferred face the answer is 0,
        // and of two equal names the first wins.
        int defaultIndex;
    } cases[] = {
        {{"Courier New", "Times", "Helvetica", "Arial"}, 3},
        {{"Times", "Courier New", "Helvetica"}, 2},
        {{"Times", "times new roman"}, 1},
        {{"Courier New", "TIMES"}, 1},
        {{"Courier New", "Verdana"}, 0},
        {{"Arial", "arial"}, 0},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        CFontNameCollection fonts;
        fonts.SetNames(c.names);
        RtfLinesData data;
        ASSERT_TRUE(data.ExportRtf(temp.File("f.rtf").c_str(), fonts, "T", "S"));
        EXPECT_EQ(fonts.GetDefaultIndex(), c.defaultIndex) << c.names[0].c_str();
        // Each name yields one font table entry, marked either \fswiss or \froman, so the two
        // counts together equal the number of names.
        EXPECT_EQ(rtftest::Count(rtftest::Bytes(temp.File("f.rtf")), "\\fswiss ") +
                      rtftest::Count(rtftest::Bytes(temp.File("f.rtf")), "\\froman "),
                  static_cast<int>(c.names.size()));
    }
}

TEST(PrintDataRtfExport, AFileThatCannotBeMadeAnswersFalse) {
    TempFolder temp;
    CFontNameCollection fonts;
    fonts.SetNames({"Arial"});
    RtfLinesData data;
    bool printed = false;
    data.body = [&printed](RtfLinesData&) { printed = true; };
    EXPECT_FALSE(data.ExportRtf(temp.File("saknas/f.rtf").c_str(), fonts, "T", "S"));
    // The export gives up before the content is printed, so a body with side effects does not run
    // for a file that cannot be opened.
    EXPECT_FALSE(printed);
    EXPECT_FALSE(data.m_rtfMode);
}

}  // namespace
