// The two sides through which a typed value is bound: to one dialog control
// (CPCtrlConnector, talking to the control's CPCtrlBase part) and to one
// named field of a record (CPDBFieldConnector, attached to a CPDBConnector).
//
// Neither side owns the other. The link is always kept in step on both
// sides: when a connector's control is X, X's connector is that connector.
// Whichever side is destroyed first breaks the link, so the survivor is left
// unbound and usable. Nothing here knows of any window system; the dialog
// library derives its control mix-in from CPCtrlBase.
#pragma once

#include <map>

#include "platform/CString.h"

class CPCtrlConnector;
class CPDBFieldConnector;
class CDString;
class CNum;
class CInt;
class CPDate;

// What a bound value sees of its control.
class CPCtrlBase {
public:
    CPCtrlBase() = default;
    // A copy is a new, unbound control part.
    CPCtrlBase(const CPCtrlBase&) {}
    CPCtrlBase& operator=(const CPCtrlBase&) { return *this; }
    virtual ~CPCtrlBase();

    // Shows the connected value in the control.
    virtual void UpdateFromValue() {}
    // Hands the control's content to the connected value.
    virtual void UpdateValue() {}

    CPCtrlConnector* GetConnector() const { return m_pConnector; }
    // Breaks the link to the value, when there is one.
    void DisconnectValue();

private:
    friend class CPCtrlConnector;
    CPCtrlConnector* m_pConnector = nullptr;
};

class CPCtrlConnector {
public:
    CPCtrlConnector() = default;
    // A copy of a value is not bound to the original's control.
    CPCtrlConnector(const CPCtrlConnector&) {}
    CPCtrlConnector& operator=(const CPCtrlConnector&) { return *this; }
    virtual ~CPCtrlConnector();

    virtual int GetTypeId() const = 0;
    // The value as the control shows it.
    virtual CString GetText() const = 0;
    // The value as a whole number, for check buttons and radio groups. The
    // argument is not used by any value class.
    virtual int GetInt(int arg = 0) const = 0;
    // Stores the text the user typed; the value does not echo it back.
    virtual void SetText(const char* text) = 0;
    // Stores the number a check button or radio group chose.
    virtual void SetInt(int value) = 0;
    // False while the value holds an entry it rejected.
    virtual bool IsValid() const = 0;
    // The message shown for an entry the value rejected.
    virtual CString GetErrorText() const;
    // The longest text the control may take; -1 when no limit is known.
    virtual int GetMaxLength() const = 0;

    // Typed views of the value; null unless the value is of that kind.
    virtual CDString* AsString() { return nullptr; }
    virtual CNum* AsNum() { return nullptr; }
    virtual CInt* AsInt() { return nullptr; }

    // Links this value and the control both ways and lets the control show
    // the value at once. A control bound to another value is taken from it;
    // null only breaks the link.
    void Connect(CPCtrlBase* ctrl);
    // Breaks the link on both sides; returns the former control.
    CPCtrlBase* Disconnect();
    CPCtrlBase* GetCtrl() const { return m_pCtrl; }

protected:
    // Asks the bound control, if any, to show the value again.
    void NotifyCtrl() const;

private:
    friend class CPCtrlBase;
    CPCtrlBase* m_pCtrl = nullptr;
};

class CPDBConnector;

class CPDBFieldConnector {
public:
    CPDBFieldConnector() = default;
    // A copy of a value is not attached to the original's record.
    CPDBFieldConnector(const CPDBFieldConnector&) {}
    CPDBFieldConnector& operator=(const CPDBFieldConnector&) { return *this; }
    virtual ~CPDBFieldConnector();

    // Reads the named field of the record into the value / writes the value
    // into it. False when not attached or when the record fails.
    virtual bool Load(const char* fieldName) = 0;
    virtual bool Save(const char* fieldName) = 0;
    // The record's text limit for this field; -1 when not attached.
    virtual int GetMaxTextLength() const;
    virtual CPCtrlConnector* GetCtrlConnector() { return nullptr; }
    virtual int GetInt(int arg = 0) const { return -1; }

    // Detaches first, then remembers the record and the read-only flag.
    void Attach(CPDBConnector* record, bool readOnly);
    void Detach();
    // True at once when read-only, else Save.
    bool SaveIfWritable(const char* fieldName);

    CPDBConnector* GetRecord() const { return m_pRecord; }
    bool IsReadOnly() const { return m_readOnly; }

private:
    bool m_readOnly = false;
    CPDBConnector* m_pRecord = nullptr;
};

// A record whose fields values can be attached to by name. The typed reads
// and writes answer false here; a record class overrides those it stores.
class CPDBConnector {
public:
    CPDBConnector() = default;
    CPDBConnector(const CPDBConnector&) = delete;
    CPDBConnector& operator=(const CPDBConnector&) = delete;
    // Detaches every field still attached.
    virtual ~CPDBConnector();

    // Attaches the field connector under the name.
    void AddField(CPDBFieldConnector* field, const char* name, bool readOnly = false);
    // Forgets the field; true when it was attached here.
    bool RemoveField(CPDBFieldConnector* field);
    // The record's text limit for the field's name; -1 for an unknown field.
    int GetFieldColumn(const CPDBFieldConnector* field) const;

    virtual int GetFieldColumnByName(const CString& name) const { return -1; }
    virtual bool ReadIntField(const char* name, CInt& value) { return false; }
    virtual bool ReadNumField(const char* name, CNum& value) { return false; }
    virtual bool ReadDateField(const char* name, CPDate& value) { return false; }
    virtual bool ReadTextField(const char* name, CString& text, int flags) { return false; }
    virtual bool WriteIntField(const char* name, const CInt& value) { return false; }
    virtual bool WriteNumField(const char* name, const CNum& value) { return false; }
    virtual bool WriteDateField(const char* name, const CPDate& value) { return false; }
    virtual bool WriteTextField(const char* name, const CString& text, int flags) { return false; }

private:
    std::map<const CPDBFieldConnector*, CString> m_fields;
};
