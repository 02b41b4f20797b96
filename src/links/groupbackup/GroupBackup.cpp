/*
 * Drives a group backup or restore. Run settles the companies and the archive, PrepareModules
 * fills or aims the engine's modules, and CPBackup::Run does the work while calling back into the
 * hooks here. In a restore AskRestoreSubmodule decides on a part, PlaceRestoredFile sends its
 * files to a staged folder, and OnSubmoduleRestored swaps that folder in for the group's own.
 * These hooks share one staged group at a time; it is discarded on damage, when another group
 * begins, after the engine's run and on destruction. The layout in m_place steers paths, module
 * names and questions throughout.
 */
#include "links/groupbackup/GroupBackup.h"

#include <string>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "gridprint/progress/AbortDlg.h"
#include "links/groupbackup/GroupBackupTexts.h"
#include "platform/FileSystem.h"
#include "shell/group/CompanyFolder.h"
#include "shell/group/DataFolders.h"
#include "shell/group/RestoreWork.h"
#include "uiframework/dialog/DlgTemplate.h"
#include "uiframework/text/MarkupText.h"
#include "foundation/files/FileTree.h"

namespace {

constexpr int kProgressTextId = 1001;

// clang-format off
const DlgItem kGroupBackupProgressItems[] = {
    {kProgressTextId, DlgItemKind::Static, "Vänta ...", 7, 7, 190, 18, DIS_NOPREFIX},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 77, 30, 50, 14, DIS_TABSTOP},
};
// clang-format on

// Field n of a module name (tab-separated); empty past its end.
CString ModuleField(const CString& name, int n) { return GetField(name.c_str(), n, '\t'); }

// Folder form of a folder joined with a name.
CString SubFolder(const CString& folder, const CString& name) {
    // The result ends in a separator, so a further name can be joined to it; WithoutSlash takes
    // the separator off again for link checks.
    CString path = folder;
    AddBackslash(path);
    path += name;
    AddBackslash(path);
    return path;
}

// The path without its trailing separator: a link is looked at as itself.
CString WithoutSlash(CString path) {
    RemoveBackslash(path);
    return path;
}

// How a group is named in the restore's messages.
CString GroupText(const CString& submodule, const CString& f0, const CString& f1) {
    // The company name in f1 is shown before f0: the fields "5560" and "Acme" read 'Acme 5560'.
    // Without a name f0 stands alone.
    return f1.IsEmpty() ? FormatString("'%s' för bolaget '%s'", submodule, f0)
                        : FormatString("'%s' för bolaget '%s %s'", submodule, f1, f0);
}

// (Warnings sound their beep themselves.)
// Whether a search of the folder finds anything ("." and ".." not counted).
bool FolderHasEntries(const CString& folder) {
    std::vector<std::string> names;
    // A folder that cannot be listed counts as empty, so AskRestoreSubmodule asks no second
    // question about it.
    if (!filesys::ListFolder(folder, names)) return false;
    for (const std::string& name : names)
        if (name != "." && name != "..") return true;
    return false;
}

}  // namespace

const DlgTemplate& GroupBackupProgressTemplate() {
    static const DlgTemplate dlgTemplate{193, "Pelgo Samtrak", 204, 50, 0, kGroupBackupProgressItems,
                                         static_cast<int>(std::size(kGroupBackupProgressItems))};
    return dlgTemplate;
}

// The host is held by reference and must outlive this object; its place is read once, here, so the
// layout stays the same for the whole run.
CBackup::CBackup(int mode, IGroupBackupHost& host) : CPBackupEx(mode), m_host(host), m_place(host.GetPlace()) {
    // The files are only read; another program may keep them open.
    m_nOpenFlags = CFile::modeRead | CFile::shareDenyNone;
}

// Both calls do nothing after a run that ended normally; they clean up when an exception leaves
// Run midway.
CBackup::~CBackup() {
    StopProgress();
    DiscardStagedGroup();
}

CString CBackup::CompanyRoot() const {
    // In the client-folder layout the root is the parent of the client's folder:
    // "D:\Klienter\Acme\" gives "D:\Klienter\". The trailing separator goes first so that "Acme"
    // is the last part of the path.
    if (m_place.companyFolders) return m_place.dataFolder;
    CString root = m_place.dataRoot;
    RemoveBackslash(root);
    root = GetFolderOfPath(root);
    AddBackslash(root);
    return root;
}

CString CBackup::GetCompanyFolderPath(const CString& name) const { return SubFolder(CompanyRoot(), name); }

void CBackup::Run(bool restoreAll) {
    m_bRestoreAll = restoreAll;
    CString selection;
    if (m_nMode != kModeRestore) {
        if (m_place.companyFolders) {
            if (!m_host.ChooseCompanies(true, selection)) return;
        } else {
            // A client folder backs up itself without a question: "D:\Klienter\Acme\" gives the
            // selection "Acme", which PrepareBackup joins to CompanyRoot again.
            CString current = m_place.dataRoot;
            RemoveBackslash(current);
            selection = GetFileNameOfPath(current);
        }
    }
    // The last backup folder stays as it was until a run succeeds.
    m_strTargetPath = m_host.GetLastBackupPath();
    SetTargetFolder(m_strTargetPath);
    const int megabytes = m_host.GetVolumeSizeSetting();
    // Widened to 64 bits before multiplying, since 4096 megabytes are already 4294967296 bytes. A
    // setting of zero or below passes 0.
    SetVolumeLimit(megabytes > 0 ? static_cast<uint64_t>(megabytes) * 1024 * 1024 : 0);
    if (!SelectTarget(false)) return;

    int result = 0;
    // One round per attempt at the same archive: the target is not asked for again, but the
    // modules are prepared anew. OnReadError sets m_bRetryRead when the user wants another
    // attempt; clearing it at the top keeps an old answer from causing one more round.
    for (;;) {
        m_bRetryRead = false;
        if (!PrepareModules(selection)) {
            // A read error of the archive's last volume the user wants tried again.
            if (m_bRetryRead) continue;
            return;
        }
        StartProgress();
        // The qualified name is needed because Run(bool) of this class hides the engine's Run.
        result = CPBackup::Run(m_nMode == kModeRestore ? m_place.companyFolders ? m_place.dataFolder : m_place.dataRoot
                                                       : m_place.dataFolder);
        // A group a failed run did not finish leaves no folder beside its own.
        DiscardStagedGroup();
        StopProgress();
        if (result || !m_bRetryRead) break;
    }
    if (result) {
        // Read back from the engine, as the user may have gone to another folder in SelectTarget.
        m_strTargetPath = GetTargetFolder();
        m_host.SetLastBackupPath(m_strTargetPath);
    }
}

void CBackup::StartProgress() {
    if (!m_host.ShowsProgress()) return;
    m_progress = std::make_unique<CAbortDlg>();
    if (m_nMode != kModeRestore) m_progress->m_confirmTextId = groupbackuptext::kConfirmCancel;
    // A window that cannot be opened does not stop the run: m_progress goes back to null, and
    // OnProgress then just lets the work go on.
    if (!m_progress->Start(GroupBackupProgressTemplate())) {
        m_progress.reset();
        return;
    }
    // A restore cannot be broken off from the progress window.
    if (m_nMode == kModeRestore) m_progress->HideCancel();
}

void CBackup::StopProgress() {
    if (!m_progress) return;
    m_progress->Stop();
    m_progress.reset();
}

bool CBackup::OnProgress(const CString& module, const CString& moduleFolder, const CString& submodule,
                         const CString& file, uint64_t done, uint64_t total) {
    // Without a window there is nothing to cancel from, so the answer is to go on. With one, its
    // messages are handled here during the run, and PumpMessages decides the answer.
    if (!m_progress) return true;
    if (!file.IsEmpty()) m_progress->SetItemTextFit(kProgressTextId, file);
    return m_progress->PumpMessages();
}

bool CBackup::PrepareModules(const CString& selection) {
    return m_nMode == kModeRestore ? PrepareRestore() : PrepareBackup(selection);
}

bool CBackup::PrepareBackup(const CString& selection) {
    const CString root = CompanyRoot();
    CString names = selection;
    // An empty selection stands for all company folders, looked up at this point.
    if (names.IsEmpty()) names = FindCompanyFolders(root).folderNames;
    const int count = CountFields(names.c_str(), '\t', true);
    int counted = 0;
    for (int i = 0; i < count; ++i) {
        const CString name = ModuleField(names, i);
        const CString folder = SubFolder(root, name);
        // The calls below name no parent: a submodule belongs to the module added before it and a
        // folder to the submodule before it, so their order matters. Field 0 of the module name is
        // what a restore later matches or turns into a folder, and field 1 is the company name.
        if (m_place.companyFolders) {
            AddModule(name + "\t" + ReadCompanyName(folder), folder);
            AddSubmodule(kBolagFileName);
            AddFolder(kBolagFileName);
        } else {
            AddModule(m_place.orgNr + "\t" + m_place.companyName + "\t" + name, folder);
        }
        // File names are relative to the company folder. A group "2023" is added as "2023\*.*" in
        // the company-folder layout and as "Samtrak\2023\*.*" in a client folder; MapRestoredName
        // converts between the two.
        const CString prefix = m_place.companyFolders ? CString() : CString("Samtrak\\");
        const CString groupsFolder = m_place.companyFolders ? folder : SubFolder(folder, "Samtrak");
        for (const CString& group : FindGroupFolders(groupsFolder)) {
            AddSubmodule(group);
            AddFolder(prefix + group + "\\*.*");
        }
        ++counted;
    }
    // Companies are counted, not groups, so a company without a group folder is enough to go on.
    if (counted == 0) {
        MessageWarning("Det fanns ingen data");
        return false;
    }
    return true;
}

bool CBackup::PrepareRestore() {
    const int count = FindBackupFiles();
    // A negative count ends without a message here; only a count of zero brings the warning below.
    if (count < 0) return false;
    if (count == 0) {
        MessageWarning("Det fanns ingen data");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const CString name = GetModuleName(i);
        if (!m_place.companyFolders) {
            // The client's groups lie in its data folder.
            SetModuleTargetPath(i, m_place.dataFolder);
            continue;
        }
        // A module without a name gets the data folder itself as target; AskRestoreSubmodule later
        // turns its parts down because the first field is empty.
        if (name.IsEmpty()) {
            SetModuleTargetPath(i, m_place.dataFolder);
            continue;
        }
        const CString folderName = ModuleField(name, 0);
        // The name becomes a folder: one that would lead elsewhere, or that
        // the program would not let the user make, is not restored.
        if (!folderName.IsEmpty() && !IsValidFolderName(folderName)) {
            MessageWarning(FormatString("Företagskatalogen '%s' i säkerhetskopian är inget giltigt katalognamn. "
                                        "Företaget återställs inte.",
                                        folderName));
            // Leaves out this company alone, without giving its module a target; the loop goes on
            // with the others.
            continue;
        }
        // A company folder that is a link leads out of the data folder.
        if (filesys::IsSymbolicLink(WithoutSlash(GetCompanyFolderPath(folderName)))) {
            MessageWarning(
                FormatString("Företagskatalogen '%s' är en länk till en annan plats. Företaget återställs inte.", folderName));
            continue;
        }
        SetModuleTargetPath(i, GetCompanyFolderPath(folderName));
    }
    return true;
}

// Answers IDYES, IDNO or IDCANCEL for one part of a module. What can be refused without the user
// is settled first, then the list file, then restore-all, and only then come the questions. A yes
// for a group is counted in m_nRestored at once, before its files are in place; SwapInStagedGroup
// takes the count back if the swap fails. The plain names are used for comparing and for paths,
// the neutralized ones only in the question texts.
int CBackup::AskRestoreSubmodule(const CString& module, const CString& submodule) {
    const CString f0 = ModuleField(module, 0);
    const CString f1 = ModuleField(module, 1);
    // The names come from the archive: shown as they stand in the questions.
    const CString s = NeutralizeMarkup(submodule.c_str());
    const CString n0 = NeutralizeMarkup(f0.c_str());
    const CString n1 = NeutralizeMarkup(f1.c_str());
    if (!m_place.companyFolders) {
        // The test for an empty own number is needed because two empty numbers would compare as
        // equal and let a foreign module in.
        if (m_place.orgNr.IsEmpty() || f0.CompareNoCase(m_place.orgNr) != 0) return IDNO;
    } else if (f0.IsEmpty()) {
        MessageWarning("Bokslutet kan inte återställas eftersom det saknar organisationsnummer.");
        return IDNO;
    }
    // Set before the user is asked, so that OnSuccess can tell a client whose groups were all
    // declined from an archive that held nothing for it.
    m_bDataMet = true;
    if (submodule.CompareNoCase(kBolagFileName) == 0) {
        // A client folder has no company list file; an existing one is never
        // replaced.
        if (!m_place.companyFolders) return IDNO;
        return FileExists(CombinePath(SubFolder(m_place.dataFolder, f0), kBolagFileName)) ? IDNO : IDYES;
    }
    // A group folder's name that is no folder name is not restored.
    if (!IsValidFolderName(submodule)) {
        MessageWarning(FormatString("Bokslutet '%s' i säkerhetskopian har inget giltigt katalognamn och återställs inte.",
                                    submodule));
        return IDNO;
    }
    if (m_bRestoreAll) {
        ++m_nRestored;
        return IDYES;
    }
    // PQuestionBox answers with the button's place counted from one: 1 is "Ja" and 2 is "Nej".
    // Whatever else comes back reaches the cancel at the end.
    const char* const buttons = "Ja;Nej;Avbryt";
    int answer = f1.IsEmpty()
                     ? PQuestionBox(FormatString("Ska bokslutet '%s' för bolaget '%s' återställas?", s, n0).c_str(),
                                    buttons, 1, 3, kDefaultMessageHelpId)
                     : PQuestionBox(
                           FormatString("Ska bokslutet '%s' för bolaget '%s %s' återställas?", s, n1, n0).c_str(),
                           buttons, 1, 3, kDefaultMessageHelpId);
    if (answer == 1) {
        const CString destination = m_place.companyFolders ? SubFolder(SubFolder(m_place.dataFolder, f0), submodule)
                                                           : SubFolder(m_place.dataFolder, submodule);
        // Only a group folder with something in it brings the second question. Its answer replaces
        // the first, so "Nej" here skips the group just as "Nej" there would.
        if (FolderHasEntries(destination)) {
            const CString text =
                f1.IsEmpty() ? FormatString("Bokslutet '%s' för bolaget '%s' finns redan. Vid återställning kommer "
                                            "ändrad data att gå förlorad. Fortsätt ändå?",
                                            s, n0)
                             : FormatString("Bokslutet '%s' för bolaget '%s %s' finns redan. Vid återställning kommer "
                                            "ändrad data att gå förlorad. Fortsätt ändå?",
                                            s, n1, n0);
            answer = PQuestionBox(text.c_str(), buttons, 2, 3, kDefaultMessageHelpId);
        }
    }
    if (answer == 1) {
        ++m_nRestored;
        return IDYES;
    }
    if (answer == 2) return IDNO;
    // Cancel: what is restored up to now stays; each group and list file
    // took its place when its part was read.
    (void)OnRestoreWritten(m_place.companyFolders ? m_place.dataFolder : m_place.dataRoot);
    return IDCANCEL;
}

// Goes through the folders directly below the given one and removes company folders that a restore
// began and did not finish. Returns 0 at the first removal that fails, otherwise 1, also when the
// folder cannot be listed.
int CBackup::OnRestoreWritten(const CString& folder) {
    std::vector<std::string> names;
    if (!filesys::ListFolder(folder, names)) return 1;
    int result = 1;
    for (const std::string& native : names) {
        if (native == "." || native == "..") continue;
        CString path = CombinePath(folder, filesys::FromNative(native).c_str());
        // Plain files are no company folders, and links are passed over so that the clean-up does
        // not reach into another place.
        if (filesys::GetEntryKind(path) != filesys::EntryKind::kFolder || filesys::IsSymbolicLink(path)) continue;
        AddBackslash(path);
        result = RemoveUnfinishedCompanyFolder(path) ? 1 : 0;
        if (!result) break;
    }
    return result;
}

bool CBackup::RemoveUnfinishedCompanyFolder(const CString& folder) {
    const CString tempName = CString(kTempMark) + kBolagFileName + kTempMark;
    std::vector<std::string> names;
    if (!filesys::ListFolder(folder, names)) return true;
    bool found = false;
    // The first entry other than the temporary list file ends the search with true: the folder
    // holds something else and stays.
    for (const std::string& native : names) {
        if (native == "." || native == "..") continue;
        if (filesys::FromNative(native) == tempName)
            found = true;
        else
            return true;
    }
    // An empty folder stays as well, since nothing in it shows that a restore was under way.
    if (!found) return true;
    const CString path = CombinePath(folder, tempName.c_str());
    // The file has to go before the folder. If it cannot be deleted, false travels up through
    // OnRestoreWritten as 0.
    if (!DeleteFileEx(path, true)) return false;
    return RemoveFolder(folder);
}

// Completes a part whose files have been read. A group is swapped in first; in the company-folder
// layout the company then gets its list file if it has none, and last the host is told of the
// group.
void CBackup::OnSubmoduleRestored(const CString& module, const CString& submodule) {
    const CString f0 = ModuleField(module, 0);
    const CString f1 = ModuleField(module, 1);
    const bool listFile = submodule.CompareNoCase(kBolagFileName) == 0;
    if (!listFile) {
        // After a failed swap nothing more is done for the group: it is not named among the
        // restored ones and the host does not receive it.
        if (!SwapInStagedGroup()) return;
        m_restoredGroups.push_back(GroupText(submodule, f0, f1));
    }
    if (!m_place.companyFolders) return;
    const CString companyFolder = SubFolder(m_place.dataFolder, f0);
    // Must come before the check for an existing list file. Otherwise a new file would be made
    // first, and the restored one, which does not replace a file already there, would be deleted.
    if (listFile) CommitListFile(companyFolder);
    const CString bolag = CombinePath(companyFolder, kBolagFileName);
    if (!FileExists(bolag)) {
        CFile file;
        if (!file.Open(bolag.c_str(), CFile::modeCreateNew | CFile::modeWrite)) {
            MessageWarning(FormatString("Kan inte skapa datafil i '%s'", bolag).c_str());
            return;
        }
        try {
            // The record is built from the company name in the module's second field, so a group
            // restored into a new company folder does not stay without a list file.
            const CString record = FormatBolagRecord("BOLAG", f1);
            file.Write(record.c_str(), static_cast<unsigned>(record.GetLength()));
            file.Close();
        } catch (const CFileException&) {
            file.Abort();
            MessageWarning(FormatString("Kan inte skapa datafil i '%s'", bolag).c_str());
            return;
        }
    }
    if (!listFile) m_host.ReceiveRestoredGroup(SubFolder(companyFolder, submodule));
}

void CBackup::CommitListFile(const CString& companyFolder) {
    const CString temp = CombinePath(companyFolder, CString(kTempMark) + kBolagFileName + kTempMark);
    // Goes on only when the temporary name is an ordinary file; for a link, a folder or no entry
    // there is nothing to commit.
    const filesys::EntryKind kind = filesys::GetEntryKind(temp);
    if (filesys::IsSymbolicLink(temp) || (kind != filesys::EntryKind::kDocument && kind != filesys::EntryKind::kProgram))
        return;
    // One made meanwhile stays: the restored one goes.
    if (!filesys::Rename(temp, CombinePath(companyFolder, kBolagFileName), false)) (void)DeleteFileEx(temp, true);
}

// Rewrites the archive's name in place into the one to write to, relative to the module's folder.
// False says that the name does not belong to this part.
bool CBackup::PlaceRestoredFile(const CPModuleInfo& module, const CString& submodule, CString& name) {
    if (submodule.CompareNoCase(kBolagFileName) == 0) {
        // The company part holds the company list file and nothing else.
        if (!m_place.companyFolders || name.CompareNoCase(kBolagFileName) != 0) return false;
        // Takes the program's own spelling whatever case the archive used, because CommitListFile
        // and RemoveUnfinishedCompanyFolder build the temporary name from it.
        name = kBolagFileName;
        return true;
    }
    // A group's part holds names below its own folder only; they go into
    // the group's new folder beside it.
    const CString prefix = (m_place.companyFolders ? CString() : CString("Samtrak\\")) + submodule + "\\";
    // The name must be longer than the prefix, as the bare prefix names no file. With prefix
    // "2023\" and a staged folder called "X", "2023\a.dat" becomes "X\a.dat".
    if (name.GetLength() <= prefix.GetLength() || name.Left(prefix.GetLength()).CompareNoCase(prefix) != 0) return false;
    // Thrown instead of returning false, which would blame the archive's name. OpenStagedGroup has
    // already reported the failure.
    if (!OpenStagedGroup(module, submodule)) throw CBackupCancel();
    CString staged = m_strStaged;
    RemoveBackslash(staged);
    name = GetFileNameOfPath(staged) + "\\" + name.Mid(prefix.GetLength());
    return true;
}

bool CBackup::OpenStagedGroup(const CPModuleInfo& module, const CString& submodule) {
    // Called for each file of a group: the first one makes the folder, the following ones find it
    // open here. Module and submodule must both match, since two companies can have groups of the
    // same name.
    if (m_work && m_strStagedModule == module.m_strName && m_strStagedSubmodule == submodule) return true;
    // A group still open at this point was never swapped in, so it goes before the next one takes
    // over the members.
    DiscardStagedGroup();
    const CString parent = module.m_strFolder;
    // The folder the groups lie in must not have turned into a link.
    if (!filesys::IsSymbolicLink(WithoutSlash(parent)) && IsFolder(parent)) {
        auto work = std::make_unique<CRestoreWork>();
        // A folder this run made for the group goes with it should the group
        // not be restored: the marker beside the new folder keeps the
        // engine from removing it while it is there.
        const bool parentMade = IsMadeFolder(parent);
        // The members are filled only after Begin has succeeded. After a failure they stay as
        // DiscardStagedGroup left them, and a set m_work means that a staged folder exists.
        if (work->Begin(parent, submodule)) {
            if (parentMade) m_strStagedParentMade = parent;
            NoteMadeFolder(work->GetStagedFolder());
            m_strStaged = work->GetStagedFolder();
            m_work = std::move(work);
            m_strStagedModule = module.m_strName;
            m_strStagedSubmodule = submodule;
            return true;
        }
    }
    (void)OnOpenError(SubFolder(parent, submodule));
    return false;
}

bool CBackup::SwapInStagedGroup() {
    // A part that brought no file has no staged folder; a group already standing there is left as
    // it is.
    if (!m_work) return false;
    // The files take their names, then the folder takes the group's.
    if (!RenameAllTempFiles(m_strStaged) || !m_work->SwapIn()) {
        DiscardStagedGroup();
        // Takes back the count AskRestoreSubmodule made when it answered yes. m_strStagedSubmodule
        // outlives the discard, so the message can still name the group.
        --m_nRestored;
        MessageWarning(FormatString("Bokslutet '%s' kunde inte ersättas och är oförändrat.", m_strStagedSubmodule));
        return false;
    }
    // The staged folder is now the group's own, so the members are cleared to give a later
    // DiscardStagedGroup nothing to remove.
    m_work.reset();
    m_strStaged.Empty();
    m_strStagedParentMade.Empty();
    return true;
}

// Can be called at any time and more than once, as it leaves nothing behind to discard. The staged
// folder goes before its parent, which can be removed only once it is empty.
void CBackup::DiscardStagedGroup() {
    if (m_work) m_work->Discard();  // what cannot go stays for the next listing to remove
    m_work.reset();
    m_strStaged.Empty();
    if (!m_strStagedParentMade.IsEmpty()) (void)filesys::RemoveDir(WithoutSlash(m_strStagedParentMade));  // only when empty
    m_strStagedParentMade.Empty();
}

int CBackup::OnArchiveDamaged(const char* path) {
    // The half-read group goes before the message is made; the groups swapped in earlier stay and
    // are listed by name.
    DiscardStagedGroup();
    CString text = path && *path ? FormatString("Säkerhetskopians fil '%s' är skadad.", CString(path))
                                 : CString("Säkerhetskopian är skadad.");
    text += " Återställningen avbryts. ";
    if (m_restoredGroups.empty()) {
        text += "Inget bokslut har återställts.";
    } else {
        CString groups;
        for (const CString& group : m_restoredGroups) groups += (groups.IsEmpty() ? CString() : CString(", ")) + group;
        text += FormatString("Följande bokslut har redan återställts: %s.", groups);
    }
    MessageWarning(text);
    return IDABORT;
}

// Only group folders in the company-folder layout are put to the host, which can refuse them. A
// client folder's groups and parts that are no group folder, such as the list file, are included
// without asking.
bool CBackup::IncludeSubmodule(const CString& module, const CString& submodule) {
    if (!m_place.companyFolders) return true;
    const CString folder = SubFolder(SubFolder(m_place.dataFolder, ModuleField(module, 0)), submodule);
    if (!IsGroupAccountsFolder(folder)) return true;
    return m_host.TakeGroupForBackup(folder);
}

// Brings names of either layout into that of the restore, before PlaceRestoredFile's prefix can
// match. The 8 is the length of "Samtrak\": "Samtrak\2023\a.dat" becomes "2023\a.dat" for company
// folders, and the reverse for a client folder. A name already in the right form stays as it is.
CString CBackup::MapRestoredName(CString name) {
    const bool hasPrefix = name.Left(8).CompareNoCase("Samtrak\\") == 0;
    if (m_place.companyFolders) {
        if (hasPrefix) name = name.Mid(8);
    } else if (!hasPrefix) {
        name = "Samtrak\\" + name;
    }
    return name;
}

// Works one way only: 17026 is accepted where the own type is 17027, not the other way round.
bool CBackup::AcceptArchiveType(uint16_t found, uint16_t own) { return found == 17026 && own == 17027; }

int CBackup::OnReadError(const char* path) {
    // Without a file name there is no offer to try again; the run ends with the general message.
    if (!path || !*path) {
        MessageWarning(groupbackuptext::kReadError);
        return IDABORT;
    }
    const CString text = FormatResString(groupbackuptext::kCannotReadFile, NeutralizeMarkup(path));
    // Retry reads the archive again; Escape, or no user, cancels.
    if (PQuestionBox(text.c_str(), "&Försök igen;Avbryt", 1, 2, kDefaultMessageHelpId) == 1) {
        // IDRETRY answers the engine, while the flag is what makes Run start another round after
        // the engine has returned.
        m_bRetryRead = true;
        return IDRETRY;
    }
    MessageWarning(m_nMode == kModeRestore ? groupbackuptext::kRestoreAborted : groupbackuptext::kBackupAborted);
    return IDABORT;
}

void CBackup::OnTargetWriteProtected(const CString& folder) {
    MessageWarning(FormatResString(groupbackuptext::kWriteProtected, folder));
}

// No question per file, since AskRestoreSubmodule has settled the whole group.
int CBackup::AskRestoreFile(const CString& targetFolder, const CString& fileName) { return IDYES; }

void CBackup::OnWrongArchiveType(uint16_t found) { MessageWarning(groupbackuptext::kWrongType); }

int CBackup::AskCreateTarget(const CString& folder) { return IDYES; }

void CBackup::OnSuccess() {
    if (m_nMode != kModeRestore)
        MessageInfo("Säkerhetskopieringen är klar.");
    else if (m_place.companyFolders || m_bDataMet)
        MessageInfo(
            FormatString("Återställningen av säkerhetskopian är klar. %d bokslut har återställts.", m_nRestored).c_str());
    else
        MessageInfo("Säkerhetskopian innehöll inget bokslut för detta bolag.");
    // Cleared after the message has used it, so a later run on the same object does not start with
    // this run's finding.
    m_bDataMet = false;
}
