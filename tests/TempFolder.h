// A fresh private folder below the system's temporary folder, removed with
// everything in it when the test ends, also when the test program aborts or
// is stopped (TempFolderCleanup.h). Native paths are UTF-8; Cp1252() gives
// the folder in the program's form (cp1252, ending in '/').
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempFolderCleanup.h"
#include "platform/CString.h"
#include "platform/CodePage.h"

class TempFolder {
public:
    TempFolder() {
        const std::string made = tempfolder_cleanup::MakeFolder(std::filesystem::temp_directory_path(), m_slot);
        if (made.empty()) throw std::runtime_error("mkdtemp failed");
        m_path = made;
    }
    ~TempFolder() {
        // Read-only leftovers are made removable on the way.
        tempfolder_cleanup::RemoveTree(m_path.c_str());
        tempfolder_cleanup::Unregister(m_slot);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Path of a file in the folder (UTF-8, which is also cp1252 for ASCII names).
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& Path() const { return m_path; }

    static std::vector<unsigned char> ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteAll(const std::string& path, const std::vector<unsigned char>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The same as text, for byte-exact file contents written as literals.
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteText(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string Native() const { return m_path.string(); }
    std::string Native(const std::string& relative) const { return m_path.string() + "/" + relative; }
    CString Cp1252() const { return codepage::Utf8ToCp1252(m_path.string() + "/"); }

    // Writes a file (native relative path), creating its folders.
    void Write(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories(std::filesystem::path(Native(relative)).parent_path());
        WriteText(Native(relative), content);
    }
    std::string Read(const std::string& relative) const { return ReadText(Native(relative)); }
    bool Exists(const std::string& relative) const {
        struct stat st;
        return lstat(Native(relative).c_str(), &st) == 0;
    }

private:
    std::filesystem::path m_path;
    int m_slot = -1;
};
