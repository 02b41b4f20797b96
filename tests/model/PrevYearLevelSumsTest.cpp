// The level sums of the previous year's columns: the income statement, the
// year's result carried into equity, then the balance sheet.
#include <gtest/gtest.h>

#include "BalanceTestSupport.h"
#include "model/columns/PrevYearLevelSums.h"

namespace {

using namespace modeltest;

const std::vector<IntervallRad>& LevelSumRows() {
    static const std::vector<IntervallRad> rows = {
        {"RR", kRadTypRubrik, 0},  {"NO", kRadTypRad, 2},    {"S1", kRadTypSumma, 1}, {"KO", kRadTypRad, 2},
        {"ÅR", kRadTypSumma, 1},   {"SR", kRadTypSumma, 0},  {"T", kRadTypRubrik, 0}, {"A", kRadTypRad, 2},
        {"S2", kRadTypSumma, 1},   {"B", kRadTypRad, 2},     {"S3", kRadTypSumma, 1}, {"ST", kRadTypSumma, 0},
        {"E", kRadTypRubrik, 0},   {"EKFÅR", kRadTypEkfar, 2}, {"EKB", kRadTypRad, 2}, {"SE", kRadTypSumma, 1},
        {"TOM", kRadTypTomrad, 0}, {"SEK", kRadTypSumma, 0}, {"X", kRadTypSumma, 1},
    };
    return rows;
}

class PrevYearLevelSumsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        AddIntervallRows(group.m_KolumnHanterare, LevelSumRows());
    }
    template <class Column>
    void Fill(Column& column, std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [code, value] : values) column.GetAt(IndexOf(LevelSumRows(), code)).SetFileText(value);
    }
    template <class Column>
    std::string At(const Column& column, const char* code) {
        return StoredText(column.GetAt(IndexOf(LevelSumRows(), code)));
    }
    CKolumnNum0& column = group.m_KolumnHanterare.m_FgModer;
};

TEST_F(PrevYearLevelSumsTest, IncomeStatementRunningThenResultThenBalanceSheet) {
    Fill(column, {{"NO", "100"}, {"KO", "30"}, {"A", "100"}, {"B", "30"}, {"EKB", "5"}, {"S1", "999"}});
    SumLevelsFgArNum0(&column);
    struct Case {
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        // From row 0 the sum lines of level 1 keep running totals.
        {"S1", "100"}, {"ÅR", "130"}, {"SR", "130"},
        // The result in equity.
        {"EKFÅR", "130"},
        // From "T" each sum line of level 1 starts afresh.
        {"S2", "100"}, {"S3", "30"}, {"ST", "130"},
        // A new top-level heading discards what was summed before it.
        {"SE", "135"}, {"SEK", "135"},
        // A sum line with nothing under it is 0; other rows keep their values.
        {"X", "0"}, {"NO", "100"}, {"TOM", ""}, {"RR", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(At(column, c.code), c.expected);
    }
}

TEST_F(PrevYearLevelSumsTest, TwoDecimalColumnsAndEmptyRows) {
    CKolumnNum2& work = group.m_KolumnHanterare.m_Samtrakjust;
    Fill(work, {{"NO", "10.25"}, {"KO", "-0.50"}});
    SumLevelsFgArNum2(&work);
    EXPECT_EQ(At(work, "ÅR"), "9.75");
    EXPECT_EQ(At(work, "EKFÅR"), "9.75");
    EXPECT_EQ(At(work, "ST"), "0.00");
    EXPECT_EQ(At(work, "A"), "");  // empty stays empty
    SumLevelsFgArNum2(nullptr);
}

TEST_F(PrevYearLevelSumsTest, WithoutTheResultRowsNothingIsCarried) {
    group.m_KolumnHanterare.m_RadId.GetAt(IndexOf(LevelSumRows(), "ÅR")).SetText("ÅR2");
    Fill(column, {{"NO", "100"}, {"EKFÅR", "7"}});
    SumLevelsFgArNum0(&column);
    EXPECT_EQ(At(column, "EKFÅR"), "7");
    EXPECT_EQ(At(column, "SE"), "7");
}

TEST_F(PrevYearLevelSumsTest, ALongerColumnThanTheRowDefinitionsChangesNothing) {
    CKolumnNum0 longer;
    longer.ResetCells(static_cast<int>(LevelSumRows().size()) + 1);
    longer.GetAt(IndexOf(LevelSumRows(), "NO")).SetFileText("100");
    EXPECT_THROW(SumLevelsFgArNum0(&longer), CInvalidArgException);
    EXPECT_EQ(At(longer, "S1"), "");
    EXPECT_EQ(At(longer, "NO"), "100");
}

}  // namespace
