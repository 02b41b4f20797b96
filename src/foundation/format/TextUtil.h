// Text and field helpers: C-style formatting, field lists, searching and
// replacing (plain and by wildcard), comparisons, small predicates, bounded
// copies into callers' buffers, postal-code lines and fitting a text to a
// width.
//
// Texts are cp1252 bytes. Null C texts are accepted everywhere and read as
// stated per function. Case-insensitive work folds one character at a time
// through the cp1252 upper case; whole-text comparisons without regard to
// case use the Swedish ordering of CString::CollateNoCase.
//
// Field lists: fields are separated by one character or by a separator text
// and numbered from 0; field n runs from just after the n-th separator to the
// next one or to the end. Two separators in a row make an empty field; a
// separator at the end makes an empty last field.
#pragma once

#include <cstdarg>
#include <functional>
#include <vector>

#include "platform/CString.h"

using CStringArray = std::vector<CString>;

// Formatting by the C library's printf rules (with "C" numeric conventions),
// not the typed formatter. The needed length is measured first; nothing is
// cut. A null format gives the empty text.
CString FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
void FormatTextV(CString& text, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
// The string-table text, formatted with the arguments when it holds a '%';
// a text without '%' is returned as it stands.
CString FormatTextRes(unsigned id, ...);
// Field of a string-table text, tab-separated.
CString GetResStringField(unsigned id, int field);

// Field lists ----------------------------------------------------------------

// Copy of field n; empty for a null text, n below 0, a missing field or (text
// form) a null or empty separator.
CString GetField(const char* text, int field, char separator);
CString GetFieldStr(const char* text, int field, const char* separator);
// Copies tab-separated field n into a buffer of bufferSize bytes (terminator
// included; a longer field is cut). False, with an empty buffer, when the
// list has fewer fields; false and nothing written without a buffer.
bool GetTabField(const char* text, int field, char* buffer, int bufferSize);

// Number of fields. A null text or a null/empty/NUL separator gives 1, an
// empty text 0. With countEmpty every separator counts; without it the
// count ends at the last non-empty field.
int CountFields(const char* text, char separator, bool countEmpty);
int CountFieldsStr(const char* text, const char* separator, bool countEmpty);

// Fills the array with the fields (CountFields of them, capped by maxCount
// unless it is -1) and returns their number.
int SplitString(const char* text, CStringArray& items, char separator, bool countEmpty, int maxCount = -1);
int SplitString(const char* text, CStringArray& items, const char* separator, bool countEmpty, int maxCount = -1);
int SplitResString(unsigned id, CStringArray& items, char separator, bool countEmpty, int maxCount = -1);

// Removes field n with one separator (the one after field 0, the one before
// any other field), or puts a new value in its place. False, with the text
// unchanged, when n is below 0 or the field does not exist.
bool RemoveField(CString& text, int field, char separator);
bool RemoveField(CString& text, int field, const char* separator);
bool ReplaceField(CString& text, int field, const char* value, char separator);
bool ReplaceField(CString& text, int field, const char* value, const char* separator);

// Number of the first field at or after startField that equals the value
// (whole fields only); -1 when none or when the value is null.
int FindField(const char* list, const char* value, char separator, bool caseSensitive, int startField = 0);
int FindField(const char* list, const char* value, const char* separator, bool caseSensitive, int startField = 0);
int FindResStringField(unsigned id, const char* value, char separator, bool caseSensitive, int startField = 0);

// Sorts the fields in the Swedish order without regard to case; true when the
// text was rebuilt (2 fields or more).
bool SortFields(CString& text, char separator, bool descending);
bool SortFields(CString& text, const char* separator, bool descending);

// Appends separator and value; nothing for an empty value; an empty target
// becomes the value.
void AppendTo(CString& target, const char* separator, const char* value);
void AppendTo(CString& target, char separator, const char* value);
// Appends separator and value also when the value is empty; an empty target
// becomes the value. Returns true.
bool AppendWithSeparator(CString& target, const char* value, const char* separator);
bool AppendTabField(CString& target, const char* value);

// Search, comparison and replacement -------------------------------------------

// Index of the first occurrence at or after start; -1 when absent, when the
// substring is empty or when start lies at or past the text's end (a
// negative start reads as 0).
int FindString(const char* text, const char* sub, int start, bool caseSensitive);
const char* FindStringNoCase(const char* text, const char* sub);
bool ContainsNoCase(const char* text, const char* sub);
const char* FindSubstring(const char* text, const char* sub);
// An empty prefix always matches; an empty text matches only an empty prefix.
bool StartsWith(const char* text, const char* prefix, bool caseSensitive);
bool EndsWithSlash(const char* text);
// Two null texts are equal; one null text equals nothing.
bool StrEqual(const char* a, const char* b);
bool StrEqualNoCase(const char* a, const char* b);
// Null first: both null 0, only a null -1, only b null 1.
int StrCompareNoCase(const char* a, const char* b);

// Replaces every occurrence (occurrence -1) or only the n-th (from 1),
// searching on after each inserted replacement. An empty find text changes
// nothing.
CString ReplaceString(const char* text, const char* find, const char* replacement, bool caseSensitive,
                      int occurrence = -1);
// The first pos characters, the replacement, then the text after pos + count
// characters (a negative count inserts).
CString ReplaceAt(const char* text, int pos, int count, const char* replacement);

// The text with every '{' turned into '(' and every '}' into ')', so that it
// shows as it is inside a marked-up text (a message, a dialog's static
// text) and opens or closes no run. Texts from outside the program (company
// and account names from imported files, a report file's line) pass it
// before they are put into one.
CString NeutralizeMarkup(const char* data);

// Wildcard patterns ('*', '?', '\'), matched without regard to case unless
// said otherwise.
int FindPattern(const char* text, const char* pattern, int start);
bool MatchesWildcard(const char* text, const char* pattern, bool caseSensitive);
CString ReplacePattern(const char* text, const char* pattern, const char* replacement);
// A backslash before every '*', '?' and '\', so the result matches the text
// literally.
CString EscapeWildcards(const char* text);

// Small predicates, case and copies ---------------------------------------------

bool IsDigitChar(char ch);
char ToUpperChar(char ch);
// True for a null or empty text; otherwise only digits, not starting with '0'
// unless leading zeros are allowed, at most maxDigits digits and a value from
// minimum to maximum (each limit -1 = none).
bool IsNumberText(const char* text, int maxDigits, bool leadingZeroAllowed, int minimum, int maximum);
bool IsBlank(const char* text);
bool CapitalizeFirst(CString& text);
bool LowercaseFirst(CString& text);
// Drops single '&' accelerator marks; "&&" becomes "&".
CString StripAmpersands(const char* text);
CString SkipLeft(const char* text, int n);
CString CutRight(const char* text, int n);
// Copies at most size - 1 characters and always terminates inside the
// buffer; nothing is written to a null buffer or a size of 0 or less.
char* SafeCopy(char* buffer, const char* source, int size);
// Appends within a buffer of size bytes; returns where the appended part
// begins, or null (nothing written) when the buffer is already full.
char* SafeCat(char* buffer, const char* source, int size);

// Splits a Swedish address line such as "SE-123 45 Stockholm" into the
// postal code ("SE-123 45") and the town ("Stockholm"). Without a postal
// code of five digits the town is the whole line.
void SplitPostCode(const char* line, CString& postCode, CString& town);
// Splits a text in two: with a blank separator and no swap at the last blank
// (first name(s) and surname), otherwise at the first separator, the parts
// exchanged when swap is set. Without a split the second part is the whole
// text.
void SplitPair(CString& first, CString& second, const char* text, bool swap, char separator);

// The text shortened from the right with "..." until the measured width is
// less than width; unchanged when it fits; empty when not even "..." fits.
CString FitTextEllipsis(const std::function<int(const CString&)>& measureWidth, const CString& text, int width);
