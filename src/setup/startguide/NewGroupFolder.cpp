#include "setup/startguide/NewGroupFolder.h"

#include <chrono>
#include <thread>

#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/files/RuntimeFolder.h"
#include "foundation/format/StrUtil.h"
#include "model/data/SamtrakData.h"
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

}  // namespace

NewGroupSleeper SetNewGroupSleeper(NewGroupSleeper sleeper) {
    NewGroupSleeper previous = std::move(SleeperHook());
    SleeperHook() = std::move(sleeper);
    return previous;
}

bool CreateTempGroupFolder(const filesys::HeldFolder& dataFolder, CString& name, filesys::HeldFolder& folder) {
    folder.Close();
    // Made in the held data folder, and only a folder this call made is
    // taken: a "~tmp #" entry another user put there (a link to one of the
    // user's groups) is passed over, never used.
    bool made = false;
    for (int count = 1; count < 1000 && !made; ++count) {
        name = FormatString("~tmp #%d", count);
        if (filesys::GetEntryTypeIn(dataFolder, name) != filesys::HeldEntryType::kMissing) continue;
        made = filesys::CreateFolderIn(dataFolder, name, folder);
        if (!made && winerr::GetLast() != winerr::kAlreadyExists) break;
    }
    if (!made) {
        MessageWarning("Kan inte skapa temporär datakatalog.");
        return false;
    }
    filesys::HeldFolder bin;
    if (!filesys::OpenFolderIn(folder, "BIN", true, bin)) {
        MessageWarning("Kan inte skapa temporär BIN-katalog.");
        folder.Close();
        (void)RemoveTempGroupFolder(dataFolder, name);
        return false;
    }
    return true;
}

void RemoveTempGroupFolder(const filesys::HeldFolder& dataFolder, const CString& name) {
    // The tree is walked from the held data folder without following a link
    // (a link at the name goes as a link).
    (void)DeleteTreeIn(dataFolder, name);
}

TempFolderRename RenameTempGroupFolder(CSamtrakData& group, const filesys::HeldFolder& dataFolder,
                                       const CString& name, const CString& targetName) {
    for (int attempt = 0;; ++attempt) {
        Wait(1000);
        // The folder the lock holds, and only while the name still names
        // it, renamed in the held data folder with the lock kept; never over
        // an existing entry: an empty folder of that name stays the user's.
        if (group.RenameGroupFolderIn(dataFolder, name, targetName)) return TempFolderRename::kRenamed;
        const int code = winerr::GetLast();
        if (code == winerr::kDirectoryInvalid || code == winerr::kInvalidParameter) {
            // Another folder or a link took the temporary folder's name:
            // trying again renames nothing of ours.
            MessageWarning(FormatString("Kan inte döpa om katalogen '%s'. Den är inte längre den temporära katalog "
                                        "som skapades för samtrakbokslutet.",
                                        dataFolder.Name() + name)
                               .c_str());
            return TempFolderRename::kLost;
        }
        if (attempt == 0) {
            MessageInfo(FormatString("Skapar samtrakbokslutet i katalogen %s.", dataFolder.Name() + targetName).c_str());
            Wait(10000);
            continue;
        }
        const CString question = FormatString(
            "Kan inte döpa om katalog till angivet namn (felkod %lu). Namnet måste vara ett tillåtet katalognamn. "
            "Försök igen?",
            static_cast<unsigned long>(code));
        if (MessageQuestion(question.c_str(), MB_RETRYCANCEL | MB_ICONQUESTION) != IDRETRY)
            return TempFolderRename::kCancelled;
    }
}

namespace {

constexpr struct {
    const char* name;
    bool needed;
} kCopiedGroupFiles[] = {{"Valuta.mal", false},  {"ArDok.bin", false},  {"BrSamk.bin", true},
                         {"BrModer.bin", true},  {"SamkData.bin", true}, {"RrSamk.bin", true},
                         {"RrModer.bin", true},  {"BlkOle.bin", false}};

}  // namespace

bool CopyGroupFiles(const filesys::HeldFolder& dataFolder, const CString& sourceName,
                    const filesys::HeldFolder& targetBin) {
    // The earlier closing is opened in the held data folder and its "BIN"
    // in it, neither through a link, and only regular files are copied,
    // into the new group's "BIN" as its lock holds it.
    filesys::HeldFolder source;
    filesys::HeldFolder sourceBin;
    const bool opened = filesys::OpenFolderIn(dataFolder, sourceName, false, source) &&
                        filesys::OpenFolderIn(source, "BIN", false, sourceBin) && targetBin.IsOpen();
    bool copied = true;
    for (const auto& file : kCopiedGroupFiles) {
        if ((!opened || !filesys::CopyFileIn(sourceBin, file.name, targetBin, file.name)) && file.needed)
            copied = false;
    }
    return copied;
}

void RemoveCopiedGroupFiles(const filesys::HeldFolder& targetBin) {
    for (const auto& file : kCopiedGroupFiles) (void)filesys::DeleteFileIn(targetBin, file.name);
}

void DeleteFetchedTemplate(const CString& path) { (void)DeleteFetchedFile(path); }
