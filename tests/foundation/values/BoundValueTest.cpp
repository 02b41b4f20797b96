/*
 * Checks how a text value, a control and a record hold on to each other. Connect links value and
 * control in both directions and shows the value at once; after that, assigning, Set and Empty
 * push the text to the control, while SetText, the control's own way in, does not. FakeCtrl counts
 * the shows and keeps the last text, so the counts include the one from Connect. AddField attaches
 * a value to a record, which then serves Load, Save and the length limit. Each link must be undone
 * when either side is destroyed.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "foundation/values/DString.h"
#include "foundation/values/FakeCtrl.h"

namespace {

TEST(CtrlConnector, ConnectLinksBothWaysAndShowsTheValueAtOnce) {
    CDString value("Moder AB");
    FakeCtrl ctrl;
    value.Connect(&ctrl);
    EXPECT_EQ(value.GetCtrl(), &ctrl);
    EXPECT_EQ(ctrl.GetConnector(), &value);
    EXPECT_EQ(ctrl.shown, 1);
    EXPECT_EQ(ctrl.text, "Moder AB");
}

// A control serves one value at a time. If the first kept its pointer, its later changes would
// overwrite what the second one shows.
TEST(CtrlConnector, AControlTakenByAnotherValueLeavesTheFirstUnbound) {
    CDString first("ett");
    CDString second("två");
    FakeCtrl ctrl;
    first.Connect(&ctrl);
    second.Connect(&ctrl);
    EXPECT_EQ(first.GetCtrl(), nullptr);
    EXPECT_EQ(second.GetCtrl(), &ctrl);
    EXPECT_EQ(ctrl.GetConnector(), &second);
    EXPECT_EQ(ctrl.text, "två");
    first = "tre";  // no control any more: nothing shown
    EXPECT_EQ(ctrl.text, "två");
}

TEST(CtrlConnector, AValueConnectedElsewhereMovesAndItsFormerControlIsUnbound) {
    CDString value("x");
    FakeCtrl a;
    FakeCtrl b;
    value.Connect(&a);
    value.Connect(&b);
    EXPECT_EQ(a.GetConnector(), nullptr);
    EXPECT_EQ(b.GetConnector(), &value);
    // Disconnect returns the control it let go, and null when there was none, as the second call
    // below shows.
    EXPECT_EQ(value.Disconnect(), &b);
    EXPECT_EQ(b.GetConnector(), nullptr);
    EXPECT_EQ(value.Disconnect(), nullptr);
    value.Connect(nullptr);  // only unlinks
    EXPECT_EQ(value.GetCtrl(), nullptr);
}

TEST(CtrlConnector, DestroyingEitherSideLeavesTheOtherUnboundAndUsable) {
    FakeCtrl ctrl;
    {
        // Dies before the control: its destructor must clear the control's connector, which would
        // otherwise point at a destroyed value.
        CDString value("kort");
        value.Connect(&ctrl);
    }
    EXPECT_EQ(ctrl.GetConnector(), nullptr);
    CDString value("lång");
    {
        FakeCtrl temporary;
        value.Connect(&temporary);
    }
    EXPECT_EQ(value.GetCtrl(), nullptr);
    // The former control is gone, so a pointer left behind would be followed here.
    value = "fortfarande";
    EXPECT_EQ(value, "fortfarande");
    value.Connect(&ctrl);
    EXPECT_EQ(ctrl.text, "fortfarande");
}

TEST(CtrlConnector, ACopyOfABoundValueIsNotBound) {
    CDString value("a");
    FakeCtrl ctrl;
    value.Connect(&ctrl);
    // The copy takes the text but not the link; otherwise two values would claim a control that
    // knows only one of them.
    CDString copy(value);
    EXPECT_EQ(copy, "a");
    EXPECT_EQ(copy.GetCtrl(), nullptr);
    EXPECT_EQ(ctrl.GetConnector(), &value);
    CDString other("b");
    other = value;  // takes the text, keeps its own link (none)
    EXPECT_EQ(other.GetCtrl(), nullptr);
    EXPECT_EQ(ctrl.GetConnector(), &value);
}

TEST(DString, AssigningAndEmptyingShowTheValueSetTextDoesNot) {
    CDString value;
    FakeCtrl ctrl;
    value.Connect(&ctrl);
    ASSERT_EQ(ctrl.shown, 1);
    value = "Dotter AB";
    EXPECT_EQ(ctrl.shown, 2);
    EXPECT_EQ(ctrl.text, "Dotter AB");
    value.Set(CString("Intresse AB"));
    EXPECT_EQ(ctrl.text, "Intresse AB");
    // A null text empties the value and counts as a change: the shows so far are Connect, Dotter
    // AB, Intresse AB and this one, four in all.
    value.Set(static_cast<const char*>(nullptr));
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_EQ(ctrl.shown, 4);
    value.SetText("skrivet");  // what the control itself stores
    EXPECT_EQ(ctrl.shown, 4);
    EXPECT_EQ(value, "skrivet");
    value += " mer";  // in-place text operations do not notify
    EXPECT_EQ(ctrl.shown, 4);
    // The control already showed an empty text, so only the count proves this show.
    value.Empty();
    EXPECT_EQ(ctrl.shown, 5);
    EXPECT_EQ(ctrl.text, "");
}

TEST(DString, IntegerViewIsTheFirstByteAsASignedCharacter) {
    CDString value;
    EXPECT_EQ(value.GetInt(), -1);
    value = "ä";  // 228 in cp1252
    // Byte 228 read as a signed character is 228 - 256 = -28.
    EXPECT_EQ(value.GetInt(), -28);
    value = "Ja";
    EXPECT_EQ(value.GetInt(), 'J');
    value.SetInt('N');
    EXPECT_EQ(value, "N");
    value.SetInt(0);
    EXPECT_TRUE(value.IsEmpty());
    // 256 + 75 leaves 75, the letter K; 0x100 alone leaves 0 and empties the text just as
    // SetInt(0) does.
    value.SetInt(0x100 + 'K');  // only the low byte counts
    EXPECT_EQ(value, "K");
    value.SetInt(0x100);
    EXPECT_TRUE(value.IsEmpty());
}

TEST(DString, ConnectorAnswers) {
    CDString value("x");
    EXPECT_EQ(value.GetTypeId(), 1);
    EXPECT_EQ(static_cast<CPTypeInfo&>(value).GetTypeId(), 1);
    EXPECT_EQ(static_cast<CPCtrlConnector&>(value).GetTypeId(), 1);
    EXPECT_FALSE(value.IsNull());
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.GetErrorText(), "Ogiltigt värde.");
    EXPECT_EQ(value.GetMaxLength(), -1);
    EXPECT_EQ(value.AsString(), &value);
    EXPECT_EQ(value.AsNum(), nullptr);
    EXPECT_EQ(value.AsInt(), nullptr);
    EXPECT_EQ(value.GetCtrlConnector(), static_cast<CPCtrlConnector*>(&value));
    EXPECT_EQ(value.GetFieldConnector(), static_cast<CPDBFieldConnector*>(&value));
}

TEST(DString, ComparesByteForByteAndANullTextEqualsNothing) {
    const CDString value("Åre");
    EXPECT_TRUE(value == "Åre");
    EXPECT_FALSE(value == "åre");
    EXPECT_TRUE(value != "åre");
    EXPECT_TRUE(value == CString("Åre"));
    EXPECT_TRUE(CString("Åre") == value);
    EXPECT_TRUE(value == CDString("Åre"));
    const char* none = nullptr;
    EXPECT_FALSE(value == none);
    EXPECT_TRUE(value != none);
    const CDString empty;
    // Null and empty are different here, although Set with a null text empties a value.
    EXPECT_FALSE(empty == none);
    EXPECT_TRUE(none != empty);
}

TEST(DString, ConcatenationGivesAPlainText) {
    const CDString a("Koncern");
    const CDString b("bidrag");
    EXPECT_EQ(a + b, "Koncernbidrag");
    EXPECT_EQ(CString("Ej ") + a, "Ej Koncern");
    EXPECT_EQ(a + "er", "Koncerner");
    EXPECT_EQ("Stor" + b, "Storbidrag");
}

TEST(DString, AppendToAddsFieldsAndShowsTheResult) {
    struct Case {
        const char* start;
        const char* value;
        const char* expected;
        int shows;
    };
    // The separator goes in only between two texts that are both non-empty. An empty or null
    // addition changes nothing and is not shown, and "a" plus "b" gives one show, not one for each
    // part.
    const Case cases[] = {
        {"", "a", "a", 1},
        {"a", "", "a", 0},
        {"a", nullptr, "a", 0},
        {"a", "b", "a, b", 1},
        {"", "", "", 0},
    };
    for (const Case& c : cases) {
        CDString target(c.start);
        FakeCtrl ctrl;
        target.Connect(&ctrl);
        AppendTo(target, ", ", c.value);
        EXPECT_EQ(target, c.expected) << c.start << "|" << (c.value ? c.value : "null");
        EXPECT_EQ(ctrl.shown - 1, c.shows) << c.start << "|" << (c.value ? c.value : "null");
        EXPECT_EQ(ctrl.text, c.expected);
    }
}

TEST(DString, StartWithoutClientText) {
    EXPECT_EQ(FormatStartWithoutClientText(CDString("/data/samtrak/")),
              "Start utan Pelgo Kundbas; använder datakatalog /data/samtrak/");
}

// A record that keeps text fields in a map.
class MapRecord : public CPDBConnector {
public:
    // The number given here comes back as the field's GetMaxLength and from GetFieldColumn; -1
    // means no limit.
    int GetFieldColumnByName(const CString& name) const override { return name == "Namn" ? 40 : -1; }
    // Returns false without touching the text for an unknown name; the emptying that the tests
    // expect after a failed Load is done by Load itself.
    bool ReadTextField(const char* name, CString& text, int) override {
        const auto it = fields.find(CString(name));
        if (it == fields.end()) return false;
        text = it->second;
        return true;
    }
    bool WriteTextField(const char* name, const CString& text, int) override {
        fields[CString(name)] = text;
        return true;
    }
    std::map<CString, CString> fields;
};

TEST(DString, WithoutARecordLoadAndSaveFailAndThereIsNoLimit) {
    CDString value("kvar");
    FakeCtrl ctrl;
    value.Connect(&ctrl);
    EXPECT_EQ(value.GetMaxTextLength(), -1);
    EXPECT_FALSE(value.Save("Namn"));
    // Load without a record empties the value, and the control shows that.
    EXPECT_FALSE(value.Load("Namn"));
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_EQ(ctrl.shown, 2);
}

TEST(DString, ARecordLoadsSavesAndLimitsItsFields) {
    MapRecord record;
    record.fields[CString("Namn")] = "Moder AB";
    CDString name;
    FakeCtrl ctrl;
    name.Connect(&ctrl);
    record.AddField(&name, "Namn");
    EXPECT_EQ(name.GetRecord(), &record);
    EXPECT_EQ(name.GetMaxLength(), 40);
    EXPECT_TRUE(name.Load("Namn"));
    EXPECT_EQ(ctrl.text, "Moder AB");
    EXPECT_FALSE(name.Load("Saknas"));
    EXPECT_TRUE(name.IsEmpty());
    name = "Ny AB";
    EXPECT_TRUE(name.Save("Namn"));
    EXPECT_EQ(record.fields[CString("Namn")], "Ny AB");

    CDString readOnly("ändras ej");
    record.AddField(&readOnly, "Namn", true);
    // A read-only field is skipped and still counts as success, so true does not mean that
    // anything was written.
    EXPECT_TRUE(readOnly.SaveIfWritable("Namn"));
    EXPECT_EQ(record.fields[CString("Namn")], "Ny AB");
    EXPECT_TRUE(name.SaveIfWritable("Namn"));

    EXPECT_TRUE(record.RemoveField(&name));
    EXPECT_EQ(name.GetRecord(), nullptr);
    EXPECT_FALSE(record.RemoveField(&name));
    EXPECT_EQ(name.GetMaxLength(), -1);
}

TEST(DString, RecordAndFieldLetGoOfEachOtherWhenDestroyed) {
    CDString survivor;
    {
        MapRecord record;
        record.AddField(&survivor, "Namn");
        auto gone = std::make_unique<CDString>();
        record.AddField(gone.get(), "Namn");
        // The field dies first. The record must drop its pointer, or it would reach for a freed
        // object when it looks up fields or is destroyed itself.
        gone.reset();  // the record forgets it
        EXPECT_EQ(record.GetFieldColumn(&survivor), 40);
    }
    EXPECT_EQ(survivor.GetRecord(), nullptr);
    EXPECT_EQ(survivor.GetMaxLength(), -1);
}

}  // namespace
