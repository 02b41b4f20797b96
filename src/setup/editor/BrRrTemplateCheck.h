// What the template editor and its row dialog ask of the closing check:
// the duplicate row ids of an edited row and the template findings of one
// side (the group's templates or the parent company's). The closing check
// installs its own answers; until then nothing is found.
#pragma once

#include <vector>

#include "platform/CString.h"

// One line of the duplicate question: its reference text ("EKB4\tKassa och
// bank") and the template row that holds the id.
struct BrRrRadIdFinding {
    CString reference;
    unsigned unikId = 0;
};

class CBrRrTemplateCheck {
public:
    virtual ~CBrRrTemplateCheck() = default;
    // The rows of the side's templates, the row excludeUnikId left out,
    // that hold one of the tab-separated ids: every finding followed by the
    // items chained to it.
    virtual std::vector<BrRrRadIdFinding> FindDuplicateRadIds(bool group, const CString& radIds,
                                                              unsigned excludeUnikId) {
        return {};
    }
    // The findings of the check group "Balans- och resultaträkningen" for
    // the side, each its text with its detail lines; a header is an empty
    // text.
    virtual std::vector<CString> CollectTemplateFindings(bool group) { return {}; }
};

// Installs the check (null: none) and returns the one it replaces; the
// caller keeps ownership.
CBrRrTemplateCheck* SetBrRrTemplateCheck(CBrRrTemplateCheck* check);
CBrRrTemplateCheck& GetBrRrTemplateCheck();
