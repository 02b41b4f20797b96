// The compression kit: what the engine relies on of implode and explode,
// checked against zlib's blast as an independent decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "BackupTestSupport.h"
#include "BlastOracle.h"
#include "backup/ImplodeKit.h"

namespace {

using backuptest::Blast;

// Works at two levels: Pack and ExplodeBytes take whole vectors, while Implode and Explode are
// driven through CountingStream, which hands out a vector in pieces and gathers the output. The
// stream's counters show how large and how many the kit's requests are, and its failure switches
// throw from inside a callback. A work buffer belongs to the caller and may serve one call after
// another. The damage tests change or cut a copy of a good stream and look at the result code,
// comparing bytes only where both decoders accept the stream.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> Pack(const std::vector<uint8_t>& data) { return implodekit::ImplodeBytes(data.data(), data.size()); }

// A stream over memory that counts what the kit asks for and may fail.
class CountingStream : public implodekit::CKitStream {
public:
    // The default piece is larger than any vector used here, so ReadInput is then bounded only by
    // the request and by what is left.
    explicit CountingStream(std::vector<uint8_t> input, unsigned piece = 0xFFFFFFFFu)
        : m_input(std::move(input)), m_piece(piece) {}

    unsigned ReadInput(char* buffer, unsigned wanted) override {
        ++reads;
        // Taken before the cap by m_piece, so this records what the kit asked for and not what it
        // got.
        largestWanted = std::max(largestWanted, wanted);
        // m_next is the number of bytes already handed out, so the limit is met between reads,
        // never inside one. A negative limit switches the failure off.
        if (failReadAfter >= 0 && static_cast<long>(m_next) >= failReadAfter) throw std::runtime_error("lesfel");
        // At the end of the input the last term is 0, so the read returns 0 bytes and the kit sees
        // the end of the data.
        const size_t n = std::min<size_t>({wanted, m_piece, m_input.size() - m_next});
        std::memcpy(buffer, m_input.data() + m_next, n);
        m_next += n;
        return static_cast<unsigned>(n);
    }
    void WriteOutput(const char* buffer, unsigned count) override {
        // Counted before the failure check, so a write that throws is counted too, while its bytes
        // never reach output.
        ++writes;
        if (failWrite) throw std::runtime_error("skrivfel");
        output.insert(output.end(), buffer, buffer + count);
    }

    std::vector<uint8_t> output;
    unsigned largestWanted = 0;
    int reads = 0;
    int writes = 0;
    long failReadAfter = -1;
    bool failWrite = false;

private:
    std::vector<uint8_t> m_input;
    size_t m_next = 0;
    unsigned m_piece;
};

struct RoundTripCase {
    const char* name;
    std::vector<uint8_t> data;
};

std::vector<RoundTripCase> RoundTripCases() {
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    const std::string noise = backuptest::MakeNoise(1 << 20, 12345);
    return {
        {"one byte", {0x41}},
        {"all 256 values", all},
        {"1 MiB random", Bytes(noise)},
        {"1 MiB text", Bytes(backuptest::MakeText(1 << 20))},
        {"one value repeated", std::vector<uint8_t>(100000, 0x20)},
    };
}

TEST(ImplodeKit, RoundTripsAndBlastReadsEveryStream) {
    for (const RoundTripCase& c : RoundTripCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> packed = Pack(c.data);
        // Coded literals, then the 2048-byte dictionary's code.
        ASSERT_GE(packed.size(), 2u);
        EXPECT_EQ(packed[0], 1);
        EXPECT_EQ(packed[1], 5);

        std::vector<uint8_t> unpacked;
        EXPECT_EQ(implodekit::ExplodeBytes(packed.data(), packed.size(), unpacked), implodekit::kOk);
        // The vectors are compared inside EXPECT_TRUE so that a failure reports the case's name
        // and not the contents.
        EXPECT_TRUE(unpacked == c.data);

        const backuptest::BlastResult blasted = Blast(packed);
        EXPECT_EQ(blasted.code, 0);
        EXPECT_EQ(blasted.unused, 0u);  // the stream ends with its last byte
        EXPECT_TRUE(blasted.out == c.data);
    }
}

TEST(ImplodeKit, DataThatDoesNotShrinkGrowsAndStillUnpacks) {
    const std::vector<uint8_t> noise = Bytes(backuptest::MakeNoise(4096, 99));
    const std::vector<uint8_t> packed = Pack(noise);
    // Noise has no repeats worth coding, so the codes cost more than they save. A caller must not
    // size its output by the input's length.
    EXPECT_GT(packed.size(), noise.size());
    EXPECT_TRUE(Blast(packed).out == noise);
}

TEST(ImplodeKit, AsksForInputInThePiecesTheEngineExpects) {
    const std::vector<uint8_t> text = Bytes(backuptest::MakeText(50000));
    CountingStream packing(text);
    const implodekit::CWorkBuffer work;
    ASSERT_EQ(implodekit::Implode(packing, work), implodekit::kOk);
    // 50000 bytes hold twelve full pieces of 4096 and a rest of 848, so the input is long enough
    // for the largest request to show.
    EXPECT_EQ(packing.largestWanted, 4096u);

    // explode asks for at most 2048 bytes and takes them as they come, one
    // byte at a time after the first five.
    std::vector<uint8_t> packed = packing.output;
    CountingStream unpacking(packed, 2048);
    ASSERT_EQ(implodekit::Explode(unpacking, work), implodekit::kOk);
    EXPECT_LE(unpacking.largestWanted, 2048u);
    EXPECT_TRUE(unpacking.output == text);
}

TEST(ImplodeKit, ExplodeNeedsFiveBytesAtFirst) {
    const std::vector<uint8_t> packed = Pack(Bytes(backuptest::MakeText(3000)));
    const implodekit::CWorkBuffer work;
    // The cap holds for every read, but the first one decides: with fewer than five bytes in hand
    // explode gives up, although the stream could deliver more.
    for (unsigned first = 1; first <= 4; ++first) {
        SCOPED_TRACE(first);
        CountingStream stream(packed, first);
        EXPECT_EQ(implodekit::Explode(stream, work), implodekit::kBadData);
    }
    // Five bytes for each read are enough all the way through, so a short read later on is no
    // error.
    CountingStream five(packed, 5);
    EXPECT_EQ(implodekit::Explode(five, work), implodekit::kOk);
}

TEST(ImplodeKit, RefusesModesAndDictionariesItDoesNotKnow) {
    const implodekit::CWorkBuffer work;
    CountingStream badDictionary(Bytes("abc"));
    // Each call gets one wrong argument and one good one, so the code returned can only speak of
    // the wrong one.
    EXPECT_EQ(implodekit::Implode(badDictionary, work, implodekit::kAscii, 1000), implodekit::kInvalidDictionarySize);
    CountingStream badMode(Bytes("abc"));
    EXPECT_EQ(implodekit::Implode(badMode, work, 5, implodekit::kDictionary2048), implodekit::kInvalidMode);
}

TEST(ImplodeKit, ACutStreamNeverUnpacks) {
    const std::vector<uint8_t> packed = Pack(Bytes(backuptest::MakeText(20000)));
    // Every length is tried within 64 bytes of either end, and every 37th between: 63, 64, 101,
    // 138 and so on. The full length is left out, since that stream is whole.
    for (size_t length = 0; length < packed.size(); length += (length < 64 || packed.size() - length < 64) ? 1 : 37) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> out;
        EXPECT_NE(implodekit::ExplodeBytes(packed.data(), length, out), implodekit::kOk);
    }
}

TEST(ImplodeKit, AChangedHeaderNeverUnpacks) {
    const std::vector<uint8_t> packed = Pack(Bytes(backuptest::MakeText(2000)));
    const struct {
        const char* name;
        size_t offset;
        uint8_t value;
    } changes[] = {
        {"literal mode 2", 0, 2},
        {"literal mode 0xFF", 0, 0xFF},
        {"dictionary code 3", 1, 3},
        {"dictionary code 7", 1, 7},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        // A new copy for each change keeps the damage to a single byte.
        std::vector<uint8_t> damaged = packed;
        damaged[change.offset] = change.value;
        std::vector<uint8_t> out;
        EXPECT_NE(implodekit::ExplodeBytes(damaged.data(), damaged.size(), out), implodekit::kOk);
        EXPECT_NE(Blast(damaged).code, 0);
    }
}

// Changed bytes inside a stream: the format carries no check sum, so a
// change may unpack to other bytes. Every damaged stream is taken without
// harm, and where the kit and blast both unpack one they agree.
TEST(ImplodeKit, DamagedStreamsAreTakenWithoutHarm) {
    const std::vector<uint8_t> text = Bytes(backuptest::MakeText(6000));
    const std::vector<uint8_t> packed = Pack(text);
    // The fixed seed and the plain remainders give the same damage on every platform, since the
    // standard fixes this generator's output but not that of its distributions.
    std::mt19937 random(20141231);
    int refused = 0;
    for (int round = 0; round < 1500; ++round) {
        std::vector<uint8_t> damaged = packed;
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int k = 0; k < changes; ++k) {
            // Offsets start at 2, past the two header bytes. Two flips may hit the same bit and
            // cancel out, which leaves a good stream and is allowed.
            const size_t at = 2 + random() % (damaged.size() - 2);
            damaged[at] ^= static_cast<uint8_t>(1u << (random() % 8));
        }
        // About a quarter of the rounds also lose 0 to 7 bytes at the end.
        if (random() % 4 == 0) damaged.resize(damaged.size() - random() % 8);
        std::vector<uint8_t> out;
        const unsigned result = implodekit::ExplodeBytes(damaged.data(), damaged.size(), out);
        if (result != implodekit::kOk) {
            ++refused;
            continue;
        }
        const backuptest::BlastResult blasted = Blast(damaged);
        if (blasted.code == 0) {
            SCOPED_TRACE(round);
            EXPECT_TRUE(blasted.out == out);
        }
    }
    // A kit that accepted everything would pass the loop above, so some refusals are demanded.
    EXPECT_GT(refused, 0);
}

TEST(ImplodeKit, AnExceptionOfACallbackComesBackAfterTheKit) {
    const std::vector<uint8_t> text = Bytes(backuptest::MakeText(100000));
    const implodekit::CWorkBuffer work;

    CountingStream failingRead(text);
    // Reads at 0 and 4096 succeed and the one at 8192 throws, which makes the three reads expected
    // below.
    failingRead.failReadAfter = 8192;
    EXPECT_THROW(implodekit::Implode(failingRead, work), std::runtime_error);
    const int readsAtFailure = failingRead.reads;
    EXPECT_EQ(readsAtFailure, 3);  // no read after the one that failed

    CountingStream failingWrite(text);
    failingWrite.failWrite = true;
    EXPECT_THROW(implodekit::Implode(failingWrite, work), std::runtime_error);
    EXPECT_TRUE(failingWrite.output.empty());

    // The same work buffer serves the next call.
    CountingStream fine(text);
    EXPECT_EQ(implodekit::Implode(fine, work), implodekit::kOk);
    EXPECT_TRUE(Blast(fine.output).out == text);

    CountingStream failingUnpack(fine.output);
    failingUnpack.failWrite = true;
    EXPECT_THROW(implodekit::Explode(failingUnpack, work), std::runtime_error);
}

}  // namespace
