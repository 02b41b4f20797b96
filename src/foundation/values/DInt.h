// CDInt: a whole number that can be bound to a dialog control (an edit, a
// check button or a radio group) and to a record field. Every change the
// number reports makes the bound control show it again, except the change
// the control itself is storing.
#pragma once

#include "foundation/values/CtrlConnector.h"
#include "foundation/values/Int.h"

class CDInt : public CInt, public CPCtrlConnector, public CPDBFieldConnector {
public:
    CDInt() = default;
    CDInt(int32_t value) : CInt(value) {}
    // A copy takes value and state only: it is neither bound nor attached.
    CDInt(const CDInt& other) : CInt(other), CPCtrlConnector(), CPDBFieldConnector() {}
    ~CDInt() override = default;
    // Assigning shows the new value in the bound control.
    CDInt& operator=(const CDInt& other);
    CDInt& operator=(int32_t value) {
        SetValue(value);
        return *this;
    }

    int GetTypeId() const override { return PTYPE_INT; }
    void OnChange() override;

    // Control side.
    CString GetText() const override { return CInt::GetText(); }
    int GetInt(int arg = 0) const override { return m_Value; }
    void SetText(const char* text) override;
    void SetInt(int value) override;
    bool IsValid() const override { return CInt::IsValid(); }
    CString GetErrorText() const override;
    int GetMaxLength() const override { return GetMaxTextLength(); }
    CInt* AsInt() override { return this; }

    // Record side.
    bool Load(const char* fieldName) override;
    bool Save(const char* fieldName) override;
    CPCtrlConnector* GetCtrlConnector() override { return this; }
    CPDBFieldConnector* GetFieldConnector() { return this; }

private:
    bool m_updating = false;  // set while the control stores into the value
};
