// The parts of the line grammar that reading a file shares with the
// functions on single lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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

// What a line read needs before it is returned.
struct LineNeeds {
    // It begins with a blank or a tab, or holds a tab or two blanks in a
    // row: normalising may change it. Most lines of a file do not.
    bool normalising = false;
    // It holds bytes of the upper half, which the code page changes.
    bool conversion = false;
    // It holds a NUL byte.
    bool nul = false;
};

// All at once for s[0, length) (length > 0); s may be read up to
// kPadding bytes past its end.
LineNeeds CheckLine(const char* s, size_t length);

// What a window of up to 64 bytes of a file holds, one bit per byte.
struct WindowBits {
    uint64_t feeds = 0;    // line feeds
    uint64_t changes = 0;  // tabs, and blanks followed by a blank
    uint64_t high = 0;     // bytes of the upper half
    uint64_t nuls = 0;     // NUL bytes
};

// The bits of s[0, length) (length at most 64); a blank at the end is
// compared with the byte after it. s may be read up to kPadding bytes past
// its end.
WindowBits LookAtWindow(const char* s, size_t length);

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

// Whether items written between braces read back as the same block: no "}"
// outside quotes, no quote left open, no line break.
bool CanCarryObjectList(std::string_view items);

}  // namespace sie_detail
