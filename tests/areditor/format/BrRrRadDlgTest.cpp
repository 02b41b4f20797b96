// The print properties of a template row (815): the printout's defaults
// the record starts from, what OK writes into the row (a "Standard" entry
// back to the default), the caption by kind of statement, and the road
// from the template row dialog's "&Utskriftsegenskaper ..." by clicks;
// screenshot dialog_815.png in the tests' build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QtTest/QTest>

#include "GuiTestApp.h"
#include "areditor/format/BrRrRadDlg.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "model/data/SamtrakData.h"
#include "model/services/ArFormatSettings.h"
#include "setup/BrRrMall.h"
#include "setup/SetupTestSupport.h"
#include "setup/editor/BrRrSkapaRad.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/text/QtText.h"

namespace {

using setuptest::AddEnd;
using setuptest::AddRow;

// Fixes the body size at 10 and the first heading size at 14 and builds a small balance-sheet
// tree, so that the expected defaults can be worked out by hand. The tests then follow a row's
// format both ways: PrepareBrRrRadEgenskap reads row and settings into a record, and
// ApplyBrRrRowFormat parses the chosen texts back into the row. The last test runs the same round
// trip through the two dialogs with real key presses and clicks. The format settings and the
// dialog runner are global, so SetUp saves them and TearDown puts them back.
class BrRrRadDlgTest : public setuptest::SetupTest {
protected:
    // Qt needs its application object before any widget exists, so this comes ahead of SetUp and
    // the dialogs.
    BrRrRadDlgTest() { EnsureGuiApp(); }
    void SetUp() override {
        SetupTest::SetUp();
        // The copy must be taken before the next three lines overwrite the global settings.
        settings = GetArFormatSettings();
        GetArFormatSettings().m_strFontBody = "Arial";
        GetArFormatSettings().m_nSizeBody = 10;
        GetArFormatSettings().m_nSizeRubrik1 = 14;
        CBrRrTreeNodePtrList& br = BrModer();
        top = AddRow(br, kBrRrTopRubrik, 0, "TILLGÅNGAR", 3);
        heading = AddRow(br, kBrRrRubrik, 1, "Omsättningstillgångar", 4);
        sum = AddRow(br, kBrRrSumma, 1, "SUMMA TILLGÅNGAR", 6);
        AddEnd(br);
        previous = BrRrRowPropertiesDialog();
    }
    void TearDown() override {
        BrRrRowPropertiesDialog() = previous;
        GetArFormatSettings() = settings;
        SetupTest::TearDown();
    }
    // Gives null when the id names something other than a combo box; callers pass combo ids only.
    static QComboBox* Combo(CPDialog& dialog, int id) { return qobject_cast<QComboBox*>(dialog.GetDlgItem(id)); }
    static CString Shown(CPDialog& dialog, int id) { return FromQString(Combo(dialog, id)->currentText()); }
    // Moves with the arrow keys instead of setting the index, so the dialog sees the choice as it
    // would a user's.
    static void Choose(CPDialog& dialog, int id, const char* text) {
        QComboBox* combo = Combo(dialog, id);
        const int index = combo->findText(ToQString(text));
        // findText gives -1 for a missing entry. The assertion leaves only this helper; the
        // calling test goes on.
        ASSERT_GE(index, 0) << text;
        combo->setFocus();
        // The limit of 40 steps ends the loop if the combo box ignores the keys.
        for (int step = 0; step < 40 && combo->currentIndex() != index; ++step)
            QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
    }
    static void Click(CPDialog& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
    }

    CArFormatSettings settings;
    BrRrRowPropertiesRunner previous;
    CBrRrMallNodeInfo* top = nullptr;
    CBrRrMallNodeInfo* heading = nullptr;
    CBrRrMallNodeInfo* sum = nullptr;
};

TEST_F(BrRrRadDlgTest, TheRecordTakesThePrintoutsDefaultsAndTheRowsOwnValues) {
    CBrRrRadEgenskap properties;
    // A balance-sheet top heading prints at level 1: the mean size, bold.
    ASSERT_TRUE(PrepareBrRrRadEgenskap(BrModer(), *top, true, properties));
    EXPECT_EQ(properties.font, "Arial");
    // The mean of body 10 and heading 14: (10 + 14) / 2 = 12.
    EXPECT_EQ(properties.defaultSize, 12);
    EXPECT_EQ(properties.defaultBold, 1);
    EXPECT_EQ(properties.defaultHeight, 100);
    EXPECT_TRUE(properties.sizeIsDefault);
    EXPECT_EQ(properties.size, 12);
    // A row of its own keeps its values, the defaults still the printout's.
    sum->m_nFontStorlek = 16;
    sum->m_nKursiv = 1;
    sum->m_nFetSumma = 1;
    // The same record is filled again, so values left from the top heading would show here, such
    // as size 12 or sizeIsDefault still true.
    ASSERT_TRUE(PrepareBrRrRadEgenskap(BrModer(), *sum, true, properties));
    EXPECT_EQ(properties.defaultSize, 10);
    EXPECT_EQ(properties.size, 16);
    EXPECT_FALSE(properties.sizeIsDefault);
    EXPECT_EQ(properties.italic, 1);
    EXPECT_FALSE(properties.italicIsDefault);
    // Each value has its own default flag: bold was never set on this row and stays default beside
    // the row's own size and italic.
    EXPECT_TRUE(properties.boldIsDefault);
    EXPECT_EQ(properties.boldSum, 1);
    // A row from another tree is none of this one's.
    CBrRrMallNodeInfo stranger;
    EXPECT_FALSE(PrepareBrRrRadEgenskap(BrModer(), stranger, true, properties));
}

TEST_F(BrRrRadDlgTest, OkWritesTheParsedChoicesAndAStandardEntryReturnsToTheDefault) {
    struct {
        const char* what;
        ArBrRrRowChoices choices;
        ArFormatOk result;
        int size, bold, italic, height;
    } cases[] = {
        {"own values", {"14", "Nej", "Ja", "120", true, true, false, true}, ArFormatOk::Written, 14, 0, 1, 120},
        {"the defaults", {"Standard (12)", "Standard (Ja)", "Standard (Nej)", "Standard (100)"}, ArFormatOk::Written,
         -1, -1, -1, -1},
        {"size 0", {"0", "Ja", "Ja", "100"}, ArFormatOk::SizeRefused, 9, 9, 9, 9},
        {"empty size", {"", "Ja", "Ja", "100"}, ArFormatOk::SizeRefused, 9, 9, 9, 9},
    };
    for (const auto& c : cases) {
        CBrRrMallNodeInfo row;
        // 9 is not a result of any written case, so a 9 left afterwards proves the field was not
        // touched.
        row.m_nFontStorlek = row.m_nFet = row.m_nKursiv = row.m_nRadHojd = 9;
        // A refused size stops the whole write: with "0" the valid "Ja" and "100" are not stored
        // either, and all four fields keep 9.
        EXPECT_EQ(ApplyBrRrRowFormat(&row, c.choices), c.result) << c.what;
        EXPECT_EQ(row.m_nFontStorlek, c.size) << c.what;
        EXPECT_EQ(row.m_nFet, c.bold) << c.what;
        EXPECT_EQ(row.m_nKursiv, c.italic) << c.what;
        EXPECT_EQ(row.m_nRadHojd, c.height) << c.what;
        if (c.result == ArFormatOk::Written) {
            EXPECT_EQ(row.m_nDelrubrik, c.choices.subHeading ? 1 : 0) << c.what;
            EXPECT_EQ(row.m_nFetSumma, c.choices.boldSum ? 1 : 0) << c.what;
            EXPECT_EQ(row.m_nGomSaldo0, c.choices.hideZero ? 1 : 0) << c.what;
            EXPECT_EQ(row.m_nRubrikRad, c.choices.headingRow ? 1 : 0) << c.what;
        }
    }
    // A null row is allowed and gives its own result, distinct from a refused size.
    EXPECT_EQ(ApplyBrRrRowFormat(nullptr, {"12", "Ja", "Ja", "100"}), ArFormatOk::NothingWritten);
}

TEST_F(BrRrRadDlgTest, TheTemplateRowDialogOpensThePropertiesOfTheRowItEdits) {
    InstallBrRrRowPropertiesDialog();
    // A height of its own, so that going back to the standard entry later makes a visible change
    // from 150 to -1.
    heading->m_nRadHojd = 150;
    // An income-statement row: the second caption.
    CBrRrSkapaRad rowDialog(BrModer(), *heading, nullptr, false, false, false);
    ASSERT_TRUE(rowDialog.Create());
    ShowActiveWindow(rowDialog);
    ASSERT_TRUE(rowDialog.GetDlgItem(IDC_SKAPARAD_UTSKRIFT)->isVisible());
    ASSERT_TRUE(rowDialog.GetDlgItem(IDC_SKAPARAD_UTSKRIFT)->isEnabled());
    // Set up before the click that opens the dialog, because that click does not return until the
    // modal dialog has closed.
    RunOnModal<CEgenskapBrRrRad>([](CEgenskapBrRrRad& dialog) {
        EXPECT_EQ(GetWindowText(&dialog), "Egenskaper rad i resultaträkningen");
        EXPECT_EQ(dialog.GetItemText(IDC_AREG_FONT), "Arial");
        EXPECT_EQ(Shown(dialog, IDC_BRRREG_HEIGHT), "150");
        // The ten characters compared end at the bracket, which leaves the default size itself
        // unchecked.
        EXPECT_EQ(Shown(dialog, IDC_AREG_SIZE).Left(10), "Standard (");
        EXPECT_GE(Combo(dialog, IDC_BRRREG_HEIGHT)->findText(ToQString("Standard (100)")), 0);
        Choose(dialog, IDC_AREG_SIZE, "14");
        Choose(dialog, IDC_BRRREG_HEIGHT, "Standard (100)");
        Choose(dialog, IDC_AREG_BOLD, "Ja");
        Click(dialog, IDC_BRRREG_HIDEZERO);
        // The picture is taken before OK closes the dialog.
        const QImage image = dialog.grab().toImage();
        EXPECT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/dialog_815.png"), "PNG"));
        Click(dialog, IDC_AREG_OK);
    });
    Click(rowDialog, IDC_SKAPARAD_UTSKRIFT);
    // The row dialog's own OK is never clicked, so these values show that the properties dialog
    // writes straight into the row.
    EXPECT_EQ(heading->m_nFontStorlek, 14);
    // -1 is how a row stores "use the default", here from the entry "Standard (100)".
    EXPECT_EQ(heading->m_nRadHojd, -1);
    EXPECT_EQ(heading->m_nFet, 1);
    EXPECT_EQ(heading->m_nGomSaldo0, 1);
    rowDialog.DestroyWindow();
}

}  // namespace
