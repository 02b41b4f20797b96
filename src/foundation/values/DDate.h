// CDDate: a date that can be bound to a dialog control and to a record
// field. The control shows it in the value's display style with '-'
// between the parts; a control emptied by the user gives the default date
// (when one is set) or the empty date.
#pragma once

#include "foundation/values/DBound.h"
#include "foundation/values/Date.h"

class CDDate : public CDBound<CPDateEx> {
public:
    CDDate() = default;
    CDDate(const CDDate& other) = default;  // date, display style, default date
    ~CDDate() override = default;
    // Assigning shows the new date in the bound control.
    CDDate& operator=(const CDDate& other);
    CDDate& operator=(const CPDate& other);

    int GetTypeId() const override { return PTYPE_DATE; }
    // What an emptied control stands for; a date that is not set means the
    // empty date.
    virtual void SetDefaultDate(const CPDate& date) { m_defaultDate = date; }
    virtual void SetDisplayStyle(int style) { m_displayStyle = style; }
    int GetDisplayStyle() const { return m_displayStyle; }

    // Control side.
    CString GetText() const override { return Format(m_displayStyle, '-'); }
    int GetInt(int arg = 0) const override { return -1; }
    void SetText(const char* text) override;
    void SetInt(int value) override {}
    // A date or the empty date; false after input that was no date.
    bool IsValid() const override { return IsSet(); }
    CString GetErrorText() const override;

    // Record side.
    bool Load(const char* fieldName) override;
    bool Save(const char* fieldName) override;

private:
    int m_displayStyle = 2;
    CPDate m_defaultDate;
};
