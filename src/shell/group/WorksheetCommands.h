// What the document tree asks of the consolidation worksheets: opening,
// creating and deleting worksheets, and the attached documents (their list,
// done-state, opening and deletion). The worksheets library registers its
// own at start-up; until then every command does nothing and there are no
// attached documents.
#pragma once

#include <functional>
#include <vector>

#include "platform/CString.h"

class CDocHant;

// An attached document as the tree lists it.
struct DocTreeAttachment {
    int id = -1;
    CString name;
    int place = 0;      // the section it belongs to, 0 to 6
    int state = 0;      // done-state: 0 not done, 1 marked done, 2 shown done, toggled as not done
    bool marker = false;
    CString mimeType;   // the file's type ("application/pdf"); empty when not known
};

class CWorksheetCommands {
public:
    virtual ~CWorksheetCommands() = default;
    // The attached documents of this year or of the previous year, in list
    // order.
    virtual std::vector<DocTreeAttachment> GetAttachments(bool previousYear) { return {}; }
    // Opens the worksheet or voucher (its window) by id; false only when the
    // active worksheet refuses to be left.
    virtual bool OpenVerif(int id) { return true; }
    // Lets the user create a worksheet or an attached document; true when
    // one was made.
    virtual bool NewVerifOrDocument() { return false; }
    // Deletes the worksheet or voucher by id after its own question; true
    // when it was deleted.
    virtual bool DeleteBilage(int id) { return false; }
    // Gives the worksheet or voucher with the id in the store its new name
    // (number); nothing for an unknown id.
    virtual void RenameBilage(const CString& name, int id, CDocHant& store) {}
    // Runs the document list "Öppna dokument" modally; true when it was
    // closed with OK.
    virtual bool ShowBilageListDialog() { return false; }
    // Runs the trace of an amount modally with its filters preset: the
    // company (-1 all), the elimination column's heading and the row's
    // title (empty: all).
    virtual void ShowTraceDialog(int companyId, const CString& column, const CString& row) {}
    virtual void OpenAttachment(int id) {}
    // Runs the attached document's properties dialog; true on OK.
    virtual bool EditAttachmentProperties(int id, bool previousYear) { return false; }
    virtual void DeleteAttachment(int id) {}
    // Marks the attached document done (true) or removes the mark.
    virtual void SetAttachmentDone(int id, bool previousYear, bool done) {}
    // At the program's end: this year's and the previous year's attachment
    // documents closed, each made first when it does not exist, so that
    // both end closed.
    virtual void CloseAttachmentDocuments() {}
    // The company table's "Förv.anal&ys ..." (1565): the company's
    // acquisition analysis opens, or the user is asked whether one is to be
    // made. Runs the opener the worksheets register, whichever commands
    // are registered.
    virtual void OpenAcquisitionAnalysis(int companyId);
};

// The registered commands; an object that does nothing while none is set.
CWorksheetCommands& WorksheetCommands();
// Registers the commands (null: the default again); returns the previous.
CWorksheetCommands* SetWorksheetCommands(CWorksheetCommands* commands);
// Registers what OpenAcquisitionAnalysis runs (empty: nothing); returns
// the previous.
using AcquisitionAnalysisOpener = std::function<void(int companyId)>;
AcquisitionAnalysisOpener SetAcquisitionAnalysisOpener(AcquisitionAnalysisOpener opener);
