// What the calendar tests put around the date model and the headless
// calendar: a date combo that only holds a value, and a calendar that
// records what it would ask of its window and owner.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/values/DString.h"
#include "uiframework/controls/PCtrl.h"
#include "uiframework/date/DateControlCore.h"
#include "uiframework/date/DateControlData.h"

// The date combo's side: its control part, bound to a text value.
class FakeDateOwner : public CPDateOwner {
public:
    FakeDateOwner() { value.Connect(&ctrl); }
    CPCtrl& GetOwnerCtrl() override { return ctrl; }
    void RefreshDateText() override { ++refreshes; }
    CString GetOwnerEditText() override { return editText; }

    CPCtrl ctrl;
    CDString value;
    CString editText;
    int refreshes = 0;
};

// A calendar without window. Everything it would send or start is logged.
class RecordingCalendar : public CPDateControlCore {
public:
    QRect GetClientRect() const override { return QRect(QPoint(0, 0), GetControlSize(false)); }
    void InvalidateAll() override { ++repaints; }

    std::vector<std::string> log;
    std::vector<int> timerStarts;
    bool timerRunning = false;
    bool hasOwner = true;
    bool inDropDown = false;
    bool shift = false;
    bool ctrl = false;
    int repaints = 0;
    std::vector<CString> menuTexts;
    bool menuCentred = false;
    // Runs when the owner hears a message (the owner may delete the calendar).
    std::function<void(PCtrlMessage)> onOwnerMessage;

protected:
    void StartRepeatTimer(int milliseconds) override {
        timerRunning = true;
        timerStarts.push_back(milliseconds);
    }
    void StopRepeatTimer() override { timerRunning = false; }
    bool HasOwner() const override { return hasOwner; }
    void SendToOwner(PCtrlMessage message) override {
        log.push_back(message == PM_CHANGED ? "changed" : message == PM_COMMITTED ? "committed" : "other");
        // A copy: the owner may delete this calendar, and with it the member.
        const std::function<void(PCtrlMessage)> callback = onOwnerMessage;
        if (callback) callback(message);
    }
    void PostNextCtrlToOwner(bool previous) override { log.push_back(previous ? "previous control" : "next control"); }
    void SendCancelToOwner() override { log.push_back("cancel"); }
    bool IsInDropDown() const override { return inDropDown; }
    void CloseDropDown() override { log.push_back("close drop-down"); }
    void NotifyDropDownFocusLost() override { log.push_back("drop-down focus lost"); }
    void ShowMenu(const std::vector<CString>& texts, const QPoint&, bool vCenter) override {
        menuTexts = texts;
        menuCentred = vCenter;
    }
    // Title letters 6 pixels wide, 13 high.
    std::optional<QSize> MeasureTitle(const CString& text) const override { return QSize(6 * text.GetLength(), 13); }
    bool IsShiftDown() const override { return shift; }
    bool IsCtrlDown() const override { return ctrl; }
};

// A model showing a month, with a recording calendar attached (owned by the
// model) and the fake combo as owner.
struct CalendarSetup {
    CalendarSetup(int year, int month, bool withOwner = true) {
        if (withOwner) model.SetOwner(&owner);
        model.GoToDate(CPDate(year, month, 1));
        auto made = std::make_unique<RecordingCalendar>();
        calendar = made.get();
        model.AdoptControl(std::move(made));
    }
    FakeDateOwner owner;
    CPDateControlData model;
    RecordingCalendar* calendar = nullptr;
};

inline std::string Text(const CPDate& date) { return date.Format(2, '-').c_str(); }

inline std::vector<std::string> Texts(const std::vector<CPDate>& dates) {
    std::vector<std::string> out;
    for (const CPDate& d : dates) out.push_back(Text(d));
    return out;
}
