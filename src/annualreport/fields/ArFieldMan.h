// The fields the annual report's texts name: the group fields, read afresh
// from the named values of the report's group (company name, organisation
// number, fiscal-year texts, unit), and the user fields, which the
// company-details dialogs edit and the data document keeps in its field
// table. Names are compared ignoring case everywhere.
//
// The combined index runs over the group fields first and then the user
// fields (user index = combined index - group count).
#pragma once

#include <cstdint>
#include <vector>

#include "annualreport/document/RepVisitor.h"
#include "platform/CString.h"

class CArFieldMan;
class CBaseBokfData;

// Collects the user fields from a document's field table into its manager:
// the first entry of a name wins, an entry with both name and value empty is
// skipped.
class CArFieldVisitor : public CRepVisitorBase {
public:
    explicit CArFieldVisitor(CArFieldMan& owner) : m_pOwner(&owner) {}

    void Bind(CArFieldMan& owner) {
        m_pOwner = &owner;
        m_bDone = 0;
    }
    void VisitDoc(CReportDoc& doc) override;
    bool IsDone() const { return m_bDone != 0; }

private:
    int m_bDone = 0;
    CArFieldMan* m_pOwner;
};

class CArFieldMan {
public:
    CArFieldMan() : m_FieldVisitor(*this) {}
    CArFieldMan(const CArFieldMan&) = delete;
    CArFieldMan& operator=(const CArFieldMan&) = delete;

    // The group lists made anew from the group's named values (empty
    // without a group).
    void RefreshFields(const CBaseBokfData* group);
    // Only while there is no user field: the group's company details (name
    // or value not empty, name not yet a user field) become the user
    // fields. 1.
    int LoadFields(const CBaseBokfData* group);
    // The first group field of the name, else the first user field; found
    // (when given) 1, or 0 with an empty value.
    CString GetFieldValue(const CString& name, int* found = nullptr) const;
    bool HasFieldName(const CString& name) const;
    bool HasUserField(const CString& name) const;
    bool HasAnyField(const CString& name) const;
    // 0 for a group field's name; otherwise renames the user field the index
    // addresses, or appends a new one (empty value) when it addresses none.
    int SetUserField(int index, const CString& name);
    // 0 when the index addresses no user field.
    int RenameUserField(int index, const CString& name);
    // The first user field of the name; 0 when none.
    int SetUserFieldValue(const CString& name, const CString& value);
    // Appended unless the name is a user field already or both texts are
    // empty; 1 when appended.
    int AddUserField(const CString& name, const CString& value);
    // The first group field of the name, else the first user field; whether
    // one was removed.
    bool RemoveField(const CString& name);
    void Clear();

    // By combined index; empty outside.
    CString GetName(int index) const;
    CString GetValue(int index) const;
    CString GetGroupName(int index) const;
    CString GetGroupValue(int index) const;
    CString GetUserName(int index) const;
    CString GetUserValue(int index) const;
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    bool IsUserIndex(int index) const { return index >= GetGroupCount() && index < GetCount(); }
    int GetGroupCount() const { return static_cast<int>(m_groupNames.size()); }
    int GetUserCount() const { return static_cast<int>(m_userNames.size()); }
    int GetCount() const { return GetGroupCount() + GetUserCount(); }

    // RefreshFields, the user lists emptied and the field visitor bound
    // afresh: the caller runs it over a document and then LoadFields.
    CArFieldVisitor& BeginCollect(const CBaseBokfData* group);
    // The whole refresh: the group fields read again, the user fields
    // collected from the document (none: nothing collected), and then, while
    // it gave none, the group's company details (LoadFields).
    void Refresh(CReportDoc* userFieldDocument, const CBaseBokfData* group);

private:
    friend class CArFieldVisitor;
    static int Find(const std::vector<CString>& names, const CString& name);

    CArFieldVisitor m_FieldVisitor;
    std::vector<CString> m_groupNames;
    std::vector<CString> m_groupValues;
    std::vector<CString> m_userNames;
    std::vector<CString> m_userValues;
};

// A print selection: entries of two words, the first a top-level heading,
// and how many headings were counted.
struct CRepSelEntry {
    CReportRub* rub = nullptr;
    uintptr_t data = 0;
};
struct CRepSelList {
    // The storage; a list without storage is only counted.
    std::vector<CRepSelEntry> entries;
    int count = 0;
};

// The top-level headings of the data document, for the editor's print
// selection (not their sub-headings).
class CRepVisitorSelArDoc : public CRepVisitorAllData {
public:
    explicit CRepVisitorSelArDoc(CRepSelList& list) : m_pList(&list) {}

    void VisitRub(CReportRub& rub) override;
    // The count made anew over the controller's data document (none: 0); the
    // number of top-level headings.
    int CollectDocuments(CReportCtrl& ctrl);
    // The same over a document (none: 0).
    int CollectDocuments(CReportDoc* doc);

private:
    CRepSelList* m_pList;
};
