/*
 * Checks the single-byte case tables and the Swedish sort order of cp1252. The order works in
 * levels: base letters over the whole word come first, then accents, and case last of all, which
 * the NoCase form leaves out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/CharCase.h"
#include "platform/CString.h"

TEST(CharCase, UpperMappingOfTheAnsiTable) {
    struct Case { unsigned char lower, upper; };
    // No fixed offset joins the pairs: 0xE5 and 0xC5 lie 0x20 apart, 0x9A and 0x8A only 0x10, 0xFF
    // and 0x9F 0x60. Each pair is checked in both directions.
    const Case cases[] = {{'a', 'A'}, {'z', 'Z'}, {0xE5, 0xC5}, {0xE4, 0xC4}, {0xF6, 0xD6}, {0xE9, 0xC9},
                          {0xFC, 0xDC}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<unsigned char>(cp1252::ToUpper(static_cast<char>(c.lower))), c.upper) << int(c.lower);
        EXPECT_EQ(static_cast<unsigned char>(cp1252::ToLower(static_cast<char>(c.upper))), c.lower) << int(c.upper);
    }
    // No single-byte partner: stay unchanged.
    for (unsigned char c : {0xDF, 0xB5, 0xF7, 0xD7, 0x31, 0x40})
        EXPECT_EQ(static_cast<unsigned char>(cp1252::ToUpper(static_cast<char>(c))), c);
}

TEST(CharCase, SwedishOrderPutsAaAeOeAfterZ) {
    std::vector<CString> words = {"Örebro", "Zeta", "Ängelholm", "Åre", "apa", "Bolag", "Ärla", "1 kr", "ödla"};
    std::sort(words.begin(), words.end(),
              [](const CString& a, const CString& b) { return a.CollateNoCase(b) < 0; });
    // Å, Ä and Ö are letters of their own after Z, so "Ängelholm" follows "Åre" although n comes
    // before r.
    const std::vector<CString> expected = {"1 kr", "apa", "Bolag", "Zeta", "Åre", "Ängelholm", "Ärla", "ödla", "Örebro"};
    EXPECT_EQ(words, expected);
}

TEST(CharCase, CollationLevels) {
    EXPECT_EQ(cp1252::CollateNoCase("abc", "ABC"), 0);
    EXPECT_LT(cp1252::Collate("abc", "ABC"), 0);         // lower case first
    EXPECT_LT(cp1252::CollateNoCase("resume", "résumé"), 0);  // accents are secondary
    EXPECT_LT(cp1252::CollateNoCase("résumé", "resumf"), 0);  // ... to the base letters
    EXPECT_EQ(cp1252::CollateNoCase("Ü", "y") > 0, true);     // Ü sorts with Y
    EXPECT_LT(cp1252::CollateNoCase("Ü", "z"), 0);
    EXPECT_LT(cp1252::CollateNoCase("ab", "abc"), 0);
}
