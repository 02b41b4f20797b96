/*
 * Holds the defaults of a print run's record, the printouts' titles and the single set of
 * installed providers. InitPrintSelection makes the group column list from its provider and then
 * calls ResetPrintSelection, which sets the other fields and leaves that list alone. The title and
 * job-name functions only read the record or the title table.
 */
#include "shell/print/PrintSelection.h"

#include <algorithm>

#include "shell/group/PrintEntry.h"
#include "shell/print/PrintProviders.h"

namespace {

// Indexed by PrintoutIndex, so the order must follow that enum. An index added there without a
// title here would leave a null pointer at the end of the table.
const char* const kPrintoutTitles[kPrintoutCount] = {
    "Företagstablå",    "Samtraktablå",  "Samtrakstruktur",           "Samtrakverifikationer och dokument",
    "Huvudbok",         "Årsredovisning", "Företagsuppgifter",        "Spåra samtrakverifikation",
    "Valutakurstabell", "Kopplingstabell", "Uppgifter ÅR",            "Företagstablå - Specifikation",
    "Bokslutskontrollen",
};

}  // namespace

// Defined here because the record's unique_ptr members need the complete provider types, which its
// header only declares.
PrintSelection::PrintSelection() = default;
PrintSelection::~PrintSelection() = default;

PrintProviders& PrintoutProviders() {
    // Created on the first call, so owners can install their providers in any order at start-up.
    static PrintProviders providers;
    return providers;
}

void InitPrintSelection(PrintSelection& selection) {
    // Dropped first, so that without a provider no earlier list stays behind.
    selection.groupColumns.reset();
    if (const auto& provider = PrintoutProviders().groupTable) selection.groupColumns = provider->NewColumns();
    ResetPrintSelection(selection);
}

void ResetPrintSelection(PrintSelection& selection) {
    selection.printouts.fill(false);
    selection.currentPrintout = -1;
    selection.worksheetIds.clear();
    selection.attachmentIds.clear();
    selection.internalNotes = false;
    selection.companyAllRows = false;
    selection.companyKind = kPrintKindBoth;
    selection.companyIds.clear();
    selection.companyLandscape = true;
    selection.groupAllRows = false;
    selection.groupKind = kPrintKindBoth;
    selection.groupColumnsKept = false;
    selection.groupLandscape = true;
    selection.columnsPerPage = -1;
    selection.annualReport.reset();
    selection.infoCompanyIds.clear();
    // The same -1 that marks "<Alla>" in the trace filters.
    selection.traceCompany = static_cast<uint32_t>(-1);
    selection.traceColumn.Empty();
    selection.traceRow.Empty();
    selection.traceCompanyText.Empty();
    selection.traceAllRows = false;
    selection.linkCompanyIds.clear();
    selection.detailsWithAdjustments = true;
    selection.detailsAllRows = false;
    selection.detailsPreviousYear = false;
    selection.specCompanyIds.clear();
    selection.specAllRows = false;
    selection.allPages = true;
    selection.fromPage = 0;
    selection.toPage = 0;
    selection.copies = 1;
}

int CountSelectedPrintouts(const PrintSelection& selection) {
    return static_cast<int>(std::count(selection.printouts.begin(), selection.printouts.end(), true));
}

const char* PrintoutTitle(int printout) {
    return printout >= 0 && printout < kPrintoutCount ? kPrintoutTitles[printout] : "";
}

CString PrintSelectionJobName(const PrintSelection& selection) {
    CString printout;
    // With flag 4 alone the name is "Huvudbok"; with none or several ticked it stays empty and
    // PrintJobName gets an empty text.
    if (CountSelectedPrintouts(selection) == 1)
        for (int i = 0; i < kPrintoutCount; ++i)
            if (selection.printouts[static_cast<size_t>(i)]) printout = PrintoutTitle(i);
    return PrintJobName(printout);
}
