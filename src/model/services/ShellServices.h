// What the group data model asks of the application shell: its switches and
// settings, the open group's folder, the client-manager program's start
// data and the refresh of the main window's title and table windows.
//
// The shell fills this in at start-up and whenever a group is opened; until
// then the model runs with the defaults below (an interactive program that
// may write, no group folder). Everything here belongs to the GUI thread.
#pragma once

#include <functional>
#include <memory>

#include "platform/CString.h"

class CBolag;
class CBolagDelPost;
class CDocTempl;
class CFTabDlg;
class CKHAppData;

struct ShellServicesState {
    // The program runs for automation: the data parts show no messages.
    bool silent = false;
    // The amount-unit text follows the second unit index of the year-end
    // data.
    bool secondUnit = false;
    // Whole calendar years are shown as the year alone in period headings.
    bool yearOnly = false;
    // Verbose tracing of the data parts.
    bool trace = false;
    // The setting "MinoritetFTab": new companies handle their minority in
    // the company table (and compute it automatically), and the company
    // list keeps both flags in step with the share of capital.
    bool minoritetFTab = true;
    // The default print font size of the application, in points.
    int defaultPrintFontSize = 14;
    // The header font size of group printouts, in points.
    int headerFontSize = 10;
    // The current group folder, in the canonical form of SetGroupFolder;
    // empty when no group is open.
    CString groupFolder;
    // The folder of data shared by the program's users, in folder form; its
    // folder "mall" holds the program's templates.
    CString programDataFolder;
    // The client-manager launch data: of the open group (saved with it) and
    // of this start, as the application installs its own; reached through
    // GroupKHAppData and StartKHAppData.
    CKHAppData* khData = nullptr;
    CKHAppData* khStart = nullptr;
    // Instances of the services' own, made on first use while the
    // application has installed none (empty; the group may be written).
    std::shared_ptr<CKHAppData> ownKHData;
    std::shared_ptr<CKHAppData> ownKHStart;
    // The program was started without the client-manager program's start
    // parameters and keeps its own data folder and personal settings; set by
    // the launch data's reading of the command line.
    bool standalone = false;
    // The client of the start parameters is "CounselLink".
    bool counselLink = false;
    // The data-files folder of the settings, in folder form: where a
    // standalone start keeps its group folders. Empty without the shell.
    std::function<CString()> dataFilesFolder;
    // The application's text for a zero amount in reports
    // ("Nollsaldorepresentation"); "-" while the shell has set none.
    std::function<CString()> zeroBalanceText;
    // What the client-manager program handed over at start-up about the
    // parent company.
    struct KlientStart {
        CString ftgNamn;   // company name
        CString orgNr;     // organisation number
        CString kundNr;    // customer number
        CString ftgForm;   // company-form code: "H" a trading or limited partnership
    } klientStart;
    // The marked-done list of the closing check: a program-wide value that
    // the group data file stores; made on first use (GetKlarCheckList).
    std::shared_ptr<CBolagDelPost> klarCheckList;
    // The current user's signature, entered at start (the locked-by text).
    CString signature;
    // The start guide opens an existing group as the base of a new one; the
    // reader of the group data file clears it for files of version 95 on.
    bool baseGroup = false;
    // The group data file is read and written through the typed file's
    // cache.
    bool fileCache = true;
    // The closing check runs before a closing is locked or exported.
    bool checkBeforeLock = false;
    // Rebuilds the main window's title (group name and lock state).
    std::function<void()> refreshMainFrameTitle;
    // Rebuilds the company-table window after the company list changed.
    std::function<void()> rebuildCompanyTableWindow;
    // Rebuilds the worksheet list of the main window's document tree
    // (UpdateBilageLista): refilled from an open group, emptied without one.
    std::function<void()> refreshDocumentTree;
    // Repaints the selected entry of the document tree (UpdateDocumentTree).
    std::function<void()> repaintDocumentTree;
    // Selects the worksheet's entry in the document tree (SelectDocument).
    std::function<void(CDocTempl& document)> selectTreeDocument;
    // Shows the help topic.
    std::function<void(int topic)> showHelp;
    // Runs the closing check in the dialog with the title and the button
    // caption; 1 when the user goes on.
    std::function<int(int dialogId, const CString& title, const CString& button)> runClosingCheck;
    // The open company-table and group-table windows, installed by the
    // tables; empty while the window is not open. The display option: the
    // window takes it and answers the one it had (a window held by option 1
    // does not repaint until it gets its previous option back).
    std::function<int(int option)> setCompanyTableOption;
    std::function<int(int option)> setGroupTableOption;
    // Redraws the company-table window for the company; rebuilds the
    // group-table window.
    std::function<void(const CBolag* company)> refreshCompanyTableWindow;
    std::function<void()> refreshGroupTableWindow;
    // After a recalculation of the group table: the company-table window
    // re-reads its view choice and rebuilds its rows; the group-table
    // window updates its visible columns without redrawing, re-reads its
    // choices and rebuilds its rows.
    std::function<void()> rebuildCompanyTableRows;
    std::function<void()> rebuildGroupTableRows;
    // The open group's figures changed (its table recalculated, the annual
    // report's details stored): the windows that show pages made from them
    // lay those out again. The annual-report editor installs it for its
    // window's review; empty, nothing shows such pages.
    std::function<void()> groupFiguresChanged;
    // The balance import's reach into the company-table window and the
    // shell, empty (none, nothing, false) until their owners fill them: the
    // open window's dialog and the company it shows, its balance warning,
    // its column list and its view options; the previous-year values
    // dialog; a sub-group's import (true when it imported) and the check of
    // the annual-report data an import brought.
    std::function<CFTabDlg*()> findCompanyTableDialog;
    std::function<const CBolag*(CFTabDlg* window)> companyTableCompany;
    std::function<void(CFTabDlg* window)> showCompanyBalanceWarning;
    std::function<void(CFTabDlg* window)> refreshCompanyTableColumns;
    std::function<void(CFTabDlg* window)> rereadCompanyTableViewOptions;
    std::function<void(CBolag& company)> editPreviousYearValues;
    std::function<bool(CBolag& company)> importSubGroupValues;
    std::function<void(CBolag& company)> checkImportFileCompany;
};

ShellServicesState& ShellServices();
// The launch data of this start and of the open group.
CKHAppData& StartKHAppData();
CKHAppData& GroupKHAppData();
// The open group's launch data grant writing (m_bReadWrite).
bool GroupMayBeWritten();
// Back to the defaults (used by tests).
void ResetShellServices();

// The main window's document tree, through the hooks above; nothing while
// the shell has installed none. UpdateBilageLista refills the list after
// documents were added, deleted or renamed; UpdateDocumentTree repaints the
// selected entry after its done-state or name changed; SelectDocument
// selects the worksheet's entry (nothing when it is selected already).
void UpdateBilageLista();
void UpdateDocumentTree();
void SelectDocument(CDocTempl& document);
// Tells the windows that show pages made from the open group's figures
// that they changed (groupFiguresChanged); nothing while no group is open.
void NotifyGroupFiguresChanged();

// The marked-done list of the closing check (see klarCheckList).
CBolagDelPost& GetKlarCheckList();

// The one form of a group folder (filesys::MakeCanonicalFolder: absolute,
// ".", ".." and doubled separators resolved, one trailing '/'), made where
// a folder is taken in, so that every spelling of one folder is one text:
// the folder lock, the remembered closing and the comparisons of folders
// see the same folder. A folder whose form cannot be made (the current
// folder unknown) keeps its text with one trailing '/'.
CString CanonicalGroupFolder(const CString& folder);
// Makes the folder, in that form, the current group folder (empty: none).
void SetGroupFolder(const CString& folder);
// The one join of a group folder and a path inside it: the folder with one
// '/' after it, then the name. Every path of a group's file is made by it.
CString JoinGroupPath(const CString& groupFolder, const char* name);
// The current group folder followed by the file name.
CString GetGroupFilePath(const char* fileName);
// The current group folder, "bin/" and the file name.
CString GetGroupBinFilePath(const char* fileName);
// The program's template folder ("mall" in the shared data folder) and the
// file name.
CString GetTemplateFilePath(const char* fileName);

// A warning of the data parts: a beep and the box, or in silent mode the
// text collected with the other messages.
void ReportModelWarning(const char* text);
// How many warnings the data parts have reported in this run: a caller
// compares the count before and after a step to learn whether the step
// told the user about its failure itself.
int GetModelWarningCount();
