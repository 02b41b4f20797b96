// The main window's command vocabulary, without windows: the command
// numbers, the menu bar (menu resource 2), the two toolbars' id tables, the
// key table, the prompts and tooltips of the string table, the enabling
// rules and the texts the frame builds (title, client-program names).
//
// The frame (MainFrame.h) makes every QAction from these tables; later
// commands only add a handler to the frame and, where the table below has
// none yet, a rule.
#pragma once

#include <span>

#include <Qt>

#include "platform/CString.h"
// ID_CALCULATOR (40772) is the dialogs' key table's.
#include "shell/frame/KeyFilter.h"
#include "uiframework/menus/RButtonMenu.h"

class CCmdUI;
class CBaseBokfData;

// Command numbers of the main window (fixed: menus, toolbars, keys, the
// string table and other parts of the program post them by number).
enum FrameCommandId : int {
    ID_LIST = 32802,
    ID_QUICK_CHOICE = 32810,
    ID_NEW_GROUP = 33000,
    ID_OPEN_GROUP = 33001,
    ID_GROUP_BASE_DATA = 33002,
    ID_LOCK_GROUP = 33003,
    ID_IMPORT_AR_TEMPLATE = 33004,
    ID_EXPORT_AR_TEXT = 33008,
    ID_PRINT_CENTRE = 33009,
    ID_TEMPLATE_GROUP = 33014,
    ID_TEMPLATE_PARENT = 33015,
    ID_PREVIOUS_VALUES = 33016,
    ID_AR_DETAILS = 33017,
    ID_TOGGLE_DOCUMENT_TREE = 33020,
    ID_ACTIONS = 33025,
    ID_TABLE_COLUMNS = 33026,
    ID_TRACE_AMOUNT = 33029,
    ID_MARK_DONE = 33031,
    ID_CLOSING_CHECK = 33032,
    ID_CLOSE_WINDOW = 33033,
    ID_WORKFLOW_HELP = 33044,
    ID_TABLE_TO_EXCEL = 33045,
    ID_CLIENT_PROGRAM = 33056,
    ID_PROGRAM_SETTINGS = 33096,
    ID_PREVIOUS_WINDOW = 33100,
    ID_NEXT_WINDOW = 33101,
    ID_COMPANY_TABLE = 33103,
    ID_GROUP_TABLE = 33104,
    ID_CHANGE_TABLE_ROW = 33105,
    ID_ANNUAL_REPORT = 33106,
    ID_NEW_TABLE_ROW = 33108,
    ID_DELETE_TABLE_ROW = 33109,
    ID_GROUP_STRUCTURE = 33201,
    ID_OPEN_DOCUMENT = 33202,
    ID_DELETE_GROUP_ACCOUNTS = 33203,
    ID_EXPORT_TO_PARENT = 33204,
    ID_COPY_VOUCHERS = 33207,
    ID_EXPORT_TEMPLATE_BASIS = 33212,
    ID_BACKUP = 33213,
    ID_RESTORE_BACKUP = 33214,
    ID_SEND_GROUP = 33215,
    ID_RECEIVE_GROUP = 33216,
    ID_IMPORT_BALANCES = 33218,
    ID_CURRENCY_TABLE = 33219,
    ID_LIST_KEY_P = 33220,
    ID_LIST_KEY_T = 33221,
    ID_MY_PAGE = 33222,
    ID_IMPORT_CURRENCY_TABLE = 33223,
    ID_AR_BASE_DATA = 33224,
    ID_DELETE_ANNUAL_REPORT = 33225,
    ID_DELETE_GROUP = 33226,
    ID_IMPORT_TEMPLATES = 33227,
    ID_WELCOME_CHOICE = 33229,
    ID_CLOSE_PROGRAM = 40773,
    ID_VERSION_NEWS = 40775,
    ID_CLOSE_CHILD = 40776,
    ID_CLOSE_ALL_CHILDREN = 40777,
    ID_UPDATE_FROM_CD = 40781,
    ID_UPDATE_FROM_WEB = 40782,
    ID_NEW_RECORD = 40800,
    ID_CHANGE_RECORD = 40801,
    ID_DELETE_RECORD = 40803,
    ID_FIRST_DOCUMENT = 40806,
    ID_PREVIOUS_DOCUMENT = 40807,
    ID_NEXT_DOCUMENT = 40808,
    ID_LAST_DOCUMENT = 40809,
    ID_REMOTE_SUPPORT = 40821,
    ID_MANUAL = 40825,
    ID_HELP_SEARCH_BOX = 40831,
    ID_AR_BOLD = 45010,
    ID_AR_ITALIC = 45011,
    ID_AR_LINE_BREAK = 45014,  // a line break in a table cell of the annual-report editor
    ID_AR_UNDERLINE = 45016,
    ID_AR_REVIEW = 45018,
    ID_AR_DESCRIPTION = 45019,
    ID_AR_DONE = 45020,
    ID_FILE_PRINT_SETUP_FW = 57601,
    ID_FILE_PRINT_SETUP = 57606,
    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_NEW = 57648,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_WINDOW_TILE_VERT = 57652,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_EXPORT = 59667,
    ID_ANNUAL_REPORT_TO_WORD = 59693,
};

// The frame's private messages that other parts of the program send.
enum FrameMessage : int {
    kMsgBringToFront = 2353,    // a second start asks the running one to come forward
    kMsgQueryCloseChildren = 2404,  // may every MDI child close?
    kMsgQueryCloseChild = 2405,     // asked of each child; 0 refuses
};

// Control ids of the frame's bars.
inline constexpr int kCommonToolbarId = 59392;
inline constexpr int kMainToolbarBarId = 59392;
inline constexpr int kStatusBarId = 59393;
inline constexpr int kDocumentTreeBarId = 123;
inline constexpr int kHelpSearchEditId = 1503;
// The common toolbar's stretching separator and the width it starts with.
inline constexpr int kCommonToolbarTextIndex = 15;
inline constexpr int kCommonToolbarTextWidth = 150;
// The width the help-search box starts with.
inline constexpr int kHelpSearchWidth = 180;
// Window kinds the frame knows by number.
inline constexpr int kAnnualReportWindowKind = 950;
// The window class names of the standing windows.
inline constexpr const char* kAnnualReportWindowClass = "CArMDI";
inline constexpr const char* kCompanyTableWindowClass = "CFTabMDI";
inline constexpr const char* kGroupTableWindowClass = "CKTabMDI";

// Command ids from here on are the framework's own and are never greyed for
// lack of a handler; the shared context menu's ids are skipped as well.
inline constexpr int kFirstSystemCommand = 61440;
inline constexpr int kFirstContextMenuId = 35280;
inline constexpr int kLastContextMenuId = 35327;

// Menu resource 2: the menu bar, with "&" mnemonics, "\t" shortcut texts
// and the bitmap menus' "|" marker as the resource holds them.
inline constexpr int kMainMenuResourceId = 2;
std::span<const MenuResItem> MainMenuTable();
// The popups of the menu bar by position.
inline constexpr int kWindowMenuPosition = 3;

// The toolbars' buttons in order; 0 is a separator.
std::span<const int> CommonToolbarIds();
std::span<const int> MainToolbarIds();
// The main toolbar's buttons that only the annual-report window uses.
std::span<const int> AnnualReportButtonIds();

// A menu item's text as shown: the "|" marker of the bitmap menus and what
// follows it are cut (only after the first character); the rest keeps "&"
// and the "\t" before the shortcut text.
CString MenuItemDisplayText(const CString& text);
// The bitmap menus' marker of an item ("WWW" of "&Hjälp\tF1|WWW"): it names
// the item's picture while bitmap menus are on; empty without one.
CString MenuItemMarker(const CString& text);

// The string-table text of a command split at its last line break: the
// status-bar prompt before it, the tooltip after it. A text without a line
// break is the prompt whole and has no tooltip.
CString CommandPrompt(const CString& text);
CString CommandToolTip(const CString& text);

// The key table of the main window: the command of a key with its
// modifiers (Shift, Ctrl, Alt; the keypad flag does not count); 0 when the
// key is none of the frame's. Ctrl+Ä, Ctrl+Ö and Ctrl+Å are the keys
// Key_Adiaeresis, Key_Odiaeresis and Key_Aring.
struct FrameAccelerator {
    int key;
    Qt::KeyboardModifiers modifiers;
    int command;
};
std::span<const FrameAccelerator> FrameAccelerators();
int TranslateAccelerator(int key, Qt::KeyboardModifiers modifiers);

// What the enabling rules read; the frame fills it before each update.
struct FrameCmdState {
    bool groupOpen = false;         // G
    bool groupWritable = false;     // W: launch data grant writing, not locked
    int childCount = 0;             // C (>= 1), C2 (>= 2)
    bool hasActiveChild = false;
    CString activeChildClass;       // runtime class name of the active child
    bool treeVisible = false;       // T
    bool htmlHandler = false;       // H
    bool standalone = true;
    bool annualReportLoaded = false;
    bool previousYearHasDocuments = false;
    // The document list's selection (filled by the document tree).
    bool treeCanMarkSelection = false;
    bool treeSelectionMarked = false;
    bool treeCanDeleteSelection = false;
    bool treeHasSelection = false;
    bool treeHasPrevious = false;
    bool treeHasNext = false;
};

// Runs the frame's rule of the command on the record: true when the
// command has a rule (the record was enabled or disabled, perhaps checked),
// false when it is left to the active window or has no rule. A rule that
// tests G clears the group's stray modified flag when no group is open
// (clearStray is called then).
bool UpdateFrameCommand(int id, const FrameCmdState& state, CCmdUI& ui, void (*clearStray)() = nullptr);
// Whether the frame's table names a rule for the command.
bool HasFrameRule(int id);
// Whether the update chain greys the command when nobody answers it.
bool IsGreyedWithoutHandler(int id);

// The document part of the window title: the closing name; with both
// fiscal-year dates set and a name, " first-last"; with a lock text, a blank
// and that text.
CString BuildFrameTitle(const CString& name, const CString& firstDate, const CString& lastDate,
                        const CString& lockText);
// The same of the open group (empty when no group is given).
CString BuildFrameTitle(const CBaseBokfData* group);

// The client program's names in a text: "#Pelgo Kundbas#" becomes the
// display name, "#Klient" the display name without "Pelgo ".
CString SubstituteClientProgramName(const CString& text, const CString& displayName);
