// The month calendar on a real window (offscreen): clicks with Ctrl and
// Shift, the arrow keys across month ends, Page Up and Page Down, the step
// buttons' repeat on an injected timer, Tab, Escape, the year menu through
// the shared menu, and a picture of December 2014 with marks and today's
// circle (tests/calendar_december_2014.png in the build folder).
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QMouseEvent>

#include "CalendarFakes.h"
#include "foundation/FixedClock.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/date/PDateControl.h"

namespace {

using Log = std::vector<std::string>;

enum : int { IDC_CAL_NOTE = 1301 };

// The item order is the tab order the Tab test relies on: the note comes after the calendar, and
// Cancel, as the last item, is reached by going backwards from it.
const DlgItem kCalendarItems[] = {
    {kDateControlId, DlgItemKind::Custom, "", 7, 7, 140, 95, DIS_TABSTOP, kDateControlClass},
    {IDC_CAL_NOTE, DlgItemKind::Edit, "", 7, 110, 140, 12, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "OK", 40, 128, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 95, 128, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kCalendarTemplate{
    4730, "Kalender", 155, 148, 0, kCalendarItems, static_cast<int>(std::size(kCalendarItems))};

// Puts a real calendar in a recording dialog, with a clock fixed at 17 December 2014 and a timer
// fired by hand, so neither today's date nor waiting affects the results. Each test starts with
// December 2014 shown, the focus on the 1st and an empty dialog log.
class CalendarWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before the dialog is created, as the template has an item of this class.
        RegisterDateControlClass();
        ASSERT_TRUE(dialog.Create());
        model.GoToDate(CPDate(2014, 12, 1));
        model.CreateControl(&dialog);
        // The model hands out its control as the windowless base type; the tests need the widget
        // for mouse, keys and painting.
        calendar = dynamic_cast<CPDateControl*>(model.GetControl());
        ASSERT_NE(calendar, nullptr);
        // The calendar takes over the timer, so only a plain pointer is kept for firing it and
        // reading its intervals.
        auto fake = std::make_unique<FakeTimer>();
        timer = fake.get();
        calendar->SetRepeatTimer(std::move(fake));
        ShowActive(dialog);
        calendar->setFocus();
        QCoreApplication::processEvents();
        // Creating, showing and focusing may have logged messages that the tests don't expect.
        dialog.log.clear();
    }

    // Clicks the middle of the date's cell. The date has to be in the shown grid: for one outside
    // it GetCellIndex answers 0, and the click would quietly hit the first cell.
    void Click(const CPDate& date, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(calendar, Qt::LeftButton, mods, calendar->GetCellRect(calendar->GetCellIndex(date)).center());
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(calendar, key, mods); }
    std::string Focus() { return Text(calendar->GetFocusDate()); }
    void MoveWithButton(const QPoint& point) {
        // A move changes no button, hence NoButton, but reports the left one as held; the calendar
        // needs that to treat the move as part of a press.
        QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(calendar->mapToGlobal(point)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(calendar, &move);
    }

    FixedClock clock{2014, 12, 17};
    // Members are destroyed in reverse order, so the model, which owns the calendar, goes before
    // the dialog that the calendar sits in.
    RecordingDialog dialog{kCalendarTemplate};
    CPDateControlData model;
    CPDateControl* calendar = nullptr;
    FakeTimer* timer = nullptr;
};

TEST_F(CalendarWidgetTest, TakesItemsPlaceAtTheModelsSize) {
    EXPECT_EQ(dialog.GetDlgItem(kDateControlId), calendar);
    // The size is the model's in pixels, not the 140 by 95 that the template gives.
    EXPECT_EQ(calendar->size(), QSize(198, 140));
    EXPECT_EQ(calendar->GetOwner(), &dialog);
    EXPECT_EQ(Focus(), "2014-12-01");
    EXPECT_TRUE(calendar->hasFocus());
}

TEST_F(CalendarWidgetTest, AClickMarksTheDayAndTellsTheDialog) {
    Click(CPDate(2014, 12, 10));
    EXPECT_EQ(Texts(model.GetMarks()), (std::vector<std::string>{"2014-12-10"}));
    EXPECT_EQ(dialog.log, (Log{"changed 9014", "committed 9014"}));
    // Picking a date sends both messages but doesn't count as an edit of the dialog.
    EXPECT_FALSE(dialog.IsDirty());
    EXPECT_EQ(Focus(), "2014-12-10");
}

TEST_F(CalendarWidgetTest, CtrlAddsAndShiftMarksTheRangeFromTheAnchor) {
    Click(CPDate(2014, 12, 8));
    Click(CPDate(2014, 12, 12), Qt::ControlModifier);
    EXPECT_EQ(Texts(model.GetMarks()), (std::vector<std::string>{"2014-12-08", "2014-12-12"}));
    // The anchor is still the 8th, as the Ctrl click didn't move it, so the range is 8 to 10 and
    // the 12th is dropped.
    Click(CPDate(2014, 12, 10), Qt::ShiftModifier);
    EXPECT_EQ(Texts(model.GetMarks()), (std::vector<std::string>{"2014-12-08", "2014-12-09", "2014-12-10"}));
    // Ctrl can take out a date in the middle of a range and leave a gap.
    Click(CPDate(2014, 12, 9), Qt::ControlModifier);
    EXPECT_EQ(Texts(model.GetMarks()), (std::vector<std::string>{"2014-12-08", "2014-12-10"}));
}

TEST_F(CalendarWidgetTest, ArrowsCrossMonthEnds) {
    Key(Qt::Key_Left);
    EXPECT_EQ(Focus(), "2014-11-30");
    EXPECT_EQ(model.GetShownMonth(), 11);
    Key(Qt::Key_Right);
    EXPECT_EQ(Focus(), "2014-12-01");
    EXPECT_EQ(model.GetShownMonth(), 12);
    // Four weeks from the 1st is the 29th, still in December; the fifth step leaves the month.
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Down);
    EXPECT_EQ(Focus(), "2014-12-29");
    Key(Qt::Key_Down);
    EXPECT_EQ(Focus(), "2015-01-05");
    EXPECT_EQ(model.GetShownYear(), 2015);
    EXPECT_EQ(model.GetShownMonth(), 1);
    // 29 December is also the first cell of January's grid, but it is grey there, so December is
    // shown again.
    Key(Qt::Key_Up);
    EXPECT_EQ(Focus(), "2014-12-29");
    EXPECT_EQ(model.GetShownMonth(), 12);
    // Return marks the focus date, Shift+Space the range from it.
    Key(Qt::Key_Return);
    EXPECT_EQ(Texts(model.GetMarks()), (std::vector<std::string>{"2014-12-29"}));
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    // Return made the 29th the anchor, and two steps left put the focus on the 27th: the range
    // runs backwards.
    Key(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(Texts(model.GetMarks()), (std::vector<std::string>{"2014-12-27", "2014-12-28", "2014-12-29"}));
}

TEST_F(CalendarWidgetTest, PageUpAndDownStepTheMonth) {
    Key(Qt::Key_PageDown);
    EXPECT_EQ(model.GetShownYear(), 2015);
    EXPECT_EQ(model.GetShownMonth(), 1);
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(model.GetShownYear(), 2014);
    EXPECT_EQ(model.GetShownMonth(), 11);
    // Browsing through the months marks nothing, so the dialog hears nothing.
    EXPECT_TRUE(dialog.log.empty());
}

TEST_F(CalendarWidgetTest, HoldingAStepButtonRepeatsAt700Then350ThenEvery50) {
    const QPoint prev = calendar->GetPrevButtonRect().center();
    QTest::mousePress(calendar, Qt::LeftButton, Qt::NoModifier, prev);
    EXPECT_EQ(model.GetShownMonth(), 11);
    EXPECT_TRUE(calendar->IsPrevPressed());
    EXPECT_EQ(timer->intervals, (std::vector<int>{700}));
    timer->Fire();
    timer->Fire();
    timer->Fire();
    // One step from the press and three from the timer: December to August.
    EXPECT_EQ(model.GetShownMonth(), 8);
    EXPECT_EQ(timer->intervals, (std::vector<int>{700, 350, 50}));
    // Sliding off pauses, sliding back starts again at 700.
    MoveWithButton(QPoint(100, 100));
    EXPECT_FALSE(timer->running);
    EXPECT_FALSE(calendar->IsPrevPressed());
    MoveWithButton(prev);
    EXPECT_TRUE(timer->running);
    EXPECT_EQ(timer->intervals.back(), 700);
    // Sliding back only armed the timer; August turns to July at this tick.
    timer->Fire();
    EXPECT_EQ(model.GetShownMonth(), 7);
    QTest::mouseRelease(calendar, Qt::LeftButton, Qt::NoModifier, prev);
    EXPECT_FALSE(timer->running);
    EXPECT_FALSE(calendar->IsPrevPressed());
}

TEST_F(CalendarWidgetTest, TabMovesToTheNextControl) {
    Key(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_CAL_NOTE));
    // The calendar's own keys still reach it after the focus comes back.
    calendar->setFocus();
    QCoreApplication::processEvents();
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    // Going back from the first item wraps round to the last.
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDCANCEL));
}

TEST_F(CalendarWidgetTest, EscapeSendsCancelToTheDialog) {
    Key(Qt::Key_Escape);
    // 2 is the value of IDCANCEL, so Escape reaches the dialog as a press on Cancel would.
    EXPECT_EQ(dialog.log, (Log{"command 2 0"}));
}

TEST_F(CalendarWidgetTest, TheYearMenuGoesThroughTheSharedMenu) {
    model.GoToDate(CPDate(2024, 5, 1));
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, calendar->GetYearTitleRect().center());
    CRButtonMenu* shared = GetSharedRButtonMenu();
    ASSERT_NE(shared, nullptr);
    const QList<QAction*> actions = shared->GetMenu()->actions();
    ASSERT_EQ(actions.size(), 21);
    EXPECT_EQ(actions.front()->text(), QStringLiteral("2014"));
    EXPECT_EQ(actions.back()->text(), QStringLiteral("2034"));
    actions.front()->trigger();
    // Triggering an action from code doesn't close the popup, and the same menu is needed again
    // for the months.
    shared->GetMenu()->close();
    EXPECT_EQ(model.GetShownYear(), 2014);
    EXPECT_EQ(model.GetShownMonth(), 5);

    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, calendar->GetMonthTitleRect().center());
    // Fetched again, since the shared menu now holds months and the earlier list described the
    // years.
    const QList<QAction*> months = GetSharedRButtonMenu()->GetMenu()->actions();
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.at(0)->text(), QStringLiteral("januari"));
    // Index 10 counts from January = 0, which gives November, month 11.
    months.at(10)->trigger();
    GetSharedRButtonMenu()->GetMenu()->close();
    EXPECT_EQ(model.GetShownMonth(), 11);
}

TEST_F(CalendarWidgetTest, TheFocusFrameShowsWithTheFocusOrWhenTheModelAsks) {
    // The cell rectangles are in logical units and match the pixels of the grabbed image only at
    // ratio 1.
    if (calendar->devicePixelRatio() != 1) GTEST_SKIP() << "pixels checked at ratio 1";
    const QRect cell = calendar->GetCellRect(calendar->GetFocusCell());
    // Grabs a new picture at each call, so the three checks see the frame as painted at that
    // moment. The sample is on the cell's top edge, 5 pixels in from the corner.
    auto frameEdge = [&] { return calendar->grab().toImage().pixelColor(cell.left() + 5, cell.top()); };
    EXPECT_EQ(frameEdge(), QColor(Qt::black));
    dialog.GotoCtrlById(IDC_CAL_NOTE);
    QCoreApplication::processEvents();
    EXPECT_FALSE(calendar->hasFocus());
    EXPECT_EQ(frameEdge(), QColor(Qt::white));
    // The focus is still on the note here, so only the model's setting can bring the frame back.
    model.SetAlwaysShowFocus(true);
    EXPECT_EQ(frameEdge(), QColor(Qt::black));
}

TEST_F(CalendarWidgetTest, PictureOfDecember2014WithMarksAndToday) {
    Click(CPDate(2014, 12, 8));
    Click(CPDate(2014, 12, 10), Qt::ShiftModifier);
    Click(CPDate(2014, 12, 25), Qt::ControlModifier);
    // Clicks move the focus as well, so this has to come after them. The 22nd is unmarked and
    // isn't today, which keeps the frame apart from the fill and the circle.
    calendar->SetFocusDate(CPDate(2014, 12, 22));
    calendar->update();
    QCoreApplication::processEvents();

    const QImage image = calendar->grab().toImage();
    // Saved ahead of the pixel checks, so the picture is there to look at even when one of them
    // fails or the ratio rules them out.
    ASSERT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/calendar_december_2014.png"), "PNG"));
    if (calendar->devicePixelRatio() != 1) return;
    const QColor header = ToQColor(model.GetHeaderColor());
    EXPECT_EQ(image.pixelColor(100, 2), header);
    // A marked day is filled with the header colour inside its frame.
    const QRect marked = calendar->GetCellRect(calendar->GetCellIndex(CPDate(2014, 12, 9)));
    EXPECT_EQ(image.pixelColor(marked.left() + 2, marked.top() + 2), header);
    // Today's circle is red; the days around it are not filled.
    const QRect today = calendar->GetCellRect(calendar->GetCellIndex(CPDate(2014, 12, 17)));
    bool red = false;
    // A line through the middle of the cell must cross the circle's left and right sides. The
    // loose limits accept softened edges as red.
    for (int x = today.left(); x <= today.right(); ++x) {
        const QColor c = image.pixelColor(x, today.center().y());
        red = red || (c.red() > 200 && c.green() < 80 && c.blue() < 80);
    }
    EXPECT_TRUE(red);
    // Sunday's name is red, Monday's in the header colour.
    auto hasColour = [&image](const QRect& r, auto test) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (test(image.pixelColor(x, y))) return true;
        return false;
    };
    // x = 170 is the Sunday column and x = 20 the Monday one; y from 30 to 41 lies between the
    // header and the first row of days at 45.
    EXPECT_TRUE(hasColour(QRect(170, 30, 25, 12), [](const QColor& c) { return c.red() > 200 && c.green() < 80; }));
    EXPECT_FALSE(hasColour(QRect(20, 30, 25, 12), [](const QColor& c) { return c.red() > 200 && c.green() < 80; }));
    // The focus frame: black on the focus cell's edge.
    const QRect focus = calendar->GetCellRect(calendar->GetCellIndex(CPDate(2014, 12, 22)));
    EXPECT_EQ(image.pixelColor(focus.left() + 5, focus.top()), QColor(Qt::black));
}

// The calendar drop-down's stand-in: a dialog the calendar closes.
class DropDown : public CPDialog, public CPCalendarDropDown {
public:
    DropDown() : CPDialog(g_calendarDropDownTemplate) {}
    // Only records the request. The dialog stays open, so the test can go on sending keys after
    // the first close.
    void CloseWithAcceptance() override { log.push_back("close"); }
    void OnCalendarKillFocus() override { log.push_back("focus lost"); }
    std::vector<std::string> log;
};

TEST(CalendarDropDown, ADayOrALetterClosesItWithTheDate) {
    // The model isn't sent to any month below, so this clock is what brings 24 December 2014 into
    // the grid.
    FixedClock clock(2014, 12, 17);
    DropDown dropDown;
    ASSERT_TRUE(dropDown.Create());
    CPDateControlData model;
    model.SetMultiSelect(false);
    model.CreateControl(&dropDown);
    auto* calendar = dynamic_cast<CPDateControl*>(model.GetControl());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(dropDown.GetDlgItem(kDateControlId), calendar);
    ShowActive(dropDown);
    calendar->setFocus();
    QCoreApplication::processEvents();

    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier,
                      calendar->GetCellRect(calendar->GetCellIndex(CPDate(2014, 12, 24))).center());
    EXPECT_EQ(dropDown.log, (Log{"close"}));
    EXPECT_EQ(Texts(model.GetMarks()), (std::vector<std::string>{"2014-12-24"}));
    // A letter closes it too; the arrows only move the focus.
    QTest::keyClick(calendar, Qt::Key_Right);
    // Shift alone must not count as "any other key", or no Shift combination could be used in the
    // drop-down.
    QTest::keyClick(calendar, Qt::Key_Shift);
    EXPECT_EQ(dropDown.log, (Log{"close"}));
    QTest::keyClick(calendar, Qt::Key_K);
    EXPECT_EQ(dropDown.log, (Log{"close", "close"}));
    // Losing the focus tells the drop-down.
    dropDown.GotoCtrlById(-1);
    calendar->clearFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(dropDown.log.back(), "focus lost");
    model.DestroyControl();
    // The dialog must not go on finding a control that the model has destroyed.
    EXPECT_EQ(dropDown.GetDlgItem(kDateControlId), nullptr);
}

}  // namespace
