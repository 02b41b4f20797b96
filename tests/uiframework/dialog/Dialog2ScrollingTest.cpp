// A dialog with areas taller than the screen's work area, driven with real
// keys and wheel turns: it opens at its top with a vertical bar, Tab to a
// field below the visible part scrolls the field's top to the middle, a
// wheel notch scrolls 24 pixels, and the owner-drawn buttons scroll with the
// dialog's bar. Also the one-call binding of values to controls, the open
// drop-down taking clicks and wheel turns, and the tables single dialogs
// extend. A picture goes into the build folder (tests/dialog2_scrolling.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include "foundation/values/DInt.h"
#include "foundation/values/DString.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/areas/PArea.h"
#include "uiframework/controls/PButton.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/controls/ToolTipCtrl.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/date/DateControlData.h"
#include "uiframework/dialog/PDialog2.h"
#include "uiframework/text/Clipboard.h"
#include "uiframework/text/PText.h"
#include "uiframework/text/PTextButton.h"

namespace {

// Ids of the tall template's rows, by which the tests look controls up. A lookup by id answers
// with the first match, so two equal values here would make a test check the wrong control without
// any error.
enum : int {
    IDC_TOP17 = 3201,
    IDC_GROUP17 = 3202,
    IDC_GROUPED17 = 3203,
    IDA_COMPANY17 = 3210,
    IDC_COMPANY17 = 3211,
    IDC_OWNED17 = 3212,
    IDC_LOW17 = 3220,
    IDC_LOWER17 = 3221,
    IDC_LOWEST17 = 3222,
    IDT_LINKS17 = 3230,
};

// Each row gives id, kind, text, x, y, width, height and flags, with the measures in dialog units.
// The row order is also the Tab order: the two link buttons of IDT_LINKS17 come between the check
// box and IDC_LOW17, and moving a row changes how many Tab presses the tests need. In a {PB…} link
// the part after the line break is the tooltip, not visible text.
const DlgItem kTallItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Koncern:", 7, 9, 50, 8, 0},
    {IDC_TOP17, DlgItemKind::Edit, "", 60, 7, 140, 12, DIS_TABSTOP},
    {IDC_GROUP17, DlgItemKind::GroupBox, "#GRP{b:Moderbolag}", 7, 26, 206, 40, 0},
    {IDC_GROUPED17, DlgItemKind::Edit, "", 14, 42, 180, 12, DIS_TABSTOP},
    {IDA_COMPANY17, DlgItemKind::Static, "#AREADotterbolag", 7, 72, 206, 50, 0},
    {IDC_COMPANY17, DlgItemKind::Edit, "", 14, 90, 180, 12, DIS_TABSTOP},
    {IDC_OWNED17, DlgItemKind::CheckBox, "&Helägt", 14, 106, 80, 10, DIS_TABSTOP},
    {IDT_LINKS17, DlgItemKind::Static, "Se {PB1:ägarandelar\nVisar ägarandelarna} och {PB2:koncernbidrag}.", 7, 130,
     206, 10, 0},
    {IDC_LOW17, DlgItemKind::Edit, "", 7, 560, 100, 12, DIS_TABSTOP},
    {IDC_LOWER17, DlgItemKind::Edit, "", 7, 700, 100, 12, DIS_TABSTOP},
    {IDC_LOWEST17, DlgItemKind::Edit, "", 7, 860, 100, 12, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "OK", 108, 880, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 163, 880, 50, 14, DIS_TABSTOP},
};
// The last row ends at 880 + 14 = 894 units, just inside the height of 900. That height has to
// stay larger than the work area of the screen the tests run on, or there is nothing to scroll.
const DlgTemplate kTallTemplate{5201, "Koncernuppgifter", 220, 900, 0, kTallItems,
                                static_cast<int>(std::size(kTallItems))};

// Makes the areas right after the base class's initialisation, so each test with this dialog runs
// with them in place, not just the one that takes the picture.
class TallDialog : public CPDialog2 {
public:
    TallDialog() : CPDialog2(kTallTemplate) {}
    bool OnInitDialog() override {
        CPDialog2::OnInitDialog();
        CreateAreas();
        return true;
    }
};

// A wheel turn at a point of the widget, delivered as the window system
// does: to the dialog's window, which hands it to the widget there.
void SendWheel(QWidget* target, int delta, QPoint at = QPoint(2, 2)) {
    // Sending the event to the QWindow lets Qt find the widget under the point, which sending it
    // straight to the widget would skip. windowHandle() is null until the window has a native
    // handle, so the dialog must be shown before this is called.
    QWidget* window = target->window();
    const QPointF inWindow = target->mapTo(window, QPointF(at));
    // The turn goes into the angle delta, where 120 is one notch (15 degrees in eighths of a
    // degree). The pixel delta stays empty, so the receiver has to work from the angle.
    QWheelEvent wheel(inWindow, target->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->windowHandle(), &wheel);
}

TEST(Dialog2Scrolling, ATallDialogOpensAtTheWorkAreasTopWithAVerticalBar) {
    TallDialog dialog;
    ShowActive(dialog);
    const QRect work = dialog.GetMonitorRect();
    // An empty rectangle has height 0, and the height comparison below would then pass for a
    // dialog of any size.
    ASSERT_FALSE(work.isEmpty());
    ASSERT_GT(dialog.GetScrollExtent().height(), work.height());
    // The frame geometry includes the title bar, so the whole window, not just its content, has to
    // fit the work area. The checks of width and scroll limit further down use the inner size
    // instead.
    EXPECT_EQ(dialog.frameGeometry().top(), work.top());
    EXPECT_EQ(dialog.frameGeometry().height(), work.height());
    EXPECT_EQ(dialog.GetScrollPos(true), 0);
    EXPECT_GE(dialog.GetDlgItem(IDC_TOP17)->y(), 0);
    // The window was made wider by the bar, so the content keeps its width.
    const int bar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(dialog.width(), dialog.GetScrollExtent().width() + bar);
    // The bar is the buttons' scroll partner; nothing scrolls sideways.
    QScrollBar* partner = dialog.GetScrollPartner();
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->orientation(), Qt::Vertical);
    EXPECT_TRUE(partner->isVisible());
    EXPECT_EQ(partner->x(), dialog.width() - bar);
    // The limit is the part of the content that does not fit: with 1500 pixels of content and 1000
    // visible, the last position is 500, where the content's lower edge meets the window's.
    EXPECT_EQ(dialog.GetScrollLimit(true), dialog.GetScrollExtent().height() - dialog.height());
    EXPECT_EQ(dialog.GetScrollLimit(false), 0);
    dialog.DestroyWindow();
}

// Follows the focus with real Tab keys in three steps: to a field that can be centred, to one that
// the limit stops short of the middle, and back to the top.
TEST(Dialog2Scrolling, TabToALowFieldBringsItsTopToTheMiddle) {
    TallDialog dialog;
    ShowActive(dialog);
    QWidget* low = dialog.GetDlgItem(IDC_LOW17);
    // Read while the position is still 0, when a control's y equals its place in the content.
    // After scrolling, y has the position subtracted and could not be used in the sums below.
    const int lowTop = low->y();
    ASSERT_GT(lowTop, dialog.height());  // below the visible part
    // Makes sure the limit leaves room for centring this field; otherwise the position would stop
    // at the limit and the sum checked below would not apply.
    ASSERT_GE(dialog.GetScrollLimit(true), lowTop - dialog.height() / 2);
    // From the last field above it (the link buttons and the check box lie
    // between), with real Tab keys.
    dialog.GotoCtrlById(IDC_OWNED17);
    QCoreApplication::processEvents();
    // The focus widget is asked for anew in each round because each Tab moves it. The bound of
    // five turns a focus that does not arrive into a failed assertion instead of an endless loop.
    for (int i = 0; i < 5 && !low->hasFocus(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(low->hasFocus());
    // With a field top of 1120 and 1000 visible pixels the position becomes 1120 - 500 = 620, and
    // the field then stands at 1120 - 620 = 500, half the height.
    EXPECT_EQ(dialog.GetScrollPos(true), lowTop - dialog.height() / 2);
    EXPECT_EQ(low->y(), dialog.height() / 2);

    // The lowest field lies beyond what the limit lets come to the middle.
    QTest::keyClick(low, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(dialog.GetDlgItem(IDC_LOWEST17)->hasFocus());
    EXPECT_EQ(dialog.GetScrollPos(true), dialog.GetScrollLimit(true));

    // Shift+Tab back to the top field scrolls up to it.
    dialog.GotoCtrlById(IDC_GROUPED17);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(dialog.GetDlgItem(IDC_TOP17)->hasFocus());
    // The top field lies less than half a window height down, so centring it would ask for a
    // negative position; the expected result is therefore 0.
    EXPECT_EQ(dialog.GetScrollPos(true), 0);
    dialog.DestroyWindow();
}

// Runs wheel turns from a table of start positions and checks three things that must agree after
// each: the dialog's position, the place of a control and the value of the bar.
TEST(Dialog2Scrolling, OneWheelNotchScrolls24Pixels) {
    TallDialog dialog;
    ShowActive(dialog);
    QWidget* top = dialog.GetDlgItem(IDC_TOP17);
    const int topBefore = top->y();
    // SendWheel aims at point 2,2 by default. A control lying there would receive the turns meant
    // for the dialog itself.
    ASSERT_EQ(dialog.childAt(2, 2), nullptr);  // the dialog's own background
    // In before and after, -1 stands for the scroll limit, which depends on the screen and so
    // cannot be written into the table as a number.
    struct WheelCase {
        const char* name;
        QWidget* target;
        int delta;
        int before;
        int after;
    };
    auto* okButton = dialog.GetButton(IDOK);
    ASSERT_NE(okButton, nullptr);  // push buttons became owner-drawn buttons
    // 120 units of turn give 24 pixels and a positive delta scrolls up, so 48 with +120 ends at
    // 24. A delta of -4 would come to 4 * 24 / 120 = 0.8 pixel, less than a whole one, and the
    // position stays at 10.
    const WheelCase cases[] = {
        {"a notch down", &dialog, -120, 0, 24},
        {"a notch up", &dialog, 120, 48, 24},
        {"up at the top stays", &dialog, 120, 0, 0},
        {"a small turn scrolls nothing", &dialog, -4, 10, 10},
        {"down at the limit stays", &dialog, -120, -1, -1},
        {"over a button: the dialog's step", okButton, -120, 0, 24},
        {"over the bar itself: the dialog's step", dialog.GetScrollPartner(), -120, 0, 24},
    };
    const int limit = dialog.GetScrollLimit(true);
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the position for each case keeps the cases independent, so rows can be added or
        // reordered freely.
        dialog.SetScrollPos(true, c.before == -1 ? limit : c.before);
        SendWheel(c.target, c.delta);
        const int expected = c.after == -1 ? limit : c.after;
        EXPECT_EQ(dialog.GetScrollPos(true), expected);
        // Controls move against the position: at position 24 the field stands 24 pixels higher
        // than it did at 0.
        EXPECT_EQ(top->y(), topBefore - expected);
        EXPECT_EQ(dialog.GetScrollPartner()->value(), expected);
    }
    dialog.DestroyWindow();
}

// Presses scrolling keys while a push button has the focus and checks that the dialog's position
// follows, with both ends as stops.
TEST(Dialog2Scrolling, ScrollingKeysOnAButtonMoveTheDialogsBar) {
    TallDialog dialog;
    ShowActive(dialog);
    CPButton* cancel = dialog.GetButton(IDCANCEL);
    ASSERT_NE(cancel, nullptr);
    dialog.GotoCtrlById(IDCANCEL);
    QCoreApplication::processEvents();
    ASSERT_TRUE(cancel->hasFocus());
    // One line step equals the width of a scroll bar in the current style, so the expected
    // positions are worked out from the style and not written as fixed numbers.
    const int line = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int limit = dialog.GetScrollLimit(true);
    // Moving the focus to a button at the bottom may already have scrolled the dialog, so the
    // position is put back to 0 before the keys are counted.
    dialog.SetScrollPos(true, 0);
    QTest::keyClick(cancel, Qt::Key_Home);
    EXPECT_EQ(dialog.GetScrollPos(true), 0);
    QTest::keyClick(cancel, Qt::Key_Down);
    EXPECT_EQ(dialog.GetScrollPos(true), line);
    QTest::keyClick(cancel, Qt::Key_PageDown);
    // A page is the visible height less one line, which keeps one line of the old view in sight.
    // With a line of 16 and a height of 1000 the position goes from 16 to 16 + 984 = 1000, or to
    // the limit if that is smaller.
    EXPECT_EQ(dialog.GetScrollPos(true), std::min(limit, line + dialog.height() - line));
    QTest::keyClick(cancel, Qt::Key_End);
    EXPECT_EQ(dialog.GetScrollPos(true), limit);
    // A plain Qt button uses the Down key to move the focus to a neighbour. Here the key is spent
    // on scrolling, so the focus must still be where it was.
    EXPECT_TRUE(cancel->hasFocus());
    // The dialog's own scroll requests follow the same steps.
    dialog.OnScroll(true, QAbstractSlider::SliderPageStepSub);
    // The same page step upwards, stopped at 0: from a limit of 1500 a page of 984 leads to 516,
    // while from a limit of 500 it would pass the top and gives 0.
    EXPECT_EQ(dialog.GetScrollPos(true), std::max(0, limit - (dialog.height() - line)));
    dialog.OnScroll(true, QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(dialog.GetScrollPos(true), 0);
    dialog.DestroyWindow();
}

TEST(Dialog2Scrolling, ButtonsAndLinkButtonsGetTheirTooltipsFromTheControls) {
    TallDialog dialog;
    ShowActive(dialog);
    CPToolTipCtrl* tips = dialog.GetToolTipCtrl();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->IsActive());
    // Link buttons have no row of their own in the template, so their ids are asked from the
    // dialog by the id of the text and the link's index, counted from 0.
    const int firstLink = dialog.GetTextLinkButtonId(IDT_LINKS17, 0);
    ASSERT_GT(firstLink, 0);
    // The casts give the list one element type. An unnamed enum's value and an int side by side
    // would leave the loop's list without a type to deduce.
    for (const int id : {int(IDOK), int(IDCANCEL), int(IDC_OWNED17), firstLink}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(tips->IsCallbackTool(dialog.GetDlgItem(id)));
    }
    EXPECT_FALSE(tips->HasTool(dialog.GetDlgItem(IDC_TOP17)));  // edits are no tools
    CString text;
    // The answer is the part after the line break in the first link's markup; the part before it
    // is the link's visible text.
    EXPECT_TRUE(AnswerToolTipText(&dialog, firstLink, text));
    EXPECT_EQ(text, "Visar ägarandelarna");
    dialog.DestroyWindow();
}

// A drop-down that records what the dialog hands it.
class RecordingDropDown : public CPComboDropDown {
public:
    // Closing is just counted. The recorder does not take itself out of SetCurrentDropDown, which
    // is why the test clears that by hand.
    void CloseDropDown() override { ++closed; }
    // Keeps the action and drops the direction, so the test says nothing about which bar was
    // meant.
    void ForwardScroll(bool vertical, int action) override { scrolls.push_back(action); }
    void ForwardWheel(int delta) override { wheels.push_back(delta); }
    // There is no list window behind the recorder; the click in the test lands on the dialog
    // itself.
    const QWidget* GetDropDownWindow() const override { return nullptr; }
    int closed = 0;
    std::vector<int> scrolls;
    std::vector<int> wheels;
};

// Sends the same wheel turn with and without a current drop-down. In the first case the recorder
// gets it and the dialog stays at 0, in the second the dialog scrolls its 24 pixels.
TEST(Dialog2Scrolling, AnOpenDropDownTakesTheWheelAndAClickClosesIt) {
    TallDialog dialog;
    ShowActive(dialog);
    EXPECT_EQ(GetCurrentDropDown(), nullptr);  // none open by default
    RecordingDropDown dropDown;
    // The current drop-down is shared by the whole program and held as a pointer, here to a local
    // object. It has to be cleared before this test ends, or later tests would reach a destroyed
    // recorder.
    SetCurrentDropDown(&dropDown);
    SendWheel(&dialog, -120);
    dialog.OnScroll(true, QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dialog.GetScrollPos(true), 0);
    EXPECT_EQ(dropDown.wheels, std::vector<int>{-120});
    EXPECT_EQ(dropDown.scrolls, std::vector<int>{QAbstractSlider::SliderPageStepAdd});
    QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(dropDown.closed, 1);
    SetCurrentDropDown(nullptr);
    SendWheel(&dialog, -120);
    EXPECT_EQ(dialog.GetScrollPos(true), 24);
    dialog.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Binding values

const DlgItem kBindItems[] = {
    {IDC_NAME, DlgItemKind::Edit, "", 7, 7, 140, 12, DIS_TABSTOP},
    {IDC_NOTE, DlgItemKind::Edit, "", 7, 22, 140, 30, DIS_TABSTOP | DIS_MULTILINE},
    {IDC_CHECK, DlgItemKind::CheckBox, "&Helägt", 7, 56, 80, 10, DIS_TABSTOP},
    {IDC_RADIO_A, DlgItemKind::RadioButton, "&Förvärv", 7, 70, 80, 10, DIS_GROUP},
    {IDC_RADIO_B, DlgItemKind::RadioButton, "&Nybildning", 7, 82, 80, 10, 0},
    {IDC_COMBO, DlgItemKind::ComboBox, "", 7, 96, 100, 60, DIS_TABSTOP | DIS_EDITABLE},
    {IDC_NAME_LABEL, DlgItemKind::Static, "Namn", 150, 7, 40, 8, 0},
    {IDOK, DlgItemKind::DefPushButton, "OK", 7, 120, 50, 14, DIS_TABSTOP},
};
// The rows cover the kinds that can be bound, and the label and the OK button serve as kinds that
// are refused. The second radio button has no group flag and so belongs to the first one's group.
const DlgTemplate kBindTemplate{5202, "Bolag", 200, 140, 0, kBindItems, static_cast<int>(std::size(kBindItems))};

// Binds one value of each sort and then checks the way in both directions: from value to control
// at once, and from typed text back to the value. The template's plain widgets are exchanged for
// library controls by the binding, so pointers to them must be fetched after it.
TEST(Dialog2Binding, OneCallMakesTheControlAttachesItAndShowsTheValue) {
    CPDialog2 dialog(kBindTemplate);
    ASSERT_TRUE(dialog.Create());
    CDString name("Öberg Bygg AB");
    CDString note("Förvärvat 2024");
    CDInt owned(1);
    // Neither radio pair carries -1, so this value leaves both buttons unchosen.
    CDInt how(-1);
    CDString kind("2");
    ASSERT_TRUE(dialog.BindCtrl(name, IDC_NAME, PEF_DEFAULT, -1));
    ASSERT_TRUE(dialog.BindCtrl(note, IDC_NOTE, PEF_DEFAULT, 20));
    ASSERT_TRUE(dialog.BindCtrl(owned, IDC_CHECK));
    const PRadioPair pairs[] = {{IDC_RADIO_A, 1}, {IDC_RADIO_B, 2}};
    ASSERT_TRUE(dialog.BindRadio(how, pairs));
    // The row with a null text ends the table and is not an entry itself, which is why the combo
    // counts two. The value \"2\" matches the key 2 and shows \"Intressebolag\".
    const PComboKeyString kinds[] = {{1, "Dotterbolag"}, {2, "Intressebolag"}, {-1, nullptr}};
    ASSERT_TRUE(dialog.BindComboTable(kind, IDC_COMBO, true, kinds));

    auto* edit = dynamic_cast<CPEdit*>(dialog.GetDlgItem(IDC_NAME));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Öberg Bygg AB"));
    // A value tied to no record field knows no limit, so the field has none.
    EXPECT_EQ(edit->maxLength(), 32767);
    // The multi-line flag in the item's row decides that this string gets a CPMultiEdit, while the
    // name field became a CPEdit from the same call.
    EXPECT_NE(dynamic_cast<CPMultiEdit*>(dialog.GetDlgItem(IDC_NOTE)), nullptr);
    auto* check = dynamic_cast<CPCheckButton*>(dialog.GetDlgItem(IDC_CHECK));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isChecked());
    // No button chosen: the first one is still reached with Tab.
    auto* first = dynamic_cast<CPRadio*>(dialog.GetDlgItem(IDC_RADIO_A));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isChecked());
    EXPECT_TRUE(first->focusPolicy() & Qt::TabFocus);
    auto* combo = dynamic_cast<CPCombo*>(dialog.GetDlgItem(IDC_COMBO));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Intressebolag"));
    EXPECT_TRUE(combo->IsAutoComplete());

    // The values are found again through their controls.
    EXPECT_EQ(dialog.GetCtrlConnector(IDC_NAME), &name);
    // Both buttons of the group lead to the one value that BindRadio tied to them. Below, the
    // number lookup gives null for a field whose value is a string.
    EXPECT_EQ(dialog.GetCtrlConnector(IDC_RADIO_B), &how);
    EXPECT_EQ(dialog.GetCtrlString(IDC_NAME), &name);
    EXPECT_EQ(dialog.GetCtrlNum(IDC_NAME), nullptr);
    EXPECT_EQ(dialog.GetCtrlConnector(IDC_NAME_LABEL), nullptr);
    EXPECT_EQ(dialog.GetCtrlConnector(4711), nullptr);

    // Typing reaches the value.
    ShowActive(dialog);
    // Typing needs the real focus, so the dialog is shown and active first. Selecting everything
    // makes the typed text replace the old name instead of being added to it.
    dialog.GotoCtrlById(IDC_NAME);
    edit->selectAll();
    TypeText(edit, QStringLiteral("Åkesson AB"));
    EXPECT_EQ(name, "Åkesson AB");
    dialog.DestroyWindow();
    // The window took the controls along; the values stay, unbound.
    EXPECT_EQ(name.GetCtrl(), nullptr);
    EXPECT_EQ(owned.GetCtrl(), nullptr);
}

TEST(Dialog2Binding, ItemsOfAnotherKindAreNotBound) {
    CPDialog2 dialog(kBindTemplate);
    ASSERT_TRUE(dialog.Create());
    CDString value("x");
    struct RefusedCase {
        const char* name;
        int id;
    };
    for (const RefusedCase& c : {RefusedCase{"a static", IDC_NAME_LABEL}, RefusedCase{"a push button", IDOK},
                                 RefusedCase{"no item", 4711}}) {
        SCOPED_TRACE(c.name);
        // A refused binding must leave the template's widget in place, so the pointer is compared
        // and not just the result. For the id without an item both pointers are null.
        QWidget* before = dialog.GetDlgItem(c.id);
        EXPECT_FALSE(dialog.BindCtrl(value, c.id));
        EXPECT_EQ(dialog.GetDlgItem(c.id), before);
        EXPECT_EQ(value.GetCtrl(), nullptr);
    }
    // An existing library control takes the value; a plain one does not.
    EXPECT_FALSE(dialog.BindExistingCtrl(value, IDC_NAME));
    // A control serves one value at a time: binding the second value to the field that BindCtrl
    // made takes it from the first, whose GetCtrl() then gives null.
    CDString first("Första");
    ASSERT_TRUE(dialog.BindCtrl(first, IDC_NAME));
    EXPECT_TRUE(dialog.BindExistingCtrl(value, IDC_NAME));
    EXPECT_EQ(dialog.GetCtrlConnector(IDC_NAME), &value);
    EXPECT_EQ(first.GetCtrl(), nullptr);
    EXPECT_EQ(dialog.GetItemText(IDC_NAME), "x");
    // Without the drop-down combo a date combo cannot be made; the model
    // made for it goes again.
    CDString date;
    PDateComboBinding binding;
    binding.value = &date;
    binding.id = IDC_COMBO;
    EXPECT_FALSE(dialog.BindDateCombo(binding));
    CPDateControlData model;
    // Set beforehand so that the later check proves the call switched it off. The binding writes
    // its settings and base date into the caller's model before it fails, and they stay there
    // after the refusal.
    model.SetMultiSelect(true);
    binding.model = &model;
    binding.baseDate = CPDate(2024, 12, 31);
    EXPECT_FALSE(dialog.BindDateCombo(binding));
    EXPECT_FALSE(model.IsMultiSelect());
    EXPECT_EQ(model.GetBaseDateField(), CPDate(2024, 12, 31));
    dialog.DestroyWindow();
}

// Asks a dialog that has not been created, since these default answers depend on no window. Tabs
// between columns come out as \" - \" in the display text.
TEST(Dialog2Binding, TheComboQuestionsAnswerNeutrally) {
    CPDialog2 dialog(kBindTemplate);
    EXPECT_EQ(dialog.GetComboDisplayText(IDC_COMBO, "1010\tKassa\tTillgång"), "1010 - Kassa - Tillgång");
    EXPECT_EQ(dialog.GetComboValueColumn(IDC_COMBO), 0);
    EXPECT_EQ(dialog.GetComboHeaderText(IDC_COMBO), "");
    EXPECT_EQ(dialog.GetComboColumns(IDC_COMBO), nullptr);
    EXPECT_EQ(dialog.GetComboImageList(IDC_COMBO), nullptr);
    int column = 7;
    bool descending = true;
    EXPECT_FALSE(dialog.GetComboSortColumn(IDC_COMBO, column, descending));
    EXPECT_FALSE(dialog.GetGridComboSortColumn(IDC_COMBO, 1, 1, column, descending));
    EXPECT_FALSE(dialog.IsDropDownDialog());
}

// ---------------------------------------------------------------------------
// Tables of single dialogs

TEST(Dialog2Tables, ACaptionJoinsTheLayoutOfItsBoxAndTheTablesGrow) {
    TallDialog dialog;
    ASSERT_TRUE(dialog.Create());
    // The caption is a separate control whose id is not in the template. It is found by the group
    // box it names as its own.
    int captionId = -1;
    for (QWidget* w : dialog.GetCtrls()) {
        if (auto* text = dynamic_cast<CPText*>(w); text && text->GetGroupBoxId() == IDC_GROUP17) captionId = GetCtrlIdOf(w);
    }
    ASSERT_NE(captionId, -1);
    // A table ends with a row whose id is -1, and a row with id 0 is free to be filled.
    struct LayoutCase {
        const char* name;
        std::vector<PLayoutEntry> table;
        bool placed;
        std::vector<PLayoutEntry> expected;
    };
    // The caption takes over the box's vertical mode. Its horizontal mode turns from 1 into 0 in
    // the first case, while -1 stays -1 in the second; there the new row lands just before the end
    // row and the table grows from three rows to four.
    const LayoutCase cases[] = {
        {"a free row takes it",
         {{IDC_GROUP17, 1, -1}, {0, 0, 0}, {-1, 0, 0}},
         true,
         {{IDC_GROUP17, 1, -1}, {captionId, 0, -1}, {-1, 0, 0}}},
        {"no free row: the table grows before its end",
         {{IDC_TOP17, 1, 0}, {IDC_GROUP17, -1, -1}, {-1, 0, 0}},
         true,
         {{IDC_TOP17, 1, 0}, {IDC_GROUP17, -1, -1}, {captionId, -1, -1}, {-1, 0, 0}}},
        {"no row for the box", {{IDC_TOP17, 1, 0}, {-1, 0, 0}}, false, {{IDC_TOP17, 1, 0}, {-1, 0, 0}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The call changes the table in place, so it works on a copy and the case keeps its input.
        std::vector<PLayoutEntry> table = c.table;
        EXPECT_EQ(PlaceCaptionInLayout(dialog, IDC_GROUP17, table), c.placed);
        ASSERT_EQ(table.size(), c.expected.size());
        for (size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].id, c.expected[i].id);
            EXPECT_EQ(table[i].hMode, c.expected[i].hMode);
            EXPECT_EQ(table[i].vMode, c.expected[i].vMode);
        }
    }
    std::vector<PLayoutEntry> none{{IDC_TOP17, 1, 0}, {-1, 0, 0}};
    EXPECT_FALSE(PlaceCaptionInLayout(dialog, IDC_TOP17, none));  // no caption

    // The number already in the list shows that ids are added behind what is there. The text has
    // two links, which makes three entries, and a control without links adds none.
    std::vector<int> ids{4711};
    CollectTextButtonIds(dialog, IDT_LINKS17, ids);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], 4711);
    EXPECT_EQ(ids[1], dialog.GetTextLinkButtonId(IDT_LINKS17, 0));
    EXPECT_EQ(ids[2], dialog.GetTextLinkButtonId(IDT_LINKS17, 1));
    CollectTextButtonIds(dialog, IDC_TOP17, ids);
    EXPECT_EQ(ids.size(), 3u);
    dialog.DestroyWindow();
}

TEST(Dialog2Picture, AScrollingDialogWithAreasAndAGroupCaption) {
    TallDialog dialog;
    ShowActive(dialog);
    dialog.SetCtrlText(IDC_TOP17, "Koncernen Åkesson & Öberg");
    dialog.SetCtrlText(IDC_GROUPED17, "Åkesson & Öberg Holding AB");
    dialog.SetCtrlText(IDC_COMPANY17, "Öberg Bygg AB");
    QCoreApplication::processEvents();
    ASSERT_NE(dialog.GetArea(IDA_COMPANY17), nullptr);
    // The box's own text is empty because the caption is shown by a text control of its own; a
    // text left in the box would be drawn a second time.
    EXPECT_EQ(GetWindowText(dialog.GetDlgItem(IDC_GROUP17)), "");
    const QImage image = dialog.grab().toImage();
    ASSERT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/dialog2_scrolling.png"), "PNG"));
    dialog.DestroyWindow();
}

}  // namespace
