// Backing up a large group: the generated group of 200 companies
// (GeneratedGroup.h) saved with its four templates (the shipped standard
// ones) and its currency table, then packed by the backup engine into one
// volume in a folder of its own, as the group backup does.
//
//   BM_BackupGeneratedGroup  one backup of the group folder per iteration;
//                            bytes_per_second counts the source files.
//   BM_KitOnGroupFiles       the compression kit alone packing the same
//                            files from memory.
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
#include "links/backup/ImplodeKit.h"
#include "links/backup/PBackupEx.h"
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

}  // namespace
