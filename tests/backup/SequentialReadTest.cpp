// Reading an archive record by record, without its index: every module
// into a new folder (the first into the folder itself, the next ones into
// "Module2", ...), which the user is told of; the archive's end after its
// last record is the ordinary end, also when the index is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ArchiveBuilder.h"
#include "ArchiveParser.h"
#include "RestoreTestSupport.h"
#include "foundation/FixedClock.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/files/ShellFolder.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"

namespace {

using namespace backuptest;

class SequentialRead : public ::testing::Test {
protected:
    void SetUp() override {
        sources.Write(dir);
        std::filesystem::create_directories(dir.Native("tmp"));
    }

    CString P(const std::string& relative) const { return ProgramPath(dir.Native(relative)); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }
    void WriteGolden(uint64_t limit) {
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        engine.SetTargetFolder(P("arkiv/"));
        engine.SetVolumeLimit(limit);
        engine.SetQuiet(true);
        GoldenSources::Add(engine, dir);
        ASSERT_EQ(engine.Run(CString()), 1);
    }
    // FindBackupFiles with the volume check off, as Shift and Ctrl at the
    // choice leave it; the folder read into (empty when none is left).
    std::string ReadSequentially(CRecordingBackupEx& engine) {
        engine.SetTargetFolder(P("arkiv/"));
        engine.SetNoVolumeCheck(true);
        EXPECT_EQ(engine.FindBackupFiles(), -1);
        CString root = engine.GetSequentialFolder();
        if (!root.IsEmpty()) kept.push_back(root);
        RemoveBackslash(root);
        return codepage::Cp1252ToUtf8(root.view());
    }
    // The files below the folder by relative path, and their bytes.
    static std::map<std::string, std::string> FilesBelow(const std::string& root) {
        std::map<std::string, std::string> files;
        for (const auto& [path, entry] : SnapshotTree(root)) {
            if (S_ISREG(entry.mode)) files[path.substr(1)] = entry.content;
        }
        return files;
    }
    void TearDown() override {
        for (const CString& root : kept) (void)DeleteDirectoryTree(root);
    }
    // The folders a read left in the temporary folder.
    std::vector<std::string> ReadFolders() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Native("tmp"))) {
            if (entry.path().filename().string().rfind("SeqBackupRead", 0) == 0) found.push_back(entry.path());
        }
        return found;
    }

    StockholmTime stockholm;
    FixedClock clock{2014, 12, 31, 12, 0, 0};
    CScriptedMessageOutput messages;
    ScriptedBackupUi ui;
    TempFolder dir;
    // The read's folders go into a temporary folder of the test's own.
    EnvironmentValue tmp{"TMPDIR", dir.Native("tmp")};
    GoldenSources sources;
    std::vector<CString> kept;
};

TEST_F(SequentialRead, EveryModuleOfEveryVolumeIsReadAndTheUserIsToldWhere) {
    WriteGolden(512);
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    const std::string root = ReadSequentially(engine);
    ASSERT_FALSE(root.empty());
    // The information module holds nothing; "Koncern" lands in the folder
    // itself, "Bolag 1" below it in the second module's folder.
    EXPECT_EQ(FilesBelow(root), (std::map<std::string, std::string>{
                                    {"data/mapp/text.txt", sources.text},
                                    {"data/tom.txt", ""},
                                    {"Module2/stor.bin", sources.noise},
                                }));
    struct stat st {};
    ASSERT_EQ(stat((root + "/data/mapp/text.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, kNewYearsEve);
    // The end after the index is no error: the folder is named, with the
    // choice to open it.
    EXPECT_EQ(engine.Count("OnReadError"), 0u);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, FormatResString(3964, engine.GetSequentialFolder()));
    EXPECT_EQ(messages.boxes[0].captions, "&OK;&Öppna mapp");
    // The second button opens the folder.
    std::vector<CString> opened;
    const OpenFolderRequestHandler previous =
        SetOpenFolderRequestHandler([&](const CString& folder, bool) { opened.push_back(folder); });
    messages.boxes.clear();
    messages.QueueAnswer(2);
    CRecordingBackupEx again(CPBackup::kModeRestore);
    ASSERT_FALSE(ReadSequentially(again).empty());
    SetOpenFolderRequestHandler(previous);
    EXPECT_EQ(opened, std::vector<CString>{again.GetSequentialFolder()});
    // Each volume was found in the folder without a question.
    EXPECT_EQ(engine.CallsOf("AskForVolume"),
              (std::vector<std::string>{"AskForVolume(-1)", "AskForVolume(1)", "AskForVolume(2)", "AskForVolume(3)"}));
    // The read keeps to its own folder: the owner's work on a restored
    // submodule (its company folder, its group) is not asked for.
    EXPECT_TRUE(engine.CallsOf("OnSubmoduleRestored").empty());
}

TEST_F(SequentialRead, AnArchiveWhoseIndexIsLostIsReadToItsLastRecord) {
    // Two modules; the second file's data ends exactly where the index was.
    BuildArchive spec;
    spec.modules.push_back(BuildModule{"A", true, {BuildSubmodule{"S", {BuildFile{"a.txt", MakeText(2000)}}}}});
    spec.modules.push_back(BuildModule{"B", true, {BuildSubmodule{"S", {BuildFile{"b.bin", MakeNoise(1500, 4)}}}}});
    spec.volumeSizes = {800};
    std::vector<Volume> volumes = BuildVolumes(spec).volumes;
    const ParsedArchive parsed = ParseArchive(volumes);
    ASSERT_TRUE(parsed.problems.empty());
    // The volumes up to the end of b.bin's data, the index cut off.
    ASSERT_EQ(parsed.indexAt.volume, static_cast<int>(volumes.size()));
    volumes.back().resize(parsed.indexAt.offset);
    if (volumes.back().size() == 29) volumes.pop_back();
    WriteVolumes(dir.Native("arkiv"), volumes);
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    const std::string root = ReadSequentially(engine);
    ASSERT_FALSE(root.empty()) << ::testing::PrintToString(Texts());
    EXPECT_EQ(FilesBelow(root), (std::map<std::string, std::string>{
                                    {"a.txt", MakeText(2000)},
                                    {"Module2/b.bin", MakeNoise(1500, 4)},
                                }));
    EXPECT_EQ(Texts(), std::vector<std::string>{FormatResString(3964, engine.GetSequentialFolder()).str()});
}

TEST_F(SequentialRead, PassingOverASplitFileGoesOnAfterItsLastPart) {
    // stor.bin runs over three volumes, with a file after it.
    BuildArchive spec;
    spec.modules.push_back(BuildModule{
        "M", true, {BuildSubmodule{"S", {BuildFile{"stor.bin", MakeNoise(1500, 8)}, BuildFile{"efter.txt", "efter"}}}}});
    spec.volumeSizes = {800};
    const std::vector<Volume> volumes = BuildVolumes(spec).volumes;
    const ParsedArchive parsed = ParseArchive(volumes);
    ASSERT_EQ(parsed.modules[0].submodules[0].files[0].partVolumes, (std::vector<int>{1, 2, 3}));
    WriteVolumes(dir.Native("arkiv"), volumes);
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    engine.restoreFile = [](const CString&, const CString& file) {
        return file == "stor.bin" ? CPBackup::kAnswerSkipFile : IDYES;
    };
    const std::string root = ReadSequentially(engine);
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(FilesBelow(root), (std::map<std::string, std::string>{{"efter.txt", "efter"}}));
}

TEST_F(SequentialRead, AnArchiveThatDoesNotBeginWithAModuleIsDamage) {
    WriteGolden(0);
    std::vector<Volume> volumes = ReadVolumes(dir.Native("arkiv"));
    volumes[0][29] = 'X';
    std::filesystem::remove_all(dir.Native("arkiv"));
    WriteVolumes(dir.Native("arkiv"), volumes);
    const std::vector<std::string> before = ReadFolders();
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    EXPECT_TRUE(ReadSequentially(engine).empty());
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           FormatResString(3962, P("arkiv/K_1.PBU"), LoadResString(833)).str()});
    // Nothing is left of the read.
    EXPECT_EQ(ReadFolders(), before);
}

TEST_F(SequentialRead, DamageOrACancelLeavesNoFolder) {
    WriteGolden(512);
    struct Case {
        const char* name;
        bool cutInData;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"the last volume cut inside a file's data", true,
         {FormatResString(3962, P("arkiv/K_3.PBU"), LoadResString(833)).str()}},
        {"cancelled at a file", false, {}},
    };
    const std::vector<Volume> whole = ReadVolumes(dir.Native("arkiv"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        std::vector<Volume> volumes = whole;
        if (c.cutInData) volumes[2].resize(40);
        std::filesystem::remove_all(dir.Native("arkiv"));
        WriteVolumes(dir.Native("arkiv"), volumes);
        const std::vector<std::string> before = ReadFolders();
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        if (!c.cutInData)
            engine.restoreFile = [](const CString&, const CString& file) {
                return file == "stor.bin" ? IDCANCEL : IDYES;
            };
        EXPECT_TRUE(ReadSequentially(engine).empty());
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(ReadFolders(), before);
    }
}

}  // namespace
