// Owner-drawn buttons on real widgets: the click a program asks for
// (queued or at once, by the setting), the focus a button without a tab
// stop leaves where it was, the default outline a focused button takes from
// OK, and what the frame and bitmap of a coded text look like.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <optional>

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "foundation/env/AppSupport.h"
#include "uiframework/ControlsFixture.h"
#include "uiframework/controls/PButton.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/dialog/PColor.h"

namespace {

using Log = std::vector<std::string>;

// The application's settings: only "PostBMClick" is set.
class ButtonSettings : public CAppSupport {
public:
    unsigned GetSettingsSectionId() const override { return 0; }
    CString GetSettingsSectionName() const override { return "XELD Samtrak"; }
    // The section is ignored. Any other key, or an unset value, gives back the caller's default,
    // so the 1 expected without a setting does not come from this class.
    int GetProfileInt(const char* section, const char* key, int def) const override {
        return std::strcmp(key, "PostBMClick") == 0 && postBMClick ? *postBMClick : def;
    }
    // Empty means not configured, which has to differ from a configured 0.
    std::optional<int> postBMClick;
};

class ButtonTest : public ::testing::Test {
protected:
    // The reset comes first because the setting is kept once it has been read, and a value from an
    // earlier test would otherwise remain. The dialog must exist before the buttons can attach to
    // its controls, and it is shown active because the tests depend on keyboard focus.
    void SetUp() override {
        ForgetSharedButtonResources();
        ASSERT_TRUE(dialog.Create());
        ASSERT_TRUE(plain.Attach(&dialog, IDC_C_PLAIN));
        ASSERT_TRUE(coded.Attach(&dialog, IDC_C_CODED));
        ASSERT_TRUE(flat.Attach(&dialog, IDC_C_FLAT));
        ShowActive(dialog);
    }
    // The window goes while the button members still exist, and the second reset keeps this test's
    // setting from reaching the next one.
    void TearDown() override {
        dialog.DestroyWindow();
        ForgetSharedButtonResources();
    }
    // Counts whole log lines that match exactly, so an entry for the same control with a last
    // number other than 0 is left out.
    int Commands(int id) const {
        const std::string line = "command " + std::to_string(id) + " 0";
        return static_cast<int>(std::count(dialog.log.begin(), dialog.log.end(), line));
    }
    // The button as the dialog shows it.
    QImage Picture(const QWidget& button) { return dialog.grab(button.geometry()).toImage(); }
    // Needs an exact match, so a blended pixel does not count. QRect's right and bottom are the
    // last pixels inside the area, hence the inclusive loops.
    static bool HasColour(const QImage& image, const QRect& area, const QColor& colour) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }
    // The event goes straight to the button and is handled before this returns; the real pointer
    // does not move. No mouse button is held, so the widget sees a plain hover.
    void Hover(QWidget& button) {
        QMouseEvent move(QEvent::MouseMove, QPointF(button.rect().center()), button.mapToGlobal(QPointF(button.rect().center())),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &move);
    }

    // Declared before the dialog and the buttons, so it is built before them and destroyed after
    // them.
    ButtonSettings settings;
    RecordingDialog dialog{g_controlsTemplate};
    CPButton plain;
    CPButton coded;
    CPButton flat;
};

TEST_F(ButtonTest, AProgramClickIsQueuedByDefault) {
    EXPECT_EQ(GetPostBMClickSetting(), 1);
    dialog.log.clear();
    plain.Click();
    // Still zero here: the click waits in the event queue until processEvents delivers it.
    EXPECT_EQ(Commands(IDC_C_PLAIN), 0);
    QApplication::processEvents();
    EXPECT_EQ(Commands(IDC_C_PLAIN), 1);
}

TEST_F(ButtonTest, APostBMClickOfZeroClicksAtOnce) {
    settings.postBMClick = 0;
    // A value that was already read would hide the change, so the reset must follow the
    // assignment.
    ForgetSharedButtonResources();
    EXPECT_EQ(GetPostBMClickSetting(), 0);
    dialog.log.clear();
    plain.Click();
    EXPECT_EQ(Commands(IDC_C_PLAIN), 1);
    QApplication::processEvents();
    // Running the queue adds nothing, which shows that the immediate click did not leave a queued
    // one behind as well.
    EXPECT_EQ(Commands(IDC_C_PLAIN), 1);
}

TEST_F(ButtonTest, TheSettingIsReadOnce) {
    settings.postBMClick = 0;
    EXPECT_EQ(GetPostBMClickSetting(), 0);
    settings.postBMClick = 1;
    // The first read has fixed the value at 0; the new 1 is seen only after the reset.
    EXPECT_EQ(GetPostBMClickSetting(), 0);
    ForgetSharedButtonResources();
    EXPECT_EQ(GetPostBMClickSetting(), 1);
}

TEST_F(ButtonTest, WithoutATabStopTheFocusStaysInTheEdit) {
    flat.SetNoTabStop(true);
    dialog.GotoCtrlById(IDC_C_NAME);
    QWidget* edit = dialog.GetDlgItem(IDC_C_NAME);
    ASSERT_TRUE(edit->hasFocus());
    // Cleared after the focus has moved, so that only what the click causes is counted.
    dialog.log.clear();
    ClickAt(&flat);
    EXPECT_EQ(Commands(IDC_C_FLAT), 1);
    EXPECT_TRUE(edit->hasFocus());
    // Tab passes the button by.
    dialog.GotoCtrlById(IDC_C_CODED);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The default-button test presses Tab from the same control and lands on this button, so here
    // it is the missing tab stop that makes the difference.
    EXPECT_NE(QApplication::focusWidget(), &flat);
}

TEST_F(ButtonTest, KeysTypedBeforeAClickAreNotLost) {
    flat.SetNoTabStop(true);
    dialog.GotoCtrlById(IDC_C_NAME);
    QWidget* edit = dialog.GetDlgItem(IDC_C_NAME);
    ASSERT_TRUE(edit->hasFocus());
    // Two letters wait in the queue while the click runs.
    for (const char* letter : {"A", "B"}) {
        // The queue takes ownership of a posted event and deletes it, which is why each one is
        // made with new. The key code is 0 and the letter travels as the event's text.
        QApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(letter)));
    }
    dialog.log.clear();
    ClickAt(&flat);
    EXPECT_EQ(Commands(IDC_C_FLAT), 1);
    QApplication::processEvents();
    // Both letters arrive in order, whether they are delivered during the click or by
    // processEvents, because the focus never settles on the button.
    EXPECT_EQ(GetWindowText(edit), "AB");
}

// The default moves along with the focus, and the button holding it remembers whose it was, so
// that the right one can get it back.
TEST_F(ButtonTest, AFocusedButtonIsTheDefaultUntilTheFocusLeaves) {
    auto* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK));
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->isDefault());
    dialog.GotoCtrlById(IDC_C_CODED);
    ASSERT_TRUE(coded.hasFocus());
    EXPECT_TRUE(coded.isDefault());
    EXPECT_FALSE(ok->isDefault());
    EXPECT_EQ(coded.GetPreviousDefaultId(), IDOK);
    EXPECT_TRUE(coded.IsDrawnAsDefault());
    dialog.log.clear();
    // Return goes to the focused button and must not also reach OK, hence the two counts.
    QTest::keyClick(&coded, Qt::Key_Return);
    EXPECT_EQ(Commands(IDC_C_CODED), 1);
    EXPECT_EQ(Commands(IDOK), 0);
    // Tabbing on to the next button hands the default on, and it remembers
    // OK's; leaving the buttons gives OK its default back.
    QTest::keyClick(&coded, Qt::Key_Tab);
    ASSERT_TRUE(flat.hasFocus());
    EXPECT_FALSE(coded.isDefault());
    // -1 means that nothing is remembered; the button has given up both the default and its record
    // of OK.
    EXPECT_EQ(coded.GetPreviousDefaultId(), -1);
    EXPECT_TRUE(flat.isDefault());
    // The remembered button is still OK and not the one just left. Otherwise leaving the buttons
    // would hand the default to the wrong control.
    EXPECT_EQ(flat.GetPreviousDefaultId(), IDOK);
    dialog.GotoCtrlById(IDC_C_NAME);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(flat.isDefault());
}

TEST_F(ButtonTest, AnSButtonHasNoFrameEvenUnderTheMouse) {
    const QColor shadow = ToQColor(GetSysColor(COLOR_BTNSHADOW));
    const QColor dark = ToQColor(GetSysColor(COLOR_3DDKSHADOW));
    // Both buttons are made hot first, since a frame that showed only under the mouse would
    // otherwise be missed.
    Hover(coded);
    ASSERT_TRUE(coded.IsHot());
    // The edge is sampled at half height, clear of the rounded corners, which are drawn in the
    // face colour.
    const QImage framed = Picture(coded);
    // A framed button draws its ring on the left edge.
    EXPECT_TRUE(framed.pixelColor(0, framed.height() / 2) == shadow || framed.pixelColor(0, framed.height() / 2) == dark);
    Hover(flat);
    ASSERT_TRUE(flat.IsHot());
    const QImage bare = Picture(flat);
    // The corner serves as the reference: with no frame, the whole first and last columns have
    // this one colour.
    const QColor back = bare.pixelColor(0, 0);
    for (int y = 0; y < bare.height(); ++y) {
        EXPECT_EQ(bare.pixelColor(0, y), back) << y;
        EXPECT_EQ(bare.pixelColor(bare.width() - 1, y), back) << y;
    }
    // Its magenta is transparent: none of it shows.
    EXPECT_FALSE(HasColour(bare, bare.rect(), QColor(255, 0, 255)));
}

TEST_F(ButtonTest, AMissingBitmapEndsTheDrawingAndNoColonMeansNoCaption) {
    const QColor text = ToQColor(GetSysColor(COLOR_BTNTEXT));
    // Four pixels are taken off each side so that the frame's own dark lines cannot pass for
    // caption text.
    const QRect inner = coded.rect().adjusted(4, 4, -4, -4);
    // The text colour must be found while the bitmap exists; only then does its absence below
    // prove anything.
    ASSERT_TRUE(HasColour(Picture(coded), inner, text));
    SetWindowText(&coded, "B_LC_nosuchbitmap:Ö&ppna");
    coded.repaint();
    const QImage missing = Picture(coded);
    // With a bitmap that cannot be found, the caption is left out too, not just the picture.
    EXPECT_FALSE(HasColour(missing, inner, text));
    // Only the picture, no caption: the upper-case B draws the magenta too.
    SetWindowText(&coded, "B_LC_btn_open");
    EXPECT_EQ(coded.GetButtonText().caption, "");
    const QImage bitmapOnly = Picture(coded);
    EXPECT_TRUE(HasColour(bitmapOnly, inner, QColor(255, 0, 255)));
}

// A lower-case look draws the picture with its magenta transparent in
// every state the button is drawn in; the upper-case form draws it opaque.
TEST_F(ButtonTest, ATransparentPictureShowsNoMagentaInAnyState) {
    const QColor magenta(255, 0, 255);
    // Each state brings its own way back, because the same button goes through all of them in turn
    // and they must not add up.
    struct StateCase {
        const char* name;
        std::function<void()> enter;
        std::function<void()> leave;
    };
    // Qt's setDown is the momentary press, while SetDown is the button's own latch; they are
    // separate states and are drawn separately. The lambdas hold references to the fixture, which
    // outlives them.
    const StateCase states[] = {
        {"plain", [] {}, [] {}},
        {"focused", [&] { dialog.GotoCtrlById(IDC_C_CODED); }, [&] { dialog.GotoCtrlById(IDC_C_NAME); }},
        {"default", [&] { coded.setDefault(true); }, [&] { coded.setDefault(false); }},
        {"pressed", [&] { coded.setDown(true); }, [&] { coded.setDown(false); }},
        {"latched down", [&] { coded.SetDown(true); }, [&] { coded.SetDown(false); }},
        {"hot", [&] { Hover(coded); }, [&] { QEvent leave(QEvent::Leave); QApplication::sendEvent(&coded, &leave); }},
        {"disabled", [&] { coded.setEnabled(false); }, [&] { coded.setEnabled(true); }},
    };
    // The texts vary the frame letter, the placing, the caption and the picture for the disabled
    // state, and each goes through all seven states.
    for (const char* text : {"b_LC_btn_open:Ö&ppna", "b_LC_btn_open|btn_open_grey:Ö&ppna", "b_LC_btn_open",
                             "s_LC_btn_open:Ö&ppna", "b_lC_btn_open:Ö&ppna", "b___btn_open:Ö&ppna"}) {
        SetWindowText(&coded, text);
        for (const StateCase& state : states) {
            SCOPED_TRACE(std::string(text) + ", " + state.name);
            state.enter();
            coded.repaint();
            EXPECT_FALSE(HasColour(Picture(coded), coded.rect(), magenta));
            state.leave();
        }
    }
    // The opaque form keeps its magenta: the scan above would see it.
    SetWindowText(&coded, "B_LC_btn_open:Ö&ppna");
    coded.repaint();
    EXPECT_TRUE(HasColour(Picture(coded), coded.rect(), magenta));
}

TEST_F(ButtonTest, TheSecondLineIsTheToolTipAndLatchedButtonsStayDown) {
    CString tip;
    // The tooltip is the second line of the window text, so the button with only one line reports
    // false.
    ASSERT_TRUE(coded.GetToolTipText(tip));
    EXPECT_EQ(tip, "Öppnar bilagan");
    EXPECT_FALSE(plain.GetToolTipText(tip));
    // The result is the state before the call: false when the button is first latched, then true
    // when it is released.
    EXPECT_FALSE(dialog.SetButtonDown(IDC_C_PLAIN, true));
    EXPECT_TRUE(plain.IsDown());
    EXPECT_TRUE(dialog.SetButtonDown(IDC_C_PLAIN, false));
    EXPECT_FALSE(dialog.SetButtonDown(IDC_C_NAME, true));  // no owner-drawn button
}

}  // namespace

namespace {

// A dialog whose content scrolls with a scroll bar of its own.
class ScrollingDialog : public RecordingDialog {
public:
    ScrollingDialog() : RecordingDialog(g_controlsTemplate) {}
    // Null until the test has made the bar, and the button scrolls whatever this returns.
    QScrollBar* GetScrollPartner() const override { return bar; }
    QScrollBar* bar = nullptr;
};

TEST(ButtonScrolling, ScrollingKeysAndTheWheelMoveTheDialogsScrollBar) {
    ScrollingDialog dialog;
    ASSERT_TRUE(dialog.Create());
    CPButton button;
    ASSERT_TRUE(button.Attach(&dialog, IDC_C_PLAIN));
    // The dialog is the parent and deletes the bar, so nothing here does.
    auto* bar = new QScrollBar(Qt::Vertical, &dialog);
    bar->setRange(0, 500);
    // The steps differ, so the result tells which action ran: Down moves by 10, Page Down by 100.
    bar->setSingleStep(10);
    bar->setPageStep(100);
    dialog.bar = bar;
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_C_PLAIN);
    ASSERT_TRUE(button.hasFocus());
    struct Case {
        const char* name;
        Qt::Key key;
        int before;
        int after;
    };
    const Case cases[] = {
        {"Page Down", Qt::Key_PageDown, 0, 100}, {"Page Up", Qt::Key_PageUp, 250, 150}, {"Down", Qt::Key_Down, 0, 10},
        {"Up", Qt::Key_Up, 30, 20},              {"End", Qt::Key_End, 0, 500},          {"Home", Qt::Key_Home, 300, 0},
        {"Left is not mapped", Qt::Key_Left, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets its own start value and so does not depend on the row before it.
        bar->setValue(c.before);
        QTest::keyClick(&button, c.key);
        EXPECT_EQ(bar->value(), c.after);
        // The focus is not checked for Left, which is no scrolling key here. That row stands last,
        // and the focus is set again before the wheel is tried.
        if (c.key != Qt::Key_Left) {
            EXPECT_TRUE(button.hasFocus());
        }
    }
    button.setFocus();
    bar->setValue(0);
    const QPointF at = button.rect().center();
    // An angle of -120 is one notch of an ordinary wheel, turned towards the user, which scrolls
    // down.
    QWheelEvent wheel(at, button.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&button, &wheel);
    // Only the direction is checked, because the distance per notch depends on the system's wheel
    // setting.
    EXPECT_GT(bar->value(), 0);
    // Closes the window while the attached button, a local declared after the dialog, still
    // exists.
    dialog.DestroyWindow();
}

}  // namespace
