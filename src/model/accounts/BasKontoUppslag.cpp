/*
 * Keeps one base-account plan for each chart type and answers names, lists and mappings from them.
 * Plan creates the plans on demand and picks one, so the other operations go through it. A mapping
 * takes two steps: KopplaKonton hands the numbers to the plan, then GetKoppling reads the result
 * for each.
 */
#include "model/accounts/BasKontoUppslag.h"

#include <vector>

#include "foundation/format/StrUtil.h"
#include "model/accounts/KontoHanterare.h"
#include "model/accounts/KontoIntervall.h"

void CBasKontoUppslag::Init() {
    if (m_bCreated) return;
    for (int type = 1; type <= 3; ++type) {
        // Fetched under its type, then given the type for the mappings.
        m_Planer[type - 1] = std::make_unique<CBaskontoplan>(false, type);
        m_Planer[type - 1]->SetPlanTyp(type);
    }
    // Set last, so an exception while a plan is being made leaves the flag false and the next call
    // starts over.
    m_bCreated = true;
}

void CBasKontoUppslag::Clear() {
    for (auto& plan : m_Planer) plan.reset();
    m_bCreated = false;
}

CBaskontoplan* CBasKontoUppslag::Plan(int chartType) {
    Init();
    // Types 1 to 3 use slots 0 to 2; for another type the result is null, which callers passing on
    // a type must test.
    if (chartType < 1 || chartType > 3) return nullptr;
    return m_Planer[chartType - 1].get();
}

bool CBasKontoUppslag::AutoKoppla(CKontoHanterare& list) {
    CBaskontoplan* plan = Plan(list.m_nKontoplanTyp);
    if (plan) {
        std::vector<int> numbers;
        numbers.reserve(static_cast<size_t>(list.GetSize()));
        for (const CKonto& konto : list.GetKonton()) numbers.push_back(NormalizeKontoNr(konto.m_nKontoNr));
        // All numbers go to the plan in one call before any result is read. The plan knows them in
        // normalized form, while the list's mappings are keyed by the account's own number.
        plan->KopplaKonton(numbers);
        for (const CKonto& konto : list.GetKonton()) {
            // An existing mapping is kept, so running this again does not overwrite it.
            if (list.FindKoppling(konto.m_nKontoNr)) continue;
            int baskonto = 0;
            int kredit = 0;
            if (!plan->GetKoppling(NormalizeKontoNr(konto.m_nKontoNr), baskonto, kredit)) continue;
            CKontoKoppling koppling;
            koppling.m_nKontoNr = konto.m_nKontoNr;
            koppling.m_nBaskonto = baskonto;
            // A credit account equal to the base account is stored as -1: 1510 with 1510 gives -1,
            // 1510 with 2440 keeps 2440.
            koppling.m_nKreditBaskonto = kredit == baskonto ? -1 : kredit;
            list.GetKopplingar()[konto.m_nKontoNr] = koppling;
        }
    }
    list.UpdateKopplingar();
    return true;
}

CString CBasKontoUppslag::GetText(int baskonto, int chartType) {
    const CBaskontoplan* plan = Plan(chartType);
    return plan ? plan->GetBaskontoName(baskonto) : CString();
}

bool CBasKontoUppslag::Find(int kontoNr, int& baskonto, int& kreditBaskonto) {
    CBaskontoplan* plan = Plan(2);
    // No null test is needed, as type 2 is within Plan's range.
    plan->KopplaKonton({kontoNr});
    return plan->GetKoppling(kontoNr, baskonto, kreditBaskonto);
}

CString CBasKontoUppslag::GetBaskontoLista(int chartType, char separator) {
    CString list;
    const CBaskontoplan* plan = Plan(chartType);
    if (!plan) return list;
    CKopplingsKontoInfo entry;
    // GetBaskonto returning false is what ends the loop.
    for (int i = 0; plan->GetBaskonto(i, &entry); ++i)
        list += FormatString("%d %s", entry.m_nKonto, entry.m_strNamn) + separator;
    return list;
}
