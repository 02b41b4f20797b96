/*
 * Builds the word-break list from the included compound words on first call and shares that
 * object.
 */
#include "annualreport/print/ReportCompounds.h"

namespace {

const char* const kReportCompounds[] = {
#include "annualreport/print/ReportCompounds.inc"
};

}  // namespace

const CWordBreaks& ReportWordBreaks() {
    static const CWordBreaks breaks(kReportCompounds);
    return breaks;
}
