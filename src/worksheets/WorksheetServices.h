// What the consolidation worksheets give the rest of the program at start:
// the program's main() calls InstallWorksheets() before the application
// builds its group, as it calls InstallSetup().
#pragma once

// Registers the class of every worksheet type this library makes with the
// worksheet store (SetWorksheetClass), the voucher dialog with the vouchers
// (SetVerifDialogFactory) and the worksheet commands with the shell
// (SetWorksheetCommands).
void InstallWorksheets();
