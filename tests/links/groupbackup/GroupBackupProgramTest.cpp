// Round trips on the program's own groups: groups saved by the program in
// either layout are backed up through the main frame (each opened and
// closed on the way), restored into an empty data folder of either layout,
// and open again with the same content and the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GroupBackupSupport.h"
#include "links/groupbackup/GroupBackupCommands.h"
#include "model/currency/Valuta.h"
#include "model/currency/ValutaData.h"
#include "shell/GroupFrameSupport.h"

namespace groupbackuptest {
namespace {

namespace fs = std::filesystem;

// The frame's host over temporary folders; every company is chosen.
class TempPlaceFrameHost : public CFrameGroupBackupHost {
public:
    using CFrameGroupBackupHost::CFrameGroupBackupHost;
    GroupBackupPlace place;
    GroupBackupPlace GetPlace() override { return place; }
    bool ChooseCompanies(bool backup, CString& selection) override {
        selection.Empty();
        return true;
    }
};

struct ProgramRoundTripCase {
    const char* name;
    bool fromCompanyFolders;
    bool toCompanyFolders;
};

class GroupBackupProgramRoundTrip : public shelltest::GroupFrameTest,
                                    public ::testing::WithParamInterface<ProgramRoundTripCase> {
protected:
    void SetUp() override {
        GroupFrameTest::SetUp();
        ShellServices().standalone = true;
    }
    // The folder holding company 5560000001's groups in a layout below root.
    static std::string GroupsOf(const std::string& root, bool companyFolders) {
        return companyFolders ? root + "/5560000001/" : root + "/5560000001/Samtrak/";
    }
    // Every file below the group's folder with its bytes, by relative path.
    std::map<std::string, std::string> Files(const std::string& relativeFolder) const {
        std::map<std::string, std::string> files;
        const fs::path folder = groups.Path() / relativeFolder;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), folder).string()] = TempFolder::ReadText(entry.path().string());
        return files;
    }
};

TEST_P(GroupBackupProgramRoundTrip, EveryGroupOpensAgainWithItsContentAndBytes) {
    const ProgramRoundTripCase& c = GetParam();
    const std::string source = GroupsOf("kalla", c.fromCompanyFolders);
    const std::string target = GroupsOf("mal", c.toCompanyFolders);
    // Two groups of the company saved by the program, one of them locked.
    (void)WriteGroup(CString(source) + "Bokslut 2023", true);
    (void)WriteGroup(CString(source) + "Bokslut 2024");
    TempPlaceFrameHost host(*frame);
    if (c.fromCompanyFolders) {
        WriteFile(groups.Path() / "kalla" / "5560000001" / "BOLAG.BIN", FormatBolagRecord("BOLAG", "Alfa AB").str());
        // A company without groups.
        WriteFile(groups.Path() / "kalla" / "5560000003" / "BOLAG.BIN", FormatBolagRecord("BOLAG", "Gamma AB").str());
        host.place = CompanyPlace(groups.Path() / "kalla");
    } else {
        host.place = ClientPlace(groups.Path() / "kalla");
    }
    // The groups' files as the program saved them.
    std::map<std::string, std::map<std::string, std::string>> saved;
    for (const char* name : {"Bokslut 2023", "Bokslut 2024"}) saved[name] = Files(source + name);
    const fs::path archive = groups.Path() / "arkiv" / "Arkiv.PBU";
    fs::create_directories(archive.parent_path());
    {
        ScriptedBackupUi ui;
        ui.files.push_back(P(archive));
        CBackup backup(CPBackup::kModeBackup, host);
        backup.Run(false);
    }
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Säkerhetskopieringen är klar."});
    // The groups were closed again after their copy.
    EXPECT_FALSE(app->IsGroupOpen());
    messages.boxes.clear();

    host.place = c.toCompanyFolders ? CompanyPlace(groups.Path() / "mal") : ClientPlace(groups.Path() / "mal");
    {
        ScriptedBackupUi ui;
        ui.files.push_back(P(archive));
        CBackup restore(CPBackup::kModeRestore, host);
        restore.Run(true);
        EXPECT_EQ(restore.GetRestoredCount(), 2);
    }
    ASSERT_EQ(BoxTexts(),
              std::vector<std::string>{"Återställningen av säkerhetskopian är klar. 2 bokslut har återställts."});

    for (const char* name : {"Bokslut 2023", "Bokslut 2024"}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(saved[name].empty());
        EXPECT_EQ(Files(target + name), saved[name]);
        const CString folder = groups.Cp1252() + CString(target) + name + "/";
        ASSERT_TRUE(frame->OpenGroup(folder, false));
        EXPECT_EQ(Group().m_strNamn, name);
        EXPECT_EQ(Group().m_RakStart.Format(), "2024-01-01");
        EXPECT_EQ(Group().m_RakSlut.Format(), "2024-12-31");
        EXPECT_EQ(Group().m_bLastBokslut != 0, std::string(name) == "Bokslut 2023");
        ASSERT_EQ(Group().GetValutaData().GetSize(), 1);
        EXPECT_EQ(Group().GetValutaData().GetAt(0)->m_strKod, "EUR");
        EXPECT_EQ(Group().GetValutaData().GetAt(0)->m_strNamn, "Euro");
        frame->GroupOps().ResetGroup();
    }
    EXPECT_TRUE(messages.boxes.size() == 1u) << ::testing::PrintToString(BoxTexts());
}

INSTANTIATE_TEST_SUITE_P(Layouts, GroupBackupProgramRoundTrip,
                         ::testing::Values(ProgramRoundTripCase{"CompanyToCompany", true, true},
                                           ProgramRoundTripCase{"ClientToClient", false, false},
                                           ProgramRoundTripCase{"CompanyToClient", true, false},
                                           ProgramRoundTripCase{"ClientToCompany", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace groupbackuptest
