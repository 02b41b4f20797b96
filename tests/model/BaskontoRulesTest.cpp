// The rules of the base chart-of-accounts dialog without a window: the
// accounts a filter lists, the company box, the filter made from row codes
// and the sort column of a header click.
#include <gtest/gtest.h>

#include "BaskontoTestSupport.h"
#include "ModelTestSupport.h"
#include "model/dialogs/BaskontoRules.h"
#include "model/services/RowTemplates.h"

namespace modeltest {
namespace {

class BaskontoRulesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        BuildBaskontoTestGroup(group.m_BolagHanterare);
    }
    const CKontoHanterare& Moder() { return group.m_BolagHanterare.FindBolag(1)->m_KontoHanterare; }
    std::vector<std::string> Lines(const char* filter) {
        std::vector<std::string> out;
        for (const CString& line : BaskontoListLines(Moder(), filter)) out.push_back(line.str());
        return out;
    }

    SwedishSeparators separators;
};

TEST_F(BaskontoRulesTest, TheListShowsItsAmountsGroupedAndKeepsTheLines) {
    const std::vector<std::string> lines = Lines("");
    ASSERT_EQ(lines.size(), 5u);
    struct ShownCase {
        const char* name;
        std::string line;
        const char* shown;
    };
    const ShownCase cases[] = {
        {"debit", lines[0], "1930\t1930\tFöretagskonto\t125 000,00\t\t\t0,00\tKassa och bank"},
        {"credit", lines[1], "2611\t2650\tUtgående moms\t\t4 200,50\t\t0,00\tMomsskuld"},
        {"a larger credit", lines[3], "3010\t3010\tFörsäljning\t\t900 000,00\t\t0,00\tNettoomsättning"},
        // Only the four amount fields: digits in the name and the row text,
        // and a text that is no amount, stay as they are.
        {"other fields", "8999\t \t100000 kronor\t###\t1000000,00\t\t-2500,00\t12345", "8999\t \t100000 kronor\t###\t1 000 000,00\t\t-2 500,00\t12345"},
        {"no row text", "1\t2\t3\t4000,00\t\t\t", "1\t2\t3\t4 000,00\t\t\t"},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BaskontoShownLine(CString(c.line.c_str())), c.shown);
    }
    // The lines themselves keep the plain amounts of the account export.
    EXPECT_EQ(lines[0], "1930\t1930\tFöretagskonto\t125000,00\t\t\t0,00\tKassa och bank");
}

TEST_F(BaskontoRulesTest, AnEmptyFilterListsEveryAccountInOrder) {
    const std::vector<std::string> lines = Lines("");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "1930\t1930\tFöretagskonto\t125000,00\t\t\t0,00\tKassa och bank");
    EXPECT_EQ(lines[1], "2611\t2650\tUtgående moms\t\t4200,50\t\t0,00\tMomsskuld");
    EXPECT_EQ(lines[2], "2641\t2640\tIngående moms\t1500,00\t\t\t0,00\tMomsfordran");
    EXPECT_EQ(lines[3], "3010\t3010\tFörsäljning\t\t900000,00\t\t0,00\tNettoomsättning");
    // Unmapped: a blank in the base-account column.
    EXPECT_EQ(lines[4], "4010\t \tVaruinköp\t310000,00\t\t\t0,00\t");
}

TEST_F(BaskontoRulesTest, TheCreditBaseAccountDecidesForBalancesThatAreNotPositive) {
    struct FilterCase {
        const char* name;
        const char* filter;
        std::vector<std::string> numbers;  // first field of each line
    };
    const FilterCase cases[] = {
        {"the VAT range", "2640..2650", {"2611", "2641"}},
        {"only the credit base account", "2650", {"2611"}},
        {"only the base account", "2640", {"2641"}},
        {"two items", "1930, 3000..3999", {"1930", "3010"}},
        {"no unmapped account under a filter", "1000..9999", {"1930", "2611", "2641", "3010"}},
        {"nothing in range", "5000..5999", {}},
        {"unreadable filter", "moms", {}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> numbers;
        for (const std::string& line : Lines(c.filter)) numbers.push_back(line.substr(0, line.find('\t')));
        EXPECT_EQ(numbers, c.numbers);
    }
    // The line names the base account the balance chose.
    EXPECT_EQ(Lines("2650").front().substr(0, 9), "2611\t2650");
    EXPECT_EQ(Lines("2640").front().substr(0, 9), "2641\t2640");
}

TEST_F(BaskontoRulesTest, AZeroBalanceGoesToTheCreditBaseAccount) {
    CKontoHanterare list;
    CKonto& konto = AddBaskontoTestAccount(list, 2641, "Moms", "0", 2640, 2650);
    EXPECT_TRUE(BaskontoFilterShows(konto, list, "2650"));
    EXPECT_FALSE(BaskontoFilterShows(konto, list, "2640"));
    // Without a credit base account the base account serves both signs.
    list.GetKopplingar()[2641].m_nKreditBaskonto = -1;
    EXPECT_TRUE(BaskontoFilterShows(konto, list, "2640"));
}

TEST_F(BaskontoRulesTest, TheCompanyBoxOffersTheCompaniesOfTheCompanyTable) {
    const std::vector<BaskontoCompany> entries = BaskontoCompanies(group.m_BolagHanterare);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Moder AB");
    EXPECT_EQ(entries[0].id, 1);
    EXPECT_EQ(entries[1].name, "Dotter AB");
    EXPECT_EQ(entries[1].id, 2);
}

TEST_F(BaskontoRulesTest, RowCodesGiveTheirBaseAccountIntervals) {
    struct RowDef {
        const char* code;
        const char* intervals;
    };
    for (const RowDef& def : {RowDef{"KA", "1910..1979"}, RowDef{"MOMS", "2610..2650"}, RowDef{"RUB", ""},
                              RowDef{"NO", "3000..3799, 3900"}}) {
        CRad rad;
        rad.m_strRadId = def.code;
        rad.m_strNamn = def.code;
        rad.m_strIntervall = def.intervals;
        group.m_KolumnHanterare.AddRow(&rad);
    }
    struct ConvertCase {
        const char* name;
        const char* text;
        bool convert;
        const char* filter;
    };
    const ConvertCase cases[] = {
        {"the text itself", "KA\tNO", false, "KA\tNO"},
        {"one row", "MOMS", true, "2610..2650"},
        {"rows joined, codes trimmed", " KA \tno", true, "1910..1979,3000..3799, 3900"},
        {"unknown and empty rows skipped", "XX\tRUB\tKA", true, "1910..1979"},
        {"nothing found", "XX", true, ""},
    };
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BaskontoInitialFilter(c.text, c.convert), c.filter);
    }
}

TEST_F(BaskontoRulesTest, OnlyTheFirstThreeColumnsBecomeTheSortColumn) {
    struct SortCase {
        int current;
        int clicked;
        int after;
    };
    for (const SortCase& c : {SortCase{0, 2, 2}, SortCase{2, 1, 1}, SortCase{1, 0, 0}, SortCase{2, 3, 2},
                              SortCase{1, 7, 1}, SortCase{0, -1, 0}}) {
        SCOPED_TRACE(std::to_string(c.current) + " " + std::to_string(c.clicked));
        EXPECT_EQ(BaskontoSortColumn(c.current, c.clicked), c.after);
    }
}

}  // namespace
}  // namespace modeltest
