#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "foundation/files/CacheFile.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class TypedStreamTest : public ::testing::TestWithParam<int> {
protected:
    TempFolder folder;
    const std::string path = folder.File("stream.bin");

    // Writes through a CPWriteFile in the mode of the test's parameter and
    // returns the bytes of the file.
    Bytes Written(const std::function<void(CPWriteFile&)>& write, bool* ok = nullptr) {
        CPWriteFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        file.SetMode(GetParam());
        write(file);
        file.Close();
        if (ok) *ok = file.IsOK();
        return TempFolder::ReadAll(path);
    }

    // Opens the bytes for reading in the mode of the test's parameter.
    void OpenReader(CPReadFile& file, const Bytes& bytes) {
        TempFolder::WriteAll(path, bytes);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
        file.SetMode(GetParam() == CPCacheFile::kModeWrite ? CPCacheFile::kModeRead : GetParam());
    }
};

template <class T>
T Amount(int64_t millionths, int state = CNum::kValid) {
    T n;
    n.m_Value = millionths;
    n.m_State = state;
    return n;
}

}  // namespace

TEST_P(TypedStreamTest, GoldenBytesOfEveryPrimitive) {
    const Bytes bytes = Written([](CPWriteFile& f) {
        f.WriteString("");
        f.WriteString("abc");
        f.WriteLongString("xy");
        f.WriteInt(-1);
        f.WriteInt(0x12345678);
        f.WriteLong(-2);
        f.WriteShort(258);
        f.WriteShort(-2);
        f.WriteNum(Amount<CNum2>(1234500000));
        f.WriteNum0(Amount<CNum0>(-42000000));
        f.WriteNum6(Amount<CNum6>(1));
        f.WriteNum(Amount<CNum2>(0, CNum::kInvalid));
        f.WriteNum(Amount<CNum2>(0, CNum::kEmpty));
        f.WriteNum(Amount<CNum2>(-500000));
        f.WriteNum(Amount<CNum3>(5));  // finer than the class: dropped
        f.Write("\x01\x02", 2);
    });
    const Bytes expected = Concat({
        {0x00, 0x00, 0x00},
        {0x03, 0x00, 'a', 'b', 'c', 0x00},
        {0x02, 0x00, 0x00, 0x00, 'x', 'y', 0x00},
        {0xFF, 0xFF, 0xFF, 0xFF},
        {0x78, 0x56, 0x34, 0x12},
        {0xFE, 0xFF, 0xFF, 0xFF},
        {0x02, 0x01},
        {0xFE, 0xFF},
        {0x07, 0x00, '1', '2', '3', '4', '.', '5', '0', 0x00},
        {0x03, 0x00, '-', '4', '2', 0x00},
        {0x08, 0x00, '0', '.', '0', '0', '0', '0', '0', '1', 0x00},
        {0x01, 0x00, '#', 0x00},
        {0x00, 0x00, 0x00},
        {0x05, 0x00, '-', '0', '.', '5', '0', 0x00},
        {0x05, 0x00, '0', '.', '0', '0', '0', 0x00},
        {0x01, 0x02},
    });
    EXPECT_EQ(bytes, expected);

    CPReadFile r;
    OpenReader(r, bytes);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.GetPosition(), 3u);
    EXPECT_EQ(r.ReadString(), "abc");
    EXPECT_EQ(r.ReadLongString(), "xy");
    EXPECT_EQ(r.ReadInt(), -1);
    EXPECT_EQ(r.ReadInt(), 0x12345678);
    EXPECT_EQ(r.ReadLong(), -2);
    EXPECT_EQ(r.ReadShort(), 258);
    EXPECT_EQ(r.ReadShort(), -2);
    const CNum2 a = r.ReadNum2();
    EXPECT_EQ(a.m_Value, 1234500000);
    EXPECT_EQ(r.ReadNum0().m_Value, -42000000);
    EXPECT_EQ(r.ReadNum6().m_Value, 1);
    EXPECT_EQ(r.ReadNum2().m_State, CNum::kInvalid);
    EXPECT_EQ(r.ReadNum2().m_State, CNum::kEmpty);
    const CNum2 half = r.ReadNum2();
    EXPECT_EQ(half.m_State, CNum::kValid);
    EXPECT_EQ(half.m_Value, -500000);
    EXPECT_EQ(r.ReadNum3().m_Value, 0);
    unsigned char raw[2] = {};
    EXPECT_TRUE(r.ReadBytes(raw, 2));
    EXPECT_EQ(raw[1], 0x02);
    EXPECT_TRUE(r.IsOK());
    // At the end of the file: the empty text and 0, and no error.
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.ReadShort(), 0);
    EXPECT_EQ(r.ReadNum2().m_State, CNum::kEmpty);
    EXPECT_TRUE(r.IsOK());
}

// Nothing asked is nothing read: before the first block is held, in the
// middle of the file and at its end.
TEST_P(TypedStreamTest, ReadingNoBytesReadsNothing) {
    CPReadFile r;
    OpenReader(r, {1, 2});
    unsigned char b[3] = {9, 9, 9};
    EXPECT_TRUE(r.ReadBytes(b, 0));
    EXPECT_EQ(r.GetPosition(), 0u);
    EXPECT_TRUE(r.ReadBytes(b, 1));
    EXPECT_TRUE(r.ReadBytes(b + 1, 0));
    EXPECT_EQ(r.GetPosition(), 1u);
    EXPECT_TRUE(r.ReadBytes(b + 1, 1));
    EXPECT_TRUE(r.ReadBytes(b + 2, 0));
    EXPECT_EQ(r.GetPosition(), 2u);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 2);
    EXPECT_EQ(b[2], 9);
    EXPECT_TRUE(r.IsOK());
}

TEST_P(TypedStreamTest, AmountsReadIntoTheirClassDecimals) {
    const Bytes bytes = Written([](CPWriteFile& f) {
        f.WriteNum(Amount<CNum6>(1234567));
        f.WriteNum(Amount<CNum6>(-1235000));
    });
    CPReadFile r;
    OpenReader(r, bytes);
    EXPECT_EQ(r.ReadNum2().m_Value, 1230000);
    EXPECT_EQ(r.ReadNum2().m_Value, -1240000);  // parser's rule: the next digit rounds
}

TEST_P(TypedStreamTest, TheLongestStringAndAnEmbeddedNul) {
    const std::string longest(65535, 'q');
    bool ok = false;
    const Bytes bytes = Written([&](CPWriteFile& f) { f.WriteString(longest.c_str()); }, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(bytes.size(), 65538u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes.back(), 0x00);
    CPReadFile r;
    OpenReader(r, Concat({bytes, {0x04, 0x00, 'a', 0x00, 'b', 'c', 0x00}, {0x07, 0x00, 0x00, 0x00}}));
    EXPECT_EQ(r.ReadString().str(), longest);
    EXPECT_EQ(r.ReadString(), "a");  // the part before the NUL; all 5 bytes consumed
    EXPECT_EQ(r.ReadInt(), 7);
    EXPECT_TRUE(r.IsOK());
}

TEST_P(TypedStreamTest, ATextTooLongForItsFieldFailsTheSaveWithoutCorruptingTheFile) {
    const std::string tooLong(70000, 'L');
    bool ok = true;
    const Bytes bytes = Written(
        [&](CPWriteFile& f) {
            f.WriteString(tooLong.c_str());
            f.WriteInt(99);
        },
        &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(bytes.size(), 2u + 65535u + 1u + 4u);
    CPReadFile r;
    OpenReader(r, bytes);
    EXPECT_EQ(r.ReadString().GetLength(), 65535);
    EXPECT_EQ(r.ReadInt(), 99);  // the next value still reads back
    EXPECT_TRUE(r.IsOK());

    const Bytes longForm = Written([&](CPWriteFile& f) { f.WriteLongString(tooLong.c_str()); }, &ok);
    EXPECT_TRUE(ok);
    CPReadFile l;
    OpenReader(l, longForm);
    EXPECT_EQ(l.ReadLongString().str(), tooLong);
}

TEST_P(TypedStreamTest, AmountsBeyondTwelveWholeDigitsSurviveTheStream) {
    const CNum2 big = Amount<CNum2>(1234567890123'450000);
    const CNum6 largest = Amount<CNum6>(INT64_MAX);
    const CNum0 lowest = Amount<CNum0>(-9223372036854'000000);
    const Bytes bytes = Written([&](CPWriteFile& f) {
        f.WriteNum(big);
        f.WriteNum(largest);
        f.WriteNum(lowest);
    });
    CPReadFile r;
    OpenReader(r, bytes);
    const CNum2 a = r.ReadNum2();
    EXPECT_EQ(a.m_State, CNum::kValid);
    EXPECT_EQ(a.m_Value, big.m_Value);
    const CNum6 b = r.ReadNum6();
    EXPECT_EQ(b.m_State, CNum::kValid);
    EXPECT_EQ(b.m_Value, INT64_MAX);
    const CNum0 c = r.ReadNum0();
    EXPECT_EQ(c.m_State, CNum::kValid);
    EXPECT_EQ(c.m_Value, lowest.m_Value);
    EXPECT_TRUE(r.IsOK());
}

TEST_P(TypedStreamTest, AValueCutOffByTheEndOfTheFileSetsTheFlag) {
    struct Case {
        Bytes bytes;
        std::function<void(CPReadFile&)> read;
    };
    const Case cases[] = {
        {{0x01, 0x02, 0x03}, [](CPReadFile& r) { EXPECT_EQ(r.ReadInt(), 0); }},
        {{0x01}, [](CPReadFile& r) { EXPECT_EQ(r.ReadShort(), 0); }},
        {{0x01}, [](CPReadFile& r) { EXPECT_EQ(r.ReadString(), ""); }},
        {{0x05, 0x00, 'a', 'b'}, [](CPReadFile& r) { EXPECT_EQ(r.ReadString(), ""); }},
        {{0x03, 0x00, 'a', 'b', 'c'}, [](CPReadFile& r) { EXPECT_EQ(r.ReadString(), ""); }},  // no NUL
        {{0x02, 0x00, 0x00}, [](CPReadFile& r) { EXPECT_EQ(r.ReadLongString(), ""); }},
        {{0x05, 0x00, 0x00, 0x00, 'a'}, [](CPReadFile& r) { EXPECT_EQ(r.ReadLongString(), ""); }},
        {{0x04, 0x00, '1', '.', '5'}, [](CPReadFile& r) { EXPECT_EQ(r.ReadNum2().m_State, CNum::kInvalid); }},
        {{0x04}, [](CPReadFile& r) { EXPECT_EQ(r.ReadNum2().m_State, CNum::kInvalid); }},
        {{0x01, 0x02}, [](CPReadFile& r) {
             unsigned char b[4];
             EXPECT_TRUE(r.ReadBytes(b, 4));
         }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CPReadFile r;
        OpenReader(r, cases[i].bytes);
        cases[i].read(r);
        EXPECT_FALSE(r.IsOK()) << "case " << i;
    }
}

TEST_P(TypedStreamTest, ALongStringLengthIsNeverTrustedBeyondTheFile) {
    // Claims 4 GiB - 1 bytes; the file holds 6.
    CPReadFile r;
    OpenReader(r, {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c', 'd', 'e', 0x00});
    EXPECT_EQ(r.ReadLongString(), "");
    EXPECT_FALSE(r.IsOK());
    EXPECT_EQ(r.ReadInt(), 0);  // the rest was consumed

    // Claims 20000 bytes (beyond a block) where 10 follow.
    CPReadFile s;
    OpenReader(s, Concat({{0x20, 0x4E, 0x00, 0x00}, Bytes(10, 'x')}));
    EXPECT_EQ(s.ReadLongString(), "");
    EXPECT_FALSE(s.IsOK());
}

TEST_P(TypedStreamTest, RandomAndTruncatedStreamsNeverCrashTheReaders) {
    std::mt19937 random(20240601u);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 300);
    std::uniform_int_distribution<int> reader(0, 12);

    // A valid stream to cut at every length.
    const Bytes valid = Written([](CPWriteFile& f) {
        f.WriteString("Koncernbidrag");
        f.WriteInt(-77);
        f.WriteNum(Amount<CNum2>(-1500000));
        f.WriteLongString("Långt namn");
        f.WriteShort(12);
        f.WriteNum(Amount<CNum6>(0, CNum::kEmpty));
    });

    for (int round = 0; round < 600; ++round) {
        Bytes bytes;
        if (round < static_cast<int>(valid.size())) {
            bytes.assign(valid.begin(), valid.begin() + round);
        } else {
            bytes.resize(static_cast<size_t>(length(random)));
            for (unsigned char& b : bytes) b = static_cast<unsigned char>(byte(random));
            // Make long-string lengths plausible now and then.
            if (bytes.size() > 4 && round % 3 == 0) bytes[2] = bytes[3] = 0;
        }
        CPReadFile r;
        OpenReader(r, bytes);
        uint64_t lastPosition = 0;
        for (int step = 0; step < 40; ++step) {
            switch (reader(random)) {
                case 0: r.ReadString(); break;
                case 1: r.ReadLongString(); break;
                case 2: r.ReadInt(); break;
                case 3: r.ReadLong(); break;
                case 4: r.ReadShort(); break;
                case 5: r.ReadNum0(); break;
                case 6: r.ReadNum1(); break;
                case 7: r.ReadNum2(); break;
                case 8: r.ReadNum3(); break;
                case 9: r.ReadNum4(); break;
                case 10: r.ReadNum5(); break;
                case 11: r.ReadNum6(); break;
                default: {
                    unsigned char b[7];
                    r.ReadBytes(b, 7);
                }
            }
            const uint64_t position = r.GetPosition();
            ASSERT_GE(position, lastPosition);
            ASSERT_LE(position, bytes.size());
            lastPosition = position;
        }
        // Whole numbers read to the end: the flag tells whether the file
        // ended inside one.
        CPReadFile ints;
        OpenReader(ints, bytes);
        for (size_t i = 0; i <= bytes.size() / 4; ++i) ints.ReadInt();
        ASSERT_EQ(ints.IsOK(), bytes.size() % 4 == 0) << bytes.size();
        CPReadFile shorts;
        OpenReader(shorts, bytes);
        for (size_t i = 0; i <= bytes.size() / 2; ++i) shorts.ReadShort();
        ASSERT_EQ(shorts.IsOK(), bytes.size() % 2 == 0) << bytes.size();
    }

    // The truncations of the valid stream: each cut inside a value is reported.
    const std::function<void(CPReadFile&)> readAll = [](CPReadFile& r) {
        r.ReadString();
        r.ReadInt();
        r.ReadNum2();
        r.ReadLongString();
        r.ReadShort();
        r.ReadNum6();
    };
    // The boundaries between the six values.
    const std::vector<size_t> boundaries = {0, 16, 20, 28, 43, 45, 48};
    for (size_t cut = 0; cut <= valid.size(); ++cut) {
        CPReadFile r;
        OpenReader(r, Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(cut)));
        readAll(r);
        const bool atBoundary = std::find(boundaries.begin(), boundaries.end(), cut) != boundaries.end();
        EXPECT_EQ(r.IsOK(), atBoundary) << "cut at " << cut;
    }
    EXPECT_EQ(valid.size(), boundaries.back());
}

INSTANTIATE_TEST_SUITE_P(Modes, TypedStreamTest,
                         ::testing::Values(CPCacheFile::kModeNone, CPCacheFile::kModeRead, CPCacheFile::kModeWrite),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == CPCacheFile::kModeNone   ? std::string("Unbuffered")
                                    : info.param == CPCacheFile::kModeRead ? std::string("ReadMode")
                                                                           : std::string("WriteMode");
                         });

namespace {

// Read blocks of this size meet a block end in a short run.
constexpr unsigned kTypedStreamSmallBlock = 10000;

// A file of an int, run empty strings and "x", as the writer writes them,
// opened for reading in blocks of kTypedStreamSmallBlock bytes with its
// first block read.
class TypedStreamEmptyRun {
public:
    TypedStreamEmptyRun(const TempFolder& folder, int run) : m_path(folder.File("run.bin")) {
        CPWriteFile out;
        EXPECT_TRUE(out.Open(m_path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        out.SetWriteMode();
        out.WriteInt(7);
        for (int i = 0; i < run; ++i) out.WriteString("");
        out.WriteString("x");
        out.Close();
        EXPECT_TRUE(out.IsOK());
        EXPECT_TRUE(file.Open(m_path.c_str(), CFile::modeRead | CFile::typeBinary));
        file.SetReadMode();
        EXPECT_EQ(file.ReadInt(), 7);
    }

    CPReadFile file{kTypedStreamSmallBlock};

private:
    std::string m_path;
};

}  // namespace

// Skipping a run of empty strings stops at the limit and at the end of the
// run, wherever they fall among the steps of eight it takes; what is not
// skipped is read as before.
TEST(TypedStreamSkipEmpty, StopsAtTheLimitAndAtTheRunsEnd) {
    TempFolder folder;
    for (const int run : {0, 1, 7, 8, 9, 15, 16, 17, 24, 100}) {
        for (const int max : {0, 1, run - 1, run, run + 1, 8, 16, 200}) {
            if (max < 0) continue;
            TypedStreamEmptyRun stream(folder, run);
            const unsigned skipped = stream.file.SkipEmptyStringsInBlock(static_cast<unsigned>(max));
            EXPECT_EQ(skipped, static_cast<unsigned>(std::min(run, max))) << run << " " << max;
            for (int i = static_cast<int>(skipped); i < run; ++i) ASSERT_EQ(stream.file.ReadString(), "") << run << " " << max;
            EXPECT_EQ(stream.file.ReadString(), "x") << run << " " << max;
            EXPECT_TRUE(stream.file.IsOK());
        }
    }
}

TEST(TypedStreamSkipEmpty, StopsAtTheEndOfTheReadBlock) {
    TempFolder folder;
    TypedStreamEmptyRun stream(folder, 4000);
    // The block holds the int and 3332 whole empty strings (9,996 bytes).
    EXPECT_EQ(stream.file.SkipEmptyStringsInBlock(4000), 3332u);
    EXPECT_EQ(stream.file.SkipEmptyStringsInBlock(4000), 0u);
    int rest = 0;
    while (true) {
        const CString text = stream.file.ReadString();
        if (text != "") {
            EXPECT_EQ(text, "x");
            break;
        }
        ++rest;
        ASSERT_LE(rest, 668);
        rest += static_cast<int>(stream.file.SkipEmptyStringsInBlock(4000));
    }
    EXPECT_EQ(rest, 668);
}

// The zero bytes before the first other byte, counted as one byte at a
// time would count them: runs of every length up to four sixteen-byte
// steps and a byte past it, starting anywhere in a step, ended by bytes
// of every kind or by the limit.
TEST(TypedStreamSkipEmpty, ZeroRunsCountAsByteByByte) {
    alignas(16) unsigned char buffer[160];
    for (size_t start = 0; start < 16; ++start) {
        for (size_t run = 0; run <= 65; ++run) {
            for (const unsigned char stop : {0x01, 0x80, 0xFF}) {
                std::memset(buffer, 0xAA, sizeof buffer);
                std::memset(buffer + start, 0, run);
                buffer[start + run] = stop;
                for (size_t limit = 0; limit <= run + 17; ++limit) {
                    const size_t expected = std::min(run, limit);
                    ASSERT_EQ(CPCacheFile::LeadingZeroBytes(buffer + start, limit), expected)
                        << "start " << start << ", run " << run << ", limit " << limit;
                }
            }
        }
    }
}

// A run of empty strings that the read block's end cuts, wherever the end
// falls within a string and within the steps of the skip: the skip takes
// the strings that lie whole in the block, and reading on finds the rest
// and the text after them.
TEST(TypedStreamSkipEmpty, TheBlocksEndCutsTheRunAnywhere) {
    TempFolder folder;
    const std::string path = folder.File("cut.bin");
    for (unsigned shift = 0; shift < 48; ++shift) {
        CPWriteFile out;
        ASSERT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        out.SetWriteMode();
        out.WriteString(std::string(shift, 'p').c_str());
        for (int i = 0; i < 4000; ++i) out.WriteString("");
        out.WriteString("x");
        out.Close();
        ASSERT_TRUE(out.IsOK());

        CPReadFile in(kTypedStreamSmallBlock);
        ASSERT_TRUE(in.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
        in.SetReadMode();
        ASSERT_EQ(in.ReadString(), std::string(shift, 'p').c_str());
        const unsigned first = (kTypedStreamSmallBlock - (shift + 3)) / 3;
        EXPECT_EQ(in.SkipEmptyStringsInBlock(4000), first) << shift;
        EXPECT_EQ(in.GetPosition(), shift + 3 + uint64_t{first} * 3) << shift;
        unsigned rest = 0;
        while (true) {
            const unsigned skipped = in.SkipEmptyStringsInBlock(4000 - first - rest);
            rest += skipped;
            if (rest == 4000 - first) break;
            if (skipped == 0) {
                ASSERT_EQ(in.ReadString(), "") << shift;
                ++rest;
            }
        }
        EXPECT_EQ(in.SkipEmptyStringsInBlock(4000), 0u) << shift;
        EXPECT_EQ(in.ReadString(), "x") << shift;
        EXPECT_TRUE(in.IsOK());
    }
}
