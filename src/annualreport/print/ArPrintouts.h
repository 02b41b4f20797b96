// What the annual report's printout gives the program: the print centre's
// annual-report printout (its documents and the printout of the chosen
// ones) and the template printout's note numbers and amount heading, each
// over the report it is given.
#pragma once

#include <functional>
#include <memory>

#include "annualreport/values/ReportContext.h"
#include "shell/print/PrintProviders.h"

// The top-level headings of the report's data document, each chosen.
std::unique_ptr<CAnnualReportChoice> CollectArDocuments(const CArReportContext& report);
// The printout of the chosen top-level headings of the report; none without
// a data document.
std::unique_ptr<CPrintData> MakeArPrintout(const CArReportContext& report, const CAnnualReportChoice& choice);

// The print centre's annual-report printout of the report the function
// gives at each question (the open group's). The editor's window ends its
// editing before a print (the editor installs a provider of its own that
// does); without the editor there is no editing to end.
class CArPrintouts : public CAnnualReportPrintouts {
public:
    explicit CArPrintouts(std::function<CArReportContext()> report) : m_report(std::move(report)) {}

    std::unique_ptr<CAnnualReportChoice> Collect() override;
    void CloseActiveEditor() override {}
    std::unique_ptr<CPrintData> MakePrintout(const CAnnualReportChoice& choice) override;

private:
    std::function<CArReportContext()> m_report;
};

// Installs the print centre's provider and the template printout's link,
// both over the report the function gives.
void InstallArPrintouts(const std::function<CArReportContext()>& report);
