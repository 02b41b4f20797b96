// The warnings the user marked as done in the closing check
// (CKlarCheckDekl), a list of the open group kept in the group data file.
// A finding is recognised again on a later run by its code and its detail
// text; errors are never marked.
//
// The block in the group data file: the count (int32), then per mark its
// code (int32), signature, date ("YYYY-MM-DD", empty when not set) and
// detail (strings of the typed stream). A count of 0 is no marks; a
// negative count, one above 100000 or one the rest of the file cannot hold
// makes the file damaged.
#pragma once

#include <memory>
#include <vector>

#include "foundation/values/Date.h"
#include "model/services/CompanyRecords.h"
#include "platform/CString.h"

class CCheckList;

struct CKlarCheckDekl {
    int m_nCode = 0;
    CPDate m_Date;
    CString m_strSignatur;
    CString m_strDetail;
};

class CKlarCheckList : public CBolagDelPost {
public:
    static constexpr int32_t kMaxMarks = 100000;

    Typ GetTyp() const override { return kKlarCheckList; }
    void Save(CPCacheFile& file) const override;
    bool Load(CRecordReader& in) override;
    void CopyFrom(const CBolagDelPost& other) override;
    void Clear() override { m_Marks.clear(); }

    const std::vector<std::unique_ptr<CKlarCheckDekl>>& Marks() const { return m_Marks; }
    void Append(std::unique_ptr<CKlarCheckDekl> mark) { m_Marks.push_back(std::move(mark)); }

private:
    std::vector<std::unique_ptr<CKlarCheckDekl>> m_Marks;
};

// Registers the list as the group's marked-done record, in place of any
// list made before, and takes it back.
void InstallKlarCheckList();
void UninstallKlarCheckList();
// The marks of the open group; none until the list is installed.
CKlarCheckList* GetKlarChecks();

// Sets the marks on the matching findings: the same code, the same detail
// (any case), not an error; the last matching mark wins.
void ApplyKlarCheckList(CCheckList& list);
// Replaces the marks by the findings of the list marked done (errors left
// out).
void StoreKlarCheckList(const CCheckList& list);
void ClearKlarCheckList();
