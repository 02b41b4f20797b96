#include "setup/startguide/NewGroupFolder.h"

#include <chrono>
#include <thread>

#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/files/RuntimeFolder.h"
#include "foundation/format/StrUtil.h"
#include "platform/FileSystem.h"
#include "platform/WinError.h"

namespace {

NewGroupSleeper& SleeperHook() {
    static NewGroupSleeper sleeper;
    return sleeper;
}

void Wait(int milliseconds) {
    if (SleeperHook()) {
        SleeperHook()(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

CString WithoutSlash(const CString& folder) {
    CString path(folder);
    RemoveBackslash(path);
    return path;
}

}  // namespace

NewGroupSleeper SetNewGroupSleeper(NewGroupSleeper sleeper) {
    NewGroupSleeper previous = std::move(SleeperHook());
    SleeperHook() = std::move(sleeper);
    return previous;
}

CString FindTempGroupFolder(const CString& dataFolder) {
    for (int count = 1;; ++count) {
        const CString folder = dataFolder + FormatString("~tmp #%d", count);
        if (filesys::GetEntryKind(folder) == filesys::EntryKind::kMissing) return folder + "/";
    }
}

bool CreateTempGroupFolder(const CString& tempFolder) {
    if (!filesys::CreateDir(WithoutSlash(tempFolder))) {
        MessageWarning("Kan inte skapa temporär datakatalog.");
        return false;
    }
    filesys::HeldFolder folder;
    filesys::HeldFolder bin;
    if (!filesys::OpenFolder(tempFolder, folder) || !filesys::OpenFolderIn(folder, "BIN", true, bin)) {
        MessageWarning("Kan inte skapa temporär BIN-katalog.");
        (void)filesys::RemoveDir(WithoutSlash(tempFolder));
        return false;
    }
    return true;
}

void RemoveTempGroupFolder(const CString& tempFolder) { (void)DeleteDirectoryTree(WithoutSlash(tempFolder)); }

bool RenameTempGroupFolder(const CString& tempFolder, const CString& target) {
    const CString from = WithoutSlash(tempFolder);
    const CString to = WithoutSlash(target);
    for (int attempt = 0;; ++attempt) {
        Wait(1000);
        // Never over an existing entry: an empty folder of that name stays
        // the user's.
        if (filesys::Rename(from, to, false)) return true;
        const int code = winerr::GetLast();
        if (attempt == 0) {
            MessageInfo(FormatString("Skapar samtrakbokslutet i katalogen %s.", to).c_str());
            Wait(10000);
            continue;
        }
        const CString question = FormatString(
            "Kan inte döpa om katalog till angivet namn (felkod %lu). Namnet måste vara ett tillåtet katalognamn. "
            "Försök igen?",
            static_cast<unsigned long>(code));
        if (MessageQuestion(question.c_str(), MB_RETRYCANCEL | MB_ICONQUESTION) != IDRETRY) return false;
    }
}

bool CopyGroupFiles(const CString& sourceFolder, const CString& targetFolder) {
    static constexpr struct {
        const char* name;
        bool needed;
    } kFiles[] = {{"Valuta.mal", false},  {"ArDok.bin", false},  {"BrSamk.bin", true}, {"BrModer.bin", true},
                  {"SamkData.bin", true}, {"RrSamk.bin", true},  {"RrModer.bin", true}, {"BlkOle.bin", false}};
    // Each "BIN" is opened in its group folder without following a link,
    // and only regular files are copied (held folders, as a group's own
    // files are reached).
    filesys::HeldFolder source;
    filesys::HeldFolder sourceBin;
    filesys::HeldFolder target;
    filesys::HeldFolder targetBin;
    const bool opened = filesys::OpenFolder(sourceFolder, source) &&
                        filesys::OpenFolderIn(source, "BIN", false, sourceBin) &&
                        filesys::OpenFolder(targetFolder, target) && filesys::OpenFolderIn(target, "BIN", false, targetBin);
    bool copied = true;
    for (const auto& file : kFiles) {
        if ((!opened || !filesys::CopyFileIn(sourceBin, file.name, targetBin, file.name)) && file.needed)
            copied = false;
    }
    return copied;
}

void DeleteFetchedTemplate(const CString& path) { (void)DeleteFetchedFile(path); }
