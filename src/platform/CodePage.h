// The program's code-page edges. Inside, texts are Windows-1252 bytes; these
// are the only conversions, each used at one edge:
//   UTF-8  - Qt widgets, file-system paths, libxml2, cairo;
//   CP437  - SIE files (the SIE standard's "PC8").
// A character that the target cannot hold becomes '?'.
#pragma once

#include <string>
#include <string_view>

#include "platform/CString.h"

namespace codepage {

// Unicode code point of a cp1252 byte. The five bytes that cp1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same
// number, as Windows does, so they survive a round trip.
char32_t Cp1252ToUnicode(unsigned char ch);
// cp1252 byte of a code point, or -1 when cp1252 has none.
int UnicodeToCp1252(char32_t cp);

std::string Cp1252ToUtf8(std::string_view text);
// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);
// Invalid UTF-8 sequences and characters outside cp1252 become '?'.
CString Utf8ToCp1252(std::string_view text);

CString Cp437ToCp1252(std::string_view text);
// The same, changing the bytes where they are (no allocation).
void Cp437ToCp1252InPlace(std::string& text);
std::string Cp1252ToCp437(std::string_view text);

}  // namespace codepage
