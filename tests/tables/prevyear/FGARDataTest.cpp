#include <gtest/gtest.h>

#include <algorithm>

#include "tables/TablesFixture.h"
#include "model/columns/PrevYearLevelSums.h"
#include "tables/prevyear/FGARData.h"

#include <memory>
#include <string>

#include "TempFolder.h"
#include "foundation/FixedClock.h"
#include "gridprint/PrintTestSupport.h"
#include "gridprint/job/PrintHandler.h"
#include "shell/group/PrintEntry.h"

namespace {

using namespace tablestest;

class FGARDataTest : public TablesTest {
protected:
    bool Shown(const CFGARData& data, int row) const {
        const std::vector<int>& rows = data.GetShownRows();
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
};

TEST_F(FGARDataTest, ColumnsTitlesAndEditing) {
    CFGARData data;
    EXPECT_EQ(data.GetSamtrakColumn().GetCount(), group->m_KolumnHanterare.GetRowCount());
    EXPECT_EQ(data.GetColumnTitle(0), "Tablårad");
    EXPECT_EQ(data.GetColumnTitle(1), "Fg år/period samtrak");
    data.SetTarget(false);
    EXPECT_EQ(data.GetColumnTitle(1), "Fg år/period moder");
    const int rad = Row("ÖEK");
    EXPECT_TRUE(data.IsCellReadOnly(rad, 0));
    EXPECT_FALSE(data.IsCellReadOnly(rad, 1));
    EXPECT_TRUE(data.IsCellReadOnly(Row("T"), 1));
    EXPECT_TRUE(data.IsCellReadOnly(Row("ÅR"), 1));
    EXPECT_FALSE(data.SetCellText(rad, 0, "5"));
    EXPECT_TRUE(data.SetCellText(rad, 1, "1 500"));
    EXPECT_EQ(data.GetModerColumn().GetAt(rad).m_Value, 1500000000);
    EXPECT_TRUE(data.GetSamtrakColumn().GetAt(rad).IsEmptyState());
    EXPECT_EQ(data.GetCellText(rad, 1), "1 500");
    EXPECT_FALSE(group->IsModified());
    EXPECT_EQ(data.GetColumnWidthPercent(0), 0);
    EXPECT_EQ(data.GetColumnWidthPercent(1), 25);
    EXPECT_EQ(data.GetColumnMinWidth(1), 110);
    EXPECT_EQ(data.GetColumnMaxWidth(0), 220);
}

// The standard row "EKFR1" becomes an amount row in the shared definitions
// (kept: every table sees it from then on); sub-rows are left out for the
// group and listed for the parent.
TEST_F(FGARDataTest, RowListTurnsEKFR1IntoAnAmountRowAndFiltersSubRows) {
    CKolumnHanterare& table = group->m_KolumnHanterare;
    const int ekfr1 = Row("EKFR1");
    ASSERT_GE(ekfr1, 0);
    ASSERT_EQ(table.m_Info.GetAt(ekfr1).m_nTyp, kRadTypRubrik);
    const int sub = Row("ÖEK");
    table.m_Info.GetAt(sub).m_bUnderRad = true;
    CFGARData data;
    data.SetViewOptions(true, CFGARData::kViewRRBR);
    EXPECT_EQ(table.m_Info.GetAt(ekfr1).m_nTyp, kRadTypRad);
    EXPECT_FALSE(data.IsCellReadOnly(ekfr1, 1));
    EXPECT_FALSE(Shown(data, sub));
    EXPECT_EQ(data.GetRowCount(), table.GetRowCount() - 1);
    data.SetTarget(false);
    data.BuildRowList();
    EXPECT_TRUE(Shown(data, sub));

    // "&Endast anv.": amount rows only with an amount or "VISANOLLSALDO".
    data.SetViewOptions(false, CFGARData::kViewRRBR);
    EXPECT_FALSE(Shown(data, sub));
    EXPECT_TRUE(Shown(data, Row("T")));
    data.GetModerColumn().GetAt(sub).SetText("0");
    data.BuildRowList();
    EXPECT_TRUE(Shown(data, sub));

    const int t = Row("T");
    data.SetViewOptions(true, CFGARData::kViewRR);
    EXPECT_EQ(data.GetRowCount(), t);
    data.SetViewOptions(true, CFGARData::kViewBR);
    EXPECT_EQ(data.GetRowCount(), table.GetRowCount() - t);
}

// Typing 100 on an amount row: the level sums follow, "EKFÅR" takes "ÅR"
// and the two level-0 sums of the balance sheet.
TEST_F(FGARDataTest, SumsAfterAnEdit) {
    CFGARData data;
    data.SetViewOptions(true, CFGARData::kViewRRBR);
    const int asset = Row("OTKF7");
    const int cost = Row("ÖEK");
    ASSERT_TRUE(data.SetCellText(asset, 1, "100"));
    ASSERT_TRUE(data.SetCellText(cost, 1, "-40"));
    SumLevelsFgArNum0(&data.GetTargetColumn());
    EXPECT_EQ(data.SumTillgangar().m_Value, 100000000);
    // The year's result reaches the equity side through "EKFÅR".
    EXPECT_EQ(data.SumSkulderEK().m_Value, -40000000);
    CKolumnNum0& column = data.GetTargetColumn();
    EXPECT_EQ(column.GetAt(Row("EKFÅR")).m_Value, column.GetAt(Row("ÅR")).m_Value);
    EXPECT_EQ(column.GetAt(Row("ÅR")).m_Value, -40000000);
}

// The printout of "RR/BR" in two parts, the income statement and the
// balance sheet, each from a new page behind its own page header
// ("Föregående års/periods värden", the name line "Samtrak", "Belopp i"
// the unit, the column titles); the level sums worked out in the copies.
TEST_F(FGARDataTest, TheTwoPartPrintout) {
    CFGARData data;
    // Every row shown: shown rows are the table's rows.
    data.SetViewOptions(true, CFGARData::kViewRRBR);
    ASSERT_TRUE(data.SetCellText(Row("OTKF7"), 1, "100"));
    ASSERT_TRUE(data.SetCellText(Row("ÖEK"), 1, "-40"));
    struct Case {
        const char* name;
        int mode;
        int parts;
    };
    for (const Case& c : {Case{"RR", CFGARData::kViewRR, 1}, Case{"BR", CFGARData::kViewBR, 1},
                          Case{"RR/BR", CFGARData::kViewRRBR, 2}}) {
        SCOPED_TRACE(c.name);
        data.SetViewOptions(false, c.mode);
        std::unique_ptr<CPrintHandler> job = MakeFGARPrintJob(data);
        ASSERT_EQ(job->GetPrintDataCount(), 2 * c.parts);
        EXPECT_TRUE(job->CreatePages(1, kMaxPrintPages));
    }
    // The copy has its own sums; the data's column is as it was.
    EXPECT_TRUE(data.GetTargetColumn().GetAt(Row("ÅR")).IsEmptyState());

    const FixedClock clock(printtest::kClockAtDateLine);
    ResetPrintEngine();
    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    std::string dump;
    for (const int mode : {CFGARData::kViewRR, CFGARData::kViewBR}) {
        std::unique_ptr<CFGARData> copy = data.MakePrintCopy(mode);
        EXPECT_EQ(copy->GetTargetColumn().GetAt(Row("ÅR")).m_Value, -40000000);
        copy->SetLinePrint(&lp);
        CPCHeader header;
        header.m_linePrint = &lp;
        header.m_headerObject = copy.get();
        lp.SetHeaderTemplate(header);
        copy->Print(0);
        copy->SetLinePrint(nullptr);
    }
    ASSERT_EQ(lp.GetPageCount(), 2);
    for (int page = 0; page < lp.GetPageCount(); ++page)
        dump += "--- page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(lp, page);
    TempFolder::WriteText(std::string(SAMTRAK_TEST_BINARY_DIR) + "/FgArVarden.txt", dump);
    EXPECT_EQ(dump, TempFolder::ReadText(std::string(SAMTRAK_TEST_DATA_DIR) + "/prevyear/FgArVarden.txt"));
}

}  // namespace
