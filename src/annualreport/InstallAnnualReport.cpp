#include "annualreport/InstallAnnualReport.h"

#include "annualreport/format/MatrixFields.h"

void InstallAnnualReport() { InstallMatrixFieldValues(); }
