// The frame's backup and restore commands on a real main frame: installed
// by the links' start-up, stopped by a refusing worksheet, the restore's
// three-button question.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMdiArea>
#include <QPointer>

#include <filesystem>

#include "GroupBackupSupport.h"
#include "links/LinksServices.h"
#include "links/groupbackup/BackupDlg.h"
#include "links/groupbackup/GroupBackupCommands.h"
#include "shell/GroupFrameSupport.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/PrintEntry.h"
#include "shell/dialogs/WelcomeDlg.h"
#include "shell/views/ActiveDlgView.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/controls/PList.h"

namespace groupbackuptest {
namespace {

// A window of the frame that names its class: the info-line window or any
// other.
class NamedChildWindow : public QWidget, public CFrameChild {
public:
    // The name is copied into m_class, and GetWindowClassName returns it, so a plain QWidget can
    // stand in for the info-line window wherever windows are told apart by class name.
    explicit NamedChildWindow(const char* className) : m_class(className) {}
    CString GetWindowClassName() const override { return m_class; }

private:
    CString m_class;
};

class GroupBackupCommands : public shelltest::GroupFrameTest {
protected:
    void SetUp() override {
        GroupFrameTest::SetUp();
        // FrameTools is global state, so it is reset before InstallLinks adds its hooks; otherwise
        // hooks from an earlier test would run too. The base SetUp has already made the frame,
        // which is why the frameCreated hooks are called by hand afterwards.
        FrameTools() = FrameToolsState();
        InstallLinks();
        for (const auto& hook : FrameTools().frameCreated) hook();
    }
    // Compared in full with the box text. The two literals are joined without a gap, so the space
    // at the end of the first one is part of the question.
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
    // The answer is queued first because the question is put while SendCommand runs. Answers count
    // the buttons from 1, so 3 is "Avbryt", the same result as Escape gives.
    messages.QueueAnswer(3);
    // True means that a handler took the command; it is true here even though the user cancels.
    ASSERT_TRUE(frame->SendCommand(ID_RESTORE_BACKUP));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, kQuestion);
    EXPECT_EQ(messages.boxes[0].captions, "Alla företag/bokslut;Välja bokslut;Avbryt");
    EXPECT_EQ(messages.boxes[0].defaultButton, 1);
    EXPECT_EQ(messages.boxes[0].escapeResult, 3);
    EXPECT_TRUE(ui.fileCalls.empty());
}

TEST_F(GroupBackupCommands, EitherRestoreChoiceOpensTheArchiveDialog) {
    // Both choices lead to the same file dialog. Each pass gets a fresh ui, so fileCalls starts at
    // zero, while messages belongs to the fixture and has to be cleared by hand.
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
    // The view is asked before anything else happens: a refusal leaves no question box and no file
    // dialog, and asked ends at 2, one for each command.
    view.mayLeave = false;
    SetActiveDlgView(&view);
    ScriptedBackupUi ui;
    ASSERT_TRUE(frame->SendCommand(ID_RESTORE_BACKUP));
    ASSERT_TRUE(frame->SendCommand(ID_BACKUP));
    // The active view is a pointer to a local object, so it is withdrawn before that object goes
    // out of scope.
    SetActiveDlgView(nullptr);
    EXPECT_EQ(view.asked, 2);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(ui.fileCalls.empty());
}

// The welcome dialog's "&Återställ säkerhetskopia ..." (1854) is offered
// once the restore has its handler, and runs it.
TEST_F(GroupBackupCommands, TheWelcomeDialogsRestoreRunsTheRestoreCommand) {
    ShellServices().signature = "AB";
    // Queued before the welcome dialog opens, because the click inside it runs the restore command
    // and its question at once.
    messages.QueueAnswer(3);
    bool enabled = false;
    auto watch = WatchModal<CWelcomeDlg>([&enabled](CWelcomeDlg& shown) {
        auto* restore = qobject_cast<QAbstractButton*>(shown.GetDlgItem(IDC_WELCOME_RESTORE));
        ASSERT_NE(restore, nullptr);
        // Read before the click, since the click may already close the dialog.
        enabled = restore->isEnabled();
        restore->click();
        // Without the handler the dialog would stay: end it.
        if (shown.isVisible()) shown.EndDialog(IDCANCEL);
    });
    frame->OnWelcome();
    EXPECT_TRUE(enabled);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, kQuestion);
}

// A standalone backup opens the closing that was open before it again; with
// none open, none is opened.
TEST_F(GroupBackupCommands, AStandaloneBackupOpensTheClosingThatWasOpenAgain) {
    ShellServices().standalone = true;
    const std::filesystem::path data = groups.Path() / "data";
    const CString closing = WriteGroup("data/5560000001/Bokslut 2024");
    WriteFile(data / "5560000001" / "BOLAG.BIN", FormatBolagRecord("BOLAG", "Alfa AB").str());
    app->m_khStart.m_dataFolder = Folder(data);
    // The pass with nothing open has to come first: the second pass opens the closing and ends
    // with it open.
    for (bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore);
        if (openBefore) {
            ASSERT_TRUE(frame->OpenGroup(closing, false));
        }
        // Set in both passes, so a remembered last closing alone is shown not to make the backup
        // open one.
        frame->SetLastOpenedClosing("5560000001", "Bokslut 2024");
        // Each pass has its own folder, "utan" or "med", so the archive found afterwards was
        // written by that pass.
        const std::filesystem::path archive = groups.Path() / (openBefore ? "med" : "utan") / "Arkiv.PBU";
        std::filesystem::create_directories(archive.parent_path());
        ScriptedBackupUi ui;
        ui.files.push_back(P(archive));
        // Registered before the command, which does not return until the dialog is closed. The
        // only company is already selected, so OnOK is enough.
        WhenModalShown<CBackupDlg>([](CBackupDlg& dialog) {
            ASSERT_EQ(dialog.GetList().GetListModel().GetSelCount(), 1);
            dialog.OnOK();
        });
        ASSERT_TRUE(frame->SendCommand(ID_BACKUP));
        EXPECT_TRUE(std::filesystem::exists(archive));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Säkerhetskopieringen är klar."});
        EXPECT_EQ(app->IsGroupOpen(), openBefore);
        EXPECT_EQ(ShellServices().groupFolder, openBefore ? closing : CString());
        messages.boxes.clear();
    }
}

// The info-line window stays open through both commands: with a refusing
// worksheet nothing closes; otherwise the other windows close and it stays.
TEST_F(GroupBackupCommands, TheInfoLineWindowStaysOpen) {
    struct InfoLineCase {
        const char* name;
        int command;
        bool worksheetRefuses;
        std::vector<int> answers;
    };
    const InfoLineCase cases[] = {
        {"backup, refused", ID_BACKUP, true, {}},
        {"restore, refused", ID_RESTORE_BACKUP, true, {}},
        // The file dialog is cancelled.
        {"backup", ID_BACKUP, false, {}},
        {"restore, Avbryt", ID_RESTORE_BACKUP, false, {3}},
    };
    ShellServices().standalone = false;
    for (const InfoLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A QPointer turns null when its widget is destroyed, so both windows can still be
        // examined after the command may have deleted them.
        QPointer<NamedChildWindow> infoLine = new NamedChildWindow("CKvistelMDI");
        QPointer<NamedChildWindow> other = new NamedChildWindow("CFTabMDI");
        frame->AddMDIChild(infoLine);
        frame->AddMDIChild(other);
        // Makes sure the lookup finds this window beforehand, so that the same check after the
        // command proves it stayed.
        ASSERT_EQ(FindKvistelWindow(), infoLine.data());
        shelltest::FakeLeaveView view;
        view.mayLeave = !c.worksheetRefuses;
        SetActiveDlgView(&view);
        ScriptedBackupUi ui;
        for (int answer : c.answers) messages.QueueAnswer(answer);
        ASSERT_TRUE(frame->SendCommand(c.command));
        SetActiveDlgView(nullptr);
        // No event loop runs here, so deletions posted by closing windows are delivered by hand
        // before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(view.asked, 1);
        EXPECT_EQ(FindKvistelWindow(), infoLine.data());
        EXPECT_EQ(!other.isNull() && other->isVisible(), c.worksheetRefuses);
        // Only the accepted backup reaches the file dialog. A refusal stops earlier, and the
        // restore ends at its question with answer 3.
        EXPECT_EQ(ui.fileCalls.size(), c.worksheetRefuses || c.command == ID_RESTORE_BACKUP ? 0u : 1u);
        // Removes the info-line window as well, so the next pass does not find the old one.
        frame->CloseAllMDIChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.boxes.clear();
    }
}

}  // namespace
}  // namespace groupbackuptest
