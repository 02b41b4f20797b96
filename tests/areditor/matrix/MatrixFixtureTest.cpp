// The hand-worked fixture: the rows the report gives, the document list and
// the reset rows; then every cell of both years after typed entries in each
// column kind and each rate type, against the tables of
// data/MatrixFixture.txt; and what StoreCompanyValues puts back.
#include <gtest/gtest.h>

#include "MatrixTestSupport.h"

namespace {

using namespace matrixtest;

class MatrixFixtureTest : public MatrixTest {
protected:
    void SetUp() override {
        MatrixTest::SetUp();
        BuildCompanies();
        BuildReport();
        // The opening-balance rate is stored for IB before the matrix opens.
        Stored(group.GetMatrixIDDictionary(false)).GetOrAdd("IB").m_nKursTyp = CArRefPost::kKursIngBK;
    }

    // Logical rows of the fixture.
    enum { kAnst = 2, kIb = 3, kInk = 4, kSald = 7, kExtra = 8, kMask = 11 };
    // Logical columns: the parent's, the DKK company's and the one without
    // a currency code, each amount, currency, adjustment.
    enum { kModer = 4, kDk = 7, kTom = 10 };

    // The entries of the test, typed into the grid as the user would.
    static void TypeEntries(CMatrixData& m) {
        m.PrepareRateTypes(false);
        ASSERT_TRUE(m.SetCellText(kSald, CMatrixData::kColValutaTyp, "Utg.BK"));
        // Current year: the parent's amounts.
        for (auto [row, text] : {std::pair{kAnst, "12"}, {kIb, "1000"}, {kInk, "500"}, {kSald, "200"},
                                 {kExtra, "50"}, {kMask, "300"}})
            ASSERT_TRUE(m.SetCellText(row, kModer, text));
        ASSERT_TRUE(m.SetCellText(kIb, kModer + 2, "-100"));
        // The DKK company: foreign amounts and amounts.
        ASSERT_TRUE(m.SetCellText(kIb, kDk + 1, "10000"));
        ASSERT_TRUE(m.SetCellText(kInk, kDk + 1, "333,33"));
        ASSERT_TRUE(m.SetCellText(kSald, kDk, "1000"));
        ASSERT_TRUE(m.SetCellText(kExtra, kDk + 1, "100"));
        ASSERT_TRUE(m.SetCellText(kMask, kDk, "700"));
        ASSERT_TRUE(m.SetCellText(kInk, kDk + 2, "13"));
        // The company without a code (euro rates).
        ASSERT_TRUE(m.SetCellText(kIb, kTom + 1, "20,5"));
        ASSERT_TRUE(m.SetCellText(kInk, kTom + 1, "10"));
        ASSERT_TRUE(m.SetCellText(kSald, kTom, "555"));
        ASSERT_TRUE(m.SetCellText(kExtra, kTom, "1"));
        ASSERT_TRUE(m.SetCellText(kMask, kTom, "-40"));
        ASSERT_TRUE(m.SetCellText(kSald, kTom + 2, "5"));
        // Previous year.
        m.SetMode(true, -1, INT_MAX, false);
        ASSERT_TRUE(m.SetCellText(kIb, kModer, "900"));
        ASSERT_TRUE(m.SetCellText(kInk, kDk, "400"));
        ASSERT_TRUE(m.SetCellText(kMask, kDk, "650"));
        EXPECT_FALSE(m.SetCellText(kIb, kDk + 1, "77")) << "no currency column in the previous year";
        ASSERT_TRUE(m.SetCellText(kIb, kTom + 2, "7"));
        m.SetMode(false, -1, INT_MAX, false);
        // Rate types changed afterwards translate the row again from the
        // foreign amounts: INK to the opening rate, MASK to no translation.
        ASSERT_TRUE(m.SetCellText(kInk, CMatrixData::kColValutaTyp, "ing.bk"));
        ASSERT_TRUE(m.SetCellText(kMask, CMatrixData::kColValutaTyp, ""));
    }
};

TEST_F(MatrixFixtureTest, TheRowsDocumentListAndResetRowsOfTheReport) {
    CMatrixData m(&group);
    std::vector<std::string> rows;
    for (int r = 0; r < m.GetLogicalRowCount(); ++r)
        rows.push_back(m.GetRowId(r).str() + "|" + m.GetRowText(r).str() + "|" + std::to_string(m.GetRowLevel(r)) +
                       "|" + std::to_string(m.GetRowNoSum(r)));
    EXPECT_EQ(rows, DataSection("MatrixFixture.txt", "rader"));

    std::vector<std::string> documents;
    for (const CRubrik& entry : m.GetRubriker())
        documents.push_back(entry.m_strTitle.str() + "|" + std::to_string(entry.m_nFirstRow) + "|" +
                            std::to_string(entry.m_nLevel));
    EXPECT_EQ(documents, DataSection("MatrixFixture.txt", "dokument"));
    EXPECT_EQ(m.GetRubriker()[0].m_pRub, nullptr);
    EXPECT_EQ(m.GetRubriker()[3].m_pRub, Ctrl().GetDataDoc()->GetRub(0)->GetSubRub(0)->GetSubRub(0));

    std::string resets;
    for (int row : m.GetResetRows()) resets += (resets.empty() ? "" : " ") + std::to_string(row);
    EXPECT_EQ(std::vector<std::string>{resets}, DataSection("MatrixFixture.txt", "nollstallning"));

    // The parent and its two direct subsidiaries, in list order.
    ASSERT_EQ(m.GetCompanyCount(), 3);
    EXPECT_EQ(m.GetLogicalColCount(), 14);
    EXPECT_EQ(m.GetDict(0)->GetCompanyName(), "Moder AB");
    EXPECT_EQ(m.GetDict(1)->GetCompanyName(), "Dotter DK");
    EXPECT_EQ(m.GetDict(2)->GetCompanyName(), "Dotter Tom");
    EXPECT_EQ(m.FindParentDict(), m.GetDict(0));
    EXPECT_TRUE(m.HasRowId("mask"));
    EXPECT_FALSE(m.HasRowId("MAS"));
}

TEST_F(MatrixFixtureTest, EveryCellOfBothYearsAfterTheEntries) {
    CMatrixData m(&group);
    TypeEntries(m);
    m.SetMode(false, -1, INT_MAX, false);
    EXPECT_EQ(Grid(m), DataSection("MatrixFixture.txt", "aktuellt"));
    m.SetMode(true, -1, INT_MAX, false);
    EXPECT_EQ(Grid(m), DataSection("MatrixFixture.txt", "foregaende"));
}

TEST_F(MatrixFixtureTest, TheStoredTextsOfTheTranslations) {
    CMatrixData m(&group);
    TypeEntries(m);
    // The amounts and foreign amounts as stored (the grid trims them).
    struct Case {
        int company;
        const char* id;
        const char* amount;
        const char* foreign;
        const char* previous;
        const char* previousForeign;
    } cases[] = {
        {0, "IB", "1000", "1 000,00", "900", "900"},
        {0, "INK", "500", "500,00", "", ""},
        {1, "IB", "14 550", "10000", "", ""},
        // 333,33 x 1,4550 = 484,995: half a krona up after INK became Ing.BK.
        {1, "INK", "485", "333,33", "400", "400"},
        {1, "SALD", "1000", "683,06", "", ""},
        {1, "MASK", "700", "", "650", ""},
        // 10 x 10,85 = 108,5: away from zero.
        {2, "INK", "109", "10", "", ""},
        {2, "EXTRA", "1", "0,09", "", ""},
        {2, "MASK", "-40", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.company) + " " + c.id);
        const CArRefPost* post = m.GetDict(c.company)->Lookup(c.id);
        ASSERT_NE(post, nullptr);
        EXPECT_EQ(post->m_strBelopp, c.amount);
        EXPECT_EQ(post->m_strValBelopp, c.foreign);
        EXPECT_EQ(post->m_strFgBelopp, c.previous);
        EXPECT_EQ(post->m_strFgValBelopp, c.previousForeign);
    }
    // The rate types: stored, typed, defaulted to GK, "Tomt".
    EXPECT_EQ(m.GetGroupDict().Lookup("IB")->m_nKursTyp, CArRefPost::kKursIngBK);
    EXPECT_EQ(m.GetGroupDict().Lookup("INK")->m_nKursTyp, CArRefPost::kKursIngBK);
    EXPECT_EQ(m.GetGroupDict().Lookup("SALD")->m_nKursTyp, CArRefPost::kKursUtgBK);
    EXPECT_EQ(m.GetGroupDict().Lookup("EXTRA")->m_nKursTyp, CArRefPost::kKursGK);
    EXPECT_EQ(m.GetGroupDict().Lookup("MASK")->m_nKursTyp, CArRefPost::kKursTomt);
    // The parent alone holds ANST: its subsidiaries' entry is there, empty.
    ASSERT_NE(m.GetSubsidiaryDict().Lookup("ANST"), nullptr);
    EXPECT_EQ(m.GetSubsidiaryDict().Lookup("ANST")->m_strBelopp, "");
    EXPECT_EQ(m.GetGroupDict().Lookup("ANST")->m_strBelopp, "12");
}

TEST_F(MatrixFixtureTest, EditedFieldsAreListedByYearAndCompany) {
    CMatrixData m(&group);
    m.PrepareRateTypes(false);
    ASSERT_TRUE(m.SetCellText(kIb, kModer, "1"));
    ASSERT_TRUE(m.SetCellText(kIb, kDk + 2, "2"));
    m.SetMode(true, -1, INT_MAX, false);
    ASSERT_TRUE(m.SetCellText(kIb, kTom, "3"));
    ASSERT_TRUE(m.SetCellText(kIb, kModer, "4"));
    // The rate type and cells of rows without a value change no field.
    m.SetMode(false, -1, INT_MAX, false);
    ASSERT_TRUE(m.SetCellText(kIb, CMatrixData::kColValutaTyp, "GK"));
    EXPECT_FALSE(m.SetCellText(0, kModer, "5"));
    EXPECT_FALSE(m.SetCellText(9, kModer, "5"));
    EXPECT_FALSE(m.SetCellText(kIb, CMatrixData::kColSamtrak, "5"));
    EXPECT_EQ(m.GetChangedFields(),
              (std::vector<CString>{"K.IB", "M.IB", "K.IB", "D.IB", "KF.IB", "DF.IB", "KF.IB", "MF.IB"}));
}

TEST_F(MatrixFixtureTest, StoringPutsTheValuesBackAndMarksTheGroupModified) {
    CMatrixData m(&group);
    TypeEntries(m);
    m.RecalcSums();
    group.SetModified(0);
    // A company removed while the matrix is open is not stored back.
    CBolag* tom = m.GetDict(2)->FindCompany();
    ASSERT_NE(tom, nullptr);
    std::unique_ptr<CBolag> removed = group.m_BolagHanterare.Remove(tom);
    m.StoreCompanyValues();
    EXPECT_TRUE(group.IsModified());
    EXPECT_EQ(Stored(removed->GetMatrixIDDictionary()).GetCount(), 0);
    CBolag* moder = group.m_BolagHanterare.GetModerBolag();
    EXPECT_EQ(Stored(moder->GetMatrixIDDictionary()).Lookup("IB")->m_strJustering, "-100");
    EXPECT_EQ(Stored(group.GetMatrixIDDictionary(false)).Lookup("IB")->m_strBelopp, "15 672");
    EXPECT_EQ(Stored(group.GetMatrixIDDictionary(true)).Lookup("IB")->m_strFgBelopp, "7");
    // Its title columns go blank; the matrix keeps its working copy.
    EXPECT_EQ(m.GetLogicalColumnTitle(kTom), "");
    EXPECT_EQ(m.GetLogicalColumnTitle(kTom + 1), "");
    EXPECT_EQ(m.GetLogicalColumnTitle(kTom + 2), "Justering");
    EXPECT_NE(m.GetDict(2)->Lookup("SALD"), nullptr);

    // Storing with nothing edited still marks the group modified.
    group.SetModified(0);
    CMatrixData untouched(&group);
    untouched.StoreCompanyValues();
    EXPECT_TRUE(group.IsModified());
}

}  // namespace
