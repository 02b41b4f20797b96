// The group setup's commands on the open group: the import of the
// templates (33227), the group structure (33201) and the currency table
// (33219), and the drop of the annual-report document the new-group
// command needs. The dialogs they show are reached through
// SetupDialogs(), which the dialogs' registration fills and tests
// replace.
#pragma once

#include <functional>

#include "platform/CString.h"

class CBolagHanterare;
class CGroupFrameOps;
class CKHAppData;
class CValutaData;
struct ArBaseDataChoice;
struct SamtrakUppgFields;

struct SetupDialogHooks {
    // The file-open dialog for an own template file; false when cancelled.
    std::function<bool(CString& path)> pickTemplateFile;
    // Another installation exports a template of group accounts it lists
    // under the folder; false, or an empty file, when nothing came.
    std::function<bool(const CString& folder, CString& file)> fetchTemplate;
    // Whether templates can be fetched from another installation at all.
    std::function<bool()> canFetchTemplate;
    // The group structure page as a dialog over the list (a copy of the
    // open group's); IDOK when the list is to be taken.
    std::function<int(CBolagHanterare& list)> runStructureDialog;
    // The currency table dialog over a copy of the group's table; IDOK
    // when the copy is to be taken.
    std::function<int(CValutaData& table)> runCurrencyDialog;
    // The base-data dialog (118) over the record; IDOK when the record as
    // left is to be taken.
    std::function<int(SamtrakUppgFields& fields)> runBaseDataDialog;
    // The annual report's base-data dialog (228) over the choice and a copy
    // of the open group's launch data; on IDOK the annual-report document
    // has taken the dialog's values and the group takes the rest. Installed
    // by the annual report; until then 33224 stays greyed.
    std::function<int(ArBaseDataChoice& choice, CKHAppData& launchData)> runAnnualReportBaseData;
    // The annual report is told that the group's size changed.
    std::function<void()> annualReportSizeChanged;
    // The annual report's detail dialog (164), which saves its own changes.
    // Installed by the annual report; until then the group has no annual
    // report to show either.
    std::function<void()> runAnnualReportDetails;
    // The client program asked for the current client's companies (its
    // status call in structure mode): the folder of the parameter file it
    // wrote, or the empty text when the call was not made. Without a client
    // program (by default) the answer is empty.
    std::function<CString(const CString& customerNo, const CString& start, const CString& end)> fetchClientCompanies;
};
SetupDialogHooks& SetupDialogs();

// The import of the templates: the question of the source (unless
// standardOnly), the rows read and checked before anything is replaced,
// then the company-table rows, the accounts' links and balances and the
// four templates. companyTableOnly leaves the previous year's table and the
// companies' previous-year columns alone. True when imported.
bool ImportTemplates(CGroupFrameOps& ops, bool standardOnly, bool companyTableOnly);

// Drops the open group's annual-report document and its file "ArDok.bin"
// when a document is loaded (the windows but the info line closed first).
void DeleteAnnualReportDocument(CGroupFrameOps& ops);
// 33225: after the question (OK or Avbryt, Avbryt the default) the
// annual-report document is dropped.
void OnDeleteAnnualReport(CGroupFrameOps& ops);

// 33201: the structure of the open group edited; on OK the group takes the
// list, and the launch data the parent company's numbers and names; in a
// standalone start the company file's "BOLAG" record follows a changed
// name (its other records kept).
void EditGroupStructure();
// 33219: the currency table of the open group edited; on OK the group
// takes the table and the companies their currencies.
void EditCurrencyTable();

// The file dialog of an own template file and the question whether another
// installation can be asked for a template.
void InstallTemplateFileDialogs();
// Fills the group details dialog's buttons and registers the frame's
// commands 33201, 33219, 33224 (once their dialogs are installed), 33000,
// 33002, 33017, 33225 and 33227.
void RegisterGroupSetupCommands();
// The frame's handlers of 33000, 33002, 33017, 33201, 33219, 33224, 33225
// and 33227.
class CMainFrame;
void AddGroupSetupHandlers(CMainFrame& frame);
