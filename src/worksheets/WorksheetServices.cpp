#include "worksheets/WorksheetServices.h"

#include "model/documents/DocTempl.h"
#include "worksheets/general/BilGenTempl.h"

void InstallWorksheets() {
    (void)SetWorksheetClass(CDocTempl::kTypBilGen,
                            [](bool loading) { return std::make_unique<CBilGenTempl>(loading); });
}
