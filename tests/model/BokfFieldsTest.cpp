// The year-end data object's fields in the group data file.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"

namespace {

using namespace modeltest;

// An unset date becomes an empty text, the same form it has in the record; a set one comes out
// year first, as in "2013-01-31".
CString Text(const CPDate& date) { return IsValidDate(date) ? date.Format(2, '-') : CString(); }

class BokfFieldsTest : public ModelTest {
protected:
    // The dates and the notes all differ from one another, so two fields swapped in writing or
    // reading show up in the comparisons. In tests that load over a filled object, a value from
    // here means "kept" and a different one means "replaced".
    void Fill(CBaseBokfData& data) {
        data.m_RakStart = Date("2013-01-01");
        data.m_PeriodSlut = Date("2013-06-30");
        data.m_FgPeriodStart = Date("2012-01-01");
        data.m_FgPeriodSlut = Date("2012-06-30");
        data.m_RakSlut = Date("2013-12-31");
        data.m_FgRakSlut = Date("2012-12-31");
        data.m_nPeriodTyp = 2;
        data.m_strPeriodNot = "6 mån";
        data.m_strFgPeriodNot = "Fg 6 mån";
        data.m_ModerPeriodStart = Date("2013-02-01");
        data.m_ModerPeriodSlut = Date("2013-07-31");
        data.m_ModerFgPeriodStart = Date("2012-02-01");
        data.m_ModerFgPeriodSlut = Date("2012-07-31");
        data.m_ModerRakSlut = Date("2014-01-31");
        data.m_ModerFgRakSlut = Date("2013-01-31");
        data.m_strModerPeriodNot = "M";
        data.m_strModerFgPeriodNot = "MF";
        data.m_bLastBokslut = 1;
        data.m_bLastAR = 0;
        data.m_strLastDatum = "2014-02-01";
        data.m_strLastAv = "ABC";
    }
    Bytes Save(const CBaseBokfData& data) {
        return WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(data.WriteBokfFields(f)); });
    }
    // The version is given apart from the bytes and decides which fields are read, so the two must
    // match: version 8, for instance, takes nothing from the record.
    ReadResult Load(CBaseBokfData& data, const Bytes& bytes, int version) {
        return ReadRecord(folder, bytes, version, [&](CPCacheFile& f) { return data.ReadBokfFields(f); });
    }
};

TEST_F(BokfFieldsTest, GoldenBytesAndRoundTrip) {
    Fill(group);
    const Bytes bytes = Save(group);
    RecordBuilder expected;
    // The group's four period dates come before its two year-ends, then the period type and the
    // notes. The parent's dates and notes follow in the same order, and the m_bLast and m_strLast
    // fields end the record.
    expected.Text("2013-01-01").Text("2013-06-30").Text("2012-01-01").Text("2012-06-30").Text("2013-12-31");
    expected.Text("2012-12-31").I32(2).Text("6 mån").Text("Fg 6 mån");
    expected.Text("2013-02-01").Text("2013-07-31").Text("2012-02-01").Text("2012-07-31").Text("2014-01-31");
    expected.Text("2013-01-31").Text("M").Text("MF").I32(1).I32(0).Text("2014-02-01").Text("ABC");
    EXPECT_EQ(bytes, expected.bytes);

    TestGroup read;
    ASSERT_TRUE(Load(read, bytes, kSamtrakFileVersion).result);
    // This is the last date in the record, so a wrong length in a field before it would spoil it.
    EXPECT_EQ(Text(read.m_ModerFgRakSlut), "2013-01-31");
    EXPECT_EQ(read.m_nPeriodTyp, 2);
    EXPECT_EQ(Save(read), bytes);

    // Dates that are not set are empty texts.
    TestGroup empty;
    const Bytes emptyBytes = Save(empty);
    TestGroup again;
    // Set beforehand so that the load has to clear it; a reader that skipped empty texts would
    // leave 2001-01-01 standing.
    again.m_RakStart = Date("2001-01-01");
    ASSERT_TRUE(Load(again, emptyBytes, kSamtrakFileVersion).result);
    EXPECT_FALSE(IsValidDate(again.m_RakStart));
    EXPECT_EQ(Save(again), emptyBytes);
}

TEST_F(BokfFieldsTest, Version8HasNoDates) {
    Fill(group);
    group.m_nPeriodTyp = 2;
    ASSERT_TRUE(Load(group, Bytes{}, 8).result);
    EXPECT_EQ(Text(group.m_RakStart), "2013-01-01");  // not read, kept
    EXPECT_EQ(Text(group.m_RakSlut), "2013-06-30");    // from the period end
    EXPECT_EQ(Text(group.m_FgRakSlut), "2012-06-30");
    EXPECT_EQ(group.m_nPeriodTyp, 1);
    EXPECT_EQ(group.m_bLastBokslut, 1);  // kept
    EXPECT_EQ(group.m_strLastAv, "ABC");
    // The parent's periods are the group's, the notes empty.
    EXPECT_EQ(Text(group.m_ModerPeriodStart), "2013-01-01");
    // The parent gets the group's new year-end, not the 2013-12-31 the group had before the load,
    // so the group's own value has to be settled before it is copied.
    EXPECT_EQ(Text(group.m_ModerRakSlut), "2013-06-30");
    EXPECT_EQ(group.m_strPeriodNot, "");
    EXPECT_EQ(group.m_strModerFgPeriodNot, "");
}

TEST_F(BokfFieldsTest, Version82TakesTheParentsPeriodsFromTheGroup) {
    RecordBuilder v82;
    v82.Text("2013-05-01").Text("2014-04-30").Text("2012-05-01").Text("2013-04-30").Text("2014-04-30");
    // The three numbers are the period type 0, m_bLastBokslut 0 and m_bLastAR 1. A version 82
    // record has neither notes nor dates for the parent between them.
    v82.Text("2013-04-30").I32(0).I32(0).I32(1).Text("2014-06-01").Text("XY");
    Fill(group);
    ASSERT_TRUE(Load(group, v82.bytes, 82).result);
    EXPECT_EQ(group.m_nPeriodTyp, 0);
    EXPECT_EQ(Text(group.m_ModerPeriodStart), "2013-05-01");
    EXPECT_EQ(Text(group.m_ModerPeriodSlut), "2014-04-30");
    EXPECT_EQ(Text(group.m_ModerFgPeriodStart), "2012-05-01");
    EXPECT_EQ(Text(group.m_ModerFgPeriodSlut), "2013-04-30");
    EXPECT_EQ(Text(group.m_ModerRakSlut), "2014-04-30");
    EXPECT_EQ(Text(group.m_ModerFgRakSlut), "2013-04-30");
    for (const CString* note : std::initializer_list<const CString*>{&group.m_strPeriodNot, &group.m_strFgPeriodNot,
                                                                     &group.m_strModerPeriodNot,
                                                                     &group.m_strModerFgPeriodNot})
        EXPECT_EQ(*note, "");
    EXPECT_EQ(group.m_bLastBokslut, 0);
    EXPECT_EQ(group.m_bLastAR, 1);
    EXPECT_EQ(group.m_strLastAv, "XY");
}

TEST_F(BokfFieldsTest, APeriodModeOutsideZeroToTwoIsABadFile) {
    Fill(group);
    const Bytes before = Save(group);
    // These are the nearest values on either side of the valid range. Writing does not check the
    // mode, which is what lets Save produce the bad record.
    for (int mode : {3, -1}) {
        TestGroup source;
        Fill(source);
        source.m_nPeriodTyp = mode;
        messages.boxes.clear();
        const ReadResult r = Load(group, Save(source), kSamtrakFileVersion);
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.fileOK);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        // The group still saves as it did with mode 2, so the rejected mode was not stored.
        EXPECT_EQ(Save(group), before);
    }
}

TEST_F(BokfFieldsTest, SilentModeCollectsTheMessage) {
    ShellServices().silent = true;
    StartCollectMessages();
    // The record ends after its first date, so the load fails for want of data. Silent mode and
    // collecting have to be on by then, as the message is raised during the load.
    EXPECT_FALSE(Load(group, RecordBuilder().Text("2013-01-01").bytes, kSamtrakFileVersion).result);
    EXPECT_TRUE(messages.boxes.empty());
    // The collected text has a line break after the message, which the text of a box does not
    // have.
    EXPECT_EQ(EndCollectMessages(), "Felaktig datafil.\n");
}

}  // namespace
