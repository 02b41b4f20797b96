/*
 * Folds case and orders single-byte text through lookup tables indexed by the unsigned byte value.
 * Two tables, one for case and one for sort weights, are built on first use and are constant
 * afterwards. Case tests and the case-blind comparison read the first; collation reads the second
 * in several passes, from base letter down to case. Bytes are cast to unsigned char before
 * indexing, since a plain char may be negative.
 */
#include "platform/CharCase.h"

#include <array>
#include <cstdint>

namespace cp1252 {
namespace {

using u8 = unsigned char;

struct CaseTables {
    std::array<u8, 256> upper{};
    std::array<u8, 256> lower{};
    CaseTables() {
        // Starting from the identity lets characters without a partner map to themselves, which
        // IsUpper() and IsLower() depend on.
        for (int i = 0; i < 256; ++i) upper[i] = lower[i] = static_cast<u8>(i);
        auto pair = [this](int up, int low) {
            upper[low] = static_cast<u8>(up);
            lower[up] = static_cast<u8>(low);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) pair(c, c + 32);  // 0xD7 and 0xF7 are the multiplication and division signs
        pair(0x8A, 0x9A);  // Š š
        pair(0x8C, 0x9C);  // Œ œ
        pair(0x8E, 0x9E);  // Ž ž
        pair(0x9F, 0xFF);  // Ÿ ÿ
    }
};

const CaseTables& Tables() {
    static const CaseTables t;
    return t;
}

// Sort weights of one character: primary (base letter or symbol), secondary
// (accent), tertiary (case: lower before upper).
struct Weight {
    uint16_t primary;
    uint8_t secondary;
    uint8_t tertiary;
};

constexpr uint16_t kLetterBase = 2000;
// Letters lie 4 apart: A is 2000, B 2004 and Z 2100, so that Å, Ä and Ö continue with 2104, 2108
// and 2112.
constexpr uint16_t Letter(char base) { return static_cast<uint16_t>(kLetterBase + (base - 'A') * 4); }
constexpr uint16_t kAring = kLetterBase + 26 * 4;  // Å after Z
constexpr uint16_t kAuml = kAring + 4;             // Ä
constexpr uint16_t kOuml = kAuml + 4;              // Ö

// Later steps overwrite earlier ones, so their order matters. All bytes first get 100 to 355 by
// code, then digits move to 1000 to 1009 and letters to 2000 and up. Whatever is not overwritten
// therefore sorts before the digits, in code order.
struct CollationTable {
    std::array<Weight, 256> w{};
    CollationTable() {
        for (int i = 0; i < 256; ++i) w[i] = {static_cast<uint16_t>(100 + i), 0, 0};
        for (int d = 0; d < 10; ++d) w['0' + d] = {static_cast<uint16_t>(1000 + d), 0, 0};
        for (int c = 'A'; c <= 'Z'; ++c) {
            w[c] = {Letter(static_cast<char>(c)), 0, 1};
            w[c + 32] = {Letter(static_cast<char>(c)), 0, 0};
        }
        // Accented letters of the upper half, by their upper-case code; the
        // lower-case form is code + 0x20 (Latin-1 layout).
        struct Accented { int code; uint16_t primary; uint8_t accent; };
        // Accent numbers need only differ among characters with the same primary weight. 0xD7 is
        // absent, so it and 0xF7 keep their symbol weights; 0xDF and 0xFF do not fit the 0x20
        // distance and are set separately below.
        const Accented upperHalf[] = {
            {0xC0, Letter('A'), 1}, {0xC1, Letter('A'), 2}, {0xC2, Letter('A'), 3}, {0xC3, Letter('A'), 4},
            {0xC4, kAuml, 0},       {0xC5, kAring, 0},      {0xC6, kAuml, 1},       {0xC7, Letter('C'), 1},
            {0xC8, Letter('E'), 1}, {0xC9, Letter('E'), 2}, {0xCA, Letter('E'), 3}, {0xCB, Letter('E'), 4},
            {0xCC, Letter('I'), 1}, {0xCD, Letter('I'), 2}, {0xCE, Letter('I'), 3}, {0xCF, Letter('I'), 4},
            {0xD0, Letter('D'), 1}, {0xD1, Letter('N'), 1}, {0xD2, Letter('O'), 1}, {0xD3, Letter('O'), 2},
            {0xD4, Letter('O'), 3}, {0xD5, Letter('O'), 4}, {0xD6, kOuml, 0},       {0xD8, kOuml, 1},
            {0xD9, Letter('U'), 1}, {0xDA, Letter('U'), 2}, {0xDB, Letter('U'), 3}, {0xDC, Letter('Y'), 5},
            {0xDD, Letter('Y'), 2}, {0xDE, Letter('T'), 6},
        };
        for (const auto& a : upperHalf) {
            w[a.code] = {a.primary, a.accent, 1};
            w[a.code + 0x20] = {a.primary, a.accent, 0};
        }
        w[0xDF] = {Letter('S'), 7, 0};   // ß
        w[0xFF] = {Letter('Y'), 4, 0};   // ÿ
        w[0x9F] = {Letter('Y'), 4, 1};   // Ÿ
        w[0x8A] = {Letter('S'), 8, 1};   // Š
        w[0x9A] = {Letter('S'), 8, 0};   // š
        w[0x8E] = {Letter('Z'), 8, 1};   // Ž
        w[0x9E] = {Letter('Z'), 8, 0};   // ž
        w[0x8C] = {Letter('O'), 9, 1};   // Œ
        w[0x9C] = {Letter('O'), 9, 0};   // œ
        w[0x83] = {Letter('F'), 9, 0};   // ƒ
    }
};

const CollationTable& Collation() {
    static const CollationTable t;
    return t;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// A lower level counts only when the whole text ties on the levels above. "a" against "A" ties on
// letter and accent and is settled by case as -1; without case the result is 0.
int CollateLevels(std::string_view a, std::string_view b, bool withCase) {
    const auto& w = Collation().w;
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // The 16-bit weights are promoted to int before the subtraction, so the difference can be
        // negative.
        const int d = w[static_cast<u8>(a[i])].primary - w[static_cast<u8>(b[i])].primary;
        if (d) return Sign(d);
    }
    // Length is weighed before accents and case: "É" comes before "ea", because the first letters
    // tie and the first text is shorter. Beyond this point both texts have n characters.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        const int d = w[static_cast<u8>(a[i])].secondary - w[static_cast<u8>(b[i])].secondary;
        if (d) return Sign(d);
    }
    if (withCase) {
        for (size_t i = 0; i < n; ++i) {
            const int d = w[static_cast<u8>(a[i])].tertiary - w[static_cast<u8>(b[i])].tertiary;
            if (d) return Sign(d);
        }
    }
    // Characters with equal weights (none today) would fall back to bytes.
    for (size_t i = 0; i < n; ++i) {
        // Folding here keeps the case-blind result at 0 for texts that differ in case alone.
        const u8 ca = static_cast<u8>(withCase ? a[i] : ToUpper(a[i]));
        const u8 cb = static_cast<u8>(withCase ? b[i] : ToUpper(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

}  // namespace

char ToUpper(char ch) { return static_cast<char>(Tables().upper[static_cast<u8>(ch)]); }
char ToLower(char ch) { return static_cast<char>(Tables().lower[static_cast<u8>(ch)]); }
// A character is upper case if lowering changes it, so digits, signs and ß are neither upper nor
// lower.
bool IsUpper(char ch) { return ToLower(ch) != ch; }
bool IsLower(char ch) { return ToUpper(ch) != ch; }
bool IsAlpha(char ch) {
    const u8 c = static_cast<u8>(ch);
    // These codes have no case partner in the table, so the two case tests miss them and they are
    // named one by one.
    return IsUpper(ch) || IsLower(ch) || c == 0xDF || c == 0xAA || c == 0xBA || c == 0xB5 || c == 0x83;
}
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
// The range covers 0x09 to 0x0D. The no-break space 0xA0 is not included, so CString's trimming
// leaves it in place.
bool IsSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// Orders by the byte value of the upper-case form, not by sort weight. "_" (0x5F) therefore
// follows "a", which is compared as 0x41. When one text begins the other, the shorter comes first.
int CompareNoCase(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    // The table is taken once: names in long documents are compared here.
    const std::array<u8, 256>& upper = Tables().upper;
    for (size_t i = 0; i < n; ++i) {
        const u8 ca = upper[static_cast<u8>(a[i])];
        const u8 cb = upper[static_cast<u8>(b[i])];
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Accents count in both variants: "e" comes before "é" with or without case.
int Collate(std::string_view a, std::string_view b) { return CollateLevels(a, b, true); }
int CollateNoCase(std::string_view a, std::string_view b) { return CollateLevels(a, b, false); }

}  // namespace cp1252
