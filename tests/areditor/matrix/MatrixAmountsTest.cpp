// The matrix's arithmetic: whole amounts read as the program's parser reads
// them (the plain texts without it), and the translations rounded once,
// halves away from zero, at their boundaries.
#include <gtest/gtest.h>

#include "areditor/matrix/MatrixAmounts.h"
#include "model/ModelTestSupport.h"

namespace {

CNum4 MatrixTestRate(const char* stored) {
    CNum4 rate;
    rate.ParseStored(stored);
    return rate;
}

TEST(MatrixAmounts, WholeAmountsReadAsTheAmountParserReadsThem) {
    const modeltest::SwedishSeparators separators;
    const char* texts[] = {
        "0", "12", "-12", "1 000", "-1 000 000", "1000", "20,5", "20,49", "-20,5", "-0,5", "0,4999", "1,999999",
        "123 456 789 012", "1234567890123", "1 00", "1  000", "12 3456", " 12", "12 ", "+5", "1.5", "1,", ",5", "-",
        "1,1234567", "abc", "1 000,50", "9999999999,5",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        CNum0 expected;
        const bool readable = expected.Parse(text, CNum::kCharProcess, CNum::kCharProcess) && expected.IsValid();
        CNum0 amount;
        ASSERT_EQ(ParseMatrixWhole(text, amount), readable);
        if (readable) {
            EXPECT_EQ(amount.m_Value, expected.m_Value);
        }
    }
    CNum0 none;
    EXPECT_FALSE(ParseMatrixWhole("", none));
}

TEST(MatrixAmounts, TranslationsRoundOnceHalvesAwayFromZero) {
    const modeltest::SwedishSeparators separators;
    struct Case {
        const char* text;
        const char* rate;
        const char* foreign;  // text / rate
        const char* amount;   // text * rate
    } cases[] = {
        // 1 / 8 = 0,125 exactly: up; 10 x 0,25 = 2,5: up.
        {"1", "8", "0,13", "8"},
        {"-1", "8", "-0,13", "-8"},
        {"10", "0.25", "40,00", "3"},
        {"-10", "0.25", "-40,00", "-3"},
        // Just below the half: 2,4999 x 1 and 0,0049995... stay down.
        {"2,4999", "1", "2,50", "2"},
        {"0,0049", "1", "0,00", "0"},
        // 7,5 per 100 units: 1000 of the currency are 75; 75 are 1000.
        {"75", "0.075", "1 000,00", "6"},
        {"1000", "0.075", "13 333,33", "75"},
        // The rate 0: every quotient 0, every product 0.
        {"500", "0", "0,00", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.rate);
        EXPECT_EQ(MatrixToForeign(c.text, MatrixTestRate(c.rate)), c.foreign);
        EXPECT_EQ(MatrixToGroup(c.text, MatrixTestRate(c.rate)), c.amount);
    }
}

}  // namespace
