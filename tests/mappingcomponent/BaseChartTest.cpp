// The embedded base chart against the shipped company-table row definitions:
// every base account lands on exactly one row of the company table of each
// rule set and income-statement form, so that nothing an accountant maps to
// a base account is lost or counted twice. 2099 (the year's result, which
// the balance sheet takes from the income statement) and 8990-8999 (the
// result accounts) lie on no row.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "MallFiles.h"
#include "mappingcomponent/BaseChart.h"
#include "model/accounts/KontoIntervall.h"

namespace {

bool LiesOnNoRow(int number) { return number == 2099 || (number >= 8990 && number <= 8999); }

TEST(BaseChart, EveryAccountLiesInExactlyOneRowOfEachShippedRowDefinition) {
    const std::vector<CBaseChartAccount>& chart = GetBaseChart();
    ASSERT_FALSE(chart.empty());
    struct Set {
        const char* br;
        const char* rr;
    } sets[] = {
        {"BrTab.mal", "RrkTab.mal"},
        {"BrTab.mal", "RrfTab.mal"},
        {"BrTabK3.mal", "RrkTabK3.mal"},
        {"BrTabK3.mal", "RrfTabK3.mal"},
    };
    for (const Set& set : sets) {
        SCOPED_TRACE(std::string(set.br) + " + " + set.rr);
        std::vector<malltest::MallBlock> rows = malltest::ReadBlocks(malltest::ShippedBytes(set.br));
        for (malltest::MallBlock& row : malltest::ReadBlocks(malltest::ShippedBytes(set.rr))) rows.push_back(row);
        int withInterval = 0;
        for (const malltest::MallBlock& row : rows) withInterval += row.Has("INTERVALL") ? 1 : 0;
        ASSERT_GT(withInterval, 50);
        for (const CBaseChartAccount& account : chart) {
            std::vector<std::string> codes;
            for (const malltest::MallBlock& row : rows)
                if (row.Has("INTERVALL") && IsKontoInIntervall(account.number, row.Value("INTERVALL")))
                    codes.push_back(row.Code().str());
            const size_t expected = LiesOnNoRow(account.number) ? 0 : 1;
            EXPECT_EQ(codes.size(), expected) << account.number << " " << account.name.str() << " on "
                                              << ::testing::PrintToString(codes);
        }
    }
}

TEST(BaseChart, AccountsInNumberOrderWithNames) {
    const std::vector<CBaseChartAccount>& chart = GetBaseChart();
    for (size_t i = 0; i < chart.size(); ++i) {
        SCOPED_TRACE(chart[i].number);
        EXPECT_GE(chart[i].number, 1000);
        EXPECT_LE(chart[i].number, 8999);
        EXPECT_FALSE(chart[i].name.IsEmpty());
        if (i > 0) {
            EXPECT_LT(chart[i - 1].number, chart[i].number);
        }
    }
    ASSERT_NE(FindBaseChartAccount(2640), nullptr);
    EXPECT_EQ(FindBaseChartAccount(2640)->name, "Ingående moms");
    EXPECT_EQ(FindBaseChartAccount(1000), nullptr);
}

TEST(BaseChart, ReadingTheText) {
    const std::string text = "# rubrik\r\n1910\tKassa\r\n\r\n1930\tBank\nx\n2099\r\n";
    const std::vector<CBaseChartAccount> chart = ReadBaseChartText(text.data(), text.size());
    ASSERT_EQ(chart.size(), 3u);
    EXPECT_EQ(chart[0].number, 1910);
    EXPECT_EQ(chart[0].name, "Kassa");
    EXPECT_EQ(chart[1].name, "Bank");
    EXPECT_EQ(chart[2].number, 2099);
    EXPECT_EQ(chart[2].name, "");
}

TEST(BaseChart, ANumberBeyondAnIntIsNoAccount) {
    // 4294969206 is 2^32 + 1910: its low 32 bits would read as "Kassa".
    const std::string text =
        "2147483647\tStörsta\n2147483648\tFör stort\n4294969206\tKassa igen\n"
        "99999999999999999999999\tLångt\n-2147483648\tMinsta\n-2147483649\tFör litet\n1910\tKassa\n";
    const std::vector<CBaseChartAccount> chart = ReadBaseChartText(text.data(), text.size());
    std::vector<std::pair<int, std::string>> read;
    for (const CBaseChartAccount& account : chart) read.emplace_back(account.number, account.name.str());
    // A line beginning with a minus sign begins with no digit: no account.
    EXPECT_EQ(read, (std::vector<std::pair<int, std::string>>{{2147483647, "Största"}, {1910, "Kassa"}}));

    struct NumberCase {
        const char* text;
        bool reads;
        int number;
    } cases[] = {
        {"2147483647", true, 2147483647},  {"2147483648", false, 0}, {"-2147483648", true, INT_MIN},
        {"-2147483649", false, 0},         {" 1930abc", true, 1930}, {"abc", false, 0},
        {"", false, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        int number = 0;
        EXPECT_EQ(ReadAccountNumber(c.text, number), c.reads);
        if (c.reads) {
            EXPECT_EQ(number, c.number);
        }
    }
}

}  // namespace
