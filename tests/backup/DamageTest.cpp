// Damaged archives: the golden archive's volumes cut at every record
// boundary and at random places, fields set to counts no writer makes, and
// bytes changed at random. A damaged archive is told once, the restore
// answers that it failed, no temporary file stays, and the files in the
// targets are as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ArchiveParser.h"
#include "RestoreTestSupport.h"
#include "foundation/FixedClock.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"

namespace {

using namespace backuptest;

class DamagedArchive : public ::testing::Test {
protected:
    void SetUp() override {
        sources.Write(dir);
        for (const uint64_t limit : {uint64_t{0}, uint64_t{512}}) {
            CRecordingBackupEx engine(CPBackup::kModeBackup);
            engine.SetTargetFolder(P("arkiv/"));
            engine.SetVolumeLimit(limit);
            engine.SetQuiet(true);
            GoldenSources::Add(engine, dir);
            ASSERT_EQ(engine.Run(CString()), 1);
            fixtures.push_back(ReadVolumes(dir.Native("arkiv")));
            std::filesystem::remove_all(dir.Native("arkiv"));
        }
        ASSERT_EQ(fixtures[0].size(), 1u);
        ASSERT_EQ(fixtures[1].size(), 3u);
        ResetTargets();
    }

    // What the targets hold before every restore.
    void ResetTargets() {
        std::filesystem::remove_all(dir.Native("ut"));
        dir.Write("ut/koncern/data/tom.txt", "gammal tom");
        dir.Write("ut/koncern/data/mapp/text.txt", "gammal text");
        dir.Write("ut/koncern/annat.txt", "annat");
        dir.Write("ut/bolag/stor.bin", "gammal stor");
        targets = SnapshotTree(dir.Native("ut"));
    }

    CString P(const std::string& relative) const { return ProgramPath(dir.Native(relative)); }

    struct Outcome {
        bool failed = false;
        std::vector<std::string> texts;
    };
    // Restores both modules of the volumes into the targets, and checks what
    // every failed restore must leave: no temporary file, the targets as
    // they were, and a message.
    Outcome Restore(const std::vector<Volume>& volumes) {
        std::filesystem::remove_all(dir.Native("arkiv"));
        WriteVolumes(dir.Native("arkiv"), volumes);
        messages.boxes.clear();
        CRecordingBackupEx engine(CPBackup::kModeRestore);
        engine.SetQuiet(true);
        const RestoreAnswer answer =
            RestoreModules(engine, P("arkiv/"), {{0, P("ut/koncern")}, {1, P("ut/bolag")}}, P("ut"));
        Outcome outcome;
        for (const auto& box : messages.boxes) outcome.texts.push_back(box.text.str());
        outcome.failed = answer.found < 0 || answer.result == 0;
        EXPECT_TRUE(TempFilesBelow(dir.Native()).empty());
        if (outcome.failed) {
            EXPECT_FALSE(outcome.texts.empty());
            EXPECT_TRUE(SnapshotTree(dir.Native("ut")) == targets);
            EXPECT_EQ(engine.Count("OnSuccess"), 0u);
        } else {
            // Whatever came through lies inside the targets.
            for (const auto& [path, entry] : SnapshotTree(dir.Native())) {
                const bool inside = path.rfind("/ut/", 0) == 0 || path == "/ut" || path.rfind("/arkiv", 0) == 0 ||
                                    path.rfind("/src", 0) == 0;
                EXPECT_TRUE(inside) << path;
            }
            ResetTargets();
        }
        return outcome;
    }
    // The message of a damaged volume of this archive, or the question for
    // a volume that is not there (also the last one).
    bool TellsOfDamage(const Outcome& outcome, size_t volumeCount) const {
        if (outcome.texts.empty()) return false;
        const std::string& last = outcome.texts.back();
        for (size_t v = 1; v <= volumeCount + 1; ++v) {
            const CString volume = P("arkiv/K_" + std::to_string(v) + ".PBU");
            if (last == FormatResString(3962, volume, LoadResString(833)).str()) return true;
            if (last == FormatResString(802, CString("K_" + std::to_string(v) + ".PBU"), P("arkiv/")).str())
                return true;
        }
        return last == FormatResString(803, CString("K_1.PBU"), P("arkiv/")).str();
    }

    StockholmTime stockholm;
    FixedClock clock{2014, 12, 31, 12, 0, 0};
    CScriptedMessageOutput messages;
    ScriptedBackupUi ui;
    TempFolder dir;
    GoldenSources sources;
    std::vector<std::vector<Volume>> fixtures;
    Tree targets;
};

TEST_F(DamagedArchive, AVolumeCutAtAnyRecordBoundaryIsDamage) {
    for (const std::vector<Volume>& fixture : fixtures) {
        const ParsedArchive parsed = ParseArchive(fixture);
        ASSERT_TRUE(parsed.problems.empty());
        for (const Place& place : parsed.boundaries) {
            const Volume& whole = fixture[static_cast<size_t>(place.volume) - 1];
            if (place.offset >= whole.size()) continue;  // the volume's end: no cut
            SCOPED_TRACE("volume " + std::to_string(place.volume) + " of " + std::to_string(fixture.size()) +
                         " cut at " + std::to_string(place.offset));
            std::vector<Volume> cut = fixture;
            cut[static_cast<size_t>(place.volume) - 1].resize(place.offset);
            const Outcome outcome = Restore(cut);
            EXPECT_TRUE(outcome.failed);
            EXPECT_TRUE(TellsOfDamage(outcome, fixture.size())) << ::testing::PrintToString(outcome.texts);
        }
    }
}

TEST_F(DamagedArchive, AVolumeCutAtARandomPlaceIsDamage) {
    std::mt19937 random(20141231);
    for (const std::vector<Volume>& fixture : fixtures) {
        for (size_t v = 0; v < fixture.size(); ++v) {
            for (int i = 0; i < 25; ++i) {
                const size_t at = std::uniform_int_distribution<size_t>(0, fixture[v].size() - 1)(random);
                SCOPED_TRACE("volume " + std::to_string(v + 1) + " of " + std::to_string(fixture.size()) +
                             " cut at " + std::to_string(at));
                std::vector<Volume> cut = fixture;
                cut[v].resize(at);
                const Outcome outcome = Restore(cut);
                EXPECT_TRUE(outcome.failed);
                EXPECT_TRUE(TellsOfDamage(outcome, fixture.size())) << ::testing::PrintToString(outcome.texts);
            }
        }
    }
}

// A cut right after a module's last file (an empty one, so nothing is
// unpacked there): the next volume goes on with another file's data where a
// record belongs, and the restore of that module alone must not end quietly.
TEST_F(DamagedArchive, AVolumeCutAfterAModulesLastFileIsFound) {
    const std::vector<Volume>& fixture = fixtures[1];
    const ParsedArchive parsed = ParseArchive(fixture);
    ASSERT_EQ(parsed.modules[1].submodules[0].files[1].name, "data\\tom.txt");
    ASSERT_EQ(parsed.modules[1].submodules[0].files[1].size, 0u);
    ASSERT_EQ(parsed.modules[2].at.volume, 1);
    std::vector<Volume> cut = fixture;
    cut[0].resize(parsed.modules[2].at.offset);
    std::filesystem::remove_all(dir.Native("arkiv"));
    WriteVolumes(dir.Native("arkiv"), cut);
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    engine.SetQuiet(true);
    const RestoreAnswer answer = RestoreModules(engine, P("arkiv/"), {{0, P("ut/koncern")}}, P("ut"));
    EXPECT_EQ(answer.result, 0);
    ASSERT_EQ(messages.boxes.size(), 1u);
    Outcome outcome;
    outcome.texts.push_back(messages.boxes[0].text.str());
    EXPECT_TRUE(TellsOfDamage(outcome, fixture.size())) << ::testing::PrintToString(outcome.texts);
    EXPECT_EQ(engine.Count("OnReadError"), 1u);
    EXPECT_TRUE(SnapshotTree(dir.Native("ut")) == targets);
}

// Counts of 0, or past the end of their volume, where the format has a count
// or a place: damage, never a large allocation or a read past the data.
TEST_F(DamagedArchive, CountsAndPlacesNoWriterMakesAreDamage) {
    const std::vector<Volume>& fixture = fixtures[1];
    const ParsedArchive parsed = ParseArchive(fixture);
    const ParsedSubmodule& data = parsed.modules[1].submodules[0];
    const ParsedFile& text = data.files[0];
    const ParsedFile& split = parsed.modules[2].submodules[0].files[0];
    struct Field {
        const char* name;
        Place at;
        unsigned bytes;
    };
    const Field fields[] = {
        {"a submodule's name count", {data.at.volume, data.at.offset + 2}, 4},
        {"a file's name count", {text.at.volume, text.at.offset + 2}, 4},
        {"a file's packed count", {text.createdAt.volume, text.createdAt.offset + 15 + 15 + 1 + 8}, 8},
        {"a file's size", {text.createdAt.volume, text.createdAt.offset + 15 + 15 + 1}, 8},
        {"a continuation's count", {split.partVolumes[1], 29 + 2}, 8},
        {"the index's module count", {parsed.indexAt.volume, parsed.indexAt.offset + 2}, 4},
        {"an index entry's name count", parsed.index[1].at, 4},
        {"the index position", {3, 6}, 8},
    };
    for (const Field& field : fields) {
        for (const uint64_t value : {uint64_t{0}, ~uint64_t{0} >> 1, uint64_t{0xFFFFFFFF}}) {
            SCOPED_TRACE(std::string(field.name) + " = " + std::to_string(value));
            std::vector<Volume> changed = fixture;
            Volume& volume = changed[static_cast<size_t>(field.at.volume) - 1];
            for (unsigned i = 0; i < field.bytes; ++i) volume[field.at.offset + i] = static_cast<uint8_t>(value >> (8 * i));
            const Outcome outcome = Restore(changed);
            EXPECT_TRUE(outcome.failed);
            EXPECT_TRUE(TellsOfDamage(outcome, fixture.size())) << ::testing::PrintToString(outcome.texts);
        }
    }
    // An index entry's start volume and place outside the archive.
    const Place entry = parsed.index[1].at;
    const size_t nameLength = parsed.index[1].name.size() + 1;
    struct Place2 {
        const char* name;
        size_t offset;
        unsigned bytes;
        uint64_t value;
    };
    for (const Place2& field : {Place2{"start volume 0", 4 + nameLength, 2, 0}, Place2{"start volume 9", 4 + nameLength, 2, 9},
                                Place2{"a place in the header", 4 + nameLength + 2, 8, 5},
                                Place2{"a place past the volume", 4 + nameLength + 2, 8, 100000}}) {
        SCOPED_TRACE(field.name);
        std::vector<Volume> changed = fixture;
        Volume& volume = changed[static_cast<size_t>(entry.volume) - 1];
        for (unsigned i = 0; i < field.bytes; ++i)
            volume[entry.offset + field.offset + i] = static_cast<uint8_t>(field.value >> (8 * i));
        const Outcome outcome = Restore(changed);
        EXPECT_TRUE(outcome.failed);
        EXPECT_TRUE(TellsOfDamage(outcome, fixture.size())) << ::testing::PrintToString(outcome.texts);
    }
}

// Bytes changed at random: whatever the restore makes of them, nothing is
// read or written out of bounds (the sanitizers watch), a failure is told
// and leaves the targets as they were, and nothing lands outside them.
TEST_F(DamagedArchive, BytesChangedAtRandomNeverHarmTheTargets) {
    std::mt19937 random(1402826400);
    int failed = 0;
    for (int round = 0; round < 300; ++round) {
        const std::vector<Volume>& fixture = fixtures[round % 2];
        std::vector<Volume> changed = fixture;
        const int count = std::uniform_int_distribution<int>(1, 3)(random);
        std::string trace;
        for (int i = 0; i < count; ++i) {
            const size_t v = std::uniform_int_distribution<size_t>(0, changed.size() - 1)(random);
            const size_t at = std::uniform_int_distribution<size_t>(0, changed[v].size() - 1)(random);
            changed[v][at] = static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(random));
            trace += " " + std::to_string(v + 1) + ":" + std::to_string(at);
        }
        SCOPED_TRACE("round " + std::to_string(round) + trace);
        if (Restore(changed).failed) ++failed;
    }
    // Most changes land in packed data, names or counts and are found.
    EXPECT_GT(failed, 100);
}

}  // namespace
