// The three parts of the general voucher as grid data: the row choices by
// elimination type, what a typed text does, which cells take input, the
// headings, merged cells, borders, and inserting and deleting rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheets/WorksheetFakes.h"
#include "worksheets/WorksheetTestSupport.h"
#include "foundation/format/TextUtil.h"
#include "gridprint/GridTestSupport.h"
#include "worksheets/general/GenRadList.h"

namespace {

using wstest::Amount;
using wstest::Stored;

// Calls the balance-sheet and income-statement objects of a voucher as a grid would and compares
// the texts, flags and records with written-out tables. A choice list is one text with line
// breaks, which is split here so that titles and codes can be compared index by index. Row numbers
// handed to the sections count from 0 and include the headings, so the first record is row 2 in
// the balance sheet and row 1 in the income statement. Merged ranges and recorded cursor moves use
// grid numbers instead, which are one higher.
std::vector<std::string> Lines(const CString& text) {
    std::vector<std::string> lines;
    const int count = CountFields(text, '\n', true);
    for (int i = 0; i < count; ++i) lines.push_back(GetField(text, i, '\n').str());
    return lines;
}

class GenGridDataTest : public wstest::WorksheetTest {
protected:
    // The titles the table gives the codes.
    std::vector<std::string> Titles(const std::vector<const char*>& codes) const {
        // Order and number of the codes are kept, so the result can be compared directly with a
        // slice of the list that BuildRadList made.
        std::vector<std::string> titles;
        for (const char* code : codes) titles.push_back(Title(code));
        return titles;
    }
};

TEST_F(GenGridDataTest, TheBalanceSheetsRowsStartWithTheTypesSuggestions) {
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    CString titleText;
    CString codeText;
    // BuildRadList fills two parallel texts: line n of the codes belongs to line n of the titles.
    // The type gives four suggestions at 0 to 3, the dashes take 4, and the table's rows start at
    // 5.
    worksheet.m_BRData.BuildRadList(titleText, codeText);
    const std::vector<std::string> titles = Lines(titleText);
    const std::vector<std::string> codes = Lines(codeText);
    ASSERT_EQ(titles.size(), codes.size());
    // Stops the test here if the lists are too short, since the slices and the fixed indexes 4 and
    // 5 below would otherwise reach outside them.
    ASSERT_GT(titles.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 4), Titles({"OTVL1", "OTVL3", "EKFR1", "Avs4"}));
    EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 4),
              (std::vector<std::string>{"OTVL1", "OTVL3", "EKFR1", "Avs4"}));
    EXPECT_EQ(titles[4], std::string(132, '-'));
    // The dashes fill a line in both lists. If they stood among the titles alone, each later title
    // would be paired with the code of the row before it.
    EXPECT_EQ(codes[4], std::string(132, '-'));
    // Then the rows under "T" (headings and sums left out), then those
    // under "EKoS", "EKFÅR" among them.
    EXPECT_EQ(codes[5], "ATI1");
    EXPECT_EQ(codes.back(), "KS10");
    for (const char* code : {"ATI", "SATI", "ST", "T", "EKoS", "SEKoS"})
        EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 0) << code;
    // The search skips the suggestions and the dashes, so a hit lies at index 5 or later and the
    // element before it exists. The assertion on end() has to come first, because the neighbour is
    // read through this iterator.
    const auto ekb4 = std::find(codes.begin() + 5, codes.end(), "EKB4");
    ASSERT_NE(ekb4, codes.end());
    EXPECT_EQ(*(ekb4 - 1), "OTKA1");
    EXPECT_NE(std::find(codes.begin(), codes.end(), "EKFÅR"), codes.end());
    // Starts behind the dashes, which are a separator and not a row code with a title.
    for (size_t i = 5; i < codes.size(); ++i) EXPECT_EQ(Title(codes[i].c_str()), titles[i]) << codes[i];
    // The grid offers the titles.
    EXPECT_EQ(worksheet.m_BRData.GetChoiceList(2, CGenBRData::kRad), titleText);
}

TEST_F(GenGridDataTest, WithoutATypeOnlyTheTablesRows) {
    for (const char* typ : {"", "okänd"}) {
        SCOPED_TRACE(typ);
        CBilGenTempl& worksheet = NewVoucher(typ);
        CString titles;
        CString codes;
        worksheet.m_BRData.BuildRadList(titles, codes);
        EXPECT_EQ(Lines(codes).front(), "ATI1");
        // Find returns -1 when the text does not occur, so there is no separator when the type is
        // empty or unknown.
        EXPECT_EQ(titles.Find(std::string(132, '-').c_str()), -1);
    }
    // A type without suggestions still parts them from the table's rows.
    CBilGenTempl& worksheet = NewVoucher("Förvärvseliminering");
    CString titles;
    CString codes;
    worksheet.m_BRData.BuildRadList(titles, codes);
    // Unlike the unknown type, this known type puts the dashes first although nothing stands above
    // them, which moves ATI1 from index 0 to index 1.
    ASSERT_GT(Lines(codes).size(), 2u);
    EXPECT_EQ(Lines(codes)[0], std::string(132, '-'));
    EXPECT_EQ(Lines(codes)[1], "ATI1");
}

TEST_F(GenGridDataTest, TheIncomeStatementsRowsFollowTheFormOfTheTemplate) {
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    CString titleText;
    CString codeText;
    worksheet.m_RRData.BuildRadList(titleText, codeText);
    std::vector<std::string> titles = Lines(titleText);
    std::vector<std::string> codes = Lines(codeText);
    ASSERT_EQ(titles.size(), codes.size());
    // By type of cost, the group's form.
    EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 4),
              (std::vector<std::string>{"ROFI", "ROFE", "Uskatt", std::string(132, '-')}));
    // The suggested code is spelled Uskatt, while the title is looked up as USkatt. The line in
    // the list must carry that same title.
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 3), Titles({"ROFI", "ROFE", "USkatt"}));
    EXPECT_EQ(codes[4], "NOE");
    EXPECT_EQ(codes.back(), "MinAnd");
    // ÅR is the row whose title the result line shows, so it is not offered as a choice for an
    // ordinary row.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "ÅR"), 0);

    // The suggestions by function name rows this table does not have: a
    // blank line each.
    group.m_nRRTyp = 0;
    // Type and form are changed on the existing voucher. The next BuildRadList must follow both,
    // so nothing from the first call may be kept: form 0 gives NO and KSV where form 1 has NOI,
    // ROFI and ROFE.
    worksheet.m_Header.m_strElimTyp = "Internförsäljning";
    worksheet.m_RRData.BuildRadList(titleText, codeText);
    titles = Lines(titleText);
    codes = Lines(codeText);
    EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 2), (std::vector<std::string>{"NO", "KSV"}));
    // The blank line is one space, not a missing line, so titles and codes still have the same
    // index.
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 2), (std::vector<std::string>{" ", " "}));
}

TEST_F(GenGridDataTest, TheSuggestionsOfEveryType) {
    struct SuggestionCase {
        int typ;
        const char* balans;
        const char* funktion;
        const char* kostnad;
    };
    // Each case holds the codes for the balance sheet and for the income statement in form 0 and
    // form 1. Type 103 joins others: its last column is NOI, ROFI and ROFE from 100, Fin3I to
    // Fin5I from 102 and Uskatt from 200, with ROFI and ROFE listed once although 100 and 200 both
    // have them. Types without suggestions give an empty text.
    const SuggestionCase cases[] = {
        {100, "", "NO\nKSV", "NOI\nROFI\nROFE"},
        {101, "ATF2\nOTKF3\nLS5\nKS6", "", ""},
        {102, "", "", "Fin3I\nFin4I\nFin5I"},
        {103, "OTVL1\nOTVL3\nAvs4\nEKFR1\nATM1\nATM3\nATM5\nATF2\nOTKF3\nLS5\nKS6", "NO\nKSV\nUskatt",
         "NOI\nROFI\nROFE\nFin3I\nFin4I\nFin5I\nUskatt"},
        {200, "OTVL1\nOTVL3\nEKFR1\nAvs4", "Uskatt", "ROFI\nROFE\nUskatt"},
        {201, "OTVL1\nOTVL2\nOTVL3\nOTVL4\nOTVL5\nOTVL6", "", ""},
        {202, "ATM1\nATM3\nATM5", "", ""},
        {203, "EKFR1", "RFDb", "RFDb"},
        {204, "EKB4\nEKBR1\nEKBR2\nEKBR3\nEKFR1\nEKFR3\nMIN", "MinAnd", "MinAnd"},
        {205, "ATF3\nEKFR1\nEKBR2\nEKFR2", "AIR\nFin2\nSkatt\nUskatt", "AIR\nFin2\nSkatt\nUskatt"},
        {206, "EKFR1", "Fin1", "Fin1"},
        {0, "", "", ""},
        {207, "", "", ""},
        {208, "", "", ""},
    };
    for (const SuggestionCase& c : cases) {
        SCOPED_TRACE(c.typ);
        // The second argument chooses the balance sheet when true. The third is the form of the
        // income statement, 0 or 1.
        EXPECT_EQ(GenSuggestedRowCodes(c.typ, true, 1), c.balans);
        EXPECT_EQ(GenSuggestedRowCodes(c.typ, false, 0), c.funktion);
        EXPECT_EQ(GenSuggestedRowCodes(c.typ, false, 1), c.kostnad);
    }
}

TEST_F(GenGridDataTest, ARowTitleMustBeOneOfTheChoices) {
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    CGenBRData& br = worksheet.m_BRData;
    wstest::LayoutCounter dialog;
    worksheet.SetOwnerDialog(&dialog);
    const CString stock = Title("OTVL1").c_str();
    // Into the appending row: a row comes, with the code of the title.
    ASSERT_TRUE(br.SetCellText(br.GetAppendRow(), CGenBRData::kRad, stock));
    // An assertion that stops the test, because GetRad(0) is dereferenced on the next line.
    ASSERT_EQ(br.GetRadCount(), 1);
    EXPECT_EQ(br.GetRad(0)->m_strRadID, "OTVL1");
    EXPECT_EQ(dialog.layouts, 1);
    EXPECT_EQ(br.GetCellText(2, CGenBRData::kRad), stock);
    // A title in another case, an unknown title and the line of dashes are
    // refused; a row made for them stays without a code.
    CString lower = stock;
    // MakeLower changes the string in place, so it works on a copy and the right title stays
    // available. The refusal below shows that titles are compared with regard to case.
    lower.MakeLower();
    for (const CString& refused : {lower, CString("Ingen sådan rad"), GenDashLine()}) {
        SCOPED_TRACE(refused.str().substr(0, 20));
        EXPECT_FALSE(br.SetCellText(2, CGenBRData::kRad, refused));
        EXPECT_EQ(br.GetRad(0)->m_strRadID, "OTVL1");
    }
    EXPECT_FALSE(br.SetCellText(br.GetAppendRow(), CGenBRData::kRad, "Ingen sådan rad"));
    // The row is added before the title is checked. A refused text on the appending row therefore
    // still raises the count from 1 to 2, and the caller cannot take false to mean that nothing
    // changed.
    ASSERT_EQ(br.GetRadCount(), 2);
    EXPECT_EQ(br.GetRad(1)->m_strRadID, "");
    // An empty text changes nothing.
    EXPECT_TRUE(br.SetCellText(2, CGenBRData::kRad, ""));
    EXPECT_EQ(br.GetRad(0)->m_strRadID, "OTVL1");
    // The income statement refuses the dashes too.
    EXPECT_FALSE(worksheet.m_RRData.SetCellText(worksheet.m_RRData.GetAppendRow(), CGenRRData::kRad, GenDashLine()));
}

TEST_F(GenGridDataTest, CompaniesByName) {
    CBilGenTempl& worksheet = NewVoucher();
    CGenRRData& rr = worksheet.m_RRData;
    rr.AddRad();
    // The list opens with a single space for no company, then Samtrak, then the companies of the
    // group.
    EXPECT_EQ(rr.GetChoiceList(1, CGenRRData::kBolag), " \nSamtrak\nModer AB\nDotter AB");
    struct CompanyCase {
        const char* text;
        int id;
        const char* shown;
    };
    // Samtrak is found in any of the spellings tried and stored as -100, while a company needs its
    // exact name. The order matters: "dotter ab" comes after a row that stored -100, so the -1
    // shows that an unknown name clears the old company.
    const CompanyCase cases[] = {{"Dotter AB", 2, "Dotter AB"}, {"samtrak", -100, "Samtrak"},
                                 {"SAMTRAK", -100, "Samtrak"},  {"dotter ab", -1, ""},
                                 {" ", -1, ""},                 {"Moder AB", 1, "Moder AB"}};
    for (const CompanyCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Unlike an unknown row title, an unknown company name is accepted: the call returns true
        // and the cell becomes empty.
        ASSERT_TRUE(rr.SetCellText(1, CGenRRData::kBolag, c.text));
        EXPECT_EQ(rr.GetRad(0)->m_nBolagID, c.id);
        EXPECT_EQ(rr.GetCellText(1, CGenRRData::kBolag), c.shown);
    }
    // A company with exactly that name is the company.
    shippedgroup::AddCompany(group, 3, CBolag::kDotter, "samtrak");
    // The exact match is tried before the spelling-tolerant one for Samtrak. The same text that
    // gave -100 above now gives company 3.
    ASSERT_TRUE(rr.SetCellText(1, CGenRRData::kBolag, "samtrak"));
    EXPECT_EQ(rr.GetRad(0)->m_nBolagID, 3);
}

TEST_F(GenGridDataTest, TheBalanceSheetGrid) {
    CBilGenTempl& worksheet = NewVoucher();
    CGenBRData& br = worksheet.m_BRData;
    br.AddRad().m_strRadID = "OTVL1";
    br.GetRad(0)->m_IBDebet = Amount("1234567");
    // The amount was written straight to the record, past SetCellText, so the sums are computed
    // here before the outgoing balance and the total row are read.
    br.RecalcTotals(-1);
    // One data row: headings 0 and 1, the row 2, appending 3, result 4,
    // total 5.
    ASSERT_EQ(br.GetRowCount(), 6);
    EXPECT_EQ(br.GetColumnCount(), 9);
    const std::vector<std::string> heading = {"ELIMINERINGAR I BALANSRÄKNINGEN", "Företag", "Ingående balans", "",
                                              "Justering", "", "Utgående balans", "", "Fotnot"};
    for (int col = 0; col < 9; ++col) {
        EXPECT_EQ(br.GetCellText(0, col), heading[static_cast<size_t>(col)].c_str());
        // Columns 2 to 7 are three pairs, with debit in the even column and credit in the odd one.
        // Columns 0, 1 and 8 have no second heading.
        EXPECT_EQ(br.GetCellText(1, col), col < 2 || col > 7 ? "" : (col % 2 == 0 ? "Debet" : "Kredit"));
    }
    EXPECT_EQ(br.GetCellText(2, 0), Title("OTVL1").c_str());
    EXPECT_EQ(br.GetCellText(2, 2), "1 234 567");
    EXPECT_EQ(br.GetCellText(2, 6), "1 234 567");
    EXPECT_EQ(br.GetCellText(4, 0), Title("EKFÅR").c_str());
    EXPECT_EQ(br.GetCellText(5, 0), "Totalt");
    EXPECT_EQ(br.GetCellText(5, 2), "1 234 567");
    EXPECT_TRUE(br.IsCellBold(5, 0));
    EXPECT_FALSE(br.IsCellBold(4, 0));
    // Starts at a value that no check expects, so the centring below must come from the call. The
    // return value tells whether the section sets an alignment for the cell.
    int alignment = -1;
    EXPECT_TRUE(br.GetCellAlign(0, 2, alignment));
    EXPECT_EQ(alignment, kAlignCentre);
    EXPECT_FALSE(br.GetCellAlign(1, 2, alignment));
    EXPECT_FALSE(br.GetCellAlign(0, 1, alignment));
    EXPECT_EQ(br.GetCellType(2, 0), 1);
    EXPECT_EQ(br.GetCellType(2, 8), 8);
    EXPECT_EQ(br.GetCellControlId(2, 1), 59756);
    EXPECT_EQ(br.GetCellControlId(2, 3), 59754);
    // Widths: 15 %, six times 9 %, 6 %, the row column the rest.
    const int widths[] = {0, 15, 9, 9, 9, 9, 9, 9, 6};
    // The fixed widths add up to 15 + 6 * 9 + 6 = 75 percent, which leaves 25 for column 0. Its
    // own width is reported as 0, and GetStretchColumn names it as the one that takes the rest.
    for (int col = 0; col < 9; ++col) EXPECT_EQ(br.GetColumnWidthPercent(col), widths[col]);
    EXPECT_EQ(br.GetStretchColumn(), 0);
    EXPECT_EQ(br.GetLineSpacing(), 190);
    EXPECT_FALSE(br.ShowsVerticalLines());
    // The headings merge debit and credit (grid numbers).
    CGridRange range;
    // Grid cell 1,4 is data cell 0,3, the empty half beside "Ingående balans". It belongs to the
    // range of grid columns 3 to 4. The second heading row stays unmerged, since debit and credit
    // need a cell each there.
    ASSERT_TRUE(br.GetCoveredCells(1, 4, range));
    EXPECT_EQ(range, CGridRange(1, 3, 1, 4));
    ASSERT_TRUE(br.GetCoveredCells(1, 8, range));
    EXPECT_EQ(range, CGridRange(1, 7, 1, 8));
    EXPECT_FALSE(br.GetCoveredCells(1, 2, range));
    EXPECT_FALSE(br.GetCoveredCells(2, 4, range));

    // Which cells take input: "x" marks an editable column.
    struct EditCase {
        int row;
        const char* columns;
    };
    // The outgoing balance, columns 6 and 7, is closed even on a data row because it is
    // calculated. The flag is separate from what SetCellText accepts: the adjustment columns of
    // the result row are closed here, yet a text set there below is stored.
    const EditCase edits[] = {{0, "........."}, {1, "........."}, {2, "xxxxxx..x"},
                              {3, "x........"}, {4, "..xx....x"}, {5, "........."}};
    for (const EditCase& e : edits) {
        for (int col = 0; col < 9; ++col)
            EXPECT_EQ(br.IsCellReadOnly(e.row, col), e.columns[col] == '.') << e.row << "," << col;
    }
    // The second result row takes row 5 and pushes the total down to row 6. Row 5, closed as the
    // total above, now has an open footnote cell.
    br.m_bTwoResult = true;
    for (int col = 0; col < 9; ++col) EXPECT_EQ(br.IsCellReadOnly(5, col), col != 8) << col;

    // Headings refuse; result rows take the four amounts and the text.
    EXPECT_FALSE(br.SetCellText(0, 0, Title("OTVL1").c_str()));
    EXPECT_FALSE(br.SetCellText(1, 2, "5"));
    // The title is a valid choice for a data row, so it is the row that causes the refusal. The
    // outgoing balance on the next line is refused because it is calculated.
    EXPECT_FALSE(br.SetCellText(4, CGenBRData::kRad, Title("ATI1").c_str()));
    EXPECT_FALSE(br.SetCellText(4, CGenBRData::kUBDebet, "5"));
    EXPECT_TRUE(br.SetCellText(4, CGenBRData::kJustKredit, "5"));
    EXPECT_EQ(Stored(br.m_Resultat1.m_JustKredit), "5");
    EXPECT_TRUE(br.SetCellText(5, CGenBRData::kText, "3"));
    EXPECT_EQ(br.m_Resultat2.m_strText, "3");
    // Asks for the total row by method, since its number went from 5 to 6 when the second result
    // row came into use.
    EXPECT_FALSE(br.SetCellText(br.GetTotalRow(), CGenBRData::kText, "3"));
}

TEST_F(GenGridDataTest, TheBalanceSheetsBorders) {
    CBilGenTempl& worksheet = NewVoucher();
    CGenBRData& br = worksheet.m_BRData;
    br.AddRad();
    br.m_bTwoResult = true;  // rows: 0, 1 headings, 2 data, 3 appending, 4 and 5 result, 6 total
    struct BorderCase {
        int row;
        int col;
        int top;
        int left;
        int bottom;
        int right;
    };
    // In these cases -1 stands for a side that the section leaves unset. The credit columns 3, 5
    // and 7 have another left border than the rest from the data rows on, and the right border is
    // set in column 8. The top border appears on the first heading row and on the first data row.
    const BorderCase cases[] = {
        {0, 0, 0, 0, -1, -1}, {0, 3, 0, -1, -1, -1}, {1, 5, -1, -1, -1, -1}, {1, 8, -1, 0, -1, 0},
        {2, 1, 0, 0, 2, -1},  {2, 3, 0, 4, 2, -1},   {3, 7, -1, 4, 2, -1},   {3, 6, -1, 0, 2, -1},
        {4, 2, -1, 0, 0, -1}, {5, 5, -1, 4, 0, -1},  {6, 8, -1, 0, 0, 0},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        // A new style for each case, so that a side set by an earlier cell cannot hide one that
        // this cell leaves unset.
        CPCellStyle style;
        br.AdjustCellStyle(style, c.row, c.col);
        EXPECT_EQ(style.borderTop.value_or(-1), c.top);
        EXPECT_EQ(style.borderLeft.value_or(-1), c.left);
        EXPECT_EQ(style.borderBottom.value_or(-1), c.bottom);
        EXPECT_EQ(style.borderRight.value_or(-1), c.right);
    }
}

TEST_F(GenGridDataTest, TheIncomeStatementGrid) {
    CBilGenTempl& worksheet = NewVoucher();
    CGenRRData& rr = worksheet.m_RRData;
    wstest::LayoutCounter dialog;
    worksheet.SetOwnerDialog(&dialog);
    // An empty text on the appending row adds nothing.
    EXPECT_TRUE(rr.SetCellText(1, CGenRRData::kDebet, ""));
    EXPECT_EQ(rr.GetRadCount(), 0);
    // No row came, yet the dialog was asked for a new layout. The next text, which does add a row,
    // therefore brings the count to 2.
    EXPECT_EQ(dialog.layouts, 1);
    EXPECT_TRUE(rr.SetCellText(1, CGenRRData::kDebet, "700"));
    ASSERT_EQ(rr.GetRadCount(), 1);
    EXPECT_EQ(dialog.layouts, 2);
    EXPECT_FALSE(rr.SetCellText(0, CGenRRData::kDebet, "7"));
    rr.RecalcResult(1, true);
    // Rows: 0 headings, 1 data, 2 appending, 3 result.
    ASSERT_EQ(rr.GetRowCount(), 4);
    const char* headings[] = {"ELIMINERINGAR I RESULTATRÄKNINGEN", "Företag", "Debet", "Kredit", "Fotnot"};
    for (int col = 0; col < 5; ++col) EXPECT_EQ(rr.GetCellText(0, col), headings[col]);
    EXPECT_EQ(rr.GetCellText(1, CGenRRData::kDebet), "700");
    EXPECT_EQ(rr.GetCellText(3, 0), Title("ÅR").c_str());
    EXPECT_EQ(rr.GetCellText(3, CGenRRData::kDebet), "700");
    // The income statement has no total row, so its result row is the bold one. In the balance
    // sheet the result row is not bold.
    EXPECT_TRUE(rr.IsCellBold(3, 0));
    const int widths[] = {0, 18, 9, 9, 6};
    // Here the fixed widths add up to 18 + 9 + 9 + 6 = 42 percent, which leaves 58 for column 0.
    for (int col = 0; col < 5; ++col) EXPECT_EQ(rr.GetColumnWidthPercent(col), widths[col]);
    // One text for each row, with x for an open cell. The appending row opens the title column
    // alone, and the result row is closed throughout, its footnote included.
    const char* editable[] = {".....", "xxxxx", "x....", "....."};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(rr.IsCellReadOnly(row, col), editable[row][col] == '.') << row << "," << col;
    struct RRBorderCase {
        int row;
        int col;
        int top;
        int left;
        int bottom;
    };
    const RRBorderCase borders[] = {{0, 0, 0, 0, -1}, {0, 3, 0, -1, -1}, {1, 3, 0, 4, 2},
                                    {1, 4, 0, 0, 2},  {2, 2, -1, 0, 0},  {3, 1, -1, 0, 0}};
    for (const RRBorderCase& b : borders) {
        SCOPED_TRACE(std::to_string(b.row) + "," + std::to_string(b.col));
        CPCellStyle style;
        rr.AdjustCellStyle(style, b.row, b.col);
        EXPECT_EQ(style.borderTop.value_or(-1), b.top);
        EXPECT_EQ(style.borderLeft.value_or(-1), b.left);
        EXPECT_EQ(style.borderBottom.value_or(-1), b.bottom);
        // The right border has no field in the cases, because it follows from the column: column 4
        // is the last and closes the grid.
        EXPECT_EQ(style.borderRight.value_or(-1), b.col == 4 ? 0 : -1);
    }
}

TEST_F(GenGridDataTest, InsertingAndDeletingRows) {
    CBilGenTempl& worksheet = NewVoucher();
    CGenBRData& br = worksheet.m_BRData;
    CGenRRData& rr = worksheet.m_RRData;
    wstest::LayoutCounter dialog;
    worksheet.SetOwnerDialog(&dialog);
    for (const char* code : {"OTVL1", "ATM1"}) {
        CGenBRRad& rad = br.AddRad();
        rad.m_strRadID = code;
        // Ten on each of the two rows, so the total tells which rows are left: 20 with both and 10
        // after one is deleted.
        rad.m_JustDebet = Amount("10");
        rr.AddRad().m_strRadID = code;
    }
    rr.GetRad(0)->m_Kredit = Amount("30");
    // The fake grid records the cursor moves and refreshes that the section asks for, so they can
    // be counted below.
    gridtest::FakeGrid2 brGrid;
    brGrid.Bind(br);
    gridtest::FakeGrid2 rrGrid;
    rrGrid.Bind(rr);

    // Inserting before a row moves to the appending row (grid numbers).
    br.InsertRow(2, false);
    ASSERT_EQ(brGrid.moves.size(), 1u);
    // With two records the appending row is data row 4, so the move goes to grid row 5, column 1.
    // No record is added.
    EXPECT_EQ(brGrid.moves[0], std::make_pair(br.GetAppendRow() + 1, 1));
    EXPECT_EQ(br.GetRadCount(), 2);
    // Inserting a copy puts a row with the code below the row.
    br.InsertRow(3, true);
    ASSERT_EQ(br.GetRadCount(), 3);
    EXPECT_EQ(br.GetRad(2)->m_strRadID, "ATM1");
    // The copy takes the row code but not the amount, so copying a row cannot change the sums.
    EXPECT_EQ(Stored(br.GetRad(2)->m_JustDebet), "");
    // One layout in all: the copy changed the number of rows, the cursor move before it did not.
    EXPECT_EQ(dialog.layouts, 1);
    // Nothing on headings, the appending row or result rows.
    for (int row : {0, 1, br.GetAppendRow(), br.GetResultat1Row()}) {
        br.InsertRow(row, true);
        br.DeleteRow(row);
    }
    EXPECT_EQ(br.GetRadCount(), 3);
    // Still 10 + 10, as the copied row is empty and the calls on the other rows did nothing.
    EXPECT_EQ(Stored(br.m_Total.m_JustDebet), "20");
    br.DeleteRow(2);
    ASSERT_EQ(br.GetRadCount(), 2);
    EXPECT_EQ(br.GetRad(0)->m_strRadID, "ATM1");
    EXPECT_EQ(Stored(br.m_Total.m_JustDebet), "10");
    // One refresh after all these calls, so neither the insertions nor the refused deletions
    // caused any.
    EXPECT_EQ(brGrid.refreshes, 1);

    // The income statement: inserting before on the appending row too.
    rr.InsertRow(rr.GetAppendRow(), false);
    ASSERT_EQ(rrGrid.moves.size(), 1u);
    EXPECT_EQ(rrGrid.moves[0], std::make_pair(rr.GetAppendRow() + 1, 1));
    rr.InsertRow(rr.GetAppendRow(), true);
    EXPECT_EQ(rr.GetRadCount(), 2);
    rr.InsertRow(1, true);
    ASSERT_EQ(rr.GetRadCount(), 3);
    // The copy of row 1 lands at index 1, between the original and ATM1, and not at the end.
    EXPECT_EQ(rr.GetRad(1)->m_strRadID, "OTVL1");
    // Row 2 is the copy without an amount. The original with its credit of 30 stays, which is why
    // the result below is 30.
    rr.DeleteRow(2);
    EXPECT_EQ(rr.GetRadCount(), 2);
    // The result is computed again at once.
    EXPECT_EQ(Stored(rr.m_Resultat.m_Kredit), "30");
    rr.DeleteRow(rr.GetResultatRow());
    EXPECT_EQ(rr.GetRadCount(), 2);
}

}  // namespace
