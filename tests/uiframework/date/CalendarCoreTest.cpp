// The month calendar without a window: the grid's dates, week numbers and
// rectangles, the month and year menus, clicks with Ctrl and Shift, range
// marking by dragging, the step buttons' repeat, the keys, and a calendar
// deleted by its owner in the middle of a notification.
#include <gtest/gtest.h>

#include "CalendarFakes.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

using Log = std::vector<std::string>;

// The grid runs from the Monday on or before the 1st to the Sunday on or after the last day, so it
// has four, five or six rows. January 2017 shows the extreme: the 1st is a Sunday, which gives 6
// days of December, 31 of January and 5 of February, 42 cells in all. Week numbers follow the
// row's own week, not the shown year.
TEST(CalendarGrid, WholeWeeksWithTheirWeekNumbers) {
    struct Case {
        const char* name;
        int year, month;
        const char* first;
        const char* last;
        // Counts the grey days of the neighbouring months too.
        int cells;
        std::vector<int> weeks;
    };
    const Case cases[] = {
        {"February 2010 begins on a Monday: four rows", 2010, 2, "2010-02-01", "2010-02-28", 28, {5, 6, 7, 8}},
        {"December 2014 ends in week 1", 2014, 12, "2014-12-01", "2015-01-04", 35, {49, 50, 51, 52, 1}},
        {"January 2016 begins in week 53", 2016, 1, "2015-12-28", "2016-01-31", 35, {53, 1, 2, 3, 4}},
        {"January 2017 begins in week 52: six rows", 2017, 1, "2016-12-26", "2017-02-05", 42, {52, 1, 2, 3, 4, 5}},
        {"December 2015 ends in week 53", 2015, 12, "2015-11-30", "2016-01-03", 35, {49, 50, 51, 52, 53}},
        {"March 2014", 2014, 3, "2014-02-24", "2014-04-06", 42, {9, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarSetup s(c.year, c.month);
        EXPECT_EQ(Text(s.calendar->GetFirstCellDate()), c.first);
        EXPECT_EQ(Text(s.calendar->GetLastCellDate()), c.last);
        EXPECT_EQ(s.calendar->GetCellCount(), c.cells);
        EXPECT_EQ(s.calendar->GetWeekNumbers(), c.weeks);
        // One week number per row of days.
        EXPECT_EQ(static_cast<int>(s.calendar->GetWeekNumbers().size()) * 7, c.cells);
    }
}

// An index is the number of days from the first cell, so 24 December is 23 after 1 December. Dates
// before or after the grid and an empty date answer 0 as well, which means that 0 alone doesn't
// tell whether a date is shown.
TEST(CalendarGrid, CellIndexesOutsideTheGridAreTheFirst) {
    CalendarSetup s(2014, 12);
    EXPECT_EQ(s.calendar->GetCellIndex(CPDate(2014, 12, 1)), 0);
    EXPECT_EQ(s.calendar->GetCellIndex(CPDate(2014, 12, 24)), 23);
    EXPECT_EQ(s.calendar->GetCellIndex(CPDate(2015, 1, 4)), 34);
    EXPECT_EQ(s.calendar->GetCellIndex(CPDate(2015, 1, 5)), 0);
    EXPECT_EQ(s.calendar->GetCellIndex(CPDate(2014, 11, 30)), 0);
    EXPECT_EQ(s.calendar->GetCellIndex(CPDate()), 0);
    EXPECT_EQ(Text(s.calendar->GetCellDate(23)), "2014-12-24");
}

TEST(CalendarGrid, RectanglesFromTheModelsSizes) {
    CalendarSetup s(2014, 12);
    struct Case {
        const char* name;
        QRect got;
        QRect want;
    };
    // Cells are 25 by 15 pixels, with x = 20 + 25 * column and y = 45 + 15 * row. Cell 41 is row
    // 5, column 6: 20 + 150 = 170 and 45 + 75 = 120. In the title 13 * 6 = 78 pixels are centred
    // in 200, so the month starts at (200 - 78) / 2 = 61 and is 8 * 6 = 48 wide. The year follows
    // after the nine characters of "december ", at 61 + 54 = 115.
    const Case cases[] = {
        {"first cell below the weekday names", s.calendar->GetCellRect(0), QRect(20, 45, 25, 15)},
        {"Sunday of the first week", s.calendar->GetCellRect(6), QRect(170, 45, 25, 15)},
        {"second row", s.calendar->GetCellRect(7), QRect(20, 60, 25, 15)},
        {"last cell of six rows", s.calendar->GetCellRect(41), QRect(170, 120, 25, 15)},
        {"header", s.calendar->GetHeaderRect(), QRect(0, 0, 200, 30)},
        {"previous-month button", s.calendar->GetPrevButtonRect(), QRect(4, 7, 21, 16)},
        {"next-month button", s.calendar->GetNextButtonRect(), QRect(171, 7, 21, 16)},
        // "december 2014": 13 letters of 6 pixels, centred in the header.
        {"month in the title", s.calendar->GetMonthTitleRect(), QRect(61, 9, 48, 13)},
        {"year in the title", s.calendar->GetYearTitleRect(), QRect(115, 9, 24, 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
    // The height has room for six rows, 45 + 6 * 15 = 135 and a margin, even though December 2014
    // fills only five. The control thus keeps its size when the month changes.
    EXPECT_EQ(s.calendar->GetControlSize(false), QSize(198, 140));
    EXPECT_EQ(s.calendar->GetControlSize(true), QSize(200, 140));
    EXPECT_EQ(s.calendar->CellAt(QPoint(20, 45)), 0);
    // Cell 0 covers x 20 to 44 and y 45 to 59, so (44, 59) is its last pixel and x = 45 already
    // belongs to cell 1. Left of the first column or above the first row there is no cell, which
    // is -1 and not 0.
    EXPECT_EQ(s.calendar->CellAt(QPoint(44, 59)), 0);
    EXPECT_EQ(s.calendar->CellAt(QPoint(45, 59)), 1);
    EXPECT_EQ(s.calendar->CellAt(QPoint(19, 50)), -1);
    EXPECT_EQ(s.calendar->CellAt(QPoint(30, 44)), -1);
    // December 2014 has five rows: the sixth is no cell.
    EXPECT_EQ(s.calendar->CellAt(QPoint(30, 125)), -1);
}

// Weekdays count from Monday = 0 to Sunday = 6. With Sunday first the column is (weekday + 1) % 7:
// Sunday 6 goes to column 0 and Wednesday 2 to column 3. The two methods have to stay each other's
// inverse. No model is attached, as the mapping depends on the calendar's own setting alone.
TEST(CalendarGrid, SundayFirstTurnsTheColumns) {
    RecordingCalendar calendar;
    for (int column = 0; column < 7; ++column) EXPECT_EQ(calendar.WeekdayOfColumn(column), column);
    calendar.SetSundayFirst(true);
    EXPECT_EQ(calendar.WeekdayOfColumn(0), 6);
    EXPECT_EQ(calendar.WeekdayOfColumn(1), 0);
    EXPECT_EQ(calendar.ColumnOfWeekday(6), 0);
    EXPECT_EQ(calendar.ColumnOfWeekday(2), 3);
}

TEST(CalendarMenus, TheYearMenuOffersTenYearsEachSide) {
    CalendarSetup s(2024, 5);
    const std::vector<CString> years = s.calendar->GetYearMenuTexts();
    // Ten years back, the shown year and ten years ahead make 21, with the shown year at index 10.
    ASSERT_EQ(years.size(), 21u);
    EXPECT_EQ(years.front(), CString("2014"));
    EXPECT_EQ(years[10], CString("2024"));
    EXPECT_EQ(years.back(), CString("2034"));
    // A click on the year opens it, centred on the click; the first item
    // shows the same month of 2014.
    s.calendar->OnButtonDown(s.calendar->GetYearTitleRect().center(), false, false);
    EXPECT_EQ(s.calendar->menuTexts, years);
    EXPECT_TRUE(s.calendar->menuCentred);
    // The first id stands for 2024 - 10 = 2014; the month must survive the change of year.
    s.calendar->OnMenuChoice(CRButtonMenu::kFirstId);
    EXPECT_EQ(s.model.GetShownYear(), 2014);
    EXPECT_EQ(s.model.GetShownMonth(), 5);
}

TEST(CalendarMenus, TheMonthMenuNamesTheMonthsInSwedish) {
    CalendarSetup s(2014, 12);
    const std::vector<CString> months = s.calendar->GetMonthMenuTexts();
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front(), CString("januari"));
    EXPECT_EQ(months[4], CString("maj"));
    EXPECT_EQ(months.back(), CString("december"));
    s.calendar->OnButtonDown(s.calendar->GetMonthTitleRect().center(), false, false);
    EXPECT_EQ(s.calendar->menuTexts, months);
    // Unlike the year menu, the month menu isn't centred on the click.
    EXPECT_FALSE(s.calendar->menuCentred);
    // Ids follow the item order, so kFirstId + 2 is the third month, March.
    s.calendar->OnMenuChoice(CRButtonMenu::kFirstId + 2);
    EXPECT_EQ(s.model.GetShownMonth(), 3);
    EXPECT_EQ(s.model.GetShownYear(), 2014);
    // A choice arriving when no menu is open changes nothing.
    s.calendar->OnMenuChoice(CRButtonMenu::kFirstId + 7);
    EXPECT_EQ(s.model.GetShownMonth(), 3);
}

// The plain click has to replace the mark already on 3 December, not add to it.
TEST(CalendarClicks, APlainClickMarksOneDateAndSetsTheAnchor) {
    CalendarSetup s(2014, 12);
    s.model.SelectDate(CPDate(2014, 12, 3), false);
    // Marking through the model may already have logged something; only the click's own messages
    // are to be compared.
    s.calendar->log.clear();
    // False tells the caller that the calendar is still there and stays open. True comes back when
    // the click closes the drop-down or the owner deletes the calendar.
    EXPECT_FALSE(s.calendar->ClickDate(false, false, CPDate(2014, 12, 10)));
    EXPECT_EQ(Texts(s.model.GetMarks()), (std::vector<std::string>{"2014-12-10"}));
    EXPECT_EQ(Text(s.calendar->GetAnchor()), "2014-12-10");
    EXPECT_EQ(s.calendar->GetFocusCell(), 9);
    // The order matters to an owner: the change is announced before the commit.
    EXPECT_EQ(s.calendar->log, (Log{"changed", "committed"}));
}

// Each case is a run of clicks on one calendar, with marks and anchor checked after every step. A
// plain click sets the anchor, and neither a Ctrl click on another date nor a Shift click moves
// it. Shift replaces all marks with the range from the anchor, which is why 20 December disappears
// in the third case. Once Ctrl has removed the only mark there is no anchor, so Shift marks just
// its own date and leaves the anchor unset.
TEST(CalendarClicks, CtrlTogglesAndShiftMarksTheRange) {
    struct Step {
        bool ctrl;
        bool shift;
        CPDate date;
        std::vector<std::string> marks;
        const char* anchor;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"Ctrl adds a second date",
         {{false, false, CPDate(2014, 12, 10), {"2014-12-10"}, "2014-12-10"},
          {true, false, CPDate(2014, 12, 3), {"2014-12-03", "2014-12-10"}, "2014-12-10"}}},
        {"Shift marks the range forwards",
         {{false, false, CPDate(2014, 12, 10), {"2014-12-10"}, "2014-12-10"},
          {false, true, CPDate(2014, 12, 12), {"2014-12-10", "2014-12-11", "2014-12-12"}, "2014-12-10"}}},
        {"Shift marks the range backwards and nothing else",
         {{false, false, CPDate(2014, 12, 10), {"2014-12-10"}, "2014-12-10"},
          {true, false, CPDate(2014, 12, 20), {"2014-12-10", "2014-12-20"}, "2014-12-10"},
          {false, true, CPDate(2014, 12, 8), {"2014-12-08", "2014-12-09", "2014-12-10"}, "2014-12-10"}}},
        {"Ctrl on the only mark clears the anchor; Shift then marks one date",
         {{false, false, CPDate(2014, 12, 10), {"2014-12-10"}, "2014-12-10"},
          {true, false, CPDate(2014, 12, 10), {}, ""},
          {false, true, CPDate(2014, 12, 15), {"2014-12-15"}, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new calendar for each case, so that no marks or anchor carry over.
        CalendarSetup s(2014, 12);
        for (const Step& step : c.steps) {
            EXPECT_FALSE(s.calendar->ClickDate(step.ctrl, step.shift, step.date));
            EXPECT_EQ(Texts(s.model.GetMarks()), step.marks);
            EXPECT_EQ(Text(s.calendar->GetAnchor()), step.anchor);
        }
    }
}

// With multi-select off, Shift gives no range from the 10th to the 12th, and Ctrl on the only mark
// doesn't remove it. The owner's bound value can therefore always follow a single date.
TEST(CalendarClicks, SingleSelectIgnoresCtrlAndShift) {
    CalendarSetup s(2014, 12);
    s.model.SetMultiSelect(false);
    s.calendar->ClickDate(false, false, CPDate(2014, 12, 10));
    s.calendar->ClickDate(false, true, CPDate(2014, 12, 12));
    EXPECT_EQ(Texts(s.model.GetMarks()), (std::vector<std::string>{"2014-12-12"}));
    s.calendar->ClickDate(true, false, CPDate(2014, 12, 12));
    EXPECT_EQ(Texts(s.model.GetMarks()), (std::vector<std::string>{"2014-12-12"}));
    EXPECT_EQ(s.owner.value, CString("2014-12-12"));
}

TEST(CalendarClicks, AClickOnAGreyDayShowsItsMonth) {
    CalendarSetup s(2014, 12);
    // 1 December is cell 0, so 2 January is cell 32. The cell has to be looked up before the
    // click, since the grid starts on another date once January is shown.
    const int cell = s.calendar->GetCellIndex(CPDate(2015, 1, 2));
    s.calendar->OnButtonDown(s.calendar->GetCellRect(cell).center(), false, false);
    EXPECT_EQ(Texts(s.model.GetMarks()), (std::vector<std::string>{"2015-01-02"}));
    EXPECT_EQ(s.model.GetShownYear(), 2015);
    EXPECT_EQ(s.model.GetShownMonth(), 1);
    EXPECT_EQ(Text(s.calendar->GetFocusDate()), "2015-01-02");
}

// The true result means that the calendar is on its way out and the caller should leave it alone.
// Closing comes last in the log, after both messages, so the owner already holds the new value
// when the drop-down goes away.
TEST(CalendarClicks, InTheDropDownAClickTakesTheDateAndCloses) {
    CalendarSetup s(2014, 12);
    s.calendar->inDropDown = true;
    EXPECT_TRUE(s.calendar->ClickDate(false, false, CPDate(2014, 12, 24)));
    EXPECT_EQ(s.calendar->log, (Log{"changed", "committed", "close drop-down"}));
    EXPECT_EQ(s.owner.value, CString("2014-12-24"));
}

TEST(CalendarClicks, DraggingFromTheAnchorMarksTheRange) {
    CalendarSetup s(2014, 12);
    s.calendar->OnButtonDown(s.calendar->GetCellRect(9).center(), false, false);  // 10 December
    // The press on cell 9 set the anchor at 10 December, and each move marks the range from there
    // to the cell under the mouse.
    s.calendar->OnMouseMove(s.calendar->GetCellRect(11).center(), true);
    EXPECT_EQ(Texts(s.model.GetMarks()), (std::vector<std::string>{"2014-12-10", "2014-12-11", "2014-12-12"}));
    EXPECT_EQ(s.calendar->GetDragCell(), 11);
    // Dragging to the other side of the anchor builds the range anew: 3 to 10 December, with the
    // 11th and 12th unmarked again.
    s.calendar->OnMouseMove(s.calendar->GetCellRect(2).center(), true);
    EXPECT_EQ(Texts(s.model.GetMarks()),
              (std::vector<std::string>{"2014-12-03", "2014-12-04", "2014-12-05", "2014-12-06", "2014-12-07",
                                        "2014-12-08", "2014-12-09", "2014-12-10"}));
    // Without the button nothing is marked.
    s.calendar->OnButtonUp();
    EXPECT_EQ(s.calendar->GetDragCell(), -1);
    // The eight dates of the last drag must remain, since this move comes without a pressed
    // button.
    s.calendar->OnMouseMove(s.calendar->GetCellRect(20).center(), false);
    EXPECT_EQ(s.model.GetMarks().size(), 8u);
}

// An owner may destroy the calendar while handling its message, that is, while ClickDate is still
// running inside it. ClickDate must then notice this, send nothing more, touch no member and
// answer true. A calendar deleted on the change is thus never heard to commit.
TEST(CalendarClicks, ACalendarDeletedByItsOwnerIsNotTouchedAgain) {
    struct Case {
        const char* name;
        PCtrlMessage deletesOn;
        bool shift;
        Log heard;
    };
    const Case cases[] = {
        {"deleted on the change", PM_CHANGED, false, {"changed"}},
        {"deleted on the commit", PM_COMMITTED, false, {"changed", "committed"}},
        {"deleted while a range is marked", PM_COMMITTED, true, {"changed", "committed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarSetup s(2014, 12);
        // A range needs an anchor. This click comes before the callback is installed, so its
        // messages are not in the list that is compared.
        if (c.shift) s.calendar->ClickDate(false, false, CPDate(2014, 12, 1));
        // Kept outside the calendar, because the calendar's own log is destroyed along with it.
        Log heard;
        RecordingCalendar* calendar = s.calendar;
        calendar->onOwnerMessage = [&s, &heard, c](PCtrlMessage message) {
            heard.push_back(message == PM_CHANGED ? "changed" : "committed");
            // Deletes the object whose SendToOwner is on the call stack. The fake runs a copy of
            // this callback, so the captures used here outlive the member.
            if (message == c.deletesOn) s.model.DestroyControl();
        };
        EXPECT_TRUE(calendar->ClickDate(false, c.shift, CPDate(2014, 12, 10)));
        // From here on both calendar pointers dangle; only the model and the local list may be
        // used.
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(s.model.GetControl(), nullptr);
    }
}

// The press itself steps from June to May, and four timer ticks go on to January. The first tick
// restarts the timer at 350 and the second at 50; the later ones start nothing, which leaves three
// starts for four ticks.
TEST(CalendarButtons, HoldingAStepButtonRepeatsFasterAndFaster) {
    CalendarSetup s(2014, 6);
    s.calendar->OnButtonDown(s.calendar->GetPrevButtonRect().center(), false, false);
    EXPECT_EQ(s.model.GetShownMonth(), 5);  // at once
    EXPECT_TRUE(s.calendar->IsPrevPressed());
    EXPECT_EQ(s.calendar->timerStarts, (std::vector<int>{700}));
    s.calendar->OnRepeatTimer();
    s.calendar->OnRepeatTimer();
    s.calendar->OnRepeatTimer();
    s.calendar->OnRepeatTimer();
    EXPECT_EQ(s.model.GetShownMonth(), 1);
    // 700, then 350, then every 50 ms (a running timer keeps its interval).
    EXPECT_EQ(s.calendar->timerStarts, (std::vector<int>{700, 350, 50}));
    EXPECT_EQ(s.calendar->GetRepeatInterval(), 50);
    s.calendar->OnButtonUp();
    EXPECT_FALSE(s.calendar->IsPrevPressed());
    EXPECT_FALSE(s.calendar->timerRunning);
}

// Leaving the button with the mouse still down stops the timer but doesn't end the press: coming
// back arms it again from the slowest interval. One step came from the press and one from the
// tick, June to August, and the return adds none until the timer fires.
TEST(CalendarButtons, SlidingOffStopsAndSlidingBackStartsAgainAt700) {
    CalendarSetup s(2014, 6);
    const QPoint on = s.calendar->GetNextButtonRect().center();
    s.calendar->OnButtonDown(on, false, false);
    EXPECT_EQ(s.model.GetShownMonth(), 7);
    s.calendar->OnRepeatTimer();
    EXPECT_EQ(s.model.GetShownMonth(), 8);
    s.calendar->OnMouseMove(QPoint(100, 100), true);
    EXPECT_FALSE(s.calendar->IsNextPressed());
    EXPECT_FALSE(s.calendar->timerRunning);
    s.calendar->OnMouseMove(on, true);
    EXPECT_TRUE(s.calendar->IsNextPressed());
    EXPECT_TRUE(s.calendar->timerRunning);
    EXPECT_EQ(s.calendar->GetRepeatInterval(), 700);
    EXPECT_EQ(s.calendar->timerStarts.back(), 700);
    EXPECT_EQ(s.model.GetShownMonth(), 8);  // no step on coming back
    // Losing the focus releases the button.
    s.calendar->OnFocusOut();
    EXPECT_FALSE(s.calendar->IsNextPressed());
    EXPECT_FALSE(s.calendar->timerRunning);
}

// Left and Right move by one day, Up and Down by seven, and the shown month follows the new focus
// date. January 2015 starts its grid on 29 December, so Left from there goes outside the grid.
// Left from 1 January reaches 31 December, which is in the grid but grey, and that changes the
// month too.
TEST(CalendarKeys, ArrowsMoveTheFocusAcrossMonthEnds) {
    struct Case {
        const char* name;
        CPDate shown;
        CPDate focus;
        int key;
        const char* wantFocus;
        int wantMonth;
    };
    const Case cases[] = {
        {"Left on the first cell: the month before", CPDate(2015, 1, 1), CPDate(2014, 12, 29), kKeyLeft, "2014-12-28",
         12},
        {"Left onto a grey day: its month", CPDate(2015, 1, 1), CPDate(2015, 1, 1), kKeyLeft, "2014-12-31", 12},
        {"Right within the month", CPDate(2014, 12, 1), CPDate(2014, 12, 10), kKeyRight, "2014-12-11", 12},
        {"Right past the last cell", CPDate(2014, 12, 1), CPDate(2015, 1, 4), kKeyRight, "2015-01-05", 1},
        {"Down into the next month", CPDate(2014, 12, 1), CPDate(2014, 12, 29), kKeyDown, "2015-01-05", 1},
        {"Up from the first row", CPDate(2014, 12, 1), CPDate(2014, 12, 3), kKeyUp, "2014-11-26", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarSetup s(c.shown.GetYear(), static_cast<int>(c.shown.GetMonth()));
        s.calendar->SetFocusDate(c.focus);
        EXPECT_TRUE(s.calendar->HandleKey(c.key));
        EXPECT_EQ(Text(s.calendar->GetFocusDate()), c.wantFocus);
        EXPECT_EQ(s.model.GetShownMonth(), c.wantMonth);
    }
}

TEST(CalendarKeys, PageUpAndDownStepTheMonth) {
    CalendarSetup s(2014, 12);
    s.calendar->SetFocusDate(CPDate(2014, 12, 17));
    EXPECT_TRUE(s.calendar->HandleKey(kKeyNext));
    EXPECT_EQ(s.model.GetShownYear(), 2015);
    EXPECT_EQ(s.model.GetShownMonth(), 1);
    // The same grid place: 17 December was cell 16, which shows 14 January.
    EXPECT_EQ(Text(s.calendar->GetFocusDate()), "2015-01-14");
    EXPECT_TRUE(s.calendar->HandleKey(kKeyPrior));
    // Two steps back from January 2015 cross the year end and finish in November 2014.
    EXPECT_TRUE(s.calendar->HandleKey(kKeyPrior));
    EXPECT_EQ(s.model.GetShownMonth(), 11);
    EXPECT_EQ(s.model.GetShownYear(), 2014);
}

// 30 January is cell 32 of a grid starting on 29 December. In December's grid that same cell is 2
// January, a grey day outside the shown month; the focus goes to 1 December instead.
TEST(CalendarKeys, AMonthStepBackFromJanuaryPutsTheFocusOnTheFirstOfDecember) {
    CalendarSetup s(2015, 1);
    s.calendar->SetFocusDate(CPDate(2015, 1, 30));
    EXPECT_TRUE(s.calendar->HandleKey(kKeyPrior));
    EXPECT_EQ(s.model.GetShownMonth(), 12);
    EXPECT_EQ(Text(s.calendar->GetFocusDate()), "2014-12-01");
}

TEST(CalendarKeys, ReturnAndSpaceMarkTheFocusDate) {
    CalendarSetup s(2014, 12);
    s.calendar->SetFocusDate(CPDate(2014, 12, 8));
    EXPECT_TRUE(s.calendar->HandleKey(kKeyReturn));
    s.calendar->SetFocusDate(CPDate(2014, 12, 10));
    // HandleKey is given only the key; it asks the calendar for the Shift state, which the fake
    // answers from this flag. Return on the 8th has set the anchor, so Shift with Space marks from
    // there.
    s.calendar->shift = true;
    EXPECT_TRUE(s.calendar->HandleKey(kKeySpace));
    EXPECT_EQ(Texts(s.model.GetMarks()), (std::vector<std::string>{"2014-12-08", "2014-12-09", "2014-12-10"}));
}

// Tab does its work through the owner and still answers false, so false doesn't mean that a key
// had no effect. Shift turns the direction round. Without an owner nothing is posted, and the log
// stays at two entries.
TEST(CalendarKeys, TabAnswersFalseAndMovesTheOwnersFocus) {
    CalendarSetup s(2014, 12);
    EXPECT_FALSE(s.calendar->HandleKey(kKeyTab));
    s.calendar->shift = true;
    EXPECT_FALSE(s.calendar->HandleKey(kKeyTab));
    EXPECT_EQ(s.calendar->log, (Log{"next control", "previous control"}));
    s.calendar->hasOwner = false;
    EXPECT_FALSE(s.calendar->HandleKey(kKeyTab));
    EXPECT_EQ(s.calendar->log.size(), 2u);
}

TEST(CalendarKeys, EscapeCancelsTheOwner) {
    CalendarSetup s(2014, 12);
    EXPECT_TRUE(s.calendar->HandleKey(kKeyEscape));
    EXPECT_EQ(s.calendar->log, (Log{"cancel"}));
}

// Outside a drop-down a letter does nothing. Inside one it closes the drop-down, yet HandleKey
// answers false both times, so the caller can't tell the two apart by the result. Losing the focus
// is reported to the drop-down separately.
TEST(CalendarKeys, InTheDropDownAnyOtherKeyClosesIt) {
    CalendarSetup s(2014, 12);
    EXPECT_FALSE(s.calendar->HandleKey('A'));
    EXPECT_TRUE(s.calendar->log.empty());
    s.calendar->inDropDown = true;
    EXPECT_FALSE(s.calendar->HandleKey('A'));
    EXPECT_EQ(s.calendar->log, (Log{"close drop-down"}));
    s.calendar->OnFocusOut();
    EXPECT_EQ(s.calendar->log, (Log{"close drop-down", "drop-down focus lost"}));
}

}  // namespace
