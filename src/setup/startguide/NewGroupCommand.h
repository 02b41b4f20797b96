// The command that creates group accounts (33000, also reached from the
// open and welcome dialogs): the ground prepared before the start guide,
// the temporary folder it works in, and afterwards the named folder, the
// group filled from the answers (new), copied (copy) or carried into a new
// fiscal year (roll-over), and the first windows.
//
// The command reaches the windows around it only through CNewGroupHost:
// the frame's adapter in the program, a recording one in tests.
#pragma once

#include "platform/CString.h"

class CBolagHanterare;
class CGroupFrameOps;
class CStartGuideFlow;

// What the start guide hands back after a finished run.
struct StartGuideAnswers {
    CString name;             // the closing's name (basic-data page or copy page)
    CString rakarStart;       // "YYYY-MM-DD"
    CString rakarSlut;
    CString fgRakarStart;
    CString fgRakarSlut;
    CString periodSlut;
    CString fgPeriodSlut;
    bool annual = true;       // "&Årsbokslut"; else "&Delårsrapport för"
    CString unit = "SEK";     // "SEK", "KSEK" or "MSEK"
    bool k3 = false;
    // The template choice: 1 cost-type, 0 function-type standard template,
    // 2 a template file (mallFile; fetched when it came from another
    // installation and is to be deleted at the end).
    int mallSource = 1;
    CString mallFile;
    bool mallFetched = false;
};

// The proposals the command hands the guide.
struct StartGuideDefaults {
    int year = 0;                // the proposed year
    CString startMonthDay;       // "MM-DD"
    CString endMonthDay;
    CString name;                // the default closing name
};

// The parent-company dialog's answer (standalone starts).
struct ParentCompanyChoice {
    bool createNew = false;      // "&Skapa nytt moderföretag"
    CString orgNr;
    CString name;
    CString companyFolder;       // folder form
};

class CNewGroupHost {
public:
    virtual ~CNewGroupHost() = default;
    virtual CGroupFrameOps& Ops() = 0;
    // Dialog 187 over the data folder with the name to preselect; IDOK
    // with the choice, anything else cancels.
    virtual int RunParentCompanyDialog(const CString& dataFolder, const CString& preselect,
                                       ParentCompanyChoice& choice) = 0;
    // The start guide over the flow (its kind, data folder and name set by
    // the pages); the same guide is shown again when the command runs it a
    // second time, with the answers as they were. 1 finished, 2 cancelled;
    // on 1 the answers and the edited structure are filled.
    virtual int RunStartGuide(CStartGuideFlow& flow, const StartGuideDefaults& defaults, StartGuideAnswers& answers,
                              CBolagHanterare& structure) = 0;
    virtual void ShowDocumentTree(bool show) = 0;
    // The company table with no company selected; the group table.
    virtual void OpenCompanyTable() = 0;
    virtual void OpenGroupTable() = 0;
    virtual void RefreshTitle() = 0;
    virtual void RebuildDocumentList() = 0;
    virtual void SelectDefaultDocument() = 0;
    virtual void RememberLastOpened(const CString& company, const CString& closing) = 0;
    // The copy of vouchers from the previous year, offered after a
    // roll-over (RunCopyVouchers in the program).
    virtual void CopyVouchers() = 0;
};

// Runs the command. The frame's registration calls it with the frame's
// host.
void RunNewGroupAccounts(CNewGroupHost& host);

// The roll-over of the open group into a new fiscal year: the annual
// report's document moves one year back; the current values (tables,
// annual-report matrices, notes) become the previous year's and are
// cleared; the group's two previous-year columns take the group's and the
// parent company's amounts of the year just closed; the worksheets but the
// acquisition analyses and the attachments move to the previous year.
void RollOverOpenGroup();
