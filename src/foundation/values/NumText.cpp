// Text forms of the fixed-point amounts: the process-wide decimal and
// thousands characters, parsing, the numbered display styles and the
// formatter hook.
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <string_view>

#include "foundation/env/EnvFunctions.h"
#include "foundation/values/Num.h"
#include "platform/CharCase.h"

namespace {

// '?' means "not yet read from the locale".
std::atomic<char> g_decimalChar{'?'};
std::atomic<char> g_thousandsChar{'?'};
std::atomic<int> g_defaultStyle{0};

// The characters that may group thousands, in the order the locale rule
// prefers them.
constexpr char kThousandsChars[] = {' ', '.', ',', '\'', '\xB4', '`', '\xA0'};
constexpr char kNoBreakSpace = '\xA0';

constexpr uint64_t kMillionths = 1000000;  // millionths in one unit
// Typed amounts have at most twelve whole digits.
constexpr uint64_t kMaxTypedWhole = 999999999999ULL;
// Stored amounts reach the whole range.
constexpr uint64_t kMaxStoredWhole = 9223372036854ULL;


// '0' to '9', inline: a large group's file holds millions of amounts.
constexpr bool IsAmountDigit(char c) { return c >= '0' && c <= '9'; }

// The two-digit texts "00" to "99", one after the other.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Digits of an unsigned value into buffer (no terminator); returns the count.
// Written from the end, two digits a step: amounts are written by the
// million when a large group is saved.
int WriteDigits(uint64_t value, char* buffer) {
    char digits[20];
    char* first = digits + sizeof digits;
    for (; value >= 100; value /= 100) {
        first -= 2;
        std::memcpy(first, kDigitPairs.data() + 2 * (value % 100), 2);
    }
    if (value >= 10) {
        first -= 2;
        std::memcpy(first, kDigitPairs.data() + 2 * value, 2);
    } else {
        *--first = static_cast<char>('0' + value);
    }
    const auto count = static_cast<int>(digits + sizeof digits - first);
    std::memcpy(buffer, first, static_cast<size_t>(count));
    return count;
}

}  // namespace

int Int64ToText(int64_t value, char* buffer) {
    int n = 0;
    uint64_t magnitude = static_cast<uint64_t>(value);
    if (value < 0) {
        buffer[n++] = '-';
        magnitude = 0 - magnitude;
    }
    n += WriteDigits(magnitude, buffer + n);
    buffer[n] = '\0';
    return n;
}

// Separators ------------------------------------------------------------------

bool CNum::IsThousandsChar(char c) { return c != '\0' && std::memchr(kThousandsChars, c, sizeof kThousandsChars); }

void CNum::InitSeparators() {
    if (g_decimalChar.load(std::memory_order_relaxed) == '?') {
        const CString text = GetUserLocaleInfo(LOCALE_SDECIMAL);
        const char c = text.GetLength() == 1 ? text[0] : '\0';
        g_decimalChar = (c == '.' || c == ',') ? c : ',';
    }
    if (g_thousandsChar.load(std::memory_order_relaxed) == '?') {
        const CString text = GetUserLocaleInfo(LOCALE_STHOUSAND);
        char grouping = kNoBreakSpace;
        if (text.IsEmpty()) {
            grouping = '\0';
        } else if (text.GetLength() == 1 && IsThousandsChar(text[0]) && text[0] != g_decimalChar.load() &&
                   text[0] != ' ') {
            grouping = text[0];
        }
        g_thousandsChar = grouping;
    }
}

char CNum::GetDecimalSeparator() {
    InitSeparators();
    return g_decimalChar;
}

char CNum::GetThousandsSeparator() {
    InitSeparators();
    return g_thousandsChar;
}

void CNum::SetDecimalSeparator(char c) { g_decimalChar = c; }
void CNum::SetThousandsSeparator(char c) { g_thousandsChar = c; }

void CNum::SetDefaultNumStyle(int style) {
    if (style != kStyleDefault) g_defaultStyle = style;
}

int CNum::GetDefaultNumStyle() { return g_defaultStyle; }

// Parsing ---------------------------------------------------------------------
//
// Every text becomes an amount one way (ParseText, ReadStored): the plain
// shape nearly every amount has (ReadPlainShape, Num.h), or else the
// general reading.

namespace {

// The general reading of a text (a NUL ends it, as a C text ends) into a
// class of the decimals (0 to 6): the decimal character decimalChar (none
// for kCharNone), the grouping character the nearest candidate left of the
// decimal character (groupChar, the process's, or any that may group
// thousands; none for kCharNone), at most twelve whole digits, or the whole
// range with fullRange; a first dropped decimal of 5 or more rounds the
// magnitude up.
rawamount::Amount ReadGeneralText(std::string_view text, int decimals, char decimalChar, char groupChar,
                                  bool fullRange) {
    if (const void* nul = std::memchr(text.data(), '\0', text.size()))
        text = text.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
    if (text.empty()) return rawamount::Amount::Empty();
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const auto at = [end](const char* q) { return q < end ? *q : '\0'; };

    char grouping = '\0';
    if (groupChar != CNum::kCharNone) {
        const char processChar = CNum::GetThousandsSeparator();
        const void* point = decimalChar ? std::memchr(begin, decimalChar, text.size()) : nullptr;
        const char* const stop = point ? static_cast<const char*>(point) : end;
        for (const char* p = stop; p > begin;) {
            const char c = *--p;
            if (c == decimalChar) continue;
            if ((groupChar != CNum::kCharProcess && c == groupChar) || (processChar != '\0' && c == processChar) ||
                CNum::IsThousandsChar(c)) {
                grouping = c;
                break;
            }
        }
    }
    // A blank and a no-break space stand for each other.
    const char otherGrouping = grouping == ' ' ? kNoBreakSpace : (grouping == kNoBreakSpace ? ' ' : grouping);
    auto isGrouping = [&](char c) { return grouping != '\0' && (c == grouping || c == otherGrouping); };

    const uint64_t maxWhole = fullRange ? kMaxStoredWhole : kMaxTypedWhole;
    const char* p = begin;
    const bool negative = at(p) == '-';
    if (negative) ++p;
    const bool startsWithDigit = IsAmountDigit(at(p));

    uint64_t whole = 0;
    for (;; ++p) {
        const char c = at(p);
        if (IsAmountDigit(c)) {
            whole = whole * 10 + static_cast<uint64_t>(c - '0');
            if (whole > maxWhole) return rawamount::Amount::Invalid();
        } else if (!isGrouping(c)) {
            break;
        }
    }

    uint64_t fraction = 0;  // in millionths
    if (decimalChar != '\0' && at(p) == decimalChar && (startsWithDigit || at(p + 1) != '\0')) {
        ++p;
        uint64_t unit = kMillionths;  // millionths per unit of the last decimal taken
        for (int taken = 0; taken < decimals && IsAmountDigit(at(p)); ++taken, ++p) {
            unit /= 10;
            fraction += static_cast<uint64_t>(*p - '0') * unit;
        }
        if (IsAmountDigit(at(p)) && *p >= '5') fraction += unit;
        for (; p < end; ++p)
            if (!IsAmountDigit(*p)) return rawamount::Amount::Invalid();
    } else if (p < end) {
        return rawamount::Amount::Invalid();
    }

    const unsigned __int128 magnitude = static_cast<unsigned __int128>(whole) * kMillionths + fraction;
    int64_t value = 0;
    if (!rawamount::FromMagnitude(magnitude, negative, value)) return rawamount::Amount::Invalid();
    return rawamount::Amount::Valid(value);
}

}  // namespace

bool CNum::Parse(const char* text, char decimalChar, char groupChar) {
    const bool ok = ParseText(text, decimalChar, groupChar, false);
    OnChange();
    return ok;
}

bool CNum::ParseStored(const char* text) {
    const bool ok = ParseText(text, '.', kCharNone, true);
    OnChange();
    return ok;
}

bool CNum::ParseText(const char* text, char decimalChar, char groupChar, bool fullRange) {
    if (!text) {
        SetInvalidQuiet();
        return false;
    }
    if (decimalChar == kCharProcess) decimalChar = GetDecimalSeparator();
    const std::string_view view(text);
    int64_t value = 0;
    if (ReadPlainShape(view.data(), view.size(), ClampedDecimals(), decimalChar, value)) {
        rawamount::Assign(*this, rawamount::Amount::Valid(value));
    } else {
        rawamount::Assign(*this, ReadGeneralText(view, ClampedDecimals(), decimalChar, groupChar, fullRange));
    }
    return m_State != kInvalid;
}

rawamount::Amount CNum::ReadStoredGeneral(const char* text, size_t length, int decimals) {
    return ReadGeneralText(std::string_view(text, length), decimals < 0 ? 0 : (decimals > 6 ? 6 : decimals), '.',
                           kCharNone, true);
}

// Digits and styles -------------------------------------------------------------

int CNum::GetDigits(char* buffer, char decimalChar, char groupChar) const {
    const uint64_t magnitude =
        m_Value < 0 ? 0 - static_cast<uint64_t>(m_Value) : static_cast<uint64_t>(m_Value);
    char digits[24];
    int count = WriteDigits(magnitude, digits);
    if (count < 7) {  // at least one whole digit and six decimals
        std::memmove(digits + (7 - count), digits, static_cast<size_t>(count));
        std::memset(digits, '0', static_cast<size_t>(7 - count));
        count = 7;
    }
    const int decimals = ClampedDecimals();
    count -= 6 - decimals;  // digits finer than the class are dropped

    char* out = buffer;
    if (m_Value < 0) *out++ = '-';
    if (decimalChar == kCharNone) {
        std::memcpy(out, digits, static_cast<size_t>(count));
        out[count] = '\0';
        return static_cast<int>(out + count - buffer);
    }
    if (decimalChar == kCharProcess) decimalChar = GetDecimalSeparator();
    if (groupChar == kCharProcess) groupChar = GetThousandsSeparator();
    const int wholeCount = count - decimals;
    for (int i = 0; i < wholeCount; ++i) {
        if (groupChar != kCharNone && i > 0 && (wholeCount - i) % 3 == 0) *out++ = groupChar;
        *out++ = digits[i];
    }
    if (decimals > 0) {
        *out++ = decimalChar;
        std::memcpy(out, digits + wholeCount, static_cast<size_t>(decimals));
        out += decimals;
    }
    *out = '\0';
    return static_cast<int>(out - buffer);
}

CString CNum::Format(int style, char decimalChar, char groupChar) const {
    if (m_State == kInvalid) return CString("#");
    if (m_State == kEmpty) return CString();
    if (style == kStyleDefault) style = GetDefaultNumStyle();
    if (decimalChar == kCharProcess) decimalChar = GetDecimalSeparator();
    if (groupChar == kCharProcess) groupChar = GetThousandsSeparator();

    const bool groupedStyle = style == kStyleGrouped || style == kStyleGroupedTrimmed || style == kStyleAtLeastTwo;
    if (groupedStyle && groupChar == kCharNone) groupChar = GetThousandsSeparator();
    if (style == kStyleUnits) decimalChar = kCharNone;

    char buffer[kDigitsBufferSize];
    int length = GetDigits(buffer, decimalChar, groupChar);

    const bool trimmed = style == kStyleTrimmed || style == kStyleGroupedTrimmed || style == kStyleAtLeastTwo;
    // Without a decimal character there are no decimals to trim.
    if (trimmed && decimalChar != kCharNone) {
        const int decimals = ClampedDecimals();
        int standing = decimals;
        bool hasPoint = decimals > 0;
        while (standing > 0 && buffer[length - 1] == '0') {
            --length;
            --standing;
        }
        if (hasPoint && standing == 0) {
            --length;
            hasPoint = false;
        }
        if (style == kStyleAtLeastTwo) {
            if (!hasPoint) buffer[length++] = decimalChar;
            for (; standing < 2; ++standing) buffer[length++] = '0';
        }
    }
    return CString(buffer, length);
}

bool CNum::SetDigits(const char* text, int kind) {
    auto fail = [this] {
        SetInvalidQuiet();
        OnChange();
        return false;
    };
    if (!text) return fail();
    bool negative = false;
    if (const char* minus = std::strchr(text, '-')) {
        if (minus != text || std::strchr(text + 1, '-')) return fail();
        negative = true;
        ++text;
    } else if (const char* plus = std::strchr(text, '+')) {
        if (plus != text || std::strchr(text + 1, '+')) return fail();
        ++text;
    }
    const int decimals = ClampedDecimals();
    const size_t length = std::strlen(text);
    // The text, the padding to millionths and (kind 9) a marker must fit the
    // fixed working buffer of 28 characters.
    constexpr size_t kBuffer = 28;
    const size_t padding = static_cast<size_t>(6 - decimals);
    if (length + padding + 1 >= kBuffer) return fail();
    char work[kBuffer];
    std::memcpy(work, text, length);
    std::memset(work + length, '0', padding);
    size_t n = length + padding;
    work[n] = '\0';

    size_t point;  // position of the decimal character (or the marker)
    if (kind == 9) {
        if (length < static_cast<size_t>(decimals) + 1) return fail();
        point = n - 6;
        std::memmove(work + point + 1, work + point, 6);
        work[point] = '.';
        ++n;
        work[n] = '\0';
    } else {
        if (n < 7 || cp1252::IsDigit(work[n - 7])) return fail();
        point = n - 7;
    }

    char grouping = '\0';
    if (kind == 1 && point >= 4 && !cp1252::IsDigit(work[point - 4])) {
        grouping = work[point - 4];
        if (grouping == work[point]) return fail();
    }
    unsigned __int128 value = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i == point) continue;
        const char c = work[i];
        if (grouping != '\0' && i < point && (point - i) % 4 == 0) {
            if (c != grouping) return fail();
            continue;
        }
        if (!cp1252::IsDigit(c)) return fail();
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > static_cast<unsigned __int128>(INT64_MAX)) return fail();
    }
    m_Value = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    m_State = kValid;
    OnChange();
    return true;
}

// Formatter hook ----------------------------------------------------------------

CString CNum::GetFormattedString(const char* spec, int specLength, char letter, char modifier) const {
    static const CString kBad("###");
    if (modifier == 'm') {
        if (letter != 'N') return kBad;
        if (m_State != kValid) return CString("0");
        return Format(kStyleTrimmed, '.', kCharNone);
    }
    if (m_State == kInvalid) return kBad;
    if (letter == 'N') {
        char decimalChar = kCharProcess;
        if ((specLength == 4 && modifier == 'h') || (specLength == 3 && modifier == ' ')) {
            if (spec[1] == '.' || spec[1] == ',') decimalChar = spec[1];
        }
        return Format(modifier == 'h' ? kStyleTrimmed : kStylePlain, decimalChar, kCharNone);
    }
    if (letter == 'E') {
        if (modifier != 'h') return Format(kStyleGrouped, kCharProcess, kCharProcess);
        const bool atLeastTwo = specLength > 3 && spec[specLength - 3] == '2';
        // Characters between the '%' and the "2h" or "h" before the letter.
        const int between = specLength - 2 - (atLeastTwo ? 2 : 1);
        char decimalChar = kCharProcess;
        char groupChar = kCharProcess;
        if (between == 2) {
            if (spec[1] == '.' || spec[1] == ',') decimalChar = spec[1];
            if (IsThousandsChar(spec[2])) groupChar = spec[2];
        }
        return Format(atLeastTwo ? kStyleAtLeastTwo : kStyleGroupedTrimmed, decimalChar, groupChar);
    }
    return kBad;
}
