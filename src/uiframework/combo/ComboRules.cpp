/*
 * Works out, without touching a window, what a key does, whether a row passes the filter, which
 * row becomes current and where a drop-down stands. The results follow from the arguments alone,
 * except the forced-open value, which comes from the library profile. The combo's edit fills a
 * ComboKeyState, has it classified and carries out the action, so the order of the tests here is
 * the order of precedence between modifiers, read-only state and an open list.
 */
#include "uiframework/combo/ComboRules.h"

#include <algorithm>

#include "foundation/env/AppSupport.h"
#include "foundation/format/Wildcard.h"

namespace {

bool CaretAtStart(const ComboKeyState& s) { return s.selStart == 0 && (s.selEnd == 0 || s.selEnd >= s.textLength); }

bool CaretAtEnd(const ComboKeyState& s) {
    return s.selStart >= s.textLength || (s.selStart == 0 && s.selEnd >= s.textLength);
}

}  // namespace

ComboKeyAction ClassifyComboKey(const ComboKeyState& s) {
    if (s.alt) {
        // Alt is tested before Ctrl and before read-only, so the caller must check read-only
        // itself when it toggles.
        if (s.key == kComboKeyDown || s.key == kComboKeyUp) return ComboKeyAction::ToggleDropDown;
        return ComboKeyAction::SystemDefault;
    }
    if (s.ctrl) return ComboKeyAction::Edit;
    switch (s.key) {
        case kComboKeyTab:
        case kComboKeyEnter: return ComboKeyAction::CloseTakingThenNavigate;
        case kComboKeyEscape: return s.dropDownOpen ? ComboKeyAction::CloseCancelling : ComboKeyAction::Navigate;
        case kComboKeyLeft:
            return !s.dropDownOpen && CaretAtStart(s) ? ComboKeyAction::NavigateThenEdit : ComboKeyAction::Edit;
        case kComboKeyRight:
            return !s.dropDownOpen && CaretAtEnd(s) ? ComboKeyAction::NavigateThenEdit : ComboKeyAction::Edit;
        case kComboKeyUp:
            if (s.readOnly) return ComboKeyAction::Refuse;
            if (s.dropDownOpen) return ComboKeyAction::SelectPrevious;
            return s.multiLine ? ComboKeyAction::Edit : ComboKeyAction::NavigateElseDropDown;
        case kComboKeyDown:
            if (s.readOnly) return ComboKeyAction::Refuse;
            if (s.dropDownOpen) return ComboKeyAction::QueryThenSelectNext;
            return s.multiLine ? ComboKeyAction::QueryThenEdit : ComboKeyAction::QueryThenDropDown;
        case kComboKeyDelete: return s.dateMode ? ComboKeyAction::Edit : ComboKeyAction::TypeAsCharacter;
        default: return ComboKeyAction::Edit;
    }
}

// Tests the tab-separated columns one by one and accepts a hit at position 0 of a column. For
// "12\tMiller" the filter "Mil" fails on "12" and matches the second column. A row without a tab
// is one column.
bool MatchesFilter(const CString& row, const CString& filter) {
    if (filter.IsEmpty()) return true;
    const CString codes = CompileWildcard(filter.c_str());
    int from = 0;
    for (;;) {
        const int tab = row.Find('\t', from);
        const CString column = tab < 0 ? row.Mid(from) : row.Mid(from, tab - from);
        int start = -1;
        int end = -1;
        if (WildcardFind(column.c_str(), codes.c_str(), start, end) && start == 0) return true;
        if (tab < 0) return false;
        from = tab + 1;
    }
}

// With 5 rows: row 0 stays 0, and no row (-1) gives 4 with lastFromEnd, otherwise 0. The empty
// list leaves early because std::clamp needs a lower bound no greater than the upper.
int ComboRowAbove(int current, int count, bool lastFromEnd) {
    if (count <= 0) return -1;
    if (current == -1 && lastFromEnd) current = count;
    return std::clamp(current - 1, 0, count - 1);
}

int ComboRowBelow(int current, int count, bool lastFromEnd) {
    if (count <= 0) return -1;
    const int row = (current == -1 && lastFromEnd) ? count - 1 : current + 1;
    return std::clamp(row, 0, count - 1);
}

namespace {

// Below the anchor, or above it when the room below is too small.
int DropDownTop(const QRect& anchor, int height, const QRect& monitor) {
    // Start plus size gives the exclusive edge; QRect::bottom() would be one less. Monitor bottom
    // 1000, anchor 900 to 920, height 100: 80 remain, so the top is 800.
    const int anchorBottom = anchor.y() + anchor.height();
    const int monitorBottom = monitor.y() + monitor.height();
    return monitorBottom - anchorBottom < height ? anchor.y() - height : anchorBottom;
}

}  // namespace

QRect PlaceListDropDown(const QRect& anchor, QSize size, const QRect& monitor) {
    // Widened before the right edge is tested, since the shift needs the final width.
    if (size.width() < anchor.width()) size.setWidth(anchor.width());
    const int monitorRight = monitor.x() + monitor.width();
    int x = anchor.x();
    if (x + size.width() > monitorRight) x = monitorRight - size.width();
    // Tested last, so a list wider than the monitor starts at its left edge.
    if (x < monitor.x()) x = monitor.x();
    return QRect(QPoint(x, DropDownTop(anchor, size.height(), monitor)), size);
}

QRect PlaceCalendarDropDown(const QRect& anchor, QSize size, const QRect& monitor) {
    const int monitorRight = monitor.x() + monitor.width();
    int x = anchor.x();
    if (x + size.width() > monitorRight) x = monitorRight - size.width();
    if (x < 0) x = 0;
    return QRect(QPoint(x, DropDownTop(anchor, size.height(), monitor)), size);
}

QRect ResizeDropDownRect(const QRect& dropDown, int cx, int cy, int editTop, const QRect& monitor) {
    if (cx == -1) cx = dropDown.width();
    if (cy == -1) cy = dropDown.height();
    const int monitorRight = monitor.x() + monitor.width();
    const int monitorBottom = monitor.y() + monitor.height();
    int left = dropDown.x();
    if (left + cx > monitorRight) left = monitorRight - cx;
    if (left < monitor.x()) left = monitor.x();
    int top = dropDown.y();
    // With top 300, height 100, editTop 400 and cy 150, the new top is 250 and the bottom stays at
    // 400.
    if (dropDown.y() < editTop) {
        // Opened above the edit: the bottom stays on the edit.
        top = dropDown.y() + dropDown.height() - cy;
    } else if (cy > monitorBottom - top) {
        top -= cy;
    }
    return QRect(left, top, cx, cy);
}

// May return the address of own, which must then live as long as the pointer is used. With 99 own
// is left untouched; 0 sets it false, 1 true.
bool* ChooseAutoDropDownSetting(int settingValue, bool* callerSetting, bool& own) {
    if (settingValue == kAutoDropDownUnforced) return callerSetting;
    own = settingValue != 0;
    return &own;
}

int ReadForcedAutoDropDownValue() { return GetLibraryProfileInt("ForceAutoDropDownSetting", kAutoDropDownUnforced); }
