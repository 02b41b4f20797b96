/*
 * Connects a whole number to its control and its record field: what the control enters is stored
 * with the echo held back, and Load and Save answer false without a record.
 */
#include "foundation/values/DInt.h"

#include "foundation/format/ResString.h"

CDInt& CDInt::operator=(const CDInt& other) {
    if (this != &other) {
        CInt::operator=(other);
        // Reaches the control through CDBound::OnChange.
        OnChange();
    }
    return *this;
}

void CDInt::SetText(const char* text) {
    StoreFromCtrl([&] { CInt::SetText(text); });
}

void CDInt::SetInt(int value) {
    StoreFromCtrl([&] { SetValue(value); });
}

CString CDInt::GetErrorText() const { return LoadResString(739); }

bool CDInt::Load(const char* fieldName) {
    CPDBConnector* record = GetRecord();
    return record ? record->ReadIntField(fieldName, *this) : false;
}

bool CDInt::Save(const char* fieldName) {
    CPDBConnector* record = GetRecord();
    return record ? record->WriteIntField(fieldName, *this) : false;
}
