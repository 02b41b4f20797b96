// CPBackup: the backup archive engine.
//
// An owner fills the engine's module list (AddModule, AddSubmodule,
// AddFolder, AddInfoEntry) and runs it once (Run). In a backup the write run
// packs every file into an archive (backup/ArchiveFormat.h) spread over
// volume files in a target folder; the restore run reads one back.
//
// The engine never talks to the user or decides policy itself: every
// question, message, the progress, the volume names and the choices a
// concrete backup makes go through the virtual operations below, whose own
// implementations are the defaults (warnings and questions through
// foundation/env/Message.h). Answers to questions are message-box button
// codes: 2 cancels the run, 3 gives up, 6 goes on, 7 passes over the item
// asked about (in a restore 10 passes over one file).
//
// Volumes here are files in one target folder, each at most the volume
// limit long (0: no limit). The next volume of a full one goes into the same
// folder. A run writes its volumes under private names beside their final
// names and gives them their names only when the whole archive was written,
// so a failed run leaves neither a partial volume nor a harmed earlier
// backup; an earlier backup the user agreed to replace goes then too.
//
// A restore reads the index from the last volume (FindBackupFiles), the
// owner picks modules and their target folders (SetModuleTargetPath), and
// the restore run unpacks them. Every restored file is written under a
// temporary name beside its final one ("~PBTMP~" before and after its name)
// and takes its final name, in one step over the old file, only when every
// chosen module was read; a failed or cancelled restore deletes its
// temporary files and leaves the targets as they were. A run gives names to
// and deletes only the temporary files it made itself. A name read from an
// archive never leads out of its module's target folder, nor is it a
// temporary name; the owner may keep each submodule's names to a part of
// the target (PlaceRestoredFile). No symbolic link met below the target is
// followed. Read through its index, an archive ends with its last volume:
// a record or data running past it is damage, never a question for a
// further volume.
//
// Inside a run failures are raised as a file error (CFileException), a
// cancel (CBackupCancel: the user was told, nothing more is shown) or out of
// memory (std::bad_alloc), and caught at the end of the run. In a restore a
// file error is a failure the user has not been told of: the run reports it
// once, naming the volume file, through OnArchiveDamaged when the bytes are
// not what a writer makes (a cut or changed volume), else through
// OnReadError (the file could not be read).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/values/Date.h"
#include "foundation/values/Time.h"
#include "backup/ArchiveFormat.h"
#include "backup/ModuleInfo.h"
#include "platform/CString.h"
#include "platform/File.h"

namespace implodekit {
class CWorkBuffer;
}

// A run ended by the user or by a question's answer.
class CBackupCancel : public CException {
public:
    const char* what() const noexcept override { return "CBackupCancel"; }
};

class CPBackup {
public:
    enum Mode : int { kModeBackup = 0, kModeRestore = 1, kModeBackupByMail = 2 };

    // The name of an information module begins with this field.
    static constexpr const char* kInfoModuleTag = "^~iNfO~^";
    // A restored file's temporary name has this before and after its name.
    static constexpr const char* kTempMark = "~PBTMP~";
    // AskRestoreFile's answer that passes over one file.
    static constexpr int kAnswerSkipFile = 10;
    // The open flags of the source files: read, others may not write.
    static constexpr unsigned kDefaultOpenFlags = CFile::shareDenyWrite;

    explicit CPBackup(int mode);
    virtual ~CPBackup();
    CPBackup(const CPBackup&) = delete;
    CPBackup& operator=(const CPBackup&) = delete;

    // The operations subclasses answer, with the engine's own answers -----
    // Restore: after every chosen module was unpacked under temporary names.
    virtual int OnRestoreWritten(const CString& folder);
    // Restore: true empties the module's target folder first.
    virtual bool AskClearTarget(const CPModuleInfo& module);
    // The folder where volume n (-1: the last one) is to be found or
    // written; empty when the user gave up.
    virtual CString AskForVolume(int volume);
    virtual CString AskForVolumeAgain(int volume);
    // A module or submodule of the same name exists: 2 or 7 refuse the new
    // one, 6 removes the existing one, anything else keeps both.
    virtual int OnDuplicateModule();
    virtual int OnDuplicateSubmodule();
    virtual int OnWriteError();
    // A volume that cannot be read; path is the volume file when it is
    // known.
    virtual int OnReadError(const char* path);
    // Damage found in a volume (cut, or bytes no writer makes); path is the
    // volume file when it is known. The engine's own answer is
    // OnReadError's.
    virtual int OnArchiveDamaged(const char* path);
    // A file cannot be opened: 3 gives up, anything else tries again.
    virtual int OnOpenError(const CString& path);
    virtual int OnFolderMissing(const CString& folder);
    virtual int OnOutOfMemory();
    // The engine's own volume-folder check: 6 uses the folder anyway.
    virtual int AskTargetNotEmpty(const CString& folder);
    virtual void OnTargetWriteProtected(const CString& folder);
    virtual int AskReplaceBackup(const CString& folder);
    virtual int AskRestoreFile(const CString& targetFolder, const CString& fileName);
    // Mode 2: the packed mail request (foundation/env/Mail.h).
    virtual CString GetMailFields();
    virtual int AskSendMail();
    virtual void OnWrongArchiveType(uint16_t found);
    virtual void OnNewerVersion(uint32_t version);
    virtual int AskCreateTarget(const CString& folder);
    virtual int AskRestoreSubmodule(const CString& module, const CString& submodule);
    virtual void OnAborted();
    virtual void OnSuccess();
    // A write run that succeeded left out the entries of the source folders
    // that are no regular files (links, pipes, devices, sockets): each
    // named with its path and kind. Called before OnSuccess.
    virtual void OnLeftOut(const std::vector<CString>& entries);
    virtual void OnBeforeBurn();
    virtual void OnBurnFailed();
    // After every chunk of file data and at module and run boundaries;
    // false stops the run.
    virtual bool OnProgress(const CString& module, const CString& moduleFolder, const CString& submodule,
                            const CString& file, uint64_t done, uint64_t total);
    virtual CString GetAuxText();
    virtual CString GetAuxText2();
    // The name of the current volume's file.
    virtual CString GetVolumeFileName();
    virtual CString GetExtension();
    // Whether the folder may take a new volume; false asks for another.
    virtual bool PrepareVolumeFolder(const CString& folder);
    virtual CString MapRestoredName(CString name);
    // Restore: the place of a file of the submodule below the module's
    // target folder, given its archived name after MapRestoredName, which
    // the owner may rewrite. False refuses the name: the archive is
    // damaged. An owner that told the user of another reason to stop may
    // raise CBackupCancel. Not asked by the record-by-record read, which
    // keeps to its own folder.
    virtual bool PlaceRestoredFile(const CPModuleInfo& module, const CString& submodule, CString& name);
    // After each submodule of a restore through the index; the
    // record-by-record read does not call it.
    virtual void OnSubmoduleRestored(const CString& module, const CString& submodule);
    // The write run: false leaves the submodule out of the archive.
    virtual bool IncludeSubmodule(const CString& module, const CString& submodule);
    virtual bool AcceptArchiveType(uint16_t found, uint16_t own);
    virtual CString GetBaseName();
    // The volume number a file title names; 0 when none.
    virtual int VolumeNumberFromName(const CString& title);
    virtual bool IsMultiVolume();

    // The module list --------------------------------------------------------
    // Modes 0 and 2. A regular module is appended and filled by the add
    // operations that follow; false when refused as a duplicate.
    bool AddModule(const CString& name, const CString& folder);
    bool AddSubmodule(const CString& name);
    // Every file matching the pattern (a mask, or folders and a mask joined
    // by '\') below the current module's folder, sub-folders included. A
    // name the archive cannot carry (no cp1252 form, or a '\' in it) is
    // remembered, and the write run refuses to start.
    bool AddFolder(const CString& pattern);
    // What the add operations left out since the list was last reset:
    // entries that are no regular files, each as "path (kind)".
    const std::vector<CString>& GetLeftOut() const { return m_leftOut; }
    // Adds or replaces the information module of the key (at the front).
    void AddInfoEntry(const CString& key, const CString& value);
    CString GetInfoValue(const CString& key) const;
    // The next regular or information module from the position (an index
    // into the list, 0 the first), and the position after it; null at the
    // end.
    CPModuleInfo* NextRegularModule(size_t& position) const;
    CPModuleInfo* NextInfoModule(size_t& position) const;
    static bool IsInfoModule(const CPModuleInfo& module);
    // Mode 1: the n-th regular module (from 0) by name, and its target.
    CString GetModuleName(int n);
    void SetModuleTargetPath(int n, const CString& folder);

    // Finishing a restore -----------------------------------------------------------
    // Creates the temporary file of an archived name (after MapRestoredName)
    // in the module's target folder, with the folders of the name: 0 when it
    // is open as m_fileOutput, 1 to cancel the run, 2 to pass over the file.
    // A name that would lead out of the target is damage (a file error).
    int OpenOutputFile(CPModuleInfo& module, const CString& name);
    // Gives every temporary file below the folder its final name, replacing
    // a file of that name in one step; false at the first that fails (the
    // rest of that folder keeps its temporary names).
    bool RenameAllTempFiles(const CString& folder);
    // Deletes every temporary file below the folder; false at the first that
    // cannot go.
    bool DeleteTempFiles(const CString& folder);
    // Whether the name is a temporary file of a restore.
    static bool IsTempFileName(const CString& name);
    // The path below a target folder that an archived name (folders joined
    // by '\') stands for, with '/' between folders and its leading
    // backslashes dropped; false for a name that would leave the target (a
    // ".." part, a root or a drive letter at its start), names no file, or
    // names a file a restore takes for its own temporary one.
    static bool RelativeRestorePath(const CString& archiveName, CString& relative);

    const std::vector<std::unique_ptr<CPModuleInfo>>& GetModules() const { return m_modules; }
    int GetModuleCount() const { return m_nModules; }
    int GetMode() const { return m_nMode; }
    int GetVolumeNumber() const { return m_nVolume; }
    // The folder of the volumes, as placed by the last run.
    const CString& GetVolumeFolder() const { return m_strFolder; }

    // The largest volume file in bytes; 0: no limit.
    void SetVolumeLimit(uint64_t bytes) { m_nVolumeLimit = bytes; }
    uint64_t GetVolumeLimit() const { return m_nVolumeLimit; }

    // Running ------------------------------------------------------------------
    // Modes 0 and 2: the write run, then in mode 2 the mail. Mode 1: the
    // restore run. 1 when it went through, 0 otherwise.
    int Run(const CString& folder);
    int WriteArchive();
    // The restore run into the folder under which the targets lie: 1 when
    // every chosen module was read (also when a file could not take its
    // final name), 0 when an error or the user ended it.
    int RestoreArchive(const CString& folder);

    // Reading an archive --------------------------------------------------------------
    // Mode 1: finds the last volume and reads the module list from its
    // index; the number of regular modules, or -1 (the hooks told why). With
    // the volume check off (SetNoVolumeCheck) the archive is read record by
    // record into a new folder instead (SeqBackupRead), and the answer is -1.
    int FindBackupFiles();
    // Whether the folder holds the file of volume n.
    bool HasVolume(int volume, const CString& folder);
    // Reads a volume's header: true when its type is the engine's or one
    // AcceptArchiveType takes (the index position in m_nIndexPos). A file
    // that cannot be opened is told through OnOpenError, a version outside
    // 100 to 200 through OnNewerVersion (then a cancel is raised), another
    // type through OnWrongArchiveType when report is set; a short header
    // raises a file error.
    bool ProbeVolume(const CString& path, bool reportWrongType);
    // ProbeVolume with a file error told (OnArchiveDamaged or OnReadError,
    // with the path): false.
    bool ProbeVolumeSafe(const CString& path, bool reportWrongType);
    // The head of the file record at the current place ("HF" up to its size).
    archive::FileRecordHead ReadFileHeader(CString& folder);
    // The bytes of a stored file: into its temporary file when write is
    // set, else passed over.
    void CopyStoredData(CString& folder, const CString& moduleFolder, const CString& moduleName,
                        const CString& submodule, const CString& name, uint64_t size, bool write);
    // Passes over file records up to the next "HS", "HM" or "HI".
    void SkipToNextGroup(CString& folder);
    // Passes over a packed file's data (its count first) with all its
    // continuation parts.
    void SkipPackedData(CString& folder);
    // Reads the archive from its first record on, without the index, into a
    // new folder whose place the user is told; always 0.
    int SeqBackupRead();

    // Reading flags: no search for a volume by its number (the archive is
    // read record by record), and no version check in ProbeVolume.
    void SetNoVolumeCheck(bool on) { m_bNoVolumeCheck = on ? 1 : 0; }
    bool GetNoVolumeCheck() const { return m_bNoVolumeCheck != 0; }
    void SetIgnoreVersion(bool on) { m_bIgnoreVersion = on ? 1 : 0; }
    uint64_t GetIndexPosition() const { return m_nIndexPos; }
    // The folder the last record-by-record read restored into.
    const CString& GetSequentialFolder() const { return m_strSequentialRoot; }

    // Lists and state ------------------------------------------------------------
    // Removes every module; the archive's date and time stamps become now.
    void Reset();
    // Drops the current module's trailing submodules without files, and the
    // module itself when nothing is left of a regular module.
    void DropEmptyTail();
    // Remove an entry with everything under it; a position outside the list
    // raises CInvalidArgException. RemoveModule leaves m_nModules alone.
    void RemoveModule(size_t position);
    static void RemoveSubmodule(CPModuleInfo& module, size_t position);
    static void RemoveFile(CPSubmoduleInfo& submodule, size_t position);
    // OnProgress; when it answers false, OnAborted and a file error.
    bool ReportProgress(const CString& module, const CString& moduleFolder, const CString& submodule,
                        const CString& file, uint64_t done, uint64_t total);

    // Volumes ------------------------------------------------------------------------
    // Makes sure the open volume takes `need` more bytes, else finishes it
    // and opens the next one in the folder (which it sets). 1 when the bytes
    // can go ahead; 0 after a file error the hooks reported. A refused
    // question raises a cancel.
    int OpenVolume(CString& folder, uint64_t need);
    // Asks for the folder of volume m_nVolume + 1 until it is usable; false
    // when the user gave up.
    bool AskForVolumeFolder(CString& folder);
    // The write test: true, after OnTargetWriteProtected, when the folder
    // takes no file.
    bool IsWriteProtected(const CString& folder);
    // Creates the file of the next volume in the folder as m_file (under a
    // private name until the run succeeded).
    bool CreateVolumeFile(const CString& folder);
    // The room left for the open volume: the smaller of the bytes the user
    // may still write in the folder and the volume limit less what the open
    // volume holds; 0 when the system cannot tell.
    uint64_t GetDiskFreeBytes(const CString& folder);
    // Writes the byte count of the packed part that ends here into the
    // pending count field. Always 1.
    int PatchPackedSize();
    // Points the open volume's header at the index, which begins here.
    // 1, or 0 after OnWriteError.
    int PatchIndexPosition();
    // The finished volume, still open, gets the archive's date and time and
    // only the archive attribute, through its descriptor; failures are
    // ignored.
    void StampVolumeFile();

    static CString FormatTimeStamp(uint64_t fileTime);
    static uint64_t ParseTimeStamp(const CString& text);

protected:
    // A restore could not give every temporary file in the folder its final
    // name: a warning naming the folder.
    virtual void OnRenameFailed(const CString& folder);

    // Each of the four with its own text; 832 or 833 by the mode.
    CString GetAbortText() const;
    // The name the volume with the number will have (the current number
    // stays).
    CString GetVolumeFileNameOf(int volume);
    // The question for a volume that is not in the folder (-1: the last
    // one), naming its file.
    CString MissingVolumeQuestion(int volume, const CString& folder);
    // Asks the question (OK, Cancel); OK opens the folder picker at the
    // start folder. The folder chosen, empty when the user gave up.
    CString AskForVolumeFolderByQuestion(const CString& question, const CString& startFolder);
    // Marks an earlier backup's volume, which the new one replaces when the
    // run succeeded.
    void MarkReplacedVolume(const CString& path);
    bool IsReplacedVolume(const CString& path) const;
    // No earlier backup is marked for replacing any more.
    void ForgetReplacedVolumes() {
        m_replaced.clear();
        m_bReplacesBackup = false;
    }
    // Whether the path is one of this run's own volume files.
    bool IsOwnVolume(const CString& path) const;
    // A restore: the owner made the folder for this run; a failed run
    // removes it again when it is empty then.
    void NoteMadeFolder(const CString& folder) { m_madeFolders.push_back(folder); }
    // Whether this run made the folder (with or without its trailing '/').
    bool IsMadeFolder(const CString& folder) const;

    int m_nMode;
    unsigned m_nOpenFlags = kDefaultOpenFlags;
    uint8_t m_bNoVolumeCheck = 0;
    uint8_t m_bIgnoreVersion = 0;
    CString m_strBaseName = "K_";
    uint8_t m_bBurnToCD = 0;
    uint16_t m_nArchiveType = 17027;
    // Writing: where the open volume's header keeps the index position.
    uint64_t m_nIndexPos = 0;
    CFile m_file;
    int m_nVolume = -1;
    CString m_strFolder;
    int m_nModules = 0;
    CPModuleInfo* m_pAddModule = nullptr;
    CPDate m_date;
    CPTime m_time;
    CPModuleInfo* m_pModule = nullptr;
    CPSubmoduleInfo* m_pSubmodule = nullptr;
    CPFileInfo* m_pFile = nullptr;
    std::vector<std::unique_ptr<CPModuleInfo>> m_modules;
    CFile m_fileSource;
    CFile m_fileOutput;
    uint64_t m_nFileBytes = 0;
    uint64_t m_nPackedSizePos = 0;
    CString m_strSubmodule;
    CString m_strFileName;
    uint64_t m_nFileSize = 0;
    uint64_t m_nPackedLeft = 0;
    int m_bPacking = 0;
    uint8_t m_bOldLayout = 1;

    uint64_t m_nVolumeLimit = 0;
    // Whether the user agreed to replace an earlier backup of the same name.
    bool m_bReplacesBackup = false;

private:
    class CPackStream;
    friend class CPackStream;
    struct PackBuffers;
    class CUnpackStream;
    friend class CUnpackStream;

    // A volume of this run: the private file it is written to, and its name.
    struct WrittenVolume {
        CString privatePath;
        CString finalPath;
    };

    void WriteModule(CPModuleInfo& module, const implodekit::CWorkBuffer& work, PackBuffers& buffers);
    void WriteFile(CPModuleInfo& module, CPSubmoduleInfo& submodule, CPFileInfo& file,
                   const implodekit::CWorkBuffer& work, PackBuffers& buffers);
    void WriteIndex();
    // Opens the file of that archive name below the module's held folder
    // into m_fileSource; false when it is no longer there as a regular file.
    bool OpenSourceFile(const CPModuleInfo& module, const CString& archiveName);
    void WriteBytes(const void* data, unsigned count);
    // The packer's output: as much as the volume takes, then the next one.
    void WritePacked(const char* data, unsigned count);
    // The run succeeded: the volumes take their names, the replaced backup goes.
    void CommitVolumes();
    // The run failed: this run's volume files go, earlier files stay.
    void DiscardVolumes();
    // The files matching mask in the held folder (shown as searchFolder),
    // and in the folders below it, with prefix before their names.
    void AddFilesBelow(const filesys::HeldFolder& folder, const CString& searchFolder, const CString& prefix,
                       const CString& mask);
    void ClearRunState();

    // Volumes while an archive is read or written.
    int OpenVolumeForWriting(CString& folder, uint64_t need);
    int OpenVolumeForReading(CString& folder, uint64_t need);
    // The bytes of the open volume from the current place to its end (0
    // without a volume).
    uint64_t BytesLeftInVolume() const;
    // The index's entries after its tag and count.
    void ReadIndexEntries(uint32_t count, int lastVolume);

    // The restore run's parts.
    void RestoreModule(CPModuleInfo& module, const CString& target);
    // The file records of a submodule, one after the other.
    void RestoreSubmoduleFiles(CPModuleInfo& module, const CString& target, const CString& submodule);
    // Unpacks the current file's packed data into m_fileOutput.
    void UnpackFile(CPModuleInfo& module);
    // Makes sure the next `need` bytes can be read (OpenVolume), a refusal
    // a cancel; read record by record, an archive that ends short of them
    // is damage.
    void EnsureBytes(CString& folder, uint64_t need);
    // The temporary file of an archived name below the target folder, as
    // OpenOutputFile answers.
    int OpenTempOutput(const CString& targetFolder, const CString& name);
    // Reads the next two bytes as a tag; with back set, stays before them.
    // In a record-by-record read an archive that ends here (no further
    // volume) answers 0.
    uint16_t ReadTagAt(CString& folder, bool back);
    // Passes over packed parts from the current one (m_nPackedLeft) on.
    void SkipPackedParts(CString& folder);
    // The packed bytes the unpacker asks for, across volumes when needed.
    unsigned ReadPacked(char* buffer, unsigned wanted);
    // Gives the temporary file the archived last-write time and read-only
    // state; failures are ignored.
    static void StampRestoredFile(const CString& path, const archive::FileRecordHead& head);
    // Creates the temporary file path (below target) exclusively as
    // m_fileOutput and notes it; false when it cannot be made.
    bool CreateTempOutput(const CString& path);
    // A file error naming the open volume, for damage found in it.
    [[noreturn]] void ThrowDamage() const;
    // Tells the user of a file error met while reading volume path:
    // OnArchiveDamaged for damage, OnReadError for a file that could not be
    // read.
    void ReportReadFailure(const CFileException& error, const CString& path);
    // The path of the open volume, else of the volume m_nVolume names.
    CString CurrentVolumePath();
    // Deletes this run's temporary files, and the folders the run made
    // that are empty then. Temporary names it did not make are left alone:
    // they may be another restore's.
    void DiscardTempFiles();
    // Gives the temporary files this run made for the module their final
    // names, each in one step over the old file; false at the first that
    // fails (the module's later ones keep their temporary names).
    bool RenameOwnTempFiles(const CPModuleInfo& module);
    // Makes a missing target folder with its missing parents, noting each.
    void MakeTargetFolder(const CString& target);
    // Ends a failed read: the files closed, the temporary files gone.
    void EndFailedRead();
    // The archive continues in the folder after the open volume.
    bool NextVolumePresent();

    std::vector<WrittenVolume> m_written;
    std::vector<CString> m_replaced;
    // The temporary files the restore made, with their modules, and the
    // folders it made, for its end and its rollback.
    struct TempFile {
        CString path;
        const CPModuleInfo* module;
    };
    std::vector<TempFile> m_tempFiles;
    std::vector<CString> m_madeFolders;
    // The unpacker's state for the current file: its packed bytes read from
    // the volume and not yet given to it, and the bytes it gave back.
    std::vector<char> m_packedBlock;
    size_t m_nPackedNext = 0;
    size_t m_nPackedEnd = 0;
    uint64_t m_nOutputBytes = 0;
    bool m_bFirstPackedRead = false;
    bool m_bSawContinuation = false;
    // A record-by-record read is running: the archive may end at a record's
    // end without its index.
    bool m_bSequential = false;
    CString m_strSequentialRoot;
    // The temporary file being written.
    CString m_strOutputPath;
    // The unpacker's work buffer while a restore runs.
    const implodekit::CWorkBuffer* m_pUnpackWork = nullptr;
    // The first name found that the archive cannot carry.
    CString m_strRefusedName;
    // The entries that are no regular files, as "path (kind)".
    std::vector<CString> m_leftOut;
    // The number of the archive's last volume (the one its index ends in)
    // once the index was read; 0 before.
    int m_nLastVolume = 0;
    // The volume the engine's own AskForVolume handed a folder for last.
    int m_nLastVolumeQuestion = 0;
    // The cursors of GetModuleName and SetModuleTargetPath.
    struct ModuleCursor {
        int lastIndex = -1;
        size_t position = 0;
    };
    ModuleCursor m_nameCursor;
    ModuleCursor m_targetCursor;
    // The n-th regular module (null when the list ends first, with the last
    // module walked in lastWalked).
    CPModuleInfo* WalkToRegularModule(ModuleCursor& cursor, int n, CPModuleInfo** lastWalked);
};
