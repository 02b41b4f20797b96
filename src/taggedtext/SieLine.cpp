// The grammar of one line of a tagged text file: the quote mask, the
// normalisation, fields, keywords, quoting and the values of fields.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <emmintrin.h>

#include "taggedtext/SieFile.h"
#include "taggedtext/SieLine_p.h"
#include "platform/CharCase.h"
#include "platform/CodePage.h"

using sie_detail::BitRange;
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

using sie_detail::FieldPlace;

// Characters a field scan stops at besides the separator: those that change
// the quote state, and the brace that ends a block.
constexpr bool IsScanStop(char c) { return c == '"' || c == '\\' || c == '}'; }

// Lines of 16 up to this many bytes are split from bit masks.
constexpr size_t kMaskedLine = 128;
using Mask = unsigned __int128;

// The position of the lowest bit set in x, which is not 0.
inline size_t LowestBit(Mask x) {
    const auto low = static_cast<uint64_t>(x);
    return low != 0 ? static_cast<size_t>(__builtin_ctzll(low))
                    : 64 + static_cast<size_t>(__builtin_ctzll(static_cast<uint64_t>(x >> 64)));
}
inline size_t LowestBit(uint64_t x) { return static_cast<size_t>(__builtin_ctzll(x)); }

// The fields of a line of size bytes (at most the bits of Bits) from the
// masks of its blanks and closing braces outside quotes, each to add:
// a field begins outside quotes, at the start, after a separator outside
// quotes, or after a block. The separators are taken from the lowest up;
// those inside a block are dropped with it.
template <class Bits, class Add>
void AddMaskedFields(std::string_view s, Bits blanks, Bits closes, Add& add) {
    constexpr size_t kBits = sizeof(Bits) * 8;
    const size_t size = s.size();
    size_t i = 0;
    for (;;) {
        if (i < size && s[i] == '{') {
            const Bits ends = i + 1 < kBits ? closes >> (i + 1) : 0;
            if (ends == 0) return;  // no end: this field and all later ones are empty
            const size_t end = i + 1 + LowestBit(ends);
            if (!add(FieldPlace{i + 1, end, SieFieldKind::kObjectList})) return;
            i = end + 1;
            if (i < size && s[i] == ' ') ++i;
            blanks = i < kBits ? blanks & (~Bits{0} << i) : 0;
            continue;
        }
        if (blanks == 0) {
            add(FieldPlace{i, size, size > i ? SieFieldKind::kText : SieFieldKind::kNone});
            return;
        }
        const size_t end = LowestBit(blanks);
        blanks &= blanks - 1;
        if (!add(FieldPlace{i, end, end > i ? SieFieldKind::kText : SieFieldKind::kNone})) return;
        i = end + 1;
    }
}

// Bit i set when an odd number of bits at or before i are set.
constexpr uint64_t PrefixParity(uint64_t x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

// The fields of a line of 16 to kMaskedLine bytes with the blank as
// separator, found from bit masks: without a backslash on the line every
// double quote opens or closes a quoted stretch, so the quote mask is the
// running parity of the quotes (each quote itself inside). Blanks and
// closing braces count only outside quotes. False, before any field was
// given to add, for a shorter or longer line or one holding a backslash.
template <class Add>
bool SplitMasked(std::string_view s, Add& add) {
    const size_t size = s.size();
    if (size < 16 || size > kMaskedLine) return false;
    const __m128i blankBytes = _mm_set1_epi8(' ');
    const __m128i quoteBytes = _mm_set1_epi8('"');
    const __m128i backslashBytes = _mm_set1_epi8('\\');
    const __m128i closeBytes = _mm_set1_epi8('}');
    // The masks in two words, sixty-four bytes each.
    uint64_t blankWords[2] = {};
    uint64_t quoteWords[2] = {};
    uint64_t closeWords[2] = {};
    unsigned backslashes = 0;
    auto take = [&](size_t i, size_t word) {
        // A whole block, or the line's last sixteen bytes for the rest of it.
        const size_t at = std::min(i, size - 16);
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + at));
        const size_t before = i - at;  // bytes of the block before i, looked at already
        auto bits = [&](__m128i bytes) {
            return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, bytes))) >>
                                         before);
        };
        const size_t shift = i % 64;
        blankWords[word] |= bits(blankBytes) << shift;
        quoteWords[word] |= bits(quoteBytes) << shift;
        closeWords[word] |= bits(closeBytes) << shift;
        backslashes |= static_cast<unsigned>(bits(backslashBytes));
    };
    for (size_t i = 0; i < size && i < 64; i += 16) take(i, 0);
    for (size_t i = 64; i < size; i += 16) take(i, 1);
    if (backslashes != 0) return false;
    if ((quoteWords[0] | quoteWords[1]) != 0) {
        const uint64_t lowParity = PrefixParity(quoteWords[0]);
        const uint64_t highParity = PrefixParity(quoteWords[1]) ^ (lowParity >> 63 != 0 ? ~uint64_t{0} : 0);
        blankWords[0] &= ~(lowParity | quoteWords[0]);
        closeWords[0] &= ~(lowParity | quoteWords[0]);
        blankWords[1] &= ~(highParity | quoteWords[1]);
        closeWords[1] &= ~(highParity | quoteWords[1]);
    }
    // A line of up to 64 bytes (most records) in one word.
    if (size <= 64) {
        AddMaskedFields<uint64_t>(s, blankWords[0], closeWords[0], add);
        return true;
    }
    AddMaskedFields<Mask>(s, (static_cast<Mask>(blankWords[1]) << 64) | blankWords[0],
                          (static_cast<Mask>(closeWords[1]) << 64) | closeWords[0], add);
    return true;
}

// The fields of s in order, as the rules take field n: fields are skipped
// one by one from the start, a block as a whole up to its first "}" outside
// quotes (and one separator after it), any other field up to the next
// separator outside quotes. The list ends where taking the next field would
// fail (a block without its end, no separator left); a field that is empty
// (two separators in a row, or the line's end after a block) is kNone.
// Each field goes to add, which answers whether to go on.
template <class Add>
void SplitFields(std::string_view s, char separator, Add add) {
    QuoteScan scan;
    const size_t size = s.size();
    size_t i = 0;
    // Moves i to the next character that may matter, or to the end; the
    // characters passed over change no state.
    auto skipPlain = [&]() {
        if (scan.afterBackslash) return;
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

// Field n of s, the fields before it skipped one by one (SplitFields): for
// a reader that takes one field of a line; one that takes several splits
// the line once (CSieFields).
FieldPlace FindField(std::string_view s, char separator, int n) {
    FieldPlace found;
    if (n < 0) return found;
    int at = 0;
    SplitFields(s, separator, [&](const FieldPlace& field) {
        if (at++ < n) return true;
        found = field;
        return false;
    });
    return found;
}

// Sixteen bytes of a line from a place before its end: which are no digits
// (one bit each) and their values less '0' (one byte each, the first
// lowest). Bytes past the line's end count as digits of value 0. Read from
// the line itself, which holds 16 bytes at least, never past its end: the
// kept copy may not be written through yet.
struct DigitLook {
    unsigned others;
    Mask values;
};
inline DigitLook LookAtDigits(std::string_view line, size_t at) {
    const size_t from = std::min(at, line.size() - 16);
    const size_t skip = at - from;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + from));
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8('0')),
                                         _mm_cmpgt_epi8(bytes, _mm_set1_epi8('9')));
    const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const Mask all = static_cast<Mask>(static_cast<uint64_t>(_mm_cvtsi128_si64(values))) |
                     (static_cast<Mask>(static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(values, values))))
                      << 64);
    return {static_cast<unsigned>(_mm_movemask_epi8(outside)) >> skip, all >> (8 * skip)};
}

// The number of the first length (1 to 8) digit values: put in the top
// bytes of a word behind zeros, then pairs, fours and eights are joined.
inline uint64_t DigitsNumber(Mask values, size_t length) {
    uint64_t word = static_cast<uint64_t>(values) << (8 * (8 - length));
    word = word * 10 + (word >> 8);
    return (((word & 0x000000FF000000FF) * 0x000F424000000064) +
            (((word >> 16) & 0x000000FF000000FF) * 0x0000271000000001)) >> 32;
}

// The amount of the usual form, an optional minus, one to twelve whole
// digits and maybe a point with decimals, in millionths, kept to two
// decimals as the amount parser keeps them (a third decimal of 5 or more
// rounds away from zero); nothing for any other text, which goes to the
// parser itself. s stands at at in line, or elsewhere when at is SIZE_MAX.
std::optional<int64_t> PlainAmount(std::string_view s, std::string_view line, size_t at) {
    const bool negative = !s.empty() && s[0] == '-';
    if (at != SIZE_MAX && line.size() >= 16 && s.size() > size_t{negative} && s.size() <= 16) {
        // Up to eight whole digits and any decimals in one look.
        const size_t length = s.size() - negative;
        const DigitLook look = LookAtDigits(line, at + negative);
        const size_t whole = static_cast<size_t>(__builtin_ctz(look.others | (1u << length)));
        if (whole == 0 || whole > 8) return std::nullopt;
        const int64_t units = static_cast<int64_t>(DigitsNumber(look.values, whole));
        int64_t fraction = 0;
        if (whole < length) {
            const size_t decimals = length - whole - 1;
            if (s[negative + whole] != '.' || ((look.others >> (whole + 1)) & ((1u << decimals) - 1)) != 0)
                return std::nullopt;
            auto digit = [&](size_t k) { return static_cast<int64_t>(static_cast<uint8_t>(look.values >> (8 * k))); };
            fraction = (decimals >= 1 ? digit(whole + 1) * 100000 : 0) + (decimals >= 2 ? digit(whole + 2) * 10000 : 0) +
                       (decimals >= 3 && digit(whole + 3) >= 5 ? 10000 : 0);
        }
        const int64_t value = units * 1000000 + fraction;
        return negative ? -value : value;
    }
    constexpr int64_t kMaxWhole = 999999999999;
    size_t i = negative ? 1 : 0;
    const size_t wholeBegin = i;
    int64_t whole = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        whole = whole * 10 + (s[i] - '0');
        if (whole > kMaxWhole) return std::nullopt;
    }
    if (i == wholeBegin) return std::nullopt;
    int64_t fraction = 0;
    if (i < s.size()) {
        if (s[i] != '.') return std::nullopt;
        ++i;
        int64_t unit = 1000000;
        for (size_t taken = 0; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++taken) {
            if (taken < 2) {
                unit /= 10;
                fraction += (s[i] - '0') * unit;
            } else if (taken == 2 && s[i] >= '5') {
                fraction += unit;
            }
        }
        if (i < s.size()) return std::nullopt;
    }
    const int64_t value = whole * 1000000 + fraction;
    return negative ? -value : value;
}

// Where the first blank of s stands, npos when there is none. Keywords are
// short: the first sixteen bytes are looked at in one go where s has them.
inline size_t FirstBlank(std::string_view s) {
    if (s.size() >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data()));
        const auto blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
        if (blanks != 0) return static_cast<size_t>(__builtin_ctz(blanks));
        return s.find(' ', 16);
    }
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == ' ') return i;
    return std::string_view::npos;
}

// The keyword of a record: field 0 without its "#", up to its first blank
// (inside quotes); false when field 0 is no "#" with a keyword. A reader
// asks every line for it and skips most lines without asking more, so a
// line that begins with "#" is not split into its fields: its keyword runs
// to the line's first blank whether that blank ends field 0 or stands
// inside quotes in it, where the keyword is cut.
bool RecordKeyword(std::string_view s, std::string_view& keyword) {
    if (!s.empty() && s[0] == '#') {
        keyword = s.substr(1, FirstBlank(s) - 1);
        return !keyword.empty();
    }
    const FieldPlace place = FindField(s, ' ', 0);
    std::string_view field = place.In(s);
    if (field.size() < 2 || field.front() != '#') return false;
    field.remove_prefix(1);
    keyword = field.substr(0, field.find(' '));
    return true;
}

}  // namespace

namespace sie_detail {

// A keyword list taken apart once: a reader asks every line of a file
// against the same list, and most lines' keywords (#TRANS, #VER) are in
// none, which one look at a bucket says. The entries are the list's texts
// between tabs, in order, so an entry's place is its index; the buckets hold
// a bit for every entry of each hash of length and first byte.
struct KeywordTable {
    static constexpr size_t kMaxList = 512;
    static constexpr size_t kMaxEntries = 64;
    static constexpr size_t kBuckets = 64;

    char copy[kMaxList] = {};  // the list's text
    uint64_t buckets[kBuckets] = {};
    uint16_t begin[kMaxEntries] = {};
    uint16_t size[kMaxEntries] = {};

    static size_t Bucket(const char* text, size_t length) {
        return (length * 7 + static_cast<unsigned char>(length > 0 ? text[0] : '\0')) % kBuckets;
    }

    // False when the list is too long or has too many entries for a table.
    bool Build(const char* keywords) {
        const size_t length = std::strlen(keywords);
        if (length >= kMaxList) return false;
        std::memcpy(copy, keywords, length + 1);
        std::fill(std::begin(buckets), std::end(buckets), uint64_t{0});
        size_t entry = 0;
        for (size_t from = 0;; ++entry) {
            if (entry == kMaxEntries) return false;
            const char* tab = static_cast<const char*>(std::memchr(copy + from, '\t', length - from));
            const size_t to = tab ? static_cast<size_t>(tab - copy) : length;
            begin[entry] = static_cast<uint16_t>(from);
            size[entry] = static_cast<uint16_t>(to - from);
            buckets[Bucket(copy + from, to - from)] |= uint64_t{1} << entry;
            if (!tab) break;
            from = to + 1;
        }
        return true;
    }

    // The index of the first entry that is the keyword; kSieNoKeyword when
    // none is.
    int Find(std::string_view keyword) const {
        for (uint64_t bits = buckets[Bucket(keyword.data(), keyword.size())]; bits != 0; bits &= bits - 1) {
            const auto entry = static_cast<size_t>(__builtin_ctzll(bits));
            if (size[entry] == keyword.size() && std::memcmp(copy + begin[entry], keyword.data(), keyword.size()) == 0)
                return static_cast<int>(entry);
        }
        return kSieNoKeyword;
    }
};

}  // namespace sie_detail

namespace {

using sie_detail::KeywordTable;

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
// into scratch when escapes had to be undone. at, when given, is set to
// where the text begins in the line, or to SIZE_MAX when it is in scratch.
[[gnu::always_inline]] inline std::string_view PlacedText(std::string_view s, const FieldPlace& place,
                                                          std::string& scratch, size_t* at = nullptr) {
    if (at) *at = place.begin;
    const std::string_view field = place.In(s);
    if (place.kind != SieFieldKind::kText || field.front() != '"' || field.back() != '"') return field;
    if (field.size() < 2) return {};
    if (at) ++*at;
    const std::string_view content = field.substr(1, field.size() - 2);
    if (!place.backslash) return content;
    if (at) *at = SIZE_MAX;
    Unescape(content, scratch);
    return scratch;
}

[[gnu::always_inline]] inline std::string_view FieldText(std::string_view s, int n, std::string& scratch,
                                                         size_t* at = nullptr) {
    return PlacedText(s, FindField(s, ' ', n), scratch, at);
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

size_t CollapseHead(char* s, size_t length, size_t first, size_t last) {
    // No quote before the last change: every blank up to it is outside
    // quotes, and nothing after it changes.
    const __m128i quote = _mm_set1_epi8('"');
    for (size_t i = 0; i <= last; i += 16) {
        auto quotes = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), quote)));
        if (last - i < 15) quotes &= (2u << (last - i)) - 1;
        if (quotes != 0) return kNotCollapsed;
    }
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    // The runs about the changes: a single blank before a tab, or after
    // the last change, belongs to its run.
    size_t begin = first;
    while (begin > 0 && isBlank(s[begin - 1])) --begin;
    size_t end = last + 1;
    while (end < length && isBlank(s[end])) ++end;
    // From the end down, so that only the bytes before the runs move.
    size_t to = end;
    bool inRun = false;
    for (size_t i = end; i-- > begin;) {
        const char c = s[i];
        if (isBlank(c)) {
            if (!inRun) s[--to] = ' ';
            inRun = true;
        } else {
            s[--to] = c;
            inRun = false;
        }
    }
    const size_t dropped = to - begin;
    if (dropped > 0) MoveUp(s, dropped, begin);
    return dropped;
}

namespace {

// The bits of one window of 64 bytes (s may be read 17 bytes past them).
[[gnu::always_inline]] inline WindowBits LookAtWholeWindow(const char* s) {
    WindowBits bits;
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i zero = _mm_setzero_si128();
    uint64_t blanks = 0;
    uint64_t tabs = 0;
    for (size_t i = 0; i < 64; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        auto word = [](__m128i hits) { return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))); };
        bits.feeds |= word(_mm_cmpeq_epi8(block, feed)) << i;
        blanks |= word(_mm_cmpeq_epi8(block, blank)) << i;
        tabs |= word(_mm_cmpeq_epi8(block, tab)) << i;
        bits.high |= word(block) << i;
        bits.nuls |= word(_mm_cmpeq_epi8(block, zero)) << i;
    }
    // A blank followed by a blank: the byte after the window's last is
    // the next window's first.
    const uint64_t following = blanks >> 1 | static_cast<uint64_t>(s[64] == ' ') << 63;
    bits.changes = tabs | (blanks & following);
    return bits;
}

// The bits of the first count bytes of a window only.
inline WindowBits KeptBits(WindowBits bits, size_t count) {
    const uint64_t inWindow = BitRange(0, count);
    bits.feeds &= inWindow;
    bits.changes &= inWindow;
    bits.high &= inWindow;
    bits.nuls &= inWindow;
    return bits;
}

// The last bytes of a text, less than a window, copied into one with room
// after it (kPadding bytes of the text's padding after them), so that no
// byte past the text's padding is read.
struct LastWindow {
    char bytes[64 + kPadding] = {};
    LastWindow(const char* s, size_t count) { std::memcpy(bytes, s, count + kPadding); }
};

}  // namespace

void LookAtWindows(const char* s, size_t length, WindowBits* out) {
    size_t at = 0;
    for (; at + 64 <= length; at += 64) *out++ = LookAtWholeWindow(s + at);
    if (at < length) *out = KeptBits(LookAtWholeWindow(LastWindow(s + at, length - at).bytes), length - at);
}

const unsigned char* Cp437HighTable() {
    // The upper half of the code page's table, taken once from the one
    // conversion of the platform.
    static const std::string kHigh = [] {
        std::string bytes(128, '\0');
        for (size_t i = 0; i < 128; ++i) bytes[i] = static_cast<char>(0x80 + i);
        codepage::Cp437ToCp1252InPlace(bytes);
        return bytes;
    }();
    return reinterpret_cast<const unsigned char*>(kHigh.data());
}

void Cp437ToCp1252(const char* from, char* to, size_t length) {
    const unsigned char* high = Cp437HighTable();
    auto convert = [&](size_t i) { to[i] = static_cast<char>(high[static_cast<unsigned char>(from[i]) - 0x80]); };
    // Only the bytes of the upper half change, a few in a line.
    for (size_t i = 0; i < length; i += 16) {
        auto bits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i))));
        if (length - i < 16) bits &= (1u << (length - i)) - 1;
        for (; bits != 0; bits &= bits - 1) convert(i + static_cast<size_t>(__builtin_ctz(bits)));
    }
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
    return CString(place.In(line.view()));
}

CString GetSieFieldText(const CString& line, int n) {
    std::string scratch;
    return CString(FieldText(line.view(), n, scratch));
}

SieFieldKind GetSieFieldKind(const CString& line, int n) { return FindField(line.view(), ' ', n).kind; }

namespace {

// The keyword, which stands in a text readable up to readableEnd, in upper
// case, handed to search; kSieNoKeyword for a keyword holding a tab (the
// list's entries are separated by tabs: it matches none).
template <class Search>
int FoldedKeywordIndex(std::string_view keyword, const char* readableEnd, Search search) {
    char upperBuffer[32];
    // A keyword of up to sixteen bytes without the upper half (every
    // keyword of these files) in one look, where the line holds sixteen
    // bytes from its start.
    if (keyword.size() <= 16 && keyword.data() + 16 <= readableEnd) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keyword.data()));
        const unsigned inKeyword = (1u << keyword.size()) - 1;
        if ((static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')))) & inKeyword) != 0)
            return kSieNoKeyword;
        if ((static_cast<unsigned>(_mm_movemask_epi8(bytes)) & inKeyword) == 0) {
            // Bytes of the upper half are negative here: never in a to z.
            const __m128i small = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('a' - 1)),
                                                _mm_cmplt_epi8(bytes, _mm_set1_epi8('z' + 1)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(upperBuffer),
                             _mm_sub_epi8(bytes, _mm_and_si128(small, _mm_set1_epi8('a' - 'A'))));
            return search(std::string_view(upperBuffer, keyword.size()));
        }
    }
    std::string upperLong;
    char* upper = upperBuffer;
    if (keyword.size() > sizeof upperBuffer) {
        upperLong.resize(keyword.size());
        upper = upperLong.data();
    }
    const size_t length = keyword.size();
    for (size_t i = 0; i < length; ++i) {
        const char c = keyword[i];
        if (c == '\t') return kSieNoKeyword;
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A')
                                        : (static_cast<unsigned char>(c) < 0x80 ? c : cp1252::ToUpper(c));
    }
    return search(std::string_view(upper, length));
}

// The keyword of a record line in upper case, handed to search, whose answer
// is the index; kSieBlockStart and kSieBlockEnd for the lines "{" and "}",
// kSieNoKeyword for a line that is no record.
template <class Search>
int KeywordIndexOf(std::string_view s, Search search) {
    if (s.size() == 1 && s[0] == '{') return kSieBlockStart;
    if (s.size() == 1 && s[0] == '}') return kSieBlockEnd;
    std::string_view keyword;
    if (!RecordKeyword(s, keyword)) return kSieNoKeyword;
    return FoldedKeywordIndex(keyword, s.data() + s.size(), search);
}

// The keyword searched in a list too long for a table as a whole, and taken
// where it stands as an entry of its own (between tabs or the list's ends).
int SearchWholeList(const char* keywords, std::string_view keyword) {
    const char* const listEnd = keywords + std::strlen(keywords);
    for (const char* from = keywords; from <= listEnd;) {
        const auto* at = static_cast<const char*>(
            memmem(from, static_cast<size_t>(listEnd - from), keyword.data(), keyword.size()));
        if (!at) break;
        const char* after = at + keyword.size();
        if ((at == keywords || at[-1] == '\t') && (*after == '\0' || *after == '\t'))
            return static_cast<int>(std::count(keywords, at, '\t'));
        from = at + 1;
    }
    return kSieNoKeyword;
}

}  // namespace

int GetSieKeywordIndex(const CString& line, const char* keywords) {
    return KeywordIndexOf(line.view(), [keywords](std::string_view keyword) {
        return keywords ? SearchWholeList(keywords, keyword) : kSieNoKeyword;
    });
}

CSieKeywordList::CSieKeywordList(const char* keywords) : m_given(keywords != nullptr), m_list(keywords ? keywords : "") {
    auto table = std::make_unique<KeywordTable>();
    if (table->Build(m_list.c_str())) m_table = std::move(table);
}

CSieKeywordList::~CSieKeywordList() = default;

int CSieKeywordList::Search(std::string_view upperKeyword) const {
    if (!m_given) return kSieNoKeyword;
    return m_table ? m_table->Find(upperKeyword) : SearchWholeList(m_list.c_str(), upperKeyword);
}

int CSieKeywordList::IndexOf(std::string_view line) const {
    return KeywordIndexOf(line, [this](std::string_view keyword) { return Search(keyword); });
}

int CSieKeywordList::IndexOfKeyword(std::string_view keyword, const char* readableEnd) const {
    if (keyword.empty()) return kSieNoKeyword;
    return FoldedKeywordIndex(keyword, readableEnd, [this](std::string_view upper) { return Search(upper); });
}

int GetSieKeywordIndex(const CString& line, const CSieKeywordList& keywords) { return keywords.IndexOf(line.view()); }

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

namespace {

// The number of a field's text s, which stands at at in line (SIZE_MAX:
// elsewhere).
CLong NumberOfField(std::string_view line, std::string_view s, size_t at) {
    CLong value;
    if (s.empty()) {
        value.SetInvalid();
        return value;
    }
    // The usual field, up to eight digits and nothing else, in one look.
    if (at != SIZE_MAX && line.size() >= 16 && s.size() <= 8) {
        const DigitLook look = LookAtDigits(line, at);
        if ((look.others & ((1u << s.size()) - 1)) == 0) {
            value.SetValue(static_cast<int32_t>(DigitsNumber(look.values, s.size())));
            return value;
        }
    }
    size_t i = 0;
    // White space is at most a blank (a digit comes first as a rule).
    while (i < s.size() && s[i] <= ' ' && cp1252::IsSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    // Nine digits cannot leave the range; later ones are held at its edge.
    int64_t magnitude = 0;
    const size_t plain = std::min(s.size(), i + 9);
    for (; i < plain && s[i] >= '0' && s[i] <= '9'; ++i) magnitude = magnitude * 10 + (s[i] - '0');
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        magnitude = std::min<int64_t>(magnitude * 10 + (s[i] - '0'), int64_t{1} << 32);
    const int64_t number = negative ? -magnitude : magnitude;
    value.SetValue(static_cast<int32_t>(std::clamp<int64_t>(number, INT32_MIN, INT32_MAX)));
    return value;
}

// The amount of a field's text s, which stands at at in line (SIZE_MAX:
// elsewhere).
CNum2 AmountOfField(std::string_view line, std::string_view s, size_t at) {
    CNum2 amount;
    if (const std::optional<int64_t> millionths = PlainAmount(s, line, at)) {
        amount.SetRaw(*millionths, false, 6);
        return amount;
    }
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

}  // namespace

CLong GetSieFieldLong(const CString& line, int n) {
    std::string scratch;
    size_t at;
    const std::string_view s = FieldText(line.view(), n, scratch, &at);
    return NumberOfField(line.view(), s, at);
}

CNum2 GetSieFieldAmount(const CString& line, int n) {
    std::string scratch;
    size_t at;
    const std::string_view s = FieldText(line.view(), n, scratch, &at);
    return AmountOfField(line.view(), s, at);
}

void CSieFields::Split(std::string_view line, char separator) {
    m_line = line;
    m_count = 0;
    m_more.clear();
    bool backslash = false;
    auto add = [this, &backslash](const FieldPlace& field) {
        if (m_count < kInline) {
            m_inline[m_count] = field;
        } else {
            m_more.push_back(field);
        }
        ++m_count;
        backslash = backslash || field.backslash;
        return true;
    };
    const bool split = separator == ' ' && SplitMasked(line, add);
    if (!split) SplitFields(line, separator, add);
    if (backslash && m_unescaped.size() < line.size()) m_unescaped.resize(line.size());
}

std::string_view CSieFields::TextView(int n) const {
    const FieldPlace& place = Place(n);
    std::string scratch;
    size_t at;
    const std::string_view text = PlacedText(m_line, place, scratch, &at);
    if (at != SIZE_MAX) return text;
    // Undone escapes make the text shorter than its field's content, which
    // begins after the quote.
    char* const to = m_unescaped.data() + place.begin + 1;
    std::memcpy(to, text.data(), text.size());
    return std::string_view(to, text.size());
}

CLong CSieFields::Long(int n) const {
    std::string scratch;
    size_t at;
    const std::string_view s = PlacedText(m_line, Place(n), scratch, &at);
    return NumberOfField(m_line, s, at);
}

CNum2 CSieFields::Amount(int n) const {
    std::string scratch;
    size_t at;
    const std::string_view s = PlacedText(m_line, Place(n), scratch, &at);
    return AmountOfField(m_line, s, at);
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
