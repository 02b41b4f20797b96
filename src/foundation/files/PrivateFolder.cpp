/*
 * Folders are made by mkdtemp, and those meant to last are entered in one process-wide list, which
 * is emptied on request or when static objects are destroyed at a normal exit.
 */
#include "foundation/files/PrivateFolder.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "platform/CodePage.h"

namespace {

// The folders kept until exit; removed when the program ends.
struct KeptFolders {
    std::vector<CString> folders;
    ~KeptFolders() { RemoveAll(); }
    void RemoveAll() {
        for (const CString& folder : folders) DeleteDirectoryTree(folder);
        folders.clear();
    }
};

KeptFolders& Kept() {
    // Built on the first call, so a run that never keeps a folder has nothing to remove.
    static KeptFolders kept;
    return kept;
}

}  // namespace

CString MakePrivateFolder(const CString& parentIn) {
    CString parent = parentIn.IsEmpty() ? GetTempDir() : parentIn;
    AddBackslash(parent);
    // mkdtemp makes a fresh folder that only the user may enter.
    std::string pattern = codepage::Cp1252ToUtf8((parent + "samtrak-XXXXXX").view());
    // The six X are overwritten in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) return CString();
    CString folder(codepage::Utf8ToCp1252(pattern));
    AddBackslash(folder);
    return folder;
}

CString MakeFolderKeptUntilExit(const CString& parent) {
    const CString folder = MakePrivateFolder(parent);
    if (!folder.IsEmpty()) Kept().folders.push_back(folder);
    return folder;
}

void RemoveFoldersKeptUntilExit() { Kept().RemoveAll(); }
