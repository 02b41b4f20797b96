/*
 * Converts text between Windows-1252, CP437 and UTF-8, with Unicode code points as the common
 * ground. The CP437 routes use byte tables derived once from the Unicode tables, so they keep the
 * length of the text; the UTF-8 routes work character by character and may change it. Characters
 * the target code page lacks become '?', so a round trip can lose content. The lookup structures
 * are function-local statics, built on first use, which lets one safely rely on another during
 * construction.
 */
#include "platform/CodePage.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace codepage {
namespace {

// Indexed by byte minus 0x80, for 0x80 to 0x9F; from 0xA0 up the byte equals its code point and
// needs no table. 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to their own numbers, so they survive a trip
// through Unicode.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Indexed by byte minus 0x80. SieTables reads it in both directions, so a changed entry alters
// both conversions.
constexpr char32_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

struct Reverse {
    std::unordered_map<char32_t, unsigned char> to1252;
    Reverse() {
        for (int i = 0; i < 32; ++i) to1252[kCp1252High[i]] = static_cast<unsigned char>(0x80 + i);
    }
};

const Reverse& Rev() {
    static const Reverse r;
    return r;
}

// Byte tables between CP437 and cp1252, one entry per byte (the lower half
// maps to itself), so that a whole SIE line converts in one pass.
struct SieTables {
    std::array<unsigned char, 256> from437{};
    std::array<unsigned char, 256> to437{};
    SieTables() {
        std::unordered_map<char32_t, unsigned char> unicodeTo437;
        for (int i = 0; i < 128; ++i) unicodeTo437[kCp437High[i]] = static_cast<unsigned char>(0x80 + i);
        for (int b = 0; b < 256; ++b) {
            const auto c = static_cast<unsigned char>(b);
            if (b < 0x80) {
                // MapInPlace() skips texts without high bytes, which is right only while this half
                // maps to itself.
                from437[c] = to437[c] = c;
                continue;
            }
            // Byte 0x84 stands for U+00E4 and becomes 0xE4, and to437 leads 0xE4 back to 0x84.
            // Byte 0xB3 is U+2502, a line-drawing character without a cp1252 code, and becomes
            // '?'.
            const int ansi = UnicodeToCp1252(kCp437High[b - 0x80]);
            from437[c] = ansi < 0 ? '?' : static_cast<unsigned char>(ansi);
            const auto it = unicodeTo437.find(Cp1252ToUnicode(c));
            to437[c] = it == unicodeTo437.end() ? '?' : it->second;
        }
    }
};

const SieTables& Sie() {
    static const SieTables tables;
    return tables;
}

// Whether a byte of the upper half stands in text; eight bytes at a time.
bool HasHighBytes(std::string_view text) {
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        // Copying the bytes avoids a misaligned read through a cast pointer.
        std::memcpy(&word, text.data() + i, 8);
        // The mask keeps the top bit of all eight bytes, so the result does not depend on the byte
        // order of the machine.
        if (word & 0x8080808080808080ULL) return true;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return true;
    return false;
}

void MapInPlace(std::string& text, const std::array<unsigned char, 256>& table) {
    if (!HasHighBytes(text)) return;
    for (char& ch : text) ch = static_cast<char>(table[static_cast<unsigned char>(ch)]);
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns U+FFFD for any
// malformed, overlong or surrogate sequence (one byte consumed).
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    // The caller must make sure that i is inside the text. At least one byte is consumed on each
    // path, so a loop over the text ends.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // The lead byte gives the number of bytes to follow, its own payload bits, and the smallest
    // code point that needs this length.
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; minimum = 0x80; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; minimum = 0x800; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; minimum = 0x10000; }
    else { ++i; return 0xFFFD; }
    // The last byte of the sequence would stand at i + extra, so that position must lie inside the
    // text before the loop reads it.
    if (i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        // Stepping past the lead byte alone lets the offending byte be read afresh, as it may
        // begin a valid character.
        if ((cc & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // The bytes C0 80 decode to 0, below the minimum 0x80, and are refused. E2 82 AC builds up
    // 0x02, 0x82 and then 0x20AC, which passes.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return 0xFFFD; }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

// The size of the code point picks one to four bytes, with six bits in each byte after the first.
// U+00E4 gives 0xC0 | 3 and 0x80 | 0x24, that is C3 A4. The value is not checked, so the caller
// must pass a valid code point.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t Cp1252ToUnicode(unsigned char ch) {
    if (ch >= 0x80 && ch < 0xA0) return kCp1252High[ch - 0x80];
    return ch;
}

// The int result leaves room for -1, meaning no such character. Code points 0x80 to 0x9F go
// through the map too: U+0081 is found there, U+0085 is not.
int UnicodeToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    const auto& m = Rev().to1252;
    const auto it = m.find(cp);
    return it == m.end() ? -1 : it->second;
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    // The extra eighth is an estimate; a high byte grows to two or three bytes, and the string
    // reallocates if that is not enough.
    out.reserve(text.size() + text.size() / 8);
    // Runs of the lower half, most of any text, pass as they are, eight
    // bytes at a look.
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        uint64_t word;
        // The comma expression loads the next eight bytes before testing them, and the size check
        // in front keeps the load inside the text. The byte loop below then finds the exact end of
        // the run.
        while (end + 8 <= text.size() && (std::memcpy(&word, text.data() + end, 8), (word & 0x8080808080808080) == 0))
            end += 8;
        while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
        out.append(text.data() + i, end - i);
        if (end == text.size()) break;
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(text[end])));
        i = end + 1;
    }
    return out;
}

CString Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const int b = UnicodeToCp1252(DecodeUtf8(text, i));
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return CString(std::move(out));
}

CString Cp437ToCp1252(std::string_view text) {
    std::string out(text);
    MapInPlace(out, Sie().from437);
    return CString(std::move(out));
}

// Changes the caller's string directly and so avoids the copy that Cp437ToCp1252() makes.
void Cp437ToCp1252InPlace(std::string& text) { MapInPlace(text, Sie().from437); }

std::string Cp1252ToCp437(std::string_view text) {
    std::string out(text);
    MapInPlace(out, Sie().to437);
    return out;
}

}  // namespace codepage
