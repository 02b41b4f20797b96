#include "worksheets/WorksheetServices.h"

#include "model/documents/DocTempl.h"
#include "shell/group/WorksheetCommands.h"
#include "worksheets/acquisition/AcquisitionCommand.h"
#include "worksheets/acquisition/BilForvarvTempl.h"
#include "worksheets/equityrec/BilAvstEKTempl.h"
#include "worksheets/general/BilGenTempl.h"

void InstallWorksheets() {
    (void)SetWorksheetClass(CDocTempl::kTypBilGen,
                            [](bool loading) { return std::make_unique<CBilGenTempl>(loading); });
    (void)SetWorksheetClass(CDocTempl::kTypBilForvarv, [](bool loading) { return std::make_unique<CBilForvarvTempl>(loading); });
    (void)SetAcquisitionAnalysisOpener([](int companyId) { (void)OpenAcquisitionAnalysisOf(companyId); });
    (void)SetWorksheetClass(CDocTempl::kTypBilAvstEK, [](bool loading) { return std::make_unique<CBilAvstEKTempl>(loading); });
}
