/*
 * Connects a two-decimal amount to its control and its record field, parsing and formatting with
 * the process-wide separators. Load and Save answer false without a record.
 */
#include "foundation/values/DNum2.h"

#include "foundation/format/StrUtil.h"

CDNum2& CDNum2::operator=(const CDNum2& other) {
    if (this != &other) CNum2::operator=(other);  // notifies
    return *this;
}

CString CDNum2::GetText() const { return Format(m_displayStyle, kCharProcess, kCharNone); }

void CDNum2::SetText(const char* text) {
    StoreFromCtrl([&] { Parse(text, kCharProcess, kCharProcess); });
}

void CDNum2::SetInt(int value) {
    StoreFromCtrl([&] {
        // The value is held in millionths, so 5 is stored as 5000000. Widening comes first, since
        // 2148 would already overflow 32 bits.
        m_Value = static_cast<int64_t>(value) * 1000000;
        m_State = kValid;
        OnChange();
    });
}

CString CDNum2::GetErrorText() const {
    return FormatResString(740, GetDecimalSeparator(), GetThousandsSeparator());
}

bool CDNum2::Load(const char* fieldName) {
    CPDBConnector* record = GetRecord();
    return record ? record->ReadNumField(fieldName, *this) : false;
}

bool CDNum2::Save(const char* fieldName) {
    CPDBConnector* record = GetRecord();
    return record ? record->WriteNumField(fieldName, *this) : false;
}
