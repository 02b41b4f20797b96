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

#include "platform/CString.h"

class CRowTemplateTree;
class CSamtrakData;

// The attachment store of one year (kind 0 this year's, 1 the previous
// year's). The default has the feature unavailable and no file.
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
    // Reads the attachment file of the group (after the group data file);
    // false when it cannot.
    virtual bool Load() { return true; }
    // Writes it (after the group data file); false when it cannot.
    virtual bool Save() { return true; }
    // The attachment settings dialog and, on OK, the insertion of the
    // attachment of the chosen kind and name; true when one was inserted.
    virtual bool InsertFromDialog() { return false; }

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
