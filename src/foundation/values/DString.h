// CDString: a text that can be bound to a dialog control and to a record
// field. It is a CString wherever a text is wanted; assigning, emptying and
// AppendTo make the bound control show the new text, while the in-place
// CString operations (Trim, Replace, +=, ...) leave the control alone.
#pragma once

#include "foundation/values/CtrlConnector.h"
#include "foundation/values/TypeInfo.h"
#include "platform/CString.h"

class CDString : public CString, public CPCtrlConnector, public CPDBFieldConnector, public CPTypeInfo {
public:
    CDString() = default;
    CDString(const char* text) : CString(text) {}
    CDString(const CString& text) : CString(text) {}
    // A copy takes the text only: it is neither bound nor attached.
    CDString(const CDString& other) : CString(other), CPCtrlConnector(), CPDBFieldConnector(), CPTypeInfo() {}
    ~CDString() override = default;

    // Replace the text and let the bound control show it. A null text is
    // the empty text.
    void Set(const char* text);
    void Set(const CString& text);
    void Empty();
    CDString& operator=(const char* text) { Set(text); return *this; }
    CDString& operator=(const CString& text) { Set(text); return *this; }
    CDString& operator=(const CDString& other) { Set(static_cast<const CString&>(other)); return *this; }

    // CPTypeInfo and CPCtrlConnector both ask for the type id.
    bool IsNull() const override { return false; }
    int GetTypeId() const override { return PTYPE_STRING; }

    // Control side.
    CString GetText() const override { return *this; }
    int GetInt(int arg = 0) const override;
    void SetText(const char* text) override;
    void SetInt(int value) override;
    bool IsValid() const override { return true; }
    int GetMaxLength() const override { return GetMaxTextLength(); }
    CDString* AsString() override { return this; }

    // Record side.
    bool Load(const char* fieldName) override;
    bool Save(const char* fieldName) override;
    CPCtrlConnector* GetCtrlConnector() override { return this; }
    CPDBFieldConnector* GetFieldConnector() { return this; }

    // Exact, case-sensitive byte comparison. A null text equals nothing.
    friend bool operator==(const CDString& a, const CDString& b) { return a.view() == b.view(); }
    friend bool operator==(const CDString& a, const CString& b) { return a.view() == b.view(); }
    friend bool operator==(const CString& a, const CDString& b) { return a.view() == b.view(); }
    friend bool operator==(const CDString& a, const char* b) { return b != nullptr && a.view() == b; }
    friend bool operator==(const char* a, const CDString& b) { return b == a; }
    friend bool operator!=(const CDString& a, const CDString& b) { return !(a == b); }
    friend bool operator!=(const CDString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const CDString& b) { return !(a == b); }
    friend bool operator!=(const CDString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CDString& b) { return !(b == a); }

    // Concatenation gives a plain text and notifies nobody.
    friend CString operator+(const CDString& a, const CDString& b) { return CString(a.str() + b.str()); }
    friend CString operator+(const CString& a, const CDString& b) { return CString(a.str() + b.str()); }
    friend CString operator+(const CDString& a, const CString& b) { return CString(a.str() + b.str()); }
    friend CString operator+(const CDString& a, const char* b) { CString r(a.str()); r += b; return r; }
    friend CString operator+(const char* a, const CDString& b) { CString r(a); r += b; return r; }
};

// Adds value to the field list in target: nothing when value is empty, value
// alone when target is empty, otherwise separator and value. The bound
// control shows the result when the text changed.
void AppendTo(CDString& target, const char* separator, const char* value);

// The trace-log line written when the program starts without the client
// program, naming the data folder it uses.
CString FormatStartWithoutClientText(const CDString& folder);
