/*
 * Keeps a calendar date as year, month and day with a set and an empty flag, and parses, formats,
 * compares and calculates with it. New dates are checked by IsValidDate before Store writes the
 * fields, and OnChange is called once the new state is complete. Arithmetic and weekdays run on a
 * day count that follows the calendar change of October 1582, while GetDayNumber and SetDayNumber
 * use a numbering of their own. CPDateEx adds an empty state that counts as a value. The rule for
 * two-digit years is shared by the whole process, so it must be in place before six-digit texts
 * are parsed.
 */
#include "foundation/values/Date.h"

#include <climits>
#include <cstring>

#include "foundation/env/Clock.h"
#include "foundation/env/EnvFunctions.h"
#include "foundation/format/StrUtil.h"

namespace {

constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
constexpr int kSqlMinYear = 1900;
constexpr int kSqlMaxYear = 2078;

// 4 October 1582, the last Julian day; the next day is 15 October 1582.
constexpr int64_t kLastJulianCount = 577737;
constexpr int kGregorianSkip = 10;

int g_centuryMode = 0;
int g_centuryCutoffYear = 2050;

// The row is chosen by leap year; column 0 is a filler so that months 1 to 12 index directly.
const int kMonthDays[2][13] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

// Day count before the ten days of October 1582 are taken out: 1 January of
// the year 1 is day 1; leap days follow the Julian rule up to 1583.
int64_t RawDayCount(int64_t year, int month, int day) {
    int64_t count;
    if (year < 1584) {
        count = 365 * year + (year - 1) / 4 - 365;
    } else {
        // The constant is -365 plus 12. The 12 cancels the century terms at 1584, which are -15
        // and +3, so both formulas meet without a jump.
        count = 365 * year + (year - 1) / 4 - (year - 1) / 100 + (year - 1) / 400 - 353;
    }
    const int leap = CPDate::IsLeapYear(static_cast<int>(year)) ? 1 : 0;
    for (int m = 1; m < month; ++m) count += kMonthDays[leap][m];
    return count + day;
}

int64_t DayCount(int year, int month, int day) {
    const int64_t raw = RawDayCount(year, month, day);
    // Makes 15 October 1582 (raw 577748) day 577738, right after 4 October.
    return raw > kLastJulianCount ? raw - kGregorianSkip : raw;
}

// The year, month and day of a day count; false when the count lies before
// the year 1 or after the last valid year.
bool FromDayCount(int64_t count, int& year, int& month, int& day) {
    // The upper bound is the count of 1 January 10000.
    if (count < 1 || count >= RawDayCount(kMaxYear + 1, 1, 1) - kGregorianSkip) return false;
    // Undoes the subtraction in DayCount, so the search below works on raw counts.
    if (count > kLastJulianCount) count += kGregorianSkip;
    // A first estimate from 146097 days in 400 years; the two loops then move it to the year whose
    // 1 January is the last one not after count.
    int64_t y = count * 400 / 146097 + 1;
    while (y > 1 && RawDayCount(y, 1, 1) > count) --y;
    while (RawDayCount(y + 1, 1, 1) <= count) ++y;
    // The day of the year, 1 for 1 January; the month loop takes whole months off it.
    int64_t rest = count - RawDayCount(y, 1, 1) + 1;
    const int leap = CPDate::IsLeapYear(static_cast<int>(y)) ? 1 : 0;
    int m = 1;
    while (m < 12 && rest > kMonthDays[leap][m]) rest -= kMonthDays[leap][m++];
    year = static_cast<int>(y);
    month = m;
    day = static_cast<int>(rest);
    return true;
}

// Monday is 0 and Sunday 6. Day 577738 is divisible by 7 and gives 4, the Friday of 15 October
// 1582.
int WeekdayOfCount(int64_t count) { return static_cast<int>((count % 7 + 4) % 7); }

// ISO 8601 week number, from the weekday of 1 January and the day of the year.
int IsoWeek(int year, int month, int day) {
    const int64_t jan1 = DayCount(year, 1, 1);
    const int w1 = WeekdayOfCount(jan1);
    const int64_t dayOfYear = DayCount(year, month, day) - jan1 + 1;
    const int r = static_cast<int>((dayOfYear + w1 - 1) / 7);
    // 1 January on Monday to Thursday lies in week 1, so weeks are r + 1. With r at 52 the day may
    // already belong to the next year: 31 December 2024 gives week 1, because 1 January 2025 is a
    // Wednesday.
    if (w1 <= 3) {
        if (r == 52) return WeekdayOfCount(DayCount(year + 1, 1, 1)) <= 3 ? 1 : 53;
        return r + 1;
    }
    // With 1 January on Friday to Sunday the first days belong to the last week of the year
    // before. 1 January 2021 takes the number of 31 December 2020, which is 53.
    if (r == 0) return IsoWeek(year - 1, 12, 31);
    // Reached only on 31 December of a leap year that began on a Sunday, such as 2012; that Monday
    // opens week 1.
    if (r == 53) return 1;
    return r;
}

CString TwoDigits(int value) { return FormatString("%02d", value); }

}  // namespace

// Construction ----------------------------------------------------------------

CPDate::CPDate() = default;

CPDate::CPDate(int year, int month, int day) { SetDate(year, month, day, kDateRangeDefault); }

CPDate::CPDate(TodayTag) { SetToday(); }

CPDate::CPDate(const char* text) { Parse(text, -1, kDateRangeDefault); }

CPDate::CPDate(const CPDate& other) : CPTypeInfo(other), CPFormatBaseClass(other) {
    CopyFields(other);
    // During construction this call does not reach an override in a derived class.
    OnChange();
}

CPDate& CPDate::operator=(const CPDate& other) {
    CopyFields(other);
    OnChange();
    return *this;
}

// Copies the date but not the entered text. When the source is not set, the old year, month and
// day stay behind, so m_set has to be tested before they are used.
void CPDate::CopyFields(const CPDate& other) {
    if (other.m_set) {
        m_year = other.m_year;
        m_month = other.m_month;
        m_day = other.m_day;
    }
    m_set = other.m_set;
    // CPDateEx restores this flag itself after the call when its source is a CPDateEx.
    m_empty = 0;
}

// Narrows without checking, so callers pass the date through IsValidDate first.
void CPDate::Store(int year, int month, int day) {
    m_year = static_cast<int16_t>(year);
    m_month = static_cast<uint8_t>(month);
    m_day = static_cast<uint8_t>(day);
    m_set = 1;
    m_empty = 0;
    m_enteredText.Empty();
}

// Calendar rules ----------------------------------------------------------------

bool CPDate::IsLeapYear(int year) {
    // The Julian rule makes 1500 a leap year; under the Gregorian rule below 1700 is none.
    if (year < 1582) return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CPDate::GetDaysInMonth(int year, int month) {
    if (year < kMinYear || month < 1 || month > 12) return -1;
    return kMonthDays[IsLeapYear(year) ? 1 : 0][month];
}

int CPDate::GetDaysInYear(int year) {
    if (year < kMinYear) return -1;
    return IsLeapYear(year) ? 366 : 365;
}

// Both limits are inclusive: 1900 to 2078 for the SQL range, otherwise 100 to 9999. 31 December
// 1899 therefore passes the default range and fails the SQL one.
bool CPDate::IsValidDate(int year, int month, int day, int range) {
    if (month == 0 || year < kMinYear) return false;
    if (month < 1 || month > 12) return false;
    const int lowest = range == kDateRangeSql ? kSqlMinYear : kMinYear;
    const int highest = range == kDateRangeSql ? kSqlMaxYear : kMaxYear;
    if (year < lowest || year > highest) return false;
    return day >= 1 && day <= GetDaysInMonth(year, month);
}

// Setters -----------------------------------------------------------------------

int CPDate::SetDate(int year, int month, int day, int range) {
    m_enteredText.Empty();
    int result = 0;
    if (IsValidDate(year, month, day, range)) {
        Store(year, month, day);
        result = 1;
    } else {
        // A rejected date does not leave the former one standing, and OnChange is called in this
        // case too.
        MarkNotSet();
    }
    OnChange();
    return result;
}

int CPDate::SetToday() {
    const ClockTime now = GetLocalClockTime();
    int result = 0;
    if (IsValidDate(now.year, now.month, now.day, kDateRangeDefault)) {
        Store(now.year, now.month, now.day);
        result = 1;
    } else {
        MarkNotSet();
        // GetCurrentYear and its neighbours read these fields without testing m_set, so they give
        // 31 December 1969 when the clock has no valid date.
        m_year = 1969;
        m_month = 12;
        m_day = 31;
        m_enteredText.Empty();
    }
    OnChange();
    return result;
}

int CPDate::SetDayNumber(int jdn) {
    // Fliegel and Van Flandern, in 64 bits so that no number overflows.
    int64_t l = static_cast<int64_t>(jdn) + 68569;
    // Day number 2451545 gives n = 68, i = 99 and j = 11, which become day 1, month 1 and year
    // 2000.
    const int64_t n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    const int64_t i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const int64_t j = 80 * l / 2447;
    const int64_t day = l - 2447 * j / 80;
    l = j / 11;
    const int64_t month = j + 2 - 12 * l;
    const int64_t year = 100 * (n - 49) + i + l;
    // Any int gives a year within a few million, so the narrowing is exact.
    return SetDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), kDateRangeDefault) ? 1 : 0;
}

int CPDate::GetDayNumber() const {
    if (!m_set || m_empty) return -1;
    // Counts the year from March, so that the leap day comes last: a is 1 for January and
    // February, which then belong to the year before, and m runs from 0 to 11. 1 January 2000 has
    // y = 6799 and m = 10 and gives 2451545.
    const int a = (14 - m_month) / 12;
    const int y = m_year + 4800 - a;
    const int m = m_month + 12 * a - 3;
    // The Gregorian leap rule is applied to all years here, unlike in DayCount, so the two
    // numberings do not keep a constant distance before October 1582.
    return m_day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

int CPDate::SetText(const char* text, int length, int range) { return Parse(text, length, range); }
int CPDate::SetText(const CString& text, int range) { return Parse(text.c_str(), text.GetLength(), range); }
int CPDate::SetDateText(const char* text, int length, int range) { return Parse(text, length, range); }
int CPDate::SetDateText(const CString& text, int range) { return Parse(text.c_str(), text.GetLength(), range); }

int CPDate::Parse(const char* text, int length, int range) {
    const CPDate today(kToday);
    const int century = today.m_year / 100;
    if (!text) {
        MarkNotSet();
        OnChange();
        return 0;
    }
    // Stored before the checks, so a rejected entry can be shown by GetDisplayText; Store and the
    // empty case clear it again.
    m_enteredText = text;
    auto fail = [this] {
        MarkNotSet();
        OnChange();
        return 0;
    };
    if (length < 0) length = static_cast<int>(std::strlen(text));
    // Ten characters hold the longest form, 2024-05-17, and this limit also keeps the digits
    // within their buffer.
    if (length > 10) return fail();

    char digits[11];
    int digitCount = 0;
    int separators[2] = {-1, -1};
    int separatorCount = 0;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits[digitCount++] = c;
        } else if (c == '-' || c == '/') {
            if (separatorCount == 2) return fail();
            separators[separatorCount++] = i;
        } else {
            return fail();  // also the end of a text shorter than length
        }
    }
    if (separatorCount == 1) return fail();
    // Month and day need two digits each: in 2024-05-17 the separators stand at 4 and 7 and the
    // length is 10. The digit count below then leaves two or four digits for the year.
    if (separatorCount == 2 && (separators[1] - separators[0] != 3 || length - separators[1] != 3)) return fail();

    // Only an empty text gets here, because two separators that passed the distance test have
    // digits between them.
    if (digitCount == 0) {
        m_set = 0;
        m_empty = 1;
        // IsSet decides whether the class accepts the empty state; if it does not, the entry fails
        // like any other.
        if (!IsSet()) return fail();
        m_enteredText.Empty();
        OnChange();
        return 1;
    }
    if (digitCount != 6 && digitCount != 8) return fail();

    auto number = [&](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) value = value * 10 + (digits[i] - '0');
        return value;
    };
    // Counted from the end, so 240517 and 20240517 find month and day in the same way.
    const int day = number(digitCount - 2, 2);
    const int month = number(digitCount - 4, 2);
    int year;
    if (digitCount == 8) {
        year = number(0, 4);
    } else {
        // Places the two digits in today's century: during 2024, 99 becomes 2099 before the rule
        // below is applied.
        const int candidate = century * 100 + number(0, 2);
        switch (g_centuryMode) {
        case 0:
            year = candidate;
            break;
        case 1: {
            // Mode 1 allows no date after today. If today is 17 May 2024, 240517 stays in 2024 and
            // 240518 becomes 1924.
            const bool afterToday =
                candidate != today.m_year ? candidate > today.m_year
                : month != today.m_month  ? month > today.m_month
                                          : day > today.m_day;
            year = afterToday ? candidate - 100 : candidate;
            break;
        }
        case 2:
            // With the cutoff at 2050 and today in this century, 49 gives 2049 and 50 gives 1950.
            year = candidate >= g_centuryCutoffYear ? candidate - 100 : candidate;
            break;
        default:
            // An unknown mode makes six-digit texts fail, while eight-digit ones never reach the
            // switch.
            return fail();
        }
    }
    if (!IsValidDate(year, month, day, range)) return fail();
    Store(year, month, day);
    OnChange();
    return 1;
}

// Stores both values unchecked for the whole process; dates parsed earlier keep their year.
void CPDate::SetCenturyRule(int mode, int cutoffYear) {
    g_centuryMode = mode;
    g_centuryCutoffYear = cutoffYear;
}

int CPDate::GetCenturyMode() { return g_centuryMode; }
int CPDate::GetCenturyCutoffYear() { return g_centuryCutoffYear; }

// Text --------------------------------------------------------------------------

CString CPDate::Format(int yearStyle, char separator) const {
    // Tests m_set and not IsSet, so the empty date also gives an empty text.
    if (!m_set) return CString();
    bool fullYear;
    switch (yearStyle) {
    case 0:
        // Style 0 writes four digits only for another century than today's: in 2024, 2024 is shown
        // as 24 but 1998 in full.
        fullYear = m_year / 100 != GetCurrentCentury();
        break;
    case 2:
    case 3:
        fullYear = true;
        break;
    default:
        fullYear = false;
        break;
    }
    // A full year always has four digits, so that the parser reads every
    // year from 100 on back.
    CString text = fullYear ? FormatString("%04d", static_cast<int>(m_year)) : TwoDigits(m_year % 100);
    if (separator) text += separator;
    text += TwoDigits(m_month);
    if (separator) text += separator;
    text += TwoDigits(m_day);
    return text;
}

CString CPDate::FormatFull(char separator) const { return CPDate::Format(2, separator); }

CString CPDate::GetSQLText() const {
    if (!IsSet()) return "NULL";
    // Four-digit year without separators, in quotes: '20240517'.
    return "'" + CPDate::Format(3, 0) + "'";
}

CString CPDate::GetFormattedString(const char* spec, int specLength, char letter, char modifier) const {
    if (letter != 'D' || specLength > 4) return BadSpecText();
    int yearStyle = 2;
    int length = specLength;
    switch (modifier) {
    case ' ':
        break;
    case 'h':
        // The modifier takes up one character of the specification and asks for a two-digit year;
        // it is left out of the length tested below.
        yearStyle = 1;
        --length;
        break;
    case 'm':
        // Returns before the length and IsSet tests, so a date that is not set gives an empty text
        // here and not BadSpecText.
        return FormatFull('-');
    default:
        return BadSpecText();
    }
    char separator;
    // Length 2 gives 2024-05-17; length 3 with '0' in second place gives 20240517.
    if (length == 2) {
        separator = '-';
    } else if (length == 3 && spec[1] == '0') {
        separator = 0;
    } else {
        return BadSpecText();
    }
    return IsSet() ? Format(yearStyle, separator) : BadSpecText();
}

CString CPDate::GetDayName(int weekday) {
    if (weekday < 0 || weekday > 6) return CString();
    // The locale constants start at Monday and follow one another, which fits weekday 0 for
    // Monday.
    return GetUserLocaleInfo(LOCALE_SABBREVDAYNAME1 + weekday);
}

CString CPDate::GetMonthName(int month) {
    if (month < 1 || month > 12) return CString();
    return GetUserLocaleInfo(LOCALE_SMONTHNAME1 + month - 1);
}

// Queries ------------------------------------------------------------------------

bool CPDate::IsInSqlRange() const { return m_set && !m_empty && m_year >= kSqlMinYear && m_year <= kSqlMaxYear; }

int CPDate::GetDayCount() const { return m_set ? static_cast<int>(DayCount(m_year, m_month, m_day)) : -1; }

int CPDate::GetWeekday() const { return m_set ? WeekdayOfCount(DayCount(m_year, m_month, m_day)) : -1; }

int CPDate::GetWeekdaySundayFirst() const {
    // The offset 5 instead of 4 moves the start of the week, so Sunday is 0 and Saturday 6.
    return m_set ? static_cast<int>((DayCount(m_year, m_month, m_day) % 7 + 5) % 7) : -1;
}

int CPDate::GetDayOfYear() const {
    if (!m_set) return -1;
    // Uses the day count, so the ten days left out of 1582 are missing here too: 31 December 1582
    // is day 355.
    return static_cast<int>(DayCount(m_year, m_month, m_day) - DayCount(m_year, 1, 1) + 1);
}

int CPDate::GetWeekNumber() const { return m_set ? IsoWeek(m_year, m_month, m_day) : -1; }

int CPDate::GetCurrentYear() { return CPDate(kToday).m_year; }
int CPDate::GetTodayMonth() { return CPDate(kToday).m_month; }
int CPDate::GetTodayDay() { return CPDate(kToday).m_day; }
int CPDate::GetCurrentCentury() { return GetCurrentYear() / 100; }
int CPDate::GetTodayWeekday() { return CPDate(kToday).GetWeekday(); }
int CPDate::GetTodayWeekdaySundayFirst() { return CPDate(kToday).GetWeekdaySundayFirst(); }
int CPDate::GetTodayDayOfYear() { return CPDate(kToday).GetDayOfYear(); }

// Arithmetic ------------------------------------------------------------------------

CPDate& CPDate::AddDays(int64_t days) {
    if (!m_set) {
        MarkNotSet();
    } else {
        int year, month, day;
        // One day after 4 October 1582 is 15 October. FromDayCount also accepts the years 1 to 99,
        // which IsValidDate then turns down.
        if (FromDayCount(DayCount(m_year, m_month, m_day) + days, year, month, day) &&
            IsValidDate(year, month, day, kDateRangeDefault)) {
            Store(year, month, day);
        } else {
            MarkNotSet();
            m_enteredText.Empty();
        }
    }
    OnChange();
    return *this;
}

CPDate CPDate::operator+=(int days) { return AddDays(days); }
// Widened before the sign changes, because the negative of INT_MIN does not fit an int.
CPDate CPDate::operator-=(int days) { return AddDays(-static_cast<int64_t>(days)); }

CPDate CPDate::operator+(int days) const {
    CPDate copy(*this);
    copy += days;
    return copy;
}

CPDate CPDate::operator-(int days) const {
    CPDate copy(*this);
    copy -= days;
    return copy;
}

int CPDate::operator-(const CPDate& other) const {
    // INT_MIN stands for "no difference"; two valid dates lie only a few million days apart.
    if (!m_set || !other.m_set) return INT_MIN;
    return static_cast<int>(DayCount(m_year, m_month, m_day) - DayCount(other.m_year, other.m_month, other.m_day));
}

CPDate CPDate::AddMonths(int direction, int count) const {
    CPDate result;
    // A count of 0 gives a date that is not set, not a copy of this one.
    if (count == 0 || !m_set) return result;
    int64_t year = m_year;
    int64_t month;
    if (direction == 1) {
        month = m_month + static_cast<int64_t>(count);
        if (month > 12) {
            // November 2022 plus 14 months makes month 25, which is carried as two years and
            // January: January 2024.
            year += (month - 13) / 12 + 1;
            month = (month - 13) % 12 + 1;
        }
    } else {
        month = m_month - static_cast<int64_t>(count);
        if (month <= 0) {
            // February 2024 less 14 months makes month -12, which takes two years off and gives
            // December 2022.
            year -= (-month) / 12 + 1;
            month = 12 - ((-month) % 12);
        }
    }
    // Each branch carries in one direction only, so a negative count can leave the month outside 1
    // to 12; the result is then not set.
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12) return result;
    // Steps back to the last day the month has: 31 January 2024 plus one month tries 31 and 30 and
    // settles on 29 February.
    for (int day = m_day; day >= 1; --day) {
        if (result.SetDate(static_cast<int>(year), static_cast<int>(month), day, kDateRangeDefault)) break;
    }
    return result;
}

CPDate CPDate::GetPeriodEnd(int direction, int months) const {
    CPDate end = AddMonths(direction, months);
    if (direction == 1) {
        // The period includes both ends: three months from 1 January 2024 end on 31 March, and
        // three months back from 31 March start on 1 January.
        end -= 1;
    } else {
        end += 1;
    }
    return end;
}

CPDate CPDate::GetPeriodEndYears(int direction, int years) const {
    const int64_t months = static_cast<int64_t>(years) * 12;
    // The product is formed in 64 bits and tested before it is narrowed to the int that
    // GetPeriodEnd takes.
    if (months > INT_MAX || months < -INT_MAX) return CPDate();
    return GetPeriodEnd(direction, static_cast<int>(months));
}

CPDate CPDate::MakeClampedDate(int year, int month, int day) {
    CPDate result;
    // Only days 29 to 31 are fitted to the month, so 31 February 2023 becomes the 28th; a day such
    // as 32 is refused.
    if (day < 1 || day > 31 || month < 1 || month > 12) return result;
    for (; day >= 1; --day) {
        if (result.SetDate(year, month, day, kDateRangeDefault)) break;
    }
    return result;
}

// Comparisons ----------------------------------------------------------------------

bool CPDate::operator==(const CPDate& other) const {
    // Two empty dates are equal, but two dates that are merely not set are not.
    if (m_empty && other.m_empty) return true;
    return m_set && other.m_set && m_year == other.m_year && m_month == other.m_month && m_day == other.m_day;
}

bool CPDate::operator<(const CPDate& other) const {
    if (!IsSet() || !other.IsSet()) return false;
    // The empty date sorts before every real date.
    if (m_empty) return !other.m_empty;
    if (other.m_empty) return false;
    if (m_year != other.m_year) return m_year < other.m_year;
    if (m_month != other.m_month) return m_month < other.m_month;
    return m_day < other.m_day;
}

bool CPDate::operator<=(const CPDate& other) const {
    return IsSet() && other.IsSet() && (*this < other || *this == other);
}

// The IsSet tests are needed because the negation alone would make an unset date greater than any
// other.
bool CPDate::operator>(const CPDate& other) const { return IsSet() && other.IsSet() && !(*this <= other); }

bool CPDate::operator>=(const CPDate& other) const { return IsSet() && other.IsSet() && !(*this < other); }

// Calendar services -----------------------------------------------------------------

CPDate CPDate::GetWeekStart(int week, int year) {
    CPDate result;
    if (week <= 0 || year < kMinYear || year > kMaxYear) return result;
    const int64_t jan4 = DayCount(year, 1, 4);
    // 4 January lies in week 1 of its year, so its Monday starts that week. In 2024 this is 1
    // January, and week 10 starts 63 days later on 4 March.
    const int64_t monday = jan4 - WeekdayOfCount(jan4) + 7 * (static_cast<int64_t>(week) - 1);
    int y, m, d;
    if (!FromDayCount(monday, y, m, d) || !result.SetDate(y, m, d, kDateRangeDefault)) return CPDate();
    // Turns down weeks the year does not have: week 53 of 2024 would start on 30 December, which
    // is already in week 1.
    if (result.GetWeekNumber() != week) return CPDate();
    return result;
}

CPDate CPDate::GetEasterSunday(int year) {
    CPDate result;
    if (year < 326 || year > 4099) return result;
    // The Mallen method of the Astronomical Society of South Australia.
    const int c = year / 100;
    const int g = year % 19;
    int t = (c - 15) / 2 + 202 - 11 * g;
    if (c > 26) --t;
    if (c > 38) --t;
    if (c == 21 || c == 24 || c == 25 || c == 33 || c == 36 || c == 37) --t;
    t %= 30;
    int a = t + 21;
    if (t == 29) --a;
    if (t == 28 && g > 10) --a;
    const int b = (a - 19) % 7;
    int cc = (40 - c) % 4;
    if (cc == 3) ++cc;
    if (cc > 1) ++cc;
    const int y2 = year % 100;
    const int e = (y2 + y2 / 4) % 7;
    const int f = ((20 - b - cc - e) % 7) + 1;
    const int d = a + f;
    // d counts days from the start of March, so 31 is 31 March and 32 is 1 April. For 2024, t = 4,
    // a = 25 and f = 6 give d = 31.
    if (d > 61) {
        result.SetDate(year, 5, d - 61, kDateRangeDefault);
    } else if (d > 31) {
        result.SetDate(year, 4, d - 31, kDateRangeDefault);
    } else {
        result.SetDate(year, 3, d, kDateRangeDefault);
    }
    return result;
}

namespace {

// The date from start + (target weekday - weekday of start) mod 7 days on.
CPDate NextWeekday(int year, int month, int day, int weekday) {
    CPDate start(year, month, day);
    // Adding 7 keeps the remainder from going negative; a start that already falls on the wanted
    // weekday is returned itself.
    return start + (weekday + 7 - start.GetWeekday()) % 7;
}

constexpr int kSaturday = 5;

}  // namespace

CPDate CPDate::GetHolidayDate(int holiday, int year) {
    const CPDate easter = GetEasterSunday(year);
    // Years outside the range of GetEasterSunday have no holidays here, not even those with a
    // fixed date.
    if (!easter.IsSet()) return CPDate();
    switch (holiday) {
    case kHolidayEpiphany: return CPDate(year, 1, 6);
    case kHolidayGoodFriday: return easter - 2;
    case kHolidayHolySaturday: return easter - 1;
    case kHolidayEasterSunday: return easter;
    case kHolidayEasterMonday: return easter + 1;
    case kHolidayMayDay: return CPDate(year, 5, 1);
    case kHolidayAscension: return easter + 39;
    case kHolidayWhitsunEve: return easter + 48;
    case kHolidayWhitSunday: return easter + 49;
    case kHolidayWhitMonday: return easter + 50;
    // Taken from the Saturday and not searched for as a Friday, so eve and day stay together; the
    // eve falls on 19 to 25 June.
    case kHolidayMidsummerEve: return NextWeekday(year, 6, 20, kSaturday) - 1;
    case kHolidayMidsummerDay: return NextWeekday(year, 6, 20, kSaturday);
    case kHolidayAllSaints: return NextWeekday(year, 10, 31, kSaturday);
    case kHolidayChristmasEve: return CPDate(year, 12, 24);
    case kHolidayChristmasDay: return CPDate(year, 12, 25);
    case kHolidayBoxingDay: return CPDate(year, 12, 26);
    case kHolidayNewYearsEve: return CPDate(year, 12, 31);
    case kHolidayNewYearsDay: return CPDate(year, 1, 1);
    case kHolidayMaundyThursday: return easter - 3;
    case kHolidayTwelfthNight: return CPDate(year, 1, 5);
    case kHolidayWalpurgisNight: return CPDate(year, 4, 30);
    case kHolidayBeforeAscension: return easter + 38;
    case kHolidayBeforeMidsummerEve: return NextWeekday(year, 6, 20, kSaturday) - 2;
    case kHolidayBeforeChristmasEve: return CPDate(year, 12, 23);
    case kHolidayBeforeNewYearsEve: return CPDate(year, 12, 30);
    case kHolidayAfterAscension: return easter + 40;
    case kHolidayAllSaintsEve: return NextWeekday(year, 10, 31, kSaturday) - 1;
    case kHolidayNationalDay: return CPDate(year, 6, 6);
    case kHolidayBeforeNationalDay: return CPDate(year, 6, 5);
    default: return CPDate();
    }
}

bool CPDate::IsFixedDateHoliday(int holiday) {
    switch (holiday) {
    case 1: case 6: case 14: case 15: case 16: case 17: case 18:
    case 20: case 21: case 24: case 25: case 30: case 31:
        return true;
    default:
        return false;
    }
}

bool CPDate::IsHoliday() const {
    if (!m_set) return false;
    const int weekday = GetWeekday();
    if (weekday == 6) return true;
    const int month = m_month;
    const int day = m_day;
    // 6 June counts from 2005 on, the year from which Whit Monday below no longer does.
    if ((month == 1 && (day == 1 || day == 6)) || (month == 5 && day == 1) ||
        (month == 12 && (day == 25 || day == 26)) || (month == 6 && day == 6 && m_year >= 2005)) {
        return true;
    }
    // Saturdays are settled here, so the day before Easter Sunday does not count as a holiday.
    if (weekday == kSaturday) {
        // Midsummer Day and All Saints' Day.
        return (month == 6 && day >= 20 && day <= 26) || (month == 10 && day == 31) || (month == 11 && day <= 6);
    }
    // Spares the Easter calculation on most days: apart from Sundays, the days tied to Easter are
    // Mondays, Thursdays and Fridays between March and June.
    if (month < 3 || month > 6 || (weekday != 0 && weekday != 3 && weekday != 4)) return false;
    const CPDate easter = GetEasterSunday(m_year);
    if (!easter.IsSet()) return false;
    const int offset = *this - easter;
    // Good Friday, Easter Monday, Ascension Day and Whit Monday. 31 May 2004 is a holiday by the
    // last test; 16 May 2005, also 50 days after Easter, is not.
    return offset == -2 || offset == 1 || offset == 39 || (offset == 50 && m_year <= 2004);
}

bool CPDate::IsBusinessDay(bool evesOff) const {
    if (!m_set || IsHoliday()) return false;
    const int weekday = GetWeekday();
    if (weekday == kSaturday) return false;
    if (weekday == 4 && m_month == 6 && m_day >= 19 && m_day <= 25) return false;  // Midsummer Eve
    // evesOff concerns these two days only; Midsummer Eve is off in either case.
    if (evesOff && m_month == 12 && (m_day == 24 || m_day == 31)) return false;
    return true;
}

// CPDateEx ---------------------------------------------------------------------------

CPDateEx::CPDateEx() { m_empty = 1; }

// CopyFields clears m_empty, so a plain date that is not set becomes "not set" here and not
// "empty".
CPDateEx::CPDateEx(const CPDate& other) : CPDate() { CopyFields(other); }

CPDateEx::CPDateEx(const CPDateEx& other) : CPDate() {
    CopyFields(other);
    m_empty = other.m_empty;
}

CPDateEx& CPDateEx::operator=(const CPDateEx& other) {
    CopyFields(other);
    // CopyFields has just cleared the flag; it must be back before OnChange, or a bound control
    // would show "#" for an empty date.
    m_empty = other.m_empty;
    OnChange();
    return *this;
}

CPDateEx& CPDateEx::operator=(const CPDate& other) {
    CopyFields(other);
    OnChange();
    return *this;
}

CString CPDateEx::Format(int yearStyle, char separator) const {
    // "#" marks a date that is neither set nor empty; the empty date gives an empty text.
    if (!m_set && !m_empty) return "#";
    return CPDate::Format(yearStyle, separator);
}

CString CPDateEx::GetSQLText() const {
    if (m_empty) return "NULL";
    return CPDate::GetSQLText();
}

int CPDateEx::SetDayNumber(int jdn) {
    // Number 0 stands for the empty date, as in GetDayNumber, so the empty state survives a round
    // trip.
    if (jdn != 0) return CPDate::SetDayNumber(jdn);
    SetEmpty();
    return 1;
}

int CPDateEx::GetDayNumber() const { return m_empty ? 0 : CPDate::GetDayNumber(); }

void CPDateEx::SetEmpty() {
    m_set = 0;
    m_empty = 1;
    m_enteredText.Empty();
    OnChange();
}

CString CPDateEx::GetDisplayText() const {
    if (IsSet()) return Format(2, '-');
    // Shows a rejected entry as it was typed, and "#" when no text was kept.
    return m_enteredText.IsEmpty() ? CString("#") : m_enteredText;
}
