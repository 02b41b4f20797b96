#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "foundation/values/Num.h"

namespace {

// The texts around the stored shape: both signs, 0 to 14 whole digits, no
// decimal point or one with 0 to 8 decimals; the digits all 0, all 9 or
// drawn.
std::vector<std::string> NumWideBaseTexts(std::mt19937& rng) {
    std::vector<std::string> texts;
    for (const char* sign : {"", "-"}) {
        for (int whole = 0; whole <= 14; ++whole) {
            for (int decimals = -1; decimals <= 8; ++decimals) {  // -1: no point
                for (const int digits : {0, 9, -1}) {
                    std::string text = sign;
                    auto digit = [&] { return static_cast<char>('0' + (digits >= 0 ? digits : static_cast<int>(rng() % 10))); };
                    for (int i = 0; i < whole; ++i) text += digit();
                    if (decimals >= 0) {
                        text += '.';
                        for (int i = 0; i < decimals; ++i) text += digit();
                    }
                    texts.push_back(text);
                }
            }
        }
    }
    return texts;
}

// Reads text with the wide reader from a buffer where it ends at end (0 to
// 15 past a 16-byte step) and the bytes after it are filler; the result and
// value must be the byte-by-byte reader's.
void ExpectWideAsShape(const std::string& text, unsigned end, unsigned char filler) {
    alignas(16) unsigned char buffer[96];
    std::memset(buffer, filler, sizeof buffer);
    const size_t at = 48 + end - text.size();
    std::memcpy(buffer + at, text.data(), text.size());
    const char* const placed = reinterpret_cast<const char*>(buffer + at);
    for (int decimals = -1; decimals <= 7; ++decimals) {
        int64_t expected = 4711;
        const bool shape = CNum::ParseStoredShape(text.data(), text.size(), decimals, expected);
        int64_t value = 4711;
        ASSERT_EQ(CNum::ParseStoredShapeWide(placed, text.size(), decimals, value), shape)
            << "\"" << text << "\" in " << decimals << ", end " << end << ", filler " << int{filler};
        ASSERT_EQ(value, expected) << "\"" << text << "\" in " << decimals;
    }
}

}  // namespace

// The reader of whole words gives, for every text, what the reader of one
// byte at a time gives: the same texts taken, the same values, every other
// text left alone. Each text is also tried with each of its bytes replaced
// by every byte value, and wherever it ends relative to the word steps,
// with bytes of every kind after it.
TEST(NumText, WideStoredShapeReadsAsTheShapeByteByByte) {
    std::mt19937 rng(7707);
    const unsigned char fillers[] = {'0', '9', '.', 0x00, 0xFF};
    int taken = 0;
    for (const std::string& base : NumWideBaseTexts(rng)) {
        for (unsigned end = 0; end < 16; ++end) {
            for (const unsigned char filler : fillers) ExpectWideAsShape(base, end, filler);
        }
        int64_t value = 0;
        for (int decimals = 0; decimals <= 6; ++decimals) taken += CNum::ParseStoredShape(base.data(), base.size(), decimals, value);
        // Every byte in every place, in the texts of drawn digits.
        if (base.find_first_not_of("-0.") == std::string::npos || base.find_first_not_of("-9.") == std::string::npos) continue;
        for (size_t at = 0; at < base.size(); ++at) {
            for (int byte = 0; byte < 256; ++byte) {
                std::string text = base;
                text[at] = static_cast<char>(byte);
                const auto variant = static_cast<unsigned>(at * 256 + static_cast<size_t>(byte));
                ExpectWideAsShape(text, variant % 16, fillers[variant % 5]);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
    // Texts of the shape were among them in every class, not only texts
    // both readers refuse.
    EXPECT_GT(taken, 200);
}
