// CSendRec: the transfer job. One job packs the files of one year-end
// closing (type 0), one set of group accounts (type 1), one audit basis
// (type 2) or one audit file (type 3) into a transfer file, or unpacks one.
// It is the backup engine with its own file set, file naming, header,
// questions and messages: a transfer file is an archive holding one info
// entry ("CompanyType"), one module (company name, organisation number and
// closing, separated by TAB) and one submodule (the type's tag).
//
// The exchange object makes a job per call, fills it, runs it once
// (DoTransfer or ReadHeaderInfo) and reads the results back; Aborted then
// tells whether the run was cancelled, refused or failed (the user has been
// told why).
//
// A received file keeps to its own folder: every file of a closing or group
// closing lies below the announced closing's folder; every file of an
// audit basis below the transfer folder, or in "SIE-lager" as one of the
// sibling program's exported files the send packs ("BSL2REV*.*",
// "BSL*.XML"); any other name is damage, refused before any file takes its
// name.
#pragma once

#include <cstdint>
#include <memory>

#include "backup/PBackupEx.h"
#include "platform/CString.h"

class CAbortDlg;

class CSendRec : public CPBackupEx {
public:
    // The archive types: audit kinds, year-end accounts, group accounts.
    static constexpr uint16_t kAuditArchiveType = 16976;
    static constexpr uint16_t kClosingArchiveType = 17006;
    static constexpr uint16_t kGroupArchiveType = 17016;
    // The text control of the progress dialog that shows the current file.
    static constexpr int kProgressTextId = 204;

    // mode: 0 send to a folder, 1 receive, 2 send by mail. The name id and
    // "_" make the name prefix of the transfer file.
    CSendRec(int mode, const CString& nameId, bool auditKind, bool yearEndAccounts);
    ~CSendRec() override;

    // Runs one send or receive with the progress dialog given, else with
    // one of its own.
    void DoTransfer(CAbortDlg* progress);
    // Reads the header of the file SourceFolder and FileName name, without
    // unpacking it.
    void ReadHeaderInfo();
    // The folder of the transfer file after the run.
    CString GetResultPath() const { return m_strTargetFolder; }
    // Chooses the target (or, receiving, the file); false when the user
    // gave up.
    virtual bool PrepareTarget();

    // The engine's hooks.
    CString AskForVolume(int volume) override;
    int OnReadError(const char* path) override;
    int OnArchiveDamaged(const char* path) override;
    void OnTargetWriteProtected(const CString& folder) override;
    int AskRestoreFile(const CString& targetFolder, const CString& fileName) override;
    void OnWrongArchiveType(uint16_t found) override;
    int AskCreateTarget(const CString& folder) override;
    int AskRestoreSubmodule(const CString& module, const CString& submodule) override;
    void OnSuccess() override;
    bool OnProgress(const CString& module, const CString& moduleFolder, const CString& submodule, const CString& file,
                    uint64_t done, uint64_t total) override;
    CString GetExtension() override;
    CString MapRestoredName(CString name) override;
    bool PlaceRestoredFile(const CPModuleInfo& module, const CString& submodule, CString& name) override;
    bool AcceptArchiveType(uint16_t found, uint16_t own) override;
    CString GetFileFilter() override;
    CString GetRestoreDialogTitle() override;
    CString GetBackupDialogTitle() override;
    CString GetDefaultFileName() override;

    // Whether two organisation numbers name the same company: both in
    // their standard written form when they are valid numbers, else as
    // texts without regard to case.
    static bool SameOrgNr(const CString& a, const CString& b);

    CString DataDir;
    CString SourceFolder;
    CString KundNr;
    CString Namn;
    CString OrgNr;
    CString CompanyType;
    CString Bokslut;
    CString OrgNrIn;
    bool FtgVersion = false;
    bool AuditKind = false;
    bool Embedded = false;
    int TransferType = 0;
    bool Aborted = false;
    CString FileName;
    CAbortDlg* ProgressWindow = nullptr;
    CString MailFolder;
    bool AskBeforeOverwrite = true;

private:
    // Send: the info entry, the module, the submodule and the type's files.
    // Receive: the archive's index and the header read from it. False when
    // nothing may be run (the user has been told why).
    bool CollectFiles();
    // The archive's index with its closing; false when it cannot be read
    // or holds no closing (told).
    bool ReadIndex();
    // Whether a received name (after MapRestoredName) is one of the type's
    // own: below the closing's folder, or the audit basis's transfer
    // folder, or one of its exported files in "SIE-lager".
    bool LiesInOwnFolder(const CString& name) const;

    std::unique_ptr<CAbortDlg> m_ownProgress;
    // The target is being chosen: a file of the wrong type is told, and
    // the user may choose another.
    bool m_bChoosing = false;
    // The first received name outside the transfer's own folder.
    CString m_strForeignName;
};

// The progress dialog of the exchange server: the current file in text
// control 204 and a Cancel button; its caption is the application title.
struct DlgTemplate;
const DlgTemplate& TransferProgressTemplate();
