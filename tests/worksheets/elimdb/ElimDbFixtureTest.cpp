// The extended fixture group, hand-computed: the companies' "Saldo till
// tablå" on the equity rows that the worksheets fetch.
#include <gtest/gtest.h>

#include "worksheets/elimdb/ElimDbTestSupport.h"

namespace {

class ElimDbFixtureTest : public elimdbtest::ElimDbTest {};

TEST_F(ElimDbFixtureTest, TheSubsidiariesEquityAsTheCompanyTableShowsIt) {
    struct Case {
        int company;
        const char* code;
        const char* tillTabla;
    };
    const Case cases[] = {
        // 80 %, minority in the company table: the group's share only.
        {2, "EKB4", "80000"},   // 100 000,00 less 20 %
        {2, "EKBR1", "16000"},  // 20 000,40 in whole kronor, less 20 %
        {2, "EKFR1", "40000"},  // 50 000,00 less 20 %
        {2, "EKBR2", ""},
        // 60 %, minority not in the company table: the whole amount.
        {3, "EKB4", "50001"},   // 50 000,50 rounded half away from zero
        {3, "EKBR2", "12345"},
        {3, "EKFR3", "-2500"},  // -2 500,25
        {3, "EKFR7", "8333"},
        {3, "EKFÅR", "10000"},  // the year's result from the income statement
        {3, "EKBR1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.company) + " " + c.code);
        EXPECT_EQ(TillTabla(c.company, c.code), c.tillTabla);
    }
    EXPECT_EQ(group.m_BolagHanterare.GetDotterBolagText(), "Dotter AB\nMinor AB\nUnder AB\n");
}

}  // namespace
