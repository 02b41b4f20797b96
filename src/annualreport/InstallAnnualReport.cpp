#include "annualreport/InstallAnnualReport.h"

void InstallAnnualReport() {}
