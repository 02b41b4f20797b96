// Wildcard patterns: '*' any run of characters (also none), '?' exactly one
// character, '\' makes the next character an ordinary one.
//
// A pattern is compiled once into match codes and then matched at the start
// of a text or searched for in it. The codes are a NUL-ended byte string in
// which kWildcardAnyRun and kWildcardAnyChar stand for the wildcards and
// every other byte for itself.
#pragma once

#include "platform/CString.h"

inline constexpr char kWildcardAnyRun = '\x01';
inline constexpr char kWildcardAnyChar = '\x02';

// A '*' with every '*' and '?' right after it becomes one any-run code,
// preceded by one any-character code for each of those '?'. An empty
// pattern gives empty codes.
CString CompileWildcard(const char* pattern);

// Matches the codes from the text's first character on; with whole set the
// match must also end at the text's end. end is the index of the last
// matched character (-1 for an empty match). Letters are compared through
// the cp1252 upper case unless exactCase is set.
bool WildcardMatchAt(const char* text, const char* codes, bool whole, int& end, bool exactCase);

// The earliest position at which the codes match (letter case ignored);
// start and end are the indexes of the first and last matched character.
// False, leaving start and end alone, for an empty text, empty codes or no
// match.
bool WildcardFind(const char* text, const char* codes, int& start, int& end);

// Whether the text holds brace mark-up of the rich-text language ("{b:...}"
// and the like), and the text without it.
bool HasMarkup(const char* text);
void StripMarkup(CString& text);
