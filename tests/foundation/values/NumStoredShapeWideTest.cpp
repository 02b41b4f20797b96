#include <gtest/gtest.h>

#include <cstring>
#include <memory>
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

// The shape read a byte at a time, as its definition says: an optional
// '-', 1 to 12 whole digits and, for decimals 1 to 6, '.' and exactly that
// many digits.
bool NumWideByteByByte(const std::string& text, int decimals, int64_t& value) {
    constexpr int64_t kScale[] = {1000000, 100000, 10000, 1000, 100, 10, 1};
    if (decimals < 0 || decimals > 6) return false;
    size_t at = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const bool negative = at == 1;
    uint64_t whole = 0;
    size_t wholeDigits = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++wholeDigits)
        whole = whole * 10 + static_cast<uint64_t>(text[at] - '0');
    if (wholeDigits == 0 || wholeDigits > 12) return false;
    uint64_t fraction = 0;
    if (decimals > 0) {
        if (at == text.size() || text[at] != '.') return false;
        ++at;
        for (int i = 0; i < decimals; ++i, ++at) {
            if (at == text.size() || text[at] < '0' || text[at] > '9') return false;
            fraction = fraction * 10 + static_cast<uint64_t>(text[at] - '0');
        }
    }
    if (at != text.size()) return false;
    const auto magnitude = static_cast<int64_t>(whole * 1000000 + fraction * static_cast<uint64_t>(kScale[decimals]));
    value = negative ? -magnitude : magnitude;
    return true;
}

// Reads text with the shape reader from a block of exactly its size (so
// that a byte read past its end is caught), once from the block's start and
// once from a position inside a larger block where it ends at end (0 to 15
// past a 16-byte step); the result and value must be the byte-by-byte
// reading's, and a text taken must read so through the general reading
// too.
void ExpectShapeByteByByte(const std::string& text, unsigned end) {
    const std::unique_ptr<char[]> alone(new char[text.size()]);
    std::memcpy(alone.get(), text.data(), text.size());
    alignas(16) char buffer[96];
    std::memset(buffer, 'x', sizeof buffer);
    const size_t at = 48 + end - text.size();
    std::memcpy(buffer + at, text.data(), text.size());
    for (int decimals = -1; decimals <= 7; ++decimals) {
        int64_t expected = 4711;
        const bool shape = NumWideByteByByte(text, decimals, expected);
        for (const char* placed : {static_cast<const char*>(alone.get()), static_cast<const char*>(buffer + at)}) {
            int64_t value = 4711;
            ASSERT_EQ(CNum::ParseStoredShape(placed, text.size(), decimals, value), shape)
                << "\"" << text << "\" in " << decimals << ", end " << end;
            ASSERT_EQ(value, expected) << "\"" << text << "\" in " << decimals;
        }
        if (shape) {
            const rawamount::Amount general = CNum::ReadStoredGeneral(text.data(), text.size(), decimals);
            ASSERT_EQ(general.m_State, CNum::kValid) << text;
            ASSERT_EQ(general.m_Value, expected) << text;
        }
    }
}

}  // namespace

// The shape reader, which reads whole words, gives for every text what
// reading it a byte at a time gives: the same texts taken, the same values,
// every other text left alone, and it reads no byte after the text. Each
// text is also tried with each of its bytes replaced by every byte value,
// and wherever it ends relative to the word steps.
TEST(NumText, WideStoredShapeReadsAsTheShapeByteByByte) {
    std::mt19937 rng(7707);
    int taken = 0;
    for (const std::string& base : NumWideBaseTexts(rng)) {
        for (unsigned end = 0; end < 16; ++end) ExpectShapeByteByByte(base, end);
        int64_t value = 0;
        for (int decimals = 0; decimals <= 6; ++decimals) taken += CNum::ParseStoredShape(base.data(), base.size(), decimals, value);
        // Every byte in every place, in the texts of drawn digits.
        if (base.find_first_not_of("-0.") == std::string::npos || base.find_first_not_of("-9.") == std::string::npos) continue;
        for (size_t at = 0; at < base.size(); ++at) {
            for (int byte = 0; byte < 256; ++byte) {
                std::string text = base;
                text[at] = static_cast<char>(byte);
                ExpectShapeByteByByte(text, static_cast<unsigned>(at * 256 + static_cast<size_t>(byte)) % 16);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
    // Texts of the shape were among them in every class, not only texts
    // both readers refuse.
    EXPECT_GT(taken, 200);
}
