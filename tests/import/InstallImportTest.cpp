// What the program's start-up installs for the import: the mapping-table
// component in the registry, the companies' annual-report references and
// the sub-group import's reach into the import.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "import/InstallImport.h"
#include "import/arimport/ImportBokslutDlg.h"
#include "model/company/Bolag.h"
#include "model/services/BalanceServices.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/MappingComponent.h"
#include "model/services/ShellServices.h"
#include "shell/groupio/GroupIoServices.h"
#include "shell/groupio/SubGroupFile.h"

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

namespace {

// The shell's sub-group import reaches the import's header reader: the head
// of a file the sub-group file's writer made, and the date of its name.
TEST(InstallImportTest, SubGroupHeadOfTheWritersFile) {
    GroupIoServices() = GroupIoServicesState();
    InstallSubGroupImport();
    ASSERT_TRUE(GroupIoServices().readSubGroupHead);
    EXPECT_TRUE(ShellServices().importSubGroupValues);
    EXPECT_TRUE(ShellServices().checkImportFileCompany);
    TempFolder folder;
    CSamtrakData group;
    group.m_RakStart.SetDate(2013, 1, 1);
    group.m_RakSlut.SetDate(2013, 12, 31);
    group.m_PeriodSlut.SetDate(2013, 8, 31);
    CKHAppData launch;
    launch.m_orgNo = "556677-8899";
    const CString path = folder.Cp1252() + "XV 556677-8899 20130831.smk";
    ASSERT_TRUE(WriteSubGroupFile(path, launch, group));
    SubGroupFileHead head;
    ASSERT_TRUE(GroupIoServices().readSubGroupHead(path, head));
    EXPECT_EQ(head.orgNr, "556677-8899");
    EXPECT_EQ(head.start.Format(2, '-'), "2013-01-01");
    EXPECT_EQ(head.end.Format(2, '-'), "2013-12-31");
    EXPECT_EQ(head.scopeDate.Format(2, '-'), "2013-08-31");
    EXPECT_TRUE(head.nameDate.IsSet());
    GroupIoServices() = GroupIoServicesState();
    ShellServices().importSubGroupValues = {};
    ShellServices().checkImportFileCompany = {};
    (void)SetSubGroupArImport({});
}

}  // namespace
