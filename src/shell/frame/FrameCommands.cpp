/*
 * Holds the main frame's constant tables (menu, toolbars, accelerator keys and command rules) with
 * the functions that read them. A key goes through TranslateAccelerator to a command id. To update
 * a menu item or button, UpdateFrameCommand finds the id's rule and sets the enabled and ticked
 * state from the FrameCmdState it is handed; an id without a rule is left untouched and reported
 * back as such. The remaining functions cut menu and prompt texts into their parts and build the
 * title. No state is kept between calls.
 */
#include "shell/frame/FrameCommands.h"

#include <array>

#include "model/data/BaseBokfData.h"
#include "uiframework/dialog/CmdUI.h"

namespace {

// clang-format off
const MenuResItem kMainMenuRows[] = {
    {0, "&Arkiv", 0},
        {ID_NEW_GROUP, "&Nytt samtrakbokslut ...", 1},
        {ID_OPEN_GROUP, "&Öppna samtrakbokslut ...", 1},
        {0, "&Ta bort", 1},
            {ID_DELETE_GROUP_ACCOUNTS, "&Ta bort samtrakbokslut ...", 2},
            {ID_DELETE_ANNUAL_REPORT, "Ta bort &årsredovisning", 2},
            {ID_DELETE_GROUP, "Ta bort &Samtraken ...", 2},
        {0, nullptr, 1},
        {ID_GROUP_BASE_DATA, "&Grunduppgifter ...", 1},
        {ID_AR_BASE_DATA, "Grunduppgifter &årsredovisning ...", 1},
        {0, nullptr, 1},
        {0, "&Import", 1},
            {ID_IMPORT_AR_TEMPLATE, "Årsredovisningsmall från annan samtrak (&datafil) ...", 2},
            {ID_IMPORT_BALANCES, "&Saldon samtrakföretag ...", 2},
            {ID_IMPORT_CURRENCY_TABLE, "&Valutakurstabell ...", 2},
            {ID_IMPORT_TEMPLATES, "&Mallar för Br/Rr och tablåer", 2},
        {ID_EXPORT, "&Export ...", 1},
        {ID_SEND_GROUP, "S&kicka samtrakbokslut ...", 1},
        {ID_RECEIVE_GROUP, "Ta e&mot samtrakbokslut ...", 1},
        {0, nullptr, 1},
        {ID_PRINT_CENTRE, "&Utskriftscentral ...\tCtrl+P", 1},
        {ID_FILE_PRINT_SETUP, "&Skrivarinställningar ...", 1},
        {0, "S&äkerhetskopiering", 1},
            {ID_BACKUP, "&Säkerhetskopiera ...", 2},
            {ID_RESTORE_BACKUP, "&Återställ säkerhetskopia ...", 2},
        {0, nullptr, 1},
        {ID_PROGRAM_SETTINGS, "&Programinställningar ...", 1},
        {0, nullptr, 1},
        {ID_APP_EXIT, "&Avsluta", 1},
    {0, "Arbeta &med", 0},
        {0, "Balans-/Resultaträknings&mall ...", 1},
            {ID_TEMPLATE_GROUP, "&Samtraken ...", 2},
            {ID_TEMPLATE_PARENT, "&Moderföretaget ...", 2},
        {ID_PREVIOUS_VALUES, "&Föregående års/periods värden ...", 1},
        {ID_AR_DETAILS, "&Uppgifter ÅR ...", 1},
        {ID_GROUP_STRUCTURE, "&Samtrakstruktur ...", 1},
        {ID_COPY_VOUCHERS, "Kopiera &verifikationer från fg år/period", 1},
        {ID_CURRENCY_TABLE, "&Valutakurstabell ...", 1},
        {0, nullptr, 1},
        {ID_TOGGLE_DOCUMENT_TREE, "Dokumentträd \tCtrl+D", 1},
        {ID_COMPANY_TABLE, "Företagstablå \tCtrl+F", 1},
        {ID_GROUP_TABLE, "Samtraktablå \tCtrl+K", 1},
        {ID_ANNUAL_REPORT, "Årsredovisningshandlingar \tCtrl+H", 1},
    {0, "&Kommando", 0},
        {ID_NEW_RECORD, "&Skapa ... \tCtrl+N", 1},
        {ID_OPEN_DOCUMENT, "&Öppna ....\tCtrl+Ö", 1},
        {ID_CHANGE_RECORD, "&Ändra uppgifter ...\tCtrl+Ä", 1},
        {ID_DELETE_RECORD, "&Ta bort \tCtrl+R", 1},
        {0, nullptr, 1},
        {ID_TABLE_COLUMNS, "&Välj kolumner i tablå ...", 1},
        {ID_CHANGE_TABLE_ROW, "Ä&ndra tablårad ...", 1},
        {ID_NEW_TABLE_ROW, "N&y tablårad", 1},
        {ID_DELETE_TABLE_ROW, "Ta bort tabl&årad", 1},
        {0, nullptr, 1},
        {ID_TRACE_AMOUNT, "S&påra belopp", 1},
        {0, nullptr, 1},
        {ID_MARK_DONE, "K&larmarkera", 1},
        {ID_CLOSING_CHECK, "&Bokslutskontroll ...", 1},
        {ID_LOCK_GROUP, "Lås &aktuellt samtrakbokslut ...", 1},
    {0, "&Fönster", 0},
        {ID_CLOSE_WINDOW, "&Stäng\tCtrl+F4", 1},
        {0, nullptr, 1},
        {ID_PREVIOUS_WINDOW, "&Föregående\tCtrl+Skift+F6", 1},
        {ID_NEXT_WINDOW, "&Nästa\tCtrl+F6", 1},
        {0, nullptr, 1},
        {ID_WINDOW_CASCADE, "&Överlappande", 1},
        {ID_WINDOW_TILE_VERT, "Sida &vid sida", 1},
        {ID_WINDOW_TILE_HORZ, "Över/&under", 1},
    {0, "&Hjälp", 0},
        {57670, "&Hjälp\tF1|WWW", 1},
        {0, nullptr, 1},
        {ID_WORKFLOW_HELP, "Arbetsgången i Pelgo &Samtrak", 1},
        {ID_VERSION_NEWS, "Versions&nyheter", 1},
        {ID_CALCULATOR, "&Räknare ...\tF8", 1},
        {0, nullptr, 1},
        {40780, "&Lokalt installerad hjälp", 1},
        {0, nullptr, 1},
        {ID_APP_ABOUT, "&Om Pelgo Samtrak ...", 1},
};

// The zeros are entries like the others: the span handed out counts them, so code that walks it
// must expect an entry that is no command.
const int kCommonToolbar[] = {
    ID_NEW_RECORD, ID_CHANGE_RECORD, ID_DELETE_RECORD, 0, 0,
    ID_FIRST_DOCUMENT, ID_PREVIOUS_DOCUMENT, ID_NEXT_DOCUMENT, ID_LAST_DOCUMENT, 0, 0,
    ID_PRINT_CENTRE, ID_TABLE_TO_EXCEL, 0, ID_CLIENT_PROGRAM, 0, ID_HELP_SEARCH_BOX, 0, 57670, 0, ID_MY_PAGE,
};

// The last six commands are those of kAnnualReportButtons, in the same order; a button added to or
// taken from one list belongs in the other too.
const int kMainToolbar[] = {
    ID_TOGGLE_DOCUMENT_TREE, ID_COMPANY_TABLE, ID_GROUP_TABLE, 0, ID_ANNUAL_REPORT, 0, ID_CLOSING_CHECK, 0,
    ID_MARK_DONE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    ID_AR_BOLD, 0, ID_AR_ITALIC, 0, ID_AR_UNDERLINE, 0, ID_AR_REVIEW, 0, ID_AR_DESCRIPTION, 0, ID_AR_DONE,
};

// The annual-report buttons alone, without the zeros that stand between them in the main toolbar.
// Of these only ID_AR_DONE has a row in kFrameRules.
const int kAnnualReportButtons[] = {ID_AR_BOLD,   ID_AR_ITALIC,      ID_AR_UNDERLINE,
                                    ID_AR_REVIEW, ID_AR_DESCRIPTION, ID_AR_DONE};

// TranslateAccelerator compares the whole set of modifiers, so this means that no modifier is
// down, not that modifiers are ignored: Shift+F8 does not match the F8 row.
constexpr Qt::KeyboardModifiers kAccelNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kAccelCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAccelShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAccelAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kAccelCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// The key texts in the menu rows are only labels; what a key does is decided here, so a changed
// shortcut needs both places. Qt reports Shift+Tab as Key_Backtab and the keypad's Enter as a key
// apart from Return, which is why the same command stands in several rows. Each pair of key and
// modifiers must occur once, since the first match wins.
const FrameAccelerator kAccelerators[] = {
    {Qt::Key_D, kAccelCtrl, ID_TOGGLE_DOCUMENT_TREE},
    {Qt::Key_F, kAccelCtrl, ID_COMPANY_TABLE},
    {Qt::Key_K, kAccelCtrl, ID_GROUP_TABLE},
    {Qt::Key_H, kAccelCtrl, ID_ANNUAL_REPORT},
    {Qt::Key_N, kAccelCtrl, ID_NEW_RECORD},
    {Qt::Key_Adiaeresis, kAccelCtrl, ID_CHANGE_RECORD},
    {Qt::Key_Odiaeresis, kAccelCtrl, ID_OPEN_DOCUMENT},
    {Qt::Key_Aring, kAccelCtrl, ID_ACTIONS},
    {Qt::Key_R, kAccelCtrl, ID_DELETE_RECORD},
    {Qt::Key_P, kAccelCtrl, ID_PRINT_CENTRE},
    {Qt::Key_P, kAccelCtrlShift, ID_PRINT_CENTRE},
    {Qt::Key_F11, kAccelNone, ID_CLOSING_CHECK},
    {Qt::Key_K, kAccelCtrlShift, ID_AR_DONE},
    {Qt::Key_P, kAccelAlt, ID_LIST_KEY_P},
    {Qt::Key_T, kAccelAlt, ID_LIST_KEY_T},
    {Qt::Key_L, kAccelCtrl, ID_LIST},
    {Qt::Key_Home, kAccelCtrl, ID_FIRST_DOCUMENT},
    {Qt::Key_Home, kAccelCtrlShift, ID_FIRST_DOCUMENT},
    {Qt::Key_PageUp, kAccelCtrl, ID_PREVIOUS_DOCUMENT},
    {Qt::Key_PageDown, kAccelCtrl, ID_NEXT_DOCUMENT},
    {Qt::Key_End, kAccelCtrl, ID_LAST_DOCUMENT},
    {Qt::Key_End, kAccelCtrlShift, ID_LAST_DOCUMENT},
    {Qt::Key_F8, kAccelNone, ID_CALCULATOR},
    {Qt::Key_F1, kAccelNone, 57670},
    {Qt::Key_F1, kAccelShift, 57670},
    {Qt::Key_F1, kAccelCtrl, 40774},
    {Qt::Key_F4, kAccelCtrl, ID_CLOSE_CHILD},
    {Qt::Key_F4, kAccelAlt, ID_CLOSE_PROGRAM},
    {Qt::Key_F6, kAccelCtrl, ID_NEXT_PANE},
    {Qt::Key_Tab, kAccelCtrl, ID_NEXT_PANE},
    {Qt::Key_F6, kAccelCtrlShift, ID_PREV_PANE},
    {Qt::Key_Backtab, kAccelCtrlShift, ID_PREV_PANE},
    {Qt::Key_Tab, kAccelCtrlShift, ID_PREV_PANE},
    {Qt::Key_B, kAccelCtrl, ID_AR_BOLD},
    {Qt::Key_E, kAccelCtrl, ID_AR_ITALIC},
    {Qt::Key_U, kAccelCtrl, ID_AR_UNDERLINE},
    {Qt::Key_G, kAccelAlt, ID_AR_REVIEW},
    {Qt::Key_Return, kAccelCtrl, ID_AR_LINE_BREAK},
    {Qt::Key_Enter, kAccelCtrl, ID_AR_LINE_BREAK},
};
// clang-format on

// The frame's rules: the letters of the command table.
enum class FrameRule : int {
    kAlways,
    kNever,
    kG,             // a group is open
    // W, the right to change the group, is groupWritable in the state.
    kGW,            // G and the group may be changed
    kGArLoaded,     // G and an annual-report document is loaded
    // Does without G: the loaded document alone decides, and TestsGroup answers false for this
    // rule.
    kArLoaded,      // an annual-report document is loaded
    kGTreeCheck,    // G, checked while the tree is visible
    kGActive,       // G, checked while the window class is active
    kGNotAr,        // G and the annual report is not active (never checked)
    kGWPrevYear,    // G, W and the previous year holds documents
    kC,             // an active child
    kC2,            // two children
    // T stands for the visible document tree: with the tree hidden, the T rules grey their command
    // whatever is selected.
    kTMark,         // T and the selection can be marked (checked when marked)
    kTDelete,       // T and the selection may be deleted
    // Unlike the T rules, this one and kNext do not ask whether the tree is visible, only what it
    // has selected.
    kPrevious,      // a selection and a previous document
    kNext,          // a selection and a next document
    kTable,         // the company or group table is active
    kNotStandalone, // started by the client-manager program
    kH,             // an .htm handler is registered
};

// Ties a command to its rule. A new command needs only a row; a new rule needs a case in
// UpdateFrameCommand, and one in TestsGroup if it depends on an open group.
struct FrameRuleRow {
    // Should occur in one row only, since the search stops at the first.
    int id;
    FrameRule rule;
    // The class compared with the active child's to set the tick; the other rules do not read it
    // and have null here.
    const char* windowClass;  // kGActive
};

// clang-format off
const FrameRuleRow kFrameRules[] = {
    {ID_NEW_GROUP, FrameRule::kAlways, nullptr},
    {ID_OPEN_GROUP, FrameRule::kAlways, nullptr},
    {ID_GROUP_BASE_DATA, FrameRule::kG, nullptr},
    {ID_LOCK_GROUP, FrameRule::kG, nullptr},
    {ID_IMPORT_AR_TEMPLATE, FrameRule::kGW, nullptr},
    {ID_EXPORT_AR_TEXT, FrameRule::kGArLoaded, nullptr},
    {ID_PRINT_CENTRE, FrameRule::kG, nullptr},
    {ID_TEMPLATE_GROUP, FrameRule::kG, nullptr},
    {ID_TEMPLATE_PARENT, FrameRule::kG, nullptr},
    {ID_PREVIOUS_VALUES, FrameRule::kG, nullptr},
    {ID_AR_DETAILS, FrameRule::kG, nullptr},
    {ID_TOGGLE_DOCUMENT_TREE, FrameRule::kGTreeCheck, nullptr},
    {ID_ACTIONS, FrameRule::kNever, nullptr},
    {ID_MARK_DONE, FrameRule::kTMark, nullptr},
    {ID_AR_DONE, FrameRule::kTMark, nullptr},
    {ID_CLOSING_CHECK, FrameRule::kG, nullptr},
    {ID_CLOSE_WINDOW, FrameRule::kC, nullptr},
    {ID_WORKFLOW_HELP, FrameRule::kAlways, nullptr},
    {ID_TABLE_TO_EXCEL, FrameRule::kTable, nullptr},
    {ID_CLIENT_PROGRAM, FrameRule::kNotStandalone, nullptr},
    {ID_PROGRAM_SETTINGS, FrameRule::kAlways, nullptr},
    {ID_PREVIOUS_WINDOW, FrameRule::kC, nullptr},
    {ID_NEXT_WINDOW, FrameRule::kC, nullptr},
    {ID_COMPANY_TABLE, FrameRule::kGActive, kCompanyTableWindowClass},
    {ID_GROUP_TABLE, FrameRule::kGActive, kGroupTableWindowClass},
    {ID_ANNUAL_REPORT, FrameRule::kGActive, kAnnualReportWindowClass},
    {ID_GROUP_STRUCTURE, FrameRule::kG, nullptr},
    {ID_OPEN_DOCUMENT, FrameRule::kGNotAr, nullptr},
    {ID_DELETE_GROUP_ACCOUNTS, FrameRule::kAlways, nullptr},
    {ID_DELETE_GROUP, FrameRule::kAlways, nullptr},
    {ID_EXPORT_TO_PARENT, FrameRule::kAlways, nullptr},
    {ID_COPY_VOUCHERS, FrameRule::kGWPrevYear, nullptr},
    {ID_EXPORT_TEMPLATE_BASIS, FrameRule::kAlways, nullptr},
    {ID_ANNUAL_REPORT_TO_WORD, FrameRule::kAlways, nullptr},
    {ID_BACKUP, FrameRule::kAlways, nullptr},
    {ID_RESTORE_BACKUP, FrameRule::kAlways, nullptr},
    {ID_SEND_GROUP, FrameRule::kAlways, nullptr},
    {ID_RECEIVE_GROUP, FrameRule::kAlways, nullptr},
    {ID_IMPORT_BALANCES, FrameRule::kAlways, nullptr},
    {ID_CURRENCY_TABLE, FrameRule::kG, nullptr},
    {ID_LIST_KEY_P, FrameRule::kAlways, nullptr},
    {ID_LIST_KEY_T, FrameRule::kAlways, nullptr},
    {ID_MY_PAGE, FrameRule::kAlways, nullptr},
    {ID_IMPORT_CURRENCY_TABLE, FrameRule::kAlways, nullptr},
    {ID_IMPORT_TEMPLATES, FrameRule::kG, nullptr},
    {ID_AR_BASE_DATA, FrameRule::kG, nullptr},
    {ID_DELETE_ANNUAL_REPORT, FrameRule::kArLoaded, nullptr},
    {ID_WELCOME_CHOICE, FrameRule::kAlways, nullptr},
    {ID_LIST, FrameRule::kNever, nullptr},
    {ID_QUICK_CHOICE, FrameRule::kC, nullptr},
    {ID_CALCULATOR, FrameRule::kAlways, nullptr},
    {ID_CLOSE_PROGRAM, FrameRule::kAlways, nullptr},
    {ID_VERSION_NEWS, FrameRule::kAlways, nullptr},
    {ID_CLOSE_CHILD, FrameRule::kC, nullptr},
    {ID_CLOSE_ALL_CHILDREN, FrameRule::kC, nullptr},
    {ID_UPDATE_FROM_CD, FrameRule::kH, nullptr},
    {ID_UPDATE_FROM_WEB, FrameRule::kH, nullptr},
    {ID_NEW_RECORD, FrameRule::kG, nullptr},
    {ID_DELETE_RECORD, FrameRule::kTDelete, nullptr},
    {ID_FIRST_DOCUMENT, FrameRule::kPrevious, nullptr},
    {ID_PREVIOUS_DOCUMENT, FrameRule::kPrevious, nullptr},
    {ID_NEXT_DOCUMENT, FrameRule::kNext, nullptr},
    {ID_LAST_DOCUMENT, FrameRule::kNext, nullptr},
    {ID_REMOTE_SUPPORT, FrameRule::kAlways, nullptr},
    {ID_MANUAL, FrameRule::kAlways, nullptr},
    {ID_FILE_PRINT_SETUP_FW, FrameRule::kAlways, nullptr},
    {57669, FrameRule::kAlways, nullptr},
    {ID_WINDOW_CASCADE, FrameRule::kC2, nullptr},
    {ID_WINDOW_TILE_HORZ, FrameRule::kC2, nullptr},
    {ID_WINDOW_TILE_VERT, FrameRule::kC2, nullptr},
    {ID_APP_ABOUT, FrameRule::kAlways, nullptr},
    {ID_APP_EXIT, FrameRule::kAlways, nullptr},
    {ID_HELP_FINDER, FrameRule::kAlways, nullptr},
    {57670, FrameRule::kAlways, nullptr},
    {57671, FrameRule::kAlways, nullptr},
    {ID_NEXT_PANE, FrameRule::kC, nullptr},
    {ID_PREV_PANE, FrameRule::kC, nullptr},
    {ID_EXPORT, FrameRule::kAlways, nullptr},
};
// clang-format on

const FrameRuleRow* FindFrameRule(int id) {
    // The rows are in no sorted order, so the search goes through them from the top.
    for (const FrameRuleRow& row : kFrameRules)
        if (row.id == id) return &row;
    // Null means that the frame has no rule for the id; UpdateFrameCommand and HasFrameRule both
    // turn it into false.
    return nullptr;
}

// Tells whether a rule needs an open group, which decides whether UpdateFrameCommand calls
// clearStray when none is open.
bool TestsGroup(FrameRule rule) {
    switch (rule) {
        case FrameRule::kG:
        case FrameRule::kGW:
        case FrameRule::kGArLoaded:
        case FrameRule::kGTreeCheck:
        case FrameRule::kGActive:
        case FrameRule::kGNotAr:
        case FrameRule::kGWPrevYear:
            return true;
        // A new rule lands here unless it is listed above, and would then skip the clearStray call
        // without any error.
        default:
            return false;
    }
}

}  // namespace

// The menu tree is laid out flat, the last number of a row being its depth: a row with id 0 and a
// text heads a submenu whose items follow one level deeper, and id 0 with a null text is a
// separator. The order of the rows is therefore part of the structure. The span points at constant
// data that lasts as long as the program.
std::span<const MenuResItem> MainMenuTable() { return kMainMenuRows; }
std::span<const int> CommonToolbarIds() { return kCommonToolbar; }
std::span<const int> MainToolbarIds() { return kMainToolbar; }
std::span<const int> AnnualReportButtonIds() { return kAnnualReportButtons; }
// In table order, which matters to a reader that wants the first key of a command: Ctrl+P stands
// before Ctrl+Shift+P for the print centre.
std::span<const FrameAccelerator> FrameAccelerators() { return kAccelerators; }

// Gives the part before the marker: "&Hjälp\tF1|WWW" becomes "&Hjälp\tF1", with the tab and the
// key text kept.
CString MenuItemDisplayText(const CString& text) {
    // The search starts at the second character, so a bar in first place is part of the text and
    // not a divider. The length test keeps that start position inside the text.
    const int bar = text.GetLength() > 1 ? text.Find('|', 1) : -1;
    return bar > 0 ? text.Left(bar) : text;
}

// The counterpart of MenuItemDisplayText and must find the same bar: "&Hjälp\tF1|WWW" gives "WWW".
// A text without a marker gives an empty string.
CString MenuItemMarker(const CString& text) {
    const int bar = text.GetLength() > 1 ? text.Find('|', 1) : -1;
    return bar > 0 ? text.Mid(bar + 1) : CString();
}

// A command's text holds the prompt and, after the last line break, the tool tip. "A\nB\nC" gives
// the prompt "A\nB"; a text without a break is all prompt.
CString CommandPrompt(const CString& text) {
    const int lineBreak = text.ReverseFind('\n');
    return lineBreak < 0 ? text : text.Left(lineBreak);
}

// Takes what follows the same last line break, so "A\nB\nC" gives "C". Without a break there is no
// tool tip, and the prompt is not used in its place.
CString CommandToolTip(const CString& text) {
    const int lineBreak = text.ReverseFind('\n');
    return lineBreak < 0 ? CString() : text.Mid(lineBreak + 1);
}

int TranslateAccelerator(int key, Qt::KeyboardModifiers modifiers) {
    // Qt also sets flags such as KeypadModifier, which would spoil the exact comparison; without
    // this mask Ctrl with the keypad's Enter would not match its row. Meta is kept although no row
    // uses it, so that a key pressed with Meta matches nothing.
    const Qt::KeyboardModifiers wanted =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Both the key and the full set of modifiers must agree: Ctrl+K gives the group table,
    // Ctrl+Shift+K gives ID_AR_DONE, and Ctrl+Alt+K gives nothing.
    for (const FrameAccelerator& accel : kAccelerators)
        if (accel.key == key && accel.modifiers == wanted) return accel.command;
    // 0 tells the caller that the key is no accelerator; no row has it as its command.
    return 0;
}

// Lets a caller ask for a rule without having a CCmdUI to update.
bool HasFrameRule(int id) { return FindFrameRule(id) != nullptr; }

// Tells whether a command is to be greyed when nothing handles it. This looks at the number alone;
// whether there is a handler is for the caller to find out.
bool IsGreyedWithoutHandler(int id) {
    // Zero, which the tables use for separators and submenus, and negative ids are no commands;
    // ids from kFirstSystemCommand upwards are exempt as well.
    if (id <= 0 || id >= kFirstSystemCommand) return false;
    // The context menu ids are exempt, both ends of the range included.
    return id < kFirstContextMenuId || id > kLastContextMenuId;
}

// Sets the state of one command from its rule. The result says whether a rule was found, not
// whether the command is enabled: on false, ui has not been touched and the caller must settle the
// state itself.
bool UpdateFrameCommand(int id, const FrameCmdState& s, CCmdUI& ui, void (*clearStray)()) {
    const FrameRuleRow* row = FindFrameRule(id);
    if (!row) return false;
    // Runs before the state is set, and only for rules that need a group while none is open. The
    // callback may be null, and it can run once for each such command in a round of updates, so it
    // must bear being repeated.
    if (TestsGroup(row->rule) && !s.groupOpen && clearStray) clearStray();
    const bool arActive = s.activeChildClass == kAnnualReportWindowClass;
    switch (row->rule) {
        case FrameRule::kAlways: ui.Enable(true); break;
        case FrameRule::kNever: ui.Enable(false); break;
        case FrameRule::kG: ui.Enable(s.groupOpen); break;
        case FrameRule::kGW: ui.Enable(s.groupOpen && s.groupWritable); break;
        case FrameRule::kGArLoaded: ui.Enable(s.groupOpen && s.annualReportLoaded); break;
        case FrameRule::kArLoaded: ui.Enable(s.annualReportLoaded); break;
        case FrameRule::kGTreeCheck:
            ui.Enable(s.groupOpen);
            // The tick follows the tree alone, so it is set even when the command is greyed for
            // want of a group.
            ui.SetCheck(s.treeVisible ? 1 : 0);
            break;
        case FrameRule::kGActive:
            ui.Enable(s.groupOpen);
            // Needs an active child besides the matching class; both must hold for the tick, while
            // enabling depends on the group only.
            ui.SetCheck(s.hasActiveChild && s.activeChildClass == row->windowClass ? 1 : 0);
            break;
        case FrameRule::kGNotAr:
            // Greyed under the annual report, never ticked: opening a
            // document is no state to be on or off.
            ui.Enable(s.groupOpen && !arActive);
            break;
        case FrameRule::kGWPrevYear: ui.Enable(s.groupOpen && s.groupWritable && s.previousYearHasDocuments); break;
        case FrameRule::kC: ui.Enable(s.hasActiveChild); break;
        // Arranging windows takes at least two of them: with one child the cascade and tile
        // commands are greyed.
        case FrameRule::kC2: ui.Enable(s.childCount >= 2); break;
        case FrameRule::kTMark:
            ui.Enable(s.treeVisible && s.treeCanMarkSelection);
            // The tick does not depend on whether the selection may be marked, so a marked
            // document that cannot be changed shows greyed and ticked.
            ui.SetCheck(s.treeVisible && s.treeSelectionMarked ? 1 : 0);
            break;
        case FrameRule::kTDelete: ui.Enable(s.treeVisible && s.treeCanDeleteSelection); break;
        // A selection is required besides the neighbour. The rule serves the first document as
        // well as the previous one: both are pointless when nothing comes before.
        case FrameRule::kPrevious: ui.Enable(s.treeHasSelection && s.treeHasPrevious); break;
        case FrameRule::kNext: ui.Enable(s.treeHasSelection && s.treeHasNext); break;
        case FrameRule::kTable:
            // The class of the active child is enough here; the group is not tested, so TestsGroup
            // leaves this rule out.
            ui.Enable(s.activeChildClass == kCompanyTableWindowClass ||
                      s.activeChildClass == kGroupTableWindowClass);
            break;
        case FrameRule::kNotStandalone: ui.Enable(!s.standalone); break;
        case FrameRule::kH: ui.Enable(s.htmlHandler); break;
    }
    // Also returned for a command that was just greyed, since its rule has settled the state.
    return true;
}

// Puts the parts together with blanks between them: "Alfa", "1/1", "31/12" and "Låst" give "Alfa
// 1/1-31/12 Låst".
CString BuildFrameTitle(const CString& name, const CString& firstDate, const CString& lastDate,
                        const CString& lockText) {
    CString title = name;
    // The period is shown whole or not at all: a single missing date, or a missing name, leaves
    // out both dates.
    if (!name.IsEmpty() && !firstDate.IsEmpty() && !lastDate.IsEmpty()) title += " " + firstDate + "-" + lastDate;
    if (!lockText.IsEmpty()) title += " " + lockText;
    return title;
}

// Takes the parts from the open group and hands them to the other overload; a null group gives an
// empty title.
CString BuildFrameTitle(const CBaseBokfData* group) {
    if (!group) return CString();
    const CPDate& first = group->m_RakStart;
    const CPDate& last = group->m_RakSlut;
    // A date that is not valid is passed on as an empty string, which makes the other overload
    // drop the whole period instead of showing a meaningless date.
    return BuildFrameTitle(static_cast<const CString&>(group->m_strNamn),
                           IsValidDate(first) ? first.Format() : CString(),
                           IsValidDate(last) ? last.Format() : CString(), group->GetLockText());
}

// Fills the two placeholders of a text with the client program's full and short name. A text
// without either comes back unchanged.
CString SubstituteClientProgramName(const CString& text, const CString& displayName) {
    CString shortName = displayName;
    // The blank is removed together with the word, so the short name does not start with one. A
    // name without this prefix is used whole for both placeholders.
    shortName.Replace("Pelgo ", "");
    // The replacing is done on a copy, since the caller's text is passed by constant reference and
    // may serve again with another name.
    CString result = text;
    result.Replace("#Pelgo Kundbas#", displayName);
    result.Replace("#Klient", shortName);
    return result;
}
