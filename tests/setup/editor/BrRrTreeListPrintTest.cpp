// The template list printed: the rows-and-intervals listing (an interval
// of 41 characters or more wrapped, 40 still on the line) and the picture
// of the list, whose rows the list draws itself on the page.
#include <gtest/gtest.h>

#include <algorithm>

#include "GuiTestApp.h"
#include "setup/editor/BrRrTreeList.h"
#include "setup/print/BrRrPrintFixture.h"

namespace {

using brrrprinttest::BrRrPrintTest;
using setuptest::AddEnd;
using setuptest::AddRow;

class TreeListPrintTest : public BrRrPrintTest {
protected:
    void SetUp() override {
        BrRrPrintTest::SetUp();
        EnsureGuiApp();
        CBrRrTreeNodePtrList& br = BrModer();
        AddRow(br, kBrRrTopRubrik, 0, "TILLGÅNGAR", 3)->expanded = 1;
        AddRow(br, kBrRrRubrik, 1, "Kassa och bank", 4, "EKB4")->m_strIntervall = "1900..1999";
        // 40 characters: still on the line.
        AddRow(br, kBrRrRubrik, 1, "Fordringar", 5)->m_strIntervall = "1500..1599,1600..1699,1700..1799,1800..1";
        // 41 characters: wrapped in the right part.
        AddRow(br, kBrRrRubrik, 1, "Övriga", 6)->m_strIntervall = "1500..1599,1600..1699,1700..1799,1800..18";
        AddEnd(br);
        SetMallShowAllRows(true);
    }
    std::string Dump() {
        std::string dump;
        for (int page = 0; page < lp.GetPageCount(); ++page)
            dump += "-- page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(lp, page);
        return codepage::Cp1252ToUtf8(dump);
    }
};

TEST_F(TreeListPrintTest, TheListingPutsEachIntervalRightOrWrapsALongOne) {
    ASSERT_EQ(CString("1500..1599,1600..1699,1700..1799,1800..1").GetLength(), 40);
    CBrRrTreeList list;
    list.ShowTree();
    list.SetLinePrint(&lp);
    list.PrintListing();
    list.SetLinePrint(nullptr);
    const std::string dump = Dump();
    // The head line and its rule, then the rows; the 40-character interval
    // ends at the right edge like the short one, the 41-character one is
    // wrapped from 60 percent of the line.
    EXPECT_NE(dump.find("Font 'Arial' 9 pt\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("'Rad'\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("flags=922 'Baskontointervall'"), std::string::npos) << dump;
    EXPECT_NE(dump.find("flags=922 '1900..1999'"), std::string::npos) << dump;
    EXPECT_NE(dump.find("flags=922 '1500..1599,1600..1699,1700..1799,1800..1'"), std::string::npos) << dump;
    const size_t wrapped = dump.find("'1500..1599,1600..1699,1700..1799,1800..18'");
    ASSERT_NE(wrapped, std::string::npos) << dump;
    const size_t lineStart = dump.rfind('\n', wrapped) + 1;
    EXPECT_EQ(dump.substr(lineStart, wrapped - lineStart).find("flags=922"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Line ["), std::string::npos) << dump;
}

TEST_F(TreeListPrintTest, AnEmptyTemplateListsNothing) {
    BrModer().RemoveAll();
    CBrRrTreeList list;
    list.ShowTree();
    list.SetLinePrint(&lp);
    list.PrintListing();
    list.SetLinePrint(nullptr);
    EXPECT_EQ(Dump().find("Baskontointervall"), std::string::npos);
}

TEST_F(TreeListPrintTest, ThePictureDrawsTheListedLinesOnThePage) {
    CBrRrTreeList list;
    list.ShowTree();
    list.FillList();
    ASSERT_EQ(list.count(), 4);
    // Lines of the list's item height at 96 pixels per inch, in twips.
    EXPECT_EQ(list.PrintLineHeight(), list.MeasureItem() * 1440 / 96);
    CRect rect(1417, 1417, 10308, 1417 + 3 * list.PrintLineHeight() + 5);
    int next = -1;
    ASSERT_TRUE(list.LayoutPart(0, rect, 0, 0, next));
    EXPECT_EQ(next, 3);  // three whole lines fit, the fourth goes to the next part
    EXPECT_EQ(rect.Height(), 3 * list.PrintLineHeight());
    CRect rest(1417, 1417, 10308, 20000);
    ASSERT_TRUE(list.LayoutPart(0, rest, 1, 3, next));
    EXPECT_EQ(next, 0);
    EXPECT_FALSE(list.LayoutPart(0, rest, 2, 4, next));

    FixedMetricsDevice device;
    ASSERT_TRUE(list.DrawPart(device, 0, nullptr, rect, 0, 0));
    const std::vector<std::string>& log = device.Log();
    const auto drawn = [&](const char* text) {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& call) { return call.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(drawn("Kassa och bank"));
    EXPECT_TRUE(drawn("Fordringar"));
    EXPECT_FALSE(drawn("vriga"));  // the fourth line belongs to the next part
    EXPECT_TRUE(drawn("[Arial -200]"));
}

TEST_F(TreeListPrintTest, TheTitleNamesTheStatementAndTheGroup) {
    CBrRrTreeList parent;
    EXPECT_EQ(parent.PrintTitle(), "Balansräkningsmall");
    parent.m_nBR = 0;
    EXPECT_EQ(parent.PrintTitle(), "Resultaträkningsmall");
    CBrRrSamtrakTreeList group;
    EXPECT_EQ(group.PrintTitle(), "Balansräkningsmall Samtrak");
    group.m_bGroup = 0;
    EXPECT_EQ(group.PrintTitle(), "Balansräkningsmall");
}

}  // namespace
