// The dialog of the worksheet "Försäljning dotterföretag/Dotterföretags
// samtrakmässiga värde" (template 142 under the view dialog 157) in a
// worksheet window of the main frame, offscreen, with real keys and
// clicks: opening posts the own voucher as type 203, the balance note and
// the question before leaving, nothing posted without a subsidiary, one
// voucher per worksheet, the date stamp, the fetch (1732) and its
// warnings, the two views, the own voucher's grid growing with its rows,
// the context menu; the pictures SaleOfSubsidiaryBalance.png and
// SaleOfSubsidiaryIncome.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>

#include "model/documents/VerifPost.h"
#include "platform/CodePage.h"
#include "worksheets/WorksheetWindowSupport.h"
#include "worksheets/notes/BilageGridNot.h"
#include "worksheets/salesub/BilDbSamkmVDlg.h"
#include "worksheets/salesub/DbSamkmGrids.h"
#include "worksheets/salesub/SalesubTestSupport.h"
#include "worksheets/verif/VerifGrid.h"

namespace {

using salesubtest::kAvyttrad;
using salesubtest::kAvyttradId;
using wstest::Amount;
using wstest::Stored;

class SalesubDlgTest : public wstest::EquityWindowTest {
protected:
    void PrepareGroup() override {
        elimdbtest::ExtendGroup(*group);
        salesubtest::AddAvyttrad(*group);
    }
    void TearDown() override {
        EquityWindowTest::TearDown();
        (void)SetWorksheetClass(CDocTempl::kTypBilDbSamkm, {});
    }

    // A worksheet for the subsidiary (or none) whose own voucher books the
    // gain: balanced unless told otherwise; the header dated earlier.
    CBilDbSamkmTempl& NewWorksheet(const char* dotter = kAvyttrad, const char* kreditText = "37650") {
        auto* worksheet =
            static_cast<CBilDbSamkmTempl*>(CreateWorksheet(CDocTempl::kTypBilDbSamkm, false, &group->m_DocHant));
        if (*dotter) {
            (void)worksheet->m_Header.SetCellText(3, 0, dotter);
            worksheet->m_Header.OnCellChanged(worksheet, 3, 0);
        }
        CVerifRad& debet = worksheet->m_Verif.AddRad();
        debet.m_strRadID = "RFDb";
        debet.m_Debet = Amount("37650");
        debet.m_nBolagID = 1;
        CVerifRad& kredit = worksheet->m_Verif.AddRad();
        kredit.m_strRadID = "EKFR1";
        kredit.m_Kredit = Amount(kreditText);
        kredit.m_nBolagID = 1;
        worksheet->m_Header.m_Datum.SetText("2024-01-02");
        worksheet->m_Datum.SetText("2024-02-15");
        return *worksheet;
    }
    // The title of a row code in the group table.
    std::string Title(const char* code) const {
        CString title;
        EXPECT_TRUE(group->m_KolumnHanterare.GetRadText(code, title)) << code;
        return title.str();
    }
    CBilDbSamkmVDlg* OpenDlg(CBilDbSamkmTempl& worksheet) { return Open<CBilDbSamkmVDlg>(worksheet); }

    CViewDlg* Bar() const { return m_view->GetViewDlg(); }
    CString Note() const { return Bar()->GetCtrlText(IDC_VIEW_NOTE); }
    const CVerifPost* Posted(const CDocTempl& worksheet) const {
        return group->m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID);
    }
    std::string Cell(const CKolumn& column, const char* code) const {
        return column.GetCell(group->m_KolumnHanterare.FindRadId(code))->GetFileText().str();
    }
    // The group adjustments' column the type-203 vouchers go to.
    const CKolumn& Just() const { return group->m_KolumnHanterare.m_Samtrakjust; }
    void Click(int id) {
        auto* button = qobject_cast<QAbstractButton*>(Bar()->GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        Drain();
    }
    bool Checked(int id) const {
        auto* button = qobject_cast<QAbstractButton*>(Bar()->GetDlgItem(id));
        return button && button->isChecked();
    }
    int Height(CBilDbSamkmVDlg& dialog, int id) const { return dialog.GetDlgItem(id)->geometry().height(); }
};

TEST_F(SalesubDlgTest, OpeningPostsTheOwnVoucherAsType203) {
    CBilDbSamkmTempl& worksheet = NewWorksheet();
    ASSERT_EQ(Posted(worksheet), nullptr);
    CBilDbSamkmVDlg* dialog = OpenDlg(worksheet);
    ASSERT_NE(dialog, nullptr);
    const CVerifPost* post = Posted(worksheet);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->m_nElimTyp, 203);
    EXPECT_EQ(post->m_strText, worksheet.m_Header.m_strTitel);
    EXPECT_EQ(post->m_nWorksheetID, worksheet.m_nID);
    ASSERT_EQ(post->GetRowCount(), 2);
    EXPECT_EQ(post->GetRad(1)->m_strRadID, "EKFR1");
    // The group voucher keeps its own place in the store.
    EXPECT_NE(post->m_nID, -1);
    EXPECT_NE(post->m_nID, worksheet.m_nID);
    EXPECT_EQ(Cell(Just(), "EKFR1"), "37650.00");
    EXPECT_TRUE(Note().IsEmpty());
    // Opening stamps nothing; the own voucher offers the worksheet's
    // companies.
    EXPECT_EQ(DateFileText(worksheet.m_Header.m_Datum), "2024-01-02");
    EXPECT_EQ(worksheet.m_Verif.m_strBolagLista, "Moder AB\nAvyttrad AB\nSamtrak");
    // The view dialog 157 in the balance view; the grids on their tables.
    EXPECT_EQ(worksheet.GetDialogId(), 157);
    EXPECT_TRUE(Checked(CBilDbSamkmVDlg::ID_SAMKM_BALANS));
    EXPECT_FALSE(Checked(CBilDbSamkmVDlg::ID_SAMKM_RESULTAT));
    EXPECT_EQ(dialog->GetTabellGrid()->GetGridData(), &worksheet.m_BRData);
    EXPECT_EQ(dialog->GetNotesGrid()->GetGridData(), &worksheet.m_BRData.m_Notes);
    EXPECT_EQ(dialog->GetReaResGrid()->GetGridData(), &worksheet.m_ReaRes);
    EXPECT_EQ(dialog->GetVerifGrid()->GetGridData(), &worksheet.m_Verif.GetGridData());
    EXPECT_TRUE(dialog->GetVerifGrid()->IsFixedScroll());
    // Stacked from the top: header, table, notes, result, voucher.
    int bottom = -1;
    for (int id : {1182, 1184, 1186, 1185, 1187, 1346, 1520}) {
        const QRect rect = dialog->GetDlgItem(id)->geometry();
        EXPECT_GT(rect.top(), bottom) << id;
        EXPECT_GT(rect.height(), 0) << id;
        bottom = rect.bottom();
    }
    // The worksheet's date with a two-digit year until it is edited.
    EXPECT_EQ(dialog->GetItemText(CBilDbSamkmVDlg::IDC_SAMKM_DATUM), "24-02-15");
}

TEST_F(SalesubDlgTest, AnUnbalancedVoucherShowsItsNoteAndLeavingAsks) {
    CBilDbSamkmTempl& worksheet = NewWorksheet(kAvyttrad, "36650");
    CBilDbSamkmVDlg* dialog = OpenDlg(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Note(), "Transaktionen balanserar inte (differens 1 000 kr).");
    // Posted all the same.
    EXPECT_EQ(Cell(Just(), "EKFR1"), "36650.00");
    QPointer<CChildFrame> child = m_view->GetFrame();
    messages.boxes.clear();
    messages.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(child->close());
    Drain();
    ASSERT_FALSE(child.isNull());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              CString("Transaktionen balanserar inte (differens 1 000 kr).") + kLeaveQuestionTail);
    // Corrected in the own voucher's grid: the note goes.
    TypeIntoCell(*dialog->GetVerifGrid(), 2, 3, "37650");
    EXPECT_TRUE(Note().IsEmpty());
    EXPECT_EQ(Cell(Just(), "EKFR1"), "37650.00");
    messages.boxes.clear();
    EXPECT_TRUE(child->close());
    Drain();
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(worksheet.m_BRData.GetOwnerDialog(), nullptr);
}

// Without a subsidiary nothing is posted: a voucher posted earlier stays
// in the elimination columns.
TEST_F(SalesubDlgTest, WithoutASubsidiaryNothingIsPosted) {
    CBilDbSamkmTempl& none = NewWorksheet("");
    CBilDbSamkmVDlg* dialog = OpenDlg(none);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Posted(none), nullptr);
    EXPECT_TRUE(Note().IsEmpty());
    EXPECT_EQ(Cell(Just(), "EKFR1"), "");
    m_view->GetFrame()->AcceptClose();
    Drain();

    CBilDbSamkmTempl& worksheet = NewWorksheet();
    dialog = OpenDlg(worksheet);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(Posted(worksheet), nullptr);
    // The subsidiary is taken away: the next change posts nothing and the
    // voucher stands.
    worksheet.m_Header.m_nDotterID = -1;
    TypeIntoCell(*dialog->GetVerifGrid(), 2, 3, "1");
    EXPECT_EQ(Stored(worksheet.m_Verif.GetRad(1)->m_Kredit), "1");
    EXPECT_EQ(Cell(Just(), "EKFR1"), "37650.00");
    EXPECT_TRUE(Note().IsEmpty());
}

TEST_F(SalesubDlgTest, TwoWorksheetsPostTwoVouchers) {
    CBilDbSamkmTempl& first = NewWorksheet();
    CBilDbSamkmTempl& second = NewWorksheet("Minor AB");
    second.m_Verif.GetRad(1)->m_strRadID = "EKFR2";
    for (CBilDbSamkmTempl* worksheet : {&first, &second}) {
        ASSERT_NE(OpenDlg(*worksheet), nullptr);
        m_view->GetFrame()->AcceptClose();
        Drain();
    }
    ASSERT_NE(Posted(first), nullptr);
    ASSERT_NE(Posted(second), nullptr);
    EXPECT_NE(Posted(first), Posted(second));
    EXPECT_EQ(Cell(Just(), "EKFR1"), "37650.00");
    EXPECT_EQ(Cell(Just(), "EKFR2"), "37650.00");
    EXPECT_EQ(Cell(Just(), "RFDb"), "-75300.00");
}

TEST_F(SalesubDlgTest, EveryChangeButTheHeadersDateAndTheViewStampsToday) {
    CBilDbSamkmTempl& worksheet = NewWorksheet();
    CBilDbSamkmVDlg* dialog = OpenDlg(worksheet);
    ASSERT_NE(dialog, nullptr);
    auto date = [&worksheet] { return DateFileText(worksheet.m_Header.m_Datum).str(); };
    auto reset = [&worksheet] { worksheet.m_Header.m_Datum.SetText("2024-01-02"); };
    // The header's date cell keeps what is typed; its other cells stamp.
    TypeIntoCell(*dialog->GetHeaderGrid(), 2, 3, "2024-02-29");
    EXPECT_EQ(date(), "2024-02-29");
    TypeIntoCell(*dialog->GetHeaderGrid(), 2, 4, "CD");
    EXPECT_EQ(worksheet.m_Header.m_strUpprattadAv, "CD");
    EXPECT_EQ(date(), "2024-03-07");
    // A view switch does not.
    reset();
    Click(CBilDbSamkmVDlg::ID_SAMKM_RESULTAT);
    Click(CBilDbSamkmVDlg::ID_SAMKM_BALANS);
    EXPECT_EQ(date(), "2024-01-02");
    // The balance sheet: the line and the result table recomputed.
    TypeIntoCell(*dialog->GetTabellGrid(), 4, 3, "200000");  // line 2's subsidiary amount
    EXPECT_EQ(date(), "2024-03-07");
    EXPECT_EQ(Stored(worksheet.m_BRData.GetLine(2)->m_Varde), "200000");
    EXPECT_EQ(Stored(worksheet.m_BRData.GetLine(7)->m_Varde), "200000");
    EXPECT_EQ(worksheet.m_ReaRes.GetCellText(5, 1), "200 000");
    // The result table.
    reset();
    TypeIntoCell(*dialog->GetReaResGrid(), 3, 4, "250000");
    EXPECT_EQ(date(), "2024-03-07");
    TypeIntoCell(*dialog->GetReaResGrid(), 5, 4, "-200000");
    EXPECT_EQ(worksheet.m_ReaRes.GetCellText(5, 3), "50 000");
    // The fields below the grids; the date field shows a four-digit year
    // once edited.
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {CBilDbSamkmVDlg::IDC_SAMKM_ATTEST, "EF"}, {CBilDbSamkmVDlg::IDC_SAMKM_INTERNA, "Kontrollerad"},
             {CBilDbSamkmVDlg::IDC_SAMKM_DATUM, "2024-03-08"}}) {
        reset();
        TypeIntoField(*dialog, id, text);
        EXPECT_EQ(date(), "2024-03-07") << id;
    }
    EXPECT_EQ(worksheet.m_strAttest, "EF");
    EXPECT_EQ(worksheet.m_strInterna, "Kontrollerad");
    EXPECT_EQ(DateFileText(worksheet.m_Datum), "2024-03-08");
    EXPECT_EQ(dialog->GetItemText(CBilDbSamkmVDlg::IDC_SAMKM_DATUM), "2024-03-08");
}

TEST_F(SalesubDlgTest, TheFetchWantsAnExistingSubsidiary) {
    CBilDbSamkmTempl& worksheet = NewWorksheet("");
    CBilDbSamkmVDlg* dialog = OpenDlg(worksheet);
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::string> lines = salesubtest::SalesubTest::RRLines(worksheet.m_RRData);
    messages.boxes.clear();
    Click(CBilDbSamkmVDlg::ID_SAMKM_HAMTA);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Du måste först välja in dotterföretag");
    EXPECT_EQ(messages.boxes[0].type & MB_ICONMASK, MB_ICONWARNING);
    worksheet.m_Header.m_nDotterID = 42;
    messages.boxes.clear();
    Click(CBilDbSamkmVDlg::ID_SAMKM_HAMTA);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Bolaget fanns inte");
    EXPECT_TRUE(worksheet.m_BRData.GetLine(2)->m_Dotter.IsEmptyState());
    EXPECT_EQ(salesubtest::SalesubTest::RRLines(worksheet.m_RRData), lines);
    EXPECT_EQ(Posted(worksheet), nullptr);

    // Chosen in the header's list: the minority in both tables, then the
    // fetch fills both.
    CPGridDbSamkmHeader& header = *dialog->GetHeaderGrid();
    header.setFocus();
    ASSERT_TRUE(header.SetCurrentCell(4, 1));
    ASSERT_TRUE(header.StoreStyleRowCol(4, 1, kAvyttrad));
    Drain();
    EXPECT_EQ(worksheet.m_Header.m_nDotterID, kAvyttradId);
    EXPECT_EQ(worksheet.m_BRData.GetCellText(1, 3), "25");
    EXPECT_EQ(worksheet.m_RRData.GetCellText(1, 2), "25");
    EXPECT_EQ(worksheet.m_Verif.m_strBolagLista, "Moder AB\nAvyttrad AB\nSamtrak");
    ASSERT_NE(Posted(worksheet), nullptr);
    messages.boxes.clear();
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    Click(CBilDbSamkmVDlg::ID_SAMKM_HAMTA);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(worksheet.m_BRData.GetCellText(8, 2), "274 000");
    EXPECT_EQ(worksheet.m_ReaRes.GetCellText(5, 1), "350 350");
    EXPECT_EQ(worksheet.m_RRData.GetRadCount(), 7);
    int row = 0;
    int col = 0;
    ASSERT_TRUE(dialog->GetTabellGrid()->GetCurrentCellRowCol(row, col));
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(2, 2));
    EXPECT_EQ(DateFileText(worksheet.m_Header.m_Datum), "2024-03-07");
    // The income view shows the fetched lines.
    Click(CBilDbSamkmVDlg::ID_SAMKM_RESULTAT);
    EXPECT_EQ(dialog->GetTabellGrid()->GetKitRowCount(), 9);
}

TEST_F(SalesubDlgTest, TheIncomeViewHidesTheResultAndTheVoucher) {
    CBilDbSamkmTempl& worksheet = NewWorksheet();
    CBilDbSamkmVDlg* dialog = OpenDlg(worksheet);
    ASSERT_NE(dialog, nullptr);
    const int verif = Height(*dialog, CBilDbSamkmVDlg::IDC_SAMKM_VERIF);
    EXPECT_GT(Height(*dialog, CBilDbSamkmVDlg::IDC_SAMKM_REARES), 0);
    Click(CBilDbSamkmVDlg::ID_SAMKM_RESULTAT);
    EXPECT_EQ(dialog->GetVy(), CBilDbSamkmVDlg::kResultatVy);
    EXPECT_TRUE(Checked(CBilDbSamkmVDlg::ID_SAMKM_RESULTAT));
    EXPECT_EQ(dialog->GetTabellGrid()->GetGridData(), &worksheet.m_RRData);
    EXPECT_EQ(dialog->GetNotesGrid()->GetGridData(), &worksheet.m_RRData.m_Notes);
    EXPECT_EQ(dialog->GetTabellGrid()->GetRRData(), &worksheet.m_RRData);
    EXPECT_EQ(Height(*dialog, CBilDbSamkmVDlg::IDC_SAMKM_REARES), 0);
    EXPECT_EQ(Height(*dialog, CBilDbSamkmVDlg::IDC_SAMKM_VERIF), 0);
    Click(CBilDbSamkmVDlg::ID_SAMKM_BALANS);
    EXPECT_EQ(dialog->GetTabellGrid()->GetRRData(), nullptr);
    EXPECT_GT(Height(*dialog, CBilDbSamkmVDlg::IDC_SAMKM_REARES), 0);
    EXPECT_EQ(Height(*dialog, CBilDbSamkmVDlg::IDC_SAMKM_VERIF), verif);

    // A row typed into the own voucher's new-row line: the grid grows by
    // one row's height.
    const int rowHeight = dialog->GetVerifGrid()->GetDefaultRowHeight();
    CVerifGrid& grid = *dialog->GetVerifGrid();
    grid.setFocus();
    ASSERT_TRUE(grid.SetCurrentCell(3, 1));
    ASSERT_TRUE(grid.StoreStyleRowCol(3, 1, Title("AvAT").c_str()));
    Drain();
    ASSERT_EQ(worksheet.m_Verif.GetRowCount(), 3);
    EXPECT_EQ(worksheet.m_Verif.GetRad(2)->m_strRadID, "AvAT");
    // Every row books the first row's company.
    EXPECT_EQ(worksheet.m_Verif.GetRad(2)->m_nBolagID, 1);
    EXPECT_EQ(Height(*dialog, CBilDbSamkmVDlg::IDC_SAMKM_VERIF), verif + rowHeight);
}

TEST_F(SalesubDlgTest, TheContextMenuOnlyInTheIncomeView) {
    CBilDbSamkmTempl& worksheet = NewWorksheet();
    CBilDbSamkmVDlg* dialog = OpenDlg(worksheet);
    ASSERT_NE(dialog, nullptr);
    CPDbSamkmBRRRGrid& grid = *dialog->GetTabellGrid();
    EXPECT_TRUE(MenuItems(grid, 4).empty());
    Click(CBilDbSamkmVDlg::ID_SAMKM_RESULTAT);
    CDbSamkmRRData& rr = worksheet.m_RRData;
    const int entry = rr.GetEntryRow();
    const std::string noe = "Skjut in rad '" + codepage::Cp1252ToUtf8(Title("NOE")) + "'...";
    struct Case {
        const char* name;
        int row;
        bool insert;
        bool copy;
        bool remove;
    };
    const Case cases[] = {
        {"the titles", 0, false, false, false},       {"the minority", 1, false, false, false},
        {"a code line", 2, true, true, true},         {"the last code line", entry - 1, true, true, true},
        {"the entry line", entry, true, false, false}, {"the year's result", entry + 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::pair<std::string, bool>> items = MenuItems(grid, c.row);
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0], (std::pair<std::string, bool>{"Skjut in rad ...\tCtrl+Ins", c.insert}));
        EXPECT_EQ(items[1].second, c.copy);
        EXPECT_EQ(items[2], (std::pair<std::string, bool>{"Ta bort rad ...\tCtrl+Delete", c.remove}));
    }
    EXPECT_EQ(MenuItems(grid, 2)[1].first, noe);
    // Nothing while the group may not be changed.
    GroupKHAppData().m_bReadWrite = 0;
    for (const auto& item : MenuItems(grid, 2)) EXPECT_FALSE(item.second) << item.first;
    GroupKHAppData().m_bReadWrite = 1;

    // The commands: a copy of "NOE" below it, then deleted; insert moves
    // to the entry line's code cell.
    const int count = rr.GetRadCount();
    grid.setFocus();
    ASSERT_TRUE(grid.SetCurrentCell(3, 2));
    EXPECT_TRUE(SendMenuCommand(&grid, kGrid2InsertRowCopy));
    Drain();
    ASSERT_EQ(rr.GetRadCount(), count + 1);
    EXPECT_EQ(rr.GetRad(1)->m_strRadID, "NOE");
    EXPECT_EQ(grid.GetKitRowCount(), rr.GetRowCount());
    ASSERT_TRUE(grid.SetCurrentCell(4, 2));
    EXPECT_TRUE(SendMenuCommand(&grid, kGrid2DeleteRow));
    Drain();
    EXPECT_EQ(rr.GetRadCount(), count);
    EXPECT_EQ(grid.GetKitRowCount(), rr.GetRowCount());
    ASSERT_TRUE(grid.SetCurrentCell(5, 3));
    EXPECT_TRUE(SendMenuCommand(&grid, kGrid2InsertRowBefore));
    int row = 0;
    int col = 0;
    ASSERT_TRUE(grid.GetCurrentCellRowCol(row, col));
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(rr.GetEntryRow() + 1, 1));
}

// The pictures: both views, fetched, with a filled own voucher and the
// balance message in the bar.
TEST_F(SalesubDlgTest, ThePictures) {
    CBilDbSamkmTempl& worksheet = NewWorksheet(kAvyttrad, "36650");
    const CBolag& avyttrad = *group->m_BolagHanterare.FindBolag(kAvyttradId);
    worksheet.m_Header.m_strNummer = "A4";
    worksheet.m_BRData.FetchFromBolag(avyttrad);
    worksheet.m_BRData.GetLine(3)->m_ForvElim = Amount("40000");
    worksheet.m_BRData.GetLine(3)->m_strFotnot = "1";
    for (int row = 1; row < worksheet.m_BRData.GetRowCount(); ++row) (void)worksheet.m_BRData.RecalcRow(row);
    worksheet.m_RRData.FetchFromBolag(avyttrad);
    worksheet.m_ReaRes.m_Belopp[CSamkmReaResData::kPrisSamtrak] = Amount("500000");
    worksheet.m_ReaRes.m_Belopp[CSamkmReaResData::kPrisModer] = Amount("500000");
    worksheet.m_ReaRes.m_Belopp[CSamkmReaResData::kBokfortVarde] = Amount("-300000");
    worksheet.m_ReaRes.m_Belopp[CSamkmReaResData::kVardeAvdrag] = Amount("-237650");
    (void)worksheet.m_ReaRes.Recalc(worksheet);
    worksheet.m_BRData.m_Notes.GetNote(0)->m_strFotnot = "1";
    worksheet.m_BRData.m_Notes.GetNote(0)->m_strKommentar = "Övervärde i maskiner enligt förvärvsanalysen.";
    worksheet.m_strInterna = "Avstämd mot köpeavtalet.";
    worksheet.m_strAttest = "CD";
    frame->resize(1400, 2150);
    CBilDbSamkmVDlg* dialog = OpenDlg(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Note().IsEmpty());
    ASSERT_TRUE(frame->grab().save(BasesTest::PicturePath("SaleOfSubsidiaryBalance.png"), "PNG"));
    Click(CBilDbSamkmVDlg::ID_SAMKM_RESULTAT);
    ASSERT_TRUE(frame->grab().save(BasesTest::PicturePath("SaleOfSubsidiaryIncome.png"), "PNG"));
}

}  // namespace
