// The drop-down combo with real keys and clicks on the offscreen platform.
#include <algorithm>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "ComboFixture.h"
#include "foundation/values/DString.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/checks/ErrorWarningHandler.h"
#include "uiframework/combo/ImageList.h"
#include "uiframework/controls/ListBoxModel.h"
#include "uiframework/controls/ToolTipCtrl.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/desktop/AppView.h"
#include "uiframework/text/QtText.h"

namespace {

using Log = std::vector<std::string>;

// Each test starts with the dialog shown, the combo in the account field's place, the focus in the
// combo's edit and an empty log.
class DialogComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShowActive(dialog);
        ASSERT_TRUE(combo->Attach(&dialog, IDC_CF_ACCOUNT));
        edit = combo->GetEdit();
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QApplication::processEvents();
        // Drops what attaching and focusing may have reported, so that a test compares the events
        // it caused itself.
        dialog.log.clear();
    }
    // The drop-down is closed before its dialog goes, and each step is followed by SettleEvents so
    // that posted work and deferred deletions are done before the next. The last check keeps a
    // drop-down left open by one test from reaching the next one.
    void TearDown() override {
        CPDialogComboEdit::CloseCurrentDropDown();
        SettleEvents();
        dialog.DestroyWindow();
        SettleEvents();
        EXPECT_EQ(GetCurrentDropDown(), nullptr);
    }
    // Looks at the real top-level windows instead of GetCurrentDropDown, so it also finds a
    // drop-down that is no longer the current one but still stands on the screen.
    int VisibleDropDowns() const {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (dynamic_cast<CPBaseComboDialog*>(w) && w->isVisible()) ++count;
        }
        return count;
    }

    ComboHostDialog dialog;
    // Made with its window: the window deletes it.
    CPDialogCombo* combo = [] {
        auto* made = new CPDialogCombo;
        made->SetAutoDelete(true);
        return made;
    }();
    // Fetched from the combo in SetUp and not owned here; it is of no use once TearDown has
    // destroyed the dialog's window.
    CPDialogComboEdit* edit = nullptr;
};

// A value object whose first drop-down cannot open its window.
class FailingOnceData : public CPComboDialogData {
public:
    class FailingDropDown : public CPComboDialog {
    public:
        using CPComboDialog::CPComboDialog;
        // Reports failure without showing anything, which is how the caller learns that there is
        // no window to use.
        bool Open(QWidget*, CPDialogComboEdit*, const QRect&) override { return false; }
    };
    explicit FailingOnceData(QWidget* host) : m_host(host) {}
    // Just the first call hands out the failing kind. The counter goes up on each call, so a test
    // can tell that a second attempt really came here again.
    CPBaseComboDialog* CreateDropDown() override {
        ++made;
        if (made == 1) return new FailingDropDown(m_host);
        return new CPComboDialog(m_host);
    }
    int made = 0;

private:
    QWidget* m_host;
};

}  // namespace

TEST_F(DialogComboTest, TheComboTakesThePlaceholdersPlaceIdAndClass) {
    EXPECT_EQ(dialog.GetDlgItem(IDC_CF_ACCOUNT), combo);
    EXPECT_TRUE(IsWindowClass(combo, "VEMRA_DIALOGCOMBO"));
    EXPECT_EQ(combo->GetCtrlId(), IDC_CF_ACCOUNT);
    // The inner edit has an id of its own, apart from the combo's, so that looking up
    // IDC_CF_ACCOUNT gives the combo and not its edit.
    EXPECT_GE(GetCtrlIdOf(edit), 20001);
    EXPECT_TRUE(edit->hasFocus());
    // The edit lies inside the frame, left of the button.
    EXPECT_LT(edit->geometry().right(), combo->width() - CPDialogCombo::kButtonWidth);
    // A second attach changes nothing.
    EXPECT_FALSE(combo->Attach(&dialog, IDC_CF_NOTE));
    // The refused attach must leave the note field with its own control.
    EXPECT_NE(dialog.GetDlgItem(IDC_CF_NOTE), combo);
    // The button's images are our own bitmap: four images of 12 pixels.
    const auto images = CPImageList::Load("IDB_DIALOGCOMBOLIST", 12, 0xFF00FF);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->GetImageCount(), 4);
    EXPECT_EQ(images->GetImageSize(), QSize(12, 12));
    // The mask colour is transparent, the arrow is not.
    EXPECT_EQ(qAlpha(images->GetImage(0).pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(images->GetImage(0).pixel(5, 5)), 255);
    // The button's image follows the state: 0 when enabled and 1 when disabled. A date combo shows
    // image 2 instead.
    EXPECT_EQ(combo->GetButtonImageIndex(), 0);
    combo->setEnabled(false);
    EXPECT_EQ(combo->GetButtonImageIndex(), 1);
    combo->setEnabled(true);
}

// Follows one choice from the first typed letter to the taken row: each keystroke changes the
// filter, the edit keeps the focus while the list is open, and the click fills in both text and
// key.
TEST_F(DialogComboTest, TypingOpensTheListAndAClickedRowIsTaken) {
    TypeText(edit, QStringLiteral("19"));
    CPComboDialog* dropDown = OpenListDropDown();
    ASSERT_NE(dropDown, nullptr);
    EXPECT_TRUE(dropDown->isVisible());
    EXPECT_TRUE(edit->hasFocus());
    // The last request counts here, since the filter grows with the text.
    EXPECT_EQ(dialog.filters.back(), "19");
    CPComboDialogList* list = dropDown->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3);  // 1910, 1930, 1940
    // Typing reported each change of the text as the combo's.
    EXPECT_EQ(dialog.log, (Log{"changed 300", "changed 300"}));

    // A second drop-down is not made while one is open.
    edit->DropDown();
    EXPECT_EQ(GetCurrentDropDown(), dropDown);
    EXPECT_EQ(VisibleDropDowns(), 1);

    dialog.log.clear();
    // Rows count from 0 in the order they were filled, so row 1 of 1910, 1930 and 1940 is 1930.
    ClickDropDownRow(dropDown, 1);
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
    EXPECT_EQ(combo->GetText(), "1930");
    EXPECT_EQ(combo->GetKey(), "1930");
    // The order is part of the check: the new text is reported with 300, changed before committed,
    // and the same pair with 9 follows when the row is taken.
    EXPECT_EQ(dialog.log, (Log{"changed 300", "committed 300", "changed 9", "committed 9"}));
    SettleEvents();
    EXPECT_EQ(VisibleDropDowns(), 0);
}

TEST_F(DialogComboTest, EmptyingTheTextClearsTheKeyWithoutAVisibleDropDown) {
    combo->SetText("1930");
    combo->SetKey("1930");
    EXPECT_TRUE(dialog.log.empty());  // text and key set by the program are no news
    // With everything selected a single Backspace empties the text, which gives one text change in
    // the log instead of one for each letter.
    edit->selectAll();
    PressKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(combo->GetText(), "");
    EXPECT_EQ(combo->GetKey(), "");
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
    SettleEvents();
    EXPECT_EQ(VisibleDropDowns(), 0);
    // The text is changed but not committed here, while clearing the key gives both entries with
    // 9. Compare a clicked row, which also commits the text.
    EXPECT_EQ(dialog.log, (Log{"changed 300", "changed 9", "committed 9"}));
}

TEST_F(DialogComboTest, EscapeClosesTheDropDownAndOnlyThenCancelsTheDialog) {
    TypeText(edit, QStringLiteral("k"));
    ASSERT_NE(OpenListDropDown(), nullptr);
    EXPECT_EQ(OpenListDropDown()->GetList()->GetCount(), 2);  // the two Kassa rows by their name
    // Plants a key that fits no row, so that Escape has something to clear. The log is emptied
    // after it to leave just what Escape reports.
    combo->SetKey("gammal");
    dialog.log.clear();
    PressKey(edit, Qt::Key_Escape);
    SettleEvents();
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
    EXPECT_EQ(combo->GetKey(), "");  // no row was current
    EXPECT_EQ(combo->GetText(), "k");
    EXPECT_EQ(dialog.log, (Log{"changed 9", "committed 9"}));
    EXPECT_EQ(dialog.cancels, 0);
    // With no drop-down open the same key goes to the dialog's navigation, which ends in OnCancel.
    // The first press must not get that far, so cancels was still 0 above.
    PressKey(edit, Qt::Key_Escape);
    SettleEvents();
    EXPECT_EQ(dialog.cancels, 1);
}

// Walks through a whole visit with the keys alone. The edit receives each key and passes the moves
// on to the list, and the text and key follow the current row at once.
TEST_F(DialogComboTest, TheKeysOfTheEditMoveOpenAndCloseTheList) {
    // Down opens with no row; Down takes the first row, Up stays on it.
    PressKey(edit, Qt::Key_Down);
    CPComboDialog* dropDown = OpenListDropDown();
    ASSERT_NE(dropDown, nullptr);
    // The edit is empty, so the filter is empty too and all six accounts are listed.
    EXPECT_EQ(dropDown->GetList()->GetCount(), 6);
    EXPECT_EQ(dropDown->GetList()->GetCurSel(), -1);
    dialog.log.clear();
    PressKey(edit, Qt::Key_Down);
    EXPECT_EQ(dropDown->GetList()->GetCurSel(), 0);
    EXPECT_EQ(combo->GetText(), "1910");
    EXPECT_EQ(combo->GetKey(), "1910");
    // Moving to a row reports the text with 300 but nothing with 9; that pair comes when the
    // drop-down closes and the row is taken.
    EXPECT_EQ(dialog.log, (Log{"changed 300", "committed 300"}));
    PressKey(edit, Qt::Key_Down);
    PressKey(edit, Qt::Key_Up);
    // Down led to row 1 and the first Up back to row 0, so this second Up tests the upper end.
    PressKey(edit, Qt::Key_Up);
    EXPECT_EQ(dropDown->GetList()->GetCurSel(), 0);
    // Down at the end stays there.
    for (int i = 0; i < 8; ++i) PressKey(edit, Qt::Key_Down);
    // Eight presses from row 0 would reach 8, but the last of six rows is 5. The rows stand in the
    // order of the chart, which puts 1940 there.
    EXPECT_EQ(dropDown->GetList()->GetCurSel(), 5);
    EXPECT_EQ(combo->GetKey(), "1940");

    // Enter takes the row and moves on to the next field.
    dialog.log.clear();
    PressKey(edit, Qt::Key_Return);
    SettleEvents();
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
    EXPECT_EQ(dialog.log.front(), "changed 300");
    EXPECT_NE(std::find(dialog.log.begin(), dialog.log.end(), "committed 9"), dialog.log.end());
    EXPECT_FALSE(edit->hasFocus());
}

TEST_F(DialogComboTest, AltDownTogglesUpOpensAndTabTakesTheRow) {
    PressKey(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(OpenListDropDown(), nullptr);
    PressKey(edit, Qt::Key_Down);
    PressKey(edit, Qt::Key_Down);
    // The first Down took row 0 and the second row 1. Closing with Alt+Down keeps the current row,
    // unlike Escape with no row current, which clears the key.
    PressKey(edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
    EXPECT_EQ(combo->GetText(), "1930");
    SettleEvents();

    // Up without a drop-down opens one (the navigation key is not used).
    edit->setFocus();
    PressKey(edit, Qt::Key_Up);
    ASSERT_NE(OpenListDropDown(), nullptr);
    EXPECT_EQ(OpenListDropDown()->GetList()->GetCount(), 1);  // filtered by "1930"
    // No row is current in the new list and it has a single row, so Up lands on it whichever end
    // the search starts from.
    PressKey(edit, Qt::Key_Up);
    EXPECT_EQ(combo->GetKey(), "1930");
    PressKey(edit, Qt::Key_Tab);
    SettleEvents();
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
    EXPECT_EQ(combo->GetText(), "1930");
    EXPECT_FALSE(edit->hasFocus());

    // A refused change opens nothing.
    edit->setFocus();
    // The dialog now answers 0 to OnCtrlQueryChange. Both ways of opening have to ask it first, or
    // a list would appear for a value that may not be changed.
    dialog.refuseChanges = true;
    PressKey(edit, Qt::Key_Down, Qt::AltModifier);
    PressKey(edit, Qt::Key_Down);
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
}

TEST_F(DialogComboTest, TheButtonOpensAndClosesAndTheDialogsClickClosesToo) {
    // Aims at the middle of the button, which takes up the right end of the combo; the edit lies
    // to its left.
    const QPoint button(combo->width() - CPDialogCombo::kButtonWidth / 2, combo->height() / 2);
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, button);
    ASSERT_NE(OpenListDropDown(), nullptr);
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
    SettleEvents();
    // Open again: a click on the dialog closes it; the wheel goes to its list.
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, button);
    CPComboDialog* dropDown = OpenListDropDown();
    ASSERT_NE(dropDown, nullptr);
    // Three pixels in from the lower left corner there is no control, so the click goes to the
    // dialog itself.
    QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(3, dialog.height() - 3));
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
}

// The combo gets its drop-downs from the data object. The first one refuses to open, and the test
// checks that neither the global current drop-down nor the edit's own state keeps a trace of it.
TEST_F(DialogComboTest, AFailedOpenLeavesNothingBehind) {
    FailingOnceData data(&dialog);
    auto* dataCombo = new CPDialogCombo;
    dataCombo->SetAutoDelete(true);
    ASSERT_TRUE(dataCombo->Attach(&dialog, IDC_CF_NOTE, nullptr, &data));
    CPDialogComboEdit* dataEdit = dataCombo->GetEdit();
    dataEdit->DropDown();
    EXPECT_EQ(data.made, 1);
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
    // A mark left behind by the failed attempt could stop the next one; the second DropDown has to
    // reach CreateDropDown again and raise the counter to 2.
    EXPECT_FALSE(dataEdit->IsDropping());
    dataEdit->DropDown();
    EXPECT_EQ(data.made, 2);
    CPComboDialog* dropDown = OpenListDropDown();
    ASSERT_NE(dropDown, nullptr);
    EXPECT_TRUE(dropDown->isVisible());
    // The drop-down works on the very object given to Attach, not on one the combo made itself.
    EXPECT_EQ(dropDown->GetData(), &data);
    EXPECT_FALSE(dropDown->IsOpening());
    CPDialogComboEdit::CloseCurrentDropDown();
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
}

// The extras are asked for on the combo before it opens, and the drop-down builds itself from
// them. The settings flow both ways: the check box starts from the caller's flag and writes back
// to it.
TEST_F(DialogComboTest, TheListDropDownShowsWhatTheComboAsksFor) {
    bool autoOpen = true;
    combo->SetNewButton(true, "Nytt konto ...", 90);
    combo->SetInfoText("Välj ett konto ur kontoplanen.");
    combo->ReadAutoDropDownSetting(&autoOpen);
    PressKey(edit, Qt::Key_Down);
    CPComboDialog* dropDown = OpenListDropDown();
    ASSERT_NE(dropDown, nullptr);
    auto* newButton = dropDown->GetDlgItem(IDC_COMBODLG_NEW);
    ASSERT_NE(newButton, nullptr);
    EXPECT_TRUE(newButton->isVisible());
    EXPECT_EQ(newButton->width(), 90);
    EXPECT_EQ(FromQString(qobject_cast<QAbstractButton*>(newButton)->text()), "Nytt konto ...");
    EXPECT_TRUE(dropDown->GetDlgItem(IDC_COMBODLG_INFO)->isVisible());
    auto* check = qobject_cast<QCheckBox*>(dropDown->GetDlgItem(IDC_COMBODLG_AUTO));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(FromQString(check->text()), "Fäll ut automatiskt");
    // The header carries the columns' titles.
    ASSERT_NE(dropDown->GetList()->GetHeader(), nullptr);
    // This title comes from the host's GetComboColumns, which answers for the account combo alone.
    EXPECT_EQ(dropDown->GetList()->GetHeader()->GetColumn(1)->GetTitle(), "Benämning");
    // At least as wide as the combo, right under it.
    const QRect comboRect(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    EXPECT_GE(dropDown->width(), comboRect.width());
    // QRect::bottom() is the last row of pixels inside the rect, so one is added to reach the
    // first row under the combo.
    EXPECT_EQ(dropDown->pos(), QPoint(comboRect.left(), comboRect.bottom() + 1));
    // The check box writes the caller's setting.
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(6, check->height() / 2));
    EXPECT_FALSE(autoOpen);
    // The New button closes and asks the host.
    ASSERT_NE(OpenListDropDown(), nullptr);
    QTest::mouseClick(newButton, Qt::LeftButton);
    SettleEvents();
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
    EXPECT_EQ(dialog.newButtonPresses, 1);
    // Without automatic opening typing opens nothing.
    edit->setFocus();
    // A "3" would match account 3010, so the flag turned off above is what keeps the list shut,
    // not a lack of rows.
    TypeText(edit, QStringLiteral("3"));
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
}

TEST_F(DialogComboTest, AWithoutExtrasTheDropDownIsJustTheList) {
    PressKey(edit, Qt::Key_Down);
    CPComboDialog* dropDown = OpenListDropDown();
    ASSERT_NE(dropDown, nullptr);
    EXPECT_FALSE(dropDown->GetDlgItem(IDC_COMBODLG_NEW)->isVisible());
    EXPECT_FALSE(dropDown->GetDlgItem(IDC_COMBODLG_INFO)->isVisible());
    EXPECT_FALSE(dropDown->GetDlgItem(IDC_COMBODLG_AUTO)->isVisible());
    QWidget* list = dropDown->GetList();
    // The list's last pixel row plus 1 gives its end, and 2 more pixels lie beneath it: a list
    // whose bottom is 150 gives a height of 153. Hidden extras must not take up room.
    EXPECT_EQ(dropDown->height(), list->geometry().bottom() + 1 + 2);
}

TEST_F(DialogComboTest, AHeaderSortIsRememberedByTheHost) {
    PressKey(edit, Qt::Key_Down);
    CPComboDialog* dropDown = OpenListDropDown();
    ASSERT_NE(dropDown, nullptr);
    // Sorts by the name column in falling order, which puts "Utgående moms 25 %" first. The host
    // stores the column and direction through OnComboSortChanged.
    dropDown->OnHeaderSort(1, true);
    EXPECT_EQ(dialog.rememberedSort, 1);
    EXPECT_TRUE(dialog.rememberedDescending);
    EXPECT_EQ(dropDown->GetList()->GetEntryText(0), "2610\tUtgående moms 25 %");
    PressKey(edit, Qt::Key_Escape);
    SettleEvents();
    PressKey(edit, Qt::Key_Down);
    // The pointer must be fetched again because Escape closed the earlier drop-down. The new one
    // gets the stored sort from GetComboSortColumn, which answers false as long as rememberedSort
    // is -1.
    dropDown = OpenListDropDown();
    ASSERT_NE(dropDown, nullptr);
    EXPECT_EQ(dropDown->GetList()->GetHeader()->GetColumn(1)->GetSortMark(), kSortDescending);
    EXPECT_EQ(dropDown->GetList()->GetEntryText(0), "2610\tUtgående moms 25 %");
}

TEST_F(DialogComboTest, TheWheelAndScrollRequestsOfTheDialogGoToTheOpenList) {
    PressKey(edit, Qt::Key_Down);
    CPComboDialog* dropDown = OpenListDropDown();
    ASSERT_NE(dropDown, nullptr);
    CPComboDialogList* list = dropDown->GetList();
    // Six accounts may fit without scrolling, so forty more rows are added to give the scroll bar
    // room for both moves below.
    for (int i = 0; i < 40; ++i) list->AddStringKey(CString("9") + CString(std::to_string(i).c_str()) + "\tRad", "x");
    QApplication::processEvents();
    const int before = list->verticalScrollBar()->value();
    dialog.OnScroll(true, QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(list->verticalScrollBar()->value(), before);
    const int afterPage = list->verticalScrollBar()->value();
    // One notch of a mouse wheel is 120, and a negative value turns it towards the user, which
    // moves the list further down.
    EXPECT_TRUE(CPDialogComboEdit::ForwardMouseWheel(-120));
    EXPECT_GT(list->verticalScrollBar()->value(), afterPage);
}

TEST_F(DialogComboTest, TheCombosEditIsWhatAnInputCheckMarks) {
    CErrorWarningHandler handler;
    handler.Attach(&dialog);
    // The error is added by the combo's id, yet the mark has to appear on the inner edit, since
    // that is what the user sees and types in.
    ASSERT_TRUE(handler.AddError(IDC_CF_ACCOUNT, "Välj ett {b:konto}."));
    EXPECT_EQ(edit->GetCtlColorClass(1), 4);
    CPToolTipCtrl* tip = handler.GetToolTip();
    ASSERT_NE(tip, nullptr);
    // The tool tip holds the plain words: the markup around "konto" is gone.
    EXPECT_EQ(tip->GetToolText(edit), CString("Välj ett konto."));
    handler.RemoveChecks(-1, true);
    EXPECT_NE(edit->GetCtlColorClass(1), 4);
}

// ---------------------------------------------------------------------------
// Date combos

class DateComboTest : public ::testing::Test {
protected:
    // Here the dialog makes the combo itself from the binding, so it is looked up by id afterwards
    // instead of being created by the test. The binding points to the fixture's date, which the
    // combo both shows and writes.
    void SetUp() override {
        ShowActive(dialog);
        PDateComboBinding binding;
        binding.value = &date;
        binding.id = IDC_CF_DATE;
        binding.baseDate = CPDate(2014, 12, 31);
        ASSERT_TRUE(dialog.BindDateCombo(binding));
        combo = dynamic_cast<CPDialogCombo*>(dialog.GetDlgItem(IDC_CF_DATE));
        ASSERT_NE(combo, nullptr);
        edit = combo->GetEdit();
        edit->setFocus();
        QApplication::processEvents();
        dialog.log.clear();
    }
    void TearDown() override {
        CPDialogComboEdit::CloseCurrentDropDown();
        SettleEvents();
        dialog.DestroyWindow();
        SettleEvents();
    }

    // Declared before the dialog, so the registration is in place when the date combo is bound and
    // is still there when the dialog object goes.
    CRegisterDialogCombo registration;
    ComboHostDialog dialog;
    CDString date;
    CPDialogCombo* combo = nullptr;
    CPDialogComboEdit* edit = nullptr;
};

TEST_F(DateComboTest, ADateTypedInAnyFormIsWrittenInFullWhenLeft) {
    EXPECT_EQ(combo->GetButtonImageIndex(), 2);
    // Six digits without dashes are read as year, month and day: 14, 03 and 05 give 2014-03-05.
    // The full form appears when Tab leaves the field.
    TypeText(edit, QStringLiteral("140305"));
    EXPECT_EQ(GetCurrentDropDown(), nullptr);  // typing opens no calendar
    PressKey(edit, Qt::Key_Tab);
    SettleEvents();
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(FromQString(edit->text()), "2014-03-05");
    EXPECT_EQ(date.GetText(), "2014-03-05");
    // The model behind the calendar follows the text, although no calendar has been opened.
    EXPECT_EQ(combo->GetDateModel()->GetMarks(), std::vector<CPDate>{CPDate(2014, 3, 5)});
    // A program change of the value shows.
    date = "2015-01-02";
    // The binding works in the other direction too: assigning the value updates the edit with no
    // further call.
    EXPECT_EQ(FromQString(edit->text()), "2015-01-02");
}

TEST_F(DateComboTest, TheCalendarOpensOnTheTypedDateOrTheBaseDate) {
    // Empty: the base date's month, nothing marked.
    PressKey(edit, Qt::Key_Down, Qt::AltModifier);
    CPKalenderDialog* calendar = OpenCalendarDropDown();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    CPDateControlData* model = combo->GetDateModel();
    EXPECT_EQ(model->GetShownYear(), 2014);
    // The base date given in SetUp is 2014-12-31, hence December 2014 for an empty field.
    EXPECT_EQ(model->GetShownMonth(), 12);
    EXPECT_TRUE(model->HasNoMarks());
    // Letters typed into the edit are ignored while it is open.
    TypeText(edit, QStringLiteral("ab"));
    EXPECT_EQ(edit->text(), QString());
    PressKey(edit, Qt::Key_Escape);
    SettleEvents();
    EXPECT_EQ(GetCurrentDropDown(), nullptr);

    // A date: marked, its month shown.
    edit->setText(QStringLiteral("2013-06-17"));
    // The month shown now comes from the text, June 2013, and no longer from the base date.
    PressKey(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(OpenCalendarDropDown(), nullptr);
    EXPECT_EQ(model->GetShownMonth(), 6);
    EXPECT_EQ(model->GetMarks(), std::vector<CPDate>{CPDate(2013, 6, 17)});
    // Taking the day already shown tells the host nothing.
    dialog.log.clear();
    PressKey(edit, Qt::Key_Return);
    SettleEvents();
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
    // Looks for the one entry that would mean a changed text; other entries are allowed, so the
    // log need not be empty.
    EXPECT_EQ(std::find(dialog.log.begin(), dialog.log.end(), "changed 300"), dialog.log.end());

    // No date: nothing marked.
    edit->setFocus();
    edit->setText(QStringLiteral("ingen"));
    PressKey(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(OpenCalendarDropDown(), nullptr);
    // The same model still held 2013-06-17 from the opening before, so opening on a text that is
    // no date has to remove the old mark.
    EXPECT_TRUE(model->HasNoMarks());
}

TEST_F(DateComboTest, ADayChosenWithTheKeysIsWrittenAndReported) {
    edit->setText(QStringLiteral("2014-03-05"));
    PressKey(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(OpenCalendarDropDown(), nullptr);
    dialog.log.clear();
    // Right moves the calendar's focus a day on; Enter takes it.
    PressKey(edit, Qt::Key_Right);
    PressKey(edit, Qt::Key_Return);
    SettleEvents();
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
    EXPECT_EQ(FromQString(edit->text()), "2014-03-06");
    // Compares just the first two entries, since more may follow. A log shorter than two is
    // compared whole, which avoids reading past its end and shows what was there.
    EXPECT_EQ(dialog.log.size() >= 2 ? Log(dialog.log.begin(), dialog.log.begin() + 2) : dialog.log,
              (Log{"changed 300", "committed 300"}));
}

// ---------------------------------------------------------------------------
// A combo on a view asks the view

namespace {

// Plays the host's part from a view instead of a dialog. The list arrives as a plain QWidget here,
// so it has to be cast before rows can be added.
class AccountView : public CAppView {
public:
    void FillComboList(int id, QWidget* list, const CString& filter, bool) override {
        filters.push_back(filter);
        auto* rows = dynamic_cast<CPComboDialogList*>(list);
        if (!rows) return;
        rows->ResetContent();
        for (const char* row : {"1510\tKundfordringar", "1930\tFöretagskonto"}) {
            if (MatchesFilter(row, filter)) rows->AddStringKey(row, GetListColumnText(row, 0));
        }
    }
    // Gives the text shown for a chosen row, apart from its key: the row for 1510 is shown as
    // "Konto 1510" while the key stays "1510".
    CString GetComboDisplayText(int id, const CString& row) override { return "Konto " + GetListColumnText(row, 0); }
    // No column is named as the value, and the combo's text then comes from GetComboDisplayText.
    int GetComboValueColumn(int id) override { return -1; }
    std::vector<CString> filters;
};

}  // namespace

TEST(DialogComboOnView, TheViewFillsTheListAndNamesTheChosenRow) {
    AccountView view;
    view.resize(400, 200);
    auto* placeholder = new QLineEdit(view.GetContent());
    placeholder->setGeometry(10, 10, 200, 22);
    // The view must know the placeholder by its id, because Attach finds the control to replace
    // that way and takes over its place and size.
    view.AddCtrl(4711, placeholder);
    view.show();
    auto* combo = new CPDialogCombo;
    ASSERT_TRUE(combo->Attach(&view, 4711));
    EXPECT_EQ(view.GetDlgItem(4711), combo);
    EXPECT_EQ(combo->geometry(), QRect(10, 10, 200, 22));
    combo->GetEdit()->setFocus();
    PressKey(combo->GetEdit(), Qt::Key_Down);
    CPComboDialog* dropDown = OpenListDropDown();
    ASSERT_NE(dropDown, nullptr);
    ASSERT_EQ(dropDown->GetList()->GetCount(), 2);
    // The click has to go through the view twice over: its rows filled the list, and its display
    // text ends up in the edit.
    ClickDropDownRow(dropDown, 0);
    EXPECT_EQ(combo->GetText(), "Konto 1510");
    EXPECT_EQ(combo->GetKey(), "1510");
    SettleEvents();
    EXPECT_EQ(GetCurrentDropDown(), nullptr);
}
