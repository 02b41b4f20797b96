// The benchmarks' generated group, as the program holds and writes it, is
// read and saved again byte for byte: a file of the current version that
// the program wrote holds nothing a read would change. The group is the
// benchmarks' in every part but the number of companies (ten of its 200,
// so that the test stays short under the sanitizers).
#include <gtest/gtest.h>

#include "GeneratedGroup.h"
#include "ModelTestSupport.h"
#include "foundation/files/CacheFile.h"

namespace {

using namespace modeltest;

class GeneratedGroupRoundTripTest : public ::testing::Test {
protected:
    void TearDown() override { ResetShellServices(); }
    CScriptedMessageOutput messages;
};

TEST_F(GeneratedGroupRoundTripTest, OpenAndSaveWritesTheSameBytes) {
    ResetShellServices();
    constexpr int kCompanies = 10;
    benchgroup::GroupBench bench(std::string(), true, kCompanies);
    CSamtrakData& group = bench.Group();
    ASSERT_EQ(GetSamtrakData(), &group);
    ASSERT_TRUE(group.SaveFile());
    const Bytes written = TempFolder::ReadAll(bench.DataFile());

    group.Clear();  // the shell closes the group before it opens one
    ASSERT_TRUE(group.Lock());  // and locks it before it reads
    CPReadFile file;
    ASSERT_TRUE(file.Open(codepage::Utf8ToCp1252(bench.DataFile()), CFile::modeRead));
    bool cancelled = false;
    ASSERT_EQ(group.ReadFile(file, false, cancelled, false, false, false), CSamtrakData::kReadOK);
    file.Close();
    EXPECT_EQ(group.m_BolagHanterare.GetSize(), kCompanies);
    ASSERT_TRUE(group.SaveFile());
    const Bytes saved = TempFolder::ReadAll(bench.DataFile());

    EXPECT_EQ(saved.size(), written.size());
    size_t first = 0;
    while (first < saved.size() && first < written.size() && saved[first] == written[first]) ++first;
    EXPECT_EQ(first, written.size()) << "the bytes differ from offset " << first;
    EXPECT_TRUE(messages.boxes.empty());
}

}  // namespace
