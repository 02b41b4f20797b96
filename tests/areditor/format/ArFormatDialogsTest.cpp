// The formatting dialogs offscreen, by real keys and clicks: what they show
// (plain own values, inherited ones with their source, the extra entries),
// choosing entries, typing a size, OK writing the settings or the report,
// a refused size keeping the dialog open with the message and the focus on
// the size, Cancel changing nothing; screenshots dialog_812.png,
// dialog_810.png, dialog_820_cell.png, dialog_820_heading.png and
// dialog_813.png in the tests' build folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QtTest/QTest>

#include "GuiTestApp.h"
#include "areditor/format/ArFormatDialogs.h"
#include "areditor/format/ArFormatTestSupport.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/text/QtText.h"

namespace {

using arformattest::Report;
using arformattest::Settings;

// Works the real dialogs through Qt events. A test hands RunOnModal an action and then calls
// DoModal; the action runs while the dialog is open, reads the controls, types and clicks, and
// ends with OK or Cancel. The settings or the report are checked after DoModal has returned,
// because that is when a written or an untouched value can be told for certain. Message boxes go
// to the messages member, so a refusal is counted there and its text compared while the dialog
// stays open.
class ArFormatDialogsTest : public GuiTest {
protected:
    // Null both when the dialog has no such control and when the control is not a combo box.
    static QComboBox* Combo(CPDialog& dialog, int id) { return qobject_cast<QComboBox*>(dialog.GetDlgItem(id)); }
    static CString ComboShown(CPDialog& dialog, int id) {
        QComboBox* combo = Combo(dialog, id);
        return combo ? FromQString(combo->currentText()) : CString("<none>");
    }
    static CString LastEntry(CPDialog& dialog, int id) {
        QComboBox* combo = Combo(dialog, id);
        // Empty when the combo is missing or has no entries, so itemText is not asked for place
        // -1.
        return combo && combo->count() > 0 ? FromQString(combo->itemText(combo->count() - 1)) : CString();
    }
    static bool Checked(CPDialog& dialog, int id) {
        auto* box = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        // False for an unticked box and for a missing control alike.
        return box && box->isChecked();
    }
    // Picks the entry as the user does: the list opened by a click would
    // need the popup; the keyboard reaches every entry the same way.
    static void Choose(CPDialog& dialog, int id, const char* text) {
        QComboBox* combo = Combo(dialog, id);
        ASSERT_NE(combo, nullptr) << id;
        // The text must match a whole entry, letter case included; findText gives -1 for an
        // unknown one, which the next assertion reports.
        const int index = combo->findText(ToQString(text));
        ASSERT_GE(index, 0) << id << " " << text;
        combo->setFocus();
        QApplication::processEvents();
        // One key for each step, with the direction chosen anew every time. The limit ends the
        // loop if the keys stop moving the selection, and the check after it then reports the
        // entry.
        for (int step = 0; step < 200 && combo->currentIndex() != index; ++step) {
            QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
            QApplication::processEvents();
        }
        EXPECT_EQ(combo->currentIndex(), index) << id << " " << text;
    }
    // Selects the field's text and types over it.
    static void Type(CPDialog& dialog, int id, const char* text) {
        QWidget* target = dialog.GetDlgItem(id);
        ASSERT_NE(target, nullptr) << id;
        // An editable combo takes typed text in its line edit. A combo that is only a list has
        // none; lineEdit() then gives null, and the assertion below stops the test.
        if (QComboBox* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
        ASSERT_NE(target, nullptr) << id;
        target->setFocus();
        // From the end, Shift+Home selects the whole text wherever the cursor stood. Delete then
        // empties the field, so the new text is not joined to the old.
        QTest::keyClick(target, Qt::Key_End);
        QTest::keyClick(target, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(target, Qt::Key_Delete);
        QTest::keyClicks(target, ToQString(text));
        QApplication::processEvents();
    }
    static void Click(CPDialog& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
    }
    static bool HasFocus(CPDialog& dialog, int id) {
        QWidget* ctrl = dialog.GetDlgItem(id);
        QWidget* focus = QApplication::focusWidget();
        // An editable combo gives the focus to its line edit, a child of the control, so the focus
        // of a descendant counts as the control's own.
        return ctrl && focus && (focus == ctrl || ctrl->isAncestorOf(focus));
    }
    static void SaveScreenshot(QWidget& window, const char* fileName) {
        // Pending events are handled first, so that the picture shows the result of the last key
        // or click.
        QApplication::processEvents();
        const QImage image = window.grab().toImage();
        ASSERT_FALSE(image.isNull());
        const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromUtf8(fileName);
        ASSERT_TRUE(image.save(path, "PNG")) << fileName;
    }
    // The boxes of the size message so far.
    int SizeMessages() const {
        int count = 0;
        // Only the text for a missing size counts here; the one for a size above the largest does
        // not.
        for (const auto& box : messages.boxes) count += box.text == "Storlek på font saknas." ? 1 : 0;
        return count;
    }

    // GoogleTest makes a new fixture object for each test, so boxes and beeps start from zero
    // every time.
    CScriptedMessageOutput messages;
};

TEST_F(ArFormatDialogsTest, TheSettingsDialogShowsTheSettingsAndOkTakesWhatWasTyped) {
    CArFormatSettings settings;
    settings.m_strFontRubrik = settings.m_strFontBody = settings.m_strFontTabell = "Arial";
    int result = 0;
    RunOnModal<CEgenskaperGlobalDlg>([&](CEgenskaperGlobalDlg& dialog) {
        EXPECT_EQ(GetWindowText(&dialog), "Generella inställningar årsredovisning");
        EXPECT_EQ(dialog.GetItemText(IDC_AREG_SIZE_RUBRIK1), "13");
        EXPECT_EQ(dialog.GetItemText(IDC_AREG_SIZE_TABELL), "10");
        EXPECT_TRUE(Checked(dialog, IDC_AREG_BOLD_RUBRIK1));
        EXPECT_FALSE(Checked(dialog, IDC_AREG_ITALIC_RUBRIK2));
        EXPECT_TRUE(Checked(dialog, IDC_AREG_ITALIC_RUBRIK3));
        EXPECT_TRUE(Checked(dialog, IDC_AREG_ITALIC_RUBRIKRAD));
        EXPECT_TRUE(Checked(dialog, IDC_AREG_BOLD_SUM));
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_FONT_BODY), "Arial");
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_SPACING_TABELL), "100");
        EXPECT_EQ(Combo(dialog, IDC_AREG_SPACING_TABELL)->count(), 7);  // no extra entry
        EXPECT_FALSE(dialog.GetDlgItem(IDC_AREG_SPACING_BODY)->isVisible());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_AREG_UNUSED1)->isVisible());

        Type(dialog, IDC_AREG_SIZE_BODY, "14");
        // A click turns a box over. Bold for the body starts off and becomes 1; italic for the
        // third heading starts on and becomes 0.
        Click(dialog, IDC_AREG_BOLD_BODY);
        Click(dialog, IDC_AREG_ITALIC_RUBRIK3);
        Choose(dialog, IDC_AREG_SPACING_TABELL, "110");
        // A font need not be in the list: the typed name is stored as it stands.
        Type(dialog, IDC_AREG_FONT_TABELL, "Courier");
        SaveScreenshot(dialog, "dialog_812.png");
        Click(dialog, IDC_AREG_OK);
        // OK has hidden the dialog before the click returns, while DoModal is still running.
        EXPECT_FALSE(dialog.isVisible());
    });
    {
        // OK writes to this very settings object, so it has to outlive the dialog.
        CEgenskaperGlobalDlg dialog(settings);
        result = dialog.DoModal();
    }
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(settings.m_nSizeBody, 14);
    EXPECT_EQ(settings.m_nBoldBody, 1);
    EXPECT_EQ(settings.m_nItalicRubrik3, 0);
    EXPECT_EQ(settings.m_nRadAvstandTabell, 110);
    EXPECT_EQ(settings.m_strFontTabell, "Courier");
    // What was not touched comes back as it was.
    EXPECT_EQ(settings.m_nSizeRubrik1, 13);
    // The control for the body's line spacing is hidden, and its value still has to come through
    // OK unchanged.
    EXPECT_EQ(settings.m_nRadAvstandBody, 100);
    EXPECT_EQ(settings.m_strFontRubrik, "Arial");
    EXPECT_EQ(settings.m_nItalicRubrikRadTabell, 1);
}

TEST_F(ArFormatDialogsTest, TheSettingsDialogRefusesSizesAndSpacingBelowOneAndCancelKeepsTheSettings) {
    // Settings as a damaged file gives them: sizes 0 and -5, a font name
    // of 300 characters.
    CArFormatSettings settings;
    settings.m_nSizeRubrik2 = 0;
    settings.m_nSizeTabell = -5;
    settings.m_strFontBody = CString('F', 300);
    const CArFormatSettings before = settings;
    RunOnModal<CEgenskaperGlobalDlg>([&](CEgenskaperGlobalDlg& dialog) {
        EXPECT_EQ(dialog.GetItemText(IDC_AREG_SIZE_TABELL), "-5");
        Click(dialog, IDC_AREG_OK);
        EXPECT_TRUE(dialog.isVisible());
        // Checking stops at the first refused size, so one OK gives one message. The second
        // heading's 0 is reported first; the table's -5 has to wait until that field is valid.
        EXPECT_EQ(SizeMessages(), 1);
        EXPECT_TRUE(HasFocus(dialog, IDC_AREG_SIZE_RUBRIK2));
        Type(dialog, IDC_AREG_SIZE_RUBRIK2, "1");  // the first size accepted
        Click(dialog, IDC_AREG_OK);
        EXPECT_EQ(SizeMessages(), 2);
        EXPECT_TRUE(HasFocus(dialog, IDC_AREG_SIZE_TABELL));
        Type(dialog, IDC_AREG_SIZE_TABELL, "11");
        // The line spacing is checked after the sizes: its message appears once both are in order.
        Type(dialog, IDC_AREG_SPACING_TABELL, "0");
        Click(dialog, IDC_AREG_OK);
        EXPECT_TRUE(dialog.isVisible());
        // An assertion, because back() on an empty list is undefined. Two boxes for sizes and one
        // for the spacing make three.
        ASSERT_EQ(messages.boxes.size(), 3u);
        EXPECT_EQ(messages.boxes.back().text, "Radavståndet måste vara minst 1 %.");
        EXPECT_TRUE(HasFocus(dialog, IDC_AREG_SPACING_TABELL));
        Click(dialog, IDCANCEL);
    });
    {
        CEgenskaperGlobalDlg dialog(settings);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    // The 1 and the 11 typed above were valid, but the dialog was cancelled, so the 0 and -5 it
    // was opened with remain.
    EXPECT_EQ(settings.m_nSizeRubrik2, 0);
    EXPECT_EQ(settings.m_nSizeTabell, -5);
    EXPECT_EQ(settings.m_nRadAvstandTabell, before.m_nRadAvstandTabell);
    // Each of the three refused attempts gives at least one beep.
    EXPECT_GE(messages.beeps, 3);

    // Once the sizes are valid the long font name goes back as it was.
    settings.m_nSizeRubrik2 = 12;
    settings.m_nSizeTabell = 10;
    RunOnModal<CEgenskaperGlobalDlg>([&](CEgenskaperGlobalDlg& dialog) { Click(dialog, IDC_AREG_OK); });
    {
        CEgenskaperGlobalDlg dialog(settings);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    // All 300 characters come back: an untouched field must not shorten the name.
    EXPECT_EQ(settings.m_strFontBody, before.m_strFontBody);
}

// A size above the largest a page can be printed with is refused with its
// own text and the focus on it; the largest is taken.
TEST_F(ArFormatDialogsTest, TheSettingsDialogRefusesASizeAboveTheLargest) {
    CArFormatSettings settings;
    RunOnModal<CEgenskaperGlobalDlg>([&](CEgenskaperGlobalDlg& dialog) {
        // One above the largest size, so the limit itself is tested and not just some huge number.
        Type(dialog, IDC_AREG_SIZE_BODY, "289");
        Click(dialog, IDC_AREG_OK);
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes.back().text, "Storlek på font får vara högst 288.");
        EXPECT_TRUE(HasFocus(dialog, IDC_AREG_SIZE_BODY));
        for (const char* size : {"1638", "268435456"}) {
            Type(dialog, IDC_AREG_SIZE_BODY, size);
            Click(dialog, IDC_AREG_OK);
            EXPECT_TRUE(HasFocus(dialog, IDC_AREG_SIZE_BODY));
        }
        // One box for 289 and one for each of the two sizes in the loop.
        EXPECT_EQ(messages.boxes.size(), 3u);
        Type(dialog, IDC_AREG_SIZE_BODY, "288");
        Click(dialog, IDC_AREG_OK);
    });
    {
        CEgenskaperGlobalDlg dialog(settings);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    // Still three: 288 was taken without a message.
    EXPECT_EQ(messages.boxes.size(), 3u);
    EXPECT_EQ(settings.m_nSizeBody, 288);
}

TEST_F(ArFormatDialogsTest, TheRowDialogShowsOwnValuesPlainlyAndOkWritesTheChoices) {
    Report report;
    const ArFormatRecords records = PrepareRowFormat(Settings(), report.table.get(), 2);
    RunOnModal<CEgenskaperRadDlg>([&](CEgenskaperRadDlg& dialog) {
        EXPECT_EQ(GetWindowText(&dialog), "Egenskaper rad");
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_FONT), "Tabellfont");
        // The row's own font is not in the list: added after the extra entry.
        EXPECT_GE(Combo(dialog, IDC_AREG_FONT)->findText(ToQString("Standard (Tabellfont)")), 0);
        EXPECT_EQ(LastEntry(dialog, IDC_AREG_FONT), "Tabellfont");
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_SIZE), "14");
        // The row's own 14 is shown plainly, while the last entry offers the value it would have
        // without it.
        EXPECT_EQ(LastEntry(dialog, IDC_AREG_SIZE), "Standard (8)");
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_BOLD), "Standard (Nej)");
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_ALIGNMENT), "Höger");
        EXPECT_EQ(LastEntry(dialog, IDC_AREG_ALIGNMENT), "Enligt kolumntyp");
        // The row does not decide its line spacing, so the combo shows the settings' value with
        // its source.
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_SPACING), "Standard (120)");
        EXPECT_FALSE(Checked(dialog, IDC_AREG_NEWSUM));
        EXPECT_TRUE(Checked(dialog, IDC_AREG_NOTINSUM));
        EXPECT_FALSE(Checked(dialog, IDC_AREG_PRINTALWAYS));

        // "abc" as the size: refused, the dialog stays with the focus on it.
        Type(dialog, IDC_AREG_SIZE, "abc");
        Click(dialog, IDC_AREG_OK);
        EXPECT_TRUE(dialog.isVisible());
        // Exactly one box and one beep for one refused OK; nothing has reached the row yet.
        EXPECT_EQ(SizeMessages(), 1);
        EXPECT_EQ(messages.beeps, 1);
        EXPECT_TRUE(HasFocus(dialog, IDC_AREG_SIZE));

        Type(dialog, IDC_AREG_SIZE, "16");
        Choose(dialog, IDC_AREG_BOLD, "Ja");
        // This entry is stored as an empty alignment, the same as an inherited one, and replaces
        // the row's "Höger".
        Choose(dialog, IDC_AREG_ALIGNMENT, "Enligt kolumntyp");
        Choose(dialog, IDC_AREG_SPACING, "95");
        Click(dialog, IDC_AREG_NEWSUM);
        Click(dialog, IDC_AREG_NOTINSUM);
        Click(dialog, IDC_AREG_PRINTALWAYS);
        SaveScreenshot(dialog, "dialog_810.png");
        Click(dialog, IDC_AREG_OK);
    });
    // Created after the action has been registered, since the action can only run once DoModal
    // opens the dialog.
    CEgenskaperRadDlg dialog(records);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const CRepTabellRad& row = *report.table->GetRow(2);
    EXPECT_EQ(row.m_strFont, "Tabellfont");
    EXPECT_EQ(row.m_nSize, 16);
    EXPECT_EQ(row.m_nBold, 1);
    // The combo for italic was not touched. It showed an entry with a source, and OK stores that
    // as the marker -1.
    EXPECT_EQ(row.m_nItalic, -1);
    EXPECT_EQ(row.m_strPlacement, "");
    EXPECT_EQ(row.m_nLineSpacing, 95);
    EXPECT_EQ(row.m_nNewSum, 1);
    // The row started with this box ticked. Unticking it gives -1, not 0.
    EXPECT_EQ(row.m_nNotInSum, -1);
    EXPECT_EQ(row.m_nSubHeading, 1);
}

TEST_F(ArFormatDialogsTest, WhileMessagesAreCollectedTheSizeWarningIsCollected) {
    Report report;
    const ArFormatRecords records = PrepareRowFormat(Settings(), report.table.get(), 0);
    CString collected;
    RunOnModal<CEgenskaperRadDlg>([&](CEgenskaperRadDlg& dialog) {
        // Collecting starts and ends inside the action, while the dialog is open, so it covers
        // just the warning from this one OK.
        StartCollectMessages();
        Type(dialog, IDC_AREG_SIZE, "0");
        Click(dialog, IDC_AREG_OK);
        collected = EndCollectMessages();
        EXPECT_TRUE(dialog.isVisible());
        Click(dialog, IDCANCEL);
    });
    CEgenskaperRadDlg dialog(records);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The message goes into the collected text in place of a box, while the beep still sounds.
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_NE(collected.Find("Storlek på font saknas."), -1) << collected.str();
    EXPECT_EQ(messages.beeps, 1);
}

TEST_F(ArFormatDialogsTest, CancelInTheRowDialogChangesNothing) {
    Report report;
    const ArFormatRecords records = PrepareRowFormat(Settings(), report.table.get(), 0);
    RunOnModal<CEgenskaperRadDlg>([&](CEgenskaperRadDlg& dialog) {
        Type(dialog, IDC_AREG_SIZE, "20");
        Click(dialog, IDC_AREG_NEWSUM);
        Click(dialog, IDCANCEL);
    });
    CEgenskaperRadDlg dialog(records);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Row 0 decides nothing itself and holds -1 in both fields; neither the 20 nor the tick got
    // through.
    EXPECT_EQ(report.table->GetRow(0)->m_nSize, -1);
    EXPECT_EQ(report.table->GetRow(0)->m_nNewSum, -1);
    EXPECT_FALSE(report.table->IsChanged());
}

TEST_F(ArFormatDialogsTest, TheCellDialogOnADataCellStoresTheExtraEntryAsInherit) {
    Report report;
    const ArFormatRecords records = PrepareCellFormat(Settings(), report.table.get(), 2, 1);
    RunOnModal<CEgenskaperCellDlg>([&](CEgenskaperCellDlg& dialog) {
        EXPECT_EQ(GetWindowText(&dialog), "Egenskaper cell");
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_SIZE), "16");
        // The last entry names the row as the source, as 14 is the size row 2 sets for its cells.
        EXPECT_EQ(LastEntry(dialog, IDC_AREG_SIZE), "Rad (14)");
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_FONT), "Rad (Tabellfont)");
        EXPECT_TRUE(dialog.GetDlgItem(IDC_AREG_CELLTYPE)->isVisible());
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_CELLTYPE), "Tal ingen decimal");
        EXPECT_TRUE(Checked(dialog, IDC_AREG_RECONCILE));
        EXPECT_TRUE(dialog.GetDlgItem(IDC_AREG_RECONCILE)->isEnabled());
        // Chosen in place of the cell's own 16; OK stores the marker and not the number 14.
        Choose(dialog, IDC_AREG_SIZE, "Rad (14)");
        Choose(dialog, IDC_AREG_CELLTYPE, "Belopp ingen decimal");
        Click(dialog, IDC_AREG_RECONCILE_GROUP);
        Click(dialog, IDC_AREG_UNDERLINE);
        SaveScreenshot(dialog, "dialog_820_cell.png");
        Click(dialog, IDC_AREG_OK);
    });
    CEgenskaperCellDlg dialog(CEgenskaperCellDlg::Use::Cell, records);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const CRepTabellCell& cell = *report.table->GetRow(2)->GetCell(1);
    EXPECT_EQ(cell.m_nSize, -1);  // follows its row again
    EXPECT_EQ(cell.m_nValueType, kRepTypBelopp);
    // This box was ticked from the start and not clicked, so it stays 1 beside the group mark that
    // was added.
    EXPECT_EQ(cell.m_nReconcile, 1);
    EXPECT_EQ(cell.m_nReconcileGroup, 1);
    EXPECT_EQ(cell.m_nReconcilePrevious, 0);
    EXPECT_EQ(cell.m_nUnderline, 1);
    // The font was shown as "Rad (Tabellfont)" and left alone, so it is stored as empty and not as
    // "Tabellfont".
    EXPECT_EQ(cell.m_strFont, "");
}

TEST_F(ArFormatDialogsTest, TheCellDialogOnAColumnHeadingHidesTheTypeAndDisablesTheFlags) {
    Report report;
    // Set beforehand to show what OK makes of it: the box is disabled and unticked for a heading,
    // so the 1 becomes -1.
    report.table->GetColumn(1)->m_nEditorAttribute = 1;
    const ArFormatRecords records = PrepareCellFormat(Settings(), report.table.get(), -1, 1);
    RunOnModal<CEgenskaperCellDlg>([&](CEgenskaperCellDlg& dialog) {
        EXPECT_FALSE(dialog.GetDlgItem(IDC_AREG_CELLTYPE)->isVisible());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_AREG_CELLTYPE_AREA)->isVisible());
        for (int id : {IDC_AREG_RECONCILE, IDC_AREG_RECONCILE_PREV, IDC_AREG_RECONCILE_GROUP,
                       IDC_AREG_RECONCILE_GROUP_PREV, IDC_AREG_ROUNDING}) {
            EXPECT_FALSE(dialog.GetDlgItem(id)->isEnabled()) << id;
            EXPECT_FALSE(Checked(dialog, id)) << id;
        }
        // The bold comes from the settings' group for heading rows; the column decides nothing
        // about it.
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_BOLD), "Standard (Ja)");
        Type(dialog, IDC_AREG_SIZE, "9");
        Click(dialog, IDC_AREG_OK);
    });
    // Use::Cell serves a column heading as well as a data cell; the row -1 in the records tells
    // them apart.
    CEgenskaperCellDlg dialog(CEgenskaperCellDlg::Use::Cell, records);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(report.table->GetColumn(1)->m_nSize, 9);
    EXPECT_EQ(report.table->GetColumn(1)->m_nEditorAttribute, -1);
}

TEST_F(ArFormatDialogsTest, TheHeadingDialogKeepsItsAlignmentAndTheTextDialogClearsIt) {
    Report report;
    // Gives the heading an alignment of its own, so that keeping it differs from leaving it empty.
    report.rub.m_strPlacement = "Centrerad";
    RunOnModal<CEgenskaperCellDlg>([&](CEgenskaperCellDlg& dialog) {
        EXPECT_EQ(GetWindowText(&dialog), "Egenskaper rubrik");
        EXPECT_EQ(dialog.GetHelpId(), 822);
        // For a heading the type control is still there, but hidden and disabled.
        EXPECT_FALSE(dialog.GetDlgItem(IDC_AREG_CELLTYPE)->isEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_AREG_CELLTYPE)->isVisible());
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_FONT), "Rubrikegen");
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_SIZE), "Standard (22)");
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_ALIGNMENT), "Centrerad");
        Choose(dialog, IDC_AREG_ITALIC, "Nej");
        SaveScreenshot(dialog, "dialog_820_heading.png");
        Click(dialog, IDC_AREG_OK);
    });
    {
        CEgenskaperCellDlg dialog(CEgenskaperCellDlg::Use::Rub, PrepareRubFormat(Settings(), &report.rub));
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_EQ(report.rub.m_strFont, "Rubrikegen");
    // "Standard (22)" was shown and not touched, so the heading goes on following the settings.
    EXPECT_EQ(report.rub.m_nSize, -1);
    EXPECT_EQ(report.rub.m_nItalic, 0);
    EXPECT_EQ(report.rub.m_strPlacement, "Centrerad");

    RunOnModal<CEgenskaperCellDlg>([&](CEgenskaperCellDlg& dialog) {
        EXPECT_EQ(GetWindowText(&dialog), "Egenskaper text");
        // The text dialog has no alignment control at all, so null is expected here instead of a
        // hidden control.
        EXPECT_EQ(dialog.GetDlgItem(IDC_AREG_ALIGNMENT), nullptr);
        EXPECT_EQ(ComboShown(dialog, IDC_AREG_FONT), "Standard (Brödfont)");
        Choose(dialog, IDC_AREG_BOLD, "Nej");
        Click(dialog, IDC_AREG_UNDERLINE);
        SaveScreenshot(dialog, "dialog_813.png");
        Click(dialog, IDC_AREG_OK);
    });
    {
        CEgenskaperCellDlg dialog(CEgenskaperCellDlg::Use::Text, PrepareTextFormat(Settings(), &report.text));
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_EQ(report.text.m_nBold, 0);
    EXPECT_EQ(report.text.m_nUnderline, 1);
    // The bold and underline chosen here are stored, while the untouched font stays inherited.
    EXPECT_EQ(report.text.m_strFont, "");
    EXPECT_EQ(report.text.m_strPlacement, "");  // was "Centrerad"
}

}  // namespace
