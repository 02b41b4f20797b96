// Pictures of the open drop-downs for a person to look at: the list
// drop-down with everything it can show, and the calendar under a date
// combo. Saved into the build folder.
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "ComboFixture.h"
#include "foundation/values/DString.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/text/QtText.h"

TEST(ComboScreenshot, AnOpenListDropDownWithHeaderHotRowNewButtonInfoAndCheckBox) {
    ComboHostDialog dialog;
    ShowActive(dialog);
    auto* combo = new CPDialogCombo;
    combo->SetAutoDelete(true);
    ASSERT_TRUE(combo->Attach(&dialog, IDC_CF_ACCOUNT));
    bool autoOpen = true;
    combo->SetNewButton(true);
    combo->SetInfoText("Välj ett konto ur {b:kontoplanen}.");
    combo->ReadAutoDropDownSetting(&autoOpen);
    combo->GetEdit()->setFocus();
    TypeText(combo->GetEdit(), QStringLiteral("1"));
    CPComboDialog* dropDown = OpenListDropDown();
    ASSERT_NE(dropDown, nullptr);
    CPComboDialogList* list = dropDown->GetList();
    ASSERT_EQ(list->GetCount(), 3);
    PressKey(combo->GetEdit(), Qt::Key_Down);  // the first row current
    // The mouse over the third row makes it the hot row.
    QRect row;
    list->GetItemRect(2, row);
    QMouseEvent move(QEvent::MouseMove, row.center(), list->viewport()->mapToGlobal(row.center()), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    EXPECT_EQ(list->GetHotItem(), 2);
    QApplication::processEvents();

    const QImage picture = GrabWithDropDown(dialog, dropDown);
    const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/combo_list_dropdown.png");
    ASSERT_TRUE(picture.save(path, "PNG"));
    // The drop-down lies under the combo in the picture, inside it.
    EXPECT_GT(picture.height(), dialog.height());

    CPDialogComboEdit::CloseCurrentDropDown();
    SettleEvents();
    dialog.DestroyWindow();
    SettleEvents();
}

TEST(ComboScreenshot, AnOpenCalendarUnderADateCombo) {
    CRegisterDialogCombo registration;
    ComboHostDialog dialog;
    ShowActive(dialog);
    CDString date("2014-03-05");
    PDateComboBinding binding;
    binding.value = &date;
    binding.id = IDC_CF_DATE;
    ASSERT_TRUE(dialog.BindDateCombo(binding));
    auto* combo = dynamic_cast<CPDialogCombo*>(dialog.GetDlgItem(IDC_CF_DATE));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(FromQString(combo->GetEdit()->text()), "2014-03-05");
    combo->GetEdit()->setFocus();
    PressKey(combo->GetEdit(), Qt::Key_Down, Qt::AltModifier);
    CPKalenderDialog* calendar = OpenCalendarDropDown();
    ASSERT_NE(calendar, nullptr);
    QApplication::processEvents();
    const QRect comboRect(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    EXPECT_EQ(calendar->pos(), QPoint(comboRect.left(), comboRect.bottom() + 1));

    const QImage picture = GrabWithDropDown(dialog, calendar);
    ASSERT_TRUE(picture.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/combo_calendar_dropdown.png"), "PNG"));

    CPDialogComboEdit::CloseCurrentDropDown();
    SettleEvents();
    dialog.DestroyWindow();
    SettleEvents();
}
