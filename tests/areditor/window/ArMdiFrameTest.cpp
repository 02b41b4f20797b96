// The annual-report window offscreen in the main window over a small report,
// hosting a probe editor that records what the window asks of it: every
// command of the frame reaches its operation, the navigation states, the
// table-row keys, the description pane on activation, one window for
// 33106, and the closing check's "Gå till".
#include "areditor/window/ArDlgCmdsTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <iterator>
#include <memory>

#include "shell/frame/AnnualReportHooks.h"
#include "shell/frame/FrameCommands.h"
#include "shell/print/PrintProviders.h"
#include "tables/closingcheck/Check.h"
#include "tables/closingcheck/InstallClosingCheck.h"
#include "uiframework/dialog/CmdUI.h"

namespace {

using namespace ardlgcmdstest;

// The editor, each operation the frame calls recorded in order in place
// of its work.
class ArProbeEditorDlg : public CArDlg {
public:
    explicit ArProbeEditorDlg(CBaseMDI* host) : CArDlg(host) {}
    void OnEditorCommand(int id) override { calls.push_back("command " + std::to_string(id)); }
    void NavigateDocuments(int id) override { calls.push_back("navigate " + std::to_string(id)); }
    void OnEditProperties() override { calls.push_back("properties"); }
    void EditCellProperties() override { calls.push_back("cell"); }
    void EditRowProperties() override { calls.push_back("row"); }
    void EditTextProperties() override { calls.push_back("text"); }
    void EditHeadingProperties() override { calls.push_back("heading"); }
    void OpenMatrix() override { calls.push_back("matrix"); }
    int OnTableRowMessage(int message) override {
        calls.push_back("message " + std::to_string(message));
        return message == PM_AR_DELETEROW ? 11 : 12;
    }
    int GetDocumentCount() const override { return count; }
    int GetDocumentSelection() const override { return selection; }
    QWidget* GetHelpPane() const override { return pane; }
    void SelectNote(const CString& name) override { calls.push_back("note " + std::string(name.str())); }
    void CloseEditor() override { calls.push_back("close editor"); }

    std::vector<std::string> calls;
    int count = 0;
    int selection = -1;
    QWidget* pane = nullptr;
};

// The annual-report window hosting the probe.
class ArProbeWindow : public CArMDI {
public:
    ArProbeWindow(bool maximised, QWidget* pane)
        : CArMDI(maximised, [pane](CArMDI& host) {
              auto* probe = new ArProbeEditorDlg(&host);
              probe->pane = pane;
              return probe;
          }) {}
};

// The enabled state and check mark a command's update leaves.
class ArProbeCmdUI : public CCmdUI {
public:
    explicit ArProbeCmdUI(int id) : CCmdUI(id) {}
    void Enable(bool on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
    void SetText(const CString&) override {}
    int enabled = -1;
    int checked = -1;
};

class ArMdiFrameTest : public ArDlgCmdsTest {
protected:
    void SetUp() override {
        ArDlgCmdsTest::SetUp();
        AnnualReportHooks() = AnnualReportHooksState();
        PrintoutProviders() = PrintProviders();
    }
    // The window's hooks as the editor installs them, the window made
    // hosting the probe.
    void InstallProbeWindow() {
        InstallArWindow();
        AnnualReportHooks().createWindow = [this](bool maximised) {
            ++made;
            auto* window = new ArProbeWindow(maximised, pane);
            if (!window->IsCreated()) delete window;
        };
    }
    // The window opened by 33106; its probe.
    ArProbeEditorDlg* Open() {
        InstallProbeWindow();
        Activate();
        EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT));
        QCoreApplication::processEvents();
        return dynamic_cast<ArProbeEditorDlg*>(frame->FindMDIChild(kAnnualReportWindowClass));
    }
    int ArWindows() const {
        int n = 0;
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
            if (dynamic_cast<CArMDI*>(sub)) ++n;
        return n;
    }
    bool EnabledAfterUpdate(int id) {
        for (int position = 0; position < 5; ++position) frame->UpdateMenuCommandUI(frame->MenuPopup(position));
        frame->UpdateToolBarsCommandUI();
        return frame->CommandAction(id)->isEnabled();
    }
    int made = 0;
    QWidget* pane = nullptr;
    std::unique_ptr<QWidget> helpPane;
};

TEST_F(ArMdiFrameTest, TheWindowIsAnAnnualReportFrameHostingTheRegisteredDialog) {
    ArProbeEditorDlg* probe = Open();
    ASSERT_NE(probe, nullptr);
    auto* window = dynamic_cast<CArMDI*>(probe->GetHost());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetFrameClassName(), "CArMDI");
    EXPECT_EQ(window->GetKind(), 950);
    EXPECT_EQ(probe->GetWindowKind(), 950);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Årsredovisning"));
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(probe->GetEditorTemplate().id, 819);
    EXPECT_EQ(window->widget(), probe);
    EXPECT_EQ(frame->ActiveChildWindow(), probe);
}

TEST_F(ArMdiFrameTest, EachCommandReachesItsOperation) {
    ArProbeEditorDlg* probe = Open();
    ASSERT_NE(probe, nullptr);
    struct ArProbeCase {
        int command;
        std::vector<std::string> calls;
    };
    const ArProbeCase cases[] = {
        {40800, {"command 1145"}},        {40801, {"command 1208"}},     {40803, {"command 1209"}},
        {40806, {"navigate 40806"}},      {40807, {"navigate 40807"}},   {40808, {"navigate 40808"}},
        {40809, {"navigate 40809"}},      {45010, {"command 45010"}},    {45011, {"command 45011"}},
        {45012, {"command 45012"}},       {45016, {"command 45016"}},    {45017, {"command 45017"}},
        {45018, {"command 45018"}},       {45019, {"command 45019"}},    {45020, {"command 33031"}},
        {33094, {"properties"}},          {45003, {"row"}},              {45004, {"cell"}},
        {45005, {"text"}},                {45006, {"heading"}},          {45007, {"matrix"}},
        {505, {"message 2325"}},          {506, {"message 2326"}},
        // Taken and dropped: nothing else sees them.
        {45000, {}},                      {45013, {}},
    };
    for (const ArProbeCase& c : cases) {
        SCOPED_TRACE(c.command);
        probe->calls.clear();
        EXPECT_TRUE(frame->SendCommand(c.command));
        EXPECT_EQ(probe->calls, c.calls);
    }
    // A number the frame does not know is not taken.
    probe->calls.clear();
    EXPECT_FALSE(frame->SendCommand(45001));
    EXPECT_TRUE(probe->calls.empty());
    // The keys come through the main window's key table: Ctrl+Ä changes.
    EXPECT_TRUE(frame->SendCommand(TranslateAccelerator(Qt::Key_Adiaeresis, Qt::ControlModifier)));
    EXPECT_EQ(probe->calls, std::vector<std::string>{"command 1208"});
}

TEST_F(ArMdiFrameTest, TheTableRowCommandsAnswerOnlyWhileTheEditorIsShown) {
    ArProbeEditorDlg* probe = Open();
    ASSERT_NE(probe, nullptr);
    auto* window = dynamic_cast<CArMDI*>(probe->GetHost());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DeleteTableRow(), 11);
    EXPECT_EQ(window->InsertTableRow(), 12);
    probe->hide();
    probe->calls.clear();
    EXPECT_EQ(window->DeleteTableRow(), 0);
    EXPECT_EQ(window->InsertTableRow(), 0);
    EXPECT_TRUE(frame->SendCommand(505));
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(ArMdiFrameTest, TheNavigationFollowsTheDocumentList) {
    ArProbeEditorDlg* probe = Open();
    ASSERT_NE(probe, nullptr);
    struct ArStateCase {
        const char* what;
        int count;
        int selection;
        int firstAndPrevious;
        int nextAndLast;
    };
    const ArStateCase cases[] = {
        {"empty list", 0, -1, 0, 0},
        {"first of three", 3, 0, 0, 1},
        {"middle of three", 3, 1, 1, 1},
        {"last of three", 3, 2, 1, 0},
        {"none selected of three", 3, -1, 1, 1},
        {"only entry", 1, 0, 0, 0},
    };
    for (const ArStateCase& c : cases) {
        SCOPED_TRACE(c.what);
        probe->count = c.count;
        probe->selection = c.selection;
        for (const int id : {40806, 40807, 40808, 40809, 40800, 40801, 40803}) {
            SCOPED_TRACE(id);
            ArProbeCmdUI ui(id);
            frame->UpdateCommandUI(ui);
            const int expected = id >= 40808 ? c.nextAndLast : id >= 40806 ? c.firstAndPrevious : 1;
            EXPECT_EQ(ui.enabled, expected);
            EXPECT_EQ(ui.checked, 0);
        }
    }
}

TEST_F(ArMdiFrameTest, TheAnnualReportCommandIsGreyedUntilTheInstallAndOpensOneWindow) {
    Group().m_bOpen = 1;
    EXPECT_FALSE(EnabledAfterUpdate(ID_ANNUAL_REPORT));
    EXPECT_FALSE(frame->SendCommand(ID_ANNUAL_REPORT));
    EXPECT_EQ(ArWindows(), 0);
    InstallProbeWindow();
    EXPECT_TRUE(EnabledAfterUpdate(ID_ANNUAL_REPORT));
    EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT));
    QWidget* first = frame->FindMDIChild(kAnnualReportWindowClass);
    ASSERT_NE(first, nullptr);
    // Another child comes forward; 33106 again activates the same window.
    auto* other = new QLineEdit;
    frame->AddMDIChild(other);
    QCoreApplication::processEvents();
    ASSERT_NE(frame->ActiveChildWindow(), first);
    EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT));
    QCoreApplication::processEvents();
    EXPECT_EQ(ArWindows(), 1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(frame->ActiveChildWindow(), first);
}

TEST_F(ArMdiFrameTest, DeactivatingHidesTheDescriptionPaneAndKeepsTheFocus) {
    // The window's pane outlives the window (the fixture closes it).
    helpPane = std::make_unique<QWidget>();
    helpPane->setWindowFlag(Qt::Tool);
    pane = helpPane.get();
    ArProbeEditorDlg* probe = Open();
    ASSERT_NE(probe, nullptr);
    QMdiSubWindow* arWindow = frame->MdiArea()->activeSubWindow();
    auto* edit = new QLineEdit;
    QMdiSubWindow* other = frame->AddMDIChild(edit);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->MdiArea()->activeSubWindow(), other);
    EXPECT_FALSE(helpPane->isVisible());
    frame->MdiArea()->setActiveSubWindow(arWindow);
    QCoreApplication::processEvents();
    EXPECT_TRUE(helpPane->isVisible());
    // Shown as a description: the main window keeps the keyboard (the
    // offscreen platform activates every shown window, so the test gives
    // the main window its activation back as a desktop would keep it).
    EXPECT_TRUE(helpPane->testAttribute(Qt::WA_ShowWithoutActivating));
    frame->activateWindow();
    QCoreApplication::processEvents();
    frame->MdiArea()->setActiveSubWindow(other);
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // The deactivation hid the pane; the focus stays in the other window.
    EXPECT_FALSE(helpPane->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // Active again: the pane comes back.
    frame->MdiArea()->setActiveSubWindow(arWindow);
    QCoreApplication::processEvents();
    EXPECT_TRUE(helpPane->isVisible());
}

TEST_F(ArMdiFrameTest, TheClosingChecksGoToOpensTheWindowOnTheNote) {
    InstallClosingCheck();
    Group().m_bOpen = 1;
    CNotCheck check(1, "Noten stämmer inte", "", 0, 0, "Materiella anläggningstillgångar");
    // Before the install nothing opens.
    check.GoTo();
    EXPECT_EQ(ArWindows(), 0);
    InstallProbeWindow();
    check.GoTo();
    auto* probe = dynamic_cast<ArProbeEditorDlg*>(frame->FindMDIChild(kAnnualReportWindowClass));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"note Materiella anläggningstillgångar"});
    // Again: the same window, the note selected once more.
    check.GoTo();
    EXPECT_EQ(ArWindows(), 1);
    EXPECT_EQ(probe->calls.size(), 2u);
}

TEST_F(ArMdiFrameTest, ThePrintCentreClosesTheEditorOnlyOfTheActiveWindow) {
    ArProbeEditorDlg* probe = Open();
    ASSERT_NE(probe, nullptr);
    const auto& printouts = PrintoutProviders().annualReport;
    ASSERT_TRUE(printouts);
    probe->calls.clear();
    printouts->CloseActiveEditor();
    EXPECT_EQ(probe->calls, std::vector<std::string>{"close editor"});
    frame->AddMDIChild(new QLineEdit);
    QCoreApplication::processEvents();
    probe->calls.clear();
    printouts->CloseActiveEditor();
    EXPECT_TRUE(probe->calls.empty());
}

}  // namespace
