// The company-table row dialog (template 143) and the template placement
// dialog (template 204) offscreen on the shipped group: a new row's id from
// the row it belongs to, the refusal of OK without a name, what OK gives
// the row commands, the placement choices; screenshots dialog_143.png and
// dialog_204.png in the tests' build folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QtTest/QTest>

#include "GuiTestApp.h"
#include "MallFiles.h"
#include "ShippedGroupFixture.h"
#include "setup/SetupTestSupport.h"
#include "setup/rows/ChangeRadDlg.h"
#include "setup/rows/ChangeRadRules.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/text/QtText.h"

namespace {

using setuptest::AddEnd;
using setuptest::AddRow;

// Builds a group from two shipped template files before the test body runs. The helpers reach
// controls by resource id through GetDlgItem and drive them with Qt mouse and key events, so a
// test goes through the dialog's own handlers rather than setting its state directly.
class ChangeRadDlgTest : public setuptest::SetupTest {
protected:
    // Runs before SetUp and the test body, since Qt widgets need an application object to exist
    // first.
    ChangeRadDlgTest() { EnsureGuiApp(); }
    void SetUp() override {
        SetupTest::SetUp();
        // Both files must be in the test's data folder before BuildShippedGroup, which is handed
        // just their names.
        folder.Write("data/mall/RrkTab.mal", malltest::ShippedBytes("RrkTab.mal"));
        folder.Write("data/mall/BrTab.mal", malltest::ShippedBytes("BrTab.mal"));
        shippedgroup::BuildShippedGroup(group, "RrkTab.mal", "BrTab.mal", 1, 0);
        group.SetModified(0);
    }

    // Gives null when the id has no control or the control is no combo box; Choose asserts on
    // that.
    static QComboBox* Combo(CPDialog& dialog, int id) { return qobject_cast<QComboBox*>(dialog.GetDlgItem(id)); }
    static CString TextOf(CPDialog& dialog, int id) { return GetWindowText(dialog.GetDlgItem(id)); }
    // Chooses the entry of the drop-down whose row id is id, as the user
    // picks it.
    static void Choose(CPDialog& dialog, int comboId, const char* id) {
        QComboBox* combo = Combo(dialog, comboId);
        ASSERT_NE(combo, nullptr);
        // Entries are matched by the id parsed from their text, not by position, so a test does
        // not depend on the order of the list.
        for (int i = 0; i < combo->count(); ++i) {
            if (RadIdOfEntry(FromQString(combo->itemText(i))).CompareNoCase(id) == 0) {
                combo->setCurrentIndex(i);
                // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
                // user. It is emitted by hand so that handlers connected to it run.
                Q_EMIT combo->activated(i);
                QApplication::processEvents();
                return;
            }
        }
        // Reached when no entry matched. The failure is recorded, but the calling test goes on.
        ADD_FAILURE() << "no entry " << id;
    }
    static void Click(CPDialog& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
    }
    static void Type(CPDialog& dialog, int id, const char* text) {
        QWidget* edit = dialog.GetDlgItem(id);
        edit->setFocus();
        // Ctrl+A selects what the field holds, so the typed keys replace it instead of being added
        // to it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, ToQString(text));
        QApplication::processEvents();
    }
    static void SaveScreenshot(QWidget& window, const char* fileName) {
        QApplication::processEvents();
        // grab paints the widget into a pixmap, so the picture does not need a visible screen.
        const QImage image = window.grab().toImage();
        ASSERT_FALSE(image.isNull());
        const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromUtf8(fileName);
        ASSERT_TRUE(image.save(path, "PNG")) << fileName;
    }
    // The id of a shipped row with an interval, and its interval.
    CString RowWithInterval(CString& interval) const {
        const CKolumnHanterare& table = group.m_KolumnHanterare;
        // m_Info and m_RadId run in parallel: index i is the same row in both. The first ordinary
        // row with an interval wins.
        for (int i = 0; i < table.m_Info.GetCount(); ++i) {
            const CInfoCell& info = table.m_Info.GetAt(i);
            if (info.m_nTyp == kRadTypRad && !info.m_strIntervall.IsEmpty()) {
                interval = info.m_strIntervall;
                return table.m_RadId.GetAt(i).GetText();
            }
        }
        // An empty id means that no row qualified; the first test asserts on this before it uses
        // the id.
        return CString();
    }
};

TEST_F(ChangeRadDlgTest, ANewRowTakesItsIdFromTheRowItBelongsTo) {
    CString interval;
    const CString owner = RowWithInterval(interval);
    ASSERT_FALSE(owner.IsEmpty());
    // Built without a row id, the dialog works on a new row, which decides its title and which
    // controls are open.
    CChangeRadDlg dialog;
    ASSERT_TRUE(dialog.Create());
    ShowActiveWindow(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Infoga ny rad i tablå");
    EXPECT_FALSE(dialog.GetDlgItem(IDC_CHANGERAD_ELIMINERA)->isVisible());
    EXPECT_TRUE(dialog.GetDlgItem(IDC_CHANGERAD_MALL)->isEnabled());
    EXPECT_GT(Combo(dialog, IDC_CHANGERAD_TILLHOR)->count(), 20);

    Choose(dialog, IDC_CHANGERAD_TILLHOR, owner.c_str());
    // The owner's id is taken: the next free one.
    EXPECT_EQ(TextOf(dialog, IDC_CHANGERAD_RADID), owner + "_1");
    // "&Placera inom:" follows until the user picks it.
    EXPECT_EQ(RadIdOfEntry(FromQString(Combo(dialog, IDC_CHANGERAD_PLACERA)->currentText())), owner);

    // OK without a name is refused with the focus on the name.
    Click(dialog, IDC_CHANGERAD_OK);
    // The box stays in the list, so the same count after the second OK proves that no further
    // message came.
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_CHANGERAD_NAMN));

    Type(dialog, IDC_CHANGERAD_NAMN, "Hyror och arrenden");
    SaveScreenshot(dialog, "dialog_143.png");
    Click(dialog, IDC_CHANGERAD_OK);
    ASSERT_EQ(messages.boxes.size(), 1u) << messages.boxes.back().text.str();
    EXPECT_FALSE(dialog.isVisible());
    const ChangeRadResult& result = dialog.GetResult();
    EXPECT_EQ(result.radId, owner + "_1");
    EXPECT_EQ(result.namn, "Hyror och arrenden");
    EXPECT_EQ(result.tillhorRadId, owner);
    EXPECT_EQ(result.placeraInomRadId, owner);
    // The placement dialog was never opened here, so the placement keeps its default.
    EXPECT_TRUE(result.moder.samePlacement);
    // The dialog itself inserts nothing: the row commands do.
    EXPECT_EQ(group.m_KolumnHanterare.FindRadId((owner + "_1").c_str()), -1);
}

TEST_F(ChangeRadDlgTest, AChangedRowShowsItsFields) {
    CString interval;
    const CString id = RowWithInterval(interval);
    // A row id turns the same dialog into an edit of that row: the fields are filled from the
    // table, and the template and placement choices are closed.
    CChangeRadDlg dialog(id, nullptr);
    ASSERT_TRUE(dialog.Create());
    ShowActiveWindow(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Ändra rad i tablå");
    EXPECT_EQ(TextOf(dialog, IDC_CHANGERAD_RADID), id);
    EXPECT_EQ(TextOf(dialog, IDC_CHANGERAD_INTERVALL), interval);
    EXPECT_FALSE(dialog.GetDlgItem(IDC_CHANGERAD_MALL)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_CHANGERAD_PLACERA)->isEnabled());
    // OK without any edit must hand back the loaded values unchanged.
    Click(dialog, IDC_CHANGERAD_OK);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.GetResult().radId, id);
    EXPECT_EQ(dialog.GetResult().intervall, interval);

    // An unknown row ends the dialog at once.
    CChangeRadDlg unknown("FINNS_EJ", nullptr);
    // DoModal has to return by itself: nothing here would close the dialog if it stayed open.
    EXPECT_EQ(unknown.DoModal(), IDCANCEL);
}

TEST_F(ChangeRadDlgTest, ThePlacementDialogChoosesPerTemplate) {
    CString interval;
    const CString owner = RowWithInterval(interval);
    // Both balance sheets get a row tied to the owner, which is why the dialog reports it in both.
    // The headings around it differ, so a mix-up of the two would show in placeWithin.
    AddRow(BrModer(), kBrRrTopRubrik, 0, "TILLGÅNGAR", 3);
    AddRow(BrModer(), kBrRrRubrik, 1, "Omsättningstillgångar", 4, owner.c_str());
    AddEnd(BrModer());
    AddRow(BrSamtrak(), kBrRrTopRubrik, 0, "TILLGÅNGAR", 3);
    AddRow(BrSamtrak(), kBrRrRubrik, 1, "Kassa och bank", 4, owner.c_str());
    AddEnd(BrSamtrak());
    CTablaRadPlacering moder;
    CTablaRadPlacering samtrak;
    // The dialog writes its answer into these two objects, and not before an accepted OK.
    CPlaceraBrRrRadDlg dialog(moder, samtrak, owner);
    ASSERT_TRUE(dialog.Create());
    ShowActiveWindow(dialog);
    EXPECT_TRUE(dialog.InModerBr());
    EXPECT_TRUE(dialog.InSamtrakBr());
    EXPECT_EQ(TextOf(dialog, IDC_PLACERA_SAMTRAK_EGEN), "Tablåraden &utgör egen rad i samtrakens balansräkning.");
    // "Same placement" leaves the text and the heading closed.
    EXPECT_FALSE(dialog.GetDlgItem(IDC_PLACERA_MODER_TEXT)->isEnabled());
    Click(dialog, IDC_PLACERA_SAMTRAK_EGEN);
    EXPECT_TRUE(dialog.GetDlgItem(IDC_PLACERA_SAMTRAK_TEXT)->isEnabled());
    // The count matches the two heading rows added to this balance sheet above.
    EXPECT_EQ(Combo(dialog, IDC_PLACERA_SAMTRAK_INOM)->count(), 2);

    // An own row needs its text.
    Click(dialog, IDC_PLACERA_OK);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Tablåradens benämning måste anges");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(samtrak.samePlacement);  // nothing taken yet

    Type(dialog, IDC_PLACERA_SAMTRAK_TEXT, "Kortfristiga placeringar");
    // Index 1 is the second entry, the heading "Kassa och bank" that placeWithin is checked
    // against below.
    Combo(dialog, IDC_PLACERA_SAMTRAK_INOM)->setCurrentIndex(1);
    Q_EMIT Combo(dialog, IDC_PLACERA_SAMTRAK_INOM)->activated(1);
    QApplication::processEvents();
    SaveScreenshot(dialog, "dialog_204.png");
    Click(dialog, IDC_PLACERA_OK);
    EXPECT_FALSE(dialog.isVisible());
    // The parent's half was not touched, so it must come back as it went in.
    EXPECT_TRUE(moder.samePlacement);
    EXPECT_FALSE(samtrak.samePlacement);
    EXPECT_EQ(samtrak.text, "Kortfristiga placeringar");
    EXPECT_EQ(samtrak.placeWithin, "Kassa och bank");
}

}  // namespace
