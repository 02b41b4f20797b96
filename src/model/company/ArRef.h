// The annual-report references of a company: values taken over for the
// company's annual report from outside (the sibling year-end program's
// export file, a sub-group transfer file), kept with the company in the
// group data file.
//
// CArRef is one reference: its key (the report-row identifier it belongs
// to), the row name, the note name and two whole-unit amounts (the current
// and the previous year). CArRefHanterare is the company's store of them,
// with the currency-unit text of the imported values (empty when it agrees
// with the group's unit) and the mark "Ja" of a closing made for electronic
// accounts ("Nej" otherwise, empty in a new store).
//
// Who uses them:
//   the import fills them (the year-end export reader replaces the
//   references, or sets one of the two texts);
//   the balance import and the annual-report data import read them through
//   CArRefAtkomst (model/services/BalanceServices.h);
//   CBolag holds the store through CBolagDelPost (model/services/
//   CompanyRecords.h) and reaches this class with AsArRefHanterare.
//
// InstallArRefRecords registers the store as the company record of kind
// kArRefHanterare and as the CArRefAtkomst answer; the program's main()
// calls it through InstallImport() before any company exists.
//
// Stored layout inside the company record (the typed stream: texts as a
// 16-bit length, the bytes and a NUL; amounts as their text):
//   unit text            (read from version 84)
//   mark text            (read from version 103)
//   i32 count            (read from version 78, as everything below)
//   per reference: key, amount, previous-year amount,
//                  row name (from version 80), note name (from version 85)
// Files below version 78 hold nothing of it. The writer always writes the
// current layout.
#pragma once

#include <memory>
#include <vector>

#include "foundation/values/Num.h"
#include "model/services/CompanyRecords.h"
#include "platform/CString.h"

class CPCacheFile;
class CRecordReader;

class CArRef {
public:
    // Empty texts and both amounts 0.
    CArRef();
    CArRef(const CString& name, const CString& text, const CNum& amount, const CNum& secondAmount,
           const CString& secondText);

    // The reference's part of the stored layout, and its reading under the
    // gates of the version being read (false when the file failed; the
    // reference is then left as it was).
    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);

    CString m_strName;        // the key
    CString m_strText;        // the row name
    CString m_strSecondText;  // the note name
    CNum0 m_Amount;           // the current year, whole units
    CNum0 m_SecondAmount;     // the previous year, whole units
};

class CArRefHanterare : public CBolagDelPost {
public:
    // Both texts empty, no references.
    CArRefHanterare() = default;
    ~CArRefHanterare() override = default;

    // Deletes every reference, empties the unit and sets the mark to "Nej".
    void RemoveAll();
    // Becomes a copy of the other store: unit, mark and every reference.
    void CopyFrom(const CArRefHanterare& other);

    int GetCount() const { return static_cast<int>(m_Refs.size()); }
    // The reference at the index; CInvalidArgException for any index
    // outside 0 to count - 1.
    CArRef& GetAt(int index);
    const CArRef& GetAt(int index) const;
    // Appends a reference at the end.
    void Add(std::unique_ptr<CArRef> ref);

    // CBolagDelPost. Load appends what it reads to the references present
    // (callers load into an empty store) and changes nothing when the
    // record cannot be read; a count of 0 or less reads no references.
    Typ GetTyp() const override { return kArRefHanterare; }
    void Save(CPCacheFile& file) const override;
    bool Load(CRecordReader& in) override;
    // Another store of this class is copied; any other record empties this
    // one (RemoveAll).
    void CopyFrom(const CBolagDelPost& other) override;
    void Clear() override { RemoveAll(); }

    CString m_strEnhet;  // the unit of the imported values; empty when it is the group's
    CString m_strEMark;  // "Ja" for a closing made for electronic accounts, else "Nej"

private:
    std::vector<std::unique_ptr<CArRef>> m_Refs;
};

// The company's store as this class, or null when the record of the kind
// is another class (no registration yet).
CArRefHanterare* AsArRefHanterare(CBolagDelPost& record);
const CArRefHanterare* AsArRefHanterare(const CBolagDelPost& record);

// Registers CArRefHanterare as the companies' record of kind
// kArRefHanterare and as the answer of CArRefAtkomst. Companies made
// before the call keep the record they have.
void InstallArRefRecords();
// Puts the model's defaults back (tests).
void UninstallArRefRecords();
