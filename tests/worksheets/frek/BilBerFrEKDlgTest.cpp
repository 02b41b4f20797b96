// The dialog of the worksheet "Beräkning av fritt eget kapital i
// samtraken" (template 141 under the view dialog 119) in a worksheet window
// of the main frame, offscreen, with real keys: the layout to the width of
// the computation grid, a typed amount recalculating its company and the
// totals, the header's date stamp, leaving without a question; the
// picture FreeEquity.png with three companies.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include "NumSeparatorsGuard.h"
#include "ShippedGroupFixture.h"
#include "foundation/FixedClock.h"
#include "model/data/DataFile.h"
#include "model/services/KHAppData.h"
#include "shell/BasesTestSupport.h"
#include "shell/views/DlgView.h"
#include "shell/views/ViewDlg.h"
#include "worksheets/WorksheetServices.h"
#include "worksheets/elimdb/ElimDbTestSupport.h"
#include "worksheets/frek/BilBerFrEKDlg.h"
#include "worksheets/frek/FrEKGrids.h"

namespace {

class BilBerFrEKDlgTest : public shelltest::BasesTest {
protected:
    // Amounts read and written as "1 234,50" while the test runs.
    NumSeparatorsGuard m_separators{',', ' '};
    void SetUp() override {
        BasesTest::SetUp();
        m_previousHost = SetDocWindowHost(&m_host);
        InstallWorksheets();
        GroupKHAppData().m_signature = "AB";
        shippedgroup::BuildShippedGroup(*group, "RrkTab.mal", "BrTab.mal", 1, 2);
        elimdbtest::ExtendGroup(*group);
        frame->resize(1280, 1000);
    }
    void TearDown() override {
        if (m_view) {
            if (CChildFrame* child = m_view->GetFrame()) child->AcceptClose();
        }
        Drain();
        group->Clear();
        for (int typ : {CDocTempl::kTypBilGen, CDocTempl::kTypBilDB, CDocTempl::kTypBilBerFrEK})
            (void)SetWorksheetClass(typ, {});
        (void)SetBolagDelPostFactory(CBolagDelPost::kFrEKData, {});
        (void)SetDocWindowHost(m_previousHost);
        BasesTest::TearDown();
    }

    CBilBerFrEKTempl& NewWorksheet() {
        auto* worksheet =
            static_cast<CBilBerFrEKTempl*>(CreateWorksheet(CDocTempl::kTypBilBerFrEK, false, &group->m_DocHant));
        worksheet->m_Header.m_Datum.SetText("2024-01-02");
        return *worksheet;
    }
    CBilBerFrEKDlg* Open(CBilBerFrEKTempl& worksheet) {
        m_view = dynamic_cast<CDlgView*>(worksheet.UpdateWindow());
        Drain();
        if (!m_view) return nullptr;
        if (CChildFrame* child = m_view->GetFrame()) child->showMaximized();
        Drain();
        return dynamic_cast<CBilBerFrEKDlg*>(m_view->GetBilDlg());
    }
    CBolagFrEKData& Data(int id) { return *GetBolagFrEKData(*group->m_BolagHanterare.FindBolag(id)); }
    std::string HeaderDate(const CBilBerFrEKTempl& worksheet) const {
        return DateFileText(worksheet.m_Header.m_Datum).str();
    }

    static void TypeIntoCell(CPGrid2& grid, int row, int column, const char* text) {
        grid.setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(grid.SetCurrentCell(row, column));
        QApplication::processEvents();
        if (!grid.IsActiveCurrentCell()) {
            ASSERT_TRUE(grid.ActivateCurrentCell());
        }
        QWidget* editor = grid.GetActiveEditor();
        ASSERT_NE(editor, nullptr);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(text));
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
    }

    FixedClock clock{2024, 3, 7, 10, 15};
    CWorksheetWindowHost m_host;
    QPointer<CDlgView> m_view;

private:
    CDocWindowHost* m_previousHost = nullptr;
};

TEST_F(BilBerFrEKDlgTest, TheGridSetsTheWidthAndTypedAmountsRecalculate) {
    CBilBerFrEKTempl& worksheet = NewWorksheet();
    CBilBerFrEKDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(worksheet.GetDialogId(), 119);
    EXPECT_EQ(dialog->GetItemText(CBilBerFrEKDlg::IDC_FREK_FOTNOT), FrEKFotnotText());
    // Opening changes nothing.
    EXPECT_EQ(HeaderDate(worksheet), "2024-01-02");
    // Three companies: the grid as wide as the labels (at least 450, as
    // much as the longest label needs) and 4 x 80, plus 20; the dialog 40
    // wider.
    CPBerFrEKGrid& grid = *dialog->GetGrid();
    EXPECT_EQ(grid.GetKitRowCount(), 21);
    const int labels = worksheet.m_Data.GetTextBredd();
    EXPECT_GE(labels, 450);
    EXPECT_EQ(labels, std::max(450, grid.MeasureTextWidth(0)));
    EXPECT_EQ(dialog->GetDlgItem(CBilBerFrEKDlg::IDC_FREK_GRID)->width(), labels + 4 * 80 + 20);
    EXPECT_EQ(dialog->GetDlgItem(CBilBerFrEKDlg::IDC_FREK_HEADER)->width(), labels + 4 * 80 + 20);
    EXPECT_GE(dialog->width(), labels + 4 * 80 + 60);
    // No label wraps.
    EXPECT_GE(grid.columnWidth(0), grid.MeasureTextWidth(0));
    for (int col = 1; col <= 4; ++col) EXPECT_GE(grid.columnWidth(col), 80) << col;
    // The footnotes are not cut.
    const QWidget* fotnot = dialog->GetDlgItem(CBilBerFrEKDlg::IDC_FREK_FOTNOT);
    EXPECT_GE(fotnot->height(), 80);

    // Dotter AB's share of free equity (row 5) and its value to the group
    // (row 10): its contribution is the lower.
    TypeIntoCell(grid, 6, 2, "5000");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    TypeIntoCell(grid, 11, 2, "3000");
    EXPECT_EQ(wstest::Stored(Data(2).m_Belopp[12]), "3000");
    EXPECT_EQ(worksheet.m_Data.GetCellText(18, 4), "3 000");
    // The parent's free equity in the totals column.
    TypeIntoCell(grid, 1, 5, "100000");
    EXPECT_EQ(worksheet.m_Data.GetCellText(20, 4), "103 000");
    // The header's date cell keeps what is typed; the unit is typed.
    TypeIntoCell(*dialog->GetHeaderGrid(), 2, 3, "2024-02-29");
    EXPECT_EQ(HeaderDate(worksheet), "2024-02-29");
    TypeIntoCell(*dialog->GetHeaderGrid(), 1, 3, "tkr");
    EXPECT_EQ(worksheet.m_Header.m_strEnhet, "tkr");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");

    // Nothing to post: the window closes without a question.
    QPointer<CChildFrame> child = m_view->GetFrame();
    messages.boxes.clear();
    EXPECT_TRUE(child->close());
    Drain();
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(worksheet.GetWindow(), nullptr);
}

TEST_F(BilBerFrEKDlgTest, ThePictureWithThreeCompanies) {
    CBilBerFrEKTempl& worksheet = NewWorksheet();
    *worksheet.m_Data.GetSumma(0) = wstest::Amount("2500000");
    *worksheet.m_Data.GetSumma(1) = wstest::Amount("-300000");
    *worksheet.m_Data.GetSumma(19) = wstest::Amount("-45000");
    int k = 1;
    for (int id : {2, 3, 4}) {
        CBolagFrEKData& data = Data(id);
        data.m_Belopp[0] = wstest::Amount(std::to_string(400000 * k).c_str());
        data.m_Belopp[1] = wstest::Amount(std::to_string(15000 * k).c_str());
        data.m_Belopp[4] = wstest::Amount(std::to_string(520000 * k).c_str());
        data.m_Belopp[5] = wstest::Amount(std::to_string(-40000 * k).c_str());
        data.m_Belopp[10] = wstest::Amount(std::to_string(-90000 * k).c_str());
        ++k;
    }
    worksheet.m_strInterna = "Beräkningen stämd av mot årsredovisningarna.";
    worksheet.m_strAttest = "CD";
    worksheet.m_Datum.SetText("2024-03-08");
    frame->resize(1280, 1400);
    CBilBerFrEKDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    // Each company: the lower of 415 000 k and 390 000 k.
    EXPECT_EQ(worksheet.m_Data.GetCellText(18, 4), "2 340 000");
    EXPECT_LE(dialog->height(), m_view->GetViewDlg()->GetScrollCtrl()->height());
    // The date line stands below the notes field, clear of it.
    const QRect notes = dialog->GetDlgItem(CBilBerFrEKDlg::IDC_FREK_INTERNA)->geometry();
    for (const int id : {CBilBerFrEKDlg::IDC_FREK_DATUM_LABEL, CBilBerFrEKDlg::IDC_FREK_DATUM,
                         CBilBerFrEKDlg::IDC_FREK_ATTEST_LABEL, CBilBerFrEKDlg::IDC_FREK_ATTEST})
        EXPECT_GT(dialog->GetDlgItem(id)->y(), notes.bottom()) << id;
    ASSERT_TRUE(frame->grab().save(BasesTest::PicturePath("FreeEquity.png"), "PNG"));
}

}  // namespace
