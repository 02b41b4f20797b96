// The names of the application's default printer, for the print dialog of
// the annual report.
#pragma once

#include "platform/CString.h"

// The driver, device and port names of the application's default printer;
// with no default printer the three are left as they are.
void GetDefaultPrinterNames(CString& driver, CString& device, CString& port);
