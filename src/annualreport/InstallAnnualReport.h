// What the annual-report document gives the rest of the program at start:
// the program's main() calls InstallAnnualReport() before the application
// builds its group.
#pragma once

// Registers what this library puts behind the interfaces of the model (the
// group's report controller, the report's check of changed period
// keywords) and behind its own closing-check source. The libraries above
// reach the report themselves: the print centre's printout (the shell),
// the statements and the template printout's notes (the setup).
void InstallAnnualReport();
