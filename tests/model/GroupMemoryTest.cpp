// Closing a group gives back the memory its open took: the process's
// resident memory after a large group was read and closed lies near where
// it was before the read. Nothing of a read (the amounts' arena, the read
// buffers, room the allocator was told to keep) stays for the next one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has it; the compiler's headers do not declare it.
extern "C" void __sanitizer_purge_allocator();
#endif

#include "GeneratedGroup.h"
#include "ModelTestSupport.h"
#include "foundation/files/CacheFile.h"
#include "model/columns/AmountArena.h"

namespace {

// The process's resident memory now (KiB), from /proc/self/statm. Under
// AddressSanitizer its allocator first gives back the freed blocks it holds
// (it keeps them a while, to find uses after a free).
long GroupMemoryResidentKib() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#endif
    long pages = 0;
    long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(statm);
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(GroupMemory, ClosingAGroupGivesBackWhatItsOpenTook) {
    ResetShellServices();
    CScriptedMessageOutput messages;
    TempFolder folder;
    // The benchmarks' group with half of its companies, written by the
    // program; the group that wrote it is gone before the read.
    constexpr int kCompanies = 100;
    std::string path;
    {
        benchgroup::GroupBench bench(folder.Native(), true, kCompanies);
        ASSERT_TRUE(bench.Group().SaveFile());
        path = bench.DataFile();
    }
    modeltest::TestGroup group;
    ASSERT_EQ(GetSamtrakData(), &group);
    ASSERT_TRUE(group.Lock());  // as the shell opens a group

    const size_t chunksBefore = AmountArenaChunkCount();
    const long before = GroupMemoryResidentKib();
    ASSERT_GT(before, 0);
    {
        CPReadFile file;
        ASSERT_TRUE(file.Open(codepage::Utf8ToCp1252(path), CFile::modeRead));
        bool cancelled = false;
        ASSERT_EQ(group.ReadFile(file, false, cancelled, false, false, false), CSamtrakData::kReadOK);
    }
    ASSERT_EQ(group.m_BolagHanterare.GetSize(), kCompanies);
    const long open = GroupMemoryResidentKib();
    EXPECT_GT(AmountArenaChunkCount(), chunksBefore) << "the amounts read are in the arena";
    group.Clear();  // as the program closes a group
    const long closed = GroupMemoryResidentKib();
    EXPECT_EQ(AmountArenaChunkCount(), chunksBefore) << "the arena's chunks went with the amounts";

    // The allocator keeps some of what was freed, in pages that objects
    // made before the open or kept after the close also use: near, not
    // exactly where it was.
    const long took = open - before;
    EXPECT_GT(took, 8192) << "the open took " << took << " KiB";
    EXPECT_LT(closed - before, took / 2) << "before the open " << before << " KiB, open " << open << " KiB, closed "
                                         << closed << " KiB";
    EXPECT_TRUE(messages.boxes.empty());
    ResetShellServices();
}

}  // namespace
