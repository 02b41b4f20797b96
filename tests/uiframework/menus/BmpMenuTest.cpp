// The bitmap menu: item texts and mnemonic answers without a window, the
// column look and the mnemonic keys offscreen, and a picture of an open
// menu (tests/bitmap_menu.png).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "uiframework/menus/BmpMenu.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

// Tests the bitmap menu in two layers: first the splitting of item texts and the answer to a typed
// letter, on plain values, then a real popup menu that is drawn and sent keys. The window tests
// share a struct that selects the column look, fills a menu and can open it repeatedly. Drawing is
// judged by sampling pixels from a grabbed image, and keys by which action the menu reports as
// triggered.
TEST(BmpMenuRules, AnItemTextSplitsIntoCaptionAcceleratorAndBitmap) {
    struct BmpTextCase {
        const char* name;
        const char* text;
        const char* caption;
        const char* accelerator;
        const char* bitmap;
    };
    // The first bar ends the menu text and everything after it is the bitmap name; a tab before it
    // separates caption and accelerator. A missing part comes out empty, and the caption keeps its
    // ampersand.
    const BmpTextCase cases[] = {
        {"all three", "&Öppna...\tCtrl+O|btn_open", "&Öppna...", "Ctrl+O", "btn_open"},
        {"no bitmap", "&Spara\tCtrl+S", "&Spara", "Ctrl+S", ""},
        {"no accelerator", "S&kriv ut|skrivare", "S&kriv ut", "", "skrivare"},
        {"caption only", "&Stäng", "&Stäng", "", ""},
        {"the first bar splits", "A|b|c", "A", "", "b|c"},
    };
    for (const BmpTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BmpMenuText parts = ParseBmpMenuText(c.text);
        EXPECT_EQ(parts.caption, c.caption);
        EXPECT_EQ(parts.accelerator, c.accelerator);
        EXPECT_EQ(parts.bitmap, c.bitmap);
    }
    EXPECT_EQ(MenuMnemonic("S&kriv ut"), 'k');
    // A doubled ampersand stands for the character itself, so there is no mnemonic.
    EXPECT_EQ(MenuMnemonic("Kund && leverantör"), '\0');
    // The answer is a single byte, 0xC4, which is Ä in Latin-1.
    EXPECT_EQ(MenuMnemonic("&Ärenden"), static_cast<char>(0xC4));
}

TEST(BmpMenuRules, ATypedLetterFindsItsItemInEitherCase) {
    // Each entry holds the mnemonic and whether the item opens a submenu. The tests refer to the
    // entries by index, so the separator takes up a place too.
    const std::vector<MenuCharItem> items = {
        {'S', false},  // 0 &Spara
        {'k', false},  // 1 S&kriv ut
        {0, false},    // 2 separator
        {'S', false},  // 3 &Stäng
        {'V', true},   // 4 &Visa (submenu)
        {static_cast<char>(0xE4), false},  // 5 &ändra
    };
    struct MenuCharCase {
        const char* name;
        int highlighted;
        char typed;
        MenuCharKind kind;
        int index;
    };
    // A letter that fits one plain item answers kClose; a submenu, or a letter shared by several
    // items, answers kExecute. With "s" on items 0 and 3, a highlight on 1 gives 3, and a
    // highlight on 3 wraps to 0.
    const MenuCharCase cases[] = {
        {"no item has the letter", -1, 'x', MenuCharKind::kNone, -1},
        {"one item, lower case typed", -1, 'K', MenuCharKind::kClose, 1},
        {"one item, upper case typed", -1, 'k', MenuCharKind::kClose, 1},
        {"a Swedish letter in the other case", -1, static_cast<char>(0xC4), MenuCharKind::kClose, 5},
        {"a submenu opens", 0, 'v', MenuCharKind::kExecute, 4},
        {"two items, nothing highlighted: the first", -1, 's', MenuCharKind::kExecute, 0},
        {"two items: the first after the highlighted one", 1, 's', MenuCharKind::kExecute, 3},
        {"two items, the last highlighted: back to the first", 3, 'S', MenuCharKind::kExecute, 0},
    };
    for (const MenuCharCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuCharAnswer answer = ResolveMenuChar(items, c.highlighted, c.typed);
        EXPECT_EQ(answer.kind, c.kind);
        EXPECT_EQ(answer.index, c.index);
    }
}

// The main window's file menu in the column look.
struct FileMenu {
    // The key test depends on these mnemonics: only exit has "a", save and last share "s", and the
    // greyed print shares "k" with kronor. Changing a caption can change which item a key runs.
    FileMenu() {
        CPBmpMenu::SetLook(BmpMenuLook::kColumn);
        open = menu.AddItem(101, "&Öppna...\tCtrl+O|btn_open");
        save = menu.AddItem(102, "&Spara\tCtrl+S");
        menu.AddItem(-1, "");
        print = menu.AddItem(103, "S&kriv ut...\tCtrl+P|btn_open", MF_GRAYED);
        toolbar = menu.AddItem(104, "Visa &verktygsfält", MF_CHECKED);
        kronor = menu.AddItem(105, "&Kronor", MF_CHECKED, true);
        close = menu.AddItem(106, "S&täng");
        exit = menu.AddItem(107, "&Avsluta");
        menu.AddItem(-1, "");
        last = menu.AddItem(108, "&Senaste koncern");
    }
    // popup returns at once, unlike exec, so the test can go on. The menu is exposed and activated
    // before keys are sent or pixels read, and must be opened again after each choice, which
    // closes it.
    void Open() {
        menu.popup(QPoint(40, 40));
        (void)QTest::qWaitForWindowExposed(&menu);
        menu.activateWindow();
        QApplication::processEvents();
    }
    CPBmpMenu menu;
    QAction *open, *save, *print, *toolbar, *kronor, *close, *exit, *last;
};

TEST(BmpMenuWindow, TheColumnLookDrawsPicturesMarksAndSelection) {
    FileMenu file;
    EXPECT_EQ(MenuCommandId(file.save), 102);
    EXPECT_EQ(file.open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_FALSE(file.print->isEnabled());
    EXPECT_TRUE(file.kronor->isCheckable());
    file.Open();
    // Highlights save before the grab, so its fill can be compared with the unselected exit item.
    file.menu.setActiveAction(file.save);
    QApplication::processEvents();
    const QImage image = file.menu.grab().toImage();
    ASSERT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/bitmap_menu.png"), "PNG"));
    const qreal ratio = image.devicePixelRatio();
    // Item geometry is in logical pixels but pixelColor counts device pixels: at a ratio of 2,
    // point (10, 20) is read at (20, 40).
    const auto at = [&](int x, int y) { return image.pixelColor(QPointF(QPoint(x, y) * ratio).toPoint()); };
    const QRect save = file.menu.actionGeometry(file.save);
    const QRect exit = file.menu.actionGeometry(file.exit);
    const QRect open = file.menu.actionGeometry(file.open);
    // An item without a bitmap keeps its grey column; its text area is white.
    EXPECT_EQ(at(exit.left() + 2, exit.center().y()), QColor(177, 177, 177));
    EXPECT_EQ(at(exit.right() - 4, exit.center().y()), QColor(Qt::white));
    // The selected item is filled light grey.
    EXPECT_EQ(at(save.right() - 4, save.center().y()), QColor(212, 208, 200));
    // The open item's picture stands in the column (magenta left out).
    bool pictureInColumn = false;
    // Scans a square at the item's left end, as wide as the item is high. One pixel that is
    // neither column grey nor white is enough to show that a picture was drawn.
    for (int x = open.left(); x < open.left() + open.height(); ++x)
        for (int y = open.top(); y < open.bottom(); ++y) {
            const QColor c = at(x, y);
            if (c != QColor(177, 177, 177) && c != QColor(Qt::white)) pictureInColumn = true;
            EXPECT_NE(c, QColor(255, 0, 255));
        }
    EXPECT_TRUE(pictureInColumn);
    file.menu.hide();
}

TEST(BmpMenuWindow, MnemonicKeysExecuteTheirItems) {
    FileMenu file;
    // Each check takes its entry out of the spy, so the count must be exactly 1 after every key.
    QSignalSpy triggered(&file.menu, &QMenu::triggered);
    // One item with the letter: typed small or capital, it runs.
    for (char typed : {'a', 'A'}) {
        file.Open();
        QTest::keyClick(&file.menu, typed);
        ASSERT_EQ(triggered.count(), 1) << typed;
        EXPECT_EQ(triggered.takeFirst().at(0).value<QAction*>(), file.exit);
        EXPECT_FALSE(file.menu.isVisible());
    }
    // Two items with "s": the first after the highlighted one runs.
    file.Open();
    file.menu.setActiveAction(file.save);
    // The highlighted save has "s" itself, yet the search starts after it and reaches last.
    QTest::keyClick(&file.menu, 's');
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered.takeFirst().at(0).value<QAction*>(), file.last);
    file.Open();
    QTest::keyClick(&file.menu, 'S');
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered.takeFirst().at(0).value<QAction*>(), file.save);
    // A greyed item's mnemonic runs nothing.
    file.Open();
    // print comes first with "k" but is greyed, so the key runs kronor and nothing else.
    QTest::keyClick(&file.menu, 'k');
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered.takeFirst().at(0).value<QAction*>(), file.kronor);
    file.menu.hide();
}

}  // namespace
