// A printer as the print engine names it: which printer (the names block)
// and how it is set up (the mode block). A page and a data source may carry
// their own printer; none means the application's default printer.
#pragma once

#include <memory>

#include "platform/CString.h"

struct CPrinterNames {
    CString driver;
    CString device;
    CString output;
    bool isDefault = false;

    friend bool operator==(const CPrinterNames&, const CPrinterNames&) = default;
};

struct CPrinterMode {
    CString deviceName;
    int orientation = 1;  // 1 portrait, 2 landscape
    int paperSize = 9;    // A4
    int paperLength = 0;  // 0.1 mm; 0 = by the paper size
    int paperWidth = 0;
    int scale = 100;
    int copies = 1;
    int printQuality = 0;
    int color = 1;
    int duplex = 1;  // 1 simplex, 2 and 3 two-sided
    int yResolution = 0;
    int collate = 0;
    CString formName;

    friend bool operator==(const CPrinterMode&, const CPrinterMode&) = default;
};

using PrinterNamesHandle = std::shared_ptr<const CPrinterNames>;
using PrinterModeHandle = std::shared_ptr<const CPrinterMode>;

// Two printers are the same when each of their blocks is the same handle or
// both are present with equal contents; a block missing on one side only
// makes them different.
inline bool IsSamePrinter(const PrinterNamesHandle& namesA, const PrinterModeHandle& modeA,
                          const PrinterNamesHandle& namesB, const PrinterModeHandle& modeB) {
    const bool namesSame = namesA == namesB || (namesA && namesB && *namesA == *namesB);
    const bool modeSame = modeA == modeB || (modeA && modeB && *modeA == *modeB);
    return namesSame && modeSame;
}
