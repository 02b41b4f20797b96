// The equity reconciliation's dialog (template 133) in a worksheet window
// of the main frame with the dialog bar 158, offscreen, with real keys:
// the default rows and the footnotes' text on opening, the date stamp rule,
// the two-digit year of the worksheet's date until it is edited, the row
// commands by row kind, "Hämta &redovisad UB" (1732); the picture
// EquityReconciliation.png.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include <tuple>

#include "foundation/format/ResString.h"
#include "worksheets/WorksheetWindowSupport.h"
#include "worksheets/equityrec/BilAvstEKDlg.h"
#include "worksheets/equityrec/BilAvstEKTempl.h"
#include "worksheets/equityrec/EquityGrids.h"
#include "worksheets/notes/BilageGridNot.h"

namespace {

using wstest::Stored;

class EquityDlgTest : public wstest::EquityWindowTest {
protected:
    CBilAvstEKTempl& NewWorksheet() {
        auto* worksheet =
            static_cast<CBilAvstEKTempl*>(CreateWorksheet(CDocTempl::kTypBilAvstEK, false, &group->m_DocHant));
        worksheet->m_Header.m_Datum.SetText("2024-01-02");
        worksheet->m_Datum.SetText("2024-02-15");
        return *worksheet;
    }
    std::string Stamp(const CBilAvstEKTempl& worksheet) const { return HeaderDate(worksheet.m_Header.m_Datum); }
};

TEST_F(EquityDlgTest, OpeningMakesTheDefaultRowsAndStampsNothing) {
    CBilAvstEKTempl& worksheet = NewWorksheet();
    ASSERT_EQ(worksheet.m_Data.GetRadCount(), 0);
    CBilAvstEKDlg* dialog = Open<CBilAvstEKDlg>(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(worksheet.m_Data.GetRadCount(), 15);
    EXPECT_EQ(dialog->GetRowGrid()->GetKitRowCount(), 16);
    EXPECT_EQ(Stamp(worksheet), "2024-01-02");
    EXPECT_EQ(dialog->GetItemText(CBilAvstEKDlg::IDC_AEK_FOTNOTER), LoadResString(CBilAvstEKTempl::kFotnotTextId));
    // The worksheet's date with a two-digit year.
    EXPECT_EQ(dialog->GetItemText(CBilAvstEKDlg::IDC_AEK_DATUM), "24-02-15");
    // The window shows the dialog bar 158 with its fetch button.
    CViewDlg* bar = m_view->GetViewDlg();
    ASSERT_NE(bar->GetDlgItem(CBilAvstEKDlg::kFetchCommand), nullptr);
    // The grids stack, each as tall as its rows; the attest line sits on the
    // line of "Datum:".
    const QRect header = dialog->GetDlgItem(CBilAvstEKDlg::IDC_AEK_HEADER)->geometry();
    const QRect rows = dialog->GetDlgItem(CBilAvstEKDlg::IDC_AEK_ROWS)->geometry();
    EXPECT_GT(rows.top(), header.bottom());
    EXPECT_EQ(rows.height(), dialog->GetRowGrid()->GetTotalRowHeight() + 5);
    const int line = dialog->GetDlgItem(CBilAvstEKDlg::IDC_AEK_DATUM_LABEL)->geometry().top();
    for (int id : {CBilAvstEKDlg::IDC_AEK_DATUM, CBilAvstEKDlg::IDC_AEK_ATTEST_LABEL, CBilAvstEKDlg::IDC_AEK_ATTEST})
        EXPECT_EQ(dialog->GetDlgItem(id)->geometry().top(), line) << id;
    // A worksheet read with its rows keeps them.
    EXPECT_EQ(worksheet.GetWindow(), m_view.data());
}

TEST_F(EquityDlgTest, EveryChangeButTheHeadersDateStampsToday) {
    CBilAvstEKTempl& worksheet = NewWorksheet();
    CBilAvstEKDlg* dialog = Open<CBilAvstEKDlg>(worksheet);
    ASSERT_NE(dialog, nullptr);

    // The header's date cell (grid row 2, column 3) keeps what is typed.
    TypeIntoCell(*dialog->GetHeaderGrid(), 2, 3, "2024-02-29");
    EXPECT_EQ(Stamp(worksheet), "2024-02-29");
    // "Upprättad av" stamps.
    TypeIntoCell(*dialog->GetHeaderGrid(), 2, 4, "CD");
    EXPECT_EQ(worksheet.m_Header.m_strUpprattadAv, "CD");
    EXPECT_EQ(Stamp(worksheet), "2024-03-07");

    // An amount in the rows: stamped and recomputed.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoCell(*dialog->GetRowGrid(), 2, CAvstEKRad::kAktiekapital + 1, "500000");
    EXPECT_EQ(Stamp(worksheet), "2024-03-07");
    EXPECT_EQ(worksheet.m_Data.GetCellText(1, CAvstEKRad::kTotEK), "500 000");
    EXPECT_EQ(worksheet.m_Data.GetCellText(13, CAvstEKRad::kAktiekapital), "500 000");
    EXPECT_EQ(worksheet.m_Data.GetCellText(15, CAvstEKRad::kAktiekapital), "500 000");

    // The free row (grid row 13) makes a user row; the grid grows with it.
    TypeIntoCell(*dialog->GetRowGrid(), 13, CAvstEKRad::kFriaRes + 1, "-7000");
    ASSERT_EQ(worksheet.m_Data.GetRadCount(), 16);
    EXPECT_EQ(dialog->GetRowGrid()->GetKitRowCount(), 17);
    EXPECT_EQ(worksheet.m_Data.GetCellText(12, CAvstEKRad::kFriaRes), "-7 000");
    EXPECT_EQ(worksheet.m_Data.GetCellText(14, CAvstEKRad::kTotEK), "493 000");

    // A note typed: stamped, and the notes grid grows by its row.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    const int notesBefore = dialog->GetDlgItem(CBilAvstEKDlg::IDC_AEK_NOTES)->height();
    TypeIntoCell(*dialog->GetNotesGrid(), 4, 2, "Koncernbidrag till Dotter AB");
    EXPECT_EQ(Stamp(worksheet), "2024-03-07");
    EXPECT_EQ(worksheet.m_Data.m_Notes.GetNoteCount(), 4);
    EXPECT_GT(dialog->GetDlgItem(CBilAvstEKDlg::IDC_AEK_NOTES)->height(), notesBefore);

    // The fields: the date shows its year in full once it has been edited.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilAvstEKDlg::IDC_AEK_DATUM, "240308");
    EXPECT_EQ(DateFileText(worksheet.m_Datum), "2024-03-08");
    EXPECT_EQ(dialog->GetItemText(CBilAvstEKDlg::IDC_AEK_DATUM), "2024-03-08");
    EXPECT_EQ(Stamp(worksheet), "2024-03-07");
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilAvstEKDlg::IDC_AEK_ATTEST, "EF");
    EXPECT_EQ(worksheet.m_strAttest, "EF");
    EXPECT_EQ(Stamp(worksheet), "2024-03-07");
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilAvstEKDlg::IDC_AEK_INTERNA, "Kontrollerad");
    EXPECT_EQ(worksheet.m_strInterna, "Kontrollerad");
    EXPECT_EQ(Stamp(worksheet), "2024-03-07");
    // Passing through a field without changing it changes nothing.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilAvstEKDlg::IDC_AEK_ATTEST, "");
    TypeIntoField(*dialog, CBilAvstEKDlg::IDC_AEK_DATUM, "");
    EXPECT_EQ(Stamp(worksheet), "2024-01-02");
}

// The two-digit year shows only until the date is edited (kept as the
// program has always shown it).
TEST_F(EquityDlgTest, TheWorksheetsDateShowsTwoDigitsUntilEdited) {
    CBilAvstEKTempl& worksheet = NewWorksheet();
    CBilAvstEKDlg* dialog = Open<CBilAvstEKDlg>(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetItemText(CBilAvstEKDlg::IDC_AEK_DATUM), "24-02-15");
    TypeIntoField(*dialog, CBilAvstEKDlg::IDC_AEK_DATUM, "2024-02-16");
    EXPECT_EQ(dialog->GetItemText(CBilAvstEKDlg::IDC_AEK_DATUM), "2024-02-16");
}

TEST_F(EquityDlgTest, FetchingTheReportedClosingBalance) {
    CBilAvstEKTempl& worksheet = NewWorksheet();
    CBilAvstEKDlg* dialog = Open<CBilAvstEKDlg>(worksheet);
    ASSERT_NE(dialog, nullptr);
    TypeIntoCell(*dialog->GetRowGrid(), 2, CAvstEKRad::kAktiekapital + 1, "500000");
    TypeIntoCell(*dialog->GetRowGrid(), 2, CAvstEKRad::kFriaRes + 1, "300000");
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    group->SetModified(0);
    auto* fetch = qobject_cast<QAbstractButton*>(m_view->GetViewDlg()->GetDlgItem(CBilAvstEKDlg::kFetchCommand));
    ASSERT_NE(fetch, nullptr);
    QTest::mouseClick(fetch, Qt::LeftButton);
    Drain();
    CBilAvstEKData& data = worksheet.m_Data;
    EXPECT_EQ(data.GetCellText(14, CAvstEKRad::kAktiekapital), "500 000");
    EXPECT_EQ(data.GetCellText(14, CAvstEKRad::kBundnaRes), "123 000");
    EXPECT_EQ(data.GetCellText(14, CAvstEKRad::kFriaRes), "285 000");
    EXPECT_EQ(data.GetCellText(14, CAvstEKRad::kAretsRes), "75 000");
    EXPECT_EQ(data.GetCellText(14, CAvstEKRad::kTotEK), "983 000");
    EXPECT_EQ(data.GetCellText(15, CAvstEKRad::kBundnaRes), "-123 000");
    EXPECT_EQ(data.GetCellText(15, CAvstEKRad::kTotEK), "-183 000");
    EXPECT_EQ(Stamp(worksheet), "2024-03-07");
    EXPECT_TRUE(group->IsModified());
    int row = 0;
    int col = 0;
    ASSERT_TRUE(dialog->GetRowGrid()->GetCurrentCellRowCol(row, col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 2);
}

TEST_F(EquityDlgTest, TheRowCommandsByKindOfRow) {
    CBilAvstEKTempl& worksheet = NewWorksheet();
    CBilAvstEKDlg* dialog = Open<CBilAvstEKDlg>(worksheet);
    ASSERT_NE(dialog, nullptr);
    TypeIntoCell(*dialog->GetRowGrid(), 13, 1, "Koncernbidrag");
    ASSERT_EQ(worksheet.m_Data.GetRadCount(), 16);
    struct MenuCase {
        const char* name;
        int row;  // data numbers
        bool readWrite;
        bool insert;
        bool remove;
    };
    const MenuCase cases[] = {
        {"the titles", 0, true, true, false},
        {"a fixed row", 3, true, true, false},
        {"the user row", 12, true, true, true},
        {"the free row", 13, true, true, false},
        {"Utgående balans", 14, true, false, false},
        {"Differens", 16, true, false, false},
        {"the user row of a read-only group", 12, false, false, false},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        GroupKHAppData().m_bReadWrite = c.readWrite ? 1 : 0;
        const auto items = MenuItems(*dialog->GetRowGrid(), c.row);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].first.rfind("Skjut in rad ...", 0), 0u) << items[0].first;
        EXPECT_EQ(items[1].first.rfind("Ta bort rad ...", 0), 0u) << items[1].first;
        EXPECT_EQ(items[0].second, c.insert);
        EXPECT_EQ(items[1].second, c.remove);
    }
    GroupKHAppData().m_bReadWrite = 1;
    // Insert from a fixed row: the current cell goes to the free row's
    // explanation.
    CPBilageGrid3& grid = *dialog->GetRowGrid();
    grid.setFocus();
    ASSERT_TRUE(grid.SetCurrentCell(2, 2));
    EXPECT_TRUE(SendMenuCommand(&grid, kGrid2InsertRowBefore));
    Drain();
    int row = 0;
    int col = 0;
    ASSERT_TRUE(grid.GetCurrentCellRowCol(row, col));
    EXPECT_EQ(row, 14);
    EXPECT_EQ(col, 1);
    // "Ta bort rad" on the user row deletes it, stamps and recomputes; on a
    // fixed row it does nothing.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    ASSERT_TRUE(grid.SetCurrentCell(13, 2));
    EXPECT_TRUE(SendMenuCommand(&grid, kGrid2DeleteRow));
    Drain();
    EXPECT_EQ(worksheet.m_Data.GetRadCount(), 15);
    EXPECT_EQ(grid.GetKitRowCount(), 16);
    EXPECT_EQ(Stamp(worksheet), "2024-03-07");
    ASSERT_TRUE(grid.SetCurrentCell(2, 2));
    EXPECT_TRUE(SendMenuCommand(&grid, kGrid2DeleteRow));
    Drain();
    EXPECT_EQ(worksheet.m_Data.GetRadCount(), 15);
}

// The picture: a filled worksheet with a user row, the fetched closing
// balance, a note and the internal notes.
TEST_F(EquityDlgTest, ThePicture) {
    CBilAvstEKTempl& worksheet = NewWorksheet();
    CBilAvstEKData& data = worksheet.m_Data;
    data.CreateDefaultRows();
    for (const auto& [row, col, text] : std::initializer_list<std::tuple<int, int, const char*>>{
             {1, 1, "500000"}, {1, 2, "100000"}, {1, 3, "200000"}, {1, 4, "90000"}, {1, 7, "1"},
             {2, 4, "75000"}, {4, 3, "90000"}, {4, 4, "-90000"}, {12, 0, "Koncernbidrag"}, {12, 3, "-5000"}}) {
        ASSERT_TRUE(data.SetCellText(row, col, text));
        data.Recalc(row, col);
    }
    ASSERT_TRUE(data.FetchReportedUB());
    data.Recalc(1, 1);
    data.m_Notes.GetNote(0)->m_strFotnot = "1";
    data.m_Notes.GetNote(0)->m_strKommentar = "Omräkningsdifferensen är fördelad på bundet och fritt eget kapital.";
    worksheet.m_strInterna = "Stämd mot årsredovisningen.";
    worksheet.m_strAttest = "CD";
    frame->resize(1280, 1400);
    CBilAvstEKDlg* dialog = Open<CBilAvstEKDlg>(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_LE(dialog->height(), m_view->GetViewDlg()->GetScrollCtrl()->height());
    ASSERT_TRUE(frame->grab().save(BasesTest::PicturePath("EquityReconciliation.png"), "PNG"));
}

}  // namespace
