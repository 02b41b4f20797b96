// The spin strip: its geometry, press, repeat and drag without a window,
// then the strip itself beside a field of a dialog.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>

#include "uiframework/DialogFixtures.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/controls/SpinStrip.h"

namespace {

// Exercises the spin strip from the inside out: first its rectangle and step arithmetic, then the
// press, repeat and drag logic, then the real widget beside a dialog field. The tracker talks to a
// sink and a timer, both replaced by recording fakes here, so a test calls the ticks itself and
// reads back which requests were made and in what order. Each change is a query followed by a
// step, and either can be refused. The fixture at the end puts the same fake timer into a live
// strip and sends it mouse events.
class RecordingSink : public CSpinSink {
public:
    bool QueryChange() override {
        log.push_back("query");
        return allowChange;
    }
    int Spin(int step) override {
        log.push_back("spin " + std::to_string(step));
        return refuseSpin;
    }
    bool allowChange = true;
    int refuseSpin = 0;
    std::vector<std::string> log;
};

TEST(SpinStripGeometry, TwoThirdsOfTheFieldsHeightOverItsRightEdge) {
    struct Case {
        const char* name;
        QRect field;
        QRect strip;
        QRect moved;
    };
    // The width is two thirds of the height rounded down: 21 gives 14, 20 gives 13. The strip
    // starts on the field's last pixel column, 10 + 80 - 1 = 89, and so overlaps it by one pixel.
    // The moved rectangle is one pixel wider.
    const Case cases[] = {
        {"21 pixels high: 14 wide", QRect(10, 20, 80, 21), QRect(89, 20, 14, 21), QRect(89, 20, 15, 21)},
        {"20 pixels high: 13 wide", QRect(0, 0, 50, 20), QRect(49, 0, 13, 20), QRect(49, 0, 14, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpinStripRect(c.field), c.strip);
        EXPECT_EQ(SpinStripMovedRect(c.field), c.moved);
    }
}

TEST(SpinStripGeometry, HalvesAndTheDragBand) {
    struct Case {
        int y;
        int step;
    };
    // 21 high: the middle line at 10, the drag band 9 to 11.
    const Case cases[] = {{0, 1}, {8, 1}, {9, 0}, {10, 0}, {11, 0}, {12, -1}, {20, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(SpinStepAt(c.y, 21), c.step);
    }
}

TEST(SpinTracker, HoldingTheUpperHalfRepeatsFasterAndFaster) {
    RecordingSink sink;
    FakeTimer timer;
    CSpinTracker tracker(sink, timer);
    tracker.Press(3, 21, true);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"query", "spin 1"}));
    EXPECT_TRUE(tracker.IsCapturing());
    EXPECT_TRUE(tracker.IsUpperPressed(21));
    EXPECT_FALSE(tracker.IsLowerPressed(21));
    for (int i = 0; i < 4; ++i) tracker.OnTimer(21);
    // Four ticks leave three intervals: once 50 is reached the timer keeps running at that pace.
    EXPECT_EQ(timer.intervals, (std::vector<int>{700, 350, 50}));
    EXPECT_EQ(sink.log.size(), 10u);  // a query and a step for the press and each tick
    EXPECT_EQ(sink.log.back(), "spin 1");
    EXPECT_TRUE(tracker.Release());
    EXPECT_FALSE(timer.running);
    // Release tells whether there was a press to end, so a second one answers false.
    EXPECT_FALSE(tracker.Release());
}

TEST(SpinTracker, ARefusedStepEndsTheRepeatARefusedQueryIsSilent) {
    RecordingSink sink;
    FakeTimer timer;
    CSpinTracker tracker(sink, timer);
    sink.allowChange = false;
    tracker.Press(18, 21, true);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"query"}));
    // A refused query must leave nothing captured, otherwise the timer would go on asking for a
    // change that was turned down.
    EXPECT_FALSE(tracker.IsCapturing());
    sink.allowChange = true;
    sink.log.clear();
    tracker.Press(18, 21, true);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"query", "spin -1"}));
    sink.refuseSpin = 1;
    // The query is allowed here but the step itself is refused, which is enough to stop the timer.
    tracker.OnTimer(21);
    EXPECT_FALSE(timer.running);
    // Without the button held nothing repeats.
    RecordingSink quiet;
    FakeTimer idle;
    CSpinTracker once(quiet, idle);
    once.Press(2, 21, false);
    EXPECT_FALSE(once.IsCapturing());
    EXPECT_TRUE(idle.intervals.empty());
}

TEST(SpinTracker, DraggingTheMiddleLineStepsOnePerTwoPixels) {
    RecordingSink sink;
    FakeTimer timer;
    CSpinTracker tracker(sink, timer);
    tracker.Press(10, 21, true);  // on the middle line: no step, a drag
    EXPECT_EQ(sink.log, (std::vector<std::string>{"query"}));
    EXPECT_TRUE(tracker.IsDragging());
    sink.log.clear();
    std::vector<int> stepsAt;
    // The pointer moves up one pixel at a time from 10. A step comes at 8, 6 and 4, and each step
    // moves the reference point two pixels. The last move, to 3, is one pixel from the reference
    // and gives nothing.
    for (int y = 9; y >= 3; --y) {
        const size_t before = sink.log.size();
        EXPECT_TRUE(tracker.Move(y, 21));  // the sizing cursor while dragging
        if (sink.log.size() > before) stepsAt.push_back(10 - y);
    }
    EXPECT_EQ(stepsAt, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(std::count(sink.log.begin(), sink.log.end(), "spin 1"), 3);
    // Five pixels down at once: two steps down in one request.
    sink.log.clear();
    // The reference is 4 after the loop. Moving to 9 is five pixels down: two whole steps, and the
    // reference goes to 4 + 2 * 2 = 8, so the odd pixel is kept for the next move.
    tracker.Move(9, 21);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"query", "spin -2"}));
    EXPECT_EQ(tracker.GetLastY(), 8);
    // A refused step ends the drag.
    sink.refuseSpin = 1;
    // From 8 to 3 is five pixels up, enough for a step to be asked for and refused.
    tracker.Move(3, 21);
    EXPECT_FALSE(tracker.IsDragging());
    EXPECT_FALSE(tracker.IsCapturing());
    EXPECT_FALSE(tracker.Move(3, 21));
}

// --- The strip beside a field ------------------------------------------------------

// A field that steps a whole number, as the program's edit field does.
class SpinField : public QLineEdit, public CPCtrl {
public:
    // Text that is not a whole number counts as 0. The step is recorded and the text changed
    // before the refusal is returned, so a refused step still shows up in steps.
    int OnSpin(int step) override {
        steps.push_back(step);
        setText(QString::number(text().toInt() + step));
        return refuse;
    }
    CPMScroll* GetSpinStrip() const override { return strip; }
    void SetSpinStrip(CPMScroll* s) override { strip = s; }
    CPMScroll* strip = nullptr;
    std::vector<int> steps;
    int refuse = 0;
};

class StripTest : public ::testing::Test {
protected:
    void SetUp() override {
        field = new SpinField;
        // The dialog must exist before its control can be replaced, and the field must have its
        // height of 21 before the strip is made, since the strip takes its geometry from the
        // field.
        ASSERT_TRUE(dialog.Create());
        ASSERT_TRUE(dialog.SubclassCtrl(IDC_AMOUNT, field, true));
        field->resize(field->width(), 21);
        strip = new CPMScroll(field, false);
        auto fake = std::make_unique<FakeTimer>();
        // The strip takes over the timer on the next line, so the plain pointer is fetched first.
        // It is valid as long as the strip lives.
        timer = fake.get();
        strip->SetRepeatTimer(std::move(fake));
        ShowActive(dialog);
        // Focus is moved to another control so that a test can see a release bring it to the
        // field. The log is then cleared of what the set-up caused.
        dialog.GotoCtrlById(IDC_NAME);
        dialog.log.clear();
    }
    void Press(int y) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, y), strip->mapToGlobal(QPointF(4, y)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &press);
    }
    void Release(int y) {
        // In a release event the button appears as the one that changed but no longer among those
        // held, as Qt reports it.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, y), strip->mapToGlobal(QPointF(4, y)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &release);
    }

    RecordingDialog dialog{g_sampleTemplate};
    SpinField* field = nullptr;
    CPMScroll* strip = nullptr;
    FakeTimer* timer = nullptr;
};

TEST_F(StripTest, StandsAgainstTheFieldWithAFreeIdAndRegistersItself) {
    EXPECT_EQ(field->strip, strip);
    EXPECT_EQ(strip->geometry(), SpinStripRect(field->geometry()));
    EXPECT_EQ(strip->width(), 14);
    EXPECT_EQ(GetCtrlIdOf(strip), 20001);
    EXPECT_EQ(dialog.GetDlgItem(20001), strip);
    // The strip does not take the focus itself; the field gets it when the button is released.
    EXPECT_EQ(strip->focusPolicy(), Qt::NoFocus);
}

TEST_F(StripTest, AClickAsksTheDialogThenStepsTheFieldAndReleaseFocusesIt) {
    Press(2);
    EXPECT_EQ(field->steps, (std::vector<int>{1}));
    EXPECT_EQ(dialog.log.front(), "query 1004");
    EXPECT_EQ(field->text(), QStringLiteral("1"));
    timer->Fire();
    timer->Fire();
    timer->Fire();
    EXPECT_EQ(timer->intervals, (std::vector<int>{700, 350, 50}));
    // One step from the press and one from each of the three ticks.
    EXPECT_EQ(field->steps, (std::vector<int>{1, 1, 1, 1}));
    Release(2);
    EXPECT_FALSE(timer->running);
    EXPECT_EQ(QApplication::focusWidget(), field);
    // The lower half steps down.
    Press(18);
    Release(18);
    EXPECT_EQ(field->steps.back(), -1);
}

TEST_F(StripTest, ARefusingDialogGetsNoStepAndARefusedStepStopsTheRepeat) {
    dialog.allowChange = 0;
    Press(2);
    EXPECT_TRUE(field->steps.empty());
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"query 1004"}));
    Release(2);
    dialog.allowChange = 1;
    field->refuse = 1;
    Press(2);
    // The step reached the field, which refused it, so it is recorded once and no repeat follows.
    EXPECT_EQ(field->steps.size(), 1u);
    EXPECT_FALSE(timer->running);
}

TEST_F(StripTest, DisablingTheFieldTakesTheStripAlong) {
    dialog.EnableCtrl(IDC_AMOUNT, false);
    EXPECT_FALSE(strip->isEnabled());
    dialog.EnableCtrl(IDC_AMOUNT, true);
    EXPECT_TRUE(strip->isEnabled());
}

TEST_F(StripTest, GoesWithItsField) {
    QPointer<CPMScroll> guard(strip);
    delete field;
    // No event loop runs in the test, so deletions that were put off are carried out here before
    // the guard is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

}  // namespace
