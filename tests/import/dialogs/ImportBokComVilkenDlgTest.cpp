// Dialog 206 offscreen: the choice between a sub-group's exported file and
// its installation, the check box under each enabled only with its choice,
// the answers of the two buttons, and a screenshot.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "ImportDialogSupport.h"
#include "import/dialogs/ImportBokComVilkenDlg.h"

namespace {

using namespace importtest;

// Opens the choice dialog modeless, drives it with mouse clicks and reads back its controls and
// getters. One dialog object is a fixture member; a test that presets its fields does so before
// OpenModeless, and TearDown destroys the window afterwards. GetChoice names the chosen radio
// button and GetImportDetails gives the state of the box under it, so the two belong together.
class ImportBokComVilkenDlgTest : public GuiTest {
protected:
    void TearDown() override { dialog.DestroyWindow(); }
    void Choose(int id) { ClickCtrl(dialog, id); }
    // The cast to QAbstractButton serves radio buttons and check boxes alike. Its result is not
    // tested, so the id must belong to a button of the open dialog.
    bool Checked(int id) { return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id))->isChecked(); }

    CImportBokComVilkenDlg dialog;
};

TEST_F(ImportBokComVilkenDlgTest, DirectImportIsChosenWithBothBoxesChecked) {
    OpenModeless(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Pelgo Samtrak");
    EXPECT_EQ(CtrlText(dialog, IDC_VILKEN_TEXT),
              "Du väljer hur du vill att saldon och uppgifter till årsredovisningen för undersamtraken ska "
              "importeras:");
    EXPECT_EQ(CtrlText(dialog, IDC_VILKEN_FILE), "Exporterad fil från undersamtrak");
    EXPECT_EQ(CtrlText(dialog, IDC_VILKEN_DIRECT), "Import direkt från Pelgo Samtrak");
    EXPECT_EQ(CtrlText(dialog, IDOK), "&Nästa >>");
    auto* icon = qobject_cast<QLabel*>(dialog.GetDlgItem(IDC_VILKEN_ICON));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());

    EXPECT_EQ(dialog.GetChoice(), IDC_VILKEN_DIRECT);
    EXPECT_TRUE(Checked(IDC_VILKEN_DIRECT));
    EXPECT_TRUE(Checked(IDC_VILKEN_FILE_DETAILS));
    EXPECT_TRUE(Checked(IDC_VILKEN_DIRECT_DETAILS));
    EXPECT_FALSE(IsCtrlEnabled(dialog, IDC_VILKEN_FILE_DETAILS));
    EXPECT_TRUE(IsCtrlEnabled(dialog, IDC_VILKEN_DIRECT_DETAILS));
    EXPECT_TRUE(dialog.GetImportDetails());
}

TEST_F(ImportBokComVilkenDlgTest, UnreachableInstallationGreysTheDirectChoice) {
    dialog.m_bDirectOffered = false;
    // Both fields are preset before the window is made, since the controls are checked as they
    // stand right after opening.
    dialog.m_choice = IDC_VILKEN_FILE;
    OpenModeless(dialog);
    EXPECT_FALSE(IsCtrlEnabled(dialog, IDC_VILKEN_DIRECT));
    EXPECT_TRUE(IsCtrlEnabled(dialog, IDC_VILKEN_FILE));
    EXPECT_TRUE(IsCtrlEnabled(dialog, IDC_VILKEN_FILE_DETAILS));
    EXPECT_EQ(dialog.GetChoice(), IDC_VILKEN_FILE);
}

TEST_F(ImportBokComVilkenDlgTest, EachBoxFollowsItsChoice) {
    OpenModeless(dialog);
    Choose(IDC_VILKEN_FILE);
    EXPECT_EQ(dialog.GetChoice(), IDC_VILKEN_FILE);
    EXPECT_TRUE(IsCtrlEnabled(dialog, IDC_VILKEN_FILE_DETAILS));
    EXPECT_FALSE(IsCtrlEnabled(dialog, IDC_VILKEN_DIRECT_DETAILS));
    // The box under the choice made is the one the caller reads.
    Choose(IDC_VILKEN_FILE_DETAILS);
    // Both boxes start checked, so one click clears the file's box and the answer is false; back
    // on the direct choice its untouched box gives true.
    EXPECT_FALSE(dialog.GetImportDetails());
    Choose(IDC_VILKEN_DIRECT);
    EXPECT_TRUE(dialog.GetImportDetails());
    EXPECT_FALSE(IsCtrlEnabled(dialog, IDC_VILKEN_FILE_DETAILS));
    EXPECT_TRUE(IsCtrlEnabled(dialog, IDC_VILKEN_DIRECT_DETAILS));
}

TEST_F(ImportBokComVilkenDlgTest, TheButtonsAnswerOneAndTwo) {
    for (int id : {static_cast<int>(IDOK), static_cast<int>(IDCANCEL)}) {
        SCOPED_TRACE(id);
        OpenModeless(dialog);
        ClickCtrl(dialog, id);
        EXPECT_FALSE(dialog.isVisible());
        // IDCANCEL ends with 2, not with the 0 that Qt uses for a rejected dialog.
        EXPECT_EQ(dialog.result(), id == IDOK ? 1 : 2);
        // The same object is opened twice, so its window goes before Create makes the next one.
        dialog.DestroyWindow();
    }
}

TEST_F(ImportBokComVilkenDlgTest, Screenshot) {
    OpenModeless(dialog);
    SaveScreenshot(dialog, "dialog_206.png");
}

}  // namespace
