// The commands by which the user creates, opens, deletes and renames the
// worksheets and group vouchers of the open group, runs the document list
// and traces an amount. The document tree, the main frame and (later) the
// table windows and the closing check reach them through the shell's
// WorksheetCommands(); InstallWorksheetCommands registers them there.
#pragma once

#include "shell/group/WorksheetCommands.h"
#include "worksheets/attachments/AttachmentCommands.h"

class CDocHant;

// Creates what the user chooses in "Skapa samtrakverifikation/dokument"
// and opens it; false when the active worksheet refused to be left, the
// user cancelled or nothing was made.
bool NewVerifOrDocument();
// Opens the worksheet or voucher with the id in its window and selects it
// in the document tree; false only when the active worksheet refused to be
// left (an unknown id opens nothing and answers true).
bool OpenVerif(int id);
// Deletes the worksheet or voucher with the id after the question; the
// elimination columns are rebuilt and the worksheet list refilled. False
// for No and for an unknown id (asked nothing).
bool DeleteBilage(int id);
// The worksheet or voucher with the id in the store gets the name (its
// number); the group is marked modified and the worksheet list refilled.
// Nothing for an unknown id.
void RenameBilage(const CString& name, int id, CDocHant& store);
// Runs "Öppna dokument" (125) modally; true when it was closed with OK.
bool ShowBilageListDialog();
// Runs the trace of an amount modally with its filters preset.
void ShowTraceDialog(int companyId, const CString& column, const CString& row);
// The group's two attachment documents (this year's, the previous year's)
// made when missing and then closed.
void CloseAttachmentDocuments();

// The commands as the shell's WorksheetCommands() answers them.
class CVerifCommands : public CWorksheetCommands {
public:
    bool OpenVerif(int id) override { return ::OpenVerif(id); }
    bool NewVerifOrDocument() override { return ::NewVerifOrDocument(); }
    bool DeleteBilage(int id) override { return ::DeleteBilage(id); }
    void RenameBilage(const CString& name, int id, CDocHant& store) override { ::RenameBilage(name, id, store); }
    bool ShowBilageListDialog() override { return ::ShowBilageListDialog(); }
    void ShowTraceDialog(int companyId, const CString& column, const CString& row) override {
        ::ShowTraceDialog(companyId, column, row);
    }
    std::vector<DocTreeAttachment> GetAttachments(bool previousYear) override {
        return GetAttachmentEntries(previousYear);
    }
    void OpenAttachment(int id) override { OpenAttachmentById(id); }
    bool EditAttachmentProperties(int id, bool previousYear) override { return EditAttachment(id, previousYear); }
    void DeleteAttachment(int id) override { DeleteAttachmentById(id); }
    void SetAttachmentDone(int id, bool previousYear, bool done) override {
        SetAttachmentDoneById(id, previousYear, done);
    }
    void CloseAttachmentDocuments() override { ::CloseAttachmentDocuments(); }
};

// Registers the commands with the shell (once; they live as long as the
// process).
void InstallWorksheetCommands();
