// The base-data commands in the main window offscreen: 33002 through the
// group details dialog renames the open group's folder, and the annual
// report's commands are greyed or answer with the message until the annual
// report is there.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>

#include "GuiTestApp.h"
#include "model/dialogs/GroupDetailsRules.h"
#include "model/dialogs/SamtrakUppg.h"
#include "model/services/KHAppData.h"
#include "setup/SetupTestSupport.h"
#include "setup/startguide/BaseDataCommands.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "shell/OpenTestSupport.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/text/QtText.h"

namespace {

class BaseDataFrameTest : public shelltest::GroupFrameTest {
protected:
    BaseDataFrameTest() { EnsureGuiApp(); }
    void TearDown() override {
        Group().Unlock();
        SetupDialogs().runAnnualReportBaseData = nullptr;
        GroupFrameTest::TearDown();
    }
    bool CommandEnabled(int id) {
        QAction probe;
        CActionCmdUI ui(id, &probe);
        frame->UpdateCommandUI(ui, true);
        return probe.isEnabled();
    }
    setuptest::SetupInstalled installed;
};

TEST_F(BaseDataFrameTest, TheDetailsDialogRenamesTheOpenGroup) {
    ASSERT_TRUE(frame->OpenGroup(WriteGroup("Koncern 2024")));
    GroupKHAppData().m_dataFolder = groups.Cp1252();
    Group().m_ModerPeriodStart.SetText("2024-01-01");
    Group().m_ModerRakSlut.SetText("2024-12-31");
    AddGroupSetupHandlers(*frame);
    EXPECT_TRUE(CommandEnabled(ID_GROUP_BASE_DATA));
    EXPECT_TRUE(CommandEnabled(ID_AR_DETAILS));
    // The annual report's base data wait for the annual report.
    EXPECT_FALSE(CommandEnabled(ID_AR_BASE_DATA));

    bool shown = false;
    RunOnModal<CSamtrakUppg>([&](CSamtrakUppg& dialog) {
        shown = true;
        EXPECT_EQ(dialog.GetItemText(IDC_UPPG_NAMN), "Koncern 2024");
        EXPECT_EQ(dialog.GetItemText(IDC_UPPG_RAKSTART), "2024-01-01");
        auto* name = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_UPPG_NAMN));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("Koncern 2024 slutlig"));
        shelltest::ClickButton(dialog, IDC_DLG_OK);
    });
    EXPECT_TRUE(frame->SendCommand(ID_GROUP_BASE_DATA));
    ASSERT_TRUE(shown);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    EXPECT_EQ(CString(Group().m_strNamn), "Koncern 2024 slutlig");
    EXPECT_EQ(ShellServices().groupFolder, groups.Cp1252() + "Koncern 2024 slutlig/");
    EXPECT_TRUE(groups.Exists("Koncern 2024 slutlig/bin/SamkData.bin"));
    EXPECT_FALSE(groups.Exists("Koncern 2024"));
    EXPECT_TRUE(Group().IsLockHeld());
    EXPECT_TRUE(Group().IsModified());
    EXPECT_TRUE(frame->windowTitle().contains(QStringLiteral("Koncern 2024 slutlig")));

    // Installed, the annual report's base data are live.
    SetupDialogs().runAnnualReportBaseData = [](ArBaseDataChoice&, CKHAppData&) { return IDCANCEL; };
    AddGroupSetupHandlers(*frame);
    EXPECT_TRUE(CommandEnabled(ID_AR_BASE_DATA));

    // Without an annual report its details answer with the message.
    EXPECT_TRUE(frame->SendCommand(ID_AR_DETAILS));
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "'Uppgifter ÅR' kan tas upp först när årsredovisningen är skapad");
}

}  // namespace
