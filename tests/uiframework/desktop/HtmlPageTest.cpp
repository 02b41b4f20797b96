// HTML pages in dialogs: command links ("URN:") run the dialog's table,
// other links open on the desktop unless new windows are blocked, and a
// dialog with a page (tests/html_dialog.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QTextBrowser>
#include <iterator>
#include <vector>

#include "TempFolder.h"
#include "foundation/ShellFakes.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/SettingsAppSupport.h"
#include "uiframework/checks/DlgCheckRange.h"
#include "uiframework/desktop/HtmlView.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

// The main window: records the menu commands it is sent.
class UrnMainWindow : public QWidget, public CPCommandTarget {
public:
    // Claims each command and keeps its id, so a test can compare what arrived and in which order.
    bool OnMenuCommand(int commandId) override {
        commands.push_back(commandId);
        return true;
    }
    std::vector<int> commands;
};

// Each row holds the link name, the menu command for the main window, the id for OnUrnCommand and
// two values passed along with that id. A -1 switches off that half: OPEN sends 32771 to the main
// window and 7 with 11 and 22 to the dialog, HELP reaches only the dialog, MENU only the main
// window, and NOTHING neither. The row with the null name ends the table.
const UrnCommand kUrnTable[] = {
    {"OPEN", 32771, 7, 11, 22},
    {"HELP", -1, 3, 0, 0},
    {"MENU", 32772, -1, 0, 0},
    {"NOTHING", -1, -1, 0, 0},
    {nullptr, 0, 0, 0, 0},
};

enum HtmlDialogId : int { IDC_HTML_INTRO = 4401 };

// The page spans 19 to 139 from the top, which leaves a gap of 6 above the buttons at 145. Avbryt
// ends at 253, flush with the page's right edge (7 + 246).
const DlgItem kHtmlItems[] = {
    {IDC_HTML_INTRO, DlgItemKind::Static, "Nyheter i programmet:", 7, 7, 200, 9, 0},
    {IDC_WEB_BROWSER, DlgItemKind::Static, "", 7, 19, 246, 120, 0},
    {IDOK, DlgItemKind::DefPushButton, "OK", 148, 145, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 203, 145, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kHtmlTemplate{4400, "Kvistel", 260, 166, 0, kHtmlItems, static_cast<int>(std::size(kHtmlItems))};

// A dialog with a page and the command table; records its URN commands.
class HtmlDialog : public CPDialog {
public:
    HtmlDialog() : CPDialog(kHtmlTemplate) { SetUrnCommandTable(kUrnTable); }
    void OnUrnCommand(const CDlgCheckRange& parameter) override {
        kinds.push_back(parameter.id);
        values.emplace_back(parameter.value1, parameter.value2);
        // An empty argument is stored as -1 so that it differs from a real 0: "Help" gives -1,
        // while "HELP$abc" gives 0.
        arguments.push_back(parameter.first.IsEmpty() ? -1 : static_cast<int>(parameter.first));
    }
    std::vector<int> kinds;
    std::vector<std::pair<int, int>> values;
    std::vector<int> arguments;
};

class HtmlPageTest : public ::testing::Test {
protected:
    // Puts the recording window in as the application's main window, since menu commands from
    // links are sent there. If attaching the view fails, the test body is skipped but TearDown
    // still runs.
    void SetUp() override {
        previousMain = CPApp::GetApp()->GetMainWnd();
        CPApp::GetApp()->SetMainWnd(&mainWindow);
        dialog.Create();
        view = new CPHtmlView;
        ASSERT_TRUE(AttachWebBrowserCtrl(&dialog, view));
    }
    // The application must not keep a pointer to mainWindow, which dies with the fixture.
    void TearDown() override {
        dialog.DestroyWindow();
        CPApp::GetApp()->SetMainWnd(previousMain);
    }

    TempFolder temp;
    // Built from temp, so it must be declared after it.
    SettingsAppSupport support{temp};
    RecordingShellRunner runner;
    UrnMainWindow mainWindow;
    QWidget* previousMain = nullptr;
    HtmlDialog dialog;
    CPHtmlView* view = nullptr;
};

TEST_F(HtmlPageTest, CommandLinksRunTheirRecordWhateverTheLetterCase) {
    ASSERT_EQ(WriteHtmlPage(view, "<p><a href=\"urn:open$12\">Öppna</a></p>"), 0);
    EXPECT_TRUE(view->IsProgramPage());
    // The part before the $ picks the row, here OPEN despite the small letters, and 12 becomes the
    // argument.
    view->FollowLink("urn:open$12");
    // Both go through the event queue.
    EXPECT_TRUE(dialog.kinds.empty());
    EXPECT_TRUE(mainWindow.commands.empty());
    QApplication::processEvents();
    EXPECT_EQ(dialog.kinds, std::vector<int>{7});
    EXPECT_EQ(dialog.values, (std::vector<std::pair<int, int>>{{11, 22}}));
    EXPECT_EQ(dialog.arguments, std::vector<int>{12});
    EXPECT_EQ(mainWindow.commands, std::vector<int>{32771});
    EXPECT_TRUE(runner.calls.empty());

    struct UrnCase {
        const char* name;
        const char* text;
        bool handled;
        int argument;  // -1: none
    };
    const UrnCase cases[] = {
        {"no argument", "Help", true, -1},
        {"leading digits of the argument", "help$42abc", true, 42},
        {"an argument without digits", "HELP$abc", true, 0},
        {"a menu command only", "menu", true, -1},
        {"a record with neither", "Nothing$5", false, -1},
        {"a name not in the table", "Saknas$1", false, -1},
    };
    for (const UrnCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.arguments.clear();
        // The result tells at once whether a row had anything to run; the calls themselves come
        // with the next processEvents.
        EXPECT_EQ(dialog.RunUrnCommand(c.text), c.handled);
        QApplication::processEvents();
        // MENU counts as handled but has no id for the dialog, so OnUrnCommand is not called and
        // no argument is recorded.
        if (c.handled && CString(c.text).Left(4).CompareNoCase("menu") != 0) {
            EXPECT_EQ(dialog.arguments, std::vector<int>{c.argument});
        } else {
            EXPECT_TRUE(dialog.arguments.empty());
        }
    }
}

TEST_F(HtmlPageTest, ACommandLinkNeverNavigatesAndNeedsAPageOfTheProgram) {
    bool cancel = false;
    // Navigation is cancelled even though this row has nothing to run.
    dialog.OnBeforeNavigate("URN:Nothing", cancel);
    EXPECT_TRUE(cancel);
    QApplication::processEvents();
    EXPECT_TRUE(mainWindow.commands.empty());
    // A view whose page the program did not set runs no command.
    CPHtmlView stray(&dialog);
    EXPECT_FALSE(stray.IsProgramPage());
    // The link names a valid row, so only the missing program page can keep it from running.
    stray.FollowLink("URN:OPEN$1");
    QApplication::processEvents();
    EXPECT_TRUE(dialog.kinds.empty());
}

TEST_F(HtmlPageTest, OtherLinksOpenOnTheDesktopUnlessNewWindowsAreBlocked) {
    WriteHtmlPage(view, "<a href=\"https://www.example.se/nyheter\">Nyheter</a>");
    view->FollowLink("https://www.example.se/nyheter");
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].argv, (std::vector<std::string>{"xdg-open", "https://www.example.se/nyheter"}));
    // A command line is no link target.
    view->FollowLink("sh -c rm");
    EXPECT_EQ(runner.calls.size(), 1u);
    // The same view obeys the setting at its next link, so the count stays at 1.
    ASSERT_TRUE(support.Set("BlockNewIEWindow", "1"));
    view->FollowLink("https://www.example.se/nyheter");
    EXPECT_EQ(runner.calls.size(), 1u);
    bool cancel = false;
    dialog.BlockNewWindow(cancel);
    EXPECT_TRUE(cancel);
}

TEST_F(HtmlPageTest, TheDialogShowsItsPage) {
    ASSERT_EQ(WriteHtmlPage(view,
                            "<html><body style=\"font-family: sans-serif\">"
                            "<h3>Välkommen till Samtrak 2014</h3>"
                            "<p>Nyheter i årets version:</p><ul>"
                            "<li>Förvärvsanalys med fler rader</li>"
                            "<li>Export av koncernbidrag till Excel</li></ul>"
                            "<p><a href=\"URN:OPEN$1\">Öppna senaste koncernen</a> · "
                            "<a href=\"https://www.example.se\">Läs mer på webben</a></p>"
                            "</body></html>"),
              0);
    // The plain text has no tags, and the expected word is given in UTF-16, so a match also shows
    // that the Swedish letters survived.
    EXPECT_TRUE(view->toPlainText().contains(QString::fromUtf16(u"Förvärvsanalys")));
    EXPECT_TRUE(IsBrowserServerWindow(view));
    // In a Qt scroll area the mouse events arrive at the viewport, so it has to be recognised as
    // well as the view.
    EXPECT_TRUE(IsBrowserServerWindow(view->viewport()));
    EXPECT_FALSE(IsBrowserServerWindow(&dialog));
    EXPECT_FALSE(dialog.IsHtmlContextMenuAllowed());
    EXPECT_EQ(WriteHtmlPage(nullptr, "x"), kHtmlWriteFailed);
    ShowActive(dialog);
    const QImage shot = dialog.grab().toImage();
    ASSERT_TRUE(shot.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/html_dialog.png"), "PNG"));
}

// A window that records the context-menu requests it gets.
class MenuRequestWindow : public QWidget {
public:
    int requests = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        ++requests;
        // Accepting the event keeps Qt from passing it on to a parent widget.
        event->accept();
    }
};

TEST(HtmlPageMenu, ARightClickOnThePageGoesToTheDialogsParent) {
    // Declared before the dialog so that it is destroyed after it; a Qt parent deletes the
    // children it still has, and this child lives on the stack.
    MenuRequestWindow owner;
    HtmlDialog dialog;
    // Qt's setParent without flags would turn the dialog into a plain child widget; passing its
    // own flags keeps it a window.
    dialog.setParent(&owner, dialog.windowFlags());
    dialog.Create();
    auto* view = new CPHtmlView;
    ASSERT_TRUE(AttachWebBrowserCtrl(&dialog, view));
    // A view can be attached once.
    EXPECT_FALSE(AttachWebBrowserCtrl(&dialog, view));
    WriteHtmlPage(view, "<p>Text</p>");
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), view->viewport()->mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers directly, so the count can be checked without running the event loop.
    QApplication::sendEvent(view->viewport(), &click);
    EXPECT_EQ(owner.requests, 1);
    dialog.DestroyWindow();
}

}  // namespace
