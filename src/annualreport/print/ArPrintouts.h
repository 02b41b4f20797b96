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

// Installs the print centre's provider and the template printout's link.
void InstallArPrintouts();
