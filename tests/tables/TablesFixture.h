// The tables' group: the shipped standard templates (by type of cost) with
// the parent "Moder AB" (id 1) and the wholly owned "Dotter AB" (id 2,
// minority not handled) of the shipped group, and three more companies
// with typed balances: "Dotter 60 AB" (id 3, 60 % owned, minority handled
// in the table, automatic minority off), "Euro GmbH" (id 4, a wholly owned
// subsidiary in euro) and "Intresse AB" (id 5, an associated company, 30 %).
// Everything recalculated.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "NumSeparatorsGuard.h"
#include "ShippedGroupFixture.h"
#include "foundation/values/Num.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"

namespace tablestest {

inline constexpr int kModer = 1;
inline constexpr int kDotter = 2;
inline constexpr int kDotter60 = 3;
inline constexpr int kEuro = 4;
inline constexpr int kIntresse = 5;

inline void AddEuro(CSamtrakData& group) {
    auto eur = std::make_unique<CValuta>();
    eur->m_strNamn = "Euro";
    eur->m_strKod = "EUR";
    eur->SetFileField(CValuta::kAntal, "1");
    eur->SetFileField(CValuta::kIngBK, "11.1");
    eur->SetFileField(CValuta::kUtgBK, "11.5");
    eur->SetFileField(CValuta::kGK, "11.3");
    eur->SetFileField(CValuta::kEK, "11.5");
    group.GetValutaData().Add(std::move(eur));
}

// Sets a company's typed closing balances from the shipped trial balance
// at a scale.
inline void TypeBalances(CSamtrakData& group, CBolag& company, long scale) {
    const CKolumnHanterare& table = group.m_KolumnHanterare;
    std::map<int, std::string> accountRows;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const CString interval = table.m_Info.GetAt(row).m_strIntervall;
        if (interval.IsEmpty()) continue;
        CRad rad;
        rad.m_strRadId = table.m_RadId.GetAt(row).m_strText;
        rad.m_strIntervall = interval;
        for (const auto& [account, code] : shippedgroup::AccountRows({&rad})) accountRows.emplace(account, code);
    }
    for (const auto& [row, amount] :
         shippedgroup::AmountsByRow(table, accountRows, shippedgroup::TrialBalance(scale, true)))
        company.m_Kolumner.m_SaldoBokslut.GetAt(row).SetFileText(std::to_string(amount).c_str());
}

// A company added after the rows gets empty column sets of the parent's
// row count.
inline CBolag& AddSizedCompany(CSamtrakData& group, int id, int roll, const char* name) {
    CBolag& company = shippedgroup::AddCompany(group, id, roll, name);
    CBolag& parent = *group.m_BolagHanterare.FindBolag(kModer);
    for (bool previousYear : {false, true}) {
        company.GetKolumnHanterare(previousYear).CopyFrom(parent.GetKolumnHanterare(previousYear));
        company.GetKolumnHanterare(previousYear).ClearValues();
    }
    return company;
}

class TablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetShellServices();
        group = std::make_unique<CSamtrakData>();
        shippedgroup::BuildShippedGroup(*group, "RrkTab.mal", "BrTab.mal", 1, 2);
        AddEuro(*group);
        Company(kDotter).m_bMinoritetFTab = false;
        Company(kDotter).m_bAutoMinoritet = false;
        CBolag& dotter60 = AddSizedCompany(*group, kDotter60, CBolag::kDotter, "Dotter 60 AB");
        dotter60.m_Andel.ParseStored("60");
        dotter60.m_bMinoritetFTab = true;
        dotter60.m_bAutoMinoritet = false;
        CBolag& euro = AddSizedCompany(*group, kEuro, CBolag::kDotter, "Euro GmbH");
        euro.SetValuta("EUR");
        euro.m_bMinoritetFTab = false;
        euro.m_bAutoMinoritet = false;
        CBolag& intresse = AddSizedCompany(*group, kIntresse, CBolag::kIntresse, "Intresse AB");
        intresse.m_Andel.ParseStored("30");
        intresse.m_bMinoritetFTab = false;
        intresse.m_bAutoMinoritet = false;
        TypeBalances(*group, dotter60, 2);
        TypeBalances(*group, euro, 1);
        TypeBalances(*group, intresse, 1);
        group->m_KolumnHanterare.RecalcEliminations();
        group->SetModified(0);
    }
    void TearDown() override {
        group.reset();
        ResetShellServices();
    }

    CBolag& Company(int id) { return *group->m_BolagHanterare.FindBolag(id); }
    int Row(const char* code) const { return group->m_KolumnHanterare.FindRadId(code); }

    // Amounts read and written as "1 234,50" while the test runs.
    NumSeparatorsGuard separators{',', ' '};
    std::unique_ptr<CSamtrakData> group;
};

}  // namespace tablestest
