// COLEStore: the group's attached documents of one year (worksheet kind
// 106). An attachment is a copy of a file the user chose, kept in the
// group's "bin" folder as "BlkOLE/<id>.<ext>" ("BlkOLEFGAR/" for the
// previous year), described in the store file "BlkOLE.bin"
// ("BlkOLEFGAR.bin"; OLEStoreFile.h). The program's main() installs it as
// the group's attachment store (InstallAttachments).
//
// Every file of the store is reached through the group's "bin" as the lock
// holds it and the kept folder opened in it without following a link
// (model/data/GroupFiles.h); only regular files are read or copied. Files
// are never written in place: a kept file and the store file are written
// under a private name beside their own and renamed over it in one step
// when complete. The kept file of a deleted attachment goes only after the
// next successful save, so that a failed save leaves the old store and its
// files as they were. A store file this program cannot read is never
// written over: the store then lists nothing and refuses new attachments.
// A kept file is printed from a private copy, and opened in the desktop's
// program under its name in the group folder (where the user edits it).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "model/services/GroupServices.h"
#include "platform/FileSystem.h"

class CFile;

class COLEStore : public COLEHandler {
public:
    explicit COLEStore(int kind);
    ~COLEStore() override;

    bool IsAvailable() const override { return m_bEnabled; }
    void CreateDoc() override;
    void Reset() override;
    void CloseDoc() override;
    bool Load() override;
    using COLEHandler::Save;
    bool Save(const filesys::HeldFolder& bin) override;
    bool IsModified() const override { return m_bModified; }
    bool InsertFromDialog() override;

    int GetItemCount() const override { return static_cast<int>(m_items.size()); }
    COLEExCntrItem* GetItemAt(int index) const override;
    COLEExCntrItem* CreateItemFromFile(const CString& name, int placement, const CString& path) override;
    COLEExCntrItem* CloneItem(const COLEHandler& from, int id) override;
    bool DeleteItem(int id) override;
    int OpenItem(int id) override;
    bool CopyToPreviousYear(COLEHandler& to) override;
    int PrintItem(int id, CLinePrint& printout) override;

    bool IsPreviousYear() const { return GetKind() != 0; }
    // The store file could not be read: it stays as it is.
    bool IsForeign() const { return m_bForeign; }
    // The version of the store file last read; -1 when none was.
    int GetLoadVersion() const { return m_nLoadVersion; }
    void SetModified() { m_bModified = true; }

    // "BlkOLE" or "BlkOLEFGAR".
    CString GetBaseName() const;
    // The store file and the folder of the kept files (folder form) in the
    // open group's "bin" folder, as messages name them.
    CString GetStorePath() const;
    CString GetKeptFolder() const;
    // The kept file of an item, as messages and the desktop name it.
    CString GetKeptPath(const COLEExCntrItem& item) const;

private:
    // While the store file cannot be read: tells the user that no new
    // attachment can be made, and answers true.
    bool RefusedAsForeign() const;
    // A new item of the file open for reading (named source, whose
    // extension the kept file takes); null when it cannot be made (told).
    COLEExCntrItem* AddItemFromOpenFile(const CString& name, int placement, CFile& source,
                                           const CString& sourceName);
    // Copies the open file into the store's folder as a new kept file named
    // after the id and extension; the kept name, or empty when the copy
    // failed.
    CString CopyIntoStore(CFile& source, const CString& extension, int id);
    // One attempt of the save steps: 1 saved, 0 failed, -1 try again.
    int SaveOnce(const filesys::HeldFolder& bin, const std::string& bytes);
    // The store's kept folder in the group's "bin" (bin for reading, or
    // the one given); false when there is none or a link stands there.
    bool OpenKeptFolder(filesys::HeldFolder& kept) const;

    std::vector<std::unique_ptr<COLEExCntrItem>> m_items;
    // Kept files of deleted items, removed after the next successful save.
    std::vector<CString> m_deletedFiles;
    int m_nLoadVersion = -1;
    bool m_bInitialised = false;
    bool m_bEnabled = false;
    bool m_bForeign = false;
    bool m_bModified = false;
};

// The type of a file of a held folder as the desktop knows it
// ("application/pdf"), from its name and contents (read through the
// folder; a file that cannot be read by its name alone).
CString AttachmentMimeType(const filesys::HeldFolder& folder, const CString& name);

// What creating an attachment asks the user: the settings dialog 184 (name
// and placement; false for Cancel) and the file to attach (the picker
// "Skapa OLE-bilaga"; false for Cancel). The default runs the dialogs;
// tests install scripted ones. Set returns the previous (null: the
// default again).
class CAttachmentUi {
public:
    virtual ~CAttachmentUi() = default;
    virtual bool AskSettings(CString& name, int& placement);
    virtual bool ChooseFile(CString& path);
};
CAttachmentUi* SetAttachmentUi(CAttachmentUi* ui);
CAttachmentUi& GetAttachmentUi();

// Installs the store as the group's attachment store (both years); called
// by the program's main() before the group is built.
void InstallAttachments();
