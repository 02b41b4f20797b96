// A group whose tables hold the shipped company-table rows: a parent and a
// wholly owned subsidiary in kronor with typed closing balances on one
// account of every BAS account group (untaxed reserves and appropriations
// among them), summed into the rows by the rows' account intervals.
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MallFiles.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/Bolag.h"
#include "model/currency/Valuta.h"
#include "model/data/SamtrakData.h"
#include "model/services/RowTemplates.h"

namespace shippedgroup {

// The definitions of a shipped file as the row reader makes them.
inline std::vector<CRad> Definitions(const char* fileName) {
    std::vector<CRad> rows;
    for (const malltest::MallBlock& block : malltest::ReadBlocks(malltest::ShippedBytes(fileName))) {
        CRad rad;
        rad.m_strNamn = block.Name();
        rad.m_strRadId = block.Code();
        rad.m_strIntervall = block.Value("INTERVALL");
        rad.m_strStdRadId = block.Value("STANDARDTABLÅRAD");
        rad.m_nNiva = block.Level();
        const CString keyword = block.Keyword();
        rad.m_nTyp = keyword == "RUBRIK" ? kRadTypRubrik : keyword == "SUMMA" ? kRadTypSumma : kRadTypRad;
        if (rad.m_nTyp == kRadTypRad && rad.m_strRadId.CompareNoCase("EKFÅR") == 0) rad.m_nTyp = kRadTypEkfar;
        rows.push_back(rad);
    }
    return rows;
}

// The row each base account lies in, by the definitions' intervals.
inline std::map<int, std::string> AccountRows(const std::vector<const CRad*>& rows) {
    std::map<int, std::string> owners;
    for (const CRad* rad : rows) {
        const std::string interval = rad->m_strIntervall.str();
        size_t pos = 0;
        while (!interval.empty() && pos <= interval.size()) {
            size_t comma = interval.find(',', pos);
            if (comma == std::string::npos) comma = interval.size();
            const std::string item = interval.substr(pos, comma - pos);
            const size_t dots = item.find("..");
            const int lo = std::atoi(item.substr(0, dots).c_str());
            const int hi = dots == std::string::npos ? lo : std::atoi(item.substr(dots + 2).c_str());
            for (int a = lo; a <= hi; ++a) owners[a] = rad->m_strRadId.str();
            pos = comma + 1;
        }
    }
    return owners;
}

// A trial balance before the year's closing entry (debit positive): one
// account in every BAS account group 10 to 89; with reserves, untaxed
// reserves and this year's appropriations (a periodisation fund set aside,
// a group contribution received). Retained earnings (2091) balance it.
inline std::map<int, long> TrialBalance(long scale, bool reserves) {
    std::map<int, long> accounts;
    for (int group = 10; group <= 89; ++group) {
        if (!reserves && (group == 21 || group == 88)) continue;
        long amount = scale * (1000 + 37 * group);
        if (group >= 20 && group <= 29) amount = -amount;      // equity, reserves and liabilities
        if (group >= 30 && group <= 39) amount = -amount * 20;  // revenue
        accounts[group * 100 + 10] = amount;
    }
    if (reserves) {
        accounts[2110] = -scale * 50000;
        accounts[2150] = -scale * 30000;
        accounts[8811] = scale * 20000;
        accounts[8820] = -scale * 5000;
    }
    accounts[2081] = -scale * 100000;
    long sum = 0;
    for (const auto& [account, amount] : accounts) sum += amount;
    accounts[2091] = -sum;
    return accounts;
}

// The trial balance by row as the table shows it: income and costs,
// equity and liabilities with the credit side positive.
inline std::map<int, long> AmountsByRow(const CKolumnHanterare& table, const std::map<int, std::string>& accountRows,
                                        const std::map<int, long>& trialBalance) {
    const int t = table.FindRadId("T");
    const int ekos = table.FindRadId("EKoS");
    std::map<int, long> byRow;
    for (const auto& [account, amount] : trialBalance) {
        const auto owner = accountRows.find(account);
        if (owner == accountRows.end()) continue;
        const int row = table.FindRadId(owner->second.c_str());
        byRow[row] += row >= t && row < ekos ? amount : -amount;
    }
    return byRow;
}

inline CBolag& AddCompany(CSamtrakData& group, int id, int roll, const char* name) {
    auto company = std::make_unique<CBolag>();
    company->m_nID = id;
    company->m_nModerID = roll == CBolag::kModer ? 0 : 1;
    company->m_nRoll = roll;
    company->m_strNamn = name;
    company->m_Andel.ParseStored("100");
    CBolag& added = *group.m_BolagHanterare.Add(std::move(company));
    added.SetValuta("SEK");
    added.m_bISaldoBokslut = true;
    added.m_bIValdEnhet = false;
    return added;
}

// The open group in kronor with the rows, the two companies and their
// typed balances (the parent three times the subsidiary's), computed.
inline void BuildShippedGroup(CSamtrakData& group, const std::vector<const CRad*>& rows, int rrTyp, int regelverk) {
    group.m_bOpen = 1;
    group.m_nRRTyp = rrTyp;
    group.m_nRegelverk = regelverk;
    group.m_Enhet.Set(CEnhet::kKronor, "SEK");
    auto sek = std::make_unique<CValuta>();
    sek->m_strNamn = "Svenska kronor";
    sek->m_strKod = "SEK";
    for (int field : {CValuta::kAntal, CValuta::kIngBK, CValuta::kUtgBK, CValuta::kGK, CValuta::kEK})
        sek->SetFileField(field, "1");
    group.GetValutaData().Add(std::move(sek));
    CBolag& moder = AddCompany(group, 1, CBolag::kModer, "Moder AB");
    CBolag& dotter = AddCompany(group, 2, CBolag::kDotter, "Dotter AB");
    for (CKolumnHanterare* table : {&group.m_KolumnHanterare, &group.m_KolumnHanterareFg}) {
        table->AddRows(rows);
        table->SetDefaultKursTyp(true);
    }
    const std::map<int, std::string> accountRows = AccountRows(rows);
    for (const auto& [company, scale] : {std::pair<CBolag*, long>{&moder, 3}, {&dotter, 1}}) {
        for (const auto& [row, amount] : AmountsByRow(group.m_KolumnHanterare, accountRows, TrialBalance(scale, true)))
            company->m_Kolumner.m_SaldoBokslut.GetAt(row).SetFileText(std::to_string(amount).c_str());
    }
    group.m_KolumnHanterare.RecalcEliminations();
}

// The definitions of an income statement and a balance sheet, in that order.
inline std::vector<CRad> Definitions(const char* rrFile, const char* brFile) {
    std::vector<CRad> rows = Definitions(rrFile);
    for (const CRad& rad : Definitions(brFile)) rows.push_back(rad);
    return rows;
}

// The shipped group from the files of a form ("RrkTab.mal" by type of cost
// with rrTyp 1, "RrfTab.mal" by function with 0) and the balance sheet,
// named as its printouts and worksheet headers show it: "Koncernen AB",
// fiscal year 2023.
inline void BuildShippedGroup(CSamtrakData& group, const char* rrFile, const char* brFile, int rrTyp,
                              int regelverk) {
    const std::vector<CRad> rows = Definitions(rrFile, brFile);
    std::vector<const CRad*> list;
    for (const CRad& rad : rows) list.push_back(&rad);
    BuildShippedGroup(group, list, rrTyp, regelverk);
    group.m_BolagHanterare.SetNamn("Koncernen AB");
    group.m_RakStart.SetText("2023-01-01");
    group.m_RakSlut.SetText("2023-12-31");
}

}  // namespace shippedgroup
