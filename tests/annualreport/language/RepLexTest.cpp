// The lexer of the report language: every reserved word with its kind and
// number, the scanning of quoted values and text blocks, line ends of every
// kind, and the two lexer errors byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annualreport/language/RepLangTestSupport.h"
#include "platform/File.h"

namespace {

using namespace reporttest;
using namespace replangtest;

// Feeds small inputs to the lexer and compares what comes back, token by token, with written-out
// lists. Tokens runs a lexer over a memory source and turns each token into one short string until
// CRepEndOfToken is thrown, so a whole run can be compared as a vector of strings. The word table
// drives one test over the reserved words, and hand-made inputs cover values, text blocks and line
// ends. Errors do not show in the token list but in messages.boxes, which Tokens does not clear. A
// test that runs several inputs must therefore clear the boxes between them or check them once at
// the end.
class RepLexTest : public ReportTest {
protected:
    // Every token of the input as "kind number <text> @line" (the number
    // only when it has one, the text only when it has one), then "END".
    std::vector<std::string> Tokens(std::string_view input) {
        CRepNullBuilder nothing;
        CRepLex lex(nothing);
        CRepMemorySource source(input, "t");
        lex.SetSource(source);
        std::vector<std::string> tokens;
        try {
            // The end is told by an exception, so the loop itself has no test for it. The bound
            // keeps a lexer that never reaches its end from hanging the test: after 1000 tokens
            // the list comes back without the END entry that the expected lists close with.
            for (int guard = 0; guard < 1000; ++guard) {
                const CRepToken& token = lex.GetToken();
                std::string text = std::to_string(token.GetKind());
                if (token.HasNumber()) text += " " + std::to_string(token.GetNumber());
                // An empty value still counts as text and comes out as <>, so "25 <> @1" can be
                // told from a token without text, such as "7 @1".
                if (token.HasText()) text += " <" + token.GetText().str() + ">";
                text += " @" + std::to_string(token.GetLine());
                tokens.push_back(text);
            }
        } catch (const CRepEndOfToken& end) {
            tokens.push_back("END " + std::to_string(end.m_nCode));
        }
        return tokens;
    }
    using V = std::vector<std::string>;
};

// One row of the word table. CRepLangDb::GetWord is asked with id, while kind and number are what
// the token carries: \TEXT has id 63020 but gives kind 22 with number 63040. textBlock marks a
// word whose value is free text up to \TEXTSLUT instead of a quoted string, which decides the
// input the test builds for it.
struct LexWordCase {
    unsigned id;
    const char* word;
    int kind;    // -1 for the four marks
    int number;  // -1 without a number
    bool textBlock;
};

// The table as the files use it.
constexpr LexWordCase kLexWords[] = {
    {63001, "FORMATVERSION", 1, -1, false}, {63002, "MALLFIL", 2, -1, false},
    {63003, "DATAFIL", 3, -1, false},       {63004, "SIDFOT", 5, -1, true},
    {63005, "FÖRSIDA", 18, -1, false},      {63006, "ALLMTEXT", 16, -1, false},
    {63007, "FÖRETAGSTEXT", 17, -1, false}, {63008, "ORGNRTEXT", 20, -1, false},
    {63009, "TITELTEXT", 21, -1, false},    {63010, "INHTEXT", 19, -1, false},
    {63011, "K2BOKSLUT", 68, -1, false},    {63013, "ALT", 8, -1, false},
    {63014, "BRÖDTEXT", 10, -1, true},      {63015, "HJÄLPTEXT", 11, -1, true},
    {63016, "TABELL", 12, -1, false},       {63017, "KOLUMN", 13, -1, false},
    {63018, "ALT*", 9, -1, false},          {63019, "RAD", 14, -1, false},
    {63020, "TEXT", 22, 63040, false},      {63021, "TAL", 22, 63041, false},
    {63022, "TALSUMMA", 22, 63042, false},  {63023, "BELOPP", 22, 63043, false},
    {63024, "BELOPPSUMMA", 22, 63044, false}, {63025, "FÄLTDEF", 15, -1, false},
    {63026, "\"", -1, -1, false},           {63027, "TEXTSLUT", -1, -1, false},
    {63028, "\\", -1, -1, false},           {63029, "\r\n", -1, -1, false},
    {63030, "NOTDEF", 6, -1, false},        {63031, "RUB1", 23, 1, false},
    {63032, "RUB2", 23, 2, false},          {63033, "RUB3", 23, 3, false},
    {63034, "RUB4", 23, 4, false},          {63035, "RUB5", 23, 5, false},
    {63036, "SIDRUBRIK", 4, -1, true},      {63053, "FF", 7, -1, false},
    {63063, "DEFAULT", 26, -1, false},      {63064, "INGENLINJE", 27, -1, false},
    {63065, "TYPSNITT", 28, -1, false},     {63066, "STORLEK", 29, -1, false},
    {63067, "FET", 30, -1, false},          {63068, "KURSIV", 31, -1, false},
    {63069, "UNDERSTRUKEN", 32, -1, false}, {63070, "TTEXTPLACERING", 33, -1, false},
    {63071, "RRADAVSTÅND", 34, -1, false},  {63072, "INGÅREJISUMMA", 35, -1, false},
    {63073, "DELRUBRIK", 36, -1, false},    {63074, "STÄMAVNOT", 37, -1, false},
    {63075, "FGSTÄMAVNOT", 38, -1, false},  {63076, "TAL0", 22, 63079, false},
    {63077, "TAL1", 22, 63080, false},      {63078, "TAL2", 22, 63081, false},
    {63082, "KKOLUMNBREDD", 39, -1, false}, {63083, "INAKTIV", 40, -1, false},
    {63084, "VISASIDHUVUD", 41, -1, false}, {63085, "VISASIDNUM", 42, -1, false},
    {63086, "PÅBÖRJASIDNUM", 43, -1, false}, {63087, "SAMTRAKSTÄMAVNOT", 53, -1, false},
    {63088, "SAMTRAKFGSTÄMAVNOT", 54, -1, false}, {63089, "NYSUMMA", 44, -1, false},
    {63090, "CELLAVRUNDDIFF", 45, -1, false}, {63091, "SKRIVUTHEADER", 47, -1, false},
    {63092, "ARINFO", 48, -1, false},       {63093, "DOCID", 49, -1, false},
    {63095, "KOPPLINGSREF", 50, -1, false}, {63096, "KOPPLINGSRADREF", 46, -1, false},
    {63097, "KOPPLINGALTIX", 51, -1, false}, {63098, "KOPPLINGRADNIVA", 52, -1, false},
    {63100, "TALTEXT", 22, 63099, false},   {63102, "NOTREF", 22, 63101, false},
    {63103, "STATUS", 55, -1, false},       {63104, "XBRLALT", 56, -1, false},
    {63105, "XBRLTAX", 57, -1, false},      {63106, "XBRLNOEXPORT", 58, -1, false},
    {63107, "XBRLTUPLE", 59, -1, false},    {63108, "XBRLINSTANT", 60, -1, false},
    {63109, "XBRLCREDIT", 61, -1, false},   {63110, "VERSIONALT", 62, -1, false},
    {63111, "XBRLTEXT", 63, -1, false},     {63112, "XBRLPROCENT", 64, -1, false},
    {63113, "XBRLANDELAR", 65, -1, false},  {63114, "XBRLTECKENVÄND", 66, -1, false},
    {63115, "XBRLINGÅENDE", 67, -1, false}, {63116, "K2ALT", 69, -1, false},
    {63117, "K2NODEFAULT", 70, -1, false},  {63118, "K2DEFAULT", 71, -1, false},
    {63119, "K2OBLIG", 72, -1, false},      {63120, "K2LOCKED", 73, -1, false},
    {63121, "K2ROWSLOCKED", 74, -1, false}, {63122, "K2RUB", 75, -1, false},
    {63123, "K2ONLY", 76, -1, false},       {63124, "XBRLKOLUMNELEMENTNAME", 77, -1, false},
    {63125, "XBRLPERIOD", 78, -1, false},   {63126, "K1BOKSLUT", 80, -1, false},
    {63127, "K3BOKSLUT", 79, -1, false},    {63128, "K3ALT", 81, -1, false},
    {63129, "K3NODEFAULT", 82, -1, false},  {63130, "K3DEFAULT", 83, -1, false},
    {63131, "K3ONLY", 84, -1, false},       {63132, "K3RUB", 85, -1, false},
    {63133, "K3RADONLY", 86, -1, false},
};

TEST_F(RepLexTest, EveryReservedWordHasItsTextKindAndNumber) {
    // Ties the table to the language's own word count: a word added without a row here, or a row
    // without a word, stops the test before any row is tried.
    ASSERT_EQ(std::size(kLexWords), static_cast<size_t>(kRepWordCount));
    CRepLangDb words;
    for (const LexWordCase& c : kLexWords) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(words.GetWord(c.id).str(), c.word);
        if (c.kind < 0) continue;
        // Read from a file: the word after a backslash, and a value after
        // it so that a text block has its end.
        const std::string input = std::string("\\") + c.word + (c.textBlock ? " x\\TEXTSLUT" : " \"v\"");
        // \RUB1 is read as \RUB1 "v" and must give "23 1 @1", "25 <v> @1", "END 0". \SIDFOT is
        // read as \SIDFOT x\TEXTSLUT and must give "5 @1", "24 <x> @1", "END 0".
        const V tokens = Tokens(input);
        const std::string head = std::to_string(c.kind) + (c.number >= 0 ? " " + std::to_string(c.number) : "");
        // The word, its value and the end make three entries. With fewer, the two lines below
        // could index past the list, hence ASSERT and not EXPECT.
        ASSERT_GE(tokens.size(), 3u) << input;
        EXPECT_EQ(tokens[0], head + " @1");
        EXPECT_EQ(tokens[1], c.textBlock ? "24 <x> @1" : "25 <v> @1");
    }
    // The words are matched byte for byte: letter case counts.
    EXPECT_EQ(Tokens("\\rub1 \"x\"").front(), "END 0");
}

// The input is a C string and reaches Tokens as a string_view that ends at the first zero byte, so
// a case with a zero byte in its input would need another type here.
struct LexCase {
    const char* name;
    const char* input;
    std::vector<std::string> tokens;
};

TEST_F(RepLexTest, ScansValuesTextBlocksAndLineEnds) {
    // In the case of the escapes, a line end followed by \e gives CR LF, by \r a lone CR and by \n
    // a lone LF. With \b, \c and \a it gives byte 0x01 followed by a backslash, ^ or @. A 0x01 in
    // the input is doubled, which keeps it apart from these pairs. That case's literal is split
    // after \x01, since the b would otherwise be taken as a further hex digit.
    const LexCase cases[] = {
        {"a word and a value", "\\FORMATVERSION \"1\"", {"1 @1", "25 <1> @1", "END 0"}},
        {"an escaped quote", "\"a\\\"b\"", {"25 <a\"b> @1", "END 0"}},
        {"the saver's form of a backslash before a quote", "\"a\\\\\"b\"", {"25 <a\\\"b> @1", "END 0"}},
        // A line end inside a value (an older file's multi-line value) is
        // its line break; with a backslash and a letter after it, one of the
        // saver's escapes.
        {"a value over two lines keeps its line break", "\"ab\r\ncd\"", {"25 <ab\r\ncd> @2", "END 0"}},
        {"a value over a lone line feed", "\"ab\ncd\"", {"25 <ab\r\ncd> @2", "END 0"}},
        {"a value over a lone carriage return", "\"ab\rcd\"", {"25 <ab\r\ncd> @2", "END 0"}},
        {"a line end and a backslash that is no escape", "\"ab\r\n\\tcd\"", {"25 <ab\r\n\\tcd> @2", "END 0"}},
        {"the escapes", "\"a\r\n\\eb\r\n\\rc\r\n\\nd\r\n\\be\r\n\\cf\r\n\\ag\"",
         {"25 <a\r\nb\rc\nd\x01\\e\x01^f\x01@g> @7", "END 0"}},
        {"a byte 0x01 stands for itself", "\"a\x01" "b\"", {"25 <a\x01\x01" "b> @1", "END 0"}},
        {"an empty value", "\"\"", {"25 <> @1", "END 0"}},
        {"a text block on its own lines", "\\BRÖDTEXT\r\nHej\r\n\\TEXTSLUT", {"10 @1", "24 <Hej> @3", "END 0"}},
        {"a text block after one blank", "\\BRÖDTEXT Hej\\TEXTSLUT", {"10 @1", "24 <Hej> @1", "END 0"}},
        {"a text block after two blanks keeps one", "\\BRÖDTEXT  Hej\\TEXTSLUT", {"10 @1", "24 < Hej> @1", "END 0"}},
        {"a text block beginning with a line end keeps it", "\\BRÖDTEXT\r\n\r\nHej\r\n\\TEXTSLUT",
         {"10 @1", "24 <\r\nHej> @4", "END 0"}},
        {"an escaped end marker stays in the text", "\\BRÖDTEXT\r\nA\\\\TEXTSLUT B\r\n\\TEXTSLUT",
         {"10 @1", "24 <A\\TEXTSLUT B> @3", "END 0"}},
        {"a text block loses its trailing white space", "\\HJÄLPTEXT\r\nA \t\r\n\r\n\\TEXTSLUT",
         {"11 @1", "24 <A> @4", "END 0"}},
        {"a text block keeps a quote and a backslash", "\\SIDFOT\r\na\"b\\c\r\n\\TEXTSLUT",
         {"5 @1", "24 <a\"b\\c> @3", "END 0"}},
        {"the longest word wins", "\\ALT*\"x\" \\ALT \"y\"", {"9 @1", "25 <x> @1", "8 @1", "25 <y> @1", "END 0"}},
        {"the characters after a word are not looked at", "\\RUB1\"x\"", {"23 1 @1", "25 <x> @1", "END 0"}},
        {"bytes from 0x80 up and punctuation are skipped", "\x80\xff,;\t\\FF", {"7 @1", "END 0"}},
        {"an empty input ends at once", "", {"END 0"}},
        {"blank lines only", "\r\n\r\n  \n", {"END 0"}},
        {"lines end in all three ways", "\\FF\r\n\\FF\n\\FF\r\\FF", {"7 @1", "7 @2", "7 @3", "7 @4", "END 0"}},
        {"a value never closed is lost", "\\FF \"abc", {"7 @1", "END 0"}},
        {"a text block never closed is lost", "\\BRÖDTEXT\r\nabc", {"10 @1", "END 0"}},
    };
    for (const LexCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tokens(c.input), c.tokens);
    }
    // Looked at once for the whole table, as the boxes pile up from case to case. Skipped bytes, a
    // value never closed and a text block never closed are all silent in the lexer; telling the
    // user about a cut-off file is left to the parser.
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(RepLexTest, HandsBackTheLastTokenOnce) {
    CRepNullBuilder nothing;
    CRepLex lex(nothing);
    CRepMemorySource source("\\FF \\RAD", "t");
    lex.SetSource(source);
    EXPECT_EQ(lex.GetToken().GetKind(), kRepTokFF);
    // Only the token just handed out is given back: the next call returns \FF again, and the call
    // after that goes on to \RAD instead of repeating \FF once more.
    lex.UngetToken();
    EXPECT_EQ(lex.GetToken().GetKind(), kRepTokFF);
    EXPECT_EQ(lex.GetToken().GetKind(), kRepTokRad);
    EXPECT_THROW(lex.GetToken(), CRepEndOfToken);
}

constexpr const char* kLexErrorA =
    "Första tecknet förväntades vara början på en sträng,\" ,\n eller början på ett reserverat ord, \\.\n";
constexpr const char* kLexErrorB = "Ett reserverat ord förväntades efter '\\', men fanns ej:\n";

TEST_F(RepLexTest, ALetterBetweenTokensIsErrorAAndEndsTheInput) {
    EXPECT_EQ(Tokens("\\FF\r\nabc \\RAD"), (V{"7 @1", "END 0"}));
    ASSERT_EQ(messages.boxes.size(), 1u);
    // The pending input is shown from the offending letter on. It ends in CR LF although the input
    // has no line end after \RAD, while the message's own lines end in a bare LF.
    EXPECT_EQ(messages.boxes[0].text.str(),
              std::string("Syntax fel i data eller mall fil, på rad 2\n") + kLexErrorA + "Inbuffer: <abc \\RAD\r\n>\n");
    EXPECT_EQ(messages.boxes[0].captions.str(), "OK");
}

// The first message is raised after the backslash, at QQQ. The lexer then goes on scanning at the
// same place and meets Q as a letter between tokens, which gives the second message and the end.
// Both messages therefore show the same pending input, without the backslash.
TEST_F(RepLexTest, AnUnknownWordIsErrorBThenErrorAAtItsFirstLetter) {
    EXPECT_EQ(Tokens("\\QQQ \"x\""), (V{"END 0"}));
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].text.str(),
              std::string("Syntax fel i data eller mall fil, på rad 1\n") + kLexErrorB + "Inbuffer: <QQQ \"x\"\r\n>\n");
    EXPECT_EQ(messages.boxes[1].text.str(),
              std::string("Syntax fel i data eller mall fil, på rad 1\n") + kLexErrorA + "Inbuffer: <QQQ \"x\"\r\n>\n");
}

// Here a blank follows the backslash. It is skipped like any blank between tokens, so there is no
// second error and the value is still read.
TEST_F(RepLexTest, AnUnknownWordBeforeAValueIsSkipped) {
    EXPECT_EQ(Tokens("\\ \"x\""), (V{"25 <x> @1", "END 0"}));
    ASSERT_EQ(messages.boxes.size(), 1u);
}

TEST_F(RepLexTest, TheErrorShowsTheFirst150CharactersOfThePendingInput) {
    struct CutCase {
        size_t length;  // of the line, without its line end
        std::string shown;
    };
    const std::string letters(200, 'z');
    // The line end counts among the 150 characters. A line of 148 letters just fits with its CR
    // LF; with 149 the cut falls between CR and LF and only the CR is shown; from 150 on no line
    // end is seen.
    const CutCase cases[] = {
        {147, letters.substr(0, 147) + "\r\n"},
        {148, letters.substr(0, 148) + "\r\n"},
        {149, letters.substr(0, 149) + "\r"},
        {150, letters.substr(0, 150)},
        {200, letters.substr(0, 150)},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.length);
        // Tokens leaves old messages in place, so without this the count of one would fail from
        // the second length on.
        messages.boxes.clear();
        (void)Tokens(letters.substr(0, c.length));
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text.str(),
                  std::string("Syntax fel i data eller mall fil, på rad 1\n") + kLexErrorA + "Inbuffer: <" + c.shown +
                      ">\n");
    }
}

TEST_F(RepLexTest, ReadsAFileInPiecesAsItReadsMemory) {
    // A value and a line end that straddle the file source's pieces.
    std::string input = "\\FF \"" + std::string(64 * 1024 - 5, 'a') + "\"\r";
    input += "\n\\RAD";
    const V fromMemory = Tokens(input);
    ASSERT_EQ(fromMemory.size(), 4u);
    EXPECT_EQ(fromMemory[2], "14 @2");

    const std::string path = folder.File("pieces.usr");
    {
        CFile out;
        // Binary mode here and at the reading below, so that the CR LF reaches the lexer byte for
        // byte.
        ASSERT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        out.Write(input.data(), static_cast<unsigned>(input.size()));
        out.Close();
    }
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    CRepFileSource source(file);
    // The source is named after the file alone, without its folder.
    EXPECT_EQ(source.GetName().str(), "pieces.usr");
    CRepNullBuilder nothing;
    CRepLex lex(nothing);
    lex.SetSource(source);
    V fromFile;
    try {
        // CRepEndOfToken is the only way out of this loop, and its catch is empty because the end
        // is the expected outcome. The list therefore has three entries where the one from memory
        // has four.
        for (;;) {
            const CRepToken& token = lex.GetToken();
            fromFile.push_back(std::to_string(token.GetKind()) + " @" + std::to_string(token.GetLine()));
        }
    } catch (const CRepEndOfToken&) {
    }
    EXPECT_EQ(fromFile, (V{"7 @1", "25 @1", "14 @2"}));
}

}  // namespace
