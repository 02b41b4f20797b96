// CDNum2: a two-decimal amount that can be bound to a dialog control and to
// a record field. The control shows it in the value's display style with
// the process-wide separators.
#pragma once

#include "foundation/values/DBound.h"
#include "foundation/values/Num.h"

class CDNum2 : public CDBound<CNum2> {
public:
    CDNum2() = default;
    CDNum2(double x) { SetDouble(false, 2, x); }
    CDNum2(const CDNum2& other) = default;  // value, state and display style
    ~CDNum2() override = default;
    // Assigning shows the new amount in the bound control.
    CDNum2& operator=(const CDNum2& other);
    using CNum2::operator=;

    int GetTypeId() const override { return PTYPE_NUM2; }
    // The style of the text the control shows (see CNum::Format); 1 at first.
    virtual void SetDisplayStyle(int style) { m_displayStyle = style; }
    int GetDisplayStyle() const { return m_displayStyle; }

    // Control side.
    CString GetText() const override;
    // The amount cut toward zero to a whole number within the 32-bit range.
    int GetInt(int arg = 0) const override { return ToInt(); }
    void SetText(const char* text) override;
    void SetInt(int value) override;
    // Empty counts as valid.
    bool IsValid() const override { return !IsInvalid(); }
    CString GetErrorText() const override;
    CNum* AsNum() override { return this; }

    // Record side.
    bool Load(const char* fieldName) override;
    bool Save(const char* fieldName) override;

private:
    int m_displayStyle = kStyleGrouped;
};
