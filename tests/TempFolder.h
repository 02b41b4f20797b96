// A private temporary folder for one test, removed with its contents at the
// end. Paths are native (UTF-8); Cp1252() gives the program's spelling with
// a trailing '/'.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/CString.h"
#include "platform/CodePage.h"

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "samtrak-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // Make read-only leftovers removable before the tree goes.
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (!it->is_symlink()) chmod(it->path().c_str(), 0700);
        }
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Native() const { return m_path; }
    std::string Native(const std::string& relative) const { return m_path + "/" + relative; }
    // The folder in the program's form: cp1252, ending in '/'.
    CString Cp1252() const { return codepage::Utf8ToCp1252(m_path + "/"); }

    // Writes a file (native relative path), creating its folders.
    void Write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path path = Native(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Native(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& relative) const {
        struct stat st;
        return lstat(Native(relative).c_str(), &st) == 0;
    }

private:
    std::string m_path;
};
