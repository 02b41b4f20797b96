// The tools the main frame's entry points start: the print centre, the
// about box, the calculator, "Min sida" and the send dialog. Each installs
// itself here at start-up, before the main frame is made; while one is not
// installed its command has no handler and stays greyed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/CString.h"

// Where a run of the print centre sends its job.
enum class PrintOutput : int { kNone = 0, kPrinter = 1, kPreview = 2, kPdfFile = 3, kEmail = 4 };

// The print-centre dialog's results that choose an output besides IDOK.
inline constexpr int kPrintCentrePreviewResult = 9840;  // "F&örh.granska"
inline constexpr int kPrintCentrePdfResult = 9602;      // "&PDF-fil ..."
inline constexpr int kPrintCentreEmailResult = 1576;    // "&E-post ..."

// The output the dialog's result chooses: IDOK the printer, the three
// above; kNone for any other result (the run ends).
PrintOutput PrintOutputOfResult(int result);

// One run of the print centre over its selection.
class CPrintCentre {
public:
    virtual ~CPrintCentre() = default;
    // Prepares the selection and collects the annual report's documents
    // into it.
    virtual void Prepare() = 0;
    // Resets the selection's run options (before each showing).
    virtual void ResetRunOptions() = 0;
    // Shows the print-centre dialog on the selection; its result.
    virtual int RunDialog() = 0;
    // Runs the selection's print job to the output; true when the dialog
    // is to come back.
    virtual bool RunJob(PrintOutput output) = 0;
};

// The send dialog's choices (33215).
struct SendGroupChoice {
    // In: where the companies or the group-accounts folders are looked for;
    // whether that folder holds company folders (the company is chosen
    // first).
    CString dataFolder;
    bool companyFolders = false;
    // Out: the chosen group-accounts folder's name; with company folders the
    // chosen company's folder name and name; "&E-postmottagare" chosen.
    CString group;
    CString companyId;
    CString companyName;
    bool email = false;
};

struct FrameToolsState {
    // Makes a print centre for one run.
    std::function<std::unique_ptr<CPrintCentre>()> printCentre;
    // Runs the about box modally.
    std::function<void()> about;
    // Shows the calculator.
    std::function<void()> calculator;
    // "Min sida" (33222): opens the info-line window, or shows its page
    // again and activates it.
    std::function<void()> myPage;
    // The send dialog of 33215; false when the user cancelled.
    std::function<bool(SendGroupChoice&)> sendGroupDialog;
    // Opens the company table on the company (0: none chosen) and the row
    // (0: none), or activates it; with select the focus goes to the table.
    // The frame has checked that a group with companies is open.
    std::function<void(int companyId, int row, bool select)> openCompanyTable;
    // Opens the group table or activates it (the frame has checked that a
    // group is open).
    std::function<void()> openGroupTable;
    // Run once, in order, as soon as the main frame exists.
    std::vector<std::function<void()>> frameCreated;
};

FrameToolsState& FrameTools();
