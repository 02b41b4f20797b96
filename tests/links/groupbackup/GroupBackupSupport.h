// What the group backup's tests share: a host answering from temporary data
// folders in both layouts, the three companies of the fixture, and pictures
// of folder trees to compare.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "backup/BackupTestSupport.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "links/groupbackup/GroupBackup.h"
#include "links/groupbackup/GroupBackupHost.h"
#include "shell/group/CompanyFolder.h"

namespace groupbackuptest {

using backuptest::ScriptedBackupUi;

inline CString P(const std::filesystem::path& native) { return codepage::Utf8ToCp1252(native.string()); }
inline CString Folder(const std::filesystem::path& native) { return P(native) + "/"; }

class FakeHost : public IGroupBackupHost {
public:
    GroupBackupPlace place;
    // The company choice's answer; nullopt: Cancel.
    std::optional<CString> selection = CString();
    // Group folders another process holds (folder form).
    std::set<std::string> heldGroups;
    std::vector<CString> taken;
    std::vector<CString> received;
    std::vector<bool> choiceKinds;
    CString lastPath;
    int lastPathWrites = 0;
    int volumeMegabytes = 0;

    GroupBackupPlace GetPlace() override { return place; }
    bool ChooseCompanies(bool backup, CString& chosen) override {
        choiceKinds.push_back(backup);
        if (!selection) return false;
        chosen = *selection;
        return true;
    }
    bool TakeGroupForBackup(const CString& folder) override {
        taken.push_back(folder);
        return heldGroups.count(folder.str()) == 0;
    }
    void ReceiveRestoredGroup(const CString& folder) override { received.push_back(folder); }
    CString GetLastBackupPath() override { return lastPath; }
    void SetLastBackupPath(const CString& folder) override {
        lastPath = folder;
        ++lastPathWrites;
    }
    int GetVolumeSizeSetting() override { return volumeMegabytes; }
    bool ShowsProgress() override { return false; }
};

// Every file below a folder: its path relative to the folder and its size
// and a hash of its bytes (folders with an empty text).
using TreePicture = std::map<std::string, std::string>;
inline TreePicture PictureOf(const std::filesystem::path& root) {
    TreePicture picture;
    std::error_code ignored;
    if (!std::filesystem::exists(root)) return picture;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        const std::string relative = std::filesystem::relative(it->path(), root).string();
        if (it->is_directory()) {
            picture[relative + "/"] = std::string();
            continue;
        }
        const std::string bytes = TempFolder::ReadText(it->path().string());
        picture[relative] = std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>()(bytes));
    }
    return picture;
}

// Bytes that do not shrink much, different for every seed.
inline std::string Noise(size_t size, unsigned seed) {
    std::string text(size, '\0');
    unsigned value = seed * 2654435761u + 1;
    for (char& c : text) {
        value = value * 1103515245u + 12345u;
        c = static_cast<char>(value >> 16);
    }
    return text;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    TempFolder::WriteAll(path.string(), std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

// A group-accounts folder: its group data file and a few files beside it.
inline void WriteGroup(const std::filesystem::path& folder, unsigned seed) {
    WriteFile(folder / "BIN" / "SAMKDATA.BIN", Noise(3000 + seed * 7, seed));
    WriteFile(folder / "BIN" / "ArDok.bin", Noise(500, seed + 100));
    WriteFile(folder / "Koncern.txt", "Koncernens bokslut " + std::to_string(seed) + "\r\n");
    WriteFile(folder / "BIN" / "tom.dat", "");
}

// The three companies: 5560000001 "Alfa AB" with two group folders,
// 5560000002 "Beta AB" with one, 5560000003 "Gamma AB" with none (only a
// folder that holds no group data file).
inline void WriteCompanyLayout(const std::filesystem::path& data) {
    WriteFile(data / "5560000001" / "BOLAG.BIN", FormatBolagRecord("BOLAG", "Alfa AB").str());
    WriteGroup(data / "5560000001" / "Bokslut 2013", 1);
    WriteGroup(data / "5560000001" / "Bokslut 2014", 2);
    WriteFile(data / "5560000002" / "BOLAG.BIN", FormatBolagRecord("BOLAG", "Beta AB").str());
    WriteGroup(data / "5560000002" / "Koncern", 3);
    WriteFile(data / "5560000003" / "BOLAG.BIN", FormatBolagRecord("BOLAG", "Gamma AB").str());
    WriteFile(data / "5560000003" / "Dokument" / "notering.txt", "ingen koncern");
}

// One client, 5560000001, with the two group folders of "Alfa AB" in its
// data folder "Samtrak".
inline void WriteClientLayout(const std::filesystem::path& clients) {
    WriteGroup(clients / "5560000001" / "Samtrak" / "Bokslut 2013", 1);
    WriteGroup(clients / "5560000001" / "Samtrak" / "Bokslut 2014", 2);
}

inline GroupBackupPlace CompanyPlace(const std::filesystem::path& data) {
    GroupBackupPlace place;
    place.companyFolders = true;
    place.dataFolder = Folder(data);
    return place;
}

inline GroupBackupPlace ClientPlace(const std::filesystem::path& clients, const char* orgNr = "5560000001") {
    GroupBackupPlace place;
    place.companyFolders = false;
    place.dataRoot = Folder(clients / "5560000001");
    place.dataFolder = Folder(clients / "5560000001" / "Samtrak");
    place.orgNr = orgNr;
    place.companyName = "Alfa AB";
    return place;
}

// A module of an archive as its index lists it.
struct IndexedModule {
    std::string name;
    std::set<std::string> submodules;
    bool operator<(const IndexedModule& other) const { return name < other.name; }
    bool operator==(const IndexedModule& other) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const IndexedModule& module) {
    out << "{" << module.name << ":";
    for (const std::string& s : module.submodules) out << " [" << s << "]";
    return out << "}";
}

// An engine that reads every submodule's name of an archive and restores
// nothing.
class CSubmoduleLister : public CPBackupEx {
public:
    CSubmoduleLister() : CPBackupEx(kModeRestore) { SetQuiet(true); }
    std::map<std::string, std::set<std::string>> found;
    int AskRestoreSubmodule(const CString& module, const CString& submodule) override {
        found[module.str()].insert(submodule.str());
        return 7;  // IDNO
    }
};

// The modules of an archive, with their submodules, read back through the
// engine's index and records, sorted.
inline std::vector<IndexedModule> ReadIndex(const std::filesystem::path& firstVolume) {
    ScriptedBackupUi ui;
    CScriptedMessageOutput messages;
    CSubmoduleLister engine;
    ui.files.push_back(P(firstVolume));
    std::vector<IndexedModule> modules;
    if (!engine.SelectTarget(false)) return modules;
    const int count = engine.FindBackupFiles();
    if (count <= 0) return modules;
    const std::filesystem::path scratch = firstVolume.parent_path() / "leer";
    std::filesystem::create_directories(scratch);
    for (int i = 0; i < count; ++i) engine.SetModuleTargetPath(i, Folder(scratch));
    if (engine.CPBackup::Run(Folder(scratch)) != 1) return modules;
    std::filesystem::remove_all(scratch);
    for (const auto& module : engine.GetModules()) {
        if (CPBackup::IsInfoModule(*module)) continue;
        modules.push_back(IndexedModule{module->m_strName.str(), engine.found[module->m_strName.str()]});
    }
    std::sort(modules.begin(), modules.end());
    return modules;
}

}  // namespace groupbackuptest
