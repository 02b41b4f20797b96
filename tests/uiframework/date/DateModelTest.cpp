// The date model without a window: month steps and the calendar's focus,
// marks in single- and multi-select mode, the iteration over the marks, the
// cut-off date, the day colours and the binding to the combo's value.
#include <gtest/gtest.h>

#include "CalendarFakes.h"
#include "foundation/FixedClock.h"
#include "uiframework/controls/EditKeys.h"

namespace {

// The clock is fixed before the model is built, since the constructor already picks the month from
// today's date. The base date has two readings: the field itself starts unset, while GetBaseDate
// answers with today, 2014-12-17, until SetBaseDate stores a date of its own.
TEST(DateModel, StartsOnTodaysMonthWithTheLibrarysLook) {
    FixedClock clock(2014, 12, 17);
    CPDateControlData model;
    EXPECT_EQ(model.GetShownYear(), 2014);
    EXPECT_EQ(model.GetShownMonth(), 12);
    EXPECT_TRUE(model.IsMultiSelect());
    EXPECT_FALSE(model.GetAlwaysShowFocus());
    EXPECT_EQ(model.GetCellWidth(), 25);
    EXPECT_EQ(model.GetCellHeight(), 15);
    EXPECT_EQ(model.GetWeekColumnWidth(), 20);
    EXPECT_EQ(model.GetHeaderHeight(), 30);
    EXPECT_EQ(model.GetFontSize(), 6);
    EXPECT_EQ(model.GetBackColor(), 0xFFFFFFu);
    EXPECT_EQ(model.GetHeaderColor(), 0x800000u);
    EXPECT_FALSE(model.GetBaseDateField().IsSet());
    EXPECT_EQ(Text(model.GetBaseDate()), "2014-12-17");
    model.SetBaseDate(CPDate(2013, 12, 31));
    EXPECT_EQ(Text(model.GetBaseDate()), "2013-12-31");
}

// Each step is a lambda without captures, so it converts to the plain function pointer in the
// table. A month outside 1 to 12 is dropped before the calendar hears of it and gives no repaint.
// A year without dates, such as 99, leaves May 2014 shown but still costs one repaint.
TEST(DateModel, MonthStepsPassTheYearEnds) {
    struct Case {
        const char* name;
        int year, month;
        void (*step)(CPDateControlData&);
        int wantYear, wantMonth;
        int repaints;  // the calendar repaints after every step it was asked to follow
    };
    const Case cases[] = {
        {"next from December 2014", 2014, 12, [](CPDateControlData& m) { m.NextMonth(); }, 2015, 1, 1},
        {"previous from January 2015", 2015, 1, [](CPDateControlData& m) { m.PrevMonth(); }, 2014, 12, 1},
        {"next within the year", 2014, 5, [](CPDateControlData& m) { m.NextMonth(); }, 2014, 6, 1},
        {"month 3", 2014, 5, [](CPDateControlData& m) { m.SetMonth(3); }, 2014, 3, 1},
        {"month 13 is ignored", 2014, 5, [](CPDateControlData& m) { m.SetMonth(13); }, 2014, 5, 0},
        {"month 0 is ignored", 2014, 5, [](CPDateControlData& m) { m.SetMonth(0); }, 2014, 5, 0},
        {"year 1999", 2014, 5, [](CPDateControlData& m) { m.SetYear(1999); }, 1999, 5, 1},
        {"year 99 has no dates", 2014, 5, [](CPDateControlData& m) { m.SetYear(99); }, 2014, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarSetup s(c.year, c.month);
        // Building the setup may already have repainted the calendar, so only the difference from
        // this count belongs to the step.
        const int repaints = s.calendar->repaints;
        c.step(s.model);
        EXPECT_EQ(s.model.GetShownYear(), c.wantYear);
        EXPECT_EQ(s.model.GetShownMonth(), c.wantMonth);
        EXPECT_EQ(s.calendar->repaints, repaints + c.repaints);
    }
}

// GoToDate sets the month without a calendar, which is why December 2014 is shown here. The four
// steps need the calendar: with none attached they leave year and month as they were, and clamping
// the focus reports false.
TEST(DateModel, WithoutACalendarNoMonthStepHappens) {
    CPDateControlData model;
    model.GoToDate(CPDate(2014, 12, 1));
    model.NextMonth();
    model.PrevMonth();
    model.SetMonth(3);
    model.SetYear(2000);
    EXPECT_EQ(model.GetShownYear(), 2014);
    EXPECT_EQ(model.GetShownMonth(), 12);
    EXPECT_FALSE(model.ClampFocusToShownMonth());
}

// A step keeps the focus at its place in the grid, counted from the top left day, and then
// corrects it if that place shows a day outside the new month: to the first day if the place lies
// before the month, to the last if it lies after.
TEST(DateModel, AMonthStepKeepsTheFocusInsideTheMonthShown) {
    struct Case {
        const char* name;
        CPDate shown;
        CPDate focus;
        bool forward;
        const char* want;
    };
    // Weeks start on Monday. January 2015's grid begins on 29 December, so 15 January is 17 places
    // in; December 2014 begins on its own first day, and 17 places on is 18 December. Forwards, 3
    // December is 2 places in, which in January's grid is 31 December, so the focus goes to 1
    // January. The place of 1 February is 34, which in February's grid, begun on 26 January, is 1
    // March, so the focus goes back to 28 February.
    const Case cases[] = {
        // The focus on 30 January 2015 sits at the grid place that shows
        // 2 January 2015 in December's grid: month 1 comes before month 12,
        // so the focus goes to 1 December.
        {"back from January: 1 December", CPDate(2015, 1, 1), CPDate(2015, 1, 30), false, "2014-12-01"},
        // December 2012 has six rows; the place of 4 January 2013 shows
        // 7 December in November's grid, after the month: its last day.
        {"back from December: 30 November", CPDate(2012, 12, 1), CPDate(2013, 1, 4), false, "2012-11-30"},
        {"the same grid place inside the month", CPDate(2015, 1, 1), CPDate(2015, 1, 15), false, "2014-12-18"},
        {"forward from December: 1 January", CPDate(2014, 12, 1), CPDate(2014, 12, 3), true, "2015-01-01"},
        {"forward: a place past the end, the last day", CPDate(2015, 1, 1), CPDate(2015, 2, 1), true, "2015-02-28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarSetup s(c.shown.GetYear(), static_cast<int>(c.shown.GetMonth()));
        s.calendar->SetFocusDate(c.focus);
        // Several cases put the focus on a neighbouring month's day that the grid also shows, such
        // as 4 January 2013 under December 2012. If the calendar refused it, the step would start
        // from another place and the result would mean nothing.
        ASSERT_EQ(Text(s.calendar->GetFocusDate()), Text(c.focus));
        if (c.forward) {
            s.model.NextMonth();
        } else {
            s.model.PrevMonth();
        }
        EXPECT_EQ(Text(s.calendar->GetFocusDate()), c.want);
    }
}

// With multi-select off, a second date replaces the first instead of joining it. Both selections
// write the value and refresh the owner once, hence 2.
TEST(DateModel, SingleSelectKeepsOneMarkAndWritesIt) {
    CalendarSetup s(2014, 3);
    s.model.SetMultiSelect(false);
    s.model.SelectDate(CPDate(2014, 3, 5), false);
    s.model.SelectDate(CPDate(2014, 3, 31), false);
    EXPECT_EQ(Texts(s.model.GetMarks()), (std::vector<std::string>{"2014-03-31"}));
    EXPECT_EQ(s.owner.value, CString("2014-03-31"));
    EXPECT_EQ(s.owner.refreshes, 2);
    // Each change told the owner: changed, then committed.
    EXPECT_EQ(s.calendar->log, (std::vector<std::string>{"changed", "committed", "changed", "committed"}));
}

// What gets written is the first mark in date order, not the date just selected, and only when the
// new date lands last in the list. With 10 marked, 3 goes in front and writes nothing; 20 goes
// last and writes 3 March.
TEST(DateModel, MultiSelectKeepsTheMarksInOrderAndWritesOnlyAnAppendedDate) {
    CalendarSetup s(2014, 3);
    s.model.SelectDate(CPDate(2014, 3, 10), false);
    EXPECT_EQ(s.owner.value, CString("2014-03-10"));
    // Emptied so that a write by the next selection would show.
    s.owner.value = "";
    s.model.SelectDate(CPDate(2014, 3, 3), false);  // inserted before: not written
    EXPECT_EQ(s.owner.value, CString(""));
    s.model.SelectDate(CPDate(2014, 3, 20), false);  // appended: the first mark is written
    EXPECT_EQ(s.owner.value, CString("2014-03-03"));
    EXPECT_EQ(Texts(s.model.GetMarks()), (std::vector<std::string>{"2014-03-03", "2014-03-10", "2014-03-20"}));
    EXPECT_TRUE(s.model.IsMarked(CPDate(2014, 3, 10)));
    EXPECT_FALSE(s.model.IsMarked(CPDate(2014, 3, 11)));
    EXPECT_FALSE(s.model.IsMarked(CPDate(2014, 4, 1)));
}

// With true as the second argument, a date that is already marked loses its mark. The owner's
// value stays as it was even though no mark is left, but the owner is still told of the change.
TEST(DateModel, ToggleRemovesAMarkAndWritesNothing) {
    CalendarSetup s(2014, 3);
    s.model.SelectDate(CPDate(2014, 3, 10), false);
    s.owner.value = "kvar";
    s.calendar->log.clear();
    s.model.SelectDate(CPDate(2014, 3, 10), true);
    EXPECT_TRUE(s.model.HasNoMarks());
    EXPECT_EQ(s.owner.value, CString("kvar"));
    EXPECT_EQ(s.calendar->log, (std::vector<std::string>{"changed", "committed"}));
}

TEST(DateModel, ADateMarkedAgainIsNotMarkedTwice) {
    // Marked twice it would stay marked through a later toggle.
    CalendarSetup s(2014, 3);
    s.model.SelectDate(CPDate(2014, 3, 10), false);
    s.model.SelectDate(CPDate(2014, 3, 20), false);
    // Both positions are repeated: the 10th lies inside the list, while the 20th is its last mark,
    // where a new date would be appended.
    s.model.SelectDate(CPDate(2014, 3, 10), false);
    s.model.SelectDate(CPDate(2014, 3, 20), false);
    EXPECT_EQ(Texts(s.model.GetMarks()), (std::vector<std::string>{"2014-03-10", "2014-03-20"}));
    s.model.SelectDate(CPDate(2014, 3, 10), true);
    EXPECT_FALSE(s.model.IsMarked(CPDate(2014, 3, 10)));
}

// An unset date adds no mark and sends no notice to the owner; it serves to write the first mark
// into the value again.
TEST(DateModel, ADateThatIsNotSetOnlyWritesTheValue) {
    CalendarSetup s(2014, 3);
    s.model.SelectDate(CPDate(2014, 3, 10), false);
    s.owner.value = "";
    s.calendar->log.clear();
    s.model.SelectDate(CPDate(), false);
    EXPECT_EQ(s.owner.value, CString("2014-03-10"));
    EXPECT_EQ(s.model.GetMarks().size(), 1u);
    EXPECT_TRUE(s.calendar->log.empty());
}

// The position is both input and output: the index of the mark to fetch next, or -1 when there is
// none. With nothing marked, the first mark depends on the combo's text: an empty text gives an
// empty date, other text that is no date gives one that formats as "#".
TEST(DateModel, TheMarksOneByOne) {
    CalendarSetup s(2014, 3);
    CPDateEx date;
    // A start value that differs from -1, so the check below proves that the call wrote the
    // position.
    int position = 7;
    s.model.GetFirstMark(date, &position);
    EXPECT_TRUE(date.IsEmpty());
    EXPECT_EQ(position, -1);
    // A text in the combo that is no date: neither a date nor empty.
    s.owner.editText = "31 mars";
    s.model.GetFirstMark(date, &position);
    EXPECT_FALSE(date.IsSet());
    EXPECT_EQ(date.Format(), CString("#"));

    s.model.SelectDate(CPDate(2014, 3, 20), false);
    s.model.GetFirstMark(date, &position);
    EXPECT_EQ(Text(date), "2014-03-20");
    // The only mark is also the last, so the walk ends at once.
    EXPECT_EQ(position, -1);

    s.model.SelectDate(CPDate(2014, 3, 25), false);
    s.model.GetFirstMark(date, &position);
    EXPECT_EQ(Text(date), "2014-03-20");
    // Index 1 is the second mark; the position goes unchanged into GetNextMark, which fetches that
    // mark and sets -1.
    EXPECT_EQ(position, 1);
    s.model.GetNextMark(date, &position);
    EXPECT_EQ(Text(date), "2014-03-25");
    EXPECT_EQ(position, -1);
    // Past the end: neither a date nor empty.
    s.model.GetNextMark(date, &position);
    EXPECT_EQ(date.Format(), CString("#"));
    EXPECT_EQ(position, -1);
    s.model.ClearMarks();
    // A valid looking index into an empty list: the answer is an empty date, unlike the "#" date
    // given past the end of a list that has marks.
    position = 0;
    s.model.GetNextMark(date, &position);
    EXPECT_TRUE(date.IsEmpty());
    EXPECT_EQ(position, -1);
}

// The cut-off given to the constructor is inclusive: that day and earlier ones write an empty
// value, and the next day is the first to be written as a date.
TEST(DateModel, DatesUpToTheCutOffWriteNoDate) {
    struct Case {
        const char* name;
        CPDate date;
        const char* written;
    };
    const Case cases[] = {
        {"the cut-off itself", CPDate(1899, 12, 30), ""},
        {"before it", CPDate(1899, 1, 1), ""},
        {"the day after", CPDate(1899, 12, 31), "1899-12-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDateOwner owner;
        CPDateControlData model{CPDateEx(CPDate(1899, 12, 30))};
        model.SetOwner(&owner);
        model.SetMultiSelect(false);
        // A value no case expects, so an empty text afterwards shows that the model wrote it and
        // did not just leave the value alone.
        owner.value = "x";
        model.SelectDate(c.date, false);
        EXPECT_EQ(owner.value, CString(c.written));
    }
}

// Each case starts with 5 March marked. In single-select mode loading drops that mark even if the
// value holds no usable date; in multi-select mode the loaded date joins it in order. The last
// case loads the cut-off day itself, which counts as no date.
TEST(DateModel, LoadingTheValueMarksItsDate) {
    struct Case {
        const char* name;
        const char* value;
        bool multi;
        std::vector<std::string> marks;
    };
    const Case cases[] = {
        {"a date replaces the mark", "2014-03-31", false, {"2014-03-31"}},
        {"no date leaves nothing marked", "", false, {}},
        {"a text that is no date", "31 mars", false, {}},
        {"multi-select keeps the marks", "2014-03-31", true, {"2014-03-05", "2014-03-31"}},
        {"a date up to the cut-off counts as none", "1900-01-01", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDateOwner owner;
        CPDateControlData model{CPDateEx(CPDate(1900, 1, 1))};
        model.SetOwner(&owner);
        model.SetMultiSelect(c.multi);
        model.SelectDate(CPDate(2014, 3, 5), false);
        // The selection above has already refreshed the owner and written its own date, so the
        // count is reset and the value replaced only after it.
        owner.refreshes = 0;
        owner.value = c.value;
        model.LoadFromValue();
        EXPECT_EQ(Texts(model.GetMarks()), c.marks);
        EXPECT_GE(owner.refreshes, 1);
    }
}

// The order of the rules decides the colour: a day of another month is grey, then Sundays and
// holidays are red, then a mark makes the text white, and the rest are black. 25 December 2014 is
// a Thursday, so its red comes from the holiday and wins over its mark. The month is compared by
// number alone, so 3 December 2013 is not grey. The back colour is the same in each case, marked
// or not.
TEST(DateModel, DayColours) {
    CalendarSetup s(2014, 12);
    s.model.SelectDate(CPDate(2014, 12, 25), false);
    s.model.SelectDate(CPDate(2014, 12, 10), false);
    struct Case {
        const char* name;
        CPDate date;
        COLORREF colour;
    };
    const Case cases[] = {
        {"another month", CPDate(2015, 1, 2), CPDateControlData::kGrey},
        {"the same month number of another year", CPDate(2013, 12, 3), CPDateControlData::kBlack},
        {"a Sunday", CPDate(2014, 12, 14), CPDateControlData::kRed},
        {"a Saturday is an ordinary day", CPDate(2014, 12, 13), CPDateControlData::kBlack},
        {"a marked holiday stays red", CPDate(2014, 12, 25), CPDateControlData::kRed},
        {"a marked day", CPDate(2014, 12, 10), CPDateControlData::kWhite},
        {"an ordinary day", CPDate(2014, 12, 11), CPDateControlData::kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.model.GetDayTextColor(c.date), c.colour);
        EXPECT_EQ(s.model.GetDayBackColor(c.date), 0xFFFFFFu);
    }
}

// 1900 is divisible by 100 but not by 400 and so has no leap day, while 2000 has one. An unset
// date answers -1 instead of a length.
TEST(DateModel, DaysInMonth) {
    struct Case {
        const char* name;
        CPDate date;
        int days;
    };
    const Case cases[] = {
        {"February 1900", CPDate(1900, 2, 1), 28}, {"February 2000", CPDate(2000, 2, 1), 29},
        {"February 2014", CPDate(2014, 2, 1), 28}, {"April", CPDate(2014, 4, 1), 30},
        {"December", CPDate(2014, 12, 1), 31},     {"no date", CPDate(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CPDateControlData::DaysInMonth(c.date), c.days);
    }
}

TEST(DateModel, TheCalendarAnswersForTheModel) {
    CPDateControlData model;
    // Filled with numbers first, so that a null rectangle shows the model cleared it when there is
    // no calendar to ask.
    QRect rect(1, 2, 3, 4);
    model.GetControlRect(&rect);
    EXPECT_TRUE(rect.isNull());
    EXPECT_FALSE(model.OnEditKeyDown(kKeyNext, 1, 0));
    EXPECT_FALSE(model.OnEditChar('a', 1, 0));
    EXPECT_EQ(model.GetOwnerCtrlId(), -1);
    EXPECT_EQ(model.GetOwnerCtrlWnd(), nullptr);

    model.GoToDate(CPDate(2014, 12, 1));
    auto made = std::make_unique<RecordingCalendar>();
    // Adopting moves the ownership to the model, so this plain pointer is kept to look at the
    // calendar and must not be used once DestroyControl has run.
    RecordingCalendar* calendar = made.get();
    model.AdoptControl(std::move(made));
    model.GetControlRect(&rect);
    EXPECT_EQ(rect, QRect(0, 0, 198, 140));
    EXPECT_TRUE(model.OnEditChar('a', 1, 0));
    // Page Down through the model: the calendar's key handling.
    EXPECT_TRUE(model.OnEditKeyDown(kKeyNext, 1, 0));
    // Page Down steps from December 2014 into the next year, so month 1 is shown.
    EXPECT_EQ(model.GetShownMonth(), 1);
    model.SetTakeFocusOnClick(false);
    EXPECT_FALSE(calendar->GetTakeFocusOnClick());
    // With a calendar attached, GoToDate moves its focus along with the month shown.
    model.GoToDate(CPDate(2016, 2, 29));
    EXPECT_EQ(model.GetShownYear(), 2016);
    EXPECT_EQ(Text(calendar->GetFocusDate()), "2016-02-29");
    // The calendar that goes lets the model know.
    model.DestroyControl();
    EXPECT_EQ(model.GetControl(), nullptr);
}

}  // namespace
