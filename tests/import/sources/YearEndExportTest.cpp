// The sibling year-end program's export file: a fixture export of two
// years read into a company (accounts, seven-field mapping entries,
// balances, rounding intervals, note references), the misspelt year
// element, the choice of the year, the unit and number comparisons, and
// every check of the whole read with its messages and results.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EncodedXml.h"
#include "Watchdog.h"
#include "import/ImportTestSupport.h"
#include "import/sources/YearEndExport.h"
#include "model/company/ArRef.h"
#include "model/services/BalanceServices.h"

namespace {

using namespace importtest;

// Gives the bytes of the fixture export as they stand on disk. They are Windows-1252 with
// ISO-8859-1 named in the declaration, so a test that wants another encoding has to convert them
// first, as YearEndInEncoding does.
std::string FixtureText() {
    return TempFolder::ReadText(std::string(SAMTRAK_TEST_DATA_DIR) + "/yearend/BSLCOMXMLExport.xml");
}

// Applies the pairs in the order given, so a later pair also sees what an earlier one wrote. The
// search goes on after the inserted text, which keeps a replacement that contains its own search
// text from being replaced again. The search text must not be empty, since an empty one is found
// at any position and the loop would not end. A text that does not occur changes nothing.
std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& changes) {
    for (const auto& [from, to] : changes) {
        for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
            text.replace(pos, from.size(), to);
    }
    return text;
}

// Puts the store in one line of text, so that one comparison covers the unit, the mark, the number
// of rows and their order. The part before the first semicolon is unit/mark; an empty field leaves
// nothing between its separators, as in "S1002|Tjänster|100000||Not 1 Nettoomsättning", where the
// second amount is empty.
std::string Describe(const CArRefHanterare& store) {
    std::string out = store.m_strEnhet.str() + "/" + store.m_strEMark.str();
    for (int i = 0; i < store.GetCount(); ++i) {
        const CArRef& r = store.GetAt(i);
        out += "; " + r.m_strName.str() + "|" + r.m_strText.str() + "|" + modeltest::StoredText(r.m_Amount) + "|" +
               modeltest::StoredText(r.m_SecondAmount) + "|" + r.m_strSecondText.str();
    }
    return out;
}

// Sets up a company that the untouched fixture fits: the same organisation number, a chart type
// that raises no question, and periods equal to the two years of the file. A test then changes one
// thing in the text or in the company, and whatever is shown or returned differently comes from
// that change.
class YearEndExportTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        // The mark is put back both before and after a test, so a read that leaves it set cannot
        // colour the test that follows.
        PreviousYearMissing() = false;
        periods.start = CPDate(2014, 1, 1);
        periods.end = CPDate(2014, 12, 31);
        periods.previousStart = CPDate(2013, 1, 1);
        periods.previousEnd = CPDate(2013, 12, 31);
        bolag.m_strOrgNr = "556000-0002";
        bolag.m_KontoHanterare.m_nKontoplanTyp = 2;
    }
    void TearDown() override {
        PreviousYearMissing() = false;
        ImportTest::TearDown();
    }

    // The returned path is built from folder.Cp1252(), the same form the expected messages quote,
    // so the texts shown can be compared letter by letter.
    CString WriteExport(const std::string& text, const char* name = "BSLCOMXMLExport.xml") {
        folder.Write(name, text);
        return folder.Cp1252() + name;
    }
    // Runs the whole read on the members of the fixture class. The rounding texts start empty at
    // each call and are copied out whatever the result is, so the intervals belong to the latest
    // read. The list and the references are not emptied here: a test that reads several files
    // clears them itself between the reads.
    int Read(const CString& path, bool annualReport = false) {
        CString rounding[3];
        const int result = ReadYearEndExportFile(bolag, list, path, refs, periods, annualReport, rounding);
        for (int i = 0; i < 3; ++i) intervals[i] = rounding[i].str();
        return result;
    }
    // What the list holds: each account with its balances and mark.
    std::vector<std::string> Accounts() const {
        // An account becomes "number name balance previous-balance mark". An empty balance leaves
        // its place blank, which is why the expected texts hold two blanks in a row: "1930 Bank
        // -3000.13  0" has a balance for the year, none for the previous year, and the mark 0.
        // With a previous balance the mark is 1, also when the year's own balance is empty, as for
        // 2440.
        std::vector<std::string> out;
        for (const CKonto& konto : list.GetKonton())
            out.push_back(std::to_string(konto.m_nKontoNr) + " " + konto.GetNamn().str() + " " +
                          modeltest::StoredText(konto.GetSaldo()) + " " + modeltest::StoredText(konto.GetFgSaldo()) + " " +
                          std::to_string(konto.m_nFgSaldoTaget));
        return out;
    }
    // The texts come in the order shown, so comparing the whole vector checks the number of
    // messages and their sequence along with the wording.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& box : messages.boxes) out.push_back(box.text.str());
        return out;
    }

    // The list the read fills. It is apart from bolag.m_KontoHanterare, whose chart type is what
    // the file's chart is compared with.
    CKontoHanterare list;
    CArRefHanterare refs;
    YearEndPeriods periods;
    std::string intervals[3];
};

TEST_F(YearEndExportTest, TheFixtureReadsIntoTheCompany) {
    // An ASSERT, since the expectations that follow mean nothing if the read stopped.
    ASSERT_EQ(Read(WriteExport(FixtureText())), kYearEndRead);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_FALSE(PreviousYearMissing());
    EXPECT_EQ(list.m_nKontoplanTyp, 2);

    // The first of two accounts with one number stays; an amount of three
    // decimals is rounded to two; a balance of an account the file does not
    // list is ignored; a text's tab becomes a blank and an escape left after
    // parsing is decoded.
    EXPECT_EQ(Accounts(), (std::vector<std::string>{
                              "1510 Kundfordringar 125000.50 100000.00 1",
                              "1930 Bank -3000.13  0",
                              "2440 Leverantörsskulder  -20000.00 1",
                              "3010 Försäljning & tjänster {x} -500000.00  0",
                          }));
    // The mapping entries, seven fields each; the later entry of a number
    // given twice; a credit base account equal to the base account as -1.
    const std::vector<CKontoKoppling> expected = {
        {1510, 1511, 2999, 1, 2, 3, 4},
        {1930, 1930, 2350, 7281, 0, 7365, 0},
        {2440, 2440, 0, 7368, 0, 0, 0},
        {3010, 3010, -1, 7410, 0, 7410, 0},
    };
    // The sizes are compared first because the loop looks up just the expected numbers and would
    // not notice an entry too many. A missing number makes at() throw, which fails the test.
    ASSERT_EQ(list.GetKopplingar().size(), expected.size());
    for (const CKontoKoppling& k : expected) {
        SCOPED_TRACE(k.m_nKontoNr);
        EXPECT_EQ(list.GetKopplingar().at(k.m_nKontoNr), k);
    }
    // An interval is written "from..to", and a single account stands alone, as 8999 does.
    EXPECT_EQ(intervals[0], "1000..1999");
    EXPECT_EQ(intervals[1], "2010..2099");
    EXPECT_EQ(intervals[2], "8999");
    // The note references replace the store's; a row without a reference
    // adds nothing; amounts in whole units.
    EXPECT_EQ(Describe(refs), "/Nej; S1001|Varor|400000|350000|Not 1 Nettoomsättning; "
                              "S1002|Tjänster|100000||Not 1 Nettoomsättning; S2001|Medelantal|12|11|Not 2 {Anställda}");
}

TEST_F(YearEndExportTest, TheSixRoundingIntervals) {
    // Goes straight to the reader instead of through the whole read, which hands out three
    // intervals where this call gives six. The first three here equal those of
    // TheFixtureReadsIntoTheCompany.
    CSIEXMLReader reader;
    ASSERT_TRUE(reader.LoadFile(WriteExport(FixtureText())));
    CString six[6];
    EXPECT_TRUE(reader.ReadRoundingRows(six));
    const std::vector<std::string> got{six[0].str(), six[1].str(), six[2].str(), six[3].str(), six[4].str(),
                                       six[5].str()};
    // The previous year's marker is AvrundningdiffFG, or Avrundningdiff when
    // that is empty; later rows overwrite earlier ones.
    EXPECT_EQ(got, (std::vector<std::string>{"1000..1999", "2010..2099", "8999", "1510", "2010..2099", "3000..3999"}));
}

TEST_F(YearEndExportTest, TheMisspeltYearElement) {
    // The search texts carry the blank after the start tag's name and the bracket of the end tag,
    // so that the enclosing FinancialYears keeps its name. In the second case just the 2013 year
    // is renamed. Its end tag is picked out by being the last one before </FinancialYears>, so the
    // line breaks and indentation in the search text must match the fixture; otherwise the start
    // and end tags would no longer pair up.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> accounts;
    } cases[] = {
        {"only FinacialYear",
         Replaced(FixtureText(), {{"FinancialYear ", "FinacialYear "}, {"</FinancialYear>", "</FinacialYear>"}}),
         {"1510 Kundfordringar 125000.50 100000.00 1", "1930 Bank -3000.13  0", "2440 Leverantörsskulder  -20000.00 1",
          "3010 Försäljning & tjänster {x} -500000.00  0"}},
        // With both names only FinancialYear counts: the misspelt previous
        // year is not seen.
        {"both names",
         Replaced(FixtureText(), {{"<FinancialYear start=\"2013", "<FinacialYear start=\"2013"},
                                  {"</ClosingBalances>\r\n        </FinancialYear>\r\n      </FinancialYears>",
                                   "</ClosingBalances>\r\n        </FinacialYear>\r\n      </FinancialYears>"}}),
         {"1510 Kundfordringar 125000.50  0", "1930 Bank -3000.13  0", "2440 Leverantörsskulder   0",
          "3010 Försäljning & tjänster {x} -500000.00  0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one list, so the accounts of the case before have to go before the next
        // read.
        list.RemoveAll(true);
        messages.boxes.clear();
        const int result = Read(WriteExport(c.text));
        EXPECT_EQ(Accounts(), c.accounts);
        EXPECT_EQ(result, kYearEndRead);
        // The expectation is taken from the last character of the first account, its mark. "1510
        // Kundfordringar 125000.50 100000.00 1" ends in 1, so the previous year was found; "1510
        // Kundfordringar 125000.50  0" ends in 0, so it must be marked missing.
        EXPECT_EQ(PreviousYearMissing(), c.accounts[0].back() == '0');
    }
}

// The year chosen for a period, over years given as (start, end).
TEST_F(YearEndExportTest, TheYearOfAPeriod) {
    // A year qualifies by its end, which must lie within the period with both limits included; its
    // start has no say in that. So 2013-01-01 to 2014-01-01 qualifies for 2014, while one ending
    // 2015-01-01 or 2013-12-31 does not. Of the first two that qualify the one ending later is
    // taken, and the second if they end together. A third is not taken even when it ends on the
    // same day, but it does set the flag.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> years;
        const char* start;
        const char* end;
        int expected;  // index of the year, -1 none
        // Set when the dates of the chosen year differ from the period's, and also when a third
        // year qualifies, as in "a third only marks", where the chosen year itself is exact.
        bool notExact;
    } cases[] = {
        {"the exact year", {{"2014-01-01", "2014-12-31"}}, "2014-01-01", "2014-12-31", 0, false},
        {"a longer first year", {{"2013-07-01", "2014-12-31"}}, "2014-01-01", "2014-12-31", 0, true},
        {"an end inside the period", {{"2014-01-01", "2014-06-30"}}, "2014-01-01", "2014-12-31", 0, true},
        {"the end at the period's start", {{"2013-01-01", "2014-01-01"}}, "2014-01-01", "2014-12-31", 0, true},
        {"an end after the period", {{"2014-01-01", "2015-01-01"}}, "2014-01-01", "2014-12-31", -1, false},
        {"an end before the period", {{"2013-01-01", "2013-12-31"}}, "2014-01-01", "2014-12-31", -1, false},
        {"of two the later", {{"2014-01-01", "2014-06-30"}, {"2014-07-01", "2014-12-31"}}, "2014-01-01", "2014-12-31",
         1, true},
        {"of two the first when the second ends earlier",
         {{"2014-07-01", "2014-12-31"}, {"2014-01-01", "2014-06-30"}}, "2014-01-01", "2014-12-31", 0, true},
        {"two ending together: the second",
         {{"2014-01-01", "2014-12-31"}, {"2014-01-01", "2014-12-31"}}, "2014-01-01", "2014-12-31", 1, false},
        {"a third only marks",
         {{"2014-01-01", "2014-12-31"}, {"2014-01-01", "2014-12-31"}, {"2014-02-01", "2014-12-31"}}, "2014-01-01",
         "2014-12-31", 1, true},
        {"a year without an end", {{"2014-01-01", ""}}, "2014-01-01", "2014-12-31", -1, false},
        {"a period without dates", {{"2014-01-01", "2014-12-31"}}, "", "", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The smallest document the lookup needs: the path down to the years, and years with
        // nothing but their two dates.
        std::string text = "<Export><SIE><Accounting><FinancialYears>";
        for (const auto& [start, end] : c.years)
            text += std::string("<FinancialYear start=\"") + start + "\" end=\"" + end + "\"/>";
        text += "</FinancialYears></Accounting></SIE></Export>";
        CSIEXMLReader reader;
        ASSERT_TRUE(reader.LoadXML(text.c_str()));
        CPDate start;
        CPDate end;
        // An empty text in the table means a date that was never set, so SetText is left out and
        // the date stays as constructed.
        if (*c.start) start.SetText(c.start);
        if (*c.end) end.SetText(c.end);
        // Starts as false because a search without a result leaves it alone; the cases that expect
        // -1 therefore expect false here.
        bool notExact = false;
        const CPXmlNode found = reader.FindFinancialYear(start, end, notExact);
        // The node found is turned into an index by walking the years in document order and
        // comparing nodes. The last argument of FindXmlNextSibling must be false: with true the
        // search would begin at the node itself and return it again, and the walk would not get
        // on. If nothing was found the index stays -1, since no node in the loop is empty.
        int index = -1;
        int i = 0;
        for (CPXmlNode year = reader.SelectNode("Export/SIE/Accounting/FinancialYears/FinancialYear"); year;
             year = FindXmlNextSibling(year, "FinancialYear", false), ++i)
            if (year == found) index = i;
        EXPECT_EQ(index, c.expected);
        EXPECT_EQ(notExact, c.notExact);
        // No qualifying year leaves the flag as it was.
        if (c.expected < 0) {
            // The first call began with false and so cannot tell a flag left alone from one set to
            // false. A second call that begins with true can.
            bool untouched = true;
            (void)reader.FindFinancialYear(start, end, untouched);
            EXPECT_TRUE(untouched);
        }
    }
}

TEST_F(YearEndExportTest, AmountUnits) {
    // The pairs show three groups: kr and SEK; tkr, kkr, KSEK and TSEK; Mkr and MSEK. Letter case
    // and blanks around the text do not count. A text outside the groups equals just itself, so
    // "Euro" is not "EUR" and "KRONOR" is not "kr", and an empty unit equals nothing but another
    // empty one.
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"kr", "kr", true},       {"kr", "SEK", true},      {" Kr ", "sek", true},   {"tkr", "KSEK", true},
        {"kkr", "tkr", true},     {"TSEK", "kkr", true},    {"Mkr", "MSEK", true},   {"kr", "tkr", false},
        {"tkr", "Mkr", false},    {"", "", true},           {"", "kr", false},       {"kr", "", false},
        {"Euro", "Euro", true},   {"Euro", "EUR", false},   {"XKR", "kr", false},    {"KRONOR", "kr", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(SameAmountUnit(c.a, c.b), c.same);
        // Asked with the arguments swapped as well, because the answer must not depend on which
        // side the file is.
        EXPECT_EQ(SameAmountUnit(c.b, c.a), c.same);
    }
}

TEST_F(YearEndExportTest, OrganisationNumbers) {
    // Two numbers match when they differ in the dash alone, and texts that are no numbers match
    // without regard to letter case. The last case has an ending of 8 where the company has 9. For
    // 556677889 the check-digit sum is 51, so 9 is the digit that fills it up to 60 and 5566778898
    // is no valid number; the user is asked, just as for a valid number of another company.
    struct Case {
        const char* name;
        const char* file;
        const char* company;
        int answer;  // 0: no question expected
        bool match;
    } cases[] = {
        {"the same number written alike", "556677-8899", "556677-8899", 0, true},
        {"the same number without its dash", "5566778899", "556677-8899", 0, true},
        {"both empty", "", "", 0, true},
        {"texts that are no numbers, other case", "abc-1", "ABC-1", 0, true},
        {"another number: yes", "556036-0793", "556677-8899", IDYES, true},
        {"another number: no", "556036-0793", "556677-8899", IDNO, false},
        {"a number against none: no", "556036-0793", "", IDNO, false},
        {"an invalid text against a number: no", "5566778898", "556677-8899", IDNO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        // The answer has to be waiting before the call, since the question is put inside it. With
        // 0 nothing is queued and no box may appear.
        if (c.answer) messages.QueueAnswer(c.answer);
        bolag.m_strOrgNr = c.company;
        EXPECT_EQ(CheckOrgNrMatch(c.file, bolag), c.match);
        if (c.answer) {
            ASSERT_EQ(Texts(), (std::vector<std::string>{
                                   "Organisationsnumret stämmer inte med importfilens. Vill du trots detta importera?"}));
            // The mask leaves the button set alone, so an icon or default button in the type does
            // not disturb the comparison.
            EXPECT_EQ(messages.boxes[0].type & MB_TYPEMASK, MB_YESNO);
        } else {
            EXPECT_TRUE(messages.boxes.empty());
        }
    }
}

// Each check of the whole read: what the user sees, the answers given and
// the result.
TEST_F(YearEndExportTest, TheChecksOfTheWholeRead) {
    const std::string fixture = FixtureText();
    // One message covers three causes in the cases: another program's name, no FileInfo element,
    // and a file without accounts.
    const std::string notExported = "Angiven fil '%PATH%' är inte exporterad från Pelgo Saldex.";
    const std::string orgQuestion = "Organisationsnumret stämmer inte med importfilens. Vill du trots detta importera?";
    // Asked when the file's chart is not the one the company has. A company of chart type 0 has
    // none to differ from, so NE2007 is read there without a question.
    const std::string chartQuestion = "Du har valt att importera ett bokslut med en kontoplan som avviker från "
                                      "tidigare kontoplan i programmet.\r\n\r\nVill du trots detta importera?";
    // Shown when both years are found but neither is exact: the changes give 2014-02-01 to
    // 2014-12-31 and 2013-01-01 to 2013-11-30, whose ends still lie in their periods while one
    // date of each is off.
    const std::string bothYears = "Räkenskapsåret stämmer inte för innevarande och föregående år/period.";
    // Shown here because the year is missing: with its end moved to 2015-12-31 it ends after the
    // period and no longer qualifies.
    const std::string currentYear = "Räkenskapsåret stämmer inte för innevarande år.";
    // A previous year that is found but not exact raises this question, as with 2012-07-01 to
    // 2013-12-31. One that is missing altogether does not: when its end becomes 2012-12-31 it
    // falls before the period, and the read goes through without a word.
    const std::string previousYear = "Räkenskapsåret stämmer inte för föregående år/period.";
    // The answers follow two numberings: IDYES and IDNO for the yes/no questions, and 1, 2 and 3
    // for the box with three buttons, where 1 reads the file, 2 asks for another file and 3 stops.
    // The chart type comes last with a default, so that just the case of a company without a chart
    // has to give it.
    struct Case {
        const char* name;
        std::string text;  // empty: no file
        bool annualReport;
        std::vector<int> answers;
        std::vector<std::string> shown;
        int result;
        int companyChart = 2;
    } cases[] = {
        {"a file that does not load", "<Export><SIE>", false, {},
         {"Vid läsing av %PATH%. Felkod -4", "Filen kunde inte öppnas."}, kYearEndStop},
        {"no file", "", false, {}, {"Vid läsing av %PATH%. Felkod -4", "Filen kunde inte öppnas."}, kYearEndStop},
        {"another program's file", Replaced(fixture, {{"Pelgo Saldex", "Annat program"}}), false, {}, {notExported},
         kYearEndStop},
        {"the older name of the program", Replaced(fixture, {{"Pelgo Saldex", "XELD SALDEX"}}), false, {}, {},
         kYearEndRead},
        {"no FileInfo", Replaced(fixture, {{"<FileInfo ", "<Fil "}}), false, {}, {notExported}, kYearEndStop},
        {"no account", Replaced(fixture, {{"<Account ", "<Konto "}, {"<account ", "<konto "}}), false, {},
         {notExported}, kYearEndStop},
        {"another company: no", Replaced(fixture, {{"556000-0002", "556000-0010"}}), false, {IDNO}, {orgQuestion},
         kYearEndStop},
        {"another company: yes", Replaced(fixture, {{"556000-0002", "556000-0010"}}), false, {IDYES}, {orgQuestion},
         kYearEndRead},
        {"another chart: no", Replaced(fixture, {{"EUBAS97", "BAS96"}}), false, {IDNO}, {chartQuestion},
         kYearEndStop},
        {"another chart: yes", Replaced(fixture, {{"EUBAS97", "BAS96"}}), false, {IDYES}, {chartQuestion},
         kYearEndRead},
        {"a company without a chart takes any", Replaced(fixture, {{"EUBAS97", "NE2007"}}), false, {}, {},
         kYearEndRead, 0},
        {"annual report: no note element",
         Replaced(fixture, {{"ArsRedovisningKopplingsRefNot", "AnnatElement"}}), true, {}, {}, kYearEndStop},
        {"balances: no note element", Replaced(fixture, {{"ArsRedovisningKopplingsRefNot", "AnnatElement"}}), false,
         {}, {}, kYearEndRead},
        {"annual report: made for digital filing", Replaced(fixture, {{"XBRL=\"Nej\"", "XBRL=\"ja\""}}), true, {},
         {"Bolaget du valt att importera ÅR-uppgifter till har skapat sitt bokslut i Pelgo Saldex för "
          "E-räkenskap.\n\nUppgifter från årsredovisningen kan inte importeras"},
         kYearEndStop},
        {"annual report: another unit", Replaced(fixture, {{"Enhet=\"kr\"", "Enhet=\"tkr\""}}), true, {},
         {"Valutaenheten stämmer inte med importfilens. I importfilen används 'tkr' medan samtrakbokslutet är "
          "upprättat i 'kr'."},
         kYearEndStop},
        {"annual report: the same unit", Replaced(fixture, {{"Enhet=\"kr\"", "Enhet=\"SEK\""}}), true, {}, {},
         kYearEndRead},
        {"neither year fits: read", Replaced(fixture, {{"2014-01-01", "2014-02-01"}, {"2013-12-31", "2013-11-30"}}),
         false, {1}, {bothYears}, kYearEndRead},
        {"the current year is missing: another file", Replaced(fixture, {{"2014-12-31", "2015-12-31"}}), false, {2},
         {currentYear}, kYearEndOtherFile},
        {"the previous year is not exact: stop", Replaced(fixture, {{"2013-01-01", "2012-07-01"}}), false, {3},
         {previousYear}, kYearEndStop},
        {"the three buttons answer Escape: stop", Replaced(fixture, {{"2013-01-01", "2012-07-01"}}), false, {},
         {previousYear}, kYearEndStop},
        {"no previous year: no question", Replaced(fixture, {{"2013-12-31", "2012-12-31"}}), false, {}, {},
         kYearEndRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages, accounts, references and chart type are all set anew, since the cases run on
        // one company and one store.
        messages.boxes.clear();
        list.RemoveAll(true);
        refs.RemoveAll();
        bolag.m_KontoHanterare.m_nKontoplanTyp = c.companyChart;
        // A case with no answers either expects no question or lets the box fall back on its
        // Escape result, as "the three buttons answer Escape" does.
        for (int answer : c.answers) messages.QueueAnswer(answer);
        const CString path = c.text.empty() ? folder.Cp1252() + "saknas.xml" : WriteExport(c.text);
        EXPECT_EQ(Read(path, c.annualReport), c.result);
        std::vector<std::string> shown;
        // The path is filled in here because it is not known until the file has been written,
        // which happens after the table is built.
        for (const std::string& text : c.shown) shown.push_back(Replaced(text, {{"%PATH%", path.str()}}));
        // A case with nothing in shown therefore checks that the read was silent.
        EXPECT_EQ(Texts(), shown);
    }
}

TEST_F(YearEndExportTest, TheFiscalYearQuestionIsTheProgramsThreeButtonBox) {
    // Button 2, the second caption. The year then ends 2014-11-30, which is inside the period but
    // not exact, and that is enough to raise the question.
    messages.QueueAnswer(2);
    ASSERT_EQ(Read(WriteExport(Replaced(FixtureText(), {{"2014-12-31", "2014-11-30"}}))), kYearEndOtherFile);
    ASSERT_EQ(messages.boxes.size(), 1u);
    const CScriptedMessageOutput::Box& box = messages.boxes[0];
    EXPECT_EQ(box.captions, "&Läs in fil;&Välj annan fil;&Avbryt import");
    EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(box.defaultButton, 1);
    // Escape gives 3, the number of the button that breaks off the import, so closing the box does
    // not read the file.
    EXPECT_EQ(box.escapeResult, 3);
    // What was read stays for the caller to use or drop.
    EXPECT_EQ(list.GetSize(), 4);
    // The three rows that have a reference: S1001, S1002 and S2001.
    EXPECT_EQ(refs.GetCount(), 3);
}

TEST_F(YearEndExportTest, AFileWithoutThePreviousYearMarksItMissing) {
    PreviousYearMissing() = false;
    // Ending 2012-12-31, the year lies one day before the previous period begins and does not
    // qualify. The read still succeeds, so this mark is all that tells the caller.
    ASSERT_EQ(Read(WriteExport(Replaced(FixtureText(), {{"2013-12-31", "2012-12-31"}}))), kYearEndRead);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(PreviousYearMissing());
    // A later file with both years clears the mark again.
    ASSERT_EQ(Read(WriteExport(FixtureText())), kYearEndRead);
    EXPECT_FALSE(PreviousYearMissing());
}

TEST_F(YearEndExportTest, ReferencesThatDoNotFitKeepTheEarlierOnes) {
    // Outside annual-report mode a file whose references do not fit is still read. The earlier
    // rows stay, and the store takes over the text that did not fit: the unit "Mkr" in the first
    // case, the mark "Ja" in the second.
    struct Case {
        const char* name;
        std::pair<std::string, std::string> change;
        const char* expected;
    } cases[] = {
        {"another unit", {"Enhet=\"kr\"", "Enhet=\"Mkr\""}, "Mkr/Nej; TIDIGARE|Rad|5|4|Not"},
        {"made for digital filing", {"XBRL=\"Nej\"", "XBRL=\"Ja\""}, "/Ja; TIDIGARE|Rad|5|4|Not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refs.RemoveAll();
        // A row that the fixture does not have. If it is still there afterwards, the store was not
        // replaced.
        refs.Add(std::make_unique<CArRef>("TIDIGARE", "Rad", CNum0(5), CNum0(4), "Not"));
        messages.boxes.clear();
        ASSERT_EQ(Read(WriteExport(Replaced(FixtureText(), {c.change}))), kYearEndRead);
        EXPECT_TRUE(messages.boxes.empty());
        EXPECT_EQ(Describe(refs), c.expected);
    }
    // In annual-report mode the refusal clears the text it concerns.
    refs.m_strEMark = "Ja";
    // The mark is set to "Ja" beforehand so that its clearing can be seen. The same file gave
    // "/Ja" in the loop above, where the mode was not the annual report's.
    ASSERT_EQ(Read(WriteExport(Replaced(FixtureText(), {{"XBRL=\"Nej\"", "XBRL=\"Ja\""}})), true), kYearEndStop);
    EXPECT_EQ(Describe(refs), "/; TIDIGARE|Rad|5|4|Not");
    // The same for the unit. The mark is still expected empty, so the "Nej" of this file must not
    // remain in the store after the refusal.
    refs.m_strEnhet = "Mkr";
    ASSERT_EQ(Read(WriteExport(Replaced(FixtureText(), {{"Enhet=\"kr\"", "Enhet=\"Mkr\""}})), true), kYearEndStop);
    EXPECT_EQ(Describe(refs), "/; TIDIGARE|Rad|5|4|Not");
}

}  // namespace

namespace {

// The fixture in UTF-8 with "ENCODING" in its declaration, a start tag of
// attributes more as given on its file information.
std::string YearEndInEncoding(size_t extraAttributes) {
    std::string text = codepage::Cp1252ToUtf8(FixtureText());
    // Just the first occurrence is replaced, the one in the declaration, and 10 is the length of
    // "ISO-8859-1". Were the name not in the fixture, replace would throw instead of leaving a
    // wrong declaration unnoticed.
    text.replace(text.find("ISO-8859-1"), 10, "ENCODING");
    // "<FileInfo" is 9 characters long, so the position is that of the blank after the name. The
    // attributes go in before that blank, which then parts them from the ones already there; they
    // must therefore begin with a blank of their own.
    const size_t info = text.find("<FileInfo ") + 9;
    text.insert(info, encodedxml::ManyAttributes(extraAttributes));
    return text;
}

}  // namespace

// An export file is read in the encoding it is in, and one whose start tag
// has thousands of attributes is refused at once whatever encoding hides
// them: the file is not read and nothing of it comes into the list.
TEST_F(YearEndExportTest, AFileInAnyEncodingIsReadOrRefusedAtOnce) {
    using namespace encodedxml;
    ASSERT_EQ(Read(WriteExport(FixtureText())), kYearEndRead);
    const std::vector<std::string> asInTheFixture = Accounts();
    const std::string refsAsInTheFixture = Describe(refs);
    // Keeps the comparisons below from passing with two empty lists.
    ASSERT_EQ(asInTheFixture.size(), 4u);
    for (const Form form : {kUtf16Le, kUtf16Be}) {
        SCOPED_TRACE(DeclaredName(form));
        list.RemoveAll(true);
        refs.RemoveAll();
        ASSERT_EQ(Read(WriteExport(Encode(YearEndInEncoding(0), form), "utf16.xml")), kYearEndRead);
        EXPECT_EQ(Accounts(), asInTheFixture);
        EXPECT_EQ(Describe(refs), refsAsInTheFixture);
    }
    EXPECT_TRUE(messages.boxes.empty());
    struct RefusedCase {
        Form form;
        std::vector<std::string> shown;  // %PATH% the file
    };
    // The last two messages come in all four cases. For UTF-7 and EBCDIC the one that names the
    // encoding comes before them, while UTF-16, an encoding the program does read, gives no such
    // message.
    const std::string notRead = "Vid läsing av %PATH%. Felkod -4";
    const std::string encoding = "Filen '%PATH%' är sparad med teckenkodningen %s, som programmet inte kan läsa. "
                                 "Spara den som UTF-8, UTF-16 eller Windows-1252 (ISO-8859-1).";
    // Fills in the encoding's name now and leaves %PATH% for the loop, where the file has been
    // written.
    auto named = [&](const char* name) { return Replaced(encoding, {{"%s", name}}); };
    const RefusedCase cases[] = {
        {kUtf16Le, {notRead, "Filen kunde inte öppnas."}},
        {kUtf16Be, {notRead, "Filen kunde inte öppnas."}},
        {kUtf7, {named("UTF-7"), notRead, "Filen kunde inte öppnas."}},
        {kEbcdic, {named("EBCDIC"), notRead, "Filen kunde inte öppnas."}},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(DeclaredName(c.form));
        messages.boxes.clear();
        list.RemoveAll(true);
        // The attributes are added to the text before it is encoded, so in the file they have the
        // byte form of the encoding under test.
        const CString path = WriteExport(Encode(YearEndInEncoding(5000), c.form), "attributes.xml");
        int result = 0;
        {
            // The block limits the watch to the read itself; building, encoding and writing the
            // large file do not count towards the second. The result is declared outside so that
            // it can be checked afterwards.
            const Watchdog watchdog("reading an export of 5,000 attributes", std::chrono::seconds(1));
            result = Read(path);
        }
        EXPECT_EQ(result, kYearEndStop);
        EXPECT_TRUE(list.GetKonton().empty());
        std::vector<std::string> shown;
        for (const std::string& text : c.shown) shown.push_back(Replaced(text, {{"%PATH%", path.str()}}));
        EXPECT_EQ(Texts(), shown);
    }
}
