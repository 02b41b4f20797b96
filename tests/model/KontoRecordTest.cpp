// The account list's record in the group data file.
#include <gtest/gtest.h>

#include <memory>

#include "AccountTestSupport.h"
#include "ModelTestSupport.h"
#include "model/accounts/KontoHanterare.h"

namespace {

using namespace modeltest;

// Save turns a list into record bytes and Load turns bytes into a list, so the layout is checked
// in both directions. Load takes the file version as an argument because the fields it expects
// depend on that version, and the bytes carry no version of their own.
class KontoRecordTest : public ModelTest {
protected:
    ReadResult Load(CKontoHanterare& list, const Bytes& bytes, int version) {
        return ReadRecord(folder, bytes, version, [&](CPCacheFile& f) { return list.Load(f); });
    }
    Bytes Save(const CKontoHanterare& list) {
        return WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(list.Save(f)); });
    }
};

TEST_F(KontoRecordTest, GoldenBytesAndRoundTrip) {
    CKontoHanterare list;
    CKonto konto(1930);
    konto.SetNamn("Företagskonto");
    konto.SetSaldo(accounttest::StoredAmount("-12.5"));
    konto.m_nFgSaldoTaget = 1;
    konto.SetFgSaldo(accounttest::StoredAmount("100"));
    konto.SetRadText("Kassa och bank");
    konto.m_nRadIndex = 4;
    list.AddKonto(konto);
    list.m_bPeriodSaldo = true;
    list.m_nKontoplanTyp = 2;
    // The mappings are entered with 1930 before 1510 but are written in ascending account number,
    // so the bytes do not depend on the order of entry.
    list.GetKopplingar()[1930] = CKontoKoppling{1930, 1930, -1, 7281, 0, 0, 0};
    list.GetKopplingar()[1510] = CKontoKoppling{1510, 1510, 1519, 1, 2, 3, 4};

    const Bytes bytes = Save(list);
    RecordBuilder expected;
    expected.I32(1);
    // Amounts are stored as text with two decimals, so -12.5 becomes "-12.50", and an amount that
    // was never set becomes an empty text.
    expected.I32(1930).Text("Företagskonto").Text("-12.50").Text("").I32(1).Text("100.00").Text("").Text("");
    expected.Text("Kassa och bank").I32(4);
    // After the accounts come the period flag, the mapping option, the chart type and the number
    // of mappings, here 1, 0, 2 and 2. Each mapping is then seven integers.
    expected.I32(1).I32(0).I32(2).I32(2);
    expected.I32(1510).I32(1510).I32(1519).I32(1).I32(2).I32(3).I32(4);
    expected.I32(1930).I32(1930).I32(-1).I32(7281).I32(0).I32(0).I32(0);
    EXPECT_EQ(bytes, expected.bytes);

    CKontoHanterare read;
    ASSERT_TRUE(Load(read, bytes, kSamtrakFileVersion).result);
    EXPECT_TRUE(read.m_bPeriodSaldo);
    EXPECT_FALSE(read.m_bKopplingsOption);
    EXPECT_EQ(read.m_nKontoplanTyp, 2);
    EXPECT_EQ(read.FindKonto(1930)->m_nRadIndex, 4);
    EXPECT_TRUE(read.FindKonto(1930)->GetBudget().IsEmptyState());
    EXPECT_EQ(Save(read), bytes);
}

TEST_F(KontoRecordTest, Version81BuildsTheMappingsFromTheOldFields) {
    RecordBuilder b;
    b.I32(3);
    // Account, name, old SRU codes, amounts, old base account, period
    // amounts, old credit fields, row text, row index.
    b.I32(1930).Text("Bank").I32(11).I32(12).Text("5").Text("").I32(0).Text("").I32(1930).Text("").Text("");
    // The first three numbers are the old credit base account and its two codes. This account's
    // values never reach the mapping, since a second 1930 follows below.
    b.I32(1939).I32(1938).I32(13).Text("Kassa").I32(4);
    b.I32(3010).Text("Försäljning").I32(0).I32(0).Text("").Text("").I32(0).Text("").I32(0).Text("").Text("");
    b.I32(-1).I32(0).I32(0).Text("").I32(-1);
    b.I32(1930).Text("Bank igen").I32(21).I32(22).Text("").Text("").I32(0).Text("").I32(1940).Text("").Text("");
    b.I32(0).I32(0).I32(0).Text("").I32(-1);
    b.I32(1).I32(1).I32(2);  // use period balances, mapping option, chart type

    CKontoHanterare list;
    ASSERT_TRUE(Load(list, b.bytes, 81).result);
    // Loading keeps both accounts numbered 1930, although AddKonto refuses a duplicate. The
    // mappings are keyed by number, so three accounts give two of them.
    EXPECT_EQ(list.GetSize(), 3);
    EXPECT_TRUE(list.m_bPeriodSaldo);
    EXPECT_TRUE(list.m_bKopplingsOption);
    EXPECT_EQ(list.m_nKontoplanTyp, 2);
    ASSERT_EQ(list.GetKopplingar().size(), 2u);
    // The later account of the same number replaces the earlier mapping.
    EXPECT_EQ(*list.FindKoppling(1930), (CKontoKoppling{1930, 1940, 0, 21, 22, 0, 0}));
    // An old base account of 0 gives an entry as well.
    EXPECT_EQ(*list.FindKoppling(3010), (CKontoKoppling{3010, 0, -1, 0, 0, 0, 0}));
    EXPECT_EQ(list.GetAt(0)->m_nOldSru, 11);
    EXPECT_EQ(list.GetAt(0)->m_nOldKreditSru2, 13);

    // Written again: the mappings after the accounts, no old fields.
    CKontoHanterare again;
    const Bytes current = Save(list);
    ASSERT_TRUE(Load(again, current, kSamtrakFileVersion).result);
    EXPECT_EQ(again.GetAt(0)->m_nOldSru, 0);
    EXPECT_EQ(*again.FindKoppling(1930), *list.FindKoppling(1930));
    EXPECT_EQ(Save(again), current);
}

TEST_F(KontoRecordTest, FieldsOfOlderVersions) {
    // Version 40: no flags, no chart type, no row index.
    RecordBuilder v40;
    v40.I32(1).I32(1910).Text("Kassa").I32(0).I32(0).Text("1").Text("").I32(0).Text("").I32(1910).Text("").Text("");
    v40.I32(0).I32(0).I32(0).Text("Kassa och bank");
    CKontoHanterare list;
    // Values are set beforehand so that the test shows Load resetting what the old record does not
    // hold, rather than leaving the list's earlier state in place.
    list.m_bPeriodSaldo = true;
    list.m_nKontoplanTyp = 3;
    ASSERT_TRUE(Load(list, v40.bytes, 40).result);
    EXPECT_FALSE(list.m_bPeriodSaldo);
    EXPECT_EQ(list.m_nKontoplanTyp, 0);
    EXPECT_EQ(list.GetAt(0)->m_nRadIndex, -1);
    EXPECT_EQ(list.GetAt(0)->GetRadText(), "Kassa och bank");

    // Before version 8 there is no account list at all.
    ASSERT_TRUE(Load(list, Bytes{}, 7).result);
    // An empty record of version 7 is a successful read that empties the list, unlike a damaged
    // record, which leaves it alone.
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_TRUE(list.GetKopplingar().empty());
}

TEST_F(KontoRecordTest, DamagedRecordsLeaveTheListAsItWas) {
    CKontoHanterare list;
    list.AddKonto(CKonto(1910));
    list.GetKopplingar()[1910] = CKontoKoppling{1910, 1910, -1, 0, 0, 0, 0};
    const Bytes good = Save(list);
    const Bytes before = good;

    const Bytes cases[] = {
        RecordBuilder().I32(-3).bytes,
        RecordBuilder().I32(1000000).Append(good).bytes,
        // A mapping count the rest of the file cannot hold.
        [&] {
            // The good record ends with a count of 4 bytes and one mapping of 28. Both are cut
            // off, then a count of 2 is written before the single mapping, so 56 bytes are
            // promised and 28 remain.
            Bytes b(good.begin(), good.end() - 4 - 28);
            return RecordBuilder().Append(b).I32(2).Append(Bytes(good.end() - 28, good.end())).bytes;
        }(),
    };
    for (const Bytes& bytes : cases) {
        messages.boxes.clear();
        const ReadResult r = Load(list, bytes, kSamtrakFileVersion);
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.fileOK);
        EXPECT_EQ(messages.boxes.size(), 1u);
        // Comparing the saved bytes covers accounts, flags and mappings at once, so a load that
        // fails halfway must not have changed any of them.
        EXPECT_EQ(Save(list), before);
    }
}

}  // namespace
