// The rows the report's tables and texts give the matrix: which tokens make
// a value row, a sum or a part-sum row, when a row printed without amounts
// becomes a sub-heading, the rows of two tables and of nested headings.
#include <gtest/gtest.h>

#include "MatrixTestSupport.h"

namespace {

using namespace matrixtest;

class MatrixRowsTest : public MatrixTest {
protected:
    void SetUp() override {
        MatrixTest::SetUp();
        BuildCompanies();
    }

    // Every row as "id|text".
    static std::vector<std::string> Rows(const CMatrixData& m) {
        std::vector<std::string> rows;
        for (int r = 0; r < m.GetLogicalRowCount(); ++r)
            rows.push_back(m.GetRowId(r).str() + "|" + m.GetRowText(r).str());
        return rows;
    }
};

TEST_F(MatrixRowsTest, TheTokensOfOneTable) {
    struct Case {
        const char* name;
        std::vector<MatrixTableRow> rows;
        std::vector<std::string> expected;  // after the heading row "|Not"
    } cases[] = {
        {"a field twice in one table gives one row",
         {{{"A", "#K.EKB4#"}}, {{"B", "#K.EKB4#"}}},
         {"EKB4| A"}},
        {"the group, previous-year, subsidiaries and parent forms give one row",
         {{{"A", "#KF.EKB4# och #D.EKB4#"}}, {{"B", "#M.EKB4#", "#DF.EKB4#"}}},
         {"EKB4| A"}},
        {"fields in later cells of the row",
         {{{"A", "", "x #K.X# y #K.Y#"}}},
         {"X| A", "Y| A"}},
        {"a sum before any field adds nothing; several in a row add one",
         {{{"S0", "#SUM#"}}, {{"A", "#K.X#"}}, {{"S", "#SUM# #sum#"}}, {{"S2", "#SUM#"}}},
         {"X| A", "#SUM#| S"}},
        {"part sums keep the cell's letter case",
         {{{"A", "#K.X#"}}, {{"DS", "#delsum#"}}, {{"DS2", "#DELSUM#"}}, {{"B", "#K.Y#"}}, {{"S", "#Sum#"}}},
         {"X| A", "#delsum#| DS", "Y| B", "#Sum#| S"}},
        {"a row printed without amounts before a field row is a sub-heading",
         {{{"A", "#K.X#"}}, {{"  Del", ""}, true, true}, {{"B", "#K.Y#"}}},
         {"X| A", "|Del", "Y| B"}},
        {"never the table's first row",
         {{{"Rubrik", ""}, true}, {{"A", "#K.X#"}}},
         {"X| A"}},
        {"a part sum drops the sub-heading waiting for a field",
         {{{"A", "#K.X#"}}, {{"Del", ""}, true}, {{"DS", "#DELSUM#"}}, {{"B", "#K.Y#"}}},
         {"X| A", "#DELSUM#| DS", "Y| B"}},
        {"a marked row with a field of its own is a value row",
         {{{"A", "#K.X#"}}, {{"B", "#K.Y#"}, true}, {{"C", "#K.Z#"}}},
         {"X| A", "Y| B", "Z| C"}},
        {"a sub-heading left at the end of the table is dropped",
         {{{"A", "#K.X#"}}, {{"Del", ""}, true}},
         {"X| A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ctrl().DropDocument();
        BuildOneTableReport(c.rows);
        CMatrixData m(&group);
        std::vector<std::string> expected{"|Not"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(Rows(m), expected);
    }
}

TEST_F(MatrixRowsTest, TokensThatNameNoFieldLeaveNoRowAndNoDocument) {
    BuildOneTableReport({{{"A", "#T.EKB4#"}}, {{"B", "#K1.EKB4#"}}, {{"C", "#AKTÅR#"}}, {{"D", "#K.#"}}, {{"S", "#SUM#"}}});
    CMatrixData m(&group);
    EXPECT_EQ(m.GetLogicalRowCount(), 0);
    EXPECT_TRUE(m.GetRubriker().empty());
    EXPECT_TRUE(m.GetResetRows().empty());
}

TEST_F(MatrixRowsTest, TwoTablesUnderOneHeadingAndNestedSections) {
    auto doc = std::make_unique<CReportDoc>(CString("Data"));
    auto h1 = MatrixRub("Not 1", 1, "S0001");
    MatrixAlt(*h1).AddTabell(MatrixTable({{{"A", "#K.EKB4#"}}}));
    MatrixAlt(*h1).AddTabell(MatrixTable({{{"B", "#K.EKB4#"}}}));
    MatrixAlt(*h1).AddText(MatrixText("#K.T1# #KF.T1# #M.T2#^^#K.T3#"));
    auto h2 = MatrixRub("Under", 2, "S0002");
    MatrixAlt(*h2).AddTabell(MatrixTable({{{"C", "#K.C#"}}}));
    h1->AddSubRub(std::move(h2));
    doc->InsertRub(0, std::move(h1));
    auto last = MatrixRub("Sist", 1, "S0003");
    MatrixAlt(*last).AddTabell(MatrixTable({{{"D", "#K.D#"}}}));
    doc->InsertRub(1, std::move(last));
    doc->MarkAll();
    ASSERT_TRUE(Ctrl().AdoptData(std::move(doc)));
    CMatrixData m(&group);
    // Two tables naming EKB4: two rows; the text's fields once each, in
    // both language variants; a separator after a section whose last
    // heading is of level 2, for the sub-section and for its parent.
    EXPECT_EQ(Rows(m), (std::vector<std::string>{"|Not 1", "EKB4| A", "EKB4| B", "T1|", "T2|", "T3|", "| Under",
                                                 "C|  C", "|", "|", "|Sist", "D| D"}));
    std::vector<int> levels;
    for (int r = 0; r < m.GetLogicalRowCount(); ++r) levels.push_back(m.GetRowLevel(r));
    EXPECT_EQ(levels, (std::vector<int>{0, -1, -1, -2, -2, -2, 1, -1, -1, -1, 0, -1}));
    std::vector<std::string> documents;
    for (const CRubrik& entry : m.GetRubriker())
        documents.push_back(entry.m_strTitle.str() + "@" + std::to_string(entry.m_nFirstRow));
    EXPECT_EQ(documents, (std::vector<std::string>{"<Alla>@-1", "Not 1@0", "Under@6", "Sist@10"}));
    // "Under" appended: the row count then and its row; "Not 1" inserted
    // before it: its row; "Sist" appended.
    EXPECT_EQ(m.GetResetRows(), (std::vector<int>{9, 6, 0, 12, 10}));
}

}  // namespace
