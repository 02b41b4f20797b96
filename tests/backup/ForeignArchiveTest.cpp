// Archives as other writers make them, built from the format's tables: the
// old layout, stored modules, streams in each mode of the kit, another
// archive type, and versions outside the range a reader takes.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "ArchiveBuilder.h"
#include "FaultHookGuard.h"
#include "RestoreTestSupport.h"
#include "foundation/FixedClock.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"

namespace {

using namespace backuptest;

class ForeignArchive : public ::testing::Test {
protected:
    CString P(const std::string& relative) const { return ProgramPath(dir.Native(relative)); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }
    // The volumes in "arkiv" and module 0 restored into "ut/m".
    RestoreAnswer Restore(const std::vector<Volume>& volumes, CRecordingBackupEx& engine) {
        std::filesystem::remove_all(dir.Native("arkiv"));
        std::filesystem::remove_all(dir.Native("ut"));
        messages.boxes.clear();
        WriteVolumes(dir.Native("arkiv"), volumes);
        std::filesystem::create_directories(dir.Native("ut/m"));
        engine.SetQuiet(true);
        return RestoreModules(engine, P("arkiv/"), {{0, P("ut/m")}}, P("ut"));
    }
    // The same, with volume 2 replaced by the changed one after the index
    // was read: the restore meets it when it moves on to it.
    int RestoreWithChangedSecondVolume(const std::vector<Volume>& volumes, const Volume& second,
                                       CRecordingBackupEx& engine) {
        std::filesystem::remove_all(dir.Native("arkiv"));
        std::filesystem::remove_all(dir.Native("ut"));
        WriteVolumes(dir.Native("arkiv"), volumes);
        std::filesystem::create_directories(dir.Native("ut/m"));
        engine.SetQuiet(true);
        engine.SetTargetFolder(P("arkiv/"));
        EXPECT_EQ(engine.FindBackupFiles(), 1);
        TempFolder::WriteAll(dir.Native("arkiv/K_2.PBU"), second);
        messages.boxes.clear();
        engine.SetModuleTargetPath(0, P("ut/m"));
        return engine.Run(P("ut"));
    }
    // One module of two files, the first cut over two volumes.
    static BuildArchive TwoFiles(const std::string& first, const std::string& second, bool packed = true) {
        BuildArchive spec;
        spec.modules.push_back(BuildModule{"M", packed, {BuildSubmodule{"S", {{"a.bin", first}, {"mapp\\b.txt", second}}}}});
        spec.volumeSizes = {1000};
        return spec;
    }

    StockholmTime stockholm;
    FixedClock clock{2014, 12, 31, 12, 0, 0};
    CScriptedMessageOutput messages;
    ScriptedBackupUi ui;
    TempFolder dir;
};

TEST_F(ForeignArchive, TheOldLayoutAndTheCurrentOneAreRead) {
    for (const uint32_t version : {100u, 150u, 199u, 200u}) {
        SCOPED_TRACE(version);
        BuildArchive spec = TwoFiles(MakeNoise(2000, 1), MakeText(300));
        spec.version = version;
        const BuiltArchive built = BuildVolumes(spec);
        const ParsedArchive parsed = ParseArchive(built.volumes);
        ASSERT_TRUE(parsed.problems.empty()) << ::testing::PrintToString(parsed.problems);
        ASSERT_GE(parsed.modules[0].submodules[0].files[0].partVolumes.size(), 2u);
        // The old layout's header is 25 bytes: the first module follows it.
        EXPECT_EQ(parsed.index[0].position, version < 200 ? 25u : 29u);
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        const RestoreAnswer answer = Restore(built.volumes, engine);
        EXPECT_EQ(answer.found, 1);
        EXPECT_EQ(answer.result, 1);
        EXPECT_EQ(dir.Read("ut/m/a.bin"), MakeNoise(2000, 1));
        EXPECT_EQ(dir.Read("ut/m/mapp/b.txt"), MakeText(300));
        EXPECT_TRUE(messages.boxes.empty()) << ::testing::PrintToString(Texts());
    }
}

TEST_F(ForeignArchive, AVersionOutsideTheRangeIsRefused) {
    for (const uint32_t version : {99u, 201u}) {
        SCOPED_TRACE(version);
        BuildArchive spec = TwoFiles(MakeNoise(2000, 1), MakeText(300));
        spec.version = version;
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        const RestoreAnswer answer = Restore(BuildVolumes(spec).volumes, engine);
        EXPECT_EQ(answer.found, -1);
        EXPECT_EQ(Texts(), std::vector<std::string>{LoadResString(875).str()});
        EXPECT_EQ(engine.CallsOf("OnNewerVersion"),
                  std::vector<std::string>{"OnNewerVersion(" + std::to_string(version) + ")"});
        EXPECT_EQ(engine.Count("OnReadError"), 0u);
        // Told to take no notice of the version, the probe reads the header.
        CRecordingBackupEx lenient(CPBackup::kModeRestore);
        lenient.SetIgnoreVersion(true);
        const CString last = P("arkiv/K_" + std::to_string(ReadVolumes(dir.Native("arkiv")).size()) + ".PBU");
        EXPECT_TRUE(lenient.ProbeVolume(last, true));
        EXPECT_NE(lenient.GetIndexPosition(), 0u);
        EXPECT_EQ(lenient.Count("OnNewerVersion"), 0u);
    }
    // A later volume of a version outside the range ends the restore when
    // it is reached, and leaves nothing behind.
    const std::vector<Volume> volumes = BuildVolumes(TwoFiles(MakeNoise(2000, 1), MakeText(300))).volumes;
    ASSERT_GE(volumes.size(), 3u);
    Volume newer = volumes[1];
    newer[2] = 201;
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    EXPECT_EQ(RestoreWithChangedSecondVolume(volumes, newer, engine), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{LoadResString(875).str()});
    EXPECT_TRUE(TempFilesBelow(dir.Native()).empty());
    EXPECT_TRUE(FolderEntries(dir.Native("ut/m")).empty());
}

TEST_F(ForeignArchive, AStoredModuleCutOverTwoVolumesIsCopied) {
    const std::string first = MakeNoise(2500, 5);
    const BuildArchive spec = TwoFiles(first, MakeText(300), false);
    const BuiltArchive built = BuildVolumes(spec);
    ASSERT_GE(built.volumes.size(), 3u);
    // The stored bytes go on right after the next header, with no
    // continuation record.
    ASSERT_EQ(built.volumes[0].size(), 1000u);
    EXPECT_EQ(std::string(built.volumes[1].begin() + 29, built.volumes[1].begin() + 39),
              first.substr(1000 - built.dataAt[0].offset, 10));
    struct Case {
        const char* name;
        int answer;
    };
    for (const Case c : {Case{"restored", IDYES}, Case{"passed over", CPBackup::kAnswerSkipFile}}) {
        SCOPED_TRACE(c.name);
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        engine.restoreFile = [&](const CString&, const CString& file) { return file == "a.bin" ? c.answer : IDYES; };
        const RestoreAnswer answer = Restore(built.volumes, engine);
        EXPECT_EQ(answer.result, 1);
        EXPECT_EQ(dir.Exists("ut/m/a.bin"), c.answer == IDYES);
        EXPECT_EQ(dir.Read("ut/m/mapp/b.txt"), MakeText(300));
        if (c.answer == IDYES) {
            EXPECT_EQ(dir.Read("ut/m/a.bin"), first);
            // The copy reports its progress against the file's size.
            EXPECT_EQ(engine.CallsOf("OnProgress").front(), "OnProgress(M|S|a.bin|0|2500)");
        }
    }
}

// A restored file that cannot be written (a full disk) ends the restore: the
// write error is told once, and nothing is left of the restore.
TEST_F(ForeignArchive, AFileThatCannotBeWrittenEndsTheRestore) {
    for (const bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "stored");
        const std::vector<Volume> volumes = BuildVolumes(TwoFiles(MakeNoise(2500, 5), MakeText(300), packed)).volumes;
        const FaultHookGuard guard([](filesys::Operation operation, const CString& path) {
            return operation == filesys::Operation::kWrite && path.Find("~PBTMP~a.bin~PBTMP~") >= 0 ? ENOSPC : 0;
        });
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        const RestoreAnswer answer = Restore(volumes, engine);
        EXPECT_EQ(answer.result, 0);
        EXPECT_EQ(Texts(), std::vector<std::string>{FormatResString(805, LoadResString(833)).str()});
        EXPECT_EQ(engine.Count("OnReadError"), 0u);
        EXPECT_TRUE(FolderEntries(dir.Native("ut/m")).empty());
    }
}

TEST_F(ForeignArchive, StreamsOfEveryModeOfTheKitAreUnpacked) {
    struct Case {
        unsigned mode;
        unsigned dictionary;
        uint8_t dictionaryCode;
    };
    const Case cases[] = {
        {implodekit::kBinary, 1024, 4}, {implodekit::kBinary, 2048, 5}, {implodekit::kBinary, 4096, 6},
        {implodekit::kAscii, 1024, 4},  {implodekit::kAscii, 4096, 6},
    };
    const std::string text = MakeText(20000);
    const std::string noise = MakeNoise(3000, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.dictionary));
        BuildFile textFile{"text.txt", text};
        BuildFile noiseFile{"brus.bin", noise};
        for (BuildFile* file : {&textFile, &noiseFile}) {
            file->literalMode = c.mode;
            file->dictionary = c.dictionary;
        }
        const std::string packed = ArchiveBuilder::Pack(textFile);
        ASSERT_EQ(static_cast<uint8_t>(packed[0]), c.mode);
        ASSERT_EQ(static_cast<uint8_t>(packed[1]), c.dictionaryCode);
        BuildArchive spec;
        spec.modules.push_back(BuildModule{"M", true, {BuildSubmodule{"S", {textFile, noiseFile}}}});
        spec.volumeSizes = {4000};
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        const RestoreAnswer answer = Restore(BuildVolumes(spec).volumes, engine);
        EXPECT_EQ(answer.result, 1);
        EXPECT_EQ(dir.Read("ut/m/text.txt"), text);
        EXPECT_EQ(dir.Read("ut/m/brus.bin"), noise);
    }
}

TEST_F(ForeignArchive, AnotherArchiveTypeIsReadOnlyWhenTheEngineTakesIt) {
    BuildArchive spec = TwoFiles(MakeNoise(2000, 1), MakeText(300));
    spec.type = 17026;
    const std::vector<Volume> volumes = BuildVolumes(spec).volumes;
    {
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        engine.acceptType = [](uint16_t found, uint16_t own) { return found == 17026 && own == 17027; };
        const RestoreAnswer answer = Restore(volumes, engine);
        EXPECT_EQ(answer.result, 1);
        EXPECT_EQ(dir.Read("ut/m/a.bin"), MakeNoise(2000, 1));
        EXPECT_TRUE(messages.boxes.empty());
    }
    // Refused: each volume is told of, and no last volume is found (the
    // question for it is cancelled).
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    messages.QueueAnswer(IDCANCEL);
    const RestoreAnswer answer = Restore(volumes, engine);
    EXPECT_EQ(answer.found, -1);
    std::vector<std::string> expected(volumes.size(), "Felaktig backuptyp.");
    expected.push_back(FormatResString(803, CString("K_1.PBU"), P("arkiv/")).str());
    EXPECT_EQ(Texts(), expected);
    EXPECT_EQ(engine.CallsOf("OnWrongArchiveType"),
              std::vector<std::string>(volumes.size(), "OnWrongArchiveType(17026)"));

    // A later volume of another type ends the restore when it is reached.
    const std::vector<Volume> own = BuildVolumes(TwoFiles(MakeNoise(2000, 1), MakeText(300))).volumes;
    Volume other = own[1];
    other[0] = 0x82;  // 17026
    CRecordingBackupEx reader(CPBackup::kModeRestore);
    EXPECT_EQ(RestoreWithChangedSecondVolume(own, other, reader), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Felaktig backuptyp."});
    EXPECT_TRUE(TempFilesBelow(dir.Native()).empty());
}

}  // namespace
