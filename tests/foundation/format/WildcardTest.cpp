/*
 * Checks the wildcard engine in the order it is used: CompileWildcard turns a pattern into a
 * string of codes, and WildcardMatchAt and WildcardFind take those codes, not the pattern.
 * Positions come back through reference parameters, and an end is the index of the last matched
 * character, not one past it. The last test covers the recognition and removal of inline markup.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "foundation/format/Wildcard.h"

TEST(Wildcard, CompileTurnsWildcardsIntoCodes) {
    const struct {
        const char* pattern;
        // In a run of wildcards the question marks come first and the stars shrink to one, so
        // "*?*?x" becomes two 02 codes, one 01 and the x. A backslash makes the next character
        // literal, and one at the very end is dropped. The literal for "a*b" is split because b
        // would otherwise be read as part of the hex number.
        const char* codes;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"*", "\x01"},
        {"**", "\x01"},
        {"?", "\x02"},
        {"*?", "\x02\x01"},
        {"?*", "\x02\x01"},
        {"*?*?x", "\x02\x02\x01x"},
        {"a*b", "a\x01" "b"},
        {"\\*", "*"},
        {"\\?\\\\", "?\\"},
        {"a\\", "a"},
        {"\\", ""},
        {"\\a", "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(CompileWildcard(c.pattern), c.codes) << c.pattern;
    EXPECT_EQ(CompileWildcard(nullptr), "");
}

TEST(Wildcard, MatchAtStartWholeAndPrefix) {
    const struct {
        const char* text;
        const char* pattern;
        bool whole;
        bool exactCase;
        bool matches;
        // An empty match ends at -1, one before the first character. Rows that do not match hold 0
        // here, which is not compared.
        int end;
    } cases[] = {
        {"axxb", "a*b", true, false, true, 3},
        {"ab", "a*b", true, false, true, 1},
        {"axxbc", "a*b", true, false, false, 0},
        {"axbyb", "a*b", false, false, true, 2},  // prefix: first 'b' after the star
        {"axbyb", "a*b", true, false, true, 4},   // whole: backtracks to the last 'b'
        {"a*b", "a\\*b", true, false, true, 2},
        {"axb", "a\\*b", true, false, false, 0},
        {"", "*", true, false, true, -1},
        {"", "*", false, false, true, -1},
        {"anything", "*", true, false, true, 7},
        {"", "", true, false, true, -1},
        {"abc", "", false, false, true, -1},
        {"abc", "", true, false, false, 0},
        {"abc", "?", false, false, true, 0},
        {"abc", "???", true, false, true, 2},
        {"ab", "???", false, false, false, 0},
        {"", "*?", false, false, false, 0},
        {"x", "*?", true, false, true, 0},
        {"abxbc", "a*bc", true, false, true, 4},
        {"aab", "*ab", true, false, true, 2},
        {"ABC", "abc", true, false, true, 2},
        {"ABC", "abc", true, true, false, 0},
        {"ÅSA", "ås?", true, false, true, 2},
        {"ÅSA", "ås?", true, true, false, 0},
        {"Öl och ål", "ö*Å?", true, false, true, 8},
        {"abcabd", "*abd", true, false, true, 5},
        {"xyz", "*q", false, false, false, 0},
    };
    for (const auto& c : cases) {
        int end = 99;
        const CString codes = CompileWildcard(c.pattern);
        EXPECT_EQ(WildcardMatchAt(c.text, codes, c.whole, end, c.exactCase), c.matches)
            << c.text << " / " << c.pattern;
        if (c.matches) {
            EXPECT_EQ(end, c.end) << c.text << " / " << c.pattern;
        }
    }
}

TEST(Wildcard, MatchingBacktracksOnlyToTheLastStar) {
    // After "a*" has moved on to the second star, a mismatch is retried only
    // from the literal after that star.
    int end;
    // The a matches at 0, the first star gives way to the b at 1, and the second star runs over
    // "cxb" to the d at 5.
    EXPECT_TRUE(WildcardMatchAt("abcxbd", CompileWildcard("a*b*d"), true, end, false));
    EXPECT_EQ(end, 5);
    EXPECT_TRUE(WildcardMatchAt("a-b-c-b-d", CompileWildcard("*b*d"), true, end, false));
    EXPECT_FALSE(WildcardMatchAt("abab", CompileWildcard("a*b*c"), true, end, false));
    // A pattern without wildcards or backslashes compiles to itself, so "a" can be passed
    // directly.
    EXPECT_FALSE(WildcardMatchAt(nullptr, "a", true, end, false));
}

TEST(Wildcard, FindGivesTheEarliestMatch) {
    const struct {
        const char* text;
        const char* pattern;
        bool found;
        // "s*a" in "Kassa och bank" starts at the first s, 2, and ends at the nearest a, 4,
        // whereas the star at the end of "och*" runs to the last character, 13. An empty pattern
        // or an empty text finds nothing, although WildcardMatchAt accepts both.
        int start, end;
    } cases[] = {
        {"Kassa och bank", "BANK", true, 10, 13},
        {"Kassa och bank", "a?s", true, 1, 3},
        {"Kassa och bank", "och*", true, 6, 13},
        {"Kassa och bank", "s*a", true, 2, 4},
        {"Kassa och bank", "*", true, 0, 13},
        {"Kassa och bank", "x", false, 0, 0},
        {"Kassa", "", false, 0, 0},
        {"", "*", false, 0, 0},
        {"räkenskapsår", "ÅR", true, 10, 11},
        {"xbbc", "*bc", true, 0, 3},
        {"aXbXc", "x?x", true, 1, 3},
    };
    for (const auto& c : cases) {
        // The odd starting values show that both outputs are left untouched when nothing is found.
        int start = -7, end = -7;
        EXPECT_EQ(WildcardFind(c.text, CompileWildcard(c.pattern), start, end), c.found) << c.text << " / " << c.pattern;
        if (c.found) {
            EXPECT_EQ(start, c.start) << c.text << " / " << c.pattern;
            EXPECT_EQ(end, c.end) << c.text << " / " << c.pattern;
        } else {
            EXPECT_EQ(start, -7);
            EXPECT_EQ(end, -7);
        }
    }
}

TEST(Wildcard, MarkupIsRecognisedAndStripped) {
    const struct {
        const char* text;
        // One recognised code is enough to treat the whole text as markup. "{x:Ord}" alone stays
        // as it is, but beside "{i:b}" the unknown "{x:a}" is stripped as well.
        bool markup;
        const char* stripped;
    } cases[] = {
        {"{b:Viktigt}", true, "Viktigt"},
        {"Se {fss10bPB:Företag AB} nu", true, "Se Företag AB nu"},
        {"{x:Ord}", false, "{x:Ord}"},
        {"{x:a} och {i:b}", true, "a och b"},
        {"utan klammer", false, "utan klammer"},
        {"{:tom}", false, "{:tom}"},
        {"{b utan kolon}", false, "{b utan kolon}"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasMarkup(c.text), c.markup) << c.text;
        CString text(c.text);
        StripMarkup(text);
        EXPECT_EQ(text, c.stripped) << c.text;
    }
    EXPECT_FALSE(HasMarkup(nullptr));
    // The string_view ends before the terminating zero, so the loop runs over the letters alone,
    // each building a text such as "{B:o}".
    for (char code : std::string_view("BFHLPUbcfiqu")) {
        const char text[] = {'{', code, ':', 'o', '}', '\0'};
        EXPECT_TRUE(HasMarkup(text)) << code;
    }
}
