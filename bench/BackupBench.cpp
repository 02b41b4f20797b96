// Backing up a large group: the generated group of 200 companies
// (GeneratedGroup.h) saved with its four templates (the shipped standard
// ones) and its currency table, then packed by the backup engine into one
// volume in a folder of its own, as the group backup does.
//
//   BM_BackupGeneratedGroup  one backup of the group folder per iteration;
//                            bytes_per_second counts the source files.
//   BM_KitOnGroupFiles       the compression kit alone packing the same
//                            files from memory.
//   BM_KitExplodeOnGroupFiles the kit alone unpacking the same files'
//                            streams in memory.
//   BM_RestoreGeneratedGroup one restore of that backup into an empty
//                            folder per iteration (index read, every file
//                            unpacked under its temporary name and given
//                            its final name); bytes_per_second counts the
//                            restored files. It also reports the kit's own
//                            explode on the same packed streams in memory
//                            (kit_MBps), the restore's (restore_MBps), each
//                            of its fastest pass, and their ratio; and the
//                            kit unpacking into files of its own
//                            (kit_files_MBps, ratio_files), the least any
//                            restore does.
//
// BM_BackupGeneratedGroup also reports the kit's own MB/s on the files in
// memory (kit_MBps), the backup's (backup_MBps), each of its fastest pass,
// and their ratio: the
// run is bound by the packer, so everything the engine adds (reading the
// sources, writing and patching the volume, progress) shows as the distance
// of the ratio from 1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GeneratedGroup.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "backup/ImplodeKit.h"
#include "platform/File.h"
#include "backup/PBackupEx.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"
#include "setup/MallLoading.h"
#include "setup/SetupServices.h"

namespace {

namespace fs = std::filesystem;

// The group's template trees come from the setup's factory, which must be
// in place before the shared group is made.
const bool g_backupSetupInstalled = (InstallSetup(), true);

class BackupSource {
public:
    BackupSource() {
        CSamtrakData& group = benchgroup::Bench().Group();
        // The shipped templates as the program's own; the group takes them.
        const fs::path program = codepage::Cp1252ToUtf8(ShellServices().programDataFolder.view());
        fs::create_directories(program / "mall");
        for (const auto& entry : fs::directory_iterator(SAMTRAK_MALL_DIR))
            fs::copy_file(entry.path(), program / "mall" / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        (void)LoadBrRrMallar(group, CString(), true, true);
        (void)LoadBrRrMallar(group, CString(), true, false);
        saved = group.SaveFile();

        groupFolder = ShellServices().groupFolder;
        const fs::path native = codepage::Cp1252ToUtf8(groupFolder.view());
        for (const auto& entry : fs::recursive_directory_iterator(native)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            bytes += files.back().size();
        }
        std::string pattern = (fs::temp_directory_path() / "samtrak-backup-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) target = pattern;
    }
    ~BackupSource() {
        std::error_code ignored;
        if (!target.empty()) fs::remove_all(target, ignored);
    }

    // The seconds of the kit unpacking the files' streams in memory, into
    // an output that already has room (so that the time is the kit's, not
    // the first touch of fresh memory).
    double ExplodeSeconds() {
        if (packed.empty()) {
            for (const std::string& file : files) {
                packed.push_back(
                    implodekit::ImplodeBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
                (void)implodekit::ExplodeBytes(packed.back().data(), packed.back().size(), explodeOut);
            }
        }
        const auto start = std::chrono::steady_clock::now();
        for (const std::vector<uint8_t>& stream : packed) {
            (void)implodekit::ExplodeBytes(stream.data(), stream.size(), explodeOut);
            benchmark::DoNotOptimize(explodeOut.data());
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The least a restore must do: the same unpacking, each file then
    // written to a new file of the folder in 64 KiB blocks.
    double ExplodeToFilesSeconds(const fs::path& folder) {
        (void)ExplodeSeconds();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        fs::create_directories(folder);
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < packed.size(); ++i) {
            (void)implodekit::ExplodeBytes(packed[i].data(), packed[i].size(), explodeOut);
            CFile file;
            if (!file.Open((folder / std::to_string(i)).c_str(), CFile::modeCreate | CFile::modeWrite)) return 1e9;
            for (size_t at = 0; at < explodeOut.size(); at += 64 * 1024)
                file.Write(explodeOut.data() + at, static_cast<unsigned>(std::min<size_t>(64 * 1024, explodeOut.size() - at)));
            file.Close();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The seconds of the kit packing the same bytes in memory.
    double KitSeconds() const {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& file : files) {
            const std::vector<uint8_t> packed =
                implodekit::ImplodeBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
            benchmark::DoNotOptimize(packed.data());
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    bool saved = false;
    CString groupFolder;
    std::vector<std::string> files;
    std::vector<std::vector<uint8_t>> packed;
    std::vector<uint8_t> explodeOut;
    uint64_t bytes = 0;
    std::string target;
};

BackupSource& Source() {
    static BackupSource source;
    return source;
}

void BM_BackupGeneratedGroup(benchmark::State& state) {
    BackupSource& source = Source();
    if (!source.saved || source.target.empty()) {
        state.SkipWithError("the group was not saved");
        return;
    }
    // Every box is an error here; none may wait for an answer.
    CScriptedMessageOutput messages;
    const fs::path volume = fs::path(source.target) / "K_1.PBU";
    // The fastest backup against the fastest pass of the kit alone; each
    // kit pass runs right after a backup, so that both meet the same load
    // on a shared machine.
    double bestBackup = 1e9;
    double bestKit = 1e9;
    uint64_t volumeBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        fs::remove(volume, ignored);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        CPBackupEx engine(CPBackup::kModeBackup);
        engine.SetTargetFolder(codepage::Utf8ToCp1252(source.target + "/"));
        engine.SetQuiet(true);
        engine.AddModule("Koncern", source.groupFolder);
        engine.AddSubmodule("Samtrak");
        engine.AddFolder("*.*");
        const int result = engine.Run(CString());
        bestBackup = std::min(bestBackup, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (result != 1 || !messages.boxes.empty()) {
            state.SkipWithError("the backup failed");
            return;
        }
        state.PauseTiming();
        volumeBytes = fs::file_size(volume);
        bestKit = std::min(bestKit, source.KitSeconds());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.bytes));
    const double megabytes = static_cast<double>(source.bytes) / 1e6;
    state.counters["source_MB"] = megabytes;
    state.counters["volume_MB"] = static_cast<double>(volumeBytes) / 1e6;
    state.counters["files"] = static_cast<double>(source.files.size());
    state.counters["backup_MBps"] = megabytes / bestBackup;
    state.counters["kit_MBps"] = megabytes / bestKit;
    state.counters["ratio"] = bestKit / bestBackup;
}
BENCHMARK(BM_BackupGeneratedGroup)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_KitOnGroupFiles(benchmark::State& state) {
    BackupSource& source = Source();
    for (auto _ : state) {
        for (const std::string& file : source.files) {
            const std::vector<uint8_t> packed =
                implodekit::ImplodeBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
            benchmark::DoNotOptimize(packed.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.bytes));
}
BENCHMARK(BM_KitOnGroupFiles)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RestoreGeneratedGroup(benchmark::State& state) {
    BackupSource& source = Source();
    if (!source.saved || source.target.empty()) {
        state.SkipWithError("the group was not saved");
        return;
    }
    CScriptedMessageOutput messages;
    const fs::path archive = fs::path(source.target) / "arkiv";
    const fs::path restored = fs::path(source.target) / "ut";
    {
        // The backup to restore, as the backup benchmark writes it.
        std::error_code ignored;
        fs::remove_all(archive, ignored);
        fs::create_directories(archive);
        CPBackupEx engine(CPBackup::kModeBackup);
        engine.SetTargetFolder(codepage::Utf8ToCp1252(archive.string() + "/"));
        engine.SetQuiet(true);
        engine.AddModule("Koncern", source.groupFolder);
        engine.AddSubmodule("Samtrak");
        engine.AddFolder("*.*");
        if (engine.Run(CString()) != 1) {
            state.SkipWithError("the backup failed");
            return;
        }
    }
    const fs::path kitFiles = fs::path(source.target) / "kit";
    double bestRestore = 1e9;
    double bestKit = 1e9;
    double bestKitFiles = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        fs::remove_all(restored, ignored);
        fs::create_directories(restored);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        CPBackupEx engine(CPBackup::kModeRestore);
        engine.SetTargetFolder(codepage::Utf8ToCp1252(archive.string() + "/"));
        engine.SetQuiet(true);
        const int found = engine.FindBackupFiles();
        engine.SetModuleTargetPath(0, codepage::Utf8ToCp1252(restored.string() + "/"));
        const int result = engine.Run(codepage::Utf8ToCp1252(restored.string() + "/"));
        bestRestore =
            std::min(bestRestore, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (found != 1 || result != 1 || !messages.boxes.empty()) {
            state.SkipWithError("the restore failed");
            return;
        }
        state.PauseTiming();
        bestKit = std::min(bestKit, source.ExplodeSeconds());
        bestKitFiles = std::min(bestKitFiles, source.ExplodeToFilesSeconds(kitFiles));
        state.ResumeTiming();
    }
    // Every file back as it was.
    uint64_t restoredBytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(restored)) {
        if (entry.is_regular_file()) restoredBytes += entry.file_size();
    }
    if (restoredBytes != source.bytes) state.SkipWithError("the restored files differ in size");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.bytes));
    const double megabytes = static_cast<double>(source.bytes) / 1e6;
    state.counters["source_MB"] = megabytes;
    state.counters["files"] = static_cast<double>(source.files.size());
    state.counters["restore_MBps"] = megabytes / bestRestore;
    state.counters["kit_MBps"] = megabytes / bestKit;
    state.counters["ratio"] = bestKit / bestRestore;
    state.counters["kit_files_MBps"] = megabytes / bestKitFiles;
    state.counters["ratio_files"] = bestKitFiles / bestRestore;
}
BENCHMARK(BM_RestoreGeneratedGroup)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_KitExplodeOnGroupFiles(benchmark::State& state) {
    BackupSource& source = Source();
    (void)source.ExplodeSeconds();  // packs the streams once
    for (auto _ : state) {
        for (const std::vector<uint8_t>& stream : source.packed) {
            (void)implodekit::ExplodeBytes(stream.data(), stream.size(), source.explodeOut);
            benchmark::DoNotOptimize(source.explodeOut.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.bytes));
}
BENCHMARK(BM_KitExplodeOnGroupFiles)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
