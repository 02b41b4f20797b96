/*
 * Connects the worksheet classes to the rest of the program by handing over functions that make
 * them, so that the receiving code needs only a type number and not the class. Nothing is built
 * here: a worksheet comes into being when its function is called. The dialog, the commands and the
 * trace printouts are installed last by functions of their own.
 */
#include "worksheets/WorksheetServices.h"

#include "model/documents/DocTempl.h"
#include "model/services/CompanyRecords.h"
#include "shell/group/WorksheetCommands.h"
#include "worksheets/acquisition/AcquisitionCommand.h"
#include "worksheets/acquisition/BilForvarvTempl.h"
#include "worksheets/commands/VerifCommands.h"
#include "worksheets/elimdb/BilDBTempl.h"
#include "worksheets/equityrec/BilAvstEKTempl.h"
#include "worksheets/frek/BilBerFrEKTempl.h"
#include "worksheets/frek/BolagFrEKData.h"
#include "worksheets/general/BilGenTempl.h"
#include "worksheets/intragroup/BilIntMellHavTmpl.h"
#include "worksheets/salesub/BilDbSamkmTempl.h"
#include "worksheets/trace/TracePrint.h"
#include "worksheets/verif/VerifDlg.h"

// The functions capture nothing, so they stay usable after this returns. Each type number must
// keep its class: OpenAcquisitionAnalysisOf, for one, casts what it gets for kTypBilForvarv to
// CBilForvarvTempl and gives up when the cast fails.
void InstallWorksheets() {
    (void)SetWorksheetClass(CDocTempl::kTypBilGen,
                            [](bool loading) { return std::make_unique<CBilGenTempl>(loading); });
    (void)SetWorksheetClass(CDocTempl::kTypBilIntMellHav,
                            [](bool loading) { return std::make_unique<CBilIntMellHavTmpl>(loading); });
    (void)SetWorksheetClass(CDocTempl::kTypBilDB, [](bool loading) { return std::make_unique<CBilDBTempl>(loading); });
    (void)SetWorksheetClass(CDocTempl::kTypBilBerFrEK,
                            [](bool loading) { return std::make_unique<CBilBerFrEKTempl>(loading); });
    (void)SetBolagDelPostFactory(CBolagDelPost::kFrEKData, [] { return std::make_unique<CBolagFrEKData>(); });
    (void)SetWorksheetClass(CDocTempl::kTypBilForvarv, [](bool loading) { return std::make_unique<CBilForvarvTempl>(loading); });
    (void)SetAcquisitionAnalysisOpener([](int companyId) { (void)OpenAcquisitionAnalysisOf(companyId); });
    (void)SetWorksheetClass(CDocTempl::kTypBilAvstEK, [](bool loading) { return std::make_unique<CBilAvstEKTempl>(loading); });
    (void)SetWorksheetClass(CDocTempl::kTypBilDbSamkm, [](bool loading) { return std::make_unique<CBilDbSamkmTempl>(loading); });
    InstallVerifDialog();
    InstallWorksheetCommands();
    InstallTracePrintouts();
}
