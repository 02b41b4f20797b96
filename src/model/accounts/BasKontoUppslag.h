// CBasKontoUppslag: the group's base-account lookup, one base-account plan
// for each chart type 1, 2 and 3, created on first use. It names base
// accounts and maps a company's accounts automatically.
#pragma once

#include <memory>

#include "model/services/Baskontoplan.h"
#include "platform/CString.h"

class CKontoHanterare;

class CBasKontoUppslag {
public:
    CBasKontoUppslag() = default;
    CBasKontoUppslag(const CBasKontoUppslag&) = delete;
    CBasKontoUppslag& operator=(const CBasKontoUppslag&) = delete;

    // Creates the three plans when they do not exist; every operation below
    // calls it first.
    void Init();
    // Deletes the plans; the next use creates them again.
    void Clear();
    bool IsCreated() const { return m_bCreated; }

    // Maps every account without a mapping by the plan of the list's chart
    // type (by its reduced number), then places every account; true.
    bool AutoKoppla(CKontoHanterare& list);
    // The name of a base account in the plan of the chart type; empty for an
    // unknown base account and a type other than 1, 2, 3.
    CString GetText(int baskonto, int chartType);
    // The mapping of one account number by the type-2 plan.
    bool Find(int kontoNr, int& baskonto, int& kreditBaskonto);
    // Every base account of the plan as "%d %s", each followed by the
    // separator; empty for a type other than 1, 2, 3.
    CString GetBaskontoLista(int chartType, char separator);

private:
    CBaskontoplan* Plan(int chartType);

    std::unique_ptr<CBaskontoplan> m_Planer[3];
    bool m_bCreated = false;
};
