// What the program's main() installs for the import subsystem, beside
// InstallSetup: the program's own mapping-table component in the component
// registry, the companies' annual-report references (the record the
// import fills and the annual report reads) and the value dictionaries of
// the annual-report data matrix (companies and the group's two), the
// frame's command 33218 (the balance import of a group company) and the
// start guide's fetch of a template from another installation, the
// shell's sub-group import with the import's dialogs and header reader, and
// the print centre's linking-table printout.
//
// Inline, so that the component's library is linked only where this is
// called: by the program and by the tests that want the real component. The
// import library itself never links it and reaches it only through the
// registry.
#pragma once

#include "import/dialogs/OpenSiblingCOM.h"
#include "import/dialogs/SubGroupImportHooks.h"
#include "import/mapping/KopplaKontoData.h"
#include "mappingcomponent/KopplingsKomponent.h"
#include "import/review/ImportSaldoSamtrakDlg.h"
#include "model/company/ArRef.h"
#include "model/company/MatrixIDDictionary.h"

inline void InstallImport() {
    RegisterMappingComponent();
    InstallArRefRecords();
    InstallMatrixValueRecords();
    InstallImportCommands();
    InstallTemplateFetch();
    InstallSubGroupImport();
    InstallLinkingTablePrintouts();
}
