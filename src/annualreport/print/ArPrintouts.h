// What the annual report's printout gives the program: the print centre's
// annual-report printout (its documents and the printout of the chosen
// ones) and the template printout's note numbers and amount heading.
#pragma once

#include <memory>

#include "shell/print/PrintProviders.h"

// The top-level headings of the controller's data document, each chosen.
std::unique_ptr<CAnnualReportChoice> CollectArDocuments();
// The printout of the chosen top-level headings; none without a data
// document.
std::unique_ptr<CPrintData> MakeArPrintout(const CAnnualReportChoice& choice);

// The print centre's annual-report printout. The editor's window ends its
// editing before a print (the editor installs a provider of its own that
// does); without the editor there is no editing to end.
class CArPrintouts : public CAnnualReportPrintouts {
public:
    std::unique_ptr<CAnnualReportChoice> Collect() override;
    void CloseActiveEditor() override {}
    std::unique_ptr<CPrintData> MakePrintout(const CAnnualReportChoice& choice) override;
};

// Installs the print centre's provider and the template printout's link.
void InstallArPrintouts();
