// The review grid's data: its answers to the grid, the cell texts, a base
// account typed or chosen, the colours, view mode and the printout.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/FixedClock.h"
#include "gridprint/GridTestSupport.h"
#include "printroad/PrintTestSupport.h"
#include "gridprint/gridwnd/Grid2.h"
#include "import/review/KontoSaldoData.h"
#include "import/sie/BalanceImportSupport.h"
#include "uiframework/dialog/PColor.h"

namespace {

using namespace importtest;

// Each test starts with one data object in edit mode, filled with five accounts that stand for
// different mapping cases, and with its company set. The tests ask it questions as the grid would,
// by row and column, and write through SetCellText, which changes the mappings in the account list
// the object holds. The rows come in order of account number, not in the order of adding: 1930,
// 1931, 2641, 3010, 7777 are rows 0 to 4, and the tests rely on these indexes.
class KontoSaldoDataTest : public BalanceImportTest {
protected:
    void SetUp() override {
        BalanceImportTest::SetUp();
        Fill(data.GetKonton());
        data.SetBolag(dotter);
    }
    // Bank (debit, previous credit), sales (credit), a split account (grey),
    // an account on no row and one mapped to a number the chart lacks.
    static void Fill(CKontoHanterare& list) {
        list.m_nKontoplanTyp = 2;
        AddKonto(list, 1930, "Bank", "1500.5", "-200");
        // The last two arguments are the base accounts the account maps to; 0 as the second means
        // that it is not split.
        SetKoppling(list, 1930, 1930, 0);
        AddKonto(list, 3010, "Försäljning", "-2000", "0");
        SetKoppling(list, 3010, 3001, 0);
        AddKonto(list, 2641, "Moms", "10", "");
        // Two base accounts make this the split account; the grid shows only the first, 2640, in
        // its base account column.
        SetKoppling(list, 2641, 2640, 2650);
        AddKonto(list, 1931, "Ingen rad", "5", "");
        // 2099 exists in the chart and has a name, but no row takes it, so the last column stays
        // empty for this account.
        SetKoppling(list, 1931, 2099, 0);
        AddKonto(list, 7777, "Okänt baskonto", "", "");
        SetKoppling(list, 7777, 7777, 0);
        // Comes after all the accounts and mappings are in, because the row texts the tests
        // compare are read from the list afterwards.
        list.UpdateKopplingar();
    }

    CKontoSaldoData data{false};
};

TEST_F(KontoSaldoDataTest, WhatTheGridIsAnswered) {
    EXPECT_EQ(data.GetRowCount(), 5);
    EXPECT_EQ(data.GetColumnCount(), 7);
    EXPECT_TRUE(data.HasTitleRow());
    EXPECT_TRUE(data.IsTitleBold());
    EXPECT_FALSE(data.UseKitColumnWidths());
    EXPECT_EQ(data.GetStretchColumn(), 6);
    EXPECT_TRUE(data.SkipsReadOnlyCells());
    EXPECT_EQ(data.GetLineSpacing(), 140);
    struct Column {
        const char* title;
        int align;
        int type;
        int screen;
        int print;
        int min;
        int max;
        bool readOnly;
        int control;
    };
    // The screen shares add up to 90 percent (25 + 25 + 4 × 10). The last column has 0 because it
    // is the stretch column, number 6 above.
    const Column columns[] = {
        {"Konto", kAlignLeft, 1, 25, 25, INT_MIN, INT_MAX, true, kGrid2EditControl},
        {"Baskonto", kAlignLeft, 1, 25, 25, 275, INT_MAX, false, kGrid2Combo},
        {"Debet", kAlignRight, 10, 10, 7, INT_MIN, 80, true, kGrid2EditControl},
        {"Kredit", kAlignRight, 10, 10, 7, INT_MIN, 80, true, kGrid2EditControl},
        {"Fg år/period debet", kAlignRight, 10, 10, 7, CKontoSaldoData::kFgTitleWidth, CKontoSaldoData::kFgTitleWidth,
         true, kGrid2EditControl},
        {"Fg år/period kredit", kAlignRight, 10, 10, 7, CKontoSaldoData::kFgTitleWidth,
         CKontoSaldoData::kFgTitleWidth, true, kGrid2EditControl},
        {"Överföring till", kAlignLeft, 1, 0, 0, 100, INT_MAX, true, kGrid2EditControl},
    };
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(c);
        const Column& column = columns[c];
        EXPECT_EQ(data.GetColumnTitle(c), column.title);
        EXPECT_EQ(data.GetTitleAlign(c), column.align);
        EXPECT_EQ(data.GetCellType(0, c), column.type);
        EXPECT_EQ(data.GetColumnWidthPercent(c), column.screen);
        EXPECT_EQ(data.GetColumnMinWidth(c), column.min);
        EXPECT_EQ(data.GetColumnMaxWidth(c), column.max);
        EXPECT_EQ(data.IsCellReadOnly(0, c), column.readOnly);
        EXPECT_EQ(data.GetCellControlId(0, c), column.control);
        // Printing is a lasting state of the data object, so it is switched off again below;
        // otherwise the next amount column would answer 7 percent where the screen's 10 is
        // expected.
        data.SetPrinting(true);
        EXPECT_EQ(data.GetColumnWidthPercent(c), column.print);
        // In print the amount columns share the same limits, so columns 4 and 5 lose the fixed
        // title width they have on the screen.
        if (c >= 2 && c <= 5) {
            EXPECT_EQ(data.GetColumnMaxWidth(c), 80);
            EXPECT_EQ(data.GetColumnMinWidth(c), INT_MIN);
        }
        data.SetPrinting(false);
    }
    EXPECT_EQ(data.GetColumnTitle(7), "");
    // The previous-year columns hidden: no width at all.
    data.SetShowPreviousYear(false);
    // The maximum must drop to 0 along with the percentage, since these two columns otherwise
    // answer kFgTitleWidth.
    for (int c : {4, 5}) {
        EXPECT_EQ(data.GetColumnWidthPercent(c), 0);
        EXPECT_EQ(data.GetColumnMaxWidth(c), 0);
    }
    // The base accounts of the list's chart, "%d %s", one per line.
    const CString choices = data.GetChoiceList(0, 1);
    EXPECT_EQ(choices.Left(choices.Find('\n')), "1010 Utvecklingsutgifter");
    // The line breaks on both sides make this match a whole line, not a part of a longer one.
    EXPECT_NE(choices.Find("\n1930 Företagskonto/checkkonto/affärskonto\n"), -1);
    EXPECT_NE(data.GetComboList().Find("\t1930 Företagskonto/checkkonto/affärskonto\t"), -1);
}

TEST_F(KontoSaldoDataTest, TheCells) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < data.GetRowCount(); ++r) {
        std::vector<std::string> cells;
        // Reads one column more than the grid has, to see that column 7 answers with an empty
        // text.
        for (int c = 0; c < 8; ++c) cells.push_back(data.GetCellText(r, c).str());
        rows.push_back(cells);
    }
    const std::string bankRow = data.GetKonton().FindKonto(1930)->GetRadText().str();
    // The expected row text is taken from the list itself, so an empty one would let the
    // comparison below pass without proving anything.
    ASSERT_FALSE(bankRow.empty());
    // The sign picks the column and is then dropped: 1500.5 becomes "1500,50" in debit, -200
    // becomes "200,00" in the previous year's credit. Zero and empty amounts both give blank
    // cells. Base account 7777 has no name in the chart, which leaves "7777 " with its trailing
    // space.
    const std::vector<std::vector<std::string>> expected = {
        {"1930 Bank", "1930 Företagskonto/checkkonto/affärskonto", "1500,50", "", "", "200,00", bankRow, ""},
        {"1931 Ingen rad", "2099 Årets resultat", "5,00", "", "", "", "", ""},
        {"2641 Moms", "2640 Ingående moms", "10,00", "", "", "",
         data.GetKonton().FindKonto(2641)->GetRadText().str(), ""},
        {"3010 Försäljning", "3001 Försäljning inom Sverige, 25 % moms", "", "2000,00", "", "",
         data.GetKonton().FindKonto(3010)->GetRadText().str(), ""},
        {"7777 Okänt baskonto", "7777 ", "", "", "", "", data.GetKonton().FindKonto(7777)->GetRadText().str(), ""},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(data.GetCellText(5, 0), "");
}

// Typing or choosing a base account: the leading number (at most four
// digits) counts; a number the chart lacks is refused.
TEST_F(KontoSaldoDataTest, ABaseAccountTypedOrChosen) {
    struct Case {
        const char* text;
        int col;
        bool taken;
        int baskonto;
    };
    // "30010" is cut to 3001. " 3001" fails because it starts with a space, and 3010 because it is
    // the company's own account and not a base account. Columns 0 and 6 refuse even a valid
    // number. Entering 1930 again counts as taken although nothing changes.
    const Case cases[] = {
        {"30010", 1, true, 3001},
        {"3002 Försäljning inom Sverige, 12 % moms", 1, true, 3002},
        {"1930", 1, true, 1930},
        {" 3001", 1, false, 1930},
        {"3010", 1, false, 1930},
        {"9", 1, false, 1930},
        {"", 1, false, 1930},
        {"3001", 0, false, 1930},
        {"3001", 6, false, 1930},
    };
    const int row = 0;  // 1930 Bank
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Puts the mapping back first, so that a refused text can be recognised by 1930 still
        // standing, whatever the case before it did.
        SetKoppling(data.GetKonton(), 1930, 1930, 0);
        EXPECT_EQ(data.SetCellText(row, c.col, c.text), c.taken);
        EXPECT_EQ(data.GetKonton().FindKoppling(1930)->m_nBaskonto, c.baskonto);
    }
    // The row follows the new base account.
    ASSERT_TRUE(data.SetCellText(row, 1, "3001"));
    // Both accounts now map to 3001 and must name the same row. UpdateKopplingar is not called
    // here, so SetCellText has to bring the row text up to date itself.
    EXPECT_EQ(data.GetKonton().FindKonto(1930)->GetRadText(), data.GetKonton().FindKonto(3010)->GetRadText());
    // View mode changes nothing.
    CKontoSaldoData view(true);
    Fill(view.GetKonton());
    EXPECT_FALSE(view.SetCellText(0, 1, "3001"));
    EXPECT_TRUE(view.IsCellReadOnly(0, 1));
    // In view mode the base account column loses its combo box and gets the plain edit control
    // like the others.
    EXPECT_EQ(view.GetCellControlId(0, 1), kGrid2EditControl);
}

TEST_F(KontoSaldoDataTest, RedAndGrey) {
    const COLORREF red = PRGB(255, 0, 0);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    struct Case {
        int row;
        COLORREF account;
        COLORREF other;
    };
    // Red marks only the account cell, while a split account is grey across the whole row.
    const Case cases[] = {
        {0, 0, 0},        // 1930 on a row
        {1, red, 0},      // 1931 on no row
        {2, grey, grey},  // 2641 split
        {3, 0, 0},        // 3010
        {4, red, 0},      // 7777: the chart has no such base account
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(data.GetCellTextColour(c.row, 0), c.account);
        for (int col = 1; col < 7; ++col) EXPECT_EQ(data.GetCellTextColour(c.row, col), c.other);
    }
}

TEST_F(KontoSaldoDataTest, ThePrintout) {
    // The fixed clock and the fixed text metrics keep the page the same on every run, which the
    // comparison with a stored text needs.
    const FixedClock clock(printtest::kClockAtDateLine);
    ResetPrintEngine();
    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    data.SetLinePrint(&lp);
    CPCHeader header;
    header.m_linePrint = &lp;
    // The data object also serves the page header. It and the line printer are held by pointer, so
    // both must live until the printing is done.
    header.m_headerObject = &data;
    lp.SetHeaderTemplate(header);
    data.Print(0);
    // Landscape: the group's page header titled "Importerade saldo" with the
    // company, the column titles, then the accounts with debit and credit.
    const std::string dump = printtest::DumpPage(lp, 0);
    EXPECT_EQ(dump, TempFolder::ReadText(std::string(SAMTRAK_TEST_DATA_DIR) + "/review/ImportSaldoPrint.txt"));
    // With a single page, the dump of page 0 above covers the whole printout.
    EXPECT_EQ(lp.GetPageCount(), 1);
}

}  // namespace
