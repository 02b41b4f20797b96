// CEnhet: the amount unit of the group (kronor, thousands or millions) with
// the display text that headings and printouts show and the conversions of
// amounts into and out of the unit.
//
// The record in the group data file: text currency code, i32 unit index,
// text unit word.
#pragma once

#include <cstdint>

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CBaseBokfData;
class CPCacheFile;
class CRecordReader;

class CEnhet {
public:
    enum Index : int { kKronor = 0, kTusen = 1, kMiljoner = 2 };

    CEnhet() = default;

    // The display text ("KSEK", "kkr", ...).
    const CString& GetText() const { return m_strText; }
    // The word the user chose for the unit; empty when none was chosen.
    const CString& GetEnhetOrd() const { return m_strEnhetOrd; }
    const CString& GetValuta() const { return m_strValuta; }
    int GetEnhet() const { return m_nEnhet; }

    // Kronor, currency "SEK", no unit word.
    void Clear();
    // The unit index; the currency is always "SEK" (the code given is not
    // used). Rebuilds the display text.
    void Set(int index, const char* code);
    // Set with its own index and code.
    void Refresh() { Set(m_nEnhet, m_strValuta); }
    // Takes the word when it is one of the words of the unit index (string
    // table), else the first of them; then rebuilds the display text.
    void BuildText(const char* word);
    // The display text: for a currency other than "SEK" "K", "M" or nothing
    // by the index and the code; for "SEK" the group's amount-unit text.
    CString GetKortText() const;
    // The currency text: for "SEK" and "kr" (any case) "SEK" when the
    // group's amount-unit text holds "SEK", else "kr" when it holds "kr";
    // otherwise the currency code.
    CString NormalizeValutaText() const;

    // The amount in the unit, rounded half away from zero to whole units.
    CNum0 ToEnhet(const CNum& amount) const {
        CNum0 result;
        ToEnhetAmount(amount.m_Value, amount.m_State, result.m_Value, result.m_State);
        return result;
    }
    // The same on a value and state (the row loops of the table
    // computation): a state other than valid is kept with the value 0.
    [[gnu::always_inline]] void ToEnhetAmount(int64_t value, int state, int64_t& resultValue, int& resultState) const {
        if (state != CNum::kValid) {
            resultValue = 0;
            resultState = state;
            return;
        }
        // The exact quotient in whole units, rounded half away from zero
        // once (a quotient first rounded to millionths could round up
        // twice). Kronor, the common unit, divides by a constant, which the
        // compiler turns into a multiplication.
        const uint64_t magnitude = rawamount::Magnitude(value);
        const auto million = static_cast<uint64_t>(rawamount::kMillion);
        const uint64_t units = m_nEnhet == kKronor ? rawamount::RoundedQuotient(magnitude, million)
                                                   : rawamount::RoundedQuotient(magnitude, Divisor() * million);
        if (!rawamount::FromMagnitude(units * million, value < 0, resultValue)) {
            resultValue = 0;
            resultState = CNum::kInvalid;
            return;
        }
        resultState = CNum::kValid;
    }
    // An amount in the unit back in kronor, rounded to whole kronor.
    CNum0 FromEnhet(const CNum& amount) const;

    bool Save(CPCacheFile& file) const;
    // Reads with the gates of the version being read: code and index from
    // version 7 (before: "SEK", kronor), the word from version 88 (before:
    // the word stays). False, and nothing changed, when the file is damaged.
    bool Load(CRecordReader& in);
    bool Load(CPCacheFile& file);

private:
    // Kronor in the unit: 1, 1 000 or 1 000 000 (an unknown index counts
    // as kronor).
    uint64_t Divisor() const { return m_nEnhet == kTusen ? 1000 : (m_nEnhet == kMiljoner ? 1000000 : 1); }

    CString m_strText;
    CString m_strValuta;
    int m_nEnhet = kKronor;
    CString m_strEnhetOrd;
};

// A currency code as the amount texts show it: for "SEK" and "kr" (any
// case) "SEK" when the amount-unit text holds "SEK", else "kr" when it holds
// "kr"; any other code as it is.
CString NormalizeValutaText(const CString& code, const CString& unitText);

// The short code of a unit index: "SEK", "KSEK", "MSEK"; empty for any
// other index.
CString GetEnhetKortText(int index);

// The amount-unit text of a year-end data object: its own unit text when it
// has one, otherwise by the divisor in force (the second unit's when the
// application's second-unit setting is on): "kr"/"SEK", "kkr"/"KSEK",
// "Mkr"/"MSEK". The English form is the SEK form.
CString AmountUnitText(const CBaseBokfData& data, bool english);
