// The main window offscreen: menus, the update chain's rules, the
// annual-report buttons, the auto-save timer, the toolbars' layout and the
// help-search box.
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QFileDialog>
#include <QToolBar>

#include "TempFolder.h"
#include "foundation/ShellFakes.h"
#include "gridprint/gridwnd/GridBase.h"
#include "model/data/SamtrakData.h"
#include "model/services/GroupDialogs.h"
#include "model/services/ReportCtrl.h"
#include "shell/GroupFrameSupport.h"
#include "shell/ShellTestSupport.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/dialogs/BaseDialog.h"
#include "shell/frame/DialogShortcuts.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/controls/ButtonText.h"
#include "uiframework/controls/PButton.h"
#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/dialog/DlgTemplate.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/PText.h"
#include "uiframework/text/QtText.h"

namespace {

// The application object of the frame tests: help addresses are recorded.
class FrameTestApp : public CSamtrakApp {
public:
    // Filled in the order of the calls, so a test can check both how many addresses a command
    // asked for and what each one was.
    std::vector<CString> opened;

protected:
    // The base is not called, so a help command run by a test ends here as a recorded address and
    // opens nothing on the desktop.
    void OpenHelpAddress(const CString& address) override { opened.push_back(address); }
};

// A window in an MDI child that names its class and kind.
class FakeChildWindow : public QWidget, public CFrameChild {
public:
    FakeChildWindow(const char* className, int kind) : m_class(className), m_kind(kind) {}
    CString GetWindowClassName() const override { return m_class; }
    int GetWindowKind() const override { return m_kind; }
    // The same flag answers the frame's question here and Qt's close event below. A window with
    // mayClose false therefore withstands a plain close as well as a polite query, which
    // ClosingChildren uses to tell the two ways of closing apart.
    bool QueryCloseChild() override { return mayClose; }
    bool mayClose = true;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (!mayClose) event->ignore();
    }

private:
    CString m_class;
    int m_kind;
};

// The frame is built on a reference to m_app, and the tests steer its update rules by setting
// fields of m_group directly instead of opening a group from disk. Most state a test needs is
// therefore one assignment away, but nothing refreshes the frame until a test asks for it or an
// event does.
class MainFrameTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_app.Init("");
        // The group's data exist before the frame is created and outlive it, since the frame's
        // update rules read them.
        m_group = std::make_unique<CSamtrakData>();
        frame = std::make_unique<CMainFrame>(m_app);
        ASSERT_TRUE(frame->Create());
        frame->resize(1000, 700);
        // The window has to be shown here: Qt reports a child widget as not visible while its
        // window is hidden, so the isVisible checks on toolbars, the tree and the search box would
        // fail.
        frame->show();
    }
    void TearDown() override {
        // The order is the reverse of SetUp: the frame goes while the group and the application
        // object still stand, and the base class cleans up last.
        frame.reset();
        m_group.reset();
        ShellTest::TearDown();
    }

    CSamtrakData& Group() { return *m_group; }
    // The menu's updates as when it opens; the action's state afterwards.
    QAction* Updated(int id) {
        // Brings all commands up to date, not just the one asked for: the five top menus, then
        // each submenu below the frame, then the toolbars. Side effects of the rules, such as
        // clearing a stray modified flag, therefore happen on each call. The result is null for an
        // id without an action.
        for (int position = 0; position < 5; ++position) frame->UpdateMenuCommandUI(frame->MenuPopup(position));
        for (QMenu* sub : frame->findChildren<QMenu*>()) frame->UpdateMenuCommandUI(sub);
        frame->UpdateToolBarsCommandUI();
        return frame->CommandAction(id);
    }
    // The MDI area takes the new window over, so tests do not delete it. Pending events are run
    // before returning, so that the activation of the new child and what follows from it are done
    // when the test goes on.
    FakeChildWindow* AddChild(const char* className, int kind = -1) {
        auto* child = new FakeChildWindow(className, kind);
        frame->AddMDIChild(child);
        QCoreApplication::processEvents();
        return child;
    }

    FrameTestApp m_app;
    std::unique_ptr<CSamtrakData> m_group;
    std::unique_ptr<CMainFrame> frame;
};

// Walks depth first: an action comes before the actions of its own submenu, and separators are
// included. The recursion ends at actions that have no menu.
std::vector<QAction*> AllMenuActions(QMenu* menu) {
    std::vector<QAction*> result;
    for (QAction* action : menu->actions()) {
        result.push_back(action);
        if (action->menu()) {
            const std::vector<QAction*> inner = AllMenuActions(action->menu());
            result.insert(result.end(), inner.begin(), inner.end());
        }
    }
    return result;
}

}  // namespace

TEST_F(MainFrameTest, MenuTextsKeepMnemonicsAndShortcutTexts) {
    EXPECT_EQ(frame->MenuPopup(0)->title(), u"&Arkiv");
    EXPECT_EQ(frame->MenuPopup(3)->title(), u"&Fönster");
    // The part after the tab is display text that Qt draws in the menu's shortcut column. It does
    // not bind the key, which is why the last check can demand an empty shortcut on the same
    // action.
    EXPECT_EQ(frame->CommandAction(ID_PRINT_CENTRE)->text(), u"&Utskriftscentral ...\tCtrl+P");
    EXPECT_EQ(frame->CommandAction(57670)->text(), u"&Hjälp\tF1");
    EXPECT_EQ(frame->CommandAction(ID_OPEN_DOCUMENT)->text(), u"&Öppna ....\tCtrl+Ö");
    EXPECT_EQ(frame->CommandAction(ID_PREVIOUS_WINDOW)->text(), u"&Föregående\tCtrl+Skift+F6");
    for (int position = 0; position < 5; ++position)
        for (QAction* action : AllMenuActions(frame->MenuPopup(position)))
            EXPECT_FALSE(action->text().contains(u'|')) << action->text().toStdString();
    // Shortcuts are the frame's key table's: no action carries one.
    EXPECT_TRUE(frame->CommandAction(ID_PRINT_CENTRE)->shortcut().isEmpty());
}

TEST_F(MainFrameTest, TheMarkerNamesThePictureOnlyWithBitmapMenus) {
    EXPECT_TRUE(frame->CommandAction(57670)->isIconVisibleInMenu());
    EXPECT_FALSE(frame->CommandAction(ID_PRINT_CENTRE)->isIconVisibleInMenu());
    m_app.WriteTextSetting("NOBITMAPMENUES", "1");
    // A second frame is built after the setting is written, so that its menus are made with the
    // setting in force. The picture goes, while the text, with its mnemonic and key, must stay the
    // same as in the fixture's frame.
    CMainFrame plain(m_app);
    ASSERT_TRUE(plain.Create());
    EXPECT_FALSE(plain.CommandAction(57670)->isIconVisibleInMenu());
    EXPECT_EQ(plain.CommandAction(57670)->text(), u"&Hjälp\tF1");
}

TEST_F(MainFrameTest, WithoutAGroupEveryGroupCommandIsGreyedAndAStrayFlagCleared) {
    // Sets up a contradiction, modified data with no group open. The update calls in the loop must
    // resolve it, which the check for 0 after the loop confirms.
    Group().SetModified(1);
    for (int id : {int(ID_GROUP_BASE_DATA), int(ID_PRINT_CENTRE), int(ID_TEMPLATE_GROUP), int(ID_PREVIOUS_VALUES),
                   int(ID_AR_DETAILS), int(ID_TOGGLE_DOCUMENT_TREE), int(ID_CLOSING_CHECK), int(ID_COMPANY_TABLE),
                   int(ID_GROUP_TABLE), int(ID_ANNUAL_REPORT), int(ID_GROUP_STRUCTURE), int(ID_OPEN_DOCUMENT),
                   int(ID_CURRENCY_TABLE), int(ID_IMPORT_TEMPLATES), int(ID_AR_BASE_DATA), int(ID_NEW_RECORD),
                   int(ID_IMPORT_AR_TEMPLATE), int(ID_COPY_VOUCHERS)}) {
        QAction* action = Updated(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_FALSE(action->isEnabled()) << id;
    }
    EXPECT_EQ(Group().IsModified(), 0);
    // The popup "Balans-/Resultaträkningsmall" follows its first item.
    QMenu* work = frame->MenuPopup(1);
    ASSERT_TRUE(work->actions().front()->menu());
    EXPECT_FALSE(work->actions().front()->isEnabled());
}

// The first paint already shows the group's commands greyed: the update
// runs when the window is shown, not at the first idle tick after it.
TEST_F(MainFrameTest, TheToolbarButtonsAreUpdatedBeforeTheFirstPaint) {
    // The fixture's frame has already been shown, so a new one is needed to see the state between
    // Create and show.
    CMainFrame fresh(m_app);
    ASSERT_TRUE(fresh.Create());
    const int groupCommands[] = {ID_TOGGLE_DOCUMENT_TREE, ID_COMPANY_TABLE, ID_GROUP_TABLE, ID_PRINT_CENTRE,
                                 ID_NEW_RECORD};
    for (const int id : groupCommands) {
        ASSERT_NE(fresh.CommandAction(id), nullptr) << id;
        // Nothing has asked the rules yet.
        EXPECT_TRUE(fresh.CommandAction(id)->isEnabled()) << id;
    }
    fresh.resize(800, 600);
    // No events are processed between this call and the checks, so the greying has to happen
    // inside show itself. An update left to a timer or to idle time would still find the buttons
    // enabled here.
    fresh.show();
    for (const int id : groupCommands) EXPECT_FALSE(fresh.CommandAction(id)->isEnabled()) << id;
}

// The window is shown without waiting for another program: the state of
// the help commands comes from the desktop's lists, read from the files.
TEST_F(MainFrameTest, NoProgramIsStartedBeforeTheWindowIsShown) {
    for (const bool handler : {true, false}) {
        SCOPED_TRACE(handler);
        TempFolder desktop;
        // All four desktop search paths point into a fresh temporary folder, so the settings of
        // the machine running the test cannot decide the outcome. With the cache file written,
        // text/html has a handler and htmlHandler must be true; without it the folder is empty and
        // the answer must be false.
        const shelltest::ScopedEnv config("XDG_CONFIG_HOME", desktop.Native("config"));
        const shelltest::ScopedEnv configDirs("XDG_CONFIG_DIRS", desktop.Native("etc"));
        const shelltest::ScopedEnv data("XDG_DATA_HOME", desktop.Native("data"));
        const shelltest::ScopedEnv dataDirs("XDG_DATA_DIRS", desktop.Native("usr"));
        if (handler)
            desktop.Write("usr/applications/mimeinfo.cache", "[MIME Cache]\ntext/html=firefox-esr.desktop;\n");
        // Stands before the frame is made, so that a program started by Create, by show or by the
        // first rounds of events is recorded in calls.
        RecordingShellRunner runner;
        CMainFrame fresh(m_app);
        ASSERT_TRUE(fresh.Create());
        fresh.resize(800, 600);
        fresh.show();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        // The text after the check is evaluated on failure alone, so front is not called on an
        // empty list.
        EXPECT_TRUE(runner.calls.empty()) << runner.calls.front().argv.front();
        EXPECT_EQ(fresh.CollectCommandState().htmlHandler, handler);
    }
}

TEST_F(MainFrameTest, WithAGroupTheTreeToggleRunsFromItsKey) {
    Group().m_bOpen = 1;
    EXPECT_TRUE(Updated(ID_TOGGLE_DOCUMENT_TREE)->isEnabled());
    EXPECT_TRUE(frame->DocumentTreeBar()->isHidden());
    EXPECT_EQ(frame->DocumentTreeBar()->windowTitle(), u"Dokument");
    // The first switch goes through the key table, the second below calls the handler directly.
    // Both must act on the same bar, so the tree ends hidden as it began.
    EXPECT_TRUE(frame->TranslateAcceleratorKey(Qt::Key_D, Qt::ControlModifier));
    EXPECT_TRUE(frame->DocumentTreeBar()->isVisible());
    EXPECT_TRUE(Updated(ID_TOGGLE_DOCUMENT_TREE)->isChecked());
    frame->OnToggleDocumentTree();
    EXPECT_FALSE(frame->DocumentTreeBar()->isVisible());
}

// "Arbeta med" as it opens with a group and the tree shown: only
// "Dokumentträd" carries a mark, the window commands are plain commands
// (build-test/tests/menu_arbeta_med.png).
TEST_F(MainFrameTest, OnlyACheckedMenuCommandShowsAMark) {
    Group().m_bOpen = 1;
    frame->OnToggleDocumentTree();
    ASSERT_TRUE(frame->DocumentTreeBar()->isVisible());
    QMenu* work = frame->MenuPopup(1);
    // The menu is really opened instead of being updated by hand, so the states and the picture
    // taken below are those a user meets.
    work->popup(frame->mapToGlobal(QPoint(40, 30)));
    QCoreApplication::processEvents();
    ASSERT_TRUE(work->isVisible());
    EXPECT_TRUE(frame->CommandAction(ID_TOGGLE_DOCUMENT_TREE)->isChecked());
    for (int id : {int(ID_COMPANY_TABLE), int(ID_GROUP_TABLE), int(ID_ANNUAL_REPORT)}) {
        // Being unchecked is not enough: a checkable action may be drawn with an empty box, so a
        // command without a mark has to be not checkable at all.
        EXPECT_FALSE(frame->CommandAction(id)->isCheckable()) << id;
    }
    EXPECT_TRUE(work->grab().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/menu_arbeta_med.png"), "PNG"));
    work->hide();
    // The tree hidden: its command has no mark and no box either.
    frame->OnToggleDocumentTree();
    EXPECT_FALSE(Updated(ID_TOGGLE_DOCUMENT_TREE)->isCheckable());
}

TEST_F(MainFrameTest, AGreyedCommandDoesNotRunFromItsKey) {
    // True means that the key belongs to the table, not that its command ran: without a group
    // Ctrl+D is swallowed and the tree stays hidden. Plain D is not in the table and gives false,
    // leaving the key for others.
    EXPECT_TRUE(frame->TranslateAcceleratorKey(Qt::Key_D, Qt::ControlModifier));
    EXPECT_TRUE(frame->DocumentTreeBar()->isHidden());
    EXPECT_FALSE(frame->TranslateAcceleratorKey(Qt::Key_D, Qt::NoModifier));
}

TEST_F(MainFrameTest, WindowCommandsFollowTheNumberOfChildren) {
    struct ChildCase {
        int children;
        bool close;
        bool arrange;
    };
    // The rows must stay in rising order, because children are added and not removed between
    // rounds: the loop below adds none, then one, then one more. One child can be closed or
    // stepped to, but arranging takes two.
    const ChildCase cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const ChildCase& c : cases) {
        SCOPED_TRACE(c.children);
        while (frame->ChildCount() < c.children) AddChild("CTestMDI");
        EXPECT_EQ(frame->ChildCount(), c.children);
        EXPECT_EQ(Updated(ID_CLOSE_WINDOW)->isEnabled(), c.close);
        EXPECT_EQ(Updated(ID_NEXT_WINDOW)->isEnabled(), c.close);
        EXPECT_EQ(Updated(ID_WINDOW_CASCADE)->isEnabled(), c.arrange);
        EXPECT_EQ(Updated(ID_WINDOW_TILE_HORZ)->isEnabled(), c.arrange);
        EXPECT_EQ(Updated(ID_WINDOW_TILE_VERT)->isEnabled(), c.arrange);
    }
    // Side by side: both children share the area's width.
    frame->SendCommand(ID_WINDOW_TILE_VERT);
    // The two children left from the last round are used here. Equal heights with different x
    // positions tell columns from rows, which would share x and differ in y.
    const QList<QMdiSubWindow*> subs = frame->MdiArea()->subWindowList();
    EXPECT_EQ(subs[0]->height(), subs[1]->height());
    EXPECT_NE(subs[0]->x(), subs[1]->x());
}

TEST_F(MainFrameTest, ClosingChildren) {
    AddChild("CTestMDI");
    FakeChildWindow* stubborn = AddChild("CStubbornMDI");
    // This child was added last and is the active one, so the closing walk meets it first. That is
    // why the count stays at 2 below: a walk that began with the willing child would leave 1.
    stubborn->mayClose = false;
    EXPECT_EQ(frame->QueryCloseChildren(), 0);
    // The active child refuses: the walk ends there.
    EXPECT_FALSE(frame->CloseAllMDIChildren());
    EXPECT_EQ(frame->ChildCount(), 2);
    EXPECT_EQ(frame->FindMDIChild("CStubbornMDI"), stubborn);
    // "Stäng" closes the active window without asking it.
    frame->SendCommand(ID_CLOSE_WINDOW);
    // mayClose is still false, so the window would refuse both the query and a close event. The
    // count falls from 2 to 1 all the same, which shows that this command bypasses both.
    EXPECT_EQ(frame->ChildCount(), 1);
    EXPECT_EQ(frame->FindMDIChild("CStubbornMDI"), nullptr);
    EXPECT_EQ(frame->QueryCloseChildren(), 1);
    EXPECT_TRUE(frame->CloseAllMDIChildren());
    EXPECT_EQ(frame->ChildCount(), 0);
    // The flag is static and so shared by all frames. It must be down again after a walk that was
    // refused and after one that finished, or later code would believe that children are still
    // being closed.
    EXPECT_FALSE(CAppMainFrame::IsClosingChildren());
}

TEST_F(MainFrameTest, StatusPromptIsTheTextBeforeTheLineBreak) {
    QAction* print = frame->CommandAction(ID_PRINT_CENTRE);
    EXPECT_EQ(print->statusTip(), u"Skriv ut");
    EXPECT_EQ(print->toolTip(), u"Utskriftscentralen (Ctrl+P)");
    // Sends the status tip as Qt does when the pointer rests on a toolbar button. The event starts
    // at the toolbar and has to travel up to the frame before the first pane shows it.
    print->showStatusText(frame->CommonToolBar());
    EXPECT_EQ(frame->StatusPane(0)->text(), u"Skriv ut");
    EXPECT_EQ(frame->StatusPane(4)->text(), u"CAP");
    EXPECT_EQ(frame->StatusPane(5)->text(), u"NUM");
    // Pane 5 is the last one, and an index past it gives null.
    EXPECT_EQ(frame->StatusPane(6), nullptr);
}

TEST_F(MainFrameTest, AnnualReportWindowSwitchesTheButtons) {
    Group().m_bOpen = 1;
    // Setting m_bOpen raises no event, so the buttons have to be brought up to date by hand.
    // Further down, adding a child is enough, because its activation makes the switch.
    frame->UpdateAnnualReportButtons();
    EXPECT_TRUE(frame->IsButtonVisible(ID_MARK_DONE));
    EXPECT_FALSE(frame->IsButtonVisible(ID_AR_BOLD));

    AddChild(kAnnualReportWindowClass, kAnnualReportWindowKind);
    EXPECT_FALSE(Updated(ID_OPEN_DOCUMENT)->isEnabled());
    EXPECT_FALSE(Updated(ID_OPEN_DOCUMENT)->isCheckable()) << "greyed, and with no mark";
    EXPECT_TRUE(Updated(ID_ANNUAL_REPORT)->isChecked());
    EXPECT_FALSE(Updated(ID_COMPANY_TABLE)->isChecked());
    EXPECT_FALSE(frame->IsButtonVisible(ID_MARK_DONE));
    for (int id : {int(ID_AR_BOLD), int(ID_AR_ITALIC), int(ID_AR_UNDERLINE), int(ID_AR_REVIEW),
                   int(ID_AR_DESCRIPTION), int(ID_AR_DONE)})
        EXPECT_TRUE(frame->IsButtonVisible(id)) << id;

    // Under the K3 rules there is no description.
    Group().m_nRegelverk = 3;
    // The rule set changes while the same window stays active, so again no activation does the
    // work. Only the description button goes; the review button checked next must remain.
    frame->UpdateAnnualReportButtons();
    EXPECT_FALSE(frame->IsButtonVisible(ID_AR_DESCRIPTION));
    EXPECT_TRUE(frame->IsButtonVisible(ID_AR_REVIEW));

    // Any other window reverses it.
    AddChild(kCompanyTableWindowClass);
    EXPECT_TRUE(frame->IsButtonVisible(ID_MARK_DONE));
    EXPECT_FALSE(frame->IsButtonVisible(ID_AR_BOLD));
    EXPECT_TRUE(Updated(ID_COMPANY_TABLE)->isChecked());
}

TEST_F(MainFrameTest, TheToolbarsTextButtonsFindTheirPictures) {
    // A text button whose picture is missing draws nothing at all, not even
    // its caption.
    int named = 0;
    for (CPButton* button : frame->findChildren<CPButton*>()) {
        // The caption of such a button can carry the name of a picture besides its text. Buttons
        // that name none are skipped, since they have nothing to load.
        const PButtonText text = ParseButtonText(FromQString(button->text()));
        if (text.bitmap.IsEmpty()) continue;
        ++named;
        EXPECT_FALSE(LoadResourceDIB(text.bitmap.c_str()).isNull()) << text.bitmap.c_str();
    }
    // Guards the loop against passing for nothing: if no button named a picture, none of the
    // checks above would have run.
    EXPECT_GE(named, 1);
}

TEST_F(MainFrameTest, AutoSaveIntervalFromTheSettings) {
    struct AutoSaveCase {
        const char* value;
        bool armed;
    };
    const AutoSaveCase cases[] = {{"0", false}, {"-1", false}, {"7", true}};
    for (const AutoSaveCase& c : cases) {
        SCOPED_TRACE(c.value);
        m_app.WriteTextSetting("AutoSave", c.value);
        frame->ArmAutoSaveTimer(true);
        EXPECT_EQ(frame->IsAutoSaveArmed(), c.armed);
        // The interval is reported as the setting gives it, even where the timer stays off: "-1"
        // leaves it unarmed and still reads -1. IsAutoSaveArmed, not the interval, tells whether
        // saving will happen.
        EXPECT_EQ(frame->AutoSaveInterval(), atoi(c.value));
    }
    EXPECT_TRUE(messages.boxes.empty());
    // A missing setting is not the same as "0": with no value stored the interval falls back to 5,
    // whereas a stored 0 is kept as 0 in the first row.
    m_app.DeleteSetting("AutoSave");
    frame->ArmAutoSaveTimer(true);
    EXPECT_EQ(frame->AutoSaveInterval(), 5);
}

TEST_F(MainFrameTest, ResizingKeepsTheCommonToolbarFullWidthAndTheSearchBoxOnItsButton) {
    // The widths go down from the fixture's 1000 to 900, up to 1400 and down to 700, so the layout
    // has to both shrink and grow from what the previous round left behind.
    for (int width : {900, 1400, 700}) {
        SCOPED_TRACE(width);
        frame->resize(width, 600);
        frame->RecalcToolBarLayout();
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->CommonToolBar()->width(), frame->width());
        QAction* button = frame->CommandAction(ID_HELP_SEARCH_BOX);
        // The search box has to be the very widget the toolbar holds for this action. A box merely
        // laid over the button could drift away from it when the bar is laid out again.
        EXPECT_EQ(frame->CommonToolBar()->widgetForAction(button), frame->HelpSearchBox());
        EXPECT_TRUE(frame->HelpSearchBox()->isVisible());
        EXPECT_FALSE(frame->IsButtonVisible(ID_CLIENT_PROGRAM));
        // The text field takes what the buttons leave.
        EXPECT_GE(frame->ToolbarText()->width(), kCommonToolbarTextWidth);
    }
}

TEST_F(MainFrameTest, ReturnOnTheCueSearchesWithTheEmptyText) {
    // One key press has two results to check: the signal, caught by this spy from before the
    // press, and the address recorded by the application object. An empty field must not stop
    // either of them.
    QSignalSpy searches(frame.get(), &CAppMainFrame::helpSearchRequested);
    EXPECT_TRUE(frame->HelpSearchBox()->text().isEmpty());
    EXPECT_EQ(frame->HelpSearchBox()->placeholderText(), u"Sök i hjälpen");
    QTest::keyClick(frame->HelpSearchBox(), Qt::Key_Return);
    ASSERT_EQ(searches.count(), 1);
    EXPECT_EQ(searches.front().front().toString(), QString());
    ASSERT_EQ(m_app.opened.size(), 1u);
    EXPECT_NE(m_app.opened.front().Find("support?filters="), -1);
}

TEST_F(MainFrameTest, TitleShowsTheGroupAndItsLock) {
    Group().m_bOpen = 1;
    Group().m_strNamn = "Koncern AB";
    Group().m_bLastBokslut = 1;
    frame->OnUpdateFrameTitle();
    EXPECT_TRUE(frame->windowTitle().startsWith(u"Pelgo Samtrak - Koncern AB"));
    EXPECT_TRUE(frame->windowTitle().endsWith(u"Låst bokslut"));
    // The name and the lock flag are left set on purpose: m_bOpen alone decides, so a closed group
    // adds neither to the title.
    Group().m_bOpen = 0;
    frame->OnUpdateFrameTitle();
    EXPECT_EQ(frame->windowTitle(), u"Pelgo Samtrak");
}

TEST_F(MainFrameTest, LogOffAsksTheChildrenBeforeTheHook) {
    int hookRuns = 0;
    frame->SetSessionEndHook([&] { ++hookRuns; });
    FakeChildWindow* child = AddChild("CTestMDI");
    child->mayClose = false;
    // A refusing child must end the log-off before the hook, so the count stays 0. Once the child
    // agrees, a second attempt starts over and runs the hook exactly once.
    EXPECT_FALSE(frame->OnQueryEndSession());
    EXPECT_EQ(hookRuns, 0);
    child->mayClose = true;
    EXPECT_TRUE(frame->OnQueryEndSession());
    EXPECT_EQ(hookRuns, 1);
}

namespace {

// A grid that records the commands it gets.
class RecordingGrid : public CPGridBase {
public:
    int GetRowCount() override { return 1; }
    int GetColumnCount() override { return 1; }
    CString GetCellText(int, int) override { return CString(); }
    bool SetCellText(int, int, const CString&) override { return true; }
    // Returning true marks the command as taken by the grid, whatever its id. The insert command
    // can therefore reach the host alone only if it is addressed there from the start.
    bool OnMenuCommand(int commandId) override {
        commands.push_back(commandId);
        return true;
    }
    std::vector<int> commands;
};

// A window holding the grid; it records what reaches it.
class GridHost : public QWidget, public CPCommandTarget, public CFrameChild {
public:
    // The grid becomes a child of the host, so Qt deletes it with the host, and the host is the
    // parent that the insert command should reach.
    GridHost() : grid(new RecordingGrid) {
        grid->setParent(this);
        grid->setGeometry(0, 0, 200, 100);
    }
    bool OnMenuCommand(int commandId) override {
        commands.push_back(commandId);
        return true;
    }
    CString GetWindowClassName() const override { return "CGridHost"; }
    RecordingGrid* grid;
    std::vector<int> commands;
};

}  // namespace

TEST_F(MainFrameTest, GridKeysPostDeleteToTheGridAndInsertToTheParent) {
    // Exactly one of Ctrl and Shift makes the command. Neither gives 0, as plain Delete shows, and
    // both together give 0 too, as Ctrl+Shift+Insert shows.
    EXPECT_EQ(GridKeyCommand(Qt::Key_Delete, Qt::ControlModifier), kGridDeleteCommand);
    EXPECT_EQ(GridKeyCommand(Qt::Key_Delete, Qt::ShiftModifier), kGridDeleteCommand);
    EXPECT_EQ(GridKeyCommand(Qt::Key_Insert, Qt::ControlModifier), kGridInsertCommand);
    EXPECT_EQ(GridKeyCommand(Qt::Key_Delete, Qt::NoModifier), 0);
    EXPECT_EQ(GridKeyCommand(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier), 0);

    auto* host = new GridHost;
    frame->AddMDIChild(host);
    frame->activateWindow();
    host->grid->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), host->grid);
    QTest::keyClick(host->grid, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(host->grid, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(host->grid->commands.empty());  // posted, not sent
    QCoreApplication::processEvents();
    // Each list must hold one entry. A delete command that also climbed to the host, or an insert
    // command that stopped at the grid, would show up as an extra or a missing id.
    EXPECT_EQ(host->grid->commands, std::vector<int>{kGridDeleteCommand});
    EXPECT_EQ(host->commands, std::vector<int>{kGridInsertCommand});
}

TEST_F(MainFrameTest, RecordMenuByWindowKind) {
    struct KindCase {
        int kind;
        std::vector<int> commands;  // 0 a separator
    };
    const KindCase cases[] = {
        {6, {ID_PRINT_CENTRE, ID_NEW_RECORD}},
        {19, {ID_PRINT_CENTRE, ID_NEW_RECORD}},
        {18, {ID_PRINT_CENTRE, ID_FIRST_DOCUMENT, ID_PREVIOUS_DOCUMENT, ID_NEXT_DOCUMENT, ID_LAST_DOCUMENT}},
        {950, {ID_PRINT_CENTRE, ID_NEW_RECORD, ID_CHANGE_RECORD, ID_DELETE_RECORD, 0, ID_FIRST_DOCUMENT,
               ID_PREVIOUS_DOCUMENT, ID_NEXT_DOCUMENT, ID_LAST_DOCUMENT}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // The caller owns the menu that is built, hence the unique_ptr. A kind without a record
        // menu, such as 1 at the end of the test, gives null instead of an empty menu.
        std::unique_ptr<QMenu> menu(frame->BuildContextMenu(c.kind));
        ASSERT_TRUE(menu);
        std::vector<int> commands;
        // Separators are turned into 0, so their place is compared along with the commands: in the
        // row for 950 the 0 must stand between deleting a record and the first document.
        for (QAction* action : menu->actions()) commands.push_back(action->isSeparator() ? 0 : MenuCommandId(action));
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(menu->actions().front()->text(), u"Skriv &ut ...\tCtrl+P");
    }
    std::unique_ptr<QMenu> change(frame->BuildContextMenu(950));
    // Index 2 is the third entry of the row for 950, after printing and the new record, and so the
    // command that changes a record.
    EXPECT_EQ(change->actions()[2]->text(), u"Ändra\tCtrl+Ä");
    EXPECT_EQ(frame->BuildContextMenu(1), nullptr);
}

namespace {

constexpr int kShortcutEditId = 1001;
// The edit gives the keys a focused control to land in, so the filter is tried at the place where
// the same keys could also be typing.
const DlgItem kShortcutDialogItems[] = {
    {kShortcutEditId, DlgItemKind::Edit, "", 7, 7, 100, 12, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 7, 25, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kShortcutDialogTemplate{4790, "Poster", 120, 45, 0, kShortcutDialogItems, 2};

// A dialog that records the commands its handler gets.
class ShortcutDialog : public CBaseDialog {
public:
    ShortcutDialog() : CBaseDialog(kShortcutDialogTemplate) {}
    bool OnCmdMsg(int id, int code) override {
        // Ids below ID_RECORD_NEW, such as the edit's own 1001, are left out, so the list holds
        // the shortcut commands and not the controls' notifications. The base class still gets
        // each command.
        if (id >= ID_RECORD_NEW) commands.push_back(id);
        return CBaseDialog::OnCmdMsg(id, code);
    }
    std::vector<int> commands;
};

}  // namespace

TEST_F(MainFrameTest, DialogShortcutsReachTheDialogAndTheCalculatorTheFrame) {
    EXPECT_EQ(VirtualKeyOfQtKey(Qt::Key_Adiaeresis), kVirtualKeyAdiaeresis);
    EXPECT_EQ(VirtualKeyOfQtKey(Qt::Key_PageUp), kVirtualKeyPrior);
    EXPECT_EQ(VirtualKeyOfQtKey(Qt::Key_Q), 0);

    int calculator = 0;
    frame->AddCommandHandler(ID_CALCULATOR, [&] { ++calculator; });
    CDialogShortcutFilter filter(frame.get());
    // Installed on the application, the filter sees a key before the focused widget does. It is a
    // local object and is taken off again as soon as the keys have been sent.
    qApp->installEventFilter(&filter);
    ShortcutDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    dialog.activateWindow();
    QWidget* edit = dialog.GetDlgItem(kShortcutEditId);
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // Of the five keys, the three with Ctrl become commands of the dialog, in this order. Plain N
    // is left to the edit, and F8 passes the dialog by and runs the frame's handler added above,
    // so the dialog records three ids and the calculator counter ends at 1.
    QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Adiaeresis, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_N);  // typing stays typing
    QTest::keyClick(edit, Qt::Key_F8);
    qApp->removeEventFilter(&filter);
    EXPECT_EQ(dialog.commands, (std::vector<int>{ID_RECORD_NEW, ID_RECORD_CHANGE, ID_RECORD_NEXT}));
    EXPECT_EQ(calculator, 1);
    dialog.DestroyWindow();
}

namespace {

// A window that takes the commands the frame routes to it.
class CommandChildWindow : public FakeChildWindow, public CFrameCommandHandler {
public:
    using FakeChildWindow::FakeChildWindow;
    bool OnFrameCommand(int id) override {
        commands.push_back(id);
        // Takes 33228 and turns down everything else. A refused ID_TABLE_TO_EXCEL therefore goes
        // on to the frame's own handling, which can come back to the window with 33228.
        return id == 33228;
    }
    std::vector<int> commands;
};

// The refresh of the annual-report data records its steps and whether the
// wait cursor was up.
class RecordingRefresh : public CArDataRefresh {
public:
    explicit RecordingRefresh(std::vector<std::string>& steps) : m_steps(steps) {}
    void ImportCompanyDetails() override { Note("import"); }
    void BuildAndStoreCompanyValues() override { Note("store"); }
    void UpdateDocument() override { Note("update"); }
    void Finish() override { Note("finish"); }

private:
    void Note(const char* step) {
        // The cursor is looked at while the step runs, so the recorded text shows which steps the
        // wait cursor covers. Of the four, only the update step should carry the mark.
        m_steps.push_back(std::string(step) + (QApplication::overrideCursor() ? " (wait)" : ""));
    }
    // A reference, because the refresh object is handed over and gone when the test looks at the
    // steps; the vector has to outlive it.
    std::vector<std::string>& m_steps;
};

// The lock dialog: ticks the closing lock on OK.
class TickingLockDialog : public CLockDialogUi {
public:
    bool ShowLockDialog(Choice& choice) override {
        ++shown;
        choice.lastBokslut = true;
        return true;
    }
    int shown = 0;
};

// The annual-report controller of the template import.
class ImportingReport : public CReportCtrl {
public:
    // Static because the factory gives each controller away and the test keeps no pointer to it.
    // The list outlives the controllers, so it has to be cleared before a test relies on it.
    static inline std::vector<std::string> calls;
    bool ImportTemplate(const CString& path) override {
        calls.push_back("ImportTemplate " + path.str());
        return true;
    }
    void GetDiff() override { calls.push_back("GetDiff"); }
    void AttachDocument() override { calls.push_back("AttachDocument"); }
};

}  // namespace

TEST_F(MainFrameTest, TheAnnualReportCommandOpensBesideAMaximisedChildThenRefreshesTheData) {
    Group().m_bOpen = 1;
    // Without the annual-report window the command is greyed.
    EXPECT_FALSE(Updated(ID_ANNUAL_REPORT)->isEnabled());

    // Gets one entry for each window made, holding whether it was asked to open maximised. Its
    // size thus tells making a window from activating one.
    std::vector<bool> created;
    std::vector<std::string> steps;
    std::vector<std::string> notes;
    AnnualReportHooksState& hooks = AnnualReportHooks();
    // The hooks are shared by the whole program and these lambdas refer to local variables, so
    // they have to be replaced before the test returns.
    hooks.createWindow = [&](bool maximised) {
        created.push_back(maximised);
        QMdiSubWindow* sub = frame->AddMDIChild(new FakeChildWindow(kAnnualReportWindowClass, kAnnualReportWindowKind));
        if (maximised) sub->showMaximized();
    };
    hooks.selectNote = [&](QWidget* window, const CString& note) {
        EXPECT_EQ(window, frame->FindMDIChild(kAnnualReportWindowClass));
        notes.push_back(note.str());
    };
    hooks.makeDataRefresh = [&] { return std::make_unique<RecordingRefresh>(steps); };
    EXPECT_TRUE(Updated(ID_ANNUAL_REPORT)->isEnabled());

    FakeChildWindow* worksheet = AddChild("CChildFrame");
    // The worksheet is maximised so that the command has a state to pass on: the window hook must
    // be called with true, and the new window must be maximised as well.
    frame->MdiArea()->activeSubWindow()->showMaximized();
    QCoreApplication::processEvents();
    frame->DocumentTreeBar()->show();

    // A worksheet that refuses to be left keeps everything as it is.
    shelltest::FakeLeaveView view;
    view.mayLeave = false;
    SetActiveDlgView(&view);
    // The command counts as handled even though the view refuses, so the result is true. That
    // nothing happened has to be read from the empty lists and from the worksheet still being
    // active.
    EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT));
    EXPECT_EQ(view.asked, 1);
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(frame->ActiveChildWindow(), worksheet);

    view.mayLeave = true;
    EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT));
    SetActiveDlgView(nullptr);
    EXPECT_EQ(created, std::vector<bool>{true});
    EXPECT_FALSE(frame->DocumentTreeBar()->isVisible());
    ASSERT_NE(frame->ActiveChildWindow(), worksheet);
    EXPECT_EQ(frame->ActiveChildWindow(), frame->FindMDIChild(kAnnualReportWindowClass));
    EXPECT_TRUE(frame->MdiArea()->activeSubWindow()->isMaximized());
    EXPECT_TRUE(frame->IsButtonVisible(ID_AR_BOLD));
    EXPECT_TRUE(Updated(ID_ANNUAL_REPORT)->isChecked());
    const std::vector<std::string> refresh = {"import", "store", "update (wait)", "finish"};
    EXPECT_EQ(steps, refresh);
    // The wait cursor must be lifted again after the update step; an override left behind would
    // stay for the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(notes.empty());

    // An open window is activated, not made again, and refreshed again.
    frame->MdiArea()->setActiveSubWindow(frame->MdiArea()->subWindowList().front());
    // The list of subwindows starts with the one created first, the worksheet. Unless it is active
    // again, the next command would not show that an open window is brought forward.
    ASSERT_EQ(frame->ActiveChildWindow(), worksheet);
    steps.clear();
    EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT));
    EXPECT_EQ(created.size(), 1u);
    EXPECT_EQ(frame->ActiveChildWindow(), frame->FindMDIChild(kAnnualReportWindowClass));
    EXPECT_EQ(steps, refresh);

    // A note is selected in it when one is named.
    EXPECT_TRUE(frame->OpenAnnualReportWindow("Not 3"));
    EXPECT_EQ(notes, std::vector<std::string>{"Not 3"});

    // Without an open group nothing opens and a stray flag is cleared.
    Group().m_bOpen = 0;
    Group().SetModified(1);
    steps.clear();
    EXPECT_FALSE(frame->OpenAnnualReportWindow(CString()));
    EXPECT_EQ(Group().IsModified(), 0);
    EXPECT_TRUE(steps.empty());
    // Puts back the empty state, since the lambdas refer to created, steps and notes, which end
    // with this test.
    AnnualReportHooks() = AnnualReportHooksState();
}

TEST_F(MainFrameTest, WithoutARegisteredRefreshTheAnnualReportDataStayAsTheyStand) {
    // Nothing to run and nothing to fail.
    RefreshAnnualReportData();
    std::vector<std::string> steps;
    // The refresh is called directly, with no window made and no frame command sent, and has to
    // run the same four steps in the same order as the command does.
    AnnualReportHooks().makeDataRefresh = [&] { return std::make_unique<RecordingRefresh>(steps); };
    RefreshAnnualReportData();
    AnnualReportHooks() = AnnualReportHooksState();
    EXPECT_EQ(steps, (std::vector<std::string>{"import", "store", "update (wait)", "finish"}));
}

TEST_F(MainFrameTest, TheLockCommandRunsTheLockDialogAndRefreshesTheTitle) {
    Group().m_bOpen = 1;
    Group().m_strNamn = "Koncern AB";
    // The command has no menu item: its state is asked as the key asks it.
    const auto enabled = [this] {
        // A new action starts out enabled, so a false result must come from the update rules.
        // Making one for each question also keeps an earlier answer from lingering.
        QAction probe;
        CActionCmdUI ui(ID_LOCK_GROUP, &probe);
        frame->UpdateCommandUI(ui, true);
        return probe.isEnabled();
    };
    EXPECT_FALSE(enabled());
    TickingLockDialog lock;
    // The registered dialog is global, so the previous one is kept and put back once the commands
    // have run. Registering a dialog is what enables the command, as the checks on either side
    // show.
    CLockDialogUi* previous = SetLockDialogUi(&lock);
    EXPECT_TRUE(enabled());

    shelltest::FakeLeaveView view;
    view.mayLeave = false;
    SetActiveDlgView(&view);
    // Again true with nothing done: the view that refuses to be left is asked first, and the
    // dialog is not shown. The second attempt shows it once.
    EXPECT_TRUE(frame->SendCommand(ID_LOCK_GROUP));
    EXPECT_EQ(lock.shown, 0);
    view.mayLeave = true;
    EXPECT_TRUE(frame->SendCommand(ID_LOCK_GROUP));
    SetActiveDlgView(nullptr);
    SetLockDialogUi(previous);
    EXPECT_EQ(lock.shown, 1);
    // The dialog only filled in the choice. That the group now holds 1, and that the title ends
    // with the lock text, shows that the command carried the choice over and refreshed the title
    // itself.
    EXPECT_EQ(Group().m_bLastBokslut.GetInt(), 1);
    EXPECT_TRUE(frame->windowTitle().endsWith(u"Koncern AB Låst bokslut")) << frame->windowTitle().toStdString();
}

TEST_F(MainFrameTest, TheExcelCommandReachesOnlyATableWindow) {
    struct ExcelCase {
        const char* windowClass;
        bool table;
    } cases[] = {{kCompanyTableWindowClass, true}, {kGroupTableWindowClass, true}, {"CChildFrame", false},
                 {kAnnualReportWindowClass, false}};
    for (const ExcelCase& c : cases) {
        SCOPED_TRACE(c.windowClass);
        auto* window = new CommandChildWindow(c.windowClass, -1);
        frame->AddMDIChild(window);
        QCoreApplication::processEvents();
        EXPECT_EQ(Updated(ID_TABLE_TO_EXCEL)->isEnabled(), c.table);
        (void)frame->SendCommand(ID_TABLE_TO_EXCEL);
        // The window is offered the command first and turns it down. For a table window the frame
        // then sends it 33228, so two ids are recorded; for other windows the list ends after the
        // first.
        const std::vector<int> reached =
            c.table ? std::vector<int>{ID_TABLE_TO_EXCEL, 33228} : std::vector<int>{ID_TABLE_TO_EXCEL};
        EXPECT_EQ(window->commands, reached);
        // Deleting the subwindow takes the child with it and asks no questions, so the next round
        // starts with its own window alone.
        delete frame->MdiArea()->activeSubWindow();
    }
}

TEST_F(MainFrameTest, TheWorkflowHelpOpensItsTopic) {
    EXPECT_TRUE(Updated(ID_WORKFLOW_HELP)->isEnabled());
    EXPECT_TRUE(frame->SendCommand(ID_WORKFLOW_HELP));
    ASSERT_EQ(m_app.opened.size(), 1u);
    // The expected ending is 12 characters long, so Right(12) compares the topic alone and leaves
    // the rest of the address open.
    EXPECT_TRUE(m_app.opened.front().Right(12) == "#cshid=98580") << m_app.opened.front().str();
}

TEST_F(MainFrameTest, TheTemplateImportAsksOnlyWhenAnAnnualReportFileExists) {
    TempFolder folder;
    ShellServices().groupFolder = folder.Cp1252();
    ASSERT_TRUE(Group().Lock());  // the group's files are reached where the lock holds
    Group().m_bOpen = 1;
    m_app.m_khData.m_bReadWrite = 1;
    // Without the annual-report controller the command is greyed.
    EXPECT_FALSE(Updated(ID_IMPORT_AR_TEMPLATE)->isEnabled());
    const CReportCtrlFactory previous = SetReportCtrlFactory([] { return std::make_unique<ImportingReport>(); });
    // Drops the controller the group may already hold, so that the next one comes from the factory
    // just set. The same call is made after the old factory is put back, so that no
    // ImportingReport lingers in the group.
    Group().ResetReportCtrl();
    ImportingReport::calls.clear();
    EXPECT_TRUE(Updated(ID_IMPORT_AR_TEMPLATE)->isEnabled());
    folder.Write("Annan.usr", "mall");
    const std::string chosen = folder.Native("Annan.usr");

    // Without "ArDok.bin" the file dialog comes at once; the open
    // annual-report window was closed first.
    AddChild(kAnnualReportWindowClass, kAnnualReportWindowKind);
    QString title;
    // The watch has to be set up before the command is sent, because the modal dialog keeps
    // SendCommand from returning until something closes it. It is reset afterwards so that it does
    // not answer the next dialog.
    auto cancel = WatchModal<QFileDialog>([&](QFileDialog& picker) {
        title = picker.windowTitle();
        picker.reject();
    });
    EXPECT_TRUE(frame->SendCommand(ID_IMPORT_AR_TEMPLATE));
    cancel.reset();
    EXPECT_EQ(title, u"Import av årsredovisningsmall");
    EXPECT_EQ(frame->FindMDIChild(kAnnualReportWindowClass), nullptr);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(ImportingReport::calls.empty());

    // With it the question comes first; "Avbryt" (the default) ends it.
    folder.Write("bin/ArDok.bin", "dokument");
    bool pickerShown = false;
    auto watch = WatchModal<QFileDialog>([&](QFileDialog& picker) {
        pickerShown = true;
        picker.reject();
    });
    // Answer 2 is the second caption, "Avbryt", which is also the default button and the result of
    // Escape. The picker must then not appear at all, which pickerShown records.
    messages.QueueAnswer(2);
    EXPECT_TRUE(frame->SendCommand(ID_IMPORT_AR_TEMPLATE));
    watch.reset();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Varning: Alla nuvarande årsredovisningshandlingar kommer att ersättas. Fortsätta?");
    EXPECT_EQ(messages.boxes[0].captions, "OK;Avbryt");
    EXPECT_EQ(messages.boxes[0].defaultButton, 2);
    EXPECT_EQ(messages.boxes[0].escapeResult, 2);
    EXPECT_FALSE(pickerShown);

    // OK and a file: imported, refreshed, told.
    messages.boxes.clear();
    messages.QueueAnswer(1);
    auto pick = WatchModal<QFileDialog>([&](QFileDialog& picker) {
        picker.selectFile(QString::fromStdString(chosen));
        // QFileDialog declares accept as protected while QDialog has it public. Calling through
        // the base reference compiles and, the function being virtual, still runs the file
        // dialog's own version.
        static_cast<QDialog&>(picker).accept();
    });
    EXPECT_TRUE(frame->SendCommand(ID_IMPORT_AR_TEMPLATE));
    pick.reset();
    SetReportCtrlFactory(previous);
    Group().ResetReportCtrl();
    // The order matters as much as the calls: the template is imported from the chosen path before
    // the differences are fetched, and the document is attached last.
    EXPECT_EQ(ImportingReport::calls,
              (std::vector<std::string>{"ImportTemplate " + chosen, "GetDiff", "AttachDocument"}));
    // The first box is the question answered with OK, the second the message that the import is
    // done.
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[1].text, "Import av datafil är klar.");
}

namespace {

// A command handler that hands every command it is offered back to the
// frame, as a window does that sends a context menu's entry on to it. After
// a few offers it stops handing back, so that a frame that offered the
// command to it again and again fails the test rather than the stack.
class HandingBack : public CFrameCommandHandler {
public:
    explicit HandingBack(CMainFrame& frame) : m_frame(frame) {}
    bool OnFrameCommand(int id) override {
        ++offers;
        // Up to the third offer the answer is whatever the frame makes of the command sent back to
        // it. The fourth is claimed without sending, which ends a runaway exchange; the test then
        // fails on the count of offers, where 1 is expected.
        return offers > 3 || m_frame.SendCommand(id);
    }
    int offers = 0;

private:
    CMainFrame& m_frame;
};

class HandingBackChildWindow : public FakeChildWindow, public HandingBack {
public:
    explicit HandingBackChildWindow(CMainFrame& frame) : FakeChildWindow("CKTabMDI", -1), HandingBack(frame) {}
};

}  // namespace

// A command the active child's window or the active worksheet hands back to
// the frame goes on to the frame's own handler, once; the next command is
// offered to them again.
TEST_F(MainFrameTest, ACommandHandedBackGoesOnToTheFramesHandlerOnce) {
    constexpr int kCommand = ID_WORKFLOW_HELP;
    int ran = 0;
    frame->AddCommandHandler(kCommand, [&ran] { ++ran; });
    struct Way {
        const char* name;
        bool worksheet;
    };
    for (const Way way : {Way{"the active child's window", false}, Way{"the active worksheet", true}}) {
        SCOPED_TRACE(way.name);
        ran = 0;
        // Made in each round but registered only in the worksheet round. In the other round it
        // stays out of play, and handing points to the child window instead, so the checks below
        // serve both ways.
        HandingBack worksheet(*frame);
        HandingBack* handing = &worksheet;
        if (way.worksheet) {
            frame->SetWorksheetHandler(&worksheet);
        } else {
            auto* child = new HandingBackChildWindow(*frame);
            frame->AddMDIChild(child);
            QCoreApplication::processEvents();
            handing = child;
        }
        EXPECT_TRUE(frame->SendCommand(kCommand));
        // One command makes one offer: the handler sends it back, the nested call passes the
        // handler by, and the frame's own handler raises ran to 1. The second command must raise
        // both to 2, which shows that the handler is passed by for the nested call alone.
        EXPECT_EQ(handing->offers, 1);
        EXPECT_EQ(ran, 1);
        EXPECT_TRUE(frame->SendCommand(kCommand));
        EXPECT_EQ(handing->offers, 2);
        EXPECT_EQ(ran, 2);
        // The handler is a local of this round, so the frame must let go of it before the round
        // ends.
        frame->SetWorksheetHandler(nullptr);
        ASSERT_TRUE(frame->CloseAllMDIChildren());
        QCoreApplication::processEvents();
    }
}
