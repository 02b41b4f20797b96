// The amount unit in force and the scaling between kronor and the unit, on
// the shipped group: the three divisors, the second-unit setting, the
// group's own unit text, and the roundings at their halves.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestSupport.h"
#include "ShippedGroupFixture.h"
#include "model/data/AmountUnit.h"
#include "platform/ScopedValue.h"

namespace {

using namespace modeltest;

class AmountUnitTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        shippedgroup::BuildShippedGroup(group, "RrkTab.mal", "BrTab.mal", 1, 0);
    }
    // The first unit setting by its index; the second kept apart.
    void SetFirstUnit(int index) { group.m_Enhet.Set(index, "SEK"); }

    static CNum0 Whole(const char* stored) {
        CNum0 amount;
        amount.ParseStored(stored);
        return amount;
    }
    static CNum2 Two(const char* stored) { return StoredNum2(stored); }
    static CNum6 Six(const char* stored) {
        CNum6 amount;
        amount.ParseStored(stored);
        return amount;
    }
};

TEST_F(AmountUnitTest, TheDivisorAndTextFollowTheSettingInForce) {
    struct Case {
        const char* name;
        int first;
        int second;
        bool secondUnit;
        int divisor;
        const char* shortText;
        const char* longText;
    };
    const Case cases[] = {
        {"kronor", 0, 0, false, 1, "kr", "SEK"},
        {"thousands", 1, 0, false, 1000, "kkr", "KSEK"},
        {"millions", 2, 0, false, 1000000, "Mkr", "MSEK"},
        {"unknown index", 7, 0, false, 1, "kr", "SEK"},
        {"second unit in thousands", 0, 1, true, 1000, "kkr", "KSEK"},
        {"second unit in millions", 1, 2, true, 1000000, "Mkr", "MSEK"},
        {"second unit in kronor", 2, 3, true, 1, "kr", "SEK"},
        {"second setting kept while the switch is off", 2, 1, false, 1000000, "Mkr", "MSEK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFirstUnit(c.first);
        group.m_nEnhet2 = c.second;
        ShellServices().secondUnit = c.secondUnit;
        EXPECT_EQ(GetUnitDivisor(), c.divisor);
        EXPECT_EQ(IsAmountUnitKr(), c.divisor == 1);
        EXPECT_EQ(IsAmountUnitKsek(), c.divisor == 1000);
        EXPECT_EQ(IsAmountUnitMsek(), c.divisor == 1000000);
        EXPECT_EQ(GetAmountUnitText(), c.shortText);
        EXPECT_EQ(AmountUnitText(true), c.longText);
        // One rule: the group's own text function agrees.
        EXPECT_EQ(AmountUnitText(false), AmountUnitText(group, false));
        EXPECT_EQ(AmountUnitText(true), AmountUnitText(group, true));
    }
}

TEST_F(AmountUnitTest, TheGroupsOwnTextWinsAndKronorMayReadSek) {
    SetFirstUnit(2);
    group.m_Enhet.BuildText("MSEK");
    EXPECT_EQ(GetAmountUnitText(), "MSEK");
    EXPECT_EQ(AmountUnitText(true), "MSEK");
    // Kronor with the first setting's index 3 reads "SEK" in both forms.
    group.m_Enhet.Clear();
    group.m_nEnhet = 3;
    EXPECT_EQ(GetUnitDivisor(), 1);
    EXPECT_EQ(GetAmountUnitText(), "SEK");
    EXPECT_EQ(AmountUnitText(true), "SEK");
}

TEST_F(AmountUnitTest, ScalingIntoThousandsRoundsHalfAwayFromZero) {
    SetFirstUnit(1);
    struct Case {
        const char* kronor;
        const char* whole;
        const char* two;
        const char* six;
    };
    const Case cases[] = {
        {"1499", "1", "1.50", "1.499000"},   {"1500", "2", "1.50", "1.500000"},  {"1234", "1", "1.23", "1.234000"},
        {"-1235", "-1", "-1.24", "-1.235000"}, {"-1500", "-2", "-1.50", "-1.500000"}, {"499", "0", "0.50", "0.499000"},
        {"4", "0", "0.00", "0.004000"},      {"5", "0", "0.01", "0.005000"},     {"0", "0", "0.00", "0.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kronor);
        EXPECT_EQ(StoredText(ScaleToAmountUnit0(Whole(c.kronor))), c.whole);
        EXPECT_EQ(StoredText(ScaleToAmountUnit(Two(c.kronor))), c.two);
        EXPECT_EQ(StoredText(ScaleToAmountUnit6(Six(c.kronor))), c.six);
    }
    // Six decimals of the unit, the seventh rounding the sixth.
    EXPECT_EQ(StoredText(ScaleToAmountUnit6(Six("0.001500"))), "0.000002");
    EXPECT_EQ(StoredText(ScaleToAmountUnit6(Six("0.001499"))), "0.000001");
}

TEST_F(AmountUnitTest, ScalingIntoMillionsAndBack) {
    SetFirstUnit(2);
    EXPECT_EQ(StoredText(ScaleToAmountUnit0(Whole("2500000"))), "3");
    EXPECT_EQ(StoredText(ScaleToAmountUnit0(Whole("2499999"))), "2");
    EXPECT_EQ(StoredText(ScaleToAmountUnit(Two("1235000"))), "1.24");
    EXPECT_EQ(StoredText(ScaleFromAmountUnit0(Whole("3"))), "3000000");
    EXPECT_EQ(StoredText(ScaleFromAmountUnit0(Whole("-3"))), "-3000000");
    SetFirstUnit(1);
    EXPECT_EQ(StoredText(ScaleFromAmountUnit0(Whole("2"))), "2000");
}

// In kronor every scaling hands its amount back, state included; in
// another unit an invalid amount stays invalid both ways, and an empty one
// counts as 0 on the way into the unit, as the division does.
TEST_F(AmountUnitTest, EmptyAndInvalidAmounts) {
    CNum0 empty;
    empty.SetEmpty();
    CNum0 invalid;
    invalid.SetInvalidQuiet();
    CNum2 empty2;
    empty2.SetEmpty();
    CNum6 invalid6;
    invalid6.SetInvalidQuiet();

    SetFirstUnit(0);
    EXPECT_TRUE(ScaleToAmountUnit0(empty).IsEmptyState());
    EXPECT_TRUE(ScaleToAmountUnit0(invalid).IsInvalid());
    EXPECT_TRUE(ScaleToAmountUnit(empty2).IsEmptyState());
    EXPECT_TRUE(ScaleToAmountUnit6(invalid6).IsInvalid());
    EXPECT_TRUE(ScaleFromAmountUnit0(empty).IsEmptyState());
    EXPECT_TRUE(ScaleFromAmountUnit0(invalid).IsInvalid());
    EXPECT_EQ(StoredText(ScaleToAmountUnit0(Whole("1499"))), "1499");

    SetFirstUnit(1);
    EXPECT_TRUE(ScaleToAmountUnit0(invalid).IsInvalid());
    EXPECT_TRUE(ScaleToAmountUnit6(invalid6).IsInvalid());
    EXPECT_TRUE(ScaleFromAmountUnit0(invalid).IsInvalid());
    EXPECT_EQ(StoredText(ScaleToAmountUnit0(empty)), "0");
    EXPECT_EQ(StoredText(ScaleToAmountUnit(empty2)), "0.00");
    EXPECT_EQ(StoredText(ScaleFromAmountUnit0(empty)), "0");
    // A product beyond what an amount holds is invalid.
    SetFirstUnit(2);
    EXPECT_TRUE(ScaleFromAmountUnit0(Whole("9000000000000")).IsInvalid());
}

TEST_F(AmountUnitTest, TheTwoRoundingsAtTheirHalves) {
    struct Case {
        const char* dividend;
        const char* divisor;
        const char* quotient;
    };
    const Case quotients[] = {
        {"1", "8", "0.13"},   {"-1", "8", "-0.13"}, {"1", "3", "0.33"},    {"2", "3", "0.67"},
        {"0.044999", "1", "0.04"}, {"10", "0", "#"},
    };
    for (const Case& c : quotients) {
        SCOPED_TRACE(std::string(c.dividend) + "/" + c.divisor);
        EXPECT_EQ(StoredText(DivideRounded2(Six(c.dividend), Six(c.divisor))), c.quotient);
    }
    struct OneCase {
        const char* value;
        const char* rounded;
    };
    const OneCase ones[] = {{"1.25", "1.3"}, {"-1.25", "-1.3"}, {"1.249999", "1.2"}, {"0.05", "0.1"}, {"7", "7.0"}};
    for (const OneCase& c : ones) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(StoredText(ToOneDecimal(Six(c.value))), c.rounded);
    }
    CNum6 empty;
    empty.SetEmpty();
    EXPECT_TRUE(ToOneDecimal(empty).IsEmptyState());
}

TEST_F(AmountUnitTest, TheDivisorOfAGivenGroupIsItsOwn) {
    // The open group is the fixture's; a second group is not the open one.
    ASSERT_EQ(GetSamtrakData(), &group);
    SetFirstUnit(1);
    CSamtrakData other;
    EXPECT_EQ(GetUnitDivisor(other), 1);
    EXPECT_EQ(GetUnitDivisor(), 1000);
}

// A caller that asks for the second setting gets it whatever the
// application's switch says, and the switch stays as it was.
TEST_F(AmountUnitTest, TheSecondSettingAskedForIsTakenWithoutTheSwitch) {
    struct Case {
        const char* name;
        bool applicationSwitch;
        AmountUnitChoice choice;
        int divisor;
        const char* scaled;  // 1 500 kronor in that unit, whole
    };
    const Case cases[] = {
        {"in force, switch off: the first", false, AmountUnitChoice::kInForce, 1, "1500"},
        {"in force, switch on: the second", true, AmountUnitChoice::kInForce, 1000, "2"},
        {"the second, switch off", false, AmountUnitChoice::kSecond, 1000, "2"},
        {"the second, switch on", true, AmountUnitChoice::kSecond, 1000, "2"},
    };
    SetFirstUnit(0);
    group.m_nEnhet2 = 1;
    const ScopedValue keep(ShellServices().secondUnit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellServices().secondUnit = c.applicationSwitch;
        EXPECT_EQ(GetUnitDivisor(group, c.choice), c.divisor);
        EXPECT_EQ(StoredText(ScaleToAmountUnit0(Whole("1500"), &group, c.choice)), c.scaled);
        EXPECT_EQ(StoredText(ScaleToAmountUnit6(Six("1500"), &group, c.choice)),
                  c.divisor == 1 ? "1500.000000" : "1.500000");
        EXPECT_EQ(ShellServices().secondUnit, c.applicationSwitch);
    }
}

}  // namespace
