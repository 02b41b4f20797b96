// Single-byte (cp1252) text into and out of XML and HTML.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/CString.h"

// The white space of XML between markup.
inline bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the ASCII word first stands in text from start on, without regard
// to case as FindString compares (every byte through cp1252::ToUpper);
// npos when nowhere. The readers look for their marks with it in every text
// they load.
size_t XmlFindNoCase(std::string_view text, std::string_view word, size_t start = 0);

// Escapes the first length characters of text (-1: up to its NUL) into out,
// replacing what out held. Attribute values are quoted with apostrophes by
// the writer, so the double quote is never escaped. With
// escapeAllApostrophes false, a text that begins and ends with an apostrophe
// keeps those two as they are. With numericCharRefs, the upper half is
// written as character references (the euro sign as "&#x20AC;", the no-break
// space as a plain space).
void XmlEscape(CString& out, const char* text, int length, bool escapeAllApostrophes, bool numericCharRefs);
// The same appended to out.
void XmlEscapeAppend(std::string& out, const char* text, int length, bool escapeAllApostrophes, bool numericCharRefs);

// Turns XML character data back into plain text, in place. The result is
// never longer than the input. Character references above 255 become their
// cp1252 byte ("&#x20AC;" gives 0x80) or '?' when cp1252 has none.
void XmlUnescape(CString& text);
// The same on a NUL-terminated buffer; returns the new length.
int XmlUnescape(char* text);

// Converts text in the library's @-mark-up to simple HTML, reading from
// cursor (advanced as it reads) and appending to out. depth is 0 for a call
// from outside. Link addresses are accepted only for http, https, mailto
// and file; others are written as plain text.
void TextToHtml(const char*& cursor, CString& out, int depth = 0);
