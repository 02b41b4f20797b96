// The shared right-button menu, the menu utilities on Qt menus, menu tables
// and the command-UI update of a dialog's buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QEventLoop>
#include <QTimer>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>

#include "uiframework/DialogFixtures.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/menus/BmpMenu.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

// Exercises the menu helpers on real QMenu objects, the shared right-button menu, and dialogs that
// fill that menu or update their buttons. The shared menu is a single object: GetRButtonMenu
// empties it for a new window and point, entries are then added, and a choice sends the recorded
// command to the recorded target. Button updates happen when the event loop idles, so those tests
// run the loop for a short while before they look. Menus are compared as lists of texts, in which
// a separator reads "-".
std::vector<std::string> ActionTexts(const QMenu* menu) {
    std::vector<std::string> texts;
    for (const QAction* a : menu->actions()) texts.push_back(a->isSeparator() ? "-" : FromQString(a->text()).c_str());
    return texts;
}

// Runs the event loop for a while, so that it also waits (and idles).
void RunEventLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// A window that records the commands it takes.
class CommandWindow : public QWidget, public CPCommandTarget {
public:
    // Returning true reports the command as taken; the list keeps the order in which commands
    // came.
    bool OnMenuCommand(int commandId) override {
        commands.push_back(commandId);
        return true;
    }
    std::vector<int> commands;
};

TEST(MenuText, MnemonicMarkersGoDoubledAndFinalOnesStay) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // In "&&&x" the first two ampersands form a pair that stays, and the third marks the x and
    // goes, leaving "&&x". An ampersand with nothing after it marks no letter and is kept.
    const Case cases[] = {
        {"a marker before the word", "&Spara", "Spara"},
        {"a marker inside", "K&opiera", "Kopiera"},
        {"a doubled ampersand stays whole", "A&&B", "A&&B"},
        {"a final ampersand stays", "Spara&", "Spara&"},
        {"three in a row", "&&&x", "&&x"},
        {"with an accelerator", "&Klipp ut ...\tCtrl+X", "Klipp ut ...\tCtrl+X"},
        {"nothing to remove", "Radera", "Radera"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoveMenuMnemonics(c.text), CString(c.expected));
    }
}

TEST(MenuUtilities, ExtraSeparatorsGoAtTheEdgesAndInRuns) {
    QMenu menu;
    QMenu* sub = new QMenu(QStringLiteral("Under"), &menu);
    menu.addSeparator();
    AppendMenuItem(&menu, 1, "Ett");
    menu.addSeparator();
    menu.addSeparator();
    AppendMenuItem(&menu, 2, "Två");
    menu.addMenu(sub);
    sub->addSeparator();
    AppendMenuItem(sub, 3, "Tre");
    sub->addSeparator();
    menu.addSeparator();
    // One call on the top menu also cleans the submenu. The separators at both ends go, and the
    // pair between "Ett" and "Två" shrinks to one.
    RemoveExtraSeparators(&menu);
    EXPECT_EQ(ActionTexts(&menu), (std::vector<std::string>{"Ett", "-", "Två", "Under"}));
    EXPECT_EQ(ActionTexts(sub), (std::vector<std::string>{"Tre"}));
    QMenu onlySeparators;
    onlySeparators.addSeparator();
    onlySeparators.addSeparator();
    RemoveExtraSeparators(&onlySeparators);
    // With no item to separate, the whole run goes and the menu ends up empty.
    EXPECT_TRUE(onlySeparators.actions().isEmpty());
}

TEST(MenuUtilities, ItemsAreFoundByCommandIdInSubmenus) {
    QMenu menu;
    AppendMenuItem(&menu, 10, "&Öppna");
    AppendMenuItem(&menu, -1, "");
    QMenu* sub = menu.addMenu(QStringLiteral("Exportera"));
    AppendMenuItem(sub, 20, "Excel");
    AppendMenuItem(sub, 21, "PDF", MF_GRAYED);
    QMenu* owner = nullptr;
    // The index counts within the menu that holds the item, not within the one searched: 21 is
    // second in the submenu, so 1 comes back with the submenu as owner. The index means nothing
    // without that owner.
    EXPECT_EQ(FindMenuItem(&menu, 21, &owner), 1);
    EXPECT_EQ(owner, sub);
    EXPECT_FALSE(sub->actions().at(1)->isEnabled());
    EXPECT_EQ(FindMenuItem(&menu, 10, &owner), 0);
    EXPECT_EQ(owner, &menu);
    EXPECT_EQ(FindMenuItem(&menu, 99, &owner), -1);
    // A failed search clears the owner, which still pointed to the top menu from the search
    // before.
    EXPECT_EQ(owner, nullptr);
    // The owner argument may be left out, and a null menu simply finds nothing.
    EXPECT_EQ(FindMenuItem(nullptr, 10), -1);
    EnableMenuItemById(&menu, 21, true);
    EXPECT_TRUE(sub->actions().at(1)->isEnabled());
    EnableMenuItemById(&menu, 10, false);
    EXPECT_FALSE(menu.actions().at(0)->isEnabled());
    EXPECT_EQ(MenuCommandId(menu.actions().at(0)), 10);
    // The item was added as "&Öppna"; its mnemonic marker is dropped on the way in.
    EXPECT_EQ(menu.actions().at(0)->text(), ToQString("Öppna"));
    EXPECT_TRUE(HasSubMenu(&menu, sub));
    // A menu does not count as its own submenu.
    EXPECT_FALSE(HasSubMenu(sub, sub));
    EXPECT_FALSE(IsOwnerDrawnItem(&menu, 0));
    SetOwnerDrawn(menu.actions().at(0), true);
    EXPECT_TRUE(IsOwnerDrawnItem(&menu, 0));
    // A position past the end answers false.
    EXPECT_FALSE(IsOwnerDrawnItem(&menu, 7));
}

// A menu resource declared as a table, as the shell declares its menus.
const MenuResItem kFileMenu[] = {
    {0, "&Arkiv", 0},
    {101, "&Öppna...", 1},
    {0, nullptr, 1},
    {0, "&Exportera", 1},
    {102, "Till &Excel", 2},
    {103, "Till &PDF", 2},
    {104, "&Avsluta", 1},
    {0, "&Hjälp", 0},
    {201, "&Om programmet", 1},
};

// The last number in a table row is its depth. Rows at depth 1 go into the latest popup at depth
// 0, so "&Avsluta" returns to Arkiv after the two export rows at depth 2, and "&Hjälp" starts a
// new popup on the bar. A row without text becomes a separator.
TEST(MenuResources, ATableBuildsPopupsItemsAndSeparators) {
    RegisterMenuResource(4200, kFileMenu);
    QMenu bar;
    ASSERT_TRUE(AppendMenuResource(&bar, 4200));
    // An id with no table answers false and adds nothing, as the two texts on the bar confirm.
    EXPECT_FALSE(AppendMenuResource(&bar, 4299));
    EXPECT_EQ(ActionTexts(&bar), (std::vector<std::string>{"Arkiv", "Hjälp"}));
    QMenu* file = bar.actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ActionTexts(file), (std::vector<std::string>{"Öppna...", "-", "Exportera", "Avsluta"}));
    // The separator counts as an action, which puts Exportera at 2.
    QMenu* exportMenu = file->actions().at(2)->menu();
    ASSERT_NE(exportMenu, nullptr);
    EXPECT_EQ(ActionTexts(exportMenu), (std::vector<std::string>{"Till Excel", "Till PDF"}));
    QMenu* owner = nullptr;
    EXPECT_EQ(FindMenuItem(&bar, 103, &owner), 1);
    EXPECT_EQ(owner, exportMenu);
}

TEST(RButtonMenu, TakesAtMost48CommandsWithIdsFrom35280) {
    CommandWindow target;
    CRButtonMenu* menu = GetRButtonMenu(&target, 5, 5);
    ASSERT_NE(menu, nullptr);
    // Two more than the menu holds: the commands 1048 and 1049 are dropped.
    for (int i = 0; i < 50; ++i) menu->AddCommand(CString(std::to_string(i).c_str()), 1000 + i, true);
    EXPECT_EQ(menu->GetCommandCount(), 48);
    EXPECT_EQ(menu->GetMenu()->actions().size(), 48);
    EXPECT_EQ(MenuCommandId(menu->GetMenu()->actions().at(0)), 35280);
    // Ids follow the order of adding: 35280 + 47 = 35327 for the last.
    EXPECT_EQ(MenuCommandId(menu->GetMenu()->actions().at(47)), 35327);
    // A choice goes to the recorded target with the recorded command.
    EXPECT_TRUE(menu->OnCommand(35281));
    menu->GetMenu()->actions().at(47)->trigger();
    // Id 35281 is entry 1 and carries command 1001; action 47 carries 1047. The target sees its
    // own command numbers, not the menu's ids.
    EXPECT_EQ(target.commands, (std::vector<int>{1001, 1047}));
    // One past the last id, then one before the first: neither belongs to an entry.
    EXPECT_FALSE(menu->OnCommand(35328));
    EXPECT_FALSE(menu->OnCommand(35279));
}

TEST(RButtonMenu, EachPreparationStartsEmptyAtTheWindowsPoint) {
    CommandWindow first;
    CommandWindow second;
    first.move(100, 50);
    CRButtonMenu* menu = GetRButtonMenu(&first, 3, 4);
    EXPECT_EQ(menu->GetPoint(), first.mapToGlobal(QPoint(3, 4)));
    menu->AddSeparator();  // nothing to separate yet
    EXPECT_FALSE(menu->HasItems());
    menu->AddCommand("&Visa", 7, true);
    // The last argument gives this entry a target of its own in place of the window the menu was
    // prepared for.
    menu->AddCommand("Dölj", 8, false, &second);
    menu->AddSeparator();
    EXPECT_EQ(ActionTexts(menu->GetMenu()), (std::vector<std::string>{"Visa", "Dölj", "-"}));
    EXPECT_FALSE(menu->GetMenu()->actions().at(1)->isEnabled());
    // Called directly, OnCommand delivers the command even though the entry is greyed, and it goes
    // to the second window.
    EXPECT_TRUE(menu->OnCommand(35281));
    EXPECT_EQ(second.commands, (std::vector<int>{8}));
    // A QPointer turns null when its object is deleted, so it can be tested afterwards where a
    // plain pointer would dangle.
    QPointer<QMenu> old = menu->GetMenu();
    // The wrapper object stays the same while its commands and its QMenu are replaced, so a QMenu
    // pointer taken earlier must not be used after this call.
    CRButtonMenu* again = GetRButtonMenu(&second, 0, 0);
    EXPECT_EQ(again, menu);
    EXPECT_EQ(again->GetCommandCount(), 0);
    EXPECT_FALSE(again->HasItems());
    EXPECT_TRUE(old.isNull());  // never shown: gone at once
    EXPECT_EQ(GetRButtonMenu(nullptr, 0, 0), nullptr);
}

TEST(RButtonMenu, EditCommandsFollowTheFieldsState) {
    struct Case {
        const char* name;
        bool editable;
        bool selection;
        // A positive number enables undo in an editable field, 0 shows it greyed and -1 leaves the
        // entry out.
        int undo;
        std::vector<bool> enabled;  // cut, copy, paste, delete[, undo]
    };
    // Paste is enabled only when the clipboard holds something, so the editable cases need text
    // there.
    QGuiApplication::clipboard()->setText(QStringLiteral("urklipp"));
    const Case cases[] = {
        {"read-only with a selection: only copy", false, true, 1, {false, true, false, false, false}},
        {"editable with a selection", true, true, 1, {true, true, true, true, true}},
        {"editable without selection, nothing to undo", true, false, 0, {false, false, true, false, false}},
        {"undo left out", true, true, -1, {true, true, true, true}},
    };
    CommandWindow field;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRButtonMenu* menu = GetRButtonMenu(&field, 0, 0);
        menu->AddCommand("Egen", 1, true);
        menu->AddEditCommands(&field, c.editable, c.selection, c.undo);
        const QList<QAction*> actions = menu->GetMenu()->actions();
        // The two extra actions are "Egen" and the separator placed before the edit commands: 5 +
        // 2 = 7, or 4 + 2 = 6 with undo left out.
        ASSERT_EQ(actions.size(), static_cast<int>(c.enabled.size()) + 2);
        EXPECT_TRUE(actions.at(1)->isSeparator());
        for (size_t i = 0; i < c.enabled.size(); ++i) EXPECT_EQ(actions.at(static_cast<int>(i) + 2)->isEnabled(), c.enabled[i]) << i;
        EXPECT_EQ(actions.at(2)->text(), ToQString("Klipp ut ...\tCtrl+X"));
    }
    QGuiApplication::clipboard()->clear();
    CRButtonMenu* menu = GetRButtonMenu(&field, 0, 0);
    menu->AddEditCommands(&field, true, false, 0);
    EXPECT_FALSE(menu->GetMenu()->actions().at(2)->isEnabled());  // nothing to paste
    // In an empty menu no separator comes first, so cut is at 0 and paste at 2.
    EXPECT_FALSE(menu->GetMenu()->actions().at(0)->isSeparator());
}

// --- Dialogs and the menu ------------------------------------------------------

class MenuDialog : public CPDialog {
public:
    explicit MenuDialog(const DlgTemplate& t, QWidget* parent = nullptr) : CPDialog(t, parent) {}
    // Adds to the shared menu that is already prepared; without one there is nothing to fill.
    void OnBeforeContextMenu() override {
        ++asked;
        if (CRButtonMenu* menu = GetSharedRButtonMenu()) menu->AddCommand("&Uppdatera", 4711, true);
    }
    // Notes the control's id whether or not it answers. Returning 0 passes the question on to the
    // parent, while the base class's answer brings in the dialog's own entries.
    int OnCtrlContextMenu(const PCtrlNotify& n) override {
        notified.push_back(n.id);
        return answer ? CPDialog::OnCtrlContextMenu(n) : 0;
    }
    // Records the command and still hands it to the base class, so normal handling goes on.
    bool OnCmdMsg(int id, int code) override {
        commands.push_back(id);
        return CPDialog::OnCmdMsg(id, code);
    }
    int asked = 0;
    bool answer = true;
    std::vector<int> notified;
    std::vector<int> commands;
};

TEST(DialogMenu, ARightClickOnTheDialogShowsItsOwnEntries) {
    MenuDialog dialog(g_sampleTemplate);
    ShowActive(dialog);
    // Drops whatever commands came while the dialog was shown, so that only the menu choice is
    // compared.
    dialog.commands.clear();
    QTest::mouseClick(&dialog, Qt::RightButton, Qt::NoModifier, QPoint(3, dialog.height() - 3));
    EXPECT_EQ(dialog.asked, 1);
    CRButtonMenu* menu = GetSharedRButtonMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsShown());
    ASSERT_TRUE(menu->GetMenu()->isVisible());
    EXPECT_EQ(ActionTexts(menu->GetMenu()), (std::vector<std::string>{"Uppdatera"}));
    menu->GetMenu()->actions().at(0)->trigger();
    // Triggering the action from code does not close the popup, so it is hidden by hand.
    menu->GetMenu()->hide();
    EXPECT_EQ(dialog.commands, (std::vector<int>{4711}));
}

TEST(DialogMenu, ADialogAnsweringTheNotificationStopsTheWalk) {
    MenuDialog outer(g_sampleTemplate);
    outer.Create();
    MenuDialog inner(g_noOkTemplate, &outer);
    inner.Create();
    QWidget* field = inner.GetDlgItem(IDC_NAME);
    ASSERT_NE(field, nullptr);
    // The shared menu has to be prepared before the walk, because the dialogs add their entries to
    // it.
    ASSERT_NE(GetRButtonMenu(field, 1, 1), nullptr);
    EXPECT_EQ(NotifyContextMenuParents(field), 1);
    EXPECT_EQ(inner.notified, (std::vector<int>{IDC_NAME}));
    EXPECT_EQ(inner.asked, 1);
    EXPECT_TRUE(outer.notified.empty());
    // A dialog that answers 0 lets its parent be asked.
    inner.answer = false;
    EXPECT_EQ(NotifyContextMenuParents(field), 1);
    // The outer dialog is told the id of the field itself, not that of the dialog in between.
    EXPECT_EQ(outer.notified, (std::vector<int>{IDC_NAME}));
    EXPECT_EQ(outer.asked, 1);
}

// --- The command-UI update ---------------------------------------------------------

class UpdatingDialog : public CPDialog {
public:
    UpdatingDialog() : CPDialog(g_sampleTemplate) {}
    // True means the command is answered and its button has been set; false leaves the button as
    // it is. Every id is recorded first, so unanswered buttons show up in the list too.
    bool OnUpdateCmdUI(CCmdUI& ui) override {
        offered.push_back(ui.GetId());
        if (ui.GetId() == IDC_APPLY) {
            ui.Enable(applyEnabled);
            ui.SetText(applyEnabled ? "&Verkställ nu" : "&Verkställ");
            return true;
        }
        if (ui.GetId() == IDC_CHECK) {
            ui.SetCheck(1);
            return true;
        }
        return false;
    }
    // Read anew at each offer, so a change shows after the next idle update without any call to
    // the dialog.
    bool applyEnabled = false;
    std::vector<int> offered;
};

TEST(CommandUi, AVisibleDialogOffersItsButtonsWhenTheLoopIdles) {
    UpdatingDialog dialog;
    dialog.Create();
    dialog.hide();
    // Forgets offers made before the dialog was hidden; otherwise the check for an empty list
    // could fail on those.
    dialog.offered.clear();
    RunEventLoop(30);
    EXPECT_TRUE(dialog.offered.empty());  // not while hidden
    ShowActive(dialog);
    dialog.offered.clear();
    RunEventLoop(30);
    ASSERT_FALSE(dialog.offered.empty());
    EXPECT_NE(std::find(dialog.offered.begin(), dialog.offered.end(), IDOK), dialog.offered.end());
    EXPECT_NE(std::find(dialog.offered.begin(), dialog.offered.end(), IDC_RADIO_A), dialog.offered.end());
    auto* apply = qobject_cast<QPushButton*>(dialog.GetDlgItem(IDC_APPLY));
    // The button was offered with applyEnabled still false, so the update has greyed it.
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.GetDlgItem(IDC_CHECK))->isChecked());
    dialog.applyEnabled = true;
    RunEventLoop(30);
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_EQ(apply->text(), ToQString("&Verkställ nu"));
    // Buttons nobody answers for keep their state.
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->isEnabled());
    // The C++ object lives on after this, but its buttons must no longer be offered.
    dialog.DestroyWindow();
    dialog.offered.clear();
    RunEventLoop(30);
    EXPECT_TRUE(dialog.offered.empty());
}

TEST(CommandUi, TheActionFormServesMenusAndToolbars) {
    QAction action(QStringLiteral("Spara"));
    CActionCmdUI ui(57603, &action);
    EXPECT_EQ(ui.GetId(), 57603);
    ui.Enable(false);
    // A new QAction is not checkable, so setting the check must also make it so.
    ui.SetCheck(1);
    ui.SetText("Spara &allt");
    EXPECT_FALSE(action.isEnabled());
    EXPECT_TRUE(action.isChecked());
    // The text goes in unchanged, with its mnemonic marker, unlike items added through
    // AppendMenuItem.
    EXPECT_EQ(action.text(), QStringLiteral("Spara &allt"));
}

// An unchecked command is a plain one, drawn without an empty box; the
// mark comes and goes with the check. A radio item stays a radio item.
TEST(CommandUi, OnlyACheckedActionIsCheckable) {
    QMenu menu;
    QAction* plain = menu.addAction(QStringLiteral("Samtraktabl\u00e5"));
    CActionCmdUI plainUi(33104, plain);
    plainUi.SetCheck(0);
    EXPECT_FALSE(plain->isCheckable());
    plainUi.SetCheck(1);
    EXPECT_TRUE(plain->isCheckable());
    EXPECT_TRUE(plain->isChecked());
    // Taking the check away also removes the checkable state, so the action is back where it
    // began.
    plainUi.SetCheck(0);
    EXPECT_FALSE(plain->isCheckable());
    EXPECT_FALSE(plain->isChecked());

    QAction* radio = menu.addAction(QStringLiteral("Kronor"));
    // This property is what sets the item apart: without it, SetCheck(0) would take away the
    // checkable state as it does for the plain action.
    radio->setProperty(kBmpMenuRadioProperty, true);
    radio->setCheckable(true);
    CActionCmdUI radioUi(33105, radio);
    radioUi.SetCheck(0);
    EXPECT_TRUE(radio->isCheckable());
    EXPECT_FALSE(radio->isChecked());
}

}  // namespace
