#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "foundation/FixedClock.h"
#include "gridprint/PrintTestSupport.h"

namespace {

using namespace modeltest;

TEST_F(ModelTest, PrintHeaderOfTheYearEndData) {
    FixedClock clock(2024, 3, 7, 9, 5);
    ResetPrintEngine();
    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    printtest::PlainData data;
    data.SetLinePrint(&lp);
    group.m_RakStart.SetText("2023-01-01");
    group.m_PeriodSlut.SetText("2023-12-31");

    group.PrintHeader(&data, "Koncernens balansräkning", 0);
    const std::string page = printtest::DumpPage(lp, 0);
    const size_t title = page.find("Koncernens balansräkning");
    const size_t number = page.find("Sida: 1");
    const size_t printed = page.find("Utskrivet: 2024-03-07");
    const size_t name = page.find("Koncernen AB");
    const size_t orgnr = page.find("556000-0001");
    const size_t period = page.find("Period: 2023-01-01 - 2023-12-31");
    ASSERT_NE(title, std::string::npos) << page;
    ASSERT_NE(number, std::string::npos) << page;
    ASSERT_NE(printed, std::string::npos) << page;
    ASSERT_NE(name, std::string::npos) << page;
    ASSERT_NE(orgnr, std::string::npos) << page;
    ASSERT_NE(period, std::string::npos) << page;
    EXPECT_TRUE(title < number && number < printed && printed < name && name < orgnr && orgnr < period) << page;
    // Title at 120 %, the rest at 80 % of the base size (10 of the default 14).
    EXPECT_NE(page.find("12 pt bold"), std::string::npos) << page;
    EXPECT_NE(page.find("8 pt"), std::string::npos) << page;
    ResetPrintEngine();
}

TEST_F(ModelTest, PrintHeaderOfTheGroup) {
    FixedClock clock(2024, 3, 7, 9, 5);
    ResetPrintEngine();
    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    printtest::PlainData data;
    data.SetLinePrint(&lp);
    group.m_RakStart.SetText("2023-01-01");
    group.m_PeriodSlut.SetText("2023-12-31");
    group.m_Enhet.Set(CEnhet::kTusen, "SEK");

    group.PrintHeader(&data, "Förvärvsanalys", 2, 10, "", "Dotter AB\rFörvärv 2023", true);
    const std::string page = printtest::DumpPage(lp, 0);
    const std::vector<std::string> inOrder = {"Förvärvsanalys", "Sida: 3",        "Utskrivet: 2024-03-07",
                                              "Koncernen AB",   "Dotter AB",      "Förvärv 2023",
                                              "Period: 2023-01-01 - 2023-12-31", "Enhet: kkr"};
    size_t at = 0;
    for (const std::string& text : inOrder) {
        const size_t found = page.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << "\n" << page;
        at = found;
    }
    // The title at 120 %, the rest at 80 % of the header size 10.
    EXPECT_NE(page.find("12 pt bold"), std::string::npos) << page;
    EXPECT_NE(page.find("8 pt"), std::string::npos) << page;
    // The name lines start in the left margin, at the indent.
    const int x = lp.PosToX(-10);
    EXPECT_LT(x, printtest::kMargin);
    auto left = [&page](const std::string& text) {
        const size_t command = page.rfind("Text [", page.find("'" + text + "'"));
        return std::stoi(page.substr(command + 6));
    };
    EXPECT_EQ(left("Koncernen AB"), x);
    EXPECT_EQ(left("Dotter AB"), x);
    EXPECT_EQ(left("Period: 2023-01-01 - 2023-12-31"), printtest::kMargin);

    // A name text takes the company name's place; no unit line unless asked.
    CLinePrint lp2;
    lp2.Begin(dc);
    data.SetLinePrint(&lp2);
    group.PrintHeader(&data, "Titel på\r\ntvå rader", 0, 0, "Eget namn", "", false);
    const std::string second = printtest::DumpPage(lp2, 0);
    EXPECT_NE(second.find("Eget namn"), std::string::npos) << second;
    // The name starts below a title of two lines (12 pt: 288 twips a line)
    // instead of running into it.
    const size_t name = second.rfind("Text [", second.find("'Eget namn'"));
    const int nameY = std::stoi(second.substr(second.find(',', name) + 1));
    EXPECT_GE(nameY, printtest::kMargin + 2 * 288) << second;
    EXPECT_EQ(second.find("Koncernen AB"), std::string::npos) << second;
    EXPECT_EQ(second.find("Enhet:"), std::string::npos) << second;
    ResetPrintEngine();
}

}  // namespace
