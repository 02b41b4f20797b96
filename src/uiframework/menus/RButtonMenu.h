// The shared right-button menu and the program's menu utilities.
//
// One context menu serves every control. A control that is right-clicked
// (or gets the context-menu key) prepares the shared menu at the click
// point (GetRButtonMenu), enters its own commands, lets the windows around
// it enter theirs (NotifyContextMenuParents: each parent that answers the
// protocol's PM_CONTEXTMENU non-zero ends the walk) and shows it (Track).
// Each preparation makes a new QMenu; every entered command remembers the
// window that is to receive it and the command id it sends there. Items
// carry the menu ids 35280 + k, at most 48 of them.
//
// Menus of the program are Qt menus whose actions carry their command id as
// data (MenuCommandId). Menu resources are tables of {id, text, popup level},
// declared like dialog templates and registered by id.
#pragma once

#include <span>
#include <vector>

#include <QMenu>
#include <QPoint>
#include <QPointer>

#include "platform/CString.h"

class QAction;
class QWidget;

// The edit commands a field takes from menus.
enum PEditCommandId : int {
    ID_EDIT_CLEAR = 57632,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
};

// Flags of a menu item.
enum PMenuFlags : unsigned {
    MF_ENABLED = 0x0,
    MF_GRAYED = 0x1,
    MF_DISABLED = 0x2,
    MF_CHECKED = 0x8,
    MF_SEPARATOR = 0x800,
};

// A window that takes the commands chosen in menus.
class CPCommandTarget {
public:
    virtual ~CPCommandTarget() = default;
    // True when the command was handled.
    virtual bool OnMenuCommand(int commandId) = 0;
};

// Sends a command to a window: its CPCommandTarget part takes it. False
// when the window takes no commands or did not handle it.
bool SendMenuCommand(QWidget* target, int commandId);

class CRButtonMenu {
public:
    static constexpr int kFirstId = 35280;
    static constexpr int kMaxCommands = 48;

    CRButtonMenu();
    ~CRButtonMenu();
    CRButtonMenu(const CRButtonMenu&) = delete;
    CRButtonMenu& operator=(const CRButtonMenu&) = delete;

    // Enters a command: an item with the menu id kFirstId + count and the
    // text without its mnemonic markers, greyed when not enabled, sending
    // commandId to the target (the default target when none is given).
    // Nothing once 48 commands are entered.
    void AddCommand(const CString& text, int commandId, bool enabled, QWidget* target = nullptr, unsigned flags = 0);
    // A separator, when the menu already has items.
    void AddSeparator();
    // A separator when the menu has items, then Cut, Copy, Paste, Delete and
    // (unless undoState is -1) Undo, sent to the target.
    void AddEditCommands(QWidget* target, bool editable, bool hasSelection, int undoState);
    // Shows the menu at its point when it has items (vCenter: its middle at
    // the point's height). A choice is sent on as soon as the menu has closed.
    void Track(bool vCenter = false);
    // A choice of the menu by its menu id: the recorded command goes to the
    // recorded target. False for an id the menu does not have.
    bool OnCommand(int menuId);

    QMenu* GetMenu() const { return m_menu; }
    bool HasItems() const;
    bool IsShown() const { return m_shown; }
    QPoint GetPoint() const { return m_point; }
    QWidget* GetDefaultTarget() const { return m_defaultTarget; }
    int GetCommandCount() const { return static_cast<int>(m_commands.size()); }

private:
    friend CRButtonMenu* GetRButtonMenu(QWidget* window, int x, int y);
    struct Command {
        QPointer<QWidget> target;
        int commandId;
    };
    void Prepare(QWidget* window, const QPoint& screenPoint);

    QPointer<QMenu> m_menu;
    bool m_shown = false;
    QPoint m_point;
    QPointer<QWidget> m_defaultTarget;
    std::vector<Command> m_commands;
    std::vector<QPointer<QMenu>> m_detached;  // shown menus of earlier preparations
};

// The shared menu prepared for the window at (x, y) of its client area: a
// new empty menu, the window as default target. Null without a window.
CRButtonMenu* GetRButtonMenu(QWidget* window, int x, int y);
// The shared menu as it was last prepared; null before the first use.
CRButtonMenu* GetSharedRButtonMenu();
// Destroys the shared menu and its menus (the application does it when it goes).
void DestroySharedRButtonMenu();

// Sends PM_CONTEXTMENU for the window to its parent, that one's parent and
// so on, until one answers non-zero; returns that answer (0 when none did).
int NotifyContextMenuParents(QWidget* window);

// An item text without its mnemonic markers: each '&' before another
// character than '&' goes; "&&" stays whole; a final '&' stays.
CString RemoveMenuMnemonics(const char* text);

// Menus on Qt ------------------------------------------------------------------

// The command id an action carries (0 for none); set with SetMenuCommandId.
int MenuCommandId(const QAction* action);
void SetMenuCommandId(QAction* action, int commandId);

// Appends a separator for id -1, otherwise an item with the command id and
// the text without mnemonic markers (MF_GRAYED greys it, MF_CHECKED checks it).
QAction* AppendMenuItem(QMenu* menu, int id, const CString& text, unsigned flags = 0);

// The position of the item with the id and the (sub)menu that holds it,
// searched in item order through the submenus; -1 (menu null) when none.
int FindMenuItem(QMenu* menu, int id, QMenu** owner = nullptr);
void EnableMenuItemById(QMenu* menu, int id, bool enable);
// Whether the item at the position is drawn by the program (an action
// marked with SetOwnerDrawn).
bool IsOwnerDrawnItem(const QMenu* menu, int position);
void SetOwnerDrawn(QAction* action, bool ownerDrawn);
// Whether the submenu is one of the menu's direct popups.
bool HasSubMenu(const QMenu* menu, const QMenu* subMenu);
// Removes separators that open a menu, follow another separator or close
// it; in the popups too.
void RemoveExtraSeparators(QMenu* menu);

// One row of a menu resource: the command id (0 for a popup), the text
// (null for a separator) and the popup level (0 the top). A row followed by
// rows of a deeper level is a popup holding them.
struct MenuResItem {
    int id;
    const char* text;
    int level;
};
// Registers a menu table under its resource id (the table is not copied).
void RegisterMenuResource(int resourceId, std::span<const MenuResItem> items);
std::span<const MenuResItem> FindMenuResource(int resourceId);
// Appends a table's rows of one level (and their popups) to a menu.
void AppendMenuTable(QMenu* menu, std::span<const MenuResItem> items);
// Appends the top-level items of a registered menu resource (texts, ids,
// separators and popups); false for an unknown id.
bool AppendMenuResource(QMenu* menu, int resourceId);

// Whether the main window's active MDI child window is maximized.
bool IsActiveChildMaximized();
// Shows the menu under the main toolbar's button of command 32810: at the
// cursor when the cursor is on the button, else at the button's centre.
// The toolbar is the owner's QToolBar with the control id 0xE800.
void TrackAtToolbarButton(QMenu* menu, QWidget* owner);

inline constexpr int kMainToolbarId = 0xE800;
inline constexpr int kToolbarMenuCommand = 32810;
