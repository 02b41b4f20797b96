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
    const Case cases[] = {
        {"no mark", 0, 0, "Kassa\t\t1\xA0" "234,50 "},
        {"both years", 1, 1, "Kassa\tAvr.diff\t1\xA0" "234,50 "},
        {"the year", 1, 0, "Kassa\tAvr.diff(År)\t1\xA0" "234,50 "},
        {"the previous year", 0, 1, "Kassa\tAvr.diff(Fg)\t1\xA0" "234,50 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row.m_nAvrundning = c.year;
        row.m_nFgAvrundning = c.previous;
        EXPECT_EQ(BrRrItemText(row), c.text);
    }
    // Zero shows only on sums.
    row.m_nAvrundning = row.m_nFgAvrundning = 0;
    row.m_Saldo.ParseStored("0");
    EXPECT_EQ(BrRrItemText(row), "Kassa\t ");
    row.kind = kBrRrSumma;
    EXPECT_EQ(BrRrItemText(row), "Kassa\t\t0,00 ");
}

TEST(BrRrBalanceCell, EmptyForZeroButOnSums) {
    CNum2 amount;
    amount.ParseStored("1234.50");
    EXPECT_EQ(BrRrBalanceCell(amount, false), "1\xA0" "234,5");
    amount.ParseStored("0");
    EXPECT_EQ(BrRrBalanceCell(amount, false), "");
    EXPECT_EQ(BrRrBalanceCell(amount, true), "0");
    amount.SetEmpty();
    EXPECT_EQ(BrRrBalanceCell(amount, true), "");
    amount.SetInvalidQuiet();
    EXPECT_EQ(BrRrBalanceCell(amount, true), "#");
    EXPECT_EQ(BrRrBalanceCell(amount, false), "");
}

TEST_F(BrRrPrintTest, HeadingsOfZeroRowsArePassedOver) {
    CBrRrTreeNodePtrList& br = BrModer();
    brrrprinttest::FillBalanceSheet(br);
    std::vector<CString> names;
    const CBrRrMallNodeInfo* last = nullptr;
    for (const CBrRrMallNodeInfo* row = NextBrRrRowToPrint(br, br.First(), nullptr); row && row->GetTyp() != kBrRrSlut;
         row = NextBrRrRowToPrint(br, br.Next(row), last)) {
        names.push_back(row->GetNamn());
        last = row;
    }
    const std::vector<CString> expected = {"TILLGÅNGAR", "Omsättningstillgångar", "Kassa och bank", "Kundfordringar",
                                           "S:a omsättningstillgångar", "SUMMA TILLGÅNGAR",
                                           "EGET KAPITAL OCH SKULDER", "Eget kapital", "Aktiekapital", "",
                                           "SUMMA EGET KAPITAL OCH SKULDER"};
    EXPECT_EQ(names, expected);
}

TEST_F(BrRrPrintTest, AHeadingRowAResultAccountOrOneBalanceKeepsTheHeading) {
    CBrRrTreeNodePtrList& rr = RrModer();
    AddRow(rr, kBrRrRubrik, 1, "Bokslutsdispositioner", 3);
    WithBalances(AddRow(rr, kBrRrRubrik, 2, "8999 Skatt", 4), "0", "0");
    AddRow(rr, kBrRrRubrik, 1, "Tom rubrik", 5);
    WithBalances(AddRow(rr, kBrRrRubrik, 2, "Konto", 6), "0", "0");
    CBrRrMallNodeInfo* kept = AddRow(rr, kBrRrRubrik, 1, "Rubrikrad", 7);
    WithBalances(AddRow(rr, kBrRrRubrik, 2, "Noll", 8), "0", "0");
    AddRow(rr, kBrRrRubrik, 1, "Fg-år", 9);
    WithBalances(AddRow(rr, kBrRrRubrik, 2, "Bara fg", 10), "0", "12");
    AddEnd(rr);
    EXPECT_EQ(NextBrRrRowToPrint(rr, rr.First(), nullptr), rr.First());
    // The heading-row flag prints a heading whatever is below it.
    kept->m_nRubrikRad = 1;
    EXPECT_EQ(NextBrRrRowToPrint(rr, rr.FindByName("Tom rubrik"), nullptr), kept);
    kept->m_nRubrikRad = 0;
    EXPECT_EQ(NextBrRrRowToPrint(rr, kept, nullptr), rr.FindByName("Fg-år"));
}

TEST_F(BrRrPrintTest, ASumRightAfterItsParentIsPassedOver) {
    CBrRrTreeNodePtrList& br = BrModer();
    CBrRrMallNodeInfo* heading = AddRow(br, kBrRrRubrik, 1, "Rubrik", 3);
    CBrRrMallNodeInfo* sum = WithBalances(AddRow(br, kBrRrSumma, 2, "S:a", 4), "0", "0");
    AddEnd(br);
    EXPECT_EQ(NextBrRrRowToPrint(br, sum, nullptr), sum);
    EXPECT_EQ(NextBrRrRowToPrint(br, sum, heading)->GetTyp(), kBrRrSlut);
}

TEST_F(BrRrPrintTest, BalanceSheetWithTwoColumnsMatchesTheGoldenDump) {
    brrrprinttest::FillBalanceSheet(BrModer());
    SetPreviousYear(true);
    const std::string dump = PrintAndDump(BrModer(), 0);
    ExpectGolden(dump, "brrr_br_two_columns.txt");
    // The sums are rounded half away from zero: 1 234,50 prints as 1 235
    // and -1 234,50 as -1 235.
    EXPECT_NE(dump.find("'1\xC2\xA0" "235'"), std::string::npos);
    EXPECT_NE(dump.find("'-1\xC2\xA0" "235'"), std::string::npos);
    EXPECT_NE(dump.find("'1\xC2\xA0" "234,5'"), std::string::npos);
    EXPECT_EQ(dump.find("Anläggningstillgångar"), std::string::npos);
    EXPECT_EQ(dump.find("Kundfordringar"), std::string::npos);
}

TEST_F(BrRrPrintTest, BalanceSheetWithOneColumnMatchesTheGoldenDump) {
    brrrprinttest::FillBalanceSheet(BrModer());
    const std::string dump = PrintAndDump(BrModer(), 0);
    ExpectGolden(dump, "brrr_br_one_column.txt");
    EXPECT_EQ(dump.find("'1\xC2\xA0" "000'"), std::string::npos) << "no previous-year column";
}

TEST_F(BrRrPrintTest, IncomeStatementWithTwoColumnsMatchesTheGoldenDump) {
    brrrprinttest::FillIncomeStatement(RrModer());
    SetPreviousYear(true);
    const std::string dump = PrintAndDump(RrModer(), kMallResultat);
    ExpectGolden(dump, "brrr_rr_two_columns.txt");
    EXPECT_EQ(dump.find("RESULTATRÄKNING"), std::string::npos);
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
    CBrRrReportLink* previous = SetBrRrReportLink(&link);
    CBrRrTreeNodePtrList& br = BrModer();
    AddRow(br, kBrRrTopRubrik, 0, "TILLGÅNGAR", 3);
    WithBalances(AddRow(br, kBrRrRubrik, 1, "Kassa och bank", 4, "EKB4"), "10", "0");
    AddEnd(br);
    SetPreviousYear(true);
    const std::string notes = PrintAndDump(br, kMallNotes);
    CLinePrint second;
    second.Begin(dc);
    const std::string plain = PrintAndDump(br, 0, &second);
    SetBrRrReportLink(previous);
    EXPECT_NE(notes.find("'3'"), std::string::npos);
    EXPECT_EQ(plain.find("'3'"), std::string::npos);
    EXPECT_NE(plain.find("'0'"), std::string::npos) << "a zero previous year without the bit";
    EXPECT_EQ(notes.find("'0'"), std::string::npos) << "a zero previous year with the bit";
    br.PrintAmountHeading("Balansräkning - moderbolaget", kMallNotes);
    EXPECT_EQ(br.m_title, "Balansräkning - moderbolaget");
}

TEST_F(BrRrPrintTest, AnEmptyTemplatePrintsNothing) {
    CBrRrTreeNodePtrList& br = BrModer();
    br.SetLinePrint(&lp);
    EXPECT_EQ(br.Print(0), 0);
    EXPECT_EQ(lp.GetPage(0).GetSize(), 0);
    br.SetLinePrint(nullptr);
}

}  // namespace
