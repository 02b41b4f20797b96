// The template printout: the choice of rows, the golden command dumps of a
// balance sheet and an income statement with one and two amount columns,
// sums rounded half away from zero, zero amounts empty with the notes bit,
// and the list's line texts.
#include <gtest/gtest.h>

#include "setup/print/BrRrPrintFixture.h"
#include "setup/print/BrRrPrintRules.h"
#include "setup/print/BrRrReportLink.h"

namespace {

using brrrprinttest::BrRrPrintTest;
using brrrprinttest::WithBalances;
using setuptest::AddEnd;
using setuptest::AddRow;

// Checks the template printout from its text helpers up to whole pages. The first tests run small
// tables of cases through the helpers for account names, list texts and amount cells. The next
// ones build short templates, closed by AddEnd, and ask NextBrRrRowToPrint which row comes next.
// The rest print a template through PrintAndDump and read the UTF-8 dump, either against a golden
// file or by searching it for quoted texts, fonts and page marks. Because the dump keeps print
// order, a text's amount, font and page are found from positions in the string.
TEST(IsResultatKontoNamn, TheFirstWordIsAnAccountFrom8990To8999) {
    struct Case {
        const char* name;
        const char* text;
        bool result;
    };
    const Case cases[] = {
        {"the first", "8990 Resultat", true},
        {"the last", "8999 Årets resultat", true},
        {"one below", "8989 Annat", false},
        {"one above", "9000 Annat", false},
        {"the number alone", "8999", true},
        {"five digits", "89990 Resultat", false},
        {"not the first word", "Konto 8999", false},
        {"leading blanks", "  8995 Resultat", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsResultatKontoNamn(c.text), c.result);
    }
}

TEST(BrRrItemText, RoundingMarksAndAmounts) {
    CBrRrMallNodeInfo row;
    row.kind = kBrRrRubrik;
    row.text = "Kassa";
    row.m_Saldo.ParseStored("1234.5");
    struct Case {
        const char* name;
        int year, previous;
        const char* text;
    };
    // The amounts hold a no-break space, \xA0 in code page 1252. The literals are split after it
    // because a hex escape takes in all hex digits that follow, so "\xA0234" would be read as one
    // escape.
    const Case cases[] = {
        {"no mark", 0, 0, "Kassa\t\t1\xA0" "234,50 "},
        {"both years", 1, 1, "Kassa\tAvr.diff\t1\xA0" "234,50 "},
        {"the year", 1, 0, "Kassa\tAvr.diff(År)\t1\xA0" "234,50 "},
        {"the previous year", 0, 1, "Kassa\tAvr.diff(Fg)\t1\xA0" "234,50 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both marks give the plain "Avr.diff"; a single mark adds (År) or (Fg) to tell which year
        // it concerns.
        row.m_nAvrundning = c.year;
        row.m_nFgAvrundning = c.previous;
        EXPECT_EQ(BrRrItemText(row), c.text);
    }
    // Zero shows only on sums.
    row.m_nAvrundning = row.m_nFgAvrundning = 0;
    row.m_Saldo.ParseStored("0");
    EXPECT_EQ(BrRrItemText(row), "Kassa\t ");
    // The same row turned into a sum shows its zero as "0,00", where the heading kind ended after
    // one tab and a blank.
    row.kind = kBrRrSumma;
    EXPECT_EQ(BrRrItemText(row), "Kassa\t\t0,00 ");
}

TEST(BrRrBalanceCell, EmptyForZeroButOnSums) {
    CNum2 amount;
    amount.ParseStored("1234.50");
    // The printed cell drops the trailing zero: 1234.50 gives "234,5" after the thousands, where
    // the list text above keeps two decimals.
    EXPECT_EQ(BrRrBalanceCell(amount, false), "1\xA0" "234,5");
    amount.ParseStored("0");
    EXPECT_EQ(BrRrBalanceCell(amount, false), "");
    // The second argument says that the row is a sum, and only then is a zero printed.
    EXPECT_EQ(BrRrBalanceCell(amount, true), "0");
    // An empty amount is not a zero: it stays blank even on a sum.
    amount.SetEmpty();
    EXPECT_EQ(BrRrBalanceCell(amount, true), "");
    // An invalid amount shows as "#" on a sum and as nothing on other rows.
    amount.SetInvalidQuiet();
    EXPECT_EQ(BrRrBalanceCell(amount, true), "#");
    EXPECT_EQ(BrRrBalanceCell(amount, false), "");
}

TEST_F(BrRrPrintTest, HeadingsOfZeroRowsArePassedOver) {
    CBrRrTreeNodePtrList& br = BrModer();
    brrrprinttest::FillBalanceSheet(br);
    std::vector<CString> names;
    const CBrRrMallNodeInfo* last = nullptr;
    // The third argument is the row printed last. The loop body sets it before the step expression
    // runs, so each call gets the row just listed. The end row is returned like any other and has
    // to stop the loop here.
    for (const CBrRrMallNodeInfo* row = NextBrRrRowToPrint(br, br.First(), nullptr); row && row->GetTyp() != kBrRrSlut;
         row = NextBrRrRowToPrint(br, br.Next(row), last)) {
        names.push_back(row->GetNamn());
        last = row;
    }
    // "Anläggningstillgångar" is gone together with its zero row and zero sum. "Kundfordringar" is
    // zero too, but its heading has other balances, so the walk returns it. The golden printout of
    // the same sheet does not show it, so that row is dropped after this choice. The empty name is
    // the line row.
    const std::vector<CString> expected = {"TILLGÅNGAR", "Omsättningstillgångar", "Kassa och bank", "Kundfordringar",
                                           "S:a omsättningstillgångar", "SUMMA TILLGÅNGAR",
                                           "EGET KAPITAL OCH SKULDER", "Eget kapital", "Aktiekapital", "",
                                           "SUMMA EGET KAPITAL OCH SKULDER"};
    EXPECT_EQ(names, expected);
}

TEST_F(BrRrPrintTest, AHeadingRowAResultAccountOrOneBalanceKeepsTheHeading) {
    CBrRrTreeNodePtrList& rr = RrModer();
    AddRow(rr, kBrRrRubrik, 1, "Bokslutsdispositioner", 3);
    // Both balances are zero, but the name starts with an account from 8990 to 8999, and that is
    // enough to keep the heading above.
    WithBalances(AddRow(rr, kBrRrRubrik, 2, "8999 Skatt", 4), "0", "0");
    AddRow(rr, kBrRrRubrik, 1, "Tom rubrik", 5);
    WithBalances(AddRow(rr, kBrRrRubrik, 2, "Konto", 6), "0", "0");
    CBrRrMallNodeInfo* kept = AddRow(rr, kBrRrRubrik, 1, "Rubrikrad", 7);
    WithBalances(AddRow(rr, kBrRrRubrik, 2, "Noll", 8), "0", "0");
    AddRow(rr, kBrRrRubrik, 1, "Fg-år", 9);
    // Only the previous year has a balance, 12 against 0, and that keeps the heading "Fg-år".
    WithBalances(AddRow(rr, kBrRrRubrik, 2, "Bara fg", 10), "0", "12");
    AddEnd(rr);
    EXPECT_EQ(NextBrRrRowToPrint(rr, rr.First(), nullptr), rr.First());
    // The heading-row flag prints a heading whatever is below it.
    kept->m_nRubrikRad = 1;
    // The search starts at "Tom rubrik", whose only row is zero, so both are passed over.
    // "Rubrikrad" also has just a zero row below it and is returned for its flag alone.
    EXPECT_EQ(NextBrRrRowToPrint(rr, rr.FindByName("Tom rubrik"), nullptr), kept);
    kept->m_nRubrikRad = 0;
    // Without the flag "Rubrikrad" falls with its zero row, and the next heading with a balance
    // below it is returned.
    EXPECT_EQ(NextBrRrRowToPrint(rr, kept, nullptr), rr.FindByName("Fg-år"));
}

TEST_F(BrRrPrintTest, ASumRightAfterItsParentIsPassedOver) {
    CBrRrTreeNodePtrList& br = BrModer();
    CBrRrMallNodeInfo* heading = AddRow(br, kBrRrRubrik, 1, "Rubrik", 3);
    CBrRrMallNodeInfo* sum = WithBalances(AddRow(br, kBrRrSumma, 2, "S:a", 4), "0", "0");
    AddEnd(br);
    // With no row printed before it the sum is returned, even with zero balances, so it is the
    // heading given in the next call that makes the difference.
    EXPECT_EQ(NextBrRrRowToPrint(br, sum, nullptr), sum);
    // When the heading was the last row printed, nothing stands between it and its sum. The sum is
    // skipped and the end row comes back, not null.
    EXPECT_EQ(NextBrRrRowToPrint(br, sum, heading)->GetTyp(), kBrRrSlut);
}

// A heading whose rows print below it shows no amount (its sum row shows
// the total); a row without rows below it, heading or not, shows its own.
TEST_F(BrRrPrintTest, ASectionHeadingShowsNoAmountItsRowsAndItsSumDo) {
    // The balances add up: 234.50 and 1000 make 1234.50, and 77 more makes 1311.50. The headings
    // hold these amounts as well, so an empty place beside them comes from the printout and not
    // from the data.
    CBrRrTreeNodePtrList& br = BrModer();
    WithBalances(AddRow(br, kBrRrTopRubrik, 0, "TILLGÅNGAR", 3), "1234.50", "0")->m_nTillgangSida = 1;
    WithBalances(AddRow(br, kBrRrRubrik, 1, "Omsättningstillgångar", 4), "1234.50", "0");
    WithBalances(AddRow(br, kBrRrRubrik, 2, "Kundfordringar", 5, "EKB5"), "234.50", "0");
    WithBalances(AddRow(br, kBrRrRubrik, 2, "Kassa och bank", 6, "EKB4"), "1000", "0");
    WithBalances(AddRow(br, kBrRrSumma, 2, "S:a omsättningstillgångar", 7), "1234.50", "0");
    WithBalances(AddRow(br, kBrRrRubrik, 1, "Förskott", 8, "EKB6"), "77", "0");
    WithBalances(AddRow(br, kBrRrSumma, 1, "SUMMA TILLGÅNGAR", 9), "1311.50", "0");
    AddEnd(br);
    const std::string dump = PrintAndDump(br, 0);
    // Each printed text followed by the next text on the same line, if any.
    const auto amountBeside = [&dump](const char* name) {
        // The quotes are part of the search, so "TILLGÅNGAR" does not match inside 'SUMMA
        // TILLGÅNGAR'.
        const size_t at = dump.find("'" + codepage::Cp1252ToUtf8(name) + "'");
        // A row that did not print gives "missing" and not an empty text, or the checks for no
        // amount would pass for a row that is absent.
        if (at == std::string::npos) return std::string("missing");
        const size_t lineBreak = dump.find("LineBreak", at);
        const size_t next = dump.find("Text [", at + 1);
        // A next text beyond the line break belongs to another row, so this one has no amount.
        if (next == std::string::npos || next > lineBreak) return std::string();
        const size_t open = dump.find('\'', next);
        // Cuts out what stands between the two quotes of the next text.
        return dump.substr(open + 1, dump.find('\'', open + 1) - open - 1);
    };
    EXPECT_EQ(amountBeside("TILLGÅNGAR"), "");
    EXPECT_EQ(amountBeside("Omsättningstillgångar"), "");
    EXPECT_EQ(amountBeside("Kundfordringar"), "234,5");
    // Sums print in whole units, so 1234.50 becomes 1 235, while the plain row above keeps 234,5.
    // The dump is UTF-8, where the no-break space is the two bytes C2 A0.
    EXPECT_EQ(amountBeside("S:a omsättningstillgångar"), "1\xC2\xA0" "235");
    EXPECT_EQ(amountBeside("Förskott"), "77");
    EXPECT_EQ(amountBeside("SUMMA TILLGÅNGAR"), "1\xC2\xA0" "312");
}

// A page is filled before it breaks: a total stays with the rows above it
// on their page, and a section's heading goes to the next page only when
// its first lines do not fit below it.
TEST_F(BrRrPrintTest, ThePageIsFilledBeforeItBreaks) {
    struct Case {
        const char* name;
        int rows;            // account rows before the total
        bool sectionAfter;   // a section follows the total
        int totalPage;       // the page (from 1) the total prints on
        // Zero when no section follows; the heading is then not looked up.
        int headingPage;     // the page the following section's heading prints on
    };
    const Case cases[] = {
        {"a total at two thirds of the page stays there", 36, false, 1, 0},
        {"a section with room for its first lines stays on the page", 36, true, 1, 1},
        {"a section without room for them starts the next page", 48, true, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Template and printer are new for each case, so the pages count from 1 again.
        CBrRrTreeNodePtrList br;
        AddRow(br, kBrRrTopRubrik, 0, "TILLGÅNGAR", 3)->m_nTillgangSida = 1;
        AddRow(br, kBrRrRubrik, 1, "Omsättningstillgångar", 4);
        for (int i = 0; i < c.rows; ++i)
            WithBalances(AddRow(br, kBrRrRubrik, 2, ("Rad " + std::to_string(i)).c_str(), 10 + i, "EKB4"), "10", "0");
        // The balance is not the total of the rows, since only the page it lands on is checked. It
        // must not be zero, or the row could be treated as a zero row.
        WithBalances(AddRow(br, kBrRrSumma, 1, "SUMMA TILLGÅNGAR", 5), "10", "0");
        if (c.sectionAfter) {
            AddRow(br, kBrRrRubrik, 1, "Eget kapital", 6);
            for (int i = 0; i < 4; ++i)
                WithBalances(AddRow(br, kBrRrRubrik, 2, ("Post " + std::to_string(i)).c_str(), 100 + i, "EKB5"), "5",
                             "0");
            WithBalances(AddRow(br, kBrRrSumma, 1, "SUMMA EGET KAPITAL", 7), "20", "0");
        }
        AddEnd(br);
        CLinePrint printer;
        printer.Begin(dc);
        const std::string dump = PrintAndDump(br, 0, &printer);
        const auto pageOf = [&dump](const char* text) {
            const size_t at = dump.find("'" + codepage::Cp1252ToUtf8(text) + "'");
            // Zero is no page number, so a text that did not print fails the comparison with the
            // expected page.
            if (at == std::string::npos) return 0;
            int page = 0;
            // PrintAndDump puts a "-- page " mark before each page, so the number of marks ahead
            // of the text is its page, counted from 1.
            for (size_t p = dump.find("-- page "); p != std::string::npos && p < at; p = dump.find("-- page ", p + 1))
                ++page;
            return page;
        };
        EXPECT_EQ(pageOf("SUMMA TILLGÅNGAR"), c.totalPage);
        if (c.sectionAfter) {
            EXPECT_EQ(pageOf("Eget kapital"), c.headingPage);
            // The section's first row must be on the same page as its heading, so a heading left
            // alone at the foot of a page fails here.
            EXPECT_EQ(pageOf("Post 0"), c.headingPage);
        }
    }
}

// In the shipped balance sheets the rows of the liabilities print as the
// rows of the assets do, and their sections' headings as the assets'
// sections' headings: no liability row is set like a heading.
TEST_F(BrRrPrintTest, TheShippedBalanceSheetsSetLiabilityRowsAsAssetRows) {
    struct Case {
        const char* file;
        bool parent;
    };
    const Case cases[] = {{"Br.mal", false}, {"BrK3.mal", false}, {"BrM.mal", true}, {"BrMK3.mal", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CBrRrTreeNodePtrList tree;
        ASSERT_TRUE(tree.ReadFromFile(c.parent, CString(SAMTRAK_MALL_DIR "/") + c.file, true, false));
        // Every row of its own with an amount.
        for (CBrRrMallNodeInfo* row = tree.First(); row && row->GetTyp() != kBrRrSlut; row = tree.Next(row))
            if (!row->m_strRadId.IsEmpty() && !tree.HasAccountRowBelow(row)) WithBalances(row, "100", "0");
        // The balances set above matter for the dump: a heading with only zero rows below it is
        // left out, and its font could not be compared. The new printer keeps the four files'
        // pages apart.
        CLinePrint printer;
        printer.Begin(dc);
        const std::string dump = PrintAndDump(tree, 0, &printer);
        // The font a printed text is set in: the last font before it.
        const auto fontOf = [&dump](const char* text) {
            const size_t at = dump.find("'" + codepage::Cp1252ToUtf8(text) + "'");
            if (at == std::string::npos) return std::string("missing");
            // A font holds until the next one is set, so the nearest "Font " line before the text
            // is the one in force. The whole line is returned, and two texts agree only if
            // everything on it does.
            const size_t font = dump.rfind("Font ", at);
            return dump.substr(font, dump.find('\n', font) - font);
        };
        const std::string assetRow = fontOf("Kundfordringar");
        const std::string assetSection = fontOf("Kortfristiga fordringar");
        // If the reference row were absent, liability rows that are absent too would compare equal
        // to it as "missing".
        ASSERT_NE(assetRow, "missing");
        for (const char* row : {"Leverantörsskulder", "Skatteskulder", "Avsättningar för pensioner och liknande förpliktelser",
                                "Obligationslån", "Aktiekapital"})
            EXPECT_EQ(fontOf(row), assetRow) << row;
        for (const char* section : {"Avsättningar", "Långfristiga skulder", "Kortfristiga skulder"})
            EXPECT_EQ(fontOf(section), assetSection) << section;
        // Equity and liabilities start a page of their own: their heading
        // is its page's first text, after the asset total.
        const size_t equity = dump.find("'EGET KAPITAL OCH SKULDER'");
        ASSERT_NE(equity, std::string::npos);
        const size_t page = dump.rfind("-- page ", equity);
        ASSERT_NE(page, std::string::npos);
        // The first text after the page mark and the last text mark before the quoted heading are
        // the same position only when nothing is printed above the heading on its page.
        EXPECT_EQ(dump.find("Text [", page), dump.rfind("Text [", equity));
        EXPECT_LT(dump.find("'" + codepage::Cp1252ToUtf8("SUMMA TILLGÅNGAR") + "'"), page);
    }
}

TEST_F(BrRrPrintTest, BalanceSheetWithTwoColumnsMatchesTheGoldenDump) {
    brrrprinttest::FillBalanceSheet(BrModer());
    // True sets the parent company's previous period, to go with the parent template from BrModer.
    // Without it the printout has one amount column, as the next test shows.
    SetPreviousYear(true);
    const std::string dump = PrintAndDump(BrModer(), 0);
    ExpectGolden(dump, "brrr_br_two_columns.txt");
    // The sums are rounded half away from zero: 1 234,50 prints as 1 235
    // and -1 234,50 as -1 235.
    EXPECT_NE(dump.find("'1\xC2\xA0" "235'"), std::string::npos);
    EXPECT_NE(dump.find("'-1\xC2\xA0" "235'"), std::string::npos);
    // An ordinary row keeps its decimals; it is the sums with the same 1234.50 that are rounded.
    EXPECT_NE(dump.find("'1\xC2\xA0" "234,5'"), std::string::npos);
    EXPECT_EQ(dump.find("Anläggningstillgångar"), std::string::npos);
    EXPECT_EQ(dump.find("Kundfordringar"), std::string::npos);
}

TEST_F(BrRrPrintTest, BalanceSheetWithOneColumnMatchesTheGoldenDump) {
    brrrprinttest::FillBalanceSheet(BrModer());
    const std::string dump = PrintAndDump(BrModer(), 0);
    ExpectGolden(dump, "brrr_br_one_column.txt");
    // 1000 is a previous-year balance in this sheet and no amount of the current year, so finding
    // it would mean that the second column was printed.
    EXPECT_EQ(dump.find("'1\xC2\xA0" "000'"), std::string::npos) << "no previous-year column";
}

TEST_F(BrRrPrintTest, IncomeStatementWithTwoColumnsMatchesTheGoldenDump) {
    brrrprinttest::FillIncomeStatement(RrModer());
    SetPreviousYear(true);
    const std::string dump = PrintAndDump(RrModer(), kMallResultat);
    ExpectGolden(dump, "brrr_rr_two_columns.txt");
    EXPECT_EQ(dump.find("RESULTATRÄKNING"), std::string::npos);
    // The opening quote is part of the search, so a negative "-2 000" cannot satisfy it.
    EXPECT_NE(dump.find("'2\xC2\xA0" "000'"), std::string::npos) << "1 999,51 rounded";
}

TEST_F(BrRrPrintTest, IncomeStatementWithOneColumnMatchesTheGoldenDump) {
    brrrprinttest::FillIncomeStatement(RrModer());
    const std::string dump = PrintAndDump(RrModer(), kMallResultat);
    ExpectGolden(dump, "brrr_rr_one_column.txt");
}

TEST_F(BrRrPrintTest, TheNotesBitLeavesZeroAmountsEmptyAndAsksForNoteNumbers) {
    struct CFakeReportLink : CBrRrReportLink {
        CString GetNoteNumbers(const CBrRrTreeNodePtrList&, const CBrRrMallNodeInfo& row) override {
            return row.GetNamn() == "Kassa och bank" ? "3" : "";
        }
        void PrintAmountHeading(CPrintData& data, int) override { data.PrintText(0, "Belopp i kr", 1); }
    } link;
    // The link lives on this test's stack, so the previous one is kept here and put back before
    // the test ends; otherwise later printouts would call an object that is gone.
    CBrRrReportLink* previous = SetBrRrReportLink(&link);
    CBrRrTreeNodePtrList& br = BrModer();
    AddRow(br, kBrRrTopRubrik, 0, "TILLGÅNGAR", 3);
    // The previous-year balance of zero is what the test looks for: it needs the second column,
    // and the notes bit decides whether it prints as 0 or stays empty.
    WithBalances(AddRow(br, kBrRrRubrik, 1, "Kassa och bank", 4, "EKB4"), "10", "0");
    AddEnd(br);
    SetPreviousYear(true);
    const std::string notes = PrintAndDump(br, kMallNotes);
    // PrintAndDump lists every page its printer holds, and the fixture's printer already has the
    // notes pages. A second printer keeps them out of the plain dump.
    CLinePrint second;
    second.Begin(dc);
    const std::string plain = PrintAndDump(br, 0, &second);
    SetBrRrReportLink(previous);
    EXPECT_NE(notes.find("'3'"), std::string::npos);
    EXPECT_EQ(plain.find("'3'"), std::string::npos);
    EXPECT_NE(plain.find("'0'"), std::string::npos) << "a zero previous year without the bit";
    EXPECT_EQ(notes.find("'0'"), std::string::npos) << "a zero previous year with the bit";
    // No printer is set at this point, since PrintAndDump takes it away when done; the call still
    // leaves the given title in m_title.
    br.PrintAmountHeading("Balansräkning - moderbolaget", kMallNotes);
    EXPECT_EQ(br.m_title, "Balansräkning - moderbolaget");
}

TEST_F(BrRrPrintTest, AnEmptyTemplatePrintsNothing) {
    CBrRrTreeNodePtrList& br = BrModer();
    // Print is called directly, not through PrintAndDump, so that its return value can be checked.
    // The template has no rows at all, not even an end row.
    br.SetLinePrint(&lp);
    EXPECT_EQ(br.Print(0), 0);
    // Page 0 is there even though nothing was printed, and it holds no commands.
    EXPECT_EQ(lp.GetPage(0).GetSize(), 0);
    br.SetLinePrint(nullptr);
}

}  // namespace
