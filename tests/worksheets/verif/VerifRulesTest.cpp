// The voucher dialog's rules without a window, on the shipped group: the
// net effect on the year's result counts the income-statement rows only,
// the rows a transfer keeps, and the caption's two parts.
#include <gtest/gtest.h>

#include "model/documents/VerifPost.h"
#include "worksheets/WorksheetTestSupport.h"
#include "worksheets/verif/VerifRules.h"

namespace {

using wstest::Amount;
using wstest::Stored;

// The tests that build vouchers share this fixture. The loaded group comes from the base class,
// and AddRow fills in the rows.
class VerifRulesTest : public wstest::WorksheetTest {
protected:
    // A row of the code with its four amounts in stored form ("" empty).
    static void AddRow(CVerifPost& post, const char* code, const char* ibDebet, const char* ibKredit, const char* debet,
                       const char* kredit) {
        // The row is created inside the voucher and filled through the reference, so nothing has
        // to be added back afterwards.
        CVerifRad& row = post.AddRad();
        row.m_strRadID = code;
        row.m_IBDebet = Amount(ibDebet);
        row.m_IBKredit = Amount(ibKredit);
        row.m_Debet = Amount(debet);
        row.m_Kredit = Amount(kredit);
        // A fixed company number, which the row removal test reads back to see that it survives.
        row.m_nBolagID = 2;
    }
};

TEST_F(VerifRulesTest, TheNetEffectCountsTheIncomeStatementOnly) {
    // ROFI and NOI lie in the income statement, OTVL1 and ATM1 in the
    // balance sheet.
    ASSERT_TRUE(group.m_KolumnHanterare.FindRadId("ROFI") < group.m_KolumnHanterare.FindRadId("T"));
    // A row's position relative to row T decides which statement it belongs to: before it is
    // income, after it is balance sheet. These are assertions because the expected amounts below
    // mean nothing if the group is laid out differently.
    ASSERT_TRUE(group.m_KolumnHanterare.FindRadId("OTVL1") > group.m_KolumnHanterare.FindRadId("T"));
    struct NetCase {
        const char* name;
        const char* costDebet;   // ROFI
        const char* salesKredit; // NOI
        const char* debet;       // expected
        const char* kredit;
    };
    // The effect is total debit minus total credit, shown on the larger side only: 2500 against
    // 1000 gives 1500 in debit. When the sides are equal, as with 1200 and 1200, both results are
    // empty rather than "0".
    const NetCase cases[] = {
        {"debit side larger", "2500", "1000", "1500", ""},
        {"credit side larger", "1000", "2500", "", "1500"},
        {"even", "1200", "1200", "", ""},
        {"income rows without amounts", "", "", "", ""},
    };
    for (const NetCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVerifPost post(true);
        AddRow(post, "ROFI", "", "", c.costDebet, "");
        AddRow(post, "NOI", "", "", "", c.salesKredit);
        // A large balance-sheet row changes nothing.
        AddRow(post, "OTVL1", "900", "", "77000", "");
        // In the first case, counting OTVL1's 77000 would give 78500 in debit instead of 1500.
        const VerifNetEffect effect = ComputeNetEffect(post);
        EXPECT_EQ(Stored(effect.debet), c.debet);
        EXPECT_EQ(Stored(effect.kredit), c.kredit);
    }
}

// With no income-statement row at all, both sides must be in the empty state itself, which is
// asked for directly here instead of through the stored text.
TEST_F(VerifRulesTest, OnlyBalanceSheetRowsHaveNoNetEffect) {
    CVerifPost post(false);
    AddRow(post, "OTVL1", "", "", "5000", "");
    AddRow(post, "ATM1", "", "", "", "5000");
    const VerifNetEffect effect = ComputeNetEffect(post);
    EXPECT_TRUE(effect.debet.IsEmptyState());
    EXPECT_TRUE(effect.kredit.IsEmptyState());
}

TEST_F(VerifRulesTest, ARowIsKeptWhileAnyOfItsFourAmountsIsUsed) {
    // AddRow takes only text, so the invalid amount is prepared here and put into the row
    // afterwards.
    CNum0E invalid;
    invalid.SetInvalidQuiet();
    struct KeepCase {
        const char* name;
        const char* ibDebet;
        const char* ibKredit;
        const char* debet;
        const char* kredit;
        bool invalidKredit;
        bool kept;
    };
    // Zero counts as unused just like empty, while a negative or invalid amount counts as used. An
    // opening amount alone is enough to keep a row.
    const KeepCase cases[] = {
        {"all empty", "", "", "", "", false, false},
        {"all zero", "0", "0", "0", "0", false, false},
        {"debit", "", "", "10", "", false, true},
        {"credit", "", "", "", "10", false, true},
        {"opening debit only", "500", "", "", "", false, true},
        {"opening credit only", "", "500", "0", "0", false, true},
        {"an amount that cannot be read", "", "", "", "", true, true},
        {"a negative debit", "", "", "-10", "", false, true},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVerifPost post(true);
        AddRow(post, "OTVL1", c.ibDebet, c.ibKredit, c.debet, c.kredit);
        if (c.invalidKredit) post.GetRad(0)->m_Kredit = invalid;
        EXPECT_EQ(IsVerifRowKept(*post.GetRad(0)), c.kept);
        // The removal must agree with the predicate: the voucher's single row either stays or
        // leaves it empty.
        RemoveUnusedRows(post);
        EXPECT_EQ(post.GetRowCount(), c.kept ? 1 : 0);
    }
}

TEST_F(VerifRulesTest, RemovingUnusedRowsKeepsTheOthersInOrderWithEverything) {
    CVerifPost post(true);
    AddRow(post, "OTVL1", "", "", "", "");
    AddRow(post, "ATM1", "700", "", "", "");
    AddRow(post, "ROFI", "", "", "0", "0");
    AddRow(post, "NOI", "", "", "", "300");
    // Index 3 is NOI before the removal; it becomes index 1 once the empty OTVL1 and the all-zero
    // ROFI are gone.
    post.GetRad(3)->m_nBolagID = CVerifRad::kSamtrak;
    RemoveUnusedRows(post);
    // This stops the test on a wrong count, since the lines below dereference rows 0 and 1.
    ASSERT_EQ(post.GetRowCount(), 2);
    EXPECT_EQ(post.GetRad(0)->m_strRadID, "ATM1");
    EXPECT_EQ(Stored(post.GetRad(0)->m_IBDebet), "700");
    EXPECT_EQ(post.GetRad(0)->m_nBolagID, 2);
    EXPECT_EQ(post.GetRad(1)->m_strRadID, "NOI");
    EXPECT_EQ(Stored(post.GetRad(1)->m_Kredit), "300");
    EXPECT_EQ(post.GetRad(1)->m_nBolagID, CVerifRad::kSamtrak);
}

// The semicolon separates the two captions: true picks the text before it, false the text after.
// No group is needed, so this is a plain test without the fixture.
TEST(VerifCaptionTest, TheCaptionsPartFollowsTheVoucher) {
    const CString caption = "Ny samtrakverifikation - Generell;Ändra samtrakverifikation - Generell";
    EXPECT_EQ(VerifCaptionPart(caption, true), "Ny samtrakverifikation - Generell");
    EXPECT_EQ(VerifCaptionPart(caption, false), "Ändra samtrakverifikation - Generell");
    // A caption without a semicolon comes back whole when the first part is asked for.
    EXPECT_EQ(VerifCaptionPart("Verifikation", true), "Verifikation");
    EXPECT_EQ(VerifCaptionPart("", false), "");
}

}  // namespace
