// The group of the recalculation tests: a template of thirty rows with an
// income statement up to "ÅR" (a sub-row, two appropriation rows, the RR
// rounding row, deferred tax and the minority's share), a balance sheet from
// the heading "T" whose first level-0 sum line is the asset total and whose
// second is the total of equity and liabilities, with the equity range "EK"
// to "EKoS", the minority row, two untaxed-reserve rows and the two BR
// rounding rows. Four companies: the parent, a subsidiary owned 60 % with
// automatic minority, a foreign subsidiary in euro (closing rate 10.50,
// average rate 10.00, unit count 1) and an associated company hidden from
// the group table; two vouchers, of elimination types 0 and 204.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "model/columns/KolumnHanterare.h"
#include "model/documents/VerifLista.h"
#include "model/documents/VerifPost.h"

namespace recalctest {

struct FixtureRow {
    const char* code;
    int kind;
    int level;
    bool underRad = false;
};

inline const std::vector<FixtureRow>& FixtureRows() {
    static const std::vector<FixtureRow> rows = {
        {"RR", kRadTypRubrik, 0},   {"NO", kRadTypRad, 2},     {"OK", kRadTypRad, 2},
        {"OKa", kRadTypRad, 3, true}, {"RÖ", kRadTypSumma, 1}, {"BD1", kRadTypRad, 2},
        {"BD2", kRadTypRad, 2},     {"ÖEK", kRadTypRad, 2},    {"USkatt", kRadTypRad, 2},
        {"MinAnd", kRadTypRad, 2},  {"ÅR", kRadTypSumma, 1},   {"T", kRadTypRubrik, 0},
        {"ATM5", kRadTypRad, 2},    {"OTKF7", kRadTypRad, 2},  {"KA", kRadTypRad, 2},
        {"ST", kRadTypSumma, 0},    {"EKS", kRadTypRubrik, 0}, {"EK", kRadTypRubrik, 1},
        {"EKBR1", kRadTypRad, 2},   {"EKFR3", kRadTypRad, 2},  {"EKFR5", kRadTypRad, 2},
        {"EKFÅR", kRadTypEkfar, 2}, {"EKoS", kRadTypSumma, 1}, {"MIN", kRadTypRad, 1},
        {"OR1", kRadTypRad, 1},     {"OR2", kRadTypRad, 1},    {"Avs4", kRadTypRad, 1},
        {"LS", kRadTypRad, 1},      {"KS10", kRadTypRad, 1},   {"SEKS", kRadTypSumma, 0},
    };
    return rows;
}

inline int FixtureRowOf(const std::string& code) {
    const std::vector<FixtureRow>& rows = FixtureRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (code == rows[i].code) return static_cast<int>(i);
    ADD_FAILURE() << "no row " << code;
    return -1;
}

// Appends the rows to the table (and so to the companies' column sets).
inline void AddRowsTo(CKolumnHanterare& table, const std::vector<FixtureRow>& rows) {
    for (const FixtureRow& row : rows) {
        CRad rad;
        rad.m_strRadId = row.code;
        rad.m_strNamn = CString("Rad ") + row.code;
        rad.m_nTyp = row.kind;
        rad.m_nNiva = row.level;
        rad.m_bUnderRad = row.underRad;
        table.AddRow(&rad);
    }
}

inline void AddFixtureRows(CKolumnHanterare& table) { AddRowsTo(table, FixtureRows()); }

// Company ids of the fixture.
enum FixtureCompany : int { kModer = 1, kDotter = 2, kUtland = 3, kIntresse = 4 };

inline CBolag& AddFixtureCompany(CSamtrakData& group, int id, int roll, const char* name, const char* valuta,
                                 const char* andel) {
    auto company = std::make_unique<CBolag>();
    company->m_nID = id;
    company->m_nModerID = roll == CBolag::kModer ? 0 : kModer;
    company->m_nRoll = roll;
    company->m_strNamn = name;
    company->m_Andel.ParseStored(andel);
    CBolag& added = *group.m_BolagHanterare.Add(std::move(company));
    added.SetValuta(valuta);
    added.m_bISaldoBokslut = true;
    added.m_bIValdEnhet = false;
    const bool minority = roll != CBolag::kModer && CString(andel) != "100" && roll != CBolag::kIntresse;
    added.m_bMinoritetFTab = minority;
    added.m_bAutoMinoritet = minority;
    return added;
}

// Typed closing balances of a company: row code and stored amount.
inline void Type(CBolag& company, const std::vector<std::pair<const char*, const char*>>& amounts) {
    for (const auto& [code, amount] : amounts)
        company.m_Kolumner.m_SaldoBokslut.GetAt(FixtureRowOf(code)).SetFileText(amount);
}

// The fixture group in the unit (CEnhet index); its vouchers booked and the
// group recalculated by RecalcEliminations.
inline void BuildFixtureGroup(CSamtrakData& group, int unit) {
    group.m_bOpen = 1;
    group.m_nRRTyp = 1;  // by kind of cost: the RR rounding row is "ÖEK"
    group.m_Enhet.Set(unit, "SEK");
    modeltest::AddValuta(group, "Svenska kronor", "SEK", "1", "1", "1", "1");
    modeltest::AddValuta(group, "Euro", "EUR", "1", "10.20", "10.50", "10.00");

    CBolag& moder = AddFixtureCompany(group, kModer, CBolag::kModer, "Moder AB", "SEK", "100");
    CBolag& dotter = AddFixtureCompany(group, kDotter, CBolag::kDotter, "Dotter AB", "SEK", "60");
    CBolag& utland = AddFixtureCompany(group, kUtland, CBolag::kDotter, "Utland GmbH", "EUR", "100");
    CBolag& intresse = AddFixtureCompany(group, kIntresse, CBolag::kIntresse, "Intresse AB", "SEK", "30");
    intresse.SetVisaISamtrakTabla(false);

    AddFixtureRows(group.m_KolumnHanterare);
    AddFixtureRows(group.m_KolumnHanterareFg);
    group.m_KolumnHanterare.SetDefaultKursTyp(true);
    group.m_KolumnHanterareFg.SetDefaultKursTyp(true);

    Type(moder, {{"NO", "1000000.40"}, {"OK", "-599999.80"}, {"OKa", "-20000"}, {"BD1", "-50000"},
                 {"ATM5", "500000.40"}, {"KA", "300000.40"}, {"EKBR1", "100000"}, {"EKFR3", "20000"},
                 {"OR1", "200000"}, {"OR2", "100000"}, {"LS", "50000.20"}});
    Type(dotter, {{"NO", "10000"}, {"OK", "-9000"}, {"ATM5", "5000"}, {"EKBR1", "2000"}, {"LS", "2000"}});
    Type(utland, {{"NO", "300"}, {"OK", "-200"}, {"ATM5", "1000"}, {"EKBR1", "900"}});
    Type(intresse, {{"NO", "500"}, {"OK", "-100"}, {"ATM5", "400"}});

    CDocHant& store = group.m_DocHant;
    auto* forvarv = static_cast<CVerifPost*>(store.Add(std::make_unique<CVerifPost>(false)));
    forvarv->m_nElimTyp = 0;
    CVerifRad& debit = forvarv->AddRad();
    debit.m_strRadID = "EKBR1";
    debit.m_Debet.ParseStored("1200");
    CVerifRad& credit = forvarv->AddRad();
    credit.m_strRadID = "ATM5";
    credit.m_Kredit.ParseStored("1200");
    auto* just = static_cast<CVerifPost*>(store.Add(std::make_unique<CVerifPost>(false)));
    just->m_nElimTyp = 204;
    CVerifRad& income = just->AddRad();
    income.m_strRadID = "NO";
    income.m_Kredit.ParseStored("500");
    CVerifRad& liability = just->AddRad();
    liability.m_strRadID = "LS";
    liability.m_Debet.ParseStored("500");

    group.m_KolumnHanterare.RecalcEliminations();
}

// A table worked out by hand: per row code the cells separated by '|'
// ("" empty); rows not named are empty in every column.
using HandTable = std::map<std::string, std::string>;

inline std::vector<std::string> SplitCells(const std::string& text) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        cells.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return cells;
}

inline std::string CellText(const CKolumn& column, int row) {
    const CKolumnConstCellPtr cell = column.GetCell(row);
    const auto* amount = dynamic_cast<const CNum*>(cell.get());
    return amount && amount->IsInvalid() ? std::string("#") : cell->GetFileText().str();
}

// Every cell of the columns against the hand table.
inline void ExpectTable(const std::vector<const CKolumn*>& columns, const HandTable& expected, const char* what) {
    for (const auto& [code, cells] : expected) (void)FixtureRowOf(code);
    const std::vector<FixtureRow>& rows = FixtureRows();
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto it = expected.find(rows[r].code);
        std::vector<std::string> cells =
            it == expected.end() ? std::vector<std::string>(columns.size()) : SplitCells(it->second);
        ASSERT_EQ(cells.size(), columns.size()) << what << " " << rows[r].code;
        for (size_t c = 0; c < columns.size(); ++c) {
            EXPECT_EQ(CellText(*columns[c], static_cast<int>(r)), cells[c])
                << what << ", row " << rows[r].code << ", column " << c << " (" << columns[c]->m_strHeading.str() << ")";
        }
    }
}

inline std::vector<const CKolumn*> CompanyColumns(const CBolag& company) {
    const CBolagKolumnHanterare& k = company.m_Kolumner;
    return {&k.m_SaldoBokslut, &k.m_SaldoSEK, &k.m_Justering, &k.m_FordOR,
            &k.m_SaldoEftFordOR, &k.m_OmrDiff, &k.m_AvgMin, &k.m_SaldoTillTabla};
}

// The seven value columns in the order "Samtrak", "S:a Df", "Råbalans",
// "Förv. elim.", "Int. mellanhav.", "Samtrakjust.", "S:a elim.".
inline std::vector<const CKolumn*> GroupColumns(const CKolumnHanterare& table) {
    return {&table.m_Samtrak,  &table.m_SaDf,        &table.m_Rabalans, &table.m_ForvElim,
            &table.m_IntMellanhav, &table.m_Samtrakjust, &table.m_SaElim};
}

// Every cell of every company and group column as text, and the rounding
// amounts: what a second run must leave as it was.
inline std::vector<std::string> Snapshot(const CSamtrakData& group) {
    std::vector<std::string> cells;
    auto add = [&](const std::vector<const CKolumn*>& columns) {
        for (const CKolumn* column : columns)
            for (int i = 0; i < column->GetCount(); ++i) cells.push_back(CellText(*column, i));
    };
    for (int c = 0; c < group.m_BolagHanterare.GetSize(); ++c) {
        const CBolag& company = *group.m_BolagHanterare.GetAt(c);
        add(CompanyColumns(company));
        for (const CNum0* amount : {&company.m_AvrRR, &company.m_AvrBRT, &company.m_AvrBRESK})
            cells.push_back(modeltest::StoredText(*amount) + (amount->IsEmptyState() ? "e" : ""));
    }
    add(GroupColumns(group.m_KolumnHanterare));
    return cells;
}

}  // namespace recalctest
