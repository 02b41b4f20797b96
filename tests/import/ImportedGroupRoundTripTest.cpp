// A group in the imported shape of the benchmarks (bench/ImportedGroup.h):
// every company's accounts brought in through the SIE import road from an
// export-shaped file of its own chart of 567 accounts, mapped by the
// program's mapping component and summed into its table. Read and saved
// again it gives the same bytes: a file the program wrote holds nothing a
// read would change. Three companies keep the test short under the
// sanitizers; each holds as many accounts as the benchmarks' companies.
#include <gtest/gtest.h>

#include "ImportedGroup.h"
#include "foundation/files/CacheFile.h"
#include "model/ModelTestSupport.h"

namespace {

class ImportedGroupRoundTripTest : public ::testing::Test {
protected:
    void TearDown() override { ResetShellServices(); }
};

TEST_F(ImportedGroupRoundTripTest, OpenAndSaveWritesTheSameBytes) {
    ResetShellServices();
    constexpr int kCompanies = 3;
    benchgroup::ImportedGroupBench bench(kCompanies);
    ASSERT_TRUE(bench.IsBuilt());
    CSamtrakData& group = bench.Group();
    ASSERT_EQ(GetSamtrakData(), &group);
    // The import filled every company with its whole chart, mapped, and
    // summed it into the company's table, which has every row.
    const int rows = group.m_KolumnHanterare.GetRowCount();
    ASSERT_GT(rows, 100);
    for (int c = 0; c < kCompanies; ++c) {
        SCOPED_TRACE(c);
        CBolag& company = *group.m_BolagHanterare.GetAt(c);
        const CKontoHanterare& accounts = company.m_KontoHanterare;
        EXPECT_EQ(accounts.GetSize(), benchgroup::kImportedAccounts);
        EXPECT_GT(accounts.GetKopplingar().size(), static_cast<size_t>(benchgroup::kImportedAccounts) * 9 / 10);
        auto& closing = company.m_Kolumner.m_SaldoBokslut;
        ASSERT_EQ(closing.GetCount(), rows);
        int filled = 0;
        for (int r = 0; r < rows; ++r)
            if (closing.GetAt(r).IsValid() && closing.GetAt(r).m_Value != 0) ++filled;
        EXPECT_GT(filled, 20);
    }
    ASSERT_TRUE(group.SaveFile());
    const modeltest::Bytes written = TempFolder::ReadAll(bench.DataFile());

    group.Clear();  // the shell closes the group before it opens one
    // and locks it again before it reads: it is written only through the
    // folder its lock holds.
    ASSERT_TRUE(group.Lock());
    CPReadFile file;
    ASSERT_TRUE(file.Open(codepage::Utf8ToCp1252(bench.DataFile()), CFile::modeRead));
    bool cancelled = false;
    ASSERT_EQ(group.ReadFile(file, false, cancelled, false, false, false), CSamtrakData::kReadOK);
    file.Close();
    ASSERT_EQ(group.m_BolagHanterare.GetSize(), kCompanies);
    EXPECT_EQ(group.m_BolagHanterare.GetAt(2)->m_KontoHanterare.GetSize(), benchgroup::kImportedAccounts);
    ASSERT_TRUE(group.SaveFile());
    const modeltest::Bytes saved = TempFolder::ReadAll(bench.DataFile());

    EXPECT_EQ(saved.size(), written.size());
    size_t first = 0;
    while (first < saved.size() && first < written.size() && saved[first] == written[first]) ++first;
    EXPECT_EQ(first, written.size()) << "the bytes differ from offset " << first;
}

}  // namespace
