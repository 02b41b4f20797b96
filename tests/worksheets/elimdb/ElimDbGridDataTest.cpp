// The three parts of the worksheet "Eliminering av dotterföretagsaktier"
// as grid data: which cells take input, the texts, captions, merged cells,
// borders and choice lists, what a typed text does, and the row commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/format/TextUtil.h"
#include "gridprint/GridTestSupport.h"
#include "gridprint/gridwnd/Grid2.h"
#include "worksheets/elimdb/ElimDbRadList.h"
#include "worksheets/elimdb/ElimDbTestSupport.h"

namespace {

using wstest::Amount;
using wstest::Stored;

class ElimDbGridDataTest : public elimdbtest::ElimDbTest {};

TEST_F(ElimDbGridDataTest, TheHeadersCells) {
    CBilDBTempl& worksheet = NewDBWithRows("Minor AB");
    CElimDbDataHeader& header = worksheet.m_Header;
    header.m_strNummer = "A7";
    struct Case {
        int row;
        int col;
        const char* caption;
        const char* text;
        bool editable;
    };
    const Case cases[] = {
        {0, 0, "", "", false},
        {0, 1, "", "Eliminering av dotterföretagsaktier", true},
        {1, 1, "", "", true},  // merged with the title
        {0, 2, "Belopp anges i", "kr", false},
        {0, 3, "Samtrakver. nr.", "A7", false},  // automatic numbering
        {1, 2, "Datum", "2024-03-07", true},
        {1, 3, "Upprättad av", "AB", true},
        {2, 0, "Moderföretag", "Moder AB", false},
        {2, 1, "", "", false},
        {2, 2, "Förvärvad andel, %", "60,00", true},
        {2, 3, "", "", false},
        {3, 0, "Dotterföretag", "Minor AB", true},
        {3, 1, "", "", true},
        {3, 2, "Räkenskapsår", "2023-01-01 - 2023-12-31", false},
        {3, 3, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        CString caption;
        (void)header.GetCellNote(c.row, c.col, nullptr, caption);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(header.GetCellText(c.row, c.col), c.text);
        EXPECT_EQ(!header.IsCellReadOnly(c.row, c.col), c.editable);
        CPCellStyle style;
        header.AdjustCellStyle(style, c.row, c.col);
        EXPECT_EQ(style.borderLeft, kBorderSolid);
        EXPECT_EQ(style.borderBottom, kBorderSolid);
    }
    // Typed voucher numbers without automatic numbering.
    group.m_bAutoNumrering = false;
    EXPECT_FALSE(header.IsCellReadOnly(0, 3));
    // The share: at least two decimals, more only when not 0, grouped.
    for (const auto& [stored, shown] : std::vector<std::pair<const char*, const char*>>{
             {"33.333333", "33,333333"}, {"12.5", "12,50"}, {"1234.5", "1 234,50"}, {"0.000001", "0,000001"}}) {
        header.m_Andel.ParseStored(stored);
        EXPECT_EQ(header.GetCellText(2, 2), shown) << stored;
    }
    EXPECT_TRUE(header.SetCellText(2, 2, "62,5"));
    EXPECT_EQ(Stored(header.m_Andel), "62.500000");
    // The subsidiary cell: a list of the parent's direct subsidiaries and
    // sub-groups; a typed name is kept as the text.
    EXPECT_EQ(header.GetCellControlId(3, 1), kGrid2ComboList);
    EXPECT_EQ(header.GetCellControlId(2, 2), kGrid2EditControl);
    EXPECT_EQ(header.GetChoiceList(3, 0), "Dotter AB\nMinor AB\nUnder AB");
    EXPECT_TRUE(header.SetCellText(3, 1, "Under AB"));
    EXPECT_EQ(header.m_strDotter, "Under AB");
    EXPECT_EQ(header.m_nDotterID, 3);  // chosen by the dialog's change handling
    // Merged: the title over two rows, the parent and the subsidiary over
    // two columns, the fiscal year over two columns.
    CGridRange range;
    ASSERT_TRUE(header.GetCoveredCells(2, 2, range));
    EXPECT_EQ(range, CGridRange(1, 2, 2, 2));
    ASSERT_TRUE(header.GetCoveredCells(4, 2, range));
    EXPECT_EQ(range, CGridRange(4, 1, 4, 2));
    ASSERT_TRUE(header.GetCoveredCells(4, 4, range));
    EXPECT_EQ(range, CGridRange(4, 3, 4, 4));
    EXPECT_FALSE(header.GetCoveredCells(3, 3, range));
    EXPECT_EQ(header.GetRowCount(), 4);
    EXPECT_EQ(header.GetLineSpacing(), 180);
}

TEST_F(ElimDbGridDataTest, TheBalancePartsCells) {
    CBilDBTempl& worksheet = NewDBWithRows();
    CElimDbBRData& br = worksheet.m_BRData;
    br.InsertRow(4, true);  // a second "ATM1": not the first of its run
    ASSERT_EQ(br.GetBoundaryRow(), 11);
    struct Case {
        const char* name;
        int row;
        const char* cells;
    };
    const Case cases[] = {
        {"heading", 0, "---------"},
        {"heading Debet/Kredit", 1, "---------"},
        {"the shares row", 2, "--wwww--w"},
        {"an over-value row", 3, "--wwww--w"},
        {"first of a run", 4, "--wwww--w"},
        {"second of a run", 5, "----ww--w"},
        {"first-section entry row", 11, "w--------"},
        {"equity row", 12, "-wwwww--w"},
        {"the year's result", 15, "-www----w"},
        {"equity entry row", 16, "w--------"},
        {"totals", 17, "---------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wstest::EditableCells(br, c.row), c.cells);
    }
    // Row names: marks on the reserves, only on the first of a run; the
    // totals in bold.
    EXPECT_EQ(br.GetCellText(2, 0), Title("ATF1"));
    EXPECT_EQ(br.GetCellText(5, 0), "");
    EXPECT_EQ(br.GetCellText(12, 0), Title("EKB4"));
    EXPECT_EQ(br.GetCellText(13, 0), Title("EKBR3") + " *)");
    EXPECT_EQ(br.GetCellText(14, 0), Title("EKFR1") + " **)");
    EXPECT_EQ(br.GetCellText(15, 0), Title("EKFÅR") + " **)");
    EXPECT_EQ(br.GetCellText(11, 0), "");
    EXPECT_EQ(br.GetCellText(17, 0), "TOTALT");
    EXPECT_TRUE(br.IsCellBold(17, 0));
    EXPECT_FALSE(br.IsCellBold(12, 0));
    // Headings.
    EXPECT_EQ(br.GetCellText(0, 0), "ELIMINERINGAR I BALANSRÄKNINGEN");
    EXPECT_EQ(br.GetCellText(0, 2), "Ingående balans");
    EXPECT_EQ(br.GetCellText(0, 4), "Justering");
    EXPECT_EQ(br.GetCellText(0, 6), "Utgående balans");
    EXPECT_EQ(br.GetCellText(0, 8), "Fotnot");
    EXPECT_EQ(br.GetCellText(1, 2), "Debet");
    EXPECT_EQ(br.GetCellText(1, 7), "Kredit");
    // Captions over the sections.
    CString note;
    EXPECT_TRUE(br.GetCellNote(3, 0, nullptr, note));
    EXPECT_EQ(note, "Över-/undervärden avs tillgångar/skulder");
    EXPECT_TRUE(br.GetCellNote(12, 0, nullptr, note));
    EXPECT_EQ(note, "Eget Kapital");
    EXPECT_TRUE(br.GetCellNote(12, 1, nullptr, note));
    EXPECT_EQ(note, "UB företaget***)");
    EXPECT_FALSE(br.GetCellNote(13, 1, nullptr, note));
    // Merged up to the boundary: name and company column.
    CGridRange range;
    for (int row : {0, 2, 11}) {
        ASSERT_TRUE(br.GetCoveredCells(row + 1, 2, range)) << row;
        EXPECT_EQ(range, CGridRange(row + 1, 1, row + 1, 2));
    }
    EXPECT_FALSE(br.GetCoveredCells(13, 2, range));
    ASSERT_TRUE(br.GetCoveredCells(1, 6, range));
    EXPECT_EQ(range, CGridRange(1, 5, 1, 6));
    EXPECT_FALSE(br.GetCoveredCells(2, 6, range));
    // Alignment.
    int alignment = -1;
    ASSERT_TRUE(br.GetCellAlign(0, 2, alignment));
    EXPECT_EQ(alignment, kAlignCentre);
    ASSERT_TRUE(br.GetCellAlign(12, 2, alignment));
    EXPECT_EQ(alignment, kAlignRight);
    ASSERT_TRUE(br.GetCellAlign(12, 0, alignment));
    EXPECT_EQ(alignment, kAlignLeft);
    // Widths: the name takes the rest.
    EXPECT_EQ(br.GetStretchColumn(), 0);
    EXPECT_EQ(br.GetColumnWidthPercent(1), 10);
    EXPECT_EQ(br.GetColumnWidthPercent(4), 9);
    EXPECT_EQ(br.GetColumnWidthPercent(8), 6);
    EXPECT_EQ(br.GetCellControlId(11, 0), kGrid2ComboList);
    EXPECT_EQ(br.GetCellControlId(12, 2), kGrid2EditControl);
}

TEST_F(ElimDbGridDataTest, TheBalancePartsBorders) {
    CBilDBTempl& worksheet = NewDBWithRows();
    CElimDbBRData& br = worksheet.m_BRData;
    br.InsertRow(4, true);
    auto style = [&br](int row, int col) {
        CPCellStyle s;
        br.AdjustCellStyle(s, row, col);
        return s;
    };
    // Solid on top of the headings; below row 1, the shares row, the
    // boundary and the last two rows; dotted below the last of a run.
    EXPECT_EQ(style(0, 3).borderTop, kBorderSolid);
    EXPECT_EQ(style(1, 3).borderTop, kBorderSolid);
    EXPECT_FALSE(style(2, 3).borderTop.has_value());
    for (int row : {1, 2, 11, 16, 17}) EXPECT_EQ(style(row, 3).borderBottom, kBorderSolid) << row;
    EXPECT_FALSE(style(4, 3).borderBottom.has_value());  // first of the "ATM1" run
    EXPECT_EQ(style(5, 3).borderBottom, 2);
    EXPECT_EQ(style(12, 3).borderBottom, 2);
    // Solid left of the name, company, each Debet and the footnote; dotted
    // between Debet and Kredit; solid right of the footnote.
    const std::vector<int> lefts = {kBorderSolid, kBorderSolid, kBorderSolid, 2, kBorderSolid, 2, kBorderSolid, 2,
                                    kBorderSolid};
    for (int col = 0; col < 9; ++col) EXPECT_EQ(style(12, col).borderLeft, lefts[static_cast<size_t>(col)]) << col;
    EXPECT_EQ(style(12, 8).borderRight, kBorderSolid);
    EXPECT_FALSE(style(12, 7).borderRight.has_value());
}

TEST_F(ElimDbGridDataTest, AmountsAboveNineMillionLoseTheirSeparators) {
    const std::vector<std::pair<const char*, const char*>> cases = {{"9999999", "9 999 999"},
                                                                    {"10000000", "10000000"},
                                                                    {"123456789", "123456789"},
                                                                    {"-10000000", "-10 000 000"},
                                                                    {"0", "0"},
                                                                    {"", ""}};
    for (const auto& [stored, shown] : cases) EXPECT_EQ(ElimDbBeloppText(Amount(stored)), shown) << stored;
    CNum0E invalid;
    invalid.SetInvalid();
    EXPECT_EQ(ElimDbBeloppText(invalid), "#");
}

TEST_F(ElimDbGridDataTest, EachSectionOffersItsOwnRows) {
    CBilDBTempl& worksheet = NewDBWithRows();
    CElimDbBRData& br = worksheet.m_BRData;
    const std::vector<std::string> first = wstest::TextLines(br.GetChoiceList(br.GetBoundaryRow(), 0));
    const std::vector<std::string> equity = wstest::TextLines(br.GetChoiceList(br.GetBoundaryRow() + 1, 0));
    // The rows under "T", then those under "EKoS" without "EK" and its
    // rows.
    ASSERT_GT(first.size(), 40u);
    EXPECT_EQ(first.front(), Title("ATI1"));
    EXPECT_NE(std::find(first.begin(), first.end(), Title("OTKA1")), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), Title("Avs4")), first.end());
    EXPECT_EQ(first.back(), Title("KS10"));
    for (const char* code : {"EKB4", "EKBR2", "EKFR7"})
        EXPECT_EQ(std::find(first.begin(), first.end(), Title(code)), first.end()) << code;
    // The rows under "EK".
    EXPECT_EQ(equity.front(), Title("EKB4"));
    EXPECT_EQ(equity.back(), Title("EKFÅR"));
    EXPECT_EQ(std::find(equity.begin(), equity.end(), Title("ATM1")), equity.end());
    // The codes go line for line with the titles.
    CString titles;
    CString codes;
    BuildElimDbEKRadList(titles, codes);
    EXPECT_EQ(ElimDbCodeOfTitle(titles, codes, Title("EKFR7").c_str()), "EKFR7");
    EXPECT_EQ(ElimDbCodeOfTitle(titles, codes, "Finns inte"), "");
    // The income statement: every row under the table's first row.
    const std::vector<std::string> rr = wstest::TextLines(worksheet.m_RRData.GetChoiceList(1, 0));
    EXPECT_EQ(rr.front(), Title("NOE"));
    EXPECT_EQ(rr.back(), Title("MinAnd"));
    EXPECT_EQ(worksheet.m_RRData.GetChoiceList(1, 1), "");
}

TEST_F(ElimDbGridDataTest, TheIncomeStatementPartsCellsAndEntryRow) {
    CBilDBTempl& worksheet = NewDBWithRows();
    CElimDbRRData& rr = worksheet.m_RRData;
    ASSERT_EQ(rr.GetRadCount(), 11);
    EXPECT_EQ(rr.GetRowCount(), 14);
    EXPECT_EQ(wstest::EditableCells(rr, 0), "----");
    EXPECT_EQ(wstest::EditableCells(rr, 1), "-www");
    EXPECT_EQ(wstest::EditableCells(rr, 12), "w---");
    EXPECT_EQ(wstest::EditableCells(rr, 13), "---w");
    EXPECT_EQ(rr.GetCellText(0, 0), "ELIMINERINGAR I RESULTATRÄKNINGEN");
    EXPECT_EQ(rr.GetCellText(0, 1), "Debet");
    EXPECT_EQ(rr.GetCellText(0, 2), "Kredit");
    EXPECT_EQ(rr.GetCellText(0, 3), "Fotnot");
    EXPECT_EQ(rr.GetCellText(1, 0), Title("NOE"));
    EXPECT_EQ(rr.GetCellText(13, 0), Title("ÅR"));
    EXPECT_TRUE(rr.IsCellBold(13, 0));
    EXPECT_EQ(rr.GetColumnWidthPercent(1), 9);
    EXPECT_EQ(rr.GetColumnWidthPercent(3), 6);

    // A name typed on the entry row adds its row.
    EXPECT_TRUE(rr.SetCellText(12, 0, Title("Fin2").c_str()));
    ASSERT_EQ(rr.GetRadCount(), 12);
    EXPECT_EQ(rr.GetRad(11)->m_strRadID, "Fin2");
    // A name not in the list leaves an empty new row behind.
    EXPECT_FALSE(rr.SetCellText(13, 0, "Ingen sådan rad"));
    ASSERT_EQ(rr.GetRadCount(), 13);
    EXPECT_TRUE(rr.GetRad(12)->m_strRadID.IsEmpty());
    // An empty text adds nothing.
    EXPECT_TRUE(rr.SetCellText(14, 0, ""));
    EXPECT_EQ(rr.GetRadCount(), 13);
    // The result row takes its footnote only.
    EXPECT_FALSE(rr.SetCellText(rr.GetResultatRow(), 1, "5"));
    EXPECT_TRUE(rr.SetCellText(rr.GetResultatRow(), 3, "4)"));
    EXPECT_EQ(rr.m_Resultat.m_strFotnot, "4)");
    EXPECT_TRUE(rr.SetCellText(1, 1, "1 500"));
    EXPECT_EQ(Stored(rr.GetRad(0)->m_Debet), "1500");

    auto style = [&rr](int row, int col) {
        CPCellStyle s;
        rr.AdjustCellStyle(s, row, col);
        return s;
    };
    EXPECT_EQ(style(0, 1).borderTop, kBorderSolid);
    EXPECT_EQ(style(1, 1).borderTop, kBorderSolid);
    EXPECT_EQ(style(2, 1).borderBottom, 2);
    EXPECT_EQ(style(rr.GetEntryRow(), 1).borderBottom, kBorderSolid);
    EXPECT_EQ(style(rr.GetResultatRow(), 1).borderBottom, kBorderSolid);
    EXPECT_EQ(style(2, 2).borderLeft, 2);
    EXPECT_EQ(style(2, 3).borderLeft, kBorderSolid);
    EXPECT_EQ(style(2, 3).borderRight, kBorderSolid);
}

TEST_F(ElimDbGridDataTest, TheBalancePartsRowCommands) {
    CBilDBTempl& worksheet = NewDBWithRows();
    CElimDbBRData& br = worksheet.m_BRData;
    gridtest::FakeGrid2 grid;
    grid.Bind(br);
    // Insert: the current cell goes to the name cell of the next entry row
    // (grid numbers); nothing on the headings and the shares row.
    br.InsertRow(4, false);
    br.InsertRow(12, false);
    br.InsertRow(2, false);
    br.InsertRow(1, false);
    EXPECT_EQ(grid.moves, (std::vector<std::pair<int, int>>{{11, 1}, {16, 1}}));
    EXPECT_FALSE(br.MayInsertRow(2));
    EXPECT_TRUE(br.MayInsertRow(10));

    // Copy: not an entry row, not "EKFÅR", not the shares row.
    for (int row : {2, 10, 14, 15}) {
        EXPECT_FALSE(br.MayCopyRow(row)) << row;
        const int before = br.GetRadCount();
        br.InsertRow(row, true);
        EXPECT_EQ(br.GetRadCount(), before) << row;
    }
    EXPECT_TRUE(br.MayCopyRow(11));
    br.GetRad(9)->m_IBDebet = Amount("400");
    br.InsertRow(11, true);
    ASSERT_EQ(br.GetRad(10)->m_strRadID, "EKB4");
    EXPECT_EQ(br.GetRad(10)->m_nTyp, CElimDbBRRad::kEgetKapital);
    EXPECT_EQ(Stored(br.GetRad(10)->m_IBDebet), "");
    // ... recalculated: the run's net on the copy, its last row.
    EXPECT_EQ(Stored(br.GetRad(10)->m_UBDebet), "400");
    EXPECT_EQ(Stored(br.m_Total.m_IBDebet), "400");

    // Delete: not the shares row, the boundary, the last two rows or
    // "EKFÅR".
    for (int row : {2, br.GetBoundaryRow(), br.GetTotalRow() - 1, br.GetTotalRow(), 15}) {
        EXPECT_FALSE(br.MayDeleteRow(row)) << row;
        const int before = br.GetRadCount();
        br.DeleteRow(row);
        EXPECT_EQ(br.GetRadCount(), before) << row;
    }
    const int refreshes = grid.refreshes;
    br.DeleteRow(11);
    EXPECT_EQ(br.GetRad(9)->m_strRadID, "EKB4");
    EXPECT_EQ(br.GetRad(10)->m_strRadID, "EKBR3");
    EXPECT_EQ(Stored(br.GetRad(9)->m_UBDebet), "");
    EXPECT_EQ(Stored(br.m_Total.m_IBDebet), "");
    EXPECT_GT(grid.refreshes, refreshes);
    // Deleting the last over-value rows keeps the entry row.
    while (br.GetRad(1)->m_nTyp == CElimDbBRRad::kOverUnder) br.DeleteRow(3);
    EXPECT_EQ(br.GetRad(1)->m_nTyp, CElimDbBRRad::kNyRadForsta);
    EXPECT_EQ(br.GetBoundaryRow(), 3);
    // Deleting a row of a given code from the worksheet (a deleted table
    // row) takes every one, in both parts.
    worksheet.OnRadIDDeleted("ekb4");
    EXPECT_EQ(Find(br, "EKB4"), -1);
    worksheet.OnRadIDDeleted("NOE");
    EXPECT_NE(worksheet.m_RRData.GetRad(0)->m_strRadID, "NOE");
}

TEST_F(ElimDbGridDataTest, TheIncomeStatementPartsRowCommands) {
    CBilDBTempl& worksheet = NewDBWithRows();
    CElimDbRRData& rr = worksheet.m_RRData;
    gridtest::FakeGrid2 grid;
    grid.Bind(rr);
    rr.InsertRow(3, false);
    rr.InsertRow(rr.GetEntryRow(), false);
    rr.InsertRow(0, false);
    EXPECT_EQ(grid.moves, (std::vector<std::pair<int, int>>{{13, 1}, {13, 1}}));
    // Copy: a row with the same code below, in the table's order.
    rr.InsertRow(1, true);
    ASSERT_EQ(rr.GetRadCount(), 12);
    EXPECT_EQ(rr.GetRad(1)->m_strRadID, "NOE");
    EXPECT_FALSE(rr.GetRad(1)->m_bForsta);
    EXPECT_EQ(rr.GetCellText(2, 0), "");
    rr.InsertRow(rr.GetEntryRow(), true);
    EXPECT_EQ(rr.GetRadCount(), 12);
    // Delete recomputes the result and its row in equity.
    ASSERT_TRUE(rr.SetCellText(3, 2, "900"));
    (void)worksheet.RecalcFromRR(3, 2);
    const CElimDbBRData& br = worksheet.m_BRData;
    ASSERT_EQ(Stored(br.GetRad(Find(br, "EKFÅR"))->m_JustKredit), "900");
    rr.DeleteRow(3);
    EXPECT_EQ(rr.GetRadCount(), 11);
    EXPECT_EQ(Stored(rr.m_Resultat.m_Kredit), "0");
    EXPECT_EQ(Stored(br.GetRad(Find(br, "EKFÅR"))->m_JustKredit), "0");
    rr.DeleteRow(rr.GetEntryRow());
    EXPECT_EQ(rr.GetRadCount(), 11);
}

}  // namespace
