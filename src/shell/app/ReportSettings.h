// The report-print settings: the face and size of the report tables' font,
// the page margins and the checks the program runs around printing, locking
// and changing. They live beside the application object, which reads and
// writes them with its settings; the printing code reads them here.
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

ReportPrintSettings& ReportSettings();

// The rules by which the settings are read.
// "BodySize": 6 to 32, anything else 10.
int ReadBodySize(int value);
// "Margins": four numbers "left,top,right,bottom", each from -50 to 200;
// anything else gives 30, 25, 20, 25.
CRect ReadMargins(const CString& text);
CString FormatMargins(const CRect& margins);

// Hands the table font to the print engine and makes the margins the
// default margins of its portrait and landscape pages.
void ApplyReportSettingsToPrintEngine();
