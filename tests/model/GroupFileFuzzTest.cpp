// Damaged group data files: every cut-off prefix and a bounded number of
// randomly changed copies of the committed fixture. A file either reads
// whole, leaving the group open, or gives "Felaktig datafil." once and
// leaves the group cleared.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "GroupTestSupport.h"

namespace {

using namespace modeltest;

constexpr int kMutations = 400;
// The magic and the version stay whole: a changed version is a file of
// another program year, with questions of its own.
constexpr size_t kFirstMutableByte = 10;

class GroupFileFuzzTest : public GroupTest {
protected:
    // Reads the bytes without the questions of older program years; true
    // when the file was read.
    bool Check(const Bytes& bytes, const std::string& what) {
        messages.boxes.clear();
        TempFolder::WriteAll(GroupFile(folder), bytes);
        CPReadFile file;
        EXPECT_TRUE(file.Open(GroupFile(folder).c_str(), CFile::modeRead));
        bool cancelled = false;
        const int result = group.ReadFile(file, true, cancelled, false, false, false);
        EXPECT_EQ(GetReadFileVersion(), -1) << what;
        if (result == CSamtrakData::kReadOK) {
            EXPECT_TRUE(messages.boxes.empty()) << what;
            EXPECT_EQ(group.m_bOpen, 1) << what;
            return true;
        }
        EXPECT_EQ(result, CSamtrakData::kReadFailed) << what;
        EXPECT_EQ(messages.boxes.size(), 1u) << what;
        if (!messages.boxes.empty()) {
            EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.") << what;
        }
        EXPECT_EQ(group.m_bOpen, 0) << what;
        EXPECT_EQ(group.m_BolagHanterare.GetSize(), 0) << what;
        EXPECT_EQ(group.m_DocHant.GetSize() + group.m_DocHantFg.GetSize(), 0) << what;
        return false;
    }
};

TEST_F(GroupFileFuzzTest, CutOffAndChangedFilesReadWholeOrFail) {
    const Bytes fixture = TempFolder::ReadAll(std::string(SAMTRAK_TEST_DATA_DIR) + "/group_three_companies.bin");
    ASSERT_FALSE(fixture.empty());
    std::filesystem::create_directories(folder.Native("Koncern/bin"));
    ASSERT_TRUE(Check(fixture, "whole"));
    EXPECT_EQ(group.m_BolagHanterare.GetSize(), 3);

    // Every field of the current version is there: a file cut anywhere
    // fails.
    for (size_t length = 0; length < fixture.size(); ++length) {
        const Bytes cut(fixture.begin(), fixture.begin() + static_cast<long>(length));
        EXPECT_FALSE(Check(cut, "cut at " + std::to_string(length)));
    }

    std::mt19937 random(20250131u);
    std::uniform_int_distribution<size_t> place(kFirstMutableByte, fixture.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> count(1, 4);
    int read = 0;
    for (int i = 0; i < kMutations; ++i) {
        Bytes changed = fixture;
        for (int n = count(random); n > 0; --n) changed[place(random)] = static_cast<unsigned char>(byte(random));
        if (Check(changed, "change " + std::to_string(i))) ++read;
    }
    // Most changes hit texts and amounts that read as other values.
    EXPECT_GT(read, 0);
    EXPECT_LT(read, kMutations);
}

}  // namespace
