// Whole numbers and amounts bound to a control: what they answer through
// the connector and when they make the control show them again.
#include <gtest/gtest.h>

#include <map>

#include "NumTestUtil.h"
#include "foundation/values/DInt.h"
#include "foundation/values/DNum2.h"
#include "foundation/values/FakeCtrl.h"

namespace {

// The count starts at 1 because Connect itself shows the value. SetValue, assignment and SetEmpty
// are changes by the program and reach the control; SetText and SetInt are the control's way in,
// and a show from there would write back into the control being edited.
TEST(DInt, ProgramChangesShowInTheControlTheControlsOwnStoreDoesNot) {
    CDInt value;
    FakeCtrl ctrl;
    value.Connect(&ctrl);
    ASSERT_EQ(ctrl.shown, 1);
    value.SetValue(5);
    EXPECT_EQ(ctrl.shown, 2);
    EXPECT_EQ(ctrl.text, "5");
    value = 7;
    EXPECT_EQ(ctrl.text, "7");
    value.SetEmpty();
    EXPECT_EQ(ctrl.text, "");
    const int before = ctrl.shown;
    value.SetText("12");  // typed by the user into the control
    EXPECT_EQ(ctrl.shown, before);
    EXPECT_EQ(static_cast<int32_t>(value), 12);
    value.SetInt(1);  // a check button stores its state
    EXPECT_EQ(ctrl.shown, before);
    EXPECT_EQ(value.GetInt(), 1);
    CDInt other(99);
    value = other;  // assignment reaches the control
    EXPECT_EQ(ctrl.text, "99");
    // Assignment hands over the number only, so the source does not pick up the target's link.
    EXPECT_EQ(other.GetCtrl(), nullptr);
}

TEST(DInt, ConnectorAnswers) {
    CDInt value(42);
    EXPECT_EQ(value.GetTypeId(), 2);
    EXPECT_EQ(static_cast<CPCtrlConnector&>(value).GetTypeId(), 2);
    EXPECT_EQ(value.GetText(), "42");
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.AsInt(), static_cast<CInt*>(&value));
    EXPECT_EQ(value.AsNum(), nullptr);
    EXPECT_EQ(value.AsString(), nullptr);
    EXPECT_EQ(value.GetMaxLength(), -1);
    EXPECT_FALSE(value.Load("Antal"));
    EXPECT_FALSE(value.Save("Antal"));
    // Also shows that the failed Load kept 42; a CDString in the same position empties its text.
    EXPECT_EQ(static_cast<CPDBFieldConnector&>(value).GetInt(), 42);
    // Trailing letters spoil the whole text: the leading 12 is not taken, and GetText answers #
    // instead.
    value.SetText("12a");
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(value.GetErrorText(), "Felaktigt angivet heltal.");
    EXPECT_EQ(value.GetText(), "#");
}

// m_Value counts millionths, so 2990000 is 2.99 and gives 2, and -2990000 gives -2 rather than -3.
// The last case is 5 000 000 000, too large for int, and must stop at 2147483647 instead of
// wrapping.
TEST(DNum2, IntegerViewCutsTowardZero) {
    struct Case {
        int64_t millionths;
        int expected;
    };
    const Case cases[] = {
        {2990000, 2}, {-2990000, -2}, {-1500000, -1}, {0, 0}, {999999, 0}, {5000000000000000LL, 2147483647},
    };
    for (const Case& c : cases) {
        CDNum2 value;
        value.m_Value = c.millionths;
        EXPECT_EQ(value.GetInt(), c.expected) << c.millionths;
    }
}

TEST(DNum2, ShowsInItsDisplayStyleWithTheProcessSeparators) {
    SeparatorScope separators(',', ' ');
    CDNum2 value;
    FakeCtrl ctrl;
    value.Connect(&ctrl);
    value.m_Value = 1234567890000;  // 1 234 567,89
    // Writing m_Value directly notifies nobody, so the control must be told by hand.
    value.OnChange();
    EXPECT_EQ(ctrl.text, "1 234 567,89");
    // Style 0 drops the thousands separator but keeps the decimals; GetText uses the new style
    // from the next call.
    value.SetDisplayStyle(0);
    EXPECT_EQ(value.GetText(), "1234567,89");
    value.SetDisplayStyle(3);
    value.m_Value = 1500000000;
    // 1500000000 millionths is 1500; style 3 groups it and writes no decimals.
    EXPECT_EQ(value.GetText(), "1 500");
}

TEST(DNum2, TypedTextIsReadWithAutomaticGroupingAndNotEchoed) {
    SeparatorScope separators(',', ' ');
    CDNum2 value;
    FakeCtrl ctrl;
    value.Connect(&ctrl);
    const int before = ctrl.shown;
    value.SetText("12 345,67");
    EXPECT_EQ(ctrl.shown, before);
    // 12345.67 times 1000000 gives 12345670000.
    EXPECT_EQ(value.m_Value, 12345670000);
    EXPECT_TRUE(value.IsValid());
    value.SetText("");
    EXPECT_TRUE(value.IsEmptyState());
    EXPECT_TRUE(value.IsValid());  // empty is no error
    value.SetText("12a");
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(value.GetErrorText(), "Felaktigt tal. Använd ',' som decimalavskiljare och eventuellt ' ' som tusenseparator.");
    // SetInt replaces the failed text: 3 is stored as 3000000 and the value is valid again, still
    // without a show.
    value.SetInt(3);
    EXPECT_EQ(ctrl.shown, before);
    EXPECT_EQ(value.m_Value, 3000000);
    EXPECT_TRUE(value.IsValid());
    // The program's own changes are shown.
    value = 2.5;
    EXPECT_EQ(ctrl.text, "2,50");
    CDNum2 other;
    other.m_Value = 10000000;
    value = other;
    EXPECT_EQ(ctrl.text, "10,00");
}

TEST(DNum2, ConnectorAnswers) {
    CDNum2 value;
    EXPECT_EQ(value.GetTypeId(), 10);
    EXPECT_EQ(static_cast<CPCtrlConnector&>(value).GetTypeId(), 10);
    EXPECT_EQ(value.AsNum(), static_cast<CNum*>(&value));
    EXPECT_EQ(value.AsInt(), nullptr);
    EXPECT_EQ(value.GetMaxLength(), -1);
    EXPECT_FALSE(value.Load("Belopp"));
    EXPECT_FALSE(value.Save("Belopp"));
    EXPECT_EQ(value.GetDisplayStyle(), 1);
    CDNum2 copy(value);
    EXPECT_EQ(copy.GetCtrl(), nullptr);
}

// A record holding whole numbers and amounts by name.
class NumberRecord : public CPDBConnector {
public:
    // A missing name leaves the value untouched and returns false; SetValue takes care of showing
    // a loaded number.
    bool ReadIntField(const char* name, CInt& value) override {
        const auto it = ints.find(CString(name));
        if (it == ints.end()) return false;
        value.SetValue(it->second);
        return true;
    }
    bool WriteIntField(const char* name, const CInt& value) override {
        ints[CString(name)] = static_cast<int32_t>(value);
        return true;
    }
    // Fills the amount's fields directly instead of through a setter, so it must set the state
    // first and then call OnChange itself. Without that call a bound control would keep its old
    // text.
    bool ReadNumField(const char* name, CNum& value) override {
        const auto it = amounts.find(CString(name));
        if (it == amounts.end()) return false;
        value.m_Value = it->second;
        value.m_State = CNum::kValid;
        value.OnChange();
        return true;
    }
    bool WriteNumField(const char* name, const CNum& value) override {
        amounts[CString(name)] = value.m_Value;
        return true;
    }
    std::map<CString, int32_t> ints;
    std::map<CString, int64_t> amounts;
};

TEST(BoundNumbers, ARecordLoadsAndSavesThemAndTheControlShowsWhatWasLoaded) {
    NumberRecord record;
    record.ints[CString("Antal")] = 17;
    record.amounts[CString("Belopp")] = 4500000;
    CDInt count;
    CDNum2 amount;
    FakeCtrl countCtrl;
    FakeCtrl amountCtrl;
    count.Connect(&countCtrl);
    amount.Connect(&amountCtrl);
    // Load and Save go through the record that AddField attaches, so this comes first.
    record.AddField(&count, "Antal");
    record.AddField(&amount, "Belopp");
    EXPECT_TRUE(count.Load("Antal"));
    EXPECT_EQ(countCtrl.text, "17");
    EXPECT_TRUE(amount.Load("Belopp"));
    EXPECT_EQ(amount.m_Value, 4500000);
    // One show from Connect and one from OnChange in ReadNumField.
    EXPECT_EQ(amountCtrl.shown, 2);
    count = 3;
    EXPECT_TRUE(count.Save("Antal"));
    EXPECT_EQ(record.ints[CString("Antal")], 3);
    EXPECT_FALSE(count.Load("Saknas"));
}

}  // namespace
