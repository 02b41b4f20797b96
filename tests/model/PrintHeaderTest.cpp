// The page headers of the year-end data and of group printouts, laid out on
// the fixed-metrics device (a 12 pt line is 288 twips, an 8 pt line 192).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "foundation/FixedClock.h"
#include "printroad/PrintTestSupport.h"

namespace {

using namespace modeltest;

class PrintHeaderTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ResetPrintEngine();
        lp.Begin(dc);
        data.SetLinePrint(&lp);
        group.m_RakStart.SetText("2023-01-01");
        group.m_PeriodSlut.SetText("2023-12-31");
    }
    void TearDown() override {
        ResetPrintEngine();
        ModelTest::TearDown();
    }

    std::string Page() { return printtest::DumpPage(lp, 0); }

    // The left edge and the top of the text command that draws the text.
    static int Left(const std::string& page, const std::string& text) {
        const size_t command = page.rfind("Text [", page.find("'" + text + "'"));
        return std::stoi(page.substr(command + 6));
    }
    static int Top(const std::string& page, const std::string& text) {
        const size_t command = page.rfind("Text [", page.find("'" + text + "'"));
        return std::stoi(page.substr(page.find(',', command) + 1));
    }

    // Every text in the order given, each after the one before.
    static void ExpectInOrder(const std::string& page, const std::vector<std::string>& texts) {
        size_t at = 0;
        for (const std::string& text : texts) {
            const size_t found = page.find(text, at);
            ASSERT_NE(found, std::string::npos) << text << "\n" << page;
            at = found;
        }
    }

    FixedClock clock{2024, 3, 7, 9, 5};
    FixedMetricsDevice dc;
    CLinePrint lp;
    printtest::PlainData data;
};

TEST_F(PrintHeaderTest, TheYearEndData) {
    group.PrintHeader(&data, "Koncernens balansräkning", 0);
    const std::string page = Page();
    ExpectInOrder(page, {"Koncernens balansräkning", "Sida: 1", "Utskrivet: 2024-03-07", "Koncernen AB",
                         "556000-0001", "Period: 2023-01-01 - 2023-12-31"});
    // Title at 120 %, the rest at 80 % of the base size (10 of the default 14).
    EXPECT_NE(page.find("12 pt bold"), std::string::npos) << page;
    EXPECT_NE(page.find("8 pt"), std::string::npos) << page;
}

TEST_F(PrintHeaderTest, TheGroup) {
    group.m_Enhet.Set(CEnhet::kTusen, "SEK");
    group.PrintHeader(&data, "Förvärvsanalys", 2, 10, "", "Dotter AB\rFörvärv 2023", true);
    const std::string page = Page();
    ExpectInOrder(page, {"Förvärvsanalys", "Sida: 3", "Utskrivet: 2024-03-07", "Koncernen AB", "Dotter AB",
                         "Förvärv 2023", "Period: 2023-01-01 - 2023-12-31", "Enhet: kkr"});
    // The title at 120 %, the rest at 80 % of the header size 10.
    EXPECT_NE(page.find("12 pt bold"), std::string::npos) << page;
    EXPECT_NE(page.find("8 pt"), std::string::npos) << page;
    // The name lines start in the left margin, at the indent.
    const int x = lp.PosToX(-10);
    EXPECT_LT(x, printtest::kMargin);
    EXPECT_EQ(Left(page, "Koncernen AB"), x);
    EXPECT_EQ(Left(page, "Dotter AB"), x);
    EXPECT_EQ(Left(page, "Period: 2023-01-01 - 2023-12-31"), printtest::kMargin);
}

TEST_F(PrintHeaderTest, ANameTextTakesTheCompanyNamesPlace) {
    group.PrintHeader(&data, "Titel", 0, 0, "Eget namn", "", false);
    const std::string page = Page();
    EXPECT_NE(page.find("Eget namn"), std::string::npos) << page;
    EXPECT_EQ(page.find("Koncernen AB"), std::string::npos) << page;
    EXPECT_EQ(page.find("Enhet:"), std::string::npos) << page;
}

TEST_F(PrintHeaderTest, TheLinesAfterATitleOfTwoLinesStartBelowIt) {
    group.PrintHeader(&data, "Titel på\r\ntvå rader", 0, 0, "Eget namn", "", false);
    CLinePrint second;
    second.Begin(dc);
    data.SetLinePrint(&second);
    group.PrintHeader(&data, "Titel på\r\ntvå rader", 0);

    const int titleBottom = printtest::kMargin + 2 * 288;
    EXPECT_GE(Top(Page(), "Eget namn"), titleBottom) << Page();
    const std::string base = printtest::DumpPage(second, 0);
    EXPECT_GE(Top(base, "Koncernen AB"), titleBottom) << base;
    // A title of one line leaves the lines where the date line ends.
    CLinePrint third;
    third.Begin(dc);
    data.SetLinePrint(&third);
    group.PrintHeader(&data, "Titel", 0);
    const std::string single = printtest::DumpPage(third, 0);
    EXPECT_EQ(Top(single, "Koncernen AB"), printtest::kMargin + 2 * 192) << single;
}

}  // namespace
