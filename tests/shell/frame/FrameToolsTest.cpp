// The main window's entry points of the print centre, the about box and
// the calculator: greyed until their tools are installed, and the print
// centre's run over a scripted centre.
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>

#include "foundation/env/Message.h"
#include "shell/GroupFrameSupport.h"
#include "uiframework/dialog/CmdUI.h"

namespace {

using shelltest::FakeLeaveView;
using shelltest::GroupFrameTest;

// A print centre that answers its dialog from a script and records the run.
class ScriptedPrintCentre : public CPrintCentre {
public:
    // Kept outside the centre because the frame gets a new centre from the factory and owns it;
    // the test reads the log after that centre may be gone.
    struct Log {
        int prepared = 0;
        int resets = 0;
        std::vector<int> results;  // the dialog's answers, in order
        std::vector<PrintOutput> jobs;
        bool jobAsksAgain = true;
        bool treeVisibleAtJob = true;
    };
    // Log and frame are held by reference, so both must outlive the centre.
    ScriptedPrintCentre(Log& log, CMainFrame& frame) : m_log(log), m_frame(frame) {}
    void Prepare() override { ++m_log.prepared; }
    void ResetRunOptions() override { ++m_log.resets; }
    // Takes the answers from the front, one for each showing. An empty script answers IDCANCEL, so
    // a run ends even while jobAsksAgain stays true.
    int RunDialog() override {
        if (m_log.results.empty()) return IDCANCEL;
        const int result = m_log.results.front();
        m_log.results.erase(m_log.results.begin());
        return result;
    }
    // Notes the tree's visibility at the moment the job runs; a later job overwrites it, so after
    // several jobs the log holds the last one's value. The return value tells the frame whether to
    // show the dialog again.
    bool RunJob(PrintOutput output) override {
        m_log.jobs.push_back(output);
        m_log.treeVisibleAtJob = m_frame.DocumentTreeBar()->isVisible();
        return m_log.jobAsksAgain;
    }

private:
    Log& m_log;
    CMainFrame& m_frame;
};

const int kToolCommands[] = {ID_PRINT_CENTRE, ID_APP_ABOUT, ID_CALCULATOR};

// Whether the frame enables the command now.
bool CommandEnabled(CMainFrame& frame, int id) {
    // A new QAction is enabled, so a false answer can only come from the update below.
    QAction probe;
    CActionCmdUI ui(id, &probe);
    frame.UpdateCommandUI(ui, true);
    return probe.isEnabled();
}

}  // namespace

TEST_F(GroupFrameTest, ToolCommandsAreGreyedUntilTheirToolsAreInstalled) {
    const CString folder = WriteGroup("Koncern");
    // The group is opened first, so that the commands are refused for want of their tools and not
    // for want of a group.
    ASSERT_TRUE(frame->OpenGroup(folder));
    for (int id : kToolCommands) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(CommandEnabled(*frame, id));
        EXPECT_FALSE(frame->SendCommand(id));
    }

    ScriptedPrintCentre::Log log;
    int abouts = 0;
    int calculators = 0;
    FrameTools().printCentre = [&] { return std::make_unique<ScriptedPrintCentre>(log, *frame); };
    FrameTools().about = [&] { ++abouts; };
    FrameTools().calculator = [&] { ++calculators; };
    frame->RegisterToolHandlers();
    for (int id : kToolCommands) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(CommandEnabled(*frame, id));
        // The script is still empty here, so the print centre is prepared, its dialog cancels at
        // once and no job runs.
        EXPECT_TRUE(frame->SendCommand(id));
    }
    EXPECT_EQ(abouts, 1);
    EXPECT_EQ(calculators, 1);
    EXPECT_EQ(log.prepared, 1);
    // F8 reaches the calculator through the frame's key table.
    EXPECT_TRUE(frame->TranslateAcceleratorKey(Qt::Key_F8, Qt::NoModifier));
    // One call came from SendCommand in the loop, the second from the key.
    EXPECT_EQ(calculators, 2);

    // The print centre needs an open group; the other two do not.
    ASSERT_TRUE(frame->CloseGroup(false));
    EXPECT_FALSE(CommandEnabled(*frame, ID_PRINT_CENTRE));
    EXPECT_TRUE(CommandEnabled(*frame, ID_APP_ABOUT));
    EXPECT_TRUE(CommandEnabled(*frame, ID_CALCULATOR));
}

TEST_F(GroupFrameTest, ThePrintCentreComesBackWhileItsJobAsksForIt) {
    const CString folder = WriteGroup("Koncern");
    ASSERT_TRUE(frame->OpenGroup(folder));
    ScriptedPrintCentre::Log log;
    // The handlers are not registered in this test: it calls OnPrintCentre directly, which takes
    // its centre from this factory.
    FrameTools().printCentre = [&] { return std::make_unique<ScriptedPrintCentre>(log, *frame); };

    struct RunCase {
        const char* name;
        std::vector<int> results;
        bool jobAsksAgain;
        std::vector<PrintOutput> jobs;
        // Compared with log.resets, as the options are to be reset before each showing: three
        // outputs and a cancel make 4.
        int showings;
    };
    // Where a run ends early, the rest of the script stays unread: with {IDOK, IDOK} and a job
    // that is done, one showing and one print are expected. IDYES stands for no output, so it ends
    // the run although jobAsksAgain is true.
    const RunCase cases[] = {
        {"cancel prints nothing", {IDCANCEL}, true, {}, 1},
        {"preview, then cancel", {kPrintCentrePreviewResult, IDCANCEL}, true, {PrintOutput::kPreview}, 2},
        {"every output until one ends the run",
         {IDOK, kPrintCentrePdfResult, kPrintCentreEmailResult, IDCANCEL},
         true,
         {PrintOutput::kPrinter, PrintOutput::kPdfFile, PrintOutput::kEmail},
         4},
        {"a job that is done ends the run", {IDOK, IDOK}, false, {PrintOutput::kPrinter}, 1},
        {"another result ends the run", {IDYES, IDOK}, true, {}, 1},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, since the factory's lambda refers to this same object.
        log = ScriptedPrintCentre::Log();
        log.results = c.results;
        log.jobAsksAgain = c.jobAsksAgain;
        // An earlier preview may have left the tree hidden.
        frame->DocumentTreeBar()->show();
        frame->OnPrintCentre();
        EXPECT_EQ(log.prepared, 1);
        EXPECT_EQ(log.resets, c.showings);
        EXPECT_EQ(log.jobs, c.jobs);
    }
    // The preview hides the tree before its job runs; the printer does not.
    for (int result : {kPrintCentrePreviewResult, int(IDOK)}) {
        SCOPED_TRACE(result);
        log = ScriptedPrintCentre::Log();
        log.results = {result};
        // One job ends the run, so the visibility noted is that of the job under test.
        log.jobAsksAgain = false;
        frame->DocumentTreeBar()->show();
        frame->OnPrintCentre();
        EXPECT_EQ(log.treeVisibleAtJob, result == IDOK);
    }
}

TEST_F(GroupFrameTest, ThePrintCentreLetsTheWorksheetGoFirst) {
    const CString folder = WriteGroup("Koncern");
    ASSERT_TRUE(frame->OpenGroup(folder));
    ScriptedPrintCentre::Log log;
    log.results = {IDOK};
    FrameTools().printCentre = [&] { return std::make_unique<ScriptedPrintCentre>(log, *frame); };
    // The view refuses to be left, so the run must stop before the dialog: no reset, no job, and
    // the view still active.
    FakeLeaveView view;
    view.mayLeave = false;
    SetActiveDlgView(&view);
    frame->OnPrintCentre();
    EXPECT_EQ(view.asked, 1);
    EXPECT_EQ(log.resets, 0);
    EXPECT_TRUE(log.jobs.empty());
    EXPECT_EQ(GetActiveDlgView(), &view);

    // The refused run took nothing from the script, so its IDOK is still there for this one.
    // Leaving the view now also clears the active view.
    view.mayLeave = true;
    log.jobAsksAgain = false;
    frame->OnPrintCentre();
    EXPECT_EQ(GetActiveDlgView(), nullptr);
    EXPECT_EQ(log.jobs, std::vector<PrintOutput>{PrintOutput::kPrinter});
}

TEST(PrintOutputTest, TheDialogsResultsChooseTheOutput) {
    EXPECT_EQ(PrintOutputOfResult(IDOK), PrintOutput::kPrinter);
    // Plain numbers instead of the named constants, so that a changed constant shows up here.
    // Cancel and an unknown result such as 0 both give kNone.
    EXPECT_EQ(PrintOutputOfResult(9840), PrintOutput::kPreview);
    EXPECT_EQ(PrintOutputOfResult(9602), PrintOutput::kPdfFile);
    EXPECT_EQ(PrintOutputOfResult(1576), PrintOutput::kEmail);
    EXPECT_EQ(PrintOutputOfResult(IDCANCEL), PrintOutput::kNone);
    EXPECT_EQ(PrintOutputOfResult(0), PrintOutput::kNone);
}
