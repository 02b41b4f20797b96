// The grammar of the report language: what each rule announces, every
// grammar error with its exact message and line, where the input may end,
// and the parser's edge cases. A recording builder writes each event down.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "annualreport/language/RepLangTestSupport.h"

namespace {

using namespace reporttest;
using namespace replangtest;

// A template file's first two lines.
constexpr const char* kParseHead = "\\FORMATVERSION \"1\"\n\\MALLFIL\n";

// Runs short report files through the parser and compares three things: the result of 1 or 0, the
// messages shown, and the events the parser sent to its builder. Parse hands the text to ParseInto
// with the recorder as builder, and the tests then ask the recorder for the bare event names or
// for the full events of one kind. Each Parse starts with an empty recorder and no messages, so
// one test can parse many texts in a row. Parts meant for one regime depend on group.m_nRegelverk,
// which has to be set before Parse is called. One test also builds real documents with
// CReportBuilder, to compare a file with its written copy.
class RepParserTest : public ReportTest {
protected:
    // Parses the text (with "\n" made CR LF) into the recorder.
    int Parse(std::string_view text) {
        // Without these two lines a loop over cases would compare the events and messages of the
        // earlier cases as well.
        recorder.events.clear();
        messages.boxes.clear();
        return ParseInto(recorder, Crlf(text));
    }
    // Joins the texts of the boxes without a separator. An empty string thus means that no text
    // was shown, and an exact comparison also fails when a second message follows the expected
    // one.
    std::string Messages() const {
        std::string all;
        for (const auto& box : messages.boxes) all += box.text.str();
        return all;
    }
    // Keeps the events of the last Parse only. Take what is needed from it before parsing again.
    RecordingBuilder recorder;
};

// text is the whole file, head included, because some of the errors lie in the head itself.
// message is the complete text of the one box expected.
struct GrammarErrorCase {
    const char* name;
    std::string text;
    const char* message;
};

TEST_F(RepParserTest, EveryGrammarErrorIsShownWithItsLineAndLastToken) {
    const std::string head = kParseHead;
    const std::string rub = head + "\\RUB1 \"R\"\n";
    const std::string alt = rub + "\\ALT \"A\"\n";
    const GrammarErrorCase cases[] = {
        {"no format version", "\\MALLFIL",
         "Parse fel på rad 1.\nFormatversion förväntades.\nSenaste token: MALLFIL\n"},
        {"no version string", "\\FORMATVERSION \\MALLFIL",
         "Parse fel på rad 1.\nSträng med versionsangivelse förväntades.\nSenaste token: MALLFIL\n"},
        {"no file kind", "\\FORMATVERSION \"1\"\n\"x\"",
         "Parse fel på rad 2.\nAngivelse av filtyp förväntades\nSenaste token: <\">, Värde: <x>\n"},
        {"no customer number", "\\FORMATVERSION \"1\"\n\\DATAFIL \\RUB1",
         "Parse fel på rad 2.\nSträng med kundnr förväntades.\nSenaste token: <RUB1>, Värde: <1>\n"},
        {"no closing name", "\\FORMATVERSION \"1\"\n\\DATAFIL \"K1\"\n\\TAL",
         "Parse fel på rad 3.\nSträng med bokslutsnamn förväntades.\nSenaste token: <TAL>, Värde: <63041>\n"},
        {"no front-page prompt", head + "\\FÖRSIDA \\INHTEXT",
         "Parse fel på rad 3.\nLedtext till försättsblad förväntades.\nSenaste token: INHTEXT\n"},
        {"no general text", head + "\\FÖRSIDA \"p\" \\ALLMTEXT \\INHTEXT",
         "Parse fel på rad 3.\nAllmän text i försättsblad förväntades\nSenaste token: INHTEXT\n"},
        {"a second company text", head + "\\FÖRSIDA \"p\" \\FÖRETAGSTEXT \"a\"\n\\FÖRETAGSTEXT \"b\"",
         "Parse fel på rad 4.\nFöretagsnamnet redan angivet i försättsblad\nSenaste token: FÖRETAGSTEXT\n"},
        {"no company text", head + "\\FÖRSIDA \"p\" \\FÖRETAGSTEXT \\FF",
         "Parse fel på rad 3.\nFöretagsnamn i försättsblad förväntades\nSenaste token: FF\n"},
        {"a second org no", head + "\\FÖRSIDA \"p\" \\ORGNRTEXT \"a\" \\ORGNRTEXT \"b\"",
         "Parse fel på rad 3.\nOrgnr i försättsblad redan angivet\nSenaste token: ORGNRTEXT\n"},
        {"no org no", head + "\\FÖRSIDA \"p\" \\ORGNRTEXT \\FF",
         "Parse fel på rad 3.\nText med organisationsnummer förväntades\nSenaste token: FF\n"},
        {"a second title", head + "\\FÖRSIDA \"p\" \\TITELTEXT \"a\" \\ALLMTEXT \"x\" \\TITELTEXT \"b\"",
         "Parse fel på rad 3.\nTiteltext i försättsblad redan angivet\nSenaste token: TITELTEXT\n"},
        {"no title", head + "\\FÖRSIDA \"p\" \\TITELTEXT \\FF",
         "Parse fel på rad 3.\nTiteltext till försättsblad förväntades\nSenaste token: FF\n"},
        {"no contents", head + "\\FÖRSIDA \"p\"\n\\RUB1 \"R\"",
         "Parse fel på rad 4.\nInnehållsförteckningen till försättsblad förväntades\nSenaste token: <RUB1>, Värde: <1>\n"},
        {"no left heading", head + "\\FÖRSIDA \"p\" \\INHTEXT \\FF",
         "Parse fel på rad 3.\nVänster rubrik till innehållsförteckningen förväntades\nSenaste token: FF\n"},
        {"no right heading", head + "\\FÖRSIDA \"p\" \\INHTEXT \"v\" \\FF",
         "Parse fel på rad 3.\nHöger rubrik till innehållsförteckningen förväntades\nSenaste token: FF\n"},
        {"no heading name", head + "\\RUB2 \\ALT",
         "Parse fel på rad 3.\nLedtext till kapitel förväntades\nSenaste token: ALT\n"},
        {"no alternative name", rub + "\\ALT \\FF",
         "Parse fel på rad 4.\nSträng med ledtext förväntades\nSenaste token: FF\n"},
        {"a second table", alt + "\\TABELL\n\\TABELL",
         "Parse fel på rad 6.\nKan ej läsa in tabell def. \nMax antal tabeller (2 st) har redan parsats\n"
         "Senaste token: TABELL\n"},
        {"a third body text", alt + "\\BRÖDTEXT a\\TEXTSLUT\n\\BRÖDTEXT b\\TEXTSLUT\n\\TABELL\n\\BRÖDTEXT c\\TEXTSLUT",
         "Parse fel på rad 8.\nKan ej läsa in brödtext. \nMax antal texter (3 st) har redan parsats\n"
         "Senaste token: BRÖDTEXT\n"},
        {"no column type", alt + "\\TABELL\n\\KOLUMN \"h\"",
         "Parse fel på rad 6.\nEn kolumntyp förväntades.\nSenaste token: <\">, Värde: <h>\n"},
        {"no column heading", alt + "\\TABELL\n\\KOLUMN \\BELOPP \\FF",
         "Parse fel på rad 6.\nSträng med kolumnrubrik förväntades\nSenaste token: FF\n"},
        {"no field key", rub + "\\FÄLTDEF \\FF",
         "Parse fel på rad 4.\nEtt nyckelnamn till en fältdefinition förväntades\nSenaste token: FF\n"},
        {"no field value", rub + "\\FÄLTDEF \"k\"\n\\RUB1",
         "Parse fel på rad 5.\nEtt värdefält till en fältdefinition förväntades\nSenaste token: <RUB1>, Värde: <1>\n"},
        {"something after the field definitions", rub + "\\FÄLTDEF \"k\" \"v\"\n\\RAD",
         "Parse fel på rad 5.\nNågot hittades efter fältdefinitionerna,filslut förväntades.\n\nSenaste token: RAD\n"},
        {"a text block's value in the message", head + "\\SIDFOT\nfot\n\\TEXTSLUT",
         "Parse fel på rad 5.\nOväntat slut på datafil\nSenaste token: <TEXTSLUT>, Värde: <fot>\n"},
    };
    for (const GrammarErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(c.text), 0);
        EXPECT_EQ(Messages(), c.message);
        // One error gives one box. The parser stops at the first fault, and no later rule adds a
        // message of its own.
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].captions.str(), "OK");
    }
}

// events is appended as it stands to the three names the head gives, so each name in it begins
// with a blank, and an empty string means that nothing was announced after the head.
struct EndCase {
    const char* name;
    std::string text;  // after the head
    int result;
    const char* events;  // after Begin FormatVersion FileKind
};

// The input may end between two whole pieces: after the page texts and
// wherever a rule looks for its next keyword, the piece read last kept
// whole. An end right after a keyword whose value has not come cuts the
// file short.
TEST_F(RepParserTest, TheInputMayEndOnlyWhereARuleAcceptsIt) {
    // In K3, so that a heading's last attribute "K3ONLY" keeps it.
    group.m_nRegelverk = 3;
    // The three texts build on each other. rub ends after the title with the attributes still
    // open, so a case can go on with any of them. alt closes the heading with \K3ONLY and its own
    // list with \VERSIONALT. table has two columns, which is why its rows give two cells.
    const std::string rub = "\\RUB1 \"R\" \"T\" ";
    const std::string alt = rub + "\\STATUS \"1\" \\K3ONLY\n\\ALT \"A\" \\VERSIONALT \"0\"\n";
    const std::string table = alt + "\\TABELL \\XBRLPERIOD \"p\"\n\\KOLUMN \\TEXT \"a\"\n\\KOLUMN \\TEXT \"b\"\n";
    // Pieces already announced stay announced when a later one fails: an open help text after a
    // heading gives 0 with Rub in the list. The piece being read is sent if the end is legal there
    // and dropped if not. Font attributes are lenient, so a final \TYPSNITT still gives 1, while a
    // final \DOCID, whose string is required, gives 0. A row cut after its first cell is filled up
    // to the number of columns.
    const EndCase cases[] = {
        {"right after the file kind", "", 0, ""},
        {"after the regime", "\\K3BOKSLUT", 0, " RegimeK3"},
        {"between the page texts", "\\SIDFOT f\\TEXTSLUT", 0, " PageFooter"},
        {"after the page texts", "\\SIDFOT f\\TEXTSLUT \\SIDRUBRIK r\\TEXTSLUT", 1, " PageFooter PageHeader"},
        {"after the page header alone", "\\K3BOKSLUT \\SIDRUBRIK r\\TEXTSLUT", 1, " RegimeK3 PageHeader"},
        {"inside the front page", "\\FÖRSIDA \"p\" \\INHTEXT \"v\"", 0, ""},
        {"after the front page", "\\FÖRSIDA \"p\" \\INHTEXT \"v\" \"h\"", 1, " ContentsHeadings"},
        {"after a heading word", "\\RUB1", 0, ""},
        {"at the title", "\\RUB1 \"R\"", 1, " Rub"},
        {"at the note test", rub, 1, " Rub"},
        {"at the note's string", rub + "\\NOTDEF", 0, ""},
        {"at the test after the note", rub + "\\NOTDEF \"12\"", 1, " Rub"},
        {"at a value among attributes 1 to 6", rub + "\\TYPSNITT", 1, " Rub"},
        {"at the test of attribute 7", rub + "\\TTEXTPLACERING \"V\"", 1, " Rub"},
        {"at the test of attribute 8", rub + "\\FF", 1, " Rub"},
        {"at the default's string", rub + "\\DEFAULT", 0, ""},
        {"at the test of attribute 9", rub + "\\DEFAULT \"d\"", 1, " Rub"},
        {"at a value among attributes 9 to 16", rub + "\\DOCID", 0, ""},
        {"at the test of attribute 14", rub + "\\KOPPLINGALTIX \"2\"", 1, " Rub"},
        {"at the test of attribute 17", rub + "\\STATUS \"1\"", 1, " Rub"},
        {"at the test of attribute 18", rub + "\\K2DEFAULT", 1, " Rub"},
        {"after a K3 default", rub + "\\STATUS \"0\" \\K3DEFAULT", 1, " Rub"},
        {"after the locked mark", rub + "\\K2OBLIG \\K2LOCKED", 1, " Rub"},
        {"at the K2 name's strings", rub + "\\K2RUB \"n\"", 0, ""},
        {"after the K3 name", rub + "\\K3RUB \"n\" \"t\"", 1, " Rub"},
        {"a heading for K2 only at the K3-only test", rub + "\\K2ONLY", 1, ""},
        {"at the help-text test", rub + "\\K3ONLY", 1, " Rub"},
        {"at the help text's block", rub + "\\K3ONLY \\HJÄLPTEXT", 0, " Rub"},
        {"after the alternative word", rub + "\\K3ONLY \\ALT", 0, " Rub"},
        {"right after the alternative's name", rub + "\\K3ONLY \\ALT \"A\"", 1, " Rub Alt"},
        {"among an alternative's tests", rub + "\\K3ONLY \\ALT \"A\" \\XBRLALT", 1, " Rub Alt"},
        {"at the alternative default's string", rub + "\\K3ONLY \\ALT \"A\" \\DEFAULT", 0, " Rub"},
        {"at the version's string", rub + "\\K3ONLY \\ALT \"A\" \\K3ALT \\VERSIONALT", 0, " Rub"},
        {"at the first test of a second pass", rub + "\\K3ONLY \\ALT \"A\" \\XBRLALT \\VERSIONALT \"2\"", 1,
         " Rub Alt"},
        {"after an alternative", alt, 1, " Rub Alt"},
        {"at a body text's block", alt + "\\BRÖDTEXT\nx", 0, " Rub Alt"},
        {"among a body text's attributes", alt + "\\BRÖDTEXT x\\TEXTSLUT \\TYPSNITT", 1, " Rub Alt BodyText"},
        {"at the body text's help text", alt + "\\BRÖDTEXT x\\TEXTSLUT \\HJÄLPTEXT\ny", 0, " Rub Alt"},
        {"at the grid-lines test", alt + "\\TABELL", 1, " Rub Alt Table"},
        {"at the tuple test", alt + "\\TABELL \\INGENLINJE", 1, " Rub Alt Table"},
        {"at the tuple's string", alt + "\\TABELL \\XBRLTUPLE", 0, " Rub Alt"},
        {"at the period test", alt + "\\TABELL \\XBRLTUPLE \"t\"", 1, " Rub Alt Table"},
        {"at the period's string", alt + "\\TABELL \\XBRLPERIOD", 0, " Rub Alt"},
        {"at the column test", alt + "\\TABELL \\XBRLPERIOD \"p\"", 1, " Rub Alt Table"},
        {"at a column's type", alt + "\\TABELL\n\\KOLUMN", 0, " Rub Alt Table"},
        {"at a column's heading", alt + "\\TABELL\n\\KOLUMN \\TAL", 0, " Rub Alt Table"},
        {"among a column's attributes", alt + "\\TABELL\n\\KOLUMN \\TAL \"h\" \\ARINFO", 1,
         " Rub Alt Table Column"},
        {"among a row's attributes", table + "\\RAD \\FET", 1, " Rub Alt Table Column Column Row"},
        {"at a cell's string", table + "\\RAD \"a\" \\TEXT", 1, " Rub Alt Table Column Column Row Cell Cell"},
        {"among a cell's attributes", table + "\\RAD \"a\" \"b\" \\FET", 1,
         " Rub Alt Table Column Column Row Cell Cell"},
        {"after a whole row", table + "\\RAD \"a\" \"b\" \\TEXT", 1, " Rub Alt Table Column Column Row Cell Cell"},
        {"at a K3 row's cell", table + "\\RAD \\K3RADONLY \"a\"", 1, " Rub Alt Table Column Column Row Cell Cell"},
        {"at a field definition's strings", alt + "\\FÄLTDEF \"k\"", 0, " Rub Alt"},
        {"after a field definition", alt + "\\FÄLTDEF \"k\" \"v\"", 1, " Rub Alt FieldDef"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(kParseHead + c.text), c.result);
        // Compares names and order only. What the events carry is checked by the tests that use
        // Dump.
        EXPECT_EQ(recorder.Names(), std::string("Begin FormatVersion FileKind") + c.events);
        // A failure is told whatever the length of the file.
        if (c.result == 0) {
            // The message is searched for, not compared whole, because the line and the last token
            // differ from case to case.
            EXPECT_TRUE(Messages().find("Oväntat slut på datafil") != std::string::npos) << Messages();
        } else {
            EXPECT_EQ(Messages(), "");
        }
    }
}

// What a piece that ends the file sends: all it read, named as elsewhere,
// left out as elsewhere.
TEST_F(RepParserTest, APieceThatEndsTheFileIsSentWhole) {
    // With another regime the K3 marks would leave other values: the expected KTRE in the default
    // and the 3 in the alternative depend on this.
    group.m_nRegelverk = 3;
    // prefix picks the kind of event to compare. expected holds the full dump of these events,
    // each closed by a line feed, so one event too many fails as well.
    struct Case {
        const char* name;
        std::string text;  // after the head
        const char* prefix;
        std::string expected;
    };
    // The last field of a heading is the line of the token read last when it was sent. These
    // headings are ended by the end of the input or followed on the same line; where the input
    // ends there the field is -1, as in the first two cases. The unnamed alternative shows that a
    // default name is given even to the last piece of a file.
    const Case cases[] = {
        {"a K3 heading's default mark", "\\RUB2 \"N\" \"T\" \\STATUS \"2\" \\K3DEFAULT", "Rub",
         "Rub(N|T|2|0||0|KTRE |0||-1|-1|-1|-1||-1|-1|-1||-1|1|2|0|0|0|||1|-1)\n"},
        {"a heading with its note", "\\RUB1 \"N\" \"T\" \\NOTDEF \"12\"", "Rub",
         "Rub(N|T|1|1|12|0||0||-1|-1|-1|-1||-1|-1|-1||-1|1|0|0|0|0|||0|-1)\n"},
        {"an unnamed alternative's marks", "\\RUB1 \"N\" \"\" \\ALT* \"\" \\XBRLALT \\K3ALT \\INAKTIV", "Alt",
         "Alt(Alternativ 1|1|KTRE|0|1|1|0|0|3|0|0|0|0)\n"},
        {"a table's grid-lines and tuple", "\\RUB1 \"N\" \"\" \\ALT \"A\" \\TABELL \\INGENLINJE \\XBRLTUPLE \"t\"",
         "Table", "Table(0|t|)\n"},
        {"the last cell of a row", "\\RUB1 \"N\" \"\" \\ALT \"A\" \\TABELL \\KOLUMN \\TEXT \"k\" \\RAD \"c\"", "Cell",
         "Cell(c||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(kParseHead + c.text), 1) << Messages();
        EXPECT_EQ(recorder.Dump(c.prefix), c.expected);
    }
}

// The 36 bytes of the report once refused: its heading is kept.
TEST_F(RepParserTest, AHeadingCutAfterItsNameIsKept) {
    // Words and values need no blanks between them, and the four quotes after \DATAFIL are two
    // empty values, the customer number and the closing name. The heading has no title and an
    // empty name, so it is sent as Rubrik 1, and -1 stands for the line since no token follows.
    ASSERT_EQ(Parse("\\FORMATVERSION\"\"\\DATAFIL\"\"\"\"\\RUB1\"\"\n"), 1) << Messages();
    EXPECT_EQ(recorder.Dump("Rub"), "Rub(Rubrik 1||1|0||0||0||-1|-1|-1|-1||-1|-1|-1||-1|1|0|0|0|0|||0|-1)\n");
}

TEST_F(RepParserTest, AnEndTooEarlyIsToldWithTheLineOfTheLastToken) {
    // After the tenth line as on the first: the message is the same.
    EXPECT_EQ(Parse(std::string(kParseHead) + "\n\n\n\n\n\n\n\n\n\\RUB1"), 0);
    EXPECT_EQ(Messages(), "Parse fel på rad 12.\nOväntat slut på datafil\nSenaste token: <RUB1>, Värde: <1>\n");
    // The file kind alone is not enough for a whole file. The end is refused here although
    // \MALLFIL itself needs no value.
    EXPECT_EQ(Parse("\\FORMATVERSION \"1\"\n\\MALLFIL"), 0);
    EXPECT_EQ(Messages(), "Parse fel på rad 2.\nOväntat slut på datafil\nSenaste token: MALLFIL\n");
}

TEST_F(RepParserTest, AValueOpenAtTheEndFailsWithTheLineItBeganOn) {
    // The heading would end the file legally at its title; the value that
    // runs to the end would have lost the rest of the file.
    EXPECT_EQ(Parse(std::string(kParseHead) + "\\RUB1 \"R\"\n\\RUB1 \"S\" \"title\nmore\n"), 0);
    EXPECT_EQ(Messages(), "Parse fel på rad 4.\nOväntat slut på datafil\nSenaste token: <\">, Värde: <S>\n");
    // The same for a text block: \HJÄLPTEXT is the last token, as its text never came. The heading
    // was sent before its help text was looked for, so it is in the list of events.
    EXPECT_EQ(Parse(std::string(kParseHead) + "\\RUB1 \"R\" \"T\" \\STATUS \"0\"\n\\HJÄLPTEXT\nhelp\n"), 0);
    EXPECT_EQ(Messages(), "Parse fel på rad 4.\nOväntat slut på datafil\nSenaste token: HJÄLPTEXT\n");
    EXPECT_EQ(recorder.Names(), "Begin FormatVersion FileKind Rub");
}

TEST_F(RepParserTest, ALexerErrorFailsTheParseWithItsOwnMessageOnly) {
    // Where a rule would take the end: between two headings.
    EXPECT_EQ(Parse(std::string(kParseHead) + "\\RUB1 \"R\" \"T\" \\STATUS \"0\"\nx \\RUB1 \"S\" \"T\" \\STATUS \"0\""),
              0);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(Messages().starts_with("Syntax fel i data eller mall fil, på rad 4\n")) << Messages();
    EXPECT_EQ(recorder.Names(), "Begin FormatVersion FileKind Rub");
    // An unknown word alone, then a grammar error: the lexer's message is
    // the one shown.
    EXPECT_EQ(Parse(std::string(kParseHead) + "\\RUB1 \"R\" \\ \"x\" \"y\""), 0);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(Messages().starts_with("Syntax fel i data eller mall fil, på rad 3\nEtt reserverat ord")) << Messages();
}

TEST_F(RepParserTest, UnnamedHeadingsCountThroughTheFileAndAlternativesPerHeading) {
    // The first heading has three alternatives, two of them unnamed. Those become Alternativ 1 and
    // Alternativ 2, so the named B between them uses up no number. The second heading goes on with
    // Rubrik 2, although it is of another level, and its alternatives start again at 1.
    EXPECT_EQ(Parse(std::string(kParseHead) +
                    "\\RUB1 \"\" \"\" \\STATUS \"0\"\n\\ALT \"\"\n\\ALT \"B\"\n\\ALT \"\"\n"
                    "\\RUB2 \"\" \"\" \\STATUS \"0\"\n\\ALT \"\" \\VERSIONALT \"0\"\n"),
              1);
    std::string names;
    // Each event is cut at its first field separator, so "Rub(Rubrik 1|..." adds "Rub(Rubrik 1;"
    // and the later fields do not matter here.
    for (const std::string& e : recorder.events)
        if (e.starts_with("Rub(") || e.starts_with("Alt(")) names += e.substr(0, e.find('|')) + ";";
    EXPECT_EQ(names, "Rub(Rubrik 1;Alt(Alternativ 1;Alt(B;Alt(Alternativ 2;Rub(Rubrik 2;Alt(Alternativ 1;");
}

// text is put between quotes in the file as it stands, so it must hold no quote or backslash of
// its own. value is the number the event must show.
struct ParserValueCase {
    const char* text;
    int value;
};

TEST_F(RepParserTest, ReadsYesNoAndNumberValues) {
    // Letter case is ignored, but the word must match whole: "Ja " with a blank after it is
    // neither yes nor no and gives -1, the same as an attribute that is not there.
    const ParserValueCase yesNo[] = {{"ja", 1}, {"JA", 1}, {"Nej", 0}, {"NEJ", 0}, {"x", -1}, {"", -1}, {"Ja ", -1}};
    for (const ParserValueCase& c : yesNo) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Parse(std::string(kParseHead) + "\\RUB1 \"R\" \"\" \\FET \"" + c.text + "\""), 1);
        EXPECT_EQ(recorder.Dump("Rub"), "Rub(R||1|0||0||0||-1|" + std::to_string(c.value) +
                                            "|-1|-1||-1|-1|-1||-1|1|0|0|0|0|||0|-1)\n");
    }
    // Leading blanks and one sign are taken, then digits up to the first other character, so "
    // -12abc" is -12. Without a digit right after the sign the result is 0, as for "- 5". Numbers
    // outside the range of int stop at INT_MAX or INT_MIN and do not wrap round.
    const ParserValueCase numbers[] = {
        {"12", 12},
        {"  -12abc", -12},
        {"+7", 7},
        {"x", 0},
        {"", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"- 5", 0},
    };
    for (const ParserValueCase& c : numbers) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Parse(std::string(kParseHead) + "\\RUB1 \"R\" \"\" \\KOPPLINGALTIX \"" + c.text + "\" \\STATUS \"0\""),
                  1);
        // An attribute that is given but holds no number reads as 0 here, while a heading without
        // \KOPPLINGALTIX shows -1 in the same field. The two must not be mixed up.
        EXPECT_EQ(recorder.Dump("Rub"), "Rub(R||1|0||0||0||-1|-1|-1|-1||-1|-1|-1||" + std::to_string(c.value) +
                                            "|1|0|0|0|0|||0|-1)\n");
    }
}

// A font size is one a page can be printed with: below 1 point it is none
// (-1, the level below decides), above 288 points (the largest a page's
// line can take) it is 288. So for a heading, a body text, a column, a row
// and a cell.
TEST_F(RepParserTest, FontSizesAreHeldToWhatAPageCanShow) {
    // "x" holds no digit and reads as 0, so it falls under the lower limit and ends as -1 like
    // "0". The large values show that the limit is applied to the number already held to the range
    // of int.
    const ParserValueCase sizes[] = {{"1", 1},           {"288", 288},        {"289", 288}, {"1638", 288},
                                     {"268435456", 288}, {"2147483647", 288}, {"0", -1},    {"-1", -1},
                                     {"-2147483648", -1}, {"x", -1},          {"12", 12}};
    struct Place {
        const char* name;
        const char* prefix;  // the event whose second-to-fourth field is the size
        std::string text;    // "@" where the size goes
    };
    const std::string alt = "\\RUB1 \"R\" \"\" \\STATUS \"0\"\n\\ALT \"A\" \\VERSIONALT \"0\"\n";
    // Each text yields one event of its prefix, which the splitting below relies on, and has a
    // single @, as only the first is replaced. The size is followed by \STATUS or \FET so that the
    // reading of the next attribute is covered too.
    const Place places[] = {
        {"a heading", "Rub", "\\RUB1 \"R\" \"\" \\STORLEK \"@\" \\STATUS \"0\""},
        {"a body text", "BodyText", alt + "\\BRÖDTEXT\nb\n\\TEXTSLUT\n\\STORLEK \"@\" \\FET \"Ja\""},
        {"a column", "Column", alt + "\\TABELL\n\\KOLUMN \\TEXT \"k\"\n\\STORLEK \"@\" \\FET \"Ja\""},
        {"a row", "Row", alt + "\\TABELL\n\\RAD \\STORLEK \"@\" \\FET \"Ja\""},
        {"a cell", "Cell", alt + "\\TABELL\n\\KOLUMN \\TEXT \"k\"\n\\RAD \"c\" \\STORLEK \"@\" \\FET \"Ja\""},
    };
    for (const Place& place : places) {
        for (const ParserValueCase& c : sizes) {
            SCOPED_TRACE(std::string(place.name) + " " + c.text);
            std::string text = place.text;
            // Replacing throws std::out_of_range if a place has no @, so a forgotten mark cannot
            // pass unseen.
            text.replace(text.find('@'), 1, c.text);
            // The field definition after the piece makes the parser leave it by the ordinary way
            // and not by the end of the input.
            ASSERT_EQ(Parse(std::string(kParseHead) + text + "\n\\FÄLTDEF \"k\" \"v\""), 1) << Messages();
            const std::string event = recorder.Dump(place.prefix);
            // The size field: the tenth of a heading, the third of a body
            // text and a cell, the sixth of a column, the second of a row.
            std::vector<std::string> fields;
            // Cuts the event at each | up to the closing bracket and keeps empty fields, since the
            // position is what counts. "Cell(c||12|1|..." gives c, an empty font and 12, so index
            // 2 is the size. The values in these places must hold neither | nor a closing bracket,
            // and the event must have its bracket or the loop finds no end.
            for (size_t from = event.find('(') + 1;;) {
                const size_t bar = event.find_first_of("|)", from);
                fields.push_back(event.substr(from, bar - from));
                if (event[bar] == ')') break;
                from = bar + 1;
            }
            // These indexes follow the order in which the recorder writes the fields. A field
            // added to an event before the size moves them.
            const size_t index = std::string(place.prefix) == "Rub"        ? 9
                                 : std::string(place.prefix) == "Column"   ? 5
                                 : std::string(place.prefix) == "Row"      ? 1
                                                                           : 2;
            ASSERT_LT(index, fields.size()) << event;
            EXPECT_EQ(fields[index], std::to_string(c.value)) << event;
        }
    }
}

// A column's width is a share of its table's width: one below 1 per cent
// reads as none (0, the table gives it one), one above 100 as 100. A
// damaged file's widths near the largest int open so, and nothing else of
// the file is lost: a table of such widths is laid out without an
// overflow (ArPrintPartsTest.ColumnWidthsNearTheLargestIntLayOutAndExport).
TEST_F(RepParserTest, ColumnWidthsAreHeldToTheWholeTable) {
    // The table tries both limits from either side: 0 and 1, 100 and 101. "99999999999" is first
    // held to INT_MAX and then to 100, and "x" reads as 0, which is also the value for no width.
    const ParserValueCase widths[] = {{"1", 1},     {"100", 100},       {"101", 100},       {"2147483647", 100},
                                      {"99999999999", 100}, {"0", 0},   {"-1", 0},          {"-2", 0},
                                      {"-2147483648", 0},   {"x", 0},   {"40", 40}};
    const std::string alt = "\\RUB1 \"R\" \"\" \\STATUS \"0\"\n\\ALT \"A\" \\VERSIONALT \"0\"\n";
    for (const ParserValueCase& c : widths) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Parse(std::string(kParseHead) + alt + "\\TABELL\n\\KOLUMN \\BELOPP \"Belopp\" \\KKOLUMNBREDD \"" +
                        c.text + "\" \\ARINFO \"A\"\n\\RAD \"12\"\n\\FÄLTDEF \"k\" \"v\""),
                  1)
            << Messages();
        // For "101" the event is "Column(63043|Belopp|100|Aktuellt|...". The width is the third
        // field, and the A of \ARINFO, which is read after the width, comes out as Aktuellt.
        EXPECT_EQ(recorder.Dump("Column"),
                  "Column(63043|Belopp|" + std::to_string(c.value) + "|Aktuellt||-1|-1|-1|-1|||0|0||0|0)\n");
        // The row and the field after it are read as ever.
        EXPECT_EQ(recorder.Dump("Cell"), "Cell(12||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)\n");
        // Field is enough as a prefix to find the FieldDef event. Only the key is looked for, to
        // show that the reading reached the end of the file.
        EXPECT_NE(recorder.Dump("Field").find("k"), std::string::npos);
    }
}

// Values the saver leaves out as "not given" (-1) read as the absent
// attribute's value, so that a save and a reopen keep them: a heading's
// "KOPPLINGRADNIVA" that is neither "Ja" nor "Nej" reads as 1, its
// "STATUS" of -1 as 0, an alternative's "VERSIONALT" of -1 and a column's
// "KKOLUMNBREDD" of -1 as 0. Read, written and read again, each keeps its
// value.
TEST_F(RepParserTest, AValueTheSaverLeavesOutReadsAsTheAbsentOne) {
    struct Case {
        const char* name;
        std::string text;  // after the head, ending with a field definition
        const char* prefix;
        std::string expected;
    };
    const std::string rub = "\\RUB1 \"R\" \"\" ";
    const std::string alt = rub + "\\STATUS \"0\"\n\\ALT \"A\" ";
    const std::string end = "\n\\FÄLTDEF \"k\" \"v\"";
    // A data file: the written file is the tree's (a template's heading
    // would get an alternative chosen on the way).
    const std::string head = "\\FORMATVERSION \"1\"\n\\DATAFIL \"\" \"\"\n";
    // Only -1 is turned into the absent value: a version of -2 stays -2, and a status of 2 stays
    // 2. For the linked row level the absent value is 1, so x ends as 1 and only Nej gives 0.
    const Case cases[] = {
        {"a linked row level of x", rub + "\\KOPPLINGRADNIVA \"x\" \\STATUS \"0\"" + end, "Rub",
         "Rub(R||1|0||0||0||-1|-1|-1|-1||-1|-1|-1||-1|1|0|0|0|0|||0|4)\n"},
        {"a linked row level of Nej", rub + "\\KOPPLINGRADNIVA \"Nej\" \\STATUS \"0\"" + end, "Rub",
         "Rub(R||1|0||0||0||-1|-1|-1|-1||-1|-1|-1||-1|0|0|0|0|0|||0|4)\n"},
        {"a linked row level of ja", rub + "\\KOPPLINGRADNIVA \"ja\" \\STATUS \"0\"" + end, "Rub",
         "Rub(R||1|0||0||0||-1|-1|-1|-1||-1|-1|-1||-1|1|0|0|0|0|||0|4)\n"},
        {"a status of -1", rub + "\\STATUS \"-1\"" + end, "Rub",
         "Rub(R||1|0||0||0||-1|-1|-1|-1||-1|-1|-1||-1|1|0|0|0|0|||0|4)\n"},
        {"a status of 2", rub + "\\STATUS \"2\"" + end, "Rub",
         "Rub(R||1|0||0||0||-1|-1|-1|-1||-1|-1|-1||-1|1|2|0|0|0|||0|4)\n"},
        {"a version of -1", alt + "\\VERSIONALT \"-1\"" + end, "Alt", "Alt(A|0||0|0|0|0|0|0|0|0|0|0)\n"},
        {"a version of -2", alt + "\\VERSIONALT \"-2\"" + end, "Alt", "Alt(A|0||0|0|0|-2|0|0|0|0|0|0)\n"},
        {"a column width of -1", alt + "\\VERSIONALT \"0\"\n\\TABELL\n\\KOLUMN \\TAL \"k\"\n\\KKOLUMNBREDD \"-1\"" + end,
         "Column", "Column(63041|k|0|||-1|-1|-1|-1|||0|0||0|0)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Parse(head + c.text), 1) << Messages();
        EXPECT_EQ(recorder.Dump(c.prefix), c.expected);
        // Read, written and read again: the same tree.
        CReportBuilder first(&reporttest::TestReport());
        ASSERT_EQ(ParseInto(first, Crlf(head + c.text)), 1);
        std::unique_ptr<CReportDoc> read = first.TakeDocument();
        CReportBuilder second(&reporttest::TestReport());
        // The written bytes are parsed as they come, without Crlf. ParseInto does not pass through
        // Parse here, so the messages are not cleared between the two readings.
        ASSERT_EQ(ParseInto(second, WriteDoc(*read)), 1) << Messages();
        std::unique_ptr<CReportDoc> reread = second.TakeDocument();
        // Compares the two trees and not the two files, since the writer may word a file in
        // another way than the case does.
        EXPECT_EQ(TreeDump::Of(*reread), TreeDump::Of(*read));
    }
}

// result and expected are checked together, because a piece can be announced in full and the file
// still fail at the token after it.
struct OrderCase {
    const char* name;
    std::string text;  // after the head
    int result;
    const char* prefix;    // the events compared
    std::string expected;  // their dump
};

TEST_F(RepParserTest, AttributesComeInTheirOrderButThoseOfAlternativesAndRowsInAnyOrder) {
    const std::string rub = "\\RUB1 \"R\" \"\" \\STATUS \"0\"\n";
    const std::string end = "\n\\FÄLTDEF \"k\" \"v\"";
    // Both accepted orders of the alternative must give this very event; the order in the file
    // leaves no trace in it. rowEvent does the same for rows.
    const std::string altEvent = "Alt(A|0|d|1|1|1|3|0|0|0|0|0|1)\n";
    const std::string table = rub + "\\ALT \"A\"\n\\TABELL\n\\KOLUMN \\TEXT \"h\"\n";
    const std::string rowEvent = "Row(F|-1|1|-1||-1|-1|1|-1|L||0|1|0|0|0|0|0|1)\n";
    // A heading tests its attributes in one fixed sequence. After \STORLEK it no longer looks for
    // \TYPSNITT, so the heading is sent with size 1 and the word left over is the error.
    // Alternatives and rows take theirs in any order, except for the words that close the list:
    // \VERSIONALT for an alternative and \K3RADONLY for a row. The same flag twice in a row closes
    // it too.
    const OrderCase cases[] = {
        {"a heading's attributes out of order", "\\RUB1 \"R\" \"\" \\STORLEK \"1\" \\TYPSNITT \"A\"" + end, 0, "Rub",
         "Rub(R||1|0||0||0||1|-1|-1|-1||-1|-1|-1||-1|1|0|0|0|0|||0|3)\n"},
        {"an alternative's attributes in the listed order",
         rub + "\\ALT \"A\" \\DEFAULT \"d\" \\XBRLALT \\INAKTIV \\K3ONLY \\VERSIONALT \"3\"" + end, 1, "Alt", altEvent},
        {"an alternative's attributes in another order",
         rub + "\\ALT \"A\" \\INAKTIV \\K3ONLY \\XBRLALT \\DEFAULT \"d\" \\VERSIONALT \"3\"" + end, 1, "Alt", altEvent},
        {"the version first ends the list", rub + "\\ALT \"A\" \\VERSIONALT \"3\" \\INAKTIV" + end, 0, "Alt",
         "Alt(A|0||0|0|0|3|0|0|0|0|0|0)\n"},
        {"a flag twice in a row ends the list", rub + "\\ALT \"A\" \\XBRLALT \\XBRLALT" + end, 0, "Alt",
         "Alt(A|0||0|0|1|0|0|0|0|0|0|0)\n"},
        {"a row's attributes in the listed order",
         table + "\\RAD \\TYPSNITT \"F\" \\FET \"Ja\" \\DELRUBRIK \\KOPPLINGSREF \"L\" \\XBRLCREDIT \\K2ROWSLOCKED \"c\"" +
             end,
         1, "Row", rowEvent},
        {"a row's attributes in another order",
         table + "\\RAD \\K2ROWSLOCKED \\XBRLCREDIT \\KOPPLINGSREF \"L\" \\DELRUBRIK \\FET \"Ja\" \\TYPSNITT \"F\" \"c\"" +
             end,
         1, "Row", rowEvent},
        {"a K3 row's mark first ends the list", table + "\\RAD \\K3RADONLY \\FET \"Ja\" \"c\"" + end, 0, "Row", ""},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(kParseHead + c.text), c.result);
        EXPECT_EQ(recorder.Dump(c.prefix), c.expected);
        if (c.result == 0) {
            EXPECT_EQ(Messages().find("Något hittades efter fältdefinitionerna,filslut förväntades.\n"), 20u)
                << Messages();
        }
    }
}

TEST_F(RepParserTest, PartsForAnotherRegimeAreReadAndLeftOut) {
    // Three headings: one for K2 only with a help text and a body text, one for K3 only, and one
    // for all. The last also has a K3 row before an ordinary one, so that leaving out a row is
    // tested apart from leaving out a heading. The field definition shows that the reading goes on
    // to the end.
    const std::string text = std::string(kParseHead) +
                             "\\RUB1 \"Bara K2\" \"\" \\STATUS \"0\" \\K2ONLY\n\\HJÄLPTEXT h\\TEXTSLUT\n"
                             "\\ALT \"A\" \\VERSIONALT \"0\"\n\\BRÖDTEXT b\\TEXTSLUT\n"
                             "\\RUB1 \"Bara K3\" \"\" \\STATUS \"0\" \\K3ONLY\n\\ALT \"B\" \\VERSIONALT \"0\"\n"
                             "\\RUB1 \"Alla\" \"\" \\STATUS \"0\"\n\\ALT \"C\" \\VERSIONALT \"0\"\n\\TABELL\n"
                             "\\KOLUMN \\TEXT \"h\"\n\\RAD \\K3RADONLY \"k3\"\n\\RAD \"alla\"\n\\FÄLTDEF \"k\" \"v\"";
    struct RegimeCase {
        int regime;
        const char* events;
        const char* cells;
    };
    // The heading marked \K2ONLY is missing from all three lists, that for regime 2 included.
    // Regimes 0 and 2 give the same events, and only 3 adds the K3 heading with its alternative
    // and the K3 row with its cell.
    const RegimeCase cases[] = {
        {0, "Rub Alt Table Column Row Cell FieldDef", "Cell(alla||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)\n"},
        {2, "Rub Alt Table Column Row Cell FieldDef", "Cell(alla||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)\n"},
        {3, "Rub Alt Rub Alt Table Column Row Cell Row Cell FieldDef",
         "Cell(k3||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)\nCell(alla||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)\n"},
    };
    for (const RegimeCase& c : cases) {
        SCOPED_TRACE(c.regime);
        // Set before Parse, as the parser decides what to announce while it reads.
        group.m_nRegelverk = c.regime;
        // Leaving a part out is no fault: the result is 1 in each regime.
        EXPECT_EQ(Parse(text), 1);
        EXPECT_EQ(recorder.Names(), std::string("Begin FormatVersion FileKind ") + c.events);
        EXPECT_EQ(recorder.Dump("Cell"), c.cells);
        const std::string rubs = recorder.Dump("Rub");
        EXPECT_EQ(rubs.find("Bara K2"), std::string::npos);
        EXPECT_EQ(rubs.find("Bara K3") != std::string::npos, c.regime == 3);
        // The only help text belongs to the K2 heading. It must go with its heading, or it would
        // be announced with no heading of its own before it.
        EXPECT_EQ(recorder.Dump("HelpText"), "");
    }
}

// A template with the words only the reader takes: the front page, the
// heading's default, "K2RUB" and "K3RUB", "SKRIVUTHEADER", "INGENLINJE" and
// every value-type word.
constexpr const char* kParserTemplate = R"(\FORMATVERSION "4.2"
\MALLFIL
\K2BOKSLUT
\SIDFOT
Sida #SIDA#
\TEXTSLUT
\SIDRUBRIK Koncernen\TEXTSLUT
\FÖRSIDA "Försättsblad" \ALLMTEXT "Allmänt" \TITELTEXT "Årsredovisning" \ALLMTEXT "Mer"
\FÖRETAGSTEXT "Bolaget AB" \ORGNRTEXT "556000-0001"
\INHTEXT "Innehåll" "Sida"


\RUB1 "Förvaltningsberättelse" "Förvaltning\nberättelse^^Directors' report" \NOTDEF "@Mark" \TYPSNITT "Arial" \STORLEK "12" \FET "Ja" \KURSIV "nej" \UNDERSTRUKEN \TTEXTPLACERING "V" \FF \DEFAULT "FTGTYP = AB" \VISASIDHUVUD "Ja" \VISASIDNUM "Nej" \PÅBÖRJASIDNUM "Ja" \DOCID "S0010" \KOPPLINGALTIX "2" \KOPPLINGRADNIVA "Nej" \KOPPLINGALTIX "x" \STATUS "1" \K2DEFAULT \K3DEFAULT \K2OBLIG \K2LOCKED \K2RUB "K2 namn" "K2 titel" \K3RUB "K3 namn" "K3 titel"
\HJÄLPTEXT
Rubrikens hjälp
\TEXTSLUT
\ALT "Förkortad resultaträkning" \DEFAULT "VILLKOR" \XBRLALT \XBRLNOEXPORT \K2ALT \K3ALT \K2NODEFAULT \K3NODEFAULT \K2ONLY \VERSIONALT "2"
\HJÄLPTEXT
Alternativets hjälp
\TEXTSLUT
\BRÖDTEXT
Text ett^^Text one
\TEXTSLUT
\TYPSNITT "Times" \XBRLTAX "se:Text" \XBRLINSTANT \STORLEK "10" \FET "Nej" \KURSIV "Ja" \UNDERSTRUKEN \TTEXTPLACERING "H"
\HJÄLPTEXT Textens hjälp\TEXTSLUT
\TABELL \INGENLINJE \XBRLTUPLE "se:Tupel" \XBRLPERIOD "Aktuellt"
\KOLUMN \TEXT "Post" \SKRIVUTHEADER "x"
\KOLUMN \TAL "Tal\nrad" \ARINFO "ff"
\KOLUMN \TALSUMMA "S"
\KOLUMN \BELOPP "Belopp^^Amount" \TYPSNITT "Arial" \STORLEK "9" \FET "Ja" \KURSIV "Nej" \UNDERSTRUKEN \TTEXTPLACERING "H" \KKOLUMNBREDD "25" \SKRIVUTHEADER "Ja" \XBRLTAX "se:B" \XBRLINSTANT \XBRLANDELAR \XBRLPROCENT \XBRLCREDIT \XBRLKOLUMNELEMENTNAME "se:E" \ARINFO "A"
\KOLUMN \BELOPPSUMMA "BS" \ARINFO "F"
\KOLUMN \TAL0 "T0" \ARINFO "FF"
\KOLUMN \TAL1 "T1" \ARINFO "FFF"
\KOLUMN \TAL2 "T2" \ARINFO "FFFF"
\KOLUMN \TALTEXT "TT" \ARINFO "2014"
\KOLUMN \NOTREF "Not"
\RAD \TYPSNITT "Arial" \STORLEK "8" \FET "Ja" \KURSIV "Nej" \TTEXTPLACERING "V" \RRADAVSTÅND "2" \INGÅREJISUMMA \DELRUBRIK \NYSUMMA \KOPPLINGSREF "R1" \XBRLTAX "se:R" \XBRLINSTANT \XBRLCREDIT \XBRLTECKENVÄND \XBRLINGÅENDE \XBRLTEXT \XBRLPROCENT \XBRLANDELAR \K2ROWSLOCKED "Rad 1" \TYPSNITT "Arial" \STORLEK "7" \FET "Nej" \KURSIV "Ja" \UNDERSTRUKEN \TTEXTPLACERING "C" \STÄMAVNOT \FGSTÄMAVNOT \SAMTRAKSTÄMAVNOT \SAMTRAKFGSTÄMAVNOT \CELLAVRUNDDIFF \KOPPLINGSRADREF "N1" \BELOPPSUMMA "1@NyRad2" \TAL0 "c"
\RAD \K3RADONLY "K3 rad"


\RUB2 "Not 1" "" \DEFAULT "VILLKOR B" \STATUS "0" \K3ONLY
\ALT* "Nedärvt" \K3ALT \VERSIONALT "0"
\FÄLTDEF "Nyckel" "Värde"
\FÄLTDEF "Tom" ""
)";

TEST_F(RepParserTest, ATemplateWithEveryReaderWordGivesItsEventsInAGroupOfRegime0) {
    // The K3 heading at the end and the K3 row are left out here, while the two field definitions
    // behind them are still sent. The strings of \K2RUB and \K3RUB are read but do not show in the
    // heading.
    group.m_nRegelverk = 0;
    ASSERT_EQ(Parse(kParserTemplate), 1) << Messages();
    // The help text of a heading or an alternative comes after its event, but that of a body text
    // comes before, as the body text is sent only when its help text has been read. A type word in
    // a row belongs to the cell before it: \BELOPPSUMMA gives 63044 to Rad 1. Three cells are
    // given for ten columns, so seven empty ones follow. The second \KOPPLINGALTIX, with x, leaves
    // the 2 of the first in place.
    EXPECT_EQ(recorder.Dump(), R"(Begin(test.usr)
FormatVersion(4.2)
FileKind(63038||)
RegimeK2()
PageFooter(Sida #SIDA#)
PageHeader(Koncernen)
ContentsHeadings(Innehåll|Sida)
Rub(Förvaltningsberättelse|Förvaltning\nberättelse^^Directors' report|1|1|@Mark|1|FTGTYP = AB|1|Arial|12|1|0|1|V|1|0|1|S0010|2|0|1|0|0|0|||0|14)
HelpText(Rubrikens hjälp)
Alt(Förkortad resultaträkning|0|VILLKOR|1|0|1|2|1|0|0|1|0|0)
HelpText(Alternativets hjälp)
HelpText(Textens hjälp)
BodyText(Text ett^^Text one|Times|10|0|1|1|H|se:Text|1)
Table(0|se:Tupel|Aktuellt)
Column(63040|Post|0|||-1|-1|-1|-1|||0|0||0|0)
Column(63041|Tal\nrad|0|ff||-1|-1|-1|-1|||0|0||0|0)
Column(63042|S|0|||-1|-1|-1|-1|||0|0||0|0)
Column(63043|Belopp^^Amount|25|Aktuellt|Arial|9|1|0|1|H|se:B|1|1|se:E|1|1)
Column(63044|BS|0|Föregående||-1|-1|-1|-1|||0|0||0|0)
Column(63079|T0|0|FFöregående||-1|-1|-1|-1|||0|0||0|0)
Column(63080|T1|0|FFFöregående||-1|-1|-1|-1|||0|0||0|0)
Column(63081|T2|0|FFFFöregående||-1|-1|-1|-1|||0|0||0|0)
Column(63099|TT|0|2014||-1|-1|-1|-1|||0|0||0|0)
Column(63101|Not|0|||-1|-1|-1|-1|||0|0||0|0)
Row(Arial|8|1|0|V|2|1|1|1|R1|se:R|1|1|1|1|1|1|1|1)
Cell(Rad 1|Arial|7|0|1|1|C|1|1|1|1|1|N1|63044)
Cell(1@NyRad2||-1|-1|-1|-1||-1|-1|-1|-1|-1||63079)
Cell(c||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
FieldDef(Nyckel|Värde)
FieldDef(Tom|)
)");
}

TEST_F(RepParserTest, ATemplateWithEveryReaderWordGivesItsEventsInAK3Group) {
    // The same template as in the test before, so a difference between the two dumps comes from
    // the regime alone. A change to the template must be carried into both, line numbers in the
    // headings included.
    group.m_nRegelverk = 3;
    ASSERT_EQ(Parse(kParserTemplate), 1) << Messages();
    EXPECT_EQ(recorder.Dump(), R"(Begin(test.usr)
FormatVersion(4.2)
FileKind(63038||)
RegimeK2()
PageFooter(Sida #SIDA#)
PageHeader(Koncernen)
ContentsHeadings(Innehåll|Sida)
Rub(Förvaltningsberättelse|Förvaltning\nberättelse^^Directors' report|1|1|@Mark|1|KTRE AB|0|Arial|12|1|0|1|V|1|0|1|S0010|2|0|1|0|0|0|K3 namn|K3 titel|1|14)
HelpText(Rubrikens hjälp)
Alt(Förkortad resultaträkning|0|KTRE VILLKOR|1|0|1|2|1|3|0|1|1|0)
HelpText(Alternativets hjälp)
HelpText(Textens hjälp)
BodyText(Text ett^^Text one|Times|10|0|1|1|H|se:Text|1)
Table(0|se:Tupel|Aktuellt)
Column(63040|Post|0|||-1|-1|-1|-1|||0|0||0|0)
Column(63041|Tal\nrad|0|ff||-1|-1|-1|-1|||0|0||0|0)
Column(63042|S|0|||-1|-1|-1|-1|||0|0||0|0)
Column(63043|Belopp^^Amount|25|Aktuellt|Arial|9|1|0|1|H|se:B|1|1|se:E|1|1)
Column(63044|BS|0|Föregående||-1|-1|-1|-1|||0|0||0|0)
Column(63079|T0|0|FFöregående||-1|-1|-1|-1|||0|0||0|0)
Column(63080|T1|0|FFFöregående||-1|-1|-1|-1|||0|0||0|0)
Column(63081|T2|0|FFFFöregående||-1|-1|-1|-1|||0|0||0|0)
Column(63099|TT|0|2014||-1|-1|-1|-1|||0|0||0|0)
Column(63101|Not|0|||-1|-1|-1|-1|||0|0||0|0)
Row(Arial|8|1|0|V|2|1|1|1|R1|se:R|1|1|1|1|1|1|1|1)
Cell(Rad 1|Arial|7|0|1|1|C|1|1|1|1|1|N1|63044)
Cell(1@NyRad2||-1|-1|-1|-1||-1|-1|-1|-1|-1||63079)
Cell(c||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Row(|-1|-1|-1||-1|-1|-1|-1|||0|0|0|0|0|0|0|0)
Cell(K3 rad||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Cell(||-1|-1|-1|-1||-1|-1|-1|-1|-1||-1)
Rub(Not 1||2|0||0|KTRE B|0||-1|-1|-1|-1||-1|-1|-1||-1|1|0|0|0|0|||1|41)
Alt(Nedärvt|1|KTRE|0|0|0|0|0|3|0|0|0|0)
FieldDef(Nyckel|Värde)
FieldDef(Tom|)
)");
}

}  // namespace
