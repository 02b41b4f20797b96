// The four tables of the worksheet "Försäljning dotterföretag/
// Dotterföretags samtrakmässiga värde" as grid data: which cells take
// input, texts and captions, merged cells, borders, widths and choice
// lists, and what a typed text does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridprint/gridwnd/Grid2.h"
#include "worksheets/elimdb/ElimDbRadList.h"
#include "worksheets/salesub/SalesubTestSupport.h"

namespace {

using salesubtest::kAvyttrad;
using wstest::EditableCells;
using wstest::Stored;
using Strings = std::vector<std::string>;

// The borders of a cell, left, top, right, bottom: 's' solid, '.' dotted,
// ' ' none.
std::string SamkmBorders(CPGridData2& data, int row, int col) {
    // The style starts out empty and AdjustCellStyle fills in what the table wants drawn. A side
    // it leaves unset is read as kBorderNone, so "not set" and "set to none" give the same result
    // here.
    CPCellStyle style;
    data.AdjustCellStyle(style, row, col);
    std::string out;
    for (const std::optional<int>& side : {style.borderLeft, style.borderTop, style.borderRight, style.borderBottom}) {
        const int pen = side.value_or(kBorderNone);
        // Only the solid pen and no pen are told apart by name; whatever other pen a table sets
        // comes out as '.'.
        out += pen == kBorderSolid ? 's' : pen == kBorderNone ? ' ' : '.';
    }
    return out;
}

// The covered range of a cell in grid numbers, "" when it covers itself.
std::string SamkmCovered(CPGridData2& data, int gridRow, int gridCol) {
    // Takes grid numbers, which are one higher than the data rows and columns that SamkmBorders
    // takes, so callers holding data numbers add 1 to both. A result of "1,1-2,1" reads
    // top,left-bottom,right: grid column 1, merged over rows 1 and 2.
    CGridRange range;
    if (!data.GetCoveredCells(gridRow, gridCol, range)) return "";
    return std::to_string(range.top) + "," + std::to_string(range.left) + "-" + std::to_string(range.bottom) + "," +
           std::to_string(range.right);
}

std::vector<int> SamkmWidths(CPGridData2& data) {
    std::vector<int> widths;
    for (int col = 0; col < data.GetColumnCount(); ++col) widths.push_back(data.GetColumnWidthPercent(col));
    return widths;
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class SalesubGridDataTest : public salesubtest::SalesubTest {};

TEST_F(SalesubGridDataTest, TheHeadersCells) {
    CBilDbSamkmTempl& worksheet = NewSamkmFor(kAvyttrad);
    CDbSakmDataHeader& header = worksheet.m_Header;
    // Set on the member and not through the cell, because the cell showing it (0,3) is read-only
    // as long as the group numbers its vouchers automatically.
    header.m_strNummer = "A7";
    ASSERT_TRUE(header.SetCellText(3, 2, "2023-12-31"));
    struct Case {
        int row;
        int col;
        const char* caption;
        const char* text;
        bool editable;
        const char* covered;  // grid numbers
    };
    // Both cells of a merged pair are listed, since each has to report the same range: data cells
    // (0,0) and (1,0) both give "1,1-2,1". A covered cell may still count as editable, as (1,1)
    // does under the title.
    const Case cases[] = {
        {0, 0, "", "", false, "1,1-2,1"},
        {0, 1, "", "Försäljning dotterföretag/Dotterföretags samtrakmässiga värde", true, "1,2-2,2"},
        {1, 0, "", "", false, "1,1-2,1"},
        {1, 1, "", "", true, "1,2-2,2"},  // merged with the title
        {0, 2, "Belopp anges i", "kr", false, ""},
        {0, 3, "Samtrakver. nr.", "A7", false, ""},  // automatic numbering
        {1, 2, "Datum", "2024-03-07", true, ""},
        {1, 3, "Upprättad av", "AB", true, ""},
        {2, 0, "Moderföretag", "Moder AB", false, "3,1-3,2"},
        {2, 1, "", "", false, "3,1-3,2"},
        {2, 2, "Räkenskapsår", "2023-01-01 - 2023-12-31", false, "3,3-3,4"},
        {2, 3, "", "", false, "3,3-3,4"},
        {3, 0, "Dotterföretag", "Avyttrad AB", true, "4,1-4,2"},
        {3, 1, "", "", true, "4,1-4,2"},
        {3, 2, "Ställning per bokslut den", "2023-12-31", true, "4,3-4,4"},
        {3, 3, "", "", true, "4,3-4,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        // A fresh caption for each cell, and the return value of GetCellNote is ignored, so a cell
        // without a caption simply compares equal to "".
        CString caption;
        (void)header.GetCellNote(c.row, c.col, nullptr, caption);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(header.GetCellText(c.row, c.col), c.text);
        EXPECT_EQ(!header.IsCellReadOnly(c.row, c.col), c.editable);
        EXPECT_EQ(SamkmCovered(header, c.row + 1, c.col + 1), c.covered);
        // A closed grid of lines.
        std::string borders = std::string(c.col == 0 ? "s" : " ") + (c.row == 0 ? "s" : " ") + "ss";
        // Each line between two cells has one owner: a cell draws its right and bottom side, and
        // only column 0 adds a left side and row 0 a top side. Cell (0,0) therefore gives "ssss"
        // and cell (1,2) gives "  ss".
        EXPECT_EQ(SamkmBorders(header, c.row, c.col), borders);
    }
    // Grid row 0 and grid row 5 lie just outside the four data rows, which are grid rows 1 to 4,
    // and must not be drawn into a merged range.
    EXPECT_EQ(SamkmCovered(header, 0, 1), "");
    EXPECT_EQ(SamkmCovered(header, 5, 1), "");
    // Typed voucher numbers without automatic numbering.
    group.m_bAutoNumrering = false;
    // Has to come after the table above, which expects this same cell to be read-only.
    EXPECT_FALSE(header.IsCellReadOnly(0, 3));
    EXPECT_EQ(SamkmWidths(header), (std::vector<int>{17, 17, 17, 17}));
    EXPECT_EQ(header.GetStretchColumn(), 1);
    EXPECT_EQ(header.GetLineSpacing(), 180);
    EXPECT_FALSE(header.UseKitColumnWidths());

    // The subsidiary cell offers the parent's direct subsidiaries and
    // sub-groups; asking for a list keeps the last one handed out.
    EXPECT_EQ(header.GetCellControlId(3, 0), kGrid2ComboList);
    // The second half of the merged subsidiary cell answers with the same control as the first
    // half.
    EXPECT_EQ(header.GetCellControlId(3, 1), kGrid2ComboList);
    EXPECT_EQ(header.GetCellControlId(1, 2), kGrid2EditControl);
    const Strings choices = wstest::TextLines(header.GetChoiceList(3, 0));
    EXPECT_EQ(choices, (Strings{"Dotter AB", "Minor AB", "Under AB", "Avyttrad AB"}));
    EXPECT_EQ(wstest::TextLines(header.m_strValCache), choices);
    // A cell without choices returns an empty list and also empties the cache, so m_strValCache
    // describes only the cell asked last and not the subsidiary cell for good.
    EXPECT_EQ(header.GetChoiceList(1, 3), "");
    EXPECT_EQ(header.m_strValCache, "");

    // Typed texts: dates parsed (one that is no date leaves it unset), the
    // subsidiary's text kept for the choice, the read-only cells ignored.
    ASSERT_TRUE(header.SetCellText(1, 2, "2024-02-30"));
    // February 2024 ends on the 29th, so the 30th cannot be parsed. The call still returns true,
    // and the earlier 2024-03-07 is gone instead of being kept.
    EXPECT_EQ(header.GetCellText(1, 2), "");
    ASSERT_TRUE(header.SetCellText(1, 2, "2024-02-29"));
    EXPECT_EQ(header.GetCellText(1, 2), "2024-02-29");
    ASSERT_TRUE(header.SetCellText(3, 2, "inget"));
    EXPECT_EQ(header.GetCellText(3, 2), "");
    ASSERT_TRUE(header.SetCellText(3, 0, "Minor AB"));
    EXPECT_EQ(header.m_strDotter, "Minor AB");
    // Choosing a subsidiary takes two steps: SetCellText only stores the text, and the cell goes
    // on showing the company already chosen. NewWorksheet in SalesubDlgTest follows SetCellText
    // with OnCellChanged for this reason.
    EXPECT_EQ(header.GetCellText(3, 0), "Avyttrad AB");  // until the choice is evaluated
    ASSERT_TRUE(header.SetCellText(1, 3, "CD"));
    ASSERT_TRUE(header.SetCellText(0, 1, "Försäljning av Avyttrad AB"));
    // The title cell doubles as the worksheet's name, so typing there renames the worksheet.
    EXPECT_EQ(worksheet.GetNamn(), "Försäljning av Avyttrad AB");
    // A return value of true does not mean that the text was stored: here the read-only cell
    // accepts the call and keeps its content.
    ASSERT_TRUE(header.SetCellText(2, 0, "X"));
    EXPECT_EQ(header.GetCellText(2, 0), "Moder AB");
}

TEST_F(SalesubGridDataTest, TheBalanceSheetsCells) {
    CBilDbSamkmTempl& worksheet = NewSamkmFor(kAvyttrad);
    CDbSamkmBRData& br = worksheet.m_BRData;
    // The titles in row 0 and the minority share in row 1 come before the 25 lines, which makes 27
    // rows. Line n thus stands in row n + 1; row 8 shows the number 7.
    ASSERT_EQ(br.GetRowCount(), 27);
    ASSERT_EQ(br.GetColumnCount(), 8);
    struct RowCase {
        int row;
        const char* cells;    // 'w' editable
        const char* borders;  // top and bottom of a middle column
    };
    // One character per column, so "--wwww-w" opens columns 2 to 5 and the footnote in column 7.
    // Rows such as 8, 12 and 16 have a solid top and take only a footnote. Row 2 draws the solid
    // line below itself, which is why row 3 has no top border.
    const RowCase cases[] = {
        {0, "--------", "s "},  {1, "---w----", "  "},  {2, "----ww-w", " s"},  {3, "--wwww-w", "  "},
        {4, "--wwww-w", ". "},  {7, "--wwww-w", ". "},  {8, "-------w", "s "},  {9, "--wwww-w", ". "},
        {11, "--wwww-w", ". "}, {12, "-------w", "s "}, {13, "--wwww-w", ". "}, {15, "--wwww-w", ". "},
        {16, "-------w", "s "}, {17, "-------w", "s "}, {18, "-------w", ". "}, {19, "--wwww-w", ". "},
        {21, "--wwww-w", ". "}, {22, "-------w", "s "}, {23, "--wwww-w", ". "}, {24, "--wwww-w", ". "},
        {25, "-------w", "s "}, {26, "-------w", "ss"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(EditableCells(br, c.row), c.cells);
        // Positions 1 and 3 of the border text are top and bottom, positions 0 and 2 left and
        // right. Column 3 stands in for the middle columns.
        EXPECT_EQ(SamkmBorders(br, c.row, 3).substr(1, 1) + SamkmBorders(br, c.row, 3).substr(3, 1), c.borders);
        EXPECT_EQ(SamkmBorders(br, c.row, 0).substr(0, 1), "s");
        EXPECT_EQ(SamkmBorders(br, c.row, 7).substr(0, 1) + SamkmBorders(br, c.row, 7).substr(2, 1), " s");
        EXPECT_EQ(br.GetCellType(c.row, 2), c.row == 0 ? 1 : 8);
        for (int col = 0; col < 8; ++col) EXPECT_EQ(SamkmCovered(br, c.row + 1, col + 1), "");
    }
    EXPECT_EQ(wstest::TextLines(br.GetCellText(0, 0) + "\n" + br.GetCellText(0, 2) + "\n" + br.GetCellText(0, 6) +
                                "\n" + br.GetCellText(0, 7)),
              (Strings{"BALANSRÄKNING", "Db efter förd OR", "Samtrakm värde", "Fotnot"}));
    EXPECT_EQ(br.GetCellText(1, 3), "25");
    EXPECT_EQ(br.GetCellText(1, 2), "");
    EXPECT_EQ(br.GetCellText(8, 0), "S:a TILLGÅNGAR");
    EXPECT_EQ(br.GetCellText(8, 1), "7");
    int alignment = -1;
    struct AlignCase {
        int row;
        int col;
        int alignment;
    };
    for (const AlignCase& a : {AlignCase{0, 0, kAlignLeft}, AlignCase{0, 2, kAlignCentre}, AlignCase{1, 3, kAlignCentre},
                               AlignCase{2, 0, kAlignLeft}, AlignCase{2, 1, kAlignRight}, AlignCase{26, 7, kAlignRight}}) {
        ASSERT_TRUE(br.GetCellAlign(a.row, a.col, alignment));
        EXPECT_EQ(alignment, a.alignment) << a.row << "," << a.col;
    }
    // Column 0 is given as 0 because it is the stretch column; the other seven add up to 71
    // percent.
    EXPECT_EQ(SamkmWidths(br), (std::vector<int>{0, 3, 13, 12, 12, 12, 13, 6}));
    EXPECT_EQ(br.GetStretchColumn(), 0);
    EXPECT_EQ(br.GetLineSpacing(), 190);
    EXPECT_FALSE(br.ShowsVerticalLines());
    EXPECT_FALSE(br.ShowsHorizontalLines());

    // Typed texts: amounts grouped, an unreadable one invalid, the
    // footnote; titles and the other cells of row 1 refused.
    EXPECT_FALSE(br.SetCellText(0, 2, "1"));
    EXPECT_FALSE(br.SetCellText(1, 2, "1"));
    ASSERT_TRUE(br.SetCellText(3, 2, "1234567"));
    EXPECT_EQ(br.GetCellText(3, 2), "1 234 567");
    ASSERT_TRUE(br.SetCellText(3, 3, "x"));
    // An unreadable amount replaces the cell's value and shows as "#"; the call itself still
    // reports success.
    EXPECT_EQ(br.GetCellText(3, 3), "#");
    ASSERT_TRUE(br.SetCellText(3, 7, "3)"));
    EXPECT_EQ(br.GetCellText(3, 7), "3)");
    ASSERT_TRUE(br.SetCellText(3, 0, "Annat"));
    // As in the header, the line's title ignores the typed text although the call returns true,
    // while the titles in row 0 answer false.
    EXPECT_EQ(br.GetCellText(3, 0), "Immateriella anläggn tillgångar");
    // Insert and delete do nothing.
    br.InsertRow(3, true);
    br.DeleteRow(3);
    EXPECT_EQ(br.GetRadCount(), 25);
}

TEST_F(SalesubGridDataTest, TheIncomeStatementsCells) {
    CBilDbSamkmTempl& worksheet = NewSamkmFor(kAvyttrad);
    CDbSamkmRRData& rr = worksheet.m_RRData;
    rr.FetchFromBolag(*group.m_BolagHanterare.FindBolag(salesubtest::kAvyttradId));
    // NOE, ROFE, PK, PK (copied), Fin5, Skatt, the entry line, ÅR.
    rr.InsertRow(4, true);
    // The fetch gives seven lines, counting the entry line and the year's result, and the copied
    // PK line makes eight. With the two rows above them that is ten rows, so line index i stands
    // in row i + 2.
    ASSERT_EQ(rr.GetRadCount(), 8);
    ASSERT_EQ(rr.GetRowCount(), 10);
    struct RowCase {
        int row;
        const char* cells;
        const char* text;
        const char* bottom;  // of a middle column
    };
    // Two lines with the same code read as one block: the first carries the title and the
    // subsidiary amount and has no bottom border, the second leaves both out and closes the block
    // with the dotted line. A new code can be entered only in column 0 of row 8.
    const RowCase cases[] = {
        {0, "-------", "RESULTATRÄKNING", " "},
        {1, "--w----", "", "s"},
        {2, "-wwww-w", "Nettoomsättning", "."},
        {4, "-wwww-w", "Personalkostnader", " "},  // first of two
        {5, "--www-w", "", "."},                   // second: no title, no subsidiary amount
        {7, "-wwww-w", "Skatt på årets resultat", "."},
        {8, "w------", "", "."},                   // the entry line
        {9, "-------", "Årets resultat", "s"},     // the year's result
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(EditableCells(rr, c.row), c.cells);
        EXPECT_EQ(rr.GetCellText(c.row, 0), c.text);
        EXPECT_EQ(SamkmBorders(rr, c.row, 3).substr(3, 1), c.bottom);
        EXPECT_EQ(SamkmBorders(rr, c.row, 0).substr(0, 1), "s");
        EXPECT_EQ(SamkmBorders(rr, c.row, 6).substr(2, 1), "s");
        // The control depends on the row alone, so rows 5 and 9 answer with the list although
        // their code cells are read-only. Whether a cell takes input has to be asked separately.
        EXPECT_EQ(rr.GetCellControlId(c.row, 0), c.row >= 2 ? kGrid2ComboList : kGrid2EditControl);
        EXPECT_EQ(rr.GetCellControlId(c.row, 1), kGrid2EditControl);
    }
    EXPECT_EQ(SamkmBorders(rr, 0, 3).substr(1, 1), "s");
    // The name comes from the row's code and not from the shown text: the second PK line has an
    // empty title cell but still gets its name. Row 1 has no code and gives an empty name.
    EXPECT_EQ(rr.GetRowName(5), "Personalkostnader");
    EXPECT_EQ(rr.GetRowName(1), "");
    EXPECT_EQ(rr.GetCellText(9, 1), "-12 000");
    EXPECT_EQ(rr.GetCellText(1, 2), "25");
    EXPECT_EQ(SamkmWidths(rr), (std::vector<int>{0, 13, 13, 13, 13, 13, 6}));

    // The code cell offers the titles of the group's income-statement rows.
    CString titles;
    CString codes;
    BuildElimDbRRRadList(titles, codes);
    const Strings choices = wstest::TextLines(rr.GetChoiceList(8, 0));
    EXPECT_EQ(choices, wstest::TextLines(titles));
    // The count and the two end titles are pinned as well, because comparing with the builder
    // alone would also pass if both lists were empty.
    ASSERT_EQ(choices.size(), 35u);
    EXPECT_EQ(choices.front(), "Nettoomsättning");
    EXPECT_EQ(choices.back(), "Minoritetens andel av årets resultat");
    EXPECT_EQ(rr.GetChoiceList(8, 1), "");
    // A text that is no title leaves the code as it was.
    ASSERT_TRUE(rr.SetCellText(3, 0, "Inte en rad"));
    // Row 3 is line index 1. The call returns true here too, so only the unchanged code shows that
    // the text was turned down.
    EXPECT_EQ(rr.GetRad(1)->m_strRadID, "ROFE");
    // An empty text on the entry line opens no new line.
    ASSERT_TRUE(rr.SetCellText(8, 0, ""));
    EXPECT_EQ(rr.GetRadCount(), 8);
    EXPECT_FALSE(rr.SetCellText(0, 1, "1"));
    EXPECT_FALSE(rr.SetCellText(1, 1, "1"));
}

TEST_F(SalesubGridDataTest, TheResultTablesCells) {
    CBilDbSamkmTempl& worksheet = NewSamkm();
    CSamkmReaResData& result = worksheet.m_ReaRes;
    // Four cells take input: (2,3), (2,4), (3,4) and (4,3). The last row holds results and is
    // closed throughout.
    const Strings editable = {"------", "------", "---ww-", "----w-", "---w--", "------"};
    for (int row = 0; row < 6; ++row) EXPECT_EQ(EditableCells(result, row), editable[static_cast<size_t>(row)]) << row;
    struct BorderCase {
        int row;
        int col;
        const char* borders;
    };
    // Cells (3,1) and (2,5) have no bottom border because each is the top cell of a range merged
    // downwards, and a dotted line there would cut through it.
    const BorderCase borderCases[] = {
        {0, 0, "ssss"}, {0, 3, " sss"}, {1, 0, "s s."}, {1, 4, "  s."}, {2, 0, "s s."}, {2, 4, "  s."},
        {2, 5, "  s "}, {3, 1, "  s "}, {3, 2, "  s."}, {3, 5, "  s."}, {4, 0, "s s "}, {4, 3, "  s "},
        {5, 0, "ssss"}, {5, 5, " sss"},
    };
    for (const BorderCase& c : borderCases) EXPECT_EQ(SamkmBorders(result, c.row, c.col), c.borders) << c.row << "," << c.col;
    struct CoverCase {
        int gridRow;
        int gridCol;
        const char* covered;
    };
    // These are grid numbers again: "4,2-5,2" is data column 1 over rows 3 and 4, and "3,6-5,6" is
    // data column 5 over rows 2 to 4.
    const CoverCase covers[] = {{1, 1, "1,1-1,2"}, {1, 2, "1,1-1,2"}, {1, 3, "1,3-1,6"}, {1, 6, "1,3-1,6"},
                                {2, 1, ""},        {4, 2, "4,2-5,2"}, {5, 2, "4,2-5,2"}, {3, 2, ""},
                                {3, 6, "3,6-5,6"}, {5, 6, "3,6-5,6"}, {6, 6, ""},        {4, 1, ""}};
    for (const CoverCase& c : covers) EXPECT_EQ(SamkmCovered(result, c.gridRow, c.gridCol), c.covered) << c.gridRow << "," << c.gridCol;
    EXPECT_EQ(result.GetCellText(0, 0), "SAMTRAKMÄSSIGT VÄRDE");
    EXPECT_EQ(result.GetCellText(0, 2), "REALISATIONSRESULTAT VID FÖRSÄLJNING");
    EXPECT_EQ(result.GetCellText(3, 2), "Bokfört värde på aktierna    rad 1-");
    EXPECT_EQ(result.GetCellText(4, 0), " inkl minoritet   Rad 18 + 24 -");
    EXPECT_EQ(result.GetCellText(1, 5), "Bokn. i samk.");
    // No column is given as 0 here; the six widths add up to 100 percent.
    EXPECT_EQ(SamkmWidths(result), (std::vector<int>{26, 12, 26, 12, 12, 12}));
    // Typed amounts show grouped in their cells.
    ASSERT_TRUE(result.SetCellText(2, 3, "1000000"));
    ASSERT_TRUE(result.SetCellText(4, 3, "-250000"));
    (void)result.Recalc(worksheet);
    EXPECT_EQ(result.GetCellText(2, 3), "1 000 000");
    // The column is a plain sum, so a deduction is typed with its minus sign: 1 000 000 + (-250
    // 000) = 750 000.
    EXPECT_EQ(result.GetCellText(5, 3), "750 000");
    EXPECT_EQ(result.GetCellText(5, 5), "750 000");
    EXPECT_FALSE(result.SetCellText(0, 0, "x"));
    int alignment = -1;
    ASSERT_TRUE(result.GetCellAlign(1, 3, alignment));
    EXPECT_EQ(alignment, kAlignLeft);
    ASSERT_TRUE(result.GetCellAlign(5, 3, alignment));
    EXPECT_EQ(alignment, kAlignRight);
    ASSERT_TRUE(result.GetCellAlign(5, 0, alignment));
    EXPECT_EQ(alignment, kAlignLeft);
}

}  // namespace
