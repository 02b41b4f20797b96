#include <gtest/gtest.h>

#include "platform/CodePage.h"

using namespace codepage;

TEST(CodePage, Cp1252RoundTripsThroughUtf8ForEveryByte) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8).str(), all);
}

TEST(CodePage, KnownUtf8Forms) {
    EXPECT_EQ(Cp1252ToUtf8("\xE5\xE4\xF6"), "\xC3\xA5\xC3\xA4\xC3\xB6");
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC 5").str(), "\x80 5");
}

TEST(CodePage, Cp1252ToUtf8AtEveryPlaceOfTheWords) {
    // Texts of up to forty bytes of the lower half with one or two bytes of
    // the upper half at every place, and a NUL among them: each byte as its
    // own character would give it.
    auto oneByOne = [](const std::string& text) {
        std::string out;
        for (const char c : text) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
        return out;
    };
    for (size_t length = 0; length <= 40; ++length) {
        std::string plain;
        for (size_t i = 0; i < length; ++i) plain += static_cast<char>('a' + i % 26);
        ASSERT_EQ(Cp1252ToUtf8(plain), plain) << length;
        for (size_t at = 0; at < length; ++at) {
            for (const char high : {'\x80', '\xE5', '\xFF'}) {
                std::string text = plain;
                text[at] = high;
                ASSERT_EQ(Cp1252ToUtf8(text), oneByOne(text)) << length << " / " << at;
                text[length - 1 - at] = '\xC4';
                if (at != length - 1 - at) text[(at + 7) % length] = '\0';
                ASSERT_EQ(Cp1252ToUtf8(text), oneByOne(text)) << length << " / " << at;
            }
        }
    }
}

TEST(CodePage, UnmappableAndMalformedBecomeQuestionMarks) {
    // U+4E2D (CJK), a lone continuation byte, a truncated sequence, an
    // overlong encoding of '/', an encoded surrogate.
    EXPECT_EQ(Utf8ToCp1252("a\xE4\xB8\xAD" "b").str(), "a?b");
    EXPECT_EQ(Utf8ToCp1252("\x80" "x").str(), "?x");
    EXPECT_EQ(Utf8ToCp1252("x\xE2\x82").str(), "x??");
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF").str(), "??");
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80").str(), "???");
}

TEST(CodePage, Cp437SwedishLetters) {
    // å ä ö Å Ä Ö in PC8
    const std::string pc8 = "\x86\x84\x94\x8F\x8E\x99";
    EXPECT_EQ(Cp437ToCp1252(pc8).str(), "\xE5\xE4\xF6\xC5\xC4\xD6");
    EXPECT_EQ(Cp1252ToCp437("\xE5\xE4\xF6\xC5\xC4\xD6"), pc8);
    EXPECT_EQ(Cp1252ToCp437("\x80"), "?");          // no euro sign in CP437
    EXPECT_EQ(Cp437ToCp1252("\xB3").str(), "?");    // box drawing has no cp1252 form
    EXPECT_EQ(Cp437ToCp1252("#VER 1").str(), "#VER 1");
}
