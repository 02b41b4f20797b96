// CIntMellHavKurs: the rate a balance item of the intra-group balances
// worksheet is translated with between kronor and the company's own
// currency. It is the closing rate of the company's currency in the
// group's currency table, or the average rate on the row of the year's
// result ("EKFÅR"), per unit of the currency's count, taken to four
// decimals. No company, the group itself ("Samtrak"), a company in kronor
// or a currency counted in 0 units translate nothing: both amounts are
// equal. A currency the table lacks, or a rate that is not set (0), has no
// rate: a derived amount is then invalid, never a silent 0.
//
// The arithmetic is exact on the amounts' millionths, every step rounded
// half away from zero.
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CIntMellHavKurs {
public:
    enum class Kind : int {
        kLika = 0,    // both amounts equal
        kKurs = 1,    // translated with the rate
        kSaknas = 2,  // the currency has no rate
    };

    // Both amounts equal.
    CIntMellHavKurs() = default;

    // The rate of a record's company (-1 none, -100 the group) on the row
    // code, from the open group.
    static CIntMellHavKurs ForBolag(int bolagId, const CString& radId);
    // The rate from a table rate and the currency's count: equal amounts
    // for a count of 0, no rate for a rate of 0 (or one that rounds to 0),
    // invalid or empty.
    static CIntMellHavKurs FromKurs(const CNum& kurs, const CNum& antal);

    Kind GetKind() const { return m_kind; }
    // The rate (four decimals); meaningful for kKurs only.
    const CNum4& GetKurs() const { return m_kurs; }

    // The local amount of a kronor amount: SEK / R rounded to whole units.
    // An empty amount gives an empty one, an invalid one an invalid one.
    void LocalFromSek(const CNum& sek, CNum0E& local) const;
    // The kronor amount of a local amount: local x R rounded to whole
    // units, with the same rules.
    void SekFromLocal(const CNum& local, CNum0E& sek) const;

private:
    Kind m_kind = Kind::kLika;
    CNum4 m_kurs;
};
