#include "annualreport/format/DefaultPrinterNames.h"

#include "printroad/job/PrinterSystem.h"

void GetDefaultPrinterNames(CString& driver, CString& device, CString& port) {
    // Without a default printer the names stay as the caller had them.
    (void)GetPrinterNames(driver, device, port);
}
