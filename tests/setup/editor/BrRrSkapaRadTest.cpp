// The template row dialog (template 130) and the pick of company-table
// rows (template 162) offscreen over the shipped group's table: captions,
// what each kind shows, a new heading stored by OK, a changed row's locked
// kind, the ticks of the pick compared without case; screenshots
// dialog_130.png and dialog_162.png in the tests' build folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QtTest/QTest>

#include "GuiTestApp.h"
#include "ShippedGroupFixture.h"
#include "setup/SetupTestSupport.h"
#include "setup/editor/BrRrSkapaRad.h"
#include "uiframework/controls/PCheckList.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/text/QtText.h"

namespace {

using setuptest::AddEnd;
using setuptest::AddRow;

// Fixture for both dialogs: a group built from the shipped tables, a small balance tree on top of
// it, and three real row ids taken from the company table. The static helpers drive the controls
// by id with simulated mouse and keyboard input, the way a user would.
class BrRrSkapaRadTest : public setuptest::SetupTest {
protected:
    // Qt needs its application object before the first widget is made, so it is ensured here,
    // ahead of SetUp and the test body.
    BrRrSkapaRadTest() { EnsureGuiApp(); }
    void SetUp() override {
        SetupTest::SetUp();
        shippedgroup::BuildShippedGroup(group, "RrkTab.mal", "BrTab.mal", 1, 0);
        const CKolumnHanterare& table = group.m_KolumnHanterare;
        // Takes the first three ordinary rows that have an interval. m_Info and m_RadId are read
        // with the same index, so they must run in parallel. ids therefore follows the table's
        // order, which the expected result of the pick relies on.
        for (int i = 0; i < table.m_Info.GetCount() && ids.size() < 3; ++i) {
            if (table.m_Info.GetAt(i).m_nTyp == kRadTypRad && !table.m_Info.GetAt(i).m_strIntervall.IsEmpty())
                ids.push_back(table.m_RadId.GetAt(i).GetText());
        }
        // The tests index ids[0] to ids[2] without looking at the size. A fatal failure in SetUp
        // keeps googletest from running the test body.
        ASSERT_EQ(ids.size(), 3u);
        CBrRrTreeNodePtrList& br = BrModer();
        tillgangar = AddRow(br, kBrRrTopRubrik, 0, "TILLGÅNGAR", 3);
        oms = AddRow(br, kBrRrRubrik, 1, "Omsättningstillgångar", 4);
        kassa = AddRow(br, kBrRrRubrik, 2, "Kassa och bank", 5, ids[0].c_str());
        AddRow(br, kBrRrSumma, 1, "SUMMA TILLGÅNGAR", 6);
        AddEnd(br);
        // Cleared after the group and the tree are built, so that a later 1 can only come from the
        // dialog.
        group.SetModified(0);
    }

    // isVisible is true only when the parents are shown as well, so this helper suits dialogs that
    // have been shown. For one that is merely created, isHidden has to be asked instead.
    static bool Visible(CPDialog& dialog, int id) { return dialog.GetDlgItem(id)->isVisible(); }
    static bool Enabled(CPDialog& dialog, int id) { return dialog.GetDlgItem(id)->isEnabled(); }
    // Clicks the middle of the control and then lets pending events run, so the dialog has reacted
    // before the next check. The ASSERT leaves only this helper; the calling test goes on.
    static void Click(CPDialog& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
    }
    // Types the text (letters of ASCII only, as the test keyboard has them).
    static void Type(CPDialog& dialog, int id, const char* text) {
        QWidget* edit = dialog.GetDlgItem(id);
        edit->setFocus();
        // Ctrl+A selects the old content, so the first typed letter replaces it instead of adding
        // to it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, ToQString(text));
        QApplication::processEvents();
    }
    static void SaveScreenshot(QWidget& window, const char* fileName) {
        QApplication::processEvents();
        const QImage image = window.grab().toImage();
        ASSERT_FALSE(image.isNull());
        // The directory macro must expand to a string literal, because it is joined with the slash
        // at compile time.
        const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromUtf8(fileName);
        ASSERT_TRUE(image.save(path, "PNG")) << fileName;
    }

    std::vector<CString> ids;
    CBrRrMallNodeInfo* tillgangar = nullptr;
    CBrRrMallNodeInfo* oms = nullptr;
    CBrRrMallNodeInfo* kassa = nullptr;
    CBrRrMallNodeInfo empty;
};

TEST_F(BrRrSkapaRadTest, ANewHeadingUnderTheSelectedRow) {
    // oms is the selected row, and the dialog offers it as the placement from the start.
    CBrRrSkapaRad dialog(BrModer(), empty, oms, true, true, false);
    ASSERT_TRUE(dialog.Create());
    ShowActiveWindow(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Välj vad som ska infogas i balansräkningen");
    // No kind yet: neither text nor placement; no asset choice for a new row.
    EXPECT_FALSE(Visible(dialog, IDC_SKAPARAD_TEXT));
    EXPECT_FALSE(Visible(dialog, IDC_SKAPARAD_PLACERA));
    EXPECT_FALSE(Visible(dialog, IDC_SKAPARAD_TILLGANG));
    auto* placera = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_SKAPARAD_PLACERA));
    // The combo can be read while it is hidden. It lists tillgangar, oms and kassa but not the
    // sum, as only headings can hold rows. The two leading blanks in the current text indent a
    // level 1 row.
    ASSERT_EQ(placera->count(), 3);  // the three headings
    EXPECT_EQ(FromQString(placera->currentText()), "  Omsättningstillgångar");

    // A line has no name, so its text field is shown but locked. Choosing the heading kind next
    // must open the field again, which the typing further down depends on.
    Click(dialog, IDC_SKAPARAD_LINJE);
    EXPECT_TRUE(Visible(dialog, IDC_SKAPARAD_TEXT));
    EXPECT_FALSE(Enabled(dialog, IDC_SKAPARAD_TEXT));
    EXPECT_FALSE(Visible(dialog, IDC_SKAPARAD_UTSKRIFT));
    EXPECT_FALSE(Enabled(dialog, IDC_SKAPARAD_VALJ));
    Click(dialog, IDC_SKAPARAD_RUBRIK);
    EXPECT_TRUE(Enabled(dialog, IDC_SKAPARAD_TEXT));
    EXPECT_TRUE(Enabled(dialog, IDC_SKAPARAD_VALJ));
    EXPECT_TRUE(Enabled(dialog, IDC_SKAPARAD_SKAPASUMMA));
    // The print properties stay greyed until the annual report brings them.
    EXPECT_FALSE(Enabled(dialog, IDC_SKAPARAD_UTSKRIFT));

    Type(dialog, IDC_SKAPARAD_TEXT, "Varulager");
    // Set directly, without going through the pick. The empty item between the tabs and the id not
    // taken from the table are there to show that OK stores the string unchanged.
    dialog.SetRadIds(ids[1] + "\t\t" + "FINNS_EJ");
    Click(dialog, IDC_SKAPARAD_SKAPASUMMA);
    // Taken before OK, since OK hides the dialog. The dialog object lives on, so GetStoredRow can
    // still be asked afterwards.
    SaveScreenshot(dialog, "dialog_130.png");
    Click(dialog, IDC_SKAPARAD_OK);
    EXPECT_FALSE(dialog.isVisible());
    CBrRrMallNodeInfo* made = dialog.GetStoredRow();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNamn(), "Varulager");
    EXPECT_EQ(BrModer().Parent(made), oms);
    EXPECT_EQ(BrModer().Next(made)->GetNamn(), "S:a Varulager");
    EXPECT_EQ(made->m_strRadId, ids[1] + "\t\tFINNS_EJ");
    EXPECT_EQ(group.m_bModified, 1);
}

// No selected row is passed for a change: the dialog finds the present heading of kassa itself and
// shows it as the placement. OK with nothing altered must then leave the row under oms.
TEST_F(BrRrSkapaRadTest, AChangedRowKeepsItsKind) {
    CBrRrSkapaRad dialog(BrModer(), *kassa, nullptr, false, true, false);
    ASSERT_TRUE(dialog.Create());
    ShowActiveWindow(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Ändra rad i balansräkningen");
    EXPECT_EQ(dialog.GetKind(), kBrRrKindRubrikRad);
    for (int id : {IDC_SKAPARAD_RUBRIK, IDC_SKAPARAD_SUMMA, IDC_SKAPARAD_LINJE}) EXPECT_FALSE(Enabled(dialog, id));
    EXPECT_FALSE(Enabled(dialog, IDC_SKAPARAD_SKAPASUMMA));
    EXPECT_EQ(GetWindowText(dialog.GetDlgItem(IDC_SKAPARAD_TEXT)), "Kassa och bank");
    auto* placera = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_SKAPARAD_PLACERA));
    EXPECT_EQ(FromQString(placera->currentText()), "  Omsättningstillgångar");
    Click(dialog, IDC_SKAPARAD_OK);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(BrModer().Parent(kassa), oms);

    // A top heading of the balance sheet shows its asset flag; its
    // placement is closed.
    CBrRrSkapaRad top(BrModer(), *tillgangar, nullptr, false, true, false);
    ASSERT_TRUE(top.Create());
    // This dialog is created but never shown, so isVisible would be false for each of its
    // controls. isHidden tells whether the control itself was hidden.
    EXPECT_FALSE(top.GetDlgItem(IDC_SKAPARAD_TILLGANG)->isHidden());
    EXPECT_FALSE(Enabled(top, IDC_SKAPARAD_PLACERA));
    top.DestroyWindow();
    // tillgangar belongs to the balance tree and serves here only as some top heading. The dialog
    // is destroyed without OK, so nothing is stored in the income statement.
    CBrRrSkapaRad rr(RrModer(), *tillgangar, nullptr, false, false, false);
    ASSERT_TRUE(rr.Create());
    EXPECT_EQ(GetWindowText(&rr), "Ändra rad i resultaträkningen");
    EXPECT_TRUE(rr.GetDlgItem(IDC_SKAPARAD_TILLGANG)->isHidden());
    rr.DestroyWindow();
}

TEST_F(BrRrSkapaRadTest, ThePickTicksTheGivenRowsWithoutCase) {
    CBrRrSkapaRadChangeRadID dialog(false);
    // A copy is lowered, so ids[2] keeps the table's spelling for the comparison at the end. The
    // ids are also handed over in reverse order, ids[2] before ids[0], to show that the result
    // does not follow the input.
    CString lower(ids[2]);
    lower.MakeLower();
    dialog.m_strRadIds = lower + "\t" + ids[0];
    ASSERT_TRUE(dialog.Create());
    ShowActiveWindow(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Välj rader från tablån");
    CPCheckList* list = dialog.GetList();
    ASSERT_NE(list, nullptr);
    // Finds the entry by its id with a blank on both sides, so that an id which begins a longer
    // one does not match: " EKB1 " is not found in " EKB10 ". Gives -1 when no entry has the id.
    const auto entryOf = [list](const CString& id) {
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetEntryText(i).Find(" " + id + " ") >= 0) return i;
        return -1;
    };
    ASSERT_GE(entryOf(ids[1]), 0);
    // Exactly two ticks means that both given ids were found, the lowered one included, and that
    // no other row was ticked along with them.
    EXPECT_EQ(list->GetCheckedCount(), 2);
    EXPECT_EQ(list->GetCheck(entryOf(ids[0])), 1);
    EXPECT_EQ(list->GetCheck(entryOf(ids[2])), 1);
    EXPECT_EQ(list->GetCheck(entryOf(ids[1])), 0);
    // Adds the row between the two given ones, so the result must have three ids with the new one
    // in the middle, not at the end.
    list->SetCheck(entryOf(ids[1]), 1);
    SaveScreenshot(dialog, "dialog_162.png");
    Click(dialog, IDC_CHANGERADID_OK);
    EXPECT_FALSE(dialog.isVisible());
    // In the list's order, with the table's own spelling.
    EXPECT_EQ(dialog.m_strResult, ids[0] + "\t" + ids[1] + "\t" + ids[2]);
}

}  // namespace
