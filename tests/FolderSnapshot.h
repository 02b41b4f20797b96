// What another user of a shared folder does to a group's folders in the
// tests, and what the tests compare to see that nothing of a folder
// changed. Paths are native (UTF-8).
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "TempFolder.h"

// Every entry below the folder (a link as the link, with its target) with
// its bytes.
inline std::map<std::string, std::string> FolderSnapshot(const std::string& root) {
    std::map<std::string, std::string> entries;
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::end(it); ++it) {
        const std::string name = std::filesystem::relative(it->path(), root).string();
        if (it->is_symlink())
            entries[name] = "-> " + std::filesystem::read_symlink(it->path()).string();
        else
            entries[name] = it->is_regular_file() ? TempFolder::ReadText(it->path().string()) : "<mapp>";
    }
    return entries;
}

// The entry goes aside (its name and "-undan") and a link to the target
// folder takes its name; PutBackAside undoes it.
inline void ReplaceByLinkAside(const std::string& name, const std::string& target) {
    std::filesystem::rename(name, name + "-undan");
    std::filesystem::create_directory_symlink(target, name);
}
inline void PutBackAside(const std::string& name) {
    std::filesystem::remove(name);
    std::filesystem::rename(name + "-undan", name);
}
