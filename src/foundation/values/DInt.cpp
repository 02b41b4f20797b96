#include "foundation/values/DInt.h"

#include "foundation/format/ResString.h"

CDInt& CDInt::operator=(const CDInt& other) {
    if (this != &other) {
        CInt::operator=(other);
        OnChange();
    }
    return *this;
}

void CDInt::OnChange() {
    if (!m_updating) NotifyCtrl();
}

void CDInt::SetText(const char* text) {
    m_updating = true;
    CInt::SetText(text);
    m_updating = false;
}

void CDInt::SetInt(int value) {
    m_updating = true;
    SetValue(value);
    m_updating = false;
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
