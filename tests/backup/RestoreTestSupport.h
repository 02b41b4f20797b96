// What the restore tests share: the golden archive's sources (also the
// golden test's), a picture of a folder tree to compare before and after,
// and a restore of chosen modules into chosen folders.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BackupTestSupport.h"

namespace backuptest {

inline constexpr time_t kSummerNoon = 1402826400;    // 2014-06-15 12:00:00 in Stockholm
inline constexpr time_t kNewYearsEve = 1420066799;   // 2014-12-31 23:59:59
inline constexpr time_t kEarlyMorning = 1388628245;  // 2014-01-02 03:04:05

inline void SetWriteTime(const std::string& native, time_t when) {
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    utimensat(AT_FDCWD, native.c_str(), times, 0);
}

// The golden archive's content below dir/src: an information entry, the
// module "Koncern" (an empty file, a read-only text in a sub-folder, and a
// submodule the engine is told to leave out) and the module "Bolag 1" (a
// file that does not shrink).
struct GoldenSources {
    std::string text = MakeText(400);
    std::string noise = MakeNoise(600, 2014);

    void Write(const TempFolder& dir) const {
        dir.Write("src/koncern/data/tom.txt", "");
        dir.Write("src/koncern/data/mapp/text.txt", text);
        dir.Write("src/koncern/extra/bort.txt", MakeText(50));
        dir.Write("src/bolag1/stor.bin", noise);
        SetWriteTime(dir.Native("src/koncern/data/tom.txt"), kSummerNoon);
        SetWriteTime(dir.Native("src/koncern/data/mapp/text.txt"), kNewYearsEve);
        SetWriteTime(dir.Native("src/koncern/extra/bort.txt"), kSummerNoon);
        SetWriteTime(dir.Native("src/bolag1/stor.bin"), kEarlyMorning);
        chmod(dir.Native("src/koncern/data/mapp/text.txt").c_str(), 0444);
    }

    // Fills the engine's list; the caller runs it.
    static void Add(CRecordingBackupEx& engine, const TempFolder& dir) {
        engine.includeSubmodule = [](const CString&, const CString& submodule) { return submodule != "Utesluten"; };
        engine.AddInfoEntry("Version", "14.0.0");
        engine.AddModule("Koncern", ProgramPath(dir.Native("src/koncern/")));
        engine.AddSubmodule("Data");
        engine.AddFolder("data\\*.*");
        engine.AddSubmodule("Utesluten");
        engine.AddFolder("extra\\*.*");
        engine.AddModule("Bolag 1", ProgramPath(dir.Native("src/bolag1/")));
        engine.AddSubmodule("Bokslut");
        engine.AddFolder("*.*");
    }
};

// One entry of a folder tree as the disk has it.
struct TreeEntry {
    std::string content;  // a file's bytes, a link's target
    int64_t mtime = 0;
    unsigned mode = 0;    // type and permission bits
    bool operator==(const TreeEntry&) const = default;
};
using Tree = std::map<std::string, TreeEntry>;

// Every entry below the root by its relative path; links are not followed.
inline Tree SnapshotTree(const std::string& root) {
    Tree tree;
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        const std::string path = it->path().string();
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) continue;
        TreeEntry entry;
        entry.mode = st.st_mode;
        entry.mtime = st.st_mtime;
        if (S_ISREG(st.st_mode)) entry.content = TempFolder::ReadText(path);
        if (S_ISLNK(st.st_mode)) entry.content = std::filesystem::read_symlink(path).string();
        if (S_ISDIR(st.st_mode)) entry.mtime = 0;  // a folder's time changes with what passes through it
        tree[path.substr(root.size())] = entry;
    }
    return tree;
}

// The temporary files of a restore below the root.
inline std::vector<std::string> TempFilesBelow(const std::string& root) {
    std::vector<std::string> found;
    for (const auto& [path, entry] : SnapshotTree(root)) {
        if (path.size() >= 7 && path.compare(path.size() - 7, 7, "~PBTMP~") == 0) found.push_back(path);
    }
    return found;
}

// What a restore answered: FindBackupFiles, then Run (-2 when not run).
struct RestoreAnswer {
    int found = -2;
    int result = -2;
};

// Reads the index of the archive in archiveFolder and restores the regular
// modules numbered in targets (from 0) into their folders, with the folder
// argument given.
inline RestoreAnswer RestoreModules(CRecordingBackupEx& engine, const CString& archiveFolder,
                                    const std::vector<std::pair<int, CString>>& targets,
                                    const CString& folderArgument) {
    RestoreAnswer answer;
    engine.SetTargetFolder(archiveFolder);
    answer.found = engine.FindBackupFiles();
    if (answer.found < 0) return answer;
    for (const auto& [number, folder] : targets) engine.SetModuleTargetPath(number, folder);
    answer.result = engine.Run(folderArgument);
    return answer;
}

// Writes volumes into a folder under the engine's own names (K_1.PBU ...).
inline void WriteVolumes(const std::string& nativeFolder, const std::vector<Volume>& volumes,
                         const char* base = "K_") {
    std::filesystem::create_directories(nativeFolder);
    for (size_t v = 0; v < volumes.size(); ++v)
        TempFolder::WriteAll(nativeFolder + "/" + base + std::to_string(v + 1) + ".PBU", volumes[v]);
}

}  // namespace backuptest
