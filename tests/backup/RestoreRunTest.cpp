// The restore run over archives the engine wrote: round trips, the modules
// and volumes a restore moves through, the questions and their answers, and
// how the targets fare when the run fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "ArchiveBuilder.h"
#include "ArchiveParser.h"
#include "FaultHookGuard.h"
#include "RestoreTestSupport.h"
#include "foundation/FixedClock.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"

namespace {

using namespace backuptest;

// Writes an archive into arkiv, either with the engine itself or byte by byte with BuildVolumes,
// restores it into folders below ut and compares the files, the hooks called and the messages
// shown. RestoreModules pairs module numbers with targets and answers with the number of modules
// found and the result of the run. Restored files are first written under temporary names and take
// their final names late, so most failure tests compare a snapshot of ut from before with one from
// after. Tests that loop remove arkiv and ut and clear the boxes, since the folder and the message
// output last for the whole test.
class RestoreRun : public ::testing::Test {
protected:
    void SetUp() override { sources.Write(dir); }

    CString P(const std::string& relative) const { return ProgramPath(dir.Native(relative)); }
    // Boxes are reduced to their texts in the order shown, so one comparison checks number, order
    // and wording.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }
    // The message for damage names the volume by its full path and ends with text 833, so tests
    // can demand the very volume that should be blamed.
    static std::string Damaged(const CString& volume) {
        return FormatResString(3962, volume, LoadResString(833)).str();
    }

    // The golden archive in "arkiv" (one volume without a limit).
    void WriteGolden(uint64_t limit) {
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        engine.SetTargetFolder(P("arkiv/"));
        engine.SetVolumeLimit(limit);
        engine.SetQuiet(true);
        GoldenSources::Add(engine, dir);
        // A failed ASSERT leaves only this helper, not the test that called it. The test then goes
        // on and fails again on the absent archive.
        ASSERT_EQ(engine.Run(CString()), 1);
    }
    // Restores both modules of the golden archive into ut/koncern and
    // ut/bolag, below the folder argument ut/.
    RestoreAnswer RestoreGolden(CRecordingBackupEx& engine) {
        // The targets are made here because a target that does not exist raises a question of its
        // own. Files a test has already put there are kept.
        std::filesystem::create_directories(dir.Native("ut/koncern"));
        std::filesystem::create_directories(dir.Native("ut/bolag"));
        engine.SetQuiet(true);
        return RestoreModules(engine, P("arkiv/"), {{0, P("ut/koncern")}, {1, P("ut/bolag")}}, P("ut"));
    }
    // The restored golden files as the sources had them.
    void ExpectGoldenRestored() const {
        EXPECT_EQ(dir.Read("ut/koncern/data/mapp/text.txt"), sources.text);
        EXPECT_EQ(dir.Read("ut/koncern/data/tom.txt"), "");
        EXPECT_EQ(dir.Read("ut/bolag/stor.bin"), sources.noise);
        struct stat st {};
        ASSERT_EQ(stat(dir.Native("ut/koncern/data/mapp/text.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mtime, kNewYearsEve);
        // All three write bits must be gone, for owner, group and others.
        EXPECT_EQ(st.st_mode & 0222, 0u);  // read-only, as archived
        ASSERT_EQ(stat(dir.Native("ut/koncern/data/tom.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mtime, kSummerNoon);
        // Only the owner's bit is demanded, as the process's umask may have cleared the other two.
        EXPECT_NE(st.st_mode & S_IWUSR, 0u);
        ASSERT_EQ(stat(dir.Native("ut/bolag/stor.bin").c_str(), &st), 0);
        EXPECT_EQ(st.st_mtime, kEarlyMorning);
        // The submodule left out of the archive does not come back.
        EXPECT_FALSE(dir.Exists("ut/koncern/extra"));
        // Looks below the whole test folder, so a temporary file left beside the archive would be
        // found too.
        EXPECT_TRUE(TempFilesBelow(dir.Native()).empty());
    }

    StockholmTime stockholm;
    FixedClock clock{2014, 12, 31, 12, 0, 0};
    CScriptedMessageOutput messages;
    ScriptedBackupUi ui;
    TempFolder dir;
    GoldenSources sources;
};

TEST_F(RestoreRun, TheGoldenArchiveComesBackWholeFromOneVolumeAndFromThree) {
    for (const uint64_t limit : {uint64_t{0}, uint64_t{512}}) {
        SCOPED_TRACE(limit);
        // Volumes of the round before would otherwise mix with the new ones: the second round
        // leaves three files where the first left one.
        std::filesystem::remove_all(dir.Native("arkiv"));
        std::filesystem::remove_all(dir.Native("ut"));
        WriteGolden(limit);
        // Confirms that the limit of 512 really splits the archive. Without this the second round
        // could repeat the first and prove nothing.
        ASSERT_EQ(ReadVolumes(dir.Native("arkiv")).size(), limit == 0 ? 1u : 3u);
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        const RestoreAnswer answer = RestoreGolden(engine);
        // The number found leaves out the information entry read further down, which is stored as
        // a module as well.
        EXPECT_EQ(answer.found, 2);
        EXPECT_EQ(answer.result, 1);
        EXPECT_EQ(engine.GetModuleName(0), "Koncern");
        EXPECT_EQ(engine.GetModuleName(1), "Bolag 1");
        EXPECT_EQ(engine.GetInfoValue("Version"), "14.0.0");
        EXPECT_EQ(engine.Count("OnSuccess"), 1u);
        // Every volume was found in the chosen folder without a question.
        EXPECT_TRUE(messages.boxes.empty()) << ::testing::PrintToString(Texts());
        ExpectGoldenRestored();
    }
}

TEST_F(RestoreRun, TheHooksComeInTheirOrder) {
    WriteGolden(0);
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    // Returning true lets the restore go on. A false answer would stop it.
    engine.progress = [](const CString&, uint64_t, uint64_t) { return true; };
    ASSERT_EQ(RestoreGolden(engine).result, 1);
    std::vector<std::string> calls;
    for (const std::string& call : engine.calls) {
        // The progress within a file counts packed bytes; its end marks are kept.
        if (call.rfind("OnProgress(", 0) == 0 && call.find("||0|0)") == std::string::npos) continue;
        // These two hooks are left out of the comparison, which follows the path through modules
        // and files. Other tests look at them.
        if (call.rfind("AskForVolume(", 0) == 0 || call.rfind("AskClearTarget(", 0) == 0) continue;
        calls.push_back(call);
    }
    const std::string ut = P("ut/").str();
    // The expected order shows that a submodule is reported as done before its module's end mark,
    // and that the two closing hooks come once, after all modules.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "AskRestoreSubmodule(Koncern|Data)",
                         "AskRestoreFile(data\\mapp\\text.txt)",
                         "AskRestoreFile(data\\tom.txt)",
                         "OnSubmoduleRestored(Koncern|Data)",
                         "OnProgress(Koncern|||0|0)",
                         "AskRestoreSubmodule(Bolag 1|Bokslut)",
                         "AskRestoreFile(stor.bin)",
                         "OnSubmoduleRestored(Bolag 1|Bokslut)",
                         "OnProgress(Bolag 1|||0|0)",
                         "OnRestoreWritten(" + ut + ")",
                         "OnSuccess()",
                     }));
    // Within a file the progress counts the packed bytes read against the
    // file's size.
    const ParsedArchive archive = ParseArchive(ReadVolumes(dir.Native("arkiv")));
    // Information entries stand first in an archive, so Koncern, number 0 to the restore, is
    // module 1 to the parser.
    const uint64_t packed = archive.modules[1].submodules[0].files[0].partCounts[0];
    const std::vector<std::string> progress = engine.CallsOf("OnProgress");
    EXPECT_NE(std::find(progress.begin(), progress.end(),
                        "OnProgress(Koncern|Data|data\\mapp\\text.txt|" + std::to_string(packed) + "|400)"),
              progress.end());
}

TEST_F(RestoreRun, OldFilesAreReplacedInOneStepAndOtherFilesStay) {
    WriteGolden(0);
    dir.Write("ut/koncern/data/tom.txt", "gammalt innehåll");
    dir.Write("ut/koncern/annat.txt", "annat");
    chmod(dir.Native("ut/koncern/data/tom.txt").c_str(), 0444);
    // When a temporary file takes its final name, the old file is still
    // there: nothing deleted it first.
    int renames = 0;
    int oldGone = 0;
    // The hook is asked before each file operation. Returning 0 lets the operation proceed, and an
    // error number makes it fail with that error.
    const FaultHookGuard guard([&](filesys::Operation operation, const CString& path) {
        if (operation == filesys::Operation::kRename && CPBackup::IsTempFileName(path)) {
            ++renames;
            CString finalPath = path;
            // Taking out both marks turns ~PBTMP~tom.txt~PBTMP~ into tom.txt, the name the file is
            // about to get.
            finalPath.Replace("~PBTMP~", "");
            // The engine's paths are in cp1252 while the disk has UTF-8, so the path is converted
            // before it is looked up.
            if (path.Find("tom.txt") >= 0 && !std::filesystem::exists(codepage::Cp1252ToUtf8(finalPath.view())))
                ++oldGone;
        }
        // Deleting the old file under its final name would open a moment with neither file in
        // place, so that counts as a fault as well.
        if (operation == filesys::Operation::kDeleteFile && path.Find("tom.txt") >= 0 && !CPBackup::IsTempFileName(path))
            ++oldGone;
        return 0;
    });
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    ASSERT_EQ(RestoreGolden(engine).result, 1);
    // One rename for each file of the golden archive: text.txt, tom.txt and stor.bin. It also
    // proves that the hook was reached at all.
    EXPECT_EQ(renames, 3);
    EXPECT_EQ(oldGone, 0);
    ExpectGoldenRestored();
    EXPECT_EQ(dir.Read("ut/koncern/annat.txt"), "annat");
}

TEST_F(RestoreRun, ARenameThatFailsIsToldAndTheOtherModulesStillGetTheirNames) {
    WriteGolden(0);
    dir.Write("ut/koncern/data/mapp/text.txt", "gammal text");
    const FaultHookGuard guard([](filesys::Operation operation, const CString& path) {
        // Only the rename of this one temporary file is refused. Everything else, the other
        // renames included, goes through.
        return operation == filesys::Operation::kRename && path.Find("~PBTMP~text.txt~PBTMP~") >= 0 ? EACCES : 0;
    });
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    const RestoreAnswer answer = RestoreGolden(engine);
    // The run's result stays 1, as all data was read and written. The failure is told by
    // OnRenameFailed and by OnSuccess not being called, so a caller cannot go by the result alone.
    EXPECT_EQ(answer.result, 1);
    EXPECT_EQ(engine.Count("OnSuccess"), 0u);
    EXPECT_EQ(engine.CallsOf("OnRenameFailed"), std::vector<std::string>{"OnRenameFailed(" + P("ut/koncern/").str() + ")"});
    EXPECT_EQ(Texts(), std::vector<std::string>{FormatResString(3965, P("ut/koncern/")).str()});
    // The old file is whole; the other module has its files.
    EXPECT_EQ(dir.Read("ut/koncern/data/mapp/text.txt"), "gammal text");
    EXPECT_EQ(dir.Read("ut/bolag/stor.bin"), sources.noise);
    // The new contents remain under the temporary name, so they are not lost when the old file
    // could not be replaced.
    EXPECT_TRUE(dir.Exists("ut/koncern/data/mapp/~PBTMP~text.txt~PBTMP~"));
}

// Three modules, each beginning on its own volume: A's first file runs from
// volume 1 into volume 2, where A ends with a second file and B begins; B
// runs into volume 3, where C begins; the index runs into volume 4.
class ThreeVolumes : public RestoreRun {
protected:
    void SetUp() override {
        // The base class must run first, as it writes the golden sources the fixture expects.
        RestoreRun::SetUp();
        dir.Write("src3/a/a1.bin", MakeNoise(5000, 11));
        dir.Write("src3/a/a2.txt", MakeText(300));
        dir.Write("src3/b/b.bin", MakeNoise(3000, 12));
        dir.Write("src3/c/c.txt", MakeText(500));
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        engine.SetTargetFolder(P("arkiv/"));
        // Noise does not shrink, so the 5000 bytes of a1.bin cannot fit into 4096 and at least 904
        // of them go on in volume 2. The 3000 bytes of b.bin then overfill that one.
        engine.SetVolumeLimit(4096);
        engine.SetQuiet(true);
        for (const char* name : {"a", "b", "c"}) {
            // The module is named A while its folder is src3/a/, so the name and the folder cannot
            // be mistaken for each other.
            ASSERT_TRUE(engine.AddModule(CString(name).MakeUpper(), P(std::string("src3/") + name + "/")));
            ASSERT_TRUE(engine.AddSubmodule("S"));
            ASSERT_TRUE(engine.AddFolder("*.*"));
        }
        ASSERT_EQ(engine.Run(CString()), 1);
        archive = ParseArchive(ReadVolumes(dir.Native("arkiv")));
        // The checks from here on pin down the layout the tests rely on. If a change to the format
        // moves a boundary, they fail here, and a fatal failure in SetUp keeps the test itself
        // from running.
        ASSERT_TRUE(archive.problems.empty()) << ::testing::PrintToString(archive.problems);
        ASSERT_EQ(archive.index.size(), 3u);
        ASSERT_EQ(archive.index[0].startVolume, 1);
        ASSERT_EQ(archive.index[1].startVolume, 2);
        ASSERT_EQ(archive.index[2].startVolume, 3);
        ASSERT_EQ(archive.modules[0].submodules[0].files[0].partVolumes, (std::vector<int>{1, 2}));
        // The index begins in volume 3 and ends in volume 4.
        ASSERT_EQ(archive.indexAt.volume, 3);
        ASSERT_EQ(archive.headers.size(), 4u);
        // The three targets exist from the start, so no test of this class meets the question
        // about creating one.
        for (const char* name : {"ut/a", "ut/b", "ut/c"}) std::filesystem::create_directories(dir.Native(name));
    }
    ParsedArchive archive;
};

TEST_F(ThreeVolumes, OnlyTheFirstAndTheThirdModuleAreRestored) {
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    engine.SetQuiet(true);
    const RestoreAnswer answer = RestoreModules(engine, P("arkiv/"), {{0, P("ut/a")}, {2, P("ut/c")}}, P("ut"));
    // All modules of the archive are counted, also the one that was not chosen.
    EXPECT_EQ(answer.found, 3);
    EXPECT_EQ(answer.result, 1);
    EXPECT_EQ(dir.Read("ut/a/a1.bin"), MakeNoise(5000, 11));
    EXPECT_EQ(dir.Read("ut/a/a2.txt"), MakeText(300));
    EXPECT_EQ(dir.Read("ut/c/c.txt"), MakeText(500));
    // B's folder was there before and stays empty, although its data begins in volume 2, which has
    // to be read for the end of A.
    EXPECT_TRUE(FolderEntries(dir.Native("ut/b")).empty());
    // The index's last entry in volume 4; then volume 1, on into volume 2
    // where A ends, then volume 3 for C: each found in the folder, nothing
    // asked.
    EXPECT_EQ(engine.CallsOf("AskForVolume"),
              (std::vector<std::string>{"AskForVolume(-1)", "AskForVolume(4)", "AskForVolume(1)", "AskForVolume(2)",
                                        "AskForVolume(3)"}));
    EXPECT_TRUE(messages.boxes.empty()) << ::testing::PrintToString(Texts());
}

TEST_F(ThreeVolumes, PassingOverASplitFileFindsTheNextRecordInTheNextVolume) {
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    engine.SetQuiet(true);
    // The refused file has its data in two volumes. To find a2.txt the engine has to step over the
    // first part, change volume and step over the second part as well.
    engine.restoreFile = [](const CString&, const CString& file) {
        return file == "a1.bin" ? CPBackup::kAnswerSkipFile : IDYES;
    };
    const RestoreAnswer answer = RestoreModules(engine, P("arkiv/"), {{0, P("ut/a")}, {1, P("ut/b")}}, P("ut"));
    EXPECT_EQ(answer.result, 1);
    // Not even an empty a1.bin is left behind, while the file after it in the same submodule is
    // restored.
    EXPECT_EQ(FolderEntries(dir.Native("ut/a")), std::vector<std::string>{"a2.txt"});
    EXPECT_EQ(dir.Read("ut/a/a2.txt"), MakeText(300));
    EXPECT_EQ(dir.Read("ut/b/b.bin"), MakeNoise(3000, 12));
    EXPECT_TRUE(TempFilesBelow(dir.Native()).empty());
}

TEST_F(ThreeVolumes, AMissingMiddleVolumeIsAskedForByItsName) {
    std::filesystem::create_directories(dir.Native("annan"));
    std::filesystem::rename(dir.Native("arkiv/K_2.PBU"), dir.Native("annan/K_2.PBU"));
    // An old file at one of the targets lets the snapshot show whether anything was replaced
    // before the cancel.
    dir.Write("ut/a/a2.txt", "gammal");
    const Tree before = SnapshotTree(dir.Native("ut"));
    // The question names the volume without its folder and gives the folder searched separately.
    const std::string question =
        FormatResString(802, CString("K_2.PBU"), P("arkiv/")).str();

    // Cancel: everything as it was.
    {
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        engine.SetQuiet(true);
        messages.QueueAnswer(IDCANCEL);
        const RestoreAnswer answer =
            RestoreModules(engine, P("arkiv/"), {{0, P("ut/a")}, {1, P("ut/b")}, {2, P("ut/c")}}, P("ut"));
        EXPECT_EQ(answer.found, 3);
        EXPECT_EQ(answer.result, 0);
        EXPECT_EQ(Texts(), std::vector<std::string>{question});
        // The mask strips icon and default button, so only the choice of buttons is compared.
        EXPECT_EQ(messages.boxes[0].type & MB_TYPEMASK, MB_OKCANCEL);
        // A cancel is the user's choice and must not be reported as a volume that could not be
        // read.
        EXPECT_EQ(engine.Count("OnReadError"), 0u);
        // Volume 1 has been read by now and holds the first part of a1.bin, so this also covers
        // clearing away a file that was only half unpacked.
        EXPECT_TRUE(SnapshotTree(dir.Native("ut")) == before);
    }
    // OK: the picker opens at the folder in use, and the volume is read
    // from the folder chosen; volume 3 is looked for there first, then
    // asked for and found in the archive's folder.
    messages.boxes.clear();
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    engine.SetQuiet(true);
    // Two answers and two folders are queued, as the restore asks twice: for volume 2, and for
    // volume 3 after the search has moved to the other folder.
    messages.QueueAnswer(IDOK);
    ui.folders.push_back(P("annan/"));
    messages.QueueAnswer(IDOK);
    ui.folders.push_back(P("arkiv/"));
    const RestoreAnswer answer =
        RestoreModules(engine, P("arkiv/"), {{0, P("ut/a")}, {1, P("ut/b")}, {2, P("ut/c")}}, P("ut"));
    EXPECT_EQ(answer.result, 1);
    // Guards the index below, which would read outside the list if no picker had opened.
    ASSERT_GE(ui.pickerCalls.size(), 1u);
    EXPECT_EQ(ui.pickerCalls[0].start, P("arkiv/"));
    EXPECT_EQ(dir.Read("ut/a/a2.txt"), MakeText(300));
    EXPECT_EQ(dir.Read("ut/b/b.bin"), MakeNoise(3000, 12));
    EXPECT_EQ(dir.Read("ut/c/c.txt"), MakeText(500));
}

TEST_F(RestoreRun, DataEndingExactlyAtAVolumesEndIsFollowedInTheNext) {
    dir.Write("src2/m/a.txt", MakeText(3000));
    dir.Write("src2/m/b.txt", MakeText(700));
    // Each call replaces the archive, so after both calls only the cut one is left for the
    // restore.
    auto write = [&](uint64_t limit) {
        std::filesystem::remove_all(dir.Native("arkiv"));
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        engine.SetTargetFolder(P("arkiv/"));
        engine.SetVolumeLimit(limit);
        engine.SetQuiet(true);
        engine.AddModule("M", P("src2/m/"));
        engine.AddSubmodule("S");
        engine.AddFolder("*.*");
        // EXPECT and not ASSERT, because ASSERT returns without a value and the lambda has one to
        // return.
        EXPECT_EQ(engine.Run(CString()), 1);
        return ParseArchive(ReadVolumes(dir.Native("arkiv")));
    };
    // Where a.txt's data ends without a limit is the limit.
    const ParsedArchive whole = write(0);
    const ParsedFile& a = whole.modules[0].submodules[0].files[0];
    // The record holds two time texts of 15 bytes, an attribute byte and two fields of 8 bytes, 47
    // in all, and then the packed data. With the record at 100 and 900 packed bytes the limit
    // would be 1047.
    const uint64_t end = a.createdAt.offset + 15 + 15 + 1 + 8 + 8 + a.partCounts[0];
    const ParsedArchive cut = write(end);
    ASSERT_TRUE(cut.problems.empty()) << ::testing::PrintToString(cut.problems);
    // The boundary case is confirmed in three steps: the first volume is exactly full, a.txt lies
    // in it as one part, and b.txt begins in the second.
    ASSERT_EQ(ReadVolumes(dir.Native("arkiv"))[0].size(), end);
    ASSERT_EQ(cut.modules[0].submodules[0].files[0].partVolumes, std::vector<int>{1});
    ASSERT_EQ(cut.modules[0].submodules[0].files[1].createdAt.volume, 2);

    std::filesystem::create_directories(dir.Native("ut/m"));
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    engine.SetQuiet(true);
    const RestoreAnswer answer = RestoreModules(engine, P("arkiv/"), {{0, P("ut/m")}}, P("ut"));
    EXPECT_EQ(answer.result, 1);
    EXPECT_EQ(dir.Read("ut/m/a.txt"), MakeText(3000));
    EXPECT_EQ(dir.Read("ut/m/b.txt"), MakeText(700));
    // The engine must take the next record from volume 2 without a question, even though no file's
    // data was cut at the switch.
    EXPECT_TRUE(messages.boxes.empty());
}

// A writer may leave only 1 to 4 bytes of a packed stream at a volume's
// end; the unpacker's first read takes five, across the volume switch.
TEST_F(RestoreRun, APackedFirstPartOfOneToFourBytesIsUnpacked) {
    BuildArchive spec;
    BuildFile first{"a.txt", MakeText(3000)};
    BuildFile second{"b.txt", MakeText(200)};
    // The flag true makes the module packed. With false the data would be stored as it is and the
    // unpacker would not take part.
    spec.modules.push_back(BuildModule{"M", true, {BuildSubmodule{"S", {first, second}}}});
    // Built once without volume sizes, only to learn where a.txt's data begins. The header and
    // record before it keep their length in the rounds below.
    const uint64_t dataAt = BuildVolumes(spec).dataAt[0].offset;
    for (uint64_t part = 1; part <= 4; ++part) {
        SCOPED_TRACE(part);
        // The first volume ends so many bytes into the data: with the data at 200 and a part of 3
        // it is 203 bytes long. The second has room for all the rest.
        spec.volumeSizes = {dataAt + part, 100000};
        const BuiltArchive built = BuildVolumes(spec);
        ASSERT_EQ(built.volumes.size(), 2u);
        const ParsedArchive parsed = ParseArchive(built.volumes);
        ASSERT_TRUE(parsed.problems.empty()) << ::testing::PrintToString(parsed.problems);
        // Checks that the split fell where it was meant to, or the restore would be tested on an
        // ordinary archive.
        ASSERT_EQ(parsed.modules[0].submodules[0].files[0].partCounts[0], part);
        std::filesystem::remove_all(dir.Native("arkiv"));
        std::filesystem::remove_all(dir.Native("ut"));
        WriteVolumes(dir.Native("arkiv"), built.volumes);
        std::filesystem::create_directories(dir.Native("ut/m"));
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        engine.SetQuiet(true);
        const RestoreAnswer answer = RestoreModules(engine, P("arkiv/"), {{0, P("ut/m")}}, P("ut"));
        EXPECT_EQ(answer.result, 1);
        EXPECT_EQ(dir.Read("ut/m/a.txt"), first.data);
        EXPECT_EQ(dir.Read("ut/m/b.txt"), second.data);
        EXPECT_TRUE(messages.boxes.empty()) << ::testing::PrintToString(Texts());
    }
}

TEST_F(RestoreRun, AMissingTargetIsPassedOverOrCreatedAsTheAnswerSays) {
    WriteGolden(0);
    struct Case {
        const char* name;
        int answer;  // 0: the engine's own (7)
        int result;
        bool koncernRestored;
    };
    // The three answers differ in two ways: whether this module is restored, and whether the run
    // goes on. Passing over a module still counts as a run that succeeded.
    const Case cases[] = {
        {"the engine's own answer passes the module over", 0, 1, false},
        {"yes creates the folders", IDYES, 1, true},
        {"cancel ends the restore", IDCANCEL, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the folder for Bolag is made again, so the other target is absent in every round.
        std::filesystem::remove_all(dir.Native("ut"));
        std::filesystem::create_directories(dir.Native("ut/bolag"));
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        engine.SetQuiet(true);
        if (c.answer != 0) engine.createTarget = [&](const CString&) { return c.answer; };
        // Two levels are absent, ny and koncern, so a yes has to create the whole path.
        const RestoreAnswer answer =
            RestoreModules(engine, P("arkiv/"), {{0, P("ut/ny/koncern")}, {1, P("ut/bolag")}}, P("ut"));
        EXPECT_EQ(answer.result, c.result);
        // Asked exactly once, for the target in folder form, and not for bolag, which exists.
        EXPECT_EQ(engine.CallsOf("AskCreateTarget"),
                  std::vector<std::string>{"AskCreateTarget(" + P("ut/ny/koncern/").str() + ")"});
        EXPECT_EQ(dir.Exists("ut/ny/koncern/data/tom.txt"), c.koncernRestored);
        // After a cancel the second module is not restored either, although its own target was
        // ready.
        EXPECT_EQ(dir.Exists("ut/bolag/stor.bin"), c.result == 1);
        EXPECT_TRUE(TempFilesBelow(dir.Native()).empty());
    }
}

TEST_F(RestoreRun, ATargetTheUserAgreesToClearIsEmptiedFirst) {
    WriteGolden(0);
    dir.Write("ut/koncern/gammal/fil.txt", "gammal");
    std::filesystem::create_directories(dir.Native("ut/bolag"));
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    // The hook is asked for each module and agrees for Koncern only. The old file lies in a folder
    // the archive does not know, so a restore alone would never remove it.
    engine.clearTarget = [](const CPModuleInfo& module) { return module.m_strName == "Koncern"; };
    ASSERT_EQ(RestoreGolden(engine).result, 1);
    // The old folder is gone with its contents, while the target itself remains and holds only
    // what was restored.
    EXPECT_EQ(FolderEntries(dir.Native("ut/koncern")), std::vector<std::string>{"data"});
    ExpectGoldenRestored();
}

TEST_F(RestoreRun, AModuleWrittenWithoutSubmodulesIsDamage) {
    dir.Write("src2/m/a.txt", "a");
    {
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        engine.SetTargetFolder(P("arkiv/"));
        engine.SetQuiet(true);
        // Refusing the only submodule leaves a module record with nothing in it, and the backup
        // still ends with 1.
        engine.includeSubmodule = [](const CString&, const CString&) { return false; };
        engine.AddModule("M", P("src2/m/"));
        engine.AddSubmodule("S");
        engine.AddFolder("*.*");
        ASSERT_EQ(engine.Run(CString()), 1);
    }
    std::filesystem::create_directories(dir.Native("ut/m"));
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    const RestoreAnswer answer = RestoreModules(engine, P("arkiv/"), {{0, P("ut/m")}}, P("ut"));
    // The index names the module, so the search finds it. The damage comes to light only when the
    // module itself is read.
    EXPECT_EQ(answer.found, 1);
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{Damaged(P("arkiv/K_1.PBU"))});
    EXPECT_EQ(engine.CallsOf("OnReadError"), std::vector<std::string>{"OnReadError(" + P("arkiv/K_1.PBU").str() + ")"});
}

TEST_F(RestoreRun, ARestoreCancelledAtTheSecondModuleChangesNothing) {
    // The limit spreads the archive over three volumes, so the cancel comes after volume changes
    // too.
    WriteGolden(512);
    dir.Write("ut/koncern/data/tom.txt", "gammal");
    dir.Write("ut/bolag/stor.bin", "gammal stor");
    // Both targets hold old files under names from the archive, so a replacement in either of them
    // would show.
    const Tree before = SnapshotTree(dir.Native("ut"));
    struct Case {
        const char* name;
        bool byProgress;
    };
    // The two ways to stop come at different moments: the question before anything of the second
    // module is written, the progress in the middle of its file.
    for (const Case c : {Case{"answer 2 to the submodule question", false}, Case{"stopped in the progress", true}}) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        if (c.byProgress)
            engine.progress = [](const CString& file, uint64_t, uint64_t) { return file != "stor.bin"; };
        else
            engine.restoreSubmodule = [](const CString& module, const CString&) {
                return module == "Bolag 1" ? IDCANCEL : IDYES;
            };
        const RestoreAnswer answer = RestoreGolden(engine);
        EXPECT_EQ(answer.result, 0);
        // The stop is told once; a cancelled question tells nothing more.
        EXPECT_EQ(Texts(), c.byProgress ? std::vector<std::string>{LoadResString(833).str()} : std::vector<std::string>{});
        EXPECT_EQ(engine.Count("OnReadError"), 0u);
        EXPECT_EQ(engine.Count("OnSuccess"), 0u);
        EXPECT_TRUE(TempFilesBelow(dir.Native()).empty());
        // Koncern had been read in full by then. That its old tom.txt is still there shows that no
        // file takes its final name before every module is through.
        EXPECT_TRUE(SnapshotTree(dir.Native("ut")) == before);
    }
}

TEST_F(RestoreRun, TheAnswersToAFileQuestion) {
    WriteGolden(0);
    struct Case {
        const char* name;
        int answer;  // for data\mapp\text.txt
        std::vector<std::string> koncern;
    };
    // The entries are what ut/koncern holds afterwards. With 10 even the folder mapp is absent,
    // and with 7 data is too, so folders are created only for files that are restored.
    const Case cases[] = {
        {"10 passes over the file", CPBackup::kAnswerSkipFile, {"data", "data/tom.txt"}},
        {"7 passes over the rest of the submodule", IDNO, {}},
        {"6 restores it", IDYES, {"data", "data/mapp", "data/mapp/text.txt", "data/tom.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Native("ut"));
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        // The question for tom.txt is always answered with yes. If tom.txt is absent after a 7,
        // the first answer alone decided that.
        engine.restoreFile = [&](const CString&, const CString& file) {
            return file == "data\\mapp\\text.txt" ? c.answer : IDYES;
        };
        ASSERT_EQ(RestoreGolden(engine).result, 1);
        std::vector<std::string> koncern;
        // The first character of each snapshot path, the leading separator, is cut off to match
        // the table.
        for (const auto& [path, entry] : SnapshotTree(dir.Native("ut/koncern"))) koncern.push_back(path.substr(1));
        EXPECT_EQ(koncern, c.koncern);
        // An answer for one submodule must not reach into the next module.
        EXPECT_EQ(dir.Read("ut/bolag/stor.bin"), sources.noise);
        // The submodule is done either way.
        EXPECT_EQ(engine.Count("OnSubmoduleRestored"), 2u);
    }
}

// Names from an archive stay inside the target: leading backslashes go, and
// a name that climbs out or begins at a root or a drive is damage.
TEST_F(RestoreRun, ArchivedNamesStayInsideTheTarget) {
    struct Case {
        const char* name;
        std::string archived;
        const char* landsAt;  // below ut/m; null: damage
    };
    // The checks apply to the name after its leading backslashes are gone: \\rot.txt becomes
    // rot.txt and is accepted, while \/etc/ut.txt becomes /etc/ut.txt, begins at a root and is
    // refused.
    const Case cases[] = {
        {"leading backslashes", "\\\\rot.txt", "rot.txt"},
        {"folders", "a\\b\\c.txt", "a/b/c.txt"},
        {"a dot folder", "a\\.\\c.txt", "a/c.txt"},
        {"two dots", "..\\ut.txt", nullptr},
        {"two dots inside", "a\\..\\..\\ut.txt", nullptr},
        {"a root after the backslashes", "\\/etc/ut.txt", nullptr},
        {"a drive", "C:\\ut.txt", nullptr},
        {"a drive without a separator", "c:ut.txt", nullptr},
        {"no file at the end", "mapp\\", nullptr},
        // Every restore takes such a name for a file of its own, left by a
        // restore that never ended.
        {"the temporary mark at the end", "a\\b.txt~PBTMP~", nullptr},
        {"nothing but the temporary mark", "~PBTMP~", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Native("arkiv"));
        std::filesystem::remove_all(dir.Native("ut"));
        messages.boxes.clear();
        BuildArchive spec;
        spec.modules.push_back(BuildModule{"M", true, {BuildSubmodule{"S", {BuildFile{c.archived, "innehåll"}}}}});
        WriteVolumes(dir.Native("arkiv"), BuildVolumes(spec).volumes);
        std::filesystem::create_directories(dir.Native("ut/m"));
        // Taken of the whole test folder once archive and target are in place, so a file that
        // landed anywhere in it would show, and not only one below ut.
        const Tree outside = SnapshotTree(dir.Native());
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        engine.SetQuiet(true);
        // The folder argument is the module's target itself, so a name with two dots would leave
        // both.
        const RestoreAnswer answer = RestoreModules(engine, P("arkiv/"), {{0, P("ut/m")}}, P("ut/m"));
        if (c.landsAt) {
            EXPECT_EQ(answer.result, 1);
            EXPECT_EQ(dir.Read(std::string("ut/m/") + c.landsAt), "innehåll");
        } else {
            EXPECT_EQ(answer.result, 0);
            EXPECT_EQ(Texts(), std::vector<std::string>{Damaged(P("arkiv/K_1.PBU"))});
            EXPECT_TRUE(SnapshotTree(dir.Native()) == outside);
        }
        // The rule itself, as the name's own mapping would meet it.
        CString relative;
        // Asks the rule directly, without an archive, so a failure tells whether the rule or its
        // use in the restore has changed.
        EXPECT_EQ(CPBackup::RelativeRestorePath(CString(c.archived), relative), c.landsAt != nullptr);
    }
    // A name the subclass maps is checked after its mapping.
    std::filesystem::remove_all(dir.Native("arkiv"));
    messages.boxes.clear();
    WriteGolden(0);
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    // Two steps up from ut/koncern is the test folder itself, so an unchecked name would create a
    // folder data there, which the last line looks for.
    engine.mapName = [](const CString& name) { return "..\\..\\" + name; };
    EXPECT_EQ(RestoreGolden(engine).result, 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{Damaged(P("arkiv/K_1.PBU"))});
    EXPECT_FALSE(dir.Exists("data"));
}

// Read through its index, an archive ends with its last volume: a stored
// file whose size runs past it is damage, not a question for a further
// volume that never was.
TEST_F(RestoreRun, AStoredSizePastTheArchivesEndIsDamageNotAnotherVolume) {
    BuildArchive spec;
    // The flag false stores the data unpacked, so the size field alone says how far it reaches.
    spec.modules.push_back(
        BuildModule{"M", false, {BuildSubmodule{"S", {BuildFile{"a.txt", MakeText(300)}, BuildFile{"b.txt", "slut"}}}}});
    const Volume whole = BuildVolumes(spec).volumes.at(0);
    // The size field follows the name, its zero byte and the record's two
    // time texts and attribute byte.
    const std::string name("b.txt", 6);
    const auto found = std::search(whole.begin(), whole.end(), name.begin(), name.end());
    ASSERT_NE(found, whole.end());
    const size_t sizeAt = static_cast<size_t>(found - whole.begin()) + name.size() + 15 + 15 + 1;
    // The first size is only somewhat too large, since the header and a.txt already take part of
    // the volume. The second is 1099511627776 bytes, which must be refused without reserving room
    // for it.
    for (const uint64_t size : {uint64_t{whole.size()}, uint64_t{1} << 40}) {
        SCOPED_TRACE(size);
        Volume changed = whole;
        // The field is written with its lowest byte first. For the large size the shift by 40 puts
        // a 1 into byte 5 and all the others become 0.
        for (unsigned i = 0; i < 8; ++i) changed[sizeAt + i] = static_cast<uint8_t>(size >> (8 * i));
        std::filesystem::remove_all(dir.Native("arkiv"));
        WriteVolumes(dir.Native("arkiv"), {changed});
        std::filesystem::remove_all(dir.Native("ut"));
        // a.txt is whole and comes before the damaged record, so this old file shows that the good
        // file did not take its place when the run failed.
        dir.Write("ut/m/a.txt", "gammal");
        const Tree before = SnapshotTree(dir.Native("ut"));
        messages.boxes.clear();
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        engine.SetQuiet(true);
        const RestoreAnswer answer = RestoreModules(engine, P("arkiv/"), {{0, P("ut/m")}}, P("ut"));
        EXPECT_EQ(answer.result, 0);
        EXPECT_EQ(Texts(), std::vector<std::string>{Damaged(P("arkiv/K_1.PBU"))});
        for (const std::string& call : engine.CallsOf("AskForVolume")) EXPECT_NE(call, "AskForVolume(2)");
        // No folder may be asked for either, as the user could never find a volume that was not
        // written.
        EXPECT_TRUE(ui.pickerCalls.empty());
        EXPECT_TRUE(SnapshotTree(dir.Native("ut")) == before);
    }
}

// Damage and a volume the system cannot read are told apart: the owner may
// offer to read again what could not be read, never bytes that are wrong.
TEST_F(RestoreRun, DamageIsToldApartFromAVolumeThatCannotBeRead) {
    WriteGolden(0);
    const Volume whole = TempFolder::ReadAll(dir.Native("arkiv/K_1.PBU"));
    {
        // Cut inside the header.
        Volume cut = whole;
        cut.resize(10);
        TempFolder::WriteAll(dir.Native("arkiv/K_1.PBU"), cut);
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        engine.SetTargetFolder(P("arkiv/"));
        // The search answers -1 here and again for the unreadable volume below. Only the hook
        // called tells the two apart.
        EXPECT_EQ(engine.FindBackupFiles(), -1);
        EXPECT_EQ(engine.CallsOf("OnArchiveDamaged"),
                  std::vector<std::string>{"OnArchiveDamaged(" + dir.Native("arkiv/K_1.PBU") + ")"});
    }
    // Reading at the start of this file fails with an I/O error.
    std::filesystem::remove(dir.Native("arkiv/K_1.PBU"));
    // On Linux this file can be opened, but its first bytes stand for memory address 0, which is
    // not mapped, so the read fails. File permissions would not do, as they do not bind the
    // superuser.
    std::filesystem::create_symlink("/proc/self/mem", dir.Native("arkiv/K_1.PBU"));
    messages.boxes.clear();
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    engine.SetTargetFolder(P("arkiv/"));
    EXPECT_EQ(engine.FindBackupFiles(), -1);
    // The same volume name is now reported through the other hook, and the damage hook stays
    // silent.
    EXPECT_EQ(engine.Count("OnArchiveDamaged"), 0u);
    EXPECT_EQ(engine.CallsOf("OnReadError"),
              std::vector<std::string>{"OnReadError(" + dir.Native("arkiv/K_1.PBU") + ")"});
}

TEST_F(RestoreRun, NoSymbolicLinkBelowTheTargetIsFollowed) {
    WriteGolden(0);
    dir.Write("utanfor/tom.txt", "utanför");
    dir.Write("utanfor/mapp/text.txt", "utanför text");
    // The names in this folder match those in the archive, so a write through the link would
    // change a file that is compared, and not merely add one.
    const Tree outside = SnapshotTree(dir.Native("utanfor"));

    // A folder of the target that is a link to another place: nothing is
    // written through it.
    std::filesystem::create_directories(dir.Native("ut/koncern"));
    std::filesystem::create_directory_symlink(dir.Native("utanfor"), dir.Native("ut/koncern/data"));
    {
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        // The link refuses the whole restore: one open error, one message and result 0, rather
        // than a module quietly passed over.
        EXPECT_EQ(RestoreGolden(engine).result, 0);
        EXPECT_EQ(engine.Count("OnOpenError"), 1u);
        EXPECT_EQ(Texts(), std::vector<std::string>{FormatResString(797, LoadResString(833)).str()});
        EXPECT_TRUE(SnapshotTree(dir.Native("utanfor")) == outside);
        EXPECT_TRUE(TempFilesBelow(dir.Native()).empty());
    }
    // A link at a final name is replaced by the file; its target stays.
    messages.boxes.clear();
    // Removes the link itself, not the folder it points to, so utanfor is still whole for the
    // second half.
    std::filesystem::remove(dir.Native("ut/koncern/data"));
    std::filesystem::create_directories(dir.Native("ut/koncern/data"));
    std::filesystem::create_symlink(dir.Native("utanfor/tom.txt"), dir.Native("ut/koncern/data/tom.txt"));
    // The temporary name is taken by a link as well. Opening it for writing without care would
    // empty the file outside before any rename took place.
    std::filesystem::create_symlink(dir.Native("utanfor/tom.txt"), dir.Native("ut/koncern/data/~PBTMP~tom.txt~PBTMP~"));
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    EXPECT_EQ(RestoreGolden(engine).result, 1);
    EXPECT_FALSE(std::filesystem::is_symlink(dir.Native("ut/koncern/data/tom.txt")));
    // tom.txt is empty in the archive, so an empty text means the archived file is in place.
    // Reading through the old link would give the text from utanfor.
    EXPECT_EQ(dir.Read("ut/koncern/data/tom.txt"), "");
    EXPECT_TRUE(SnapshotTree(dir.Native("utanfor")) == outside);
}

TEST_F(RestoreRun, ATemporaryNameTooLongForTheFileSystemAsksWhetherToPassOver) {
    struct Case {
        const char* name;
        std::string base;  // cp1252
        bool asked;
        int answer;  // the button: 1 pass over, 2 cancel
    };
    // One byte in the archive's cp1252 becomes two in the UTF-8 name on the disk, and the limit
    // counts the bytes on the disk.
    const std::string aRing(1, '\xE5');  // å: two bytes on the disk
    std::string a120;
    for (int i = 0; i < 120; ++i) a120 += aRing;
    const std::string a121 = a120 + aRing;
    // The two marks take 14 bytes and a name may have 255. So 241 fits exactly and 242 makes 256;
    // 120 letters give 240 and 14, that is 254, while 121 give 256.
    const Case cases[] = {
        {"241 bytes: 255 with the marks", std::string(241, 'x'), false, 0},
        {"242 bytes", std::string(242, 'x'), true, 1},
        {"120 letters of two bytes", a120, false, 0},
        {"121 letters of two bytes", a121, true, 1},
        {"cancelled", std::string(242, 'x'), true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Native("arkiv"));
        std::filesystem::remove_all(dir.Native("ut"));
        messages.boxes.clear();
        BuildArchive spec;
        spec.modules.push_back(BuildModule{
            "M", true, {BuildSubmodule{"S", {BuildFile{"mapp\\" + c.base, "lång"}, BuildFile{"kort.txt", "kort"}}}}});
        WriteVolumes(dir.Native("arkiv"), BuildVolumes(spec).volumes);
        std::filesystem::create_directories(dir.Native("ut/m"));
        // An answer is queued only for the cases that ask, so none is left over for a later round.
        if (c.asked) messages.QueueAnswer(c.answer);
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        engine.SetQuiet(true);
        const RestoreAnswer answer = RestoreModules(engine, P("arkiv/"), {{0, P("ut/m")}}, P("ut"));
        // The name has to be converted to find the file, since the disk holds it in UTF-8.
        const std::string restored = dir.Native("ut/m/mapp/") + codepage::Cp1252ToUtf8(c.base);
        if (!c.asked) {
            EXPECT_EQ(answer.result, 1);
            EXPECT_TRUE(messages.boxes.empty());
            EXPECT_EQ(TempFolder::ReadText(restored), "lång");
            continue;
        }
        ASSERT_EQ(messages.boxes.size(), 1u);
        // The message shows the final name without the marks, although it is the temporary one
        // that is too long. The final name of 242 bytes would have fitted.
        EXPECT_EQ(messages.boxes[0].text, FormatResString(808, P("ut/m/mapp/") + CString(c.base)));
        EXPECT_EQ(messages.boxes[0].captions, "Hoppa över filen;Avbryt");
        EXPECT_EQ(answer.result, c.answer == 1 ? 1 : 0);
        EXPECT_FALSE(std::filesystem::exists(restored));
        // The short file comes after the long one, so it shows whether the restore went on after
        // the answer.
        EXPECT_EQ(dir.Exists("ut/m/kort.txt"), c.answer == 1);
        EXPECT_TRUE(TempFilesBelow(dir.Native()).empty());
    }
}

TEST_F(RestoreRun, ATimeTextThatIsNoMomentLeavesTheTimeOfTheRestore) {
    struct Case {
        const char* name;
        std::string written;
        time_t expected;  // 0: about now
    };
    // The invalid texts keep the length of 14 characters, so each must be refused for its contents
    // and not for its length. None of them stops the restore.
    const Case cases[] = {
        {"a valid moment", "20141231235959", kNewYearsEve},
        {"no local form", "00000-01-01-01", 0},
        {"month 13", "20141301120000", 0},
        {"hour 24", "20141231240000", 0},
        {"the year 1899", "18991231120000", 0},
        {"letters", "2014123123595x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Native("arkiv"));
        std::filesystem::remove_all(dir.Native("ut"));
        BuildArchive spec;
        BuildFile file{"tid.txt", "tid"};
        // Only this time is changed. The rest of the record stays as the builder makes it, so the
        // outcome depends on this text alone.
        file.written = c.written;
        spec.modules.push_back(BuildModule{"M", true, {BuildSubmodule{"S", {file}}}});
        WriteVolumes(dir.Native("arkiv"), BuildVolumes(spec).volumes);
        std::filesystem::create_directories(dir.Native("ut/m"));
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        engine.SetQuiet(true);
        // Read before the restore, as the system stamps a new file with its own clock and not the
        // fixture's fixed one. The comparison below allows one second less.
        const time_t start = time(nullptr);
        ASSERT_EQ(RestoreModules(engine, P("arkiv/"), {{0, P("ut/m")}}, P("ut")).result, 1);
        struct stat st {};
        ASSERT_EQ(stat(dir.Native("ut/m/tid.txt").c_str(), &st), 0);
        if (c.expected != 0)
            EXPECT_EQ(st.st_mtime, c.expected);
        else
            EXPECT_GE(st.st_mtime, start - 1);
    }
}

}  // namespace
