// The report-print settings: the face and size of the report tables' font,
// the page margins, the checks the program runs around printing, locking
// and changing, and the annual report's print switches. The application
// object reads and writes them with its settings (shell/app); the printing
// code of every library reads them here.
#pragma once

#include "platform/CString.h"
#include "platform/Geometry.h"

struct ReportPrintSettings {
    static constexpr int kMaxTableFontLength = 31;
    static constexpr int kDefaultBodySize = 10;
    static constexpr CRect kDefaultMargins{30, 25, 20, 25};

    CString tableFont = "Times New Roman";   // "TableFont"
    int bodySize = kDefaultBodySize;         // "BodySize", points
    CRect margins = kDefaultMargins;         // "Margins", millimetres
    bool checkBeforePrint = true;            // "CheckBeforePrint"
    bool checkBeforeLockExport = true;       // "CheckBeforeLockExport"
    bool askBeforeStartModify = true;        // "AskBeforeStartModify"
    int rtfTable = 1;                        // "RTFTable": 0 or 1
    // The annual report's statements take the heading settings' bold and
    // italic: 1 once the settings have been read.
    int formattingSwitch = 0;
    // The body font of the amount-column headings is italic.
    int italicAmountHeadings = 1;
};

// The one record of the process.
ReportPrintSettings& ReportSettings();
