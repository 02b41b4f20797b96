// The report-print settings as the application object reads and writes
// them with its settings (the record itself is the model's,
// model/services/ReportPrintSettings.h), and their hand-over to the print
// engine.
#pragma once

#include "model/services/ReportPrintSettings.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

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
