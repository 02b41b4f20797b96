// CDInt: a whole number that can be bound to a dialog control (an edit, a
// check button or a radio group) and to a record field.
#pragma once

#include "foundation/values/DBound.h"
#include "foundation/values/Int.h"

class CDInt : public CDBound<CInt> {
public:
    CDInt() = default;
    CDInt(int32_t value) { m_Value = value; }
    CDInt(const CDInt& other) = default;
    ~CDInt() override = default;
    // Assigning shows the new value in the bound control.
    CDInt& operator=(const CDInt& other);
    CDInt& operator=(int32_t value) {
        SetValue(value);
        return *this;
    }

    int GetTypeId() const override { return PTYPE_INT; }

    // Control side.
    CString GetText() const override { return CInt::GetText(); }
    int GetInt(int arg = 0) const override { return m_Value; }
    void SetText(const char* text) override;
    void SetInt(int value) override;
    bool IsValid() const override { return CInt::IsValid(); }
    CString GetErrorText() const override;
    CInt* AsInt() override { return this; }

    // Record side.
    bool Load(const char* fieldName) override;
    bool Save(const char* fieldName) override;
};
