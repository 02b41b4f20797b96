// Shared set-up of the tests of the balance queries and the balance import:
// a parent company with accounts and their base-account mappings, and
// group tables built from a list of rows with base-account intervals.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AccountTestSupport.h"
#include "ModelTestSupport.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"

namespace modeltest {

// One account of a test company: number, balances in the stored form (""
// leaves an amount empty), base account and credit-side base account (0
// for none).
struct TestKonto {
    int nr;
    const char* saldo;
    const char* fgSaldo;
    int baskonto = 0;
    int kreditBaskonto = 0;
};

inline CBolag& AddBalanceCompany(CSamtrakData& group, int id, int roll, const std::vector<TestKonto>& konton) {
    auto company = std::make_unique<CBolag>();
    company->m_nID = id;
    company->m_nModerID = roll == CBolag::kModer ? 0 : 1;
    company->m_nRoll = roll;
    company->m_strNamn = roll == CBolag::kModer ? "Moder AB" : "Dotter AB";
    CBolag& added = *group.m_BolagHanterare.Add(std::move(company));
    for (const TestKonto& k : konton) {
        CKonto konto(k.nr);
        konto.SetSaldo(accounttest::StoredAmount(k.saldo));
        konto.SetFgSaldo(accounttest::StoredAmount(k.fgSaldo));
        CKonto* ref = added.m_KontoHanterare.AddKonto(konto);
        EXPECT_NE(ref, nullptr) << k.nr;
        if (!ref) continue;
        if (k.baskonto) added.m_KontoHanterare.SetKoppling(*ref, k.baskonto);
        if (k.kreditBaskonto) added.m_KontoHanterare.SetKreditKoppling(*ref, k.kreditBaskonto);
    }
    return added;
}

// One row of a test group table with its base-account intervals.
struct IntervallRad {
    const char* code;
    int kind;
    int level;
    const char* intervall = "";
};

inline void AddIntervallRows(CKolumnHanterare& table, const std::vector<IntervallRad>& rows) {
    for (const IntervallRad& row : rows) {
        CRad rad;
        rad.m_strRadId = row.code;
        rad.m_strNamn = CString("Rad ") + row.code;
        rad.m_strIntervall = row.intervall;
        rad.m_nTyp = row.kind;
        rad.m_nNiva = row.level;
        table.AddRow(&rad);
    }
}

inline int IndexOf(const std::vector<IntervallRad>& rows, const char* code) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (CString(rows[i].code) == code) return static_cast<int>(i);
    ADD_FAILURE() << "no row " << code;
    return -1;
}

}  // namespace modeltest
