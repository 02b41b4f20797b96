// A group whose tables are built from the shipped row definitions: a parent
// and a wholly owned subsidiary with balances on every BAS account group,
// untaxed reserves and appropriations among them, through the company
// recalculation and the group table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "MallFiles.h"
#include "RecalcFixture.h"

namespace {

using namespace modeltest;

struct ShippedRowsGroupCase {
    const char* rr;
    const char* br;
    int rrTyp;
    int regelverk;
};

// The row each base account lies in, by the definitions' intervals.
std::map<int, std::string> AccountRows(const std::vector<malltest::MallBlock>& blocks) {
    std::map<int, std::string> rows;
    for (const malltest::MallBlock& block : blocks) {
        const std::string interval = block.Value("INTERVALL").str();
        size_t pos = 0;
        while (!interval.empty() && pos <= interval.size()) {
            size_t comma = interval.find(',', pos);
            if (comma == std::string::npos) comma = interval.size();
            const std::string item = interval.substr(pos, comma - pos);
            const size_t dots = item.find("..");
            const int lo = std::atoi(item.substr(0, dots).c_str());
            const int hi = dots == std::string::npos ? lo : std::atoi(item.substr(dots + 2).c_str());
            for (int a = lo; a <= hi; ++a) rows[a] = block.Code().str();
            pos = comma + 1;
        }
    }
    return rows;
}

// A trial balance before the year's closing entry (debit positive): one
// account in every BAS account group 10 to 89, the parent's share capital
// and retained earnings in 2081 and 2091, which takes what balances it.
std::map<int, long> TrialBalance(long scale) {
    std::map<int, long> accounts;
    for (int group = 10; group <= 89; ++group) {
        const int account = group * 100 + 10;
        long amount = scale * (1000 + 37 * group);
        if (group >= 20 && group <= 29) amount = -amount;  // equity, reserves and liabilities
        if (group >= 30 && group <= 39) amount = -amount * 20;  // revenue
        accounts[account] = amount;
    }
    // Untaxed reserves (credit) and this year's appropriations: a
    // periodisation fund set aside (debit) and a group contribution received
    // (credit).
    accounts[2110] = -scale * 50000;
    accounts[2150] = -scale * 30000;
    accounts[8811] = scale * 20000;
    accounts[8820] = -scale * 5000;
    accounts[2081] = -scale * 100000;
    long sum = 0;
    for (const auto& [account, amount] : accounts) sum += amount;
    accounts[2091] = -sum;
    return accounts;
}

class ShippedRowsGroupTest : public ModelTest, public ::testing::WithParamInterface<ShippedRowsGroupCase> {};

TEST_P(ShippedRowsGroupTest, BalanceSheetsBalanceAndTheResultReachesEquity) {
    const ShippedRowsGroupCase& c = GetParam();
    std::vector<malltest::MallBlock> blocks = malltest::ReadBlocks(malltest::ShippedBytes(c.rr));
    const std::vector<malltest::MallBlock> brBlocks = malltest::ReadBlocks(malltest::ShippedBytes(c.br));
    blocks.insert(blocks.end(), brBlocks.begin(), brBlocks.end());

    group.m_bOpen = 1;
    group.m_nRRTyp = c.rrTyp;
    group.m_nRegelverk = c.regelverk;
    group.m_Enhet.Set(CEnhet::kKronor, "SEK");
    AddValuta(group, "Svenska kronor", "SEK", "1", "1", "1", "1");
    CBolag& moder = recalctest::AddFixtureCompany(group, recalctest::kModer, CBolag::kModer, "Moder AB", "SEK", "100");
    CBolag& dotter =
        recalctest::AddFixtureCompany(group, recalctest::kDotter, CBolag::kDotter, "Dotter AB", "SEK", "100");
    for (CKolumnHanterare* table : {&group.m_KolumnHanterare, &group.m_KolumnHanterareFg}) {
        for (const malltest::MallBlock& block : blocks) {
            CRad rad;
            rad.m_strNamn = block.Name();
            rad.m_strRadId = block.Code();
            rad.m_strIntervall = block.Value("INTERVALL");
            rad.m_strStdRadId = block.Value("STANDARDTABLÅRAD");
            rad.m_nNiva = block.Level();
            const CString keyword = block.Keyword();
            rad.m_nTyp = keyword == "RUBRIK" ? kRadTypRubrik : keyword == "SUMMA" ? kRadTypSumma : kRadTypRad;
            if (rad.m_strRadId == "EKFÅR") rad.m_nTyp = kRadTypEkfar;
            table->AddRow(&rad);
        }
        table->SetDefaultKursTyp(true);
    }
    CKolumnHanterare& table = group.m_KolumnHanterare;
    const int t = table.FindRadId("T");
    const int ekos = table.FindRadId("EKoS");
    ASSERT_GT(t, 0);
    ASSERT_GT(ekos, t);

    // Typed closing balances by row, as the table shows them: income and
    // costs, equity and liabilities with the credit side positive.
    const std::map<int, std::string> accountRows = AccountRows(blocks);
    for (const auto& [company, scale] : {std::pair<CBolag*, long>{&moder, 3}, {&dotter, 1}}) {
        std::map<std::string, long> byRow;
        for (const auto& [account, amount] : TrialBalance(scale)) {
            ASSERT_EQ(accountRows.count(account), 1u) << account;
            byRow[accountRows.at(account)] += amount;
        }
        for (const auto& [code, amount] : byRow) {
            const int row = table.FindRadId(code.c_str());
            ASSERT_GE(row, 0) << code;
            const long shown = row >= t && row < ekos ? amount : -amount;
            company->m_Kolumner.m_SaldoBokslut.GetAt(row).SetFileText(std::to_string(shown).c_str());
        }
    }
    table.RecalcEliminations();

    auto cell = [](const CKolumn& column, const char* code) {
        return recalctest::CellText(column, GetSamtrakData()->m_KolumnHanterare.FindRadId(code));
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
