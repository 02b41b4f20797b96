#include "worksheets/WorksheetServices.h"

#include "model/documents/DocTempl.h"
#include "worksheets/commands/VerifCommands.h"
#include "worksheets/general/BilGenTempl.h"
#include "worksheets/verif/VerifDlg.h"

void InstallWorksheets() {
    (void)SetWorksheetClass(CDocTempl::kTypBilGen,
                            [](bool loading) { return std::make_unique<CBilGenTempl>(loading); });
    InstallVerifDialog();
    InstallWorksheetCommands();
}
