// What the closing check reads of the group's report: its notes and, for
// one side, its headings and tables in document order with the sums of the
// cells marked to be reconciled with their note. InstallAnnualReport()
// installs it over the open group's report.
#pragma once

#include <functional>
#include <vector>

#include "annualreport/values/CheckReport.h"
#include "annualreport/values/ReportContext.h"

class CArCheckReportSource : public CCheckReportSource {
public:
    // The report is asked for at every question (the open group's).
    explicit CArCheckReportSource(std::function<CArReportContext()> report) : m_report(std::move(report)) {}

    // Whether the report has a data document.
    bool IsOpen() const override;
    // The notes in note order: document id, name and the definition's ids.
    std::vector<CheckReportNote> CollectNotes() override;
    // Every heading and table of the data document in print order; each
    // table's values computed first from the open group and the report's
    // fields, then the computed values of the side's marked cells summed
    // (group: the group's marks).
    std::vector<CheckReportItem> Walk(bool group) override;

private:
    std::function<CArReportContext()> m_report;
};
