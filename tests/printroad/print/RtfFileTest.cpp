/*
 * Drives CPRTFFile through short sequences of operations on a file in a temporary folder and
 * compares the committed bytes with literal RTF. Nearly every writer test goes through one helper
 * that opens a fresh writer, runs a lambda and commits, so no font number, open group or header
 * state carries over between cases. The raw switch is the exception: it belongs to no writer, and
 * a scope object holds it. The font name collection is checked on its own by tables of names and
 * indexes. The last tests make file operations fail and look at the return values and at what is
 * left on disk.
 */
#include "printroad/print/RtfFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "FaultHookGuard.h"
#include "TempFolder.h"
#include "printroad/RtfTestSupport.h"

namespace {

using rtftest::Bytes;

// What the operations write, from a fresh writer to the committed file.
std::string RtfFileBytes(const std::function<void(CPRTFFile&)>& operations) {
    // Declared before the writer, so it is destroyed after it: the folder still exists when the
    // writer's destructor runs.
    TempFolder temp;
    const std::string path = temp.File("ut.rtf");
    CPRTFFile file;
    // EXPECT and not ASSERT, since a fatal assertion only compiles in a function that returns
    // void. After a failed Open the helper therefore runs on, and the byte comparison in the
    // caller fails too.
    EXPECT_TRUE(file.Open(path.c_str()));
    operations(file);
    // The path is read only after Commit, because until then it does not hold the new bytes.
    EXPECT_TRUE(file.Commit());
    return Bytes(path);
}

// Stops just after the bold switch and its blank, so that each case can append its own title, tabs
// and subtitle. The centred stop 4536 is half of the right stop 9072.
const std::string kRtfHeaderText = R"({\header\pard\fs22 \ql\ri0\tqc\tx4536\tqr\tx9072\adjustright\rin0 \b )";

struct RtfOpCase {
    const char* name;
    std::function<void(CPRTFFile&)> operations;
    std::string expected;
};

TEST(RtfFile, EveryOperationWritesItsBytes) {
    // Two rules are easy to miss here. Swedish letters must be one byte each in the literals, as
    // in code page 1252, or ö would not come out as \'f6. WriteText turns a CR LF inside the text
    // into \par and drops one at the very end, so "ett\r\ntvå\r\n" gives a single \par, while a CR
    // or LF outside such a pair is escaped like any other control byte.
    const RtfOpCase cases[] = {
        {"header", [](CPRTFFile& f) { f.WriteRtfHeader(); }, R"({\rtf1\ansi{\fonttbl)"},
        {"font entries numbered from 0",
         [](CPRTFFile& f) {
             // The family word is chosen without regard to case, but the name is written as given:
             // "times NEW roman" gets \froman and keeps its capitals. An empty name still takes a
             // number.
             f.WriteFontEntry("Arial");
             f.WriteFontEntry("times NEW roman");
             f.WriteFontEntry("");
         },
         std::string(R"({\f0\fswiss Arial;})") + "\r\n" + R"({\f1\froman times NEW roman;})" + "\r\n" +
             R"({\f2\fswiss ;})" + "\r\n"},
        {"the header restarts the numbering",
         [](CPRTFFile& f) {
             // Courier New gets \f0 again and not \f1, because WriteRtfHeader sets the counter
             // back.
             f.WriteFontEntry("Arial");
             f.WriteRtfHeader();
             f.WriteFontEntry("Courier New");
         },
         std::string(R"({\f0\fswiss Arial;})") + "\r\n" + R"({\rtf1\ansi{\fonttbl{\f0\fswiss Courier New;})" +
             "\r\n"},
        {"a font name with a brace, a backslash and a Swedish letter is escaped",
         [](CPRTFFile& f) { f.WriteFontEntry("A{b}\\ö"); },
         std::string(R"({\f0\fswiss A\'7bb\'7d\'5c\'f6;})") + "\r\n"},
        {"page set-up: width, height, left, right, top, bottom",
         [](CPRTFFile& f) { f.SetupPage(11906, 16838, 1440, 1441, 1442, 1443); },
         std::string(R"(}\paperw11906\paperh16838\margl1440\margr1442\margt1441\margb1443)") + "\r\n" +
             R"(\sectd \plain )"},
        {"paragraph without space before", [](CPRTFFile& f) { f.BeginParagraph(0); }, R"(\pard )"},
        {"paragraph with space before 1", [](CPRTFFile& f) { f.BeginParagraph(1); }, R"(\pard \sb1 )"},
        {"paragraph with negative space", [](CPRTFFile& f) { f.BeginParagraph(-5); }, R"(\pard )"},
        {"tab stops right, centred, left in one group",
         [](CPRTFFile& f) {
             // The first stop opens the group and the later ones join it; EndParagraph closes it
             // after \par. Alignment 2 gives \tqr, 1 gives \tqc and 0 gives no alignment word,
             // while 3 comes out as \tqr like 2.
             f.AddTabStop(7762, 2, false);
             f.AddTabStop(4513, 1, false);
             f.AddTabStop(100, 0, false);
             f.AddTabStop(200, 3, true);
             f.EndParagraph();
         },
         std::string(R"({\tqr\tx7762\tqc\tx4513\tx100\tqr\tx200 \par })") + "\r\n"},
        {"font groups close each other",
         [](CPRTFFile& f) {
             // Each SetFont closes the group of the one before, so font groups follow each other
             // and never nest here. The last group stays open until EndParagraph, which puts its
             // brace after \par. Sizes are doubled: 12 gives \fs24.
             f.SetFont(2, 12, false, false, false);
             f.SetFont(0, 10, false, false, false);
             f.EndParagraph();
         },
         std::string(R"({\f2\fs24 }{\f0\fs20 \par })") + "\r\n"},
        {"font -1 changes only the attributes",
         [](CPRTFFile& f) {
             // With font -1 neither \f nor \fs is written, so the size 10 leaves no trace. The
             // attribute group ends right after the text, before \par, unlike the group of a
             // numbered font.
             f.SetFont(-1, 10, true, false, true);
             f.WriteText("x");
             f.EndParagraph();
         },
         std::string(R"({\b\ul x}\par )") + "\r\n"},
        {"tab", [](CPRTFFile& f) { f.WriteTab(); }, R"(\tab )"},
        {"paragraph end with nothing open", [](CPRTFFile& f) { f.EndParagraph(); }, "\\par \r\n"},
        {"first page break writes the titled header, later ones page breaks",
         [](CPRTFFile& f) {
             // The texts are only kept until the first NewPage, which writes them in the header;
             // the second NewPage finds the header done and writes \page. In these raw strings \n
             // is a backslash and the letter n, two bytes in the file, and not a line feed.
             f.SetHeaderTexts("Koncern AB", "556000-0000");
             f.NewPage();
             f.NewPage();
         },
         std::string(R"(\sect\sectd \pgnrestart\pgnstarts1)") + kRtfHeaderText +
             R"(Koncern AB \b0 \tab\tab {\field{\*\fldinst PAGE}}\par \n 556000-0000\par})" + "\r\n\r\n" +
             R"(\page )" + "\r\n"},
        {"an empty title has no page field and no section break",
         [](CPRTFFile& f) { f.NewPage(); },
         kRtfHeaderText + R"( \b0 \tab\tab \par \n \par})" + "\r\n"},
        {"the header escapes title and subtitle",
         [](CPRTFFile& f) { f.WriteHeaderFooter("Å{}\\", "x}"); },
         std::string(R"(\sect\sectd \pgnrestart\pgnstarts1)") + kRtfHeaderText +
             R"(\'c5\'7b\'7d\'5c \b0 \tab\tab {\field{\*\fldinst PAGE}}\par \n x\'7d\par})" + "\r\n"},
        {"a header asked for in the font table follows the page set-up",
         [](CPRTFFile& f) {
             // The font table's group is still open when the header is asked for, so the writer
             // holds the header back until SetupPage has closed that group with its first brace.
             // The distinct numbers also show the order of the margins: the fourth argument, 4,
             // lands in \margt and the fifth, 5, in \margr.
             f.WriteRtfHeader();
             f.WriteFontEntry("Arial");
             f.WriteHeaderFooter("", "");
             f.SetupPage(1, 2, 3, 4, 5, 6);
         },
         std::string(R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;})") + "\r\n" +
             R"(}\paperw1\paperh2\margl3\margr5\margt4\margb6)" + "\r\n" + R"(\sectd \plain )" + kRtfHeaderText +
             R"( \b0 \tab\tab \par \n \par})" + "\r\n"},
        {"document end", [](CPRTFFile& f) { f.EndDocument(); }, "}"},
        {"string unchanged", [](CPRTFFile& f) { f.WriteString("{\\x\xe5}"); }, "{\\x\xe5}"},
        {"empty text without attributes", [](CPRTFFile& f) { f.WriteText(""); }, ""},
        {"empty text, bold",
         [](CPRTFFile& f) {
             // With an attribute set, even an empty text writes its group; without one it writes
             // nothing.
             f.SetFont(-1, 10, true, false, false);
             f.WriteText("");
         },
         R"({\b })"},
        {"bold and italic",
         [](CPRTFFile& f) {
             f.SetFont(-1, 10, true, true, false);
             f.WriteText("Not");
         },
         R"({\b\i Not})"},
        {"braces and backslash between letters", [](CPRTFFile& f) { f.WriteText("a{b}c\\d"); },
         R"(a\'7bb\'7dc\'5cd)"},
        {"two lines ended by CR LF", [](CPRTFFile& f) { f.WriteText("ett\r\ntvå\r\n"); },
         std::string(R"(ett\par )") + "\r\n" + R"(tv\'e5)"},
        {"a text of only CR LF", [](CPRTFFile& f) { f.WriteText("\r\n"); }, ""},
        {"lone CR, lone LF, LF CR", [](CPRTFFile& f) { f.WriteText("a\rb\nc\n\rd\r"); },
         R"(a\'0db\'0ac\'0a\'0dd\'0d)"},
    };
    // A mismatch does not stop the loop, so one run names every failing case.
    for (const RtfOpCase& c : cases) EXPECT_EQ(RtfFileBytes(c.operations), c.expected) << c.name;
}

// RTF counts half points: a size is written doubled, held to 1 to 1638
// points first, so that no size an int holds leaves the int range.
TEST(RtfFile, AFontSizeIsHeldToWhatAReaderCanShow) {
    struct Case {
        const char* name;
        int size;
        const char* written;
    };
    // Doubling 2 to the 28th still fits a 32-bit int, so that case tests the upper limit alone.
    // Doubling 2 to the 30th, INT_MAX or INT_MIN would overflow, so those cases pass only if the
    // limit is applied before the doubling. A size of 0 is raised to 1 and gives \fs2.
    const Case cases[] = {
        {"the smallest", 1, R"({\f0\fs2 )"},
        {"the largest", 1638, R"({\f0\fs3276 )"},
        {"one above the largest", 1639, R"({\f0\fs3276 )"},
        {"2 to the 28th", 1 << 28, R"({\f0\fs3276 )"},
        {"2 to the 30th", 1 << 30, R"({\f0\fs3276 )"},
        {"the largest int", INT_MAX, R"({\f0\fs3276 )"},
        {"0", 0, R"({\f0\fs2 )"},
        {"the smallest int", INT_MIN, R"({\f0\fs2 )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected texts have no closing brace because the font group is still open at Commit,
        // which does not close it.
        EXPECT_EQ(RtfFileBytes([&](CPRTFFile& f) { f.SetFont(0, c.size, false, false, false); }), c.written);
    }
}

TEST(RtfFile, FieldCodeWritesNothing) {
    // Needs no writer: the code is returned as a string for the caller to write. WriteString would
    // keep its braces, whereas WriteText would escape them.
    EXPECT_EQ(CPRTFFile::FieldCode("PAGE"), R"({\field{\*\fldinst PAGE}})");
    // Also shows that a writer given no operation commits an empty file.
    EXPECT_EQ(RtfFileBytes([](CPRTFFile& f) { (void)CPRTFFile::FieldCode("PAGE"); }), "");
}

// Every byte value: blank to 'Z' and 'a' to 'z' as they are, every other one
// as "\'" and two lower-case hex digits; under the raw switch all unchanged.
TEST(RtfFile, WriteTextOverAllByteValues) {
    std::string all;
    // The zero byte is put in front separately, and the CString is built with an explicit length,
    // since a plain C string would end at that byte. In rising order LF (10) and CR (13) are never
    // adjacent, so no CR LF pair forms and both must come out escaped.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    all = std::string(1, '\0') + all;
    CString text(all.data(), 256);
    ASSERT_EQ(text.GetLength(), 256);

    std::string expected;
    // The braces and the backslash need no rule of their own: '\\' lies between 'Z' and 'a', and
    // '{' and '}' lie after 'z', so the two ranges already leave them out.
    for (int b = 0; b < 256; ++b) {
        if ((b >= ' ' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            expected += static_cast<char>(b);
        } else {
            // Room for backslash, quote, two digits and the end byte, five in all. The value comes
            // from an int and not from a char, since a negative char would print as ffffffe5
            // instead of e5.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", b);
            expected += hex;
        }
    }
    const std::string escaped = RtfFileBytes([&](CPRTFFile& f) { f.WriteText(text); });
    EXPECT_EQ(escaped, expected);
    // The edges of the copied ranges and the letters of the report.
    for (const char* piece : {" !", "YZ\\'5b", "\\'60ab", "yz\\'7b", "\\'1f ", "\\'7f\\'80", "\\'e5\\'e6",
                              "\\'ff"})
        EXPECT_NE(escaped.find(piece), std::string::npos) << piece;
    // The escaped text holds no plain brace, so the pair added here is the only group the check
    // sees.
    EXPECT_TRUE(rtftest::WellFormedRtf("{" + escaped + "}"));

    const std::string raw = RtfFileBytes([&](CPRTFFile& f) {
        // Ends with the lambda, so the switch is on while WriteText runs but off again before the
        // helper commits.
        CRtfRawTextScope scope;
        f.WriteText(text);
    });
    EXPECT_EQ(raw, all);
    // Attributes still wrap a raw text.
    EXPECT_EQ(RtfFileBytes([](CPRTFFile& f) {
                  CRtfRawTextScope scope;
                  // The italic group is the writer's own and encloses the raw text. The final CR
                  // LF stays, although the escaping mode would drop it.
                  f.SetFont(-1, 10, false, true, false);
                  f.WriteText("{\\b x}\r\n");
              }),
              "{\\i {\\b x}\r\n}");
}

TEST(RtfFile, RawScopesNestAndRestore) {
    EXPECT_FALSE(CRtfRawTextScope::IsRaw());
    {
        CRtfRawTextScope outer;
        EXPECT_TRUE(CRtfRawTextScope::IsRaw());
        {
            CRtfRawTextScope inner;
            EXPECT_TRUE(CRtfRawTextScope::IsRaw());
        }
        // Fails if the inner scope simply turned the switch off at its end: each scope has to put
        // back the value it found.
        EXPECT_TRUE(CRtfRawTextScope::IsRaw());
    }
    EXPECT_FALSE(CRtfRawTextScope::IsRaw());
    EXPECT_EQ(RtfFileBytes([](CPRTFFile& f) { f.WriteText("{"); }), "\\'7b");
}

// ---------------------------------------------------------------------------
// The font collection

TEST(FontNameCollection, IndexOfAsATable) {
    CFontNameCollection fonts;
    // The second spelling "arial" can never be found, since the search ignores case and stops at
    // "Arial" in position 0. Whole names are compared: "Courier" and "Arial " with a blank match
    // nothing and get the default index.
    fonts.SetNames({"Arial", "Times New Roman", "", "Courier New", "arial"});
    const struct {
        const char* name;
        int index;
    } cases[] = {
        {"Arial", 0},  {"ARIAL", 0}, {"times new roman", 1}, {"", 2}, {"Courier New", 3},
        {"Courier", 0}, {"Arial ", 0}, {"Helvetica", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(fonts.IndexOf(c.name), c.index) << c.name;
    // With the default at 0 a miss looks like finding the first name, so it is moved to 3 to tell
    // the two apart.
    fonts.SetDefaultIndex(3);
    EXPECT_EQ(fonts.IndexOf("Helvetica"), 3);

    CFontNameCollection empty;
    // Setting an empty list moves the default to -1, so a search without a hit returns no usable
    // index. This differs from a collection never filled, checked next.
    empty.SetNames({});
    EXPECT_EQ(empty.GetDefaultIndex(), -1);
    EXPECT_EQ(empty.IndexOf("Arial"), -1);
    EXPECT_EQ(empty.IndexOf(""), -1);

    // Before a collection: ten empty names, default 0.
    CFontNameCollection fresh;
    EXPECT_EQ(fresh.GetCount(), 10);
    EXPECT_EQ(fresh.IndexOf(""), 0);
    EXPECT_EQ(fresh.IndexOf("Arial"), 0);
}

TEST(FontNameCollection, GetNameAsATable) {
    CFontNameCollection fonts;
    fonts.SetNames({"Arial", "Times New Roman", "Courier New"});
    CFontNameCollection empty;
    empty.SetNames({});
    CFontNameCollection defaultOutside;
    defaultOutside.SetNames({"Arial", "Times New Roman"});
    // An index past the end is accepted as default. GetName then has nothing to fall back on and
    // returns an empty name for index 2 as well as 7, while valid indexes still work.
    defaultOutside.SetDefaultIndex(7);
    CFontNameCollection defaultSecond;
    defaultSecond.SetNames({"Arial", "Times New Roman"});
    // Index 2 must give the second name here, which shows that the fallback follows the default
    // index and is not fixed to the first name.
    defaultSecond.SetDefaultIndex(1);
    const struct {
        const CFontNameCollection* fonts;
        int index;
        const char* name;
    } cases[] = {
        {&fonts, 0, "Arial"},           {&fonts, 2, "Courier New"},     {&fonts, 3, "Arial"},
        {&fonts, -1, "Arial"},          {&fonts, 1000, "Arial"},        {&empty, 0, ""},
        {&empty, 5, ""},                {&empty, -1, ""},               {&defaultOutside, 7, ""},
        {&defaultOutside, 2, ""},       {&defaultOutside, 1, "Times New Roman"},
        {&defaultSecond, 2, "Times New Roman"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.fonts->GetName(c.index), c.name) << c.index;
}

// On this machine: the three Windows faces whose fonts are installed come
// first, then the installed families in name order, each once.
TEST(FontNameCollection, CollectPutsTheWindowsFacesFirst) {
    CFontNameCollection fonts;
    fonts.Collect();
    // Fatal, because the lines below read positions 0 to 2 and expect at least one installed
    // family after them.
    ASSERT_GT(fonts.GetCount(), 3);
    EXPECT_EQ(fonts.GetDefaultIndex(), 0);
    // scripts/install-deps.sh installs the Liberation fonts.
    EXPECT_EQ(fonts.GetName(0), "Arial");
    EXPECT_EQ(fonts.GetName(1), "Times New Roman");
    EXPECT_EQ(fonts.GetName(2), "Courier New");
    EXPECT_EQ(fonts.IndexOf("Liberation Sans"), fonts.IndexOf("liberation sans"));
    // The equality above would also hold if both spellings were missed, as each would return the
    // default 0. An index above 2 proves a real hit.
    EXPECT_GT(fonts.IndexOf("Liberation Sans"), 2);
    // Starts at 4 so that the first pair compared is 3 and 4; the three leading faces are not in
    // name order. Strictly less also rules out duplicates among the rest.
    for (int i = 4; i < fonts.GetCount(); ++i) {
        EXPECT_LT(fonts.GetName(i - 1).Compare(fonts.GetName(i)), 0) << i;
        EXPECT_FALSE(fonts.GetName(i).IsEmpty());
    }
}

// ---------------------------------------------------------------------------
// Failures

struct RtfFaultCase {
    filesys::Operation operation;
    const char* name;
};

// A write, flush or rename that fails: the operations answer 0 from the
// failure on, Commit answers false, the older file stays byte for byte and
// no private file is left.
TEST(RtfFile, AFailedWriteLeavesTheOldFileWhole) {
    const RtfFaultCase cases[] = {
        {filesys::Operation::kWrite, "write"},
        {filesys::Operation::kFlush, "flush"},
        {filesys::Operation::kRename, "rename"},
    };
    for (const RtfFaultCase& c : cases) {
        TempFolder temp;
        const std::string path = temp.File("gammal.rtf");
        TempFolder::WriteText(path, "gammalt innehåll");
        CPRTFFile file;
        ASSERT_TRUE(file.Open(path.c_str()));
        // Installed after Open, so that opening succeeds and only the later operations meet the
        // fault. A nonzero return is the error the operation reports; 0 lets it through.
        FaultHookGuard guard([&c](filesys::Operation operation, const CString&) {
            return operation == c.operation ? ENOSPC : 0;
        });
        // Long enough for the write to happen inside WriteText, so that the fault already shows in
        // its return value.
        const CString block(std::string(20000, 'x'));
        const int written = file.WriteText(block);
        EXPECT_EQ(written, c.operation == filesys::Operation::kWrite ? 0 : 1) << c.name;
        // A write fault sticks: the single closing brace is refused too. Flush and rename faults
        // do not show before Commit, so both calls still answer 1 for them.
        EXPECT_EQ(file.EndDocument(), c.operation == filesys::Operation::kWrite ? 0 : 1) << c.name;
        EXPECT_FALSE(file.Commit()) << c.name;
        EXPECT_EQ(Bytes(path), "gammalt innehåll") << c.name;
        // Counted while the writer is still alive, so the failed Commit itself must have removed
        // the private file. The one entry left is the old file.
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.Path())) ++entries;
        EXPECT_EQ(entries, 1) << c.name;
    }
}

TEST(RtfFile, AFileThatCannotBeMadeIsRefused) {
    TempFolder temp;
    CPRTFFile file;
    // The folder "saknas" does not exist, and Open must not create it to get its way. The same
    // writer is then refused an empty path, and Commit answers false because nothing was ever
    // opened.
    EXPECT_FALSE(file.Open(temp.File("saknas/ut.rtf").c_str()));
    EXPECT_FALSE(file.Open(""));
    EXPECT_FALSE(file.Commit());
    EXPECT_FALSE(std::filesystem::exists(temp.File("saknas")));
}

// A file of several blocks is the same as the pieces written at once.
TEST(RtfFile, ABigFileIsWrittenWhole) {
    std::string expected;
    const std::string bytes = RtfFileBytes([&expected](CPRTFFile& f) {
        // Each line takes 23 bytes plus the digits of its number, 79890 bytes in all.
        for (int i = 0; i < 3000; ++i) {
            const CString line = "Rad " + std::to_string(i) + " {ett}";
            f.WriteText(line);
            f.EndParagraph();
            expected += "Rad " + std::to_string(i) + " \\'7bett\\'7d\\par \r\n";
        }
    });
    // Compared first, so that a cut file shows up as two numbers before the long texts are
    // printed.
    EXPECT_EQ(bytes.size(), expected.size());
    EXPECT_EQ(bytes, expected);
}

}  // namespace
