// What the program's start-up installs for the import: the mapping-table
// component in the registry and the companies' annual-report references.
#include <gtest/gtest.h>

#include "import/InstallImport.h"
#include "model/company/Bolag.h"
#include "model/services/BalanceServices.h"
#include "model/services/MappingComponent.h"

namespace {

TEST(InstallImportTest, TheComponentAndTheReferencesAreInstalled) {
    UnregisterComponent(kMappingComponentClassId);
    InstallImport();
    EXPECT_TRUE(IsComponentRegistered(kMappingComponentClassId));
    CBolag company;
    CArRefHanterare* refs = AsArRefHanterare(company.GetArRefHanterare());
    ASSERT_NE(refs, nullptr);
    refs->Add(std::make_unique<CArRef>("EKB4", "Rad", CNum0(1), CNum0(2), "Not"));
    EXPECT_EQ(GetArRefAtkomst().GetPoster(company.GetArRefHanterare()).size(), 1u);
    UninstallArRefRecords();
    UnregisterComponent(kMappingComponentClassId);
    EXPECT_EQ(AsArRefHanterare(CBolag().GetArRefHanterare()), nullptr);
}

}  // namespace
