/*
 * Writes the built-in files into a folder and leaves those already there untouched.
 * InstallStandardTemplates walks the embedded table and hands each missing entry to
 * WriteStandardTemplate, whose false results it counts. One failure does not stop the remaining
 * files from being tried.
 */
#include "shell/app/StandardTemplates.h"

#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

// Generated at build time from data/mall/ (cmake/EmbedFiles.cmake).
extern const EmbeddedFile g_standardTemplateFiles[];
extern const unsigned g_standardTemplateFilesCount;

namespace {

// The bytes written under a private name, then moved to the file's own
// name without replacing anything there.
bool WriteStandardTemplate(const CString& path, const EmbeddedFile& entry) {
    CFile file;
    if (!file.Open(path, CFile::modeCreatePrivate | CFile::modeWrite)) return false;
    const CString temp = file.GetFilePath();
    bool written = false;
    try {
        file.Write(entry.data, static_cast<unsigned>(entry.size));
        // Flushed inside the try, so that an error reported only now still prevents the rename.
        file.Flush();
        written = true;
    } catch (const CFileException&) {
        written = false;
    }
    file.Abort();
    if (!written || !filesys::Rename(temp, path, false)) {
        filesys::DeleteFile(temp);
        return false;
    }
    return true;
}

}  // namespace

std::span<const EmbeddedFile> GetStandardTemplateFiles() {
    return {g_standardTemplateFiles, g_standardTemplateFilesCount};
}

int InstallStandardTemplates(const CString& folder) {
    int failed = 0;
    bool folderReady = false;
    for (const EmbeddedFile& entry : GetStandardTemplateFiles()) {
        const CString path = CombinePath(folder, entry.name);
        if (FileExists(path)) continue;
        // Runs only once a file is found missing, and again for the next missing one as long as it
        // fails.
        if (!folderReady) folderReady = CreateFolderTree(folder);
        if (!WriteStandardTemplate(path, entry)) ++failed;
    }
    return failed;
}
