/*
 * Changes a bound text in two ways: Set and Empty tell the control, while SetText and SetInt,
 * which store what the control itself entered, do not.
 */
#include "foundation/values/DString.h"

void CDString::Set(const char* text) {
    CString::operator=(text);
    NotifyCtrl();
}

void CDString::Set(const CString& text) {
    // Assigning the text to itself skips the copy but still notifies the control.
    if (&text != static_cast<const CString*>(this)) str() = text.str();
    NotifyCtrl();
}

void CDString::Empty() {
    CString::Empty();
    NotifyCtrl();
}

// The first byte is read as signed, so 'A' gives 65 and byte 0xE5 gives -27.
int CDString::GetInt(int) const { return IsEmpty() ? -1 : static_cast<int>(static_cast<signed char>(GetAt(0))); }

void CDString::SetText(const char* text) { CString::operator=(text); }

void CDString::SetInt(int value) {
    // Only the low byte counts, so 256 empties the text just as 0 does.
    const char ch = static_cast<char>(value & 0xFF);
    if (ch == '\0') {
        CString::Empty();
    } else {
        CString::operator=(ch);
    }
}

bool CDString::Load(const char* fieldName) {
    CString text;
    bool ok = false;
    if (CPDBConnector* record = GetRecord()) {
        ok = record->ReadTextField(fieldName, text, 1);
        if (!ok) text.Empty();
    }
    // Set runs on failure as well, so a failed or unattached load leaves the value empty.
    Set(text);
    return ok;
}

bool CDString::Save(const char* fieldName) {
    CPDBConnector* record = GetRecord();
    return record ? record->WriteTextField(fieldName, *this, 1) : false;
}

void AppendTo(CDString& target, const char* separator, const char* value) {
    if (!value || !*value) return;
    if (target.IsEmpty()) {
        target.Set(value);
        return;
    }
    // Built in a copy so that the control is notified once, with the finished text.
    CString text(target);
    text += separator;
    text += value;
    target.Set(text);
}

CString FormatStartWithoutClientText(const CDString& folder) {
    return CString("Start utan Pelgo Kundbas; använder datakatalog ") + folder;
}
