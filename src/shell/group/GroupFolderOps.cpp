#include "shell/group/GroupFolderOps.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/env/TraceLog.h"
#include "foundation/files/CacheFile.h"
#include "foundation/files/FileFind.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/VersionInfo.h"
#include "taggedtext/SieFile.h"
#include "model/data/BaseBokfData.h"
#include "model/data/DataFile.h"
#include "model/data/GroupFiles.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/PrivateProfile.h"
#include "platform/WinError.h"
#include "shell/app/SamtrakApp.h"
#include "shell/group/CompanyFolder.h"
#include "shell/group/DataFolders.h"
#include "shell/group/GroupFrameOps.h"
#include "shell/group/RestoreWork.h"

namespace {

// One entry a deletion takes away, in the order it goes. The plan is made
// and run through held folders (platform/FileSystem.h): each step is
// reached from the folder that holds the deleted folder, through the
// folders on its way, each opened without following a link, so that a link
// another user puts in the place of a folder of the tree meanwhile leads
// nowhere outside it.
struct DeleteStep {
    enum Kind { kEntry, kFolder };  // a file or link; a folder once empty
    std::vector<std::string> way;   // native names of the folders down to the one holding the entry
    std::string name;               // the entry's native name there
    CString path;                   // as the user is told
    Kind kind;
};

CString WithoutSlash(const CString& folder) {
    CString path(folder);
    RemoveBackslash(path);
    return path;
}

CString Below(const CString& path, const std::string& native) { return path + "/" + filesys::FromNative(native); }

bool IsHeldFolder(int holder, const std::string& name) {
    return filesys::GetEntryTypeAt(holder, name) == filesys::HeldEntryType::kFolder;
}

// Runs the action on the folder that holds the step's entry, reached from
// top along the step's way; false when a folder on the way is no longer
// one (a link put there is never followed).
template <class Action>
bool AtStep(int top, const DeleteStep& step, Action action) {
    filesys::FileDescriptor held;
    int at = top;
    for (const std::string& folder : step.way) {
        filesys::FileDescriptor next = filesys::OpenFolderAt(at, folder, step.path);
        if (!next) return false;
        held = std::move(next);
        at = held.get();
    }
    return action(at);
}

// The entry name of the holder, with everything in it when it is a folder,
// deepest first, then the folder itself.
void PlanTree(int holder, const std::vector<std::string>& way, const std::string& name, const CString& path,
              std::vector<DeleteStep>& steps) {
    if (!IsHeldFolder(holder, name)) {
        steps.push_back({way, name, path, DeleteStep::kEntry});  // a link goes as the link
        return;
    }
    const filesys::FileDescriptor folder = filesys::OpenFolderAt(holder, name, path);
    std::vector<std::string> names;
    if (folder && filesys::ListFolderAt(folder.get(), names)) {
        std::vector<std::string> inner(way);
        inner.push_back(name);
        for (const std::string& entry : names) PlanTree(folder.get(), inner, entry, Below(path, entry), steps);
    }
    steps.push_back({way, name, path, DeleteStep::kFolder});
}

// The files and links directly in the held folder; true when it also holds
// a folder other than the one named skip.
bool PlanEntriesOf(int folder, const std::vector<std::string>& way, const CString& path, const std::string& skip,
                   std::vector<DeleteStep>& steps) {
    std::vector<std::string> names;
    if (!filesys::ListFolderAt(folder, names)) return false;
    bool otherFolder = false;
    for (const std::string& name : names) {
        if (!IsHeldFolder(folder, name))
            steps.push_back({way, name, Below(path, name), DeleteStep::kEntry});
        else if (name != skip)
            otherFolder = true;
    }
    return otherFolder;
}

// The steps of the closing name of the holder: the files of "bin" and the
// folder, then the closing's files and the folder. A folder that keeps
// subfolders of its own stays (kept is set).
std::vector<DeleteStep> PlanClosing(int holder, const std::string& name, const CString& path, bool& kept) {
    std::vector<DeleteStep> steps;
    kept = false;
    if (!IsHeldFolder(holder, name)) {
        steps.push_back({{}, name, path, DeleteStep::kEntry});
        return steps;
    }
    const filesys::FileDescriptor closing = filesys::OpenFolderAt(holder, name, path);
    std::vector<std::string> names;
    if (!closing || !filesys::ListFolderAt(closing.get(), names)) {
        steps.push_back({{}, name, path, DeleteStep::kFolder});  // what it holds makes its removal fail
        return steps;
    }
    const std::vector<std::string> way{name};
    // The closing's "bin" folder as the disk spells it.
    std::string binName;
    for (const std::string& entry : names) {
        if (IsHeldFolder(closing.get(), entry) && filesys::FromNative(entry).CompareNoCase("bin") == 0) {
            binName = entry;
            break;
        }
    }
    if (!binName.empty()) {
        const CString binPath = Below(path, binName);
        const filesys::FileDescriptor bin = filesys::OpenFolderAt(closing.get(), binName, binPath);
        if (bin && PlanEntriesOf(bin.get(), {name, binName}, binPath, std::string(), steps))
            kept = true;
        else
            steps.push_back({way, binName, binPath, DeleteStep::kFolder});
    }
    if (PlanEntriesOf(closing.get(), way, path, binName, steps)) kept = true;
    if (!kept) steps.push_back({{}, name, path, DeleteStep::kFolder});
    return steps;
}

bool RunStep(int top, const DeleteStep& step) {
    return AtStep(top, step, [&step](int at) {
        if (step.kind == DeleteStep::kEntry) return filesys::DeleteFileAt(at, step.name, step.path);
        LeaveFolderBeforeRemoval(step.path);
        return filesys::RemoveDirAt(at, step.name, step.path);
    });
}

bool MayRunStep(int top, const DeleteStep& step) {
    return AtStep(top, step, [&step](int at) { return filesys::MayDeleteEntryAt(at, step.name, step.path); });
}

// The folder lock of a group-accounts folder, as the group holds it while
// open: an exclusive lock on its "BsLock.dat" (a link there is refused).
class CDeleteLocks {
public:
    // False when a lock is held elsewhere (the user is told).
    bool Take(const CString& groupFolder) {
        auto file = std::make_unique<CFile>();
        filesys::HeldFolder folder;
        if (!filesys::OpenFolder(groupFolder, folder) ||
            !file->OpenIn(folder, "BsLock.dat",
                          CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyRead) ||
            !file->TryLockExclusive()) {
            MessageWarning("Kan inte komma åt Bokslutsdata. Eventuellt används filerna redan av en annan användare.");
            return false;
        }
        m_files.push_back(std::move(file));
        return true;
    }

private:
    std::vector<std::unique_ptr<CFile>> m_files;
};

// The parent of a deleted closing goes when it holds its company file and
// nothing else (looked at and changed through the folder held open).
void RemoveEmptyCompanyFolder(const CString& parent) {
    const CString folder = WithoutSlash(parent);
    std::string folderName;
    const filesys::FileDescriptor holder = filesys::OpenParentFolder(folder, folderName);
    if (!holder) return;
    const filesys::FileDescriptor company = filesys::OpenFolderAt(holder.get(), folderName, folder);
    std::vector<std::string> names;
    if (!company || !filesys::ListFolderAt(company.get(), names)) return;
    std::string companyFile;
    for (const std::string& name : names) {
        if (filesys::GetEntryTypeAt(company.get(), name) != filesys::HeldEntryType::kFile ||
            filesys::FromNative(name).CompareNoCase(kBolagFileName) != 0)
            return;
        companyFile = name;
    }
    if (companyFile.empty()) return;
    const CString companyPath = Below(folder, companyFile);
    if (!filesys::MayDeleteEntryAt(company.get(), companyFile, companyPath) ||
        !filesys::MayDeleteEntryAt(holder.get(), folderName, folder)) {
        WriteTraceLog(FormatString("Company folder '%s' is left without closings.", folder));
        return;
    }
    bool removed = filesys::DeleteFileAt(company.get(), companyFile, companyPath);
    if (removed) {
        LeaveFolderBeforeRemoval(folder);
        removed = filesys::RemoveDirAt(holder.get(), folderName, folder);
    }
    if (!removed)
        WriteTraceLog(FormatString("Can't remove company folder '%s', errorcode %d.", folder, winerr::GetLast()));
}

}  // namespace

bool DeleteGroupFolder(CGroupFrameOps& frame, const CString& folder, bool closing) {
    if (frame.IsGroupOpen() && !frame.CloseGroup(false)) return false;
    if (folder.IsEmpty()) return false;
    CString target(folder);
    AddBackslash(target);
    const CString shownName = GetFileNameOfPath(WithoutSlash(target));
    const CString question =
        FormatString(closing ? "Ska bokslutet '%s' tas bort?" : "Ska företaget '%s' tas bort?", shownName);
    if (PQuestionBox(question.c_str(), "Ja;Avbryt", 2, 2, 0) != 1) return false;

    // Every group-accounts folder concerned is locked first, so that no one
    // opens it while it goes and none held elsewhere loses anything.
    CDeleteLocks locks;
    // The folder that holds the target is held for the whole deletion;
    // every entry is reached from it (RunStep).
    const CString entry = WithoutSlash(target);
    std::string name;
    const filesys::FileDescriptor top = filesys::OpenParentFolder(entry, name);
    const filesys::HeldEntryType type = top ? filesys::GetEntryTypeAt(top.get(), name) : filesys::HeldEntryType::kMissing;
    const bool linked = type == filesys::HeldEntryType::kLink;
    if (!linked && type != filesys::HeldEntryType::kFolder) {
        MessageWarning(FormatString("Kan inte ta bort '%s'. Ingenting har tagits bort.", entry));
        return false;
    }
    if (!linked) {
        if (closing) {
            if (!locks.Take(target)) return false;
        } else {
            for (const CString& group : FindGroupFolders(target))
                if (!locks.Take(CombineFolderPath(target, group.c_str()))) return false;
        }
    }
    bool kept = false;
    std::vector<DeleteStep> steps;
    if (closing)
        steps = PlanClosing(top.get(), name, entry, kept);
    else
        PlanTree(top.get(), {}, name, entry, steps);
    for (const DeleteStep& step : steps) {
        if (!MayRunStep(top.get(), step)) {
            MessageWarning(FormatString("Kan inte ta bort '%s'. Ingenting har tagits bort.", step.path));
            return false;
        }
    }
    for (const DeleteStep& step : steps) {
        if (!RunStep(top.get(), step)) {
            MessageWarning(FormatString(closing ? "Kan inte ta bort '%s'. Bokslutet är bara delvis borttaget."
                                                : "Kan inte ta bort '%s'. Företaget är bara delvis borttaget.",
                                        step.path));
            return false;
        }
    }
    if (!kept) RemoveEmptyCompanyFolder(GetParentFolder(target));
    if (kept)
        MessageInfo(FormatString("Bokslutet borttaget\n\nMappen '%s' finns kvar eftersom den innehåller andra mappar.",
                                 WithoutSlash(target)));
    else
        MessageInfo(closing ? "Bokslutet borttaget" : "Företaget borttaget");
    return true;
}

std::vector<DeleteListEntry> ListDeletableFolders(const CString& listingFolder, bool closings) {
    std::vector<DeleteListEntry> entries;
    CPFileFind find;
    if (listingFolder.IsEmpty()) return entries;
    // A group a dead restore left aside is back under its name first.
    if (closings) RecoverRestoreWork(listingFolder);
    if (!find.FindFile(CombinePath(listingFolder, "*.*"))) return entries;
    while (find.FindNextFile()) {
        if (find.IsDots() || !find.IsDirectory()) continue;
        const CString folder = find.GetFilePath();
        const CString name = find.GetFileName();
        if (closings) {
            if (!IsRestoreWorkFolderName(name) && IsGroupAccountsFolder(folder)) entries.push_back({name, name});
        } else if (IsCompanyDataFolder(folder)) {
            entries.push_back({ReadCompanyName(folder) + "\t" + name, name});
        }
    }
    return entries;
}

bool DeleteListedFolder(CGroupFrameOps& frame, CBaseBokfData& group, const CString& listingFolder, const CString& key,
                        bool closings) {
    if (!group.QueryUnlock(false)) return false;
    if (key.IsEmpty()) return false;
    return DeleteGroupFolder(frame, CombineFolderPath(listingFolder, key.c_str()), closings);
}

bool DeleteFolderTree(const CString& folder) {
    if (folder.IsEmpty()) return false;
    const CString entry = WithoutSlash(folder);
    std::string name;
    const filesys::FileDescriptor top = filesys::OpenParentFolder(entry, name);
    if (!top) return false;
    const filesys::HeldEntryType type = filesys::GetEntryTypeAt(top.get(), name);
    if (type != filesys::HeldEntryType::kFolder && type != filesys::HeldEntryType::kLink) return false;
    std::vector<DeleteStep> steps;
    PlanTree(top.get(), {}, name, entry, steps);
    for (const DeleteStep& step : steps)
        if (!RunStep(top.get(), step)) return false;
    return true;
}

bool ReceiveGroupFile(CGroupFrameOps& frame, const CString& receivedFolder) {
    const CString closingFolder = CanonicalGroupFolder(receivedFolder);
    const CString shown = JoinGroupPath(closingFolder, "bin/SamkData.bin");
    int version = -1;
    {
        // The data file in the received group's "bin", never through a link
        // and only a regular file, as a group's files are read.
        filesys::HeldFolder folder;
        filesys::HeldFolder bin;
        CPReadFile file;
        if (!filesys::OpenFolder(closingFolder, folder) || !filesys::OpenFolderIn(folder, "bin", false, bin) ||
            OpenGroupFileForRead(bin, kGroupDataFile, file, shown, false) != GroupFileOpen::kOpened) {
            MessageWarning(GroupFileNotOpenedText(shown));
            return false;
        }
        // The start of the file as the group's reader reads it.
        const bool isDataFile = ReadDataFileHeader(file, version);
        file.Abort();
        // The version examined is the reader's while the header is looked
        // at; none afterwards, whatever the answer.
        struct VersionReset {
            ~VersionReset() { SetReadFileVersion(-1); }
        } reset;
        SetReadFileVersion(version);
        if (!isDataFile) {
            MessageWarning("Felaktig datafil.");
            return false;
        }
    }
    if (version >= kReceivedFileCurrentVersion) return true;
    // An older file is brought up to date by a full open and save.
    // The conversion's own questions are asked; the reader keeps its notices
    // of a bad file back, which the check above has told already.
    bool cancelled = false;
    GroupReadOptions read;
    read.cancelled = &cancelled;
    read.showNotices = true;
    read.quiet = true;
    if (!frame.OpenGroup(closingFolder, false, read)) return false;
    frame.SetGroupModified();
    const bool saved = frame.SaveModified();
    (void)frame.CloseAllMDIChildren();  // the group goes in any case; no child holds the file
    frame.ResetGroup();
    return saved;
}

bool OpenClosingAndRemember(CGroupFrameOps& frame, CSamtrakApp& app, const CString& chosenFolder,
                            const CString& companyFolder, const CString& signature) {
    const CString closingFolder = CanonicalGroupFolder(chosenFolder);
    // A closing the user picked again: no questions about an older file and
    // no notices.
    GroupReadOptions read;
    read.noOldVersionHandling = true;
    read.showNotices = false;
    const bool opened = frame.OpenGroup(closingFolder, true, read);
    app.m_khData.m_dataFolder = companyFolder;
    app.m_khData.m_signature = signature;
    if (app.IsStandalone()) app.m_khStart.m_signature = signature;
    return opened;
}

bool WriteSubGroupExportHeader(CSieFile& file, const CKHAppData& launch, const CBaseBokfData& group) {
    CString version = GetModuleVersionString("FileVersion");
    version.Trim();
    const int blank = version.Find(' ');
    if (blank >= 0) version = version.Left(blank);
    const CPDate today(CPDate::kToday);
    bool ok = file.WriteRecord("PROGRAM", "Pelgo Samtrak", version.c_str()) != 0;
    ok = file.WriteRecord("FORMAT", "ANSI", "1") != 0 && ok;
    ok = file.WriteRecord("GEN", FormatTypeValue(today).c_str(), launch.m_signature.c_str()) != 0 && ok;
    ok = file.WriteRecord("TYP", "SAMK2SAMK", "Överföring av värden från undersamtrak") != 0 && ok;
    ok = file.WriteRecord("FNR", launch.m_customerNo.c_str()) != 0 && ok;
    ok = file.WriteRecord("ORGNR", launch.m_orgNo.c_str()) != 0 && ok;
    ok = file.WriteRecord("FNAMN", launch.m_name.c_str()) != 0 && ok;
    ok = file.WriteRecord("RAR", "0", FormatTypeValue(group.m_RakStart).c_str(),
                          FormatTypeValue(group.m_RakSlut).c_str()) != 0 &&
         ok;
    ok = file.WriteRecord("RAR", "-1", FormatTypeValue(group.m_FgPeriodStart).c_str(),
                          FormatTypeValue(group.m_FgRakSlut).c_str()) != 0 &&
         ok;
    ok = file.WriteEmptyLine() != 0 && ok;
    return ok;
}

void SaveSiePath(CSamtrakApp& app, const CString& filePath) {
    if (!app.IsStandalone()) return;
    const CString folder = GetFolderOfPath(filePath);
    if (folder.IsEmpty()) return;
    (void)profile::WritePrivateProfileString("Pelgo Samtrak", "SiePath", folder.c_str(), app.GetSieSettingsFile());
}
