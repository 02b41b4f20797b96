// The company recalculation case by case: one company in the fixture's
// template, its typed amounts, and the cells the rules give.
#include "RecalcFixture.h"
#include "model/data/Recalc.h"

namespace recalctest {
namespace {

// Each test types amounts into one company's cells as stored text, recalculates and compares the
// result cells as text. Company() lays out the fixture's rows, which Set and Cell address by code.
// Bare() leaves the rows to the test, which then addresses them by index, since the fixture's
// code-to-row mapping does not apply there.
class BolagRecalcTest : public modeltest::ModelTest {
protected:
    // The fixture's rows with one company of the role, currency and share.
    CBolag& Company(int roll = CBolag::kModer, const char* valuta = "SEK", const char* andel = "100",
                    int unit = CEnhet::kKronor) {
        group.m_bOpen = 1;
        group.m_nRRTyp = 1;
        group.m_Enhet.Set(unit, "SEK");
        modeltest::AddValuta(group, "Svenska kronor", "SEK", "1", "1", "1", "1");
        // The last two rates matter here: balance amounts are translated at 10.50, and 10.00 is
        // the average rate. The gap of 0.50 per euro gives the translation differences the tests
        // expect.
        modeltest::AddValuta(group, "Euro", "EUR", "1", "10.20", "10.50", "10.00");
        // The company is added before the rows, so that it gets a cell in each row added after it.
        CBolag& company = AddFixtureCompany(group, 1, roll, "Bolaget AB", valuta, andel);
        AddFixtureRows(group.m_KolumnHanterare);
        group.m_KolumnHanterare.SetDefaultKursTyp(true);
        return company;
    }
    // An open group with the kronor currency and one company, no rows.
    CBolag& Bare() {
        // The unit, m_nRRTyp and the rate types are left as the group has them. The caller must
        // add rows before it writes to any cell.
        group.m_bOpen = 1;
        modeltest::AddValuta(group, "Svenska kronor", "SEK", "1", "1", "1", "1");
        return AddFixtureCompany(group, 1, CBolag::kModer, "Bolaget AB", "SEK", "100");
    }
    // An empty cell reads as "", which is distinct from "0", and an invalid one reads as "#". The
    // expectations rely on all three being different.
    static std::string Cell(const CKolumn& column, const char* code) { return CellText(column, FixtureRowOf(code)); }
    // The text is in stored form, with a decimal point and no thousands separators. The code must
    // be one of the fixture's rows, as the cell is used without a check.
    static void Set(CKolumn& column, const char* code, const char* stored) {
        column.GetCell(FixtureRowOf(code))->SetFileText(stored);
    }
};

TEST_F(BolagRecalcTest, SaldoIIsTheClosingBalanceInTheUnitAndEmptyStaysEmpty) {
    struct Case {
        const char* name;
        int unit;
        const char* saldoI;
    };
    // 1234.56 rounds to 1235 in kronor; in thousands it is 1.23456 and rounds to 1.
    const Case cases[] = {{"kronor", CEnhet::kKronor, "1235"}, {"tkr", CEnhet::kTusen, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing removes the company and rows of the preceding case; otherwise Company() would
        // add a second company with ID 1 and another set of rows.
        group.Clear();
        CBolag& company = Company(CBolag::kModer, "SEK", "100", c.unit);
        CBolagKolumnHanterare& k = company.m_Kolumner;
        Set(k.m_SaldoBokslut, "ATM5", "1234.56");
        // The adjustment counts as already being in the group's unit. In thousands the expected
        // sum is therefore 1 + 10 = 11, not 1 + 0.01.
        Set(k.m_Justering, "ATM5", "10");
        company.Recalc(false);
        EXPECT_EQ(Cell(k.m_SaldoSEK, "ATM5"), c.saldoI);
        // "Saldo eft förd OR": "Saldo i" + adjustment + transfer.
        EXPECT_EQ(Cell(k.m_SaldoEftFordOR, "ATM5"), std::to_string(std::stoi(c.saldoI) + 10));
        EXPECT_EQ(Cell(k.m_SaldoTillTabla, "ATM5"), std::to_string(std::stoi(c.saldoI) + 10));
        // Nothing is typed on KA, so it has to stay empty in all three columns instead of turning
        // into 0.
        for (const CKolumn* column : std::vector<const CKolumn*>{&k.m_SaldoSEK, &k.m_SaldoEftFordOR, &k.m_SaldoTillTabla})
            EXPECT_EQ(Cell(*column, "KA"), "") << column->m_strHeading.str();
    }
}

TEST_F(BolagRecalcTest, TypingIntoSaldoIEmptiesTheClosingColumn) {
    CBolag& company = Company();
    // With this flag off, "Saldo i" is the input column and the closing balance no longer feeds
    // it.
    company.m_bISaldoBokslut = false;
    CBolagKolumnHanterare& k = company.m_Kolumner;
    Set(k.m_SaldoBokslut, "ATM5", "1234.56");
    Set(k.m_SaldoBokslut, "NO", "99");
    Set(k.m_SaldoSEK, "ATM5", "700");
    company.Recalc(false);
    // Closing amounts go even on a row such as NO, where "Saldo i" holds nothing to take their
    // place.
    EXPECT_EQ(Cell(k.m_SaldoBokslut, "ATM5"), "");
    EXPECT_EQ(Cell(k.m_SaldoBokslut, "NO"), "");
    EXPECT_EQ(Cell(k.m_SaldoSEK, "ATM5"), "700");
    EXPECT_EQ(Cell(k.m_SaldoTillTabla, "ATM5"), "700");
}

TEST_F(BolagRecalcTest, InputHeldInTheChosenUnitIsNotDividedTwice) {
    CBolag& company = Company(CBolag::kModer, "SEK", "100", CEnhet::kTusen);
    // The flag says that the closing amounts are in the group's unit, so they are only rounded:
    // 1234.56 gives 1235. With a division by 1000 it would be 1.
    company.m_bIValdEnhet = true;
    CBolagKolumnHanterare& k = company.m_Kolumner;
    Set(k.m_SaldoBokslut, "ATM5", "1234.56");  // thousands already
    company.Recalc(false);
    EXPECT_EQ(Cell(k.m_SaldoSEK, "ATM5"), "1235");
}

TEST_F(BolagRecalcTest, ASubRowPassesItsAmountToTheNearestRowAboveWithALowerLevel) {
    CBolag& company = Company();
    CBolagKolumnHanterare& k = company.m_Kolumner;
    Set(k.m_SaldoBokslut, "OK", "-100");
    Set(k.m_SaldoBokslut, "OKa", "-30");
    company.Recalc(false);
    // The sub-row keeps -30 in "Saldo i", but its table cell is emptied because OK carries the
    // amount there: -100 - 30 = -130.
    EXPECT_EQ(Cell(k.m_SaldoTillTabla, "OKa"), "");
    EXPECT_EQ(Cell(k.m_SaldoSEK, "OKa"), "-30");
    EXPECT_EQ(Cell(k.m_SaldoTillTabla, "OK"), "-130");
    // The sum line gives -130 in both columns, by different routes: in the table column from OK
    // alone, in "Saldo i" from OK and OKa separately. Leaving -30 on OKa in the table column as
    // well would count it twice.
    EXPECT_EQ(Cell(k.m_SaldoTillTabla, "RÖ"), "-130");
    EXPECT_EQ(Cell(k.m_SaldoSEK, "RÖ"), "-130");
}

TEST_F(BolagRecalcTest, ASubRowDirectlyBelowRowZeroLosesItsAmount) {
    CBolag& company = Bare();
    // X is a sub-row whose only row above is the heading at index 0. That row does not receive
    // amounts, so the 55 is found in "Saldo i" and nowhere in the table column.
    AddRowsTo(group.m_KolumnHanterare, std::vector<FixtureRow>{{"RR", kRadTypRubrik, 0}, {"X", kRadTypRad, 1, true}});
    CBolagKolumnHanterare& k = company.m_Kolumner;
    k.m_SaldoBokslut.GetAt(1).SetFileText("55");
    company.Recalc(false);
    EXPECT_EQ(CellText(k.m_SaldoSEK, 1), "55");
    EXPECT_EQ(CellText(k.m_SaldoTillTabla, 1), "");
    EXPECT_EQ(CellText(k.m_SaldoTillTabla, 0), "");
}

TEST_F(BolagRecalcTest, TheRRRoundingRowTakesTheDifferenceOfTheRoundedRows) {
    CBolag& company = Company();
    CBolagKolumnHanterare& k = company.m_Kolumner;
    // 1 000 000.40 + 0.30 + 0.30 = 1 000 001 rounded; the rows round to
    // 1 000 000.
    Set(k.m_SaldoBokslut, "NO", "1000000.40");
    Set(k.m_SaldoBokslut, "OK", "0.30");
    Set(k.m_SaldoBokslut, "BD2", "0.30");
    company.Recalc(false);
    // ÖEK gets 1 000 001 - 1 000 000 = 1, and m_AvrRR keeps the same figure. With that row
    // included, the rounded rows add up to the 1 000 001 expected on ÅR.
    EXPECT_EQ(Cell(k.m_SaldoSEK, "ÖEK"), "1");
    EXPECT_EQ(modeltest::StoredText(company.m_AvrRR), "1");
    EXPECT_EQ(Cell(k.m_SaldoSEK, "ÅR"), "1000001");
    EXPECT_EQ(Cell(k.m_SaldoTillTabla, "ÅR"), "1000001");
}

TEST_F(BolagRecalcTest, BalanceSheetRoundingIsBookedOnlyWhenTheTypedSheetBalances) {
    struct Case {
        const char* name;
        const char* liability;
        const char* otkf7;
        const char* ks10;
        const char* brt;
        const char* bresk;
    };
    // Assets 0.60 + 0.60 = 1.20 → 1 against rows 1 + 1; equity and
    // liabilities 1.20 typed on one row.
    const Case cases[] = {
        {"balances", "1.20", "-1", "", "-1", "0"},
        {"does not balance", "5", "", "", "#", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.Clear();
        CBolag& company = Company();
        CBolagKolumnHanterare& k = company.m_Kolumner;
        Set(k.m_SaldoBokslut, "ATM5", "0.60");
        Set(k.m_SaldoBokslut, "KA", "0.60");
        Set(k.m_SaldoBokslut, "LS", c.liability);
        company.Recalc(false);
        // The asset rows round to 1 + 1 = 2 while their total rounds to 1, so OTKF7 takes -1. The
        // other side is 1.20 on a single row, 1 against 1, and its difference of 0 leaves KS10
        // empty rather than 0.
        EXPECT_EQ(Cell(k.m_SaldoSEK, "OTKF7"), c.otkf7);
        EXPECT_EQ(Cell(k.m_SaldoSEK, "KS10"), c.ks10);
        // When the typed sides differ, 1.20 against 5, the asset difference is stored as invalid
        // ("#") and no row is booked. m_AvrBRESK is 0 in both cases, so it cannot be used to tell
        // them apart.
        EXPECT_EQ(modeltest::StoredText(company.m_AvrBRT), c.brt);
        EXPECT_EQ(modeltest::StoredText(company.m_AvrBRESK), c.bresk);
    }
}

TEST_F(BolagRecalcTest, UntaxedReservesAndAppropriationsAreSplitAtTheTaxRate) {
    CBolag& company = Company();
    CBolagKolumnHanterare& k = company.m_Kolumner;
    Set(k.m_SaldoBokslut, "BD1", "60000");
    Set(k.m_SaldoBokslut, "BD2", "40000");
    Set(k.m_SaldoBokslut, "OR1", "300000");
    Set(k.m_SaldoBokslut, "OR2", "200000");
    company.Recalc(false);
    // The rate is 22 %. Appropriations of 100 000 give tax of 22 000, leaving -100 000 + 22 000 =
    // -78 000 on ÅR and EKFÅR, with 78 000 on EKFR3 against it. Reserves of 500 000 split into 110
    // 000 on Avs4 and 390 000 on EKBR1. The balance-sheet transfers thus cancel out: -500 000 +
    // 110 000 + 390 000 + 78 000 - 78 000 = 0.
    const std::pair<const char*, const char*> expected[] = {
        {"BD1", "-60000.00"},  {"BD2", "-40000.00"},  {"USkatt", "22000.00"}, {"ÅR", "-78000.00"},
        {"OR1", "-300000.00"}, {"OR2", "-200000.00"}, {"Avs4", "110000.00"},  {"EKBR1", "390000.00"},
        {"EKFR3", "78000.00"}, {"EKFÅR", "-78000.00"},
    };
    for (const auto& [code, fordOR] : expected) EXPECT_EQ(Cell(k.m_FordOR, code), fordOR) << code;
}

TEST_F(BolagRecalcTest, WithoutAppropriationsTheTransferCellsStayEmpty) {
    CBolag& company = Company();
    CBolagKolumnHanterare& k = company.m_Kolumner;
    // An ordinary income amount must not start the split. Even ÅR, which has a result in other
    // columns, stays empty here instead of showing 0.00.
    Set(k.m_SaldoBokslut, "NO", "100");
    company.Recalc(false);
    for (const char* code : {"ÅR", "EKFR3", "EKFÅR", "USkatt", "Avs4", "EKBR1"})
        EXPECT_EQ(Cell(k.m_FordOR, code), "") << code;
}

TEST_F(BolagRecalcTest, AutomaticMinorityOfASixtyPercentSubsidiary) {
    CBolag& company = Company(CBolag::kDotter, "SEK", "60");
    CBolagKolumnHanterare& k = company.m_Kolumner;
    Set(k.m_SaldoBokslut, "NO", "1000");
    Set(k.m_SaldoBokslut, "EKBR1", "500");
    Set(k.m_SaldoBokslut, "EKFR3", "-250");
    company.Recalc(false);
    // The minority holds 100 - 60 = 40 %, and its share is entered with the opposite sign: 1000
    // gives -400, 500 gives -200 and -250 gives 100.
    EXPECT_EQ(Cell(k.m_AvgMin, "MinAnd"), "-400");
    EXPECT_EQ(Cell(k.m_AvgMin, "EKBR1"), "-200");
    EXPECT_EQ(Cell(k.m_AvgMin, "EKFR3"), "100");
    EXPECT_EQ(Cell(k.m_AvgMin, "EKFÅR"), "-400");
    // MIN: the sum of the minority amounts (200 - 100 + 400).
    EXPECT_EQ(Cell(k.m_AvgMin, "MIN"), "500");
    // The table gets the balance less the minority's share, 500 - 200 = 300.
    EXPECT_EQ(Cell(k.m_SaldoTillTabla, "EKBR1"), "300");
}

TEST_F(BolagRecalcTest, ForeignSubsidiaryTranslationDifferenceOfTheResult) {
    struct Case {
        const char* name;
        const char* antal;
        const char* ekfr5;
    };
    // A unit count of 0 gives no defined difference: the cell is invalid.
    const Case cases[] = {{"count 1", "1", "50"}, {"count 100", "100", "1"}, {"count 0", "0", "#"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.Clear();
        CBolag& company = Company(CBolag::kDotter, "EUR", "100");
        company.m_Valuta.SetFileField(CValuta::kAntal, c.antal);
        CBolagKolumnHanterare& k = company.m_Kolumner;
        Set(k.m_SaldoBokslut, "NO", "100");
        company.Recalc(false);
        // The count does not affect this cell: the result is 100 in every case, even with a count
        // of 0.
        EXPECT_EQ(Cell(k.m_SaldoEftFordOR, "ÅR"), "100");
        // The difference is 100 × (10.50 - 10.00) / count: 50 for a count of 1, and 0.50, rounded
        // to 1, for a count of 100.
        EXPECT_EQ(Cell(k.m_SaldoSEK, "EKFR5"), c.ekfr5);
    }
}

TEST_F(BolagRecalcTest, SaldoEftFordORIsTheExactSumTruncated) {
    // As doubles 1.86 + (-2.86 + 0) is -0.9999..., which truncates to 0.
    CBolag& company = Company();
    CBolagKolumnHanterare& k = company.m_Kolumner;
    const int row = FixtureRowOf("ATM5");
    k.m_SaldoSEK.GetAt(row).SetFileText("0");
    k.m_Justering.GetAt(row).SetFileText("-2.86");
    k.m_FordOR.GetAt(row).SetFileText("1.86");
    // Only this one row is recalculated, directly from the three cells set above, without a run of
    // the whole company first.
    company.RecalcRad(row, true, false, -1, false);
    EXPECT_EQ(CellText(k.m_SaldoEftFordOR, row), "-1");
}

TEST_F(BolagRecalcTest, TwentyFiveAppropriationRowsAreStillSplit) {
    CBolag& company = Bare();
    std::vector<FixtureRow> rows = {{"RR", kRadTypRubrik, 0}};
    std::vector<std::string> codes;
    for (int i = 1; i <= 25; ++i) codes.push_back("BD" + std::to_string(i));
    // The list of codes is complete before c_str() is taken from it, because growing the vector
    // afterwards could invalidate those pointers.
    for (const std::string& code : codes) rows.push_back({code.c_str(), kRadTypRad, 2});
    for (const char* code : {"USkatt", "ÅR"}) rows.push_back({code, kRadTypRad, 2});
    // "T" closes the income part, so the appropriation rows, USkatt and ÅR all have to come before
    // it.
    rows.push_back({"T", kRadTypRubrik, 0});
    AddRowsTo(group.m_KolumnHanterare, rows);
    CBolagKolumnHanterare& k = company.m_Kolumner;
    for (int i = 1; i <= 25; ++i) k.m_SaldoBokslut.GetAt(i).SetFileText("1000");
    EXPECT_EQ(company.FindRadPrefix("BD", false).size(), 25u);
    company.Recalc(false);
    // Row 0 is the heading, so index 25 is BD25, the last appropriation row. A limit below 25 rows
    // would show here and in the tax: 25 × 1000 × 22 % = 5500.
    EXPECT_EQ(CellText(k.m_FordOR, 25), "-1000.00");
    EXPECT_EQ(CellText(k.m_FordOR, group.m_KolumnHanterare.FindRadId("USkatt")), "5500.00");
}

TEST_F(BolagRecalcTest, WithoutTTheIncomePartComputesNothingAndTheBalancePartTakesEveryRow) {
    CBolag& company = Bare();
    AddRowsTo(group.m_KolumnHanterare, std::vector<FixtureRow>{
             {"H", kRadTypRubrik, 0}, {"A", kRadTypRad, 1}, {"B", kRadTypRad, 1}, {"S", kRadTypSumma, 0}});
    CBolagKolumnHanterare& k = company.m_Kolumner;
    k.m_SaldoBokslut.GetAt(1).SetFileText("10");
    k.m_SaldoBokslut.GetAt(2).SetFileText("20.40");
    company.Recalc(false);
    EXPECT_EQ(CellText(k.m_SaldoTillTabla, 1), "10");
    EXPECT_EQ(CellText(k.m_SaldoTillTabla, 2), "20");
    EXPECT_EQ(CellText(k.m_SaldoTillTabla, 3), "30");
    // No income rows are found, so there is no rounding difference to measure and the value is 0,
    // not empty.
    EXPECT_EQ(modeltest::StoredText(company.m_AvrRR), "0");
}

TEST_F(BolagRecalcTest, BalanceChecksReadTheTwoTotalsAfterT) {
    CBolag& company = Company();
    CBolagKolumnHanterare& k = company.m_Kolumner;
    Set(k.m_SaldoBokslut, "ATM5", "100");
    Set(k.m_SaldoBokslut, "LS", "70");
    company.Recalc(false);
    // The checks below compare these two sum lines: ST for the assets, and SEKS for equity and
    // liabilities.
    EXPECT_EQ(CBolag::FindSummaT(false), FixtureRowOf("ST"));
    EXPECT_EQ(CBolag::FindSummaEfterT(false), FixtureRowOf("SEKS"));
    EXPECT_EQ(modeltest::StoredText(company.GetVardeT0(k.m_SaldoTillTabla, false)), "100");
    EXPECT_EQ(modeltest::StoredText(company.GetVardeEkSk0(k.m_SaldoTillTabla, false)), "70");
    EXPECT_EQ(modeltest::StoredText(company.GetBalansDiff0(k.m_SaldoTillTabla, false)), "30");
    EXPECT_FALSE(company.IsBalanserad0(k.m_SaldoTillTabla, false));
    // The functions ending in 2 make the same comparison on a column with two decimals. The
    // recalculation also fills the sum lines of the closing column, which is where this 30.00
    // comes from.
    EXPECT_EQ(modeltest::StoredText(company.GetBalansDiff2(k.m_SaldoBokslut, false)), "30.00");
    Set(k.m_SaldoBokslut, "LS", "100");
    // The checks read stored totals, so changing LS has no effect on them until the sums are
    // recalculated; SEKS would still hold 70.
    company.Recalc(false);
    EXPECT_TRUE(company.IsBalanserad0(k.m_SaldoTillTabla, false));
    EXPECT_TRUE(company.IsBalanserad2(k.m_SaldoBokslut, false));
}

TEST_F(BolagRecalcTest, ACompanyOutsideTheListIsNotRecalculated) {
    Company();
    CBolag stranger;
    // The ID equals that of the listed company, which shows that a matching ID is not enough to be
    // recalculated.
    stranger.m_nID = 1;
    // The copy gives the stranger a cell for each row, so the empty result below comes from the
    // skipped recalculation and not from missing cells.
    stranger.m_Kolumner.CopyFrom(group.m_BolagHanterare.GetAt(0)->m_Kolumner);
    Set(stranger.m_Kolumner.m_SaldoBokslut, "ATM5", "10");
    stranger.Recalc(false);
    EXPECT_EQ(Cell(stranger.m_Kolumner.m_SaldoSEK, "ATM5"), "");
}

TEST_F(BolagRecalcTest, ConvertSaldoBokslutFollowsTheInputUnit) {
    CBolag& company = Company(CBolag::kModer, "SEK", "100", CEnhet::kTusen);
    CBolagKolumnHanterare& k = company.m_Kolumner;
    Set(k.m_SaldoBokslut, "ATM5", "1234567");
    Set(k.m_SaldoBokslut, "KA", "400");
    // The flag must be set to the new state before the call, as it decides the direction. True
    // converts kronor to the group's unit and rounds to whole units: 1 234 567 becomes 1235, and
    // 400 becomes 0.4, which rounds to 0 and empties the cell.
    company.m_bIValdEnhet = true;
    company.ConvertSaldoBokslut();
    EXPECT_EQ(Cell(k.m_SaldoBokslut, "ATM5"), "1235.00");
    EXPECT_EQ(Cell(k.m_SaldoBokslut, "KA"), "");
    company.m_bIValdEnhet = false;
    company.ConvertSaldoBokslut();
    // Converting back multiplies the rounded value, 1235 × 1000, so the 567 kronor lost in the
    // first conversion do not return.
    EXPECT_EQ(Cell(k.m_SaldoBokslut, "ATM5"), "1235000.00");
}

}  // namespace
}  // namespace recalctest

namespace recalctest {
namespace {

TEST_F(BolagRecalcTest, ThePreviousYearFlagChoosesTheTaxPeriod) {
    CBolag& company = Company();
    // The previous-year table gets the same rows as the current one, although the amounts are
    // typed and read in the company's own columns.
    AddFixtureRows(group.m_KolumnHanterareFg);
    group.m_ModerFgPeriodStart = modeltest::Date("2008-01-01");
    group.m_ModerFgRakSlut = modeltest::Date("2008-12-31");
    CBolagKolumnHanterare& k = company.m_Kolumner;
    Set(k.m_SaldoBokslut, "BD1", "100000");
    struct Case {
        const char* name;
        bool previousYear;
        const char* tax;
    };
    const Case cases[] = {{"current year", false, "22000.00"}, {"previous year (28 %)", true, "28000.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is cleared between the cases: the same 100 000 is recalculated with only the
        // flag changed. The second run must therefore replace the 22 000 with 28 000, the rate of
        // the 2008 period set above.
        group.m_KolumnHanterare.RecalcAll(c.previousYear, &company);
        EXPECT_EQ(Cell(k.m_FordOR, "USkatt"), c.tax);
    }
}

}  // namespace
}  // namespace recalctest

namespace recalctest {
namespace {

TEST_F(BolagRecalcTest, AForeignBalanceSheetIsTranslatedBeforeItsRoundingIsMeasured) {
    // 100.40 EUR at 10.50 is 1 054.20, so "Saldo i" 1 054 on both sides:
    // nothing to book. Rounded to whole euro before the translation it
    // would be 1 050 and book -4 on both rounding rows.
    CBolag& company = Company(CBolag::kDotter, "EUR", "100");
    CBolagKolumnHanterare& k = company.m_Kolumner;
    Set(k.m_SaldoBokslut, "ATM5", "100.40");
    // The same amount on both sides makes the typed sheet balance, without which no rounding would
    // be booked and the empty rounding rows would prove nothing.
    Set(k.m_SaldoBokslut, "LS", "100.40");
    company.Recalc(false);
    EXPECT_EQ(Cell(k.m_SaldoSEK, "ST"), "1054");
    EXPECT_EQ(Cell(k.m_SaldoSEK, "SEKS"), "1054");
    EXPECT_EQ(Cell(k.m_SaldoSEK, "OTKF7"), "");
    EXPECT_EQ(Cell(k.m_SaldoSEK, "KS10"), "");
    // The stored 0 shows that the differences were measured and found to be nil; an unbalanced
    // sheet would leave "#" here.
    EXPECT_EQ(modeltest::StoredText(company.m_AvrBRT), "0");
    EXPECT_EQ(modeltest::StoredText(company.m_AvrBRESK), "0");
}

}  // namespace
}  // namespace recalctest
