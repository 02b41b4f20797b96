#include "worksheets/intragroup/IntMellHavKurs.h"

#include <cstdint>

#include "foundation/values/RawAmount.h"
#include "model/company/Bolag.h"
#include "model/currency/ValutaData.h"
#include "model/data/SamtrakData.h"

namespace {

// The row of the year's result, translated with the average rate.
constexpr const char* kImhResultatRadID = "EKFÅR";

// A translated amount in whole units into the target; invalid when it
// cannot be held.
void ImhSetUnits(const rawamount::Amount& units, CNum0E& result) {
    if (units.m_State != rawamount::kValid) {
        result.SetInvalid();
        return;
    }
    (void)result.SetRaw(units.m_Value, false, 0);  // whole units: nothing to round
}

}  // namespace

CIntMellHavKurs CIntMellHavKurs::ForBolag(int bolagId, const CString& radId) {
    CSamtrakData* group = GetSamtrakData();
    const CBolag* company = group ? group->m_BolagHanterare.FindBolag(bolagId) : nullptr;
    if (!company) return CIntMellHavKurs();
    const CString& code = company->m_strValuta;
    // A company without a currency of the table is kept in kronor, as the
    // company tables keep it.
    if (code.IsEmpty() || code.CompareNoCase("SEK") == 0) return CIntMellHavKurs();
    CValutaData& table = group->GetValutaData();
    const CValuta* valuta = table.GetAt(table.FindValuta(code));
    if (!valuta) {
        CIntMellHavKurs missing;
        missing.m_kind = Kind::kSaknas;
        return missing;
    }
    const bool average = radId.CompareNoCase(kImhResultatRadID) == 0;
    return FromKurs(average ? valuta->m_GK : valuta->m_UtgBK, valuta->m_Antal);
}

CIntMellHavKurs CIntMellHavKurs::FromKurs(const CNum& kurs, const CNum& antal) {
    CIntMellHavKurs result;
    if (!antal.IsValid() || antal.m_Value == 0) return result;
    result.m_kind = Kind::kSaknas;
    if (!kurs.IsValid() || kurs.m_Value == 0) return result;
    // The rate per unit of the count, to four decimals.
    const rawamount::Amount rate = rawamount::DivRounded(rawamount::Of(kurs), rawamount::Of(antal), 4, false);
    if (rate.m_State != rawamount::kValid || rate.m_Value == 0) return result;
    if (!result.m_kurs.SetRaw(rate.m_Value, false, 4)) return result;
    result.m_kind = Kind::kKurs;
    return result;
}

void CIntMellHavKurs::LocalFromSek(const CNum& sek, CNum0E& local) const {
    if (m_kind == Kind::kLika || sek.IsEmptyState() || sek.IsInvalid()) {
        local.CopyRounded(sek, false, 0);
        return;
    }
    if (m_kind == Kind::kSaknas) {
        local.SetInvalid();
        return;
    }
    ImhSetUnits(rawamount::DivRounded(rawamount::Of(sek), rawamount::Of(m_kurs), 0, false), local);
}

void CIntMellHavKurs::SekFromLocal(const CNum& local, CNum0E& sek) const {
    if (m_kind == Kind::kLika || local.IsEmptyState() || local.IsInvalid()) {
        sek.CopyRounded(local, false, 0);
        return;
    }
    if (m_kind == Kind::kSaknas) {
        sek.SetInvalid();
        return;
    }
    ImhSetUnits(rawamount::MulRounded(rawamount::Of(local), rawamount::Of(m_kurs), 0, false), sek);
}
