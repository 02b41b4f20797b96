// The template trees: unique ids, sums and their signs, zero flags, used
// rows, lookups and the side of a row.
#include <gtest/gtest.h>

#include "SetupTestSupport.h"
#include "model/columns/KolumnHanterare.h"
#include "model/services/BalanceServices.h"

namespace {

using namespace setuptest;

// Builds small row templates by hand, in the group's own trees or in loose ones, and checks what
// the trees work out from them. Rows are added in order, and a row's level and place decide which
// rows it heads, so the sequence of AddRow calls is itself test data. The tests set amounts and
// flags on the returned rows, call the tree and compare. Amount turns whole kronor into a balance,
// and Text turns a result into a string that keeps invalid, empty and zero apart.
CNum2 Amount(int kronor) { return CNum2(static_cast<double>(kronor)); }

// Gives "#" for an invalid amount, "" for an empty one and the whole number otherwise, so an
// expected "0" fails for an amount that was never set.
std::string Text(const CNum& amount) {
    if (amount.IsInvalid()) return "#";
    if (amount.IsEmptyState()) return "";
    return std::to_string(amount.ToInt());
}

class BrRrTreeTest : public SetupTest {};

TEST_F(BrRrTreeTest, NextUniqueIdOverTheFourTrees) {
    // With no rows in the trees the answer is 3, so 0, 1 and 2 are not handed out.
    EXPECT_EQ(BrSamtrak().GetNextUnikId(), 3);
    AddRow(BrSamtrak(), kBrRrRubrik, 1, "a", 7);
    AddRow(RrModer(), kBrRrRubrik, 1, "b", 12);
    // As an unsigned number -1 is the largest there is; if it counted, the next id would wrap
    // round to 0.
    AddRow(RrModer(), kBrRrRubrik, 1, "c", -1);  // ignored
    // The largest id, 12, is in another tree than the two asked here, and both still answer 13.
    EXPECT_EQ(RrSamtrak().GetNextUnikId(), 13);
    EXPECT_EQ(BrModer().NextTag(), 13);
    // Ids compare as unsigned numbers.
    AddRow(BrModer(), kBrRrRubrik, 1, "d", static_cast<int>(3000000000u));
    // Held in an int, 3000000000 is negative and would lose to 12 in a signed comparison. The
    // result is cast back before it is compared.
    EXPECT_EQ(static_cast<unsigned>(BrSamtrak().GetNextUnikId()), 3000000001u);
    // A tree outside the group counts its own rows too.
    CBrRrSamtrakTreeNodePtrList loose;
    AddRow(loose, kBrRrRubrik, 1, "e", static_cast<int>(3000000005u));
    EXPECT_EQ(static_cast<unsigned>(loose.GetNextUnikId()), 3000000006u);
}

TEST_F(BrRrTreeTest, SumsTurnTheSignAcrossTheAssetSide) {
    CBrRrTreeNodePtrList& tree = BrSamtrak();
    CBrRrMallNodeInfo* total = AddRow(tree, kBrRrTopRubrik, 0, "Balansräkning", 3);
    CBrRrMallNodeInfo* assets = AddRow(tree, kBrRrRubrik, 1, "Tillgångar", 4);
    // The flag is set on the heading only; the row one level below takes its side from it.
    assets->m_nTillgangSida = 1;
    CBrRrMallNodeInfo* kf = AddRow(tree, kBrRrRubrik, 2, "Kundfordringar", 5, "KF");
    kf->m_Saldo = Amount(100);
    kf->m_FgSaldo = Amount(40);
    CBrRrMallNodeInfo* debts = AddRow(tree, kBrRrRubrik, 1, "Skulder", 6);
    CBrRrMallNodeInfo* lev = AddRow(tree, kBrRrRubrik, 2, "Leverantörsskulder", 7, "LEV");
    lev->m_Saldo = Amount(30);
    lev->m_FgSaldo = Amount(-10);
    // The sum row has no asset flag above it, so it counts as off the asset side until its own
    // flag is set further down.
    CBrRrMallNodeInfo* sum = AddRow(tree, kBrRrSumma, 1, "Summa", 8);
    AddEnd(tree);

    EXPECT_TRUE(tree.IsAssetSideByFlag(kf));
    EXPECT_FALSE(tree.IsAssetSideByFlag(lev));
    EXPECT_FALSE(tree.IsAssetSideByFlag(sum));
    // The headings with account rows below them are not summed; the account
    // rows are, the asset row with its sign turned for a sum off that side.
    CNum2 year;
    CNum2 previous;
    ASSERT_TRUE(tree.SumChildren(sum, total, year, previous));
    // The asset row turns and the debt row does not: -100 + 30 = -70, and for the previous year
    // -40 + (-10) = -50.
    EXPECT_EQ(Text(year), "-70");
    EXPECT_EQ(Text(previous), "-50");
    // On the asset side the other side's rows turn.
    sum->m_nTillgangSida = 1;
    ASSERT_TRUE(tree.SumChildren(sum, total, year, previous));
    // Now the debt row turns instead: 100 - 30 = 70, and for the previous year 40 - (-10) = 50.
    EXPECT_EQ(Text(year), "70");
    EXPECT_EQ(Text(previous), "50");
    // Without a row both amounts are invalid.
    EXPECT_FALSE(tree.SumChildren(sum, nullptr, year, previous));
    // Both variables still held 70 and 50 from the call before, so a failed sum overwrites them
    // and leaves no old figures behind.
    EXPECT_TRUE(year.IsInvalid());
    EXPECT_TRUE(previous.IsInvalid());
    (void)debts;
}

TEST_F(BrRrTreeTest, HeadingWithAnAccountRowBelowIsNotSummed) {
    CBrRrTreeNodePtrList& tree = RrSamtrak();
    CBrRrMallNodeInfo* top = AddRow(tree, kBrRrTopRubrik, 0, "Resultaträkning", 3);
    CBrRrMallNodeInfo* heading = AddRow(tree, kBrRrRubrik, 1, "Intäkter", 4, "INT");
    // The heading has an id and an amount of its own. Added together with the account row below
    // it, it would give 1250.
    heading->m_Saldo = Amount(1000);
    CBrRrMallNodeInfo* account = AddRow(tree, kBrRrRubrik, 2, "Nettoomsättning", 5, "NOMS");
    account->m_Saldo = Amount(250);
    CBrRrMallNodeInfo* line = AddRow(tree, kBrRrLinje, 1, "", 6);
    // An amount on a line row, there to show that the sum passes it over.
    line->m_Saldo = Amount(99);
    CBrRrMallNodeInfo* sum = AddRow(tree, kBrRrSumma, 1, "Summa", 7);
    AddEnd(tree);
    EXPECT_TRUE(tree.HasAccountRowBelow(heading));
    EXPECT_FALSE(tree.HasAccountRowBelow(account));
    CNum2 year;
    CNum2 previous;
    ASSERT_TRUE(tree.SumChildren(sum, top, year, previous));
    EXPECT_EQ(Text(year), "250");
    // No previous-year amount was set, yet the sum is a real 0 and not an empty amount.
    EXPECT_EQ(Text(previous), "0");
}

TEST_F(BrRrTreeTest, ZeroFlagsOfTheBalanceUpdate) {
    // No company has amounts: every row with ids gets 0, the rest empty.
    CBrRrTreeNodePtrList& tree = BrModer();
    CBrRrMallNodeInfo* heading = AddRow(tree, kBrRrRubrik, 1, "Rubrik", 3);
    CBrRrMallNodeInfo* account = AddRow(tree, kBrRrRubrik, 2, "Konto", 4, "KF");
    CBrRrMallNodeInfo* sum = AddRow(tree, kBrRrSumma, 2, "Summa", 5);
    CBrRrMallNodeInfo* shown = AddRow(tree, kBrRrRubrik, 1, "Visas", 6);
    CBrRrMallNodeInfo* sum2 = AddRow(tree, kBrRrSumma, 2, "Summa 2", 7);
    // The flag is on the sum row, but it is the heading above it, "Visas", that escapes the zero
    // flag.
    sum2->m_nRubrikRad = 1;
    CBrRrMallNodeInfo* line = AddRow(tree, kBrRrLinje, 1, "", 8);
    AddEnd(tree);
    ASSERT_TRUE(tree.UpdateBalances(0));
    EXPECT_EQ(heading->m_nNollFlagga, 1);   // zero, and its sum row is not exempt
    EXPECT_EQ(account->m_nNollFlagga, 1);   // a type-1 row with both balances zero
    EXPECT_EQ(Text(account->m_Saldo), "0");
    EXPECT_EQ(Text(heading->m_Saldo), "0");
    EXPECT_EQ(shown->m_nNollFlagga, 0);     // its sum row has the heading-row flag
    EXPECT_EQ(line->m_nNollFlagga, 0);
    // A line gets no amount at all, which is different from the 0 of the account row.
    EXPECT_TRUE(line->m_Saldo.IsEmptyState());
    EXPECT_EQ(sum->m_nNollFlagga, 0);
    // With a subheading the row itself is exempt.
    account->m_nDelrubrik = 1;
    // The flags are worked out in the update, so it has to run again after the change. It also
    // clears the 1 that the first run set.
    ASSERT_TRUE(tree.UpdateBalances(0));
    EXPECT_EQ(account->m_nNollFlagga, 0);
    CBrRrSamtrakTreeNodePtrList empty;
    // A tree without rows has nothing to update and answers false.
    EXPECT_FALSE(empty.UpdateBalances(kMallSamtrak));
}

TEST_F(BrRrTreeTest, UsedRows) {
    CBrRrTreeNodePtrList& tree = BrSamtrak();
    CBrRrMallNodeInfo* top = AddRow(tree, kBrRrTopRubrik, 0, "Tillgångar", 3);
    CBrRrMallNodeInfo* a = AddRow(tree, kBrRrRubrik, 1, "A", 4);
    CBrRrMallNodeInfo* b = AddRow(tree, kBrRrRubrik, 2, "B", 5);
    CBrRrMallNodeInfo* next = AddRow(tree, kBrRrTopRubrik, 0, "Skulder", 6);
    // A non-zero amount just past the end of the first top row's part; a search that ran on would
    // find it and call that row used.
    next->m_Saldo = Amount(5);
    CBrRrMallNodeInfo* end = AddEnd(tree);
    EXPECT_FALSE(top->IsUsed(tree));  // every row below is zero; the next top row ends the search
    // The previous year's amount alone is enough, and it counts for both headings above the row.
    b->m_FgSaldo = Amount(1);
    EXPECT_TRUE(top->IsUsed(tree));
    EXPECT_TRUE(a->IsUsed(tree));
    b->m_FgSaldo = Amount(0);
    a->m_nRubrikRad = 1;  // always shown
    EXPECT_TRUE(top->IsUsed(tree));
    // Taken back so that the last check starts from a tree with nothing but zeros under the first
    // top row.
    a->m_nRubrikRad = 0;
    EXPECT_TRUE(end->IsUsed(tree));  // not a heading
    // The setting lies outside the tree and overrides the amounts, so it is turned on last;
    // earlier it would hide the false answer above.
    SetMallShowAllRows(true);
    EXPECT_TRUE(top->IsUsed(tree));
}

TEST_F(BrRrTreeTest, LookupsIgnoreCaseAndStopBeforeTheEndRow) {
    CBrRrTreeNodePtrList& tree = BrSamtrak();
    // One row can hold several ids, separated by tabs.
    CBrRrMallNodeInfo* ek = AddRow(tree, kBrRrRubrik, 1, "EGET KAPITAL", 3, "EKB4\tEKB5");
    ek->m_strNotRef = "Not9";
    ek->m_nAvrundning = 1;
    CBrRrMallNodeInfo* other = AddRow(tree, kBrRrRubrik, 1, "Övrigt", 4);
    other->m_nAvrundning = other->m_nFgAvrundning = 1;
    // The end row gets a text, a note reference, an id and a tag, so a lookup that went as far as
    // this row would find them.
    CBrRrMallNodeInfo* end = AddEnd(tree);
    end->m_strText = "Slut";
    end->m_strNotRef = "SlutNot";
    end->m_strRadId = "SLUTID";
    end->m_nTag = 40;
    EXPECT_EQ(tree.FindByName("Eget kapital"), ek);
    EXPECT_EQ(tree.FindByName("övrigt"), other);
    EXPECT_EQ(tree.FindByName("slut"), nullptr);
    EXPECT_EQ(tree.FindByNoteRef("not9"), ek);
    EXPECT_EQ(tree.FindByNoteRef("slutnot"), nullptr);
    // The second id of the list is found too, but only as a whole id: "EKB" does not match "EKB4".
    EXPECT_EQ(tree.FindRowByRadId("ekb5"), ek);
    EXPECT_EQ(tree.FindRowByRadId("EKB"), nullptr);
    EXPECT_EQ(tree.FindByRadId("slutid"), nullptr);
    EXPECT_TRUE(tree.HasUnikId(4));
    EXPECT_FALSE(tree.HasUnikId(40));
    EXPECT_EQ(tree.GetNoteRefByUnikId(3), CString("Not9"));
    EXPECT_EQ(tree.GetNoteRefByUnikId(40), CString());
    int year = 0;
    int previous = 0;
    tree.CountRoundingRows(year, previous);
    // Both rows round this year, but only the second rounds the previous year.
    EXPECT_EQ(year, 2);
    EXPECT_EQ(previous, 1);
}

TEST_F(BrRrTreeTest, AssetHeadingAndSum) {
    CBrRrTreeNodePtrList& tree = BrSamtrak();
    CBrRrMallNodeInfo* first = AddRow(tree, kBrRrTopRubrik, 0, "Balansräkning", 3);
    // While no row has the asset flag, the first top row stands in for the asset heading.
    EXPECT_EQ(tree.FindAssetHeading(), first);
    CBrRrMallNodeInfo* assets = AddRow(tree, kBrRrTopRubrik, 0, "Tillgångar", 4);
    assets->m_nTillgangSida = 1;
    AddRow(tree, kBrRrSumma, 2, "Delsumma", 5);
    CBrRrMallNodeInfo* sum = AddRow(tree, kBrRrSumma, 1, "Summa tillgångar", 6);
    AddEnd(tree);
    EXPECT_EQ(tree.FindAssetHeading(), assets);
    // The sum at level 2 comes first but is passed over for the one at level 1.
    EXPECT_EQ(tree.FindAssetSum(), sum);
}

TEST_F(BrRrTreeTest, SideByTheIntervalsOfTheRowsOrByTheFlag) {
    // The intervals decide the side: the rows in 1500..1599 and 1900..1999 count as assets, 2440
    // does not, and an empty interval decides nothing.
    for (const auto& [code, interval] : {std::pair{"KF", "1500..1599"}, std::pair{"KASSA", "1900..1999"},
                                         std::pair{"LEV", "2440"}, std::pair{"TOM", ""}}) {
        CRad rad;
        rad.m_strRadId = code;
        rad.m_strIntervall = interval;
        rad.m_nNiva = 1;
        group.m_KolumnHanterare.AddRow(&rad);
    }
    CBrRrTreeNodePtrList& tree = BrSamtrak();
    CBrRrMallNodeInfo* top = AddRow(tree, kBrRrTopRubrik, 0, "Skulder", 3);
    struct SideCase {
        const char* name;
        const char* ids;
        bool assets;
    } cases[] = {
        {"asset rows", "KF\tKASSA", true},
        {"a liability row", "lev", false},
        {"rows that disagree: the flag", "KF\tLEV", false},
        {"an unknown row: the flag", "KF\tOKÄND", false},
        {"a row without interval: the flag", "TOM", false},
        {"no ids: the flag", "", false},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds its own row under the same top row, with a fresh id, so the rows of
        // earlier cases stay in the tree.
        CBrRrMallNodeInfo* row = AddRow(tree, kBrRrRubrik, 1, c.name, tree.GetNextUnikId(), c.ids);
        EXPECT_EQ(tree.IsAssetSide(row), c.assets);
        top->m_nTillgangSida = 1;
        if (c.assets) {
            EXPECT_TRUE(tree.IsAssetSide(row));
        } else {
            // With the flag on, every undecided row becomes an asset row; only "lev" keeps the
            // side its interval gives.
            EXPECT_EQ(tree.IsAssetSide(row), CString(c.ids) != "lev");
        }
        // Cleared again, because the next case expects to start with the flag off.
        top->m_nTillgangSida = 0;
        // The model asks the installed service about the row.
        bool assets = !c.assets;
        // The variable starts as the opposite of the answer, so a service that left it alone would
        // fail the next check.
        EXPECT_TRUE(GetMallTradSida().FindTillgangsSida(row, assets));
        EXPECT_EQ(assets, c.assets);
    }
    CBrRrMallNodeInfo loose;
    bool assets = false;
    // A row that is in no tree has no side: the service answers false.
    EXPECT_FALSE(GetMallTradSida().FindTillgangsSida(&loose, assets));
    EXPECT_FALSE(tree.IsAssetSideRow(&loose));
}

}  // namespace
