#include "shell/group/GroupFolderOps.h"

#include <memory>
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

namespace {

// One entry a deletion takes away, in the order it goes.
struct DeleteStep {
    enum Kind { kEntry, kFolder };  // a file or link; a folder once empty
    CString path;
    Kind kind;
};

CString WithoutSlash(const CString& folder) {
    CString path(folder);
    RemoveBackslash(path);
    return path;
}

// The files and links directly in the folder.
void PlanEntriesOf(const CString& folder, std::vector<DeleteStep>& steps) {
    CPFileFind find;
    if (!find.FindFile(CombinePath(folder, "*.*"))) return;
    while (find.FindNextFile())
        if (!find.IsDots() && !IsRealFolder(find)) steps.push_back({find.GetFilePath(), DeleteStep::kEntry});
}

// Whether the folder holds a real folder other than the one named skip.
bool HoldsOtherFolder(const CString& folder, const CString& skip) {
    CPFileFind find;
    if (!find.FindFile(CombinePath(folder, "*.*"))) return false;
    while (find.FindNextFile())
        if (!find.IsDots() && IsRealFolder(find) && (skip.IsEmpty() || find.GetFileName() != skip)) return true;
    return false;
}

// Everything in the folder, deepest first, then the folder itself.
void PlanTree(const CString& folder, std::vector<DeleteStep>& steps) {
    const CString path = WithoutSlash(folder);
    if (filesys::IsSymbolicLink(path)) {
        steps.push_back({path, DeleteStep::kEntry});
        return;
    }
    CPFileFind find;
    if (find.FindFile(CombinePath(folder, "*.*"))) {
        while (find.FindNextFile()) {
            if (find.IsDots()) continue;
            if (IsRealFolder(find))
                PlanTree(find.GetFilePath(), steps);
            else
                steps.push_back({find.GetFilePath(), DeleteStep::kEntry});
        }
    }
    steps.push_back({path, DeleteStep::kFolder});
}

// The closing's "bin" folder as the disk spells it; empty when none.
CString FindBinFolderName(const CString& closing) {
    CPFileFind find;
    if (!find.FindFile(CombinePath(closing, "*.*"))) return CString();
    while (find.FindNextFile())
        if (!find.IsDots() && find.IsDirectory() && find.GetFileName().CompareNoCase("bin") == 0)
            return find.GetFileName();
    return CString();
}

// The steps of a closing: the files of "bin" and the folder, then the
// closing's files and the folder. A folder that keeps subfolders of its own
// stays (kept is set).
std::vector<DeleteStep> PlanClosing(const CString& closing, bool& kept) {
    std::vector<DeleteStep> steps;
    kept = false;
    const CString path = WithoutSlash(closing);
    if (filesys::IsSymbolicLink(path)) {
        steps.push_back({path, DeleteStep::kEntry});
        return steps;
    }
    const CString binName = FindBinFolderName(closing);
    if (!binName.IsEmpty()) {
        const CString bin = CombinePath(closing, binName.c_str());
        if (filesys::IsSymbolicLink(bin)) {
            steps.push_back({bin, DeleteStep::kEntry});
        } else {
            PlanEntriesOf(bin, steps);
            if (HoldsOtherFolder(bin, CString()))
                kept = true;
            else
                steps.push_back({bin, DeleteStep::kFolder});
        }
    }
    PlanEntriesOf(closing, steps);
    if (HoldsOtherFolder(closing, binName)) kept = true;
    if (!kept) steps.push_back({path, DeleteStep::kFolder});
    return steps;
}

bool RunStep(const DeleteStep& step) {
    if (step.kind == DeleteStep::kEntry) return filesys::DeleteFile(step.path);
    LeaveFolderBeforeRemoval(step.path);
    return filesys::RemoveDir(step.path);
}

// The folder lock of a group-accounts folder, as the group holds it while
// open: an exclusive lock on its "BsLock.dat" (a link there is refused).
class CDeleteLocks {
public:
    // False when a lock is held elsewhere (the user is told).
    bool Take(const CString& groupFolder) {
        auto file = std::make_unique<CFile>();
        const CString path = JoinGroupPath(groupFolder, "BsLock.dat");
        if (!file->Open(path.c_str(), CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate |
                                          CFile::modeNoFollow | CFile::shareDenyRead) ||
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
// nothing else.
void RemoveEmptyCompanyFolder(const CString& parent) {
    CPFileFind find;
    if (!find.FindFile(CombinePath(parent, "*.*"))) return;
    CString companyFile;
    while (find.FindNextFile()) {
        if (find.IsDots()) continue;
        if (IsRealFolder(find) || find.IsSymbolicLink() || find.GetFileName().CompareNoCase(kBolagFileName) != 0)
            return;
        companyFile = find.GetFilePath();
    }
    if (companyFile.IsEmpty()) return;
    const CString folder = WithoutSlash(parent);
    if (!filesys::MayDeleteEntry(companyFile) || !filesys::MayDeleteEntry(folder)) {
        WriteTraceLog(FormatString("Company folder '%s' is left without closings.", folder));
        return;
    }
    bool removed = filesys::DeleteFile(companyFile);
    if (removed) {
        LeaveFolderBeforeRemoval(folder);
        removed = filesys::RemoveDir(folder);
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
    const CString name = GetFileNameOfPath(WithoutSlash(target));
    const CString question =
        FormatString(closing ? "Ska bokslutet '%s' tas bort?" : "Ska företaget '%s' tas bort?", name);
    if (PQuestionBox(question.c_str(), "Ja;Avbryt", 2, 2, 0) != 1) return false;

    // Every group-accounts folder concerned is locked first, so that no one
    // opens it while it goes and none held elsewhere loses anything.
    CDeleteLocks locks;
    const bool linked = filesys::IsSymbolicLink(WithoutSlash(target));
    if (!linked && !IsFolder(target)) {
        MessageWarning(FormatString("Kan inte ta bort '%s'. Ingenting har tagits bort.", WithoutSlash(target)));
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
        steps = PlanClosing(target, kept);
    else
        PlanTree(target, steps);
    for (const DeleteStep& step : steps) {
        if (!filesys::MayDeleteEntry(step.path)) {
            MessageWarning(FormatString("Kan inte ta bort '%s'. Ingenting har tagits bort.", step.path));
            return false;
        }
    }
    for (const DeleteStep& step : steps) {
        if (!RunStep(step)) {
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
    if (listingFolder.IsEmpty() || !find.FindFile(CombinePath(listingFolder, "*.*"))) return entries;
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
    if (folder.IsEmpty() || (!IsFolder(folder) && !filesys::IsSymbolicLink(WithoutSlash(folder)))) return false;
    std::vector<DeleteStep> steps;
    PlanTree(folder, steps);
    for (const DeleteStep& step : steps)
        if (!RunStep(step)) return false;
    return true;
}

bool ReceiveGroupFile(CGroupFrameOps& frame, const CString& receivedFolder) {
    const CString closingFolder = CanonicalGroupFolder(receivedFolder);
    const CString path = JoinGroupPath(closingFolder, "bin/SamkData.bin");
    int version = -1;
    {
        CPReadFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
            MessageWarning(FormatString("Kan inte öppna '%s'.", path));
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
