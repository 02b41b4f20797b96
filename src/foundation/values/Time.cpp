/*
 * Keeps a time of day with one-second precision, and a date paired with such a time, and does
 * their parsing, formatting, comparison and arithmetic. A time is set, not set or empty; the plain
 * classes turn an empty value into one that is not set, while the Ex classes, used where a field
 * may be left blank, keep the two apart. Time arithmetic wraps at midnight, so the date-time
 * classes work out the day carry themselves through the shared templates AddToPair and
 * PairDifference. Private helpers such as Store, MarkNotSet and MakeInvalid change state silently,
 * and their callers then report the finished change through OnChange.
 */
#include "foundation/values/Time.h"

#include <climits>
#include <cstring>

#include "foundation/env/Clock.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "platform/CharCase.h"

namespace {

constexpr int kSecondsPerDay = 86400;

// The wide parameters take both int and unsigned callers: a negative int stays negative and is
// refused, and a large unsigned value is not wrapped. A leap second (60) is refused.
bool IsValidTime(long long hour, long long minute, long long second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

bool IsValidClock(const ClockTime& t) { return IsValidTime(t.hour, t.minute, t.second); }

// Floor division by a positive divisor.
int64_t FloorDiv(int64_t value, int64_t divisor) {
    // C++ division cuts toward zero, so a negative remainder means the quotient is one too high:
    // -3600 / 86400 gives 0 with remainder -3600, and the floor is -1.
    const int64_t q = value / divisor;
    return (value % divisor < 0) ? q - 1 : q;
}

// The shared rules of CPDateTime and CPDateTimeEx, over their two parts.
template <typename DateT, typename TimeT>
void AddToPair(DateT& date, TimeT& time, int64_t seconds) {
    // The day carry must be taken before the time is changed, because the time wraps and forgets
    // it. 23:00:00 plus 7200 is 82800 + 7200 = 90000, one day and 01:00:00; 01:00:00 less 7200 is
    // -3600, day -1 and 23:00:00.
    const int64_t days = FloorDiv(time.GetSeconds() + seconds, kSecondsPerDay);
    time += static_cast<int>(seconds % kSecondsPerDay);
    date += static_cast<int>(days);
}

// Seconds from the other pair to this one, or INT64_MIN when there is no difference to give.
// INT_MIN from the date subtraction is taken as the same signal for the days.
template <typename DateT, typename TimeT>
int64_t PairDifference(const DateT& date, const TimeT& time, const DateT& otherDate, const TimeT& otherTime) {
    const int days = date - otherDate;
    if (days == INT_MIN || !time.IsSet() || !otherTime.IsSet()) return INT64_MIN;
    // The product is made in 64 bits, since int would overflow after about 68 years of days. The
    // time part may be negative: one day from 23:00 to 01:00 is 86400 - 79200 = 7200.
    return int64_t{kSecondsPerDay} * days + (time.GetSeconds() - otherTime.GetSeconds());
}

// The formatter's "%D", "%T" and "%mT" for a date-time.
template <typename DateTimeT>
CString FormatPair(const DateTimeT& value, const char* spec, int specLength, char letter, char modifier) {
    if ((letter != 'D' && letter != 'T') || specLength > 3) return BadSpecText();
    // This form is handled before the IsSet test, so a value that is not set gives the empty text
    // here but the bad-spec text in the forms below.
    if (modifier == 'm' && letter == 'T') return value.Format(3, '-', 2, ':', "T");
    if (modifier != ' ' || specLength != 2 || !value.IsSet()) return BadSpecText();
    if (letter == 'D') return value.GetDate().Format(2, '-');
    return value.Format(2, '-', 2, '.', " ");
}

// Style 120 of SQL Server's CONVERT reads "yyyy-mm-dd hh:mi:ss", so callers must pass a text with
// '-' and ':' and 24-hour time. The spaces around it let it be joined into a statement.
CString ConvertSql(const CString& dateTime) { return FormatString(" CONVERT(datetime, '%s', 120) ", dateTime); }

}  // namespace

// CPTime --------------------------------------------------------------------------

CPTime::CPTime(ClockTag clock) {
    if (clock == kNowUtc) {
        SetNowUtc();
    } else if (clock == kNow) {
        SetNow();
    } else {
        // Any other tag gives the current time rounded to the nearest minute, by way of text:
        // 9:04:40 becomes "9.05" and is read back as 09:05:00. The separator is needed, as the
        // hour has no leading zero and "905" would be read as hour 90 and refused.
        CPTime now;
        now.SetNow();
        SetText(now.FormatRounded('.'));
    }
}

CPTime& CPTime::operator=(const CPTime& other) {
    m_hour = other.m_hour;
    m_minute = other.m_minute;
    m_second = other.m_second;
    m_set = other.m_set;
    // The empty state is not carried over; CPTimeEx::CopyFrom is the copy that keeps it.
    m_empty = 0;
    OnChange();
    return *this;
}

// The parts must already be in range, as the casts to a byte would cut larger values without
// notice. OnChange is left to the caller.
void CPTime::Store(int hour, int minute, int second) {
    m_hour = static_cast<uint8_t>(hour);
    m_minute = static_cast<uint8_t>(minute);
    m_second = static_cast<uint8_t>(second);
    m_set = 1;
    m_empty = 0;
}

// A time that is not set reads as 00:00:00.
void CPTime::MarkNotSet() {
    m_hour = m_minute = m_second = 0;
    m_set = 0;
    m_empty = 0;
}

// Returns 1 when the time was taken. A part out of range does not leave the old time standing: the
// value becomes not set, and OnChange is called in both cases.
int CPTime::SetTime(unsigned hour, unsigned minute, unsigned second) {
    int result = 0;
    if (IsValidTime(hour, minute, second)) {
        Store(static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second));
        result = 1;
    } else {
        MarkNotSet();
    }
    OnChange();
    return result;
}

int CPTime::SetNow() {
    const ClockTime now = GetLocalClockTime();
    // Hour 24 is refused by SetTime on purpose, so an unusable clock reading takes the ordinary
    // failure path: not set, OnChange called, 0 returned.
    if (!IsValidClock(now)) return SetTime(24, 0, 0);
    return SetTime(static_cast<unsigned>(now.hour), static_cast<unsigned>(now.minute), static_cast<unsigned>(now.second));
}

int CPTime::SetNowUtc() {
    const ClockTime now = GetUtcClockTime();
    if (!IsValidClock(now)) return SetTime(24, 0, 0);
    return SetTime(static_cast<unsigned>(now.hour), static_cast<unsigned>(now.minute), static_cast<unsigned>(now.second));
}

void CPTime::SetInvalid() {
    MarkNotSet();
    OnChange();
}

// Reads an hour of one or two digits, then optional two-digit minutes and seconds, with or without
// a separator: "8", "8:30", "0830" and "083015" are all taken. A refused text makes the value not
// set and returns 0.
int CPTime::SetText(const char* text) {
    auto fail = [this] {
        MarkNotSet();
        OnChange();
        return 0;
    };
    if (!text) return fail();
    if (!*text) {
        // The flags are changed before IsSet is asked, so the class's own IsSet decides whether an
        // empty value is acceptable. If it is not, fail() clears the empty mark again.
        m_set = 0;
        m_empty = 1;
        if (!IsSet()) return fail();
        m_hour = m_minute = m_second = 0;
        OnChange();
        return 1;
    }
    // The longest form, "hh:mm:ss", has 8 characters. Looking at no more than 9 also bounds the
    // scan of a very long text.
    if (strnlen(text, 9) > 8) return fail();

    const char* p = text;
    if (!cp1252::IsDigit(*p)) return fail();
    unsigned hour = static_cast<unsigned>(*p++ - '0');
    // A second digit goes to the hour whenever there is one, so "830" is read as hour 83 with a
    // lone "0" after it and is refused, while "0830" works.
    if (cp1252::IsDigit(*p)) hour = hour * 10 + static_cast<unsigned>(*p++ - '0');
    if (!*p) return SetTime(hour, 0, 0);

    char separator = 0;
    // Any character that is not a digit will do as separator; it is remembered so that the one
    // before the seconds can be compared with it.
    if (!cp1252::IsDigit(*p)) separator = *p++;
    // The order of the tests matters: p[1] is read only when p[0] is a digit, so the check does
    // not run past the terminator.
    if (!cp1252::IsDigit(p[0]) || !cp1252::IsDigit(p[1])) return fail();
    const unsigned minute = static_cast<unsigned>((p[0] - '0') * 10 + (p[1] - '0'));
    p += 2;
    if (!*p) return SetTime(hour, minute, 0);

    if (!cp1252::IsDigit(*p)) {
        // Two separators must match, so "8:30.15" is refused. One may be missing: "0830:15" and
        // "8:3015" both give 08:30:15.
        if (separator && *p != separator) return fail();
        ++p;
    }
    if (!cp1252::IsDigit(p[0]) || !cp1252::IsDigit(p[1]) || p[2]) return fail();
    const unsigned second = static_cast<unsigned>((p[0] - '0') * 10 + (p[1] - '0'));
    return SetTime(hour, minute, second);
}

// A time that is not set gives 0, the same as midnight, so callers that need the distinction must
// test the state first.
int CPTime::GetSeconds() const { return m_set ? m_hour * 3600 + m_minute * 60 + m_second : 0; }

// Types 0 and 1 write the hour without a leading zero, and 1 and 3 leave out the seconds; type 4
// is type 2 with ':' forced. With '.', 09:05:07 gives "9.05.07" for type 0, "9.05" for 1,
// "09.05.07" for 2 and "09.05" for 3. Separator 0 runs the parts together.
CString CPTime::Format(int type, char separator) const {
    if (!m_set) return CString();
    if (type == 4) separator = ':';
    CString text = (type == 0 || type == 1) ? FormatString("%d", static_cast<int>(m_hour))
                                             : FormatString("%02d", static_cast<int>(m_hour));
    if (separator) text += separator;
    text += FormatString("%02d", static_cast<int>(m_minute));
    if (type != 1 && type != 3) {
        if (separator) text += separator;
        text += FormatString("%02d", static_cast<int>(m_second));
    }
    return text;
}

// Hours and minutes, rounded up from 30 seconds. The carry wraps at midnight without any sign of a
// new day: 23:59:30 with ':' gives "0:00".
CString CPTime::FormatRounded(char separator) const {
    if (!m_set) return CString();
    int hour = m_hour;
    int minute = m_minute + (m_second >= 30 ? 1 : 0);
    if (minute == 60) {
        minute = 0;
        hour = (hour + 1) % 24;
    }
    CString text = FormatString("%d", hour);
    if (separator) text += separator;
    return text + FormatString("%02d", minute);
}

// Takes "%T" (with '.'), "%.T", "%:T" and "%0T" (no separator); the modifier 'h' adds one
// character and drops the seconds. The separator is looked for at spec[1], so it has to stand
// before the 'h', as in "%:hT".
CString CPTime::GetFormattedString(const char* spec, int specLength, char letter, char modifier) const {
    if (letter != 'T' || specLength > 4) return BadSpecText();
    int type = 0;
    int length = specLength;
    if (modifier == 'h') {
        type = 1;
        --length;
    } else if (modifier != ' ') {
        return BadSpecText();
    }
    char separator;
    if (length == 2) {
        separator = '.';
    } else if (length == 3 && (spec[1] == '.' || spec[1] == ':')) {
        separator = spec[1];
    } else if (length == 3 && spec[1] == '0') {
        separator = 0;
    } else {
        return BadSpecText();
    }
    return IsSet() ? Format(type, separator) : BadSpecText();
}

// Moves the time round the 24-hour clock. The step is first brought into 0 to 86399, so the sum is
// not negative: 01:00:00 less 7200 adds 79200 and gives 82800, or 23:00:00. Without a set time
// nothing is added, and an empty value becomes not set.
CPTime& CPTime::AddSeconds(int64_t seconds) {
    if (m_set) {
        int64_t r = seconds % kSecondsPerDay;
        if (r < 0) r += kSecondsPerDay;
        const int64_t t = (GetSeconds() + r) % kSecondsPerDay;
        Store(static_cast<int>(t / 3600), static_cast<int>(t / 60 % 60), static_cast<int>(t % 60));
    } else {
        m_empty = 0;
    }
    OnChange();
    return *this;
}

CPTime CPTime::operator+=(int seconds) { return AddSeconds(seconds); }
// Widened before the sign is changed, because the lowest int has no positive counterpart in int.
CPTime CPTime::operator-=(int seconds) { return AddSeconds(-static_cast<int64_t>(seconds)); }

CPTime CPTime::operator+(int seconds) const {
    CPTime copy(*this);
    copy += seconds;
    return copy;
}

CPTime CPTime::operator-(int seconds) const {
    CPTime copy(*this);
    copy -= seconds;
    return copy;
}

// Seconds forward on the clock from other to this time, 0 to 86399: 01:00 minus 23:00 is -79200 +
// 86400 = 7200. A time that is not set counts as midnight.
int CPTime::operator-(const CPTime& other) const {
    const int difference = GetSeconds() - other.GetSeconds();
    return difference >= 0 ? difference : difference + kSecondsPerDay;
}

// Two empty times are equal, but two that are neither set nor empty are not, so an invalid time
// does not even equal itself.
bool CPTime::operator==(const CPTime& other) const {
    if (m_empty && other.m_empty) return true;
    return m_set && other.m_set && m_hour == other.m_hour && m_minute == other.m_minute && m_second == other.m_second;
}

// An empty time sorts before a set one. When IsSet is false for either side, all four ordering
// operators give false.
bool CPTime::operator<(const CPTime& other) const {
    if (!IsSet() || !other.IsSet()) return false;
    if (m_empty) return !other.m_empty;
    if (other.m_empty) return false;
    return GetSeconds() < other.GetSeconds();
}

bool CPTime::operator<=(const CPTime& other) const {
    return IsSet() && other.IsSet() && (*this < other || *this == other);
}

// The IsSet tests are needed here: <= is false for a value that is not set, and its negation alone
// would make > true.
bool CPTime::operator>(const CPTime& other) const { return IsSet() && other.IsSet() && !(*this <= other); }

bool CPTime::operator>=(const CPTime& other) const { return IsSet() && other.IsSet() && !(*this < other); }

// CPTimeEx ---------------------------------------------------------------------------

CPTimeEx::CPTimeEx() { m_empty = 1; }

// Made from a plain time, the value is either set or invalid. An empty CPTimeEx seen through a
// CPTime reference also loses its empty mark here.
CPTimeEx::CPTimeEx(const CPTime& other) : CPTime() {
    m_hour = other.m_hour;
    m_minute = other.m_minute;
    m_second = other.m_second;
    m_set = other.m_set;
    m_empty = 0;
}

CPTimeEx::CPTimeEx(const CPTimeEx& other) : CPTime() { CopyFrom(other); }

CPTimeEx& CPTimeEx::operator=(const CPTimeEx& other) {
    CopyFrom(other);
    return *this;
}

// Unlike the plain assignment, this keeps the difference between empty and invalid.
void CPTimeEx::CopyFrom(const CPTimeEx& other) {
    if (other.m_set) {
        m_hour = other.m_hour;
        m_minute = other.m_minute;
        m_second = other.m_second;
    }
    m_set = other.m_set;
    m_empty = other.m_empty;
    OnChange();
}

CString CPTimeEx::Format(int type, char separator) const {
    // An invalid time shows as "#"; an empty one falls through to the base, which gives the empty
    // text.
    if (!m_set && !m_empty) return "#";
    return CPTime::Format(type, separator);
}

void CPTimeEx::SetEmpty() {
    m_hour = m_minute = m_second = 0;
    m_set = 0;
    m_empty = 1;
    OnChange();
}

CString CPTimeEx::GetRoundedText() const {
    if (!m_set && !m_empty) return "#";
    return FormatRounded(':');
}

// Turns typed hours into the decimal text of an amount: "1:30" becomes 1.50 with the decimal
// separator in use. A text without ':' is taken as a number already and just normalised; one with
// ':' but no digits gives "#".
CString CPTimeEx::HoursText(const char* text) {
    CNum2 amount;
    const CString typed(text);
    if (typed.Find(':') < 0) {
        amount.Parse(typed, CNum::kCharProcess, CNum::kCharProcess);
        return amount.Format(CNum::kStyleDefault, CNum::kCharProcess, CNum::kCharNone);
    }
    CString hours;
    CString minutes;
    bool hoursTaken = false;
    for (const char c : typed.view()) {
        if (cp1252::IsDigit(c)) {
            (hoursTaken ? minutes : hours) += c;
        } else if (!hoursTaken) {
            hoursTaken = true;
        }
    }
    if (hours.IsEmpty() && minutes.IsEmpty()) return "#";
    // Minutes are filled up on the right, like decimals: "1:3" means 1:30, not 1:03. Digits after
    // the second are dropped.
    minutes = minutes.GetLength() < 2 ? minutes + CString('0', 2 - minutes.GetLength()) : minutes.Left(2);
    // Minutes in hundredths of an hour, halves rounded up.
    const int minuteCount = (minutes[0] - '0') * 10 + (minutes[1] - '0');
    // Minutes times 100 / 60 is minutes times 20 / 12, and the 6 is half the divisor: 20 minutes
    // give 406 / 12 = 33, and 10 minutes give 206 / 12 = 17.
    const int hundredths = (minuteCount * 10 * 2 + 6) / 12;
    const CString decimal = hours + CNum::GetDecimalSeparator() + FormatString("%02d", hundredths);
    amount.Parse(decimal, CNum::kCharProcess, CNum::kCharProcess);
    return amount.Format(CNum::kStyleDefault, CNum::kCharProcess, CNum::kCharNone);
}

namespace {

// Whole seconds of an amount of hours, reduced to one day.
int HoursToDaySeconds(const CNum& hours) {
    // The amount is in millionths of an hour, so 1.5 hours is 1500000: whole 1 and fraction
    // 500000, giving 3600 + 1800 = 5400 seconds. Reducing the whole hours first keeps the product
    // small and does not change the result modulo a day. Parts of a second are cut.
    const int64_t whole = hours.m_Value / 1000000;
    const int64_t fraction = hours.m_Value % 1000000;
    const int64_t seconds = (whole % kSecondsPerDay) * 3600 + fraction * 3600 / 1000000;
    return static_cast<int>(seconds % kSecondsPerDay);
}

bool HasTimeValue(const CPTimeEx& t) { return t.IsSet() && !t.IsEmpty(); }

// The hours from start to end on the 24-hour clock, as the user would type
// them ("4:00").
void SetHoursBetween(const CPTimeEx& start, const CPTimeEx& end, CNum2& hours) {
    CPTimeEx span;
    // The span must start as a set 00:00:00, since adding to an empty time has no effect. The
    // subtraction wraps, so 22:00 to 02:00 gives 4 hours, and equal times give 0, not 24.
    span.SetTime(0, 0, 0);
    span += end - start;
    hours.Parse(CPTimeEx::HoursText(span.GetRoundedText()), CNum::kCharProcess, CNum::kCharProcess);
}

}  // namespace

// Brings start, end and hours into agreement after an edit; changed is 0 for the start, 1 for the
// end, and anything else for the hours. Two known times decide the hours; otherwise one time and
// the hours give the other time.
void CPTimeEx::ReconcileTimes(CPTimeEx& start, CPTimeEx& end, CNum2& hours, int changed) {
    const bool hoursGiven = hours.IsValid();
    if (changed == 0 || changed == 1) {
        CPTimeEx& moved = changed == 0 ? start : end;
        CPTimeEx& other = changed == 0 ? end : start;
        if (!HasTimeValue(moved)) {
            // A cleared or invalid field becomes empty, and the other two are left as they are.
            moved.SetEmpty();
            return;
        }
        // Seconds are dropped, so that the hours are worked out from whole minutes.
        moved.SetTime(moved.GetHour(), moved.GetMinute(), 0);
        if (HasTimeValue(other)) {
            SetHoursBetween(start, end, hours);
        } else if (hoursGiven) {
            const int seconds = HoursToDaySeconds(hours);
            CPTimeEx candidate(moved);
            if (changed == 0) {
                candidate += seconds;
            } else {
                candidate -= seconds;
            }
            // A time worked out from the hours may not cross midnight: start 22:00 with 4 hours
            // gives 02:00, which is before the start, so the hours are emptied and the end stays
            // blank. Two typed times may cross it, as SetHoursBetween wraps.
            const bool backwards = changed == 0 ? candidate < start : end < candidate;
            if (backwards) {
                hours.SetEmpty();
            } else {
                other = candidate;
            }
        }
        return;
    }
    const int seconds = HoursToDaySeconds(hours);
    // When the hours were changed, the start is kept and the end moves; the start is worked out
    // only when there is no start to go from.
    if (HasTimeValue(start)) {
        end = CPTimeEx(start + seconds);
    } else if (HasTimeValue(end)) {
        start = CPTimeEx(end - seconds);
    } else {
        return;
    }
    // The sum or difference wrapped past midnight, so neither time is kept.
    if (start > end) {
        start.SetEmpty();
        end.SetEmpty();
    }
}

// CPDateTime -----------------------------------------------------------------------------

CString CPDateTime::GetFormattedString(const char* spec, int specLength, char letter, char modifier) const {
    return FormatPair(*this, spec, specLength, letter, modifier);
}

CString CPDateTime::Format(int dateStyle, char dateSeparator, int timeType, char timeSeparator,
                           const char* middle) const {
    if (!IsSet()) return CString();
    return FormatString("%s%s%s", m_date.Format(dateStyle, dateSeparator), middle ? middle : "",
                        m_time.Format(timeType, timeSeparator));
}

CPDateTime CPDateTime::Now() {
    CPDateTime now;
    now.SetNow();
    return now;
}

int CPDateTime::SetNow() {
    // Both parts are cleared first, so a clock reading that is refused does not leave the earlier
    // moment in place.
    m_date = CPDate();
    m_time.SetInvalid();
    const ClockTime now = GetLocalClockTime();
    if (!IsValidClock(now)) return 0;
    return SetDateTime(now.year, now.month, now.day, now.hour, now.minute, now.second);
}

int CPDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    // A refused date returns at once, before the time part is touched; the return value tells the
    // caller that the moment was not taken.
    if (!m_date.SetDate(year, month, day, kDateRangeDefault)) return 0;
    if (!IsValidTime(hour, minute, second)) {
        m_time.SetInvalid();
        return 0;
    }
    return m_time.SetTime(static_cast<unsigned>(hour), static_cast<unsigned>(minute), static_cast<unsigned>(second));
}

int CPDateTime::SetDateTimeText(const char* dateText, const char* timeText) {
    if (!m_date.SetText(dateText, -1, kDateRangeDefault)) return 0;
    return m_time.SetText(timeText);
}

int CPDateTime::SetParts(const CPDate& date, const CPTime& time) {
    // The plain assignments copy a set value and turn anything else, an
    // empty Ex value too, into a part that is not set.
    m_date = date;
    m_time = time;
    return IsSet() ? 1 : 0;
}

CString CPDateTime::GetSQLText(bool plainDate) const {
    // The bare word NULL, without quotes, so that the result can stand directly as a value in a
    // statement.
    if (!IsSet()) return "NULL";
    if (plainDate) return m_date.GetSQLText();
    return ConvertSql(Format(3, '-', 2, ':', " "));
}

CPDateTime CPDateTime::operator+=(int seconds) {
    if (IsSet()) AddToPair(m_date, m_time, seconds);
    return *this;
}

CPDateTime CPDateTime::operator-=(int seconds) {
    if (IsSet()) AddToPair(m_date, m_time, -static_cast<int64_t>(seconds));
    return *this;
}

CPDateTime CPDateTime::operator+(int seconds) const {
    CPDateTime copy(*this);
    copy += seconds;
    return copy;
}

CPDateTime CPDateTime::operator-(int seconds) const {
    CPDateTime copy(*this);
    copy -= seconds;
    return copy;
}

// Seconds from other to this moment, negative when this one is earlier; INT64_MIN when either is
// not set.
int64_t CPDateTime::operator-(const CPDateTime& other) const {
    if (!IsSet() || !other.IsSet()) return INT64_MIN;
    return PairDifference(m_date, m_time, other.m_date, other.m_time);
}

bool CPDateTime::operator==(const CPDateTime& other) const {
    return IsSet() && other.IsSet() && m_date == other.m_date && m_time == other.m_time;
}

// The date decides, and the time counts only on equal dates.
bool CPDateTime::operator<(const CPDateTime& other) const {
    if (!IsSet() || !other.IsSet()) return false;
    return m_date < other.m_date || (m_date == other.m_date && m_time < other.m_time);
}

bool CPDateTime::operator<=(const CPDateTime& other) const { return *this < other || *this == other; }

bool CPDateTime::operator>(const CPDateTime& other) const {
    return IsSet() && other.IsSet() && !(*this <= other);
}

bool CPDateTime::operator>=(const CPDateTime& other) const { return IsSet() && other.IsSet() && !(*this < other); }

// CPDateTimeEx ---------------------------------------------------------------------------

CPDateTimeEx::CPDateTimeEx(const CPDateTimeEx& other)
    : CPFormatBaseClass(other), CPTypeInfo(other), m_date(other.m_date), m_time(other.m_time) {}

CPDateTimeEx& CPDateTimeEx::operator=(const CPDateTimeEx& other) {
    CopyFrom(other);
    return *this;
}

// The parts' own CopyFrom is used because plain assignment would lose their empty state.
void CPDateTimeEx::CopyFrom(const CPDateTimeEx& other) {
    m_date.CopyFrom(other.m_date);
    m_time.CopyFrom(other.m_time);
    OnChange();
}

CString CPDateTimeEx::GetFormattedString(const char* spec, int specLength, char letter, char modifier) const {
    return FormatPair(*this, spec, specLength, letter, modifier);
}

CString CPDateTimeEx::Format(int dateStyle, char dateSeparator, int timeType, char timeSeparator,
                             const char* middle) const {
    // Both parts empty give the empty text, without the middle. With just the time empty, the
    // middle is still written after the date.
    if (!IsSet() || (m_date.IsEmpty() && m_time.IsEmpty())) return CString();
    return FormatString("%s%s%s", m_date.Format(dateStyle, dateSeparator), middle ? middle : "",
                        m_time.Format(timeType, timeSeparator));
}

// Makes both parts invalid without calling this object's OnChange, so that a caller can finish its
// work and report once.
void CPDateTimeEx::MakeInvalid() {
    m_date = CPDate();
    m_time.SetInvalid();
}

void CPDateTimeEx::SetEmpty() {
    m_date.SetEmpty();
    m_time.SetEmpty();
    OnChange();
}

void CPDateTimeEx::SetInvalid() {
    MakeInvalid();
    OnChange();
}

CPDateTimeEx CPDateTimeEx::Now() {
    CPDateTimeEx now;
    now.SetNow();
    return now;
}

int CPDateTimeEx::SetNow() {
    MakeInvalid();
    const ClockTime now = GetLocalClockTime();
    int result = 0;
    if (IsValidClock(now) && m_date.SetDate(now.year, now.month, now.day, kDateRangeDefault)) {
        result = m_time.SetTime(static_cast<unsigned>(now.hour), static_cast<unsigned>(now.minute),
                                static_cast<unsigned>(now.second));
    }
    if (!result) MakeInvalid();
    OnChange();
    return result;
}

// Takes both parts or neither: one invalid part makes the whole value invalid, while empty parts
// are kept as empty.
int CPDateTimeEx::SetParts(const CPDateEx& date, const CPTimeEx& time) {
    m_date.CopyFrom(date);
    m_time.CopyFrom(time);
    if (!IsSet()) MakeInvalid();
    OnChange();
    return IsSet() ? 1 : 0;
}

int CPDateTimeEx::SetText(const char* text) {
    if (!text) {
        SetInvalid();
        return 0;
    }
    const bool dateTaken = m_date.SetText(GetFieldStr(text, 0, " "), kDateRangeDefault) != 0;
    const bool timeTaken = m_time.SetText(GetFieldStr(text, 1, " ")) != 0;
    if (!dateTaken || !timeTaken) MakeInvalid();
    OnChange();
    return IsSet() ? 1 : 0;
}

int CPDateTimeEx::SetIsoText(const char* text) {
    if (!text) {
        SetInvalid();
        return 0;
    }
    CString timeText = GetField(text, 1, 'T');
    // The zone is looked for after the 'T', where the hyphens of the date cannot be mistaken for
    // it. The offset is cut off, not applied: "08:30:00+02:00" is stored as 08:30:00. It has to
    // go, as the time parser takes at most 8 characters.
    int zone = timeText.Find('+');
    if (zone < 0) zone = timeText.Find('-');
    if (zone >= 0) timeText = timeText.Left(zone);
    CPDateEx date;
    date.SetText(GetField(text, 0, 'T'), kDateRangeDefault);
    CPTimeEx time;
    time.SetText(timeText);
    return SetParts(date, time);
}

int CPDateTimeEx::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    int result = 0;
    if (m_date.SetDate(year, month, day, kDateRangeDefault) && IsValidTime(hour, minute, second)) {
        result = m_time.SetTime(static_cast<unsigned>(hour), static_cast<unsigned>(minute), static_cast<unsigned>(second));
    }
    if (!result) MakeInvalid();
    OnChange();
    return result;
}

CPDateTime CPDateTimeEx::ToDateTime() const {
    CPDateTime result;
    // A plain date-time has no empty state, so a value with either part empty gives one that is
    // not set.
    if (!m_date.IsEmpty() && !m_time.IsEmpty()) result.SetParts(m_date, m_time);
    return result;
}

CString CPDateTimeEx::GetSQLText(bool plainDate) const {
    if (!IsSet() || m_date.IsEmpty()) return "NULL";
    // A date with an empty time is written as a date alone.
    if (plainDate || m_time.IsEmpty()) return m_date.GetSQLText();
    return ConvertSql(Format(3, '-', 2, ':', " "));
}

CPDateTimeEx& CPDateTimeEx::AddSeconds(int64_t seconds) {
    // With an invalid or empty part there is no moment to move: the value stays as it is, and
    // OnChange is not called.
    if (IsSet() && !m_date.IsEmpty() && !m_time.IsEmpty()) {
        AddToPair(m_date, m_time, seconds);
        OnChange();
    }
    return *this;
}

CPDateTimeEx CPDateTimeEx::operator+=(int seconds) { return AddSeconds(seconds); }
CPDateTimeEx CPDateTimeEx::operator-=(int seconds) { return AddSeconds(-static_cast<int64_t>(seconds)); }

CPDateTimeEx CPDateTimeEx::operator+(int seconds) const {
    CPDateTimeEx copy(*this);
    copy += seconds;
    return copy;
}

CPDateTimeEx CPDateTimeEx::operator-(int seconds) const {
    CPDateTimeEx copy(*this);
    copy -= seconds;
    return copy;
}

int64_t CPDateTimeEx::operator-(const CPDateTimeEx& other) const {
    // Empty parts are turned away here because an empty time can pass IsSet in PairDifference and
    // would then count as midnight.
    if (m_date.IsEmpty() || m_time.IsEmpty() || other.m_date.IsEmpty() || other.m_time.IsEmpty()) return INT64_MIN;
    return PairDifference(m_date, m_time, other.m_date, other.m_time);
}

bool CPDateTimeEx::operator==(const CPDateTimeEx& other) const {
    return IsSet() && other.IsSet() && m_date == other.m_date && m_time == other.m_time;
}

bool CPDateTimeEx::operator<(const CPDateTimeEx& other) const {
    if (!IsSet() || !other.IsSet()) return false;
    // On equal dates an empty time comes before a set one, by the rule of CPTime's operator<.
    return m_date < other.m_date || (m_date == other.m_date && m_time < other.m_time);
}

bool CPDateTimeEx::operator<=(const CPDateTimeEx& other) const { return *this < other || *this == other; }

bool CPDateTimeEx::operator>(const CPDateTimeEx& other) const {
    return IsSet() && other.IsSet() && !(*this <= other);
}

bool CPDateTimeEx::operator>=(const CPDateTimeEx& other) const { return IsSet() && other.IsSet() && !(*this < other); }
