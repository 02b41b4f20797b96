/*
 * Turns stored report-print values into usable ones, with defaults in place of bad values, and
 * shares them with the print engine.
 */
#include "shell/app/ReportSettings.h"

#include <cstdio>

#include "foundation/format/StrUtil.h"
#include "gridprint/grid/TableFont.h"
#include "printroad/print/PrintEngine.h"

namespace {

constexpr int kMinBodySize = 6;
constexpr int kMaxBodySize = 32;
constexpr int kMinMargin = -50;
constexpr int kMaxMargin = 200;

bool IsMargin(int value) { return value >= kMinMargin && value <= kMaxMargin; }

}  // namespace

// A value out of range gives the default, not the nearest limit: 33 does not become 32.
int ReadBodySize(int value) {
    return value < kMinBodySize || value > kMaxBodySize ? ReportPrintSettings::kDefaultBodySize : value;
}

CRect ReadMargins(const CString& text) {
    int left = 0, top = 0, right = 0, bottom = 0;
    // One bad number rejects all four: "30,25,201,25" gives the default margins, as does a text
    // with only three numbers.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &left, &top, &right, &bottom) == 4 && IsMargin(left) &&
        IsMargin(top) && IsMargin(right) && IsMargin(bottom))
        return CRect(left, top, right, bottom);
    return ReportPrintSettings::kDefaultMargins;
}

CString FormatMargins(const CRect& margins) {
    return FormatString("%d,%d,%d,%d", margins.left, margins.top, margins.right, margins.bottom);
}

void ApplyReportSettingsToPrintEngine() {
    ReportPrintSettings& settings = ReportSettings();
    SetReportTableFont(settings.tableFont, settings.bodySize);
    // The engine keeps the address, so later edits of these margins reach it without another call.
    PrintEngine().defaultMarginsPortrait = &settings.margins;
    PrintEngine().defaultMarginsLandscape = &settings.margins;
}
