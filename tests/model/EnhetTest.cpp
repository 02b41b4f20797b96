/*
 * Checks how a unit turns its index (0 kronor, 1 thousands, 2 millions) and an optional word into
 * display texts, and how amounts are divided or multiplied by that unit. Set chooses the index and
 * BuildText then settles the word, so the tests call them in that order. Most tests work on the
 * open group's own unit, because the texts also depend on group fields and shell settings. The
 * last tests cover the trace output and the stored record, including records of older versions
 * that lack some of the fields.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "foundation/TraceCapture.h"
#include "model/data/Enhet.h"

namespace {

using namespace modeltest;

class EnhetTest : public ModelTest {
protected:
    // A reference, not a copy: what a test does to unit changes the group itself, which
    // AmountUnitText(group, ...) then reads.
    CEnhet& unit = group.m_Enhet;
};

TEST_F(EnhetTest, ANewUnitAndAClearedOne) {
    CEnhet fresh;
    EXPECT_EQ(fresh.GetText(), "");
    EXPECT_EQ(fresh.GetValuta(), "");
    EXPECT_EQ(fresh.GetEnhet(), 0);
    EXPECT_EQ(fresh.GetEnhetOrd(), "");

    // Index and word are set first so that Clear has something to remove; the currency is expected
    // to survive it, unlike in a new unit, where it is empty.
    unit.Set(1, "SEK");
    unit.BuildText("tkr");
    unit.Clear();
    EXPECT_EQ(unit.GetEnhet(), 0);
    EXPECT_EQ(unit.GetValuta(), "SEK");
    EXPECT_EQ(unit.GetEnhetOrd(), "");
    EXPECT_EQ(unit.GetText(), "kr");  // not the word of the unit before
}

TEST_F(EnhetTest, BuildTextKeepsOnlyTheWordsOfTheIndex) {
    struct Case {
        int index;
        const char* word;
        const char* expectedWord;
    };
    // Each index accepts its own words in exact spelling and otherwise falls back to a default.
    // For index 1, "tkr" is kept, but "TKR", "MSEK" and the empty word all become "kkr". Index 5
    // has no words at all, so even "kr" ends up empty.
    const Case cases[] = {
        {1, "tkr", "tkr"}, {1, "KSEK", "KSEK"}, {1, "kkr", "kkr"}, {1, "MSEK", "kkr"}, {1, "", "kkr"},
        {1, "TKR", "kkr"}, {0, "SEK", "SEK"},   {0, "tkr", "kr"},   {2, "MSEK", "MSEK"}, {2, "x", "mkr"},
        {5, "kr", ""},
    };
    // The same unit runs through all the cases, so each Set and BuildText must also replace the
    // word left by the case before.
    for (const Case& c : cases) {
        unit.Set(c.index, "SEK");
        unit.BuildText(c.word);
        EXPECT_EQ(unit.GetEnhetOrd(), c.expectedWord) << c.index << " " << c.word;
        // The display text of the group's own unit is its word.
        if (*c.expectedWord) {
            EXPECT_EQ(unit.GetText(), c.expectedWord);
        }
    }
}

TEST_F(EnhetTest, SetForcesSekAndShowsTheGroupsText) {
    unit.Set(2, "EUR");
    EXPECT_EQ(unit.GetValuta(), "SEK");
    // The automatic text for millions is "Mkr" with a capital, while the fallback word BuildText
    // stores for the same index is "mkr".
    EXPECT_EQ(unit.GetText(), "Mkr");
    unit.Set(1, "SEK");
    EXPECT_EQ(unit.GetText(), "kkr");
    unit.Set(0, "SEK");
    EXPECT_EQ(unit.GetText(), "kr");
    // With the second-unit setting the group's second unit index decides.
    ShellServices().secondUnit = true;
    // The unit's own index is still 0 here, so "Mkr" can only come from the second index. Refresh
    // is needed because the setting and the group field were changed without going through the
    // unit.
    group.m_nEnhet2 = 2;
    unit.Refresh();
    EXPECT_EQ(unit.GetText(), "Mkr");
}

TEST_F(EnhetTest, ShortCodesByIndex) {
    EXPECT_EQ(GetEnhetKortText(0), "SEK");
    EXPECT_EQ(GetEnhetKortText(1), "KSEK");
    EXPECT_EQ(GetEnhetKortText(2), "MSEK");
    EXPECT_EQ(GetEnhetKortText(3), "");
    EXPECT_EQ(GetEnhetKortText(-1), "");
}

TEST_F(EnhetTest, ToAndFromTheUnitRoundHalfAwayFromZero) {
    struct Case {
        int index;
        const char* amount;
        const char* to;
        const char* from;
    };
    // ToEnhet divides by 1, 1000 or 1000000 and rounds to whole units: 1500 at index 1 is 1.5 and
    // gives 2, while 1499.9999 stays below the half and gives 1. FromEnhet multiplies first and
    // rounds after, so 1499.9999 becomes 1499999.9 and then 1500000. A result outside the range
    // shows as "#", as when -9223372036854.5 would round to -9223372036855. Index 7 acts as a
    // factor of 1, and an empty amount stays empty instead of becoming 0.
    const Case cases[] = {
        {1, "1499", "1", "1499000"},   {1, "1500", "2", "1500000"},     {1, "-1500", "-2", "-1500000"},
        {1, "-1499.99", "-1", "-1499990"}, {1, "1499.9999", "1", "1500000"}, {2, "2500000", "3", "2500000000000"},
        {2, "2499999.99", "2", "2499999990000"}, {2, "-999999999.5", "-1000", "#"},
        {0, "10.5", "11", "11"},       {0, "-10.5", "-11", "-11"},      {0, "10.49", "10", "10"},
        {7, "3.5", "4", "4"},          {1, "", "", ""},                 {2, "", "", ""},
        // The top of the range in kronor: the last half that still rounds
        // inside it.
        {0, "9223372036854.499999", "9223372036854", "9223372036854"},
        {0, "-9223372036854.5", "#", "#"},
    };
    for (const Case& c : cases) {
        unit.Set(c.index, "SEK");
        CNum6 amount;
        amount.ParseStored(c.amount);
        // Both directions start from the same amount; this is no round trip, since rounding in
        // ToEnhet loses the remainder.
        EXPECT_EQ(unit.ToEnhet(amount).Format(0, '.', 0), c.to) << c.index << " " << c.amount;
        EXPECT_EQ(unit.FromEnhet(amount).Format(0, '.', 0), c.from) << c.index << " " << c.amount;
    }
    CNum2 invalid;
    invalid.SetInvalid();
    unit.Set(1, "SEK");
    // An invalid amount must stay invalid through both conversions, not turn into a number that
    // looks usable.
    EXPECT_TRUE(unit.ToEnhet(invalid).IsInvalid());
    EXPECT_TRUE(unit.FromEnhet(invalid).IsInvalid());
}

TEST_F(EnhetTest, CurrencyTextFollowsTheGroupsUnitText) {
    unit.Set(1, "SEK");
    unit.BuildText("KSEK");
    // The style of the word decides the currency text: "KSEK" leads to "SEK", and "tkr" leads to
    // "kr".
    EXPECT_EQ(unit.NormalizeValutaText(), "SEK");
    unit.BuildText("tkr");
    EXPECT_EQ(unit.NormalizeValutaText(), "kr");
    unit.Set(0, "SEK");
    unit.BuildText("");
    EXPECT_EQ(unit.NormalizeValutaText(), "kr");
    group.m_nEnhet = 3;  // kronor written "SEK"
    unit.BuildText("");
    // The word "kr" of the unit overrides the automatic text.
    EXPECT_EQ(unit.NormalizeValutaText(), "kr");
}

TEST_F(EnhetTest, AmountUnitTextByDivisorAndOwnText) {
    struct Case {
        int index;
        bool english;
        const char* expected;
    };
    const Case cases[] = {
        {0, false, "kr"}, {0, true, "SEK"}, {1, false, "kkr"}, {1, true, "KSEK"}, {2, false, "Mkr"}, {2, true, "MSEK"},
    };
    for (const Case& c : cases) {
        unit.Set(c.index, "SEK");
        // No word has been built yet in this test, so the texts here follow from the index and the
        // language alone.
        EXPECT_EQ(AmountUnitText(group, c.english), c.expected) << c.index << c.english;
    }
    unit.Set(0, "SEK");
    group.m_nEnhet = 3;
    // With the group's value 3 even the Swedish text is "SEK", where index 0 gave "kr" in the loop
    // above.
    EXPECT_EQ(AmountUnitText(group, false), "SEK");
    unit.Set(1, "SEK");
    unit.BuildText("tkr");
    EXPECT_EQ(AmountUnitText(group, false), "tkr");
    // A word of the unit's own beats the language: English would otherwise give "KSEK" for index
    // 1.
    EXPECT_EQ(AmountUnitText(group, true), "tkr");
}

TEST_F(EnhetTest, TraceLinesWhenTracing) {
    TraceCapture trace;
    unit.Set(1, "SEK");
    // The capture is already in place during the first Set, so the empty list shows that the
    // setting, and not a missing listener, keeps the trace quiet.
    EXPECT_TRUE(trace.lines.empty());
    ShellServices().trace = true;
    unit.Set(2, "SEK");
    unit.Clear();
    ASSERT_EQ(trace.lines.size(), 2u);
    EXPECT_EQ(trace.lines[0], "Vald enhet Mkr");
    // Clear writes a line too, but an empty one, although the unit's text after Clear is "kr".
    EXPECT_EQ(trace.lines[1], "");
}

TEST_F(EnhetTest, RecordRoundTripAndOlderVersions) {
    unit.Set(1, "SEK");
    unit.BuildText("tkr");
    const Bytes bytes = WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(unit.Save(f)); });
    // The current record is the currency, the 32-bit index and the word, in that order. Changing
    // the order or adding a field makes existing files unreadable unless Load tells the versions
    // apart.
    EXPECT_EQ(bytes, RecordBuilder().Text("SEK").I32(1).Text("tkr").bytes);

    CEnhet read;
    ASSERT_TRUE(ReadRecord(folder, bytes, kSamtrakFileVersion, [&](CPCacheFile& f) { return read.Load(f); }).result);
    EXPECT_EQ(read.GetEnhet(), 1);
    EXPECT_EQ(read.GetEnhetOrd(), "tkr");
    EXPECT_EQ(WriteRecord(folder, [&](CPCacheFile& f) { read.Save(f); }), bytes);

    // Version 6 holds nothing of the unit: kronor; the word stays.
    CEnhet v6;
    v6.Set(2, "SEK");
    v6.BuildText("MSEK");
    // Load must succeed on no bytes at all: for version 6 it may not try to read any field of the
    // unit.
    ASSERT_TRUE(ReadRecord(folder, Bytes{}, 6, [&](CPCacheFile& f) { return v6.Load(f); }).result);
    EXPECT_EQ(v6.GetEnhet(), 0);
    EXPECT_EQ(v6.GetValuta(), "SEK");
    EXPECT_EQ(v6.GetEnhetOrd(), "MSEK");

    // Version 87: code and index, and the word that was there before.
    CEnhet v87;
    v87.BuildText("kr");
    // The stored "EUR" is read to get past it, but the currency still ends up as "SEK", just as
    // with Set.
    ASSERT_TRUE(ReadRecord(folder, RecordBuilder().Text("EUR").I32(2).bytes, 87,
                           [&](CPCacheFile& f) { return v87.Load(f); }).result);
    EXPECT_EQ(v87.GetEnhet(), 2);
    EXPECT_EQ(v87.GetValuta(), "SEK");
    EXPECT_EQ(v87.GetEnhetOrd(), "kr");

    // A record cut short changes nothing.
    messages.boxes.clear();
    // These bytes would be a whole record in version 87, but the current version also expects the
    // word. Index 2 can be read before the data runs out, yet the unit must keep index 1 and
    // "tkr", so Load may not take over any field until all of them are read.
    const ReadResult cut = ReadRecord(folder, RecordBuilder().Text("SEK").I32(2).bytes, kSamtrakFileVersion,
                                      [&](CPCacheFile& f) { return read.Load(f); });
    EXPECT_FALSE(cut.result);
    EXPECT_FALSE(cut.fileOK);
    EXPECT_EQ(read.GetEnhet(), 1);
    EXPECT_EQ(read.GetEnhetOrd(), "tkr");
    EXPECT_EQ(messages.boxes.size(), 1u);
}

}  // namespace
