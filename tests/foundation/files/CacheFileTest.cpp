#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <vector>

#include "TempFolder.h"
#include "foundation/files/CacheFile.h"

namespace {

std::vector<unsigned char> Pattern(size_t n, unsigned seed = 0) {
    std::vector<unsigned char> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>((i * 7 + seed) % 251);
    return bytes;
}

uintmax_t SizeOnDisk(const std::string& path) { return std::filesystem::file_size(path); }

// Overwrites bytes of a file behind the back of an open reader.
void Patch(const std::string& path, size_t offset, const std::vector<unsigned char>& bytes) {
    CFile other;
    ASSERT_TRUE(other.Open(path.c_str(), CFile::modeReadWrite));
    other.Seek(static_cast<int64_t>(offset), CFile::begin);
    other.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
}

class CacheFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    const std::string path = folder.File("cache.bin");
    static constexpr unsigned kCreate = CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary;
    // Read blocks of this size meet many block ends in small files.
    static constexpr unsigned kSmallBlock = 10000;
};

}  // namespace

TEST_F(CacheFileTest, ErrorFlagUntilASuccessfulOpen) {
    CPCacheFile file;
    EXPECT_FALSE(file.IsOK());
    EXPECT_EQ(file.GetVersion(), -1);
    EXPECT_EQ(file.GetMode(), CPCacheFile::kModeNone);
    EXPECT_FALSE(file.Open(folder.File("missing/x").c_str(), CFile::modeRead));
    EXPECT_FALSE(file.IsOK());
    ASSERT_TRUE(file.Open(path.c_str(), kCreate));
    EXPECT_TRUE(file.IsOK());
    file.SetVersion(27);
    EXPECT_EQ(file.GetVersion(), 27);
}

TEST_F(CacheFileTest, SmallWritesStayInMemoryUntilTheBlockIsFull) {
    CPWriteFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kCreate));
    file.SetWriteMode();
    const std::vector<unsigned char> bytes = Pattern(10000);
    for (int i = 0; i < 9999; ++i) file.Write(&bytes[i], 1);
    EXPECT_EQ(SizeOnDisk(path), 0u);
    EXPECT_EQ(file.GetPosition(), 9999u);
    EXPECT_EQ(file.GetLength(), 9999u);  // pending bytes beyond the end count
    file.Write(&bytes[9999], 1);         // first writes the 9999 pending bytes
    EXPECT_EQ(SizeOnDisk(path), 9999u);
    EXPECT_EQ(file.GetLength(), 10000u);
    file.Close();
    EXPECT_TRUE(file.IsOK());
    EXPECT_EQ(TempFolder::ReadAll(path), bytes);
}

TEST_F(CacheFileTest, LargeWritesBypassTheBlockInCallOrder) {
    CPWriteFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kCreate));
    file.SetWriteMode();
    const std::vector<unsigned char> head = Pattern(300, 1);
    const std::vector<unsigned char> big = Pattern(10000, 2);
    file.Write(head.data(), 300);
    file.Write(big.data(), 10000);
    EXPECT_EQ(SizeOnDisk(path), 10300u);
    file.Write("z", 1);
    file.Close();
    std::vector<unsigned char> expected = head;
    expected.insert(expected.end(), big.begin(), big.end());
    expected.push_back('z');
    EXPECT_EQ(TempFolder::ReadAll(path), expected);
}

TEST_F(CacheFileTest, BufferedReadingBlockByBlock) {
    const std::vector<unsigned char> bytes = Pattern(40000);
    TempFolder::WriteAll(path, bytes);
    CPReadFile file(kSmallBlock);
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    file.SetReadMode();
    std::vector<unsigned char> got(25000);
    EXPECT_EQ(file.Read(got.data(), 25000), 25000u);
    EXPECT_TRUE(std::equal(got.begin(), got.end(), bytes.begin()));
    EXPECT_EQ(file.CFile::GetPosition(), 30000u);  // three blocks read
    EXPECT_EQ(file.GetPosition(), 25000u);
    EXPECT_EQ(file.Read(got.data(), 25000), 15000u);  // the rest
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + 15000, bytes.begin() + 25000));
    EXPECT_EQ(file.Read(got.data(), 10), 0u);
    EXPECT_TRUE(file.IsOK());  // the end of the file is no error
}

// Each block's start is worked out from the block before it, not asked of
// the system: wherever reading began, every later block must still know
// where it lies, or positions and seeks inside it go wrong.
TEST_F(CacheFileTest, EveryBlockKnowsWhereItLiesWhereverReadingBegan) {
    const std::vector<unsigned char> bytes = Pattern(45000);
    TempFolder::WriteAll(path, bytes);
    for (const uint64_t first : {uint64_t{0}, uint64_t{100}, uint64_t{9999}, uint64_t{10000}}) {
        CPReadFile file(kSmallBlock);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        file.SetReadMode();
        ASSERT_EQ(file.Seek(static_cast<int64_t>(first), CFile::begin), first);
        std::vector<unsigned char> got(3333);
        uint64_t at = first;
        while (at < bytes.size()) {
            const unsigned n = file.Read(got.data(), 3333);
            ASSERT_EQ(n, std::min<uint64_t>(3333, bytes.size() - at)) << first << " " << at;
            ASSERT_TRUE(std::equal(got.begin(), got.begin() + n, bytes.begin() + static_cast<long>(at)));
            at += n;
            ASSERT_EQ(file.GetPosition(), at) << first;
            // One byte back lies in the block just read: no file access.
            unsigned char last = 0;
            ASSERT_EQ(file.Seek(-1, CFile::current), at - 1) << first;
            ASSERT_EQ(file.Read(&last, 1), 1u);
            EXPECT_EQ(last, bytes[at - 1]) << first << " " << at;
        }
        // Past the end, a seek back from the end finds the right bytes.
        EXPECT_EQ(file.Read(got.data(), 1), 0u);
        EXPECT_EQ(file.Seek(-10001, CFile::end), bytes.size() - 10001);
        ASSERT_EQ(file.Read(got.data(), 3), 3u);
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + 3, bytes.end() - 10001)) << first;
        EXPECT_TRUE(file.IsOK());
    }
}

TEST_F(CacheFileTest, SeeksInsideTheReadBlockDoNotTouchTheFile) {
    const std::vector<unsigned char> bytes = Pattern(30000);
    TempFolder::WriteAll(path, bytes);
    CPReadFile file(kSmallBlock);
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    file.SetReadMode();
    unsigned char got[4];
    file.Seek(100, CFile::begin);
    ASSERT_EQ(file.Read(got, 4), 4u);  // reads the block 100..10099
    Patch(path, 0, std::vector<unsigned char>(20000, 0xEE));

    EXPECT_EQ(file.Seek(-4, CFile::current), 100u);
    ASSERT_EQ(file.Read(got, 4), 4u);
    EXPECT_EQ(got[0], bytes[100]);  // from the block, not from the changed file
    EXPECT_EQ(file.Seek(10099, CFile::begin), 10099u);
    ASSERT_EQ(file.Read(got, 1), 1u);
    EXPECT_EQ(got[0], bytes[10099]);
    EXPECT_EQ(file.Seek(10100, CFile::begin), 10100u);  // just past the block
    ASSERT_EQ(file.Read(got, 1), 1u);
    EXPECT_EQ(got[0], 0xEE);
}

TEST_F(CacheFileTest, SeeksFromTheEndInEveryMode) {
    TempFolder::WriteAll(path, Pattern(500));
    for (int mode : {CPCacheFile::kModeNone, CPCacheFile::kModeRead, CPCacheFile::kModeWrite}) {
        CPCacheFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeReadWrite));
        file.SetMode(mode);
        unsigned char b;
        if (mode == CPCacheFile::kModeRead) file.Read(&b, 1);  // a block is held
        EXPECT_EQ(file.Seek(-2, CFile::end), 498u) << mode;
        EXPECT_EQ(file.Seek(0, CFile::end), 500u) << mode;
        EXPECT_EQ(file.GetPosition(), 500u) << mode;
    }
}

TEST_F(CacheFileTest, AnUnknownSeekOriginInBufferedReadingSetsTheFlag) {
    TempFolder::WriteAll(path, Pattern(50));
    CPReadFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    file.SetReadMode();
    unsigned char b;
    file.Read(&b, 1);
    EXPECT_EQ(file.Seek(3, 9), CFile::kBadPosition);
    EXPECT_FALSE(file.IsOK());
}

TEST_F(CacheFileTest, AbortDropsPendingBytesAndReopeningKeepsWriteMode) {
    CPWriteFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kCreate));
    file.SetWriteMode();
    file.Write("lost", 4);
    file.Abort();
    EXPECT_EQ(SizeOnDisk(path), 0u);

    ASSERT_TRUE(file.Open(path.c_str(), kCreate));
    file.Write("kept", 4);
    file.Close();
    EXPECT_EQ(file.GetMode(), CPCacheFile::kModeWrite);
    const std::string second = folder.File("second.bin");
    ASSERT_TRUE(file.Open(second.c_str(), kCreate));
    EXPECT_EQ(file.GetMode(), CPCacheFile::kModeWrite);
    EXPECT_EQ(file.GetPosition(), 0u);  // no pending bytes from before
    file.Write("new", 3);
    file.Close();
    EXPECT_EQ(TempFolder::ReadAll(path), (std::vector<unsigned char>{'k', 'e', 'p', 't'}));
    EXPECT_EQ(TempFolder::ReadAll(second), (std::vector<unsigned char>{'n', 'e', 'w'}));
}

TEST_F(CacheFileTest, DestructionWritesPendingBytes) {
    {
        CPWriteFile file;
        ASSERT_TRUE(file.Open(path.c_str(), kCreate));
        file.SetWriteMode();
        file.Write("tail", 4);
    }
    EXPECT_EQ(TempFolder::ReadAll(path), (std::vector<unsigned char>{'t', 'a', 'i', 'l'}));
}

TEST_F(CacheFileTest, LeavingReadModeWritesWhereTheReaderStopped) {
    TempFolder::WriteAll(path, Pattern(100));
    CPCacheFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeReadWrite));
    file.SetReadMode();
    unsigned char got[10];
    ASSERT_EQ(file.Read(got, 10), 10u);
    file.SetWriteMode();
    EXPECT_EQ(file.GetPosition(), 10u);
    file.Write("XY", 2);
    file.Close();
    std::vector<unsigned char> expected = Pattern(100);
    expected[10] = 'X';
    expected[11] = 'Y';
    EXPECT_EQ(TempFolder::ReadAll(path), expected);
}

TEST_F(CacheFileTest, WriteInReadModeAndDiscardSeekBack) {
    TempFolder::WriteAll(path, Pattern(100));
    CPCacheFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeReadWrite));
    file.SetReadMode();
    unsigned char got[5];
    ASSERT_EQ(file.Read(got, 5), 5u);
    file.Write("W", 1);  // in read mode: straight to the file at the logical position
    EXPECT_EQ(file.GetPosition(), 6u);
    ASSERT_EQ(file.Read(got, 2), 2u);
    EXPECT_EQ(got[0], Pattern(100)[6]);
    file.DiscardReadBuffer();
    EXPECT_EQ(file.GetPosition(), 8u);
    ASSERT_EQ(file.Read(got, 1), 1u);
    EXPECT_EQ(got[0], Pattern(100)[8]);
    file.Close();
    EXPECT_EQ(TempFolder::ReadAll(path)[5], 'W');
    EXPECT_TRUE(file.IsOK());
}

TEST_F(CacheFileTest, ReadingInWriteModeKeepsThePositionRight) {
    TempFolder::WriteAll(path, Pattern(100));
    CPCacheFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeReadWrite));
    file.SetWriteMode();
    file.Write("ab", 2);
    unsigned char got[3];
    ASSERT_EQ(file.Read(got, 3), 3u);
    EXPECT_EQ(got[0], Pattern(100)[2]);
    EXPECT_EQ(file.GetPosition(), 5u);
    file.Write("c", 1);
    file.Close();
    const std::vector<unsigned char> on = TempFolder::ReadAll(path);
    EXPECT_EQ(on[0], 'a');
    EXPECT_EQ(on[5], 'c');
}

TEST_F(CacheFileTest, MisuseSetsTheFlag) {
    CPCacheFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kCreate));
    EXPECT_EQ(file.FillBuffer(), 0);
    EXPECT_FALSE(file.IsOK());

    file.Close();
    ASSERT_TRUE(file.Open(path.c_str(), kCreate));
    EXPECT_TRUE(file.IsOK());
    EXPECT_EQ(file.FlushBuffer(), 0);  // not in write mode
    EXPECT_FALSE(file.IsOK());

    CPCacheFile writer;
    ASSERT_TRUE(writer.Open(folder.File("w.bin").c_str(), kCreate));
    writer.SetWriteMode();
    writer.Write("x", 1);
    EXPECT_EQ(writer.WriteThrough("y", 1), 0);  // would overtake the pending byte
    EXPECT_FALSE(writer.IsOK());
}

TEST_F(CacheFileTest, AFailingDiskSetsTheFlagAndRaises) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    CPWriteFile file;
    ASSERT_TRUE(file.Open("/dev/full", CFile::modeWrite));
    file.SetWriteMode();
    file.Write("abc", 3);
    EXPECT_TRUE(file.IsOK());
    EXPECT_THROW(file.Close(), CFileException);
    EXPECT_FALSE(file.IsOK());

    CPWriteFile direct;
    ASSERT_TRUE(direct.Open("/dev/full", CFile::modeWrite));
    EXPECT_THROW(direct.Write("abc", 3), CFileException);
    EXPECT_FALSE(direct.IsOK());
}

TEST_F(CacheFileTest, SetModeWhileClosedAndUnbufferedModeNone) {
    CPCacheFile file;
    file.SetWriteMode();
    EXPECT_EQ(file.GetMode(), CPCacheFile::kModeWrite);
    ASSERT_TRUE(file.Open(path.c_str(), kCreate));
    file.SetMode(CPCacheFile::kModeNone);
    file.Write("abc", 3);
    EXPECT_EQ(SizeOnDisk(path), 3u);  // straight to the file
    file.Seek(1, CFile::begin);
    char c = 0;
    EXPECT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'b');
}

namespace {

// A file of n bytes as the writer writes it: a pattern in pieces of
// several sizes, so that small writes, flushes and large writes all make
// it.
std::vector<unsigned char> WriteCacheFilePattern(const std::string& path, size_t n) {
    const std::vector<unsigned char> bytes = Pattern(n, 3);
    CPWriteFile file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    file.SetWriteMode();
    const size_t pieces[] = {1, 7, 4093, 10000, 31};
    size_t at = 0;
    for (size_t i = 0; at < n; ++i) {
        const size_t take = std::min(pieces[i % 5], n - at);
        file.Write(bytes.data() + at, static_cast<unsigned>(take));
        at += take;
    }
    file.Close();
    EXPECT_TRUE(file.IsOK());
    return bytes;
}

// Where each block of a sequential read from begin ends: every block
// kReadBlockSize bytes, the last one up to the file's end.
std::vector<uint64_t> CacheFileBlockEnds(uint64_t begin, uint64_t length) {
    std::vector<uint64_t> ends;
    for (uint64_t at = begin; at < length;) {
        at = std::min(at + CPCacheFile::kReadBlockSize, length);
        ends.push_back(at);
    }
    return ends;
}

// The read system calls the process has made: its "syscr" in /proc/self/io,
// read with one such call; -1 where the kernel does not count them.
long CacheFileReadCalls() {
    const int fd = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[1024];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return -1;
    text[got] = '\0';
    const char* at = std::strstr(text, "syscr:");
    return at ? std::strtol(at + 6, nullptr, 10) : -1;
}

}  // namespace

// A sequential read asks the system for blocks of kReadBlockSize bytes
// from the first read on, and reads, positions and seeks inside a block are
// as with any block: the file stands at the block's end, a step back stays
// in the block, a read across the edge goes on in the next one. Files that
// end inside a block, exactly at an edge, and inside the first block.
TEST_F(CacheFileTest, ReadBlocksOfOneSizeAlongASequentialRead) {
    const size_t lengths[] = {1500000, 2 * size_t{CPCacheFile::kReadBlockSize}, 590000, 49999};
    for (const size_t length : lengths) {
        const std::vector<unsigned char> bytes = WriteCacheFilePattern(path, length);
        const std::vector<uint64_t> ends = CacheFileBlockEnds(0, length);
        CPReadFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        file.SetReadMode();
        std::vector<unsigned char> got(70000);
        const unsigned sizes[] = {1, 3333, 65536, 10000, 7};
        uint64_t at = 0;
        for (size_t k = 0; k < ends.size(); ++k) {
            const uint64_t end = ends[k];
            for (size_t i = 0; at + 3 < end; ++i) {
                const auto n = static_cast<unsigned>(std::min<uint64_t>(sizes[i % 5], end - 3 - at));
                ASSERT_EQ(file.Read(got.data(), n), n);
                ASSERT_TRUE(std::equal(got.begin(), got.begin() + n, bytes.begin() + static_cast<long>(at))) << at;
                at += n;
                ASSERT_EQ(file.GetPosition(), at);
                ASSERT_EQ(file.CFile::GetPosition(), end) << length << ": block " << k;
            }
            ASSERT_EQ(file.Seek(-1, CFile::current), at - 1);
            ASSERT_EQ(file.CFile::GetPosition(), end) << "a step back inside the block";
            ASSERT_EQ(file.Read(got.data(), 1), 1u);
            ASSERT_EQ(got[0], bytes[at - 1]);
            // Across the edge: three bytes here, three from the next block
            // (or the end of the file).
            const auto across = static_cast<unsigned>(std::min<uint64_t>(6, length - at));
            ASSERT_EQ(file.Read(got.data(), 6), across);
            ASSERT_TRUE(std::equal(got.begin(), got.begin() + across, bytes.begin() + static_cast<long>(at)));
            at += across;
            ASSERT_EQ(file.GetPosition(), at);
            if (k + 1 < ends.size()) {
                ASSERT_EQ(file.CFile::GetPosition(), ends[k + 1]) << length << ": block " << k + 1;
            }
        }
        EXPECT_EQ(at, length);
        EXPECT_EQ(file.Read(got.data(), 10), 0u);
        EXPECT_TRUE(file.IsOK()) << length;
    }
}

// Seeks from a block: inside it (its first and its last byte) they touch
// no file; just past its end, behind its start or from the file's end they
// read the file as it is now, in blocks of the same size from there.
TEST_F(CacheFileTest, SeeksOutOfTheBlockReadTheFileAgain) {
    constexpr size_t kLength = 1100000;
    const std::vector<unsigned char> bytes = WriteCacheFilePattern(path, kLength);
    const std::vector<uint64_t> ends = CacheFileBlockEnds(0, kLength);
    const uint64_t blockStart = ends[0];  // the second block
    const uint64_t blockEnd = ends[1];
    ASSERT_EQ(blockEnd - blockStart, CPCacheFile::kReadBlockSize);
    CPReadFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    file.SetReadMode();
    std::vector<unsigned char> got(blockStart + 5);
    ASSERT_EQ(file.Read(got.data(), static_cast<unsigned>(blockStart + 5)), blockStart + 5);
    ASSERT_EQ(file.CFile::GetPosition(), blockEnd);
    // The file changes behind the reader: 40000 bytes on each side of the
    // block's end.
    const uint64_t changedFrom = blockEnd - 40000;
    Patch(path, changedFrom, std::vector<unsigned char>(80000, 0xEE));

    unsigned char b = 0;
    for (const uint64_t inside : {blockStart, blockEnd - 1, changedFrom}) {
        ASSERT_EQ(file.Seek(static_cast<int64_t>(inside), CFile::begin), inside);
        ASSERT_EQ(file.Read(&b, 1), 1u);
        EXPECT_EQ(b, bytes[inside]) << inside << ": from the block";
    }
    EXPECT_EQ(file.CFile::GetPosition(), blockEnd);
    // Just past the block: the file as it is now, in a whole block.
    ASSERT_EQ(file.Seek(static_cast<int64_t>(blockEnd), CFile::begin), blockEnd);
    ASSERT_EQ(file.Read(&b, 1), 1u);
    EXPECT_EQ(b, 0xEE);
    EXPECT_EQ(file.CFile::GetPosition(), blockEnd + CPCacheFile::kReadBlockSize);
    // Reading on from there goes block by block from the new start.
    const std::vector<uint64_t> again = CacheFileBlockEnds(blockEnd, kLength);
    ASSERT_GE(again.size(), 3u);
    std::vector<unsigned char> rest(kLength - blockEnd - 1);
    uint64_t at = blockEnd + 1;
    for (size_t k = 1; k < again.size(); ++k) {
        const auto n = static_cast<unsigned>(again[k - 1] + 1 - at);  // one byte into block k
        ASSERT_EQ(file.Read(rest.data(), n), n);
        at += n;
        ASSERT_EQ(file.CFile::GetPosition(), again[k]) << k;
    }
    // Behind the block that is held now, from the current position: the
    // changed bytes, and the unchanged ones after them.
    const int64_t back = static_cast<int64_t>(changedFrom) - static_cast<int64_t>(file.GetPosition());
    ASSERT_EQ(file.Seek(back, CFile::current), changedFrom);
    std::vector<unsigned char> seen(80002);
    ASSERT_EQ(file.Read(seen.data(), 80002), 80002u);
    EXPECT_TRUE(std::all_of(seen.begin(), seen.begin() + 80000, [](unsigned char c) { return c == 0xEE; }));
    EXPECT_EQ(seen[80000], bytes[changedFrom + 80000]);
    EXPECT_EQ(seen[80001], bytes[changedFrom + 80001]);
    // From the end of the file.
    ASSERT_EQ(file.Seek(-3, CFile::end), kLength - 3);
    unsigned char tail[4] = {};
    ASSERT_EQ(file.Read(tail, 4), 3u);
    EXPECT_TRUE(std::equal(tail, tail + 3, bytes.end() - 3));
    EXPECT_TRUE(file.IsOK());
}

// Leaving a block with bytes unread: the position stays where the reader
// stopped, and what comes next (a read after the drop, a write in write
// mode) happens there.
TEST_F(CacheFileTest, LeavingTheBlockKeepsThePosition) {
    constexpr size_t kLength = 1000000;
    for (const bool write : {false, true}) {
        std::vector<unsigned char> bytes = WriteCacheFilePattern(path, kLength);
        const uint64_t stop = CacheFileBlockEnds(0, kLength)[1] - 1234;  // inside the second block
        CPCacheFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeReadWrite));
        file.SetReadMode();
        std::vector<unsigned char> got(stop);
        ASSERT_EQ(file.Read(got.data(), static_cast<unsigned>(stop)), stop);
        if (write) {
            file.SetWriteMode();
            EXPECT_EQ(file.GetPosition(), stop);
            file.Write("XY", 2);
            file.Close();
            bytes[stop] = 'X';
            bytes[stop + 1] = 'Y';
            EXPECT_EQ(TempFolder::ReadAll(path), bytes);
        } else {
            file.DiscardReadBuffer();
            EXPECT_EQ(file.GetPosition(), stop);
            EXPECT_EQ(file.CFile::GetPosition(), stop);
            unsigned char b[2] = {};
            ASSERT_EQ(file.Read(b, 2), 2u);
            EXPECT_EQ(b[0], bytes[stop]);
            EXPECT_EQ(b[1], bytes[stop + 1]);
            EXPECT_EQ(file.CFile::GetPosition(), stop + CPCacheFile::kReadBlockSize);  // a whole block again
        }
        EXPECT_TRUE(file.IsOK());
    }
}

// A group's data file read as the group's reader reads it (small values,
// then past its end) takes one read system call per block of
// kReadBlockSize bytes, whatever the values' sizes: none for the values
// inside a block. A block cut short by the end of the file asks once more
// and finds the end, and the read past the end finds it again.
TEST_F(CacheFileTest, ASequentialReadTakesOneSystemCallPerBlock) {
    if (CacheFileReadCalls() < 0) GTEST_SKIP() << "the kernel counts no read calls";
    for (const size_t length : {size_t{3000000}, size_t{CPCacheFile::kReadBlockSize}, size_t{1000}}) {
        SCOPED_TRACE(length);
        const std::vector<unsigned char> bytes = WriteCacheFilePattern(path, length);
        CPReadFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        file.SetReadMode();
        // A count taken twice in a row: what counting itself adds.
        const long counting = CacheFileReadCalls();
        const long start = CacheFileReadCalls();
        size_t at = 0;
        unsigned char got[7];
        for (size_t i = 0; at < length; ++i) {
            const unsigned n = static_cast<unsigned>(std::min<size_t>(1 + i % 7, length - at));
            ASSERT_EQ(file.Read(got, n), n);
            ASSERT_EQ(got[n - 1], bytes[at + n - 1]);
            at += n;
        }
        EXPECT_EQ(file.Read(got, 1), 0u);
        const long calls = CacheFileReadCalls() - start - (start - counting);
        const long blocks = static_cast<long>((length + CPCacheFile::kReadBlockSize - 1) / CPCacheFile::kReadBlockSize);
        const long findingTheEnd = length % CPCacheFile::kReadBlockSize != 0 ? 2 : 1;
        EXPECT_EQ(calls, blocks + findingTheEnd);
        EXPECT_TRUE(file.IsOK());
    }
}

// A seek out of the read block that the file refuses (a position before
// its start, from any origin) leaves the reader where it stood: the block
// is kept, the position is the one before the seek, and the next read goes
// on with the byte after the last one read. The failure is raised and
// flagged.
TEST_F(CacheFileTest, ASeekThatFailsLeavesTheReaderWhereItStood) {
    const std::vector<unsigned char> bytes = Pattern(5000, 3);
    TempFolder::WriteAll(path, bytes);
    struct Case {
        const char* name;
        int64_t offset;
        unsigned from;
    } cases[] = {
        {"before the start, from the start", -1, CFile::begin},
        {"before the start, from here", -101, CFile::current},
        {"before the start, from the end", -5001, CFile::end},
        // Past the largest position: the sum itself would not fit.
        {"the largest offset, from here", INT64_MAX, CFile::current},
        {"one past the largest position, from here", INT64_MAX - 99, CFile::current},
        {"the largest offset, from the end", INT64_MAX, CFile::end},
        {"one past the largest position, from the end", INT64_MAX - 4999, CFile::end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPReadFile file(256);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        file.SetReadMode();
        std::vector<unsigned char> got(100);
        ASSERT_EQ(file.Read(got.data(), 100), 100u);
        ASSERT_EQ(file.CFile::GetPosition(), 256u);  // the file stands at the block's end
        EXPECT_THROW(file.Seek(c.offset, c.from), CFileException);
        EXPECT_FALSE(file.IsOK());
        EXPECT_EQ(file.GetPosition(), 100u);
        unsigned char next[300];
        ASSERT_EQ(file.Read(next, sizeof next), sizeof next);
        EXPECT_TRUE(std::equal(next, next + sizeof next, bytes.begin() + 100));
        EXPECT_EQ(file.GetPosition(), 400u);
    }
}

// The largest offsets that still add up to a position go to the file,
// which answers as it answers a seek to that position from the start.
TEST_F(CacheFileTest, TheLargestPositionFromAnyOriginIsAskedOfTheFile) {
    TempFolder::WriteAll(path, Pattern(5000, 3));
    CFile plain;
    ASSERT_TRUE(plain.Open(path.c_str(), CFile::modeRead));
    bool fileTakesIt = true;
    try {
        EXPECT_EQ(plain.Seek(INT64_MAX, CFile::begin), static_cast<uint64_t>(INT64_MAX));
    } catch (const CFileException&) {
        fileTakesIt = false;
    }
    struct LargestSeek {
        const char* name;
        int64_t offset;
        unsigned from;
    } cases[] = {
        {"from the start", INT64_MAX, CFile::begin},
        {"from here", INT64_MAX - 100, CFile::current},
        {"from the end", INT64_MAX - 5000, CFile::end},
    };
    for (const LargestSeek& c : cases) {
        SCOPED_TRACE(c.name);
        CPReadFile file(256);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        file.SetReadMode();
        unsigned char got[100];
        ASSERT_EQ(file.Read(got, 100), 100u);
        if (fileTakesIt) {
            EXPECT_EQ(file.Seek(c.offset, c.from), static_cast<uint64_t>(INT64_MAX));
            EXPECT_EQ(file.Read(got, 1), 0u);
        } else {
            EXPECT_THROW(file.Seek(c.offset, c.from), CFileException);
            EXPECT_EQ(file.GetPosition(), 100u);
        }
    }
}
