// Balances by report row: the group's and the parent company's amounts of
// the group table's rows by row reference, the rows with accounts and the
// names of the key ratios.
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "BalanceTestSupport.h"
#include "model/columns/SaldoFromRadID.h"
#include "model/services/BalanceServices.h"

namespace {

using namespace modeltest;

// Fills a group's table with a few report rows, gives them current and previous amounts for the
// group and the parent company, and compares the stored text of what comes back with literal
// strings. The first fixture writes the amounts before it builds the maps that GetSaldo answers
// from, so later changes in the table stay unseen until BuildRadMaps runs again. The second
// fixture works from accounts instead: it places them on the same rows, and each test then creates
// a CRadIDHasKontoInfo and asks which rows have balances that count.
const std::vector<IntervallRad>& SaldoRows() {
    // A position in this list doubles as a row number: Set, SetUp and Place look a code up with
    // IndexOf and use the result on the table's columns. The table must therefore be filled from
    // this same list. NOINT has no interval on purpose, and 2091 of EKB5 also lies inside the
    // interval of EKB4.
    static const std::vector<IntervallRad> rows = {
        {"RR", kRadTypRubrik, 0},       {"NO", kRadTypRad, 2, "3000..3799"}, {"T", kRadTypRubrik, 0},
        {"KA1", kRadTypRad, 2, "1910..1979"}, {"EKB4", kRadTypRad, 2, "2090..2099"}, {"EKB5", kRadTypRad, 2, "2091"},
        {"NOINT", kRadTypRad, 2},       {"ZERO", kRadTypRad, 2, "2500"},
    };
    return rows;
}

// Template rows of the tests: one on the assets side, one on the side of
// equity and liabilities, one in no template tree.
int g_elements[3];
// These pointers are identities, compared by address. Behind them are ints and not nodes, so a
// test must not lead to one being dereferenced. Separate elements of one array guarantee three
// different addresses.
const CBrRrTreeNode* const kAssetsRow = reinterpret_cast<const CBrRrTreeNode*>(&g_elements[0]);
const CBrRrTreeNode* const kLiabilitiesRow = reinterpret_cast<const CBrRrTreeNode*>(&g_elements[1]);
const CBrRrTreeNode* const kOtherRow = reinterpret_cast<const CBrRrTreeNode*>(&g_elements[2]);

class TestTrees : public CMallTradSida {
public:
    // Installing returns the object that was installed before, which the destructor puts back.
    // Several of these must therefore end in reverse order of creation, as local variables do.
    TestTrees() : m_previous(SetMallTradSida(this)) {}
    ~TestTrees() override { SetMallTradSida(m_previous); }
    bool FindTillgangsSida(const CBrRrTreeNode* element, bool& assets) const override {
        // For kOtherRow, and for null, the answer is false and assets keeps whatever the caller
        // had in it, so a caller has to test the result before using assets.
        if (element != kAssetsRow && element != kLiabilitiesRow) return false;
        assets = element == kAssetsRow;
        return true;
    }

private:
    CMallTradSida* m_previous;
};

// The owner's texts are the key-ratio handler's.
class TextOwner : public CSaldoFromRadID {
public:
    void SetText(const char* code, const char* text) { m_TextMap[code] = text; }
};

class SaldoFromRadIDTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The parent gets no accounts here. Its amounts are written straight into the cells below,
        // so nothing in these tests depends on adding up accounts.
        moder = &AddBalanceCompany(group, 1, CBolag::kModer, {});
        AddIntervallRows(group.m_KolumnHanterare, SaldoRows());
        Set("NO", "-2000", "-1500");
        Set("KA1", "500", "400");
        Set("EKB4", "-1000", "-900");
        Set("EKB5", "-250", "-100");
        // The previous amount is an empty text and not a zero, unlike the row ZERO. The lookup is
        // expected to give "0" for it all the same.
        Set("NOINT", "30", "");
        Set("ZERO", "0", "0");
        // The parent's two amounts live in different places: the current one in the company's own
        // SEK column, the previous one in the group table's m_FgModer. They differ from the
        // group's -1000 and -900, so an answer shows which source was read.
        moder->m_Kolumner.m_SaldoSEK.GetAt(IndexOf(SaldoRows(), "EKB4")).SetFileText("-600");
        group.m_KolumnHanterare.m_FgModer.GetAt(IndexOf(SaldoRows(), "EKB4")).SetFileText("-500");
        // Has to come last, because the maps keep the amounts as they were when built.
        saldo.BuildRadMaps();
    }
    void Set(const char* code, const char* current, const char* previous) {
        const int row = IndexOf(SaldoRows(), code);
        group.m_KolumnHanterare.m_Samtrak.GetAt(row).SetFileText(current);
        group.m_KolumnHanterare.m_FgSamtrak.GetAt(row).SetFileText(previous);
    }
    struct Answer {
        bool found;
        std::string current;
        std::string previous;
    };
    // The amounts are returned even when found is false, since a failed lookup can still carry a
    // sum from codes that were found earlier in the reference.
    Answer Get(const char* reference, const CBrRrTreeNode* element = nullptr) {
        CNum0 current;
        CNum0 previous;
        const bool found = saldo.GetSaldo(reference, current, previous, element);
        return {found, StoredText(current), StoredText(previous)};
    }

    SwedishSeparators separators;
    CBolag* moder = nullptr;
    TextOwner saldo;
};

TEST_F(SaldoFromRadIDTest, References) {
    struct Case {
        const char* name;
        const char* reference;
        bool found;
        const char* current;
        const char* previous;
    };
    // Flags stand before the full stop and codes after it, parted by tabs. A K picks the group,
    // otherwise the parent is read. Amounts are added up: EKB4 and EKB5 give -1000 - 250 = -1250
    // now and -900 - 100 = -1000 before. The result flag follows the last code alone, so an
    // unknown code at the end gives false with the sum still there. Signatory titles contain a
    // full stop too, but must not be taken for references.
    const Case cases[] = {
        {"two rows of the group", "K.EKB4\tEKB5", true, "-1250", "-1000"},
        {"the parent company's row", ".EKB4", true, "-600", "-500"},
        {"the other flags choose the parent company as well", "TF.EKB4", true, "-600", "-500"},
        {"flags and codes in any case", "k.ekb4", true, "-1000", "-900"},
        {"blanks around a code", "K. EKB4 ", true, "-1000", "-900"},
        {"only the last code decides the answer", "K.EKB4\tXYZ", false, "-1000", "-900"},
        {"an unknown code first", "K.XYZ\tEKB4", true, "-1000", "-900"},
        {"an empty previous amount counts as 0", "K.NOINT", true, "30", "0"},
        {"a row the parent has no cell text for", ".KA1", true, "0", "0"},
        {"empty", "", false, "0", "0"},
        {"no full stop", "KEKB4", false, "0", "0"},
        {"a signatory title", "Aukt. rev.", false, "0", "0"},
        {"a signatory title without its last full stop", "Anna Andersson, Godk. rev", false, "0", "0"},
        {"the chairman", "STYRELSEORDF.", false, "0", "0"},
        {"a board member", "Styrelseled.", false, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = Get(c.reference);
        EXPECT_EQ(answer.found, c.found);
        EXPECT_EQ(answer.current, c.current);
        EXPECT_EQ(answer.previous, c.previous);
    }
}

TEST_F(SaldoFromRadIDTest, RowsOnTheOtherSideOfTheTemplateRowAreNegated) {
    // Has to live through the whole loop, as the side of a template row is asked for during each
    // lookup.
    TestTrees trees;
    struct Case {
        const char* name;
        const char* reference;
        const CBrRrTreeNode* element;
        const char* current;
        const char* previous;
    };
    // A row changes sign when its own side, judged by its account intervals, differs from the
    // template row's side. The sign is settled per row before adding: under a liabilities row KA1
    // turns from 500 to -500 while EKB4 stays -1000, which gives -1500, and for the previous year
    // -400 - 900 = -1300.
    const Case cases[] = {
        {"an assets row under an assets template row", "K.KA1", kAssetsRow, "500", "400"},
        {"an assets row under a liabilities template row", "K.KA1", kLiabilitiesRow, "-500", "-400"},
        {"a liabilities row under an assets template row", "K.EKB4", kAssetsRow, "1000", "900"},
        {"an income row's intervals count as liabilities", "K.NO", kLiabilitiesRow, "-2000", "-1500"},
        {"each row by its own side", "K.KA1\tEKB4", kLiabilitiesRow, "-1500", "-1300"},
        {"a row without intervals takes the tree's side", "K.NOINT", kLiabilitiesRow, "30", "0"},
        {"a template row in no tree changes nothing", "K.KA1", kOtherRow, "500", "400"},
        {"nor does no template row", "K.EKB4", nullptr, "-1000", "-900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = Get(c.reference, c.element);
        EXPECT_TRUE(answer.found);
        EXPECT_EQ(answer.current, c.current);
        EXPECT_EQ(answer.previous, c.previous);
    }
}

TEST_F(SaldoFromRadIDTest, WithoutInstalledTreesNoRowIsNegated) {
    // The same lookup gives -500 while TestTrees is installed, so this test also relies on its
    // destructor having restored the earlier state.
    EXPECT_EQ(Get("K.KA1", kLiabilitiesRow).current, "500");
}

TEST_F(SaldoFromRadIDTest, PlaceholderBalances) {
    struct Case {
        const char* name;
        const char* reference;
        bool found;
        const char* amount;
    };
    // T marks a placeholder and F asks for the previous amount, while K still chooses between
    // group and parent: TKF gives the group's -900, TF the parent's -500.
    const Case cases[] = {
        {"the current amount", "TK.EKB4", true, "-1000"},
        {"the previous amount", "TKF.EKB4", true, "-900"},
        {"the parent's previous amount", "tf.EKB4", true, "-500"},
        {"an unknown row gives 0", "TK.XYZ", false, "0"},
        {"without T the amount is left as it was", "K.EKB4", false, "7"},
        {"an empty reference empties the amount", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 7 keeps three outcomes apart: left alone gives "7", an unknown row "0" and
        // an empty reference an empty text.
        CNum0 amount(7);
        EXPECT_EQ(saldo.GetSaldoText(c.reference, amount), c.found);
        EXPECT_EQ(StoredText(amount), c.amount);
    }
}

TEST_F(SaldoFromRadIDTest, NonZeroAmountsOfAList) {
    struct Case {
        const char* name;
        const char* list;
        bool expected;
    };
    // Items are parted by commas and trimmed. In the fourth case EKB4 has amounts, but the blank
    // item before it stops the search, so the answer is false.
    const Case cases[] = {
        {"a row with amounts", "K.EKB4", true},
        {"a row of zeros", "K.ZERO", false},
        {"an unknown row, then a row with amounts", "K.XYZ, K.EKB4", true},
        {"the first empty item ends the list", "K.ZERO, , K.EKB4", false},
        {"an empty list", "", false},
        {"the parent company's row", " .EKB4 ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saldo.HasNonZeroSaldo(c.list), c.expected);
    }

    // As the amount condition of the company-kind keywords.
    group.m_bStorlekSatt = 1;
    group.m_nBokslutTyp = CBaseBokfData::kArsredovisning;
    // Size and kind are the same for both calls, so the amount alone decides: EKB4 has -1000, ZERO
    // has 0.
    EXPECT_TRUE(group.MatchFtgTyp(&saldo, "ÅR K.EKB4"));
    EXPECT_FALSE(group.MatchFtgTyp(&saldo, "ÅR K.ZERO"));
}

TEST_F(SaldoFromRadIDTest, TheMapsFollowTheTableWhenBuiltAgain) {
    Set("EKB4", "-1", "-2");
    // The table already holds -1, but the maps still answer with the amount from SetUp.
    EXPECT_EQ(Get("K.EKB4").current, "-1000");
    saldo.BuildRadMaps();
    EXPECT_EQ(Get("K.EKB4").current, "-1");
    EXPECT_TRUE(saldo.IsBuilt());

    // Without a parent company the parent's amounts are gone.
    moder->m_nRoll = CBolag::kDotter;
    saldo.BuildRadMaps();
    EXPECT_FALSE(Get(".EKB4").found);
    EXPECT_TRUE(Get("K.EKB4").found);
}

TEST_F(SaldoFromRadIDTest, TextsOfTheOwner) {
    saldo.SetText("NYCKEL", "12,5");
    CString text = "kvar";
    // EKB4 is a row with amounts, yet it has no entry among the owner's texts. A miss leaves the
    // caller's text untouched.
    EXPECT_FALSE(saldo.GetRadText("EKB4", text));
    EXPECT_EQ(text, "kvar");
    EXPECT_TRUE(saldo.GetRadText("NYCKEL", text));
    EXPECT_EQ(text, "12,5");
}

TEST(GetNyckeltalNamn, NamesByNumber) {
    const char* const expected[] = {
        "",  // -1
        "Vinstmarginal i %",
        "Vinst per aktie",
        "Räntabilitet på sysselsatt kapital i  %",
        "Soliditet",
        "Rörelseresultat",
        "Resultat efter finansiella poster",
        "Balansomslutning",
        "Nettoomsättning",
        "",  // 8
    };
    // The list begins with the answer for -1, hence n + 1. The loop bounds must follow the list's
    // length; -1 and 8 are the first numbers outside the names on either side.
    for (int n = -1; n <= 8; ++n) EXPECT_EQ(GetNyckeltalNamn(n), expected[n + 1]) << n;
}

class RadIDHasKontoInfoTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        AddIntervallRows(group.m_KolumnHanterare, SaldoRows());
    }
    // Places every account of the parent on a row of the table.
    void Place(CBolag& moder, std::initializer_list<std::pair<int, const char*>> rows) {
        // Each number must be one of the company's accounts, as the found account is used at once.
        // Accounts not named here keep the row index they had.
        for (const auto& [nr, code] : rows) moder.m_KontoHanterare.FindKonto(nr)->m_nRadIndex = IndexOf(SaldoRows(), code);
    }
};

TEST_F(RadIDHasKontoInfoTest, RowsWithAccountsThatHaveBalances) {
    CBolag& moder = AddBalanceCompany(group, 1, CBolag::kModer,
                                      {
                                          {1910, "100", "0"},
                                          {2091, "0", ""},
                                          {2095, "", "-3"},
                                          {2510, "5", "7", 2510, 2999},
                                          {3010, "5", "-7", 3010, 2999},
                                          {2600, "9", "9"},
                                      });
    // 2600 is left out although it has balances, to show that an account without a row marks none.
    // 2510 and 3010 differ in sign: 5 and 7 do not count for the first, while the -7 of the second
    // does.
    Place(moder, {{1910, "KA1"}, {2091, "EKB5"}, {2095, "EKB4"}, {2510, "ZERO"}, {3010, "NO"}});
    const CRadIDHasKontoInfo info;
    struct Case {
        const char* name;
        const char* list;
        bool expected;
    };
    // A list is parted by tabs. In "XYZ\t ka1 " the unknown code is passed over and KA1 is found,
    // but the leading tab of "\tKA1" makes the first item empty, and the search ends there.
    const Case cases[] = {
        {"a balance", "KA1", true},
        {"balances of 0", "EKB5", false},
        {"a previous balance only", "EKB4", true},
        {"with a credit-side base account only credit balances count", "ZERO", false},
        {"a previous credit balance", "NO", true},
        {"an account placed on no row marks nothing", "NOINT", false},
        {"trimmed, in any case, the first marked item of a list", "XYZ\t ka1 ", true},
        {"the first empty item ends the list", "\tKA1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(info.HasKonto(c.list), c.expected);
    }
}

TEST_F(RadIDHasKontoInfoTest, PeriodBalancesCountTheCurrentPeriodOnly) {
    CBolag& moder = AddBalanceCompany(group, 1, CBolag::kModer, {{1910, "100", "100"}, {2091, "0", "0"}});
    Place(moder, {{1910, "KA1"}, {2091, "EKB5"}});
    // With period balances on, the yearly amounts no longer count: 1910 has 100 in both years but
    // just a previous period balance, so its row is unmarked. 2091 has zeros for the years and -4
    // in the current period, so its row is marked.
    moder.m_KontoHanterare.m_bPeriodSaldo = true;
    moder.m_KontoHanterare.FindKonto(1910)->SetFgPeriodSaldo(accounttest::StoredAmount("4"));
    moder.m_KontoHanterare.FindKonto(2091)->SetPeriodSaldo(accounttest::StoredAmount("-4"));
    CRadIDHasKontoInfo info;
    EXPECT_FALSE(info.HasKonto("KA1"));
    EXPECT_TRUE(info.HasKonto("EKB5"));
}

TEST_F(RadIDHasKontoInfoTest, NothingWithoutAParentCompany) {
    CBolag& dotter = AddBalanceCompany(group, 2, CBolag::kDotter, {{1910, "100", "0"}});
    // The account has a balance and a row, so the subsidiary role is what keeps KA1 unmarked.
    Place(dotter, {{1910, "KA1"}});
    CRadIDHasKontoInfo info;
    EXPECT_FALSE(info.HasKonto("KA1"));
}

}  // namespace
