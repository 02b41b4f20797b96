/*
 * Checks the column cell types by setting a cell through one text form and reading it back through
 * another, or through its type id and public fields. Rate cells hold an index, row-information
 * cells ignore text and keep only fields, and amount cells hold a number that can also be empty or
 * invalid. Display text of amounts follows the separators in force, while file text keeps a plain
 * decimal point.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "foundation/values/Num.h"
#include "model/columns/KolumnCell.h"

namespace {

class Separators : public ::testing::Test {
    // Being a member, it is in force for the whole test body, as gtest builds a new fixture for
    // each test.
    modeltest::SwedishSeparators separators;
};

TEST(CKursCell, ParsesRateTextsWithoutRegardToCase) {
    struct Case {
        const char* text;
        int expected;
    };
    // A text must match in full: "Ing" alone and "UTGBK" without its space both give -1. Case
    // folding must reach Å as well as ASCII letters.
    const Case cases[] = {
        {"Ing BK", 0}, {"ing bk", 0}, {"Ingpående balanskurs", 0}, {"INGPÅENDE BALANSKURS", 0},
        {"Utg BK", 1}, {"Utgående balanskurs", 1}, {"GK", 2}, {"genomsnittskurs", 2},
        {"EK", 3}, {"Egen kurs", 3}, {"", -1}, {"Ing", -1}, {"UTGBK", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(CKursCell::ParseKursTyp(c.text), c.expected) << c.text;
    EXPECT_EQ(CKursCell::ParseKursTyp(nullptr), -1);
}

TEST(CKursCell, TextOfEachRateTypeAndUnsetForOthers) {
    CKursCell cell;
    EXPECT_EQ(cell.m_nKursTyp, -1);
    EXPECT_EQ(cell.GetText(), "");
    const char* texts[] = {"Ing BK", "Utg BK", "GK", "EK"};
    for (int type = 0; type < 4; ++type) {
        cell.SetText(texts[type]);
        EXPECT_EQ(cell.m_nKursTyp, type);
        EXPECT_EQ(cell.GetText(), texts[type]);
        EXPECT_EQ(cell.GetFileText(), texts[type]);
    }
    cell.m_nKursTyp = 4;
    EXPECT_EQ(cell.GetText(), "");
    EXPECT_EQ(cell.GetTypeId(), PTYPE_STRING);
}

TEST(CInfoCell, KeywordOfEachKindAndNoDisplayText) {
    // Kind 4 shares the keyword of kind 0; 5 is the first index past the known kinds.
    const char* expected[] = {"RAD", "RUBRIK", "SUMMA", "TOMRAD", "RAD", ""};
    for (int kind = 0; kind < 6; ++kind) EXPECT_EQ(CInfoCell::GetRadTypText(kind), expected[kind]) << kind;
    EXPECT_EQ(CInfoCell::GetRadTypText(-1), "");

    CInfoCell cell;
    EXPECT_EQ(cell.m_nTyp, 0);
    EXPECT_EQ(cell.m_nNiva, -1);
    cell.m_strIntervall = "1910..1979";
    cell.SetText("ignored");
    EXPECT_EQ(cell.GetText(), "");
    EXPECT_EQ(cell.m_strIntervall, "1910..1979");
}

TEST_F(Separators, AmountCellsShowGroupedAndStorePlain) {
    CNum2Cell cell;
    EXPECT_TRUE(cell.IsEmptyState());
    EXPECT_EQ(cell.GetTypeId(), PTYPE_NUM2);
    cell.SetText("1 234,5");
    EXPECT_EQ(cell.GetText(), "1 234,50");
    EXPECT_EQ(cell.GetFileText(), "1234.50");
    cell.SetText("");
    EXPECT_TRUE(cell.IsEmptyState());
    EXPECT_EQ(cell.GetFileText(), "");

    // File text is rounded to the cell's two decimals, halves away from zero: -17.255 becomes
    // -17.26.
    cell.SetFileText("-17.255");
    EXPECT_EQ(cell.GetFileText(), "-17.26");
    cell.SetText("abc");
    EXPECT_TRUE(cell.IsInvalid());
    EXPECT_EQ(cell.GetText(), "#");

    CNum0Cell whole;
    EXPECT_EQ(whole.GetTypeId(), PTYPE_NUM0);
    whole.SetFileText("1499.5");
    EXPECT_EQ(whole.GetFileText(), "1500");
}

TEST_F(Separators, ClonesKeepValueAndState) {
    CNum0Cell amount;
    amount.SetText("-42");
    auto copy = amount.Clone();
    EXPECT_EQ(copy->GetFileText(), "-42");
    EXPECT_EQ(copy->GetTypeId(), PTYPE_NUM0);

    CNum2Cell invalid;
    invalid.SetInvalid();
    EXPECT_EQ(invalid.Clone()->GetText(), "#");

    CInfoCell info;
    info.m_nTyp = 2;
    info.m_strIntervall = "3000..3999";
    info.m_nNiva = 4;
    info.m_bEliminera = info.m_bVisaNollSaldo = info.m_bUnderRad = info.m_bSidbrytning = true;
    info.m_strStdRadId = "RR1";
    auto infoCopy = info.Clone();
    // The clone comes back as a base cell; the reference cast throws if its dynamic type was lost,
    // which fails the test.
    const auto& c = dynamic_cast<const CInfoCell&>(*infoCopy);
    EXPECT_EQ(c.m_nTyp, 2);
    EXPECT_EQ(c.m_strIntervall, "3000..3999");
    EXPECT_EQ(c.m_nNiva, 4);
    EXPECT_TRUE(c.m_bEliminera && c.m_bVisaNollSaldo && c.m_bUnderRad && c.m_bSidbrytning);
    EXPECT_EQ(c.m_strStdRadId, "RR1");
}

}  // namespace
