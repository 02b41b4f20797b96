/*
 * Checks the reading and writing of text files made of records such as "#KONTO 1910", from single
 * lines in memory up to whole files on disk. The line tests run tables of input and expected
 * result through normalising, quoting, keyword lookup and field splitting. Where one answer can be
 * had two ways, by a call per question or from a prepared CSieKeywordList or CSieFields, both are
 * asked and must agree. The file tests share a temporary folder and one path in it; what they
 * write is closed, or its writer destroyed, before the bytes are read back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>

#include "SilentPipeWriter.h"
#include "TempFolder.h"
#include "Watchdog.h"
#include "taggedtext/SieFile.h"

namespace {

// NormaliseSieLine changes its argument in place; working on a copy lets a table row compare its
// literal input with the result in one expression.
CString Normalised(const char* text) {
    CString line(text);
    NormaliseSieLine(line);
    return line;
}

// GoogleTest builds a new fixture object for every TEST_F, so no test finds the file or link
// another one left at the path.
class SieFileTest : public ::testing::Test {
protected:
    // The order of these three members matters: they are initialised as declared, path needs the
    // folder and file needs path.
    TempFolder dir;
    std::string path = dir.File("test.se");
    CString file = CString(path);

    // The flag must be the one the file was written with, or letters outside ASCII come back as
    // others. The open is checked with EXPECT because ASSERT needs a function returning void;
    // after a failed open ReadLine gives false at once and the result is an empty vector.
    std::vector<CString> ReadAllLines(bool ansi = false) {
        CSieFile sie(ansi);
        EXPECT_TRUE(sie.OpenRead(file));
        std::vector<CString> lines;
        CString line;
        while (sie.ReadLine(line)) lines.push_back(line);
        return lines;
    }
};

}  // namespace

// Outside quotes a run of blanks and tabs becomes one blank, and at the start or end of the line
// it goes altogether; inside quotes nothing changes. Braces protect nothing by themselves: in {1
// "x  y"} the three blanks shrink to one while the two between x and y stay. An escaped quote does
// not close the stretch, so in the row with a\"  b the blanks before b are kept and those before c
// are not.
TEST(SieLine, Normalisation) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"#KONTO   1910\t\"Kassa  och bank\"", "#KONTO 1910 \"Kassa  och bank\""},
        {"  \t #KONTO 1", "#KONTO 1"},
        {" #A", "#A"},
        {"#A \"x\t y\"  \t z  \t", "#A \"x\t y\" z"},
        {"#A \"x   y", "#A \"x   y"},  // an open quote runs to the end of the line
        {"#A \"a\\\"  b\"  c", "#A \"a\\\"  b\" c"},
        {"#A {1   \"x  y\"}   2", "#A {1 \"x  y\"} 2"},
        {"", ""},
        {" \t  ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Normalised(c.in), c.out) << c.in;
}

// The mask has one number per byte, 1 from the opening quote through the closing one, both
// included: a"b"c gives 0 1 1 1 0. Backslashes count differently on the two sides of a quote.
// Inside, they pair off: of three before a quote the first two make a pair and the third escapes
// the quote, so the quote after it closes the stretch. Outside, a quote right after a backslash
// opens nothing, however many stand before it.
TEST(SieLine, QuoteMask) {
    struct Case { const char* text; std::vector<int> mask; };
    const Case cases[] = {
        {"", {}},
        {"a\"b\"c", {0, 1, 1, 1, 0}},
        {"\"a\\\"b\"c", {1, 1, 1, 1, 1, 1, 0}},  // an escaped quote does not end the stretch
        {"\\\\\"x", {0, 0, 0, 0}},              // after two backslashes the quote still counts as escaped
        // Inside quotes an escaped backslash escapes nothing more.
        {"\"a\\\\\"b", {1, 1, 1, 1, 1, 0}},
        {"\"a\\\\\\\"\"b", {1, 1, 1, 1, 1, 1, 1, 0}},
        {"\"ab", {1, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSieQuoteMask(c.text), c.mask) << c.text;
}

// Fields count from 0, the keyword being field 0. The raw form keeps quotes and escapes but
// already lacks the braces of a block; the text form also drops the quotes and undoes the escapes.
// An empty block and a field past the end both give "" in both forms, so these two functions
// cannot tell them apart.
TEST(SieLine, Fields) {
    struct Case { const char* line; int n; const char* raw; const char* text; };
    const Case cases[] = {
        {"#KONTO 1910 \"Kassa  och bank\"", 0, "#KONTO", "#KONTO"},
        {"#KONTO 1910 \"Kassa  och bank\"", 1, "1910", "1910"},
        {"#KONTO 1910 \"Kassa  och bank\"", 2, "\"Kassa  och bank\"", "Kassa  och bank"},
        {"#KONTO 1910 \"Kassa  och bank\"", 3, "", ""},
        {"#TRANS 1910 {1 \"Avd 1\"} 1500.00", 2, "1 \"Avd 1\"", "1 \"Avd 1\""},
        {"#TRANS 1910 {1 \"Avd 1\"} 1500.00", 3, "1500.00", "1500.00"},
        {"#TRANS 1910 {} -100", 2, "", ""},
        {"#TRANS 1910 {} -100", 3, "-100", "-100"},
        {"#X \"a}b\" {1 \"c}d\"} e", 1, "\"a}b\"", "a}b"},
        {"#X \"a}b\" {1 \"c}d\"} e", 2, "1 \"c}d\"", "1 \"c}d\""},
        {"#X \"a}b\" {1 \"c}d\"} e", 3, "e", "e"},
        {"#X {1 2 3", 1, "", ""},   // a block without its end
        {"#X {1 2 3", 2, "", ""},
        {"#FNAMN \"Bolaget \\\"Kvistel\\\" AB\"", 1, "\"Bolaget \\\"Kvistel\\\" AB\"", "Bolaget \"Kvistel\" AB"},
        {"#X \"", 1, "\"", ""},
        {"#X \"\"", 1, "\"\"", ""},
        {"#IB 0 1910 100", 5, "", ""},
        // A brace after a blank inside quotes opens no block.
        {"#KONTO 1 \"Lager {A} nytt\" 5", 2, "\"Lager {A} nytt\"", "Lager {A} nytt"},
        {"#KONTO 1 \"Lager {A} nytt\" 5", 3, "5", "5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetSieField(c.line, ' ', c.n), c.raw) << c.line << " / " << c.n;
        EXPECT_EQ(GetSieFieldText(c.line, c.n), c.text) << c.line << " / " << c.n;
    }
    // The separator inside the quotes does not count, so the fields are a, "b;c" and d, and index
    // 2 is d.
    EXPECT_EQ(GetSieField("a;\"b;c\";d", ';', 2), "d");
}

// The answer is the place in the tab-separated list, counted from 0. A miss is -1, and lines that
// open or close a block have codes of their own, -2 and -3, so a caller must not treat all
// negative results alike. The whole keyword has to match whatever its letter case: KONTOX is too
// long for KONTO and KTY too short for KTYP.
TEST(SieLine, KeywordIndex) {
    const char* list = "KONTO\tKTYP\tIB\tUB";
    struct Case { const char* line; int index; };
    const Case cases[] = {
        {"#KONTO 1910 Kassa", 0}, {"#konto 1910", 0}, {"#Ktyp 1910 T", 1}, {"#UB 0 1910 5", 3},
        {"#KONTOX 1", -1}, {"#", -1}, {"KONTO 1", -1}, {"", -1}, {"#KTY", -1},
        {"{", -2}, {"}", -3}, {"#\"KONTO x\"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSieKeywordIndex(c.line, list), c.index) << c.line;
    // The bytes E5 and C5 are å and Å in code page 1252. The hex escape ends before the r because
    // r is no hex digit; a letter from a to f there would be taken into the escape.
    EXPECT_EQ(GetSieKeywordIndex("#\xE5r", "X\t\xC5R"), 1) << "Swedish letters are folded too";
    EXPECT_EQ(GetSieKeywordIndex("#A", nullptr), -1);
    // Field 0 as a block; a keyword cut to nothing at its blank matches an
    // empty entry, a lone "#" none.
    const char* withEmpty = "A\t\tB";
    // The list has the entries A, an empty one and B, at 0, 1 and 2. From "{# x} 1" field 0 is "#
    // x" without its braces; cut at the blank it leaves nothing after the "#" and so matches entry
    // 1. From "{#b}" the b is left, which folds to B at 2.
    const Case blocks[] = {{"{# x} 1", 1}, {"{#b}", 2}, {"# B", -1}, {"#\" B\"", -1}, {"{#\"B x\"}", -1}};
    for (const Case& c : blocks) EXPECT_EQ(GetSieKeywordIndex(c.line, withEmpty), c.index) << c.line;
    // Keywords longer than the part of a line looked at first, and longer
    // than the room kept for a keyword.
    const std::string longer(40, 'L');
    // The middle entry has 17 letters and the last one 40. The row with an X added must miss, so a
    // comparison that stops after the first letters would show here.
    const std::string longList = "KORT\tSEXTONTECKENLANGT\t" + longer;
    const Case longOnes[] = {{"#SEXTONTECKENLANGT 1 2", 1}, {"#sextonteckenlangt", 1}, {"#SEXTONTECKENLANGTX 1", -1}};
    for (const Case& c : longOnes) EXPECT_EQ(GetSieKeywordIndex(c.line, longList.c_str()), c.index) << c.line;
    EXPECT_EQ(GetSieKeywordIndex(CString(("#" + longer + " 1").c_str()), longList.c_str()), 2);
}

TEST(SieLine, KeywordListsOfEveryLengthAndChange) {
    // Lists of up to and past 64 entries and 512 bytes: every entry is
    // found at its place, a keyword just past the list in none.
    for (const size_t entries : {1u, 63u, 64u, 65u, 200u}) {
        std::string list;
        // The tab goes before every entry but the first, so the list ends without a separator and
        // has exactly the wanted number of entries.
        for (size_t i = 0; i < entries; ++i) list += (i ? "\t" : "") + ("K" + std::to_string(i));
        // Prepared once and asked for all entries, beside the call that gets the bare list every
        // time. The lines spell the keyword with a small k, so folding takes part in each lookup.
        const CSieKeywordList prepared(list.c_str());
        for (size_t i = 0; i < entries; ++i) {
            const CString line(("#k" + std::to_string(i) + " 1").c_str());
            ASSERT_EQ(GetSieKeywordIndex(line, list.c_str()), static_cast<int>(i)) << entries << " / " << i;
            ASSERT_EQ(GetSieKeywordIndex(line, prepared), static_cast<int>(i)) << entries << " / " << i;
        }
        const CString past(("#K" + std::to_string(entries)).c_str());
        EXPECT_EQ(GetSieKeywordIndex(past, list.c_str()), -1) << entries;
        EXPECT_EQ(GetSieKeywordIndex(past, prepared), -1) << entries;
    }
    for (const size_t length : {511u, 512u, 513u}) {
        // A long first entry and "B" last, the list of the given length.
        const std::string list = std::string(length - 4, 'A') + "\tB\tC";
        // The tail of two tabs, B and C takes 4 bytes, so 512 needs 508 letters A in front. This
        // check guards that sum, since the lengths on both sides of 512 are the point of the loop.
        // A lone "#A" must miss although the first entry begins with A.
        ASSERT_EQ(list.size(), length);
        const CSieKeywordList prepared(list.c_str());
        const CString first(("#" + std::string(length - 4, 'a')).c_str());
        EXPECT_EQ(GetSieKeywordIndex("#B 1", list.c_str()), 1) << length;
        EXPECT_EQ(GetSieKeywordIndex("#C", list.c_str()), 2) << length;
        EXPECT_EQ(GetSieKeywordIndex(first, list.c_str()), 0) << length;
        EXPECT_EQ(GetSieKeywordIndex("#A", list.c_str()), -1) << length;
        EXPECT_EQ(GetSieKeywordIndex("#B 1", prepared), 1) << length;
        EXPECT_EQ(GetSieKeywordIndex("#C", prepared), 2) << length;
        EXPECT_EQ(GetSieKeywordIndex(first, prepared), 0) << length;
        EXPECT_EQ(GetSieKeywordIndex("#A", prepared), -1) << length;
    }
    // The first of two equal entries; no list, no keyword.
    EXPECT_EQ(GetSieKeywordIndex("#A", "X\tA\tA"), 1);
    EXPECT_EQ(GetSieKeywordIndex("#A", CSieKeywordList("X\tA\tA")), 1);
    EXPECT_EQ(GetSieKeywordIndex("#A", CSieKeywordList(nullptr)), -1);
    // The codes for braces do not depend on the list, so they come back even when there is none.
    EXPECT_EQ(GetSieKeywordIndex("}", CSieKeywordList(nullptr)), -3);
    // A list changed in its place between two questions is read anew.
    char changing[] = "A\tB\tC";
    EXPECT_EQ(GetSieKeywordIndex("#B", changing), 1);
    // Offsets 2 and 4 hold B and C; swapping them gives A, C, B at the same address and with the
    // same length. An answer remembered by address or length alone would still be 1 instead of 2.
    changing[2] = 'C';
    changing[4] = 'B';
    EXPECT_EQ(GetSieKeywordIndex("#B", changing), 2);
    // Ending the string at offset 3 leaves the entries A and C, so B is gone and C is found at 1.
    changing[3] = '\0';
    EXPECT_EQ(GetSieKeywordIndex("#B", changing), -1);
    EXPECT_EQ(GetSieKeywordIndex("#C", changing), 1);
    // More lists asked in turn than are kept at a time.
    const std::string lists[] = {"A\tB", "B\tA", "C\tB\tA", "A", "B", "X\tY\tA", "A\tA"};
    // Later rounds ask again for lists that may have been dropped in between. Neighbouring lists
    // within a round have different answers for the same line, so one taken for the other shows
    // up.
    for (int round = 0; round < 3; ++round) {
        const int expected[] = {0, 1, 2, 0, -1, 2, 0};
        for (size_t i = 0; i < std::size(lists); ++i)
            EXPECT_EQ(GetSieKeywordIndex("#a 1", lists[i].c_str()), expected[i]) << round << " / " << lists[i];
    }
}

TEST(SieLine, KeywordsOfLongLinesAreFoldedAsOfShortOnes) {
    // Lines of sixteen bytes or more after "#" have their keyword folded in
    // one look; the same keyword on a short line byte by byte: both give
    // the same index, at the edges of a to z, at a keyword of sixteen and
    // seventeen bytes, with a tab and with a letter of the upper half.
    struct FoldRow {
        const char* keyword;
        const char* list;
        int index;
    };
    // The characters ` and { stand just outside a to z, and @ and [ just outside A to Z. A fold
    // that reached one too far would turn `{@[az into @[@[AZ, which the fourth row offers as entry
    // 0; the right answer is entry 1. In the row with a tab the keyword is the whole of tr, tab,
    // ans, which no entry can equal because the tab splits the list.
    const FoldRow rows[] = {
        {"trans", "VER\tTRANS", 1},
        {"TrAnS", "VER\tTRANS", 1},
        {"`{@[az", "`{@[AZ", 0},
        {"`{@[az", "@[@[AZ\t`{@[AZ", 1},
        {"abcdefghijklmnop", "X\tABCDEFGHIJKLMNOP", 1},
        {"abcdefghijklmnopq", "X\tABCDEFGHIJKLMNOPQ", 1},
        {"abcdefghijklmnop", "X\tABCDEFGHIJKLMNOPQ", -1},
        {"tr\tans", "TR\tANS", -1},
        {"\xE5rsskifte", "X\t\xC5RSSKIFTE", 1},
        {"uppg\xE5r", "UPPG\xC5R", 0},
    };
    for (const FoldRow& row : rows) {
        const CSieKeywordList prepared(row.list);
        const std::string shortLine = std::string("#") + row.keyword;
        // The tail adds 33 bytes, so even the five letters of "trans" get well past sixteen. The
        // short lines with keywords of sixteen and seventeen letters reach that length without it.
        const std::string longLine = shortLine + " 1930 {} -1234.56 20240101 \"Hyra\"";
        for (const std::string& text : {shortLine, longLine}) {
            SCOPED_TRACE(text);
            const CString line(text);
            EXPECT_EQ(GetSieKeywordIndex(line, row.list), row.index);
            EXPECT_EQ(GetSieKeywordIndex(line, prepared), row.index);
            // The third way in takes the line as a std::string and must give the same index as the
            // two calls with a CString.
            EXPECT_EQ(prepared.IndexOf(text), row.index);
        }
    }
}

// Quotes are put round a field that is empty or holds a blank, a tab or a quote; only the quote
// inside is escaped. A backslash is no reason for quotes and is not doubled. The empty field has
// to be written as "" because otherwise the fields after it would move up one place.
TEST(SieLine, Quoting) {
    struct Case { const char* field; const char* written; };
    const Case cases[] = {
        {"1910", "1910"},
        {"", "\"\""},
        {"Kassa och bank", "\"Kassa och bank\""},
        {"a\tb", "\"a\tb\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "back\\slash"},
        {"back\\ slash", "\"back\\ slash\""},
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteSieField(c.field), c.written) << c.field;
    CString record("#K");
    // A null field adds nothing, not even a blank, while the empty one below adds a pair of
    // quotes; that is why the record ends with two fields and not three.
    AppendSieField(record, nullptr);
    AppendSieField(record, "a b");
    AppendSieField(record, "");
    EXPECT_EQ(record, "#K \"a b\" \"\"");
}

// WriteRecord gets the keyword without its "#", adds it, and ends the record with CR LF; it
// returns 1 when written and 0 when not. The null in the first record leaves no gap, so the name
// becomes field 2, whereas the empty string in the third holds its place between a and b.
TEST_F(SieFileTest, WritesRecordsByteForByte) {
    {
        CSieFile sie;
        ASSERT_TRUE(sie.OpenWrite(file));
        EXPECT_EQ(sie.WriteRecord("KONTO", "1910", nullptr, "Kassa och bank"), 1);
        EXPECT_EQ(sie.WriteRecord("FNAMN", "Bolaget \"Kvistel\" AB"), 1);
        EXPECT_EQ(sie.WriteRecord("X", "a", "", "b"), 1);
        EXPECT_EQ(sie.WriteRecord("ORT", "G\xF6teborg \xC5\xC4\xD6"), 1);
        EXPECT_EQ(sie.WriteRecord("K", "1", "2", "3", "4", "5", "6", "7"), 1);
        EXPECT_TRUE(sie.CloseFile());
        EXPECT_EQ(sie.WriteRecord("LATE"), 0) << "nothing is written once closed";
    }
    EXPECT_EQ(TempFolder::ReadText(path),
              "#KONTO 1910 \"Kassa och bank\"\r\n"
              "#FNAMN \"Bolaget \\\"Kvistel\\\" AB\"\r\n"
              "#X a \"\" b\r\n"
              "#ORT \"G\x94teborg \x8F\x8E\x99\"\r\n"  // PC8: ö, Å, Ä, Ö
              "#K 1 2 3 4 5 6 7\r\n");
    // Reading with the same default flag turns the PC8 bytes back, so 94 in the file is F6 in
    // memory again.
    const std::vector<CString> lines = ReadAllLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(GetSieFieldText(lines[1], 1), "Bolaget \"Kvistel\" AB");
    EXPECT_EQ(GetSieFieldText(lines[2], 2), "") << "an empty field keeps its place";
    EXPECT_EQ(GetSieFieldText(lines[2], 3), "b");
    EXPECT_EQ(GetSieFieldText(lines[3], 1), "G\xF6teborg \xC5\xC4\xD6");
}

// With true the bytes go to the file as they are in memory. 80 is the euro sign in code page 1252,
// for which PC8 has no code, so a translation on the way would not bring it back.
TEST_F(SieFileTest, OwnFilesStayInCp1252) {
    {
        CSieFile sie(true);
        ASSERT_TRUE(sie.OpenWrite(file));
        EXPECT_EQ(sie.WriteRecord("BOLAG", "1", "\xC5kessons \x80"), 1);
    }
    EXPECT_EQ(TempFolder::ReadText(path), "#BOLAG 1 \"\xC5kessons \x80\"\r\n");
    const std::vector<CString> lines = ReadAllLines(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(GetSieFieldText(lines[0], 2), "\xC5kessons \x80");
}

TEST_F(SieFileTest, ReadingSkipsBlankLinesAndKeepsTheLastOne) {
    // Lines end at LF, with or without a CR before it; a CR alone is part of the text, so
    // "#SLUT\rmitt" stays one line. Lines that are empty or hold just blanks and tabs are passed
    // over, and the last line counts although nothing ends it.
    TempFolder::WriteText(path, "#FLAGGA 0\r\n\r\n   \t\r\n  #KONTO   1910\t\"Kassa\"\r\n{\n\r\n}\r\n#SLUT\rmitt\r\n#UTAN radslut");
    const std::vector<CString> lines = ReadAllLines();
    const std::vector<CString> expected = {"#FLAGGA 0", "#KONTO 1910 \"Kassa\"", "{", "}", "#SLUT\rmitt", "#UTAN radslut"};
    EXPECT_EQ(lines, expected);
}

TEST_F(SieFileTest, OpenFailuresAndKeywordSearch) {
    CSieFile sie;
    EXPECT_FALSE(sie.OpenRead(CString(dir.File("missing.se"))));
    EXPECT_FALSE(sie.IsOpen());
    // A read that fails leaves the string as it was, so a caller has to go by the return value:
    // the old text is still there.
    CString line("unchanged");
    EXPECT_FALSE(sie.ReadLine(line));
    EXPECT_EQ(line, "unchanged");
    // Missing folders are not created on the way; the same object is then without a file and its
    // records give 0.
    EXPECT_FALSE(sie.OpenWrite(CString(dir.File("no/such/folder/x.se"))));
    EXPECT_EQ(sie.WriteRecord("X"), 0);

    TempFolder::WriteText(path, "#FLAGGA 0\r\n#SIETYP 4\r\n");
    // The order in the list need not be that of the file. In the next check SIETYP is in the file
    // but KONTO is not, and the answer is false, so one keyword found somewhere in the file is not
    // enough.
    EXPECT_TRUE(SieFileHasKeyword(file, "SIETYP\tFLAGGA"));
    EXPECT_FALSE(SieFileHasKeyword(file, "KONTO\tSIETYP"));
    EXPECT_FALSE(SieFileHasKeyword(CString(dir.File("missing.se")), "SIETYP"));
}

// Another user of a shared folder put a pipe where a file is read: with no
// writer its open waits, with a writer that sends nothing (another thread
// here) every read waits. Neither may hold the reader; a link to a file is
// read as the file.
TEST_F(SieFileTest, APipeAtTheNameIsRefusedWithoutWaiting) {
    using namespace std::chrono_literals;
    // ASSERT, because without the pipe the name would be missing and the open would fail for that
    // reason, letting the test pass without having tried a pipe.
    ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
    {
        SCOPED_TRACE("no writer");
        // Made before the open and destroyed with the block, so its limit of one second covers
        // this open and not the steps after it.
        const Watchdog watchdog("opening a pipe without a writer", 1000ms);
        CSieFile sie;
        EXPECT_FALSE(sie.OpenRead(file));
        EXPECT_FALSE(sie.IsOpen());
    }
    {
        SCOPED_TRACE("a writer that sends nothing");
        // Declared first and so destroyed last: the pipe keeps its writer for as long as the
        // reader below exists. If the writer could not open, this part would repeat the case
        // above, hence the ASSERT.
        const SilentPipeWriter writer(path);
        ASSERT_TRUE(writer.IsOpen());
        const Watchdog watchdog("reading a pipe whose writer sends nothing", 1000ms);
        CSieFile sie;
        const bool opened = sie.OpenRead(file);
        EXPECT_FALSE(opened);
        CString line;
        // Not run when the pipe is refused. Should an open ever accept it, this read is where the
        // waiting would begin, with the watchdog still running.
        if (opened) (void)sie.ReadLine(line);
    }
    const std::string target = dir.File("riktig.se");
    TempFolder::WriteText(target, "#FLAGGA 0\r\n");
    // The name has to be free first, as create_symlink throws when something is already there.
    // Reading then follows the link, so the refusal above concerns pipes and not whatever is no
    // plain file name.
    std::filesystem::remove(path);
    std::filesystem::create_symlink(target, path);
    EXPECT_EQ(ReadAllLines(), std::vector<CString>{"#FLAGGA 0"});
}

// On Linux /dev/full can be opened but refuses every write as if the disk were full. That the
// record itself returns 0 means the failure is seen during that call and not first at the close.
TEST_F(SieFileTest, WriteFailureIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    CSieFile sie;
    ASSERT_TRUE(sie.OpenWrite("/dev/full"));
    EXPECT_EQ(sie.WriteRecord("KONTO", "1910"), 0);
    EXPECT_TRUE(sie.IsOpen()) << "the file stays open after a failed write";
}

TEST_F(SieFileTest, NewFilesAreNeverWrittenThroughALinkAtTheName) {
    // Another user of a shared folder put a link at the name: to a file of
    // the user's, or to a name where none is yet.
    const std::string victim = dir.File("kostbar.txt");
    TempFolder::WriteText(victim, "orörd");
    struct LinkCase {
        const char* name;
        std::string target;
    } cases[] = {
        {"a link to a file", victim},
        {"a link to no file", dir.File("ny.txt")},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the name itself, not what a link points to. In the first round nothing is
        // there, which is no error; in the second it is the plain file the replacing writer left.
        std::filesystem::remove(path);
        std::filesystem::create_symlink(c.target, path);

        // Beside the name: a private file of its own, the link untouched.
        CSieFile beside(true);
        ASSERT_TRUE(beside.OpenWriteBeside(file));
        // Copied while the file is open, because GetWritePath is empty after CloseFile; a caller
        // who wants to rename or remove the new file must fetch the path before that.
        const std::string made = beside.GetWritePath().str();
        // Only the start of the name is fixed, the dot, the wanted name and a hyphen; what follows
        // is left open here.
        EXPECT_EQ(made.substr(0, dir.File(".test.se-").size()), dir.File(".test.se-"));
        EXPECT_EQ(beside.WriteRecord("BOLAG", "1"), 1);
        EXPECT_TRUE(beside.FlushToDisk());
        EXPECT_TRUE(beside.CloseFile());
        EXPECT_TRUE(beside.GetWritePath().IsEmpty());
        EXPECT_EQ(TempFolder::ReadText(made), "#BOLAG 1\r\n");
        EXPECT_TRUE(std::filesystem::is_symlink(path));
        std::filesystem::remove(made);

        // Taking the name: the link is replaced, its target stays as it was.
        CSieFile replacing(true);
        // The write path is the wanted name from the start. Afterwards the name holds a plain file
        // with the new record, and the link is gone.
        ASSERT_TRUE(replacing.OpenWriteReplacing(file));
        EXPECT_EQ(replacing.GetWritePath(), file);
        EXPECT_EQ(replacing.WriteRecord("BOLAG", "2"), 1);
        EXPECT_TRUE(replacing.FlushToDisk());
        EXPECT_TRUE(replacing.CloseFile());
        EXPECT_FALSE(std::filesystem::is_symlink(path));
        EXPECT_EQ(TempFolder::ReadText(path), "#BOLAG 2\r\n");
        EXPECT_EQ(TempFolder::ReadText(victim), "orörd");
        // Writing through the link that points to nothing would have created this file.
        EXPECT_FALSE(std::filesystem::exists(dir.File("ny.txt")));
    }
    // A folder that takes no file: nothing opens, nothing is left.
    CSieFile none(true);
    EXPECT_FALSE(none.OpenWriteBeside(CString(dir.File("saknas/x.se"))));
    EXPECT_FALSE(none.OpenWriteReplacing(CString(dir.File("saknas/x.se"))));
    EXPECT_FALSE(none.IsOpen());
    EXPECT_TRUE(none.GetWritePath().IsEmpty());
    EXPECT_EQ(none.WriteRecord("X"), 0);
}

// A whole number is read up to the first character that does not fit: -1500.505 gives -1500 and
// 12abc gives 12. Blanks and a plus sign in front are accepted, and values beyond 32 bits stop at
// the largest or smallest one. Amounts are stricter: 12abc is 12 as a number but invalid as an
// amount, and -1500.505 is rounded away from zero to -1500.51.
TEST(SieValues, NumbersAndAmountsOfFields) {
    const CString line("#TRANS 1910 {} -1500.505 \"20141231\" \"1 234.5\" 12abc 99999999999 -99999999999 \"  +7\"");
    struct LongCase { int n; int32_t value; };
    const LongCase longs[] = {{1, 1910}, {3, -1500}, {4, 20141231}, {6, 12}, {7, INT32_MAX}, {8, INT32_MIN}, {9, 7}};
    for (const LongCase& c : longs) {
        const CLong value = GetSieFieldLong(line, c.n);
        EXPECT_EQ(value.GetState(), CLong::kValid) << c.n;
        EXPECT_EQ(static_cast<int32_t>(value), c.value) << c.n;
    }
    // Text without digits counts as a valid 0, while a missing field or an empty block is invalid.
    // Value 0 alone therefore does not say that a number was there; the state has to be asked.
    EXPECT_EQ(GetSieFieldLong("#X abc", 1).GetState(), CLong::kValid);
    EXPECT_EQ(static_cast<int32_t>(GetSieFieldLong("#X abc", 1)), 0);
    EXPECT_EQ(GetSieFieldLong("#IB 0 1910 100", 5).GetState(), CLong::kInvalid);
    EXPECT_EQ(GetSieFieldLong("#X {}", 1).GetState(), CLong::kInvalid);

    struct AmountCase { int n; const char* text; };
    const AmountCase amounts[] = {{1, "1910.00"}, {3, "-1500.51"}};
    for (const AmountCase& c : amounts)
        EXPECT_EQ(GetSieFieldAmount(line, c.n).Format(CNum::kStylePlain, '.', CNum::kCharNone), c.text) << c.n;
    EXPECT_TRUE(GetSieFieldAmount(line, 5).IsInvalid()) << "amounts are never grouped";
    EXPECT_TRUE(GetSieFieldAmount(line, 6).IsInvalid());
    EXPECT_TRUE(GetSieFieldAmount(line, 20).IsInvalid());
}

TEST(SieFields, OneSplitGivesWhatEachFieldAskedAloneGives) {
    // Lines as read (normalised) and as other code may hand them (tabs,
    // double blanks); each row names one field and what it must be, and
    // every field of the line, past its last too, must be what the per-call
    // functions give.
    struct SplitRow {
        const char* line;
        int n;
        SieFieldKind kind;
        const char* text;
    };
    // Field n is f followed by n - 1, up to f19 as field 20, so 21 is the first past the end.
    // Every third one has a quoted part stuck to it: the blank in f18"q r" does not split the
    // field, and the quotes stay in its text because the field does not begin with one.
    const std::string longLine = [] {
        std::string line = "#X";
        for (int i = 0; i < 20; ++i) line += " f" + std::to_string(i) + (i % 3 ? "" : "\"q r\"");
        return line;
    }();
    // The kind tells apart what the text alone cannot: "" is an empty text, {} an empty object
    // list, and a missing field is kNone. Two blanks in a row make an empty field of kind kNone
    // between them, so a\tb is field 2 there. A block without its end is kNone, but an open quote
    // is still text and keeps its quote. After a closing brace the next field starts at once,
    // blank or not: x is field 2.
    const SplitRow rows[] = {
        {"#TRANS 1930 {} -1234.56", 2, SieFieldKind::kObjectList, ""},
        {"#TRANS 1930 {} -1234.56", 3, SieFieldKind::kText, "-1234.56"},
        {"#TRANS 1930 {1 \"Avd 1\" 6 \"P } 2\"} 12.5 20240101 \"Hyra  januari\"", 2, SieFieldKind::kObjectList,
         "1 \"Avd 1\" 6 \"P } 2\""},
        {"#TRANS 1930 {1 \"Avd 1\" 6 \"P } 2\"} 12.5 20240101 \"Hyra  januari\"", 5, SieFieldKind::kText,
         "Hyra  januari"},
        {"#VER A \"\" 20240101 \"Text med \\\"citat\\\"\"", 2, SieFieldKind::kText, ""},
        {"#VER A \"\" 20240101 \"Text med \\\"citat\\\"\"", 4, SieFieldKind::kText, "Text med \"citat\""},
        {"#X \"a\\\\\" b", 1, SieFieldKind::kText, "a\\"},
        {"#X \"a\\\\\" b", 2, SieFieldKind::kText, "b"},
        {"#X \"a\\\"b\" \"c\\\\\\\"d\" e", 2, SieFieldKind::kText, "c\\\"d"},
        {"#X C:\\mapp\\ \"C:\\mapp\"", 1, SieFieldKind::kText, "C:\\mapp\\"},
        {"#X  a\tb", 1, SieFieldKind::kNone, ""},
        {"#X  a\tb", 2, SieFieldKind::kText, "a\tb"},
        {"#TRANS 1930 {}", 3, SieFieldKind::kNone, ""},
        {"#X a ", 2, SieFieldKind::kNone, ""},
        {"#X {1 \"a\" 2", 1, SieFieldKind::kNone, ""},
        {"#X {1 \"}\"}x y", 1, SieFieldKind::kObjectList, "1 \"}\""},
        {"#X {1 \"}\"}x y", 2, SieFieldKind::kText, "x"},
        {"#X \"open text", 1, SieFieldKind::kText, "\"open text"},
        {"#KONTO 1930 \"F\xF6rs\xE4ljning \xC5\"", 2, SieFieldKind::kText, "F\xF6rs\xE4ljning \xC5"},
        {"#X 12x 0012 -7 +8 \" 42\" 99999999999", 6, SieFieldKind::kText, "99999999999"},
        {"#X 1,5 1.005 -0.004 abc 1e3 \"\" -", 4, SieFieldKind::kText, "abc"},
        {"{", 0, SieFieldKind::kNone, ""},
        {"}", 0, SieFieldKind::kText, "}"},
        {"#", 1, SieFieldKind::kNone, ""},
        {longLine.c_str(), 20, SieFieldKind::kText, "f19"},
        {longLine.c_str(), 19, SieFieldKind::kText, "f18\"q r\""},
        {longLine.c_str(), 21, SieFieldKind::kNone, ""},
    };
    for (const SplitRow& row : rows) {
        SCOPED_TRACE(row.line);
        const CString line(row.line);
        const CSieFields fields(line.view());
        EXPECT_EQ(fields.Kind(row.n), row.kind) << row.n;
        EXPECT_EQ(fields.Text(row.n), row.text) << row.n;
        // From -1, before the first field, to 23, past the last of even the longest line, whose
        // final field is 20.
        for (int n = -1; n < 24; ++n) {
            EXPECT_EQ(fields.Kind(n), GetSieFieldKind(line, n)) << n;
            EXPECT_EQ(fields.Text(n), GetSieFieldText(line, n)) << n;
            EXPECT_EQ(fields.Long(n).GetState(), GetSieFieldLong(line, n).GetState()) << n;
            EXPECT_EQ(static_cast<int32_t>(fields.Long(n)), static_cast<int32_t>(GetSieFieldLong(line, n))) << n;
            // State and value are compared directly, so two invalid amounts must agree as well,
            // which a formatted text might hide.
            EXPECT_EQ(fields.Amount(n).m_State, GetSieFieldAmount(line, n).m_State) << n;
            EXPECT_EQ(fields.Amount(n).m_Value, GetSieFieldAmount(line, n).m_Value) << n;
        }
    }
    // The values that differ from their texts, named.
    const CSieFields numbers(std::string_view("#X 12x 0012 -7 +8 \" 42\" 99999999999 \"\""));
    const int32_t expectedNumbers[] = {12, 12, -7, 8, 42, INT32_MAX};
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(static_cast<int32_t>(numbers.Long(n)), expectedNumbers[n - 1]) << n;
    EXPECT_EQ(numbers.Long(7).GetState(), CLong::kInvalid) << "an empty quoted field is no number";
    const CSieFields amounts(std::string_view("#X 1,5 1.005 -0.004 abc 1e3 -"));
    // Point and no grouping are given explicitly, so the expected texts do not depend on regional
    // settings. -0.004 rounds to zero and loses its minus.
    auto text = [](const CNum2& amount) { return amount.Format(CNum::kStylePlain, '.', CNum::kCharNone); };
    EXPECT_EQ(text(amounts.Amount(1)), "1.50") << "a comma in a field without a point";
    EXPECT_EQ(text(amounts.Amount(2)), "1.01") << "a third decimal of 5 rounds up";
    EXPECT_EQ(text(amounts.Amount(3)), "0.00");
    EXPECT_TRUE(amounts.Amount(4).IsInvalid());
    EXPECT_TRUE(amounts.Amount(6).IsInvalid()) << "a minus alone is no amount";
}

TEST(SieFields, TextsWithEscapesStayWhileOthersAreTaken) {
    // Two quoted texts whose escapes are undone: the first view still holds
    // its text when the second was taken, and asking again gives the same.
    const std::string line = "#X \"a\\\"b\" \"c\\\\\\\"d\" \"e\\\\\"";
    // Undoing an escape shortens the text, so such a view cannot simply point into the line:
    // c\\\"d becomes c\"d. The texts need room of their own, and making room for the second and
    // third must not move the first.
    const CSieFields fields(line);
    const std::string_view first = fields.TextView(1);
    const std::string_view second = fields.TextView(2);
    const std::string_view third = fields.TextView(3);
    EXPECT_EQ(first, "a\"b");
    EXPECT_EQ(second, "c\\\"d");
    EXPECT_EQ(third, "e\\");
    EXPECT_EQ(fields.TextView(1), "a\"b");
    EXPECT_EQ(first, "a\"b");
    EXPECT_EQ(line, "#X \"a\\\"b\" \"c\\\\\\\"d\" \"e\\\\\"") << "the line itself is never written";
}

TEST(SieFields, FieldsAsTheyStandAtBlanksAndAtTabs) {
    // A field as it stands keeps its quotes and escapes (a block comes
    // without its braces); with the tab as separator blanks belong to the
    // fields and a tab inside quotes or braces separates nothing, as
    // GetSieField has it: the account lists pasted into the import.
    struct StandRow {
        const char* name;
        const char* line;
        char separator;
        int n;
        const char* field;
        SieFieldKind kind;
    };
    // At tabs the account row splits into 1930, Bank konto, an empty field and -12.50. The empty
    // one keeps its number, so the amount stays in field 3 even when a column is left blank.
    const StandRow rows[] = {
        {"quoted, at blanks", "#VER A \"Hyra \\\"jan\\\"\" 20240101", ' ', 2, "\"Hyra \\\"jan\\\"\"",
         SieFieldKind::kText},
        {"block, at blanks", "#TRANS 1930 {1 \"A\"} 12.5", ' ', 2, "1 \"A\"", SieFieldKind::kObjectList},
        {"after a block, at blanks", "#TRANS 1930 {1 \"A\"} 12.5", ' ', 3, "12.5", SieFieldKind::kText},
        {"past the last, at blanks", "#TRANS 1930", ' ', 2, "", SieFieldKind::kNone},
        {"first, at tabs", "1930\tBank konto\t\t-12.50", '\t', 0, "1930", SieFieldKind::kText},
        {"a blank inside, at tabs", "1930\tBank konto\t\t-12.50", '\t', 1, "Bank konto", SieFieldKind::kText},
        {"empty between two tabs", "1930\tBank konto\t\t-12.50", '\t', 2, "", SieFieldKind::kNone},
        {"last, at tabs", "1930\tBank konto\t\t-12.50", '\t', 3, "-12.50", SieFieldKind::kText},
        {"quoted tab, at tabs", "1\t\"a\tb\"\tc", '\t', 1, "\"a\tb\"", SieFieldKind::kText},
        {"after a quoted tab, at tabs", "1\t\"a\tb\"\tc", '\t', 2, "c", SieFieldKind::kText},
        {"block holding a tab, at tabs", "{x\ty}\tz", '\t', 0, "x\ty", SieFieldKind::kObjectList},
        {"after a block, at tabs", "{x\ty}\tz", '\t', 1, "z", SieFieldKind::kText},
    };
    for (const StandRow& row : rows) {
        SCOPED_TRACE(row.name);
        const CString line(row.line);
        const CSieFields fields(line.view(), row.separator);
        EXPECT_EQ(fields.Field(row.n), std::string_view(row.field));
        EXPECT_EQ(fields.Kind(row.n), row.kind);
        // Compared with GetSieField for the same separator, from before the first field to past
        // the last.
        for (int n = -1; n < 8; ++n) EXPECT_EQ(CString(fields.Field(n)), GetSieField(line, row.separator, n)) << n;
    }
    const CSieFields quoted(std::string_view("1\t\"a\tb\"\tc"), '\t');
    EXPECT_EQ(quoted.Text(1), "a\tb") << "a quoted field's text comes without its quotes";
}

TEST(SieFields, AnotherLineLeavesNothingOfTheOneBefore) {
    // One object split again: a line of many fields (more than are kept
    // beside the object), then shorter ones, then a longer one again.
    std::string many = "#X";
    for (int i = 1; i <= 30; ++i) many += " " + std::to_string(i);
    CSieFields fields;
    fields.Split(many);
    EXPECT_EQ(fields.Text(30), "30");
    EXPECT_EQ(static_cast<int32_t>(fields.Long(13)), 13);
    fields.Split("#Y a");
    EXPECT_EQ(fields.Text(1), "a");
    // All of these held numbers in the line of 30 fields. Number 2 is the first past the end of
    // the new line, and the others lie further out, where a leftover value would still be found if
    // Split did not clear it.
    for (const int n : {2, 11, 12, 13, 30}) {
        EXPECT_EQ(fields.Kind(n), SieFieldKind::kNone) << n;
        EXPECT_EQ(fields.Text(n), "") << n;
        EXPECT_EQ(fields.Long(n).GetState(), CLong::kInvalid) << n;
    }
    fields.Split("#Z \"x\\\"y\" 7");
    EXPECT_EQ(fields.Text(1), "x\"y");
    std::string other = "#W";
    // 25 fields, fewer than the 30 of the first line, so 26 and 30 must be empty although both
    // were filled earlier. Field 1 must also have lost the unescaped text of the line before.
    for (int i = 1; i <= 25; ++i) other += " b" + std::to_string(i);
    fields.Split(other);
    EXPECT_EQ(fields.Text(1), "b1");
    EXPECT_EQ(fields.Text(13), "b13");
    EXPECT_EQ(fields.Text(25), "b25");
    EXPECT_EQ(fields.Kind(26), SieFieldKind::kNone);
    EXPECT_EQ(fields.Kind(30), SieFieldKind::kNone);
}

// Zeros at the end of the decimals are dropped, and the point with them when nothing follows. An
// empty amount becomes an empty text but an invalid one becomes "#", so the two stay
// distinguishable in a file.
TEST(SieValues, AmountAndDateTexts) {
    CNum2 amount;
    amount.Parse("1500.50", '.', CNum::kCharNone);
    EXPECT_EQ(SieAmountText(amount), "1500.5");
    amount.Parse("-2.00", '.', CNum::kCharNone);
    EXPECT_EQ(SieAmountText(amount), "-2");
    CNum6 fine;
    fine.Parse("0.000125", '.', CNum::kCharNone);
    EXPECT_EQ(SieAmountText(fine), "0.000125");
    CNum2E empty;
    EXPECT_EQ(SieAmountText(empty), "");
    CNum2 invalid;
    invalid.SetInvalid();
    EXPECT_EQ(SieAmountText(invalid), "#");

    EXPECT_EQ(FormatTypeValue(CPDate(2014, 12, 31)), "20141231");
    CPDate unset("no date");
    EXPECT_EQ(FormatTypeValue(unset), "");

    const char decimal = CNum::GetDecimalSeparator();
    // Built from the separators CNum reports, as a user would type it: with a blank and a comma it
    // reads 1 234,50. A fixed literal would tie the test to one regional setting; the result has a
    // point in any case.
    const CString typed = CString("1") + CString(CNum::GetThousandsSeparator(), 1) + "234" + CString(decimal, 1) + "50";
    EXPECT_EQ(NormaliseSieAmount(typed), "1234.5");
    EXPECT_EQ(NormaliseSieAmount("-7"), "-7");
    EXPECT_EQ(NormaliseSieAmount(""), "");
    EXPECT_EQ(NormaliseSieDate("2014-12-31"), "20141231");
    EXPECT_EQ(NormaliseSieDate("20150101"), "20150101");
    EXPECT_EQ(NormaliseSieDate("inget datum"), "");
    EXPECT_EQ(NormaliseSieDate(nullptr), "");
}

TEST_F(SieFileTest, AmountsAndDatesRoundTrip) {
    CNum2 amount;
    amount.Parse("-12345.60", '.', CNum::kCharNone);
    {
        CSieFile sie;
        ASSERT_TRUE(sie.OpenWrite(file));
        // The empty object list is written as {} and not as "", and it holds field 2, so the
        // amount is found in field 3 and the date in field 4 when the line is read back.
        const SieField fields[] = {{"1910"},
                                   {"", SieFieldKind::kObjectList},
                                   {SieAmountText(amount)},
                                   {FormatTypeValue(CPDate(2014, 6, 30))}};
        ASSERT_EQ(sie.WriteRecord("TRANS", fields), 1);
    }
    EXPECT_EQ(TempFolder::ReadText(path), "#TRANS 1910 {} -12345.6 20140630\r\n");
    const std::vector<CString> lines = ReadAllLines();
    ASSERT_EQ(lines.size(), 1u);
    // Compared by value, since the text has changed on the way: -12345.60 is in the file as
    // -12345.6.
    EXPECT_EQ(GetSieFieldAmount(lines[0], 3).Compare(amount), 0);
    EXPECT_EQ(static_cast<int32_t>(GetSieFieldLong(lines[0], 4)), 20140630);
}
