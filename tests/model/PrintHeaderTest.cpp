#include <gtest/gtest.h>

#include <string>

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

}  // namespace
