// The account buffer: the parent company's balances by account and by base
// account, answered for account selections and formulas.
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "BalanceTestSupport.h"
#include "model/accounts/KontoBuf.h"

namespace {

using namespace modeltest;

// Sets up one parent company whose few accounts bring out the rules: a six-digit account beside
// its four-digit one, a debit balance among the revenue accounts, an account without a base
// account, and one with a separate base account for credit balances. The expected sums below are
// worked out from these rows, so a changed amount moves many of them.
class KontoBufTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Each row gives the account number, this year's balance, last year's balance, the base
        // account and the base account for credit balances. The last two may be left out: 1980 has
        // neither and is summed under base account 0. Credit balances are negative.
        AddBalanceCompany(group, 1, CBolag::kModer,
                          {
                              {1910, "1000", "800", 1910},
                              {1920, "0.50", "0", 1920},
                              {1930, "500", "200", 1930},
                              {191012, "-5", "", 1910},
                              {1980, "77", "0"},
                              {2010, "-500", "-300", 2010},
                              {3010, "-500", "-400", 3010},
                              {3041, "20", "10", 3010},
                              {1510, "300", "-100", 1510, 2999},
                          });
    }
    // Constructed before SetUp fills the group. That works because the buffer reads the accounts
    // at Load or at the first question, not in its constructor.
    CKontoBuf buf{&group};
};

TEST_F(KontoBufTest, Selections) {
    struct Case {
        const char* name;
        const char* selection;
        const char* expected;
    };
    // K1910..1979 is 1000 + 0.50 + 500 - 5, since 191012 counts as 1910. In K2010,3010..3099 the
    // liability item comes first, so the sum is negated at the end, while the revenue items still
    // add magnitudes: -500 + 500 + 20 = 20, given as -20. Formulas use booked signs and full
    // numbers: =K1910+B2010-KF3010 is 1000 - 500 + 400 = 900, and =K1910 leaves out the -5 of
    // 191012.
    const Case cases[] = {
        {"an interval of accounts, six digits by their first four", "K1910..1979", "1495.50"},
        {"last year's balances", "KF1910..1979", "1000.00"},
        {"a liability account gives its credit balance as positive", "K2010", "500.00"},
        {"small letters", "k2010", "500.00"},
        {"without sign rules the balance as booked", "K!2010", "-500.00"},
        {"the same for last year", "KF!2010", "-300.00"},
        {"a minus negates the sum", "K-1910", "-995.00"},
        {"revenue accounts count by their magnitude", "K3010..3099", "520.00"},
        {"the magnitude rule only from the revenue item on", "K1910,3010", "1495.00"},
        {"the magnitude rule for every item after a revenue item", "K3010,1910", "1505.00"},
        {"a liability item does not end the magnitude rule", "K2010,3010..3099", "-20.00"},
        {"a minus keeps the sign rules off", "K-3010..3099", "480.00"},
        {"a six-digit range compares the numbers as they are", "K191000..191099", "-5.00"},
        {"a comma with nothing after it ends the text", "K1910,", "995.00"},
        {"a base account sums its accounts", "B1910", "995.00"},
        {"debit balances go to the base account", "B1510", "300.00"},
        {"credit balances go to the credit-side base account", "BF2999", "100.00"},
        {"the credit-side base account without sign rules", "BF!2999", "-100.00"},
        {"a formula adds and subtracts terms", "=K1910+B2010-KF3010", "900.00"},
        {"a term without a letter uses the previous list", "=K1910+1930", "1500.00"},
        {"and its year", "=KF1910+1930", "1000.00"},
        {"a minus before a term flips its operator", "=K1910--K1930", "1500.00"},
        {"a first term with a minus", "=-K1910", "-1000.00"},
        {"formula numbers are compared as they are", "=K1910..1979", "1500.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNum2 amount;
        EXPECT_TRUE(buf.GetSaldo(c.selection, amount));
        EXPECT_EQ(StoredText(amount), c.expected);
    }
}

// A false return does not always mean an invalid amount. When a list breaks off after a readable
// item, the sum up to there is still delivered, so a caller must look at the return value and not
// only at the amount. A formula that cannot be read gives an invalid amount even when its first
// term was readable.
TEST_F(KontoBufTest, SelectionsThatCannotBeRead) {
    struct Case {
        const char* name;
        const char* selection;
        const char* expected;  // "#" for an invalid amount
    };
    const Case cases[] = {
        {"empty", "", "#"},
        {"one character", "K", "#"},
        {"an unknown letter", "X1910", "#"},
        {"no digit after the options", "KF", "#"},
        {"a blank before the first number", "K 1910", "#"},
        {"a bad separator keeps the sum so far", "K1910;1930", "995.00"},
        {"an unreadable item keeps the sum so far", "K1910,abc", "995.00"},
        {"a multiplication in a formula", "=K1910*2", "#"},
        {"a formula starting without a letter", "=1910", "#"},
        {"a formula ending in an operator", "=K1910+", "#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNum2 amount;
        EXPECT_FALSE(buf.GetSaldo(c.selection, amount));
        EXPECT_EQ(StoredText(amount), c.expected);
    }
    CNum2 amount;
    // A null selection is answered like an empty one.
    EXPECT_FALSE(buf.GetSaldo(nullptr, amount));
    EXPECT_TRUE(amount.IsInvalid());
}

// The filter looks at the balance as booked, account by account, before any sign rule. The same
// variable serves several calls, which shows that a call replaces the amount and does not add to
// it.
TEST_F(KontoBufTest, SignFilterAndWholeUnits) {
    CNum2 amount;
    EXPECT_TRUE(buf.GetSaldo("K1910..1979", amount, CKontoBuf::kPositive));
    EXPECT_EQ(StoredText(amount), "1500.50");
    EXPECT_TRUE(buf.GetSaldo("K1910..1979", amount, CKontoBuf::kNegative));
    EXPECT_EQ(StoredText(amount), "-5.00");
    // Of -500 and 20 only the first passes the filter, and the revenue rule then turns it into
    // 500.
    EXPECT_TRUE(buf.GetSaldo("K3010..3099", amount, CKontoBuf::kNegative));
    EXPECT_EQ(StoredText(amount), "500.00");

    // Whole units are rounded from the finished sum, with a half going up: 1495.50 gives 1496 and
    // 0.50 gives 1.
    CNum0 whole;
    EXPECT_TRUE(buf.GetSaldo0("K1910..1979", whole));
    EXPECT_EQ(StoredText(whole), "1496");
    EXPECT_TRUE(buf.GetSaldo0("K1920", whole));
    EXPECT_EQ(StoredText(whole), "1");
    EXPECT_FALSE(buf.GetSaldo0("K", whole));
    EXPECT_TRUE(whole.IsInvalid());
}

// Each year's balance picks its base account by its own sign. Account 1510 has 300 this year and
// -100 last year, so the first goes to 1510 and the second to 2999, and both entries exist with a
// zero for the other year.
TEST_F(KontoBufTest, LoadSplitsCreditBalancesByBaseAccount) {
    ASSERT_TRUE(buf.Load());
    const auto& konton = buf.GetKonton();
    ASSERT_EQ(konton.size(), 9u);
    // In the list's order: by reduced number.
    EXPECT_EQ(konton[0]->m_nNr, 1510);
    EXPECT_EQ(konton[0]->m_nBaskonto, 1510);
    EXPECT_EQ(konton[0]->m_nKreditBaskonto, 2999);
    EXPECT_EQ(konton[2]->m_nNr, 191012);
    // Without a credit-side base account a credit balance stays with the ordinary one: the -5 of
    // 191012 lowers 1910 from 1000 to 995.
    EXPECT_EQ(konton[2]->m_nKreditBaskonto, 0);

    const auto& baskonton = buf.GetBaskonton();
    struct Case {
        int nr;
        const char* saldo;
        const char* fgSaldo;
    };
    // The base accounts stand in the order in which the account list first needs them, not by
    // number: 2999 comes second because 1510 is the first account, and 0 comes where 1980 stands.
    // 3010 also takes in 3041, giving -500 + 20 = -480.
    const Case expected[] = {{1510, "300.00", "0.00"}, {2999, "0.00", "-100.00"}, {1910, "995.00", "800.00"},
                             {1920, "0.50", "0.00"},   {1930, "500.00", "200.00"}, {0, "77.00", "0.00"},
                             {2010, "-500.00", "-300.00"}, {3010, "-480.00", "-390.00"}};
    // The sizes must agree before the loop, which indexes both lists by the same position.
    ASSERT_EQ(baskonton.size(), std::size(expected));
    for (size_t i = 0; i < baskonton.size(); ++i) {
        SCOPED_TRACE(expected[i].nr);
        EXPECT_EQ(baskonton[i]->m_nNr, expected[i].nr);
        EXPECT_EQ(baskonton[i]->m_nKreditBaskonto, -1);
        EXPECT_EQ(StoredText(baskonton[i]->m_Saldo), expected[i].saldo);
        EXPECT_EQ(StoredText(baskonton[i]->m_FgSaldo), expected[i].fgSaldo);
    }
}

// The accounts stand in the order of their reduced numbers: a full number
// beyond the upper bound (191012) may come before one inside it (19110).
TEST_F(KontoBufTest, EveryAccountIsScannedNotOnlyUpToTheFirstBeyondTheRange) {
    // The fixture's company gives up the parent role so that company 2 is the one the buffer
    // reads.
    group.m_BolagHanterare.GetModerBolag()->m_nRoll = CBolag::kDotter;
    // The reduced numbers are 1910, 1910, 1910 and 1911, so 191012 stands before 19110. A
    // five-digit range compares full numbers and takes 19100 and 19110, 7 + 11 = 18. A scan that
    // stopped at 191012 would give 7.
    AddBalanceCompany(group, 2, CBolag::kModer,
                      {{1910, "1", "0"}, {19100, "7", "0"}, {191012, "100", "0"}, {19110, "11", "0"}});
    CNum2 amount;
    EXPECT_TRUE(buf.GetSaldo("K19000..19999", amount));
    EXPECT_EQ(StoredText(amount), "18.00");
}

// Load reports the missing parent, but GetSaldo does not: it returns true with zero. A caller who
// must tell "no parent" from "no balance" has to ask Load or IsLoaded.
TEST_F(KontoBufTest, WithoutAParentEverySelectionSumsToZero) {
    group.m_BolagHanterare.GetModerBolag()->m_nRoll = CBolag::kDotter;
    EXPECT_FALSE(buf.Load());
    EXPECT_FALSE(buf.IsLoaded());
    CNum2 amount;
    EXPECT_TRUE(buf.GetSaldo("K1910..1979", amount));
    EXPECT_EQ(StoredText(amount), "0.00");
}

TEST_F(KontoBufTest, TheBufferIsNotRefreshedAfterItsFirstUse) {
    CNum2 amount;
    EXPECT_TRUE(buf.GetSaldo("K1930", amount));
    // Changes the model behind the buffer. The answer stays at the 500 read by the first question,
    // so later changes to the accounts need a new buffer to be seen.
    group.m_BolagHanterare.GetModerBolag()->m_KontoHanterare.FindKonto(1930)->SetSaldo(accounttest::StoredAmount("1"));
    EXPECT_TRUE(buf.GetSaldo("K1930", amount));
    EXPECT_EQ(StoredText(amount), "500.00");
}

// The four balances are 1 to 4, so each result shows which field it came from. Last year's period
// balance is used only when both flags are set; with period balances alone, last year falls back
// on its closing balance.
TEST(GetKontoSaldon, TheListsModeChoosesThePair) {
    CKonto konto;
    konto.SetSaldo(accounttest::StoredAmount("1"));
    konto.SetFgSaldo(accounttest::StoredAmount("2"));
    konto.SetPeriodSaldo(accounttest::StoredAmount("3"));
    konto.SetFgPeriodSaldo(accounttest::StoredAmount("4"));
    struct Case {
        const char* name;
        bool period;
        bool fgPeriodRead;
        const char* current;
        const char* previous;
    };
    const Case cases[] = {
        {"closing balances", false, false, "1.00", "2.00"},
        {"closing balances whatever the import read", false, true, "1.00", "2.00"},
        {"period balances, last year's closing balance", true, false, "3.00", "2.00"},
        {"period balances of both years", true, true, "3.00", "4.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKontoHanterare list;
        list.m_bPeriodSaldo = c.period;
        list.m_bFgPeriodSaldoLast = c.fgPeriodRead;
        CNum2 current;
        CNum2 previous;
        GetKontoSaldon(konto, list, current, previous);
        EXPECT_EQ(StoredText(current), c.current);
        EXPECT_EQ(StoredText(previous), c.previous);
    }
}

}  // namespace
