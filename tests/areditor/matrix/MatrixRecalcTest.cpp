// The sums recalculated on a matrix that has been summed before: after each
// kind of change (a value, a company's dictionary or rates, the year or the
// columns shown, the whole matrix copied over) they equal the sums of a
// matrix built afresh from the stored values; a column's kept sums follow
// every row they are set at; a sum beyond the amount range shows invalid
// instead of wrapping round.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "MatrixTestSupport.h"
#include "model/currency/Valuta.h"

namespace {

using namespace matrixtest;

// A text typed into a logical cell.
struct MatrixRecalcEntry {
    int row;
    int col;
    const char* text;
};

void MatrixRecalcType(CMatrixData& m, std::initializer_list<MatrixRecalcEntry> entries) {
    for (const MatrixRecalcEntry& e : entries)
        ASSERT_TRUE(m.SetCellText(e.row, e.col, e.text)) << e.row << " " << e.col;
}

class MatrixRecalcTest : public MatrixTest {
protected:
    void SetUp() override {
        MatrixTest::SetUp();
        BuildCompanies();
    }

    // Logical rows and columns of the fixture report.
    enum { kAnst = 2, kIb = 3, kInk = 4, kSald = 7, kExtra = 8, kMask = 11 };
    enum { kModer = 4, kDk = 7, kTom = 10, kLast = 13 };

    CBolag& Company(int index) { return *group.m_BolagHanterare.GetAt(index); }

    // Values in every column kind of every company, both years, stored.
    void StoreStartValues() {
        CMatrixData m(&group);
        m.PrepareRateTypes(false);
        MatrixRecalcType(m, {{kAnst, kModer, "12"}, {kIb, kModer, "1000"}, {kIb, kModer + 2, "-100"},
                             {kInk, kModer, "500"}, {kSald, kModer, "200"}, {kExtra, kModer, "50"},
                             {kMask, kModer, "300"}, {kIb, kDk + 1, "10000"}, {kInk, kDk, "700"},
                             {kSald, kDk + 2, "13"}, {kMask, kDk, "650"}, {kIb, kTom, "555"},
                             {kInk, kTom + 1, "10"}, {kMask, kTom + 2, "5"}});
        m.SetMode(true, -1, INT_MAX, false);
        MatrixRecalcType(m, {{kIb, kModer, "900"}, {kInk, kDk, "400"}, {kSald, kTom + 2, "7"}});
        m.StoreCompanyValues();
    }

    // Every shown cell, the sum of every logical column at every sum row,
    // and both years of the group and subsidiary columns as stored.
    static std::vector<std::string> Snapshot(CMatrixData& m) {
        std::vector<std::string> lines = Grid(m);
        for (int r = 0; r < m.GetLogicalRowCount(); ++r) {
            if (!CMatrixData::IsSumId(m.GetRowId(r))) continue;
            std::string line = "sum " + std::to_string(r) + ":";
            for (int c = 0; c < m.GetLogicalColCount(); ++c) {
                const CNum0E* sum = m.GetSum(c, r);
                line += " " + (sum ? sum->Format(CNum::kStylePlain, CNum::kCharProcess, CNum::kCharNone).str() : "-");
            }
            lines.push_back(line);
        }
        for (const CMatrixIDDictionary* dict : {&m.GetGroupDict(), &m.GetSubsidiaryDict()})
            for (const auto& [id, post] : dict->GetMap())
                lines.push_back(id.str() + "=" + post->m_strBelopp.str() + "/" + post->m_strFgBelopp.str());
        return lines;
    }
};

TEST_F(MatrixRecalcTest, SumsAfterEachChangeEqualThoseOfAFreshMatrix) {
    BuildReport();
    StoreStartValues();
    const int filter[] = {0, 1, 3, kDk, kDk + 2, kLast, -1};
    struct Case {
        const char* change;
        // The year and columns shown, given to both matrices.
        std::function<void(CMatrixData&)> shape;
        // The change, made on the matrix summed before.
        std::function<void(CMatrixData&)> edit;
    } cases[] = {
        {"an amount typed", {}, [](CMatrixData& m) { ASSERT_TRUE(m.SetCellText(kIb, kModer, "2500")); }},
        {"an amount emptied", {}, [](CMatrixData& m) { ASSERT_TRUE(m.SetCellText(kInk, kModer, "")); }},
        {"a subsidiary's adjustment typed", {}, [](CMatrixData& m) { ASSERT_TRUE(m.SetCellText(kInk, kDk + 2, "-75")); }},
        {"a foreign amount typed", {}, [](CMatrixData& m) { ASSERT_TRUE(m.SetCellText(kSald, kDk + 1, "1200")); }},
        {"a column cleared", {}, [](CMatrixData& m) { ASSERT_TRUE(m.ClearColumn(kTom)); }},
        {"a row set to no translation", {},
         [](CMatrixData& m) { ASSERT_TRUE(m.SetCellText(kMask, CMatrixData::kColValutaTyp, "")); }},
        {"an entry added to a company's dictionary as the import adds it", {},
         [](CMatrixData& m) { m.GetDict(2)->GetOrAdd("EXTRA").m_strBelopp = "44"; }},
        {"an entry removed from a company's dictionary", {},
         [](CMatrixData& m) { ASSERT_TRUE(m.GetDict(1)->RemoveKey("INK")); }},
        {"a company's rates changed and the rows translated again", {},
         [this](CMatrixData& m) {
             for (int field : {CValuta::kIngBK, CValuta::kUtgBK, CValuta::kGK})
                 Company(1).m_Valuta.SetFileField(field, "150");
             m.Translate(-1, false);
         }},
        {"the previous year shown", [](CMatrixData& m) { m.SetMode(true, -1, INT_MAX, false); },
         [](CMatrixData& m) { ASSERT_TRUE(m.SetCellText(kIb, kTom + 2, "8")); }},
        {"some columns shown", [&](CMatrixData& m) { m.SetColumnFilter(filter); },
         // The grid's column 3 is the DKK company's amount.
         [](CMatrixData& m) { ASSERT_TRUE(m.SetCellText(kSald, 3, "999")); }},
        {"another matrix copied over it", {},
         [](CMatrixData& m) {
             CMatrixData other(m.GetGroup());
             ASSERT_TRUE(other.SetCellText(kExtra, kModer, "31"));
             ASSERT_TRUE(other.SetCellText(kMask, kTom, "-9"));
             m.CopyFrom(other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        std::vector<std::string> recalculated;
        {
            CMatrixData m(&group);
            if (c.shape) c.shape(m);
            m.RecalcSums();
            c.edit(m);
            m.RecalcSums();
            recalculated = Snapshot(m);
            m.StoreCompanyValues();
        }
        CMatrixData fresh(&group);
        if (c.shape) c.shape(fresh);
        fresh.RecalcSums();
        EXPECT_EQ(recalculated, Snapshot(fresh));
    }
}

TEST_F(MatrixRecalcTest, AColumnKeepsTheSumOfEveryRowItIsSetAt) {
    CSumCol sums;
    sums.Reset(10);
    struct Case {
        int row;
        int value;
    } const sets[] = {{5, 50}, {2, 20}, {8, 80}, {5, 55}, {0, 1}, {9, 90}, {10, 100}, {-1, 7}};
    for (const Case& s : sets) sums.SetAt(s.row, CNum0(s.value));
    // Rows outside the column are ignored; a row set twice keeps the last.
    const std::vector<std::pair<int, int>> expected{{0, 1}, {2, 20}, {5, 55}, {8, 80}, {9, 90}};
    std::vector<std::pair<int, int>> found;
    for (int r = -1; r <= 10; ++r)
        if (const CNum0E* sum = sums.GetAt(r)) found.emplace_back(r, sum->ToInt());
    EXPECT_EQ(found, expected);
    // An empty amount is no sum.
    CNum0 empty;
    empty.SetEmpty();
    sums.SetAt(2, empty);
    EXPECT_EQ(sums.GetAt(2), nullptr);
    // The next recalculation starts from no sums at all.
    sums.Reset(10);
    for (int r = 0; r < 10; ++r) EXPECT_EQ(sums.GetAt(r), nullptr) << r;
}

TEST_F(MatrixRecalcTest, ASumBeyondTheAmountRangeShowsInvalid) {
    // Ten rows of the largest amount that can be typed, a part sum, one row
    // more and the sum.
    std::vector<std::string> ids;
    for (int i = 0; i < 10; ++i) ids.push_back("#K.A" + std::to_string(i) + "#");
    std::vector<MatrixTableRow> rows;
    for (const std::string& id : ids) rows.push_back({{"A", id.c_str()}});
    rows.push_back({{"Del", "#DELSUM#"}});
    rows.push_back({{"C", "#K.C#"}});
    rows.push_back({{"Summa", "#SUM#"}});
    BuildOneTableReport(rows);
    CMatrixData m(&group);
    ASSERT_EQ(m.GetLogicalRowCount(), 14);
    m.PrepareRateTypes(false);
    for (int r = 1; r <= 10; ++r) MatrixRecalcType(m, {{r, kModer, "999 999 999 999"}});
    MatrixRecalcType(m, {{12, kModer, "1"}, {12, kDk, "1"}});
    m.RecalcSums();
    const auto line = [&](int row) {
        std::string text;
        for (int c : {int(CMatrixData::kColSamtrak), int(kModer), int(kDk), m.GetLastCol()})
            text += m.GetLogicalCellText(row, c).str() + "|";
        return text;
    };
    EXPECT_EQ(line(1), "999 999 999 999|999 999 999 999|||");
    // The parent's column and the group column leave the range of an amount
    // (about nine million million) at the tenth row; the total stays
    // invalid after the part sum starts again.
    EXPECT_EQ(line(11), "#|#|0|0|");
    EXPECT_EQ(line(12), "2|1|1|1|");
    EXPECT_EQ(line(13), "#|#|1|1|");
}

}  // namespace
