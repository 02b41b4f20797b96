// The summary of the intra-group balances worksheet and its posting,
// worked out by hand: the rows follow every accepted change of the items
// (codes grouped without regard to case, a code no item carries removed
// with its adjustment), the adjustment and the three sums, the summary
// grid; the voucher the summary posts (one row per amount to eliminate,
// the notes of a missing or unknown type and of an unbalanced voucher) and
// the group table's elimination column by the type's category.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheets/WorksheetFakes.h"
#include "worksheets/intragroup/IntMellHavTestSupport.h"

namespace {

using imhtest::Amount;
using imhtest::SamRows;
using imhtest::Stored;
using imhtest::VoucherRows;
using BP = CIntMellHavDataElimBP::Kolumn;
using Sam = CIntMellHavDataElimBPSam::Kolumn;

class IntMellHavSamTest : public imhtest::IntMellHavTest {
protected:
    static int ItemRow(int index) { return CIntMellHavDataElimBP::kRubrikRader + index; }
    static int SamRow(int index) { return CIntMellHavDataElimBPSam::kRubrikRader + index; }
};

TEST_F(IntMellHavSamTest, TheSummaryFollowsEveryAcceptedChange) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataElimBP& bp = worksheet.m_ElimBP;
    CIntMellHavDataElimBPSam& sam = worksheet.m_Sam;
    wstest::LayoutCounter dialog;
    worksheet.SetOwnerDialog(&dialog);
    AddItem(worksheet, imhtest::kDotter, "KS6", imhtest::kModer, "-40000");
    AddItem(worksheet, imhtest::kModer, "otkf3", imhtest::kDotter, "25000");
    AddItem(worksheet, imhtest::kEuro, "", imhtest::kModer, "999");
    AddItem(worksheet, imhtest::kModer, "OTKF3", imhtest::kEuro, "15000");
    // Items the summary has not seen yet: the first accepted change brings
    // it up to them, codes in their first order and spelling, the item
    // without a code left out.
    EXPECT_TRUE(sam.m_Rader.empty());
    ASSERT_TRUE(bp.SetCellText(ItemRow(0), BP::kText, "Lån"));
    EXPECT_EQ(SamRows(sam), (std::vector<std::string>{"KS6|-40000||-40000", "otkf3|40000||40000"}));
    EXPECT_EQ(dialog.layouts, 1);
    // A refused change rebuilds nothing.
    sam.GetRad(0)->m_EnligtSpec = Amount("1");
    EXPECT_FALSE(bp.SetCellText(ItemRow(0), BP::kBalanspost, "Ingen sådan rad"));
    EXPECT_EQ(Stored(sam.GetRad(0)->m_EnligtSpec), "1");
    // Adjustments stay with their rows.
    ASSERT_TRUE(sam.SetCellText(SamRow(0), Sam::kJustering, "1 000"));
    ASSERT_TRUE(sam.SetCellText(SamRow(1), Sam::kJustering, "-500"));
    EXPECT_EQ(SamRows(sam), (std::vector<std::string>{"KS6|-40000|1000|-39000", "otkf3|40000|-500|39500"}));
    // The first item moves to a new code: its old code goes with its
    // adjustment, the new one comes last.
    ASSERT_TRUE(bp.SetCellText(ItemRow(0), BP::kBalanspost, Title("LS3").c_str()));
    EXPECT_EQ(bp.GetRad(0)->m_strRadID, "LS3");
    EXPECT_EQ(SamRows(sam), (std::vector<std::string>{"otkf3|40000|-500|39500", "LS3|-40000||-40000"}));
    // An amount changed, then the last item of a spelling deleted: the row
    // stays while another spelling carries the code.
    ASSERT_TRUE(bp.SetCellText(ItemRow(3), BP::kSEK, "5 000"));
    EXPECT_EQ(SamRows(sam), (std::vector<std::string>{"otkf3|30000|-500|29500", "LS3|-40000||-40000"}));
    bp.DeleteRow(ItemRow(1));
    EXPECT_EQ(SamRows(sam), (std::vector<std::string>{"otkf3|5000|-500|4500", "LS3|-40000||-40000"}));
    bp.DeleteRow(ItemRow(2));
    EXPECT_EQ(SamRows(sam), (std::vector<std::string>{"LS3|-40000||-40000"}));
    EXPECT_EQ(Stored(sam.m_SumEnligtSpec), "-40000");
    EXPECT_EQ(Stored(sam.m_SumJustering), "0");
    EXPECT_EQ(Stored(sam.m_SumElimineras), "-40000");
}

TEST_F(IntMellHavSamTest, TheAdjustmentAndTheThreeSums) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataElimBPSam& sam = worksheet.m_Sam;
    AddItem(worksheet, imhtest::kModer, "ATF2", imhtest::kDotter, "100000");
    AddItem(worksheet, imhtest::kDotter, "LS5", imhtest::kModer, "-90000");
    sam.Rebuild();
    EXPECT_EQ(Stored(sam.m_SumEnligtSpec), "10000");
    EXPECT_EQ(Stored(sam.m_SumJustering), "0");
    EXPECT_EQ(Stored(sam.m_SumElimineras), "10000");
    ASSERT_TRUE(sam.SetCellText(SamRow(1), Sam::kJustering, "-10 000"));
    EXPECT_EQ(SamRows(sam), (std::vector<std::string>{"ATF2|100000||100000", "LS5|-90000|-10000|-100000"}));
    EXPECT_EQ(sam.GetCellText(sam.GetSumRow(), Sam::kEnligtSpec), "10 000");
    EXPECT_EQ(sam.GetCellText(sam.GetSumRow(), Sam::kJustering), "-10 000");
    EXPECT_EQ(sam.GetCellText(sam.GetSumRow(), Sam::kElimineras), "0");
    // Only the adjustments of the rows take input.
    for (int col : {Sam::kBalanspost, Sam::kEnligtSpec, Sam::kElimineras})
        EXPECT_FALSE(sam.SetCellText(SamRow(0), col, "5")) << col;
    for (int row : {0, 1, sam.GetSumRow()}) EXPECT_FALSE(sam.SetCellText(row, Sam::kJustering, "5")) << row;
    // An adjustment that is no number: invalid to eliminate, invalid sums.
    ASSERT_TRUE(sam.SetCellText(SamRow(0), Sam::kJustering, "mycket"));
    EXPECT_EQ(SamRows(sam), (std::vector<std::string>{"ATF2|100000|#|#", "LS5|-90000|-10000|-100000"}));
    EXPECT_EQ(sam.GetCellText(sam.GetSumRow(), Sam::kJustering), "#");
    EXPECT_EQ(sam.GetCellText(sam.GetSumRow(), Sam::kElimineras), "#");
    EXPECT_EQ(sam.GetCellText(sam.GetSumRow(), Sam::kEnligtSpec), "10 000");
    // Emptied, it adds nothing.
    ASSERT_TRUE(sam.SetCellText(SamRow(0), Sam::kJustering, ""));
    EXPECT_EQ(Stored(sam.m_SumJustering), "-10000");
    EXPECT_EQ(Stored(sam.m_SumElimineras), "0");
}

TEST_F(IntMellHavSamTest, TheSummaryGrid) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataElimBPSam& sam = worksheet.m_Sam;
    AddItem(worksheet, imhtest::kModer, "ATF2", imhtest::kDotter, "1234567");
    AddItem(worksheet, imhtest::kModer, "NOPE1", imhtest::kDotter, "1");
    sam.Rebuild();
    // Title 0, column titles 1, rows 2 and 3, sum 4.
    ASSERT_EQ(sam.GetRowCount(), 5);
    ASSERT_EQ(sam.GetColumnCount(), 4);
    const char* titles[] = {"Balanspost", "Enligt specifikation", "Justering", "Elimineras i Samtraktablå"};
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(sam.GetCellText(0, col),
                  col == 0 ? "Sammanställning för elimineringar i balansräkningen i Samtraktablån" : "");
        EXPECT_EQ(sam.GetCellText(1, col), titles[col]);
    }
    EXPECT_EQ(sam.GetCellText(2, 0), Title("ATF2").c_str());
    EXPECT_EQ(sam.GetCellText(2, 1), "1 234 567");
    EXPECT_EQ(sam.GetCellText(2, 2), "");
    EXPECT_EQ(sam.GetCellText(2, 3), "1 234 567");
    // A code the table lacks: no title, but a row of the summary all the
    // same.
    EXPECT_EQ(sam.GetCellText(3, 0), "");
    EXPECT_EQ(sam.GetCellText(3, 3), "1");
    EXPECT_EQ(sam.GetCellText(4, 0), "Summa");
    EXPECT_EQ(sam.GetCellText(4, 3), "1 234 568");
    const int widths[] = {49, 0, 17, 17};
    for (int col = 0; col < 4; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(sam.GetColumnWidthPercent(col), widths[col]);
        int alignment = -1;
        EXPECT_TRUE(sam.GetCellAlign(2, col, alignment));
        EXPECT_EQ(alignment, col == 0 ? kAlignLeft : kAlignRight);
        EXPECT_EQ(sam.GetCellControlId(2, col), 59754);
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(sam.IsCellReadOnly(row, col), !(col == 2 && (row == 2 || row == 3))) << row;
            EXPECT_EQ(sam.IsCellBold(row, col), row < 2 || row == 4) << row;
        }
        CPCellStyle style;
        sam.AdjustCellStyle(style, 0, col);
        EXPECT_EQ(style.borderTop.value_or(-1), 0);
        EXPECT_EQ(style.borderLeft.value_or(-1), col == 0 ? 0 : -1);
        EXPECT_EQ(style.borderRight.value_or(-1), 0);
        EXPECT_EQ(style.borderBottom.value_or(-1), 0);
        CPCellStyle inner;
        sam.AdjustCellStyle(inner, 3, col);
        EXPECT_EQ(inner.borderTop.value_or(-1), -1);
    }
    EXPECT_EQ(sam.GetStretchColumn(), Sam::kEnligtSpec);
    EXPECT_EQ(sam.GetLineSpacing(), 190);
    CGridRange range;
    ASSERT_TRUE(sam.GetCoveredCells(1, 3, range));
    EXPECT_EQ(range, CGridRange(1, 1, 1, 4));
}

TEST_F(IntMellHavSamTest, PostingBooksTheRowsToEliminate) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    AddItem(worksheet, imhtest::kModer, "ATF2", imhtest::kDotter, "-100000");
    AddItem(worksheet, imhtest::kDotter, "LS5", imhtest::kModer, "100000");
    AddItem(worksheet, imhtest::kModer, "OTKF3", imhtest::kEuro, "500");
    AddItem(worksheet, imhtest::kEuro, "KS6", imhtest::kModer, "-500");
    AddItem(worksheet, imhtest::kModer, "OTKF3", imhtest::kEuro, "-500");
    worksheet.m_Sam.Rebuild();
    // OTKF3 nets to 0; KS6's adjustment empties it.
    worksheet.m_Sam.GetRad(3)->m_Justering = Amount("500");
    worksheet.m_Sam.Rebuild();
    CString note;
    ASSERT_TRUE(worksheet.Post(note));
    EXPECT_EQ(note, "");
    const CVerifPost* post = Voucher(worksheet);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->m_nElimTyp, 101);
    EXPECT_EQ(post->m_strText, "Avstämning och eliminering av interna fordringar och skulder");
    EXPECT_EQ(VoucherRows(*post), (std::vector<std::string>{"ATF2|-100000|0|0", "LS5|100000|0|0"}));
    // The group table's "Int. mellanhav." holds the voucher; the other
    // elimination columns nothing of it.
    const CKolumnHanterare& table = group.m_KolumnHanterare;
    EXPECT_EQ(Cell(table.m_IntMellanhav, "ATF2"), "-100000");
    EXPECT_EQ(Cell(table.m_IntMellanhav, "LS5"), "-100000");
    EXPECT_EQ(Cell(table.m_ForvElim, "ATF2"), "");
    EXPECT_EQ(Cell(table.m_Samtrakjust, "ATF2"), "");

    // Posting again empties the voucher first; a new type moves it to the
    // type's column.
    worksheet.m_Header.m_strElimTyp = "Förvärvseliminering";
    ASSERT_TRUE(worksheet.Post(note));
    EXPECT_EQ(group.m_DocHant.GetVerifLista().GetSize(), 1);
    EXPECT_EQ(post->m_nElimTyp, 0);
    EXPECT_EQ(post->GetRowCount(), 2);
    EXPECT_EQ(Cell(table.m_ForvElim, "ATF2"), "-100000");
    EXPECT_EQ(Cell(table.m_IntMellanhav, "ATF2"), "");
}

TEST_F(IntMellHavSamTest, AnUnbalancedOrInvalidSummaryIsPostedWithTheBalanceNote) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    AddItem(worksheet, imhtest::kModer, "ATF2", imhtest::kDotter, "100000");
    AddItem(worksheet, imhtest::kDotter, "LS5", imhtest::kModer, "-90000");
    worksheet.m_Sam.Rebuild();
    CString note;
    ASSERT_TRUE(worksheet.Post(note));
    EXPECT_EQ(note, "Transaktionen balanserar inte (differens 10 000 kr).");
    EXPECT_EQ(VoucherRows(*Voucher(worksheet)), (std::vector<std::string>{"ATF2|100000|0|0", "LS5|-90000|0|0"}));
    EXPECT_EQ(Cell(group.m_KolumnHanterare.m_IntMellanhav, "ATF2"), "100000");
    // An invalid amount to eliminate is posted, and fails the balance.
    worksheet.m_Sam.GetRad(1)->m_Justering.SetInvalid();
    worksheet.m_Sam.Rebuild();
    ASSERT_TRUE(worksheet.Post(note));
    EXPECT_EQ(VoucherRows(*Voucher(worksheet)), (std::vector<std::string>{"ATF2|100000|0|0", "LS5|#|0|0"}));
    EXPECT_NE(note, "");
}

TEST_F(IntMellHavSamTest, WithoutAKnownTypeTheVoucherIsLeftAsItWas) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    AddItem(worksheet, imhtest::kModer, "ATF2", imhtest::kDotter, "100");
    AddItem(worksheet, imhtest::kDotter, "LS5", imhtest::kModer, "-100");
    worksheet.m_Sam.Rebuild();
    CString note;
    ASSERT_TRUE(worksheet.Post(note));
    ASSERT_EQ(Voucher(worksheet)->GetRowCount(), 2);
    worksheet.m_ElimBP.m_Rader.pop_back();
    worksheet.m_Sam.Rebuild();
    struct Case {
        const char* typ;
        const char* note;
    };
    const Case cases[] = {{"Interna fordringar", "Elimineringtsyp måste anges"}, {"", "Elimineringstyp saknas"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typ);
        worksheet.m_Header.m_strElimTyp = c.typ;
        EXPECT_FALSE(worksheet.Post(note));
        EXPECT_EQ(note, c.note);
        EXPECT_EQ(Voucher(worksheet)->GetRowCount(), 2);
        EXPECT_EQ(Voucher(worksheet)->m_nElimTyp, 101);
    }
}

TEST_F(IntMellHavSamTest, PostedRowsNameNoCompany) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    AddItem(worksheet, imhtest::kModer, "ATF2", imhtest::kDotter, "100");
    worksheet.m_Sam.Rebuild();
    CString note;
    ASSERT_TRUE(worksheet.Post(note));
    CVerifPost* post = group.m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID);
    ASSERT_NE(post, nullptr);
    // The voucher's own grid shows no company for id 0, and the voucher
    // concerns none of the group's companies.
    CVerifGridData& grid = post->GetGridData();
    for (int col = 0; col < grid.GetColumnCount(); ++col) {
        const CString text = grid.GetCellText(0, col);
        for (const char* name : {"Moder AB", "Dotter AB", "Euro GmbH", "Samtrak"}) EXPECT_NE(text, name) << col;
    }
    for (int company : {imhtest::kModer, imhtest::kDotter, imhtest::kEuro}) EXPECT_FALSE(post->AffectsBolag(company));
}

}  // namespace
