// State of the print engine that outlives one call: shared by the line
// printer, the page commands and the print job. There is one layout at a
// time, on the GUI thread.
#pragma once

#include <functional>
#include <optional>

#include "printroad/device/PrintDevice.h"
#include "printroad/print/Printer.h"
#include "platform/Geometry.h"

class CPrintData;

struct PrintEngineState {
    // Millimetre margins (left, top, right, bottom) supplied by the
    // application for portrait and landscape pages; none means 25 mm on
    // every side.
    const CRect* defaultMarginsPortrait = nullptr;
    const CRect* defaultMarginsLandscape = nullptr;

    // The last physical size and resolution a device reported, used when a
    // device answers 0.
    int cachedPhysicalWidth = 0;
    int cachedPhysicalHeight = 0;
    int cachedResolutionX = 0;
    int cachedResolutionY = 0;

    // Set by the print job: pages keep the printer's own orientation.
    bool keepDeviceOrientation = false;

    // The data source being laid out; asked for its printing offset.
    CPrintData* currentPrintData = nullptr;

    bool breakInProgress = false;
    bool breakGuard = false;
    // Set by the default title band: the NewLine that caused the page break
    // does not move further down.
    bool newlineAbsorbed = false;
    // The font a device had before the first font command replaced it.
    std::optional<PFont> replacedFont;

    int publishedPageWidth = 0;
    int publishedPageHeight = 0;

    // Makes a nested layout of marked-up text return at once.
    bool markedTextGuard = false;

    // The application's default printer setup, for the two-sided test of
    // block pages; none when there is no default printer.
    std::function<PrinterModeHandle()> defaultPrinterMode;

    // The "NoOrientChange" setting as read at start-up: 1 pages keep the
    // printer's orientation, 2 they do not, any other value decides by the
    // printer's resolutions.
    short noOrientChange = 0;
    // Extra scale in percent of every printed page (the preview sets it
    // around its printing).
    int printPercentage = 100;
};

PrintEngineState& PrintEngine();

// Back to the state at program start (used between layouts in tests).
void ResetPrintEngine();

// The date and time at the right of the date line, from the program's
// clock: the date as YYYY-MM-DD, a blank and the time as HH.MM.
CString FormatDateLineStamp();
