// The acquisition analysis's computation, hand-computed: the acquired
// share of the equity rows (both signs), the deferred tax of the asset rows
// (from either column, the credit winning), the net deferred tax on "ATF8"
// or "Avs4", the sums, goodwill or negative goodwill and the equal totals;
// a changed share, tax rate or subsidiary recomputes every row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheets/EquityGroupSupport.h"
#include "worksheets/acquisition/BilForvarvTempl.h"

namespace {

using wstest::Amount;
using wstest::Stored;

// The data rows of the default set (grid-data numbers).
constexpr int kPris = 1, kEKB4 = 2, kEKBR = 3, kEKFR = 4, kATM1 = 6, kATM4 = 7;
constexpr int kATF8 = 11, kAvs4 = 12, kSumma = 13, kATI4 = 14, kAvs5 = 15, kTotalt = 16;

class AcquisitionComputeTest : public wstest::EquityWorksheetTest {
protected:
    void SetUp() override {
        EquityWorksheetTest::SetUp();
        analysis = static_cast<CBilForvarvTempl*>(CreateWorksheet(CDocTempl::kTypBilForvarv, false, &group.m_DocHant));
        ASSERT_NE(analysis, nullptr);
        analysis->m_Data.CreateDefaultRows();
        analysis->m_Header.m_nBolagID = wstest::kDotterId;
        analysis->m_Header.SetBolag(group.m_BolagHanterare.FindBolag(wstest::kDotterId));
        analysis->m_Header.m_Skattesats.ParseStored("22");
    }
    // Types into a cell and computes, as the dialog does after the change.
    void Type(int row, int col, const char* text) {
        ASSERT_TRUE(Data().SetCellText(row, col, text));
        Data().Recalc(row, col);
    }
    CBilForvarvData& Data() { return analysis->m_Data; }
    // Column 1, debit and credit of a row as stored.
    std::vector<std::string> Row(int row) {
        const CForvarvsRad& rad = *Data().GetRad(row - 1);
        return {Stored(rad.m_Belopp1), Stored(rad.m_Debet), Stored(rad.m_Kredit)};
    }

    CBilForvarvTempl* analysis = nullptr;
};

using Three = std::vector<std::string>;

TEST_F(AcquisitionComputeTest, TheAcquiredShareOfAnEquityRow) {
    struct ShareCase {
        const char* name;
        const char* typed;
        const char* share;
        Three row;
    };
    const ShareCase cases[] = {
        {"positive to Debet", "1 000 000", "60", {"1000000", "600000", ""}},
        {"negative to Kredit", "-1 000 000", "60", {"-1000000", "", "600000"}},
        {"zero leaves Debet empty", "0", "60", {"0", "", ""}},
        {"empty counts as zero", "", "60", {"", "", ""}},
        {"a half rounds up", "5", "10", {"5", "1", ""}},
        {"a negative half as well", "-5", "10", {"-5", "", "1"}},
        {"six decimals of a per cent, exactly", "3", "33.333333", {"3", "1", ""}},
        {"just below a half", "1", "49.99995", {"1", "", ""}},
        {"an unreadable amount counts as zero in Kredit", "abc", "60", {"#", "", "0"}},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        analysis->m_Header.m_Andel.ParseStored(c.share);
        Type(kEKB4, CForvarvsRad::kBelopp1, c.typed);
        EXPECT_EQ(Row(kEKB4), c.row);
    }
    // An unreadable share makes the product unreadable.
    analysis->m_Header.m_Andel.SetInvalid();
    Type(kEKB4, CForvarvsRad::kBelopp1, "100");
    EXPECT_EQ(Row(kEKB4), (Three{"100", "#", ""}));
}

TEST_F(AcquisitionComputeTest, AssetRowsCarryTheirDeferredTax) {
    // A surplus of 100 000 and an undervalue of 50 000 at 22 %: the net
    // 11 000 is a provision.
    Type(kATM1, CForvarvsRad::kDebet, "100 000");
    Type(kATM4, CForvarvsRad::kKredit, "50 000");
    EXPECT_EQ(Row(kATM1), (Three{"22000", "100000", ""}));
    EXPECT_EQ(Row(kATM4), (Three{"-11000", "", "50000"}));
    EXPECT_EQ(Row(kATF8), (Three{"", "", ""}));
    EXPECT_EQ(Row(kAvs4), (Three{"", "", "11000"}));
    // Debet 100 000, Kredit 61 000: negative goodwill 39 000; the totals agree.
    EXPECT_EQ(Row(kSumma), (Three{"", "100000", "61000"}));
    EXPECT_EQ(Row(kATI4), (Three{"", "", ""}));
    EXPECT_EQ(Row(kAvs5), (Three{"", "", "39000"}));
    EXPECT_EQ(Row(kTotalt), (Three{"", "100000", "100000"}));
    EXPECT_EQ(Data().GetCellText(kAvs4, CForvarvsRad::kKredit), "11 000");

    // Typing into one column empties the other.
    Type(kATM1, CForvarvsRad::kKredit, "20 000");
    EXPECT_EQ(Row(kATM1), (Three{"-4400", "", "20000"}));
    // The undervalues alone: the net is a deferred-tax asset.
    EXPECT_EQ(Row(kATF8), (Three{"", "15400", ""}));
    EXPECT_EQ(Row(kAvs4), (Three{"", "", ""}));
    EXPECT_EQ(Row(kSumma), (Three{"", "15400", "70000"}));
    EXPECT_EQ(Row(kATI4), (Three{"", "54600", ""}));
    EXPECT_EQ(Row(kTotalt), (Three{"", "70000", "70000"}));

    // Both sides filled, then column 1 computed: the credit wins.
    ASSERT_TRUE(Data().SetCellText(kATM4, CForvarvsRad::kDebet, "100 000"));
    Data().Recalc(kATM4, CForvarvsRad::kBelopp1);
    EXPECT_EQ(Row(kATM4), (Three{"-11000", "100000", "50000"}));
    // Only a debit: its tax.
    ASSERT_TRUE(Data().SetCellText(kATM4, CForvarvsRad::kKredit, ""));
    Data().Recalc(kATM4, CForvarvsRad::kFotnot);
    EXPECT_EQ(Row(kATM4), (Three{"22000", "100000", ""}));
}

TEST_F(AcquisitionComputeTest, TheNetDeferredTaxWithoutAssetRows) {
    // Asset rows without amounts give a provision of 0.
    Type(kEKB4, CForvarvsRad::kBelopp1, "100");
    EXPECT_EQ(Row(kAvs4), (Three{"", "", "0"}));
    EXPECT_EQ(Data().GetCellText(kAvs4, CForvarvsRad::kKredit), "0");
    // Without asset rows it stays empty.
    for (int i = 0; i < 4; ++i) Data().DeleteRow(6);
    ASSERT_EQ(Data().GetRadCount(), 12);
    Data().Recalc(kEKB4, CForvarvsRad::kBelopp1);
    EXPECT_EQ(Row(kAvs4 - 4), (Three{"", "", ""}));
    EXPECT_EQ(Row(kSumma - 4), (Three{"", "60", "0"}));
}

TEST_F(AcquisitionComputeTest, GoodwillOrNegativeGoodwill) {
    // A price of 5 000 000 for 60 % of an equity of 5 000 000.
    Type(kEKB4, CForvarvsRad::kBelopp1, "5 000 000");
    Type(kPris, CForvarvsRad::kKredit, "5 000 000");
    EXPECT_EQ(Row(kEKB4), (Three{"5000000", "3000000", ""}));
    EXPECT_EQ(Row(kSumma), (Three{"", "3000000", "5000000"}));
    EXPECT_EQ(Row(kATI4), (Three{"", "2000000", ""}));
    EXPECT_EQ(Row(kAvs5), (Three{"", "", ""}));
    EXPECT_EQ(Row(kTotalt), (Three{"", "5000000", "5000000"}));
    // The reverse: a price of 2 000 000.
    Type(kPris, CForvarvsRad::kKredit, "2 000 000");
    EXPECT_EQ(Row(kATI4), (Three{"", "", ""}));
    EXPECT_EQ(Row(kAvs5), (Three{"", "", "1000000"}));
    EXPECT_EQ(Row(kTotalt), (Three{"", "3000000", "3000000"}));
    // Equal sides: neither.
    Type(kPris, CForvarvsRad::kKredit, "3 000 000");
    EXPECT_EQ(Row(kATI4), (Three{"", "", ""}));
    EXPECT_EQ(Row(kAvs5), (Three{"", "", ""}));
    EXPECT_EQ(Row(kTotalt), (Three{"", "3000000", "3000000"}));
    // An unreadable amount above "SUMMA": no goodwill, unreadable totals.
    Type(kPris, CForvarvsRad::kKredit, "abc");
    EXPECT_EQ(Row(kSumma), (Three{"", "3000000", "#"}));
    EXPECT_EQ(Row(kATI4), (Three{"", "", ""}));
    EXPECT_EQ(Row(kAvs5), (Three{"", "", ""}));
    EXPECT_EQ(Row(kTotalt), (Three{"", "3000000", "#"}));
}

TEST_F(AcquisitionComputeTest, AHandTypedDeferredTaxStaysUntilAnotherRowChanges) {
    Type(kATM1, CForvarvsRad::kDebet, "100 000");
    EXPECT_EQ(Row(kAvs4), (Three{"", "", "22000"}));
    Type(kATF8, CForvarvsRad::kDebet, "5 000");
    EXPECT_EQ(Row(kATF8), (Three{"", "5000", ""}));
    EXPECT_EQ(Row(kAvs4), (Three{"", "", "22000"}));
    EXPECT_EQ(Row(kSumma), (Three{"", "105000", "22000"}));
    Type(kAvs4, CForvarvsRad::kKredit, "1");
    EXPECT_EQ(Row(kAvs4), (Three{"", "", "1"}));
    EXPECT_EQ(Row(kSumma), (Three{"", "105000", "1"}));
    Type(kEKB4, CForvarvsRad::kBelopp1, "10");
    EXPECT_EQ(Row(kATF8), (Three{"", "", ""}));
    EXPECT_EQ(Row(kAvs4), (Three{"", "", "22000"}));
    EXPECT_EQ(Row(kSumma), (Three{"", "100006", "22000"}));
}

TEST_F(AcquisitionComputeTest, AChangedShareRateOrCompanyRecomputesEveryRow) {
    Type(kEKB4, CForvarvsRad::kBelopp1, "1 000 000");
    Type(kEKBR, CForvarvsRad::kBelopp1, "-200 000");
    Type(kEKFR, CForvarvsRad::kBelopp1, "300 000");
    Type(kATM1, CForvarvsRad::kDebet, "100 000");
    EXPECT_EQ(Row(kEKB4), (Three{"1000000", "600000", ""}));
    EXPECT_EQ(Row(kEKBR), (Three{"-200000", "", "120000"}));
    EXPECT_EQ(Row(kEKFR), (Three{"300000", "180000", ""}));
    analysis->m_Header.m_Andel.ParseStored("25");
    analysis->m_Header.m_Skattesats.ParseStored("30");
    Data().RecalcAll();
    EXPECT_EQ(Row(kEKB4), (Three{"1000000", "250000", ""}));
    EXPECT_EQ(Row(kEKBR), (Three{"-200000", "", "50000"}));
    EXPECT_EQ(Row(kEKFR), (Three{"300000", "75000", ""}));
    EXPECT_EQ(Row(kATM1), (Three{"30000", "100000", ""}));
    EXPECT_EQ(Row(kAvs4), (Three{"", "", "30000"}));
    // Debet 425 000, Kredit 80 000.
    EXPECT_EQ(Row(kSumma), (Three{"", "425000", "80000"}));
    EXPECT_EQ(Row(kAvs5), (Three{"", "", "345000"}));
    EXPECT_EQ(Row(kTotalt), (Three{"", "425000", "425000"}));
    // Another subsidiary, another share.
    analysis->m_Header.m_strBolag = "Dotter 2 AB";
    (void)analysis->m_Header.OnBolagCellChanged(CBilForvarvHeader::kBolagRow, CBilForvarvHeader::kBolagCol);
    analysis->m_Header.m_strBolag = "Dotter AB";
    (void)analysis->m_Header.OnBolagCellChanged(CBilForvarvHeader::kBolagRow, CBilForvarvHeader::kBolagCol);
    Data().RecalcAll();
    EXPECT_EQ(Row(kEKB4), (Three{"1000000", "600000", ""}));
    EXPECT_EQ(Row(kTotalt), (Three{"", "880000", "880000"}));
}

}  // namespace
