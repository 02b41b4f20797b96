// The look at the bytes of a file in windows of 64 that the reader takes
// every line's needs from, against the rule written out byte by byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "taggedtext/SieLine_p.h"

namespace {

using sie_detail::WindowBits;

// The bits of bytes [0, length) of text, byte by byte: a blank is a change
// when the byte after it (the padding's, after the last) is a blank too.
std::vector<WindowBits> WindowsByTheRule(const std::string& text, size_t length) {
    std::vector<WindowBits> windows((length + 63) / 64);
    for (size_t i = 0; i < length; ++i) {
        const uint64_t bit = uint64_t{1} << (i % 64);
        WindowBits& bits = windows[i / 64];
        const char c = text[i];
        if (c == '\n') bits.feeds |= bit;
        if (c == '\t' || (c == ' ' && text[i + 1] == ' ')) bits.changes |= bit;
        if (static_cast<unsigned char>(c) >= 0x80) bits.high |= bit;
        if (c == '\0') bits.nuls |= bit;
    }
    return windows;
}

// Bytes the windows mark, and letters, at random.
std::string WindowBytes(std::mt19937& rng, size_t length) {
    static const char kBytes[] = {'\n', ' ', ' ', ' ', '\t', '\0', '\r', '"', 'a', '#', '\x80', '\x94', '\xFF'};
    std::uniform_int_distribution<size_t> pick(0, sizeof kBytes - 1);
    std::string text(length, ' ');
    for (char& c : text) c = kBytes[pick(rng)];
    return text;
}

void ExpectSameWindows(const std::vector<WindowBits>& got, const std::vector<WindowBits>& expected,
                       const std::string& what) {
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t w = 0; w < got.size(); ++w) {
        EXPECT_EQ(got[w].feeds, expected[w].feeds) << what << ", window " << w;
        EXPECT_EQ(got[w].changes, expected[w].changes) << what << ", window " << w;
        EXPECT_EQ(got[w].high, expected[w].high) << what << ", window " << w;
        EXPECT_EQ(got[w].nuls, expected[w].nuls) << what << ", window " << w;
    }
}

TEST(SieWindows, EveryLengthAndPlaceFollowsTheRule) {
    // Every length up to three windows and more, each from every place of
    // a block (the text need not begin on one), with the padding after it:
    // a blank last compared with the padding's first byte, windows cut
    // short at every byte.
    std::mt19937 rng(640);
    for (size_t length = 0; length <= 200; ++length) {
        for (size_t offset = 0; offset < 64; offset += length % 7 + 1) {
            std::string text(offset, 'x');
            text += WindowBytes(rng, length + sie_detail::kPadding);
            const std::string what = "length " + std::to_string(length) + ", offset " + std::to_string(offset);
            const std::vector<WindowBits> expected = WindowsByTheRule(text.substr(offset), length);
            std::vector<WindowBits> got(expected.size());
            sie_detail::LookAtWindows(text.data() + offset, length, got.data());
            ExpectSameWindows(got, expected, what);
            if (HasFailure()) return;
        }
    }
}

TEST(SieWindows, LastByteOfEachWindowLooksAtTheNext) {
    // A blank as the last byte of a window is a change exactly when the
    // next window begins with a blank; one byte before, the pair lies
    // within the window.
    for (const size_t length : {size_t{64}, size_t{128}, size_t{130}}) {
        for (const char next : {' ', 'x', '\t'}) {
            std::string text(length + sie_detail::kPadding, 'x');
            text[63] = ' ';
            text[64] = next;
            if (length > 64) text[127] = ' ';
            if (length > 128) text[128] = next;
            const std::vector<WindowBits> expected = WindowsByTheRule(text, length);
            EXPECT_EQ((expected[0].changes >> 63) & 1, next == ' ' ? 1u : 0u);
            std::vector<WindowBits> got(expected.size());
            sie_detail::LookAtWindows(text.data(), length, got.data());
            const std::string what = "length " + std::to_string(length) + ", next " + std::to_string(int{next});
            ExpectSameWindows(got, expected, what);
        }
    }
}

}  // namespace
