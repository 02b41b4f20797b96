// Dates bound to a control: what they answer through the connector and when
// they make the control show them again.
#include <gtest/gtest.h>

#include <map>

#include "foundation/values/DDate.h"
#include "foundation/values/FakeCtrl.h"

namespace {

TEST(DDate, ProgramChangesShowInTheControlTypedTextDoesNotEcho) {
    CDDate date;
    FakeCtrl ctrl;
    date.Connect(&ctrl);
    // Connecting shows the date at once, so the count starts at 1 and the next change makes it 2.
    ASSERT_EQ(ctrl.shown, 1);
    date.SetDate(2014, 3, 31);
    EXPECT_EQ(ctrl.shown, 2);
    EXPECT_EQ(ctrl.text, "2014-03-31");
    const int before = ctrl.shown;
    // SetText takes the new value but does not write back to the control, which would disturb the
    // text being typed. Assignment below counts as a program change and is shown.
    date.SetText("20141231");
    EXPECT_EQ(ctrl.shown, before);
    EXPECT_EQ(date.Format(2, '-'), "2014-12-31");
    date = CPDate(2015, 1, 1);
    EXPECT_EQ(ctrl.text, "2015-01-01");
}

TEST(DDate, AnEmptiedControlGivesTheDefaultDate) {
    CDDate date;
    // The default does not replace a date that is set later; it comes into play when the text is
    // emptied.
    date.SetDefaultDate(CPDate(2013, 12, 31));
    date.SetDate(2014, 6, 30);
    date.SetText("");
    EXPECT_TRUE(date.IsValid());
    EXPECT_EQ(date.GetText(), "2013-12-31");
}

TEST(DDate, WithoutADefaultAnEmptiedControlGivesTheEmptyDate) {
    CDDate date;
    date.SetDate(2014, 6, 30);
    date.SetText("");
    EXPECT_TRUE(date.IsEmpty());
    // An empty date is valid, so a required date needs an IsEmpty check as well.
    EXPECT_TRUE(date.IsValid());
    EXPECT_EQ(date.GetText(), "");
}

TEST(DDate, InputThatIsNoDateShowsHashAndIsInvalid) {
    CDDate date;
    date.SetText("2014-02-30");
    EXPECT_FALSE(date.IsValid());
    EXPECT_EQ(date.GetText(), "#");
    EXPECT_EQ(date.GetErrorText(), "Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.");
}

TEST(DDate, ConnectorAnswers) {
    CDDate date;
    date.SetDate(2014, 3, 31);
    EXPECT_EQ(date.GetTypeId(), 6);
    // Asking through the base class must give the same answer, since controls see the connector.
    EXPECT_EQ(static_cast<CPCtrlConnector&>(date).GetTypeId(), 6);
    EXPECT_EQ(date.GetInt(), -1);
    date.SetInt(5);  // a date takes no number
    EXPECT_EQ(date.GetText(), "2014-03-31");
    EXPECT_EQ(date.AsInt(), nullptr);
    EXPECT_EQ(date.AsNum(), nullptr);
    EXPECT_EQ(date.AsString(), nullptr);
    EXPECT_EQ(date.GetMaxLength(), -1);
    // Without a record to read from or write to, both calls fail.
    EXPECT_FALSE(date.Load("Datum"));
    EXPECT_FALSE(date.Save("Datum"));
    // Style 0 shortens the year to two digits.
    date.SetDisplayStyle(0);
    EXPECT_EQ(date.GetText(), "14-03-31");
}

TEST(DDate, DestroyingEitherSideUnbindsTheOther) {
    FakeCtrl ctrl;
    {
        CDDate date;
        date.Connect(&ctrl);
    }
    EXPECT_EQ(ctrl.GetConnector(), nullptr);
    CDDate date;
    {
        // The control dies first this time, and the date must drop its pointer or the SetDate
        // below would use a destroyed object.
        FakeCtrl temporary;
        date.Connect(&temporary);
    }
    EXPECT_EQ(date.GetCtrl(), nullptr);
    date.SetDate(2014, 1, 1);  // nothing to show it: no harm
    EXPECT_EQ(date.GetText(), "2014-01-01");
}

// Keeps the fields as texts in a map, so a test can fill and inspect them directly.
class DateRecord : public CPDBConnector {
public:
    bool ReadDateField(const char* name, CPDate& value) override {
        const auto it = dates.find(CString(name));
        // An unknown name returns false and leaves the value unchanged.
        if (it == dates.end()) return false;
        value.SetText(it->second);
        return true;
    }
    bool WriteDateField(const char* name, const CPDate& value) override {
        // Stored with a four-digit year, a form that SetText reads back.
        dates[CString(name)] = value.Format(2, '-');
        return true;
    }
    std::map<CString, CString> dates;
};

TEST(DDate, ARecordLoadsAndSavesIt) {
    DateRecord record;
    record.dates[CString("Bokslut")] = "2014-12-31";
    CDDate date;
    FakeCtrl ctrl;
    date.Connect(&ctrl);
    // This ties the date to the record; Load and Save then reach the map through the two
    // overrides, and a load also updates the control.
    record.AddField(&date, "Bokslut");
    EXPECT_TRUE(date.Load("Bokslut"));
    EXPECT_EQ(ctrl.text, "2014-12-31");
    date.SetDate(2015, 6, 30);
    EXPECT_TRUE(date.Save("Bokslut"));
    EXPECT_EQ(record.dates[CString("Bokslut")], "2015-06-30");
}

}  // namespace
