// CPBmpMenu: the main window's menus with a picture column. An item's text
// is "caption[\taccelerator][|bitmap name]": the caption (with its
// mnemonic '&'), the accelerator shown right-aligned and the bitmap of the
// program's resources drawn in the column (magenta transparent). Items may
// be checked (a check mark, or a dot for a radio item).
//
// Two looks, chosen once by the main window: the system look (Qt's own
// menu) and the column look (a grey column for pictures and marks, white
// items, a selected item framed and filled light grey), drawn by the
// proxy style CBmpMenuStyle.
//
// A typed mnemonic letter (either case) that several items share executes
// the first of them after the highlighted item; one that a single item has
// executes it (or opens its submenu).
#pragma once

#include <span>

#include <QMenu>
#include <QProxyStyle>

#include "platform/CString.h"

// The property that marks a radio item's action (true), whose mark is a dot.
inline constexpr const char* kBmpMenuRadioProperty = "samtrakRadio";

// The parts of an item text.
struct BmpMenuText {
    CString caption;      // before the tab and the '|'
    CString accelerator;  // after the tab, before the '|'
    CString bitmap;       // after the first '|'
};
BmpMenuText ParseBmpMenuText(const CString& text);

// The mnemonic answer: which item a typed character reaches.
struct MenuCharItem {
    char mnemonic;  // 0: none
    bool hasSubmenu;
};
enum class MenuCharKind {
    kNone,     // no item has the character
    kExecute,  // the item is executed, or its submenu opened
    kClose,    // the one item's command is sent and the menu closes
};
struct MenuCharAnswer {
    MenuCharKind kind;
    int index;
};
// highlighted: the item shown selected, -1 for none. Letters compare
// without regard to case (cp1252).
MenuCharAnswer ResolveMenuChar(std::span<const MenuCharItem> items, int highlighted, char ch);

// The mnemonic character of a caption: the one after a single '&'; 0 for
// none.
char MenuMnemonic(const CString& caption);

enum class BmpMenuLook { kSystem, kColumn };

// The column look's colours (COLORREF: red in the low byte).
inline constexpr unsigned kBmpMenuColumnGrey = 0xB1B1B1;    // red, green and blue 177
inline constexpr unsigned kBmpMenuSelectedFill = 0xC8D0D4;  // red 212, green 208, blue 200
inline constexpr unsigned kBmpMenuGreyText = 0x808080;      // red, green and blue 128

class CBmpMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    CBmpMenuStyle();
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    // The shared instance (made on first use, deleted with the application).
    static CBmpMenuStyle* Instance();
};

class CPBmpMenu : public QMenu {
    Q_OBJECT
public:
    explicit CPBmpMenu(QWidget* parent = nullptr);
    explicit CPBmpMenu(const QString& title, QWidget* parent = nullptr);

    // The look of every bitmap menu made from now on.
    static void SetLook(BmpMenuLook look);
    static BmpMenuLook GetLook();

    // Appends an item with the command id (MF_GRAYED greys it, MF_CHECKED
    // checks it; radio makes the check a dot).
    QAction* AddItem(int id, const CString& text, unsigned flags = 0, bool radio = false);
    CPBmpMenu* AddSubMenu(const CString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyLook();
};
