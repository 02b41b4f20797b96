// The heads of import files: the header lines of the shared SIE sample
// files, a folder listed in SIE and in XML mode, the preselection, the
// information line, the head of a sub-group file written by the program's
// own writer, and the date in a file name.
#include <gtest/gtest.h>

#include <sys/time.h>
#include <utime.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "import/sources/SieFileHeader.h"
#include "taggedtext/SieFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "shell/group/GroupFolderOps.h"

namespace {

namespace fs = std::filesystem;

// The folder comes from a macro set by the build. Tests that need other file dates work on the
// copies made by CopySamples(), so the shared samples keep theirs.
std::string SampleFile(const char* name) { return std::string(SAMTRAK_SIE_SAMPLES_DIR) + "/" + name; }

// Gives a file a last-write time at noon of the local day.
void SetFileDay(const std::string& path, int year, int month, int day) {
    // The tm fields count years from 1900 and months from 0. Noon keeps the file on the intended
    // day even if the hour shifts with daylight saving time, which tm_isdst = -1 leaves mktime to
    // work out.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    utimbuf times{when, when};
    // A failed ASSERT leaves only this helper; the calling test goes on with the wrong date on the
    // file.
    ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

// Splits a list line into its columns, in this order: company name, organisation number, years,
// file name, file date, chart of accounts and SIE type. The expected vectors in the tests below
// follow the same order.
std::vector<std::string> Fields(const CString& line) {
    std::vector<std::string> out;
    for (int i = 0; i < kSieHeaderFields; ++i) out.push_back(GetSieHeaderField(line, i).str());
    return out;
}

class SieFileHeaderTest : public ::testing::Test {
protected:
    // The five sample files in a folder of the test's own, each with its own
    // file day.
    CString CopySamples() {
        // The days follow the order of this list, so SIE_exempelfil.se gets the 3rd and typ4.se
        // the 5th, the dates expected in the folder listing.
        int day = 1;
        for (const char* name : {"Exempelbolaget_SIE_110322_B_33.si", "LON_Lonekorning.SI", "SIE_exempelfil.se",
                                 "Sie4.si", "typ4.se"}) {
            fs::copy_file(SampleFile(name), folder.File(name));
            SetFileDay(folder.File(name), 2014, 3, day++);
        }
        // The path ends with '/', so a file name can be appended to it directly.
        return folder.Cp1252();
    }

    TempFolder folder;
    // Collects the message boxes the code under test would show, so a test can check their texts
    // or that there were none.
    CScriptedMessageOutput messages;
};

TEST_F(SieFileHeaderTest, TheHeaderLinesOfTheSampleFiles) {
    struct Case {
        const char* file;
        std::vector<std::string> fields;
    } cases[] = {
        {"typ4.se",
         {"Övningsföretaget AB", "000000-0000", "120101 - 121231 och 110101 - 111231", "typ4.se", "2014-03-05", "",
          "SIE 4"}},
        {"SIE_exempelfil.se",
         {"SBMDEMO Lars", "", "110101 - 111231 och 100101 - 101231", "SIE_exempelfil.se", "2014-03-05", "", "SIE 4"}},
        {"Sie4.si", {"Testföretaget AB", "", "100101 - 101231", "Sie4.si", "2014-03-05", "EUBAS97", "SIE 4"}},
        {"Exempelbolaget_SIE_110322_B_33.si",
         {"Exempelbolaget", "111111-1116", "", "Exempelbolaget_SIE_110322_B_33.si", "2014-03-05", "", "SIE 4"}},
        {"LON_Lonekorning.SI",
         {"Demoföretaget AB", "000000-0000", "", "LON_Lonekorning.SI", "2014-03-05", "", "SIE 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CString line;
        // The displayed name and the day are handed in by the caller, which is why every expected
        // line has the same date whatever the sample file's own time is.
        ASSERT_TRUE(ReadSieTextHeader(SampleFile(c.file).c_str(), c.file, line, CPDate(2014, 3, 5)));
        EXPECT_EQ(Fields(line), c.fields);
        // Seven fields and six tabs, nothing more.
        EXPECT_EQ(std::count(line.view().begin(), line.view().end(), '\t'), 6);
    }
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(SieFileHeaderTest, WhatTheTextReaderTakesFromOtherFiles) {
    // Every #RAR whose end date parses counts, whatever its year number; the
    // last name wins; a file without the records gives "?" and empty fields.
    folder.Write("a.se",
                 "#FNAMN Först\r\n#RAR 0 20140101 20141231\r\n#RAR 5 20090101 20091231\r\n#RAR 1 x 20081231\r\n"
                 "#RAR 2 20070101 inget\r\n#FNAMN Sist\r\n#SIETYP 2\r\n#KPTYP BAS96\r\n#KONTO 1910 Kassa\r\n"
                 "#ORGNR 556000-0001\r\n");
    folder.Write("b.se", "inte alls SIE\r\n");
    struct Case {
        const char* file;
        std::vector<std::string> fields;
    } cases[] = {
        {"a.se", {"Sist", "556000-0001", "140101 - 141231 och 090101 - 091231 och ", "a.se", "", "BAS96", "SIE 2"}},
        {"b.se", {"?", "", "", "b.se", "", "", ""}},
    };
    // In a.se the row "#RAR 1 x 20081231" has a valid end but no valid start: it adds an empty
    // span, so the years end in a bare " och ". The row ending in "inget" adds nothing. #ORGNR is
    // found although it stands after #KONTO, so this reader does not stop at the first account as
    // ReadSieFileHeader does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CString line;
        ASSERT_TRUE(ReadSieTextHeader(folder.File(c.file).c_str(), c.file, line, CPDate()));
        EXPECT_EQ(Fields(line), c.fields);
    }
    // A file that does not open is told and gives no line; an empty path is
    // no file at all.
    CString line = "kvar";
    EXPECT_FALSE(ReadSieTextHeader(folder.File("saknas.se").c_str(), "saknas.se", line, CPDate()));
    // On failure the caller's line is left as it was, unlike the header of ReadSieFileHeader,
    // which is cleared.
    EXPECT_EQ(line, "kvar");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan inte läsa '" + folder.Cp1252() + "saknas.se'.");
    // Refused without a message: the count of boxes below is still the one from the missing file.
    EXPECT_FALSE(ReadSieTextHeader("", "", line, CPDate()));
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(SieFileHeaderTest, AFolderListsItsSeFilesInNameOrder) {
    const CString samples = CopySamples();
    fs::create_directories(folder.Native("katalog.se"));  // a folder is no file
    // True selects SIE mode, which takes the .se files and leaves out the three .si files. Each
    // line ends in '\r', the last one too.
    const CString text = BuildSieFileListText(samples, true);
    EXPECT_EQ(text,
              "SBMDEMO Lars\t\t110101 - 111231 och 100101 - 101231\tSIE_exempelfil.se\t2014-03-03\t\tSIE 4\r"
              "Övningsföretaget AB\t000000-0000\t120101 - 121231 och 110101 - 111231\ttyp4.se\t2014-03-05\t\tSIE 4\r");
    // The folder may be given without its final '/'.
    CString bare = samples;
    bare.Delete(bare.GetLength() - 1);
    EXPECT_EQ(BuildSieFileListText(bare, true), text);
    // Two ended lines give two entries; the final '\r' does not make an empty third.
    EXPECT_EQ(SplitSieFileListText(text).size(), 2u);
    // XML mode takes none of them; a missing folder lists nothing.
    EXPECT_EQ(BuildSieFileListText(samples, false), "");
    // Unlike a single missing file given to ReadSieTextHeader, a missing folder is not told to the
    // user.
    EXPECT_EQ(BuildSieFileListText(samples + "saknas/", true), "");
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(SieFileHeaderTest, TabsAndLineEndsOfAFileNeverMakeFieldsOrLinesOfTheList) {
    // Written by the program's own writer: quoted texts that hold the list's
    // separators.
    {
        CSieFile file;
        ASSERT_TRUE(file.OpenWrite(folder.File("z.se").c_str()));
        // Taken literally, the tabs would give this file another company's number and years and
        // another file's name, and the '\r' would start a new line in the list.
        ASSERT_EQ(file.WriteRecord("FNAMN", "Z AB\t556000-0001\t140101 - 141231\t../y.se\rAndra raden"), 1);
        ASSERT_EQ(file.WriteRecord("ORGNR", "556000-0009 \r556000-0001"), 1);
        ASSERT_EQ(file.WriteRecord("KPTYP", "BAS\t96"), 1);
        // Closed before the folder is read below, so that the whole text is in the file by then.
        file.CloseFile();
    }
    // A real file with the name hidden in the text of z.se; the list must still tie each line to
    // the file it was read from.
    folder.Write("y.se", "#FNAMN Y\r\n");
    SetFileDay(folder.File("z.se"), 2015, 1, 2);
    const std::vector<SieFileListEntry> files = ReadSieFileList(folder.Cp1252(), true);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].fileName, "y.se");
    EXPECT_EQ(files[1].fileName, "z.se");
    // Each separator becomes one space and nothing is collapsed: the space and '\r' in the number
    // give two spaces. The years stay empty because z.se has no #RAR.
    EXPECT_EQ(Fields(files[1].line),
              (std::vector<std::string>{"Z AB 556000-0001 140101 - 141231 ../y.se Andra raden",
                                        "556000-0009  556000-0001", "", "z.se", "2015-01-02", "BAS 96", ""}));
    // An XML file's texts may hold line feeds too.
    folder.Write("x.xml", "<SIE SIEType=\"4&#9;5\"><Company name=\"X&#10;AB&#9;556000-0001\" "
                          "organizationalnumber=\"556000-0002&#10;\"/></SIE>");
    SetFileDay(folder.File("x.xml"), 2015, 1, 2);
    // The XML above writes its separators as character references because a parser turns plain
    // tabs and line feeds in attributes into spaces, while references reach the reader as the real
    // characters.
    const std::vector<SieFileListEntry> xml = ReadSieFileList(folder.Cp1252(), false);
    ASSERT_EQ(xml.size(), 1u);
    EXPECT_EQ(xml[0].fileName, "x.xml");
    EXPECT_EQ(Fields(xml[0].line),
              (std::vector<std::string>{"X AB 556000-0001", "556000-0002 ", "", "x.xml", "2015-01-02", "", "4 5"}));
    const CString text = BuildSieFileListText(folder.Cp1252(), true);
    // The list text is the entries' lines, each followed by '\r', in the same order as
    // ReadSieFileList gives them.
    EXPECT_EQ(text, files[0].line + "\r" + files[1].line + "\r");
    const std::vector<CString> lines = SplitSieFileListText(text);
    ASSERT_EQ(lines.size(), 2u);
    // The years and number searched for exist only inside the name and number columns of z.se,
    // never as whole columns of their own, so nothing may be preselected.
    EXPECT_EQ(FindExpectedSieFileLine(lines, "140101 - 141231", "556000-0001"), -1);
}

TEST_F(SieFileHeaderTest, XmlModeListsOnlyFilesHoldingAnSieElement) {
    // Covers several choices at once. The SIE element may lie below a root; an empty
    // organizationalnumber falls back to id; a Year element counts like FinancialYear; and the
    // year whose end is "fel" is left out.
    folder.Write("export.xml",
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Export><SIE SIEType=\"5\">"
                 "<Company name=\"Moder &amp;amp; Co {AB}\" organizationalnumber=\"\" id=\"556000-0001\"/>"
                 "<Accounting><Accounts chartOfAccountsType=\"EUBAS97\"/><FinancialYears>"
                 "<FinancialYear start=\"2014-01-01\" end=\"2014-12-31\"/><Year start=\"2013-01-01\" end=\"2013-12-31\"/>"
                 "<FinancialYear start=\"2012-01-01\" end=\"fel\"/>"
                 "</FinancialYears></Accounting></SIE></Export>");
    // Here SIE is the root itself, the extension is in capitals, and a filled organizationalnumber
    // wins over the id "x".
    folder.Write("rot.XML",
                 "<SIE SIEType=\"4\"><Company name=\"Dotter\" organizationalnumber=\"556000-0002\" id=\"x\"/></SIE>");
    // Has an SIE element, but an empty one under another root, and is refused: the mere presence
    // of the element is not enough.
    folder.Write("annat.xml", "<Annat><SIE/></Annat>");
    // Not well-formed, so it is passed over without stopping the listing or showing a message.
    folder.Write("trasig.xml", "<SIE><Company");
    folder.Write("text.se", "#FNAMN Text\r\n");
    for (const char* name : {"export.xml", "rot.XML", "annat.xml", "trasig.xml", "text.se"})
        SetFileDay(folder.File(name), 2015, 1, 2);

    const std::vector<CString> lines = SplitSieFileListText(BuildSieFileListText(folder.Cp1252(), false));
    ASSERT_EQ(lines.size(), 2u);
    // Entities left after parsing are decoded once more.
    EXPECT_EQ(Fields(lines[0]), (std::vector<std::string>{"Moder & Co {AB}", "556000-0001",
                                                          "140101 - 141231 och 130101 - 131231", "export.xml",
                                                          "2015-01-02", "EUBAS97", "5"}));
    EXPECT_EQ(Fields(lines[1]),
              (std::vector<std::string>{"Dotter", "556000-0002", "", "rot.XML", "2015-01-02", "", "4"}));

    CString line;
    // The XML reader just returns false for a wrong, broken or missing file. The text reader shows
    // a box for a missing one, so the empty message list at the end of this test is a real
    // difference between them.
    EXPECT_FALSE(ReadSieXmlHeader(folder.File("annat.xml").c_str(), "annat.xml", line, CPDate()));
    EXPECT_FALSE(ReadSieXmlHeader(folder.File("trasig.xml").c_str(), "trasig.xml", line, CPDate()));
    EXPECT_FALSE(ReadSieXmlHeader(folder.File("saknas.xml").c_str(), "saknas.xml", line, CPDate()));
    EXPECT_TRUE(messages.boxes.empty());
}

// The first characters decide before the extension does: "#" means text even in a.xml, and "<"
// means XML even in b.se. Content that starts with neither, or is empty, falls back on the
// extension in any letter case.
TEST_F(SieFileHeaderTest, ReadFileTextSniffsTheKind) {
    struct Case {
        const char* name;
        const char* content;  // null: no file
        bool read;
        bool xml;
    } cases[] = {
        {"a.xml", "#FLAGGA 0", true, false},
        {"b.se", "<SIE/>", true, true},
        {"c.XML", "text", true, true},
        {"d.se", "text", true, false},
        {"e.xml", "", true, true},
        {"f.xml", nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.content) folder.Write(c.name, c.content);
        CString text;
        // Starts as the opposite of what is expected, so the check fails unless the function sets
        // it. That includes f.xml, where reading fails but the kind is still given from the name.
        bool xml = !c.xml;
        EXPECT_EQ(ReadFileText(folder.File(c.name).c_str(), text, xml), c.read);
        EXPECT_EQ(xml, c.xml);
        if (c.read) {
            // Skipped for the missing file, whose content is null and cannot be compared as a
            // string.
            EXPECT_EQ(text, c.content);
        }
    }
}

// Dates may have eight digits, dashes, or six digits, and come out as six digits. If either end
// does not parse, as with month 13, the whole span is empty rather than half filled.
TEST_F(SieFileHeaderTest, YearSpans) {
    struct Case {
        const char* start;
        const char* end;
        const char* expected;
    } cases[] = {
        {"20140101", "20141231", "140101 - 141231"},
        {"2014-07-01", "2015-06-30", "140701 - 150630"},
        {"140101", "141231", "140101 - 141231"},
        {"", "20141231", ""},
        {"20140101", "2014-13-01", ""},
        {"inget", "20141231", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        EXPECT_EQ(FormatYearSpan(c.start, c.end), c.expected);
    }
}

TEST_F(SieFileHeaderTest, TheExpectedLineIsPreselectedOnlyWhenItIsTheOnlyOne) {
    // The same company as aAgain, but with an earlier year as well. Only the first span, before "
    // och ", is compared, so asking for 130101 - 131231 finds nothing here.
    const CString a = "A\t556000-0001\t140101 - 141231 och 130101 - 131231\ta.se\t\t\tSIE 4";
    const CString b = "B\t556000-0002\t140101 - 141231\tb.se\t\t\tSIE 4";
    const CString aAgain = "A\t556000-0001\t140101 - 141231\tc.se\t\t\tSIE 4";
    struct Case {
        const char* name;
        std::vector<CString> lines;
        const char* years;
        const char* orgNr;
        int expected;
    } cases[] = {
        {"the years before \" och \" count", {b, a}, "140101 - 141231", "556000-0001", 1},
        {"letter case does not count", {a, b}, "140101 - 141231", "556000-0002", 1},
        {"two files of the company", {a, b, aAgain}, "140101 - 141231", "556000-0001", -1},
        {"another year", {a, b}, "130101 - 131231", "556000-0001", -1},
        {"no expected years", {a}, "", "556000-0001", -1},
        {"no expected number", {a}, "140101 - 141231", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is an index into the given lines, counted from 0, so {b, a} gives 1 for
        // company A. None and more than one both give -1, which leaves the choice to the user.
        EXPECT_EQ(FindExpectedSieFileLine(c.lines, c.years, c.orgNr), c.expected);
    }
}

TEST_F(SieFileHeaderTest, TheInformationLine) {
    // Takes the seven tab-separated columns and sets them between bold labels; {b:...} is the
    // mark-up of a bold run. Braces from the file become parentheses, so "{b:Falskt}" is shown as
    // "(b:Falskt)".
    EXPECT_EQ(BuildSieInfoLine("Moder AB\t556000-0001\t140101 - 141231\tmoder.se\t2014-03-05\tEUBAS97\tSIE 4"),
              "{b:Information från den inlästa filen:}\n{b:Ftg.namn:} Moder AB {b:Org.nr:} 556000-0001 {b:Räk.år:} "
              "140101 - 141231\n{b:Filnamn:} moder.se {b:Fildatum:} 2014-03-05 {b:Kontoplan:} EUBAS97 {b:Sietyp:} "
              "SIE 4");
    // Without a chart its place stays for the import to fill in; texts of
    // the file can open no run of the mark-up.
    EXPECT_EQ(BuildSieInfoLine("{b:Falskt}\t\t\tx{y}.se\t\t\tSIE 4"),
              "{b:Information från den inlästa filen:}\n{b:Ftg.namn:} (b:Falskt) {b:Org.nr:}  {b:Räk.år:} "
              "\n{b:Filnamn:} x(y).se {b:Fildatum:}  {b:Kontoplan:} %s {b:Sietyp:} SIE 4");
}

TEST_F(SieFileHeaderTest, TheHeadOfASubGroupFileTheProgramWrote) {
    // The writer takes the years from here and the company's number and name from the launch data
    // below; reading the file back must return the same values.
    CSamtrakData group;
    group.m_RakStart.SetDate(2014, 1, 1);
    group.m_RakSlut.SetDate(2014, 12, 31);
    group.m_FgPeriodStart.SetDate(2013, 1, 1);
    group.m_FgRakSlut.SetDate(2013, 12, 31);
    CKHAppData launch;
    launch.m_orgNo = "556677-8899";
    launch.m_name = "Österby Holding AB";
    struct Case {
        const char* name;
        const char* scope;  // "" for none
        bool withType;
        const char* period;
    } cases[] = {
        {"with a scope date", "20140630", true, "20140101-20140630"},
        {"without one: the year's end", "", false, "20140101-20141231"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases write to the same path, so the second also shows that nothing of the first
        // remains in the file.
        const CString path = folder.Cp1252() + "undersamtrak.smk";
        {
            // The writer lives in its own block and is closed there, before ReadSieFileHeader
            // opens the same path.
            CSieFile file(true);
            ASSERT_TRUE(file.OpenWrite(path));
            ASSERT_TRUE(WriteSubGroupExportHeader(file, launch, group));
            // Left out in the second case, where the period must then end with the year:
            // 20140101-20141231 instead of 20140101-20140630.
            if (*c.scope) file.WriteRecord("OMFATTN", c.scope);
            if (c.withType) file.WriteRecord("SIETYP", "4");
            file.WriteRecord("RADID", "EKB4", "Balanserat", "100.00");
            file.WriteRecord("KONTO", "1910", "Kassa");
            // Past the head: never read.
            file.WriteRecord("FNAMN", "Fel AB");
            // If reading went on past the accounts, this type and the name "Fel AB" above it would
            // replace the values of the head, and the checks below would fail.
            file.WriteRecord("SIETYP", "9");
            file.CloseFile();
        }
        CSieFileHeader header;
        header.name = "före";
        ASSERT_EQ(ReadSieFileHeader(path, header), 1);
        EXPECT_EQ(header.orgNr, "556677-8899");
        EXPECT_EQ(header.name, "Österby Holding AB");
        EXPECT_EQ(header.start, CPDate(2014, 1, 1));
        EXPECT_EQ(header.end, CPDate(2014, 12, 31));
        EXPECT_EQ(header.previousStart, CPDate(2013, 1, 1));
        EXPECT_EQ(header.previousEnd, CPDate(2013, 12, 31));
        EXPECT_EQ(header.scopeDate.IsSet(), *c.scope != 0);
        EXPECT_TRUE(header.generated.IsSet());
        EXPECT_EQ(header.period, c.period);
        // Without a #SIETYP record the type is 1, not 0 or unset.
        EXPECT_EQ(header.sieType, c.withType ? 4 : 1);
    }
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(SieFileHeaderTest, ASubGroupFileInCodePage437AndOneThatDoesNotOpen) {
    // Without "#FORMAT ANSI" the texts are read in the SIE files' own code
    // page (0x94 is ö there).
    folder.Write("oem.smk", "#FNAMN \"Br\x94" "derna AB\"\r\n#RAR 0 20140101 20141231\r\n#RAR 1 20150101 20151231\r\n#IB 0 1910 5\r\n");
    // The name in the file is written as two adjacent literals because the "d" after \x94 is
    // itself a hex digit and would otherwise be read as part of the escape.
    CSieFileHeader header;
    ASSERT_EQ(ReadSieFileHeader(folder.Cp1252() + "oem.smk", header), 1);
    EXPECT_EQ(header.name, "Bröderna AB");
    // The row "#RAR 1" is not taken as the previous year, though ReadSieTextHeader lists a year
    // whatever its number is.
    EXPECT_FALSE(header.previousStart.IsSet());
    EXPECT_EQ(header.period, "20140101-20141231");

    // The header is reused on purpose: a failed read must clear what the earlier one left, so the
    // old company cannot be shown for a file that did not open. The type goes back to 1.
    header.name = "kvar";
    EXPECT_EQ(ReadSieFileHeader(folder.Cp1252() + "saknas.smk", header), 0);
    EXPECT_EQ(header.name, "");
    EXPECT_EQ(header.sieType, 1);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan ej läsa '" + folder.Cp1252() + "saknas.smk'.");
}

TEST_F(SieFileHeaderTest, TheDateInAFileName) {
    struct Case {
        const char* path;
        const char* expected;  // "" for none
    } cases[] = {
        {"/sie/Exempelbolaget_SIE_110322_B_33.si", "2011-03-22"},
        {"export_20140630.xml", "2014-06-30"},
        // A run of six characters that parses comes first.
        {"990101 20140630.se", "2099-01-01"},
        {"/mapp.140101/namn utan datum.se", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Only the file name is searched: the 140101 in the folder "mapp.140101" gives no date. In
        // "990101 20140630.se" the six digits come first, and the two-digit year 99 is read as
        // 2099. The first six characters of 20140630 make no date, as the month would be 14.
        const CPDate date = DateFromFileName(c.path);
        // An unset date is turned into an empty string here, so that "no date found" can be
        // written as "" in the table.
        EXPECT_EQ(date.IsSet() ? date.Format(2, '-').str() : std::string(), c.expected);
    }
}

}  // namespace
