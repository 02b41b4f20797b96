// The row questions of the group table and the sides of the table: which
// row has a code or a title, its parent, the bookable rows, the balance
// sheet from "T" and the equity range up to "EKoS".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupTestSupport.h"
#include "model/columns/RadFunktioner.h"

namespace {

using namespace modeltest;

class RowQuestionsTest : public GroupTest {
protected:
    void SetUp() override {
        GroupTest::SetUp();
        AddTableRows(group.m_KolumnHanterare);
    }
    CKolumnHanterare& table = group.m_KolumnHanterare;
};

TEST_F(RowQuestionsTest, CodesAndTitles) {
    EXPECT_EQ(table.FindRadId("ekfår"), RowOf("EKFÅR"));
    EXPECT_EQ(table.FindRadByText("KASSA"), RowOf("KA1"));
    EXPECT_EQ(table.FindRadIdByText("balanserat RESULTAT"), "EKB4");
    EXPECT_EQ(table.FindRadIdByText("Finns inte"), "");
    EXPECT_EQ(table.FindRadByText("Finns inte"), -1);

    CString text = "kvar";
    EXPECT_TRUE(table.GetRadText("atm5", text));
    EXPECT_EQ(text, "Maskiner");
    text = "kvar";
    EXPECT_FALSE(table.GetRadText("", text));
    EXPECT_FALSE(table.GetRadText("XYZ", text));
    EXPECT_EQ(text, "kvar");

    const CInfoCell* info = table.GetRadInfo("KA1");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->m_bUnderRad);
    EXPECT_EQ(table.GetRadInfo("XYZ"), nullptr);
}

TEST_F(RowQuestionsTest, ParentRows) {
    struct Case {
        const char* code;
        const char* parent;
    };
    const Case cases[] = {{"EKB4", "EK"}, {"EK", "T"}, {"NO", "RR"}, {"KA1", "KA"}, {"T", ""}, {"RR", ""}, {"XYZ", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(table.GetParentRadId(c.code), c.parent);
    }
}

TEST_F(RowQuestionsTest, BookableRowsAndTheRowCombo) {
    EXPECT_EQ(table.GetBookableRadTexts(),
              "Nettoomsättning\nKostnad sålda varor\nMinoritetens andel\nMaskiner\nKassa och bank\n"
              "Balanserat resultat\nMinoritetsintresse\nLeverantörsskulder");
    struct Combo {
        void AddString(const CString& text) { items.push_back(text.str()); }
        std::vector<std::string> items{"först"};
    } combo;
    table.FillRadCombo(combo);
    ASSERT_EQ(combo.items.size(), TestTableRows().size());  // the first item stays, the sub-row is left out
    EXPECT_EQ(combo.items[0], "först");
    EXPECT_EQ(combo.items[1], "Resultaträkning");
    EXPECT_EQ(std::count(combo.items.begin(), combo.items.end(), "Kassa"), 0);

    // The previous year's table answers with the current year's definitions.
    AddTableRows(group.m_KolumnHanterareFg);
    group.m_KolumnHanterareFg.m_Info.GetAt(RowOf("ATM5")).m_bUnderRad = true;
    EXPECT_EQ(group.m_KolumnHanterareFg.GetBookableRadTexts(), table.GetBookableRadTexts());
}

TEST_F(RowQuestionsTest, SidesOfTheTable) {
    const int t = RowOf("T");
    EXPECT_EQ(FindRadIndex("t", false), t);
    EXPECT_EQ(FindRadIndex("T", true), -1);  // the previous year's table is empty
    EXPECT_FALSE(IsBalansRad(t - 1, false));
    EXPECT_TRUE(IsBalansRad(t, false));
    EXPECT_FALSE(IsBalansRad(-1, false));
    EXPECT_TRUE(IsBalansRad(5, true));  // a table without "T" is all balance sheet
    EXPECT_TRUE(IsBalansRadId("LS5", false));
    EXPECT_FALSE(IsBalansRadId("XYZ", false));
    EXPECT_TRUE(IsResultatRadId("KSV"));
    EXPECT_FALSE(IsResultatRadId("EKB4"));
    EXPECT_FALSE(IsResultatRadId(""));
    EXPECT_TRUE(IsNextRadUnderrad(RowOf("KA")));
    EXPECT_FALSE(IsNextRadUnderrad(RowOf("KA1")));
    EXPECT_FALSE(IsNextRadUnderrad(RowOf("LS5")));
    EXPECT_EQ(GetFgArKolumnHanterare(), &group.m_KolumnHanterareFg);

    const CEKRadIntervall range;
    EXPECT_EQ(range.m_nT, t);
    EXPECT_EQ(range.m_nEKoS, RowOf("EKoS"));
    EXPECT_TRUE(range.IsOutside(RowOf("NO")));
    EXPECT_FALSE(range.IsOutside(t));
    EXPECT_FALSE(range.IsOutside(RowOf("EKoS")));
    EXPECT_TRUE(range.IsOutside(RowOf("MIN")));
    EXPECT_FALSE(range.IsOutside(-1));
    EXPECT_TRUE(range.IsRadIdOutside("LS5", false));
    EXPECT_FALSE(range.IsRadIdOutside("XYZ", false));

    // Without "T" no code lies in the income statement.
    group.m_KolumnHanterare.m_RadId.GetAt(t).SetText("X");
    EXPECT_FALSE(IsResultatRadId("KSV"));
    EXPECT_TRUE(IsBalansRad(0, false));
}

}  // namespace
