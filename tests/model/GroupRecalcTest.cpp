// The whole recalculation of the fixture group, every cell of every company
// and group column against tables worked out by hand, in kronor and in
// thousands.
//
// How the tables were worked out, kronor (tkr in brackets where it
// differs):
// - Parent: "Saldo i" is "Saldo bokslut" rounded (divided by 1 000 and
//   rounded). The sub-row OKa passes its -20 000 (-20) up to OK. The income
//   rows round to 330 000 while the result 330 000.60 rounds to 330 001, so
//   the RR rounding row ÖEK gets +1 (tkr: 330 against 330, nothing). The
//   appropriation BD1 -50 000 (-50) is moved: "Förd OR" +50 000 (+50), tax
//   22 % -11 000 (-11) on USkatt, net -39 000 (-39), so ÅR +39 000 (+39),
//   EKFR3 -39 000 (-39), EKFÅR +39 000 (+39). The untaxed reserves 300 000
//   (300): OR rows -200 000 and -100 000, tax 66 000 (66) on Avs4, 234 000
//   (234) on EKBR1. The typed balance sheet balances at 800 000.80; the
//   asset rows round to 800 000 against 800 001, so OTKF7 gets +1 (tkr:
//   800 against 800, nothing).
// - Subsidiary 60 %: result 1 000 (1), minority 40 % = 400 (0.4 → 0) on
//   MinAnd; in equity EKBR1 2 000 → -800 (2 → -1), EKFÅR 1 000 → -400 (1 →
//   0, nothing booked), MIN gets the sum 1 200 (1).
// - Foreign subsidiary: income rows at the average rate 10.00, balance rows
//   at the closing rate 10.50, EKFÅR at the average rate; the translation
//   difference (10.50 - 10.00) × 100 = 50 (0.05 → 0) on EKFR5. In tkr the
//   equity side rounds to 10 against 10 500 → 11: KS10 gets +1.
// - Associated company, hidden from the group table: computed (tkr: 500 →
//   1, -100 → 0, result 400 → 0, so ÖEK -1), never added up.
// - Vouchers: type 0 debit EKBR1 1 200 (kept sign), credit ATM5 1 200; type
//   204 credit NO 500 (before "T": +500), debit LS 500 (after "EKoS":
//   -500).
// Sum lines are 0 where nothing lies under them, never empty; rows without
// any amount stay empty.
#include "RecalcFixture.h"
#include "model/company/BolagHanterare.h"
#include "model/currency/ValutaData.h"

namespace recalctest {
namespace {

struct CompanyCase {
    int id;
    HandTable kronor;
    HandTable tusen;
};

const std::vector<CompanyCase>& CompanyTables() {
    static const std::vector<CompanyCase> tables = {
        {kModer,
         {
             {"NO", "1000000.40|1000000|||1000000|||1000000"},
             {"OK", "-599999.80|-600000|||-600000|||-620000"},
             {"OKa", "-20000.00|-20000|||-20000|||"},
             {"RÖ", "380000.60|380000|0.00|0.00|380000||0|380000"},
             {"BD1", "-50000.00|-50000||50000.00|0|||0"},
             {"ÖEK", "|1|||1|||1"},
             {"USkatt", "|||-11000.00|-11000|||-11000"},
             {"ÅR", "330000.60|330001|0.00|39000.00|369001||0|369001"},
             {"ATM5", "500000.40|500000|||500000|||500000"},
             {"OTKF7", "|1|||1|||1"},
             {"KA", "300000.40|300000|||300000|||300000"},
             {"ST", "800000.80|800001|0.00|0.00|800001||0|800001"},
             {"EKBR1", "100000.00|100000||234000.00|334000|||334000"},
             {"EKFR3", "20000.00|20000||-39000.00|-19000|||-19000"},
             {"EKFÅR", "330000.60|330001|0.00|39000.00|369001||0|369001"},
             {"EKoS", "450000.60|450001|0.00|234000.00|684001||0|684001"},
             {"OR1", "200000.00|200000||-200000.00|0|||0"},
             {"OR2", "100000.00|100000||-100000.00|0|||0"},
             {"Avs4", "|||66000.00|66000|||66000"},
             {"LS", "50000.20|50000|||50000|||50000"},
             {"SEKS", "800000.80|800001|0.00|0.00|800001||0|800001"},
         },
         {
             {"NO", "1000000.40|1000|||1000|||1000"},
             {"OK", "-599999.80|-600|||-600|||-620"},
             {"OKa", "-20000.00|-20|||-20|||"},
             {"RÖ", "380000.60|380|0.00|0.00|380||0|380"},
             {"BD1", "-50000.00|-50||50.00|0|||0"},
             {"USkatt", "|||-11.00|-11|||-11"},
             {"ÅR", "330000.60|330|0.00|39.00|369||0|369"},
             {"ATM5", "500000.40|500|||500|||500"},
             {"KA", "300000.40|300|||300|||300"},
             {"ST", "800000.80|800|0.00|0.00|800||0|800"},
             {"EKBR1", "100000.00|100||234.00|334|||334"},
             {"EKFR3", "20000.00|20||-39.00|-19|||-19"},
             {"EKFÅR", "330000.60|330|0.00|39.00|369||0|369"},
             {"EKoS", "450000.60|450|0.00|234.00|684||0|684"},
             {"OR1", "200000.00|200||-200.00|0|||0"},
             {"OR2", "100000.00|100||-100.00|0|||0"},
             {"Avs4", "|||66.00|66|||66"},
             {"LS", "50000.20|50|||50|||50"},
             {"SEKS", "800000.80|800|0.00|0.00|800||0|800"},
         }},
        {kDotter,
         {
             {"NO", "10000.00|10000|||10000|||10000"},
             {"OK", "-9000.00|-9000|||-9000|||-9000"},
             {"RÖ", "1000.00|1000|0.00|0.00|1000||0|1000"},
             {"MinAnd", "||||||-400|-400"},
             {"ÅR", "1000.00|1000|0.00||1000||-400|600"},
             {"ATM5", "5000.00|5000|||5000|||5000"},
             {"ST", "5000.00|5000|0.00|0.00|5000||0|5000"},
             {"EKBR1", "2000.00|2000|||2000||-800|1200"},
             {"EKFÅR", "1000.00|1000|0.00||1000||-400|600"},
             {"EKoS", "3000.00|3000|0.00|0.00|3000||-1200|1800"},
             {"MIN", "||||||1200|1200"},
             {"LS", "2000.00|2000|||2000|||2000"},
             {"SEKS", "5000.00|5000|0.00|0.00|5000||0|5000"},
         },
         {
             {"NO", "10000.00|10|||10|||10"},
             {"OK", "-9000.00|-9|||-9|||-9"},
             {"RÖ", "1000.00|1|0.00|0.00|1||0|1"},
             {"MinAnd", "||||||0|0"},
             {"ÅR", "1000.00|1|0.00||1||0|1"},
             {"ATM5", "5000.00|5|||5|||5"},
             {"ST", "5000.00|5|0.00|0.00|5||0|5"},
             {"EKBR1", "2000.00|2|||2||-1|1"},
             {"EKFÅR", "1000.00|1|0.00||1|||1"},
             {"EKoS", "3000.00|3|0.00|0.00|3||-1|2"},
             {"MIN", "||||||1|1"},
             {"LS", "2000.00|2|||2|||2"},
             {"SEKS", "5000.00|5|0.00|0.00|5||0|5"},
         }},
        {kUtland,
         {
             {"NO", "300.00|3000|||300|||3000"},
             {"OK", "-200.00|-2000|||-200|||-2000"},
             {"RÖ", "100.00|1000|0.00|0.00|100|0|0|1000"},
             {"ÅR", "100.00|1000|0.00||100|0|0|1000"},
             {"ATM5", "1000.00|10500|||1000|||10500"},
             {"ST", "1000.00|10500|0.00|0.00|1000|0|0|10500"},
             {"EKBR1", "900.00|9450|||900|||9450"},
             {"EKFR5", "|50||||||50"},
             {"EKFÅR", "100.00|1000|0.00||100|0|0|1000"},
             {"EKoS", "1000.00|10500|0.00|0.00|1000|0|0|10500"},
             {"SEKS", "1000.00|10500|0.00|0.00|1000|0|0|10500"},
         },
         {
             {"NO", "300.00|3|||300|||3"},
             {"OK", "-200.00|-2|||-200|||-2"},
             {"RÖ", "100.00|1|0.00|0.00|100|0|0|1"},
             {"ÅR", "100.00|1|0.00||100|0|0|1"},
             {"ATM5", "1000.00|11|||1000|||11"},
             {"ST", "1000.00|11|0.00|0.00|1000|0|0|11"},
             {"EKBR1", "900.00|9|||900|||9"},
             {"EKFR5", "|0||||||0"},
             {"EKFÅR", "100.00|1|0.00||100|0|0|1"},
             {"EKoS", "1000.00|10|0.00|0.00|1000|0|0|10"},
             {"KS10", "|1||||||1"},
             {"SEKS", "1000.00|11|0.00|0.00|1000|0|0|11"},
         }},
        {kIntresse,
         {
             {"NO", "500.00|500|||500|||500"},
             {"OK", "-100.00|-100|||-100|||-100"},
             {"RÖ", "400.00|400|0.00|0.00|400||0|400"},
             {"ÅR", "400.00|400|0.00||400||0|400"},
             {"ATM5", "400.00|400|||400|||400"},
             {"ST", "400.00|400|0.00|0.00|400||0|400"},
             {"EKFÅR", "400.00|400|0.00||400||0|400"},
             {"EKoS", "400.00|400|0.00|0.00|400||0|400"},
             {"SEKS", "400.00|400|0.00|0.00|400||0|400"},
         },
         {
             {"NO", "500.00|1|||1|||1"},
             {"OK", "-100.00|0|||0|||0"},
             {"RÖ", "400.00|1|0.00|0.00|1||0|1"},
             {"ÖEK", "|-1|||-1|||-1"},
             {"ÅR", "400.00|0|0.00||0||0|0"},
             {"ATM5", "400.00|0|||0|||0"},
             {"ST", "400.00|0|0.00|0.00|0||0|0"},
             {"EKFÅR", "400.00|0|0.00||0||0|0"},
             {"EKoS", "400.00|0|0.00|0.00|0||0|0"},
             {"SEKS", "400.00|0|0.00|0.00|0||0|0"},
         }},
    };
    return tables;
}

// "Samtrak" | "S:a Df" | "Råbalans" | "Förv. elim." | "Int. mellanhav." |
// "Samtrakjust." | "S:a elim."
const HandTable& GroupKronor() {
    static const HandTable table = {
        {"NO", "1013500|13000|1013000|||500.00|500"},
        {"OK", "-631000|-11000|-631000||||"},
        {"RÖ", "382500|2000|382000|0|0|500.00|500"},
        {"BD1", "0||0||||"},
        {"ÖEK", "1||1||||"},
        {"USkatt", "-11000||-11000||||"},
        {"MinAnd", "-400|-400|-400||||"},
        {"ÅR", "371101|1600|370601|0|0|500.00|500"},
        {"ATM5", "514300|15500|515500|-1200|||-1200"},
        {"OTKF7", "1||1||||"},
        {"KA", "300000||300000||||"},
        {"ST", "814301|15500|815501|-1200|0|0.00|-1200"},
        {"EKBR1", "345850|10650|344650|1200|||1200"},
        {"EKFR3", "-19000||-19000||||"},
        {"EKFR5", "50|50|50||||"},
        {"EKFÅR", "371101|1600|370601|0|0|500.00|500"},
        {"EKoS", "698001|12300|696301|1200|0|500.00|1700"},
        {"MIN", "1200|1200|1200||||"},
        {"OR1", "0||0||||"},
        {"OR2", "0||0||||"},
        {"Avs4", "66000||66000||||"},
        {"LS", "51500|2000|52000|||-500.00|-500"},
        {"SEKS", "816701|15500|815501|1200|0|0.00|1200"},
    };
    return table;
}

const HandTable& GroupTusen() {
    static const HandTable table = {
        {"NO", "1513|13|1013|||500.00|500"},
        {"OK", "-631|-11|-631||||"},
        {"RÖ", "882|2|382|0|0|500.00|500"},
        {"BD1", "0||0||||"},
        {"USkatt", "-11||-11||||"},
        {"MinAnd", "0|0|0||||"},
        {"ÅR", "871|2|371|0|0|500.00|500"},
        {"ATM5", "-684|16|516|-1200|||-1200"},
        {"KA", "300||300||||"},
        {"ST", "-384|16|816|-1200|0|0.00|-1200"},
        {"EKBR1", "1544|10|344|1200|||1200"},
        {"EKFR3", "-19||-19||||"},
        {"EKFR5", "0|0|0||||"},
        {"EKFÅR", "871|2|371|0|0|500.00|500"},
        {"EKoS", "2396|12|696|1200|0|500.00|1700"},
        {"MIN", "1|1|1||||"},
        {"OR1", "0||0||||"},
        {"OR2", "0||0||||"},
        {"Avs4", "66||66||||"},
        {"LS", "-448|2|52|||-500.00|-500"},
        {"KS10", "1|1|1||||"},
        {"SEKS", "2016|16|816|1200|0|0.00|1200"},
    };
    return table;
}

struct RoundingCase {
    int id;
    const char* rr;
    const char* brt;
    const char* bresk;
};

class GroupRecalcTest : public modeltest::ModelTest, public ::testing::WithParamInterface<int> {
protected:
    // Every company's cells, the group's and the rounding amounts against
    // the tables worked out by hand.
    void ExpectHandTables() {
        const bool tusen = GetParam() == CEnhet::kTusen;
        for (const CompanyCase& c : CompanyTables()) {
            const CBolag* company = group.m_BolagHanterare.FindBolag(c.id);
            ASSERT_NE(company, nullptr);
            ExpectTable(CompanyColumns(*company), tusen ? c.tusen : c.kronor, company->m_strNamn);
        }
        ExpectTable(GroupColumns(group.m_KolumnHanterare), tusen ? GroupTusen() : GroupKronor(), "Samtrak");

        const std::vector<RoundingCase> rounding = tusen ? std::vector<RoundingCase>{{kModer, "0", "0", "0"},
                                                                                     {kDotter, "0", "0", "0"},
                                                                                     {kUtland, "0", "0", "1"},
                                                                                     {kIntresse, "-1", "0", "0"}}
                                                         : std::vector<RoundingCase>{{kModer, "1", "1", "0"},
                                                                                     {kDotter, "0", "0", "0"},
                                                                                     {kUtland, "0", "0", "0"},
                                                                                     {kIntresse, "0", "0", "0"}};
        for (const RoundingCase& r : rounding) {
            const CBolag& company = *group.m_BolagHanterare.FindBolag(r.id);
            SCOPED_TRACE(company.m_strNamn.str());
            EXPECT_EQ(modeltest::StoredText(company.m_AvrRR), r.rr);
            EXPECT_EQ(modeltest::StoredText(company.m_AvrBRT), r.brt);
            EXPECT_EQ(modeltest::StoredText(company.m_AvrBRESK), r.bresk);
        }
    }
};

TEST_P(GroupRecalcTest, EveryCellMatchesTheTableWorkedOutByHand) {
    BuildFixtureGroup(group, GetParam());
    ExpectHandTables();
}

TEST_P(GroupRecalcTest, AForeignSubsidiaryWithoutRatesIsInvalidInTheGroupUntilTheRatesAreTyped) {
    BuildFixtureGroup(group, GetParam());
    // The euro as a new group's table lists it: no rates yet.
    CValutaData& table = group.GetValutaData();
    const int euro = table.FindValuta("EUR");
    ASSERT_GE(euro, 0);
    for (int field = CValuta::kIngBK; field <= CValuta::kEK; ++field) table.GetAt(euro)->SetFileField(field, "");
    group.m_BolagHanterare.UpdateValutor();

    // Every amount of the euro company is invalid in kronor, never 0, and
    // so is every group figure it goes into; its own euro amounts stay.
    const CBolagKolumnHanterare& k = group.m_BolagHanterare.FindBolag(kUtland)->m_Kolumner;
    const CKolumnHanterare& samtrak = group.m_KolumnHanterare;
    for (const char* code : {"NO", "OK", "RÖ", "ÅR", "ATM5", "ST", "EKBR1", "EKFR5", "EKFÅR", "EKoS", "SEKS"}) {
        SCOPED_TRACE(code);
        const int row = FixtureRowOf(code);
        EXPECT_EQ(CellText(k.m_SaldoSEK, row), "#");
        EXPECT_EQ(CellText(k.m_SaldoTillTabla, row), "#");
        EXPECT_EQ(CellText(samtrak.m_SaDf, row), "#");
        EXPECT_EQ(CellText(samtrak.m_Samtrak, row), "#");
    }
    EXPECT_EQ(CellText(k.m_SaldoBokslut, FixtureRowOf("ATM5")), "1000.00");
    EXPECT_EQ(CellText(k.m_SaldoEftFordOR, FixtureRowOf("ATM5")), "1000");
    // What the euro company has no amount on keeps its value.
    EXPECT_EQ(CellText(samtrak.m_Samtrak, FixtureRowOf("KA")), GetParam() == CEnhet::kTusen ? "300" : "300000");

    // The rates typed into the currency table's grid: every cell as worked
    // out by hand again.
    {
        modeltest::SwedishSeparators separators;
        ASSERT_TRUE(table.SetCellText(euro, CValuta::kIngBK, "10,20"));
        ASSERT_TRUE(table.SetCellText(euro, CValuta::kUtgBK, "10,50"));
        ASSERT_TRUE(table.SetCellText(euro, CValuta::kGK, "10,00"));
    }
    group.m_BolagHanterare.UpdateValutor();
    ExpectHandTables();
}

TEST_P(GroupRecalcTest, ASecondRunLeavesEveryCellAndRoundingAmountAsItWas) {
    BuildFixtureGroup(group, GetParam());
    const std::vector<std::string> first = Snapshot(group);
    group.m_KolumnHanterare.RecalcAll(false, nullptr);
    EXPECT_EQ(Snapshot(group), first);
    // One company alone as well.
    group.m_KolumnHanterare.RecalcAll(false, group.m_BolagHanterare.FindBolag(kDotter));
    EXPECT_EQ(Snapshot(group), first);
}

INSTANTIATE_TEST_SUITE_P(Units, GroupRecalcTest, ::testing::Values(int(CEnhet::kKronor), int(CEnhet::kTusen)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == CEnhet::kKronor ? std::string("Kronor") : std::string("Tusen");
                         });

}  // namespace
}  // namespace recalctest
