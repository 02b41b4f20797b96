// CBackup: the group backup and restore on the backup engine.
//
// A backup holds one module per company folder and one submodule per
// group-accounts folder of the company; in the company-folder layout also a
// submodule of the company's "BOLAG.BIN". A module's name is
//   company folders: folder name, tab, company name (from "BOLAG.BIN");
//   client folder:   organisation number, tab, company name, tab, folder name.
// File names inside a module are relative to its company folder, with
// "Samtrak\" in front in the client-folder layout; a restore maps them to
// the layout it restores into, so an archive of either layout restores into
// the other.
//
// A restore into the company-folder layout puts each module into the
// company folder its first field names (refused unless the field is a
// valid folder name and the folder no link); a restore into a client
// folder brings back only the modules of the open group's organisation
// number. Each group-accounts folder is asked for (unless everything is
// restored), and asked again when it exists. What was restored before a
// cancel stays.
//
// A group's part of an archive holds names below its own folder only, the
// company part only "BOLAG.BIN"; any other name is damage. A group is
// restored into a new folder beside its own and, when its part was read
// whole, takes the place of the old group in one piece (shell/group/
// RestoreWork.h: a program that dies on the way leaves the group under its
// name, or one the next listing brings back): nothing of the replaced
// group stays, and every other group is left as it was. A group open
// elsewhere is not replaced. Damage found later says which groups were
// restored before it.
//
// The target is the archive chosen in the file dialog, which starts in the
// last backup folder; after a successful run the last backup folder is the
// folder the archive went to or came from.
#pragma once

#include <memory>
#include <vector>

#include "backup/PBackupEx.h"
#include "links/groupbackup/GroupBackupHost.h"

class CAbortDlg;
class CRestoreWork;
struct DlgTemplate;

// The progress window of a run (template 193).
const DlgTemplate& GroupBackupProgressTemplate();

class CBackup : public CPBackupEx {
public:
    CBackup(int mode, IGroupBackupHost& host);
    ~CBackup() override;

    // The whole backup or restore; everything the user must know is said
    // in boxes.
    void Run(bool restoreAll);
    // Fills the module list (backup) or sets the modules' targets
    // (restore); false when there is nothing to do.
    bool PrepareModules(const CString& selection);

    const CString& GetTargetPath() const { return m_strTargetPath; }
    void SetTargetPath(const CString& path) { m_strTargetPath = path; }
    int GetRestoredCount() const { return m_nRestored; }
    // Run's argument: every submodule is restored without a question.
    void SetRestoreAll(bool all) { m_bRestoreAll = all; }

    // The company folder of the name in the company-folder layout.
    CString GetCompanyFolderPath(const CString& name) const;
    // A company folder that holds nothing but the temporary name of a
    // restored "BOLAG.BIN" is removed (with that file); true unless the
    // removal failed.
    static bool RemoveUnfinishedCompanyFolder(const CString& folder);

    // The engine's hooks.
    int OnRestoreWritten(const CString& folder) override;
    int OnReadError(const char* path) override;
    int OnArchiveDamaged(const char* path) override;
    void OnTargetWriteProtected(const CString& folder) override;
    int AskRestoreFile(const CString& targetFolder, const CString& fileName) override;
    void OnWrongArchiveType(uint16_t found) override;
    int AskCreateTarget(const CString& folder) override;
    int AskRestoreSubmodule(const CString& module, const CString& submodule) override;
    void OnSuccess() override;
    CString MapRestoredName(CString name) override;
    bool PlaceRestoredFile(const CPModuleInfo& module, const CString& submodule, CString& name) override;
    void OnSubmoduleRestored(const CString& module, const CString& submodule) override;
    bool IncludeSubmodule(const CString& module, const CString& submodule) override;
    bool AcceptArchiveType(uint16_t found, uint16_t own) override;
    bool OnProgress(const CString& module, const CString& moduleFolder, const CString& submodule,
                    const CString& file, uint64_t done, uint64_t total) override;

private:
    bool PrepareBackup(const CString& selection);
    bool PrepareRestore();
    // The folder holding the company folders.
    CString CompanyRoot() const;
    void StartProgress();
    void StopProgress();
    // The new folder beside the group's own that the submodule's files go
    // to (made at its first file); false when it cannot be made (told).
    bool OpenStagedGroup(const CPModuleInfo& module, const CString& submodule);
    // The staged group, its files given their names, takes the place of the
    // old one; false (told) when it could not, the old group as it was.
    bool SwapInStagedGroup();
    // A staged group that was not swapped in goes.
    void DiscardStagedGroup();
    // Gives the restored company list file of the folder its name, never
    // over one that is there.
    static void CommitListFile(const CString& companyFolder);

    IGroupBackupHost& m_host;
    GroupBackupPlace m_place;
    std::unique_ptr<CAbortDlg> m_progress;
    CString m_strTargetPath;
    bool m_bRestoreAll = false;
    int m_nRestored = 0;
    bool m_bDataMet = false;
    // The user asked to read the archive again after a read error.
    bool m_bRetryRead = false;
    // The group being restored: its work beside the group's folder, its
    // new folder (folder form, empty when none), and its module and
    // submodule.
    std::unique_ptr<CRestoreWork> m_work;
    CString m_strStaged;
    // The folder of the group's folder when this run made it; empty else.
    CString m_strStagedParentMade;
    CString m_strStagedModule;
    CString m_strStagedSubmodule;
    // The groups this run restored, as its messages name them.
    std::vector<CString> m_restoredGroups;
};
