// Swedish organisation numbers and personal identity numbers.
//
// CPOrgNo takes the forms people type (ten or twelve digits, with or without
// '-' or '+' before the last four), decides the century of a ten-digit
// personal number, checks the birth date and the mod-10 check digit, and
// keeps one normalised form: ten digits for an organisation number, twelve
// (CCYYMMDDNNNC) for a personal or coordination number. CPOrgNoEx, the form
// of input fields, also keeps a text that is no valid number, so that what
// the user typed is not lost.
#pragma once

#include <cstdint>

#include "foundation/values/Date.h"
#include "foundation/values/TypeInfo.h"
#include "platform/CString.h"

class CPOrgNo : public CPFormatBaseClass, public CPTypeInfo {
public:
    enum State : int32_t { kValid = 0, kInvalid = 1, kEmpty = 2, kUnchecked = 3 };

    CPOrgNo() = default;
    CPOrgNo(const CPOrgNo& other) = default;
    CPOrgNo& operator=(const CPOrgNo& other) = default;  // no OnChange
    ~CPOrgNo() override = default;

    int GetTypeId() const override { return PTYPE_ORGNO; }
    // Only "%O" formats (style 0); every other spec gives "###".
    CString GetFormattedString(const char* spec, int specLength, char letter, char modifier) const override;

    virtual bool IsValid() const { return m_state == kValid || m_state == kEmpty; }
    virtual bool IsEmpty() const { return m_state == kEmpty; }
    virtual bool IsSet() const { return IsValid() && !IsEmpty(); }
    // Styles: 0 the usual written form (century left out of a personal
    // number, '+' from the age of 100), 1 with the century, 2 digits only,
    // 3 and 4 like 1 and 2 with "16" before an organisation number. "#" when
    // not valid, the empty text when empty.
    virtual CString Format(int style = 0) const;
    // Parses a typed number; allowEmpty makes the empty text a valid value.
    // Returns 1 when the text was taken.
    virtual int SetText(const char* text, int allowEmpty);
    // A checked ten-digit number (an unchecked text of CPOrgNoEx never is).
    virtual bool IsOrgNo() const;
    virtual bool IsPersonalNo() const;
    virtual bool IsCoordinationNo() const;
    virtual bool IsOrgNoGroup1() const;
    // Called after every change of state except assignment and the quiet
    // SetState; empty here.
    virtual void OnChange() {}

    bool HasOddGenderDigit() const;
    // The birth date of a personal number (month 00 reads as 1 January, a
    // coordination day as the day less 60); not set otherwise.
    CPDate GetBirthDate() const;
    // Whole years from the birth date to the date; -1 unless a personal number.
    int GetAgeOn(const CPDate& date) const;
    int GetAge() const;

    void SetEmpty();
    void SetInvalid();
    // Any state but valid also empties the text.
    void SetState(int state, bool notify = true);
    int GetState() const { return m_state; }

    // Equal when both are valid and hold the same text (two empty numbers
    // are equal; an invalid number equals nothing).
    bool operator==(const CPOrgNo& other) const;
    bool operator!=(const CPOrgNo& other) const { return !(*this == other); }

    // Mod-10 (Luhn) check of the digits of the text, other characters
    // skipped; at least minDigits digits are needed.
    static bool LuhnCheck(const char* text, int minDigits);
    // The digit that makes text followed by it pass LuhnCheck.
    static char LuhnCheckDigit(const char* text);
    static CString KeepDigits(const char* text);

protected:
    void Store(const CString& number, int32_t state);

    CString m_number;
    int32_t m_state = kEmpty;
};

class CPOrgNoEx : public CPOrgNo {
public:
    bool IsValid() const override { return m_state == kValid || m_state == kEmpty || m_state == kUnchecked; }
    // A text that is no valid number is kept unchecked (state 3) when it has
    // at most 12 characters.
    int SetText(const char* text, int allowEmpty) override;
    // The unchecked text as typed; the empty text when invalid.
    CString Format(int style = 0) const override;
};

// A digit string with the mod-10 check (bank giro numbers and the like).
class CPMod10String {
public:
    CPMod10String() = default;
    virtual ~CPMod10String() = default;

    // Stores the text; true when it is digits only and passes the check.
    bool SetText(const char* text);
    virtual CString Format(bool raw) const;
    virtual CString GetText() const { return m_text; }
    virtual bool IsDigitsOnly(const char* text) const;
    virtual bool CheckDigits() const;
    bool IsValid() const { return m_valid != 0; }

    bool operator==(const CPMod10String& other) const { return m_valid && other.m_valid && m_text == other.m_text; }
    bool operator!=(const CPMod10String& other) const { return !(*this == other); }

private:
    CString m_text;
    int32_t m_valid = 0;
};
