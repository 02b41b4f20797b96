/*
 * Tracks one shown month and an ascending list of marked dates, and keeps them in step with a
 * calendar window and a combo's bound text, either of which may be absent. Month steps pass
 * through StepTo, which needs a calendar whose focus date can follow, while GoToDate sets the
 * month directly. Marks are made in SelectDate; LoadFromValue feeds it the date parsed from the
 * connector's text, and StoreToValue writes the first mark back. The raw calendar pointer is owned
 * here, so CreateControl, DestroyControl and AdoptControl are the ways to replace it.
 */
#include "uiframework/date/DateControlData.h"

#include <QPainter>
#include <QRect>

#include "uiframework/controls/PCtrl.h"
#include "uiframework/date/DateControlCore.h"
#include "uiframework/date/PDateControl.h"
#include "uiframework/text/QtText.h"

CPDateControlData::CPDateControlData(const CPDateEx& cutoff) : m_cutoffDate(cutoff) {
    const CPDate today(CPDate::kToday);
    m_shownYear = today.IsSet() ? today.GetYear() : CPDate::GetCurrentYear();
    m_shownMonth = today.IsSet() ? static_cast<int>(today.GetMonth()) : CPDate::GetTodayMonth();
}

CPDateControlData::~CPDateControlData() {
    m_marks.clear();
    DestroyControl();
}

void CPDateControlData::SetOwnerFocus(bool onlyWhenVisible) {
    if (m_owner) m_owner->GetOwnerCtrl().SetFocus(onlyWhenVisible);
}

COLORREF CPDateControlData::GetDayTextColor(const CPDate& date) const {
    if (static_cast<int>(date.GetMonth()) != m_shownMonth) return kGrey;
    // A marked holiday keeps its red on the mark colour.
    if (date.IsHoliday()) return kRed;
    if (IsMarked(date)) return kWhite;
    return kBlack;
}

CPDate CPDateControlData::GetFirstOfMonth() const { return CPDate(m_shownYear, m_shownMonth, 1); }

// Takes a single step however far away the date lies: with May 2024 shown, a date in August 2024
// brings up June. Years are compared before months, so January 2025 counts as later than December
// 2024.
CPDate CPDateControlData::ShowMonthOf(const CPDate& date) {
    if (!date.IsSet()) return date;
    const int year = date.GetYear();
    const int month = static_cast<int>(date.GetMonth());
    if (year < m_shownYear || (year == m_shownYear && month < m_shownMonth)) {
        PrevMonth();
    } else if (year > m_shownYear || (year == m_shownYear && month > m_shownMonth)) {
        NextMonth();
    }
    return date;
}

bool CPDateControlData::ClampFocusToShownMonth() {
    if (!m_control) return false;
    // Worked cases: with February 2024 shown, a focus of 15 March becomes 29 February, the near
    // end of the month, and 31 January becomes 1 February. Stepping on from December 2023, the
    // year test moves a focus of 20 December to 1 January 2024.
    CPDate focus = m_control->GetFocusDate();
    const CPDate first = GetFirstOfMonth();
    if (!focus.IsSet() || !first.IsSet()) return false;
    // Month numbers are compared before years, so a step back from January
    // finds a focus in the next January "earlier" and puts it on 1 December.
    if (static_cast<int>(focus.GetMonth()) < m_shownMonth || focus.GetYear() < m_shownYear) focus = first;
    if (m_shownMonth < static_cast<int>(focus.GetMonth()))
        focus = CPDate(m_shownYear, m_shownMonth, DaysInMonth(first));
    m_control->SetFocusDate(focus);
    return true;
}

void CPDateControlData::NotifyControl() {
    if (m_control) m_control->NotifyOwner();
}

void CPDateControlData::SelectDate(const CPDate& date, bool toggle) {
    if (!date.IsSet()) {
        StoreToValue();
        return;
    }
    if (!m_multiSelect) ClearMarks();
    // The list stays ascending and free of duplicates: with the 3rd and 10th marked, the 5th
    // passes the 3rd, meets the 10th and goes in before it. Both erase and insert invalidate the
    // iterator, hence the return soon after. In single-select mode the list was just emptied, so
    // the loop does not run and toggle has no effect.
    for (auto it = m_marks.begin(); it != m_marks.end(); ++it) {
        if (*it == date) {
            if (toggle) m_marks.erase(it);
            // Without toggle the date is marked already: it is not marked twice,
            // which would keep it marked through a later toggle.
            NotifyControl();
            return;
        }
        if (date < *it) {
            m_marks.insert(it, date);
            NotifyControl();
            return;
        }
    }
    m_marks.push_back(date);
    // The value is written before the calendar reports the change, so an owner that reads the
    // value in response finds it current.
    StoreToValue();
    NotifyControl();
    if (m_owner) m_owner->RefreshDateText();
}

bool CPDateControlData::IsMarked(const CPDate& date) const {
    for (const CPDate& mark : m_marks) {
        if (mark == date) return true;
        if (date < mark) return false;
    }
    return false;
}

void CPDateControlData::GetFirstMark(CPDateEx& date, int* position) {
    if (m_marks.empty()) {
        date = CPDateEx();
        // A text in the combo's edit that is no date: neither a date nor empty.
        if (m_owner && !m_owner->GetOwnerEditText().IsEmpty()) date = CPDate();
        if (position) *position = -1;
        return;
    }
    date = m_marks.front();
    // The position handed out is the index of the next mark, for GetNextMark: with three marks it
    // runs 1, 2, -1, and a single mark gives -1 at once.
    if (position) *position = m_marks.size() == 1 ? -1 : 1;
}

void CPDateControlData::GetNextMark(CPDateEx& date, int* position) {
    const int pos = position ? *position : -1;
    if (m_marks.empty()) {
        date = CPDateEx();
        if (position) *position = -1;
        return;
    }
    if (pos >= 0 && pos < static_cast<int>(m_marks.size())) {
        date = m_marks[static_cast<size_t>(pos)];
        if (position) *position = pos + 1 == static_cast<int>(m_marks.size()) ? -1 : pos + 1;
        return;
    }
    date = CPDate();
    if (position) *position = -1;
}

void CPDateControlData::DrawDayText(const CString& text, const QRect& rect, QPainter& painter) {
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, ToQString(text));
}

void CPDateControlData::StepTo(int year, int month) {
    const int oldYear = m_shownYear;
    const int oldMonth = m_shownMonth;
    // The new month is put in place first because ClampFocusToShownMonth reads it; when the focus
    // cannot follow, as without a calendar, the old month and year are restored.
    m_shownYear = year;
    m_shownMonth = month;
    if (!ClampFocusToShownMonth()) {
        m_shownYear = oldYear;
        m_shownMonth = oldMonth;
    }
    if (m_control) m_control->InvalidateAll();
}

void CPDateControlData::NextMonth() {
    if (m_shownMonth >= 12) {
        StepTo(m_shownYear + 1, 1);
    } else {
        StepTo(m_shownYear, m_shownMonth + 1);
    }
}

void CPDateControlData::PrevMonth() {
    if (m_shownMonth <= 1) {
        StepTo(m_shownYear - 1, 12);
    } else {
        StepTo(m_shownYear, m_shownMonth - 1);
    }
}

void CPDateControlData::SetMonth(int month) {
    if (month < 1 || month > 12) return;
    StepTo(m_shownYear, month);
}

void CPDateControlData::SetYear(int year) { StepTo(year, m_shownMonth); }

CPDate CPDateControlData::GetBaseDate() const { return m_baseDate.IsSet() ? m_baseDate : CPDate(CPDate::kToday); }

void CPDateControlData::GetControlRect(QRect* rect) const {
    if (!rect) return;
    *rect = m_control ? m_control->GetClientRect() : QRect();
}

void CPDateControlData::SetTakeFocusOnClick(bool take) {
    if (m_control) m_control->SetTakeFocusOnClick(take);
}

void CPDateControlData::GoToDate(const CPDate& date) {
    if (!date.IsSet()) return;
    m_shownYear = date.GetYear();
    m_shownMonth = static_cast<int>(date.GetMonth());
    if (m_control) {
        m_control->SetFocusDate(date);
        m_control->InvalidateAll();
    }
}

bool CPDateControlData::OnEditKeyDown(int key, int repeat, unsigned flags) {
    return m_control ? m_control->HandleKey(key) : false;
}

int CPDateControlData::GetOwnerCtrlId() const { return m_owner ? m_owner->GetOwnerCtrl().GetCtrlId() : -1; }

QWidget* CPDateControlData::GetOwnerCtrlWnd() const { return m_owner ? m_owner->GetOwnerCtrl().GetCtrlWnd() : nullptr; }

bool CPDateControlData::IsCutOff(const CPDate& date) const {
    return !m_cutoffDate.IsEmpty() && date.IsSet() && date <= m_cutoffDate;
}

void CPDateControlData::StoreToValue() {
    if (!m_owner) return;
    CPDateEx first;
    int position = -1;
    GetFirstMark(first, &position);
    // The text goes out empty when nothing is marked or when the first mark falls under the
    // cut-off. The qualified call below picks CPDate's own Format, whatever CPDateEx declares.
    const bool isDate = first.IsSet() && !first.IsEmpty() && !IsCutOff(first);
    const CString text = isDate ? first.CPDate::Format(2, '-') : CString();
    if (CPCtrlConnector* connector = m_owner->GetOwnerCtrl().GetConnector()) connector->SetText(text);
}

void CPDateControlData::LoadFromValue() {
    if (!m_owner) return;
    CPCtrlConnector* connector = m_owner->GetOwnerCtrl().GetConnector();
    CPDate date;
    if (connector) date.SetText(connector->GetText());
    if (IsCutOff(date)) date = CPDate();
    // In multi-select mode the marks stay, so the loaded date joins them. It is selected without
    // toggle, since otherwise loading a date already marked would unmark it.
    if (!m_multiSelect) ClearMarks();
    if (date.IsSet()) SelectDate(date, false);
    m_owner->RefreshDateText();
}

void CPDateControlData::CreateControl(QWidget* parent) {
    DestroyControl();
    auto* control = new CPDateControl(parent);
    m_control = control;
    control->Attach(parent, this);
}

void CPDateControlData::DestroyControl() {
    CPDateControlCore* control = m_control;
    // The pointer is cleared before the delete: the calendar's destructor calls back into
    // ForgetControl, and no model method may reach the calendar while it is being destroyed.
    // ForgetControl covers the other order, when the Qt parent deletes its child calendar first.
    m_control = nullptr;
    delete control;
}

void CPDateControlData::AdoptControl(std::unique_ptr<CPDateControlCore> control) {
    DestroyControl();
    m_control = control.release();
    if (m_control) m_control->AttachModel(this);
}

void CPDateControlData::ForgetControl(const CPDateControlCore* control) {
    if (m_control == control) m_control = nullptr;
}

int CPDateControlData::DaysInMonth(const CPDate& date) {
    if (!date.IsSet() || date.GetYear() < 100) return -1;
    return CPDate::GetDaysInMonth(date.GetYear(), static_cast<int>(date.GetMonth()));
}
