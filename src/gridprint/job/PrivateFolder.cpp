/*
 * Makes temporary folders and removes them with their contents, either when the owning
 * CPrivateFolder goes or, for kept ones, at the end of the program. An empty path means that
 * making the folder failed, and it passes through removal without effect.
 */
#include "gridprint/job/PrivateFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CodePage.h"

namespace {

void RemoveTree(const CString& folder) {
    if (folder.IsEmpty()) return;
    std::error_code ignored;
    // Destructors call this, so file errors go into the error code instead of being thrown.
    std::filesystem::remove_all(std::filesystem::path(codepage::Cp1252ToUtf8(folder.view())), ignored);
}

// The folders kept until exit; removed when the program ends.
struct KeptFolders {
    std::vector<CString> folders;
    ~KeptFolders() { RemoveAll(); }
    void RemoveAll() {
        for (const CString& folder : folders) RemoveTree(folder);
        folders.clear();
    }
};

KeptFolders& Kept() {
    // Made on first use and destroyed at normal exit, which removes the folders; a crash leaves
    // them behind.
    static KeptFolders kept;
    return kept;
}

}  // namespace

CString TempParentFolder(const char* variableName) {
    const char* value = variableName ? std::getenv(variableName) : nullptr;
    if (!value || !*value) value = std::getenv("TMPDIR");
    CString folder = value && *value ? CString(codepage::Utf8ToCp1252(value)) : CString("/tmp");
    if (folder.Right(1) != "/") folder += '/';
    return folder;
}

CString MakePrivateFolder(const CString& parent) {
    // mkdtemp makes a fresh folder that only the user may enter.
    std::string pattern = codepage::Cp1252ToUtf8(parent.view());
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += "samtrak-XXXXXX";
    // mkdtemp overwrites the six X in place, so the pattern has to be a writable string ending in
    // them.
    if (!mkdtemp(pattern.data())) return CString();
    return CString(codepage::Utf8ToCp1252(pattern)) + "/";
}

CPrivateFolder::~CPrivateFolder() { RemoveTree(m_path); }

CString MakeFolderKeptUntilExit(const CString& parent) {
    const CString folder = MakePrivateFolder(parent);
    if (!folder.IsEmpty()) Kept().folders.push_back(folder);
    return folder;
}

void RemoveFoldersKeptUntilExit() { Kept().RemoveAll(); }
