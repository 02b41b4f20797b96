// A group whose tables are built from the shipped row definitions: a parent
// and a wholly owned subsidiary with balances on every BAS account group,
// untaxed reserves and appropriations among them, through the company
// recalculation and the group table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MallFiles.h"
#include "RecalcFixture.h"
#include "ShippedGroupFixture.h"

namespace {

using namespace modeltest;

struct ShippedRowsGroupCase {
    const char* rr;
    const char* br;
    int rrTyp;
    int regelverk;
};

class ShippedRowsGroupTest : public ModelTest, public ::testing::WithParamInterface<ShippedRowsGroupCase> {};

TEST_P(ShippedRowsGroupTest, BalanceSheetsBalanceAndTheResultReachesEquity) {
    const ShippedRowsGroupCase& c = GetParam();
    std::vector<CRad> rows = shippedgroup::Definitions(c.rr);
    for (const CRad& rad : shippedgroup::Definitions(c.br)) rows.push_back(rad);
    std::vector<const CRad*> list;
    for (const CRad& rad : rows) list.push_back(&rad);
    shippedgroup::BuildShippedGroup(group, list, c.rrTyp, c.regelverk);
    CKolumnHanterare& table = group.m_KolumnHanterare;
    CBolag& moder = *group.m_BolagHanterare.GetAt(0);
    CBolag& dotter = *group.m_BolagHanterare.GetAt(1);

    auto cell = [&table](const CKolumn& column, const char* code) {
        return recalctest::CellText(column, table.FindRadId(code));
    };
    // The untaxed reserves and appropriations went to deferred tax and
    // equity in both companies.
    for (CBolag* company : {&moder, &dotter}) {
        SCOPED_TRACE(company->m_strNamn.str());
        const CBolagKolumnHanterare& k = company->m_Kolumner;
        EXPECT_NE(cell(k.m_FordOR, "OR1"), "");
        EXPECT_NE(cell(k.m_FordOR, "Avs4"), "");
        EXPECT_NE(cell(k.m_FordOR, "BD1"), "");
        EXPECT_NE(cell(k.m_FordOR, "USkatt"), "");
        EXPECT_EQ(cell(k.m_SaldoTillTabla, "OR1"), "0");
        // The company's balance sheet balances, before and after the split.
        for (const CKolumnNum0* column : std::vector<const CKolumnNum0*>{&k.m_SaldoSEK, &k.m_SaldoTillTabla}) {
            SCOPED_TRACE(column->m_strHeading.str());
            const std::string assets = cell(*column, "ST");
            EXPECT_NE(assets, "");
            EXPECT_EQ(assets, cell(*column, "SEKoS"));
            EXPECT_TRUE(company->IsBalanserad0(*column, false));
        }
        EXPECT_EQ(cell(k.m_SaldoTillTabla, "ÅR"), cell(k.m_SaldoTillTabla, "EKFÅR"));
    }
    // The group table: the two level-0 sums agree, and the year's result in
    // the income statement is the one in equity.
    const std::string assets = cell(table.m_Samtrak, "ST");
    EXPECT_NE(assets, "");
    EXPECT_NE(assets, "0");
    EXPECT_EQ(assets, cell(table.m_Samtrak, "SEKoS"));
    EXPECT_NE(cell(table.m_Samtrak, "ÅR"), "");
    EXPECT_EQ(cell(table.m_Samtrak, "ÅR"), cell(table.m_Samtrak, "EKFÅR"));
}

INSTANTIATE_TEST_SUITE_P(FormsAndRuleSets, ShippedRowsGroupTest,
                         ::testing::Values(ShippedRowsGroupCase{"RrkTab.mal", "BrTab.mal", 1, 2},
                                           ShippedRowsGroupCase{"RrfTab.mal", "BrTab.mal", 0, 2},
                                           ShippedRowsGroupCase{"RrkTabK3.mal", "BrTabK3.mal", 1, 3},
                                           ShippedRowsGroupCase{"RrfTabK3.mal", "BrTabK3.mal", 0, 3}));

}  // namespace
