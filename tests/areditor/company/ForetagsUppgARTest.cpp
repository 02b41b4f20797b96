// The company details dialog (228) offscreen through the installed hook, by
// keys and clicks: what it opens with, typed details and chosen units on
// OK (the field list, the launch data, the choice, a finished heading
// showing a changed detail turned "changed"), the report type's rule with
// and without documents, Cancel giving back the grid's edits, a locked
// closing whose unlock is declined, the transfer without a client manager;
// screenshot dialog_228.png in the tests' build folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QtTest/QTest>

#include "GuiTestApp.h"
#include "annualreport/fields/ArFieldMan.h"
#include "areditor/company/CompanyTestSupport.h"
#include "areditor/company/ForetagsUppgAR.h"
#include "gridprint/gridwnd/Grid.h"
#include "setup/startguide/BaseDataCommands.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/text/QtText.h"

namespace {

// Opens the company details dialog through the installed hook, works it with real keys and clicks,
// and checks what reached the launch data, the unit choice, the field manager and the data
// document. A test first adopts its data and fills the launch data, then hands Run an action that
// is played while the dialog is open. Expectations inside the action see the open dialog, and
// those after Run see what OK or Cancel left behind. The hooks and shell settings are shared by
// the whole process, so SetUp puts them in a known state and TearDown gives the earlier hooks
// back.
class ForetagsUppgARTest : public companytest::CompanyTest {
protected:
    ForetagsUppgARTest() { EnsureGuiApp(); }
    void SetUp() override {
        CompanyTest::SetUp();
        // The earlier hooks must be read before InstallCompanyDetailsDialog runs. Read afterwards,
        // they would be the dialog's own, and TearDown would leave it installed for the tests that
        // follow.
        m_previousRun = SetupDialogs().runAnnualReportBaseData;
        m_previousSize = SetupDialogs().annualReportSizeChanged;
        InstallCompanyDetailsDialog();
        ShellServices().standalone = false;
        ShellServices().counselLink = false;
        // The unit index and the look belong together: "kkr" is one of the looks listed for index
        // 1, as is "tkr", which the OK test changes to.
        choice.unitIndex = 1;
        choice.unitLook = "kkr";
        choice.dispositionUnit = "kkr";
    }
    void TearDown() override {
        SetupDialogs().runAnnualReportBaseData = m_previousRun;
        SetupDialogs().annualReportSizeChanged = m_previousSize;
        CompanyTest::TearDown();
    }
    // The action is registered before the hook is called, since the hook runs a modal dialog and
    // returns only when that has closed. For this reason each action ends with a click on OK or
    // Cancel.
    int Run(std::function<void(CForetagsUppgAR&)> action) {
        RunOnModal<CForetagsUppgAR>(std::move(action));
        return SetupDialogs().runAnnualReportBaseData(choice, launch);
    }
    // Replaces the content of an edit as a user does: End and Shift+Home select it, Delete empties
    // it, and then the text is typed. Going through the keys matters for the locked closing, where
    // the change is refused while typing. A failed assertion here leaves only this helper, and the
    // calling action goes on.
    static void Type(CPDialog& dialog, int id, const char* text) {
        QWidget* edit = dialog.GetDlgItem(id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        QApplication::processEvents();
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, ToQString(text));
        QTest::keyClick(edit, Qt::Key_Tab);  // leaving the field commits it
        QApplication::processEvents();
    }
    static void Click(CPDialog& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
    }
    static void Choose(CPDialog& dialog, int id, const char* text) {
        auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(id));
        ASSERT_NE(combo, nullptr) << id;
        const int index = combo->findText(ToQString(text));
        ASSERT_GE(index, 0) << text;
        combo->setFocus();
        // The entry is reached with the arrow keys, one step at a time, so the combo reports the
        // change as it would to a user. The limit of 20 steps ends the loop if the combo does not
        // move, and the last expectation then fails.
        for (int step = 0; step < 20 && combo->currentIndex() != index; ++step)
            QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        EXPECT_EQ(combo->currentIndex(), index) << text;
    }
    // The control must exist, as the pointer is used without a check.
    static bool Enabled(CPDialog& dialog, int id) { return dialog.GetDlgItem(id)->isEnabled(); }
    // A missing control, or one that is not a button, also gives false, so a false result alone
    // does not prove that the button is there and unchecked.
    static bool Checked(CPDialog& dialog, int id) {
        auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        return button && button->isChecked();
    }

    ArBaseDataChoice choice;
    CKHAppData launch;

private:
    std::function<int(ArBaseDataChoice&, CKHAppData&)> m_previousRun;
    std::function<void()> m_previousSize;
};

TEST_F(ForetagsUppgARTest, OkTakesTheDetailsAndUnitsAndMarksAFinishedHeadingShowingThemChanged) {
    // The telephone number starts out equal in the field list and the launch data. The address is
    // only in the launch data and the board member only in the field list, so the two edits read
    // below show that the dialog draws on both. Two headings are added, and the first is done and
    // shows #Telefon#.
    AdoptData({{"Telefon", "0470-1"}, {"Hemsida", "www.exempel.se"}, {"Styrelseledamot1", "Anna Ek"}}, 2);
    launch.m_phone = CString("0470-1");
    launch.m_address = CString("Storgatan 1");
    const int result = Run([this](CForetagsUppgAR& dialog) {
        EXPECT_EQ(GetWindowText(&dialog), "Grunduppgifter årsredovisning");
        EXPECT_EQ(dialog.GetItemText(1800), "Storgatan 1");
        EXPECT_EQ(dialog.GetItemText(1821), "Anna Ek");  // from the field list
        EXPECT_EQ(dialog.GetDocumentCount(), 2);
        // With documents the report type and the size are fixed.
        for (int id : {IDC_FTGAR_ARSRED, IDC_FTGAR_DELARS, IDC_FTGAR_STOR, IDC_FTGAR_LITEN})
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        EXPECT_FALSE(dialog.GetDlgItem(IDC_FTGAR_TRANSFER)->isVisible());
        EXPECT_FALSE(dialog.GetDlgItem(1811)->isVisible());
        EXPECT_EQ(FromQString(qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_FTGAR_LOOK))->currentText()), "kkr");
        // Hemsida comes first in the grid because the telephone number and the board member have
        // edits of their own and are not listed there.
        EXPECT_EQ(dialog.GetGrid().GetCellText(0, 0), "Hemsida");

        Type(dialog, 1804, "0470-99");
        Type(dialog, 1818, "Bo Ek");
        Choose(dialog, IDC_FTGAR_LOOK, "tkr");
        Choose(dialog, IDC_FTGAR_DISPOSITION, "Mkr");
        // Row 1 is the empty row after Hemsida, so a name written there creates a new user field.
        EXPECT_TRUE(dialog.GetGrid().SetCellText(1, 0, "Revisionsbyrå"));
        dialog.GetGrid().GetGridWindow().UpdateFromData(&dialog.GetGrid());
        QApplication::processEvents();
        // The names stand in the order of the edits. The edit 1818 gives two of them,
        // "Styrelseordf." and its extra name without the full stop. The two unit choices add none.
        EXPECT_EQ(dialog.GetChangedNames(),
                  (std::vector<CString>{"Telefon", "Styrelseordf.", "Styrelseordf", "Revisionsbyrå"}));
        const QImage image = dialog.grab().toImage();
        EXPECT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/dialog_228.png"), "PNG"));
        Click(dialog, IDC_FTGAR_OK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(CString(launch.m_phone), "0470-99");
    EXPECT_EQ(CString(launch.m_board.chairman), "Bo Ek");
    EXPECT_EQ(choice.unitLook, "tkr");
    EXPECT_EQ(choice.dispositionUnit, "Mkr");
    CArFieldMan& fields = Ctrl().GetFieldMan();
    EXPECT_EQ(fields.GetFieldValue("Telefon"), "0470-99");
    EXPECT_EQ(fields.GetFieldValue("Styrelseordf."), "Bo Ek");
    EXPECT_TRUE(fields.HasUserField("Revisionsbyrå"));
    // The data document keeps them, and its finished heading that shows
    // the telephone number is "changed"; the other heading is not.
    EXPECT_EQ(Ctrl().GetDataDoc()->GetFieldTab().GetValue("Telefon"), "0470-99");
    EXPECT_EQ(Ctrl().GetDataDoc()->GetRub(0)->GetStatus().m_nStatus, 2);
    EXPECT_EQ(Ctrl().GetDataDoc()->GetRub(1)->GetStatus().m_nStatus, 0);
    EXPECT_TRUE(group.IsModified());
}

TEST_F(ForetagsUppgARTest, WithoutDocumentsTheInterimReportFixesTheSize) {
    AdoptData({}, 0);
    const int result = Run([](CForetagsUppgAR& dialog) {
        EXPECT_TRUE(Enabled(dialog, IDC_FTGAR_ARSRED));
        EXPECT_TRUE(Enabled(dialog, IDC_FTGAR_STOR));
        EXPECT_TRUE(Checked(dialog, IDC_FTGAR_STOR));
        // The size has to be clicked before the interim report, because that choice disables both
        // size buttons. Going back to the annual report enables them again.
        Click(dialog, IDC_FTGAR_LITEN);
        Click(dialog, IDC_FTGAR_DELARS);
        EXPECT_TRUE(Checked(dialog, IDC_FTGAR_DELARS));
        EXPECT_FALSE(Enabled(dialog, IDC_FTGAR_STOR));
        EXPECT_FALSE(Enabled(dialog, IDC_FTGAR_LITEN));
        Click(dialog, IDC_FTGAR_ARSRED);
        EXPECT_TRUE(Enabled(dialog, IDC_FTGAR_LITEN));
        Click(dialog, IDC_FTGAR_DELARS);
        Click(dialog, IDC_FTGAR_OK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(choice.delarsrapport);
    EXPECT_FALSE(choice.stor);
}

TEST_F(ForetagsUppgARTest, CancelGivesBackTheGridsEditsAndKeepsTheLaunchData) {
    AdoptData({{"Hemsida", "www.exempel.se"}}, 1);
    launch.m_phone = CString("0470-1");
    const int result = Run([](CForetagsUppgAR& dialog) {
        // Grid edits go into the field list while the dialog is still open, as the third
        // expectation shows. Cancel therefore has to undo a changed value and an added name.
        EXPECT_TRUE(dialog.GetGrid().SetCellText(0, 1, "www.annan.se"));
        EXPECT_TRUE(dialog.GetGrid().SetCellText(1, 0, "Ny"));
        EXPECT_EQ(dialog.GetFields().GetFieldValue("Hemsida"), "www.annan.se");
        Type(dialog, 1804, "999");
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Ctrl().GetFieldMan().GetFieldValue("Hemsida"), "www.exempel.se");
    EXPECT_FALSE(Ctrl().GetFieldMan().HasUserField("Ny"));
    // The document's own field table is a second store beside the field manager, so both are
    // checked for the old value and for the missing new name.
    EXPECT_EQ(Ctrl().GetDataDoc()->GetFieldTab().GetValue("Hemsida"), "www.exempel.se");
    EXPECT_FALSE(Ctrl().GetDataDoc()->GetFieldTab().HasField("Ny"));
    EXPECT_EQ(CString(launch.m_phone), "0470-1");
    // The heading shows #Telefon# and a new number was typed, yet it stays at 1, since a cancelled
    // change must not touch finished headings.
    EXPECT_EQ(Ctrl().GetDataDoc()->GetRub(0)->GetStatus().m_nStatus, 1);
}

TEST_F(ForetagsUppgARTest, ALockedClosingWhoseUnlockIsDeclinedRefusesEveryChange) {
    AdoptData({}, 0);
    group.m_bLastBokslut = 1;
    launch.m_phone = CString("0470-1");
    // The answer is queued before the dialog runs, because the question comes up in the middle of
    // the typing.
    messages.QueueAnswer(IDNO);
    const int result = Run([this](CForetagsUppgAR& dialog) {
        Type(dialog, 1804, "9");
        EXPECT_EQ(dialog.GetItemText(1804), "0470-1");
        ASSERT_FALSE(messages.boxes.empty());
        EXPECT_EQ(messages.boxes.front().text, "Bokslutet är låst. Vill du låsa upp och börja ändra?");
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(group.m_bLastBokslut, 1);
}

TEST_F(ForetagsUppgARTest, TheTransferWithoutAClientManagerEmptiesTheEditsAndSaysSo) {
    AdoptData({}, 0);
    // SetUp turns this off, so it is turned on here, before the dialog opens. With it off the
    // transfer button is hidden, as the OK test expects.
    ShellServices().standalone = true;
    launch.m_phone = CString("0470-1");
    launch.m_customerNo = CString("K-1001");
    const int result = Run([this](CForetagsUppgAR& dialog) {
        ASSERT_TRUE(dialog.GetDlgItem(IDC_FTGAR_TRANSFER)->isVisible());
        Click(dialog, IDC_FTGAR_TRANSFER);
        // The transfer empties the edit only. The launch data still holds the number, and Cancel
        // leaves it so.
        EXPECT_EQ(dialog.GetItemText(1804), "");
        ASSERT_FALSE(messages.boxes.empty());
        // Only the first 26 characters are compared, which is the length of the expected
        // beginning, so the rest of the message is left open.
        EXPECT_EQ(messages.boxes.back().text.Left(26), "Gick ej att uppdatera från");
        EXPECT_TRUE(dialog.isVisible());
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(CString(launch.m_phone), "0470-1");
}

}  // namespace
