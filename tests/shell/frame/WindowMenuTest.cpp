// The list of open windows at the end of the "Fönster" menu: its entries
// as rules, then the real menu opened and chosen from with the mouse.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "Watchdog.h"
#include "model/data/SamtrakData.h"
#include "shell/ShellTestSupport.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/WindowMenu.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/QtText.h"

namespace {

// Checks which entries the window list of the menu holds and that choosing one activates its
// window. The rule test feeds titles and an active index to WindowMenuEntries and compares the
// result as one line of text. The frame tests build a real main frame, add MDI windows, open the
// menu with a mouse click and read its actions back. The list depends on which windows are open
// and which is active at the moment of opening, so the tests open the menu again after each change
// and let pending events run first.
std::vector<CString> WindowTitles(int count) {
    std::vector<CString> titles;
    for (int i = 0; i < count; ++i) titles.push_back(FormatString("Fönster %d", i + 1));
    return titles;
}

// The entries as one text: "window:text" with a '*' after a checked one.
std::string EntriesText(const std::vector<WindowMenuEntry>& entries) {
    std::string text;
    for (const WindowMenuEntry& e : entries) {
        if (!text.empty()) text += " | ";
        // The number is the window's index in the titles, counted from 0, while the digit in the
        // text counts from 1: the second of three, when active, reads "1:&2 Fönster 2*". The entry
        // for more windows has no window of its own and shows -1.
        text += std::to_string(e.window) + ":" + e.text.str() + (e.checked ? "*" : "");
    }
    return text;
}

// Gives each test a shown main frame without windows, which the test then fills through AddWindow.
class WindowMenuFrameTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartApp("");
        group = std::make_unique<CSamtrakData>();
        frame = std::make_unique<CMainFrame>(*app);
        ASSERT_TRUE(frame->Create());
        frame->resize(1000, 700);
        // The frame has to be shown, since the tests click in its menu bar and check what is
        // visible.
        frame->show();
        frame->activateWindow();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The frame goes first, the reverse of the order in SetUp: it was built on the app that
        // the base class provides, so it must be gone before the base is torn down.
        frame.reset();
        group.reset();
        ShellTest::TearDown();
    }
    QMdiSubWindow* AddWindow(const QString& title) {
        auto* widget = new QWidget;
        // The title is set on the inner widget; the MDI window that addSubWindow wraps around it
        // takes its own title from there. The MDI area owns both, so the test never deletes them.
        widget->setWindowTitle(title);
        QMdiSubWindow* window = frame->MdiArea()->addSubWindow(widget);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }
    // Opens "Fönster" with a click on its title in the menu bar.
    QMenu* OpenWindowMenu() {
        QMenu* menu = frame->MenuPopup(kWindowMenuPosition);
        QMenuBar* bar = frame->menuBar();
        QAction* title = menu->menuAction();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        // Waits up to ten times 10 ms for the popup. The menu is returned even if it has not
        // appeared, so a caller that depends on it checks isVisible().
        for (int i = 0; i < 10 && !menu->isVisible(); ++i) QTest::qWait(10);
        return menu;
    }
    // The texts of the menu's entries after its last fixed command.
    static std::vector<QString> ListedTexts(QMenu* menu) {
        std::vector<QString> texts;
        bool after = false;
        for (QAction* action : menu->actions()) {
            if (action == menu->actions().front()) continue;
            // This command marks the end of the fixed part and is not listed itself. If it gets
            // another text the result stays empty, and a fixed command placed after it would count
            // as a window.
            if (action->text().startsWith(u"Över/&under")) {
                after = true;
                continue;
            }
            if (after && !action->isSeparator()) texts.push_back(action->isChecked() ? action->text() + u'*' : action->text());
        }
        return texts;
    }
    // The text must match in full, with the "&1 " in front but without the '*', which only
    // ListedTexts adds. Gives null when there is no such entry.
    static QAction* FindEntry(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions())
            if (action->text() == text) return action;
        return nullptr;
    }

    std::unique_ptr<CSamtrakData> group;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace

TEST(WindowMenuEntriesTest, NumberedInOpeningOrderTheActiveOneCheckedAndInTheList) {
    struct EntriesCase {
        const char* name;
        std::vector<CString> titles;
        int active;
        std::string expected;
    };
    // At most nine windows are numbered. With ten and index 9 active, that window takes the ninth
    // place as "9:&9 Fönster 10*" and the window at index 8 drops out, so the active window is
    // always listed. An ampersand in a title is doubled, as a single one would mark a shortcut
    // letter.
    const EntriesCase cases[] = {
        {"no window", {}, -1, ""},
        {"three", WindowTitles(3), 1, "0:&1 Fönster 1 | 1:&2 Fönster 2* | 2:&3 Fönster 3"},
        {"none active", WindowTitles(2), -1, "0:&1 Fönster 1 | 1:&2 Fönster 2"},
        {"an ampersand of the title shows", {"Bygg & Betong AB"}, 0, "0:&1 Bygg && Betong AB*"},
        {"nine: all numbered, no more",
         WindowTitles(9),
         8,
         "0:&1 Fönster 1 | 1:&2 Fönster 2 | 2:&3 Fönster 3 | 3:&4 Fönster 4 | 4:&5 Fönster 5 | 5:&6 Fönster 6 | "
         "6:&7 Fönster 7 | 7:&8 Fönster 8 | 8:&9 Fönster 9*"},
        {"ten, the active among the first nine",
         WindowTitles(10),
         2,
         "0:&1 Fönster 1 | 1:&2 Fönster 2 | 2:&3 Fönster 3* | 3:&4 Fönster 4 | 4:&5 Fönster 5 | 5:&6 Fönster 6 | "
         "6:&7 Fönster 7 | 7:&8 Fönster 8 | 8:&9 Fönster 9 | -1:&Fler fönster ..."},
        {"ten, the tenth active takes the ninth place",
         WindowTitles(10),
         9,
         "0:&1 Fönster 1 | 1:&2 Fönster 2 | 2:&3 Fönster 3 | 3:&4 Fönster 4 | 4:&5 Fönster 5 | 5:&6 Fönster 6 | "
         "6:&7 Fönster 7 | 7:&8 Fönster 8 | 9:&9 Fönster 10* | -1:&Fler fönster ..."},
    };
    for (const EntriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EntriesText(WindowMenuEntries(c.titles, c.active)), c.expected);
    }
}

// "Fönster" lists the open windows, the active one checked; a click on
// another entry makes it the active one, and the list follows.
TEST_F(WindowMenuFrameTest, TheWindowMenuListsTheOpenWindowsAndAClickActivatesOne) {
    QMdiSubWindow* company = AddWindow(QStringLiteral("Företagstablå"));
    QMdiSubWindow* groupTable = AddWindow(QStringLiteral("Samtraktablå"));
    AddWindow(QStringLiteral("Förhandsgranskning"));
    // Activates the middle window, so that neither the first nor the last one opened would pass as
    // the active one by chance.
    frame->MdiArea()->setActiveSubWindow(groupTable);
    QCoreApplication::processEvents();

    QMenu* menu = OpenWindowMenu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(ListedTexts(menu), (std::vector<QString>{u"&1 Företagstablå"_qs, u"&2 Samtraktablå*"_qs,
                                                        u"&3 Förhandsgranskning"_qs}));
    (void)menu->grab().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/menu_fonster.png"), "PNG");
    QAction* first = FindEntry(menu, QStringLiteral("&1 Företagstablå"));
    ASSERT_NE(first, nullptr);
    // actionGeometry is in the menu's own coordinates, so the click goes to the menu and not to
    // the frame.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(first).center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), company);

    // Opened again the list shows the new state, once.
    menu = OpenWindowMenu();
    EXPECT_EQ(ListedTexts(menu), (std::vector<QString>{u"&1 Företagstablå*"_qs, u"&2 Samtraktablå"_qs,
                                                        u"&3 Förhandsgranskning"_qs}));
    menu->hide();

    // A window closed leaves the list; none left, no list and no separator.
    for (QMdiSubWindow* window : frame->MdiArea()->subWindowList()) window->close();
    QCoreApplication::processEvents();
    menu = OpenWindowMenu();
    EXPECT_TRUE(ListedTexts(menu).empty());
    EXPECT_FALSE(menu->actions().back()->isSeparator());
    menu->hide();
}

// Past nine windows "Fler fönster ..." offers all of them: the chosen one
// becomes active, a minimised one shown again.
TEST_F(WindowMenuFrameTest, MoreThanNineWindowsAreChosenFromTheList) {
    std::vector<QMdiSubWindow*> windows;
    for (int i = 0; i < 11; ++i) windows.push_back(AddWindow(QStringLiteral("Fönster %1").arg(i + 1)));
    // The last window is minimised and the first made active, so choosing the last one from the
    // dialog has to both restore and activate it.
    windows[10]->showMinimized();
    frame->MdiArea()->setActiveSubWindow(windows[0]);
    QCoreApplication::processEvents();

    QMenu* menu = OpenWindowMenu();
    const std::vector<QString> listed = ListedTexts(menu);
    // Eleven windows give nine numbered entries and the one that opens the dialog, ten in all.
    ASSERT_EQ(listed.size(), 10u);
    EXPECT_EQ(listed.front(), u"&1 Fönster 1*"_qs);
    EXPECT_EQ(listed.back(), u"&Fler fönster ..."_qs);
    QAction* more = FindEntry(menu, QStringLiteral("&Fler fönster ..."));
    ASSERT_NE(more, nullptr);
    // Filled in while the dialog is open and checked after it has closed.
    QString caption;
    int rows = 0;
    // The watch has to be in place before the click further down, which opens the dialog.
    const auto watch = WatchModal<CPDialog>([&](CPDialog& dialog) {
        caption = dialog.windowTitle();
        auto* list = dialog.findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        rows = list->count();
        EXPECT_EQ(list->currentRow(), 0) << "the active window chosen first";
        QListWidgetItem* last = list->item(list->count() - 1);
        // The last row may lie outside the visible part. It is scrolled into view before its
        // rectangle is read, and that rectangle is in viewport coordinates, so the click goes to
        // the viewport.
        list->scrollToItem(last);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(last).center());
        QWidget* ok = dialog.GetDlgItem(IDOK);
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    {
        // The block limits the watchdog's life, and so its five seconds, to the click and the
        // dialog it opens.
        const Watchdog watchdog("Välj fönster", std::chrono::seconds(5));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(more).center());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(caption, u"Välj fönster"_qs);
    EXPECT_EQ(rows, 11);
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), windows[10]);
    EXPECT_FALSE(windows[10]->isMinimized());
}
