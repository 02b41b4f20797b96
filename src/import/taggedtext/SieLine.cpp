// The grammar of one line of a tagged text file: the quote mask, the
// normalisation, fields, keywords, quoting and the values of fields.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "import/taggedtext/SieFile.h"
#include "import/taggedtext/SieLine_p.h"
#include "platform/CharCase.h"

using sie_detail::kPadding;

namespace {

constexpr int kOutside = 0;
constexpr int kInside = 1;

// The quote mask, one character at a time from the start of a text.
struct QuoteScan {
    bool inside = false;
    bool afterBackslash = false;

    // The mask of c, the next character; moves past it.
    int Take(char c) {
        int mask;
        if (afterBackslash) {
            mask = inside ? kInside : kOutside;
            // Inside quotes an escaped backslash escapes nothing more, so
            // that a text can end in a backslash before its closing quote.
            afterBackslash = !inside && c == '\\';
            return mask;
        }
        if (inside) {
            mask = kInside;
            if (c == '"') inside = false;
        } else if (c == '"') {
            mask = kInside;
            inside = true;
        } else {
            mask = kOutside;
        }
        afterBackslash = c == '\\';
        return mask;
    }
};

// Where a field stands: [begin, end) of the line, a block without its
// braces.
struct FieldPlace {
    size_t begin = 0;
    size_t end = 0;
    SieFieldKind kind = SieFieldKind::kNone;
    // Whether a backslash stands in the field (its escapes need undoing).
    bool backslash = false;
};

// Characters a field scan stops at besides the separator: those that change
// the quote state, and the brace that ends a block.
constexpr bool IsScanStop(char c) { return c == '"' || c == '\\' || c == '}'; }

#if defined(__SSE2__)
// The fields of a line of at most 64 bytes that holds no quote and no
// backslash, so that nothing stands inside quotes: found from bit masks of
// its separators and braces. False, before any field was given to add, for
// any other line. s may be read up to kPadding bytes past its end.
template <class Add>
bool SplitPlainLine(std::string_view s, char separator, Add& add) {
    const size_t size = s.size();
    if (size > 64) return false;
    uint64_t separators = 0;
    uint64_t opens = 0;
    uint64_t closes = 0;
    uint64_t escapes = 0;
    const __m128i separatorBytes = _mm_set1_epi8(separator);
    const __m128i openBytes = _mm_set1_epi8('{');
    const __m128i closeBytes = _mm_set1_epi8('}');
    const __m128i quoteBytes = _mm_set1_epi8('"');
    const __m128i backslashBytes = _mm_set1_epi8('\\');
    auto bits = [](__m128i hits) { return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))); };
    for (size_t i = 0; i < size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
        separators |= bits(_mm_cmpeq_epi8(block, separatorBytes)) << i;
        opens |= bits(_mm_cmpeq_epi8(block, openBytes)) << i;
        closes |= bits(_mm_cmpeq_epi8(block, closeBytes)) << i;
        escapes |= bits(_mm_or_si128(_mm_cmpeq_epi8(block, quoteBytes), _mm_cmpeq_epi8(block, backslashBytes))) << i;
    }
    const uint64_t inLine = size == 64 ? ~uint64_t{0} : (uint64_t{1} << size) - 1;
    if ((escapes & inLine) != 0) return false;
    separators &= inLine;
    closes &= inLine;
    size_t i = 0;
    for (;;) {
        if (i < size && ((opens >> i) & 1) != 0) {
            const uint64_t ends = closes >> i;
            if (ends == 0) return true;  // no end: this field and all later ones are empty
            const size_t end = i + static_cast<size_t>(__builtin_ctzll(ends));
            if (!add(FieldPlace{i + 1, end, SieFieldKind::kObjectList})) return true;
            i = end + 1;
            if (i < size && ((separators >> i) & 1) != 0) ++i;
            continue;
        }
        const uint64_t next = i < 64 ? separators >> i : 0;
        const size_t end = next != 0 ? i + static_cast<size_t>(__builtin_ctzll(next)) : size;
        if (!add(FieldPlace{i, end, end > i ? SieFieldKind::kText : SieFieldKind::kNone}) || next == 0) return true;
        i = end + 1;
    }
}
#endif

// The fields of s in order, as the rules take field n: fields are skipped
// one by one from the start, a block as a whole up to its first "}" outside
// quotes (and one separator after it), any other field up to the next
// separator outside quotes. The list ends where taking the next field would
// fail (a block without its end, no separator left); a field that is empty
// (two separators in a row, or the line's end after a block) is kNone.
// Each field goes to add, which answers whether to go on. s may be read up
// to kPadding bytes past its end when padded is set.
template <class Add>
void SplitFields(std::string_view s, char separator, bool padded, Add add) {
#if defined(__SSE2__)
    if (padded && SplitPlainLine(s, separator, add)) return;
#endif
    QuoteScan scan;
    const size_t size = s.size();
    size_t i = 0;
    // Moves i to the next character that may matter, or to the end; the
    // characters passed over change no state.
    auto skipPlain = [&]() {
        if (scan.afterBackslash) return;
#if defined(__SSE2__)
        if (padded) {
            const __m128i stops[] = {_mm_set1_epi8(separator), _mm_set1_epi8('"'), _mm_set1_epi8('\\'),
                                     _mm_set1_epi8('{'), _mm_set1_epi8('}')};
            for (; i < size; i += 16) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
                __m128i hits = _mm_cmpeq_epi8(block, stops[0]);
                for (int k = 1; k < 5; ++k) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, stops[k]));
                if (const int bits = _mm_movemask_epi8(hits)) {
                    i = std::min(size, i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(bits))));
                    return;
                }
            }
            i = size;
            return;
        }
#endif
        while (i < size && s[i] != separator && !IsScanStop(s[i]) && s[i] != '{') ++i;
    };
    for (;;) {
        if (i < size && s[i] == '{' && !scan.inside) {
            const size_t begin = i + 1;
            scan.Take(s[i++]);
            bool closed = false;
            while (!closed) {
                skipPlain();
                if (i >= size) return;  // no end: this field and all later ones are empty
                const char c = s[i++];
                closed = scan.Take(c) != kInside && c == '}';
            }
            if (!add(FieldPlace{begin, i - 1, SieFieldKind::kObjectList})) return;
            if (i < size && s[i] == separator) scan.Take(s[i++]);
            continue;
        }
        const size_t begin = i;
        size_t end = size;
        bool separated = false;
        bool backslash = false;
        while (i < size) {
            skipPlain();
            if (i >= size) break;
            const char c = s[i++];
            backslash = backslash || c == '\\';
            if (scan.Take(c) == kOutside && c == separator) {
                end = i - 1;
                separated = true;
                break;
            }
        }
        if (!add(FieldPlace{begin, end, end > begin ? SieFieldKind::kText : SieFieldKind::kNone, backslash}) ||
            !separated)
            return;
    }
}

// Whether a[0, n) and b[0, n) hold the same bytes; eight at a time, as
// lines are short and a library call would cost more than the comparison.
bool SameBytes(const char* a, const char* b, size_t n) {
    if (n < 8) {
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    uint64_t x;
    uint64_t y;
    for (size_t i = 0; i + 8 <= n; i += 8) {
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    std::memcpy(&x, a + n - 8, 8);
    std::memcpy(&y, b + n - 8, 8);
    return x == y;
}

// The fields of the last line split on this thread with the blank as
// separator: the getters take one field at a time, and a reader asks for
// several fields of each line. Lines and field lists beyond the room here
// are split anew at each call.
constexpr size_t kCachedLine = 256;
constexpr size_t kCachedFields = 32;
struct SplitCache {
    size_t size = SIZE_MAX;  // of the line held; none at first
    char text[kCachedLine + kPadding] = {};
    size_t count = 0;
    bool complete = false;  // every field of the line is held
    FieldPlace fields[kCachedFields] = {};
};
constinit thread_local SplitCache t_lastSplit;

FieldPlace FindField(std::string_view s, char separator, int n) {
    if (n < 0) return {};
    const auto index = static_cast<size_t>(n);
    if (separator == ' ' && s.size() <= kCachedLine) {
        SplitCache& cache = t_lastSplit;
        if (s.size() != cache.size || !SameBytes(s.data(), cache.text, s.size())) {
            std::memcpy(cache.text, s.data(), s.size());
            cache.size = s.size();
            cache.count = 0;
            cache.complete = true;
            SplitFields(std::string_view(cache.text, s.size()), ' ', true, [&cache](const FieldPlace& field) {
                if (cache.count == kCachedFields) {
                    cache.complete = false;
                    return false;
                }
                cache.fields[cache.count++] = field;
                return true;
            });
        }
        if (index < cache.count) return cache.fields[index];
        if (cache.complete) return {};
    }
    FieldPlace found;
    size_t at = 0;
    SplitFields(s, separator, false, [&](const FieldPlace& field) {
        if (at++ < index) return true;
        found = field;
        return false;
    });
    return found;
}

// The content of a quoted field with its escapes undone: a run of k
// backslashes before a quote stands for k / 2 backslashes and, when k is
// odd, an escaped quote; an even run at the end for half its backslashes;
// any other backslash for itself. An odd run at the end means the closing
// quote was escaped (the text ran to the end of the line): it stays as it
// stands.
void Unescape(std::string_view content, std::string& out) {
    out.clear();
    out.reserve(content.size());
    for (size_t i = 0; i < content.size();) {
        if (content[i] != '\\') {
            out += content[i++];
            continue;
        }
        size_t run = 0;
        while (i + run < content.size() && content[i + run] == '\\') ++run;
        const size_t next = i + run;
        if (next < content.size() && content[next] == '"') {
            out.append(run / 2, '\\');
            out += '"';
            i = next + 1;
        } else if (next == content.size() && run % 2 == 0) {
            out.append(run / 2, '\\');
            i = next;
        } else {
            out.append(run, '\\');
            i = next;
        }
    }
}

// The text of field n as GetSieFieldText gives it: a view into the line, or
// into scratch when escapes had to be undone.
std::string_view FieldText(std::string_view s, int n, std::string& scratch) {
    const FieldPlace place = FindField(s, ' ', n);
    const std::string_view field = s.substr(place.begin, place.end - place.begin);
    if (place.kind != SieFieldKind::kText || field.front() != '"' || field.back() != '"') return field;
    if (field.size() < 2) return {};
    const std::string_view content = field.substr(1, field.size() - 2);
    if (!place.backslash) return content;
    Unescape(content, scratch);
    return scratch;
}

// Whether a text must be written between quotes to read back as it is: the
// reader drops a carriage return, vertical tab or form feed at the end of a
// line, so a text ending in one keeps it only inside quotes.
bool NeedsQuotes(std::string_view text) {
    return text.empty() || text.front() == '{' || text.find_first_of("\" \t") != std::string_view::npos ||
           text.back() == '\r' || text.back() == '\v' || text.back() == '\f';
}

// Characters that the normalisation looks at, outside and inside quotes.
struct CharClasses {
    bool outside[256] = {};
    bool inside[256] = {};
    constexpr CharClasses() {
        for (const unsigned char c : {' ', '\t', '"', '\\'}) outside[c] = true;
        for (const unsigned char c : {'"', '\\'}) inside[c] = true;
    }
};
constexpr CharClasses kClasses;

}  // namespace

namespace sie_detail {

// One pass with the quote mask's states: runs of other characters
// are passed over, or moved down when something before them was dropped.
size_t NormaliseInPlace(char* s, size_t length) {
    length = TrimmedLength(s, length);
    size_t out = 0;
    size_t i = 0;
    auto copyRun = [&](const bool* special) {
        size_t j = i;
        while (j < length && !special[static_cast<unsigned char>(s[j])]) ++j;
        if (out != i) std::memmove(s + out, s + i, j - i);
        out += j - i;
        i = j;
    };
    // Leading blanks and tabs go.
    while (i < length && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool inside = false;
    bool afterBackslash = false;
    while (i < length) {
        if (!afterBackslash) {
            copyRun(inside ? kClasses.inside : kClasses.outside);
            if (i == length) break;
        }
        const char c = s[i];
        if (!inside && (c == ' ' || c == '\t')) {
            // A run of blanks and tabs outside quotes (escaped or not)
            // becomes its last blank.
            while (i < length && (s[i] == ' ' || s[i] == '\t')) ++i;
            s[out++] = ' ';
            afterBackslash = false;
            continue;
        }
        s[out++] = c;
        ++i;
        if (afterBackslash) {
            // Inside quotes an escaped backslash escapes nothing more.
            afterBackslash = !inside && c == '\\';
        } else {
            if (c == '"') inside = !inside;
            afterBackslash = c == '\\';
        }
    }
    return TrimmedLength(s, out);
}

LineNeeds CheckLine(const char* s, size_t length) {
    LineNeeds needs;
    needs.normalising = s[0] == ' ' || s[0] == '\t';
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    unsigned previousBlank = 0;
    for (size_t i = 0; i < length; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        unsigned blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, blank)));
        unsigned tabs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, tab)));
        unsigned high = static_cast<unsigned>(_mm_movemask_epi8(block));
        if (length - i < 16) {
            const unsigned inLine = (1u << (length - i)) - 1;
            blanks &= inLine;
            tabs &= inLine;
            high &= inLine;
        }
        needs.normalising =
            needs.normalising || tabs != 0 || (blanks & (blanks >> 1)) != 0 || (blanks & previousBlank) != 0;
        needs.conversion = needs.conversion || high != 0;
        previousBlank = blanks >> 15;
    }
#else
    for (size_t i = 0; i < length; ++i) {
        needs.normalising = needs.normalising || s[i] == '\t' || (s[i] == ' ' && i + 1 < length && s[i + 1] == ' ');
        needs.conversion = needs.conversion || static_cast<unsigned char>(s[i]) >= 0x80;
    }
#endif
    return needs;
}

bool CanCarryObjectList(std::string_view items) {
    QuoteScan scan;
    for (const char c : items) {
        if (c == '\n' || c == '\r') return false;
        if (scan.Take(c) != kInside && c == '}') return false;
    }
    return !scan.inside;
}

}  // namespace sie_detail

std::vector<int> GetSieQuoteMask(const CString& text) {
    std::vector<int> mask;
    mask.reserve(text.str().size());
    QuoteScan scan;
    for (const char c : text.str()) mask.push_back(scan.Take(c));
    return mask;
}

void NormaliseSieLine(CString& line) {
    std::string& s = line.str();
    s.resize(sie_detail::NormaliseInPlace(s.data(), s.size()));
}

CString GetSieField(const CString& line, char separator, int n) {
    const FieldPlace place = FindField(line.view(), separator, n);
    return CString(line.view().substr(place.begin, place.end - place.begin));
}

CString GetSieFieldText(const CString& line, int n) {
    std::string scratch;
    return CString(FieldText(line.view(), n, scratch));
}

SieFieldKind GetSieFieldKind(const CString& line, int n) { return FindField(line.view(), ' ', n).kind; }

int GetSieKeywordIndex(const CString& line, const char* keywords) {
    const std::string_view s = line.view();
    if (s.size() == 1 && s[0] == '{') return kSieBlockStart;
    if (s.size() == 1 && s[0] == '}') return kSieBlockEnd;
    const FieldPlace place = FindField(s, ' ', 0);
    std::string_view keyword = s.substr(place.begin, place.end - place.begin);
    if (keyword.size() < 2 || keyword.front() != '#' || !keywords) return kSieNoKeyword;
    keyword.remove_prefix(1);
    // The keyword in upper case, up to a blank (inside quotes). The list's
    // entries are separated by tabs: a keyword holding one matches none.
    char upperBuffer[32];
    std::string upperLong;
    char* upper = upperBuffer;
    if (keyword.size() > sizeof upperBuffer) {
        upperLong.resize(keyword.size());
        upper = upperLong.data();
    }
    size_t length = 0;
    for (; length < keyword.size() && keyword[length] != ' '; ++length) {
        const char c = keyword[length];
        if (c == '\t') return kSieNoKeyword;
        upper[length] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A')
                                             : (static_cast<unsigned char>(c) < 0x80 ? c : cp1252::ToUpper(c));
    }
    keyword = keyword.substr(0, length);
    int index = 0;
    for (const char* entry = keywords;; ++index) {
        const char* end = entry;
        while (*end != '\0' && *end != '\t') ++end;
        if (static_cast<size_t>(end - entry) == keyword.size() && SameBytes(entry, upper, keyword.size()))
            return index;
        if (*end == '\0') return kSieNoKeyword;
        entry = end + 1;
    }
}

CString QuoteSieField(const CString& text) {
    const std::string_view s = text.view();
    if (!NeedsQuotes(s)) return text;
    std::string out = "\"";
    out.reserve(s.size() + 4);
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '"') {
            out += "\\\"";
            ++i;
        } else if (s[i] == '\\') {
            size_t run = 0;
            while (i + run < s.size() && s[i + run] == '\\') ++run;
            const size_t next = i + run;
            // Before a quote (its own or the closing one) each backslash is
            // doubled, so that the quote keeps its meaning.
            const bool beforeQuote = next == s.size() || s[next] == '"';
            out.append(beforeQuote ? 2 * run : run, '\\');
            i = next;
        } else {
            out += s[i++];
        }
    }
    out += '"';
    return CString(std::move(out));
}

void AppendSieField(CString& record, const char* field) {
    if (!field) return;
    record += ' ';
    record += QuoteSieField(CString(field));
}

CLong GetSieFieldLong(const CString& line, int n) {
    std::string scratch;
    const std::string_view s = FieldText(line.view(), n, scratch);
    CLong value;
    if (s.empty()) {
        value.SetInvalid();
        return value;
    }
    size_t i = 0;
    while (i < s.size() && cp1252::IsSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int64_t magnitude = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        magnitude = std::min<int64_t>(magnitude * 10 + (s[i] - '0'), int64_t{1} << 32);
    const int64_t number = negative ? -magnitude : magnitude;
    value.SetValue(static_cast<int32_t>(std::clamp<int64_t>(number, INT32_MIN, INT32_MAX)));
    return value;
}

CNum2 GetSieFieldAmount(const CString& line, int n) {
    std::string scratch;
    const std::string_view s = FieldText(line.view(), n, scratch);
    CNum2 amount;
    // Without a digit there is no amount ("-" alone is none either).
    if (std::none_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        amount.SetInvalid();
        return amount;
    }
    // Other programs write a decimal comma: with no point in the field a
    // comma is the decimal mark. There is never a group separator.
    const char decimal = std::find(s.begin(), s.end(), '.') == s.end() ? ',' : '.';
    char small[64];
    if (s.size() < sizeof small) {
        std::memcpy(small, s.data(), s.size());
        small[s.size()] = '\0';
        amount.Parse(small, decimal, CNum::kCharNone);
    } else {
        amount.Parse(std::string(s).c_str(), decimal, CNum::kCharNone);
    }
    return amount;
}

CString SieAmountText(const CNum& amount) { return amount.Format(CNum::kStyleTrimmed, '.', CNum::kCharNone); }

CString FormatTypeValue(const CPDate& date) { return date.CPDate::IsSet() ? date.CPDate::Format(2, 0) : CString(); }

CString NormaliseSieAmount(const char* text) {
    CNum6 amount;
    amount.Parse(text, CNum::kCharProcess, CNum::kCharProcess);
    return SieAmountText(amount);
}

CString NormaliseSieDate(const char* text) {
    CPDate date;
    date.SetText(text ? text : "");
    return FormatTypeValue(date);
}
