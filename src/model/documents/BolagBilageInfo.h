// CBolagBilageInfo: the documents of this year's store that concern one
// company, listed before the company is deleted: in a list box and as a
// printout ("Bilagor som påverkas": number and name of each document).
#pragma once

#include <vector>

#include "printroad/print/PrintData.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "platform/CString.h"

class CBolagBilageInfo : public CPrintData {
public:
    CBolagBilageInfo() = default;
    explicit CBolagBilageInfo(std::vector<int> ids) : m_Ids(std::move(ids)) {}

    // Empties the list box (ResetContent) and adds (AddString) the number,
    // a tab and the name of each listed document of this year's store;
    // true when a line was added.
    template <class ListBox>
    bool Fill(ListBox& list) const {
        list.ResetContent();
        bool added = false;
        for (const CString& line : Lines()) {
            list.AddString(line);
            added = true;
        }
        return added;
    }
    // The lines Fill adds.
    std::vector<CString> Lines() const;

    // The column titles "Ver. nr" and "Namn", then one line per document.
    int Print(int param) override;

    std::vector<int> m_Ids;
};

// Previews the list of the documents with the ids through the shell's
// modal preview, under the header "Bilagor som påverkas".
void PrintBolagBilageInfo(const std::vector<int>& ids);
