// The list of the annual-report ids that the annual-report data matrix
// does not know ("Id som saknades"), shown before values are moved into
// the matrix: one line per value of a company's year-end export whose id
// has no matrix row, grouped under the company's name and the note's name.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "printroad/print/PrintData.h"
#include "platform/CString.h"

// One line of the list.
struct CImportBokslutMissingRef {
    int32_t m_nBolagID = 0;
    CString m_strID;
    CString m_strRadNamn;  // the row name(s) of the value
    CString m_strNotNamn;
    CString m_strBelopp;
    CString m_strFgBelopp;
    // The value's order in its company's references + 10000 times the
    // position of its company's dictionary in the list checked.
    int32_t m_nSortKey = 0;
};

class CImportBokslutErrorList : public CPrintData {
public:
    static constexpr const char* kTitle = "Id som saknades";

    CImportBokslutErrorList() = default;
    ~CImportBokslutErrorList() override = default;

    // Adds the line before the first line with a larger sort key; lines
    // with equal keys keep the order in which they came.
    void Add(std::unique_ptr<CImportBokslutMissingRef> ref);
    int GetCount() const { return static_cast<int>(m_Refs.size()); }
    const CImportBokslutMissingRef& GetAt(int index) const { return *m_Refs[static_cast<size_t>(index)]; }

    // The group's page header titled "Id som saknades" and the column line
    // "Bolag/notrad", "Id", "Saldo", "Saldo FG" over a rule.
    int PrintPageHeaderInt(int param, int pageInSection) override;
    // Per company its name (bold, 12 points) with its lines kept together
    // (all of them and the heading up to ten lines, else five), the note
    // name (bold, 10 points) where it changes (case ignored), then row
    // name, id and both amounts.
    int Print(int param) override;

    // The number of lines the company heading before the line at index
    // asks to keep on one page.
    int KeepLinesFor(int index) const;

private:
    std::vector<std::unique_ptr<CImportBokslutMissingRef>> m_Refs;
};
