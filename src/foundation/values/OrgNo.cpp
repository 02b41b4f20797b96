/*
 * Reads organisation numbers and personal numbers, checks them and prints them in several styles.
 * SetText turns the accepted spellings into bare digits, ten for an organisation number and twelve
 * with the century for a personal number, and the stored length later tells the two apart. Format,
 * the birth date and the age work from those digits. CPOrgNoEx tries the same reading first and
 * keeps short texts that fail it as unchecked, while CPMod10String borrows just the digit filter
 * and the mod-10 check.
 */
#include "foundation/values/OrgNo.h"

#include <cstring>

#include "foundation/format/StrUtil.h"

namespace {

constexpr int kMaxLuhnDigits = 32767;
constexpr int kMaxUncheckedLength = 12;
const char kOrgNoPrefix[] = "16";

bool AllDigits(const char* text, int from, int to) {
    for (int i = from; i < to; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// The caller must have made sure that both positions hold digits; nothing is checked here.
int TwoDigitsAt(const CString& digits, int at) { return (digits[at] - '0') * 10 + (digits[at + 1] - '0'); }

int FourDigitsAt(const CString& digits, int at) { return TwoDigitsAt(digits, at) * 100 + TwoDigitsAt(digits, at + 2); }

// The birth date of twelve digits CCYYMMDD...: as written, else with month 00
// read as 1 January or a coordination day (61-91) less 60. Not set when
// neither gives a date; organisation numbers (month 20 or more) never do.
CPDate BirthDateOf(const CString& twelve) {
    const int year = FourDigitsAt(twelve, 0);
    int month = TwoDigitsAt(twelve, 4);
    int day = TwoDigitsAt(twelve, 6);
    CPDate date;
    if (date.SetDate(year, month, day, 0)) return date;
    if (month >= 20) return CPDate();
    if (month == 0) {
        month = 1;
        day = 1;
    } else if (day >= 61 && day <= 91) {
        // Day 75 becomes 15, so 19800175 gives 15 January 1980.
        day -= 60;
    }
    date.SetDate(year, month, day, 0);
    return date;
}

// The mod-10 sum (0 to 9) of the digits of text read from the right, every
// second digit doubled (the rightmost one too when doubleFirst is set);
// other characters are skipped. digits counts the digits, stopping just past
// the largest count LuhnCheck takes.
int LuhnSum(const char* text, bool doubleFirst, int& digits) {
    int sum = 0;
    digits = 0;
    // Testing before the decrement lets the unsigned index reach 0 without wrapping; a null text
    // skips the loop.
    for (size_t i = text ? std::strlen(text) : 0; i-- > 0;) {
        const char c = text[i];
        if (c < '0' || c > '9') continue;
        int value = c - '0';
        // Parity follows the digits counted so far, so a skipped separator does not shift the
        // doubling.
        if ((digits % 2 == 1) != doubleFirst) {
            value *= 2;
            // Same as adding the two digits of the product: 7 doubled is 14, which counts as 5.
            if (value > 9) value -= 9;
        }
        sum = (sum + value) % 10;
        if (digits <= kMaxLuhnDigits) ++digits;
    }
    return sum;
}

}  // namespace

// CPOrgNo ----------------------------------------------------------------------

void CPOrgNo::Store(const CString& number, int32_t state) {
    // Number and state are both in place before OnChange runs, so it sees a matching pair.
    m_number = number;
    m_state = state;
    OnChange();
}

void CPOrgNo::SetEmpty() { Store(CString(), kEmpty); }

void CPOrgNo::SetInvalid() { Store(CString(), kInvalid); }

void CPOrgNo::SetState(int state, bool notify) {
    // A number survives only a change to kValid, and it is not checked again here.
    if (state != kValid) m_number.Empty();
    m_state = state;
    if (notify) OnChange();
}

int CPOrgNo::SetText(const char* text, int allowEmpty) {
    if (!text) {
        SetInvalid();
        return 0;
    }
    if (!*text && allowEmpty) {
        SetEmpty();
        return 1;
    }
    // Each refusal below can then simply return 0 and leave the object invalid; a success replaces
    // this state, so OnChange runs twice.
    SetInvalid();

    // Looking at 14 characters is enough: anything longer than 13 ends up in the final else.
    const int length = static_cast<int>(strnlen(text, 14));
    char separator = 0;
    CString ten;
    if (length == 10 || length == 12) {
        if (!AllDigits(text, 0, length)) return 0;
        ten = CString(text + length - 10);
    } else if (length == 11 || length == 13) {
        // The separator stands before the last four digits, at index 6 of 11 characters or 8 of
        // 13.
        const int at = length - 5;
        separator = text[at];
        if ((separator != '-' && separator != '+') || !AllDigits(text, 0, at) || !AllDigits(text, at + 1, length)) {
            return 0;
        }
        ten = CString(text + at - 6, 6) + CString(text + at + 1);
    } else {
        return 0;
    }
    const bool twelveGiven = length >= 12;

    CString number;
    // Only a text without a century can be an organisation number; with one, a month of 20 or more
    // yields no birth date and is refused below.
    if (!twelveGiven && TwoDigitsAt(ten, 2) >= 20) {
        number = ten;  // an organisation number
    } else {
        CString twelve;
        if (twelveGiven) {
            twelve = CString(text, 2) + ten;
        } else {
            const CPDate today(CPDate::kToday);
            const int century = today.GetYear() / 100;
            const int yy = TwoDigitsAt(ten, 0);
            const int mm = TwoDigitsAt(ten, 2);
            const int dd = TwoDigitsAt(ten, 4);
            // In 2024, 30 gives 2030, which is still to come, so the year is 1930, or 1830 with
            // '+'. 10 gives 2010, or 1910 with '+'.
            const int candidate = century * 100 + yy;
            int cc;
            if (candidate > today.GetYear()) {
                cc = century - 1 - (separator == '+' ? 1 : 0);
            } else if (candidate == today.GetYear() && mm != 0 &&
                       (mm > int(today.GetMonth()) || (mm == int(today.GetMonth()) && dd > int(today.GetDay())))) {
                cc = century - 1;
            } else {
                cc = century - (separator == '+' ? 1 : 0);
            }
            if (cc < 18 || cc > 20) return 0;
            twelve = FormatString("%02d", cc) + ten;
        }
        // BirthDateOf would read month 00 as 1 January whatever the day, so 0000 has to be refused
        // first.
        if (TwoDigitsAt(twelve, 4) == 0 && TwoDigitsAt(twelve, 6) == 0) return 0;
        const CPDate birth = BirthDateOf(twelve);
        if (!birth.IsSet()) return 0;
        const int cc = TwoDigitsAt(twelve, 0);
        if (cc < 18 || cc > 20 || birth > CPDate(CPDate::kToday)) return 0;
        number = twelve;
    }
    // The check digit covers the last ten digits, so the century takes no part in the sum.
    if (!LuhnCheck(number.Right(10), 10)) return 0;
    Store(number, kValid);
    return 1;
}

// Unchecked text is ruled out first, since it may happen to be 10 or 12 characters long.
bool CPOrgNo::IsOrgNo() const { return IsSet() && m_state != kUnchecked && m_number.GetLength() == 10; }

bool CPOrgNo::IsPersonalNo() const { return IsSet() && m_state != kUnchecked && m_number.GetLength() == 12; }

bool CPOrgNo::IsCoordinationNo() const {
    if (!IsPersonalNo()) return false;
    const int day = TwoDigitsAt(m_number, 6);
    return day >= 60 && day <= 91;
}

bool CPOrgNo::IsOrgNoGroup1() const { return IsOrgNo() && m_number[0] == '1'; }

bool CPOrgNo::HasOddGenderDigit() const { return IsPersonalNo() && (m_number[10] - '0') % 2 == 1; }

CPDate CPOrgNo::GetBirthDate() const { return IsPersonalNo() ? BirthDateOf(m_number) : CPDate(); }

// Completed years on the given date, or -1 without a birth date or a set date. A date before the
// birth also gives a negative result.
int CPOrgNo::GetAgeOn(const CPDate& date) const {
    if (!IsPersonalNo() || !date.IsSet()) return -1;
    const CPDate birth = GetBirthDate();
    if (!birth.IsSet()) return -1;
    int age = date.GetYear() - birth.GetYear();
    // Someone born on 29 February turns a year older on 1 March in a common year.
    if (date.GetMonth() < birth.GetMonth() || (date.GetMonth() == birth.GetMonth() && date.GetDay() < birth.GetDay())) {
        --age;
    }
    return age;
}

int CPOrgNo::GetAge() const { return GetAgeOn(CPDate(CPDate::kToday)); }

CString CPOrgNo::Format(int style) const {
    if (!IsValid()) return "#";
    if (IsEmpty()) return CString();
    const int length = m_number.GetLength();
    if (length != 10 && length != 12) return m_number;
    const CString head = m_number.Left(length - 4);
    const CString tail = m_number.Right(4);
    if (length == 10) {
        switch (style) {
        case 2: return m_number;
        case 3: return kOrgNoPrefix + head + "-" + tail;
        case 4: return kOrgNoPrefix + m_number;
        default: return head + "-" + tail;
        }
    }
    // The separator depends on today's date, so the same number prints differently once its holder
    // reaches 100.
    const int age = GetAge();
    switch (style) {
    case 0:
        // A '+' in the short form cannot tell 100 years from 200, so the century digits stay.
        if (age >= 200) return head + "+" + tail;
        return head.Mid(2) + (age >= 100 ? "+" : "-") + tail;
    case 2:
    case 4:
        return m_number;
    default:
        return head + (age >= 100 ? "+" : "-") + tail;
    }
}

CString CPOrgNo::GetFormattedString(const char* spec, int specLength, char letter, char modifier) const {
    if (letter != 'O' || specLength != 2) return "###";
    return IsValid() ? Format(0) : CString("###");
}

bool CPOrgNo::operator==(const CPOrgNo& other) const {
    // An invalid number equals nothing, not even itself.
    return IsValid() && other.IsValid() && m_number == other.m_number;
}

bool CPOrgNo::LuhnCheck(const char* text, int minDigits) {
    int digits = 0;
    const int sum = LuhnSum(text, false, digits);
    // The minimum matters because a text without digits has the sum 0 and would otherwise pass.
    return digits >= minDigits && digits <= kMaxLuhnDigits && sum == 0;
}

char CPOrgNo::LuhnCheckDigit(const char* text) {
    int digits = 0;
    // The rightmost digit is doubled because the check digit will be appended after it. For "1"
    // the sum is 2 and the result '8', and "18" then passes LuhnCheck.
    const int sum = LuhnSum(text, true, digits);
    return static_cast<char>('0' + (10 - sum) % 10);
}

CString CPOrgNo::KeepDigits(const char* text) {
    CString digits;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p >= '0' && *p <= '9') digits += *p;
    }
    return digits;
}

// CPOrgNoEx -----------------------------------------------------------------------

int CPOrgNoEx::SetText(const char* text, int allowEmpty) {
    // A result of 1 may also mean unchecked, so callers who need a verified number must look at
    // the state.
    if (CPOrgNo::SetText(text, allowEmpty)) return 1;
    if (!text || (!*text && !allowEmpty)) return 0;
    // The limit counts characters, so a 13-character text with a separator that fails the check
    // becomes invalid instead of unchecked.
    if (std::strlen(text) > static_cast<size_t>(kMaxUncheckedLength)) {
        SetInvalid();
        return 0;
    }
    Store(text, kUnchecked);
    return 1;
}

CString CPOrgNoEx::Format(int style) const {
    // Unchecked text comes back as entered whatever the style, and an invalid number prints as
    // nothing instead of "#".
    if (m_state == kUnchecked) return m_number;
    if (m_state == kInvalid) return CString();
    return CPOrgNo::Format(style);
}

// CPMod10String ---------------------------------------------------------------------

bool CPMod10String::SetText(const char* text) {
    // CheckDigits reads m_text, so it must be set first. The text stays even when it fails, but
    // Format then returns an empty string.
    m_text = text;
    m_valid = IsDigitsOnly(text) && CheckDigits() ? 1 : 0;
    return m_valid != 0;
}

bool CPMod10String::IsDigitsOnly(const char* text) const { return CString(text) == CPOrgNo::KeepDigits(text); }

bool CPMod10String::CheckDigits() const { return CPOrgNo::LuhnCheck(m_text, m_text.GetLength()); }

CString CPMod10String::Format(bool raw) const {
    if (!m_valid) return CString();
    return raw ? m_text : GetText();
}
