// The rules of the drop-down combo that need no window: what a key pressed
// in the combo's edit does, which rows a typed filter keeps, where Up and
// Down move the current row, where a drop-down opens on the screen, the
// automatic-open setting and the guards that keep the drop-down's closing
// steps from running twice. The widgets (DialogCombo.h, ComboDialog.h)
// carry them out.
#pragma once

#include <QRect>

#include "platform/CString.h"

// The keys the combo's edit treats itself.
enum ComboKey : int {
    kComboKeyTab = 9,
    kComboKeyEnter = 13,
    kComboKeyEscape = 27,
    kComboKeyLeft = 37,
    kComboKeyUp = 38,
    kComboKeyRight = 39,
    kComboKeyDown = 40,
    kComboKeyDelete = 46,
    kComboKeyOther = 0,
};

// What the edit does with a pressed key.
enum class ComboKeyAction {
    Edit,                  // the edit field's own handling
    CloseTakingThenNavigate,  // Tab, Enter: an open drop-down takes its row, then the navigation key
    CloseCancelling,       // Escape with a drop-down: closed without a row, the combo marked modified
    Navigate,              // Escape without a drop-down: the navigation key
    NavigateThenEdit,      // Left at the start, Right at the end: the navigation key, then the edit
    Refuse,                // the change is refused (read-only)
    NavigateElseDropDown,  // Up: the navigation key; when it is not used, ask and drop down
    SelectPrevious,        // Up with a drop-down open
    QueryThenDropDown,     // Down: ask, then drop down
    QueryThenSelectNext,   // Down with a drop-down open: ask, then the next row
    QueryThenEdit,         // Down in a multi-line edit: ask, then the edit
    TypeAsCharacter,       // Delete outside a date: typed, so that the list is filtered again
    ToggleDropDown,        // Alt+Down, Alt+Up: ask, then close taking the row or drop down
    SystemDefault,         // any other key with Alt
};

struct ComboKeyState {
    int key = kComboKeyOther;
    bool ctrl = false;
    bool alt = false;
    bool dropDownOpen = false;
    bool multiLine = false;
    bool readOnly = false;
    bool dateMode = false;
    int selStart = 0;
    int selEnd = 0;
    int textLength = 0;
};

ComboKeyAction ClassifyComboKey(const ComboKeyState& state);

// Whether a row ("column\tcolumn...") matches the typed filter: an empty
// filter matches every row; otherwise some column must begin with the
// filter (wildcards allowed, letter case ignored).
bool MatchesFilter(const CString& row, const CString& filter);

// The row Up (SelectPrevious) and Down (SelectNext) make current in a list
// of count rows whose current row is current (-1: none); lastFromEnd makes
// the first step from no row land on the last one. -1 for an empty list.
int ComboRowAbove(int current, int count, bool lastFromEnd);
int ComboRowBelow(int current, int count, bool lastFromEnd);

// Where a drop-down of the size opens below (or above) the anchor inside the
// monitor's work area. The list drop-down is widened to the anchor and kept
// inside the monitor's left edge; the calendar keeps its width and never
// goes left of x 0.
QRect PlaceListDropDown(const QRect& anchor, QSize size, const QRect& monitor);
QRect PlaceCalendarDropDown(const QRect& anchor, QSize size, const QRect& monitor);
// A drop-down of the rectangle resized to cx × cy (-1 keeps that side) while
// its edit's top is editTop: it keeps inside the monitor's width and grows
// upwards when it opened above the edit or would pass the monitor's bottom.
QRect ResizeDropDownRect(const QRect& dropDown, int cx, int cy, int editTop, const QRect& monitor);

// The setting "ForceAutoDropDownSetting": 99 (the default) leaves the
// choice to the caller's setting; any other value forces the combo's own
// choice to (value non-zero).
inline constexpr int kAutoDropDownUnforced = 99;
// Where the combo's choice lives: the caller's setting or own, which takes
// the forced value. Reads the setting through the application support.
bool* ChooseAutoDropDownSetting(int settingValue, bool* callerSetting, bool& own);
int ReadForcedAutoDropDownValue();

// A flag of a closing sequence that must not run within itself: Enter()
// answers false while the flag is set; the guard clears it on every exit.
class CComboReentryGuard {
public:
    explicit CComboReentryGuard(bool& flag) : m_flag(flag), m_entered(!flag) {
        if (m_entered) m_flag = true;
    }
    ~CComboReentryGuard() {
        if (m_entered) m_flag = false;
    }
    CComboReentryGuard(const CComboReentryGuard&) = delete;
    CComboReentryGuard& operator=(const CComboReentryGuard&) = delete;
    bool Entered() const { return m_entered; }

private:
    bool& m_flag;
    bool m_entered;
};
