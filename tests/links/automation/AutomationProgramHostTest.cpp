// The automation object over the program's own host while the user works
// in its window with a group open: a call for another group is refused and
// leaves the window's group, mode, caller and data root as they were; the
// open group is exported as it stands and stays open.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "links/automation/AutomationApplication.h"
#include "links/automation/AutomationHost.h"
#include "links/automation/AutomationProgramHost.h"
#include "model/services/ShellServices.h"
#include "shell/GroupFrameSupport.h"
#include "shell/app/AutomationHooks.h"
#include "shell/app/SamtrakApp.h"

namespace {

class AutomationProgramHostTest : public shelltest::GroupFrameTest {
protected:
    void SetUp() override {
        GroupFrameTest::SetUp();
        std::filesystem::create_directories(home.Native("run"));
        ::chmod(home.Native("run").c_str(), 0700);
        kept = AutomationHooks();
        InstallAutomation();
        ASSERT_TRUE(AutomationHooks().start);
        // No session bus in the tests: the object is not served, the
        // program's host is installed all the same.
        (void)AutomationHooks().start(false);
        host = GetAutomationHost();
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override {
        if (AutomationHooks().stop) AutomationHooks().stop();
        AutomationHooks() = kept;
        GroupFrameTest::TearDown();
    }
    static CString Request(const CString& attributes) {
        return "<XELDSamtrakCOM><Info " + attributes + "></Info></XELDSamtrakCOM>";
    }

    shelltest::ScopedEnv runtime{"XDG_RUNTIME_DIR", home.Native("run")};
    AutomationHooksState kept;
    CAutomationHost* host = nullptr;
};

}  // namespace

TEST_F(AutomationProgramHostTest, ACallForAnotherGroupLeavesTheUsersWindowAsItWas) {
    const CString shown = WriteGroup("Koncern A");
    const CString other = WriteGroup("Koncern B");
    ASSERT_TRUE(frame->OpenGroup(shown));
    ShellServices().standalone = true;
    app->m_khData.m_dataFolder.Set("/fönstrets/data/");
    const auto otherBefore = Snapshot("Koncern B");
    ASSERT_FALSE(host->IsSilent());
    EXPECT_EQ(host->ShownGroupFolder(), shown);

    CAutomationApplication object(*host);
    const CString refused = object.DoSamtrakExport(Request("Path='" + other + "' Export='SMK' KundNr='K-1'"));
    EXPECT_GE(refused.Find("<Info Path='' Status='FEL' ErrorText='Kan inte komma åt Samtraksdata."), 0)
        << refused.c_str();
    // The window's group, mode, caller and data root are the user's still;
    // the other group was not touched, not even locked.
    EXPECT_TRUE(app->IsGroupOpen());
    EXPECT_EQ(ShellServices().groupFolder, shown);
    EXPECT_TRUE(ShellServices().standalone);
    EXPECT_EQ(CString(app->m_khData.m_dataFolder), "/fönstrets/data/");
    EXPECT_EQ(app->m_khData.m_client, "");
    EXPECT_EQ(Snapshot("Koncern B"), otherBefore);

    // The open group itself is exported as it stands and stays open.
    const CString exported = object.DoSamtrakExport(Request("Path='" + shown + "' Export='SMK'"));
    EXPECT_GE(exported.Find("XELDSamtrakComTemp0/XVCOMSMKExport.smk' Status='OK'"), 0) << exported.c_str();
    EXPECT_TRUE(std::filesystem::is_regular_file(home.Native("run/XELDSamtrakComTemp0/XVCOMSMKExport.smk")));
    EXPECT_TRUE(app->IsGroupOpen());
    EXPECT_EQ(ShellServices().groupFolder, shown);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// A template export another program asks for is answered in the reply: the
// user working in the window sees no box of it.
TEST_F(AutomationProgramHostTest, ATemplateExportShowsTheUserNoBox) {
    const CString shown = WriteGroup("Koncern A");
    ASSERT_TRUE(frame->OpenGroup(shown));
    ASSERT_FALSE(host->IsSilent());
    messages.boxes.clear();
    CAutomationApplication object(*host);
    const CString exported = object.DoSamtrakExport(Request("Path='" + shown + "' Export='TAB'"));
    EXPECT_GE(exported.Find("XELDSamtrakComTemp0/COMTABExport.usr' Status='OK' ErrorText=''"), 0) << exported.c_str();
    EXPECT_TRUE(std::filesystem::is_regular_file(home.Native("run/XELDSamtrakComTemp0/COMTABExport.usr")));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    EXPECT_TRUE(app->IsGroupOpen());
}
