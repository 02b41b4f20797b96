// The launch-data block of the group data file: its bytes, the gates of the
// older versions and the copy that clearing the group restores.
#include <gtest/gtest.h>

#include <string>

#include "GroupFileBuilder.h"
#include "GroupTestSupport.h"
#include "model/company/BolagHanterare.h"

namespace {

using namespace modeltest;

// Checks the launch-data block of the group data file from both sides: bytes built by hand are
// loaded and the members compared, and filled objects are saved and their bytes compared or loaded
// again. Load() runs a block through a file of a chosen version and returns both the answer of
// CKHAppData::Load and the state of the file. Damaged blocks must leave the object as it was.
class KHAppDataBlockTest : public GroupTest {
protected:
    ReadResult Load(CKHAppData& data, const Bytes& bytes, int version) {
        return ReadRecord(folder, bytes, version, [&](CPCacheFile& f) { return data.Load(f); });
    }
    // A member, so that it is in force for the whole test; texts such as "1,50" and "2,25" depend
    // on it.
    SwedishSeparators separators;
};

TEST_F(KHAppDataBlockTest, TheEmptyBlock) {
    const CKHAppData empty;
    RecordBuilder expected;
    // 31 texts, 8 board texts and the group name make 40; the two names and the count of the
    // subsidiary list follow, then the count of user values.
    for (int i = 0; i < 31 + 8 + 1; ++i) expected.Text("");
    expected.Text("").Text("").I32(0);  // no subsidiaries
    expected.I32(0);                    // no user values
    EXPECT_EQ(WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(empty.Save(f)); }), expected.bytes);
}

TEST_F(KHAppDataBlockTest, TheBlockOfEachVersion) {
    struct Case {
        int version;
        const char* postcode;
        const char* town;
        const char* boardTown;
        const char* members;
        const char* employeeRep;
        size_t userValues;
    };
    // Neighbouring versions stand on either side of a gate: 104 and 103 for the employee
    // representative, 103 and 100 for the postcode and town, 100 and 98 for the user values, 98
    // and 93 for the board's town and members.
    const Case cases[] = {
        {kSamtrakFileVersion, "222 22", "Malmö", "Lund", "Bo, Cia", "Dan", 2},
        {104, "222 22", "Malmö", "Lund", "Bo, Cia", "Dan", 2},
        {103, "222 22", "Malmö", "Lund", "Bo, Cia", "", 2},
        {100, "123 45", "Lund", "Lund", "Bo, Cia", "", 2},  // postcode and town from the post address
        {98, "123 45", "Lund", "Lund", "Bo, Cia", "", 0},
        {93, "123 45", "Lund", "", "", "", 0},
        {32, "123 45", "Lund", "", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        RecordBuilder b;
        StoredLaunchData stored;
        stored.userValues = 2;
        BuildLaunchData(b, c.version, stored);
        CKHAppData data;
        data.m_board.employeeRep = "";
        const ReadResult r = Load(data, b.bytes, c.version);
        ASSERT_TRUE(r.result);
        EXPECT_TRUE(r.fileOK);
        EXPECT_EQ(data.m_customerNo, "K-55");
        EXPECT_EQ(data.m_postcode, c.postcode);
        EXPECT_EQ(data.m_town, c.town);
        EXPECT_EQ(data.m_boardTown, c.boardTown);
        EXPECT_EQ(data.m_board.members, c.members);
        EXPECT_EQ(data.m_board.employeeRep, c.employeeRep);
        EXPECT_EQ(data.m_board.md, "Anna");
        EXPECT_EQ(data.m_groupName, "Koncernen");
        EXPECT_EQ(data.m_userValues.size(), c.userValues);
        // Numbers held as text carry the library's decimal character.
        EXPECT_EQ(data.m_nominalA, "1,50");
    }
}

TEST_F(KHAppDataBlockTest, RoundTripAndCopy) {
    CKHAppData data;
    data.m_customerNo = "K-1";
    data.m_nominalA = "2,25";
    data.m_menPrev = "3,5";
    data.m_board.deputyAuditor = "Per";
    data.m_userValues = {{"A", "1"}, {"B", "2"}};
    auto subsidiary = std::make_unique<CBolag>();
    subsidiary->m_strNamn = "Dotter AB";
    data.m_subsidiaries.Add(std::move(subsidiary));
    const Bytes bytes = WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(data.Save(f)); });
    // The block holds "." whatever the decimal character.
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("2.25"), std::string::npos);

    CKHAppData read;
    ASSERT_TRUE(Load(read, bytes, kSamtrakFileVersion).result);
    EXPECT_EQ(read.m_nominalA, "2,25");
    EXPECT_EQ(read.m_subsidiaries.GetSize(), 1);
    // Saving what was read and comparing the bytes also covers the members not checked by name.
    EXPECT_EQ(WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(read.Save(f)); }), bytes);

    CKHAppData copy;
    // A new object has 1 here. With 0 set first, the 1 found below must come from CopyFrom.
    copy.m_bReadWrite = 0;
    copy.CopyFrom(data);
    EXPECT_EQ(copy.m_board.deputyAuditor, "Per");
    EXPECT_EQ(copy.m_userValues, data.m_userValues);
    EXPECT_EQ(copy.m_subsidiaries.GetSize(), 1);
    EXPECT_EQ(copy.m_bReadWrite, 1);
}

TEST_F(KHAppDataBlockTest, DamagedBlocksChangeNothing) {
    RecordBuilder whole;
    BuildLaunchData(whole, kSamtrakFileVersion);
    Bytes tooMany = whole.bytes;
    // Claims far more pairs than the one stored, so the reader runs out of file.
    tooMany[tooMany.size() - 4 - 8 - 9] = 0x7F;  // the count of the one pair of user values
    const Bytes cut(whole.bytes.begin(), whole.bytes.end() - 2);
    for (const Bytes& bytes : {tooMany, cut}) {
        messages.boxes.clear();
        CKHAppData data;
        // Must survive the failed load, even though the customer number comes early in the block
        // and the damage sits at its end.
        data.m_customerNo = "Kvar";
        const ReadResult r = Load(data, bytes, kSamtrakFileVersion);
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.fileOK);
        EXPECT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(data.m_customerNo, "Kvar");
    }
}

}  // namespace
