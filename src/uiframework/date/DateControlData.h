// CPDateControlData: the date model behind the month calendar. It holds the
// month shown, the marked dates (one, or several in multi-select mode), the
// calendar's sizes and colours and the link to the value its date combo is
// bound to. The calendar (CPDateControl, PDateControl.h) draws and edits it;
// the date combo keeps it as its value object and shows its first marked
// date; the calendar drop-down creates the calendar for it. The grids keep
// one for their date cells.
//
// The model exists without a calendar: the calendar is made only while it
// is shown (CreateControl) and is owned by the model. Month steps need the
// calendar (they keep its focus inside the month shown); without one they
// change nothing.
#pragma once

#include <memory>
#include <vector>

#include "foundation/values/Date.h"
#include "platform/CString.h"
#include "uiframework/dialog/PColor.h"

class CPCtrl;
class CPDateControlCore;
class QPainter;
class QRect;
class QWidget;

// What the model needs of the date combo that shows it: the combo's control
// part (its id, its window, the focus and the value connector, which carries
// the date as text), the refresh of its text and the text its edit holds.
class CPDateOwner {
public:
    virtual ~CPDateOwner() = default;
    virtual CPCtrl& GetOwnerCtrl() = 0;
    // Shows the model's first marked date as the combo's text.
    virtual void RefreshDateText() = 0;
    // The text the combo's edit holds now.
    virtual CString GetOwnerEditText() = 0;
};

class CPDateControlData {
public:
    static constexpr COLORREF kGrey = 0x808080;
    static constexpr COLORREF kRed = 0x0000FF;
    static constexpr COLORREF kWhite = 0xFFFFFF;
    static constexpr COLORREF kBlack = 0x000000;

    // Dates on or before the cut-off count as no date; an empty cut-off
    // (the default) means none.
    explicit CPDateControlData(const CPDateEx& cutoff = CPDateEx());
    virtual ~CPDateControlData();
    CPDateControlData(const CPDateControlData&) = delete;
    CPDateControlData& operator=(const CPDateControlData&) = delete;

    void SetOwner(CPDateOwner* owner) { m_owner = owner; }
    CPDateOwner* GetOwner() const { return m_owner; }

    // The owner combo's focus; nothing without owner.
    virtual void SetOwnerFocus(bool onlyWhenVisible);
    virtual COLORREF GetBackColor() const { return m_backColor; }
    virtual COLORREF GetDayBackColor(const CPDate& date) const { return kWhite; }
    // Grey for a day of another month, red for a public holiday or Sunday,
    // white for a marked day (drawn on the header colour), else black.
    virtual COLORREF GetDayTextColor(const CPDate& date) const;
    virtual COLORREF GetHeaderColor() const { return m_headerColor; }
    virtual int GetCellWidth() const { return m_cellWidth; }
    virtual int GetCellHeight() const { return m_cellHeight; }
    virtual int GetWeekColumnWidth() const { return m_weekColumnWidth; }
    virtual int GetHeaderHeight() const { return 30; }
    virtual int GetFontSize() const { return m_fontSize; }
    // Day 1 of the month shown; not set for a year below 100.
    virtual CPDate GetFirstOfMonth() const;
    // Moves the month shown one month towards the date; returns the date.
    virtual CPDate ShowMonthOf(const CPDate& date);
    // Keeps the calendar's focus date inside the month shown; false without
    // calendar or without a focus date.
    virtual bool ClampFocusToShownMonth();
    // Marks a date (toggle: a marked one is unmarked); see the .cpp.
    virtual void SelectDate(const CPDate& date, bool toggle);
    virtual bool IsMarked(const CPDate& date) const;
    virtual void ClearMarks() { m_marks.clear(); }
    virtual bool HasNoMarks() const { return m_marks.empty(); }
    // The marks one by one: position -1 means no further mark.
    virtual void GetFirstMark(CPDateEx& date, int* position);
    virtual void GetNextMark(CPDateEx& date, int* position);
    // Draws a day's number centred in its cell.
    virtual void DrawDayText(const CString& text, const QRect& rect, QPainter& painter);
    virtual void NextMonth();
    virtual void PrevMonth();
    // Ignored outside 1 to 12.
    virtual void SetMonth(int month);
    virtual void SetYear(int year);
    // The date the calendar opens on when nothing is marked: the base date
    // when set, else today.
    virtual CPDate GetBaseDate() const;
    virtual void SetBaseDate(const CPDate& date) { m_baseDate = date; }
    // The calendar's client rectangle, empty without calendar.
    virtual void GetControlRect(QRect* rect) const;
    virtual void SetTakeFocusOnClick(bool take);
    virtual bool IsMultiSelect() const { return m_multiSelect; }
    virtual void SetMultiSelect(bool multi) { m_multiSelect = multi; }
    virtual void SetAlwaysShowFocus(bool always) { m_alwaysShowFocus = always; }
    virtual bool GetAlwaysShowFocus() const { return m_alwaysShowFocus; }
    // Shows the date's month with the calendar's focus on the date.
    virtual void GoToDate(const CPDate& date);
    // A key typed in the combo's edit while the calendar is open: the
    // calendar's answer; false without calendar.
    virtual bool OnEditKeyDown(int key, int repeat, unsigned flags);
    // True (the character is swallowed) while a calendar exists.
    virtual bool OnEditChar(int character, int repeat, unsigned flags) { return m_control != nullptr; }
    virtual int GetOwnerCtrlId() const;
    virtual QWidget* GetOwnerCtrlWnd() const;
    // The bound value's text into the marks, and the first mark into it.
    virtual void LoadFromValue();
    virtual void StoreToValue();

    // Makes the calendar in item 9014 of the parent (one that exists goes
    // first); DestroyControl deletes it.
    void CreateControl(QWidget* parent);
    void DestroyControl();
    // Takes a calendar made elsewhere (a headless one in tests).
    void AdoptControl(std::unique_ptr<CPDateControlCore> control);
    CPDateControlCore* GetControl() const { return m_control; }

    // 28 to 31; -1 for a date that is not set, a year below 100 or a month
    // outside 1 to 12.
    static int DaysInMonth(const CPDate& date);

    int GetShownYear() const { return m_shownYear; }
    int GetShownMonth() const { return m_shownMonth; }
    const std::vector<CPDate>& GetMarks() const { return m_marks; }
    const CPDate& GetBaseDateField() const { return m_baseDate; }

private:
    friend class CPDateControlCore;
    // The calendar is going (its destructor calls this).
    void ForgetControl(const CPDateControlCore* control);
    // Shows another month when the calendar's focus can follow.
    void StepTo(int year, int month);
    void NotifyControl();
    // A set date on or before the cut-off counts as not set.
    bool IsCutOff(const CPDate& date) const;

    CPDateOwner* m_owner = nullptr;
    int m_cellWidth = 25;
    int m_cellHeight = 15;
    int m_weekColumnWidth = 20;
    COLORREF m_backColor = 0xFFFFFF;
    COLORREF m_headerColor = 0x800000;
    int m_shownYear;
    int m_shownMonth;
    int m_fontSize = 6;
    bool m_multiSelect = true;
    bool m_alwaysShowFocus = false;
    CPDate m_baseDate;
    CPDateEx m_cutoffDate;
    CPDateControlCore* m_control = nullptr;  // owned
    std::vector<CPDate> m_marks;             // ascending
};
