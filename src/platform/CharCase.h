// Letter case and ordering of Windows-1252 text, independent of the C locale.
//
// Upper/lower case follow the Windows ANSI mapping for code page 1252: the
// ASCII letters, the accented letters 0xC0-0xDE / 0xE0-0xFE (except the
// multiplication and division signs), š/Š, œ/Œ, ž/Ž and ÿ/Ÿ. ß and µ have no
// single-byte counterpart and stay as they are.
//
// The "locale comparison" of the program orders text the Swedish way: case
// and accents are secondary, Å, Ä, Ö follow Z, Æ sorts with Ä, Ø with Ö and Ü
// with Y; punctuation sorts before digits, digits before letters.
#pragma once

#include <string_view>

namespace cp1252 {

char ToUpper(char ch);
char ToLower(char ch);
bool IsUpper(char ch);
bool IsLower(char ch);
bool IsAlpha(char ch);
bool IsDigit(char ch);   // '0' to '9' only
bool IsSpace(char ch);   // blank, tab, line feed, vertical tab, form feed, carriage return

// Byte-by-byte comparison after folding each character to upper case.
int CompareNoCase(std::string_view a, std::string_view b);

// Swedish collation. Returns <0, 0 or >0.
int Collate(std::string_view a, std::string_view b);
int CollateNoCase(std::string_view a, std::string_view b);

}  // namespace cp1252
