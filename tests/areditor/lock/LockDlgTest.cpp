// The lock dialog by real clicks, with and without write access: the boxes
// kept consistent, the locked-by line, what OK and Cancel hand back through
// the installed dialog; the document selection with and without
// sub-headings; screenshot dialog_140.png in the tests' build folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QtTest/QTest>

#include "GuiTestApp.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "areditor/lock/LockDlg.h"
#include "model/services/GroupDialogs.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "uiframework/controls/WindowText.h"

namespace {

// Write access is a process-wide flag that the table test below changes for each case. It is set
// to 1 both before and after every test, so a case that ends with 0 does not leak into the next
// test, even when an ASSERT leaves the test early.
class LockDlgTest : public GuiTest {
protected:
    void SetUp() override { GroupKHAppData().m_bReadWrite = 1; }
    void TearDown() override { GroupKHAppData().m_bReadWrite = 1; }

    // A control that is missing or is not a button reads as unticked, so a lost box shows up as
    // "0" and not as a crash.
    static bool On(CPDialog& dialog, int id) {
        auto* box = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        return box && box->isChecked();
    }
    // Clicks the middle of the control and then drains the event queue, so handlers that were
    // posted have run before the caller reads the boxes. A failed ASSERT leaves only this helper;
    // the calling test goes on.
    static void Click(CPDialog& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
    }
    // The three boxes as "bokslut/ÅR/export", 1 ticked.
    static std::string Boxes(CPDialog& dialog) {
        // A bool converts to the int 0 or 1, so closing and annual report ticked without the
        // export gives "110".
        return std::to_string(On(dialog, IDC_LOCK_BOKSLUT)) + std::to_string(On(dialog, IDC_LOCK_AR)) +
               std::to_string(On(dialog, IDC_LOCK_EXPORT));
    }
};

struct LockClickCase {
    const char* what;
    bool writable;
    // The export has no starting value here. Clearing the annual report from true, true gives
    // "100", so the export box opens unticked even when both locks are set.
    bool bokslut, ar;           // the lock state the dialog opens with
    std::vector<int> clicks;
    const char* boxes;          // after the clicks
};

TEST_F(LockDlgTest, ClicksKeepTheBoxesConsistentAndWithoutWriteAccessOnlyTheExportChanges) {
    const LockClickCase cases[] = {
        {"clearing the closing clears the annual report", true, true, true, {IDC_LOCK_BOKSLUT}, "000"},
        {"ticking the annual report ticks the closing and the export", true, false, false, {IDC_LOCK_AR}, "111"},
        {"ticking the closing ticks the export", true, false, false, {IDC_LOCK_BOKSLUT}, "101"},
        {"clearing the annual report leaves the rest", true, true, true, {IDC_LOCK_AR}, "100"},
        {"the export alone", true, false, false, {IDC_LOCK_EXPORT}, "001"},
        {"no write access: the closing stays", false, false, false, {IDC_LOCK_BOKSLUT}, "000"},
        {"no write access: the annual report stays", false, true, true, {IDC_LOCK_AR, IDC_LOCK_BOKSLUT}, "110"},
        {"no write access: the export still changes", false, false, false, {IDC_LOCK_EXPORT}, "001"},
    };
    for (const LockClickCase& c : cases) {
        // Set before the dialog is constructed, so the dialog sees the case's access from
        // construction to its last click.
        GroupKHAppData().m_bReadWrite = c.writable ? 1 : 0;
        CLockDlg dialog;
        dialog.m_bLastBokslut = c.bokslut;
        dialog.m_bLastAR = c.ar;
        ASSERT_TRUE(dialog.Create());
        ShowActiveWindow(dialog);
        for (int id : c.clicks) Click(dialog, id);
        EXPECT_EQ(Boxes(dialog), c.boxes) << c.what;
        dialog.DestroyWindow();
    }
}

TEST_F(LockDlgTest, TheLockedByLineNeedsALockAndBothTexts) {
    // Either lock alone is enough for the line, but an empty date or an empty name blanks it. The
    // name comes before the date in the shown text.
    struct {
        bool bokslut, ar;
        const char* datum;
        const char* av;
        const char* shown;
    } cases[] = {
        {true, false, "2026-12-15", "AB", "Låst av: AB 2026-12-15"},
        {false, true, "2026-12-15", "AB", "Låst av: AB 2026-12-15"},
        {false, false, "2026-12-15", "AB", ""},
        {true, true, "", "AB", ""},
        {true, true, "2026-12-15", "", ""},
    };
    for (const auto& c : cases) {
        CLockDlg dialog;
        dialog.m_bLastBokslut = c.bokslut;
        dialog.m_bLastAR = c.ar;
        dialog.m_strDatum = c.datum;
        dialog.m_strAv = c.av;
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.GetItemText(IDC_LOCK_AV), c.shown) << c.datum << "/" << c.av;
        dialog.DestroyWindow();
    }
}

TEST_F(LockDlgTest, TheInstalledDialogHandsBackTheBoxesOnOkAndNothingOnCancel) {
    // The installed dialog is global state; the previous one is kept here and put back at the end
    // of the test.
    CLockDialogUi* previous = GetLockDialogUi();
    InstallLockDialog();
    ASSERT_NE(GetLockDialogUi(), nullptr);
    CLockDialogUi::Choice choice;
    choice.datum = "2026-12-01";
    choice.av = "KL";
    // The callback is handed over before ShowLockDialog, because that call returns only once the
    // callback has closed the dialog with OK or Cancel.
    RunOnModal<CLockDlg>([](CLockDlg& dialog) {
        EXPECT_EQ(GetWindowText(&dialog), "Lås/lås upp Samtrakbokslut");
        // The line is empty although date and name are both set, since the choice holds no lock
        // yet.
        EXPECT_EQ(dialog.GetItemText(IDC_LOCK_AV), "");
        Click(dialog, IDC_LOCK_AR);
        QImage image = dialog.grab().toImage();
        EXPECT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/dialog_140.png"), "PNG"));
        Click(dialog, IDC_LOCK_OK);
    });
    EXPECT_TRUE(GetLockDialogUi()->ShowLockDialog(choice));
    // One click on the annual report ticked all three boxes, so all three come back true.
    EXPECT_TRUE(choice.lastBokslut);
    EXPECT_TRUE(choice.lastAR);
    EXPECT_TRUE(choice.exportera);

    // The same choice is used again. It now carries the locks from the OK above, which is why the
    // locked-by line appears this time.
    RunOnModal<CLockDlg>([](CLockDlg& dialog) {
        EXPECT_EQ(dialog.GetItemText(IDC_LOCK_AV), "Låst av: KL 2026-12-01");
        // This clears the closing and with it the annual report in the dialog. Cancel must drop
        // that, so both fields are still true afterwards.
        Click(dialog, IDC_LOCK_BOKSLUT);
        Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(GetLockDialogUi()->ShowLockDialog(choice));
    EXPECT_TRUE(choice.lastBokslut);
    EXPECT_TRUE(choice.lastAR);
    (void)SetLockDialogUi(previous);
}

// Builds a level 1 document with the given number of level 2 sub-headings. Their names end in "
// del", so one collected by mistake would break the count and the name comparison.
std::unique_ptr<CReportRub> LockTestRub(const char* name, int subs) {
    auto rub = std::make_unique<CReportRub>(CString(name));
    rub->SetLevel(1);
    for (int i = 0; i < subs; ++i) {
        auto sub = std::make_unique<CReportRub>(CString(name) + " del");
        sub->SetLevel(2);
        rub->AddSubRub(std::move(sub));
    }
    return rub;
}

TEST(ARSel, CollectTakesTheTopLevelDocumentsInOrderNoneSelected) {
    CArReportCtrl ctrl{GetSamtrakData()};
    CARSel selection;
    // Without a data document: empty, and 1.
    EXPECT_EQ(selection.Collect(&ctrl), 1);
    EXPECT_EQ(selection.GetCount(), 0);
    EXPECT_EQ(selection.Collect(nullptr), 1);

    // The first round has two sub-headings under each of the five documents, the second none; both
    // must give the same five entries.
    for (const bool withSubs : {true, false}) {
        auto doc = std::make_unique<CReportDoc>(CString("Data"));
        const char* names[] = {"Förvaltningsberättelse", "Resultaträkning", "Balansräkning", "Noter", "Underskrifter"};
        for (const char* name : names) doc->InsertRub(doc->GetRubCount(), LockTestRub(name, withSubs ? 2 : 0));
        doc->MarkAll();
        ASSERT_TRUE(ctrl.AdoptData(std::move(doc)));
        // In the second round this makes six entries before Collect, so a count of five shows that
        // the list is replaced and not added to.
        selection.GetEntries().push_back({nullptr, 1});  // a previous collection is dropped
        EXPECT_EQ(selection.Collect(&ctrl), 1);
        // An ASSERT, because the loop below indexes five entries.
        ASSERT_EQ(selection.GetCount(), 5) << withSubs;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(selection.GetEntries()[i].rub->GetName(), names[i]);
            // Zero is expected even though MarkAll ran on the document.
            EXPECT_EQ(selection.GetEntries()[i].selected, 0);
        }
    }
}

}  // namespace
