#include "worksheets/intragroup/IntMellHavKurs.h"

#include <cstdint>

#include "foundation/values/RawAmount.h"
#include "model/company/Bolag.h"
#include "model/currency/ValutaData.h"
#include "model/data/SamtrakData.h"

namespace {

using ImhU128 = rawamount::u128;

constexpr int64_t kImhMillion = rawamount::kMillion;
// The rate's fourth decimal in millionths.
constexpr int64_t kImhRateStep = 100;
// The row of the year's result, translated with the average rate.
constexpr const char* kImhResultatRadID = "EKFÅR";

ImhU128 ImhMagnitude(int64_t value) { return rawamount::Magnitude(value); }

// Whole units into an amount; invalid when they do not fit.
void ImhSetUnits(ImhU128 units, bool negative, CNum0E& result) {
    int64_t millionths;
    if (!rawamount::FromMagnitude(units * kImhMillion, negative, millionths)) {
        result.SetInvalid();
        return;
    }
    (void)result.SetRaw(millionths, false, 0);  // whole units: nothing to round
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
    // Both are millionths: their quotient is the rate itself, counted here
    // in steps of its fourth decimal.
    const ImhU128 steps = rawamount::RoundedQuotient(ImhMagnitude(kurs.m_Value) * (kImhMillion / kImhRateStep),
                                                     ImhMagnitude(antal.m_Value));
    int64_t millionths;
    if (steps == 0 || !rawamount::FromMagnitude(steps * kImhRateStep, (kurs.m_Value < 0) != (antal.m_Value < 0),
                                                millionths))
        return result;
    if (!result.m_kurs.SetRaw(millionths, false, 4)) return result;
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
    // Millionths over millionths: whole units.
    const ImhU128 units = rawamount::RoundedQuotient(ImhMagnitude(sek.m_Value), ImhMagnitude(m_kurs.m_Value));
    ImhSetUnits(units, (sek.m_Value < 0) != (m_kurs.m_Value < 0), local);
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
    // The exact product in millionths of millionths, then whole units.
    const ImhU128 product = ImhMagnitude(local.m_Value) * ImhMagnitude(m_kurs.m_Value);
    const ImhU128 units = rawamount::RoundedQuotient(product, static_cast<ImhU128>(kImhMillion) * kImhMillion);
    ImhSetUnits(units, (local.m_Value < 0) != (m_kurs.m_Value < 0), sek);
}
