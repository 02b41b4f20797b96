// The acquisition analysis's dialog (template 132) in a worksheet window of
// the main frame, offscreen, with real keys: the default rows and the
// footnotes' text on opening, the date stamp rule, the subsidiary, share
// and tax rate recomputing every row, the row commands by kind of row,
// leaving without a group voucher, and the company table's "Förv.anal&ys
// ..." (1565) through the worksheet commands; the pictures
// AcquisitionAnalysis.png and, in a window of normal size,
// AcquisitionAnalysisWindow.png.
#include <gtest/gtest.h>

#include <QImage>

#include <initializer_list>
#include <tuple>

#include "foundation/format/ResString.h"
#include "model/documents/VerifLista.h"
#include "shell/group/WorksheetCommands.h"
#include "worksheets/WorksheetWindowSupport.h"
#include "worksheets/acquisition/AcquisitionCommand.h"
#include "worksheets/acquisition/AcquisitionGrids.h"
#include "worksheets/acquisition/BilForvarvDlg.h"
#include "worksheets/acquisition/BilForvarvTempl.h"
#include "worksheets/notes/BilageGridNot.h"

namespace {

using wstest::Stored;

class AcquisitionDlgTest : public wstest::EquityWindowTest {
protected:
    CBilForvarvTempl& NewAnalysis() {
        auto* analysis =
            static_cast<CBilForvarvTempl*>(CreateWorksheet(CDocTempl::kTypBilForvarv, false, &group->m_DocHant));
        analysis->m_Header.m_Datum.SetText("2024-01-02");
        analysis->m_Header.m_nBolagID = wstest::kDotterId;
        analysis->m_Header.SetBolag(group->m_BolagHanterare.FindBolag(wstest::kDotterId));
        analysis->m_Datum.SetText("2024-02-15");
        return *analysis;
    }
    std::string Stamp(const CBilForvarvTempl& analysis) const { return HeaderDate(analysis.m_Header.m_Datum); }
    int Analyses() const {
        int count = 0;
        for (int i = 0; i < group->m_DocHant.GetSize(); ++i)
            if (group->m_DocHant.GetAt(i)->GetTyp() == CDocTempl::kTypBilForvarv) ++count;
        return count;
    }
};

TEST_F(AcquisitionDlgTest, OpeningMakesTheDefaultRowsAndStampsNothing) {
    CBilForvarvTempl& analysis = NewAnalysis();
    CBilForvarvDlg* dialog = Open<CBilForvarvDlg>(analysis);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(analysis.m_Data.GetRadCount(), 16);
    EXPECT_EQ(dialog->GetRowGrid()->GetKitRowCount(), 17);
    EXPECT_EQ(Stamp(analysis), "2024-01-02");
    EXPECT_EQ(dialog->GetItemText(CBilForvarvDlg::IDC_FA_FOTNOTER), LoadResString(CBilForvarvTempl::kFotnotTextId));
    EXPECT_EQ(dialog->GetItemText(CBilForvarvDlg::IDC_FA_DATUM), "2024-02-15");
    EXPECT_FALSE(dialog->GetDlgItem(CBilForvarvDlg::IDC_FA_CLOSE)->isVisible());
    // The window's title is the analysis's name.
    EXPECT_EQ(m_view->GetFrame()->windowTitle(), QStringLiteral("Dotter AB Förvärvsanalys"));
    const int line = dialog->GetDlgItem(CBilForvarvDlg::IDC_FA_DATUM_LABEL)->geometry().top();
    for (int id : {CBilForvarvDlg::IDC_FA_DATUM, CBilForvarvDlg::IDC_FA_ATTEST_LABEL, CBilForvarvDlg::IDC_FA_ATTEST})
        EXPECT_EQ(dialog->GetDlgItem(id)->geometry().top(), line) << id;
    EXPECT_EQ(dialog->GetDlgItem(CBilForvarvDlg::IDC_FA_ROWS)->height(), dialog->GetRowGrid()->GetTotalRowHeight() + 5);
}

TEST_F(AcquisitionDlgTest, EveryChangeButTheHeadersDateStampsToday) {
    CBilForvarvTempl& analysis = NewAnalysis();
    analysis.m_Header.m_Skattesats.ParseStored("22");
    CBilForvarvDlg* dialog = Open<CBilForvarvDlg>(analysis);
    ASSERT_NE(dialog, nullptr);
    TypeIntoCell(*dialog->GetHeaderGrid(), 2, 3, "2024-02-29");
    EXPECT_EQ(Stamp(analysis), "2024-02-29");
    // A row edited: stamped and recomputed from that row.
    TypeIntoCell(*dialog->GetRowGrid(), 3, 2, "1000000");
    EXPECT_EQ(Stamp(analysis), "2024-03-07");
    EXPECT_EQ(analysis.m_Data.GetCellText(2, CForvarvsRad::kDebet), "600 000");
    TypeIntoCell(*dialog->GetRowGrid(), 7, 3, "100000");
    EXPECT_EQ(analysis.m_Data.GetCellText(6, CForvarvsRad::kBelopp1), "22 000");
    EXPECT_EQ(analysis.m_Data.GetCellText(12, CForvarvsRad::kKredit), "22 000");
    // The share recomputes every row.
    analysis.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoCell(*dialog->GetHeaderGrid(), 4, 3, "25");
    EXPECT_EQ(Stamp(analysis), "2024-03-07");
    EXPECT_EQ(analysis.m_Data.GetCellText(2, CForvarvsRad::kDebet), "250 000");
    // The tax rate too.
    TypeIntoCell(*dialog->GetHeaderGrid(), 3, 3, "30");
    EXPECT_EQ(analysis.m_Data.GetCellText(6, CForvarvsRad::kBelopp1), "30 000");
    EXPECT_EQ(analysis.m_Data.GetCellText(12, CForvarvsRad::kKredit), "30 000");
    // And the subsidiary, chosen by the list's choice as the combo stores it.
    CPGridHeader2& header = *dialog->GetHeaderGrid();
    header.setFocus();
    ASSERT_TRUE(header.SetCurrentCell(4, 1));
    ASSERT_TRUE(header.StoreStyleRowCol(4, 1, "Dotter 2 AB"));
    Drain();
    EXPECT_EQ(analysis.m_Header.m_nBolagID, wstest::kDotter2Id);
    EXPECT_EQ(analysis.m_Data.GetCellText(2, CForvarvsRad::kDebet), "250 000");
    EXPECT_EQ(m_view->GetFrame()->windowTitle(), QStringLiteral("Dotter 2 AB Förvärvsanalys"));
    ASSERT_TRUE(header.StoreStyleRowCol(4, 1, "Dotter AB"));
    Drain();
    EXPECT_EQ(analysis.m_Data.GetCellText(2, CForvarvsRad::kDebet), "600 000");
    EXPECT_EQ(m_view->GetFrame()->windowTitle(), QStringLiteral("Dotter AB Förvärvsanalys"));
    // The fields below the grids.
    analysis.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilForvarvDlg::IDC_FA_DATUM, "20240308");
    EXPECT_EQ(DateFileText(analysis.m_Datum), "2024-03-08");
    EXPECT_EQ(dialog->GetItemText(CBilForvarvDlg::IDC_FA_DATUM), "2024-03-08");
    EXPECT_EQ(Stamp(analysis), "2024-03-07");
    analysis.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilForvarvDlg::IDC_FA_ATTEST, "CD");
    EXPECT_EQ(analysis.m_strAttest, "CD");
    EXPECT_EQ(Stamp(analysis), "2024-03-07");
    analysis.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilForvarvDlg::IDC_FA_INTERNA, "Kontrollerad mot avtalet");
    EXPECT_EQ(analysis.m_strInterna, "Kontrollerad mot avtalet");
    EXPECT_EQ(Stamp(analysis), "2024-03-07");
    analysis.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilForvarvDlg::IDC_FA_ATTEST, "");
    EXPECT_EQ(Stamp(analysis), "2024-01-02");
}

TEST_F(AcquisitionDlgTest, TheRowCommandsByKindOfRow) {
    CBilForvarvTempl& analysis = NewAnalysis();
    CBilForvarvDlg* dialog = Open<CBilForvarvDlg>(analysis);
    ASSERT_NE(dialog, nullptr);
    struct MenuCase {
        const char* name;
        int row;  // data numbers
        bool insert;
        bool copy;
        bool remove;
    };
    const MenuCase cases[] = {
        {"the price row", 1, false, false, false},
        {"an equity row", 2, false, false, false},
        {"an asset row", 6, true, true, true},
        {"the last asset row", 9, true, true, true},
        {"the blank row", 10, true, false, false},
        {"ATF8", 11, false, false, false},
        {"TOTALT", 16, false, false, false},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto items = MenuItems(*dialog->GetRowGrid(), c.row);
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0].first.rfind("Skjut in rad ...", 0), 0u) << items[0].first;
        EXPECT_EQ(items[1].first, "Skjut in rad '" +
                                      codepage::Cp1252ToUtf8(analysis.m_Data.GetRadNamn(c.row).view()) + "'...");
        EXPECT_EQ(items[2].first.rfind("Ta bort rad ...", 0), 0u) << items[2].first;
        EXPECT_EQ(items[0].second, c.insert);
        EXPECT_EQ(items[1].second, c.copy);
        EXPECT_EQ(items[2].second, c.remove);
    }
    // A read-only group enables none.
    GroupKHAppData().m_bReadWrite = 0;
    for (const auto& item : MenuItems(*dialog->GetRowGrid(), 6)) EXPECT_FALSE(item.second) << item.first;
    GroupKHAppData().m_bReadWrite = 1;
    // "Skjut in rad ..." goes to the blank row's label.
    CPBilageGrid2& grid = *dialog->GetRowGrid();
    grid.setFocus();
    ASSERT_TRUE(grid.SetCurrentCell(7, 3));
    EXPECT_TRUE(SendMenuCommand(&grid, kGrid2InsertRowBefore));
    Drain();
    int row = 0;
    int col = 0;
    ASSERT_TRUE(grid.GetCurrentCellRowCol(row, col));
    EXPECT_EQ(row, 11);
    EXPECT_EQ(col, 1);
    // A copy, then its deletion, with the dialog recomputing.
    analysis.m_Header.m_Datum.SetText("2024-01-02");
    ASSERT_TRUE(grid.SetCurrentCell(7, 3));
    EXPECT_TRUE(SendMenuCommand(&grid, kGrid2InsertRowCopy));
    Drain();
    ASSERT_EQ(analysis.m_Data.GetRadCount(), 17);
    EXPECT_EQ(analysis.m_Data.GetRad(6)->m_strRadID, "ATM1");
    EXPECT_EQ(grid.GetKitRowCount(), 18);
    EXPECT_EQ(Stamp(analysis), "2024-03-07");
    ASSERT_TRUE(grid.SetCurrentCell(8, 3));
    EXPECT_TRUE(SendMenuCommand(&grid, kGrid2DeleteRow));
    Drain();
    EXPECT_EQ(analysis.m_Data.GetRadCount(), 16);
    EXPECT_EQ(grid.GetKitRowCount(), 17);
}

TEST_F(AcquisitionDlgTest, ChoosingACodeInTheBlankRowWithTheKeys) {
    CBilForvarvTempl& analysis = NewAnalysis();
    CBilForvarvDlg* dialog = Open<CBilForvarvDlg>(analysis);
    ASSERT_NE(dialog, nullptr);
    CBilForvarvData& data = analysis.m_Data;
    CPBilageGrid2& grid = *dialog->GetRowGrid();
    grid.setFocus();
    ASSERT_TRUE(grid.SetCurrentCell(11, 1));
    ASSERT_TRUE(grid.StoreStyleRowCol(11, 1, "Råvaror och förnödenheter"));
    Drain();
    ASSERT_EQ(data.GetRadCount(), 17);
    EXPECT_EQ(data.GetRad(8)->m_strRadID, "OTVL1");
    EXPECT_EQ(data.GetRad(9)->m_strRadID, "Avs1");
    EXPECT_EQ(data.GetRad(10)->m_nTyp, CForvarvsRad::kTom);
    EXPECT_EQ(grid.GetKitRowCount(), 18);
    // Its surplus carries a tax at the analysis's rate (26,30 %).
    TypeIntoCell(grid, 10, 3, "10000");
    EXPECT_EQ(Stored(data.GetRad(8)->m_Belopp1), "2630");
}

// Leaving the analysis posts nothing: no group voucher, no note, no
// question.
TEST_F(AcquisitionDlgTest, LeavingCreatesNoGroupVoucher) {
    CBilForvarvTempl& analysis = NewAnalysis();
    CBilForvarvDlg* dialog = Open<CBilForvarvDlg>(analysis);
    ASSERT_NE(dialog, nullptr);
    TypeIntoCell(*dialog->GetRowGrid(), 2, 4, "4000000");
    TypeIntoCell(*dialog->GetRowGrid(), 3, 2, "1000000");
    QPointer<CChildFrame> child = m_view->GetFrame();
    messages.boxes.clear();
    EXPECT_TRUE(child->close());
    Drain();
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(group->m_DocHant.GetVerifLista().GetSize(), 0);
    EXPECT_EQ(analysis.GetWindow(), nullptr);
    EXPECT_EQ(analysis.m_Data.GetOwnerDialog(), nullptr);
    EXPECT_EQ(analysis.m_Data.GetCellText(14, CForvarvsRad::kDebet), "3 400 000");
}

// The company table's 1565: asked and created for a company without an
// analysis, opened without a question when it has one, nothing for the
// parent company.
TEST_F(AcquisitionDlgTest, TheCompanyTablesCommandOpensOrCreates) {
    // "&Nej": nothing is made.
    messages.QueueAnswer(2);
    WorksheetCommands().OpenAcquisitionAnalysis(wstest::kDotterId);
    Drain();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "'Dotter AB' hade ingen förvärvsanalys. Ska det skapas en?");
    EXPECT_EQ(messages.boxes[0].captions, "&Ja;&Nej");
    EXPECT_EQ(Analyses(), 0);
    // "&Ja": made for the company, with its share and acquisition date,
    // and opened.
    messages.boxes.clear();
    messages.QueueAnswer(1);
    WorksheetCommands().OpenAcquisitionAnalysis(wstest::kDotterId);
    Drain();
    ASSERT_EQ(messages.boxes.size(), 1u);
    ASSERT_EQ(Analyses(), 1);
    CBilForvarvTempl* analysis = FindAcquisitionAnalysis(group->m_DocHant, wstest::kDotterId);
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(Stored(analysis->m_Header.m_Andel), "60.000000");
    EXPECT_EQ(DateFileText(analysis->m_Header.m_ForvDatum), "2011-04-01");
    EXPECT_EQ(Stored(analysis->m_Header.m_Skattesats), "26.30");
    m_view = dynamic_cast<CDlgView*>(analysis->GetWindow());
    ASSERT_NE(m_view, nullptr);
    EXPECT_NE(dynamic_cast<CBilForvarvDlg*>(m_view->GetBilDlg()), nullptr);
    EXPECT_EQ(analysis->m_Data.GetRadCount(), 16);
    // Again: opened, no question, nothing new.
    m_view->GetFrame()->AcceptClose();
    Drain();
    messages.boxes.clear();
    WorksheetCommands().OpenAcquisitionAnalysis(wstest::kDotterId);
    Drain();
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Analyses(), 1);
    m_view = dynamic_cast<CDlgView*>(analysis->GetWindow());
    ASSERT_NE(m_view, nullptr);
    // Another subsidiary has none of its own.
    messages.QueueAnswer(2);
    EXPECT_EQ(OpenAcquisitionAnalysisOf(wstest::kDotter2Id), nullptr);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "'Dotter 2 AB' hade ingen förvärvsanalys. Ska det skapas en?");
    // The parent company and an unknown company have none and are not asked.
    messages.boxes.clear();
    EXPECT_EQ(OpenAcquisitionAnalysisOf(1), nullptr);
    EXPECT_EQ(OpenAcquisitionAnalysisOf(99), nullptr);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Analyses(), 1);
}

// The picture: Dotter AB's analysis with a price, its equity, a surplus
// and an undervalue, a note and the internal notes.
TEST_F(AcquisitionDlgTest, ThePicture) {
    CBilForvarvTempl& analysis = NewAnalysis();
    CBilForvarvData& data = analysis.m_Data;
    data.CreateDefaultRows();
    for (const auto& [row, col, text] : std::initializer_list<std::tuple<int, int, const char*>>{
             {1, 3, "4 000 000"}, {2, 1, "500 000"}, {3, 1, "123 000"}, {4, 1, "285 000"}, {5, 1, "75 000"},
             {6, 2, "1 000 000"}, {6, 4, "1"}, {7, 3, "200 000"}}) {
        ASSERT_TRUE(data.SetCellText(row, col, text));
        data.Recalc(row, col);
    }
    data.m_Notes.GetNote(0)->m_strFotnot = "1";
    data.m_Notes.GetNote(0)->m_strKommentar = "Marken värderad av extern värderingsman.";
    analysis.m_strInterna = "Köpeavtal i pärm 3.";
    analysis.m_strAttest = "CD";
    frame->resize(1280, 1400);
    CBilForvarvDlg* dialog = Open<CBilForvarvDlg>(analysis);
    ASSERT_NE(dialog, nullptr);
    EXPECT_LE(dialog->height(), m_view->GetViewDlg()->GetScrollCtrl()->height());
    ASSERT_TRUE(frame->grab().save(BasesTest::PicturePath("AcquisitionAnalysis.png"), "PNG"));
}

// In a window of normal size (not maximised) the analysis shows its grids
// with their cells: the form's texts are drawn in every grid.
TEST_F(AcquisitionDlgTest, ANormalSizeWindowShowsTheGridsCells) {
    CBilForvarvTempl& analysis = NewAnalysis();
    analysis.m_Data.CreateDefaultRows();
    analysis.m_Data.m_Notes.GetNote(0)->m_strKommentar = "Marken värderad av extern värderingsman.";
    frame->resize(1000, 700);
    m_view = dynamic_cast<CDlgView*>(analysis.UpdateWindow());
    Drain();
    ASSERT_NE(m_view, nullptr);
    CChildFrame* child = m_view->GetFrame();
    ASSERT_NE(child, nullptr);
    child->showNormal();
    child->resize(700, 450);
    Drain();
    EXPECT_FALSE(child->isMaximized());
    auto* dialog = dynamic_cast<CBilForvarvDlg*>(m_view->GetBilDlg());
    ASSERT_NE(dialog, nullptr);
    const QImage window = frame->grab().toImage();
    ASSERT_TRUE(window.save(BasesTest::PicturePath("AcquisitionAnalysisWindow.png"), "PNG"));
    // The grids in sight carry ink (the titles and the rows' texts).
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{dialog->GetHeaderGrid(), dialog->GetRowGrid()}) {
        const QRect shown = QRect(grid->viewport()->mapTo(frame.get(), QPoint(0, 0)), grid->viewport()->size())
                                .intersected(QRect(child->mapTo(frame.get(), QPoint(0, 0)), child->size()));
        ASSERT_FALSE(shown.isEmpty());
        int dark = 0;
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            for (int x = shown.left(); x <= shown.right(); ++x)
                if (qGray(window.pixel(x, y)) < 80) ++dark;
        EXPECT_GT(dark, 50);
    }
}

}  // namespace
