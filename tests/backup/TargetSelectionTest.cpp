// Choosing the target of a backup or the archive to restore over scripted
// dialogs, and the names of the volume files that follow from the choice.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "FaultHookGuard.h"
#include "RestoreTestSupport.h"
#include "foundation/FixedClock.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/files/Path.h"
#include "foundation/files/PrivateFolder.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "uiframework/SettingsAppSupport.h"
#include "uiframework/desktop/FileDialog.h"

namespace {

using namespace backuptest;

// Drives the engine's choice of a backup target, or of an archive to restore, through dialogs
// whose answers are queued beforehand, and checks the names, folder and mode that follow. Answers
// go into ui.files for the file dialogs and ui.targets for the target dialog before SelectTarget
// is called; an empty ui.files acts as a cancel. What the engine asked is read back from
// ui.fileCalls, ui.targetCalls and messages.boxes, which pile up over a test, so loops clear what
// they count. Several tests go on to run the backup or restore, to see the names on disk as well.
class TargetSelection : public ::testing::Test {
protected:
    void SetUp() override {
        sources.Write(dir);
        std::filesystem::create_directories(dir.Native("mal"));
    }

    CString P(const std::string& relative) const { return ProgramPath(dir.Native(relative)); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }
    static BackupTargetChoice Folder(const CString& name, const CString& folder) {
        return BackupTargetChoice{name, folder, 2};
    }
    // A backup of the golden sources under the name in mal/, with a volume
    // limit that makes three volumes.
    void BackUp(const CString& name) {
        // The target is chosen as a user would do it, so the volumes take the chosen name instead
        // of the engine's K_. An ASSERT that fails in here ends only this helper, and the calling
        // test goes on.
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        ui.targets.push_back(Folder(name, P("mal/")));
        ASSERT_TRUE(engine.SelectTarget(true));
        engine.SetVolumeLimit(512);
        engine.SetQuiet(true);
        GoldenSources::Add(engine, dir);
        ASSERT_EQ(engine.Run(CString()), 1);
    }

    StockholmTime stockholm;
    FixedClock clock{2014, 12, 31, 12, 0, 0};
    CScriptedMessageOutput messages;
    ScriptedBackupUi ui;
    TempFolder dir;
    TempFolder settingsFolder;
    SettingsAppSupport settings{settingsFolder};
    GoldenSources sources;
};

// Sets the mode, name and volume number directly and asks for the file name, without a run. Volume
// 1 of a chosen name has no number and later ones get '#' and the number, so Bokslut gives
// Bokslut.PBU and Bokslut#2.PBU. The base name K_ takes the number straight after it from volume 1
// on, whatever its case, and keeps the letters as given: k_ gives k_3.PBU.
TEST(VolumeNames, TheNameOfEachVolume) {
    const FixedClock clock(2014, 12, 31);
    struct Case {
        const char* name;
        int mode;
        const char* chosen;
        int volume;
        const char* file;
    };
    const Case cases[] = {
        {"a chosen name, volume 1", 0, "Bokslut", 1, "Bokslut.PBU"},
        {"a chosen name, volume 2", 0, "Bokslut", 2, "Bokslut#2.PBU"},
        {"a chosen name, volume 12", 0, "Bokslut", 12, "Bokslut#12.PBU"},
        {"the engine's base name", 0, "K_", 1, "K_1.PBU"},
        {"the base name in other letters", 0, "k_", 3, "k_3.PBU"},
        {"no name chosen: the engine's naming", 0, "", 2, "K_2.PBU"},
        {"no name chosen, for mail, volume 1", 2, "", 1, "Pelgo Samtrak 2014-12-31.PBU"},
        {"no name chosen, for mail, volume 2", 2, "", 2, "Pelgo Samtrak 2014-12-31#2.PBU"},
        {"a name with another extension", 0, "N.zip", 1, "N.zip.PBU"},
        {"a restore", 1, "Bokslut", 3, "Bokslut#3.PBU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingBackupEx engine(c.mode);
        engine.SetTargetName(c.chosen);
        engine.m_nVolume = c.volume;
        EXPECT_EQ(engine.GetVolumeFileName(), c.file);
    }
}

// The way back from a file's title, without extension, to its volume number; 0 means that the
// title is no volume of the archive. Upper and lower case count as equal. After '#' only digits up
// to the end of the title are taken, so #2x and #-2 give 0, and so does #99999999999, which is
// more than a 32-bit int can hold.
TEST(VolumeNames, TheVolumeANameStandsFor) {
    struct Case {
        const char* chosen;
        const char* title;
        int volume;
    };
    const Case cases[] = {
        {"Bokslut", "Bokslut", 1},
        {"Bokslut", "BOKSLUT", 1},
        {"Bokslut", "Bokslut#2", 2},
        {"Bokslut", "Bokslut#12", 12},
        {"Bokslut", "Annat#7", 7},  // the part before '#' is not compared
        {"Bokslut", "Bokslut#", 0},
        {"Bokslut", "Bokslut#2x", 0},
        {"Bokslut", "Bokslut#-2", 0},
        {"Bokslut", "Bokslut#99999999999", 0},
        {"Bokslut", "Bokslut2", 0},
        {"Bokslut", "Bokslut 2", 0},
        {"K_", "K_12", 12},
        {"K_", "K_", 1},
        {"k_", "K_3", 3},
        {"K_", "K_x", 0},
        {"", "K_4", 4},  // no name: the engine's own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + " / " + c.title);
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        engine.SetTargetName(c.chosen);
        EXPECT_EQ(engine.VolumeNumberFromName(c.title), c.volume);
    }
}

TEST_F(TargetSelection, ABackupUnderANameGivesNumberedVolumesAndARestoreFromAnyOfThemFindsAll) {
    BackUp("Årsbokslut");
    // The program's strings are in code page 1252 and the names on disk in UTF-8, so the expected
    // names are converted before they are compared.
    const auto onDisk = [](const char* name) { return codepage::Cp1252ToUtf8(name); };
    // '#' (0x23) sorts before '.' (0x2E), which puts the file of volume 1 last.
    EXPECT_EQ(FolderEntries(dir.Native("mal")),
              (std::vector<std::string>{onDisk("Årsbokslut#2.PBU"), onDisk("Årsbokslut#3.PBU"),
                                        onDisk("Årsbokslut.PBU")}));
    for (const char* start : {"Årsbokslut.PBU", "Årsbokslut#2.PBU", "Årsbokslut#3.PBU"}) {
        SCOPED_TRACE(start);
        std::filesystem::remove_all(dir.Native("ut"));
        std::filesystem::create_directories(dir.Native("ut/koncern"));
        std::filesystem::create_directories(dir.Native("ut/bolag"));
        messages.boxes.clear();
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        engine.SetQuiet(true);
        ui.files.push_back(dir.Cp1252() + "mal/" + start);
        ASSERT_TRUE(engine.SelectTarget(false));
        EXPECT_EQ(engine.GetTargetName(), "Årsbokslut");
        EXPECT_EQ(engine.GetTargetFolder(), P("mal/"));
        ASSERT_EQ(engine.FindBackupFiles(), 2);
        engine.SetModuleTargetPath(0, P("ut/koncern"));
        engine.SetModuleTargetPath(1, P("ut/bolag"));
        EXPECT_EQ(engine.Run(P("ut")), 1);
        EXPECT_EQ(dir.Read("ut/bolag/stor.bin"), sources.noise);
        EXPECT_TRUE(messages.boxes.empty()) << ::testing::PrintToString(Texts());
    }
}

// Here the digits after K_ are the volume's number and no part of the name: K_3.PBU has to give
// the name K_, so that the other volumes are found as K_1.PBU and K_2.PBU.
TEST_F(TargetSelection, ARestoreFromAVolumeOfTheEnginesOwnNamingTakesTheBaseName) {
    {
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        engine.SetTargetFolder(P("mal/"));
        engine.SetVolumeLimit(512);
        engine.SetQuiet(true);
        GoldenSources::Add(engine, dir);
        ASSERT_EQ(engine.Run(CString()), 1);
    }
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    ui.files.push_back(P("mal/K_3.PBU"));
    ASSERT_TRUE(engine.SelectTarget(false));
    EXPECT_EQ(engine.GetTargetName(), "K_");
    EXPECT_EQ(engine.FindBackupFiles(), 2);
    EXPECT_EQ(engine.GetVolumeNumber(), 3);
}

// No answer is queued, so both dialogs are cancelled; what they were asked for is recorded all the
// same. A restore opens a file with no name filled in, while a backup saves one under a proposed
// name.
TEST_F(TargetSelection, TheFileDialogsAreAskedForWhatTheModeNeeds) {
    {
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        EXPECT_FALSE(engine.SelectTarget(false));  // cancelled
        ASSERT_EQ(ui.fileCalls.size(), 1u);
        const ArchiveFileRequest& open = ui.fileCalls[0];
        EXPECT_TRUE(open.open);
        EXPECT_EQ(open.defaultExtension, "*.PBU");
        EXPECT_EQ(open.fileName, "");
        EXPECT_EQ(open.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
        EXPECT_EQ(open.filter, "Säkerhetskopior (*.PBU)|*.PBU||");
        EXPECT_EQ(open.title, "Välj säkerhetskopia att återställa");
        // No folder chosen before: the home folder.
        EXPECT_EQ(open.startFolder, GetHomeFolder());
    }
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    engine.SetTargetFolder(P("mal/"));
    EXPECT_FALSE(engine.SelectTarget(false));
    ASSERT_EQ(ui.fileCalls.size(), 2u);
    const ArchiveFileRequest& save = ui.fileCalls[1];
    EXPECT_FALSE(save.open);
    EXPECT_EQ(save.fileName, "Pelgo Samtrak 2014-12-31");
    EXPECT_EQ(save.title, "Välj namn och katalog för säkerhetskopian");
    EXPECT_EQ(save.startFolder, P("mal/"));
    EXPECT_TRUE(ui.targetCalls.empty());
}

// Each case queues a name to be refused and then a good one, so SelectTarget has to show the
// dialog twice and still return true. k_ is refused although the base name is K_, because case
// does not count there and a chosen name must not be taken for the engine's own numbering.
TEST_F(TargetSelection, ARefusedChoiceIsToldAndTheDialogComesAgain) {
    struct Case {
        const char* name;
        CString chosen;
        std::string text;
    };
    const Case cases[] = {
        {"a '#' in the name", "Bok#slut", LoadResString(865).str()},
        {"a name no file can have", "Bok?slut", FormatResString(866, CString("Bok?slut")).str()},
        {"the engine's base name", "k_", FormatResString(866, CString("k_")).str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        ui.targetCalls.clear();
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        ui.targets.push_back(Folder(c.chosen, P("mal/")));
        ui.targets.push_back(Folder("Bokslut", P("mal/")));
        ASSERT_TRUE(engine.SelectTarget(true));
        EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
        ASSERT_EQ(ui.targetCalls.size(), 2u);
        // The second showing starts from what was entered.
        EXPECT_EQ(ui.targetCalls[1].name, c.chosen);
        EXPECT_EQ(engine.GetTargetName(), "Bokslut");
    }
    // A folder that takes no file.
    messages.boxes.clear();
    // The hook gives the error for an operation, or 0 to let it go through. Only files opened for
    // writing below skyddad/ fail, so the message shows that SelectTarget tries the folder by
    // writing before it accepts the choice.
    const FaultHookGuard guard([&](filesys::Operation operation, const CString& path) {
        return operation == filesys::Operation::kOpenForWrite && path.Find("/skyddad/") >= 0 ? EROFS : 0;
    });
    std::filesystem::create_directories(dir.Native("skyddad"));
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    ui.targets.push_back(Folder("Bokslut", P("skyddad/")));
    ui.targets.push_back(std::nullopt);
    EXPECT_FALSE(engine.SelectTarget(true));
    EXPECT_EQ(Texts(), std::vector<std::string>{LoadResString(800).str()});
}

// In a restore the chosen file itself is tested before SelectTarget returns, and each kind of
// failure has its own text. The second answer is a later volume of a good archive.
TEST_F(TargetSelection, ARestoreChoiceThatIsNoArchiveIsToldAndTheDialogComesAgain) {
    BackUp("Bokslut");
    dir.Write("mal/Trasig.PBU", "xy");
    // The length 6 is given because the bytes hold zeros, at which a plain literal would end. 6 +
    // 23 makes 29 bytes, and 0xC9 is the 201; the file is long enough to be refused for its
    // version and not as a cut one.
    dir.Write("mal/Ny.PBU", std::string("\x83\x42\xC9\x00\x00\x00", 6) + std::string(23, '\0'));  // version 201
    struct Case {
        const char* name;
        std::string chosen;
        std::string text;
    };
    const Case cases[] = {
        {"a file that is not there", "mal/Saknas.PBU", FormatResString(864, P("mal/Saknas.PBU")).str()},
        {"a cut file", "mal/Trasig.PBU", FormatResString(3962, P("mal/Trasig.PBU"), LoadResString(833)).str()},
        {"a newer version", "mal/Ny.PBU", LoadResString(875).str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        ui.files.push_back(P(c.chosen));
        ui.files.push_back(P("mal/Bokslut#2.PBU"));
        ASSERT_TRUE(engine.SelectTarget(false));
        EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(engine.GetTargetName(), "Bokslut");
    }
}

// A new backup of the same name is chosen twice over a finished one. The failing round has to come
// first, since the successful one replaces the files that oldFirst and oldThird were read from.
TEST_F(TargetSelection, AnExistingArchiveChosenInTheSaveDialogIsReplacedOnlyWhenTheNewOneIsComplete) {
    BackUp("Bokslut");
    const std::string oldFirst = dir.Read("mal/Bokslut.PBU");
    const std::string oldThird = dir.Read("mal/Bokslut#3.PBU");
    // With 100 bytes here the new backup needs fewer than three volumes, so an old Bokslut#3.PBU
    // left behind would show.
    dir.Write("src/bolag1/stor.bin", MakeNoise(100, 77));  // the new backup is shorter
    struct Case {
        const char* name;
        bool fails;
    };
    for (const Case c : {Case{"a backup that fails", true}, Case{"a backup that succeeds", false}}) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        ui.files.push_back(P("mal/Bokslut.PBU"));
        ASSERT_TRUE(engine.SelectTarget(false));
        // The old backup is whole when the new one begins and while it runs.
        EXPECT_EQ(dir.Read("mal/Bokslut.PBU"), oldFirst);
        engine.SetVolumeLimit(512);
        engine.SetQuiet(true);
        bool wholeMeanwhile = true;
        // Called while the backup is being written, so it looks at the old first volume in the
        // middle of the run. Once a look has failed the flag stays false. Returning false at
        // stor.bin stops the failing round partway.
        engine.progress = [&](const CString& file, uint64_t, uint64_t) {
            wholeMeanwhile = wholeMeanwhile && dir.Read("mal/Bokslut.PBU") == oldFirst;
            return !(c.fails && file == "stor.bin");
        };
        GoldenSources::Add(engine, dir);
        EXPECT_EQ(engine.Run(CString()), c.fails ? 0 : 1);
        EXPECT_TRUE(wholeMeanwhile);
        // The save dialog confirmed it: no second question.
        EXPECT_EQ(messages.boxes.size(), c.fails ? 2u : 0u) << ::testing::PrintToString(Texts());
        if (c.fails) {
            EXPECT_EQ(dir.Read("mal/Bokslut.PBU"), oldFirst);
            EXPECT_EQ(dir.Read("mal/Bokslut#3.PBU"), oldThird);
        } else {
            // The new backup alone, its volumes only.
            const std::vector<Volume> volumes = ReadNamedVolumes(dir.Native("mal"), "Bokslut");
            EXPECT_LT(volumes.size(), 3u);
            EXPECT_EQ(FolderEntries(dir.Native("mal")).size(), volumes.size());
            EXPECT_TRUE(ParseArchive(volumes).problems.empty());
        }
    }
}

// An extension that is not .PBU is part of the name: N.zip gets .PBU added, and without a volume
// limit there is one file, N.zip.PBU.
TEST_F(TargetSelection, AnotherExtensionStaysInTheName) {
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    ui.files.push_back(P("mal/N.zip"));
    ASSERT_TRUE(engine.SelectTarget(false));
    EXPECT_EQ(engine.GetTargetName(), "N.zip");
    engine.SetQuiet(true);
    GoldenSources::Add(engine, dir);
    ASSERT_EQ(engine.Run(CString()), 1);
    EXPECT_EQ(FolderEntries(dir.Native("mal")), std::vector<std::string>{"N.zip.PBU"});
}

// For mail the folder in the choice is not used: the target is a folder of its own below
// BACKUPTEMP, or below the temporary folder when that variable is missing.
TEST_F(TargetSelection, TheMailChoiceWritesBelowTheMailFolder) {
    struct Case {
        const char* name;
        bool variableSet;
    };
    for (const Case c : {Case{"BACKUPTEMP set", true}, Case{"the temporary folder", false}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(dir.Native("posttemp"));
        std::filesystem::create_directories(dir.Native("tmp"));
        const EnvironmentValue tmp("TMPDIR", dir.Native("tmp"));
        const EnvironmentValue backupTemp("BACKUPTEMP", c.variableSet ? dir.Native("posttemp") : std::string());
        // An empty variable is still a set one; it has to be taken away for the case where it is
        // missing.
        if (!c.variableSet) unsetenv("BACKUPTEMP");
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        ui.targets.push_back(BackupTargetChoice{"Bokslut", P("mal/"), 3});
        ASSERT_TRUE(engine.SelectTarget(true));
        EXPECT_EQ(engine.GetMode(), CPBackup::kModeBackupByMail);
        const std::filesystem::path folder(codepage::Cp1252ToUtf8(engine.GetTargetFolder().view()));
        // The target folder ends in a slash, so the first parent_path only drops the slash and the
        // second drops the folder's own name: posttemp/x/ gives posttemp/x and then posttemp.
        EXPECT_EQ(folder.parent_path().parent_path(),
                  std::filesystem::path(dir.Native(c.variableSet ? "posttemp" : "tmp")));
        // Chosen again, a folder makes it a backup to keep.
        ui.targets.push_back(BackupTargetChoice{"Bokslut", P("mal/"), 2});
        ASSERT_TRUE(engine.SelectTarget(true));
        EXPECT_EQ(engine.GetMode(), CPBackup::kModeBackup);
    }
    RemoveFoldersKeptUntilExit();
}

TEST_F(TargetSelection, TheFolderIsRememberedOnlyForABackupToKeep) {
    // The default "-" tells an entry that was never written from an empty one.
    const auto stored = [&] {
        return GetAppSupport()->GetProfileString(GetAppSupport()->GetSettingsSection().c_str(), "BackupPath", "-");
    };
    EXPECT_EQ(stored(), "-");
    {
        // The target dialog opens at the home folder first.
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        ui.targets.push_back(Folder("Bokslut", P("mal/")));
        ASSERT_TRUE(engine.SelectTarget(true));
        EXPECT_EQ(ui.targetCalls[0].folder, GetHomeFolder());
        EXPECT_EQ(ui.targetCalls[0].name, "Pelgo Samtrak 2014-12-31");
        EXPECT_EQ(ui.targetCalls[0].presetKind, -1);
        EXPECT_EQ(stored(), P("mal/"));
    }
    std::filesystem::create_directories(dir.Native("annan"));
    {
        // The next one opens where the last went; mail is not remembered.
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        engine.SetTargetKind(3);
        ui.targets.push_back(BackupTargetChoice{"Bokslut", P("annan/"), 3});
        ASSERT_TRUE(engine.SelectTarget(true));
        EXPECT_EQ(ui.targetCalls[1].folder, P("mal/"));
        EXPECT_EQ(ui.targetCalls[1].presetKind, 3);
        EXPECT_EQ(stored(), P("mal/"));
    }
    BackUp("Bokslut2");
    {
        // Nor is a restore's.
        std::filesystem::copy_file(dir.Native("mal/Bokslut2#3.PBU"), dir.Native("annan/Bokslut2#3.PBU"));
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        ui.files.push_back(P("annan/Bokslut2#3.PBU"));
        ASSERT_TRUE(engine.SelectTarget(false));
        EXPECT_EQ(engine.GetTargetFolder(), P("annan/"));
        EXPECT_EQ(stored(), P("mal/"));
    }
    RemoveFoldersKeptUntilExit();
}

// The state of the keys is taken at the choice and becomes the flag that makes FindBackupFiles
// read without the index. Both states are tried, so a flag that was always set would fail too.
TEST_F(TargetSelection, ShiftAndCtrlAtTheChoiceMakeTheRestoreReadRecordByRecord) {
    BackUp("Bokslut");
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        ui.files.push_back(P("mal/Bokslut.PBU"));
        ui.shiftAndCtrl = held;
        ASSERT_TRUE(engine.SelectTarget(false));
        EXPECT_EQ(engine.GetNoVolumeCheck(), held);
    }
}

}  // namespace
