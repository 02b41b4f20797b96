// What one run of the print centre prints: the thirteen printouts ticked
// and the options of their pages. The caller of the print centre owns it;
// the print-centre dialog and its pages write it and the job builder reads
// it. The group table's column list and the annual report's documents are
// objects of their providers, held here for the run.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CString.h"

class CGroupTableColumns;
class CAnnualReportChoice;

// The printouts by their index in the record's flags.
enum PrintoutIndex : int {
    kPrintCompanyTables = 0,
    kPrintGroupTable = 1,
    kPrintGroupStructure = 2,
    kPrintWorksheets = 3,
    kPrintLedger = 4,
    kPrintAnnualReport = 5,
    kPrintCompanyDetails = 6,
    kPrintTrace = 7,
    kPrintCurrencyTable = 8,
    kPrintLinkingTables = 9,
    kPrintReportDetails = 10,
    kPrintAccountSpec = 11,
    kPrintClosingCheck = 12,
    kPrintoutCount = 13,
};

// The kinds of the company and group tables.
enum PrintTableKind : uint32_t { kPrintKindRR = 0, kPrintKindBR = 1, kPrintKindBoth = 2 };

struct PrintSelection {
    PrintSelection();
    ~PrintSelection();
    PrintSelection(const PrintSelection&) = delete;
    PrintSelection& operator=(const PrintSelection&) = delete;

    std::array<bool, kPrintoutCount> printouts{};
    // The printout whose page the print centre showed last; -1 for none
    // (the last ticked entry is shown then).
    int32_t currentPrintout = -1;
    std::vector<uint32_t> worksheetIds;
    // -1 stands for none.
    std::vector<uint32_t> attachmentIds;
    bool internalNotes = false;

    bool companyAllRows = false;
    uint32_t companyKind = kPrintKindBoth;
    std::vector<uint32_t> companyIds;
    bool companyLandscape = true;

    bool groupAllRows = false;
    uint32_t groupKind = kPrintKindBoth;
    // The group table's columns in print mode; none without the table's
    // provider.
    std::unique_ptr<CGroupTableColumns> groupColumns;
    // The column ticks came with a kept choice: the page shows them, not
    // the standard columns.
    bool groupColumnsKept = false;
    bool groupLandscape = true;
    // 2 to 10 once its page has set it.
    int32_t columnsPerPage = -1;

    // The annual report's documents; none without its provider.
    std::unique_ptr<CAnnualReportChoice> annualReport;

    std::vector<uint32_t> infoCompanyIds;

    uint32_t traceCompany = static_cast<uint32_t>(-1);
    CString traceColumn;
    CString traceRow;
    CString traceCompanyText;
    bool traceAllRows = false;

    std::vector<uint32_t> linkCompanyIds;

    bool detailsWithAdjustments = true;
    bool detailsAllRows = false;
    bool detailsPreviousYear = false;

    std::vector<uint32_t> specCompanyIds;
    bool specAllRows = false;

    bool allPages = true;
    int32_t fromPage = 0;
    int32_t toPage = 0;
    uint32_t copies = 1;
};

// Builds the record's parts (the group table's column list when its
// provider is installed) and sets the defaults.
void InitPrintSelection(PrintSelection& selection);
// The defaults, which the pages show when nothing else was chosen: nothing
// ticked, empty lists, the tables as RR and BR in landscape with the used
// rows, the standard columns and 8 of them per page, the details of the
// current year with adjustments, all pages, one copy; the annual report's
// choice emptied.
void ResetPrintSelection(PrintSelection& selection);
// How many of the thirteen printouts are ticked.
int CountSelectedPrintouts(const PrintSelection& selection);

// The printout's name in the print centre's list ("Samtraktablå"); empty
// for an index out of range.
const char* PrintoutTitle(int printout);
// What a job of the record prints, as its PDF file is named: the one
// ticked printout's name, "Utskrift" for several, and the open group's
// name (PrintJobName).
CString PrintSelectionJobName(const PrintSelection& selection);
