// Services of higher subsystems that the open group keeps or calls, each a
// small interface that its owning subsystem installs at start-up, before
// the group is built. Until one is installed the group uses the default
// here: it keeps nothing, answers "none" and succeeds.
//
//   COLEHandler    the attachments of the worksheets ("BlkOLE.bin",
//                  "BlkOLEFGAR.bin")
//   CMallLoader    the template loader and the share-count texts of the
//                  group setup
//   CArMatrix      the annual-report data matrix of the annual-report editor
#pragma once

#include <functional>
#include <memory>

#include "model/data/Status.h"
#include "platform/CString.h"
#include "platform/FileSystem.h"

class CLinePrint;
class CRowTemplateTree;
class CSamtrakData;

// One attached document of the group: a copy of a file the user chose,
// kept in the group's "bin" folder.
class COLEExCntrItem {
public:
    // Copies what describes the document: name, placement, status value,
    // open flag and copied mark (not the id, nor the kept file).
    void CopyFrom(const COLEExCntrItem& other) {
        m_strName = other.m_strName;
        m_nPlacement = other.m_nPlacement;
        m_Status.m_nStatus = other.m_Status.m_nStatus;
        m_bOpen = other.m_bOpen;
        m_nCopied = other.m_nCopied;
    }

    int m_nID = 0;              // 100 and up; 0 until assigned
    CString m_strName;          // the document name the user gave
    int m_nPlacement = 0;       // the document-list section, 2 to 6; 0 until set
    CStatus m_Status;           // the done-state
    bool m_bOpen = false;       // opened or printed in this run; not stored
    int m_nCopied = 0;          // 1 on a previous-year document copied into this year
    CString m_strFile;          // the kept file's name in the store's folder
    CString m_strOriginalName;  // the name of the file the user chose
    CString m_strMimeType;      // the kept file's type ("application/pdf")
};

// The attachment store of one year (kind 0 this year's, 1 the previous
// year's). The default has the feature unavailable, no documents and no
// file.
class COLEHandler {
public:
    explicit COLEHandler(int kind) : m_nKind(kind) {}
    virtual ~COLEHandler() = default;
    COLEHandler(const COLEHandler&) = delete;
    COLEHandler& operator=(const COLEHandler&) = delete;

    int GetKind() const { return m_nKind; }
    virtual bool IsAvailable() const { return false; }
    // Creates the attachment document when there is none.
    virtual void CreateDoc() {}
    // Closes the document, forgets the file and starts an empty document.
    virtual void Reset() {}
    // Closes the document when the group closes; the store stays unusable
    // until Reset or CreateDoc.
    virtual void CloseDoc() {}
    // Reads the attachment file of the group (after the group data file);
    // false when it cannot.
    virtual bool Load() { return true; }
    // Writes it (after the group data file) into the group's "bin" held by
    // the save (model/data/GroupFiles.h); false when it cannot.
    virtual bool Save(const filesys::HeldFolder& bin) { return true; }
    // The same into the "bin" opened for writing now; false (told) when it
    // is refused.
    bool Save();
    virtual bool IsModified() const { return false; }
    // The attachment settings dialog and, on OK, the insertion of the
    // attachment of the chosen kind and name; true when one was inserted.
    virtual bool InsertFromDialog() { return false; }

    // The documents in list order; null beyond the last.
    virtual int GetItemCount() const { return 0; }
    virtual COLEExCntrItem* GetItemAt(int index) const { return nullptr; }
    bool HasItems() const { return GetItemCount() > 0; }
    // The first document with the id; null when there is none.
    COLEExCntrItem* FindItem(int id) const;
    CStatus* GetItemStatus(int id) const;
    // 100, or one more than the highest id when that is 100 or more.
    int NextItemId() const;

    // A new document of the name and placement, a copy of the file at path;
    // null when it cannot be made (the reason shown).
    virtual COLEExCntrItem* CreateItemFromFile(const CString& name, int placement, const CString& path) {
        return nullptr;
    }
    // A new document in this store made from a document of another store
    // (the previous year's): its description and a copy of its file, with
    // a new id; null when it cannot be made.
    virtual COLEExCntrItem* CloneItem(const COLEHandler& from, int id) { return nullptr; }
    // Deletes the document; true while the store may be used, whether or
    // not the id was found.
    virtual bool DeleteItem(int id) { return false; }
    // Opens the document in the desktop's program for its type; 0.
    virtual int OpenItem(int id) { return 0; }
    // The roll-over to a new year: this year's store file and kept files
    // are copied over the previous year's (into to), which then loads them;
    // false when a copy failed (the reason shown).
    virtual bool CopyToPreviousYear(COLEHandler& to) { return true; }
    // Lays the document out into the printout, one page per page of a PDF
    // file, one for a picture, and for what cannot be printed a page that
    // says so; the number of pages added.
    virtual int PrintItem(int id, CLinePrint& printout) { return 0; }

private:
    int m_nKind;
};

// The group setup's row templates as the group data file needs them.
class CMallLoader {
public:
    virtual ~CMallLoader() = default;
    // Empties and loads the two templates of the group (group) or of the
    // parent company from path, or, with an empty path, from the group's
    // copies in "bin" (fromProgramTemplates: the program's own templates);
    // false when the group's law setting does not allow templates.
    virtual bool LoadBrRrMallar(CSamtrakData& data, const CString& path, bool fromProgramTemplates, bool group) {
        return true;
    }
    // For group data files older than version 105: the parent company's
    // share count put into the row names of its balance sheet in place of
    // the placeholder, and answered as the group's new share text ("%hN
    // aktier" or "%hN A-aktier, %hN B-aktier"); empty when no row held a
    // placeholder.
    virtual CString GetAntalAktierText(CRowTemplateTree& parentBalanceSheet) { return CString(); }
};

// The annual-report data matrix.
class CArMatrix {
public:
    virtual ~CArMatrix() = default;
    // Rebuilds the group's matrix and stores its values.
    virtual void UpdateMatrixForGroup(CSamtrakData& group) {}
    // Rebuilds every company's matrix from its current values (after the
    // group table was recalculated).
    virtual void UpdateMatrixForCompanies(CSamtrakData& group) {}
};

// Factories and instances; an empty factory or a null instance puts the
// default back. Each Set returns what it replaces.
using COLEHandlerFactory = std::function<std::unique_ptr<COLEHandler>(int kind)>;
COLEHandlerFactory SetOLEHandlerFactory(COLEHandlerFactory factory);
std::unique_ptr<COLEHandler> CreateOLEHandler(int kind);

CMallLoader* SetMallLoader(CMallLoader* loader);
CMallLoader& GetMallLoader();
CArMatrix* SetArMatrix(CArMatrix* matrix);
CArMatrix& GetArMatrix();
