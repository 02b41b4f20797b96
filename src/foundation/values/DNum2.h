// CDNum2: a two-decimal amount that can be bound to a dialog control and to
// a record field. The control shows it in the value's display style with
// the process-wide separators; every change the amount reports makes the
// bound control show it again, except the change the control is storing.
#pragma once

#include "foundation/values/CtrlConnector.h"
#include "foundation/values/Num.h"

class CDNum2 : public CNum2, public CPCtrlConnector, public CPDBFieldConnector {
public:
    CDNum2() = default;
    CDNum2(double x) : CNum2(x) {}
    // A copy takes value, state and display style: it is neither bound nor
    // attached.
    CDNum2(const CDNum2& other)
        : CNum2(other), CPCtrlConnector(), CPDBFieldConnector(), m_displayStyle(other.m_displayStyle) {}
    ~CDNum2() override = default;
    // Assigning shows the new amount in the bound control.
    CDNum2& operator=(const CDNum2& other);
    using CNum2::operator=;

    int GetTypeId() const override { return PTYPE_NUM2; }
    void OnChange() override;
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
    int GetMaxLength() const override { return GetMaxTextLength(); }
    CNum* AsNum() override { return this; }

    // Record side.
    bool Load(const char* fieldName) override;
    bool Save(const char* fieldName) override;
    CPCtrlConnector* GetCtrlConnector() override { return this; }
    CPDBFieldConnector* GetFieldConnector() { return this; }

private:
    bool m_updating = false;  // set while the control stores into the value
    int m_displayStyle = kStyleGrouped;
};
