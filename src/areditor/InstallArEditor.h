// What the annual-report editor gives the rest of the program at start:
// the program's main() calls InstallArEditor() after InstallAnnualReport().
#pragma once

// Registers what the editor puts behind the hooks of the libraries below
// it (the annual-report window's dialog maker, the commands greyed until
// the editor's dialogs exist). Each piece of the editor adds its
// registrations here.
void InstallArEditor();
