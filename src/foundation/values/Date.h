// Calendar dates: CPDate and CPDateEx.
//
// A date is set (a real year, month and day), empty (no date entered; only
// CPDateEx treats that as a valid value) or not set (the last input was no
// date). The calendar is Julian up to 4 October 1582 and Gregorian from
// 15 October 1582; years run from 100 to 9999. The class also knows the
// Swedish public holidays, ISO week numbers and the program's date texts.
#pragma once

#include <cstdint>

#include "foundation/values/TypeInfo.h"
#include "platform/CString.h"

// Year ranges for the operations that take one: kDateRangeDefault uses the
// program's default (100 to 9999), kDateRangeSql limits to 1900-2078 and any
// other value means 100 to 9999.
inline constexpr int kDateRangeDefault = -1;
inline constexpr int kDateRangeSql = 1;

// Swedish holidays and eves by number, for CPDate::GetHolidayDate.
enum DateHoliday : int {
    kHolidayEpiphany = 1,
    kHolidayGoodFriday = 2,
    kHolidayHolySaturday = 3,
    kHolidayEasterSunday = 4,
    kHolidayEasterMonday = 5,
    kHolidayMayDay = 6,
    kHolidayAscension = 7,
    kHolidayWhitsunEve = 8,
    kHolidayWhitSunday = 9,
    kHolidayWhitMonday = 10,
    kHolidayMidsummerEve = 11,
    kHolidayMidsummerDay = 12,
    kHolidayAllSaints = 13,
    kHolidayChristmasEve = 14,
    kHolidayChristmasDay = 15,
    kHolidayBoxingDay = 16,
    kHolidayNewYearsEve = 17,
    kHolidayNewYearsDay = 18,
    kHolidayMaundyThursday = 19,
    kHolidayTwelfthNight = 20,
    kHolidayWalpurgisNight = 21,
    kHolidayBeforeAscension = 22,
    kHolidayBeforeMidsummerEve = 23,
    kHolidayBeforeChristmasEve = 24,
    kHolidayBeforeNewYearsEve = 25,
    kHolidayAfterAscension = 26,
    kHolidayAllSaintsEve = 27,
    kHolidayNationalDay = 30,
    kHolidayBeforeNationalDay = 31,
};

class CPDate : public CPTypeInfo, public CPFormatBaseClass {
public:
    enum TodayTag { kToday };

    CPDate();
    CPDate(int year, int month, int day);
    explicit CPDate(TodayTag);
    explicit CPDate(const char* text);
    // Copies the date when the source is set; an empty source gives a date
    // that is not set. The entered text is not copied.
    CPDate(const CPDate& other);
    CPDate& operator=(const CPDate& other);
    ~CPDate() override = default;

    int GetTypeId() const override { return PTYPE_DATE; }

    // Text ---------------------------------------------------------------
    // Year styles: 0 two digits within the current century, else the full
    // year; 2 and 3 the full year; any other value two digits. A separator
    // of 0 writes none. The empty text when not set.
    virtual CString Format(int yearStyle = 2, char separator = '-') const;
    CString FormatFull(char separator = '-') const;
    // "NULL", or the date as 'YYYYMMDD' between apostrophes.
    virtual CString GetSQLText() const;
    // The formatter's "%D" family: "%D", "%0D", "%hD", "%0hD" and "%mD".
    CString GetFormattedString(const char* spec, int specLength, char letter, char modifier) const override;

    // Julian Day Number (proleptic Gregorian) ----------------------------
    virtual int SetDayNumber(int jdn);
    virtual int GetDayNumber() const;

    // State --------------------------------------------------------------
    virtual bool IsSet() const { return m_set != 0; }
    bool IsInSqlRange() const;
    int GetYear() const { return m_year; }
    unsigned GetMonth() const { return m_month; }
    unsigned GetDay() const { return m_day; }
    // Setters (each ends with OnChange) -----------------------------------
    // The date parser: 8 digits YYYYMMDD or 6 digits YYMMDD, optionally as
    // Y-M-D with '-' or '/' between the parts. A length of -1 reads the
    // whole text. Returns 1 when a date (or, for CPDateEx, the empty value)
    // was taken.
    virtual int SetText(const char* text, int length = -1, int range = kDateRangeDefault);
    virtual int SetText(const CString& text, int range = kDateRangeDefault);
    virtual int SetDate(int year, int month, int day, int range = kDateRangeDefault);
    // Today's date from the program's clock; 0 (and 1969-12-31, not set)
    // when the clock shows a year outside the valid range.
    virtual int SetToday();
    virtual int SetDateText(const char* text, int length = -1, int range = kDateRangeDefault);
    virtual int SetDateText(const CString& text, int range = kDateRangeDefault);

    // Calendar queries ------------------------------------------------------
    int GetWeekday() const;             // 0 Monday .. 6 Sunday, -1 when not set
    int GetWeekdaySundayFirst() const;  // 0 Sunday .. 6 Saturday, -1 when not set
    int GetDayOfYear() const;           // 1 for 1 January, -1 when not set
    int GetDayCount() const;            // continuous day count, -1 when not set
    int GetWeekNumber() const;          // ISO 8601 week, -1 when not set
    bool IsHoliday() const;             // Sunday or Swedish public holiday
    bool IsBusinessDay(bool evesOff) const;

    static bool IsLeapYear(int year);
    static int GetDaysInMonth(int year, int month);
    static int GetDaysInYear(int year);

    // Today, from the program's clock.
    static int GetCurrentYear();
    static int GetTodayMonth();
    static int GetTodayDay();
    static int GetCurrentCentury();
    static int GetTodayWeekday();
    static int GetTodayWeekdaySundayFirst();
    static int GetTodayDayOfYear();

    // Arithmetic ------------------------------------------------------------
    CPDate operator+=(int days);
    CPDate operator-=(int days);
    CPDate operator+(int days) const;
    CPDate operator-(int days) const;
    // Days from other to this; INT_MIN when either is not set.
    int operator-(const CPDate& other) const;
    // direction 1 forward, any other value backward; day clamped to the
    // month's end. A count of 0 gives a date that is not set.
    CPDate AddMonths(int direction, int count) const;
    CPDate GetPeriodEnd(int direction, int months) const;
    CPDate GetPeriodEndYears(int direction, int years) const;
    static CPDate MakeClampedDate(int year, int month, int day);

    // Comparisons: an empty date sorts first; any comparison other than ==
    // with a date that does not answer IsSet is false.
    bool operator==(const CPDate& other) const;
    bool operator!=(const CPDate& other) const { return !(*this == other); }
    bool operator<(const CPDate& other) const;
    bool operator<=(const CPDate& other) const;
    bool operator>(const CPDate& other) const;
    bool operator>=(const CPDate& other) const;

    // Calendar services -----------------------------------------------------
    static CPDate GetWeekStart(int week, int year);
    static CPDate GetEasterSunday(int year);
    static CPDate GetHolidayDate(int holiday, int year);
    static bool IsFixedDateHoliday(int holiday);

    // Swedish abbreviated day name (0 Monday .. 6 Sunday) and full month
    // name (1..12); the empty text for any other number.
    static CString GetDayName(int weekday);
    static CString GetMonthName(int month);

    // How the parser completes a two-digit year: mode 0 puts it in the
    // current century; mode 1 also, unless that date lies after today, when
    // it goes a century back; mode 2 puts it a century back when the year in
    // the current century is the cutoff year or later. The application sets
    // mode 2 with cutoff (this year + 2) at start-up.
    static void SetCenturyRule(int mode, int cutoffYear);
    static int GetCenturyMode();
    static int GetCenturyCutoffYear();

    // Called after every change of state; empty here. Data-bound and
    // application subclasses override it.
    virtual void OnChange() {}

protected:
    // The shared parser of the four text setters.
    int Parse(const char* text, int length, int range);
    // Stores a date that has been checked, without notifying.
    void Store(int year, int month, int day);
    // Not set and not empty, without notifying.
    void MarkNotSet() { m_set = 0; m_empty = 0; }
    void CopyFields(const CPDate& other);
    // Checks the date against the calendar and the range.
    static bool IsValidDate(int year, int month, int day, int range);

    int16_t m_year = 0;
    uint8_t m_month = 0;
    uint8_t m_day = 0;
    int32_t m_set = 0;
    int32_t m_empty = 0;
    CString m_enteredText;

private:
    CPDate& AddDays(int64_t days);
};

// The date of input fields and stored records: empty is a valid value.
class CPDateEx : public CPDate {
public:
    CPDateEx();  // empty
    CPDateEx(const CPDate& other);  // set when the source is set, invalid otherwise
    CPDateEx(const CPDateEx& other);
    CPDateEx& operator=(const CPDateEx& other);
    CPDateEx& operator=(const CPDate& other);
    void CopyFrom(const CPDateEx& other) { *this = other; }

    CString Format(int yearStyle = 2, char separator = '-') const override;
    CString GetSQLText() const override;
    int SetDayNumber(int jdn) override;
    int GetDayNumber() const override;
    bool IsSet() const override { return m_set != 0 || m_empty != 0; }

    bool IsEmpty() const { return m_empty != 0; }
    void SetEmpty();
    // What an input field shows: the date, the empty text, or what the user
    // typed when it was no date ("#" when nothing was typed).
    CString GetDisplayText() const;
};
