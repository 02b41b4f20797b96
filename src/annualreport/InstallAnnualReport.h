// What the annual-report document gives the rest of the program at start:
// the program's main() calls InstallAnnualReport() after
// InstallWorksheets(), before the application builds its group.
#pragma once

// Registers what this library puts behind the interfaces of the libraries
// below it. The document tree, its visitors and note definitions need no
// registration; the pieces that do (the report controller, the note
// numbers of the statements' printout) add theirs here.
void InstallAnnualReport();
