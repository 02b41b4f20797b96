/*
 * Checks how CFTabData presents one company's columns as a table, and how IsBRBalanserad finds the
 * first column that does not balance. A test sets flags on a company of the shared group, hands it
 * over with SetBolag, and then asks for titles, texts, widths and edit rights. Columns are
 * addressed by their shown position, which moves with the flags and the currency, so Shown
 * translates from the fixed table column. Rows go through a list made by SetViewOptions or
 * BuildRowList, while cell amounts are read from the company at each call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tables/TablesFixture.h"
#include "setup/TablaFixture.h"
#include "tables/company/FTabData.h"

namespace {

using namespace tablestest;

// The index of a table column among the shown ones; -1 when not shown.
int Shown(const CFTabData& data, int tableColumn) {
    // The list holds table columns in display order, so position and number can differ: with {0,
    // 1, 3, 4, 2, 6, 8}, table column 2 is at position 4. SetBolag must have been called before.
    const std::vector<int>& columns = data.GetShownColumns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == tableColumn) return static_cast<int>(i);
    return -1;
}

std::string Titles(CFTabData& data) {
    std::string out;
    for (int c = 0; c < data.GetColumnCount(); ++c) out += (c ? "|" : "") + data.GetColumnTitle(c).str();
    return out;
}

// Adds a stored amount to a company column's cell.
void AddTo(CKolumn& column, int row, const char* amount) {
    // The pointer object is kept in a local for the whole function, since cell below is only a raw
    // pointer into what it refers to.
    CKolumnCellPtr ref = column.GetCell(row);
    auto* cell = dynamic_cast<CNum*>(ref.get());
    // A fatal failure leaves this helper only. The calling test goes on with the column unchanged.
    ASSERT_NE(cell, nullptr);
    CNum6 add;
    add.ParseStored(amount);
    CNum6 sum;
    cell->Add(add, sum);
    // The state is copied along with the value, so the cell does not keep the one it had before
    // the addition.
    cell->m_Value = sum.m_Value;
    cell->m_State = sum.m_State;
}

class FTabDataTest : public TablesTest {};

TEST(MakeIndent, BlanksByLevel) {
    EXPECT_EQ(MakeIndent(-1), "");
    EXPECT_EQ(MakeIndent(0), "");
    EXPECT_EQ(MakeIndent(1), " ");
    EXPECT_EQ(MakeIndent(3), "   ");
}

TEST_F(FTabDataTest, ColumnListsAndTitles) {
    // The columns are table column numbers in the order shown. The width is the share of a column
    // after the title: 13 percent with five to seven columns, 12 with eight.
    struct Case {
        int company;
        bool inputColumn;
        bool minority;
        bool previousYear;
        std::vector<int> columns;
        const char* titles;
        int widthPercent;
    };
    const Case cases[] = {
        {kModer, true, false, false, {0, 1, 2, 3, 4, 8},
         "Tablårad|Saldo bokslut i kr|Saldo i kr|Justering för samtraktablå|Förd OR 22%|Saldo till tablå", 13},
        // The input column off: five columns, 13 percent each.
        {kModer, false, false, false, {0, 2, 3, 4, 8},
         "Tablårad|Saldo i kr|Justering för samtraktablå|Förd OR 22%|Saldo till tablå", 13},
        // The parent never shows the minority columns.
        {kModer, true, true, false, {0, 1, 2, 3, 4, 8},
         "Tablårad|Saldo bokslut i kr|Saldo i kr|Justering för samtraktablå|Förd OR 22%|Saldo till tablå", 13},
        {kDotter60, true, true, false, {0, 1, 2, 3, 4, 5, 7, 8},
         "Tablårad|Saldo bokslut i kr|Saldo i kr|Justering för samtraktablå|Förd OR 22%|Saldo eft förd OR|"
         "Avg. min. 40%|Saldo till tablå",
         12},
        {kDotter60, false, true, false, {0, 2, 3, 4, 5, 7, 8},
         "Tablårad|Saldo i kr|Justering för samtraktablå|Förd OR 22%|Saldo eft förd OR|Avg. min. 40%|Saldo till tablå",
         13},
        {kDotter60, true, false, false, {0, 1, 2, 3, 4, 8},
         "Tablårad|Saldo bokslut i kr|Saldo i kr|Justering för samtraktablå|Förd OR 22%|Saldo till tablå", 13},
        // A foreign currency always shows its input column, "Omr diff mm"
        // after Saldo i and never "Saldo eft förd OR".
        {kEuro, false, false, false, {0, 1, 3, 4, 2, 6, 8},
         "Tablårad|Saldo bokslut i EUR|Justering för samtraktablå|Förd OR 22%|Saldo i kr|Omr diff mm|Saldo till tablå",
         13},
        {kEuro, true, true, false, {0, 1, 3, 4, 2, 6, 7, 8},
         "Tablårad|Saldo bokslut i EUR|Justering för samtraktablå|Förd OR 22%|Saldo i kr|Omr diff mm|Avg. min.|"
         "Saldo till tablå",
         12},
        {kIntresse, true, false, false, {0, 1, 2, 3, 4, 8},
         "Tablårad|Saldo bokslut i kr|Saldo i kr|Justering för samtraktablå|Förd OR 22%|Saldo till tablå", 13},
        // The previous year's table: "Förd OR" without its rate.
        {kModer, true, false, true, {0, 1, 2, 3, 4, 8},
         "Tablårad|Saldo bokslut i kr|Saldo i kr|Justering för samtraktablå|Förd OR|Saldo till tablå", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "company " << c.company << " input " << c.inputColumn << " minority "
                                        << c.minority << " previous " << c.previousYear);
        CBolag& company = Company(c.company);
        // Each pair of flags gets the same value, so a case holds whichever of the two the table
        // for that year reads.
        company.m_bISaldoBokslut = c.inputColumn;
        company.m_bFgISaldoBokslut = c.inputColumn;
        company.m_bMinoritetFTab = c.minority;
        company.m_bTablaOption = c.minority;
        CFTabData data(c.previousYear);
        // SetBolag tells whether the company changed: true the first time, false when the same one
        // is set again.
        EXPECT_TRUE(data.SetBolag(&company));
        EXPECT_FALSE(data.SetBolag(&company));
        EXPECT_EQ(data.GetShownColumns(), c.columns);
        EXPECT_EQ(Titles(data), c.titles);
        // The title column has no share of its own. Its width is governed by the pixel limits
        // tested in PrintWidthsAndLimits.
        EXPECT_EQ(data.GetColumnWidthPercent(0), 0);
        EXPECT_EQ(data.GetColumnWidthPercent(1), c.widthPercent);
        EXPECT_EQ(data.GetTitleAlign(0), kAlignLeft);
        EXPECT_EQ(data.GetTitleAlign(1), c.company == kEuro ? kAlignLeft : kAlignRight);
        EXPECT_EQ(data.GetTitleAlign(2), kAlignRight);
    }
}

TEST_F(FTabDataTest, PrintWidthsAndLimits) {
    CFTabData data(false);
    data.SetBolag(&Company(kModer));
    EXPECT_EQ(data.GetColumnMinWidth(0), 200);
    EXPECT_EQ(data.GetColumnMaxWidth(0), 220);
    EXPECT_EQ(data.GetColumnMinWidth(1), 100);
    EXPECT_EQ(data.GetColumnMinWidth(2), 85);
    EXPECT_EQ(data.GetColumnMaxWidth(5), 105);
    // Printing has widths of its own, and they depend on the orientation: the first amount column
    // goes from 10 percent to 15 when landscape is turned off. The next column gets only 12 there,
    // and the title stays at 0.
    data.m_bPrint = true;
    EXPECT_EQ(data.GetColumnWidthPercent(1), 10);
    data.m_bLandscape = false;
    EXPECT_EQ(data.GetColumnWidthPercent(1), 15);
    EXPECT_EQ(data.GetColumnWidthPercent(2), 12);
    EXPECT_EQ(data.GetColumnWidthPercent(0), 0);
}

TEST_F(FTabDataTest, NoCompanyOrAVanishedOne) {
    CFTabData data(false);
    // With no company set, each question still gets an answer: no columns, empty text, read-only,
    // and the plain string type.
    EXPECT_EQ(data.GetColumnCount(), 0);
    EXPECT_EQ(data.GetCellText(3, 0), "");
    EXPECT_TRUE(data.IsCellReadOnly(3, 1));
    EXPECT_EQ(data.GetCellType(3, 1), PTYPE_STRING);
    data.SetBolag(&Company(kDotter));
    // Makes sure there were columns before the removal, so the empty answers below come from the
    // company being gone.
    ASSERT_GT(data.GetColumnCount(), 0);
    // Remove hands over ownership, and the local keeps the object alive to the end of the test.
    // GetBolag must answer null even so, because the company no longer belongs to the group.
    std::unique_ptr<CBolag> removed = group->m_BolagHanterare.Remove(&Company(kDotter));
    EXPECT_EQ(data.GetBolag(), nullptr);
    EXPECT_EQ(data.GetColumnTitle(1), "");
    EXPECT_EQ(data.GetCellText(Row("ÖEK"), 0), "");
    EXPECT_TRUE(data.IsCellReadOnly(Row("ÖEK"), 1));
    // The refused edit must also leave the group unmodified, or the user would be asked to save a
    // change that never happened.
    EXPECT_FALSE(data.SetCellText(Row("ÖEK"), 1, "5"));
    EXPECT_FALSE(group->IsModified());
}

TEST_F(FTabDataTest, RowListsByViewAndFilter) {
    CKolumnHanterare& table = group->m_KolumnHanterare;
    const int n = table.GetRowCount();
    // The row "T" divides the table: "RR" is the rows [0, t) and "BR" the rows [t, n).
    const int t = Row("T");
    // A range that ends before row 20 is shown as the whole table, see ShortRangesShowEveryRow.
    // With a smaller t the "RR" counts below would not hold.
    ASSERT_GE(t, 20);
    CFTabData data(false);
    data.SetBolag(&Company(kModer));

    // "Vi&sa alla" with "RR/BR": the list stays empty and shows every row.
    EXPECT_TRUE(data.GetShownRows().empty());
    EXPECT_EQ(data.GetRowCount(), n);
    // With an empty list a shown index is the table row itself.
    EXPECT_EQ(data.MapRow(7), 7);

    // The first argument true shows all rows of the chosen part; false leaves only those in use.
    data.SetViewOptions(true, CFTabData::kViewRR);
    ASSERT_EQ(data.GetRowCount(), t);
    EXPECT_EQ(data.GetShownRows().front(), 0);
    EXPECT_EQ(data.GetShownRows().back(), t - 1);
    data.SetViewOptions(true, CFTabData::kViewBR);
    ASSERT_EQ(data.GetRowCount(), n - t);
    // With t = 30 and n = 70, for example, 40 rows are shown: index 0 is table row 30 and index 39
    // is row 69.
    EXPECT_EQ(data.MapRow(0), t);
    EXPECT_EQ(data.MapRow(n - t - 1), n - 1);
    // A shown index outside the list maps to row 0 of the list.
    EXPECT_EQ(data.MapRow(n - t), 0);
    // The answer is table row 0, which the "BR" list does not hold, and not t, its first row. A
    // caller can't tell from the result that the index was outside.
    EXPECT_EQ(data.MapRow(-1), 0);

    // "&Endast använda": a RAD row without "Saldo till tablå" is hidden
    // unless it has "VISANOLLSALDO", or is a sub-row with an amount in a
    // column before "Saldo till tablå"; headings and sums always show.
    int emptyRad = -1;
    // Two such rows are needed, so that each exception to the filter can be tried without
    // disturbing the other.
    int otherEmptyRad = -1;
    CBolagKolumnHanterare& k = Company(kModer).m_Kolumner;
    for (int r = 0; r < n; ++r) {
        if (table.m_Info.GetAt(r).m_nTyp != kRadTypRad || !k.m_SaldoTillTabla.GetAt(r).IsEmptyState()) continue;
        if (emptyRad < 0) {
            emptyRad = r;
        } else if (otherEmptyRad < 0) {
            otherEmptyRad = r;
        }
    }
    // The second row is set only after the first, so this one check covers both.
    ASSERT_GE(otherEmptyRad, 0);
    // Takes a table row, not a shown index, and fetches the list on each call because the steps
    // below rebuild it.
    const auto shown = [&](int row) {
        const std::vector<int>& rows = data.GetShownRows();
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    data.SetViewOptions(false, CFTabData::kViewRRBR);
    EXPECT_FALSE(shown(emptyRad));
    EXPECT_FALSE(shown(otherEmptyRad));
    EXPECT_TRUE(shown(t));
    EXPECT_TRUE(shown(Row("ÅR")));
    EXPECT_TRUE(shown(Row("ÖEK")));
    table.m_Info.GetAt(emptyRad).m_bVisaNollSaldo = true;
    // Being a sub-row is not enough. The row has no amount yet and stays hidden until one is
    // entered below.
    table.m_Info.GetAt(otherEmptyRad).m_bUnderRad = true;
    // Changes to the table or the amounts are followed by a rebuild each time, as the list is a
    // stored result.
    data.BuildRowList();
    EXPECT_TRUE(shown(emptyRad));
    EXPECT_FALSE(shown(otherEmptyRad));
    // The parent never displays this column, yet an amount in it is enough to bring the row back.
    k.m_AvgMin.GetAt(otherEmptyRad).SetFileText("3");
    data.BuildRowList();
    EXPECT_TRUE(shown(otherEmptyRad));
    // Emptied first, so that the adjustment alone has to keep the row visible. Its 0.5 is less
    // than a whole unit and still counts: the filter goes by the stored amount.
    k.m_AvgMin.GetAt(otherEmptyRad).SetFileText("");
    k.m_Justering.GetAt(otherEmptyRad).SetFileText("0.5");
    data.BuildRowList();
    EXPECT_TRUE(shown(otherEmptyRad));
    // The adjustment is still there, but for a row that is not a sub-row it does not count.
    table.m_Info.GetAt(otherEmptyRad).m_bUnderRad = false;
    data.BuildRowList();
    EXPECT_FALSE(shown(otherEmptyRad));
}

TEST_F(FTabDataTest, PageBreakRows) {
    CKolumnHanterare& table = group->m_KolumnHanterare;
    const int t = Row("T");
    table.m_Info.GetAt(t).m_bSidbrytning = true;
    CFTabData data(false);
    data.SetBolag(&Company(kModer));
    EXPECT_EQ(data.GetPageBreakRows(), std::vector<int>{t});
    EXPECT_TRUE(data.PageBreakBefore(t));
    EXPECT_FALSE(data.PageBreakBefore(t - 1));
    // GetPageBreakRows answers in table rows, PageBreakBefore takes a shown index. Under "BR" the
    // same row is therefore t in the first and 0 in the second.
    data.SetViewOptions(true, CFTabData::kViewBR);
    EXPECT_EQ(data.GetPageBreakRows(), std::vector<int>{t});
    EXPECT_TRUE(data.PageBreakBefore(0));
    data.SetViewOptions(true, CFTabData::kViewRR);
    // "RR" ends at row t - 1, so the row with the break is outside the view.
    EXPECT_TRUE(data.GetPageBreakRows().empty());
}

// A template whose income statement ends before row 20 shows every row
// under "RR"; "BR" without "T" shows every row too.
TEST(FTabDataShortTemplate, ShortRangesShowEveryRow) {
    // This test has no fixture and builds its own group, so it resets the shell services itself,
    // before and after.
    ResetShellServices();
    CSamtrakData group;
    group.m_bOpen = 1;
    CBolag& company = shippedgroup::AddCompany(group, 1, CBolag::kModer, "Moder AB");
    tablatest::FillTable(group);
    const int n = group.m_KolumnHanterare.GetRowCount();
    CFTabData data(false);
    data.SetBolag(&company);
    data.SetViewOptions(true, CFTabData::kViewRR);
    // The list is filled with all n rows here, unlike "RR/BR" with all rows, where it stays empty.
    // "RR" would be only the rows [0, 4).
    EXPECT_TRUE(data.GetShownRows().size() == static_cast<size_t>(n));
    data.SetViewOptions(true, CFTabData::kViewBR);
    // "T" at row 4: the range [4, n) ends before row 20.
    EXPECT_EQ(data.GetRowCount(), n);
    // Row 0 and not 4, as the view has fallen back to the whole table.
    EXPECT_EQ(data.MapRow(0), 0);
    ResetShellServices();
}

TEST_F(FTabDataTest, EditableCells) {
    using C = CFTabData;
    struct Case {
        int company;
        const char* code;
        int tableColumn;
        bool editable;
        const char* setting;  // "" or "noinput", "auto"
    };
    // "Saldo i" takes input only when "noinput" has removed the column before it. "Avg. min." is
    // open on the row "MinAnd" until "auto" is set. On "EKFR5" the foreign company takes input in
    // "Omr diff mm" but not in the two columns that are open on "ÖEK".
    const Case cases[] = {
        {kModer, "ÖEK", C::kColSaldoBokslut, true, ""},
        {kModer, "ÖEK", C::kColSaldoI, false, ""},
        {kModer, "ÖEK", C::kColJustering, true, ""},
        {kModer, "ÖEK", C::kColFordOR, false, ""},
        {kModer, "ÖEK", C::kColSaldoTillTabla, false, ""},
        {kModer, "ÖEK", C::kColTitle, false, ""},
        {kModer, "T", C::kColSaldoBokslut, false, ""},
        {kModer, "ÅR", C::kColJustering, false, ""},
        {kModer, "ÖEK", C::kColSaldoI, true, "noinput"},
        {kModer, "ÖEK", C::kColJustering, true, "noinput"},
        {kDotter60, "ÖEK", C::kColSaldoBokslut, true, ""},
        {kDotter60, "ÖEK", C::kColAvgMin, false, ""},
        {kDotter60, "ÖEK", C::kColSaldoEftFordOR, false, ""},
        {kDotter60, "MinAnd", C::kColAvgMin, true, ""},
        {kDotter60, "MinAnd", C::kColAvgMin, false, "auto"},
        {kDotter60, "T", C::kColSaldoBokslut, false, ""},
        {kEuro, "ÖEK", C::kColSaldoBokslut, true, ""},
        {kEuro, "ÖEK", C::kColSaldoI, false, ""},
        {kEuro, "ÖEK", C::kColJustering, true, ""},
        {kEuro, "EKFR5", C::kColSaldoBokslut, false, ""},
        {kEuro, "EKFR5", C::kColJustering, false, ""},
        {kEuro, "EKFR5", C::kColOmrDiff, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.company << " " << c.code << " " << c.tableColumn << " " << c.setting);
        CBolag& company = Company(c.company);
        // Made a std::string so that the comparisons below look at the text; on two char pointers
        // they would compare addresses.
        const std::string setting = c.setting;
        company.m_bISaldoBokslut = setting != "noinput";
        company.m_bAutoMinoritet = setting == "auto";
        CFTabData data(false);
        data.SetBolag(&company);
        const int row = Row(c.code);
        ASSERT_GE(row, 0);
        const int col = Shown(data, c.tableColumn);
        // Shown gives -1 for a column that is not displayed. Stopping here keeps a wrong setup
        // from looking like a read-only cell.
        ASSERT_GE(col, 0);
        EXPECT_EQ(!data.IsCellReadOnly(row, col), c.editable);
        // The previous year's table never takes input.
        CFTabData previous(true);
        previous.SetBolag(&company);
        EXPECT_TRUE(previous.IsCellReadOnly(row, col));
        company.m_bISaldoBokslut = true;
        company.m_bAutoMinoritet = false;
    }
}

TEST_F(FTabDataTest, CellTextsInWholeUnits) {
    CBolag& moder = Company(kModer);
    const int row = Row("ÖEK");
    CFTabData data(false);
    data.SetBolag(&moder);
    const int just = Shown(data, CFTabData::kColJustering);
    struct Case {
        const char* stored;
        const char* shown;
    };
    // The fraction is cut off, not rounded: -1234.99 shows as -1 234. An amount with no whole
    // units, such as 0.40, shows as empty and not as 0.
    for (const Case& c : {Case{"1234.56", "1 234"}, Case{"-1234.99", "-1 234"}, Case{"0.40", ""}, Case{"", ""}}) {
        moder.m_Kolumner.m_Justering.GetAt(row).SetFileText(c.stored);
        EXPECT_EQ(data.GetCellText(row, just), c.shown) << c.stored;
    }
    EXPECT_EQ(data.GetCellType(row, just), PTYPE_NUM0);
    moder.m_Kolumner.m_Justering.GetAt(row).SetInvalidQuiet();
    // An invalid amount shows as a fixed text, so it can't be mistaken for an empty cell or a
    // number.
    EXPECT_EQ(data.GetCellText(row, just), "###");

    // The title: indentation by level and the row's title.
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    EXPECT_EQ(data.GetCellText(row, 0),
              MakeIndent(table.m_Info.GetAt(row).m_nNiva) + table.m_Tablarad.GetAt(row).m_strText);

    // A foreign company's adjustment keeps its decimals.
    CFTabData euro(false);
    euro.SetBolag(&Company(kEuro));
    Company(kEuro).m_Kolumner.m_Justering.GetAt(row).SetFileText("1234.56");
    // The position is looked up again for this table: with the input column shown, the adjustment
    // is at 2 for the foreign company and at 3 for the parent.
    EXPECT_EQ(euro.GetCellText(row, Shown(euro, CFTabData::kColJustering)), "1 234,56");
}

TEST_F(FTabDataTest, CommittingAnEdit) {
    CBolag& moder = Company(kModer);
    const int row = Row("ÖEK");
    CFTabData data(false);
    data.SetBolag(&moder);
    EXPECT_TRUE(data.SetCellText(row, Shown(data, CFTabData::kColSaldoBokslut), "12 345,5"));
    // Amounts are stored as integers with six decimals: 12 345,5 becomes 12345.5 × 1 000 000 = 12
    // 345 500 000. The typed text has a blank between thousands and a decimal comma.
    EXPECT_EQ(moder.m_Kolumner.m_SaldoBokslut.GetAt(row).m_Value, 12345500000);
    EXPECT_TRUE(group->IsModified());
    // Cleared so that the check after the refused edit can't be met or spoiled by the edit above.
    group->SetModified(0);
    CFTabData previous(true);
    previous.SetBolag(&moder);
    EXPECT_FALSE(previous.SetCellText(row, 1, "7"));
    EXPECT_FALSE(group->IsModified());
}

TEST_F(FTabDataTest, BalanceTestOrderAndText) {
    CString diff;
    CString column;
    // All companies balance at the start, so each difference found later comes from an amount
    // added here.
    for (int id : {kModer, kDotter, kDotter60, kEuro, kIntresse}) {
        EXPECT_TRUE(IsBRBalanserad(false, Company(id), diff, column)) << id << " " << column.str() << diff.str();
    }
    CBolag& moder = Company(kModer);
    CBolagKolumnHanterare& k = moder.m_Kolumner;
    // The assets total, which the test compares with the next total.
    const int asset = CBolag::FindSummaT(false);
    ASSERT_GE(asset, 0);
    // "Saldo till tablå" alone.
    AddTo(k.m_SaldoTillTabla, asset, "9");
    // Only the first column out of balance is reported. The 9 stays in place through the steps
    // below and is hidden by each column tested earlier.
    EXPECT_FALSE(IsBRBalanserad(false, moder, diff, column));
    EXPECT_EQ(column, "Saldo till tablå");
    EXPECT_EQ(diff, "9");
    // "Saldo bokslut i" comes first; ",00" dropped for input in the unit.
    AddTo(k.m_SaldoBokslut, asset, "1234");
    EXPECT_FALSE(IsBRBalanserad(false, moder, diff, column));
    EXPECT_EQ(column, "Saldo bokslut i kr");
    EXPECT_EQ(diff, "1 234,00");
    moder.m_bIValdEnhet = true;
    EXPECT_FALSE(IsBRBalanserad(false, moder, diff, column));
    EXPECT_EQ(diff, "1 234");
    moder.m_bIValdEnhet = false;
    // Brings the column back to zero, 1234 - 1234, so the test gets past it to the adjustment.
    AddTo(k.m_SaldoBokslut, asset, "-1234");
    AddTo(k.m_Justering, asset, "2.5");
    EXPECT_FALSE(IsBRBalanserad(false, moder, diff, column));
    EXPECT_EQ(column, "Justering för samtraktablå");
    // The adjustment is given with two decimals, while the 9 above and the 4 below come without
    // any.
    EXPECT_EQ(diff, "2,50");
    AddTo(k.m_SaldoSEK, asset, "4");
    EXPECT_FALSE(IsBRBalanserad(false, moder, diff, column));
    // Reported ahead of the adjustment, whose 2.5 is still there, so "Saldo i" is tested before
    // it.
    EXPECT_EQ(column, "Saldo i kr");
    EXPECT_EQ(diff, "4");

    // Minority columns only with minority handling.
    CBolag& dotter = Company(kDotter60);
    AddTo(dotter.m_Kolumner.m_AvgMin, asset, "6");
    EXPECT_FALSE(IsBRBalanserad(false, dotter, diff, column));
    // The title comes without the percentage that the table itself shows for this company.
    EXPECT_EQ(column, "Avg. min.");
    dotter.m_bMinoritetFTab = false;
    // The 6 is still in the column. With the flag off the column is not tested, so the company
    // counts as balanced.
    EXPECT_TRUE(IsBRBalanserad(false, dotter, diff, column));

    // "Omr diff mm" of a foreign company; the input column's title with its
    // currency.
    CBolag& euro = Company(kEuro);
    AddTo(euro.m_Kolumner.m_OmrDiff, asset, "3");
    EXPECT_FALSE(IsBRBalanserad(false, euro, diff, column));
    EXPECT_EQ(column, "Omr diff mm");
    AddTo(euro.m_Kolumner.m_SaldoBokslut, asset, "1");
    EXPECT_FALSE(IsBRBalanserad(false, euro, diff, column));
    // The 3 in "Omr diff mm" remains, which shows that the input column is tested first for a
    // foreign company too.
    EXPECT_EQ(column, "Saldo bokslut i EUR");
}

}  // namespace
