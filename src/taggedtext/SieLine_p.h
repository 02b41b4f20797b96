// The parts of the line grammar that reading a file shares with the
// functions on single lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <emmintrin.h>

namespace sie_detail {

// Bytes a text may be read past its end where it is said to be padded: the
// read buffer and the copy of a split line hold that many more, so that they
// can be looked at in whole blocks.
inline constexpr size_t kPadding = 16;

// The length of s[0, length) without its trailing white space (blank, tab,
// CR, LF, vertical tab and form feed).
inline size_t TrimmedLength(const char* s, size_t length) {
    // All of them are control characters or the blank, at most 0x20.
    auto isLineSpace = [](char c) {
        return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || (c >= '\t' && c <= '\r'));
    };
    while (length > 0 && isLineSpace(s[length - 1])) --length;
    return length;
}

// What a window of up to 64 bytes of a file holds, one bit per byte.
struct WindowBits {
    uint64_t feeds = 0;    // line feeds
    uint64_t changes = 0;  // tabs, and blanks followed by a blank
    uint64_t high = 0;     // bytes of the upper half
    uint64_t nuls = 0;     // NUL bytes
};

// The bits of s[0, length) into out[0, (length + 63) / 64), a window of
// 64 bytes each, the last one's bits past length 0; a blank at the end is
// compared with the byte after it. s may be read up to kPadding bytes past
// its end.
void LookAtWindows(const char* s, size_t length, WindowBits* out);

// Bits [from, to) of a word, 0 <= from <= to <= 64.
inline uint64_t BitRange(size_t from, size_t to) {
    const uint64_t upTo = to >= 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
    const uint64_t below = from >= 64 ? ~uint64_t{0} : (uint64_t{1} << from) - 1;
    return upTo & ~below;
}

// Writes the bytes of the upper half of from[0, length), turned from code
// page 437 into cp1252, to the same places of to, which holds the others
// already; from may be read up to kPadding bytes past its end.
void Cp437ToCp1252(const char* from, char* to, size_t length);
// The cp1252 byte of each byte 0x80 + i of code page 437 at i: the
// platform's conversion, taken once. The code page turns no byte of the
// upper half into one of the lower half but "?".
const unsigned char* Cp437HighTable();

// Moves s[0, count) up to s[by, by + count) (by at most count).
inline void MoveUp(char* s, size_t by, size_t count) {
    // What moves is mostly the keyword before the first run of blanks
    // ("#TRANS"): a few bytes, moved in two overlapping words, both read
    // before either is written, and not through a library call, which
    // would cost more than the move.
    auto move = [&](auto word) {
        constexpr size_t kSize = sizeof word;
        decltype(word) head;
        decltype(word) tail;
        std::memcpy(&head, s, kSize);
        std::memcpy(&tail, s + count - kSize, kSize);
        std::memcpy(s + by, &head, kSize);
        std::memcpy(s + by + count - kSize, &tail, kSize);
    };
    if (count >= 8 && count <= 16) {
        move(uint64_t{});
    } else if (count >= 4 && count < 8) {
        move(uint32_t{});
    } else if (count >= 2 && count < 4) {
        move(uint16_t{});
    } else if (count == 1) {
        s[by] = s[0];
    } else if (count > 16) {
        std::memmove(s + by, s, count);
    }
}

// Normalises s[0, length) in place (NormaliseSieLine) and gives its new
// length.
size_t NormaliseInPlace(char* s, size_t length);

// Normalises a line s[0, length) whose bytes that normalising looks at
// (tabs, and blanks followed by a blank) all lie within [first, last], when
// no double quote stands in s[0, last]: each run of blanks and tabs there
// becomes one blank, and the bytes before a shortened run move up to it, so
// that the line becomes s[dropped, length) for the count dropped that is
// returned. With a quote in s[0, last], kNotCollapsed, and s as it was.
// The line is trimmed, does not begin with a blank or a tab, and may be
// read up to kPadding bytes past its end.
inline constexpr size_t kNotCollapsed = SIZE_MAX;
size_t CollapseHead(char* s, size_t length, size_t first, size_t last);
// CollapseHead for a line whose only byte that normalising looks at is
// a blank at at (at most 15) followed by a blank: a run of two blanks,
// outside quotes when no double quote stands in s[0, at). Then the bytes
// before it move up one and the line becomes s[1, length), and 1 is
// returned; else kNotCollapsed, and s as it was. s may be read up to 16
// bytes from its start.
inline size_t DropBlankOfPair(char* s, size_t at) {
    const auto quotes = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), _mm_set1_epi8('"'))));
    if ((quotes & ((1u << at) - 1)) != 0) return kNotCollapsed;
    MoveUp(s, 1, at);
    return 1;
}

// Whether items written between braces read back as the same block: no "}"
// outside quotes, no quote left open, no line break.
bool CanCarryObjectList(std::string_view items);

}  // namespace sie_detail
