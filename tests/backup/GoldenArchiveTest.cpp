// A whole archive byte for byte: an information entry, two modules, an
// empty file, a file in a sub-folder, a submodule the engine is told to
// leave out, and a packed file that a small volume limit spreads over three
// volumes. The volumes are read by the tests' own parser and compared with
// the files in data/golden.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "ArchiveParser.h"
#include "BackupTestSupport.h"
#include "BlastOracle.h"
#include "RestoreTestSupport.h"
#include "foundation/FixedClock.h"
#include "foundation/env/ScriptedMessageOutput.h"

namespace {

using namespace backuptest;

constexpr uint64_t kGoldenLimit = 512;

// The local time of a file's birth as the archive writes it, found here
// without the engine.
std::string BirthText(const std::string& native) {
    struct statx sx {};
    if (statx(AT_FDCWD, native.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0) return std::string();
    const time_t when = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    struct tm local {};
    localtime_r(&when, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

class GoldenArchive : public ::testing::Test {
protected:
    void SetUp() override {
        sources.Write(dir);
        text = sources.text;
        noise = sources.noise;
        std::filesystem::create_directories(dir.Native("mal"));
    }

    // Writes the archive; the answer of Run.
    int WriteArchive(CRecordingBackupEx& engine) {
        engine.SetTargetFolder(ProgramPath(dir.Native("mal/")));
        engine.SetVolumeLimit(kGoldenLimit);
        engine.SetQuiet(true);
        GoldenSources::Add(engine, dir);
        return engine.Run(CString());
    }

    StockholmTime stockholm;
    FixedClock clock{2014, 12, 31, 23, 59, 59};
    CScriptedMessageOutput messages;
    TempFolder dir;
    GoldenSources sources;
    std::string text;
    std::string noise;
};

TEST_F(GoldenArchive, EveryFieldAsTheFormatHasIt) {
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    ASSERT_EQ(WriteArchive(engine), 1);
    EXPECT_TRUE(messages.boxes.empty());
    const std::vector<Volume> volumes = ReadVolumes(dir.Native("mal"));
    ASSERT_EQ(volumes.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_LE(volumes[static_cast<size_t>(n) - 1].size(), kGoldenLimit);
        // Stamped with the archive's moment, writable, nothing more.
        struct stat st {};
        ASSERT_EQ(stat(dir.Native("mal/K_" + std::to_string(n) + ".PBU").c_str(), &st), 0);
        EXPECT_EQ(st.st_mtime, kNewYearsEve);
        EXPECT_TRUE(st.st_mode & S_IWUSR);
    }
    // Only the volumes are left in the target.
    EXPECT_EQ(FolderEntries(dir.Native("mal")), (std::vector<std::string>{"K_1.PBU", "K_2.PBU", "K_3.PBU"}));

    const ParsedArchive archive = ParseArchive(volumes);
    EXPECT_TRUE(archive.problems.empty()) << ::testing::PrintToString(archive.problems);
    for (const ParsedHeader& header : archive.headers) {
        EXPECT_EQ(header.type, 17027);
        EXPECT_EQ(header.version, 200u);
        EXPECT_EQ(header.stamp, "20141231235959");
    }
    EXPECT_EQ(archive.headers[0].indexPosition, 0u);
    EXPECT_EQ(archive.headers[1].indexPosition, 0u);
    EXPECT_EQ(archive.indexAt.volume, 3);
    EXPECT_EQ(archive.headers[2].indexPosition, archive.indexAt.offset);

    // The information module first, with nothing but its name.
    ASSERT_EQ(archive.moduleCount, 3u);
    ASSERT_EQ(archive.index.size(), 3u);
    ASSERT_EQ(archive.modules.size(), 3u);
    EXPECT_EQ(archive.index[0].name, "^~iNfO~^\tVersion\t14.0.0");
    EXPECT_EQ(archive.index[1].name, "Koncern");
    EXPECT_EQ(archive.index[2].name, "Bolag 1");
    for (size_t m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(archive.index[m].startVolume, archive.modules[m].at.volume);
        EXPECT_EQ(archive.index[m].position, archive.modules[m].at.offset);
        EXPECT_EQ(archive.index[m].packed, 1u);
    }
    EXPECT_EQ(archive.modules[0].at.volume, 1);
    EXPECT_EQ(archive.modules[0].at.offset, 29u);
    EXPECT_TRUE(archive.modules[0].submodules.empty());

    // The submodule left out leaves no trace.
    const ParsedModule& koncern = archive.modules[1];
    ASSERT_EQ(koncern.submodules.size(), 1u);
    EXPECT_EQ(koncern.submodules[0].name, "Data");
    ASSERT_EQ(koncern.submodules[0].files.size(), 2u);
    const ParsedFile& inFolder = koncern.submodules[0].files[0];
    EXPECT_EQ(inFolder.name, "data\\mapp\\text.txt");
    EXPECT_EQ(inFolder.written, "20141231235959");
    EXPECT_EQ(inFolder.created, BirthText(dir.Native("src/koncern/data/mapp/text.txt")));
    EXPECT_EQ(inFolder.attributes, 0x01);  // read-only
    EXPECT_EQ(inFolder.size, 400u);
    const BlastResult unpacked = Blast(inFolder.packed);
    EXPECT_EQ(unpacked.code, 0);
    EXPECT_EQ(unpacked.unused, 0u);
    EXPECT_EQ(std::string(unpacked.out.begin(), unpacked.out.end()), text);

    const ParsedFile& empty = koncern.submodules[0].files[1];
    EXPECT_EQ(empty.name, "data\\tom.txt");
    EXPECT_EQ(empty.written, "20140615120000");
    EXPECT_EQ(empty.attributes, 0x80);  // a plain file
    EXPECT_EQ(empty.size, 0u);
    EXPECT_EQ(empty.partCounts, std::vector<uint64_t>{0});

    // The packed file: its record's count in volume 1 and one continuation
    // at the start of each later volume, adding up to the whole stream.
    const ParsedModule& bolag = archive.modules[2];
    ASSERT_EQ(bolag.submodules.size(), 1u);
    EXPECT_EQ(bolag.submodules[0].name, "Bokslut");
    ASSERT_EQ(bolag.submodules[0].files.size(), 1u);
    const ParsedFile& split = bolag.submodules[0].files[0];
    EXPECT_EQ(split.name, "stor.bin");
    EXPECT_EQ(split.written, "20140102030405");
    EXPECT_EQ(split.size, 600u);
    EXPECT_EQ(split.partVolumes, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(split.partCounts.size(), 3u);
    EXPECT_EQ(split.partCounts[0] + split.partCounts[1] + split.partCounts[2], split.packed.size());
    EXPECT_EQ(split.packed[0], 1);
    EXPECT_EQ(split.packed[1], 5);
    const BlastResult whole = Blast(split.packed);
    EXPECT_EQ(whole.code, 0);
    EXPECT_EQ(whole.unused, 0u);
    EXPECT_EQ(std::string(whole.out.begin(), whole.out.end()), noise);
    // Volumes 1 and 2 are full to the limit: the packed bytes are cut at
    // any byte.
    EXPECT_EQ(volumes[0].size(), kGoldenLimit);
    EXPECT_EQ(volumes[1].size(), kGoldenLimit);

    // Each file's creation time is the file system's own: the golden files
    // hold the last-write time there, and so does the copy compared.
    std::vector<Volume> comparable = volumes;
    for (const ParsedModule& module : archive.modules) {
        for (const ParsedSubmodule& submodule : module.submodules) {
            for (const ParsedFile& file : submodule.files) {
                Volume& volume = comparable[static_cast<size_t>(file.createdAt.volume) - 1];
                std::copy(file.written.begin(), file.written.end(),
                          volume.begin() + static_cast<std::ptrdiff_t>(file.createdAt.offset));
            }
        }
    }
    const std::string goldenFolder = std::string(SAMTRAK_TEST_DATA_DIR) + "/golden/";
    for (size_t v = 0; v < volumes.size(); ++v) {
        SCOPED_TRACE(v + 1);
        const std::string name = "K_" + std::to_string(v + 1) + ".PBU";
        const Volume golden = TempFolder::ReadAll(goldenFolder + name);
        EXPECT_TRUE(comparable[v] == golden);
        // What was written, for a look at the difference.
        if (comparable[v] != golden) TempFolder::WriteAll(std::string(SAMTRAK_TEST_BINARY_DIR) + "/" + name, comparable[v]);
    }
}

}  // namespace
