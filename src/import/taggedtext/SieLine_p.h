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
    auto isLineSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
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
};

// Both at once for s[0, length) (length > 0); s may be read up to
// kPadding bytes past its end.
LineNeeds CheckLine(const char* s, size_t length);

// The line feeds of s[0, length) (length at most 64) as bits; s may be
// read up to kPadding bytes past its end.
uint64_t LineFeedBits(const char* s, size_t length);

// Turns s[0, length) from code page 437 into cp1252 in place; s may be
// read up to kPadding bytes past its end.
void Cp437ToCp1252InPlace(char* s, size_t length);

// Normalises s[0, length) in place (NormaliseSieLine) and gives its new
// length.
size_t NormaliseInPlace(char* s, size_t length);

// Whether items written between braces read back as the same block: no "}"
// outside quotes, no quote left open, no line break.
bool CanCarryObjectList(std::string_view items);

}  // namespace sie_detail
