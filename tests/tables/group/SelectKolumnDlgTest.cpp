// The column choice (dialog 117) offscreen with real clicks: "Alla
// &företagen" then "Avbryt" leaves the table as it was; "&Återst.
// standard" and "&OK" give the standard columns; a tick clicked off hides
// its column; the picture dialog_117.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "GuiTestApp.h"
#include "tables/TablesFixture.h"
#include "tables/group/KTabData.h"
#include "tables/group/SelectKolumnDlg.h"

namespace {

using namespace tablestest;

// Drives the column choice as a modal dialog over a CKTabData, with the test's steps running as a
// callback while DoModal blocks. Ticks reads the list's state inside the callback, and the shown
// columns are compared after the dialog has closed. One CKTabData serves all three runs, so each
// dialog starts from what the run before it left.
class SelectKolumnDlgTest : public TablesTest {
protected:
    // Qt needs its application object before the first widget is created.
    SelectKolumnDlgTest() { EnsureGuiApp(); }

    // The action is handed over before DoModal, which does not return until the dialog closes, so
    // the action itself has to end the dialog.
    int Run(CKTabData& data, std::function<void(CSelectKolumnDlg&)> action) {
        CSelectKolumnDlg dialog(data);
        RunOnModal<CSelectKolumnDlg>(std::move(action), IDCANCEL);
        return dialog.DoModal();
    }
    // A failed ASSERT_NE leaves only this function; the calling test goes on.
    static void Click(CSelectKolumnDlg& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        QApplication::processEvents();
    }
    static std::vector<int> Ticks(CSelectKolumnDlg& dialog) {
        std::vector<int> ticks;
        for (int i = 0; i < dialog.GetItemCount(); ++i) ticks.push_back(dialog.GetItemCheck(i) ? 1 : 0);
        return ticks;
    }
};

TEST_F(SelectKolumnDlgTest, TheButtonsTickAndOnlyOkChangesTheTable) {
    CKTabData data;
    const std::vector<int> before = data.GetShownColumns();
    int result = Run(data, [&](CSelectKolumnDlg& dialog) {
        // Companies, S:a Df, Råbalans, the eliminations, S:a elim.
        EXPECT_EQ(Ticks(dialog), (std::vector<int>{1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0}));
        CPCheckList& list = dialog.GetList();
        // With every tick off, the ticks seen next come from the buttons alone.
        for (int i = 0; i < list.GetCount(); ++i) list.SetCheck(i, 0);
        Click(dialog, CSelectKolumnDlg::IDC_KOLUMN_COMPANIES);
        EXPECT_EQ(Ticks(dialog), (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
        // Adds to the companies' ticks; the sums at 5, 6 and 10 stay off.
        Click(dialog, CSelectKolumnDlg::IDC_KOLUMN_ELIMINATIONS);
        EXPECT_EQ(Ticks(dialog), (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0}));
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/dialog_117.png"), "PNG"));
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(data.GetShownColumns(), before);

    result = Run(data, [&](CSelectKolumnDlg& dialog) {
        CPCheckList& list = dialog.GetList();
        list.SetCheck(5, 1);  // S:a Df
        list.SetCheck(0, 0);  // Moder AB
        Click(dialog, CSelectKolumnDlg::IDC_KOLUMN_OK);
    });
    EXPECT_EQ(result, IDOK);
    // List entry i is table column i + 2, as columns 0 and 1 are not in the list: entry 5 brought
    // in column 7 and entry 0 took out column 2.
    EXPECT_EQ(data.GetShownColumns(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    result = Run(data, [&](CSelectKolumnDlg& dialog) {
        Click(dialog, CSelectKolumnDlg::IDC_KOLUMN_STANDARD);
        Click(dialog, CSelectKolumnDlg::IDC_KOLUMN_OK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(data.GetShownColumns(), before);
}

}  // namespace
