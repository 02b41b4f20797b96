// The main window's tables without windows: menu texts, toolbars, keys,
// prompts, the enabling rules, the title and the client-program names.
#include <gtest/gtest.h>

#include <set>

#include "shell/app/SamtrakGuiApp.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameIcons.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/dialog/CmdUI.h"

namespace {

// A record that keeps what the rule did.
class RecordingCmdUI : public CCmdUI {
public:
    explicit RecordingCmdUI(int id) : CCmdUI(id) {}
    // Stores 1 or 0 rather than a bool, so that a rule which disables can be told from one that
    // did nothing.
    void Enable(bool on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
    void SetText(const CString& text) override { this->text = text; }
    int enabled = -1;  // -1: untouched
    int checked = -1;
    CString text;
};

// The callback is a plain function without state of its own, so it counts here. A test that uses
// it sets the count to 0 first.
int g_strayClears = 0;
void CountStrayClear() { ++g_strayClears; }

}  // namespace

TEST(FrameMenuTable, MenuBarHasFivePopupsInOrder) {
    std::vector<CString> tops;
    // Level 0 holds the menu bar's own entries, and rows on deeper levels are passed over.
    for (const MenuResItem& row : MainMenuTable())
        if (row.level == 0) tops.push_back(row.text);
    const std::vector<CString> expected = {"&Arkiv", "Arbeta &med", "&Kommando", "&Fönster", "&Hjälp"};
    EXPECT_EQ(tops, expected);
}

// A repeated id would make two menu items run the same command, and a marker left in the text
// would be visible to the user.
TEST(FrameMenuTable, CommandIdsAreUniqueAndMarkersNeverShow) {
    std::set<int> seen;
    for (const MenuResItem& row : MainMenuTable()) {
        // Rows without a text or with id 0 carry no command, so they are left out of the count.
        if (!row.text || row.id == 0) continue;
        SCOPED_TRACE(row.text);
        // The second part of the result is false when the id was already in the set.
        EXPECT_TRUE(seen.insert(row.id).second) << row.id;
        EXPECT_EQ(MenuItemDisplayText(row.text).Find('|'), -1);
    }
    // Has to be changed whenever a command is added to the menus or removed from them.
    EXPECT_EQ(seen.size(), 55u);  // 20 + 11 + 12 + 6 + 6
}

// The text is split at the bar: "&Hjälp\tF1|WWW" shows "&Hjälp\tF1" and has the marker "WWW". A
// bar in first place splits nothing, so "|x" is shown whole and has no marker.
TEST(FrameMenuTable, DisplayTextCutsTheBitmapMarker) {
    struct MenuTextCase {
        const char* name;
        const char* text;
        const char* shown;
        const char* marker;
    };
    const MenuTextCase cases[] = {
        {"marker after the shortcut", "&Hjälp\tF1|WWW", "&Hjälp\tF1", "WWW"},
        {"no marker", "&Stäng\tCtrl+F4", "&Stäng\tCtrl+F4", ""},
        {"bar as first character stays", "|x", "|x", ""},
        {"empty", "", "", ""},
    };
    for (const MenuTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuItemDisplayText(c.text), CString(c.shown));
        EXPECT_EQ(MenuItemMarker(c.text), CString(c.marker));
    }
}

// With several breaks only the last one divides, so "a\nb\nc" gives the prompt "a\nb" and the
// tooltip "c". Without a break the whole text is the prompt.
TEST(FrameMenuTable, PromptIsBeforeTheLastLineBreakTooltipAfter) {
    struct PromptCase {
        const char* name;
        const char* text;
        const char* prompt;
        const char* tip;
    };
    const PromptCase cases[] = {
        {"print", "Skriv ut\nUtskriftscentralen (Ctrl+P)", "Skriv ut", "Utskriftscentralen (Ctrl+P)"},
        {"tooltip only", "\nFet", "", "Fet"},
        {"no line break", "Klarmarkera", "Klarmarkera", ""},
        {"last break counts", "a\nb\nc", "a\nb", "c"},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommandPrompt(c.text), CString(c.prompt));
        EXPECT_EQ(CommandToolTip(c.text), CString(c.tip));
    }
}

TEST(FrameToolbars, CommonToolbarHoldsTheTextFieldAndTheSearchBoxButton) {
    const std::span<const int> ids = CommonToolbarIds();
    // An ASSERT, since indexing a span does not check the range and the lines below read up to
    // index 20.
    ASSERT_EQ(ids.size(), 21u);
    // The text field's place holds 0 instead of a command id.
    EXPECT_EQ(ids[kCommonToolbarTextIndex], 0);
    EXPECT_EQ(ids[14], ID_CLIENT_PROGRAM);
    EXPECT_EQ(ids[16], ID_HELP_SEARCH_BOX);
    EXPECT_EQ(ids[20], ID_MY_PAGE);
}

TEST(FrameToolbars, MainToolbarEndsWithTheAnnualReportButtons) {
    const std::span<const int> ids = MainToolbarIds();
    ASSERT_EQ(ids.size(), 33u);
    EXPECT_EQ(ids[28], ID_AR_REVIEW);
    EXPECT_EQ(ids[30], ID_AR_DESCRIPTION);
    EXPECT_EQ(ids[32], ID_AR_DONE);
    // Thirteen places in a row, 9 to 21, hold no command id.
    for (int i = 9; i < 22; ++i) EXPECT_EQ(ids[i], 0) << i;
}

// Modifiers have to match exactly: Ctrl+K and Ctrl+Shift+K reach different commands, and adding
// Alt to Ctrl+D reaches none. Only the keypad flag is disregarded. A result of 0 means that the
// key has no command.
TEST(FrameAccelerators, KeysReachTheirCommands) {
    struct KeyCase {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int command;
    };
    const KeyCase cases[] = {
        {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, ID_TOGGLE_DOCUMENT_TREE},
        {"Ctrl+Ä", Qt::Key_Adiaeresis, Qt::ControlModifier, ID_CHANGE_RECORD},
        {"Ctrl+Ö", Qt::Key_Odiaeresis, Qt::ControlModifier, ID_OPEN_DOCUMENT},
        {"Ctrl+Å", Qt::Key_Aring, Qt::ControlModifier, ID_ACTIONS},
        {"Ctrl+Shift+P", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, ID_PRINT_CENTRE},
        {"Ctrl+Shift+K", Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, ID_AR_DONE},
        {"Ctrl+K", Qt::Key_K, Qt::ControlModifier, ID_GROUP_TABLE},
        {"Alt+F4", Qt::Key_F4, Qt::AltModifier, ID_CLOSE_PROGRAM},
        {"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier, ID_CLOSE_CHILD},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, ID_NEXT_PANE},
        {"F1", Qt::Key_F1, Qt::NoModifier, 57670},
        {"Ctrl+F1", Qt::Key_F1, Qt::ControlModifier, 40774},
        {"keypad flag ignored", Qt::Key_F8, Qt::KeypadModifier, ID_CALCULATOR},
        {"Ctrl+Alt+D is none", Qt::Key_D, Qt::ControlModifier | Qt::AltModifier, 0},
        {"plain D is none", Qt::Key_D, Qt::NoModifier, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TranslateAccelerator(c.key, c.modifiers), c.command);
    }
}

// Builds a few window states and checks what each rule does to a command in them. Most states are
// copies of a simpler one with a field or two changed, so neighbouring cases show which field
// decides.
TEST(FrameRules, LettersDecideEnablingAndChecks) {
    FrameCmdState none;
    FrameCmdState group;
    group.groupOpen = true;
    FrameCmdState writable = group;
    writable.groupWritable = true;
    FrameCmdState oneChild;
    oneChild.childCount = 1;
    oneChild.hasActiveChild = true;
    FrameCmdState twoChildren = oneChild;
    twoChildren.childCount = 2;
    FrameCmdState annual = group;
    annual.childCount = 1;
    annual.hasActiveChild = true;
    annual.activeChildClass = kAnnualReportWindowClass;
    FrameCmdState tree = group;
    tree.treeVisible = true;
    FrameCmdState companyTable = oneChild;
    companyTable.activeChildClass = kCompanyTableWindowClass;
    FrameCmdState client;
    // The other states keep the default, under which the client program is greyed.
    client.standalone = false;

    struct RuleCase {
        const char* name;
        int id;
        const FrameCmdState* state;
        int enabled;
        // Here -1 means that the rule set no check mark at all, which differs from 0, a mark that
        // was cleared.
        int checked;
    };
    const RuleCase cases[] = {
        {"G without group", ID_GROUP_BASE_DATA, &none, 0, -1},
        {"G with group", ID_GROUP_BASE_DATA, &group, 1, -1},
        {"G and W, not writable", ID_IMPORT_AR_TEMPLATE, &group, 0, -1},
        {"G and W, writable", ID_IMPORT_AR_TEMPLATE, &writable, 1, -1},
        {"always", ID_NEW_GROUP, &none, 1, -1},
        {"never", ID_ACTIONS, &group, 0, -1},
        {"C without child", ID_CLOSE_WINDOW, &none, 0, -1},
        {"C with one", ID_CLOSE_WINDOW, &oneChild, 1, -1},
        {"C2 with one", ID_WINDOW_CASCADE, &oneChild, 0, -1},
        {"C2 with two", ID_WINDOW_TILE_VERT, &twoChildren, 1, -1},
        {"tree hidden", ID_TOGGLE_DOCUMENT_TREE, &group, 1, 0},
        {"tree shown", ID_TOGGLE_DOCUMENT_TREE, &tree, 1, 1},
        {"open document under the annual report: greyed, no mark", ID_OPEN_DOCUMENT, &annual, 0, -1},
        {"open document otherwise", ID_OPEN_DOCUMENT, &group, 1, -1},
        {"annual report checked", ID_ANNUAL_REPORT, &annual, 1, 1},
        {"company table not active", ID_COMPANY_TABLE, &annual, 1, 0},
        {"T hidden: mark greyed", ID_MARK_DONE, &group, 0, 0},
        {"T hidden: delete greyed", ID_DELETE_RECORD, &group, 0, -1},
        {"excel on the company table", ID_TABLE_TO_EXCEL, &companyTable, 1, -1},
        {"excel elsewhere", ID_TABLE_TO_EXCEL, &annual, 0, -1},
        {"client program standalone", ID_CLIENT_PROGRAM, &none, 0, -1},
        {"client program from client manager", ID_CLIENT_PROGRAM, &client, 1, -1},
        {"H without handler", ID_UPDATE_FROM_WEB, &none, 0, -1},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCmdUI ui(c.id);
        // True says that a frame rule exists for the command, also when that rule greys it.
        EXPECT_TRUE(UpdateFrameCommand(c.id, *c.state, ui));
        EXPECT_EQ(ui.enabled, c.enabled);
        EXPECT_EQ(ui.checked, c.checked);
    }
}

// The callback runs when a rule that needs an open group finds none. The first call counts, the
// second has a group, and the third has no group but uses a rule about child windows, so the count
// stays at 1.
TEST(FrameRules, GroupRulesClearAStrayFlagOnlyWithoutAGroup) {
    FrameCmdState none;
    FrameCmdState group;
    group.groupOpen = true;
    RecordingCmdUI ui(ID_PRINT_CENTRE);
    g_strayClears = 0;
    (void)UpdateFrameCommand(ID_PRINT_CENTRE, none, ui, &CountStrayClear);
    EXPECT_EQ(g_strayClears, 1);
    (void)UpdateFrameCommand(ID_PRINT_CENTRE, group, ui, &CountStrayClear);
    (void)UpdateFrameCommand(ID_CLOSE_WINDOW, none, ui, &CountStrayClear);
    EXPECT_EQ(g_strayClears, 1);
}

TEST(FrameRules, WindowCommandsAndUnknownIdsHaveNoFrameRule) {
    for (int id : {int(ID_TABLE_COLUMNS), int(ID_CHANGE_RECORD), int(ID_AR_BOLD), 12345}) {
        RecordingCmdUI ui(id);
        EXPECT_FALSE(UpdateFrameCommand(id, FrameCmdState(), ui)) << id;
        // Without a frame rule the record must be left untouched, so that someone else can still
        // decide the state.
        EXPECT_EQ(ui.enabled, -1);
    }
    // Having no rule does not settle what happens when no handler is found either: a table command
    // is then greyed, but system commands and context menu ids are not.
    EXPECT_TRUE(IsGreyedWithoutHandler(ID_TABLE_COLUMNS));
    EXPECT_FALSE(IsGreyedWithoutHandler(kFirstSystemCommand));
    EXPECT_FALSE(IsGreyedWithoutHandler(kFirstContextMenuId + 3));
}

// The dates appear only together with a name and only as a pair: an empty name drops both, and so
// does one missing date. The lock text is added after a blank regardless, which is why an empty
// name gives " Skrivskyddat" with the blank in front.
TEST(FrameTitle, BuildFrameTitleTable) {
    struct TitleCase {
        const char* name;
        const char* group;
        const char* first;
        const char* last;
        const char* lock;
        const char* title;
    };
    const TitleCase cases[] = {
        {"name and dates", "Koncern AB", "2024-01-01", "2024-12-31", "", "Koncern AB 2024-01-01-2024-12-31"},
        {"with a lock", "Koncern AB", "2024-01-01", "2024-12-31", "Låst bokslut",
         "Koncern AB 2024-01-01-2024-12-31 Låst bokslut"},
        {"empty name: no dates, lock kept", "", "2024-01-01", "2024-12-31", "Skrivskyddat", " Skrivskyddat"},
        {"one date missing", "Koncern AB", "2024-01-01", "", "", "Koncern AB"},
        {"nothing", "", "", "", "", ""},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildFrameTitle(c.group, c.first, c.last, c.lock), CString(c.title));
    }
    // A null name gives the same empty title as an empty one.
    EXPECT_EQ(BuildFrameTitle(nullptr), CString());
}

TEST(FrameTitle, ClientProgramNamesAreSubstituted) {
    // The placeholder between two hash signs takes the client program's full name, while #Klient
    // here takes it without its first word. The next line shows that this shortening does not
    // apply to every name, as both words stay.
    EXPECT_EQ(SubstituteClientProgramName("Starta #Pelgo Kundbas# (#Klient)", "Pelgo Byrex"),
              CString("Starta Pelgo Byrex (Byrex)"));
    EXPECT_EQ(SubstituteClientProgramName("#Klient", "XELD Klient"), CString("XELD Klient"));
    EXPECT_EQ(SubstituteClientProgramName("Inget", "Pelgo Byrex"), CString("Inget"));
}

// A maximised window keeps the stored rectangle and only gets the prefix, so the empty rectangle
// in the third case does not replace 10,20,910,720. An existing prefix is recognised in any case
// and not repeated. A normal window 40 wide gives an empty text, whatever was stored before.
TEST(FrameWindowPos, LastPositionText) {
    struct PosCase {
        const char* name;
        bool maximised;
        CRect normal;
        const char* stored;
        const char* written;
    };
    const PosCase cases[] = {
        {"normal window", false, CRect(10, 20, 910, 720), "", "10,20,910,720"},
        {"maximised gets the prefix", true, CRect(10, 20, 910, 720), "10,20,910,720", "Max 10,20,910,720"},
        {"a second maximised exit keeps one prefix", true, CRect(0, 0, 0, 0), "Max 10,20,910,720",
         "Max 10,20,910,720"},
        {"any case of the prefix", true, CRect(), "mAx 1,2,300,400", "mAx 1,2,300,400"},
        {"too small", false, CRect(0, 0, 40, 500), "1,2,3,4", ""},
    };
    for (const PosCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CAppMainFrame::WindowPosText(c.maximised, c.normal, c.stored), CString(c.written));
    }
}

TEST(FrameTiling, StripsCoverTheAreaWithoutGaps) {
    const QRect area(0, 0, 300, 200);
    const std::vector<QRect> above = TileRects(3, area, MdiTiling::kAbove);
    ASSERT_EQ(above.size(), 3u);
    // 200 divided by 3 is 66 with 2 left over. The first strips get 66 each, and the last starts
    // at 132 and takes the remainder, 66 + 2 = 68, so it reaches the bottom edge.
    EXPECT_EQ(above[0], QRect(0, 0, 300, 66));
    EXPECT_EQ(above[2], QRect(0, 132, 300, 68));
    const std::vector<QRect> beside = TileRects(2, area, MdiTiling::kBeside);
    ASSERT_EQ(beside.size(), 2u);
    EXPECT_EQ(beside[0], QRect(0, 0, 150, 200));
    EXPECT_EQ(beside[1], QRect(150, 0, 150, 200));
    // No windows give no strips, and the division by the count must not be reached.
    EXPECT_TRUE(TileRects(0, area, MdiTiling::kAbove).empty());
}

// A switch starts with a dash or a slash and may be written in any case. What is not a switch
// stays in rest, so "mapp" is left over, and "Embedding" without a leading sign does not count as
// one.
TEST(StartSwitchesTest, SwitchesAreTakenOutOfTheCommandLine) {
    const StartSwitches s = ParseStartSwitches({"-Embedding", "/AUTOMATION", "mapp"});
    EXPECT_TRUE(s.embedding);
    EXPECT_TRUE(s.automation);
    EXPECT_FALSE(s.unregister);
    EXPECT_EQ(s.rest, CString("mapp"));
    EXPECT_TRUE(ParseStartSwitches({"/unregserver"}).unregister);
    EXPECT_TRUE(ParseStartSwitches({"-UnregisterPerUser"}).unregister);
    EXPECT_FALSE(ParseStartSwitches({"Embedding"}).embedding);
}
