// The company-table row definitions as the program ships them: the
// income-statement rows ("RrfTab.mal" by function, "RrkTab.mal" by nature
// of expense) and the balance-sheet rows ("BrTab.mal") in the templates
// folder, or the parts "RRTAB" and "BRTAB" of a combined template file.
// The new-group command and the template import build the group table's
// rows from them (CKolumnHanterare::AddRows).
#pragma once

#include <memory>
#include <vector>

#include "model/services/RowTemplates.h"
#include "platform/CString.h"

class CRader {
public:
    CRader() = default;
    CRader(const CRader&) = delete;
    CRader& operator=(const CRader&) = delete;
    ~CRader() = default;

    // Appends the rows of the standard files for the open group's income
    // statement (type 0 "RrfTab.mal", type 1 "RrkTab.mal"), then those of
    // "BrTab.mal" (with the K3 rules, "…K3.mal"); true when both were read.
    // Any other type reads nothing and gives false.
    bool ReadStandardFiles();
    // Appends the rows of the parts "RRTAB" to "BRTAB SLUT" of a combined
    // file; its "RRTYP" record sets the open group's income-statement type.
    // False when the file cannot be opened (with the warning) or has no
    // "RRTAB" part.
    bool ReadFile(const CString& path);

    // The first definition (and the position behind it), the next one; null
    // at the end.
    const CRad* GetFirst();
    const CRad* GetNext();
    int GetCount() const { return static_cast<int>(m_rader.size()); }
    const CRad* GetAt(int index) const { return m_rader.at(static_cast<size_t>(index)).get(); }
    // The definitions in file order, for CKolumnHanterare::AddRows.
    std::vector<const CRad*> GetAll() const;

    void RemoveAll() { m_rader.clear(); }

private:
    bool ReadOneFile(const CString& path, bool combined);

    std::vector<std::unique_ptr<CRad>> m_rader;
    size_t m_position = 0;
};

class CSamtrakData;

// The name of a standard file by the group's rule set: base + ".mal", or
// base + "K3.mal" under the K3 rules (and ".mal" without a group).
CString GetRuleMallFileName(const CSamtrakData* data, const char* base);
