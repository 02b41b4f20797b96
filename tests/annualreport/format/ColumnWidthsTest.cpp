// Completing a report table's column widths: the worked examples and the
// boundaries in one table, the numeric types, and properties over random
// lists of types and widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "annualreport/document/RepValueType.h"
#include "annualreport/format/ColumnWidths.h"

namespace {

constexpr int kWText = kRepTypText;
constexpr int kWNum = kRepTypTal;

std::string WidthList(const std::vector<int>& widths) {
    std::string out;
    for (int w : widths) out += (out.empty() ? "" : ",") + std::to_string(w);
    return out;
}

TEST(ColumnWidths, CompletesTheWidthsOfATable) {
    struct WidthCase {
        const char* name;
        std::vector<int> types;
        std::vector<int> widths;
        const char* expected;
    };
    const WidthCase cases[] = {
        {"text and two numbers unset", {kWText, kWNum, kWNum}, {0, 0, 0}, "66,17,17"},
        {"two texts and two numbers unset", {kWText, kWText, kWNum, kWNum}, {0, 0, 0, 0}, "33,33,17,17"},
        {"a set text keeps the rest", {kWText, kWNum}, {50, 0}, "83,17"},
        {"six numbers: the first narrowed by the excess", {kWNum, kWNum, kWNum, kWNum, kWNum, kWNum}, {0, 0, 0, 0, 0, 0},
         "15,17,17,17,17,17"},
        {"all set: unchanged though not 100", {kWText, kWText, kWText}, {30, 30, 30}, "30,30,30"},
        {"all set above 100: unchanged", {kWText, kWNum}, {90, 90}, "90,90"},
        {"three texts and a number: not filled up", {kWText, kWText, kWText, kWNum}, {0, 0, 0, 0}, "27,27,27,17"},
        {"nine numbers: none wide enough to trim", {kWNum, kWNum, kWNum, kWNum, kWNum, kWNum, kWNum, kWNum, kWNum}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
         "17,17,17,17,17,17,17,17,17"},
        {"negative counts as unset", {kWNum, kWText}, {-5, 0}, "17,83"},
        {"a set number stays, a set text is replaced", {kWText, kWNum, kWText}, {70, 40, 0}, "30,40,30"},
        // Six numbers leave -2: the text gets 10, and the excess of 12 is
        // taken from the first column wider than 12.
        {"texts at least 10", {kWText, kWNum, kWNum, kWNum, kWNum, kWNum, kWNum}, {0, 0, 0, 0, 0, 0, 0}, "10,5,17,17,17,17,17"},
        {"the text share at 15", {kWText, kWNum, kWNum, kWNum, kWNum, kWNum}, {0, 0, 0, 0, 0, 0}, "15,17,17,17,17,17"},
        // Set numbers 40 and 50 leave 10 for the text: exactly the floor.
        {"the text share exactly at the floor", {kWText, kWNum, kWNum}, {0, 40, 50}, "10,40,50"},
        // 41 + 50 leave 9: the floor makes 101, the first wider than 1 loses it.
        {"the text share below the floor", {kWText, kWNum, kWNum}, {0, 41, 50}, "9,41,50"},
        {"the sum exactly 100 after numbers: no text changes", {kWText, kWNum}, {83, 0}, "83,17"},
        {"set texts summing to 100 keep their widths", {kWText, kWText, kWNum}, {40, 43, 0}, "40,43,17"},
        {"sum 100 with a text still unset: texts shared", {kWText, kWText, kWNum}, {83, 0, 0}, "41,41,17"},
        {"the excess taken from the first wider column", {kWNum, kWNum, kWText}, {5, 90, 0}, "5,85,10"},
        {"no column wider than the excess", {kWNum, kWNum, kWNum, kWNum, kWNum, kWNum, kWNum, kWNum, kWText}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
         "17,17,17,17,17,17,17,17,10"},
        // The non-numeric types: TalText and NotRef share like Text.
        {"TalText and NotRef are no numbers", {kRepTypTalText, kRepTypNotRef, kWNum}, {0, 0, 0}, "41,41,17"},
        {"an unknown type is no number", {12345, kWNum}, {0, 0}, "83,17"},
        {"one text alone", {kWText}, {0}, "100"},
        {"one number alone", {kWNum}, {0}, "17"},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> widths = c.widths;
        DistributeColumnWidths(c.types.data(), widths.data(), static_cast<int>(widths.size()));
        EXPECT_EQ(WidthList(widths), c.expected);
    }
}

TEST(ColumnWidths, NoColumnsChangeNothing) {
    int types[] = {kWText};
    int widths[] = {0};
    DistributeColumnWidths(types, widths, 0);
    DistributeColumnWidths(types, widths, -1);
    EXPECT_EQ(widths[0], 0);
    DistributeColumnWidths(nullptr, widths, 1);
    DistributeColumnWidths(types, nullptr, 1);
    EXPECT_EQ(widths[0], 0);
}

TEST(ColumnWidths, HugeStoredWidthsDoNotOverflow) {
    int types[] = {kWNum, kWNum, kWText};
    int widths[] = {INT_MAX, INT_MAX, 0};
    DistributeColumnWidths(types, widths, 3);
    // The numbers leave nothing: the text gets the floor; the excess is
    // larger than any column, so nothing is trimmed.
    EXPECT_EQ(WidthList({widths[0], widths[1], widths[2]}), std::to_string(INT_MAX) + "," + std::to_string(INT_MAX) + ",10");
}

TEST(ColumnWidths, NumericTypes) {
    for (int type : std::initializer_list<int>{kRepTypTal, kRepTypTalSumma, kRepTypBelopp, kRepTypBeloppSumma, kRepTypTal0, kRepTypTal1,
                     kRepTypTal2})
        EXPECT_TRUE(IsNumericColumnType(type)) << type;
    for (int type : std::initializer_list<int>{kRepTypText, kRepTypTalText, kRepTypNotRef, kRepTypNone, 0, 63045, 63078, 63082})
        EXPECT_FALSE(IsNumericColumnType(type)) << type;
}

// Random tables: widths all set stay; an unset number gets 17 unless the
// excess rule then takes from it; texts share alike and never fall below 10;
// an excess is taken from one column only when one is wide enough.
TEST(ColumnWidths, PropertiesOverRandomTables) {
    std::mt19937 random(7901);
    const int kTypes[] = {kRepTypText, kRepTypTal, kRepTypBelopp, kRepTypTal2, kRepTypTalText, kRepTypNotRef};
    for (int round = 0; round < 3000; ++round) {
        const int count = 1 + static_cast<int>(random() % 9);
        std::vector<int> types(count);
        std::vector<int> before(count);
        for (int i = 0; i < count; ++i) {
            types[i] = kTypes[random() % std::size(kTypes)];
            const int pick = static_cast<int>(random() % 4);
            before[i] = pick == 0 ? 0 : pick == 1 ? -static_cast<int>(random() % 5) : static_cast<int>(random() % 60) + 1;
        }
        std::vector<int> after = before;
        DistributeColumnWidths(types.data(), after.data(), count);
        SCOPED_TRACE(WidthList(before) + " -> " + WidthList(after));

        bool anyUnset = false;
        for (int w : before) anyUnset = anyUnset || w <= 0;
        if (!anyUnset) {
            EXPECT_EQ(after, before);
            continue;
        }
        // What the rule makes before the excess is taken: numbers set or 17;
        // unless that already fills exactly 100 with every text set, every
        // text the same share of at least 10.
        std::vector<int> made = before;
        int numericTotal = 0;
        int texts = 0;
        bool textUnset = false;
        for (int i = 0; i < count; ++i) {
            if (IsNumericColumnType(types[i])) {
                made[i] = before[i] > 0 ? before[i] : 17;
                numericTotal += made[i];
            } else {
                ++texts;
                textUnset = textUnset || before[i] <= 0;
            }
        }
        int sum = 0;
        for (int w : made) sum += w > 0 ? w : 0;
        if (sum != 100 || textUnset) {
            const int share = texts ? std::max(10, (100 - numericTotal) / texts) : 0;
            for (int i = 0; i < count; ++i)
                if (!IsNumericColumnType(types[i])) made[i] = share;
        }
        sum = 0;
        for (int w : made) sum += w;
        if (sum > 100) {
            const int excess = sum - 100;
            for (int i = 0; i < count; ++i) {
                if (made[i] > excess) {
                    made[i] -= excess;
                    break;
                }
            }
        }
        EXPECT_EQ(after, made);
        for (int w : after) EXPECT_GT(w, 0);
    }
}

}  // namespace
