/*
 * Derives the month grid from the model's first of month on each call, and turns mouse and key
 * input into model calls and repaint requests. Only the focus cell, the anchor, the button, drag
 * and menu states and a snapshot of the marks are kept here. Input handlers note the old focus
 * cell, change the focus or the month, then let RecomputeFocus turn the cell number back into a
 * date and a cell of the month shown. Marking runs snapshot, change, compare, so that only cells
 * whose mark changed are repainted.
 */
#include "uiframework/date/DateControlCore.h"

#include <algorithm>

#include "foundation/format/StrUtil.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/date/DateControlData.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

// The focus cell while a move before the first cell is being followed: the
// focus date reads as the last cell's.
constexpr int kParkedFocus = -1000;
// No grid is longer than six weeks; the walks stop there whatever happens.
constexpr int kMaxCells = 42;

}  // namespace

CPDateControlCore::CPDateControlCore() = default;

CPDateControlCore::~CPDateControlCore() {
    // The model holds a pointer to this control, so it must drop it here. Overrides of derived
    // classes are already out of reach at this point.
    if (m_model) m_model->ForgetControl(this);
}

void CPDateControlCore::AttachModel(CPDateControlData* model) {
    m_model = model;
    // GetCellIndex works through m_model, so the pointer has to be set first.
    m_focusCell = model ? GetCellIndex(model->GetFirstOfMonth()) : 0;
    InvalidateAll();
}

// Inverse of ColumnOfWeekday; an override of one needs a matching override of the other. With
// Sunday first, column 0 gives 6 (Sunday) and column 1 gives 0 (Monday).
int CPDateControlCore::WeekdayOfColumn(int column) const {
    if (!m_sundayFirst) return column;
    return column == 0 ? 6 : column - 1;
}

int CPDateControlCore::ColumnOfWeekday(int weekday) const {
    if (!m_sundayFirst) return weekday;
    return weekday == 6 ? 0 : weekday + 1;
}

int CPDateControlCore::Width() const { return m_model ? m_model->GetCellWidth() : 25; }
int CPDateControlCore::Height() const { return m_model ? m_model->GetCellHeight() : 15; }
int CPDateControlCore::WeekColumn() const { return m_model ? m_model->GetWeekColumnWidth() : 20; }
int CPDateControlCore::Header() const { return m_model ? m_model->GetHeaderHeight() : 30; }

// ---------------------------------------------------------------------------
// The grid

CPDate CPDateControlCore::GetFirstCellDate() const {
    if (!m_model) return CPDate();
    CPDate date = m_model->GetFirstOfMonth();
    // Steps back from the 1st to the day of column 0, six days at most. Friday 1 January 2016 has
    // weekday 4, so with Monday first the grid starts on 28 December 2015; the bound of 7 ends the
    // walk even if no weekday maps to column 0.
    for (int i = 0; date.IsSet() && i < 7 && ColumnOfWeekday(date.GetWeekday()) != 0; ++i) date -= 1;
    return date;
}

CPDate CPDateControlCore::GetLastCellDate() const {
    if (!m_model) return CPDate();
    const CPDate first = m_model->GetFirstOfMonth();
    if (!first.IsSet()) return first;
    const CPDate last(first.GetYear(), static_cast<int>(first.GetMonth()), CPDateControlData::DaysInMonth(first));
    const int week = last.GetWeekNumber();
    CPDate date = GetFirstCellDate();
    for (int i = 0; date.IsSet() && i < kMaxCells + 7; ++i, date += 1) {
        // The week ends where the next day has another week number. January 2016 ends on Sunday
        // the 31st in week 4, and 1 February is in week 5, so the 31st is the last cell.
        if (date.GetWeekNumber() == week && (date + 1).GetWeekNumber() != week) return date;
    }
    return last;
}

int CPDateControlCore::GetCellCount() const {
    const CPDate first = GetFirstCellDate();
    const CPDate last = GetLastCellDate();
    if (!first.IsSet() || !last.IsSet()) return 0;
    // Both ends count: 28 December to 31 January is 34 days apart, which makes 35 cells.
    return std::clamp(last - first + 1, 0, kMaxCells);
}

CPDate CPDateControlCore::GetCellDate(int n) const { return GetFirstCellDate() + n; }

int CPDateControlCore::GetCellIndex(const CPDate& date) const {
    const CPDate first = GetFirstCellDate();
    if (!date.IsSet() || !first.IsSet() || date < first) return 0;
    const int n = date - first;
    // Outside the grid the answer is 0, which is also the index of the first cell, so a caller
    // cannot tell the two apart.
    return n < GetCellCount() ? n : 0;
}

QRect CPDateControlCore::GetCellRect(int n) const {
    const int w = Width();
    const int h = Height();
    // The extra row leaves room for the weekday names. With the sizes used without a model (25,
    // 15, 20, 30), cell 8 is row 1, column 1 and starts at x = 20 + 25 = 45, y = 30 + 15 * 2 = 60.
    return QRect(WeekColumn() + w * (n % 7), Header() + h * (n / 7 + 1), w, h);
}

int CPDateControlCore::CellAt(const QPoint& point) const {
    const int count = GetCellCount();
    for (int n = 0; n < count; ++n) {
        if (GetCellRect(n).contains(point)) return n;
    }
    return -1;
}

QRect CPDateControlCore::GetHeaderRect() const { return QRect(0, 0, 5 + 7 * Width() + WeekColumn(), Header()); }

QRect CPDateControlCore::GetPrevButtonRect() const {
    return QRect(4, (Header() - kStepButtonHeight) / 2, kStepButtonWidth, kStepButtonHeight);
}

QRect CPDateControlCore::GetNextButtonRect() const {
    const int right = 7 * Width() + WeekColumn() - 3;
    return QRect(right - kStepButtonWidth, (Header() - kStepButtonHeight) / 2, kStepButtonWidth, kStepButtonHeight);
}

CString CPDateControlCore::GetTitleText() const {
    if (!m_model) return CString();
    const CPDate first = m_model->GetFirstOfMonth();
    const CString month = first.IsSet() ? CPDate::GetMonthName(static_cast<int>(first.GetMonth())) : CString();
    return FormatString("%s %d", month.c_str(), m_model->GetShownYear());
}

// The whole title is centred in the header and the month's name begins it, so the month shares the
// title's left edge and takes only its own measured width. GetYearTitleRect does the same from the
// right edge. Both must measure the very text GetTitleText gives, or the clickable areas drift off
// it.
QRect CPDateControlCore::GetMonthTitleRect() const {
    if (!m_model) return QRect();
    const std::optional<QSize> title = MeasureTitle(GetTitleText());
    const CPDate first = m_model->GetFirstOfMonth();
    const std::optional<QSize> month =
        MeasureTitle(first.IsSet() ? CPDate::GetMonthName(static_cast<int>(first.GetMonth())) : CString());
    if (!title || !month) return QRect();
    const QRect header = GetHeaderRect();
    const int left = header.width() / 2 - title->width() / 2;
    const int top = header.height() / 2 - title->height() / 2;
    return QRect(left, top, month->width(), title->height());
}

QRect CPDateControlCore::GetYearTitleRect() const {
    if (!m_model) return QRect();
    const std::optional<QSize> title = MeasureTitle(GetTitleText());
    const std::optional<QSize> year = MeasureTitle(FormatString("%d", m_model->GetShownYear()));
    if (!title || !year) return QRect();
    const QRect header = GetHeaderRect();
    const int left = header.width() / 2 - title->width() / 2;
    const int top = header.height() / 2 - title->height() / 2;
    const int right = left + title->width();
    return QRect(right - year->width(), top, year->width(), title->height());
}

std::vector<int> CPDateControlCore::GetWeekNumbers() const {
    std::vector<int> weeks;
    if (!m_model) return weeks;
    const CPDate first = m_model->GetFirstOfMonth();
    if (!first.IsSet()) return weeks;
    const CPDate last(first.GetYear(), static_cast<int>(first.GetMonth()), CPDateControlData::DaysInMonth(first));
    int week = first.GetWeekNumber();
    const int lastWeek = last.GetWeekNumber();
    // The second condition carries the count over a new year, when the first week is numbered
    // higher than the last. January 2016 runs from week 53 to week 4: 53 is above 40 and 4 below
    // 10, so the loop gives 53, 1, 2, 3, 4 and stops at 5. Six rows are the limit.
    while ((week <= lastWeek || (week > 40 && lastWeek < 10)) && weeks.size() < 6) {
        weeks.push_back(week);
        week = week >= 52 && lastWeek < 10 ? 1 : week + 1;
    }
    return weeks;
}

QSize CPDateControlCore::GetControlSize(bool clientEdge) const {
    // Seven cell heights are the weekday names plus six weeks, so the window keeps its size in
    // months with fewer rows.
    return QSize(7 * Width() + WeekColumn() + (clientEdge ? 5 : 3), 7 * Height() + Header() + 5);
}

QRect CPDateControlCore::GetClientRect() const { return QRect(QPoint(0, 0), GetControlSize(false)); }

// ---------------------------------------------------------------------------
// Menus

std::vector<CString> CPDateControlCore::GetMonthMenuTexts() const {
    std::vector<CString> texts;
    for (int month = 1; month <= 12; ++month) texts.push_back(CPDate::GetMonthName(month));
    return texts;
}

std::vector<CString> CPDateControlCore::GetYearMenuTexts() const {
    std::vector<CString> texts;
    if (!m_model) return texts;
    const int year = m_model->GetShownYear();
    for (int y = year - kYearsAround; y <= year + kYearsAround; ++y) texts.push_back(FormatString("%d", y));
    return texts;
}

void CPDateControlCore::OnMenuChoice(int menuId) {
    const int k = menuId - CRButtonMenu::kFirstId;
    const MenuKind menu = m_menu;
    // The menu kind is used up by one choice; a further choice without a new menu changes nothing.
    m_menu = MenuKind::kNone;
    if (!m_model || k < 0) return;
    if (menu == MenuKind::kMonth) {
        m_model->SetMonth(k + 1);
    } else if (menu == MenuKind::kYear) {
        // Counts from the year noted when the menu was opened, not from the one shown now: for
        // 2016, item 12 means 2016 - 10 + 12 = 2018.
        m_model->SetYear(m_menuYear - kYearsAround + k);
    }
}

// ---------------------------------------------------------------------------
// The focus

CPDate CPDateControlCore::GetFocusDate() {
    // Not a plain getter: reading a negative focus cell parks it, and a second read then gives the
    // last cell's date. RecomputeFocus therefore reads it once and sets the cell anew from the
    // date.
    const CPDate first = GetFirstCellDate();
    const CPDate last = GetLastCellDate();
    if (!first.IsSet()) return first;
    if (!last.IsSet()) return last;
    if (m_focusCell == kParkedFocus) return last;
    if (m_focusCell < 0) {
        // A negative cell counts days back from the first cell: with 28 December 2015 first, Up
        // from cell 0 gives -7, which is 21 December.
        const CPDate date = first + m_focusCell;
        m_focusCell = kParkedFocus;
        return date;
    }
    CPDate date = first;
    // A key moves at most a week past the last cell, so the walk may end soon after that even for
    // a larger cell number.
    const CPDate limit = last + 7;
    for (int i = 0; i < m_focusCell && !(limit < date); ++i) date += 1;
    return date;
}

void CPDateControlCore::SetFocusDate(const CPDate& date) { m_focusCell = GetCellIndex(date); }

void CPDateControlCore::RecomputeFocus(int oldFocus) {
    // The date must be read before the month changes, because the cell number only has meaning in
    // the grid now shown. Afterwards the same date usually has another number: 21 December 2015 is
    // cell -7 of January 2016, but cell 21 of December, whose grid starts on 30 November.
    const CPDate date = GetFocusDate();
    if (m_model) m_model->ShowMonthOf(date);
    m_focusCell = GetCellIndex(date);
    if (m_focusCell != oldFocus) {
        InvalidateRect(GetCellRect(oldFocus));
        InvalidateRect(GetCellRect(m_focusCell));
    }
}

// ---------------------------------------------------------------------------
// Marking

void CPDateControlCore::SnapshotMarks() {
    m_markSnapshot.clear();
    if (!m_model) return;
    const int count = GetCellCount();
    const CPDate first = GetFirstCellDate();
    for (int n = 0; n < count; ++n) m_markSnapshot.push_back(m_model->IsMarked(first + n));
}

void CPDateControlCore::InvalidateChangedCells() {
    if (!m_model) return;
    // The grid may have grown or shrunk since the snapshot, so only cells present in both are
    // compared.
    const int count = std::min(GetCellCount(), static_cast<int>(m_markSnapshot.size()));
    const CPDate first = GetFirstCellDate();
    for (int n = 0; n < count; ++n) {
        if (m_model->IsMarked(first + n) != m_markSnapshot[static_cast<size_t>(n)]) InvalidateRect(GetCellRect(n));
    }
}

void CPDateControlCore::MarkRange(const CPDate& a, const CPDate& b) {
    if (!m_model || !a.IsSet() || !b.IsSet()) return;
    const std::weak_ptr<const int> alive = Watch();
    // The loop runs on locals, since selecting a date can end with the owner deleting this
    // control; the token is tested after each day, before the model is used again.
    CPDateControlData* model = m_model;
    model->ClearMarks();
    const CPDate from = b < a ? b : a;
    // The dates may come in either order. From the 3rd to the 5th is 2 days apart, and the loop
    // marks three.
    const int days = (b < a ? a : b) - from;
    for (int i = 0; i <= days; ++i) {
        model->SelectDate(from + i, false);
        if (alive.expired()) return;
    }
}

void CPDateControlCore::NotifyOwner() {
    const std::weak_ptr<const int> alive = Watch();
    SendToOwner(PM_CHANGED);
    // The first message may have deleted the control, and sending the second would then touch
    // freed members.
    if (alive.expired()) return;
    SendToOwner(PM_COMMITTED);
}

bool CPDateControlCore::ClickDate(bool ctrl, bool shift, const CPDate& date) {
    if (!m_model) return false;
    CPDateControlData* model = m_model;
    SnapshotMarks();
    const bool multi = model->IsMultiSelect();
    // Only a Ctrl click in a multi-select model keeps the existing marks.
    if (!(multi && ctrl)) model->ClearMarks();
    m_focusCell = GetCellIndex(date);
    const std::weak_ptr<const int> alive = Watch();
    // Shift is tested before Ctrl, so with both held the range wins. It leaves the anchor alone,
    // so further Shift clicks measure from the same day.
    if (shift && multi) {
        if (m_anchor.IsSet()) {
            MarkRange(m_anchor, date);
        } else {
            model->SelectDate(date, false);
        }
        if (alive.expired()) return true;
    } else if (ctrl && multi) {
        model->SelectDate(date, true);
        if (alive.expired()) return true;
        // Once the last mark is toggled off there is nothing left to extend from, so the next
        // Shift click marks a single day.
        if (model->HasNoMarks()) m_anchor = CPDate();
    } else {
        model->SelectDate(date, false);
        if (alive.expired()) return true;
        m_anchor = date;
    }
    InvalidateChangedCells();
    if (IsInDropDown()) {
        CloseDropDown();
        // True tells the caller to leave at once without touching a member, as the control may be
        // gone.
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Mouse and timer

void CPDateControlCore::PressButton(bool next) {
    bool& pressed = next ? m_nextPressed : m_prevPressed;
    pressed = true;
    InvalidateRect(next ? GetNextButtonRect() : GetPrevButtonRect());
    // Each press starts again at the slow interval. The month step on a click is made by
    // OnButtonDown, not here.
    m_repeatInterval = kRepeatFirst;
    StartRepeatTimer(kRepeatFirst);
}

void CPDateControlCore::ReleaseButtons() {
    m_prevPressed = false;
    m_nextPressed = false;
    InvalidateRect(GetPrevButtonRect());
    InvalidateRect(GetNextButtonRect());
    // Forgetting the drag cell lets the next drag mark its range even if it begins in the cell
    // where this one ended.
    m_dragCell = -1;
    StopRepeatTimer();
}

void CPDateControlCore::OnButtonDown(const QPoint& point, bool ctrl, bool shift) {
    if (m_takeFocusOnClick) TakeFocus();
    const int oldFocus = m_focusCell;
    if (!m_model) return;
    if (GetPrevButtonRect().contains(point)) {
        m_model->PrevMonth();
        PressButton(false);
    } else if (GetNextButtonRect().contains(point)) {
        m_model->NextMonth();
        PressButton(true);
    } else if (GetMonthTitleRect().contains(point)) {
        // Set before the menu opens, so that a choice arriving while ShowMenu still runs finds its
        // kind.
        m_menu = MenuKind::kMonth;
        ShowMenu(GetMonthMenuTexts(), point, false);
    } else if (GetYearTitleRect().contains(point)) {
        m_menu = MenuKind::kYear;
        m_menuYear = m_model->GetShownYear();
        ShowMenu(GetYearMenuTexts(), point, true);
    }
    const int cell = CellAt(point);
    // ClickDate has already moved the focus cell; oldFocus still holds the earlier one, whose
    // frame RecomputeFocus has to repaint.
    if (cell >= 0 && ClickDate(ctrl, shift, GetCellDate(cell))) return;
    RecomputeFocus(oldFocus);
}

void CPDateControlCore::OnMouseMove(const QPoint& point, bool leftDown) {
    if (!leftDown || !m_model) return;
    for (const bool next : {false, true}) {
        const bool inside = (next ? GetNextButtonRect() : GetPrevButtonRect()).contains(point);
        bool& pressed = next ? m_nextPressed : m_prevPressed;
        if (inside && !pressed) {
            PressButton(next);
            return;
        }
        // Leaving a pressed button with the mouse still down stops the repeat; coming back presses
        // it again, with the first step after the full 700 ms.
        if (!inside && pressed) {
            pressed = false;
            InvalidateRect(next ? GetNextButtonRect() : GetPrevButtonRect());
            StopRepeatTimer();
            return;
        }
    }
    if (!m_model->IsMultiSelect() || !m_anchor.IsSet()) return;
    const int cell = CellAt(point);
    // Moves within one cell are skipped, or every pixel would clear and mark the whole range
    // again.
    if (cell < 0 || cell == m_dragCell) return;
    SnapshotMarks();
    m_dragCell = cell;
    const std::weak_ptr<const int> alive = Watch();
    MarkRange(m_anchor, GetCellDate(cell));
    if (alive.expired()) return;
    InvalidateChangedCells();
}

void CPDateControlCore::OnRepeatTimer() {
    if (!m_model) return;
    if (m_prevPressed) m_model->PrevMonth();
    if (m_nextPressed) m_model->NextMonth();
    if (m_repeatInterval > kRepeatFastest) {
        // The interval goes 700, 350, 50: the second reduction would reach 0 and is held at the
        // fastest value. From then on the timer is not restarted here and has to keep firing by
        // itself.
        m_repeatInterval = std::max(m_repeatInterval - kRepeatSpeedUp, kRepeatFastest);
        StartRepeatTimer(m_repeatInterval);
    }
}

void CPDateControlCore::OnButtonUp() {
    ReleaseButtons();
    ReleaseMouse();
}

void CPDateControlCore::OnFocusIn() { InvalidateRect(GetCellRect(m_focusCell)); }

void CPDateControlCore::OnFocusOut() {
    // Without focus the button release may never arrive, so the repeat is stopped here too.
    ReleaseButtons();
    InvalidateRect(GetCellRect(m_focusCell));
    // Comes last because the drop-down may close in answer and take the control with it.
    if (IsInDropDown()) NotifyDropDownFocusLost();
}

// ---------------------------------------------------------------------------
// Keys

bool CPDateControlCore::HandleKey(int key) {
    const int oldFocus = m_focusCell;
    switch (key) {
        case kKeyTab:
            if (HasOwner()) PostNextCtrlToOwner(IsShiftDown());
            RecomputeFocus(oldFocus);
            // False although the owner has been told, so the caller sees Tab as a key the calendar
            // did not take.
            return false;
        case kKeyReturn:
        case kKeySpace:
            // The focus date is marked just as a click on it would be, Ctrl and Shift included.
            if (ClickDate(IsCtrlDown(), IsShiftDown(), GetFocusDate())) return true;
            break;
        case kKeyEscape:
            if (HasOwner()) {
                SendCancelToOwner();
                return true;
            }
            break;
        case kKeyPrior:
            if (m_model) m_model->PrevMonth();
            break;
        case kKeyNext:
            if (m_model) m_model->NextMonth();
            break;
        // The arrows only change the number, which may leave the grid on either side;
        // RecomputeFocus below brings it back within the month it leads to.
        case kKeyLeft: --m_focusCell; break;
        case kKeyRight: ++m_focusCell; break;
        case kKeyUp: m_focusCell -= 7; break;
        case kKeyDown: m_focusCell += 7; break;
        default:
            if (IsInDropDown()) CloseDropDown();
            return false;
    }
    RecomputeFocus(oldFocus);
    return true;
}
