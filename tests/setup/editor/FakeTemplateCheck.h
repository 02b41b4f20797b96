// A closing check for the template editor's tests: it answers the
// duplicate row-id check with a fixed list and the template check with
// fixed texts, for the life of the object.
#pragma once

#include <vector>

#include "setup/editor/BrRrTemplateCheck.h"

namespace setuptest {

class CFakeTemplateCheck : public CBrRrTemplateCheck {
public:
    CFakeTemplateCheck() : m_previous(SetBrRrTemplateCheck(this)) {}
    ~CFakeTemplateCheck() override { SetBrRrTemplateCheck(m_previous); }
    std::vector<BrRrRadIdFinding> FindDuplicateRadIds(bool group, const CString& radIds,
                                                      unsigned excludeUnikId) override {
        asked = {group, radIds, excludeUnikId};
        return duplicates;
    }
    std::vector<CString> CollectTemplateFindings(bool group) override { return findings; }

    struct Asked {
        bool group = false;
        CString radIds;
        unsigned exclude = 0;
    } asked;
    std::vector<BrRrRadIdFinding> duplicates;
    std::vector<CString> findings;

private:
    CBrRrTemplateCheck* m_previous;
};

}  // namespace setuptest
