// What the month calendar does, without a window: the grid of whole weeks
// with its dates, week numbers and cell rectangles, the focus cell, clicks
// and keys turned into calls on the date model, range marking with Shift,
// toggling with Ctrl, dragging, and the step buttons with their repeat.
// CPDateControl (PDateControl.h) is the window over it; the virtual
// operations of the window side answer as a control without window here,
// so that the core runs headless.
//
// Every size and colour comes from the date model: cell width W, cell
// height H, week-number column K, header height T. Cell n lies in row n / 7
// and column n % 7 and shows the first cell's date plus n days; the first
// row of days starts below the weekday names, at T + H.
//
// A notification to the owner can make the owner close the calendar and so
// delete it while its own code runs. Code that runs after such a call
// watches the control's life (Watch) and touches nothing of it once it has
// gone.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "foundation/values/Date.h"
#include "platform/CString.h"
#include "uiframework/dialog/CtrlNotify.h"

class CPDateControlData;

// The calendar's control id in its drop-down.
inline constexpr int kDateControlId = 9014;
// Space, which with Return marks the focus date (the other keys are those
// of EditKeys.h).
inline constexpr int kKeySpace = 0x20;

class CPDateControlCore {
public:
    static constexpr int kRepeatFirst = 700;
    static constexpr int kRepeatSpeedUp = 350;
    static constexpr int kRepeatFastest = 50;
    static constexpr int kStepButtonWidth = 21;
    static constexpr int kStepButtonHeight = 16;
    static constexpr int kYearsAround = 10;  // the year menu: the shown year -10 .. +10

    CPDateControlCore();
    virtual ~CPDateControlCore();
    CPDateControlCore(const CPDateControlCore&) = delete;
    CPDateControlCore& operator=(const CPDateControlCore&) = delete;

    // Shows the model's month with the focus on its 1st (the model keeps
    // the control; AdoptControl and CreateControl call this).
    void AttachModel(CPDateControlData* model);
    CPDateControlData* GetModel() const { return m_model; }

    // Weekdays counted 0 Monday .. 6 Sunday, by grid column.
    virtual int WeekdayOfColumn(int column) const;
    virtual int ColumnOfWeekday(int weekday) const;
    void SetSundayFirst(bool sundayFirst) { m_sundayFirst = sundayFirst; }
    void SetShowToday(bool show) { m_showToday = show; }
    bool GetShowToday() const { return m_showToday; }

    // The grid ---------------------------------------------------------------
    CPDate GetFirstCellDate() const;
    // The last day of the ISO week that holds the month's last day.
    CPDate GetLastCellDate() const;
    // 28, 35 or 42; 0 when the model's month is no date.
    int GetCellCount() const;
    CPDate GetCellDate(int n) const;
    // 0 for a date before the first or after the last cell, or not set.
    int GetCellIndex(const CPDate& date) const;
    QRect GetCellRect(int n) const;
    // The cell under the point; -1 for none.
    int CellAt(const QPoint& point) const;
    QRect GetHeaderRect() const;
    QRect GetPrevButtonRect() const;
    QRect GetNextButtonRect() const;
    // "januari 2016": the month's name and the year.
    CString GetTitleText() const;
    // Where the month's name and the year stand in the title; empty when
    // nothing can be measured.
    QRect GetMonthTitleRect() const;
    QRect GetYearTitleRect() const;
    // The week numbers down the side, one per row: ISO weeks from that of
    // the 1st to that of the last day, passing from 52 or 53 to 1 at a new
    // year.
    std::vector<int> GetWeekNumbers() const;
    // The window's size for the model's metrics.
    QSize GetControlSize(bool clientEdge) const;

    // The month and year menus ---------------------------------------------
    std::vector<CString> GetMonthMenuTexts() const;
    std::vector<CString> GetYearMenuTexts() const;
    // A choice of the menu last shown (its item numbers from 35280).
    void OnMenuChoice(int menuId);

    // The focus ---------------------------------------------------------------
    CPDate GetFocusDate();
    void SetFocusDate(const CPDate& date);
    int GetFocusCell() const { return m_focusCell; }
    // The focus date brings its month into view and the focus cell follows it.
    void RecomputeFocus(int oldFocus);

    // Mouse, timer, focus and keys --------------------------------------------
    void OnButtonDown(const QPoint& point, bool ctrl, bool shift);
    void OnMouseMove(const QPoint& point, bool leftDown);
    void OnRepeatTimer();
    void OnButtonUp();
    void OnFocusIn();
    void OnFocusOut();
    // A key by its virtual-key number; the answer tells whether the key was
    // the calendar's (Tab and unknown keys answer false).
    bool HandleKey(int key);
    // Marks the date as a click does (Ctrl adds or removes, Shift marks the
    // range from the anchor); true when the calendar is done (closed or gone).
    bool ClickDate(bool ctrl, bool shift, const CPDate& date);
    // Marks every day between the two, both included, and nothing else.
    void MarkRange(const CPDate& a, const CPDate& b);
    void SnapshotMarks();
    void InvalidateChangedCells();
    // The model's marks changed: PM_CHANGED, then PM_COMMITTED to the owner.
    void NotifyOwner();

    void SetTakeFocusOnClick(bool take) { m_takeFocusOnClick = take; }
    bool GetTakeFocusOnClick() const { return m_takeFocusOnClick; }
    bool IsPrevPressed() const { return m_prevPressed; }
    bool IsNextPressed() const { return m_nextPressed; }
    int GetRepeatInterval() const { return m_repeatInterval; }
    const CPDate& GetAnchor() const { return m_anchor; }
    int GetDragCell() const { return m_dragCell; }

    // The window side ------------------------------------------------------
    virtual QRect GetClientRect() const;
    virtual void InvalidateAll() {}

protected:
    enum class MenuKind { kNone, kMonth, kYear };

    virtual void InvalidateRect(const QRect& rect) {}
    virtual bool HasKeyboardFocus() const { return false; }
    virtual void TakeFocus() {}
    virtual void StartRepeatTimer(int milliseconds) {}
    virtual void StopRepeatTimer() {}
    virtual void ReleaseMouse() {}
    virtual bool HasOwner() const { return false; }
    virtual void SendToOwner(PCtrlMessage message) {}
    virtual void PostNextCtrlToOwner(bool previous) {}
    virtual void SendCancelToOwner() {}
    // Whether the owner is the calendar drop-down, which a taken date closes.
    virtual bool IsInDropDown() const { return false; }
    virtual void CloseDropDown() {}
    virtual void NotifyDropDownFocusLost() {}
    // Shows a menu of the texts at the point (vCenter: centred on it).
    virtual void ShowMenu(const std::vector<CString>& texts, const QPoint& point, bool vCenter) {}
    // The size of a text in the title font; none without a way to measure.
    virtual std::optional<QSize> MeasureTitle(const CString& text) const { return std::nullopt; }
    virtual bool IsShiftDown() const { return false; }
    virtual bool IsCtrlDown() const { return false; }

    // A token that expires when the control is deleted.
    std::weak_ptr<const int> Watch() const { return m_life; }

private:
    void PressButton(bool next);
    void ReleaseButtons();
    int Width() const;       // W
    int Height() const;      // H
    int WeekColumn() const;  // K
    int Header() const;      // T

    CPDateControlData* m_model = nullptr;
    bool m_sundayFirst = false;
    bool m_showToday = true;
    int m_focusCell = 0;
    bool m_takeFocusOnClick = true;
    CPDate m_anchor;
    std::vector<bool> m_markSnapshot;
    bool m_nextPressed = false;
    bool m_prevPressed = false;
    int m_dragCell = -1;
    int m_repeatInterval = kRepeatFirst;
    MenuKind m_menu = MenuKind::kNone;
    int m_menuYear = 0;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};
