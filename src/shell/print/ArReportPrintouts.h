// The print centre's annual-report printout over the report the function
// gives at each question (the open group's): its documents to choose from
// and the printout of the chosen ones (annualreport/print/ArPrintouts.h).
// InstallPrintCentre() puts it in place; the editor's window puts one in
// its place that first ends its editing.
#pragma once

#include <functional>
#include <memory>

#include "annualreport/values/ReportContext.h"
#include "shell/print/PrintProviders.h"

class CArPrintouts : public CAnnualReportPrintouts {
public:
    explicit CArPrintouts(std::function<CArReportContext()> report) : m_report(std::move(report)) {}

    std::unique_ptr<CAnnualReportChoice> Collect() override;
    // Without the editor there is no editing to end.
    void CloseActiveEditor() override {}
    std::unique_ptr<CPrintData> MakePrintout(const CAnnualReportChoice& choice) override;

private:
    CArReportContext Report() const { return m_report ? m_report() : CArReportContext(); }

    std::function<CArReportContext()> m_report;
};
