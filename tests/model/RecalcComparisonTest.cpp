// The group recalculation on generated tables against results recorded from
// the plain per-cell code the faster row loops replaced, and the level sums
// against a plain reference written here from the rules.
//
// The generated tables hold what real groups hold and the benchmark's group
// does not: headings and sum lines at levels 0 to 9, sub-rows, "EKFÅR"
// rows, kinds and levels outside the known ones, empty, invalid, negative
// and large amounts (near 10^12 and near the end of the 64-bit range),
// companies in a foreign currency with and without rates, amounts held in
// the group's unit, minorities on and off, in kronor, thousands and
// millions. Each case's cells are folded into one digest per company and
// one for the group columns; the digests were recorded before the row
// loops were rewritten, so any change in any cell shows as a mismatch
// naming the company.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "RecalcFixture.h"
#include "model/columns/RadIndex.h"
#include "model/company/BolagHanterare.h"
#include "model/currency/ValutaData.h"

namespace recalccompare {
namespace {

using recalctest::FixtureRow;

constexpr int64_t kMillion = 1000000;
// The largest whole amount a cell can hold, in millionths rounded to whole
// units and to hundredths.
constexpr int64_t kMaxWhole = (INT64_MAX / kMillion) * kMillion;
constexpr int64_t kMaxCents = (INT64_MAX / 10000) * 10000;

class Random {
public:
    explicit Random(uint64_t seed) : m_engine(seed) {}
    // 0 .. n-1 (n small: the bias does not matter, the sequence is the same
    // on every standard library).
    int Below(int n) { return static_cast<int>(m_engine() % static_cast<uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    uint64_t Next() { return m_engine(); }

private:
    std::mt19937_64 m_engine;
};

// A row definition for a generated row between the rows the computation
// looks for by code. Level-0 sum lines and headings only before "T", so that
// the balance sheet keeps its two totals.
FixtureRow RandomRow(Random& random, bool balancePart) {
    FixtureRow row{nullptr, kRadTypRad, 2};
    const int pick = random.Below(100);
    if (pick < 55) {
        row.kind = kRadTypRad;
        row.level = 1 + random.Below(3);
        if (random.Chance(10)) row.level = 4 + random.Below(6);
        if (random.Chance(3)) row.level = 0;
        row.underRad = random.Chance(15);
    } else if (pick < 67) {
        row.kind = kRadTypRubrik;
        row.level = (balancePart ? 1 : 0) + random.Below(balancePart ? 9 : 10);
        row.underRad = random.Chance(5);
    } else if (pick < 85) {
        row.kind = kRadTypSumma;
        row.level = (balancePart ? 1 : 0) + random.Below(balancePart ? 9 : 10);
        if (random.Chance(5)) row.level = random.Chance(50) ? -1 : 10;
    } else if (pick < 90) {
        row.kind = kRadTypEkfar;
        row.level = 1 + random.Below(4);
        row.underRad = random.Chance(10);
    } else if (pick < 95) {
        // Kinds no row of a shipped template has.
        constexpr int kOdd[] = {kRadTypTomrad, 5, -1, 120};
        row.kind = kOdd[random.Below(4)];
        row.level = random.Below(12) - 1;
    } else {
        row.kind = kRadTypRad;
        row.level = random.Chance(50) ? 10 : 11;
        if (random.Chance(30)) row.level = -1;
        row.underRad = random.Chance(30);
    }
    return row;
}

// The rows of a case: the recalculation test's template with generated rows
// between its rows.
std::vector<FixtureRow> GeneratedRows(Random& random, std::vector<std::string>& codes) {
    std::vector<FixtureRow> rows;
    bool balancePart = false;
    int generated = 0;
    for (const FixtureRow& fixed : recalctest::FixtureRows()) {
        if (std::string(fixed.code) == "T") balancePart = true;
        rows.push_back(fixed);
        const int extra = random.Below(6);
        for (int i = 0; i < extra; ++i) {
            FixtureRow row = RandomRow(random, balancePart);
            codes.push_back("X" + std::to_string(++generated));
            rows.push_back(row);
        }
    }
    // The codes live in codes; the rows point to them once codes is full.
    size_t next = 0;
    for (FixtureRow& row : rows)
        if (!row.code) row.code = codes[next++].c_str();
    return rows;
}

// A random amount in millionths with the decimals of the column.
int64_t RandomValue(Random& random, int decimals) {
    const int64_t step = decimals == 0 ? kMillion : 10000;
    const int pick = random.Below(100);
    int64_t value;
    if (pick < 60) {
        value = static_cast<int64_t>(random.Next() % 20000000) * 10000 - 100000 * kMillion;  // ±100 000.00
    } else if (pick < 75) {
        value = static_cast<int64_t>(random.Next() % 1000) * 5000;  // small, half units among them
    } else if (pick < 85) {
        // Near 10^12 whole units.
        value = 1000000000000 * kMillion - static_cast<int64_t>(random.Next() % 3000) * 5000;
    } else if (pick < 95) {
        // Near the end of the range.
        value = (decimals == 0 ? kMaxWhole : kMaxCents) - static_cast<int64_t>(random.Next() % 4) * step;
    } else {
        value = 0;
    }
    value -= value % step;
    return random.Chance(40) ? -value : value;
}

template <class Num>
void FillColumn(Random& random, CKolumnNumT<Num>& column, int emptyPercent, int invalidPercent) {
    for (int row = 0; row < column.GetCount(); ++row) {
        if (random.Chance(emptyPercent)) continue;
        Num amount;
        if (random.Chance(invalidPercent)) {
            amount.SetInvalidQuiet();
        } else {
            amount.m_Value = RandomValue(random, Num::kDecimals);
            amount.m_State = CNum::kValid;
        }
        column.Set(row, amount);
    }
}

struct CompanyShape {
    int roll;
    const char* valuta;
    const char* andel;
    bool minority;
    bool autoMinority;
    bool iValdEnhet;
    bool iSaldoBokslut;
    bool visaISamtrak;
};

// The companies of every case: the parent (its typed balance sheet
// balances, so the rounding rows are booked), domestic subsidiaries with
// and without minority, in the unit and with "Saldo i" typed, foreign ones
// with and without rates, and an associated company outside the group
// table.
const std::vector<CompanyShape>& Shapes() {
    static const std::vector<CompanyShape> shapes = {
        {CBolag::kModer, "SEK", "100", false, false, false, true, true},
        {CBolag::kDotter, "SEK", "60", true, true, false, true, true},
        {CBolag::kDotter, "SEK", "100", false, false, true, true, true},
        {CBolag::kDotter, "EUR", "75.5", true, true, false, true, true},
        {CBolag::kDotter, "EUR", "100", false, false, true, true, true},
        {CBolag::kDotter, "USD", "80", true, true, false, true, true},
        {CBolag::kDotter, "SEK", "51", true, false, false, false, true},
        {CBolag::kIntresse, "SEK", "30", false, false, false, true, false},
    };
    return shapes;
}

// The fixture parent's typed amounts, times a factor: a balance sheet that
// balances with cents that round differently row by row.
void TypeBalancedAmounts(CBolag& company, int64_t factor, const std::vector<FixtureRow>& rows) {
    const std::vector<std::pair<const char*, int64_t>> amounts = {
        {"NO", 100000040}, {"OK", -59999980}, {"OKa", -2000000}, {"BD1", -5000000}, {"ATM5", 50000040},
        {"KA", 30000040},  {"EKBR1", 10000000}, {"EKFR3", 2000000}, {"OR1", 20000000}, {"OR2", 10000000},
        {"LS", 5000020}};
    for (const auto& [code, cents] : amounts) {
        for (size_t r = 0; r < rows.size(); ++r) {
            if (std::string(rows[r].code) != code) continue;
            CNum2 amount;
            amount.m_Value = cents * factor * 10000;
            company.m_Kolumner.m_SaldoBokslut.Set(static_cast<int>(r), amount);
        }
    }
}

struct Case {
    uint64_t seed;
    int unit;
    // One digest per company in the order of Shapes(), then the group's.
    std::array<const char*, 9> digests;
};

void PrintTo(const Case& c, std::ostream* out) { *out << "seed " << c.seed << ", unit " << c.unit; }

uint64_t Fold(uint64_t digest, const std::string& text) {
    for (const char ch : text) digest = (digest ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
    return (digest ^ 0xff) * 1099511628211ULL;
}

std::string Hex(uint64_t digest) {
    char text[17];
    snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

std::string Digest(const std::vector<const CKolumn*>& columns, const std::vector<const CNum*>& extra) {
    uint64_t digest = 14695981039346656037ULL;
    for (const CKolumn* column : columns)
        for (int i = 0; i < column->GetCount(); ++i) digest = Fold(digest, recalctest::CellText(*column, i));
    for (const CNum* amount : extra)
        digest = Fold(digest, modeltest::StoredText(*amount) + (amount->IsEmptyState() ? "e" : ""));
    return Hex(digest);
}

class RecalcComparisonTest : public modeltest::ModelTest {
protected:
    // The generated group of a case, recalculated as the open of a group
    // does it; returns the digests.
    std::vector<std::string> Run(uint64_t seed, int unit, int* roundingBooked) {
        Random random(seed);
        std::vector<std::string> codes;
        const std::vector<FixtureRow> rows = GeneratedRows(random, codes);

        group.m_bOpen = 1;
        group.m_nRRTyp = 1;
        group.m_Enhet.Set(unit, "SEK");
        modeltest::AddValuta(group, "Svenska kronor", "SEK", "1", "1", "1", "1");
        modeltest::AddValuta(group, "Euro", "EUR", "1", "10.20", "10.5025", "10.0001", "9.87");
        // No rates yet: what it translates has no value.
        modeltest::AddValuta(group, "Amerikanska dollar", "USD", "100", "", "", "", "");

        int id = 0;
        for (const CompanyShape& shape : Shapes()) {
            auto company = std::make_unique<CBolag>();
            company->m_nID = ++id;
            company->m_nModerID = shape.roll == CBolag::kModer ? 0 : 1;
            company->m_nRoll = shape.roll;
            company->m_strNamn = CString("Bolag ") + std::to_string(id).c_str();
            company->m_Andel.ParseStored(shape.andel);
            CBolag& added = *group.m_BolagHanterare.Add(std::move(company));
            added.SetValuta(shape.valuta);
            added.m_bISaldoBokslut = shape.iSaldoBokslut;
            added.m_bIValdEnhet = shape.iValdEnhet;
            added.m_bMinoritetFTab = shape.minority;
            added.m_bAutoMinoritet = shape.autoMinority;
            if (!shape.visaISamtrak) added.SetVisaISamtrakTabla(false);
        }
        recalctest::AddRowsTo(group.m_KolumnHanterare, rows);
        recalctest::AddRowsTo(group.m_KolumnHanterareFg, rows);
        group.m_KolumnHanterare.SetDefaultKursTyp(true);
        group.m_KolumnHanterareFg.SetDefaultKursTyp(true);

        for (int c = 0; c < group.m_BolagHanterare.GetSize(); ++c) {
            CBolag& company = *group.m_BolagHanterare.GetAt(c);
            CBolagKolumnHanterare& k = company.m_Kolumner;
            if (c == 0) {
                TypeBalancedAmounts(company, 1 + random.Below(1000), rows);
                FillColumn(random, k.m_Justering, 90, 0);
                continue;
            }
            // The computed columns hold what an earlier run left, which
            // the run reads in places (the sub-rows' earlier amounts, the
            // minority and translation columns).
            FillColumn(random, k.m_SaldoBokslut, 35, 2);
            FillColumn(random, k.m_SaldoSEK, 50, 2);
            FillColumn(random, k.m_Justering, 80, 2);
            FillColumn(random, k.m_FordOR, 80, 2);
            FillColumn(random, k.m_SaldoEftFordOR, 60, 2);
            FillColumn(random, k.m_OmrDiff, 70, 2);
            FillColumn(random, k.m_AvgMin, 80, 2);
            FillColumn(random, k.m_SaldoTillTabla, 60, 2);
        }
        CKolumnHanterare& table = group.m_KolumnHanterare;
        FillColumn(random, table.m_ForvElim, 85, 1);
        FillColumn(random, table.m_IntMellanhav, 85, 1);
        FillColumn(random, table.m_Samtrakjust, 85, 1);

        table.RecalcAll(false, nullptr);

        std::vector<std::string> digests;
        for (int c = 0; c < group.m_BolagHanterare.GetSize(); ++c) {
            const CBolag& company = *group.m_BolagHanterare.GetAt(c);
            digests.push_back(
                Digest(recalctest::CompanyColumns(company), {&company.m_AvrRR, &company.m_AvrBRT, &company.m_AvrBRESK}));
            for (const CNum0* amount : {&company.m_AvrRR, &company.m_AvrBRT, &company.m_AvrBRESK})
                if (amount->IsValid() && amount->m_Value != 0) ++*roundingBooked;
        }
        digests.push_back(Digest(recalctest::GroupColumns(table), {}));
        return digests;
    }
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {1, CEnhet::kKronor,
         {"d017c96d405b50fc", "db6edb0494853ab3", "ff0cf32a3c8c9ec7", "428a90d035e422dc", "5f0b7c1487c6e806",
           "091a3a8cc7fb972f", "f007924ab9ac4542", "391d7b81972d0d14", "8e49e1ec67c89af5"}},
        {2, CEnhet::kTusen,
         {"2c49c30858210c80", "16f77eb0132e9509", "07b00c1fc4ade54f", "cfda2c26e88d8bd9", "f2bc39b7013d6e50",
           "2744e21b7570984d", "b205cf7fba2066fa", "fcf633314b556d57", "d0e71213e4124ac2"}},
        {3, CEnhet::kMiljoner,
         {"877fd6cf73ae7738", "f35351f2e714a6e8", "64b606e26d9e851c", "231e631429bc7c3e", "d592c1489260d6b0",
           "e6ac622df00d5086", "68057fbbeed5201e", "cde4eb936ecbc42a", "27fa2502edc8b2f0"}},
        {4, CEnhet::kKronor,
         {"71b4ae3acaf91d36", "5bdb5da6bfb9d5db", "7863d30bd08d2854", "a527d2744b44c5cd", "bd0e4fc1adb862d0",
           "9696d3f9c841f2ce", "a5292a8b59b2a2d3", "c44540bff0d650de", "b556be27b90dad4e"}},
        {5, CEnhet::kTusen,
         {"3c958c511540be17", "16a270add7fc71bb", "8091a3026c972df7", "f9be63ce91f3b4ab", "9acdeca16741f0a6",
           "67c4b292d924f52a", "7415efb29aefa50c", "8273c93e86e0115d", "482af87213e1c657"}},
        {6, CEnhet::kKronor,
         {"79a49a7df7a95086", "5c7ab92d61ba4b98", "5ac6b8767c3b2eaf", "be502ed6fb1d1aed", "41fdd194a92435fb",
           "9738726207cf9848", "4c593252a9f18c2f", "0961dd0b48861f9e", "035e188b5172688d"}},
        {7, CEnhet::kMiljoner,
         {"5ab72cf0455e8af6", "aa4b052ee910affd", "ef15d0a3d14a79f5", "c53a32282e6ec774", "dcb41f4c481a4900",
           "5d07b60553dbdd38", "e4fcd079e36ff458", "e54812c113ca544a", "cdf3191adcaea781"}},
        {8, CEnhet::kTusen,
         {"19d7be3e980fd484", "e90591c3fdcee450", "8d2816ef8f2aa7be", "e59c36114c07696c", "373253b875cf140e",
           "a01c5395707987d4", "ccac22d4295621a2", "495bd5e5dfe25c86", "8532eaf56b942cb1"}},
    };
    return cases;
}

class RecalcComparisonCases : public RecalcComparisonTest, public ::testing::WithParamInterface<Case> {};

TEST_P(RecalcComparisonCases, EveryCellIsWhatThePlainCodeGave) {
    const Case& c = GetParam();
    int roundingBooked = 0;
    const std::vector<std::string> digests = Run(c.seed, c.unit, &roundingBooked);
    ASSERT_EQ(digests.size(), c.digests.size());
    for (size_t i = 0; i + 1 < digests.size(); ++i) EXPECT_EQ(digests[i], c.digests[i]) << "company " << i + 1;
    EXPECT_EQ(digests.back(), c.digests.back()) << "group columns";
}

INSTANTIATE_TEST_SUITE_P(Generated, RecalcComparisonCases, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

// The cases reach the rounding rows: the parent's balanced sheet books its
// differences in some of them.
TEST_F(RecalcComparisonTest, TheCasesBookRoundingDifferences) {
    int roundingBooked = 0;
    for (const Case& c : Cases()) {
        group.Clear();
        (void)Run(c.seed, c.unit, &roundingBooked);
    }
    EXPECT_GT(roundingBooked, 0);
}

// The level sums written out plainly: running totals per level 1 to 10
// (an empty accumulator counts as 0, an invalid amount or an overflow makes
// it invalid for good); a sum line of level L (0 to 9) gets its level's
// total plus everything deeper, which is cleared; in the first part of a
// table that starts with its top-level heading the deeper amounts stay on
// level L, elsewhere the line's total goes one level up and level L is
// cleared. A heading clears the levels below it, a top-level heading all
// of them (not the range's first) and ends the running part unless it is
// row 0. Rows of other kinds, and levels outside the ranges, do nothing.
struct RefAmount {
    int64_t value = 0;
    int state = CNum::kEmpty;
};

RefAmount RefAdd(RefAmount a, RefAmount b) {
    int64_t sum;
    if (a.state == CNum::kInvalid || b.state == CNum::kInvalid || __builtin_add_overflow(a.value, b.value, &sum) ||
        sum == INT64_MIN)
        return {0, CNum::kInvalid};
    return {sum, CNum::kValid};
}

void ReferenceSumLevels(std::vector<RefAmount>& cells, const std::vector<FixtureRow>& rows, int start, int end) {
    RefAmount levels[10];
    auto clearFrom = [&](int from) {
        for (int j = std::max(from, 0); j < 10; ++j) levels[j] = RefAmount{};
    };
    bool first = true;
    bool running = true;
    for (int i = start; i < end; ++i) {
        const int kind = rows[static_cast<size_t>(i)].kind;
        const int level = rows[static_cast<size_t>(i)].level;
        RefAmount& cell = cells[static_cast<size_t>(i)];
        if (kind == kRadTypRubrik && level == 0) {
            running = i == 0;
            if (!first) clearFrom(0);
            first = false;
        }
        if (kind == kRadTypRubrik) clearFrom(level + 1);
        if (kind == kRadTypRad || kind == kRadTypEkfar || kind == kRadTypRubrik) {
            if (level >= 1 && level <= 10 && cell.state != CNum::kEmpty) levels[level - 1] = RefAdd(levels[level - 1], cell);
        } else if (kind == kRadTypSumma && level >= 0 && level < 10) {
            RefAmount deeper{0, CNum::kValid};
            for (int j = level + 1; j < 10; ++j) deeper = RefAdd(deeper, levels[j]);
            clearFrom(level + 1);
            const RefAmount total = RefAdd(levels[level], deeper);
            cell = total;
            if (running) {
                levels[level] = RefAdd(levels[level], deeper);
            } else if (level >= 1) {
                levels[level - 1] = RefAdd(levels[level - 1], total);
                levels[level] = RefAmount{};
            }
        }
    }
}

template <class Num>
std::vector<RefAmount> AmountsOf(const CKolumnNumT<Num>& column) {
    std::vector<RefAmount> amounts;
    for (int i = 0; i < column.GetCount(); ++i) {
        const Num cell = column.GetNum(i);
        amounts.push_back({cell.m_Value, cell.m_State});
    }
    return amounts;
}

struct SumCase {
    uint64_t seed;
    bool indexHeld;
    int emptyPercent;  // 100: a column that keeps no amounts
    bool startsWithHeading;
};

void PrintTo(const SumCase& c, std::ostream* out) {
    *out << "seed " << c.seed << (c.indexHeld ? ", index held" : ", definition cells") << ", " << c.emptyPercent
         << " % empty" << (c.startsWithHeading ? ", starts with its heading" : "");
}

class LevelSumComparisonTest : public modeltest::ModelTest, public ::testing::WithParamInterface<SumCase> {};

TEST_P(LevelSumComparisonTest, EveryRangeSumsAsThePlainRulesDo) {
    const SumCase& c = GetParam();
    Random random(c.seed);
    std::vector<FixtureRow> rows;
    std::vector<std::string> codes;
    // A table of every kind and level, with runs of rows of one level.
    const int count = 150 + random.Below(100);
    for (int i = 0; i < count; ++i) {
        FixtureRow row = RandomRow(random, false);
        if (i == 0 && c.startsWithHeading) row = FixtureRow{nullptr, kRadTypRubrik, 0};
        const int run = random.Chance(10) ? 5 + random.Below(20) : 1;
        for (int r = 0; r < run && static_cast<int>(rows.size()) < count; ++r) {
            rows.push_back(row);
            codes.push_back("R" + std::to_string(rows.size()));
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) rows[i].code = codes[i].c_str();
    CKolumnHanterare& table = group.m_KolumnHanterare;
    recalctest::AddRowsTo(table, rows);
    std::unique_ptr<CKolumnHanterare::CRadIndexHold> hold;
    if (c.indexHeld) hold = std::make_unique<CKolumnHanterare::CRadIndexHold>(table);

    const int total = static_cast<int>(rows.size());
    for (int round = 0; round < 12; ++round) {
        // The whole table, a range from row 0, and ranges inside it.
        int start = round == 0 ? 0 : random.Below(total);
        int end = round == 0 ? total : start + random.Below(total - start + 1);
        if (round == 1) start = 0;
        SCOPED_TRACE("rows " + std::to_string(start) + " to " + std::to_string(end));
        table.m_Samtrak.ResetCells(total);
        table.m_Samtrakjust.ResetCells(total);
        if (c.emptyPercent < 100) {
            FillColumn(random, table.m_Samtrak, c.emptyPercent, 2);
            FillColumn(random, table.m_Samtrakjust, c.emptyPercent, 2);
        }
        std::vector<RefAmount> expected0 = AmountsOf(table.m_Samtrak);
        std::vector<RefAmount> expected2 = AmountsOf(table.m_Samtrakjust);
        ReferenceSumLevels(expected0, rows, start, end);
        ReferenceSumLevels(expected2, rows, start, end);
        table.SumLevelsNum0(table.m_Samtrak, start, end);
        table.SumLevelsNum2(table.m_Samtrakjust, start, end);
        const std::vector<RefAmount> got0 = AmountsOf(table.m_Samtrak);
        const std::vector<RefAmount> got2 = AmountsOf(table.m_Samtrakjust);
        for (int i = 0; i < total; ++i) {
            const auto at = static_cast<size_t>(i);
            EXPECT_TRUE(got0[at].value == expected0[at].value && got0[at].state == expected0[at].state)
                << "whole units, row " << i << ": " << got0[at].value << "/" << got0[at].state << " against "
                << expected0[at].value << "/" << expected0[at].state;
            EXPECT_TRUE(got2[at].value == expected2[at].value && got2[at].state == expected2[at].state)
                << "hundredths, row " << i << ": " << got2[at].value << "/" << got2[at].state << " against "
                << expected2[at].value << "/" << expected2[at].state;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, LevelSumComparisonTest,
                         ::testing::Values(SumCase{11, true, 30, true}, SumCase{12, false, 30, true},
                                           SumCase{13, true, 70, false}, SumCase{14, false, 70, false},
                                           SumCase{15, true, 100, true}, SumCase{16, false, 100, false},
                                           SumCase{17, true, 5, true}, SumCase{18, true, 0, false}),
                         [](const ::testing::TestParamInfo<SumCase>& info) {
                             return "Seed" + std::to_string(info.param.seed) + (info.param.indexHeld ? "Index" : "Cells");
                         });

// The first level-0 sum line from a row on, as the balance checks find the
// totals: the same with the group computation's index held as from the
// definition cells, for every starting row of generated tables.
TEST_F(RecalcComparisonTest, TopSumLinesAreFoundAlikeWithAndWithoutTheIndex) {
    for (const uint64_t seed : {21, 22, 23}) {
        group.Clear();
        Random random(seed);
        std::vector<std::string> codes;
        const std::vector<FixtureRow> rows = GeneratedRows(random, codes);
        recalctest::AddRowsTo(group.m_KolumnHanterare, rows);
        const int count = static_cast<int>(rows.size());
        std::vector<int> expected;
        for (int from = 0; from <= count; ++from) {
            int found = -1;
            for (int i = from; i < count && found < 0; ++i)
                if (rows[static_cast<size_t>(i)].kind == kRadTypSumma && rows[static_cast<size_t>(i)].level == 0) found = i;
            expected.push_back(found);
        }
        for (const bool held : {false, true}) {
            std::unique_ptr<CKolumnHanterare::CRadIndexHold> hold;
            if (held) hold = std::make_unique<CKolumnHanterare::CRadIndexHold>(group.m_KolumnHanterare);
            for (int from = 0; from <= count; ++from)
                EXPECT_EQ(CBolag::FindSummaRad(from, false), expected[static_cast<size_t>(from)])
                    << "seed " << seed << ", from row " << from << (held ? ", index held" : "");
        }
    }
}

}  // namespace
}  // namespace recalccompare
