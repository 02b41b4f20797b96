// Companies and accounts for the tests of the base chart-of-accounts
// dialog: a parent company with five accounts (two mapped into a VAT
// range with a credit base account, one unmapped) and two subsidiaries,
// one of them not shown in the company table.
#pragma once

#include <memory>

#include "AccountTestSupport.h"
#include "model/accounts/KontoHanterare.h"
#include "model/company/BolagHanterare.h"

namespace modeltest {

// Appends an account with its closing balance (stored form) and, for a
// base account above 0, its mapping; the account in the list (valid until
// the next account is added).
inline CKonto& AddBaskontoTestAccount(CKontoHanterare& list, int nr, const char* name, const char* saldo,
                                      int baskonto = 0, int kreditBaskonto = 0, const char* row = "") {
    CKonto konto(nr);
    konto.SetNamn(name);
    konto.SetSaldo(accounttest::StoredAmount(saldo));
    konto.SetRadText(row);
    CKonto* added = list.AddKonto(konto);
    EXPECT_NE(added, nullptr);
    if (baskonto > 0) list.GetKopplingar()[nr] = CKontoKoppling{nr, baskonto, kreditBaskonto, 0, 0, 0, 0};
    return *added;
}

inline CBolag& AddBaskontoTestCompany(CBolagHanterare& companies, int id, int roll, const char* name, bool shown) {
    auto company = std::make_unique<CBolag>();
    company->m_nID = id;
    company->m_nModerID = roll == CBolag::kModer ? 0 : 1;
    company->m_nRoll = roll;
    company->m_strNamn = name;
    company->m_bVisaIFtgTabla = shown;
    return *companies.Add(std::move(company));
}

// The parent (id 1, "Moder AB") with its five accounts, "Dotter AB" (2,
// one account) and "Dold AB" (3, not shown in the company table, one
// account).
inline void BuildBaskontoTestGroup(CBolagHanterare& companies) {
    CBolag& moder = AddBaskontoTestCompany(companies, 1, CBolag::kModer, "Moder AB", true);
    CKontoHanterare& list = moder.m_KontoHanterare;
    AddBaskontoTestAccount(list, 1930, "Företagskonto", "125000", 1930, 0, "Kassa och bank");
    AddBaskontoTestAccount(list, 2641, "Ingående moms", "1500", 2640, 2650, "Momsfordran");
    AddBaskontoTestAccount(list, 2611, "Utgående moms", "-4200.5", 2640, 2650, "Momsskuld");
    AddBaskontoTestAccount(list, 3010, "Försäljning", "-900000", 3010, 0, "Nettoomsättning");
    AddBaskontoTestAccount(list, 4010, "Varuinköp", "310000");
    CBolag& dotter = AddBaskontoTestCompany(companies, 2, CBolag::kDotter, "Dotter AB", true);
    AddBaskontoTestAccount(dotter.m_KontoHanterare, 1910, "Kassa", "2300", 1910, 0, "Kassa och bank");
    CBolag& dold = AddBaskontoTestCompany(companies, 3, CBolag::kDotter, "Dold AB", false);
    AddBaskontoTestAccount(dold.m_KontoHanterare, 1510, "Kundfordringar", "8000", 1510);
}

}  // namespace modeltest
