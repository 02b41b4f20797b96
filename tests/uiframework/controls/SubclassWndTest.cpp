// Hooks in front of a widget's own event handling, and the frame hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "uiframework/controls/SubclassWnd.h"

namespace {

// A widget that records the events it handles itself.
class Target : public QWidget {
public:
    std::vector<int> seen;

protected:
    // Qt sends a widget events of its own, such as show and polish. Leaving out types below
    // QEvent::User keeps the list to what the tests send.
    bool event(QEvent* e) override {
        if (e->type() >= QEvent::User) seen.push_back(static_cast<int>(e->type()));
        return QWidget::event(e);
    }
};

// A hook that records the events it sees and may swallow some.
class Recorder : public CSubclassWnd {
public:
    // The log is held by reference and shared between hooks, which is what makes their order
    // visible. It must outlive each recorder.
    Recorder(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // Default passes the event on to the next older hook and in the end to the widget. The name is
    // logged before that call, so the log reads from the newest hook inwards. Returning true
    // without calling Default ends the event here.
    bool WindowProc(QEvent* e) override {
        if (e->type() < QEvent::User) return Default();
        m_log.push_back(m_name);
        if (swallow) return true;
        return Default();
    }
    bool swallow = false;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// A widget with two hooks, the older hooked first.
class TwoHooks : public ::testing::Test {
protected:
    void SetUp() override {
        older.HookWindow(&widget);
        newer.HookWindow(&widget);
    }
    // Members are destroyed in reverse order, so both hooks go before the log they write to and
    // before the widget they are hooked on.
    Target widget;
    std::vector<std::string> log;
    Recorder older{log, "older"};
    Recorder newer{log, "newer"};
};

// A registered type lies at or above QEvent::User, so it passes the filters in both the widget and
// the recorder, and it does not clash with other registered types.
const QEvent::Type kProbe = static_cast<QEvent::Type>(QEvent::registerEventType());

void Probe(QWidget* w) {
    QEvent e(kProbe);
    // sendEvent delivers at once and does not take the event over, so it may live on the stack and
    // the logs can be read straight after.
    QApplication::sendEvent(w, &e);
}

TEST_F(TwoHooks, TheNewerHookSeesEachEventFirst) {
    EXPECT_EQ(CSubclassWndMap::GetInstance().Lookup(&widget), &newer);
    Probe(&widget);
    EXPECT_EQ(log, (std::vector<std::string>{"newer", "older"}));
    EXPECT_EQ(widget.seen.size(), 1u);
}

TEST_F(TwoHooks, AHookMayKeepAnEventFromTheWidget) {
    newer.swallow = true;
    Probe(&widget);
    EXPECT_EQ(log, std::vector<std::string>{"newer"});
    EXPECT_TRUE(widget.seen.empty());
}

TEST_F(TwoHooks, UnhookingTheNewerLeavesTheOlderWorking) {
    newer.HookWindow(nullptr);
    EXPECT_FALSE(newer.IsHooked());
    // Lookup gives the newest hook on the widget. With that one gone the older moves up in its
    // place.
    EXPECT_EQ(CSubclassWndMap::GetInstance().Lookup(&widget), &older);
    Probe(&widget);
    EXPECT_EQ(log, std::vector<std::string>{"older"});
}

TEST_F(TwoHooks, UnhookingTheOlderFirstUnlinksItFromTheChain) {
    // This hook is not the one the map points to, so the newer hook has to be linked past it. A
    // link left behind would send the probe through the older hook and put its name in the log.
    older.HookWindow(nullptr);
    EXPECT_EQ(CSubclassWndMap::GetInstance().Lookup(&widget), &newer);
    Probe(&widget);
    EXPECT_EQ(log, std::vector<std::string>{"newer"});
    EXPECT_EQ(widget.seen.size(), 1u);
}

TEST(SubclassWnd, UnhookingTheOnlyHookGivesTheWidgetBackAsItWas) {
    Target widget;
    std::vector<std::string> log;
    // The map is one for the whole process, so the count is compared with its value at the start
    // rather than with zero.
    const int before = CSubclassWndMap::GetInstance().GetCount();
    {
        Recorder only(log, "only");
        only.HookWindow(&widget);
        EXPECT_EQ(CSubclassWndMap::GetInstance().GetCount(), before + 1);
        only.HookWindow(nullptr);
    }
    EXPECT_EQ(CSubclassWndMap::GetInstance().GetCount(), before);
    EXPECT_EQ(CSubclassWndMap::GetInstance().Lookup(&widget), nullptr);
    Probe(&widget);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(widget.seen.size(), 1u);
}

TEST(SubclassWnd, ADestroyedWidgetLosesEveryHookAndTheMapForgetsIt) {
    std::vector<std::string> log;
    Recorder a(log, "a");
    Recorder b(log, "b");
    auto widget = std::make_unique<Target>();
    // After the reset this pointer serves as a lookup key and is not dereferenced.
    const QObject* key = widget.get();
    a.HookWindow(widget.get());
    b.HookWindow(widget.get());
    widget.reset();
    EXPECT_FALSE(a.IsHooked());
    EXPECT_FALSE(b.IsHooked());
    EXPECT_EQ(CSubclassWndMap::GetInstance().Lookup(key), nullptr);
}

TEST(SubclassWnd, AHookDestroyedBeforeItsWidgetLeavesNoTrace) {
    Target widget;
    std::vector<std::string> log;
    {
        // No explicit unhooking here: leaving the block destroys the recorder, and its destructor
        // must take it out of the chain, or the probe would reach a dead object.
        Recorder shortLived(log, "short");
        shortLived.HookWindow(&widget);
    }
    Probe(&widget);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(CSubclassWndMap::GetInstance().Lookup(&widget), nullptr);
}

TEST(FrameHook, WithoutAFrameWindowOnlyTheTargetIsRecorded) {
    Target control;
    // The frame hook is shared by the whole process, so the test first makes sure that no frame
    // window is set.
    ASSERT_EQ(GetFrameHook().GetFrameWindow(), nullptr);
    EXPECT_TRUE(SetFrameHookWindow(&control));
    EXPECT_EQ(GetFrameHook().GetTarget(), &control);
    EXPECT_FALSE(GetFrameHook().IsHooked());
    EXPECT_TRUE(SetFrameHookWindow(nullptr));
    EXPECT_EQ(GetFrameHook().GetTarget(), nullptr);
}

TEST(FrameHook, TheEndOfAMenuLoopOnTheFrameReachesTheControlUnderTheMouse) {
    Target frame;
    Target control;
    // With the frame known, setting a target also hooks the frame. In the previous test the target
    // alone hooked nothing.
    GetFrameHook().SetFrameWindow(&frame);
    SetFrameHookWindow(&control);
    EXPECT_EQ(GetFrameHook().GetHookedWindow(), &frame);
    QEvent exitLoop(GetExitMenuLoopEventType());
    QApplication::sendEvent(&frame, &exitLoop);
    EXPECT_EQ(control.seen, std::vector<int>{GetExitMenuLoopEventType()});
    // The control gets the notice in addition to the frame, which still handles its own event.
    EXPECT_EQ(frame.seen, std::vector<int>{GetExitMenuLoopEventType()});
    // Clearing the target takes the hook off the frame, so the second event below leaves the
    // control's count at one.
    SetFrameHookWindow(nullptr);
    EXPECT_FALSE(GetFrameHook().IsHooked());
    QApplication::sendEvent(&frame, &exitLoop);
    EXPECT_EQ(control.seen.size(), 1u);
    // The frame is a local widget while the hook lives on, so the pointer is cleared before the
    // widget goes. The previous test also depends on finding none.
    GetFrameHook().SetFrameWindow(nullptr);
}

}  // namespace
