// The arithmetic of number and amount cells: operators and their strength,
// parentheses, operands that are no number, the mended product, and bad
// input that must end with a value or the text unchanged.
#include <gtest/gtest.h>

#include <string>

#include "annualreport/values/ReportExpression.h"
#include "annualreport/values/ValuesTestSupport.h"

namespace {

using namespace valuestest;

// Feeds cell texts to the expression evaluator and compares the shown text, or for a few cases the
// state and stored number of the value. The fixture holds the comma and no-break space separators
// for the length of each test, and both the parsing and the expected texts depend on them. Texts
// that give no value are expected back unchanged, which is how the tests tell a refused expression
// from one that evaluates to zero. The last test covers the search for the start of a comment,
// which does no arithmetic.
class ReportExpressionTest : public ::testing::Test {
protected:
    CommaSeparators separators;
};

TEST_F(ReportExpressionTest, CellTextsAndTheirValues) {
    struct ExprCase {
        const char* name;
        std::string text;
        std::string expected;  // "_" stands for the no-break space
    };
    // Division is worked out before multiplication and rounded to six decimals at once. "10*1/3"
    // is therefore 10 times 0,333333, giving 3,33333, and "2/3*3" is 0,666667 times 3, giving
    // 2,000001. Some faulty texts have a value all the same: an unclosed parenthesis and a
    // division by zero give 0, and "(2+3)4" stops at 5. A missing factor or a number out of range
    // gives the text back instead.
    const ExprCase cases[] = {
        {"a sum, grouped", "1000+2000", "3_000"},
        {"multiplication binds more tightly", "10-2*3+1", "5"},
        {"subtractions from the left", "10-2*3-1", "3"},
        {"a run of subtractions from the left", "10-5-2", "3"},
        {"subtraction before addition from the left", "2-3+4", "3"},
        {"division binds more tightly than multiplication", "10*1/3", "3,33333"},
        {"the quotient rounded to six decimals first", "2/3*3", "2,000001"},
        {"parentheses", "(1+2)*3", "9"},
        {"a negated parenthesis", "-(1+2)", "-3"},
        {"two minus signs cancel", "--5", "5"},
        {"a negative factor", "2*-3", "-6"},
        {"an unclosed parenthesis", "(1+2", "0"},
        {"empty parentheses", "()", "0"},
        {"a digit after the closing parenthesis ends the expression", "(2+3)4", "5"},
        {"letters are no number", "abc", "abc"},
        {"a unit is no number", "12 kr", "12 kr"},
        {"empty", "", ""},
        {"blanks removed, trailing zero decimals dropped", "1 000,50", "1_000,5"},
        {"grouped with the no-break space", "1" + kNbsp + "000+1", "1_001"},
        {"division by zero", "5/0", "0"},
        {"decimals that are zeros", "7,000", "7"},
        {"a negative result", "1-3,5", "-2,5"},
        {"a product rounded half away from zero, up", "0,000001*0,5", "0,000001"},
        {"a product rounded half away from zero, down", "-0,000001*0,5", "-0,000001"},
        {"a product below half a millionth", "0,000001*0,4", "0"},
        {"an exact large product", "1000000*1000000", "1_000_000_000_000"},
        // Mended: the product looks at its operands and its range.
        {"an empty factor", "5*", "5*"},
        {"a factor that is no number", "abc*2", "abc*2"},
        {"a multiplication sign alone", "*", "*"},
        {"a product beyond the range", "9999999999*9999999999", "9999999999*9999999999"},
        {"an operand beyond twelve whole digits", "1+9000000000000", "1+9000000000000"},
        {"forty digits", std::string(40, '9'), std::string(40, '9')},
        {"a dash alone is zero", "-", "0"},
        {"two dashes are no value and stay", "--", "--"},
        {"a plus sign alone is zero", "+", "0"},
    };
    for (const ExprCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Grouped turns each "_" of the expected text into the no-break space and leaves the rest
        // alone, so texts that come back unchanged can be compared the same way.
        EXPECT_EQ(EvaluateExpressionText(CString(c.text)).str(), Grouped(c.expected));
    }
}

TEST_F(ReportExpressionTest, TheValueKeepsItsState) {
    // Empty and invalid are separate states of the value, although the text function gives the
    // source text back for both.
    EXPECT_TRUE(EvaluateExpression("").IsEmptyState());
    EXPECT_TRUE(EvaluateExpression("abc").IsInvalid());
    const CNum6 value = EvaluateExpression("1,5*2");
    EXPECT_TRUE(value.IsValid());
    // The number is stored in millionths: 1,5*2 is 3, held as 3000000.
    EXPECT_EQ(3000000, value.m_Value);
}

TEST_F(ReportExpressionTest, NestingIsBoundedAtItsLimit) {
    // The sum sits in the innermost parenthesis, so the result "2" shows that the evaluation got
    // all the way in.
    auto nested = [](int depth) {
        return CString(std::string(static_cast<size_t>(depth), '(') + "1+1" + std::string(static_cast<size_t>(depth), ')'));
    };
    EXPECT_EQ("2", EvaluateExpressionText(nested(kRepExpressionMaxDepth)).str());
    // One level more than the limit gives the whole text back, not a partial value.
    const CString tooDeep = nested(kRepExpressionMaxDepth + 1);
    EXPECT_EQ(tooDeep.str(), EvaluateExpressionText(tooDeep).str());
}

TEST_F(ReportExpressionTest, BadInputEndsWithAValueOrTheTextUnchanged) {
    struct BadCase {
        const char* name;
        std::string text;
        std::string expected;
    };
    // The long texts follow the rules of the short ones. Parentheses never closed give 0 as "(1+2"
    // does, an empty divisor gives 0 as a zero divisor does, and a run of minus signs stays as
    // "--" does. The closed parentheses go past the depth limit and come back as text.
    const BadCase cases[] = {
        {"100,000 parentheses deep", std::string(100000, '(') + "1" + std::string(100000, ')'),
         std::string(100000, '(') + "1" + std::string(100000, ')')},
        {"100,000 parentheses never closed", std::string(100000, '(') + "1", "0"},
        {"100 kB of digits", std::string(100000, '7'), std::string(100000, '7')},
        {"100 kB of number signs", std::string(100000, '#'), std::string(100000, '#')},
        {"100 kB of slashes: each divisor empty", std::string(100000, '/'), "0"},
        {"100 kB of minus signs: no value", std::string(100000, '-'), std::string(100000, '-')},
        {"100 kB of factors", [] {
             // The loop stops at 100,001 characters, which is 50,001 ones with 50,000
             // multiplication signs. The product stays 1, so only the length is put to the test
             // and not the range.
             std::string s = "1";
             while (s.size() < 100000) s += "*1";
             return s;
         }(), "1"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EvaluateExpressionText(CString(c.text)).str(), c.expected);
    }
}

TEST_F(ReportExpressionTest, WhereACommentStarts) {
    struct CommentCase {
        const char* text;
        int expected;
    };
    // Two adjacent slashes start a comment unless a colon stands right before them, which keeps
    // web addresses whole. The search goes on after such a pair: in the third case the slashes at
    // 9 are passed over and those at 22 are found. A colon further back does not matter, as
    // "a:b//c" gives 3. The result -1 means that there is no comment.
    const CommentCase cases[] = {
        {"text // comment", 5},
        {"se https://exempel.se", -1},
        {"se https://exempel.se // not", 22},
        {"//", 0},
        {"a:b//c", 3},
        {"a://b", -1},
        {"a / / b", -1},
        {"", -1},
    };
    for (const CommentCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, FindReportCommentStart(c.text));
    }
}

}  // namespace
