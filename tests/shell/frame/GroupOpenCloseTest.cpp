// Opening, saving and closing the group through the main window, the exit
// and the end of the desktop session: groups written by the model's
// writer, the frame in-process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>

#include "FaultHookGuard.h"
#include "model/columns/KolumnCell.h"
#include "model/currency/ValutaData.h"
#include "shell/GroupFrameSupport.h"
#include "shell/group/DocTreeTestSupport.h"
#include "uiframework/text/QtText.h"

namespace {

using shelltest::FakeLeaveView;
using shelltest::GroupFrameTest;
using shelltest::GroupTestFrame;

}  // namespace

TEST_F(GroupFrameTest, AMissingDataFileIsNamedInFullAndOpensNothing) {
    std::filesystem::create_directories(groups.Native("Tom/bin"));
    const CString folder = groups.Cp1252() + "Tom/";
    EXPECT_FALSE(frame->OpenGroup(folder));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Kan inte öppna '" + groups.Native("Tom/bin/SamkData.bin") + "'."});
    EXPECT_FALSE(app->IsGroupOpen());
    EXPECT_FALSE(Group().IsLockHeld());
    EXPECT_TRUE(ShellServices().groupFolder.IsEmpty());
    EXPECT_FALSE(frame->DocumentTreeBar()->isVisible());
    EXPECT_EQ(frame->windowTitle(), u"Pelgo Samtrak");
}

TEST_F(GroupFrameTest, ADamagedDataFileIsToldOnceAndLeavesTheFolderAsItWas) {
    struct DamageCase {
        const char* name;
        bool cutShort;  // else the magic is changed
    };
    for (const DamageCase& c : {DamageCase{"bad magic", false}, DamageCase{"cut short", true}}) {
        SCOPED_TRACE(c.name);
        const CString name = c.cutShort ? "Skadad 1" : "Skadad 2";
        const CString folder = WriteGroup(name);
        std::string bytes = TempFolder::ReadText(DataFile(name));
        ASSERT_GT(bytes.size(), 40u);
        if (c.cutShort)
            bytes.resize(bytes.size() - 3);
        else
            bytes[4] = 'Y';  // "QZY"
        TempFolder::WriteText(DataFile(name), bytes);
        TempFolder::WriteText(NativeGroup(name) + "/BsLock.dat", "");  // left by an earlier open
        const std::map<std::string, std::string> before = Snapshot(name);
        messages.boxes.clear();

        EXPECT_FALSE(frame->OpenGroup(folder));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Felaktig datafil."});
        EXPECT_FALSE(app->IsGroupOpen());
        EXPECT_EQ(Group().m_BolagHanterare.GetSize(), 0);
        EXPECT_FALSE(frame->DocumentTreeBar()->isVisible());
        EXPECT_EQ(Snapshot(name), before);
        // Another process takes the folder's lock.
        const pid_t pid = fork();
        if (pid == 0) {
            CSamtrakData other;
            ShellServices().silent = true;
            ShellServices().groupFolder = folder;
            _exit(other.Lock() ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

TEST_F(GroupFrameTest, ADeclinedConversionOfAnOlderFileShowsNothingMore) {
    const CString folder = WriteGroup("Gammal");
    std::string bytes = TempFolder::ReadText(DataFile("Gammal"));
    bytes[6] = 113;  // the version of the program year before
    TempFolder::WriteText(DataFile("Gammal"), bytes);
    bool cancelled = true;
    GroupReadOptions read;
    read.cancelled = &cancelled;
    EXPECT_FALSE(frame->OpenGroup(folder, true, read));
    // The question only: declining is the user's choice.
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].captions, "&Öppna ändå;Avbryt;&Hjälp");
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(app->IsGroupOpen());
    EXPECT_FALSE(Group().IsLockHeld());
}

TEST_F(GroupFrameTest, AGoodGroupOpensWithTitleStatusAndTree) {
    const CString folder = WriteGroup("Koncern 2024", true);
    ASSERT_TRUE(frame->OpenGroup(folder));
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(app->IsGroupOpen());
    EXPECT_TRUE(Group().IsLockHeld());
    EXPECT_EQ(Group().m_strNamn, "Koncern 2024");
    EXPECT_EQ(ShellServices().groupFolder, folder);
    EXPECT_EQ(Group().GetValutaData().GetSize(), 1);
    EXPECT_EQ(frame->windowTitle(), u"Pelgo Samtrak - Koncern 2024 2024-01-01-2024-12-31 Låst bokslut");
    EXPECT_EQ(frame->StatusPane(3)->text(), u"Låst bokslut");
    EXPECT_TRUE(frame->DocumentTreeBar()->isVisible());
    EXPECT_EQ(frame->AutoSaveTicks(), 0);

    // Without the tree asked for, the bar stays hidden.
    ASSERT_TRUE(frame->OpenGroup(folder, false));
    EXPECT_FALSE(frame->DocumentTreeBar()->isVisible());
    EXPECT_TRUE(app->IsGroupOpen());
}

// A restore that died while the group had stepped aside for the restored
// one (its marker left, no program holding it) is put right by the open of
// the group: the group is back under its name and opens, and nothing of
// the restore's work is left.
TEST_F(GroupFrameTest, AGroupADeadRestoreLeftAsideIsBackWhenItOpens) {
    const CString folder = WriteGroup("Koncern 2024");
    std::filesystem::rename(groups.Native("Koncern 2024"), groups.Native(".ersatt-abc123"));
    std::filesystem::create_directories(groups.Native(".aterstalls-abc123/bin"));
    TempFolder::WriteText(groups.Native(".aterstalls-abc123.grupp"), "Koncern 2024");
    ASSERT_TRUE(frame->OpenGroup(folder));
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(app->IsGroupOpen());
    EXPECT_EQ(Group().GetValutaData().GetSize(), 1);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(groups.Native()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Koncern 2024"});
}

TEST_F(GroupFrameTest, AGroupWithoutItsOwnCurrencyTableStartsFromTheShippedOne) {
    const CString folder = WriteGroup("Utan valutor");
    std::filesystem::remove(NativeGroup("Utan valutor") + "/bin/Valuta.mal");
    ASSERT_TRUE(frame->OpenGroup(folder));
    EXPECT_TRUE(messages.boxes.empty());
    CValutaData& table = Group().GetValutaData();
    ASSERT_EQ(table.GetSize(), 9);
    EXPECT_EQ(table.GetAt(0)->m_strKod, "SEK");
    EXPECT_EQ(table.GetAt(0)->m_strNamn, "Svenska kronor");
    // The other currencies wait for their rates.
    const CValuta* euro = table.GetAt(table.FindValuta("EUR"));
    ASSERT_NE(euro, nullptr);
    EXPECT_FALSE(euro->HasKurs(kKursUtgBK));
}

TEST_F(GroupFrameTest, OpeningOverAModifiedGroupSavesItFirst) {
    const CString first = WriteGroup("Första");
    const CString second = WriteGroup("Andra");
    ASSERT_TRUE(frame->OpenGroup(first));
    const std::string stored = TempFolder::ReadText(DataFile("Första"));
    Group().m_bAutoNumrering = !Group().m_bAutoNumrering;
    Group().SetModified(1);

    ASSERT_TRUE(frame->OpenGroup(second));
    EXPECT_EQ(Group().m_strNamn, "Andra");
    EXPECT_NE(TempFolder::ReadText(DataFile("Första")), stored);
    EXPECT_TRUE(messages.boxes.empty());
    // The first folder is free again.
    CSamtrakData other;
    ShellServices().groupFolder = first;
    EXPECT_TRUE(other.Lock());
    other.Unlock();
    ShellServices().groupFolder = second;
}

TEST_F(GroupFrameTest, AWorksheetThatMayNotBeLeftKeepsEverything) {
    const CString first = WriteGroup("Första");
    const CString second = WriteGroup("Andra");
    ASSERT_TRUE(frame->OpenGroup(first));
    Group().SetModified(1);
    const std::string stored = TempFolder::ReadText(DataFile("Första"));
    FakeLeaveView view;
    view.mayLeave = false;
    SetActiveDlgView(&view);

    EXPECT_FALSE(frame->SaveModified());
    EXPECT_FALSE(frame->OpenGroup(second));
    EXPECT_FALSE(frame->CloseGroup(false));
    frame->CloseFrame(false);
    EXPECT_EQ(view.asked, 4);
    EXPECT_EQ(GetActiveDlgView(), &view);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(app->IsGroupOpen());
    EXPECT_EQ(Group().m_strNamn, "Första");
    EXPECT_EQ(Group().IsModified(), 1);
    EXPECT_TRUE(frame->DocumentTreeBar()->isVisible());
    EXPECT_EQ(TempFolder::ReadText(DataFile("Första")), stored);
    EXPECT_TRUE(messages.boxes.empty());

    // Once it may be left, it is forgotten and the group is saved.
    view.mayLeave = true;
    EXPECT_TRUE(frame->SaveModified());
    EXPECT_EQ(GetActiveDlgView(), nullptr);
    EXPECT_EQ(Group().IsModified(), 0);
    EXPECT_NE(TempFolder::ReadText(DataFile("Första")), stored);
}

TEST_F(GroupFrameTest, AFailedSaveKeepsTheGroupModifiedAndTheProgramOpen) {
    const CString folder = WriteGroup("Koncern");
    ASSERT_TRUE(frame->OpenGroup(folder));
    Group().SetModified(1);
    {
        const FaultHookGuard failing(FailDataFileRename);
        EXPECT_FALSE(frame->SaveGroup());
        EXPECT_EQ(Group().IsModified(), 1);
        frame->CloseFrame(false);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(app->IsGroupOpen());
        EXPECT_EQ(Group().IsModified(), 1);
        EXPECT_FALSE(frame->CloseGroup(false));
        EXPECT_TRUE(app->IsGroupOpen());
    }
    // Each failed save told the user.
    ASSERT_EQ(messages.boxes.size(), 3u);
    EXPECT_TRUE(BoxTexts()[0].starts_with("Kan ej döpa om")) << BoxTexts()[0];
    EXPECT_EQ(app->ReadTextSetting("AutoSave", ""), "");

    frame->CloseFrame(false);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(Group().IsModified(), 0);
}

TEST_F(GroupFrameTest, ACleanExitWritesTheFrameSettings) {
    struct ExitCase {
        const char* name;
        bool standalone;
    };
    for (const ExitCase& c : {ExitCase{"standalone", true}, ExitCase{"client manager", false}}) {
        SCOPED_TRACE(c.name);
        ShellServices().standalone = c.standalone;
        for (const char* key : {"StartMax", "AutoSave", "SenastDiskPath", "Signatur", "SenastOpenedBolag",
                                "SenastOpenedSamtrak"})
            app->DeleteSetting(key);
        app->WriteIntSetting("AutoSave", 7);
        GroupTestFrame exiting(*app);
        ASSERT_TRUE(exiting.Create());
        exiting.show();
        exiting.ArmAutoSaveTimer(true);
        // The user's signature; the open group's launch data carry the one
        // of whoever saved it.
        app->m_khStart.m_signature.Set("AB");
        app->m_khData.m_signature.Set("XY");
        exiting.SetLastOpenedClosing("5560000001", "Koncern 2024");
        exiting.SetLastBackupPath("/media/usb/");

        shelltest::RecordingWorksheetCommands worksheets;
        exiting.CloseFrame(false);
        EXPECT_FALSE(exiting.isVisible());
        // Both attachment documents end closed.
        EXPECT_EQ(worksheets.calls, std::vector<std::string>{"CloseAttachmentDocuments"});
        EXPECT_FALSE(exiting.IsAutoSaveArmed());
        EXPECT_EQ(app->ReadTextSetting("StartMax", "-"), "0");
        EXPECT_EQ(app->ReadIntSetting("AutoSave", 0), 7);
        EXPECT_EQ(app->ReadTextSetting("SenastDiskPath", ""), "/media/usb/");
        EXPECT_EQ(app->ReadTextSetting("Signatur", "-"), c.standalone ? "AB" : "-");
        EXPECT_EQ(app->ReadTextSetting("SenastOpenedBolag", "-"), c.standalone ? "5560000001" : "-");
        EXPECT_EQ(app->ReadTextSetting("SenastOpenedSamtrak", "-"), c.standalone ? "Koncern 2024" : "-");
    }
    ShellServices().standalone = false;
}

// The user's signature from one start to the next, through the settings
// file: given at a start, still there after a group was opened and the
// program ended, whoever saved that group.
TEST_F(GroupFrameTest, TheUsersSignatureIsThereAtTheNextStart) {
    struct Case {
        const char* name;
        const char* savedBy;  // the signature in the group's file
    };
    for (const Case& c : {Case{"a group saved without a signature", ""}, Case{"a group saved by another", "XY"},
                          Case{"a group the user saved", "AB"}}) {
        SCOPED_TRACE(c.name);
        GroupKHAppData().m_signature = c.savedBy;
        const CString folder = WriteGroup("Koncern");
        ShellServices().standalone = true;
        app->WriteTextSetting("Signatur", "AB");
        {
            // A start with the group on the command line.
            CSamtrakApp& first = StartApp();
            CString line;
            ASSERT_TRUE(first.TakeOverStartParameters(line));
            ASSERT_EQ(first.m_khData.m_signature, "AB");
            GroupTestFrame running(first);
            ASSERT_TRUE(running.Create());
            running.show();
            ASSERT_TRUE(running.OpenGroup(folder));
            running.CloseFrame(true);
            EXPECT_FALSE(running.isVisible());
        }
        // The next start.
        CSamtrakApp& next = StartApp();
        CString line;
        ASSERT_TRUE(next.TakeOverStartParameters(line));
        EXPECT_EQ(next.ReadTextSetting("Signatur", "-"), "AB");
        EXPECT_EQ(next.m_khData.m_signature, "AB");
        EXPECT_EQ(ShellServices().signature, "AB") << "what the welcome dialog offers";
        std::filesystem::remove_all(NativeGroup("Koncern"));
    }
    ShellServices().standalone = false;
}

// The window's place from one run to the next, through the settings file:
// a run that ends maximised stores "StartMax" 1 and keeps the last normal
// rectangle behind "Max"; a start that restores the last position
// ("StartLastPos" 1) shows the window maximised over that rectangle.
TEST_F(GroupFrameTest, AMaximisedEndIsAMaximisedStartWhereTheLastPositionIsRestored) {
    app->WriteIntSetting("StartLastPos", 1);
    {
        // A run ending in a normal window.
        GroupTestFrame normal(*app);
        ASSERT_TRUE(normal.Create());
        normal.setGeometry(40, 30, 900, 640);
        normal.show();
        normal.CloseFrame(true);
    }
    EXPECT_EQ(app->ReadTextSetting("StartMax", "-"), "0");
    const CString normalPos = app->ReadTextSetting("LastAppWindowPos", "");
    EXPECT_EQ(normalPos, "40,30,940,670");
    {
        // A run ending maximised.
        GroupTestFrame maximised(*app);
        ASSERT_TRUE(maximised.Create());
        maximised.showMaximized();
        QApplication::processEvents();
        ASSERT_TRUE(maximised.isMaximized());
        maximised.CloseFrame(true);
    }
    EXPECT_EQ(app->ReadTextSetting("StartMax", "-"), "1");
    EXPECT_EQ(app->ReadTextSetting("LastAppWindowPos", ""), "Max " + normalPos);

    // The next start reads what the end wrote.
    CSamtrakApp& next = StartApp();
    const StartPlacement placement = next.ChoosePlacement(CSize(1920, 1080), ShowCommand::kNormal);
    EXPECT_EQ(placement.show, ShowCommand::kMaximized);
    EXPECT_TRUE(placement.restoreLastPos);
    EXPECT_TRUE(placement.move);
    EXPECT_EQ(placement.rect, CRect(40, 30, 940, 670));
}

// With no choice in the settings file (as every user has it), each start
// puts the window where the run before left it: the first at the default
// place, the next at the normal place the first ended in, the one after a
// maximised end maximised. Each run ends as the program ends: the frame
// closes, then the application writes its window settings.
TEST_F(GroupFrameTest, WithoutAChoiceTheWindowStartsAsTheUserLeftIt) {
    frame.reset();  // each run below has its own application and window
    const CSize screen(1920, 1080);
    struct Run {
        const char* name;
        bool maximiseAtEnd;
        ShowCommand startShow;
        bool startMoved;
        CRect startRect;
    };
    const Run runs[] = {
        {"the first start, ending normal", false, ShowCommand::kNormal, true, CRect(0, 0, 1026, 770)},
        {"where it was left, ending maximised", true, ShowCommand::kNormal, true, CRect(40, 30, 940, 670)},
        {"maximised over the normal place", false, ShowCommand::kMaximized, true, CRect(40, 30, 940, 670)},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        CSamtrakApp& start = StartApp();
        const StartPlacement placement = start.ChoosePlacement(screen, ShowCommand::kNormal);
        EXPECT_EQ(placement.show, run.startShow);
        EXPECT_EQ(placement.move, run.startMoved);
        EXPECT_EQ(placement.rect, run.startRect);
        start.SetInitialised(true);
        {
            GroupTestFrame window(start);
            ASSERT_TRUE(window.Create());
            window.setGeometry(40, 30, 900, 640);
            window.show();
            if (run.maximiseAtEnd) {
                window.showMaximized();
                QApplication::processEvents();
                ASSERT_TRUE(window.isMaximized());
            }
            window.CloseFrame(true);
        }
        start.WriteWindowSettings();
    }
    EXPECT_EQ(app->ReadTextSetting("StartLastPos", "-"), "1");
    EXPECT_EQ(app->ReadTextSetting("StartMax", "-"), "0");
    EXPECT_EQ(app->ReadTextSetting("LastAppWindowPos", ""), "40,30,940,670");
}

TEST_F(GroupFrameTest, TheExitKeepsRememberedValuesItNeverChanged) {
    ShellServices().standalone = true;
    app->WriteTextSetting("SenastDiskPath", "/media/usb/");
    app->WriteTextSetting("SenastOpenedBolag", "5560000001");
    app->WriteTextSetting("SenastOpenedSamtrak", "Koncern 2024");
    frame->CloseFrame(true);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(app->ReadTextSetting("SenastDiskPath", ""), "/media/usb/");
    EXPECT_EQ(app->ReadTextSetting("SenastOpenedBolag", ""), "5560000001");
    EXPECT_EQ(app->ReadTextSetting("SenastOpenedSamtrak", ""), "Koncern 2024");
    EXPECT_EQ(app->ReadIntSetting("AutoSave", 0), 5);
    ShellServices().standalone = false;
}

TEST_F(GroupFrameTest, AChildThatRefusesToCloseStopsCloseAndExit) {
    const CString folder = WriteGroup("Koncern");
    ASSERT_TRUE(frame->OpenGroup(folder));
    class StubbornChild : public QWidget {
    public:
        bool mayClose = false;

    protected:
        void closeEvent(QCloseEvent* event) override {
            if (!mayClose) event->ignore();
        }
    };
    auto* stubborn = new StubbornChild;
    auto* willing = new QWidget;
    frame->AddMDIChild(stubborn);
    frame->AddMDIChild(willing);
    QCoreApplication::processEvents();

    EXPECT_FALSE(frame->CloseGroup(false));
    EXPECT_TRUE(app->IsGroupOpen());
    shelltest::RecordingWorksheetCommands worksheets;
    frame->CloseFrame(false);
    EXPECT_TRUE(frame->isVisible());
    // The refused exit closes no attachment document.
    EXPECT_TRUE(worksheets.calls.empty());
    EXPECT_FALSE(CAppMainFrame::IsClosingChildren());

    stubborn->mayClose = true;
    EXPECT_TRUE(frame->CloseGroup(false));
    EXPECT_EQ(frame->ChildCount(), 0);
    EXPECT_FALSE(app->IsGroupOpen());
    EXPECT_TRUE(ShellServices().groupFolder.IsEmpty());
}

TEST_F(GroupFrameTest, TheEndOfTheSessionSavesAModifiedWritableGroup) {
    const CString folder = WriteGroup("Koncern");
    ASSERT_TRUE(frame->OpenGroup(folder));
    struct SessionCase {
        const char* name;
        bool writable;
        bool failing;
        bool ends;
        bool written;
    };
    const SessionCase cases[] = {
        {"writable", true, false, true, true},
        {"read only", false, false, true, false},
        {"failing save", true, true, false, false},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(DataFile("Koncern"));
        GroupKHAppData().m_bReadWrite = c.writable ? 1 : 0;
        Group().SetModified(1);
        bool ends = false;
        {
            const FaultHookGuard failing(c.failing ? filesys::FaultHook(FailDataFileRename) : filesys::FaultHook());
            ends = frame->OnQueryEndSession();
        }
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(std::filesystem::exists(DataFile("Koncern")), c.written);
        EXPECT_EQ(Group().IsModified(), c.written ? 0 : 1);
    }
}
