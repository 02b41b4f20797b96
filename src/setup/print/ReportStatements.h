// The statements of the annual report: the group setup prints its
// templates' statements into the report's printout (the report's statement
// printer, annualreport/print/StatementPrint.h), and its own template
// printout takes the notes' numbers and the amount heading from the open
// group's report when a statement prints by itself (the link of
// BrRrReportLink.h). InstallSetup() puts both in place.
#pragma once

#include <functional>

#include "annualreport/values/ReportContext.h"

struct ArStatementPrint;

// Prints the statement of one of setup's trees into the report's printout;
// nothing for a tree of another kind.
void PrintReportStatement(const ArStatementPrint& statement);

// The statement printer, and the template printout's link over the report
// the function gives at each question.
void InstallReportStatements(std::function<CArReportContext()> report);
// Takes both back.
void RemoveReportStatements();
