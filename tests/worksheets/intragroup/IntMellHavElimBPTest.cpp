// The balance items of the intra-group balances worksheet as grid data,
// worked out by hand on the shipped group with its euro subsidiary: the
// "Balanspost" choices per elimination type, the companies by name, the
// amounts in kronor and in euro at the closing and the average rate, the
// input row, inserting and deleting only among the items, the kronor sum,
// and the grid's texts, cells and borders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/format/TextUtil.h"
#include "gridprint/GridTestSupport.h"
#include "worksheets/WorksheetFakes.h"
#include "worksheets/intragroup/IntMellHavRadList.h"
#include "worksheets/intragroup/IntMellHavTestSupport.h"

namespace {

using imhtest::Amount;
using imhtest::Stored;
using Kol = CIntMellHavDataElimBP::Kolumn;

std::vector<std::string> ImhLines(const CString& text) {
    std::vector<std::string> lines;
    const int count = CountFields(text, '\n', true);
    for (int i = 0; i < count; ++i) lines.push_back(GetField(text, i, '\n').str());
    return lines;
}

class IntMellHavElimBPTest : public imhtest::IntMellHavTest {
protected:
    // The item grid's row (data numbers) of item index.
    static int Row(int index) { return CIntMellHavDataElimBP::kRubrikRader + index; }
};

TEST_F(IntMellHavElimBPTest, TheBalanceRowsStartWithTheTypesSuggestions) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    ASSERT_EQ(worksheet.m_Header.m_strElimTyp, "Interna fordringar och skulder");
    CString titleText;
    CString codeText;
    worksheet.m_ElimBP.BuildRadList(titleText, codeText);
    const std::vector<std::string> titles = ImhLines(titleText);
    const std::vector<std::string> codes = ImhLines(codeText);
    ASSERT_EQ(titles.size(), codes.size());
    ASSERT_GT(codes.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 5),
              (std::vector<std::string>{"ATF2", "OTKF3", "LS5", "KS6", std::string(132, '-')}));
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 5),
              (std::vector<std::string>{"Fordringar hos koncernföretag", "Fordringar hos koncernföretag",
                                        "Skulder till koncernföretag", "Skulder till koncernföretag",
                                        std::string(132, '-')}));
    // Then the rows under "T" and under "EKOS", as the general voucher
    // lists them, the year's result among them.
    EXPECT_EQ(codes[5], "ATI1");
    EXPECT_EQ(codes.back(), "KS10");
    EXPECT_NE(std::find(codes.begin(), codes.end(), "EKFÅR"), codes.end());
    for (size_t i = 5; i < codes.size(); ++i) EXPECT_EQ(Title(codes[i].c_str()), titles[i]) << codes[i];
    EXPECT_EQ(worksheet.m_ElimBP.GetChoiceList(2, Kol::kBalanspost), titleText);
}

TEST_F(IntMellHavElimBPTest, TheSuggestionsOfEveryType) {
    struct Case {
        int typ;
        const char* codes;
    };
    const Case cases[] = {
        {101, "ATF2\nOTKF3\nLS5\nKS6"},
        {103, "OTVL1\nOTVL3\nAvs4\nEKFR1\nATM1\nATM3\nATM5\nATF2\nOTKF3\nLS5\nKS6"},
        {200, "OTVL1\nOTVL3\nEKFR1\nAvs4"},
        {201, "OTVL1\nOTVL2\nOTVL3\nOTVL4\nOTVL5\nOTVL6"},
        {202, "ATM1\nATM3\nATM5"},
        {203, "EKFR1"},
        {204, "EKB4\nEKBR1\nEKBR2\nEKBR3\nEKFR1\nEKFR3\nMIN"},
        {205, "ATF3\nEKFR1\nEKBR2\nEKFR2"},
        {206, "EKFR1"},
        {0, ""},
        {100, ""},
        {102, ""},
        {207, ""},
        {208, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typ);
        EXPECT_EQ(IntMellHavSuggestedCodes(c.typ), c.codes);
    }
    // A type without suggestions, or none, lists the table's rows alone.
    for (const char* typ : {"Förvärvseliminering", "", "okänd"}) {
        SCOPED_TRACE(typ);
        CString titles;
        CString codes;
        BuildIntMellHavRadList(typ, titles, codes);
        EXPECT_EQ(ImhLines(codes).front(), "ATI1");
        EXPECT_EQ(codes.Find(IntMellHavDashLine()), -1);
    }
}

TEST_F(IntMellHavElimBPTest, CompaniesByName) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataElimBP& bp = worksheet.m_ElimBP;
    bp.AddRad();
    EXPECT_EQ(bp.GetChoiceList(2, Kol::kBolag), " \nSamtrak\nModer AB\nDotter AB\nEuro GmbH");
    EXPECT_EQ(bp.GetChoiceList(2, Kol::kMotBolag), bp.GetChoiceList(2, Kol::kBolag));
    struct Case {
        const char* text;
        int id;
        const char* shown;
    };
    const Case cases[] = {{"Euro GmbH", imhtest::kEuro, "Euro GmbH"},
                          {"samtrak", CVerifRad::kSamtrak, "Samtrak"},
                          {"SAMTRAK", CVerifRad::kSamtrak, "Samtrak"},
                          {"euro gmbh", CVerifRad::kIngetBolag, ""},
                          {" ", CVerifRad::kIngetBolag, ""},
                          {"Moder AB", imhtest::kModer, "Moder AB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(bp.SetCellText(Row(0), Kol::kBolag, c.text));
        EXPECT_EQ(bp.GetRad(0)->m_nBolagID, c.id);
        EXPECT_EQ(bp.GetCellText(Row(0), Kol::kBolag), c.shown);
        ASSERT_TRUE(bp.SetCellText(Row(0), Kol::kMotBolag, c.text));
        EXPECT_EQ(bp.GetRad(0)->m_nMotBolagID, c.id);
        EXPECT_EQ(bp.GetCellText(Row(0), Kol::kMotBolag), c.shown);
    }
}

TEST_F(IntMellHavElimBPTest, AmountsInKronorAndInTheCompanysCurrency) {
    struct Case {
        const char* name;
        const char* company;
        const char* code;
        int col;
        const char* typed;
        const char* sek;
        const char* local;
    };
    const Case cases[] = {
        {"euro: 1 000 kronor at 10.5", "Euro GmbH", "OTKF3", Kol::kSEK, "1 000", "1000", "95"},
        {"euro: 100 euro at 10.5", "Euro GmbH", "OTKF3", Kol::kLokal, "100", "1050", "100"},
        {"euro, the year's result: 1 000 kronor at 11.2", "Euro GmbH", "EKFÅR", Kol::kSEK, "1000", "1000", "89"},
        {"euro, the year's result: 100 euro at 11.2", "Euro GmbH", "EKFÅR", Kol::kLokal, "100", "1120", "100"},
        {"euro: a negative amount", "Euro GmbH", "KS6", Kol::kSEK, "-2 100", "-2100", "-200"},
        {"a company in kronor", "Dotter AB", "OTKF3", Kol::kSEK, "1000", "1000", "1000"},
        {"a company in kronor, local typed", "Dotter AB", "OTKF3", Kol::kLokal, "700", "700", "700"},
        {"the group", "Samtrak", "OTKF3", Kol::kSEK, "1000", "1000", "1000"},
        {"no company", " ", "OTKF3", Kol::kLokal, "300", "300", "300"},
        {"an amount that is no number", "Euro GmbH", "OTKF3", Kol::kSEK, "tusen", "#", "#"},
        {"emptied", "Euro GmbH", "OTKF3", Kol::kSEK, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBilIntMellHavTmpl& worksheet = NewWorksheet();
        CIntMellHavDataElimBP& bp = worksheet.m_ElimBP;
        CIntMellHavDataElimBPRad& rad = bp.AddRad();
        rad.m_strRadID = c.code;
        rad.m_SEK = Amount("5");
        rad.m_Lokal = Amount("5");
        ASSERT_TRUE(bp.SetCellText(Row(0), Kol::kBolag, c.company));
        ASSERT_TRUE(bp.SetCellText(Row(0), c.col, c.typed));
        EXPECT_EQ(Stored(rad.m_SEK), c.sek);
        EXPECT_EQ(Stored(rad.m_Lokal), c.local);
    }
}

TEST_F(IntMellHavElimBPTest, WithoutARateTheDerivedAmountIsInvalidEitherWay) {
    CValuta* eur = group.GetValutaData().GetAt(group.GetValutaData().FindValuta("EUR"));
    ASSERT_NE(eur, nullptr);
    eur->SetFileField(CValuta::kUtgBK, "0");
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataElimBP& bp = worksheet.m_ElimBP;
    CIntMellHavDataElimBPRad& rad = imhtest::IntMellHavTest::AddItem(worksheet, imhtest::kEuro, "OTKF3", -1, "500");
    ASSERT_TRUE(bp.SetCellText(Row(0), Kol::kSEK, "1000"));
    EXPECT_EQ(Stored(rad.m_SEK), "1000");
    EXPECT_EQ(Stored(rad.m_Lokal), "#");
    EXPECT_EQ(bp.GetCellText(Row(0), Kol::kLokal), "#");
    ASSERT_TRUE(bp.SetCellText(Row(0), Kol::kLokal, "100"));
    EXPECT_EQ(Stored(rad.m_Lokal), "100");
    EXPECT_EQ(Stored(rad.m_SEK), "#");
    // The sum cannot be told either.
    EXPECT_TRUE(bp.GetSum().IsInvalid());
}

TEST_F(IntMellHavElimBPTest, ChangingTheCompanyRecomputesTheKronorFromTheLocalAmount) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataElimBP& bp = worksheet.m_ElimBP;
    CIntMellHavDataElimBPRad& rad =
        imhtest::IntMellHavTest::AddItem(worksheet, imhtest::kDotter, "OTKF3", -1, "300", "200");
    // The same company again changes nothing.
    ASSERT_TRUE(bp.SetCellText(Row(0), Kol::kBolag, "Dotter AB"));
    EXPECT_EQ(Stored(rad.m_SEK), "300");
    ASSERT_TRUE(bp.SetCellText(Row(0), Kol::kBolag, "Euro GmbH"));
    EXPECT_EQ(Stored(rad.m_SEK), "2100");
    EXPECT_EQ(Stored(rad.m_Lokal), "200");
    ASSERT_TRUE(bp.SetCellText(Row(0), Kol::kBolag, "Samtrak"));
    EXPECT_EQ(Stored(rad.m_SEK), "200");
    // The counterpart never touches the amounts.
    rad.m_SEK = Amount("1");
    ASSERT_TRUE(bp.SetCellText(Row(0), Kol::kMotBolag, "Euro GmbH"));
    EXPECT_EQ(Stored(rad.m_SEK), "1");
}

TEST_F(IntMellHavElimBPTest, ABalanceRowMustBeOneOfTheChoices) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataElimBP& bp = worksheet.m_ElimBP;
    wstest::LayoutCounter dialog;
    worksheet.SetOwnerDialog(&dialog);
    const CString receivable = Title("ATF2").c_str();
    const CString stock = Title("OTVL1").c_str();
    // Into the input row: an item comes, on the first row of the title.
    ASSERT_TRUE(bp.SetCellText(bp.GetInputRow(), Kol::kBalanspost, receivable));
    ASSERT_EQ(bp.GetRadCount(), 1);
    EXPECT_EQ(bp.GetRad(0)->m_strRadID, "ATF2");
    EXPECT_EQ(bp.GetCellText(Row(0), Kol::kBalanspost), receivable);
    EXPECT_GE(dialog.layouts, 1);
    // Another case, an unknown title and the line of dashes are refused;
    // the input row adds no item for them.
    CString lower = stock;
    lower.MakeLower();
    for (const CString& refused : {lower, CString("Ingen sådan rad"), IntMellHavDashLine()}) {
        SCOPED_TRACE(refused.str().substr(0, 20));
        EXPECT_FALSE(bp.SetCellText(Row(0), Kol::kBalanspost, refused));
        EXPECT_EQ(bp.GetRad(0)->m_strRadID, "ATF2");
        EXPECT_FALSE(bp.SetCellText(bp.GetInputRow(), Kol::kBalanspost, refused));
        EXPECT_EQ(bp.GetRadCount(), 1);
    }
    // An empty text changes nothing.
    EXPECT_TRUE(bp.SetCellText(Row(0), Kol::kBalanspost, ""));
    EXPECT_EQ(bp.GetRad(0)->m_strRadID, "ATF2");
    ASSERT_TRUE(bp.SetCellText(Row(0), Kol::kBalanspost, stock));
    EXPECT_EQ(bp.GetRad(0)->m_strRadID, "OTVL1");
}

// ATF2 and OTKF3 (long-term and current receivables) share a title, as do
// LS5 and KS6: an item on the second keeps it when its title is stored
// again, and the line picked in the list decides between them.
TEST_F(IntMellHavElimBPTest, RowsOfOneTitleStayApart) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataElimBP& bp = worksheet.m_ElimBP;
    const CString title = Title("OTKF3").c_str();
    ASSERT_EQ(title, Title("ATF2").c_str());
    imhtest::IntMellHavTest::AddItem(worksheet, imhtest::kDotter, "OTKF3", imhtest::kModer, "100");
    ASSERT_TRUE(bp.SetCellText(Row(0), Kol::kBalanspost, title));
    EXPECT_EQ(bp.GetRad(0)->m_strRadID, "OTKF3");
    // The second line of the list (OTKF3) picked for a new item.
    bp.SetChosenLine(1);
    ASSERT_TRUE(bp.SetCellText(bp.GetInputRow(), Kol::kBalanspost, title));
    ASSERT_EQ(bp.GetRadCount(), 2);
    EXPECT_EQ(bp.GetRad(1)->m_strRadID, "OTKF3");
    // The first line (ATF2) for the first item; the line is used once.
    bp.SetChosenLine(0);
    ASSERT_TRUE(bp.SetCellText(Row(0), Kol::kBalanspost, title));
    EXPECT_EQ(bp.GetRad(0)->m_strRadID, "ATF2");
    ASSERT_TRUE(bp.SetCellText(bp.GetInputRow(), Kol::kBalanspost, title));
    EXPECT_EQ(bp.GetRad(2)->m_strRadID, "ATF2");
    // A line whose title is not the text is not taken.
    bp.SetChosenLine(3);
    ASSERT_TRUE(bp.SetCellText(bp.GetInputRow(), Kol::kBalanspost, title));
    EXPECT_EQ(bp.GetRad(3)->m_strRadID, "ATF2");
}

TEST_F(IntMellHavElimBPTest, TheInputRowAddsAnItemAndTheSumFollows) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataElimBP& bp = worksheet.m_ElimBP;
    wstest::LayoutCounter dialog;
    worksheet.SetOwnerDialog(&dialog);
    // No items: the sum is a valid 0.
    EXPECT_EQ(bp.GetRowCount(), 4);
    EXPECT_EQ(bp.GetCellText(bp.GetSumRow(), Kol::kSEK), "0");
    ASSERT_TRUE(bp.SetCellText(bp.GetInputRow(), Kol::kSEK, "1 500"));
    ASSERT_EQ(bp.GetRadCount(), 1);
    EXPECT_EQ(dialog.layouts, 1);
    ASSERT_TRUE(bp.SetCellText(bp.GetInputRow(), Kol::kText, "Lån"));
    ASSERT_EQ(bp.GetRadCount(), 2);
    EXPECT_EQ(bp.GetRad(1)->m_strText, "Lån");
    ASSERT_TRUE(bp.SetCellText(bp.GetInputRow(), Kol::kAvstamd, "1"));
    ASSERT_EQ(bp.GetRadCount(), 3);
    EXPECT_TRUE(bp.GetRad(2)->m_bAvstamd);
    ASSERT_TRUE(bp.SetCellText(Row(1), Kol::kSEK, "-400"));
    EXPECT_EQ(bp.GetCellText(bp.GetSumRow(), Kol::kSEK), "1 100");
    EXPECT_EQ(Stored(bp.GetSum()), "1100");
    // An amount that is no number makes the sum invalid; an empty one adds
    // nothing.
    ASSERT_TRUE(bp.SetCellText(Row(2), Kol::kSEK, "x"));
    EXPECT_EQ(bp.GetCellText(bp.GetSumRow(), Kol::kSEK), "#");
    ASSERT_TRUE(bp.SetCellText(Row(2), Kol::kSEK, ""));
    EXPECT_EQ(Stored(bp.GetSum()), "1100");
    // The reconciled mark: "1" sets it, anything else clears it.
    for (const auto& [text, set] : {std::pair<const char*, bool>{"1", true}, {"0", false}, {"1", true}, {"X", false}}) {
        ASSERT_TRUE(bp.SetCellText(Row(0), Kol::kAvstamd, text));
        EXPECT_EQ(bp.GetRad(0)->m_bAvstamd, set) << text;
        EXPECT_EQ(bp.GetCellText(Row(0), Kol::kAvstamd), set ? "1" : "0");
    }
    // Title rows and the sum row take nothing.
    for (int row : {0, 1, bp.GetSumRow()}) EXPECT_FALSE(bp.SetCellText(row, Kol::kSEK, "5")) << row;
    EXPECT_EQ(bp.GetRadCount(), 3);
}

TEST_F(IntMellHavElimBPTest, InsertingAndDeletingOnlyAmongTheItems) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataElimBP& bp = worksheet.m_ElimBP;
    imhtest::IntMellHavTest::AddItem(worksheet, imhtest::kModer, "ATF2", imhtest::kDotter, "100");
    imhtest::IntMellHavTest::AddItem(worksheet, imhtest::kDotter, "LS5", imhtest::kModer, "-100");
    worksheet.m_Sam.Rebuild();
    ASSERT_EQ(worksheet.m_Sam.GetRadCount(), 2);
    wstest::LayoutCounter dialog;
    worksheet.SetOwnerDialog(&dialog);
    // Nothing on the title rows or the sum row; deleting not on the input
    // row either.
    for (int row : {0, 1, bp.GetSumRow()}) {
        bp.InsertRow(row, false);
        bp.DeleteRow(row);
    }
    bp.DeleteRow(bp.GetInputRow());
    EXPECT_EQ(bp.GetRadCount(), 2);
    EXPECT_EQ(dialog.layouts, 0);
    // An empty item before the second, and one at the end (the input row).
    bp.InsertRow(Row(1), false);
    ASSERT_EQ(bp.GetRadCount(), 3);
    EXPECT_EQ(bp.GetRad(1)->m_strRadID, "");
    EXPECT_EQ(bp.GetRad(2)->m_strRadID, "LS5");
    bp.InsertRow(bp.GetInputRow(), false);
    ASSERT_EQ(bp.GetRadCount(), 4);
    EXPECT_EQ(bp.GetRad(3)->m_strRadID, "");
    EXPECT_EQ(dialog.layouts, 2);
    // Deleting an item: the sum and the summary follow.
    bp.DeleteRow(Row(2));
    ASSERT_EQ(bp.GetRadCount(), 3);
    EXPECT_EQ(Stored(bp.GetSum()), "100");
    EXPECT_EQ(imhtest::SamRows(worksheet.m_Sam), (std::vector<std::string>{"ATF2|100||100"}));
    // Once for the summary's lost row, once for the item's.
    EXPECT_EQ(dialog.layouts, 4);
}

TEST_F(IntMellHavElimBPTest, TheGrid) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataElimBP& bp = worksheet.m_ElimBP;
    CIntMellHavDataElimBPRad& rad =
        imhtest::IntMellHavTest::AddItem(worksheet, imhtest::kEuro, "OTKF3", imhtest::kModer, "1234567", "117578");
    rad.m_strText = "Lån";
    rad.m_bAvstamd = true;
    bp.AddRad().m_strRadID = "XYZ9";
    bp.RecalcSum();
    // Two items: titles 0 and 1, items 2 and 3, input 4, sum 5.
    ASSERT_EQ(bp.GetRowCount(), 6);
    ASSERT_EQ(bp.GetColumnCount(), 7);
    const std::vector<std::string> titles = {"Företag", "Balanspost",   "Mot företag",    "Text",
                                             "SEK",     "Lokal valuta", "Avstämda poster"};
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ(bp.GetCellText(0, col), col == 0 ? "ELIMINERINGAR  AV BALANSPOSTER" : "");
        EXPECT_EQ(bp.GetCellText(1, col), titles[static_cast<size_t>(col)].c_str());
        EXPECT_EQ(bp.GetCellText(4, col), "");
    }
    const std::vector<std::string> item = {"Euro GmbH", Title("OTKF3"), "Moder AB", "Lån", "1 234 567", "117 578",
                                           "1"};
    for (int col = 0; col < 7; ++col) EXPECT_EQ(bp.GetCellText(2, col), item[static_cast<size_t>(col)].c_str());
    // A code the table lacks shows no title; no company shows nothing.
    EXPECT_EQ(bp.GetCellText(3, Kol::kBalanspost), "");
    EXPECT_EQ(bp.GetCellText(3, Kol::kBolag), "");
    EXPECT_EQ(bp.GetCellText(3, Kol::kAvstamd), "0");
    EXPECT_EQ(bp.GetCellText(5, 0), "Summa");
    EXPECT_EQ(bp.GetCellText(5, Kol::kSEK), "1 234 567");
    EXPECT_EQ(bp.GetCellText(5, Kol::kLokal), "");
    // Printing marks the reconciled items "X", the others nothing.
    bp.SetPrintMode(true);
    EXPECT_EQ(bp.GetCellText(2, Kol::kAvstamd), "X");
    EXPECT_EQ(bp.GetCellText(3, Kol::kAvstamd), "");
    bp.SetPrintMode(false);

    // Widths, alignment, kinds, controls.
    const int widths[] = {13, 15, 13, 0, 9, 9, 9};
    const int alignments[] = {kAlignLeft, kAlignLeft, kAlignLeft, kAlignLeft, kAlignRight, kAlignRight, kAlignCentre};
    const int controls[] = {59756, 59756, 59756, 59754, 59754, 59754, 64168};
    for (int col = 0; col < 7; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(bp.GetColumnWidthPercent(col), widths[col]);
        int alignment = -1;
        EXPECT_TRUE(bp.GetCellAlign(2, col, alignment));
        EXPECT_EQ(alignment, alignments[col]);
        EXPECT_EQ(bp.GetCellType(2, col), col < 4 ? 1 : 8);
        EXPECT_EQ(bp.GetCellControlId(2, col), controls[col]);
        EXPECT_EQ(bp.GetCellControlId(4, col), controls[col]);
        for (int row : {0, 1, 5}) {
            EXPECT_EQ(bp.GetCellControlId(row, col), 59754);
            EXPECT_TRUE(bp.IsCellReadOnly(row, col));
            EXPECT_TRUE(bp.IsCellBold(row, col));
        }
        for (int row : {2, 3, 4}) {
            EXPECT_FALSE(bp.IsCellReadOnly(row, col));
            EXPECT_FALSE(bp.IsCellBold(row, col));
        }
    }
    EXPECT_EQ(bp.GetStretchColumn(), Kol::kText);
    EXPECT_EQ(bp.GetLineSpacing(), 190);
    // The title is one cell over the seven columns (grid numbers).
    CGridRange range;
    ASSERT_TRUE(bp.GetCoveredCells(1, 5, range));
    EXPECT_EQ(range, CGridRange(1, 1, 1, 7));
    EXPECT_FALSE(bp.GetCoveredCells(2, 1, range));
}

TEST_F(IntMellHavElimBPTest, TheBorders) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataElimBP& bp = worksheet.m_ElimBP;
    bp.AddRad();  // rows: 0 title, 1 column titles, 2 item, 3 input, 4 sum
    struct Case {
        int row;
        int col;
        int top;
        int left;
        int bottom;
        int right;
    };
    const Case cases[] = {
        {0, 0, 0, 0, -1, 0},  {1, 3, 0, 0, -1, -1}, {1, 6, 0, 0, -1, 0}, {2, 0, 0, 0, 2, -1},
        {2, 6, 0, 0, 2, 0},   {3, 4, -1, 0, 2, -1}, {4, 2, -1, 0, 0, -1}, {4, 6, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        CPCellStyle style;
        bp.AdjustCellStyle(style, c.row, c.col);
        EXPECT_EQ(style.borderTop.value_or(-1), c.top);
        EXPECT_EQ(style.borderLeft.value_or(-1), c.left);
        EXPECT_EQ(style.borderBottom.value_or(-1), c.bottom);
        EXPECT_EQ(style.borderRight.value_or(-1), c.right);
    }
}

TEST_F(IntMellHavElimBPTest, ADeletedTableRowTakesItsItems) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    imhtest::IntMellHavTest::AddItem(worksheet, imhtest::kModer, "ATF2", imhtest::kDotter, "100");
    imhtest::IntMellHavTest::AddItem(worksheet, imhtest::kDotter, "ls5", imhtest::kModer, "-60");
    imhtest::IntMellHavTest::AddItem(worksheet, imhtest::kDotter, "LS5", imhtest::kModer, "-40");
    worksheet.m_ElimBP.RecalcSum();
    worksheet.m_Sam.Rebuild();
    worksheet.OnRadIDDeleted("Ls5");
    ASSERT_EQ(worksheet.m_ElimBP.GetRadCount(), 1);
    EXPECT_EQ(worksheet.m_ElimBP.GetRad(0)->m_strRadID, "ATF2");
    EXPECT_EQ(Stored(worksheet.m_ElimBP.GetSum()), "100");
    EXPECT_EQ(imhtest::SamRows(worksheet.m_Sam), (std::vector<std::string>{"ATF2|100||100"}));
}

}  // namespace
