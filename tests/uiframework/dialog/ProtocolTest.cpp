// The notification protocol between bound controls and their dialog, the
// focus and Enter-key rules, and the dialog's state.
#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QPushButton>

#include "foundation/values/DString.h"
#include "uiframework/DialogFixtures.h"

namespace {

using Log = std::vector<std::string>;

// The sample dialog with its name field bound to a text value.
class BoundDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        edit = new BoundEdit;
        ASSERT_TRUE(dialog.Create());
        ASSERT_TRUE(dialog.SubclassCtrl(IDC_AMOUNT, edit, true));
        value.Connect(edit);
        ShowActive(dialog);
        dialog.GotoCtrlById(IDC_AMOUNT);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        dialog.log.clear();
    }

    RecordingDialog dialog{g_sampleTemplate};
    BoundEdit* edit = nullptr;
    CDString value;
};

TEST_F(BoundDialogTest, TypingRunsValueThenHookThenTheDialogsOwnHandler) {
    static CDString* watched;
    watched = &value;
    dialog.describeChange = [](RecordingDialog&) { return std::string("value=") + watched->c_str(); };
    QTest::keyClick(edit, Qt::Key_7);
    const Log expected = {"query 1004", "changed 1004 value=7", "command 1004 768"};
    EXPECT_EQ(dialog.log, expected);
    EXPECT_EQ(value, "7");
    EXPECT_EQ(edit->shown, 1);  // only when it was connected: no echo while typing
}

TEST_F(BoundDialogTest, ChangeSetsModifiedAndDirtyCommitClearsOnlyDirty) {
    EXPECT_EQ(dialog.GetState() & 2, 0);
    EXPECT_FALSE(dialog.IsDirty());
    QTest::keyClick(edit, Qt::Key_4);
    EXPECT_EQ(dialog.GetState() & 2, 2);
    EXPECT_TRUE(dialog.IsDirty());
    dialog.log.clear();
    QTest::keyClick(edit, Qt::Key_Tab);
    const Log expected = {"killfocus 1004", "committed 1004", "command 1004 512"};
    EXPECT_EQ(dialog.log, expected);
    EXPECT_FALSE(dialog.IsDirty());
    EXPECT_EQ(dialog.GetState() & 2, 2);
}

TEST_F(BoundDialogTest, ARefusingDialogBeepsOncePerKeyAndNothingChanges) {
    dialog.allowChange = 0;
    QTest::keyClicks(edit, "12");
    const Log expected = {"query 1004", "activate 1004 49", "refused 1004", "query 1004", "activate 1004 50", "refused 1004"};
    EXPECT_EQ(dialog.log, expected);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_EQ(dialog.GetState() & 2, 0);
}

TEST_F(BoundDialogTest, ARefusedCharacterTheDialogUsesIsNoRefusal) {
    dialog.allowChange = 0;
    dialog.activateAnswer = 1;
    QTest::keyClick(edit, Qt::Key_A);
    const Log expected = {"query 1004", "activate 1004 97"};
    EXPECT_EQ(dialog.log, expected);
}

TEST_F(BoundDialogTest, AButtonClickCommitsTheFocusedEditFirst) {
    QTest::keyClick(edit, Qt::Key_9);
    dialog.log.clear();
    // A click that does not move the focus (as an accelerator does).
    qobject_cast<QPushButton*>(dialog.GetDlgItem(IDC_APPLY))->click();
    ASSERT_GE(dialog.log.size(), 3u);
    EXPECT_EQ(dialog.log[0], "killfocus 1004");
    EXPECT_EQ(dialog.log[1], "committed 1004");
    EXPECT_EQ(dialog.log.back(), "command 1011 0");
    EXPECT_FALSE(dialog.IsDirty());
}

TEST_F(BoundDialogTest, CommitFocusedCtrlReportsKillFocusCommitAndSetFocus) {
    QTest::keyClick(edit, Qt::Key_3);
    dialog.log.clear();
    dialog.CommitFocusedCtrl();
    const Log expected = {"killfocus 1004", "committed 1004", "command 1004 512", "setfocus 1004", "command 1004 256"};
    EXPECT_EQ(dialog.log, expected);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(dialog.GetFocusedCtrlId(), IDC_AMOUNT);
}

TEST_F(BoundDialogTest, CommitFocusedDialogCtrlFindsTheDialogAroundTheFocus) {
    QTest::keyClick(edit, Qt::Key_3);
    ASSERT_TRUE(dialog.IsDirty());
    CommitFocusedDialogCtrl();
    EXPECT_FALSE(dialog.IsDirty());
    EXPECT_EQ(dialog.log[dialog.log.size() - 5], "killfocus 1004");
}

TEST_F(BoundDialogTest, ValidityIsAskedOfTheControls) {
    EXPECT_TRUE(dialog.AreAllCtrlsValid());
    edit->setText("12a");  // pasted text the value rejects
    EXPECT_FALSE(dialog.IsCtrlValid(IDC_AMOUNT));
    EXPECT_FALSE(dialog.AreAllCtrlsValid());
    EXPECT_TRUE(dialog.IsCtrlValid(9999));  // a missing control is valid
    EXPECT_TRUE(dialog.IsCtrlValid(-1));
    EXPECT_TRUE(dialog.IsCtrlValid(IDC_NAME));  // no library control
}

TEST_F(BoundDialogTest, StateLockKeepsTheState) {
    dialog.SetState(8);
    dialog.SetStateLock(1);
    dialog.SetState(0);
    QTest::keyClick(edit, Qt::Key_1);
    EXPECT_EQ(dialog.GetState(), 8);
    EXPECT_TRUE(dialog.IsDirty());  // the dirty flag is not the state
    dialog.SetStateLock(0);
    dialog.SetModified();
    EXPECT_EQ(dialog.GetState(), 10);
}

TEST_F(BoundDialogTest, FocusedEditShowsTheInputBackground) {
    const QColor input = ToQColor(GetPColor().GetColor(PCOLOR_INPUTBACK));
    const QColor window = ToQColor(GetPColor().GetColor(COLOR_WINDOW));
    EXPECT_EQ(edit->palette().color(QPalette::Base), input);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->palette().color(QPalette::Base), window);
}

TEST_F(BoundDialogTest, ColourClassesOfTheControl) {
    edit->colorClass = 4;
    dialog.ApplyCtrlColors(edit);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0xC0));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(0, 0, 0));
    edit->colorClass = 2;
    dialog.ApplyCtrlColors(edit);
    EXPECT_EQ(edit->palette().color(QPalette::Base), ToQColor(dialog.GetBackColor()));
    // Above 99: the widget's own colours.
    edit->colorClass = 120;
    dialog.ApplyCtrlColors(edit);
    EXPECT_EQ(edit->palette().resolveMask(), 0u);
}

TEST(DialogColours, OwnColoursReachTheDialogAndItsLabels) {
    CPDialog dialog(g_sampleTemplate);
    dialog.Create();
    EXPECT_EQ(dialog.GetBackColor(), CPDialog::GetDefaultDialogBackColor());
    const COLORREF former = dialog.SetColors(0xD7C8C8, 0x400000);
    EXPECT_EQ(former, kDefaultDialogColor);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), ToQColor(0xD7C8C8));
    QWidget* label = dialog.GetDlgItem(IDC_NAME_LABEL);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), ToQColor(0x400000));
    EXPECT_EQ(label->palette().color(QPalette::Window), ToQColor(0xD7C8C8));
}

// --- Focus by id -----------------------------------------------------------

class FocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShowActive(dialog);
        dialog.GotoCtrlById(IDC_NAME);
        ASSERT_EQ(Focused(), IDC_NAME);
    }
    int Focused() const { return GetCtrlIdOf(dialog.CtrlFromWidget(QApplication::focusWidget())); }

    CPDialog dialog{g_sampleTemplate};
};

TEST_F(FocusTest, DisablingTheFocusedControlMovesTheFocusOnFirst) {
    dialog.EnableCtrl(IDC_NAME, false);
    EXPECT_EQ(Focused(), IDC_AMOUNT);
    EXPECT_FALSE(dialog.GetDlgItem(IDC_NAME)->isEnabled());
    dialog.EnableCtrl(IDC_NAME, true);
    EXPECT_TRUE(dialog.GetDlgItem(IDC_NAME)->isEnabled());
    EXPECT_EQ(Focused(), IDC_AMOUNT);
}

TEST_F(FocusTest, HidingTheFocusedControlMovesTheFocusOnAndDisablesIt) {
    dialog.ShowCtrl(IDC_NAME, false);
    EXPECT_EQ(Focused(), IDC_AMOUNT);
    EXPECT_TRUE(dialog.GetDlgItem(IDC_NAME)->isHidden());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_NAME)->isEnabled());
    dialog.ShowCtrl(IDC_NAME, true);
    EXPECT_FALSE(dialog.GetDlgItem(IDC_NAME)->isHidden());
    EXPECT_TRUE(dialog.GetDlgItem(IDC_NAME)->isEnabled());
}

TEST_F(FocusTest, ListsOfIdsSkipMissingControls) {
    const int ids[] = {IDC_CHECK, 4242, IDC_LIST, -1};
    dialog.EnableCtrls(ids, false);
    EXPECT_FALSE(dialog.GetDlgItem(IDC_CHECK)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_LIST)->isEnabled());
    dialog.ShowCtrls(ids, false);
    EXPECT_TRUE(dialog.GetDlgItem(IDC_LIST)->isHidden());
    dialog.EnableCtrl(4242, false);
    dialog.ShowCtrl(4242, false);
    dialog.GotoCtrlById(4242);
    EXPECT_EQ(Focused(), IDC_NAME);
}

TEST_F(FocusTest, GotoSkipsHiddenAndDisabledControls) {
    dialog.ShowCtrl(IDC_CHECK, false);
    dialog.GotoCtrlById(IDC_CHECK);
    EXPECT_EQ(Focused(), IDC_NAME);
    dialog.EnableCtrl(IDC_AMOUNT, false);
    dialog.GotoCtrlById(IDC_AMOUNT, false);
    EXPECT_EQ(Focused(), IDC_NAME);
    dialog.GotoCtrl(dialog.GetDlgItem(IDC_LIST));
    EXPECT_EQ(Focused(), IDC_LIST);
    // The first tab stop that is visible and enabled.
    dialog.EnableCtrl(IDC_NAME, false);
    dialog.GotoFirstCtrl();
    EXPECT_EQ(Focused(), IDC_RADIO_A);
}

TEST_F(FocusTest, GotoSelectsTheWholeTextOfAnEdit) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_AMOUNT));
    edit->setText("1234");
    dialog.GotoCtrlById(IDC_AMOUNT);
    EXPECT_EQ(edit->selectedText(), "1234");
}

// --- Enter and Escape ---------------------------------------------------

class EnterKeyTest : public ::testing::Test {
protected:
    int Focused() const { return GetCtrlIdOf(dialog.CtrlFromWidget(QApplication::focusWidget())); }
    void Enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

    RecordingDialog dialog{g_noOkTemplate};
};

TEST_F(EnterKeyTest, WithoutOkEnterInAnEditMovesToTheNextField) {
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_NAME);
    Enter();
    EXPECT_EQ(Focused(), IDC_AMOUNT);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(EnterKeyTest, EnterOnAFocusedPushButtonClicksIt) {
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_APPLY);
    dialog.log.clear();
    Enter();
    EXPECT_EQ(dialog.log, Log{"command 1011 0"});
    EXPECT_EQ(Focused(), IDC_APPLY);
}

TEST_F(EnterKeyTest, EnterOnACheckBoxMovesToTheNextField) {
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_CHECK);
    Enter();
    EXPECT_EQ(Focused(), IDC_APPLY);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(dialog.GetDlgItem(IDC_CHECK))->isChecked());
}

TEST_F(EnterKeyTest, AnEditNamingTheNextControlSendsTheFocusThere) {
    auto* edit = new BoundEdit;
    dialog.Create();
    dialog.SubclassCtrl(IDC_NAME, edit, true);
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_NAME);
    edit->nextId = IDC_APPLY;
    Enter();
    EXPECT_EQ(Focused(), IDC_APPLY);
    // A hidden control named: the focus stays where it is.
    dialog.GotoCtrlById(IDC_NAME);
    dialog.ShowCtrl(IDC_CHECK, false);
    edit->nextId = IDC_CHECK;
    Enter();
    EXPECT_EQ(Focused(), IDC_NAME);
}

TEST(EnterKey, WithOkEnterEndsTheDialogWithOk) {
    RecordingDialog dialog(g_sampleTemplate);
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_NAME);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);
}

TEST(EnterKey, ADisabledDefaultButtonTakesNoEnter) {
    RecordingDialog dialog(g_sampleTemplate);
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_NAME);
    dialog.EnableCtrl(IDOK, false);
    dialog.log.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.log.empty());
}

TEST(EnterKey, EscapeIsCancel) {
    RecordingDialog dialog(g_sampleTemplate);
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_NAME);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_NE(std::find(dialog.log.begin(), dialog.log.end(), "command 2 0"), dialog.log.end());
}

TEST(EnterKey, AMultiLineEditLeavesEnterToTheDialogUnlessItWantsIt) {
    RecordingDialog dialog(g_sampleTemplate);
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_NOTE);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), IDOK);
}

}  // namespace
