// The balances of base-account intervals that the annual report's notes
// ask for (the cost of fixed assets apart from their accumulated
// depreciation, though both land on one row): every company's accounts by
// the base account each balance counts for, a foreign company's at the
// closing rate (this year) or the opening rate (last year's closing, this
// year's opening), its translation difference from the rates, in the
// group's unit; through the report's row references with the flag B.
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "BalanceTestSupport.h"
#include "model/columns/BaseAccountBalances.h"
#include "model/columns/SaldoFromRadID.h"

namespace {

using namespace modeltest;

class BaseAccountBalancesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The parent company: equipment at cost and its depreciation; a
        // computer account whose credit balance counts for the
        // depreciation's base account (1259), its debit one for the cost's
        // (1250); a bank account outside both.
        parent = &AddBalanceCompany(group, 1, CBolag::kModer,
                                    {{1221, "800", "1000", 1221},
                                     {1229, "-300", "-200", 1229},
                                     {1251, "-20", "30", 1250, 1259},
                                     {1930, "400", "-50", 1930, 2350}});
        // A subsidiary in euro: 10 kronor at the opening, 11 at the
        // closing, 12 on average.
        sub = &AddBalanceCompany(group, 2, CBolag::kDotter, {{1220, "30", "20", 1220}, {1229, "-6", "-4", 1229}});
        sub->m_strValuta = "EUR";
        sub->m_Valuta.m_strKod = "EUR";
        sub->m_Valuta.SetFileField(CValuta::kAntal, "1");
        sub->m_Valuta.SetFileField(CValuta::kIngBK, "10");
        sub->m_Valuta.SetFileField(CValuta::kUtgBK, "11");
        sub->m_Valuta.SetFileField(CValuta::kGK, "12");
    }
    std::string Reference(const char* reference) {
        CSaldoFromRadID saldo;
        saldo.BuildRadMaps(&group);
        CNum0 amount;
        if (!saldo.GetSaldoText(reference, amount)) return "not found";
        return StoredText(amount);
    }

    SwedishSeparators separators;
    CBolag* parent = nullptr;
    CBolag* sub = nullptr;
};

constexpr const char* kCost = "1220..1227,1250..1257";
constexpr const char* kDepreciation = "1228..1229, 1258..1259";

TEST_F(BaseAccountBalancesTest, TheReferencesGiveTheBooksOfTheGroupAndTheParentCompany) {
    struct BaseCase {
        const char* reference;
        const char* amount;
    };
    const std::string cost = kCost;
    const std::string depreciation = kDepreciation;
    const BaseCase cases[] = {
        // The parent's cost: 800; last year 1 000 + 30 (1251's debit).
        {"TB.", "800"},
        {"TBF.", "1030"},
        {"TBI.", "1030"},
        // Its depreciation: -300 - 20 (1251's credit); last year -200.
        {"TB.d", "-320"},
        {"TBF.d", "-200"},
        // Nothing of the parent is translated.
        {"TBO.", "0"},
        // The group's cost: 800 + 30 x 11 = 1 130; at the opening 1 030 +
        // 20 x 10 = 1 230 (last year's closing, at its closing rate, which is
        // this year's opening one).
        {"TKB.", "1130"},
        {"TKBF.", "1230"},
        {"TKBI.", "1230"},
        // Its depreciation: -320 - 6 x 11 = -386; at the opening -200 - 4 x
        // 10 = -240.
        {"TKB.d", "-386"},
        {"TKBI.d", "-240"},
        // The translation: 30 x 11 - 20 x 10 - (30 - 20) x 12 = 10; -6 x 11
        // + 4 x 10 + 2 x 12 = -2.
        {"TKBO.", "10"},
        {"TKBO.d", "-2"},
    };
    for (const BaseCase& c : cases) {
        std::string reference = c.reference;
        const bool dep = !reference.empty() && reference.back() == 'd';
        if (dep) reference.pop_back();
        reference += dep ? depreciation : cost;
        EXPECT_EQ(Reference(reference.c_str()), c.amount) << reference;
    }
    // The closing values tie with the opening ones, the translation and
    // the year's change at the average rate: 1 230 + 10 + 10 x 12 = 1 360 =
    // 1 130 + 230 (the parent's own change, 800 - 1 030).
}

TEST_F(BaseAccountBalancesTest, UnreadableIntervalsAndReferencesWithoutTAreNone) {
    EXPECT_EQ(Reference("TKB.12x0"), "not found");
    EXPECT_EQ(Reference("TKB."), "not found");
    EXPECT_EQ(Reference("TKB.1220-1229"), "not found");
    // Without T the text is no balance for the report.
    EXPECT_EQ(Reference("KB.1220..1229"), "not found");
    CNum0 amount;
    EXPECT_FALSE(SumBaseAccounts(group, true, "1220..", BaseAccountAmount::kClosing, amount));
    EXPECT_EQ(StoredText(amount), "0");
    EXPECT_FALSE(SumBaseAccounts(group, true, "1220,,1229", BaseAccountAmount::kClosing, amount));
    // Blanks before an item and after a number: 800 - 300 + 30 x 11 - 6 x
    // 11 = 764 (1251's credit counts for 1259, outside).
    ASSERT_TRUE(SumBaseAccounts(group, true, " 1220..1229 , 1250", BaseAccountAmount::kClosing, amount));
    EXPECT_EQ(StoredText(amount), "764");
    // Without a parent company the parent's books are none.
    const std::unique_ptr<CBolag> removed = group.m_BolagHanterare.Remove(parent);
    parent = nullptr;
    EXPECT_FALSE(SumBaseAccounts(group, false, kCost, BaseAccountAmount::kClosing, amount));
}

TEST_F(BaseAccountBalancesTest, EachCompanysSumIsBroughtToTheGroupsUnit) {
    // Thousands: each company's sum rounded half away from zero, then added.
    group.m_Enhet.Set(CEnhet::kTusen, "SEK");
    parent->m_KontoHanterare.FindKonto(1221)->SetSaldo(accounttest::StoredAmount("1234500"));
    sub->m_KontoHanterare.FindKonto(1220)->SetSaldo(accounttest::StoredAmount("150"));
    // The parent's 1 234 500 kronor: 1 235 thousands (1 234,5 away from
    // zero); the subsidiary's 150 euros at 11: 1 650 kronor, 2 thousands.
    EXPECT_EQ(Reference((std::string("TB.") + kCost).c_str()), "1235");
    EXPECT_EQ(Reference((std::string("TKB.") + kCost).c_str()), "1237");
    // Last year's in thousands: 1 030 kronor is 1; 20 euros at 10 is 200
    // kronor, 0.
    EXPECT_EQ(Reference((std::string("TKBF.") + kCost).c_str()), "1");
}

}  // namespace
