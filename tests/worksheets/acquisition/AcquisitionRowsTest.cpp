// The acquisition analysis's rows without a window: the default set and
// its shape, the blank input row, the ordering by the group table, what
// each kind of row takes in each column, the row-code choices, the row
// commands' ranges and the removal of a template row's code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridprint/gridwnd/Grid2.h"
#include "model/columns/RadFunktioner.h"
#include "worksheets/EquityGroupSupport.h"
#include "worksheets/WorksheetFakes.h"
#include "worksheets/acquisition/BilForvarvTempl.h"

namespace {

using wstest::Stored;

class AcquisitionRowsTest : public wstest::EquityWorksheetTest {
protected:
    CBilForvarvTempl& NewAnalysis() {
        auto* analysis =
            static_cast<CBilForvarvTempl*>(CreateWorksheet(CDocTempl::kTypBilForvarv, false, &group.m_DocHant));
        EXPECT_NE(analysis, nullptr);
        analysis->m_Data.CreateDefaultRows();
        return *analysis;
    }
    // The codes of the rows in order ("" for the rows without one).
    static std::vector<std::string> Codes(const CBilForvarvData& data) {
        std::vector<std::string> codes;
        for (int i = 0; i < data.GetRadCount(); ++i) codes.push_back(data.GetRad(i)->m_strRadID.str());
        return codes;
    }
    static std::vector<int> Kinds(const CBilForvarvData& data) {
        std::vector<int> kinds;
        for (int i = 0; i < data.GetRadCount(); ++i) kinds.push_back(data.GetRad(i)->m_nTyp);
        return kinds;
    }
    std::string Title(const char* code) const {
        CString title;
        EXPECT_TRUE(group.m_KolumnHanterare.GetRadText(code, title)) << code;
        return title.str();
    }
};

using Strings = std::vector<std::string>;

TEST_F(AcquisitionRowsTest, TheDefaultSetAndItsShape) {
    CBilForvarvData& data = NewAnalysis().m_Data;
    struct RowCase {
        int kind;
        int mask;
        const char* code;
        const char* label;
    };
    const RowCase rows[] = {
        {2, 24, "", "Förvärvspris"},
        {3, 18, "EKB4", "Aktiekapital"},
        {3, 18, "EKBR", "Bundna reserver *)"},
        {3, 18, "EKFR", "Fria reserver **)"},
        {3, 18, "EKFÅR", "Årets resultat **)"},
        {4, 28, "ATM1", "Byggnader och mark"},
        {4, 28, "ATM4", "Förbättringsutgifter på annans fastighet"},
        {4, 28, "ATM5", "Övriga materiella anläggningstillgångar"},
        {4, 28, "Avs1", "Avsättningar för pensioner och liknande förpliktelser"},
        {5, 1, "", ""},
        {0, 20, "ATF8", "Uppskjuten skattefordran ****)"},
        {1, 24, "Avs4", "Avsättning för uppskjuten skatt"},
        {1, 16, "", "SUMMA"},
        {1, 16, "ATI4", "Goodwill"},
        {1, 16, "Avs5", "Negativ goodwill"},
        {1, 16, "", "TOTALT"},
    };
    ASSERT_EQ(data.GetRadCount(), 16);
    EXPECT_EQ(data.GetRowCount(), 17);
    EXPECT_EQ(data.GetColumnCount(), 5);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const CForvarvsRad& rad = *data.GetRad(i);
        EXPECT_EQ(rad.m_nTyp, rows[i].kind);
        EXPECT_EQ(rad.m_nMask, rows[i].mask);
        EXPECT_EQ(rad.m_strRadID, rows[i].code);
        EXPECT_TRUE(rad.m_bFirst);
        EXPECT_TRUE(rad.m_bLast);
        EXPECT_EQ(data.GetCellText(i + 1, 0), rows[i].label);
        for (int c = 0; c < 5; ++c) EXPECT_EQ(data.IsCellReadOnly(i + 1, c), ((rows[i].mask >> c) & 1) == 0) << c;
        const bool combo = rows[i].kind == 4 || rows[i].kind == 5;
        EXPECT_EQ(data.GetCellControlId(i + 1, 0), combo ? kGrid2ComboList : kGrid2EditControl);
        EXPECT_EQ(data.GetCellControlId(i + 1, 2), kGrid2EditControl);
        for (int c = 1; c <= 3; ++c) EXPECT_TRUE(data.GetRad(i)->GetBelopp(c).IsEmptyState());
    }
    const char* titles[] = {"", "", "Debet", "Kredit", "Fotnot"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(data.GetCellText(0, c), titles[c]);
        EXPECT_TRUE(data.IsCellReadOnly(0, c));
        EXPECT_EQ(data.GetCellType(3, c), c == 0 ? PTYPE_STRING : PTYPE_NUM0);
    }
    // The captions head the equity block and the asset block.
    CString caption;
    ASSERT_TRUE(data.GetCellNote(2, 0, nullptr, caption));
    EXPECT_EQ(caption, "Förvärvat eget kapital");
    ASSERT_TRUE(data.GetCellNote(2, 1, nullptr, caption));
    EXPECT_EQ(caption, "Bel enl bokslut inkl OR");
    ASSERT_TRUE(data.GetCellNote(6, 0, nullptr, caption));
    EXPECT_EQ(caption, "Över-/undervärden ***)");
    ASSERT_TRUE(data.GetCellNote(6, 1, nullptr, caption));
    EXPECT_EQ(caption, "Varav uppskjuten skatt ***)");
    EXPECT_FALSE(data.GetCellNote(6, 2, nullptr, caption));
    EXPECT_FALSE(data.GetCellNote(3, 0, nullptr, caption));
    // Only TOTALT's label is bold; column 1 shows only on equity and asset
    // rows.
    EXPECT_TRUE(data.IsCellBold(16, 0));
    EXPECT_FALSE(data.IsCellBold(16, 2));
    EXPECT_FALSE(data.IsCellBold(13, 0));
    data.GetRad(0)->m_Belopp1.ParseStored("7");
    data.GetRad(11)->m_Belopp1.ParseStored("7");
    data.GetRad(1)->m_Belopp1.ParseStored("7000");
    EXPECT_EQ(data.GetCellText(1, 1), "");
    EXPECT_EQ(data.GetCellText(12, 1), "");
    EXPECT_EQ(data.GetCellText(2, 1), "7 000");
    // The row names of the context menu.
    EXPECT_EQ(data.GetCellCaption(1, 0), "");
    EXPECT_EQ(data.GetCellCaption(3, 0), "Bundna reserver");
    EXPECT_EQ(data.GetCellCaption(6, 2), "Byggnader och mark");
    // Widths: the label takes the rest.
    EXPECT_EQ(data.GetColumnWidthPercent(1) + data.GetColumnWidthPercent(2) + data.GetColumnWidthPercent(3) +
                  data.GetColumnWidthPercent(4),
              53);
    EXPECT_EQ(data.GetStretchColumn(), 0);
    EXPECT_EQ(data.GetLineSpacing(), 190);
}

TEST_F(AcquisitionRowsTest, TheCoveredCellsAndTheBorders) {
    CBilForvarvData& data = NewAnalysis().m_Data;
    // Grid numbers: the title row, the price row and the six closing rows
    // join their first two columns.
    for (int row = 1; row <= 17; ++row) {
        SCOPED_TRACE(row);
        const bool joined = row <= 2 || row >= 12;
        CGridRange range;
        EXPECT_EQ(data.GetCoveredCells(row, 1, range), joined);
        if (joined) {
            EXPECT_EQ(range, CGridRange(row, 1, row, 2));
        }
        EXPECT_EQ(data.GetCoveredCells(row, 2, range), joined);
        EXPECT_FALSE(data.GetCoveredCells(row, 3, range));
    }
    struct BorderCase {
        int row;  // data row
        int col;
        std::optional<int> top;
        std::optional<int> bottom;
        std::optional<int> left;
        std::optional<int> right;
    };
    const int solid = kBorderSolid;
    const int dotted = 2;
    const BorderCase cases[] = {
        {0, 0, solid, {}, solid, {}},
        {1, 1, solid, solid, solid, {}},
        {2, 3, {}, dotted, dotted, {}},
        {6, 4, {}, dotted, solid, solid},
        {10, 0, {}, {}, solid, {}},        // the blank input row
        {11, 2, solid, dotted, solid, {}}, // ATF8
        {12, 0, {}, {}, solid, {}},        // Avs4
        {13, 3, solid, solid, dotted, {}}, // SUMMA
        {14, 0, {}, dotted, solid, {}},    // ATI4
        {16, 4, solid, solid, solid, solid},  // TOTALT
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        CPCellStyle style;
        data.AdjustCellStyle(style, c.row, c.col);
        EXPECT_EQ(style.borderTop, c.top);
        EXPECT_EQ(style.borderBottom, c.bottom);
        EXPECT_EQ(style.borderLeft, c.left);
        EXPECT_EQ(style.borderRight, c.right);
    }
}

TEST_F(AcquisitionRowsTest, TheCodeChoicesLeaveOutTheRowsTheAnalysisHas) {
    CString codes;
    CString titles;
    CBilForvarvData::BuildRadList(codes, titles);
    // The assets without "ATF8" and "ATI4"; equity and liabilities without
    // "Avs4", "Avs5" and the equity heading with every row under it.
    const char* expected =
        "ATI1\nATI2\nATI3\nATI5\nATM1\nATM2\nATM3\nATM4\nATM5\nATM6\nATF1\nATF2\nATF3\nATF4\nATF5\nATF6\nATF7\n"
        "OTVL1\nOTVL2\nOTVL3\nOTVL4\nOTVL5\nOTVL6\nOTKF1\nOTKF2\nOTKF3\nOTKF4\nOTKF5\nOTKF6\nOTKF7\nOTKP1\nOTKP2\n"
        "OTKA1\nMIN\nOR1\nOR2\nOR6\nOR7\nOR10\nAvs1\nAvs2\nAvs3\nLS1\nLS2\nLS3\nLS5\nLS4\nLS6\nKS1\nKS2\nKS3\nKS4\n"
        "KS5\nKS6\nKS7\nKS8\nKS9\nKS10";
    EXPECT_EQ(codes, expected);
    // The titles run with the codes.
    int position = 0;
    int codePosition = 0;
    int count = 0;
    while (codePosition >= 0 && codePosition < codes.GetLength()) {
        const CString code = GetNextToken(codes, codePosition, '\n');
        EXPECT_EQ(GetNextToken(titles, position, '\n').str(), Title(code.c_str())) << code.str();
        ++count;
    }
    EXPECT_EQ(count, 58);
    // The grid offers the titles for column 0 only.
    CBilForvarvData& data = NewAnalysis().m_Data;
    EXPECT_EQ(data.GetChoiceList(6, 0), titles);
    EXPECT_EQ(data.GetChoiceList(6, 2), "");
}

TEST_F(AcquisitionRowsTest, WhatEachKindOfRowTakes) {
    struct SetCase {
        const char* name;
        int row;
        int col;
        const char* text;
        bool accepted;
        const char* code;     // the row's code afterwards
        const char* amount;   // the column's amount afterwards ("-": not an amount column)
    };
    const SetCase cases[] = {
        {"the title row", 0, 2, "100", false, nullptr, "-"},
        {"a price", 1, 3, "5 000 000", true, "", "5000000"},
        {"no column 1 on the price row", 1, 1, "5", true, "", ""},
        {"an equity amount", 2, 1, "1 000 000", true, "EKB4", "1000000"},
        {"an equity row keeps its code", 2, 0, "Goodwill", true, "EKB4", "-"},
        {"a debit on an equity row", 2, 2, "100", true, "EKB4", "100"},
        {"an asset row chooses a listed title", 6, 0, "Maskiner och andra tekniska anläggningar", true, "ATM2", "-"},
        {"a title that is not listed", 6, 0, "Goodwill", false, "ATM1", "-"},
        {"an empty title changes nothing", 6, 0, "", true, "ATM1", "-"},
        {"an asset's deferred tax", 6, 1, "22 000", true, "ATM1", "22000"},
        {"an unreadable amount", 6, 2, "abc", true, "ATM1", "#"},
        {"an emptied amount", 6, 3, "", true, "ATM1", ""},
        {"a footnote", 6, 4, "1", true, "ATM1", "-"},
        {"ATF8 by hand", 11, 2, "5 000", true, "ATF8", "5000"},
        {"no column 1 on ATF8", 11, 1, "5", true, "ATF8", ""},
        {"a sum row's credit", 13, 3, "7", true, "", "7"},
        {"beyond the last row", 17, 2, "7", false, nullptr, "-"},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBilForvarvData& data = NewAnalysis().m_Data;
        EXPECT_EQ(data.SetCellText(c.row, c.col, c.text), c.accepted);
        const CForvarvsRad* rad = data.GetRad(c.row - 1);
        if (!c.code) continue;
        ASSERT_NE(rad, nullptr);
        EXPECT_EQ(rad->m_strRadID, c.code);
        if (std::string(c.amount) != "-") {
            EXPECT_EQ(Stored(rad->GetBelopp(c.col)), c.amount);
        }
        if (c.col == 4) {
            EXPECT_EQ(rad->m_strFotnot, c.text);
        }
        EXPECT_EQ(data.GetRadCount(), 16);
    }
}

TEST_F(AcquisitionRowsTest, TheBlankRowBecomesAnAssetRowSortedIntoPlace) {
    CBilForvarvTempl& analysis = NewAnalysis();
    CBilForvarvData& data = analysis.m_Data;
    wstest::LayoutCounter dialog;
    data.SetOwnerDialog(&dialog);
    ASSERT_TRUE(data.SetCellText(10, 0, Title("OTVL1").c_str()));
    EXPECT_EQ(dialog.layouts, 1);
    EXPECT_EQ(Codes(data), (Strings{"", "EKB4", "EKBR", "EKFR", "EKFÅR", "ATM1", "ATM4", "ATM5", "Avs1", "OTVL1",
                                    "", "ATF8", "Avs4", "", "ATI4", "Avs5", ""}));
    EXPECT_EQ(data.GetRad(9)->m_nTyp, CForvarvsRad::kTillgang);
    EXPECT_EQ(data.GetRad(9)->m_nMask, CForvarvsRad::kTillgangMask);
    EXPECT_EQ(data.GetRad(10)->m_nTyp, CForvarvsRad::kTom);
    // The computation after the choice orders the asset rows by the group
    // table: the stock comes before the provision.
    data.Recalc(10, 0);
    EXPECT_EQ(Codes(data), (Strings{"", "EKB4", "EKBR", "EKFR", "EKFÅR", "ATM1", "ATM4", "ATM5", "OTVL1", "Avs1",
                                    "", "ATF8", "Avs4", "", "ATI4", "Avs5", ""}));
    EXPECT_EQ(dialog.layouts, 2);

    // A title that is not listed: the blank row has become an asset row
    // without a code, and a new blank row comes with the next change.
    ASSERT_FALSE(data.SetCellText(11, 0, "Ingen sådan rad"));
    EXPECT_EQ(Kinds(data), (std::vector<int>{2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(data.GetCellText(11, 0), "");
    ASSERT_TRUE(data.SetCellText(3, 1, "100"));
    EXPECT_EQ(Kinds(data), (std::vector<int>{2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 0, 1, 1, 1, 1, 1}));
    // The row without a code sorts first among the asset rows.
    data.ApplyOrderingRule();
    EXPECT_EQ(Codes(data), (Strings{"", "EKB4", "EKBR", "EKFR", "EKFÅR", "", "ATM1", "ATM4", "ATM5", "OTVL1", "Avs1",
                                    "", "ATF8", "Avs4", "", "ATI4", "Avs5", ""}));
    // An empty text on the blank row keeps it blank.
    ASSERT_TRUE(data.SetCellText(12, 2, ""));
    EXPECT_EQ(data.GetRad(11)->m_nTyp, CForvarvsRad::kTom);
}

TEST_F(AcquisitionRowsTest, InsertAndDeleteOnlyInTheirRanges) {
    CBilForvarvData& data = NewAnalysis().m_Data;
    // Grid-data rows 6 to 9 are the asset rows, 10 the blank row.
    for (int row = 0; row <= 17; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(data.MayInsertAt(row), row >= 6 && row <= 10);
        EXPECT_EQ(data.MayDeleteAt(row), row >= 6 && row <= 9);
    }
    for (int row : {0, 1, 2, 5, 10, 11, 12, 16, 17}) {
        data.DeleteRow(row);
        data.InsertRow(row, true);
        EXPECT_EQ(data.GetRadCount(), 16) << row;
    }
    // A copy of ATM4 goes in below it, as the second row of its group.
    data.InsertRow(7, true);
    ASSERT_EQ(data.GetRadCount(), 17);
    EXPECT_EQ(Codes(data), (Strings{"", "EKB4", "EKBR", "EKFR", "EKFÅR", "ATM1", "ATM4", "ATM4", "ATM5", "Avs1", "",
                                    "ATF8", "Avs4", "", "ATI4", "Avs5", ""}));
    EXPECT_TRUE(data.GetRad(6)->m_bFirst);
    EXPECT_FALSE(data.GetRad(6)->m_bLast);
    EXPECT_FALSE(data.GetRad(7)->m_bFirst);
    EXPECT_TRUE(data.GetRad(7)->m_bLast);
    EXPECT_EQ(data.GetRad(7)->m_nMask, CForvarvsRad::kTillgangMask);
    EXPECT_EQ(data.GetCellText(8, 0), "");
    // Only the last row of a group gets the dotted line under it.
    CPCellStyle style;
    data.AdjustCellStyle(style, 7, 0);
    EXPECT_FALSE(style.borderBottom.has_value());
    data.AdjustCellStyle(style, 8, 0);
    EXPECT_EQ(style.borderBottom, 2);
    // "Avs1" and the added row can be deleted.
    data.DeleteRow(10);
    data.DeleteRow(8);
    EXPECT_EQ(Codes(data), (Strings{"", "EKB4", "EKBR", "EKFR", "EKFÅR", "ATM1", "ATM4", "ATM5", "", "ATF8", "Avs4",
                                    "", "ATI4", "Avs5", ""}));
    EXPECT_TRUE(data.GetRad(6)->m_bLast);
    // With every asset row gone the blank row stays and takes no delete.
    for (int i = 0; i < 3; ++i) data.DeleteRow(6);
    EXPECT_EQ(Kinds(data), (std::vector<int>{2, 3, 3, 3, 3, 5, 0, 1, 1, 1, 1, 1}));
    data.DeleteRow(6);
    EXPECT_EQ(data.GetRadCount(), 12);
}

// Removing a template row's code deletes the rows that may be deleted and
// passes over the fixed ones, which keep their code; it ends.
TEST_F(AcquisitionRowsTest, RemovingACodeSkipsTheRowsTheDeleteRefuses) {
    CBilForvarvTempl& analysis = NewAnalysis();
    CBilForvarvData& data = analysis.m_Data;
    data.InsertRow(6, true);
    ASSERT_EQ(data.GetRad(6)->m_strRadID, "ATM1");
    analysis.OnRadIDDeleted("atm1");
    EXPECT_EQ(Codes(data), (Strings{"", "EKB4", "EKBR", "EKFR", "EKFÅR", "ATM4", "ATM5", "Avs1", "", "ATF8", "Avs4",
                                    "", "ATI4", "Avs5", ""}));
    // Fixed rows stay with their codes.
    for (const char* code : {"EKB4", "ATF8", "Avs4", "ATI4"}) {
        SCOPED_TRACE(code);
        analysis.OnRadIDDeleted(code);
        EXPECT_EQ(data.GetRadCount(), 15);
    }
    EXPECT_EQ(data.GetRad(1)->m_strRadID, "EKB4");
    // An empty code removes nothing.
    analysis.OnRadIDDeleted("");
    EXPECT_EQ(data.GetRadCount(), 15);
}

}  // namespace
