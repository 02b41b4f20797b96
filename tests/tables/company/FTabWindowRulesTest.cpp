// The company-table windows' rules without a window: the selector's
// companies, first/previous/next/last at both ends, the balance warning.
#include <gtest/gtest.h>

#include "shell/frame/FrameCommands.h"
#include "tables/TablesFixture.h"
#include "tables/company/FTabWindowRules.h"

namespace tablestest {

namespace {

class FTabWindowRulesTest : public TablesTest {};

// Keeps the order of the list, so the comparisons below check the selector's order as well as its
// content. A null entry is not allowed.
std::vector<int> Ids(const std::vector<CBolag*>& companies) {
    std::vector<int> ids;
    for (const CBolag* company : companies) ids.push_back(company->m_nID);
    return ids;
}

}  // namespace

TEST(StepSelectorEntry, NeverPastEitherEnd) {
    struct Case {
        int command;
        int current;
        int count;
        int expected;
    };
    // A current entry of -1 means nothing is selected, and both next and previous then go to entry
    // 0. The result -1 means there is nowhere to go: the list is empty, or the command is not one
    // of the four steps. Next from 4 of 5 stays on 4.
    const Case cases[] = {
        {ID_FIRST_DOCUMENT, 3, 5, 0},    {ID_LAST_DOCUMENT, 0, 5, 4},      {ID_NEXT_DOCUMENT, 3, 5, 4},
        {ID_NEXT_DOCUMENT, 4, 5, 4},     {ID_PREVIOUS_DOCUMENT, 1, 5, 0},  {ID_PREVIOUS_DOCUMENT, 0, 5, 0},
        {ID_NEXT_DOCUMENT, -1, 5, 0},    {ID_PREVIOUS_DOCUMENT, -1, 5, 0}, {ID_LAST_DOCUMENT, 0, 1, 0},
        {ID_FIRST_DOCUMENT, 0, 0, -1},   {ID_NEXT_DOCUMENT, 0, 0, -1},     {ID_COMPANY_TABLE, 2, 5, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepSelectorEntry(c.command, c.current, c.count), c.expected)
            << c.command << " from " << c.current << " of " << c.count;
}

TEST_F(FTabWindowRulesTest, TheSelectorListsTheIncludedCompanies) {
    EXPECT_EQ(Ids(FTabSelectorCompanies(false)), (std::vector<int>{kModer, kDotter, kDotter60, kEuro, kIntresse}));
    Company(kDotter).m_bVisaIFtgTabla = false;
    EXPECT_EQ(Ids(FTabSelectorCompanies(false)), (std::vector<int>{kModer, kDotter60, kEuro, kIntresse}));
    // The previous year's table: only those with a previous-year closing.
    EXPECT_TRUE(FTabSelectorCompanies(true).empty());
    Company(kEuro).m_bHarFgAr = true;
    // This company is still switched off from the step above, so a previous-year closing alone
    // does not list it; both conditions must hold.
    Company(kDotter).m_bHarFgAr = true;
    EXPECT_EQ(Ids(FTabSelectorCompanies(true)), std::vector<int>{kEuro});
}

TEST_F(FTabWindowRulesTest, TheBalanceWarning) {
    CBolag& moder = Company(kModer);
    EXPECT_EQ(BalansWarningText(false, moder), "");
    const int asset = Row("T") + 1;
    moder.m_Kolumner.m_SaldoBokslut.GetAt(asset).SetFileText("250");
    // The amount was set directly in the column, so the recalculation has to be run by hand before
    // the warning is asked for.
    group->m_KolumnHanterare.RecalcAll(false, &moder);
    const CString text = BalansWarningText(false, moder);
    // Only the fixed text at both ends is compared, 23 characters each; the difference and the
    // column name between them are left open.
    EXPECT_EQ(text.Left(23), "BR balanserar ej. Diff:");
    EXPECT_EQ(text.Right(23), "'\nSe bokslutskontrollen");
    EXPECT_FALSE(IsFTabKlar(moder));
    // The 250 still stands on one side only, so the done-mark is independent of whether the
    // balance sheet balances.
    moder.m_Status.SetKlar();
    EXPECT_TRUE(IsFTabKlar(moder));
}

}  // namespace tablestest
