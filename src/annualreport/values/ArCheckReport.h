// What the closing check reads of the group's report: its notes and, for
// one side, its headings and tables in document order with the sums of the
// cells marked to be reconciled with their note. InstallAnnualReport()
// installs it.
#pragma once

#include <vector>

#include "tables/closingcheck/CheckReport.h"

class CArCheckReportSource : public CCheckReportSource {
public:
    // Whether the open group's controller holds a data document.
    bool IsOpen() const override;
    // The notes in note order: document id, name and the definition's ids.
    std::vector<CheckReportNote> CollectNotes() override;
    // Every heading and table of the data document in print order; each
    // table's values computed first from the open group, then the computed
    // values of the side's marked cells summed (group: the group's marks).
    std::vector<CheckReportItem> Walk(bool group) override;
};
