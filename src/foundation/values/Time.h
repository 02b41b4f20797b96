// Times of day and date-times: CPTime, CPTimeEx, CPDateTime, CPDateTimeEx.
//
// Like dates, a time is set, empty (only the Ex classes take empty as a
// valid value) or not set. "Now" comes from the program's clock.
#pragma once

#include <cstdint>

#include "foundation/values/Date.h"
#include "foundation/values/Num.h"
#include "foundation/values/TypeInfo.h"
#include "platform/CString.h"

class CPTime : public CPTypeInfo, public CPFormatBaseClass {
public:
    enum ClockTag {
        kNow,         // local time
        kNowUtc,      // UTC
        kNowRounded,  // local time rounded to the minute
    };

    CPTime() = default;
    explicit CPTime(ClockTag clock);
    CPTime(const CPTime& other) = default;  // every field and both flags
    // Copies the time and the set flag; the empty flag is cleared.
    CPTime& operator=(const CPTime& other);
    ~CPTime() override = default;

    int GetTypeId() const override { return PTYPE_TIME; }

    // Types: 0 h.mm.ss, 1 h.mm, 2 hh.mm.ss, 3 hh.mm (each with the given
    // separator, none when it is 0), 4 hh:mm:ss. The empty text when not set.
    virtual CString Format(int type = 0, char separator = '.') const;
    virtual bool IsSet() const { return m_set != 0; }
    // Hour 0-23, minute and second 0-59; anything else makes the time not set.
    virtual int SetTime(unsigned hour, unsigned minute, unsigned second);
    // "9", "0930", "9:30", "09.30.15", "12 30" and the like.
    virtual int SetText(const char* text);
    virtual int SetNow();
    virtual void OnChange() {}

    int SetNowUtc();
    void SetInvalid();
    unsigned GetHour() const { return m_hour; }
    unsigned GetMinute() const { return m_minute; }
    unsigned GetSecond() const { return m_second; }
    // Seconds since midnight; 0 when not set.
    int GetSeconds() const;
    // Rounded to the nearest minute, the hour without a leading zero:
    // "9.06", "0:00". The empty text when not set.
    CString FormatRounded(char separator) const;
    // "%T", "%:T", "%0T", "%hT", "%:hT" and the like.
    CString GetFormattedString(const char* spec, int specLength, char letter, char modifier) const override;

    // On a 24-hour clock: the time wraps at midnight.
    CPTime operator+=(int seconds);
    CPTime operator-=(int seconds);
    CPTime operator+(int seconds) const;
    CPTime operator-(int seconds) const;
    // Seconds from other forward to this time, 0 to 86399.
    int operator-(const CPTime& other) const;

    bool operator==(const CPTime& other) const;
    bool operator!=(const CPTime& other) const { return !(*this == other); }
    bool operator<(const CPTime& other) const;
    bool operator<=(const CPTime& other) const;
    bool operator>(const CPTime& other) const;
    bool operator>=(const CPTime& other) const;

protected:
    void Store(int hour, int minute, int second);
    void MarkNotSet();
    CPTime& AddSeconds(int64_t seconds);

    uint8_t m_hour = 0;
    uint8_t m_minute = 0;
    uint8_t m_second = 0;
    int32_t m_set = 0;
    int32_t m_empty = 0;

    friend class CPTimeEx;
};

class CPTimeEx : public CPTime {
public:
    CPTimeEx();  // empty
    CPTimeEx(const CPTime& other);
    CPTimeEx(const CPTimeEx& other);
    CPTimeEx& operator=(const CPTimeEx& other);
    using CPTime::operator=;
    void CopyFrom(const CPTimeEx& other);

    CString Format(int type = 0, char separator = '.') const override;
    bool IsSet() const override { return m_set != 0 || m_empty != 0; }
    bool IsEmpty() const { return m_empty != 0; }
    void SetEmpty();
    // "#" when invalid, else FormatRounded(':').
    CString GetRoundedText() const;

    // A duration typed as hours and minutes ("7:20") in decimal hours with
    // two decimals ("7,33" with the program's decimal character); a text
    // without ':' is read as an amount. "#" when neither hours nor minutes
    // were typed.
    static CString HoursText(const char* text);
    // After the user changed one of start, end and hours (changed 0 start,
    // 1 end, any other value the hours), recomputes another of them.
    static void ReconcileTimes(CPTimeEx& start, CPTimeEx& end, CNum2& hours, int changed);
};

class CPDateTime : public CPFormatBaseClass {
public:
    CPDateTime() = default;
    CPDateTime(const CPDateTime& other) = default;
    CPDateTime& operator=(const CPDateTime& other) = default;
    ~CPDateTime() override = default;

    // "%D" the date, "%T" date and time, "%mT" the XML form.
    CString GetFormattedString(const char* spec, int specLength, char letter, char modifier) const override;
    // The empty text unless both parts are set; otherwise date, middle, time.
    virtual CString Format(int dateStyle = 2, char dateSeparator = '-', int timeType = 2, char timeSeparator = ':',
                          const char* middle = " ") const;

    bool IsSet() const { return m_date.IsSet() && m_time.IsSet(); }
    const CPDate& GetDate() const { return m_date; }
    const CPTime& GetTime() const { return m_time; }

    static CPDateTime Now();
    // The local date and time; 0 with both parts not set when the clock
    // shows no valid date.
    int SetNow();
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDateTimeText(const char* dateText, const char* timeText);
    int SetParts(const CPDate& date, const CPTime& time);
    // "NULL", the date's SQL text (plainDate) or a CONVERT(datetime, ...) form.
    CString GetSQLText(bool plainDate) const;

    // Seconds forward or back; the date moves when midnight is passed.
    CPDateTime operator+=(int seconds);
    CPDateTime operator-=(int seconds);
    CPDateTime operator+(int seconds) const;
    CPDateTime operator-(int seconds) const;
    // Seconds from other to this; INT64_MIN unless both are set.
    int64_t operator-(const CPDateTime& other) const;

    bool operator==(const CPDateTime& other) const;
    bool operator!=(const CPDateTime& other) const { return !(*this == other); }
    bool operator<(const CPDateTime& other) const;
    bool operator<=(const CPDateTime& other) const;
    bool operator>(const CPDateTime& other) const;
    bool operator>=(const CPDateTime& other) const;

private:
    CPDate m_date;
    CPTime m_time;
};

class CPDateTimeEx : public CPFormatBaseClass, public CPTypeInfo {
public:
    CPDateTimeEx() = default;  // both parts empty
    CPDateTimeEx(const CPDateTimeEx& other);
    CPDateTimeEx& operator=(const CPDateTimeEx& other);
    ~CPDateTimeEx() override = default;
    void CopyFrom(const CPDateTimeEx& other);

    int GetTypeId() const override { return PTYPE_DATETIME; }
    CString GetFormattedString(const char* spec, int specLength, char letter, char modifier) const override;
    // The empty text when both parts are empty or either is invalid; an
    // empty part contributes the empty text.
    virtual CString Format(int dateStyle = 2, char dateSeparator = '-', int timeType = 2, char timeSeparator = ':',
                          const char* middle = " ") const;
    // Called after every change of the pair; empty here.
    virtual void OnChange() {}

    bool IsSet() const { return m_date.IsSet() && m_time.IsSet(); }
    const CPDateEx& GetDate() const { return m_date; }
    const CPTimeEx& GetTime() const { return m_time; }

    void SetEmpty();
    void SetInvalid();
    static CPDateTimeEx Now();
    int SetNow();
    int SetParts(const CPDateEx& date, const CPTimeEx& time);
    // "date time" as typed, split at the first blank.
    int SetText(const char* text);
    // The XML form "2024-01-15T09:05:07", optionally with a zone such as
    // "+01:00", which is not used: the time is taken as it stands.
    int SetIsoText(const char* text);
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    // Both parts set: the same value; otherwise a value whose parts are not set.
    CPDateTime ToDateTime() const;
    CString GetSQLText(bool plainDate) const;

    // Arithmetic acts only on a value whose parts both hold a date and a time.
    CPDateTimeEx operator+=(int seconds);
    CPDateTimeEx operator-=(int seconds);
    CPDateTimeEx operator+(int seconds) const;
    CPDateTimeEx operator-(int seconds) const;
    int64_t operator-(const CPDateTimeEx& other) const;

    bool operator==(const CPDateTimeEx& other) const;
    bool operator!=(const CPDateTimeEx& other) const { return !(*this == other); }
    bool operator<(const CPDateTimeEx& other) const;
    bool operator<=(const CPDateTimeEx& other) const;
    bool operator>(const CPDateTimeEx& other) const;
    bool operator>=(const CPDateTimeEx& other) const;

private:
    void MakeInvalid();
    CPDateTimeEx& AddSeconds(int64_t seconds);

    CPDateEx m_date;
    CPTimeEx m_time;
};
