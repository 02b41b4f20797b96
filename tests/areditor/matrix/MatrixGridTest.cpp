// The matrix as a grid: columns and titles, frozen counts, editability,
// bold and cell controls over every row kind and column kind, the shown
// columns on screen and on print pages, the shown rows and the content
// filter, clearing a column, copying a matrix.
#include <gtest/gtest.h>

#include "MatrixTestSupport.h"
#include "model/data/Enhet.h"

namespace {

using namespace matrixtest;

class MatrixGridTest : public MatrixTest {
protected:
    void SetUp() override {
        MatrixTest::SetUp();
        BuildCompanies();
        BuildReport();
        Stored(group.GetMatrixIDDictionary(false)).GetOrAdd("IB").m_nKursTyp = CArRefPost::kKursIngBK;
    }
};

TEST_F(MatrixGridTest, ColumnsTitlesAndTypesWithTwoCompanies) {
    // Two matrix companies: the subsidiary without a code and the DKK one
    // leave; the associated company and the subsidiary's subsidiary never
    // count.
    const std::unique_ptr<CBolag> removed = group.m_BolagHanterare.Remove(group.m_BolagHanterare.GetAt(3));
    group.m_Enhet.Set(CEnhet::kTusen, "SEK");
    CMatrixData m(&group);
    ASSERT_EQ(m.GetCompanyCount(), 2);
    EXPECT_EQ(m.GetLogicalColCount(), 11);
    EXPECT_EQ(m.GetColumnCount(), 11);
    struct Case {
        int column;
        const char* title;
        int type;
    } cases[] = {
        {0, "Text", 1},       {1, "Id", 1},         {2, "Valutatyp", 1},      {3, "Samtrak", 8},
        {4, "Moder AB", 8},   {5, "KSEK", 10},      {6, "Justering", 8},      {7, "Dotter DK", 8},
        {8, "KDKK", 10},      {9, "Justering", 8},  {10, "S:a Dotterftg", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(m.GetColumnTitle(c.column), c.title);
        EXPECT_EQ(m.GetCellType(0, c.column), c.type);
    }
    EXPECT_EQ(m.GetLogicalColumnTitle(11), "###");
    EXPECT_EQ(m.GetLogicalColumnTitle(-1), "###");
}

TEST_F(MatrixGridTest, FrozenColumnsFollowTheShownFixedColumns) {
    struct Case {
        std::vector<int> columns;  // empty: no list
        int frozen;
    } cases[] = {
        {{}, 4},
        {{0, 1, 2, 3, 4, 13}, 4},
        {{0, 1, 3, 4, 13}, 3},
        {{0, 2, 3, 4}, 3},
        {{0, 3, 4, 13}, 2},
    };
    for (const Case& c : cases) {
        CMatrixData m(&group);
        std::vector<int> list = c.columns;
        list.push_back(-1);
        m.SetColumnFilter(list.data());
        EXPECT_EQ(m.IsColumnListOn(), !c.columns.empty());
        EXPECT_EQ(m.GetFrozenColumnCount(), c.frozen) << c.columns.size();
    }
    // An empty list leaves the list as it was.
    CMatrixData m(&group);
    const int some[] = {0, 3, -1};
    m.SetColumnFilter(some);
    const int none[] = {-1};
    m.SetColumnFilter(none);
    EXPECT_EQ(m.GetShownColumns(), (std::vector<int>{0, 3}));
    EXPECT_EQ(m.GetColumnCount(), 2);
    EXPECT_EQ(m.GetColumnTitle(1), "Samtrak");
    EXPECT_EQ(m.GetColumnTitle(2), "Text") << "outside the list: column 0";
}

TEST_F(MatrixGridTest, EditabilityBoldAndControlsOverEveryRowAndColumnKind) {
    CMatrixData m(&group);
    ASSERT_TRUE(m.SetCellText(11, CMatrixData::kColValutaTyp, ""));  // MASK: "Tomt"
    // Column kinds: text, id, rate type, group, amount, currency,
    // adjustment, subsidiaries' sum. 'E' editable, 'r' read-only; bold 'B'.
    const int columns[] = {0, 1, 2, 3, 7, 8, 9, 13};
    struct Case {
        int row;
        const char* kind;
        const char* editable;
        const char* bold;
        int comboColumn;  // the rate type's drop-down, or -1
    } cases[] = {
        {0, "heading", "rrrrrrrr", "B-------", -1},
        {3, "value row", "rrErEEEr", "--------", 2},
        // No group entry yet: nothing to translate with.
        {2, "text reference without a rate type", "rrErErEr", "--------", 2},
        // No group entry yet: nothing to translate with.
        {8, "value row without a rate type", "rrErErEr", "--------", 2},
        {11, "value row translated with Tomt", "rrErErEr", "--------", 2},
        {6, "table sub-heading", "rrrrrrrr", "B-------", -1},
        {9, "sum row", "rrrrrrrr", "BBBBBBBB", -1},
        {5, "part-sum row", "rrrrrrrr", "BBBBBBBB", -1},
        {13, "separator", "rrrrrrrr", "B-------", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::string editable;
        std::string bold;
        for (int col : columns) {
            editable += m.IsCellReadOnly(c.row, col) ? 'r' : 'E';
            bold += m.IsCellBold(c.row, col) ? 'B' : '-';
            EXPECT_EQ(m.GetCellControlId(c.row, col), col == c.comboColumn ? kGridComboList : kGridEdit) << col;
            EXPECT_EQ(m.GetCellBackColor(c.row, col), m.IsCellReadOnly(c.row, col) ? 0xF0F0F0u : 0xC0FFFFu);
        }
        EXPECT_EQ(editable, c.editable);
        EXPECT_EQ(bold, c.bold);
        EXPECT_EQ(m.IsCellBold(c.row, CPGridData::kWholeRow), c.bold[1] == 'B');
    }
    EXPECT_EQ(m.GetChoiceList(3, 2), "\nIng.BK\nGK\nUtg.BK");
}

TEST_F(MatrixGridTest, ShownColumnsOnScreen) {
    struct Case {
        const char* name;
        bool previousYear;
        bool adjustment;
        bool currency;
        bool id;
        std::vector<int> shown;
    } cases[] = {
        // The parent is in SEK: its currency column is never offered; the
        // company without a code is foreign.
        {"all", false, true, true, true, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"without id", false, true, true, false, {0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"previous year", true, true, true, true, {0, 1, 3, 4, 6, 7, 9, 10, 12, 13}},
        {"amounts only", false, false, false, true, {0, 1, 3, 4, 7, 10, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMatrixData m(&group);
        m.SetMode(c.previousYear, -1, INT_MAX, false);
        EXPECT_EQ(m.SetVisibleColumns(false, c.adjustment, c.currency, c.id, 0), -1);
        EXPECT_EQ(m.GetShownColumns(), c.shown);
        EXPECT_TRUE(m.IsColumnListOn());
    }
}

TEST_F(MatrixGridTest, PrintPagesHoldAtMostTenColumns) {
    // Eight companies in a foreign currency: four pages of six company
    // columns, a fifth of the fixed columns and the subsidiaries' sum.
    group.m_BolagHanterare.RemoveAll();
    CBolag& parent = AddCompany("Moder", CBolag::kModer, 0, "DKK");
    for (int i = 1; i < 8; ++i) AddCompany(("Dotter " + std::to_string(i)).c_str(), CBolag::kDotter, parent.m_nID, "DKK");
    CMatrixData m(&group);
    m.SetPrintMode(true);
    ASSERT_EQ(m.GetLogicalColCount(), 29);
    const std::vector<std::vector<int>> pages = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},       {0, 1, 2, 3, 10, 11, 12, 13, 14, 15},
        {0, 1, 2, 3, 16, 17, 18, 19, 20, 21}, {0, 1, 2, 3, 22, 23, 24, 25, 26, 27},
        {0, 1, 2, 3, 28},
    };
    const int next[] = {10, 16, 22, 28, -1};
    int start = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        start = m.SetVisibleColumns(true, true, true, true, start);
        EXPECT_EQ(m.GetShownColumns(), pages[p]);
        EXPECT_EQ(start, next[p]);
        if (start < 0) break;
    }
    // The print widths: 10 percent for the second column, 8 for the rest.
    EXPECT_EQ(m.GetColumnPercent(0), 0);
    EXPECT_EQ(m.GetColumnPercent(1), 10);
    EXPECT_EQ(m.GetColumnPercent(2), 8);
    m.SetPrintMode(false);
    EXPECT_EQ(m.GetColumnPercent(1), 1);
    EXPECT_EQ(m.GetMinColumnWidth(0), 150);
    EXPECT_EQ(m.GetMaxColumnWidth(1), 125);
    EXPECT_EQ(m.GetMaxColumnWidth(5), 100);
    // Exactly ten columns: the sum goes on the next page, with the rest.
    group.m_BolagHanterare.RemoveAll();
    BuildCompanies();
    CMatrixData ten(&group);
    ten.SetPrintMode(true);
    EXPECT_EQ(ten.SetVisibleColumns(true, true, true, true, 0), 10);
    EXPECT_EQ(ten.GetShownColumns(), (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10}));
    EXPECT_EQ(ten.SetVisibleColumns(true, true, true, true, 10), -1);
    EXPECT_EQ(ten.GetShownColumns(), (std::vector<int>{0, 1, 2, 3, 11, 12, 13}));
}

TEST_F(MatrixGridTest, ShownRowsAndTheContentFilter) {
    CMatrixData m(&group);
    m.PrepareRateTypes(false);
    ASSERT_TRUE(m.SetCellText(11, 4, "300"));  // MASK, the parent
    // First and last row: inclusive; the whole matrix; an empty list.
    m.SetMode(false, 3, 5, false);
    EXPECT_EQ(m.GetShownRows(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(m.GetRowCount(), 3);
    EXPECT_EQ(m.GetCellText(0, 1), "IB");
    EXPECT_EQ(m.GetCellText(3, 1), "") << "outside the list: row 0";
    m.SetMode(false, 4, 4, false);
    EXPECT_TRUE(m.GetShownRows().empty());
    EXPECT_EQ(m.GetRowCount(), 16) << "on screen an empty list shows every row";
    m.SetPrintMode(true);
    EXPECT_EQ(m.GetRowCount(), 0) << "in print none";
    // Printing with the filter: the sections and rows with values only.
    m.SetMode(false, -1, INT_MAX, true);
    EXPECT_EQ(m.GetShownRows(), (std::vector<int>{0, 1, 10, 11, 12}));
    // Nothing in the previous year: judged by that year's sums, not by the
    // sums the matrix showed before.
    m.SetMode(true, -1, INT_MAX, true);
    EXPECT_TRUE(m.GetShownRows().empty());
    // A value in the section's table behind a body text's reference: the
    // reference is passed over, the heading printed.
    m.SetMode(false, -1, INT_MAX, false);
    ASSERT_TRUE(m.SetCellText(3, 4, "5"));
    m.SetMode(false, -1, INT_MAX, true);
    EXPECT_EQ(m.GetShownRows(), (std::vector<int>{0, 1, 3, 5, 6, 9, 10, 11, 12}));
    // Each row's answer.
    EXPECT_FALSE(m.RowHasContent(2, -2, true)) << "a text reference never";
    EXPECT_FALSE(m.RowHasContent(4, -1, true)) << "a value row without amount";
    EXPECT_TRUE(m.RowHasContent(6, 2, true)) << "a sub-heading before a sum that is not zero";
    EXPECT_FALSE(m.RowHasContent(13, -1, true)) << "a separator with nothing after it";
    EXPECT_FALSE(m.RowHasContent(16, 0, true)) << "beyond the last row";
}

TEST_F(MatrixGridTest, ClearingACompanyColumnForTheYearShown) {
    CMatrixData m(&group);
    m.PrepareRateTypes(false);
    ASSERT_TRUE(m.SetCellText(3, 7, "100"));
    ASSERT_TRUE(m.SetCellText(3, 9, "2"));
    m.SetMode(true, -1, INT_MAX, false);
    ASSERT_TRUE(m.SetCellText(3, 7, "90"));
    ASSERT_TRUE(m.SetCellText(3, 9, "1"));
    m.SetMode(false, -1, INT_MAX, false);
    const auto describe = [&] {
        const CArRefPost& p = *m.GetDict(1)->Lookup("IB");
        return p.m_strBelopp.str() + "/" + p.m_strValBelopp.str() + "/" + p.m_strJustering.str() + "/" +
               p.m_strFgBelopp.str() + "/" + p.m_strFgValBelopp.str() + "/" + p.m_strFgJustering.str();
    };
    const std::string before = describe();
    EXPECT_EQ(before, "100/68,73/2/90/90/1");
    // The fixed columns, the last and columns outside: refused, unchanged.
    for (int col : {-1, 0, 1, 2, 3, 13, 14}) {
        EXPECT_FALSE(m.ClearColumn(col)) << col;
        EXPECT_EQ(describe(), before) << col;
    }
    EXPECT_TRUE(m.ClearColumn(9));
    EXPECT_EQ(describe(), "100/68,73//90/90/1");
    EXPECT_TRUE(m.ClearColumn(8));
    EXPECT_EQ(describe(), "///90/90/1");
    m.SetMode(true, -1, INT_MAX, false);
    EXPECT_TRUE(m.ClearColumn(7));
    EXPECT_EQ(describe(), "/////1");
    EXPECT_TRUE(m.ClearColumn(9));
    EXPECT_EQ(describe(), "/////");
}

TEST_F(MatrixGridTest, RateTypeTextsAndForeignCurrency) {
    CMatrixData m(&group);
    CMatrixIDDictionary& g = m.GetGroupDict();
    const int types[] = {-1, 0, 1, 2, 3};
    const char* texts[] = {"GK", "Ing.BK", "GK", "Utg.BK", "standard"};
    for (int i = 0; i < 5; ++i) {
        g.GetOrAdd("R").m_nKursTyp = types[i];
        EXPECT_EQ(m.GetRateType("R", "standard"), texts[i]) << types[i];
    }
    EXPECT_EQ(m.GetRateType("", "standard"), "standard");
    EXPECT_EQ(m.GetRateType("SAKNAS", "standard"), "standard");
    EXPECT_TRUE(m.HasForeignCurrency());
    // Every company in SEK (any case): none; an empty code counts as foreign.
    for (int i = 0; i < group.m_BolagHanterare.GetSize(); ++i) group.m_BolagHanterare.GetAt(i)->m_strValuta = "sek";
    EXPECT_FALSE(m.HasForeignCurrency());
    group.m_BolagHanterare.GetAt(3)->m_strValuta.Empty();
    EXPECT_TRUE(m.HasForeignCurrency());
}

TEST_F(MatrixGridTest, ACopyTakesTheValuesRowsAndListsButNotTheColumnSwitch) {
    CMatrixData source(&group);
    source.PrepareRateTypes(false);
    ASSERT_TRUE(source.SetCellText(3, 4, "1"));
    source.GetDict(1)->m_bImport = 1;
    source.SetMode(true, 3, 8, false);
    source.SetVisibleColumns(false, false, false, true, 0);
    CMatrixData copy(&group);
    copy.CopyFrom(source);
    EXPECT_TRUE(copy.IsPreviousYear());
    EXPECT_EQ(copy.GetShownRows(), source.GetShownRows());
    EXPECT_EQ(copy.GetShownColumns(), source.GetShownColumns());
    EXPECT_FALSE(copy.IsColumnListOn());
    EXPECT_EQ(copy.GetRubriker().size(), source.GetRubriker().size());
    ASSERT_EQ(copy.GetCompanyCount(), 3);
    EXPECT_EQ(copy.GetDict(0)->Lookup("IB")->m_strBelopp, "1");
    EXPECT_EQ(copy.GetDict(1)->m_bImport, 1);
    EXPECT_EQ(copy.GetDict(1)->m_nBolagID, source.GetDict(1)->m_nBolagID);
    // The copy's values are its own.
    copy.GetDict(0)->Lookup("IB")->m_strBelopp = "2";
    EXPECT_EQ(source.GetDict(0)->Lookup("IB")->m_strBelopp, "1");
}

}  // namespace
