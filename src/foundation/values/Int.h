// Whole-number values: a signed 32-bit number with the valid, invalid and
// empty states of every typed value. CInt announces its changes through
// OnChange (the data-bound int reacts to it); CLong is a plain value.
#pragma once

#include <cstdint>

#include "foundation/values/TypeInfo.h"
#include "platform/CString.h"

class CInt : public CPTypeInfo, public CPFormatBaseClass {
public:
    enum State : int { kValid = 0, kInvalid = 1, kEmpty = 2 };

    CInt() = default;
    CInt(int32_t value) : m_Value(value) {}
    // Copying never notifies.
    CInt(const CInt&) = default;
    CInt& operator=(const CInt&) = default;
    CInt& operator=(int32_t value) {
        SetValue(value);
        return *this;
    }
    ~CInt() override = default;

    int GetTypeId() const override { return PTYPE_INT; }
    // A state other than valid also clears the value; then OnChange.
    virtual void SetState(int state);
    virtual void SetInvalid() { SetState(kInvalid); }
    virtual void SetEmpty() { SetState(kEmpty); }
    // False when invalid, or empty with value 0.
    virtual bool HasValue() const { return m_State != kInvalid && !(m_State == kEmpty && m_Value == 0); }
    virtual void OnChange() {}
    virtual void SetValue(int32_t value);

    bool IsValid() const { return m_State != kInvalid; }
    bool IsEmpty() const { return m_State == kEmpty && m_Value == 0; }
    int GetState() const { return m_State; }
    operator int32_t() const { return m_Value; }

    // "#" when invalid, the empty text when empty, else the digits.
    CString GetText() const;
    // An optional '-' and at most twelve digits within the 32-bit range; the
    // empty text makes the value empty. False (and invalid) otherwise.
    bool SetText(const char* text);

    CString GetFormattedString(const char* spec, int specLength, char letter, char modifier) const override;

protected:
    int32_t m_Value = 0;
    int m_State = kValid;
};

class CLong : public CPTypeInfo, public CPFormatBaseClass {
public:
    enum State : int { kValid = 0, kInvalid = 1, kEmpty = 2 };

    CLong() = default;
    CLong(int32_t value) : m_Value(value) {}
    CLong(const CLong&) = default;
    CLong& operator=(const CLong&) = default;
    ~CLong() override = default;

    int GetTypeId() const override { return PTYPE_LONG; }
    virtual void SetState(int state);
    virtual void SetInvalid() { SetState(kInvalid); }
    virtual void SetEmpty() { SetState(kEmpty); }
    virtual void SetValue(int32_t value);

    int GetState() const { return m_State; }
    operator int32_t() const { return m_Value; }

    CString GetText() const;
    bool SetText(const char* text);

    CString GetFormattedString(const char* spec, int specLength, char letter, char modifier) const override;

protected:
    int32_t m_Value = 0;
    int m_State = kValid;
};
