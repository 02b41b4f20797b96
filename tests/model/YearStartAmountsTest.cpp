// The rows at the start of the year and the year's translation differences:
// from the accounts' opening balances of every company (the foreign one at
// its opening rate, the year's result account into "EKFÅR", the
// acquisition eliminations added) or from the previous year's columns when
// the group has them; the translation difference of a foreign company's
// row; and the row references "I" and "O" that give them to the annual
// report.
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "BalanceTestSupport.h"
#include "model/columns/SaldoFromRadID.h"
#include "model/columns/YearStartAmounts.h"

namespace {

using namespace modeltest;

const std::vector<IntervallRad>& YearStartRows() {
    static const std::vector<IntervallRad> rows = {
        {"RR", kRadTypRubrik, 0},
        {"NO", kRadTypRad, 2, "3000..3799"},
        {"ÅR", kRadTypSumma, 1},
        {"T", kRadTypRubrik, 0},
        {"ATM3", kRadTypRad, 2, "1220..1229"},
        {"KA", kRadTypRad, 2, "1900..1999"},
        {"ST", kRadTypSumma, 0},
        {"EKoS", kRadTypRubrik, 0},
        {"EKB4", kRadTypRad, 2, "2081"},
        {"EKFR1", kRadTypRad, 2, "2091..2098"},
        {"EKFÅR", kRadTypEkfar, 2},
        {"SEK", kRadTypSumma, 1},
        {"LS", kRadTypRad, 2, "2300..2399"},
        {"SEKoS", kRadTypSumma, 0},
    };
    return rows;
}

class YearStartAmountsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The parent company: last year's result still in 2099, which no row
        // takes; an overdrawn bank account whose credit side is a loan.
        parent = &AddBalanceCompany(group, 1, CBolag::kModer,
                                    {{1221, "800", "1000", 1221},
                                     {1930, "400", "-50", 1930, 2350},
                                     {2081, "-500", "-500", 2081},
                                     {2091, "-650", "-300", 2091},
                                     {2099, "", "-150", 2099},
                                     {3010, "-900", "-700", 3010}});
        // A subsidiary in euro at 10 kronor at the opening, 12 on average.
        sub = &AddBalanceCompany(group, 2, CBolag::kDotter,
                                 {{1910, "30", "20", 1910}, {2081, "-5", "-5", 2081}, {2091, "-25", "-15", 2091}});
        sub->m_strValuta = "EUR";
        sub->m_Valuta.m_strKod = "EUR";
        sub->m_Valuta.SetFileField(CValuta::kAntal, "1");
        sub->m_Valuta.SetFileField(CValuta::kIngBK, "10");
        sub->m_Valuta.SetFileField(CValuta::kUtgBK, "11");
        sub->m_Valuta.SetFileField(CValuta::kGK, "12");
        // The rows after the companies: every company gets them too.
        AddIntervallRows(group.m_KolumnHanterare, YearStartRows());
    }
    int Row(const char* code) { return IndexOf(YearStartRows(), code); }
    static std::string Cell(const CKolumnNum0& column, int row) { return StoredText(column.GetNum(row)); }
    std::string Amounts(const CKolumnNum0& column) {
        std::string out;
        for (const char* code : {"ATM3", "KA", "ST", "EKB4", "EKFR1", "EKFÅR", "SEK", "LS", "SEKoS"})
            out += std::string(out.empty() ? "" : " ") + code + "=" + Cell(column, Row(code));
        return out;
    }

    SwedishSeparators separators;
    CBolag* parent = nullptr;
    CBolag* sub = nullptr;
};

TEST_F(YearStartAmountsTest, TheOpeningAmountsComeFromEveryCompanysAccountsWithoutAPreviousYear) {
    // The acquisition elimination of the subsidiary's share capital.
    group.m_KolumnHanterare.m_ForvElim.Set(Row("EKB4"), CNum0(-50));
    CYearStartAmounts amounts;
    ComputeYearStartAmounts(group, amounts);
    // The parent's own: 2099 in "EKFÅR", the overdraft a loan on the
    // liabilities' side (credit amounts positive there).
    EXPECT_EQ(Amounts(amounts.parentOpening),
              "ATM3=1000 KA= ST=1000 EKB4=500 EKFR1=300 EKFÅR=150 SEK=950 LS=50 SEKoS=1000");
    // The group's: the subsidiary's euros at 10 kronor, the elimination
    // added.
    EXPECT_EQ(Amounts(amounts.groupOpening),
              "ATM3=1000 KA=200 ST=1200 EKB4=500 EKFR1=450 EKFÅR=150 SEK=1100 LS=50 SEKoS=1150");
}

TEST_F(YearStartAmountsTest, TheTranslationDifferenceIsWhatTheRatesAddToAForeignCompanysRow) {
    // The subsidiary's closing amounts as its recalculation translates them
    // at the closing rate of 11.
    sub->m_Kolumner.m_SaldoBokslut.Set(Row("KA"), accounttest::StoredAmount("30"));
    sub->m_Kolumner.m_SaldoSEK.Set(Row("KA"), CNum0(330));
    sub->m_Kolumner.m_SaldoBokslut.Set(Row("EKFR1"), accounttest::StoredAmount("25"));
    sub->m_Kolumner.m_SaldoSEK.Set(Row("EKFR1"), CNum0(275));
    sub->m_Kolumner.m_SaldoBokslut.Set(Row("EKB4"), accounttest::StoredAmount("5"));
    sub->m_Kolumner.m_SaldoSEK.Set(Row("EKB4"), CNum0(55));
    // The parent company's domestic rows add nothing.
    parent->m_Kolumner.m_SaldoSEK.Set(Row("KA"), CNum0(400));
    CYearStartAmounts amounts;
    ComputeYearStartAmounts(group, amounts);
    // Cash: 330 - 200 - 10 * 12 = 10, which is 20 euros times the rise of
    // the rate from 10 to 11 less 10 euros of the year at 12 less 11.
    EXPECT_EQ(Cell(amounts.groupTranslation, Row("KA")), "10");
    EXPECT_EQ(Cell(amounts.groupTranslation, Row("EKFR1")), "5");  // 275 - 150 - 10 * 12
    EXPECT_EQ(Cell(amounts.groupTranslation, Row("ST")), "10");
    EXPECT_EQ(Cell(amounts.groupTranslation, Row("EKB4")), "5");  // 55 - 50 - 0
    EXPECT_EQ(Cell(amounts.groupTranslation, Row("SEK")), "10");
}

TEST_F(YearStartAmountsTest, ThePreviousYearsColumnsAreTheOpeningAmountsWhenTheGroupHasThem) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    table.m_FgSamtrak.GetAt(Row("KA")).SetFileText("7000");
    table.m_FgSamtrak.GetAt(Row("EKB4")).SetFileText("900");
    table.m_FgModer.GetAt(Row("EKB4")).SetFileText("600");
    CYearStartAmounts amounts;
    ComputeYearStartAmounts(group, amounts);
    EXPECT_EQ(Amounts(amounts.groupOpening), "ATM3= KA=7000 ST= EKB4=900 EKFR1= EKFÅR= SEK= LS= SEKoS=");
    EXPECT_EQ(Amounts(amounts.parentOpening), "ATM3= KA= ST= EKB4=600 EKFR1= EKFÅR= SEK= LS= SEKoS=");
}

TEST_F(YearStartAmountsTest, TheReportsRowReferencesGiveTheOpeningAmountsAndTheTranslationDifferences) {
    sub->m_Kolumner.m_SaldoBokslut.Set(Row("KA"), accounttest::StoredAmount("30"));
    sub->m_Kolumner.m_SaldoSEK.Set(Row("KA"), CNum0(330));
    group.m_KolumnHanterare.m_Samtrak.GetAt(Row("KA")).SetFileText("730");
    group.m_KolumnHanterare.m_FgSamtrak.GetAt(Row("LS")).SetFileText("");
    CSaldoFromRadID saldo;
    saldo.BuildRadMaps();
    struct Case {
        const char* name;
        const char* reference;
        const char* amount;
    };
    const Case cases[] = {
        {"the group's closing amount", "TK.KA", "730"},
        {"the group's opening amount", "TKI.KA", "200"},
        {"the group's translation difference", "TKO.KA", "10"},
        {"two rows at the start", "TKI.KA\tATM3", "1200"},
        {"the parent company's opening amount", "TI.EKFÅR", "150"},
        {"the opening amount goes before the previous year", "TKIF.KA", "200"},
        {"the translation difference too", "TKFO.KA", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNum0 amount;
        EXPECT_TRUE(saldo.GetSaldoText(c.reference, amount));
        EXPECT_EQ(StoredText(amount), c.amount);
    }
}

// A balance sheet with untaxed reserves and the rows they split into.
const std::vector<IntervallRad>& ReserveRows() {
    static const std::vector<IntervallRad> rows = {
        {"T", kRadTypRubrik, 0},
        {"KA", kRadTypRad, 2, "1900..1999"},
        {"ST", kRadTypSumma, 0},
        {"EKoS", kRadTypRubrik, 0},
        {"EK", kRadTypRubrik, 1},
        {"EKB4", kRadTypRad, 2, "2081"},
        {"EKBR1", kRadTypRad, 2, "2086"},
        {"EKFR1", kRadTypRad, 2, "2091..2092"},
        {"EKFR3", kRadTypRad, 2, "2093..2094"},
        {"EKFÅR", kRadTypEkfar, 2},
        {"SEK", kRadTypSumma, 1},
        {"OR2", kRadTypRad, 2, "2150..2159"},
        {"Avs4", kRadTypRad, 2, "2240..2249"},
        {"SEKoS", kRadTypSumma, 0},
    };
    return rows;
}

class YearStartReservesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The parent company: untaxed reserves of 300 at the start.
        parent = &AddBalanceCompany(group, 1, CBolag::kModer,
                                    {{1930, "", "1000", 1930},
                                     {2081, "", "-100", 2081},
                                     {2091, "", "-600", 2091},
                                     {2150, "", "-300", 2150}});
        // A subsidiary in euro at 10 kronor at the opening, 12 on average:
        // untaxed reserves of 10.50 euros.
        sub = &AddBalanceCompany(group, 2, CBolag::kDotter,
                                 {{1910, "", "40.50", 1910}, {2081, "", "-5", 2081}, {2091, "", "-25", 2091},
                                  {2150, "", "-10.50", 2150}});
        sub->m_strValuta = "EUR";
        sub->m_Valuta.m_strKod = "EUR";
        sub->m_Valuta.SetFileField(CValuta::kAntal, "1");
        sub->m_Valuta.SetFileField(CValuta::kIngBK, "10");
        sub->m_Valuta.SetFileField(CValuta::kUtgBK, "11");
        sub->m_Valuta.SetFileField(CValuta::kGK, "12");
        AddIntervallRows(group.m_KolumnHanterare, ReserveRows());
        for (CBolag* company : {parent, sub}) company->m_Skattesats = accounttest::StoredAmount("22");
    }
    int Row(const char* code) { return IndexOf(ReserveRows(), code); }
    static std::string Cell(const CKolumnNum0& column, int row) { return StoredText(column.GetNum(row)); }
    std::string Amounts(const CKolumnNum0& column) {
        std::string out;
        for (const char* code : {"KA", "EKB4", "EKBR1", "EKFR1", "EKFR3", "EKFÅR", "SEK", "OR2", "Avs4", "SEKoS"})
            out += std::string(out.empty() ? "" : " ") + code + "=" + Cell(column, Row(code));
        return out;
    }

    SwedishSeparators separators;
    CBolag* parent = nullptr;
    CBolag* sub = nullptr;
};

TEST_F(YearStartReservesTest, TheGroupsOpeningSplitsTheUntaxedReservesAsItsClosingDoes) {
    CYearStartAmounts amounts;
    ComputeYearStartAmounts(group, amounts);
    // The parent's 300: 22 % deferred tax (66), the rest equity (234). The
    // subsidiary's 10.50 euros split in euros, 2.31 and 8.19, at 10: 23 and
    // 82. The reserves' own row is empty, and each side sums as before.
    EXPECT_EQ(Amounts(amounts.groupOpening),
              "KA=1405 EKB4=150 EKBR1=316 EKFR1=850 EKFR3= EKFÅR= SEK=1316 OR2= Avs4=89 SEKoS=1405");
    // The parent company's own statements keep the reserves whole.
    EXPECT_EQ(Amounts(amounts.parentOpening),
              "KA=1000 EKB4=100 EKBR1= EKFR1=600 EKFR3= EKFÅR= SEK=700 OR2=300 Avs4= SEKoS=1000");
}

TEST_F(YearStartReservesTest, TheDividendAndTheNewIssueAreWhatTheBooksMoveBesidesTheResult) {
    // The parent's closing as its recalculation leaves it: the reserves up
    // to 400 (equity part 312, 30 of it moved from the free equity after
    // the year's result of 250, which the appropriation lowered by 100 less
    // its tax), share capital 100 more, 200 paid out of the retained
    // earnings.
    CBolagKolumnHanterare& k = parent->m_Kolumner;
    for (const auto& [code, own, split] :
         {std::tuple{"EKB4", 200, 200}, {"EKBR1", 0, 312}, {"EKFR1", 400, 400}, {"EKFR3", 0, -78},
          {"EKFÅR", 250, 328}, {"OR2", 400, 0}, {"Avs4", 0, 88}}) {
        k.m_SaldoSEK.Set(Row(code), CNum0(own));
        k.m_SaldoEftFordOR.Set(Row(code), CNum0(split));
    }
    // The subsidiary's closing as its opening: no flow.
    CBolagKolumnHanterare& own = sub->m_Kolumner;
    for (const auto& [code, closing, transfer] :
         {std::tuple{"KA", "40.50", ""}, {"EKB4", "5", ""}, {"EKFR1", "25", ""}, {"OR2", "10.50", "-10.50"},
          {"EKBR1", "", "8.19"}, {"Avs4", "", "2.31"}}) {
        own.m_SaldoBokslut.Set(Row(code), accounttest::StoredAmount(closing));
        own.m_FordOR.Set(Row(code), accounttest::StoredAmount(transfer));
    }
    CYearStartAmounts amounts;
    ComputeYearStartAmounts(group, amounts);
    // The group: EKBR1 +78, EKFR1 -200, EKFR3 -78, EKFÅR +328 less the
    // result 328: a dividend of 200, at the result's row.
    EXPECT_EQ(Cell(amounts.groupDividend, Row("EKFÅR")), "-200");
    EXPECT_EQ(Cell(amounts.groupDividend, Row("SEK")), "-200");
    EXPECT_EQ(Cell(amounts.groupNewIssue, Row("EKB4")), "100");
    EXPECT_EQ(Cell(amounts.groupNewIssue, Row("SEK")), "100");
    // The parent's own: EKFR1 -200, EKFÅR +250 less its result 250.
    EXPECT_EQ(Cell(amounts.parentDividend, Row("SEK")), "-200");
    EXPECT_EQ(Cell(amounts.parentNewIssue, Row("SEK")), "100");
    // A share capital that shrinks is no new issue: the subsidiary's
    // halved leaves the group's new issue as it was.
    own.m_SaldoBokslut.Set(Row("EKB4"), accounttest::StoredAmount("2.50"));
    own.m_SaldoBokslut.Set(Row("KA"), accounttest::StoredAmount("38"));
    ComputeYearStartAmounts(group, amounts);
    EXPECT_EQ(Cell(amounts.groupNewIssue, Row("SEK")), "100");
    CSaldoFromRadID saldo;
    saldo.BuildRadMaps();
    CNum0 amount;
    EXPECT_TRUE(saldo.GetSaldoText("TKU.SEK", amount));
    EXPECT_EQ(StoredText(amount), "-200");
    EXPECT_TRUE(saldo.GetSaldoText("TN.EKB4", amount));
    EXPECT_EQ(StoredText(amount), "100");
}

}  // namespace
