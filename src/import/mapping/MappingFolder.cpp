/*
 * Answers where a company's mapping tables lie: a source set through SetMappingFolderSource is
 * asked first, otherwise the application object; without either the folder is empty.
 */
#include "import/mapping/MappingFolder.h"

#include <utility>

#include "foundation/env/AppSupport.h"
#include "shell/app/SamtrakApp.h"

namespace {

// Constructed at first use, so it works during static initialisation too.
MappingFolderSource& MappingFolderSourceSlot() {
    static MappingFolderSource source;
    return source;
}

}  // namespace

CString GetCompanyMappingTableFolder(const CBolag* company) {
    if (const MappingFolderSource& source = MappingFolderSourceSlot()) return source(company);
    const auto* app = dynamic_cast<const CSamtrakApp*>(GetAppSupport());
    return app ? app->GetMappingTableFolder(company) : CString();
}

MappingFolderSource SetMappingFolderSource(MappingFolderSource source) {
    return std::exchange(MappingFolderSourceSlot(), std::move(source));
}
