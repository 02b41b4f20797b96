/*
 * Decides what keys, typed characters, pastes and spin steps may do to an edit field, working on
 * texts and flags alone. ClassifyEditKey tells what a key or character would do, and
 * IsEditCharAllowed whether a character may go in. The latter does not look at where the character
 * lands, so the whole text is judged by IsEditTextValid. The value kind in the low five bits of
 * the flags picks the rule in both of these and in SpinEditText. Whole numbers are read through
 * TextToIntChecked and dates through ParseFieldDate.
 */
#include "uiframework/controls/EditKeys.h"

#include <climits>
#include <cstdio>

#include "foundation/values/Date.h"
#include "foundation/values/Num.h"
#include "platform/CharCase.h"

namespace {


char DecimalSeparator() {
    CNum::InitSeparators();
    return CNum::GetDecimalSeparator();
}

CString WithoutThousands(const CString& text) {
    CNum::InitSeparators();
    const char separator = CNum::GetThousandsSeparator();
    // A '\0' means that there is no thousands separator to remove, and the text comes back as it
    // is.
    if (separator == '\0') return text;
    CString out;
    for (const char c : text.view()) {
        if (c != separator) out += c;
    }
    return out;
}

// An optional '+', an optional '-', digits and, for decimal kinds, the
// decimal separator with digits after it: the whole text.
bool IsNumberText(unsigned flags, const CString& text) {
    // Each part may be missing, so an empty text passes, and so does an allowed sign alone. With
    // ',' as the decimal separator and a decimal kind, "-12,5" is read to its end; "12,5,1" stops
    // at the second comma, short of the end, and fails.
    const std::string_view t = text.view();
    size_t i = 0;
    if (i < t.size() && t[i] == '+' && (flags & PEF_PLUS)) ++i;
    if (i < t.size() && t[i] == '-' && !(flags & PEF_NO_MINUS)) ++i;
    while (i < t.size() && cp1252::IsDigit(t[i])) ++i;
    if (IsDecimalEditKind(EditKind(flags)) && i < t.size() && t[i] == DecimalSeparator()) {
        ++i;
        while (i < t.size() && cp1252::IsDigit(t[i])) ++i;
    }
    return i == t.size();
}

// n digits from pos, an optional '-' or '+' allowed after the first signAfter
// of them; the position after the last digit, or -1.
int ReadDigitsWithSign(std::string_view t, int digits, int signAfter) {
    int pos = 0;
    bool signSeen = false;
    // The count moves for digits and not for the sign. With 10 digits and the sign after 6,
    // "123456-7890" ends at position 11 and "1234567890" at 10. A sign anywhere else, or a second
    // one, gives -1.
    for (int count = 0; count < digits;) {
        if (pos >= static_cast<int>(t.size())) return -1;
        const char c = t[static_cast<size_t>(pos)];
        if (cp1252::IsDigit(c)) {
            ++count;
            ++pos;
        } else if ((c == '-' || c == '+') && count == signAfter && !signSeen) {
            signSeen = true;
            ++pos;
        } else {
            return -1;
        }
    }
    return pos;
}

bool IsOrgNoText(const CString& text) {
    const std::string_view t = text.view();
    // The ten-digit form is tried first. Twelve plain digits can be read that way too, but then a
    // digit follows at position 10, so they go on to the second form. Text after the number is
    // accepted when it does not begin with a digit.
    for (const auto& [digits, signAfter] : {std::pair{10, 6}, std::pair{12, 8}}) {
        const int end = ReadDigitsWithSign(t, digits, signAfter);
        if (end >= 0 && (end == static_cast<int>(t.size()) || !cp1252::IsDigit(t[static_cast<size_t>(end)]))) return true;
    }
    return false;
}

// A date as a field takes it: what the date parser reads, and also a year,
// month and day between '-' or '/' whose month and day have one digit
// ("2014-3-5"), which the field writes in full.
std::optional<CPDate> ParseFieldDate(const CString& text) {
    CPDate date;
    // The date parser has the first say; the loop below handles what it did not take.
    if (!text.IsEmpty() && date.SetText(text) == 1 && date.IsSet()) return date;
    const std::string_view t = text.view();
    int parts[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int part = 0;
    for (const char c : t) {
        if (cp1252::IsDigit(c)) {
            // At most four digits in a part keep the values small enough for int and for the
            // buffer below.
            if (lengths[part] == 4) return std::nullopt;
            parts[part] = parts[part] * 10 + (c - '0');
            ++lengths[part];
        } else if ((c == '-' || c == '/') && part < 2 && lengths[part] > 0) {
            ++part;
        } else {
            return std::nullopt;
        }
    }
    // A month without digits cannot get here, since a separator needs a digit before it. A text
    // that ends in its second separator does get here, with an empty day, and is refused.
    if (part != 2 || (lengths[0] != 2 && lengths[0] != 4) || lengths[1] > 2 || lengths[2] < 1 || lengths[2] > 2)
        return std::nullopt;
    char full[16];
    // The year keeps its typed width: "2014/3/5" becomes "2014-03-05", and a year typed as "05"
    // stays "05". At most ten characters are written.
    std::snprintf(full, sizeof full, "%0*d-%02d-%02d", lengths[0], parts[0], parts[1], parts[2]);
    // The loop checked lengths and not ranges, so the rebuilt text goes through the parser again,
    // which decides about a month such as 13.
    if (date.SetText(full) != 1 || !date.IsSet()) return std::nullopt;
    return date;
}

}  // namespace

PEditKeyClass ClassifyEditKey(bool canUndo, const PEditKey& key, int keyMode) {
    const bool typed = key.kind == PEditKey::kTyped;
    // Typed Ctrl combinations arrive as control characters: 3 for C, 22 for V, 24 for X and 26 for
    // Z. Other Ctrl combinations go on to the rules below, so Ctrl+Delete still counts as a
    // change.
    if (key.ctrl) {
        if (typed ? key.ch == 3 : key.key == 'C') return kEditKeyCopy;
        if (typed ? (key.ch == 22 || key.ch == 24) : (key.key == 'V' || key.key == 'X')) return kEditCharChanges;
        if (typed ? key.ch == 26 : key.key == 'Z') return canUndo ? kEditCharChanges : kEditKeyNone;
    }
    if (!typed) {
        switch (key.key) {
            case kKeyUp:
            case kKeyDown:
            case kKeyF4: return keyMode != 0 ? kEditKeyChanges : kEditKeyNone;
            // Shift+Insert is the old key for paste; Insert without Shift leaves the text alone.
            case kKeyInsert: return key.shift ? kEditKeyChanges : kEditKeyNone;
            case kKeyDelete: return kEditKeyChanges;
            default: return kEditKeyNone;
        }
    }
    // Of the control characters, Backspace (8), line feed (10) and carriage return (13) change the
    // text. Tab and Escape end up as kEditKeyNone.
    if (key.ch >= 32 || key.ch == 8 || key.ch == 10 || key.ch == 13) return kEditCharChanges;
    return kEditKeyNone;
}

bool IsNumericEditKind(int kind) { return kind == 2 || kind == 3 || kind == 4 || (kind >= 8 && kind <= 14) || kind == 19; }
// Kind 8 is the amount without decimals: it is numeric, but takes no decimal separator.
bool IsDecimalEditKind(int kind) { return kind == 3 || (kind >= 9 && kind <= 14) || kind == 19; }
bool IsAmountEditKind(int kind) { return kind >= int(PEF_NUM0) && kind <= int(PEF_NUM6); }
bool IsOrgNoEditKind(int kind) { return kind == PEF_ORGNO || kind == PEF_ORGNO_OTHER; }

bool IsEditCharAllowed(bool canUndo, unsigned flags, const CString& text, const PEditKey& key) {
    const unsigned char ch = key.ch;
    // This comes before the read-only test, so that Tab and copy also work in a field that cannot
    // be changed.
    if (ch == 9 || (key.ctrl && ch == 3)) return true;
    if (flags & PEF_READONLY) return false;
    if (ch == 8) return true;
    if (key.ctrl) {
        if (ch == 22 || ch == 24) return true;
        if (ch == 26) return canUndo;
    }
    const char c = static_cast<char>(ch);
    const int kind = EditKind(flags);
    if (kind == PEF_TEXT) return true;
    if (IsNumericEditKind(kind)) {
        if (cp1252::IsDigit(c)) return true;
        // A sign is accepted at any position here; a text such as "5-" fails later in
        // IsEditTextValid.
        if (c == '-') return !(flags & PEF_NO_MINUS);
        if (c == '+') return (flags & PEF_PLUS) != 0;
        if (IsDecimalEditKind(kind) && c == DecimalSeparator()) return true;
        return kind == PEF_DECIMAL_COLON && c == ':';
    }
    switch (kind) {
        case PEF_DATE: return cp1252::IsDigit(c) || c == '-' || c == '/';
        case PEF_TIME: return cp1252::IsDigit(c) || c == '-' || c == '/' || c == '.' || c == ':' || c == ',';
        case PEF_ORGNO:
        case PEF_ORGNO_OTHER:
            if (cp1252::IsDigit(c)) return true;
            // Each sign is refused once the text holds it. Whether it stands in the right place is
            // left to IsOrgNoText.
            if (c == '-' || c == '+') return text.Find(c) < 0;
            return false;
        default: return false;
    }
}

bool IsEditTextValid(unsigned flags, const CString& text) {
    const int kind = EditKind(flags);
    // The separators of an amount go first, because IsNumberText would stop at them. In the other
    // numeric kinds they stay and make the text invalid.
    if (IsNumericEditKind(kind)) return IsNumberText(flags, EditTextOf(flags, text));
    if (IsOrgNoEditKind(kind)) return IsOrgNoText(text);
    // Text, date and time fields pass with any text; for dates, NormalizedDateText tells whether
    // the text can be read.
    return true;
}

CString EditTextOf(unsigned flags, const CString& valueText) {
    return IsAmountEditKind(EditKind(flags)) ? WithoutThousands(valueText) : valueText;
}

bool WantsOrgNoDash(const CString& text, int selStart, int selEnd) {
    if (text.GetLength() != 6 || selStart != 6 || selEnd != 6) return false;
    if (text.Find('-') >= 0 || text.Find('+') >= 0) return false;
    if (!cp1252::IsDigit(text[0]) || !cp1252::IsDigit(text[1])) return true;
    // "556012" gives 55 and gets the dash; "199001" gives 19 and may still grow to twelve digits,
    // where the sign belongs after the eighth.
    const int first = (text[0] - '0') * 10 + (text[1] - '0');
    return first < 18 || first > 20;
}

std::optional<int> TextToIntChecked(const CString& text) {
    const CString t = WithoutThousands(text);
    const std::string_view v = t.view();
    size_t i = 0;
    while (i < v.size() && (v[i] == ' ' || v[i] == '\t')) ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
    long long value = 0;
    for (; i < v.size() && cp1252::IsDigit(v[i]); ++i) {
        value = value * 10 + (v[i] - '0');
        // One more than INT_MAX is let through so that "-2147483648" can be read; the same digits
        // without the minus fail the range test below. Testing after each digit also keeps the
        // value far from overflow.
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

int TextToInt(const CString& text) { return TextToIntChecked(text).value_or(0); }

std::optional<CString> SpinEditText(unsigned flags, const CString& text, int step, int textLimit, const CString& today) {
    int kind = EditKind(flags);
    if (kind == PEF_TEXT) {
        // A text field steps only a whole number (or nothing).
        const std::string_view head = text.view().substr(0, 29);
        // An empty text passes and steps from 0, while a lone '-' has no digits and is refused.
        size_t i = !head.empty() && head[0] == '-' ? 1 : 0;
        const size_t digitsFrom = i;
        while (i < head.size() && cp1252::IsDigit(head[i])) ++i;
        if (!head.empty() && (i != head.size() || i == digitsFrom)) return std::nullopt;
        kind = PEF_INT;
    }
    if (step == 0) return std::nullopt;
    if (IsNumericEditKind(kind)) {
        const std::optional<int> current = TextToIntChecked(text);
        if (!current) return std::nullopt;
        // The sum is made in a wider type, so a step past INT_MAX is refused instead of
        // overflowing. With ',' as the decimal separator, "12,50" and a step of 1 give "13": the
        // decimals are dropped.
        const long long n = static_cast<long long>(*current) + step;
        // A step never goes below zero, whatever the field takes as typed input.
        if (n < 0 || n > INT_MAX) return std::nullopt;
        const CString result(std::to_string(n).c_str());
        if (textLimit > 0 && result.GetLength() > textLimit) return std::nullopt;
        return result;
    }
    if (kind == PEF_DATE) {
        if (std::optional<CPDate> date = ParseFieldDate(text)) {
            *date += step;
            const CString moved = date->Format(2, '-');
            if (moved.IsEmpty()) return std::nullopt;
            return moved;
        }
        // An empty or unreadable date gives today itself, without the step added.
        return today;
    }
    return std::nullopt;
}

CString CleanPasteText(const CString& text, PasteLineBreaks breaks) {
    CString out;
    for (const char c : text.view()) {
        // Each character is judged alone, so a carriage return and its line feed become two blanks
        // under kToBlank.
        if (c == '\t') {
            out += "    ";
        } else if (breaks != PasteLineBreaks::kKeep && (c == '\r' || c == '\n')) {
            if (breaks == PasteLineBreaks::kToBlank) out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<CString> NormalizedDateText(const CString& text) {
    const std::optional<CPDate> date = ParseFieldDate(text);
    if (!date) return std::nullopt;
    return date->Format(2, '-');
}
