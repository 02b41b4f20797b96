// Check buttons and radio groups on real widgets: every click and arrow key
// is offered to the dialog before the state changes.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QPainter>

#include "uiframework/ControlsFixture.h"
#include "uiframework/controls/PCheckButton.h"

namespace {

using Log = std::vector<std::string>;

// Drives check buttons and radio buttons of a real dialog with simulated clicks and keys, then
// compares the state of the buttons, the values handed to a RecordingValue and the lines the
// dialog logged. The fixture creates and shows the dialog; a test attaches its control to an id of
// the template and connects a value. Tests that read the log empty it just before the step they
// examine. Setting allowChange to 0 makes the dialog refuse. The radio tests add one head object
// through which the whole group is attached, and the last test compares the drawn captions of
// disabled buttons.
class CheckRadioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        ShowActive(dialog);
    }
    // A control declared inside a test body is already destroyed when this runs, while a fixture
    // member such as the radio head still exists and lives through the window going.
    void TearDown() override { dialog.DestroyWindow(); }

    // Keeps only the protocol lines of the control.
    Log Lines(int id) const { return LogLinesOf(dialog, id); }

    RecordingDialog dialog{g_controlsTemplate};
};

TEST_F(CheckRadioTest, AThreeStateButtonGoesOneTwoZeroWithTheDialogsConsent) {
    CPCheckButton check;
    ASSERT_TRUE(check.Attach(&dialog, IDC_C_THREE));
    ASSERT_TRUE(check.IsThreeState());
    RecordingValue value(0);
    value.Connect(&check);
    dialog.log.clear();
    for (int i = 0; i < 3; ++i) ClickAt(&check);
    EXPECT_EQ(value.ints, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(check.GetCheck(), 0);
    const Log once = {"query 2002", "changed 2002", "committed 2002", "command 2002 0"};
    // The focus line comes once, since the second and third click find the button focused. With
    // four lines for each click the full log is 1 + 3 * 4 = 13 lines.
    Log expected = {"setfocus 2002"};
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(Lines(IDC_C_THREE), expected);
    EXPECT_EQ(check.GetText(), "0");
}

TEST_F(CheckRadioTest, ARefusedClickKeepsTheState) {
    CPCheckButton check;
    ASSERT_TRUE(check.Attach(&dialog, IDC_C_CHECK));
    RecordingValue value(1);
    value.Connect(&check);
    EXPECT_TRUE(check.IsChecked());
    dialog.allowChange = 0;
    dialog.log.clear();
    ClickAt(&check);
    QTest::keyClick(&check, Qt::Key_Space);
    EXPECT_TRUE(check.isChecked());
    // The log below holds one focus line, from the click, and then one query and refusal each for
    // the click and the space bar.
    EXPECT_TRUE(value.ints.empty());
    // A refused click goes no further than the refusal.
    EXPECT_EQ(Lines(IDC_C_CHECK), (Log{"setfocus 2003", "query 2003", "refused 2003", "query 2003", "refused 2003"}));
}

TEST_F(CheckRadioTest, ANonEditableButtonIgnoresClicks) {
    CPCheckButton check;
    ASSERT_TRUE(check.Attach(&dialog, IDC_C_CHECK));
    check.SetFlags(0x800);
    dialog.log.clear();
    ClickAt(&check);
    EXPECT_FALSE(check.isChecked());
    // With this flag the click still brings the focus, but the dialog is not even asked: there is
    // no query line, unlike a refused click.
    EXPECT_EQ(Lines(IDC_C_CHECK), Log{"setfocus 2003"});
}

TEST_F(CheckRadioTest, ProgramChangesShowWithoutProtocol) {
    CPCheckButton check;
    ASSERT_TRUE(check.Attach(&dialog, IDC_C_CHECK));
    RecordingValue value(0);
    value.Connect(&check);
    dialog.log.clear();
    value.Assign(1);
    EXPECT_TRUE(check.isChecked());
    EXPECT_TRUE(dialog.log.empty());
    // ints collects what the control hands on, so an assignment from the program's side must not
    // come back as an entry.
    EXPECT_TRUE(value.ints.empty());
}

// Ids and values are parallel arrays, each closed by -1, so the second id stands for 20. The head
// is a member because one test needs it after the window is destroyed.
class RadioGroupTest : public CheckRadioTest {
protected:
    void Attach(std::span<const int> values = kValues) {
        ASSERT_TRUE(head.Attach(&dialog, kIds, values));
    }
    CPRadio* Button(int id) { return dynamic_cast<CPRadio*>(dialog.GetDlgItem(id)); }

    static constexpr int kIds[] = {IDC_C_RADIO1, IDC_C_RADIO2, IDC_C_RADIO3, -1};
    static constexpr int kValues[] = {10, 20, 30, -1};
    CPRadio head;
};

TEST_F(RadioGroupTest, AttachedWithValuesAndNoValueTheFirstButtonIsChecked) {
    Attach();
    // The head itself becomes the widget of the first id; the other buttons are reached through
    // the dialog.
    EXPECT_EQ(Button(IDC_C_RADIO1), &head);
    EXPECT_TRUE(Button(IDC_C_RADIO1)->isChecked());
    EXPECT_FALSE(Button(IDC_C_RADIO2)->isChecked());
    EXPECT_EQ(head.GetCheckedId(), IDC_C_RADIO1);
    EXPECT_EQ(head.GetText(), "10");
    // No exclusive Qt group holds the buttons.
    for (int id : {IDC_C_RADIO1, IDC_C_RADIO2, IDC_C_RADIO3}) {
        // Qt does not let the checked button of an exclusive group be unchecked by program. The
        // group has to keep its buttons apart itself, or the state with no button checked could
        // not be reached.
        EXPECT_EQ(Button(id)->group(), nullptr);
        EXPECT_FALSE(Button(id)->autoExclusive());
    }
}

TEST_F(RadioGroupTest, AValueOfMinusOneLeavesEveryButtonUnchecked) {
    Attach();
    RecordingValue value(-1);
    value.Connect(&head);
    for (int id : {IDC_C_RADIO1, IDC_C_RADIO2, IDC_C_RADIO3}) EXPECT_FALSE(Button(id)->isChecked());
    EXPECT_TRUE(head.IsCheckedId(-1));
    EXPECT_EQ(head.GetText(), "-1");
    value.Assign(30);
    EXPECT_TRUE(Button(IDC_C_RADIO3)->isChecked());
    value.Assign(99);  // no button stands for it
    // The check that 30 gave the third button is taken away: an unmatched value empties the group
    // instead of keeping the last choice.
    for (int id : {IDC_C_RADIO1, IDC_C_RADIO2, IDC_C_RADIO3}) EXPECT_FALSE(Button(id)->isChecked());
}

TEST_F(RadioGroupTest, ClickingTheCheckedButtonReportsNoChange) {
    Attach();
    RecordingValue value(20);
    value.Connect(&head);
    dialog.log.clear();
    ClickAt(Button(IDC_C_RADIO2));
    // A click on the checked button is still offered to the dialog and still ends in a command,
    // but the changed and committed lines are left out and the value receives nothing.
    EXPECT_EQ(Lines(IDC_C_RADIO2), (Log{"setfocus 2005", "query 2005", "command 2005 0"}));
    EXPECT_TRUE(value.ints.empty());
    dialog.log.clear();
    ClickAt(Button(IDC_C_RADIO3));
    EXPECT_EQ(Lines(IDC_C_RADIO3), (Log{"setfocus 2006", "query 2006", "changed 2006", "committed 2006", "command 2006 0"}));
    EXPECT_EQ(value.ints, std::vector<int>{30});
    EXPECT_FALSE(Button(IDC_C_RADIO2)->isChecked());
}

TEST_F(RadioGroupTest, TabLandsOnTheCheckedButtonAndDownChecksTheNext) {
    Attach();
    RecordingValue value(20);
    value.Connect(&head);
    dialog.GotoCtrlById(IDC_C_CHECK);
    QTest::keyClick(dialog.GetDlgItem(IDC_C_CHECK), Qt::Key_Tab);
    // Tab enters the group at the checked button, here the one for 20, not at the first. Arriving
    // there is no choice, so the value stays untouched.
    ASSERT_EQ(QApplication::focusWidget(), Button(IDC_C_RADIO2));
    EXPECT_TRUE(Button(IDC_C_RADIO2)->isChecked());
    EXPECT_TRUE(value.ints.empty());
    dialog.log.clear();
    QTest::keyClick(Button(IDC_C_RADIO2), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), Button(IDC_C_RADIO3));
    EXPECT_TRUE(Button(IDC_C_RADIO3)->isChecked());
    EXPECT_FALSE(Button(IDC_C_RADIO2)->isChecked());
    EXPECT_EQ(value.ints, std::vector<int>{30});
    // With an arrow key the change is settled before the focus moves, so setfocus comes last; a
    // click logs it first.
    EXPECT_EQ(Lines(IDC_C_RADIO3), (Log{"query 2006", "changed 2006", "committed 2006", "command 2006 0", "setfocus 2006"}));
    // Down wraps within the group; Up goes back.
    QTest::keyClick(Button(IDC_C_RADIO3), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), Button(IDC_C_RADIO1));
    QTest::keyClick(Button(IDC_C_RADIO1), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), Button(IDC_C_RADIO3));
    // Starting from 20, Down gives 30, Down wraps to 10 and Up wraps back to 30.
    EXPECT_EQ(value.ints, (std::vector<int>{30, 10, 30}));
    // Shift+Tab leaves the group.
    QTest::keyClick(Button(IDC_C_RADIO3), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_C_CHECK));
}

TEST_F(RadioGroupTest, ARefusedArrowMovesTheFocusButNotTheValue) {
    Attach();
    RecordingValue value(10);
    value.Connect(&head);
    dialog.GotoCtrlById(IDC_C_RADIO1);
    dialog.allowChange = 0;
    dialog.log.clear();
    QTest::keyClick(Button(IDC_C_RADIO1), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), Button(IDC_C_RADIO2));
    EXPECT_TRUE(Button(IDC_C_RADIO1)->isChecked());
    EXPECT_FALSE(Button(IDC_C_RADIO2)->isChecked());
    EXPECT_TRUE(value.ints.empty());
    // Focus and check now stand on different buttons. The command line follows even the refusal,
    // which a refused click on a check button does not produce.
    EXPECT_EQ(Lines(IDC_C_RADIO2), (Log{"query 2005", "refused 2005", "command 2005 0", "setfocus 2005"}));
}

TEST_F(RadioGroupTest, PairsAndTheirLimit) {
    PRadioPair pairs[21];
    // Twenty pairs and the closing one fill all 21 places. The call must fail as a whole and leave
    // the first button's own widget in the dialog.
    for (int i = 0; i < 20; ++i) pairs[i] = {IDC_C_RADIO1, i};
    pairs[20] = {-1, -1};
    EXPECT_FALSE(head.AttachPairs(&dialog, pairs));
    EXPECT_FALSE(head.IsHead());
    EXPECT_NE(dialog.GetDlgItem(IDC_C_RADIO1), &head);

    const PRadioPair three[] = {{IDC_C_RADIO1, 1}, {IDC_C_RADIO2, 2}, {IDC_C_RADIO3, 3}, {-1, -1}};
    // The failed attempt leaves the head usable, so the same object can be attached with a shorter
    // table.
    ASSERT_TRUE(head.AttachPairs(&dialog, three));
    RecordingValue value(3);
    value.Connect(&head);
    EXPECT_TRUE(Button(IDC_C_RADIO3)->isChecked());
    EXPECT_EQ(head.GetText(), "3");
}

TEST_F(RadioGroupTest, ARequiredGroupIsInvalidWithoutACheckedButton) {
    Attach();
    head.SetRequired(true);
    EXPECT_TRUE(dialog.IsCtrlValid(IDC_C_RADIO1));
    // Attaching had checked the first button, which made the required group valid. SetValue takes
    // a button id, and -1 unchecks them all; one invalid group is enough to make the whole dialog
    // invalid.
    head.SetValue(-1);
    EXPECT_FALSE(dialog.IsCtrlValid(IDC_C_RADIO1));
    EXPECT_FALSE(dialog.AreAllCtrlsValid());
}

TEST_F(RadioGroupTest, IdsOnlyGiveValuesOfMinusOneAndAMissingIdGivesNoWindow) {
    const int ids[] = {IDC_C_RADIO1, 9999, IDC_C_RADIO2, -1};
    ASSERT_TRUE(head.Attach(&dialog, ids));
    EXPECT_TRUE(head.IsCheckedId(-1));
    // The result tells whether the held id changed: from -1 to 9999 gives 1, on to the second
    // button gives 1, and the same id again gives 0. The id 9999 is accepted although no button
    // can show it.
    EXPECT_EQ(head.SetValue(9999), 1);
    for (int id : {IDC_C_RADIO1, IDC_C_RADIO2}) EXPECT_FALSE(Button(id)->isChecked());
    EXPECT_EQ(head.SetValue(IDC_C_RADIO2), 1);
    EXPECT_TRUE(Button(IDC_C_RADIO2)->isChecked());
    EXPECT_EQ(head.SetValue(IDC_C_RADIO2), 0);
}

TEST_F(RadioGroupTest, TheWindowGoingUnlinksTheGroup) {
    Attach();
    ASSERT_NE(head.GetNextMember(), nullptr);
    dialog.DestroyWindow();
    // Only the links between the buttons are cut; the checked id outlives the window.
    EXPECT_EQ(head.GetNextMember(), nullptr);
    EXPECT_FALSE(head.IsHead());
    EXPECT_EQ(head.GetCheckedId(), IDC_C_RADIO1);
    // The dialog can be shown and the group attached again.
    ASSERT_TRUE(dialog.Create());
    Attach();
    EXPECT_TRUE(Button(IDC_C_RADIO1)->isChecked());
}

// A dialog that asks for its own disabled look.
class OwnLookDialog : public RecordingDialog {
public:
    OwnLookDialog() : RecordingDialog(g_controlsTemplate) {}
    bool UseOwnDisabledLook(int) override { return true; }
};

// The darkest grey level of the caption (right of the box) in the button's
// picture.
int DarkestCaptionLevel(QWidget* w) {
    const QImage image = w->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        // The box is taken to be as wide as the button is high, plus four pixels of gap: at a
        // height of 20 the scan starts at x = 24. A picture no wider than that yields 255.
        for (int x = image.height() + 4; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

TEST(CheckRadioLook, ADisabledButtonKeepsTheDialogsTextColourWhenAsked) {
    OwnLookDialog own;
    RecordingDialog plain(g_controlsTemplate);
    int levels[2];
    int i = 0;
    // The cast gives both list entries one type, without which the loop's braces would not
    // compile. The order matters too: levels[0] belongs to the dialog with its own look.
    for (RecordingDialog* d : {static_cast<RecordingDialog*>(&own), &plain}) {
        ASSERT_TRUE(d->Create());
        auto* check = new CPCheckButton;
        check->SetAutoDelete(true);
        ASSERT_TRUE(check->Attach(d, IDC_C_CHECK));
        d->EnableCtrl(IDC_C_CHECK, false);
        ShowActive(*d);
        // The picture has to be taken while the window still exists, so this comes before
        // DestroyWindow.
        levels[i++] = DarkestCaptionLevel(check);
        d->DestroyWindow();
    }
    // The dialog's (black) text, against the greyed look.
    EXPECT_LT(levels[0], 60);
    EXPECT_GT(levels[1], 100);
}

}  // namespace
