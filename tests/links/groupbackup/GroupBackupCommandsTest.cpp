// The frame's backup and restore commands on a real main frame: installed
// by the links' start-up, stopped by a refusing worksheet, the restore's
// three-button question.
#include <gtest/gtest.h>

#include "GroupBackupSupport.h"
#include "links/LinksServices.h"
#include "links/groupbackup/GroupBackupCommands.h"
#include "shell/GroupFrameSupport.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/views/ActiveDlgView.h"

namespace groupbackuptest {
namespace {

class GroupBackupCommands : public shelltest::GroupFrameTest {
protected:
    void SetUp() override {
        GroupFrameTest::SetUp();
        FrameTools() = FrameToolsState();
        InstallLinks();
        for (const auto& hook : FrameTools().frameCreated) hook();
    }
    static constexpr const char* kQuestion =
        "Ska alla företag/bokslut från säkerhetskopian återställas eller ska bokslut kunna väljas bort under "
        "uppackning?";
};

TEST_F(GroupBackupCommands, TheLinksStartUpGivesTheFrameBothCommands) {
    EXPECT_TRUE(frame->HasCommandHandler(ID_BACKUP));
    EXPECT_TRUE(frame->HasCommandHandler(ID_RESTORE_BACKUP));
}

TEST_F(GroupBackupCommands, CancelInTheRestoreQuestionDoesNothing) {
    ScriptedBackupUi ui;
    messages.QueueAnswer(3);
    ASSERT_TRUE(frame->SendCommand(ID_RESTORE_BACKUP));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, kQuestion);
    EXPECT_EQ(messages.boxes[0].captions, "Alla företag/bokslut;Välja bokslut;Avbryt");
    EXPECT_EQ(messages.boxes[0].defaultButton, 1);
    EXPECT_EQ(messages.boxes[0].escapeResult, 3);
    EXPECT_TRUE(ui.fileCalls.empty());
}

TEST_F(GroupBackupCommands, EitherRestoreChoiceOpensTheArchiveDialog) {
    for (int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        ScriptedBackupUi ui;
        messages.boxes.clear();
        messages.QueueAnswer(answer);
        ASSERT_TRUE(frame->SendCommand(ID_RESTORE_BACKUP));
        ASSERT_EQ(ui.fileCalls.size(), 1u);
        EXPECT_TRUE(ui.fileCalls[0].open);
        // The dialog starts in the last backup folder.
        EXPECT_EQ(ui.fileCalls[0].startFolder, frame->GetLastBackupPath());
    }
}

TEST_F(GroupBackupCommands, ARefusingWorksheetStopsBothCommands) {
    shelltest::FakeLeaveView view;
    view.mayLeave = false;
    SetActiveDlgView(&view);
    ScriptedBackupUi ui;
    ASSERT_TRUE(frame->SendCommand(ID_RESTORE_BACKUP));
    ASSERT_TRUE(frame->SendCommand(ID_BACKUP));
    SetActiveDlgView(nullptr);
    EXPECT_EQ(view.asked, 2);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(ui.fileCalls.empty());
}

}  // namespace
}  // namespace groupbackuptest
