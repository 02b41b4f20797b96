// The write run: what it writes for the cases the format cares about, the
// hooks it asks on the way, and how it ends when something fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "ArchiveParser.h"
#include "BackupTestSupport.h"
#include "BlastOracle.h"
#include "FaultHookGuard.h"
#include "foundation/FixedClock.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"

namespace {

using namespace backuptest;

class WriteRun : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir.Native("mal")); }

    CString Target() const { return ProgramPath(dir.Native("mal/")); }
    CString Source(const std::string& relative) const { return ProgramPath(dir.Native("src/" + relative)); }
    void Prepare(CRecordingBackupEx& engine, uint64_t limit = 0) const {
        engine.SetTargetFolder(Target());
        engine.SetVolumeLimit(limit);
        engine.SetQuiet(true);
    }
    std::vector<Volume> Volumes() const { return ReadVolumes(dir.Native("mal")); }
    std::vector<std::string> TargetEntries() const { return FolderEntries(dir.Native("mal")); }
    // The texts of the boxes shown, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }
    static std::string Text(unsigned id) { return LoadResString(id).str(); }
    static std::string Abort(unsigned id) { return FormatResString(id, LoadResString(832)).str(); }

    // Two modules: text files in "A" (one in a sub-folder), a larger file in "B".
    void TwoModules(CRecordingBackupEx& engine) {
        dir.Write("src/a/ett.txt", MakeText(3000));
        dir.Write("src/a/under/tva.txt", MakeText(500));
        dir.Write("src/b/stor.txt", MakeText(20000));
        ASSERT_TRUE(engine.AddModule("A", Source("a/")));
        ASSERT_TRUE(engine.AddSubmodule("Filer"));
        ASSERT_TRUE(engine.AddFolder("*.*"));
        ASSERT_TRUE(engine.AddModule("B", Source("b/")));
        ASSERT_TRUE(engine.AddSubmodule("Filer"));
        ASSERT_TRUE(engine.AddFolder("*.*"));
    }

    StockholmTime stockholm;
    FixedClock clock{2014, 12, 31, 12, 0, 0};
    CScriptedMessageOutput messages;
    TempFolder dir;
};

// The write run's own edge cases, each over the recording engine.
TEST_F(WriteRun, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void(CRecordingBackupEx&)> build;
        int result;
        std::function<void(CRecordingBackupEx&, const ParsedArchive&)> check;
    };
    const Case cases[] = {
        {"a last module with only empty submodules is dropped",
         [&](CRecordingBackupEx& e) {
             dir.Write("src/full/fil.txt", "innehåll");
             std::filesystem::create_directories(dir.Native("src/empty"));
             ASSERT_TRUE(e.AddModule("Full", Source("full/")));
             ASSERT_TRUE(e.AddSubmodule("S"));
             ASSERT_TRUE(e.AddFolder("*.*"));
             ASSERT_TRUE(e.AddModule("Tom", Source("empty/")));
             ASSERT_TRUE(e.AddSubmodule("S1"));
             ASSERT_TRUE(e.AddFolder("*.*"));
             ASSERT_TRUE(e.AddSubmodule("S2"));
         },
         1,
         [](CRecordingBackupEx& e, const ParsedArchive& a) {
             EXPECT_EQ(e.GetModuleCount(), 1);
             ASSERT_EQ(a.index.size(), 1u);
             EXPECT_EQ(a.index[0].name, "Full");
         }},
        {"the only module empty: nothing is written, no hook is asked",
         [&](CRecordingBackupEx& e) {
             std::filesystem::create_directories(dir.Native("src/empty"));
             ASSERT_TRUE(e.AddModule("Tom", Source("empty/")));
             ASSERT_TRUE(e.AddSubmodule("S"));
         },
         0,
         [&](CRecordingBackupEx& e, const ParsedArchive&) {
             EXPECT_TRUE(e.calls.empty());
             EXPECT_TRUE(TargetEntries().empty());
         }},
        {"leading backslashes leave the name, also in the list",
         [&](CRecordingBackupEx& e) {
             dir.Write("src/m/fil.txt", "x");
             ASSERT_TRUE(e.AddModule("M", Source("m/")));
             ASSERT_TRUE(e.AddSubmodule("S"));
             ASSERT_TRUE(e.AddFolder("\\\\fil.txt"));
             ASSERT_EQ(e.GetModules()[0]->m_submodules[0]->m_files[0]->m_strName, "\\\\fil.txt");
         },
         1,
         [](CRecordingBackupEx& e, const ParsedArchive& a) {
             EXPECT_EQ(e.GetModules()[0]->m_submodules[0]->m_files[0]->m_strName, "fil.txt");
             EXPECT_EQ(a.modules[0].submodules[0].files[0].name, "fil.txt");
         }},
        {"an empty file: size 0, packed count 0, nothing packed",
         [&](CRecordingBackupEx& e) {
             dir.Write("src/m/tom.txt", "");
             ASSERT_TRUE(e.AddModule("M", Source("m/")));
             ASSERT_TRUE(e.AddSubmodule("S"));
             ASSERT_TRUE(e.AddFolder("*.*"));
         },
         1,
         [](CRecordingBackupEx& e, const ParsedArchive& a) {
             const ParsedFile& f = a.modules[0].submodules[0].files[0];
             EXPECT_EQ(f.size, 0u);
             EXPECT_EQ(f.partCounts, std::vector<uint64_t>{0});
             // Only the file's closing progress: the packer never read.
             EXPECT_EQ(e.CallsOf("OnProgress"),
                       (std::vector<std::string>{"OnProgress(M|S|tom.txt|0|0)", "OnProgress(|||0|0)"}));
         }},
        {"bytes that do not shrink are packed all the same",
         [&](CRecordingBackupEx& e) {
             dir.Write("src/m/brus.bin", MakeNoise(5000, 3));
             ASSERT_TRUE(e.AddModule("M", Source("m/")));
             ASSERT_TRUE(e.AddSubmodule("S"));
             ASSERT_TRUE(e.AddFolder("*.*"));
         },
         1,
         [](CRecordingBackupEx&, const ParsedArchive& a) {
             const ParsedFile& f = a.modules[0].submodules[0].files[0];
             EXPECT_GT(f.partCounts[0], f.size);
             EXPECT_EQ(f.packed[0], 1);
             EXPECT_EQ(Blast(f.packed).out.size(), 5000u);
         }},
        {"a refused submodule leaves no trace; its module keeps its HM",
         [&](CRecordingBackupEx& e) {
             dir.Write("src/m/fil.txt", "x");
             e.includeSubmodule = [](const CString&, const CString&) { return false; };
             ASSERT_TRUE(e.AddModule("M", Source("m/")));
             ASSERT_TRUE(e.AddSubmodule("S"));
             ASSERT_TRUE(e.AddFolder("*.*"));
         },
         1,
         [](CRecordingBackupEx& e, const ParsedArchive& a) {
             ASSERT_EQ(a.modules.size(), 1u);
             EXPECT_TRUE(a.modules[0].submodules.empty());
             ASSERT_EQ(a.index.size(), 1u);
             EXPECT_EQ(a.index[0].position, 29u);
             EXPECT_EQ(e.CallsOf("IncludeSubmodule"), std::vector<std::string>{"IncludeSubmodule(M|S)"});
         }},
        {"burning: there is no recorder, so the run fails after writing",
         [&](CRecordingBackupEx& e) {
             dir.Write("src/m/fil.txt", "x");
             e.m_bBurnToCD = 1;
             ASSERT_TRUE(e.AddModule("M", Source("m/")));
             ASSERT_TRUE(e.AddSubmodule("S"));
             ASSERT_TRUE(e.AddFolder("*.*"));
         },
         0,
         [&](CRecordingBackupEx& e, const ParsedArchive&) {
             EXPECT_EQ(e.Count("OnBeforeBurn"), 1u);
             EXPECT_EQ(e.Count("OnBurnFailed"), 1u);
             EXPECT_EQ(e.Count("OnSuccess"), 0u);
             EXPECT_EQ(Texts(), std::vector<std::string>{Text(905)});
         }},
        {"progress after every chunk read, once a file with done = total, once at the end",
         [&](CRecordingBackupEx& e) {
             dir.Write("src/m/fil.txt", MakeText(10000));
             ASSERT_TRUE(e.AddModule("M", Source("m/")));
             ASSERT_TRUE(e.AddSubmodule("S"));
             ASSERT_TRUE(e.AddFolder("*.*"));
         },
         1,
         [](CRecordingBackupEx& e, const ParsedArchive&) {
             EXPECT_EQ(e.CallsOf("OnProgress"), (std::vector<std::string>{
                                                    "OnProgress(M|S|fil.txt|4096|10000)",
                                                    "OnProgress(M|S|fil.txt|8192|10000)",
                                                    "OnProgress(M|S|fil.txt|10000|10000)",
                                                    "OnProgress(M|S|fil.txt|10000|10000)",  // the end of input
                                                    "OnProgress(M|S|fil.txt|10000|10000)",  // the file's last
                                                    "OnProgress(|||0|0)",
                                                }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Native("src"));
        std::filesystem::remove_all(dir.Native("mal"));
        std::filesystem::create_directories(dir.Native("mal"));
        messages.boxes.clear();
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        Prepare(engine);
        c.build(engine);
        EXPECT_EQ(engine.Run(CString()), c.result);
        const std::vector<Volume> volumes = Volumes();
        ParsedArchive archive;
        if (!volumes.empty()) {
            archive = ParseArchive(volumes);
            EXPECT_TRUE(archive.problems.empty()) << ::testing::PrintToString(archive.problems);
        }
        c.check(engine, archive);
    }
}

TEST_F(WriteRun, ARecordHeadThatDoesNotFitStartsTheNextVolume) {
    // Where the second file's record lies without a limit.
    size_t recordAt = 0;
    {
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        Prepare(engine);
        dir.Write("src/m/a.txt", MakeText(300));
        dir.Write("src/m/b.txt", MakeText(300));
        ASSERT_TRUE(engine.AddModule("M", Source("m/")));
        ASSERT_TRUE(engine.AddSubmodule("S"));
        ASSERT_TRUE(engine.AddFolder("*.*"));
        ASSERT_EQ(engine.Run(CString()), 1);
        const ParsedArchive archive = ParseArchive(Volumes());
        recordAt = archive.modules[0].submodules[0].files[0].createdAt.offset + 15 + 15 + 1 + 8 + 8 +
                   archive.modules[0].submodules[0].files[0].partCounts[0];
        std::filesystem::remove_all(dir.Native("mal"));
        std::filesystem::create_directories(dir.Native("mal"));
    }
    // A limit that leaves the head of "b.txt" (5 + 54 bytes) room, but less
    // than the 5 + 69 the engine asks for.
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    Prepare(engine, recordAt + 5 + 60);
    ASSERT_TRUE(engine.AddModule("M", Source("m/")));
    ASSERT_TRUE(engine.AddSubmodule("S"));
    ASSERT_TRUE(engine.AddFolder("*.*"));
    ASSERT_EQ(engine.Run(CString()), 1);
    const std::vector<Volume> volumes = Volumes();
    ASSERT_GE(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].size(), recordAt);  // the volume ends where its last unit ended
    const ParsedArchive archive = ParseArchive(volumes);
    EXPECT_TRUE(archive.problems.empty()) << ::testing::PrintToString(archive.problems);
    const ParsedFile& second = archive.modules[0].submodules[0].files[1];
    EXPECT_EQ(second.name, "b.txt");
    EXPECT_EQ(second.createdAt.volume, 2);
    EXPECT_EQ(second.partVolumes.front(), 2);
    // Both volumes went into the target without a question.
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(WriteRun, AnArchiveOfInformationOnlyHasModuleTagsAndTheIndex) {
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    Prepare(engine);
    engine.AddInfoEntry("Typ", "Koncern");
    engine.AddInfoEntry("Datum", "2014-12-31");
    ASSERT_EQ(engine.Run(CString()), 1);
    const ParsedArchive archive = ParseArchive(Volumes());
    EXPECT_TRUE(archive.problems.empty()) << ::testing::PrintToString(archive.problems);
    ASSERT_EQ(archive.modules.size(), 2u);
    EXPECT_TRUE(archive.modules[0].submodules.empty());
    EXPECT_TRUE(archive.modules[1].submodules.empty());
    ASSERT_EQ(archive.index.size(), 2u);
    EXPECT_EQ(archive.index[0].name, "^~iNfO~^\tDatum\t2014-12-31");  // the last added stands first
    EXPECT_EQ(archive.indexAt.offset, 29u + 2 + 2);
}

TEST_F(WriteRun, TheUserStopsInsideAFileOrAtTheEnd) {
    CRecordingBackupEx inside(CPBackup::kModeBackup);
    Prepare(inside);
    TwoModules(inside);
    inside.progress = [](const CString& file, uint64_t done, uint64_t) { return !(file == "stor.txt" && done > 0); };
    EXPECT_EQ(inside.Run(CString()), 0);
    // Told it stopped, then the write error as for any failed file.
    const std::vector<std::string> told = {"OnAborted()", "OnWriteError()"};
    std::vector<std::string> tail(inside.calls.end() - 2, inside.calls.end());
    EXPECT_EQ(tail, told);
    EXPECT_EQ(Texts(), (std::vector<std::string>{Text(832), Abort(805)}));
    EXPECT_TRUE(TargetEntries().empty());

    messages.boxes.clear();
    CRecordingBackupEx atEnd(CPBackup::kModeBackup);
    Prepare(atEnd);
    TwoModules(atEnd);
    atEnd.progress = [](const CString& file, uint64_t done, uint64_t total) { return !file.IsEmpty() || total != 0; };
    EXPECT_EQ(atEnd.Run(CString()), 0);
    EXPECT_EQ(atEnd.Count("OnAborted"), 1u);
    EXPECT_EQ(atEnd.Count("OnWriteError"), 0u);
    EXPECT_EQ(Texts(), std::vector<std::string>{Text(832)});
    // Without its index the archive is of no use; it goes.
    EXPECT_TRUE(TargetEntries().empty());
}

TEST_F(WriteRun, OutOfMemoryIsToldAndLeavesNothing) {
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    Prepare(engine);
    TwoModules(engine);
    engine.progress = [](const CString& file, uint64_t done, uint64_t) -> bool {
        if (file == "stor.txt" && done > 0) throw std::bad_alloc();
        return true;
    };
    EXPECT_EQ(engine.Run(CString()), 0);
    EXPECT_EQ(engine.Count("OnOutOfMemory"), 1u);
    EXPECT_EQ(engine.Count("OnWriteError"), 0u);
    EXPECT_EQ(Texts(), std::vector<std::string>{Abort(834)});
    EXPECT_TRUE(TargetEntries().empty());
}

TEST_F(WriteRun, ASourceThatCannotBeOpenedIsTriedAgainOrGivenUp) {
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    Prepare(engine);
    TwoModules(engine);
    std::filesystem::rename(dir.Native("src/b/stor.txt"), dir.Native("src/b/borta.txt"));
    // Tried again after the file is back, then written.
    engine.openError = [&](const CString&) {
        std::filesystem::rename(dir.Native("src/b/borta.txt"), dir.Native("src/b/stor.txt"));
        return IDRETRY;
    };
    EXPECT_EQ(engine.Run(CString()), 1);
    EXPECT_EQ(engine.CallsOf("OnOpenError"),
              std::vector<std::string>{"OnOpenError(" + Source("b/").str() + "stor.txt)"});
    EXPECT_EQ(TargetEntries(), std::vector<std::string>{"K_1.PBU"});

    // The engine's own answer gives up at once: no retry, no volume.
    std::filesystem::remove_all(dir.Native("mal"));
    std::filesystem::create_directories(dir.Native("mal"));
    CRecordingBackupEx own(CPBackup::kModeBackup);
    Prepare(own);
    ASSERT_TRUE(own.AddModule("B", Source("b/")));
    ASSERT_TRUE(own.AddSubmodule("Filer"));
    ASSERT_TRUE(own.AddFolder("*.*"));
    std::filesystem::remove(dir.Native("src/b/stor.txt"));
    EXPECT_EQ(own.Run(CString()), 0);
    EXPECT_EQ(own.Count("OnOpenError"), 1u);
    EXPECT_EQ(Texts(), std::vector<std::string>{Abort(797)});
    EXPECT_TRUE(TargetEntries().empty());
}

// Between the list and the packing another user of the folder puts a link
// in the place of a listed file, or of a folder on the way to one: the
// file is opened in the folders held, never through the link, so the link's
// target is never packed. It counts as a file that cannot be opened.
TEST_F(WriteRun, ALinkSwappedInAfterTheListIsNotFollowed) {
    struct SwappedEntry {
        const char* name;
        const char* swapped;  // below src/
        const char* stands;   // the listed file whose open fails
    } cases[] = {
        {"a file", "b/stor.txt", "b/stor.txt"},
        {"a folder on the way", "a/under", "a/under/tva.txt"},
    };
    for (const SwappedEntry& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Native("src"));
        std::filesystem::remove_all(dir.Native("mal"));
        std::filesystem::create_directories(dir.Native("mal"));
        dir.Write("hemligt/stor.txt", "privat");
        dir.Write("hemligt/tva.txt", "privat");
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        Prepare(engine);
        TwoModules(engine);
        const std::string swapped = dir.Native(std::string("src/") + c.swapped);
        std::filesystem::rename(swapped, swapped + ".bort");
        const bool folder = std::string(c.swapped) == "a/under";
        std::filesystem::create_symlink(dir.Native(folder ? "hemligt" : "hemligt/stor.txt"), swapped);
        engine.openError = [](const CString&) { return IDABORT; };
        EXPECT_EQ(engine.Run(CString()), 0);
        EXPECT_EQ(engine.CallsOf("OnOpenError"),
                  std::vector<std::string>{"OnOpenError(" + Source(c.stands).str() + ")"});
        EXPECT_TRUE(TargetEntries().empty());
    }
}

// What the list left out is named once the run has written its archive, in
// a box of its own before the one that tells the run is done; the archive
// holds the regular files only.
TEST_F(WriteRun, TheEntriesLeftOutAreNamedWhenTheRunEnds) {
    dir.Write("src/a/ett.txt", MakeText(300));
    dir.Write("hemlig.txt", "privat");
    std::filesystem::create_symlink(dir.Native("hemlig.txt"), dir.Native("src/a/lank.txt"));
    ASSERT_EQ(mkfifo(dir.Native("src/a/ror").c_str(), 0600), 0);
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    Prepare(engine);
    engine.SetQuiet(false);
    ASSERT_TRUE(engine.AddModule("A", Source("a/")));
    ASSERT_TRUE(engine.AddSubmodule("Filer"));
    ASSERT_TRUE(engine.AddFolder("*.*"));
    EXPECT_EQ(engine.Run(CString()), 1);
    const std::string folder = Source("a/").str();
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts()[0], "Detta är inga vanliga filer och har inte tagits med i säkerhetskopian:\n" + folder +
                              "lank.txt (länk)\n" + folder + "ror (ingen vanlig fil)");
    const ParsedArchive archive = ParseArchive(Volumes());
    EXPECT_TRUE(archive.problems.empty());
    ASSERT_EQ(archive.modules.size(), 1u);
    ASSERT_EQ(archive.modules[0].submodules.size(), 1u);
    std::vector<std::string> names;
    for (const ParsedFile& file : archive.modules[0].submodules[0].files) names.push_back(file.name);
    EXPECT_EQ(names, std::vector<std::string>{"ett.txt"});
}

// A write that fails at the start of a module, in a file's data, in the
// index or when a volume is made: one message, no partial volume, and the
// earlier backup and other files beside it as they were.
TEST_F(WriteRun, AFailedWriteLeavesTheEarlierBackupWhole) {
    dir.Write("mal/annat.txt", "annat");
    std::vector<uint8_t> earlier;
    ParsedArchive reference;
    {
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        Prepare(engine);
        TwoModules(engine);
        ASSERT_EQ(engine.Run(CString()), 1);
        earlier = TempFolder::ReadAll(dir.Native("mal/K_1.PBU"));
        reference = ParseArchive(Volumes());
        ASSERT_TRUE(reference.problems.empty());
    }
    const ParsedFile& first = reference.modules[0].submodules[0].files[0];
    const size_t firstData = first.createdAt.offset + 15 + 15 + 1 + 8 + 8;
    struct Case {
        const char* name;
        filesys::Operation operation;
        size_t atSize;  // for writes: the volume's length when the write fails
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"module start", filesys::Operation::kWrite, static_cast<size_t>(reference.index[1].position), {Abort(805)}},
        {"file data", filesys::Operation::kWrite, firstData, {Abort(805)}},
        {"index", filesys::Operation::kWrite, reference.indexAt.offset, {Abort(805)}},
        {"volume creation", filesys::Operation::kOpenForWrite, 0, {Abort(797), Abort(805)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        dir.Write("src/b/stor.txt", MakeText(20000));  // the same sources again
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        Prepare(engine);
        TwoModules(engine);
        messages.QueueAnswer(IDYES);  // replace the earlier backup
        int faults = 0;
        const FaultHookGuard guard([&](filesys::Operation operation, const CString& path) {
            if (operation != c.operation || path.Find("/.K_1.PBU-") < 0) return 0;
            struct stat st {};
            if (operation == filesys::Operation::kWrite &&
                (stat(codepage::Cp1252ToUtf8(path.view()).c_str(), &st) != 0 ||
                 static_cast<size_t>(st.st_size) != c.atSize))
                return 0;
            ++faults;
            return EIO;
        });
        EXPECT_EQ(engine.Run(CString()), 0);
        EXPECT_GE(faults, 1);
        ASSERT_FALSE(messages.boxes.empty());
        EXPECT_EQ(messages.boxes[0].text.str().rfind("Filen '", 0), 0u);  // the replace question
        const std::vector<std::string> texts = Texts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()), c.texts);
        EXPECT_EQ(engine.Count("OnSuccess"), 0u);
        EXPECT_EQ(TargetEntries(), (std::vector<std::string>{"K_1.PBU", "annat.txt"}));
        EXPECT_TRUE(TempFolder::ReadAll(dir.Native("mal/K_1.PBU")) == earlier);
        EXPECT_EQ(dir.Read("mal/annat.txt"), "annat");
    }
}

TEST_F(WriteRun, ALimitTooSmallForTheNextUnitEndsTheRun) {
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    Prepare(engine, 60);
    TwoModules(engine);
    EXPECT_EQ(engine.Run(CString()), 0);
    EXPECT_EQ(Texts(),
              std::vector<std::string>{FormatResString(3960, CString("60"), LoadResString(832)).str()});
    EXPECT_TRUE(TargetEntries().empty());
}

}  // namespace
