/*
 * Connects a date to its control and its record field: typed text goes through the date parser
 * without an echo to the control, and Load and Save fail when no record is attached.
 */
#include "foundation/values/DDate.h"

#include "foundation/format/ResString.h"

CDDate& CDDate::operator=(const CDDate& other) {
    if (this != &other) CPDateEx::operator=(other);
    return *this;
}

CDDate& CDDate::operator=(const CPDate& other) {
    CPDateEx::operator=(other);
    return *this;
}

void CDDate::SetText(const char* text) {
    const CString typed(text);
    // A default date that is not set formats to an empty text, which the parser then takes as the
    // empty date.
    const CString date = typed.IsEmpty() ? m_defaultDate.Format(m_displayStyle, '-') : typed;
    StoreFromCtrl([&] { CPDateEx::SetText(date.c_str(), -1, kDateRangeDefault); });
}

CString CDDate::GetErrorText() const { return LoadResString(738); }

bool CDDate::Load(const char* fieldName) {
    CPDBConnector* record = GetRecord();
    return record ? record->ReadDateField(fieldName, *this) : false;
}

bool CDDate::Save(const char* fieldName) {
    CPDBConnector* record = GetRecord();
    return record ? record->WriteDateField(fieldName, *this) : false;
}
