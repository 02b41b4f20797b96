// The frame's group operations as the folder operations see them, the open
// command in both start modes, the welcome command with its choices and the
// two delete commands.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>

#include <vector>

#include "shell/OpenTestSupport.h"
#include "shell/dialogs/DeleteDlg.h"
#include "shell/dialogs/OpenDlg.h"
#include "shell/dialogs/WelcomeDlg.h"
#include "shell/group/GroupFrameOps.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace shelltest;

// A command sent by a test comes back after its modal dialog has ended, so the helpers here are
// called from WatchModal callbacks and must leave the dialog ended even when an expectation fails.
class OpenCommandsTest : public OpenFrameTest {
protected:
    // Selects the list entry with the text.
    // Selects the list entry with the text; without one the dialog is
    // cancelled.
    static void SelectEntry(CPDialog& dialog, const char* text) {
        // A missing list counts as zero matches, so the size check below fails the test and list
        // is never dereferenced while null.
        QListWidget* list = DialogList(dialog, IDC_OPEN_LIST);
        const QList<QListWidgetItem*> found =
            list ? list->findItems(ToQString(text), Qt::MatchExactly) : QList<QListWidgetItem*>();
        EXPECT_EQ(found.size(), 1) << ListEntries(dialog, IDC_OPEN_LIST);
        // Exactly one match is required. With none, or with two entries of the same text, the
        // dialog is cancelled, so the modal loop ends and the test can go on to report.
        if (found.size() == 1)
            list->setCurrentItem(found.first());
        else
            dialog.EndDialog(IDCANCEL);
    }
    // Clicks a button that ends the dialog; one that stays is cancelled.
    static void ClickToEnd(CPDialog& dialog, int id) {
        ClickButton(dialog, id);
        if (!dialog.isVisible()) return;
        // ADD_FAILURE is not fatal, so the cancel after it still runs and the command that opened
        // the dialog can return.
        ADD_FAILURE() << "the dialog stayed open";
        dialog.EndDialog(IDCANCEL);
    }
    // Lets posted calls run.
    static void RunPosted() {
        // Several passes give a call that was posted by an earlier posted call the chance to run
        // too.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // Records the commands the frame runs instead of their handlers.
    void RecordCommands(std::initializer_list<int> ids) {
        // The id is captured by value because the loop variable is gone when the handler runs.
        for (int id : ids) frame->AddCommandHandler(id, [this, id] { ran.push_back(id); });
    }
    // A standalone start whose data-files folder is the groups' folder.
    void StartStandalone() {
        // Both the application's data-files folder and this start's data folder are set to Root(),
        // so company folders made by a test lie directly below them.
        ShellServices().standalone = true;
        app->SetDataFilesFolder(Root().c_str());
        app->m_khStart.m_dataFolder = Root();
    }

    // Command ids in the order they ran. The handlers stay registered, so a test with several
    // cases clears this between them.
    std::vector<int> ran;
};

// One group is taken through open, modify, save, forced close and reset. The steps build on each
// other: the forced close needs the unsaved change made just before it.
TEST_F(OpenCommandsTest, TheGroupOperationsAreTheFramesOwn) {
    const CString folder = WriteGroup("Koncern 2024");
    CGroupFrameOps& ops = frame->GroupOps();
    // Each call must give the same object, so a caller may fetch it again instead of keeping the
    // reference.
    EXPECT_EQ(&ops, &frame->GroupOps());
    EXPECT_FALSE(ops.IsGroupOpen());
    ASSERT_TRUE(ops.OpenGroup(folder, false, GroupReadOptions{}));
    EXPECT_TRUE(ops.IsGroupOpen());
    EXPECT_EQ(Group().m_strNamn, "Koncern 2024");
    // Opening through the operations leaves the tree hidden, while frame->OpenGroup ends with it
    // visible, as the refusing worksheet test for the open command expects.
    EXPECT_FALSE(frame->DocumentTreeBar()->isVisible());

    ops.SetGroupModified();
    EXPECT_EQ(Group().IsModified(), 1);
    EXPECT_TRUE(ops.SaveModified());
    EXPECT_EQ(Group().IsModified(), 0);

    // A forced close does not save.
    Group().m_bAutoNumrering = !Group().m_bAutoNumrering;
    ops.SetGroupModified();
    // The text is read after the change in memory but before the close. The flipped setting is
    // what makes a wrongly written file differ from it.
    const std::string stored = TempFolder::ReadText(DataFile("Koncern 2024"));
    EXPECT_TRUE(ops.CloseGroup(true));
    EXPECT_FALSE(ops.IsGroupOpen());
    EXPECT_EQ(TempFolder::ReadText(DataFile("Koncern 2024")), stored);

    // The reset leaves no group and the folder free.
    ASSERT_TRUE(ops.OpenGroup(folder, true, GroupReadOptions{}));
    ops.ResetGroup();
    EXPECT_FALSE(ops.IsGroupOpen());
    // A second data object can take the lock only if the reset released it. The folder to lock is
    // named through the shared services, so it is set before Lock and emptied afterwards.
    CSamtrakData other;
    ShellServices().groupFolder = folder;
    EXPECT_TRUE(other.Lock());
    other.Unlock();
    ShellServices().groupFolder.Empty();
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(OpenCommandsTest, TheGroupOperationsCloseTheChildrenUnlessOneRefuses) {
    class RefusingChild : public QWidget {
    public:
        bool mayClose = false;

    protected:
        void closeEvent(QCloseEvent* event) override {
            // Ignoring the event makes Qt keep the widget open. Left alone, a close event is
            // accepted, so setting mayClose is enough to let the child go.
            if (!mayClose) event->ignore();
        }
    };
    auto* child = new RefusingChild;
    frame->AddMDIChild(child);
    QCoreApplication::processEvents();
    CGroupFrameOps& ops = frame->GroupOps();
    // The refused close must report false and leave the child counted. The same call then succeeds
    // once the child agrees, which shows that a refusal leaves nothing half closed.
    EXPECT_FALSE(ops.CloseAllMDIChildren());
    EXPECT_EQ(frame->ChildCount(), 1);
    child->mayClose = true;
    EXPECT_TRUE(ops.CloseAllMDIChildren());
    EXPECT_EQ(frame->ChildCount(), 0);
}

// What must hold at the moment the dialog shows is read inside the watch callbacks, because after
// the command the first group has been replaced by the second.
TEST_F(OpenCommandsTest, OpeningSavesAModifiedGroupBeforeTheDialogShows) {
    struct ModeCase {
        const char* name;
        bool standalone;
    } cases[] = {{"client manager", false}, {"standalone", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In standalone mode a group lies in its company's folder, Root() + "556677-8899/Första".
        // Otherwise it lies directly in Root().
        const CString first = WriteGroup(c.standalone ? "556677-8899/Första" : "Första");
        (void)WriteGroup(c.standalone ? "556677-8899/Andra" : "Andra");
        MakeCompany("556677-8899", "Moder AB");
        if (c.standalone) {
            StartStandalone();
            app->m_khData.m_signature = "KL";
            // Just the company is remembered beforehand, with an empty closing, so the "Andra"
            // read back at the end must come from this open.
            frame->SetLastOpenedClosing("556677-8899", "");
        } else {
            ShellServices().standalone = false;
            app->m_khData.m_dataFolder = Root();
            app->m_khStart.m_name = "Kund AB";
        }
        ASSERT_TRUE(frame->OpenGroup(first));
        // The launch data came with the group.
        if (!c.standalone) app->m_khData.m_dataFolder = Root();
        // Opening the first group replaced the launch data, so the signature set before it has to
        // be set again.
        if (c.standalone) app->m_khData.m_signature = "KL";
        const CString firstName = c.standalone ? "556677-8899/Första" : "Första";
        const std::string stored = TempFolder::ReadText(DataFile(firstName));
        // The setting is flipped as well as the flag set, so that a save changes the file's text
        // and can be told from no save.
        Group().m_bAutoNumrering = !Group().m_bAutoNumrering;
        Group().SetModified(1);

        // The start value is the failing one: if no dialog appears, savedFirst stays false and the
        // test fails.
        bool savedFirst = false;
        bool treeShown = true;
        // Each mode shows its own dialog class, so both are watched and the one that appears does
        // the work.
        auto watchClient = WatchModal<COpenDlg>([&](COpenDlg& shown) {
            // A cleared flag alone would not prove a save, so the file's text must have changed
            // too.
            savedFirst = Group().IsModified() == 0 && TempFolder::ReadText(DataFile(firstName)) != stored;
            treeShown = frame->DocumentTreeBar()->isVisible();
            SelectEntry(shown, "Andra");
            ClickToEnd(shown, IDOK);
        });
        auto watchStandalone = WatchModal<CFOpenDlg>([&](CFOpenDlg& shown) {
            savedFirst = Group().IsModified() == 0 && TempFolder::ReadText(DataFile(firstName)) != stored;
            treeShown = frame->DocumentTreeBar()->isVisible();
            SelectEntry(shown, "Andra");
            ClickToEnd(shown, IDOK);
        });
        ASSERT_TRUE(frame->SendCommand(ID_OPEN_GROUP));
        EXPECT_TRUE(savedFirst);
        // Outside standalone the tree is hidden while the dialog shows.
        EXPECT_EQ(treeShown, c.standalone);
        EXPECT_TRUE(app->IsGroupOpen());
        EXPECT_EQ(Group().m_strNamn, "Andra");
        EXPECT_TRUE(frame->windowTitle().contains(u"Andra"));
        EXPECT_TRUE(messages.boxes.empty());
        if (c.standalone) {
            // The company folder is the data folder now, and the pair is
            // remembered for the welcome dialog.
            EXPECT_EQ(app->m_khData.m_dataFolder, Root() + "556677-8899/");
            EXPECT_EQ(app->m_khData.m_signature, "KL");
            CString company, closing;
            frame->GetLastOpenedClosing(company, closing);
            EXPECT_EQ(company, "556677-8899");
            EXPECT_EQ(closing, "Andra");
        }
        // The close is not forced, since the newly opened group has no changes. It leaves the next
        // case to start without a group.
        ASSERT_TRUE(frame->CloseGroup(false));
    }
}

TEST_F(OpenCommandsTest, AWorksheetThatRefusesToBeLeftStopsTheOpenCommand) {
    struct RefusalCase {
        const char* name;
        bool standalone;
    } cases[] = {{"client manager", false}, {"standalone", true}};
    // Written once for both cases. That works because neither the stopped command nor the forced
    // close at the end of a case changes the file.
    const CString folder = WriteGroup("Första");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellServices().standalone = c.standalone;
        ASSERT_TRUE(frame->OpenGroup(folder));
        app->m_khData.m_dataFolder = Root();
        Group().m_bAutoNumrering = !Group().m_bAutoNumrering;
        Group().SetModified(1);
        const std::string stored = TempFolder::ReadText(DataFile("Första"));
        // The view lives on the stack of this iteration, so it must be unset as the active view
        // before the iteration ends.
        FakeLeaveView view;
        view.mayLeave = false;
        SetActiveDlgView(&view);

        bool shown = false;
        // Watching the base class catches the open dialog of either mode, and cancelling it keeps
        // a failing test from hanging.
        auto watch = WatchModal<CBaseDialog>([&](CBaseDialog& dialog) {
            shown = true;
            dialog.EndDialog(IDCANCEL);
        });
        ASSERT_TRUE(frame->SendCommand(ID_OPEN_GROUP));
        // A dialog opened by a posted call would show up here, so the check on shown waits for it.
        RunPosted();
        EXPECT_FALSE(shown);
        EXPECT_GE(view.asked, 1);
        EXPECT_TRUE(app->IsGroupOpen());
        EXPECT_EQ(Group().IsModified(), 1);
        EXPECT_TRUE(frame->DocumentTreeBar()->isVisible());
        EXPECT_EQ(TempFolder::ReadText(DataFile("Första")), stored);
        SetActiveDlgView(nullptr);
        // Forced, so the unsaved change is dropped and the next case opens the same stored group.
        ASSERT_TRUE(frame->CloseGroup(true));
    }
}

TEST_F(OpenCommandsTest, NewGroupAccountsRunOnlyAfterTheOpenDialogClosed) {
    MakeCompany("556677-8899", "Moder AB");
    MarkGroup("556677-8899/Koncern 2024");
    struct NewCase {
        const char* name;
        bool standalone;
    } cases[] = {{"client manager", false}, {"standalone", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        // Starts as true, so the later check passes only if the handler ran and found no modal
        // dialog.
        bool dialogUp = true;
        // The handler refers to this iteration's variables, so each case registers its own.
        frame->AddCommandHandler(ID_NEW_GROUP, [&] {
            ++runs;
            dialogUp = QApplication::activeModalWidget() != nullptr;
        });
        if (c.standalone) {
            StartStandalone();
            app->m_khData.m_signature = "AB";
            frame->SetLastOpenedClosing("556677-8899", "Koncern 2024");
        } else {
            ShellServices().standalone = false;
            app->m_khData.m_dataFolder = Root();
        }
        // A leftover value that both modes must overwrite: standalone with the chosen company, the
        // client manager with an empty text.
        app->m_strStartGuideCompany = "old choice";
        auto watch = WatchModal<CBaseDialog>([](CBaseDialog& shown) {
            // One callback serves both dialogs: where there is no signature field the cast gives
            // null and the typing is skipped.
            if (auto* edit = qobject_cast<QLineEdit*>(shown.GetDlgItem(IDC_OPEN_SIGNATURE))) {
                edit->setFocus();
                // insert replaces the selected text, so a prefilled "AB" becomes "KL" and not
                // "ABKL".
                edit->selectAll();
                edit->insert(QStringLiteral("KL"));
            }
            ClickToEnd(shown, IDC_OPEN_NEW);
        });
        ASSERT_TRUE(frame->SendCommand(ID_OPEN_GROUP));
        // The command has returned and the dialog is closed, yet nothing has run: the new command
        // is posted, and the event passes below deliver it once.
        EXPECT_EQ(runs, 0);
        RunPosted();
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(dialogUp);
        if (c.standalone) {
            EXPECT_EQ(app->m_strStartGuideCompany, "556677-8899");
            // The typed signature must reach both the group's data and this start's data, not just
            // the field.
            EXPECT_EQ(app->m_khData.m_signature, "KL");
            EXPECT_EQ(app->m_khStart.m_signature, "KL");
            EXPECT_EQ(app->m_khStart.m_dataFolder, app->GetDataFilesFolder());
        } else {
            EXPECT_EQ(app->m_strStartGuideCompany, "");
        }
    }
}

TEST_F(OpenCommandsTest, TheWelcomeLinkOpensTheRememberedPair) {
    StartStandalone();
    MakeCompany("556677-8899", "Moder AB");
    const CString closing = WriteGroup("556677-8899/Koncern 2024");
    app->SetLastOpened("556677-8899", "Koncern 2024");
    ShellServices().signature = "KL";
    // This start's data folder goes back to the data-files folder.
    app->m_khStart.m_dataFolder = Root() + "elsewhere/";
    RecordCommands({ID_MY_PAGE});
    // Starts at -1, so a dialog that never showed differs from one shown before the page command
    // ran, which would give 0.
    int myPageBefore = -1;
    auto watch = WatchModal<CWelcomeDlg>([&](CWelcomeDlg& shown) {
        myPageBefore = static_cast<int>(ran.size());
        EXPECT_EQ(shown.GetItemText(IDC_WELCOME_LAST),
                  "{fss10bPB:Öppna senaste samtrakbokslut: Företag 556677-8899, Bokslut Koncern 2024}");
        // The link's action is called directly with index 0, the first link in the text, instead
        // of through a mouse click.
        shown.OnTextAction(IDC_WELCOME_LAST, 0);
    });
    ASSERT_TRUE(frame->SendCommand(ID_WELCOME_CHOICE));
    EXPECT_EQ(myPageBefore, 1);
    ASSERT_TRUE(app->IsGroupOpen());
    EXPECT_EQ(ShellServices().groupFolder, closing);
    EXPECT_EQ(Group().m_strNamn, "Koncern 2024");
    // The folder was "elsewhere/" before the command, so Root() here shows that it was reset. The
    // group's own data folder goes one level deeper, to the company.
    EXPECT_EQ(app->m_khStart.m_dataFolder, Root());
    EXPECT_EQ(app->m_khData.m_dataFolder, Root() + "556677-8899/");
    EXPECT_EQ(app->m_khData.m_signature, "KL");
    EXPECT_TRUE(frame->DocumentTreeBar()->isVisible());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(OpenCommandsTest, WelcomeChoicesRunTheirCommandsThroughTheRouting) {
    ShellServices().standalone = false;
    ShellServices().signature = "KL";
    RecordCommands({ID_NEW_GROUP, ID_RESTORE_BACKUP, ID_RECEIVE_GROUP});
    struct ChoiceCase {
        const char* name;
        int button;
        int command;
    } cases[] = {{"new", IDC_WELCOME_NEW, ID_NEW_GROUP},
                 {"restore", IDC_WELCOME_RESTORE, ID_RESTORE_BACKUP},
                 {"receive", IDC_WELCOME_RECEIVE, ID_RECEIVE_GROUP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        bool dialogUpWhenRun = false;
        auto watch = WatchModal<CWelcomeDlg>([&](CWelcomeDlg& shown) {
            EXPECT_TRUE(shown.GetDlgItem(c.button)->isEnabled());
            ClickButton(shown, c.button);
        });
        // No event passes are needed afterwards: the chosen command has already run when this
        // returns, unlike the new command from the open dialog.
        ASSERT_TRUE(frame->SendCommand(ID_WELCOME_CHOICE));
        dialogUpWhenRun = QApplication::activeModalWidget() != nullptr;
        EXPECT_EQ(ran, std::vector<int>{c.command});
        EXPECT_FALSE(dialogUpWhenRun);
    }
    // Cancel runs nothing.
    ran.clear();
    auto watch = WatchModal<CWelcomeDlg>([](CWelcomeDlg& shown) { ClickButton(shown, IDCANCEL); });
    ASSERT_TRUE(frame->SendCommand(ID_WELCOME_CHOICE));
    EXPECT_TRUE(ran.empty());
}

TEST_F(OpenCommandsTest, WelcomeOpenRunsTheOpenCommand) {
    ShellServices().standalone = false;
    ShellServices().signature = "KL";
    MarkGroup("Koncern 2024");
    app->m_khData.m_dataFolder = Root();
    bool openShown = false;
    // The two watches work in a chain: this one ends the welcome dialog with its open button, and
    // the next catches the open dialog that follows.
    auto welcome = WatchModal<CWelcomeDlg>([](CWelcomeDlg& shown) { ClickButton(shown, IDC_WELCOME_OPEN); });
    auto open = WatchModal<COpenDlg>([&](COpenDlg& shown) {
        openShown = true;
        EXPECT_EQ(ListEntries(shown, IDC_OPEN_LIST), "Koncern 2024");
        ClickButton(shown, IDCANCEL);
    });
    ASSERT_TRUE(frame->SendCommand(ID_WELCOME_CHOICE));
    EXPECT_TRUE(openShown);
    EXPECT_FALSE(app->IsGroupOpen());
}

TEST_F(OpenCommandsTest, DeletingTheAnnualReportStaysGreyed) {
    class OpenCommandCmdUI : public CCmdUI {
    public:
        using CCmdUI::CCmdUI;
        void Enable(bool on) override { enabled = on ? 1 : 0; }
        void SetCheck(int) override {}
        void SetText(const CString&) override {}
        // -1 means Enable was never called, so a result of 0 proves that the frame greyed the
        // command actively.
        int enabled = -1;
    };
    OpenCommandCmdUI report(ID_DELETE_ANNUAL_REPORT);
    frame->UpdateCommandUI(report);
    EXPECT_EQ(report.enabled, 0);
    // The counterpart: an ordinary command comes out enabled through the same path, so the 0 above
    // is not what every command gets.
    OpenCommandCmdUI open(ID_OPEN_GROUP);
    frame->UpdateCommandUI(open);
    EXPECT_EQ(open.enabled, 1);
}

}  // namespace

namespace {

using namespace shelltest;

class DeleteCommandsTest : public OpenFrameTest {};

TEST_F(DeleteCommandsTest, DeletingGroupAccountsSavesFirstAndListsTheirFolder) {
    struct DeleteModeCase {
        const char* name;
        bool standalone;
        // The expected listing folder relative to Root(): an empty text means Root() itself,
        // "556677-8899/" the company's folder below it.
        const char* listing;
    } cases[] = {{"client manager", false, ""}, {"standalone", true, "556677-8899/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CString groupName = c.standalone ? "556677-8899/Första" : "Första";
        const CString first = WriteGroup(groupName);
        ShellServices().standalone = c.standalone;
        ASSERT_TRUE(frame->OpenGroup(first));
        // Set after the group is opened, because opening replaces the launch data.
        app->m_khData.m_dataFolder = c.standalone ? Root() + "556677-8899/" : Root();
        app->m_khStart.m_dataFolder = Root();
        frame->SetLastOpenedClosing("556677-8899", "Första");
        Group().m_bAutoNumrering = !Group().m_bAutoNumrering;
        Group().SetModified(1);
        const std::string stored = TempFolder::ReadText(DataFile(groupName));

        bool savedFirst = false;
        bool treeShown = true;
        CString listing;
        std::string entries;
        auto watch = WatchModal<CDeleteDlg>([&](CDeleteDlg& shown) {
            // Checked while the dialog is up: the save must come before the choice, so it stands
            // even though the dialog is then cancelled.
            savedFirst = Group().IsModified() == 0 && TempFolder::ReadText(DataFile(groupName)) != stored;
            treeShown = frame->DocumentTreeBar()->isVisible();
            listing = shown.GetListingFolder();
            EXPECT_TRUE(shown.IsClosingsMode());
            ClickButton(shown, IDCANCEL);
        });
        ASSERT_TRUE(frame->SendCommand(ID_DELETE_GROUP_ACCOUNTS));
        EXPECT_TRUE(savedFirst);
        // Hidden in both modes, unlike the open command, which keeps the tree visible in
        // standalone.
        EXPECT_FALSE(treeShown);
        EXPECT_EQ(listing, Root() + c.listing);
        if (c.standalone) {
            // The data folder pointed at the company before the command. Afterwards it is Root(),
            // also when the dialog was cancelled.
            EXPECT_EQ(app->m_khData.m_dataFolder, Root());
        }
        ASSERT_TRUE(frame->CloseGroup(true));
    }
}

TEST_F(DeleteCommandsTest, ARefusingWorksheetStopsBothDeleteCommands) {
    const CString folder = WriteGroup("Första");
    ASSERT_TRUE(frame->OpenGroup(folder));
    // Setting the flag is enough here, since the test looks at the flag and not at the file.
    Group().SetModified(1);
    FakeLeaveView view;
    view.mayLeave = false;
    SetActiveDlgView(&view);
    bool shown = false;
    auto watch = WatchModal<CBaseDialog>([&](CBaseDialog& dialog) {
        shown = true;
        dialog.EndDialog(IDCANCEL);
    });
    // Both commands run against the same open group, which works because a stopped command must
    // leave it open and still modified.
    for (int command : {ID_DELETE_GROUP_ACCOUNTS, ID_DELETE_GROUP}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(frame->SendCommand(command));
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown);
        EXPECT_TRUE(app->IsGroupOpen());
        EXPECT_EQ(Group().IsModified(), 1);
    }
    // The view is a local variable, so it must not stay active after the test returns.
    SetActiveDlgView(nullptr);
}

TEST_F(DeleteCommandsTest, DeletingACompanyListsThisStartsDataFolderAndRestoresTheGroupsOne) {
    ShellServices().standalone = true;
    MakeCompany("556677-8899", "Moder AB");
    app->m_khStart.m_dataFolder = Root();
    // The two folders differ on purpose, so that both the switch during the dialog and the return
    // afterwards can be seen.
    app->m_khData.m_dataFolder = Root() + "556677-8899/";
    CString listing;
    std::string entries;
    auto watch = WatchModal<CDeleteDlg>([&](CDeleteDlg& shown) {
        listing = shown.GetListingFolder();
        EXPECT_FALSE(shown.IsClosingsMode());
        // While the dialog shows, the group's data folder is this start's folder. The last check
        // sees the company folder back after the cancel.
        EXPECT_EQ(app->m_khData.m_dataFolder, Root());
        ClickButton(shown, IDCANCEL);
    });
    ASSERT_TRUE(frame->SendCommand(ID_DELETE_GROUP));
    EXPECT_EQ(listing, Root());
    EXPECT_EQ(app->m_khData.m_dataFolder, Root() + "556677-8899/");
}

}  // namespace
