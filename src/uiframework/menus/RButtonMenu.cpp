/*
 * Keeps one reusable context menu and offers helpers for finding, building and tidying Qt menus by
 * command id. A control calls GetRButtonMenu, which readies the shared object with a new QMenu,
 * then adds commands and finally calls Track. A choice travels from the action's triggered signal,
 * or from OnCommand, to SendMenuCommand, which passes it to the target window. Adding and tracking
 * rest on the state set by the latest preparation, so that call has to come first. The helpers
 * share one convention: the command id is a dynamic property of the action.
 */
#include "uiframework/menus/RButtonMenu.h"

#include <map>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>
#include <QToolButton>

#include "foundation/format/ResString.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/text/QtText.h"

namespace {

// SetMenuCommandId also stores the id as the action's data, but MenuCommandId reads only this
// property, so an id set through setData alone is not found.
constexpr const char kCommandIdProperty[] = "pCommandId";
constexpr const char kOwnerDrawnProperty[] = "pOwnerDrawn";

// The string-table texts of the edit commands.
enum : unsigned { IDS_EDIT_CUT = 816, IDS_EDIT_COPY = 817, IDS_EDIT_PASTE = 818, IDS_EDIT_CLEAR = 819, IDS_EDIT_UNDO = 820 };

// The shared menu: made on first use, destroyed with the application.
std::unique_ptr<CRButtonMenu>& SharedSlot() {
    static std::unique_ptr<CRButtonMenu> slot;
    return slot;
}

bool ClipboardHasText() {
    // The clipboard needs a GUI application; with a plain core application, or none, the answer is
    // false and Paste is greyed.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

std::map<int, std::span<const MenuResItem>>& MenuResources() {
    static std::map<int, std::span<const MenuResItem>> resources;
    return resources;
}

}  // namespace

bool SendMenuCommand(QWidget* target, int commandId) {
    // The cast goes across from QWidget to the CPCommandTarget base of the same object. A null
    // target, such as a window destroyed in the meantime, gives null and so false.
    auto* receiver = dynamic_cast<CPCommandTarget*>(target);
    return receiver && receiver->OnMenuCommand(commandId);
}

// ---------------------------------------------------------------------------
// The shared menu

CRButtonMenu::CRButtonMenu() = default;

CRButtonMenu::~CRButtonMenu() {
    // The menus have no parent to delete them. Those Qt has already deleted have turned their
    // QPointer null, and deleting null does nothing.
    delete m_menu.data();
    for (const QPointer<QMenu>& old : m_detached) delete old.data();
}

void CRButtonMenu::Prepare(QWidget* window, const QPoint& screenPoint) {
    if (QMenu* old = m_menu.data()) {
        if (!m_shown) {
            // A menu that was never shown cannot be open or delivering a choice, so it is deleted
            // at once.
            delete old;
        } else {
            // A menu that has been shown may still be open or sending its
            // choice: it goes when it has closed.
            if (old->isVisible()) {
                old->setAttribute(Qt::WA_DeleteOnClose);
            } else {
                old->deleteLater();
            }
            // Entries whose menus are gone are swept out first, so the list does not grow with
            // each preparation.
            std::erase_if(m_detached, [](const QPointer<QMenu>& m) { return m.isNull(); });
            m_detached.push_back(old);
        }
    }
    m_menu = new QMenu();
    m_shown = false;
    m_point = screenPoint;
    m_defaultTarget = window;
    // Clearing the list does not disturb an older menu that is still closing, because its actions
    // hold their own copies of the commands.
    m_commands.clear();
}

bool CRButtonMenu::HasItems() const { return m_menu && !m_menu->actions().isEmpty(); }

void CRButtonMenu::AddCommand(const CString& text, int commandId, bool enabled, QWidget* target, unsigned flags) {
    if (!m_menu || GetCommandCount() >= kMaxCommands) return;
    // The ids run with the list index: the first command gets 35280, the fourth 35283 and the 48th
    // 35327. The action carries this menu id, not commandId, so FindMenuItem on this menu needs
    // the menu id.
    const int menuId = kFirstId + GetCommandCount();
    QAction* action = AppendMenuItem(m_menu, menuId, text, flags | (enabled ? 0u : unsigned(MF_GRAYED)));
    // The QPointer turns null if the target is destroyed before the choice arrives, and the
    // command then goes nowhere.
    const Command command{target ? QPointer<QWidget>(target) : m_defaultTarget, commandId};
    m_commands.push_back(command);
    // The choice goes to the command recorded now, whatever the menu holds
    // by the time it arrives.
    QObject::connect(action, &QAction::triggered, action, [command] { SendMenuCommand(command.target, command.commandId); });
}

void CRButtonMenu::AddSeparator() {
    // Keeps a separator from opening the menu; it does not prevent two in a row or one at the end.
    if (HasItems()) m_menu->addSeparator();
}

void CRButtonMenu::AddEditCommands(QWidget* target, bool editable, bool hasSelection, int undoState) {
    if (!m_menu) return;
    AddSeparator();
    AddCommand(LoadResString(IDS_EDIT_CUT), ID_EDIT_CUT, editable && hasSelection, target);
    AddCommand(LoadResString(IDS_EDIT_COPY), ID_EDIT_COPY, hasSelection, target);
    AddCommand(LoadResString(IDS_EDIT_PASTE), ID_EDIT_PASTE, editable && ClipboardHasText(), target);
    AddCommand(LoadResString(IDS_EDIT_CLEAR), ID_EDIT_CLEAR, editable && hasSelection, target);
    // -1 leaves Undo out, 1 enables it in an editable field, and another value such as 0 shows it
    // greyed.
    if (undoState != -1) AddCommand(LoadResString(IDS_EDIT_UNDO), ID_EDIT_UNDO, editable && undoState == 1, target);
}

void CRButtonMenu::Track(bool vCenter) {
    if (!HasItems()) return;
    // Set before the popup opens, so that a Prepare from now on detaches this menu instead of
    // deleting it at once.
    m_shown = true;
    // popup returns without waiting for a choice. With vCenter, a menu 200 high at y 300 starts at
    // y 200.
    m_menu->popup(vCenter ? m_point - QPoint(0, m_menu->sizeHint().height() / 2) : m_point);
}

bool CRButtonMenu::OnCommand(int menuId) {
    // Reverses the numbering of AddCommand: 35283 gives index 3, which is refused unless at least
    // four commands are entered.
    const int k = menuId - kFirstId;
    if (k < 0 || k >= GetCommandCount()) return false;
    const Command& command = m_commands[static_cast<size_t>(k)];
    return SendMenuCommand(command.target, command.commandId);
}

CRButtonMenu* GetRButtonMenu(QWidget* window, int x, int y) {
    if (!window) return nullptr;
    std::unique_ptr<CRButtonMenu>& slot = SharedSlot();
    if (!slot) slot = std::make_unique<CRButtonMenu>();
    // Every call prepares anew and drops the commands entered before; GetSharedRButtonMenu gives
    // the menu without doing that.
    slot->Prepare(window, window->mapToGlobal(QPoint(x, y)));
    return slot.get();
}

CRButtonMenu* GetSharedRButtonMenu() { return SharedSlot().get(); }

void DestroySharedRButtonMenu() { SharedSlot().reset(); }

int NotifyContextMenuParents(QWidget* window) {
    if (!window) return 0;
    // Each parent gets the same notification, naming the window where the walk began and not the
    // child just passed. The window itself is not asked.
    const PCtrlNotify notify{GetCtrlIdOf(window), 0, window};
    for (QWidget* parent = window->parentWidget(); parent; parent = parent->parentWidget()) {
        const int answer = DeliverCtrlNotify(parent, PM_CONTEXTMENU, notify);
        if (answer != 0) return answer;
    }
    return 0;
}

// "&File" becomes "File", while "A && B" and "Save&" stay as they are. The pair is kept because Qt
// shows "&&" as a single '&'. Null text gives an empty string.
CString RemoveMenuMnemonics(const char* text) {
    CString out;
    for (const char* p = text; p && *p; ++p) {
        if (*p == '&') {
            if (p[1] == '&') {
                out += "&&";
                ++p;
                continue;
            }
            if (p[1] != '\0') continue;  // the marker goes, its letter stays
        }
        out += *p;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Menus on Qt

int MenuCommandId(const QAction* action) {
    if (!action) return 0;
    // An action without the property gives 0, the same answer as one that was given the id 0.
    const QVariant id = action->property(kCommandIdProperty);
    return id.isValid() ? id.toInt() : 0;
}

void SetMenuCommandId(QAction* action, int commandId) {
    if (!action) return;
    action->setProperty(kCommandIdProperty, commandId);
    action->setData(commandId);
}

QAction* AppendMenuItem(QMenu* menu, int id, const CString& text, unsigned flags) {
    if (!menu) return nullptr;
    if (id == -1 || (flags & MF_SEPARATOR)) return menu->addSeparator();
    QAction* action = menu->addAction(ToQString(RemoveMenuMnemonics(text)));
    SetMenuCommandId(action, id);
    action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    // Unlike CPBmpMenu::AddItem, an item that starts unchecked is not made checkable.
    if (flags & MF_CHECKED) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    return action;
}

int FindMenuItem(QMenu* menu, int id, QMenu** owner) {
    // Reset at each level of the recursion; this loses nothing, because the search stops at the
    // first match and the owner is set last.
    if (owner) *owner = nullptr;
    if (!menu) return -1;
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction* action = actions[i];
        // An action that opens a popup is never the match itself, only its contents are. Searching
        // for 0 finds the first plain item without an id.
        if (!action->isSeparator() && !action->menu() && MenuCommandId(action) == id) {
            if (owner) *owner = menu;
            return i;
        }
        if (QMenu* sub = action->menu()) {
            const int found = FindMenuItem(sub, id, owner);
            if (found >= 0) return found;
        }
    }
    return -1;
}

void EnableMenuItemById(QMenu* menu, int id, bool enable) {
    QMenu* owner = nullptr;
    const int position = FindMenuItem(menu, id, &owner);
    // The position counts within the menu that holds the item, so it must be used on owner and not
    // on the menu passed in.
    if (position >= 0) owner->actions().at(position)->setEnabled(enable);
}

bool IsOwnerDrawnItem(const QMenu* menu, int position) {
    if (!menu || position < 0 || position >= menu->actions().size()) return false;
    return menu->actions().at(position)->property(kOwnerDrawnProperty).toBool();
}

void SetOwnerDrawn(QAction* action, bool ownerDrawn) {
    if (action) action->setProperty(kOwnerDrawnProperty, ownerDrawn);
}

bool HasSubMenu(const QMenu* menu, const QMenu* subMenu) {
    if (!menu || !subMenu) return false;
    for (const QAction* action : menu->actions()) {
        if (action->menu() == subMenu) return true;
    }
    return false;
}

void RemoveExtraSeparators(QMenu* menu) {
    if (!menu) return;
    // For separator, A, separator, separator, B, separator, the loop leaves A, separator, B,
    // separator, and the check after it removes the last one.
    bool previousSeparator = true;  // a separator that opens the menu goes
    QAction* last = nullptr;
    // actions() returns a list of its own, so removing an action from the menu does not upset the
    // loop.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            if (previousSeparator) {
                menu->removeAction(action);
                delete action;
                continue;
            }
            previousSeparator = true;
        } else {
            previousSeparator = false;
            if (QMenu* sub = action->menu()) RemoveExtraSeparators(sub);
        }
        // Reached only by actions that were kept, so last never points to a deleted one.
        last = action;
    }
    if (last && last->isSeparator()) {
        menu->removeAction(last);
        delete last;
    }
}

// Registering an id again replaces its table. The span only refers to the rows, so they have to
// outlive their use here.
void RegisterMenuResource(int resourceId, std::span<const MenuResItem> items) { MenuResources()[resourceId] = items; }

std::span<const MenuResItem> FindMenuResource(int resourceId) {
    const auto it = MenuResources().find(resourceId);
    return it == MenuResources().end() ? std::span<const MenuResItem>() : it->second;
}

void AppendMenuTable(QMenu* menu, std::span<const MenuResItem> items) {
    if (!menu || items.empty()) return;
    // The first row sets the level, so the same code serves the top of a table and, by recursion,
    // the rows of a popup.
    const int level = items.front().level;
    for (size_t i = 0; i < items.size();) {
        const MenuResItem& item = items[i];
        if (item.level < level) break;  // the end of this popup
        // Finds the end of the deeper rows that follow. With levels 0, 1, 1, 0 the first row gets
        // next = 3: rows 1 and 2 fill its popup and the loop goes on at row 3.
        size_t next = i + 1;
        while (next < items.size() && items[next].level > level) ++next;
        if (!item.text) {
            menu->addSeparator();
        } else if (next > i + 1) {
            // The popup takes only the row's text; its id is not used.
            QMenu* popup = menu->addMenu(ToQString(RemoveMenuMnemonics(item.text)));
            AppendMenuTable(popup, items.subspan(i + 1, next - i - 1));
        } else {
            AppendMenuItem(menu, item.id, item.text);
        }
        i = next;
    }
}

bool AppendMenuResource(QMenu* menu, int resourceId) {
    const std::span<const MenuResItem> items = FindMenuResource(resourceId);
    // An id registered with an empty table also ends here and gives false.
    if (items.empty()) return false;
    AppendMenuTable(menu, items);
    return true;
}

bool IsActiveChildMaximized() {
    CPApp* app = CPApp::GetApp();
    QWidget* main = app ? app->GetMainWnd() : nullptr;
    // Each step passes null on, so without an application, main window or MDI area the answer is
    // false.
    const QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr;
    const QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
    return active && active->isMaximized();
}

void TrackAtToolbarButton(QMenu* menu, QWidget* owner) {
    if (!menu || !owner) return;
    QToolBar* toolbar = nullptr;
    for (QToolBar* candidate : owner->findChildren<QToolBar*>()) {
        // The loop runs on after a match, so of several toolbars with this id the last one counts.
        if (GetCtrlIdOf(candidate) == kMainToolbarId) toolbar = candidate;
    }
    QWidget* button = nullptr;
    if (toolbar) {
        for (QAction* action : toolbar->actions()) {
            if (MenuCommandId(action) == kToolbarMenuCommand) button = toolbar->widgetForAction(action);
        }
    }
    // The cursor position also serves when the toolbar or its button is not found.
    QPoint at = QCursor::pos();
    if (button) {
        // Both the rectangle and the cursor are in screen coordinates, which the comparison and
        // popup need.
        const QRect rect(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (!rect.contains(at)) at = rect.center();
    }
    menu->popup(at);
}
