/*
 * Formats texts printf-style, treats texts as lists of separated fields, searches and replaces
 * with or without wildcards, and cuts, copies and takes apart short texts. The char and string
 * forms of a field function turn their separator into a view and share one helper; LocateField
 * supplies the bounds for reading, removing and replacing a field, while counting, splitting and
 * finding scan for themselves. Functions that change a text build the result apart and assign it
 * last where they still read from the old one. Letter case follows the cp1252 helpers.
 */
#include "foundation/format/TextUtil.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <new>
#include <string>
#include <string_view>

#include "foundation/env/OutOfMemoryNotice.h"
#include "foundation/format/ResString.h"
#include "foundation/format/Wildcard.h"
#include "platform/CharCase.h"

namespace {

constexpr std::string_view kEllipsis = "...";

// A string_view must not be built from a null pointer, so null becomes the empty view here.
std::string_view View(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// The separator of the character forms as a one-character view; empty for
// NUL, which never separates anything.
struct CharSeparator {
    explicit CharSeparator(char ch) : c(ch) {}
    // The view points at this object's own c, so it is valid only while the object lives. A
    // temporary passed within a call expression lasts until that call returns.
    std::string_view view() const { return c ? std::string_view(&c, 1) : std::string_view(); }
    char c;
};

// The bounds of field n: [begin, end). separatorBefore is the index of the
// separator in front of the field (npos for field 0). False when the list
// has fewer fields.
struct FieldSpan {
    size_t begin = 0;
    size_t end = 0;
    size_t separatorBefore = std::string_view::npos;
    bool last = true;  // no separator after the field
};

// In "a;bc;d" field 1 gives begin 2, end 4, separatorBefore 1 and last false. Without a separator
// the whole text is field 0 and no other field exists. An empty text still has a field 0, which is
// empty.
bool LocateField(std::string_view text, int field, std::string_view separator, FieldSpan& span) {
    if (field < 0 || separator.empty()) {
        if (field != 0) return false;
        span = FieldSpan{0, text.size(), std::string_view::npos, true};
        return true;
    }
    size_t begin = 0;
    size_t before = std::string_view::npos;
    for (int i = 0; i < field; ++i) {
        const size_t found = text.find(separator, begin);
        if (found == std::string_view::npos) return false;
        before = found;
        begin = found + separator.size();
    }
    const size_t next = text.find(separator, begin);
    span.begin = begin;
    span.separatorBefore = before;
    span.last = next == std::string_view::npos;
    span.end = span.last ? text.size() : next;
    return true;
}

CString FieldOf(const char* text, int field, std::string_view separator) {
    FieldSpan span;
    if (!text || field < 0 || !LocateField(text, field, separator, span)) return CString();
    return CString(std::string_view(text).substr(span.begin, span.end - span.begin));
}

// With countEmpty false only the empty fields at the end are left out; inner ones still count, so
// that field numbers stay right. "a;;b;;" gives 5 with countEmpty and 3 without.
int CountFieldsOf(const char* text, std::string_view separator, bool countEmpty) {
    // No separator means one undivided field, and a null text is counted the same way; an empty
    // text with a separator counts 0.
    if (!text || separator.empty()) return 1;
    const std::string_view t(text);
    if (t.empty()) return 0;
    int count = 0;
    int lastNonEmpty = 0;
    size_t begin = 0;
    for (;;) {
        const size_t found = t.find(separator, begin);
        const size_t end = found == std::string_view::npos ? t.size() : found;
        ++count;
        if (end > begin) lastNonEmpty = count;
        if (found == std::string_view::npos) break;
        begin = found + separator.size();
    }
    return countEmpty ? count : lastNonEmpty;
}

// Fields beyond maxCount are dropped, not joined to the last one: "a;b;c" with a maxCount of 2
// gives "a" and "b". A maxCount of -1 sets no limit, and any other negative value gives no items.
int SplitOf(const char* text, CStringArray& items, std::string_view separator, bool countEmpty, int maxCount) {
    // The array is emptied before text is read, so text must not point into one of its strings.
    items.clear();
    if (separator.empty() || !text || !*text) return 0;
    int count = CountFieldsOf(text, separator, countEmpty);
    if (maxCount != -1) count = std::min(count, std::max(maxCount, 0));
    items.resize(static_cast<size_t>(count));
    const std::string_view t(text);
    size_t begin = 0;
    for (int i = 0; i < count; ++i) {
        const size_t found = t.find(separator, begin);
        const size_t end = found == std::string_view::npos ? t.size() : found;
        items[static_cast<size_t>(i)] = CString(t.substr(begin, end - begin));
        // After the text's last field this lies beyond the end, but count never exceeds the number
        // of fields, so no further search starts from there.
        begin = end + separator.size();
    }
    return count;
}

// One separator leaves together with the field: the one after it for field 0, the one before it
// otherwise. From "a;b;c", removing field 0 gives "b;c", field 1 "a;c" and field 2 "a;b". A list
// without that field stays as it is.
bool RemoveFieldOf(CString& text, int field, std::string_view separator) {
    FieldSpan span;
    if (field < 0 || separator.empty() || !LocateField(text.view(), field, separator, span)) return false;
    const std::string_view t = text.view();
    if (field == 0) {
        text = span.last ? CString() : CString(t.substr(span.end + separator.size()));
    } else {
        // t is a view into text, so the new list must be complete before text is assigned.
        CString result(t.substr(0, span.separatorBefore));
        if (!span.last) result += CString(t.substr(span.end));
        text = result;
    }
    return true;
}

// Both neighbouring separators stay. The value is not searched for separators, so a value that
// contains one adds fields and shifts the numbers of those behind it.
bool ReplaceFieldOf(CString& text, int field, const char* value, std::string_view separator) {
    FieldSpan span;
    if (field < 0 || separator.empty() || !LocateField(text.view(), field, separator, span)) return false;
    const std::string_view t = text.view();
    CString result(t.substr(0, span.begin));
    result += value;
    if (!span.last) result += CString(t.substr(span.end));
    text = result;
    return true;
}

// List and value both get a closing separator, so a match at the start of a field covers the whole
// field: "ab" is found in "abc;ab" at 1, not at 0. A value with separators inside matches a run of
// fields, as "b;c" does in "a;b;c" at 1.
int FindFieldOf(const char* list, const char* value, std::string_view separator, bool caseSensitive, int startField) {
    if (!list || !value || separator.empty()) return -1;
    const std::string copy = std::string(list) + std::string(separator);
    const std::string wanted = std::string(value) + std::string(separator);
    size_t pos = 0;
    const int first = std::max(startField, 0);
    for (int i = 0; i < first; ++i) {
        const size_t found = copy.find(separator, pos);
        if (found == std::string::npos) return -1;
        pos = found + separator.size();
    }
    for (int index = first;; ++index) {
        // The added separator puts pos at the very end once the last field has been tried.
        if (pos >= copy.size()) return -1;
        if (StartsWith(copy.c_str() + pos, wanted.c_str(), caseSensitive)) return index;
        const size_t found = copy.find(separator, pos);
        if (found == std::string::npos) return -1;
        pos = found + separator.size();
    }
}

// A list of fewer than two fields gives false and stays untouched. The sorting and joining work on
// copies, so running out of memory there leaves text as it was.
bool SortFieldsOf(CString& text, std::string_view separator, bool descending) {
    if (separator.empty()) return false;
    try {
        CStringArray fields;
        // The view of a one-character separator has no terminator, so appending by c_str() needs
        // this copy.
        const std::string separatorText(separator);
        if (SplitOf(text, fields, separator, true, -1) < 2) return false;
        std::stable_sort(fields.begin(), fields.end(), [descending](const CString& a, const CString& b) {
            const int order = a.CollateNoCase(b);
            // Both directions compare strictly, as the sort requires; equal fields therefore keep
            // their order when descending too.
            return descending ? order > 0 : order < 0;
        });
        CString joined;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i) joined += separatorText.c_str();
            joined += fields[i];
        }
        text = joined;
        return true;
    } catch (const std::bad_alloc&) {
        NotifyOutOfMemory();
        return false;
    }
}

// The separator goes only between two non-empty parts, so an empty value leaves the target
// unchanged.
void AppendToOf(CString& target, std::string_view separator, const char* value) {
    if (!value || !*value) return;
    if (target.IsEmpty()) {
        target = value;
        return;
    }
    target += CString(separator);
    target += value;
}

// The C library's formatting always runs with "C" conventions ('.' as
// decimal point), whatever locale the process has set.
locale_t CLocale() {
    // Created on first use and kept for the rest of the run, so it is not made anew for each
    // formatting.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Reads a code of exactly five digits from pos on, skipping blanks, and writes it as prefix, three
// digits, blank, two digits. It leaves pos at the first other character: for "123 45 Town" the
// code is "123 45" and pos is 7, where the town begins. Any other number of digits gives the empty
// text.
CString ReadDigitsPostCode(const char* line, size_t& pos, const CString& prefix) {
    CString code = prefix;
    int digits = 0;
    for (; line[pos]; ++pos) {
        const char c = line[pos];
        if (c == ' ') continue;
        if (!IsDigitChar(c)) break;
        if (++digits == 7) return CString();
        code += c;
        if (digits == 3) code += ' ';
    }
    return digits == 5 ? code : CString();
}

}  // namespace

// Formatting ---------------------------------------------------------------------

void FormatTextV(CString& text, const char* format, va_list args) {
    // text is emptied before format is read, so format must not point into text.
    text.Empty();
    if (!format) return;
    // uselocale changes the calling thread only; other threads keep their locale. The null check
    // stands before it so that the early return has nothing to restore.
    const locale_t previous = uselocale(CLocale());
    va_list measure;
    // A va_list can be walked only once, so measuring uses a copy and leaves args for the real
    // output.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A negative length reports a formatting error; text then stays empty, as it does for an empty
    // result.
    if (length > 0) {
        // vsnprintf also writes a terminator, hence the extra character, which the resize below
        // takes off again.
        std::string out(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<size_t>(length));
        text = CString(std::move(out));
    }
    uselocale(previous);
}

CString FormatText(const char* format, ...) {
    CString text;
    va_list args;
    va_start(args, format);
    FormatTextV(text, format, args);
    va_end(args);
    return text;
}

CString FormatTextRes(unsigned id, ...) {
    CString text = LoadResString(id);
    // A text without '%' is returned as it stands and the arguments are never read.
    if (text.IsEmpty() || text.Find('%') < 0) return text;
    // FormatTextV empties its target first, so the format has to live in a string of its own.
    const CString format = text;
    va_list args;
    va_start(args, id);
    FormatTextV(text, format.c_str(), args);
    va_end(args);
    return text;
}

CString GetResStringField(unsigned id, int field) { return GetField(LoadResString(id), field, '\t'); }

// Field lists -----------------------------------------------------------------------

CString GetField(const char* text, int field, char separator) {
    return FieldOf(text, field, CharSeparator(separator).view());
}

CString GetFieldStr(const char* text, int field, const char* separator) {
    // An empty separator finds nothing here, not even field 0, whereas GetField with a NUL
    // separator returns the whole text as field 0.
    if (!separator || !*separator) return CString();
    return FieldOf(text, field, separator);
}

bool GetTabField(const char* text, int field, char* buffer, int bufferSize) {
    if (!buffer || bufferSize <= 0) return false;
    FieldSpan span;
    if (!text || field < 0 || !LocateField(text, field, "\t", span)) {
        buffer[0] = '\0';
        return false;
    }
    // A field that is too long is cut and the result is still true: "abcdef" in a buffer of 4
    // becomes "abc". False means that the field does not exist.
    const size_t count = std::min(span.end - span.begin, static_cast<size_t>(bufferSize - 1));
    std::memcpy(buffer, text + span.begin, count);
    buffer[count] = '\0';
    return true;
}

int CountFields(const char* text, char separator, bool countEmpty) {
    return CountFieldsOf(text, CharSeparator(separator).view(), countEmpty);
}

int CountFieldsStr(const char* text, const char* separator, bool countEmpty) {
    return CountFieldsOf(text, View(separator), countEmpty);
}

int SplitString(const char* text, CStringArray& items, char separator, bool countEmpty, int maxCount) {
    return SplitOf(text, items, CharSeparator(separator).view(), countEmpty, maxCount);
}

int SplitString(const char* text, CStringArray& items, const char* separator, bool countEmpty, int maxCount) {
    return SplitOf(text, items, View(separator), countEmpty, maxCount);
}

int SplitResString(unsigned id, CStringArray& items, char separator, bool countEmpty, int maxCount) {
    return SplitString(LoadResString(id), items, separator, countEmpty, maxCount);
}

bool RemoveField(CString& text, int field, char separator) {
    return RemoveFieldOf(text, field, CharSeparator(separator).view());
}

bool RemoveField(CString& text, int field, const char* separator) { return RemoveFieldOf(text, field, View(separator)); }

bool ReplaceField(CString& text, int field, const char* value, char separator) {
    return ReplaceFieldOf(text, field, value, CharSeparator(separator).view());
}

bool ReplaceField(CString& text, int field, const char* value, const char* separator) {
    return ReplaceFieldOf(text, field, value, View(separator));
}

int FindField(const char* list, const char* value, char separator, bool caseSensitive, int startField) {
    return FindFieldOf(list, value, CharSeparator(separator).view(), caseSensitive, startField);
}

int FindField(const char* list, const char* value, const char* separator, bool caseSensitive, int startField) {
    return FindFieldOf(list, value, View(separator), caseSensitive, startField);
}

int FindResStringField(unsigned id, const char* value, char separator, bool caseSensitive, int startField) {
    return FindField(LoadResString(id), value, separator, caseSensitive, startField);
}

bool SortFields(CString& text, char separator, bool descending) {
    return SortFieldsOf(text, CharSeparator(separator).view(), descending);
}

bool SortFields(CString& text, const char* separator, bool descending) {
    return SortFieldsOf(text, View(separator), descending);
}

void AppendTo(CString& target, const char* separator, const char* value) { AppendToOf(target, View(separator), value); }

void AppendTo(CString& target, char separator, const char* value) {
    AppendToOf(target, CharSeparator(separator).view(), value);
}

// Unlike AppendTo, this writes the separator for an empty value as well, so a non-empty target
// gains a field on each call and later fields keep their positions.
bool AppendWithSeparator(CString& target, const char* value, const char* separator) {
    if (target.IsEmpty()) {
        target = value;
    } else {
        target += separator;
        target += value;
    }
    return true;
}

bool AppendTabField(CString& target, const char* value) { return AppendWithSeparator(target, value, "\t"); }

// Search, comparison and replacement -------------------------------------------------

int FindString(const char* text, const char* sub, int start, bool caseSensitive) {
    // An empty sub counts as not found, which lets callers step forward by its length without
    // standing still.
    if (!text || !sub || !*sub) return -1;
    const int length = static_cast<int>(std::strlen(text));
    if (start < 0) start = 0;
    if (start >= length) return -1;
    if (caseSensitive) {
        const char* found = std::strstr(text + start, sub);
        return found ? static_cast<int>(found - text) : -1;
    }
    // The letters in upper case from a table taken once: the text may be a
    // whole document (the XML reader looks for "xmlns" in it).
    static const auto kUpper = [] {
        std::array<char, 256> upper{};
        for (int c = 0; c < 256; ++c) upper[static_cast<size_t>(c)] = cp1252::ToUpper(static_cast<char>(c));
        return upper;
    }();
    // char may be signed, so a character above 127 would index before the table without the cast.
    auto up = [](char c) { return kUpper[static_cast<unsigned char>(c)]; };
    const int subLength = static_cast<int>(std::strlen(sub));
    const char first = up(sub[0]);
    // The bound keeps the whole candidate inside the text, so the inner loop needs no check for
    // the terminator.
    for (int i = start; i + subLength <= length; ++i) {
        if (up(text[i]) != first) continue;
        int k = 1;
        while (k < subLength && up(text[i + k]) == up(sub[k])) ++k;
        if (k == subLength) return i;
    }
    return -1;
}

const char* FindStringNoCase(const char* text, const char* sub) {
    const int index = FindString(text, sub, 0, false);
    return index < 0 ? nullptr : text + index;
}

bool ContainsNoCase(const char* text, const char* sub) { return FindString(text, sub, 0, false) >= 0; }

// An empty sub yields text itself here, whereas FindString reports -1 for it.
const char* FindSubstring(const char* text, const char* sub) {
    if (!text || !sub) return nullptr;
    return std::strstr(text, sub);
}

bool StartsWith(const char* text, const char* prefix, bool caseSensitive) {
    const std::string_view t = View(text);
    const std::string_view p = View(prefix);
    // Without this check the cut below would come out shorter than the prefix. A null prefix
    // counts as empty, so it fits every text, a null one included.
    if (p.size() > t.size()) return false;
    if (caseSensitive) return t.substr(0, p.size()) == p;
    return cp1252::CompareNoCase(t.substr(0, p.size()), p) == 0;
}

bool EndsWithSlash(const char* text) {
    const std::string_view t = View(text);
    return !t.empty() && t.back() == '/';
}

bool StrEqual(const char* a, const char* b) {
    // Two null pointers are equal, but null and the empty text are not.
    if (!a || !b) return a == b;
    return std::strcmp(a, b) == 0;
}

bool StrEqualNoCase(const char* a, const char* b) {
    if (!a || !b) return a == b;
    // Equality here is that of the collating order also used by StrCompareNoCase, so the two agree
    // on which texts are the same.
    return cp1252::CollateNoCase(a, b) == 0;
}

// Null sorts before every text, even the empty one.
int StrCompareNoCase(const char* a, const char* b) {
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    return cp1252::CollateNoCase(a, b);
}

// An occurrence of -1 replaces every match; otherwise only that match is replaced, counted from 1.
// In "a-b-c", replacing "-" by "+" with occurrence 2 copies "a-b", adds "+", sets copied to 4 and
// ends as "a-b+c".
CString ReplaceString(const char* text, const char* find, const char* replacement, bool caseSensitive,
                      int occurrence) {
    if (!text) return CString();
    if (!find || !*find) return CString(text);
    const int findLength = static_cast<int>(std::strlen(find));
    CString result;
    int copied = 0;  // text before this index is in result
    int pos = 0;
    for (int count = 1;; ++count) {
        const int index = FindString(text, find, pos, caseSensitive);
        if (index < 0) break;
        if (occurrence == -1 || count == occurrence) {
            result += CString(text + copied, index - copied);
            result += replacement;
            copied = index + findLength;
            if (occurrence != -1) break;
        }
        // The search goes on behind the match in the source text, so matches never overlap and a
        // replacement is not searched itself.
        pos = index + findLength;
    }
    result += text + copied;
    return result;
}

CString ReplaceAt(const char* text, int pos, int count, const char* replacement) {
    const std::string_view t = View(text);
    // A position outside the text moves to the nearer end, and the count is cut to what remains.
    // ReplaceAt of "abcdef" at 2 for 3 characters with "X" gives "abXf"; a count of 0 only
    // inserts.
    const size_t at = static_cast<size_t>(std::clamp(pos, 0, static_cast<int>(t.size())));
    const size_t skip = std::min(static_cast<size_t>(std::max(count, 0)), t.size() - at);
    CString result(t.substr(0, at));
    result += replacement;
    result += CString(t.substr(at + skip));
    return result;
}

// The exchange is one character for one, so the length and all positions stay the same.
CString NeutralizeMarkup(const char* data) {
    CString text(data);
    text.Replace('{', '(');
    text.Replace('}', ')');
    return text;
}

int FindPattern(const char* text, const char* pattern, int start) {
    if (!text) return -1;
    const int length = static_cast<int>(std::strlen(text));
    if (start < 0) start = 0;
    if (start >= length) return -1;
    const CString codes = CompileWildcard(pattern);
    int matchStart, matchEnd;
    if (!WildcardFind(text + start, codes, matchStart, matchEnd)) return -1;
    // The match position counts from text + start, so start is added back to give an index into
    // the whole text.
    return start + matchStart;
}

bool MatchesWildcard(const char* text, const char* pattern, bool caseSensitive) {
    const CString codes = CompileWildcard(pattern);
    int end;
    return WildcardMatchAt(text ? text : "", codes, true, end, caseSensitive);
}

// The pattern is compiled once, while the search runs on the growing result. For a match from 2 to
// 4 at pos 0 and a replacement of one character, three characters go and pos becomes 3.
CString ReplacePattern(const char* text, const char* pattern, const char* replacement) {
    if (!text) return CString();
    const CString codes = CompileWildcard(pattern);
    CString result(text);
    int pos = 0;
    const int replacementLength = replacement ? static_cast<int>(std::strlen(replacement)) : 0;
    while (pos < result.GetLength()) {
        int start, end;
        if (!WildcardFind(result.c_str() + pos, codes, start, end)) break;
        // end is the index of the last matched character, not the one behind it, hence the + 1.
        result = ReplaceAt(result, pos + start, end - start + 1, replacement);
        // Moving past the replacement keeps it from being matched again, which could otherwise go
        // on without end.
        pos += start + replacementLength;
    }
    return result;
}

CString EscapeWildcards(const char* text) {
    CString result;
    for (const char* p = text ? text : ""; *p; ++p) {
        // The backslash is escaped as well, since it is itself the escape sign.
        if (*p == '*' || *p == '?' || *p == '\\') result += '\\';
        result += *p;
    }
    return result;
}

// Small predicates, case and copies --------------------------------------------------

bool IsDigitChar(char ch) { return ch >= '0' && ch <= '9'; }

char ToUpperChar(char ch) { return cp1252::ToUpper(ch); }

bool IsNumberText(const char* text, int maxDigits, bool leadingZeroAllowed, int minimum, int maximum) {
    // A missing or empty text passes before any limit is looked at, so a required number needs its
    // own check.
    if (!text || !*text) return true;
    long long value = 0;
    int digits = 0;
    for (const char* p = text; *p; ++p) {
        if (!IsDigitChar(*p)) return false;
        ++digits;
        // The bound leaves room for one more digit, so the multiplication cannot overflow. Beyond
        // it the value stays at LLONG_MAX, which still compares correctly with the int limits.
        if (value <= (LLONG_MAX - 9) / 10) value = value * 10 + (*p - '0');
        else value = LLONG_MAX;
    }
    // This applies to a lone "0" too.
    if (text[0] == '0' && !leadingZeroAllowed) return false;
    // For the limits -1 means none, so it cannot serve as a real bound. Leading zeros count as
    // digits: "007" has three.
    if (maxDigits != -1 && digits > maxDigits) return false;
    if (minimum != -1 && value < minimum) return false;
    if (maximum != -1 && value > maximum) return false;
    return true;
}

bool IsBlank(const char* text) {
    for (const char* p = text ? text : ""; *p; ++p) {
        if (!cp1252::IsSpace(*p)) return false;
    }
    return true;
}

// The result tells whether there was a first character, not whether it changed.
bool CapitalizeFirst(CString& text) {
    if (text.IsEmpty()) return false;
    text.SetAt(0, cp1252::ToUpper(text[0]));
    return true;
}

bool LowercaseFirst(CString& text) {
    if (text.IsEmpty()) return false;
    text.SetAt(0, cp1252::ToLower(text[0]));
    return true;
}

CString StripAmpersands(const char* text) {
    CString result;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '&') {
            // A single ampersand vanishes and a double one becomes a single: "&A && B" gives "A &
            // B". At the end of the text p[1] is the terminator, so a last single one vanishes
            // too.
            if (p[1] != '&') continue;
            ++p;
        }
        result += *p;
    }
    return result;
}

CString SkipLeft(const char* text, int n) {
    const std::string_view t = View(text);
    if (n <= 0) return CString(t);
    // n is positive by now, so the cast to size_t keeps its value.
    if (static_cast<size_t>(n) >= t.size()) return CString();
    return CString(t.substr(static_cast<size_t>(n)));
}

CString CutRight(const char* text, int n) {
    const std::string_view t = View(text);
    if (n <= 0) return CString(t);
    if (static_cast<size_t>(n) >= t.size()) return CString();
    return CString(t.substr(0, t.size() - static_cast<size_t>(n)));
}

// The result is always terminated and is cut to size - 1 characters. A null source gives the empty
// text.
char* SafeCopy(char* buffer, const char* source, int size) {
    if (!buffer || size <= 0) return buffer;
    const size_t count = source ? strnlen(source, static_cast<size_t>(size - 1)) : 0;
    if (count) std::memcpy(buffer, source, count);
    buffer[count] = '\0';
    return buffer;
}

// size is that of the whole buffer, not of the room left. With "abc" in a buffer of 6, two more
// characters fit and the result points at index 3.
char* SafeCat(char* buffer, const char* source, int size) {
    if (!buffer || size <= 0) return nullptr;
    const size_t used = strnlen(buffer, static_cast<size_t>(size));
    // This also catches a buffer without a terminator in its size characters, where used equals
    // size; nothing is written then.
    if (used + 1 >= static_cast<size_t>(size)) return nullptr;
    char* at = buffer + used;
    SafeCopy(at, source, size - static_cast<int>(used));
    return at;
}

// "SE-123 45 Town" gives "SE-123 45" and "Town". A line without a valid code goes to town as a
// whole.
void SplitPostCode(const char* line, CString& postCode, CString& town) {
    postCode.Empty();
    town.Empty();
    if (!line) return;
    size_t firstDigit = 0;
    CString prefix;
    while (line[firstDigit] && !IsDigitChar(line[firstDigit])) {
        if (line[firstDigit] != ' ') prefix += line[firstDigit];
        ++firstDigit;
    }
    size_t pos = firstDigit;
    if (!prefix.IsEmpty() && !StrEqualNoCase(prefix, "S") && !StrEqualNoCase(prefix, "S-") &&
        !StrEqualNoCase(prefix, "SE") && !StrEqualNoCase(prefix, "SE-")) {
        // With another prefix the reading restarts at the front, where it meets a non-digit at
        // once and returns no code. "Box 12" thus becomes the town unchanged.
        prefix.Empty();
        pos = 0;
    }
    postCode = ReadDigitsPostCode(line, pos, prefix);
    town = postCode.IsEmpty() ? CString(line) : CString(line + pos);
    postCode.Trim();
    town.Trim();
}

void SplitPair(CString& first, CString& second, const char* text, bool swap, char separator) {
    first.Empty();
    second.Empty();
    CString whole(text ? text : "");
    whole.Trim();
    bool split = false;
    // A blank splits at its last occurrence, so "one two three" gives "one two" and "three". Other
    // separators, and a blank with swap, split at the first one: "three one two" swapped gives the
    // same pair.
    if (separator == ' ' && !swap) {
        const int blank = whole.ReverseFind(' ');
        if (blank >= 0) {
            first = whole.Left(blank);
            second = whole.Mid(blank + 1);
            split = true;
        }
    } else {
        const int at = whole.Find(separator);
        if (at >= 0) {
            first = whole.Left(at);
            second = whole.Mid(at + 1);
            if (swap) std::swap(first, second);
            split = true;
        }
    }
    first.Trim();
    second.Trim();
    // The second part is never left empty while there is text: without a usable split it takes the
    // whole, separator included, so "abc," stays "abc,".
    if (!split || second.IsEmpty()) {
        first.Empty();
        second = whole;
    }
}

// Shortens by one character a round until the text is narrower than width; an equal width is still
// too wide. "abcdef" becomes "abcde...", then "abcd...".
CString FitTextEllipsis(const std::function<int(const CString&)>& measureWidth, const CString& text, int width) {
    if (text.IsEmpty()) return text;
    CString fitted = text;
    while (measureWidth(fitted) >= width) {
        // The old ellipsis has to go first, or the cut below would take one of its dots instead of
        // a letter.
        if (fitted.view().ends_with(kEllipsis)) fitted = fitted.Left(fitted.GetLength() - int(kEllipsis.size()));
        // When even "..." alone is too wide, stripping it leaves nothing; the loop ends here and
        // the result is empty.
        if (fitted.IsEmpty()) break;
        fitted = fitted.Left(fitted.GetLength() - 1);
        fitted += CString(kEllipsis);
    }
    return fitted;
}
