// The rate of a balance item and the two translations, worked out by hand:
// the rate per unit of the currency's count to four decimals, kronor to
// local and back rounded half away from zero on the exact values (the
// cases where binary floating point lands on the other side of a half),
// and the companies that translate nothing or have no rate.
#include <gtest/gtest.h>

#include "worksheets/intragroup/IntMellHavKurs.h"
#include "worksheets/intragroup/IntMellHavTestSupport.h"

namespace {

using imhtest::Amount;
using imhtest::Stored;

// The tables give rates as text rather than as double literals, since values such as 0.2720 have
// no exact binary form and the tests depend on exact halves.
CNum4 KursOf(const char* text) {
    CNum4 rate;
    rate.ParseStored(text);
    return rate;
}

// A helper of its own because FromKurs takes the count as a CNum0, not as a CNum4.
CNum0 AntalOf(const char* text) {
    CNum0 count;
    count.ParseStored(text);
    return count;
}

TEST(IntMellHavKursTest, TheRatePerUnitToFourDecimals) {
    struct Case {
        const char* name;
        const char* kurs;
        const char* antal;
        CIntMellHavKurs::Kind kind;
        const char* rate;
    };
    // The rate is divided by the count and then rounded: 27.2 / 100 = 0.2720, 0.0005 / 10 =
    // 0.00005 becomes 0.0001, and 1.2345 / 100 = 0.012345 becomes 0.0123. Whether there is a rate
    // is decided after the rounding, so 0.0001 / 3 counts as missing.
    const Case cases[] = {
        {"count of one", "10.5", "1", CIntMellHavKurs::Kind::kKurs, "10.5000"},
        {"count of a hundred", "27.2", "100", CIntMellHavKurs::Kind::kKurs, "0.2720"},
        {"a third, rounded down", "1", "3", CIntMellHavKurs::Kind::kKurs, "0.3333"},
        {"two thirds, rounded up", "2", "3", CIntMellHavKurs::Kind::kKurs, "0.6667"},
        {"a fifth decimal of 5 rounds away", "0.0005", "10", CIntMellHavKurs::Kind::kKurs, "0.0001"},
        {"a fifth decimal of 4 stays", "1.2345", "100", CIntMellHavKurs::Kind::kKurs, "0.0123"},
        {"a count of 0 is kronor", "10.5", "0", CIntMellHavKurs::Kind::kLika, ""},
        {"a rate of 0 is no rate", "0", "1", CIntMellHavKurs::Kind::kSaknas, ""},
        {"a rate that rounds to 0", "0.0001", "3", CIntMellHavKurs::Kind::kSaknas, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CIntMellHavKurs kurs = CIntMellHavKurs::FromKurs(KursOf(c.kurs), AntalOf(c.antal));
        EXPECT_EQ(kurs.GetKind(), c.kind);
        // The other kinds carry no rate to compare, hence the empty strings in the table.
        if (c.kind == CIntMellHavKurs::Kind::kKurs) {
            EXPECT_EQ(Stored(kurs.GetKurs()), c.rate);
        }
    }
    CNum4 unset;
    unset.SetEmpty();
    // An empty rate is another state than 0 but is missing just the same.
    EXPECT_EQ(CIntMellHavKurs::FromKurs(unset, AntalOf("1")).GetKind(), CIntMellHavKurs::Kind::kSaknas);
}

TEST(IntMellHavKursTest, BothWaysRoundHalfAwayFromZeroOnTheExactValue) {
    struct Case {
        const char* name;
        const char* kurs;
        const char* antal;
        const char* from;
        const char* local;  // from kronor
        const char* sek;    // from local
    };
    // Each amount goes through both translations separately; the second does not start from the
    // first one's result. For 17 at 0.272 they give 62.5, so 63, and 4.624, so 5. The negative
    // rows pin the direction of rounding: adding a half and rounding down would turn -62.5 into
    // -62 and -14.5 into -14.
    const Case cases[] = {
        // 1 000 / 10.5 = 95.24; 1 000 x 10.5 = 10 500.
        {"the closing rate", "10.5", "1", "1000", "95", "10500"},
        // 17 / 0.272 = 62.5 exactly (62.4999... in binary); 50 x 0.29 = 14.5.
        {"a half in the quotient", "27.2", "100", "17", "63", "5"},
        {"a negative half in the quotient", "27.2", "100", "-17", "-63", "-5"},
        {"a half in the product", "29", "100", "50", "172", "15"},
        {"a negative half in the product", "29", "100", "-50", "-172", "-15"},
        {"zero", "10.5", "1", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CIntMellHavKurs kurs = CIntMellHavKurs::FromKurs(KursOf(c.kurs), AntalOf(c.antal));
        CNum0E local;
        kurs.LocalFromSek(Amount(c.from), local);
        EXPECT_EQ(Stored(local), c.local);
        CNum0E sek;
        kurs.SekFromLocal(Amount(c.from), sek);
        EXPECT_EQ(Stored(sek), c.sek);
    }
}

TEST(IntMellHavKursTest, EmptyAndInvalidAmountsStayAsTheyAre) {
    const CIntMellHavKurs kurs = CIntMellHavKurs::FromKurs(KursOf("10.5"), AntalOf("1"));
    CNum0E invalid;
    invalid.SetInvalid();
    // A default-constructed object must pass these states on in the same way as one with a rate.
    for (const CIntMellHavKurs& k : {kurs, CIntMellHavKurs()}) {
        // Starts with a valid amount, so a translation that left its output untouched would be
        // noticed.
        CNum0E out = Amount("7");
        k.LocalFromSek(CNum0E(), out);
        EXPECT_TRUE(out.IsEmptyState());
        k.SekFromLocal(invalid, out);
        EXPECT_TRUE(out.IsInvalid());
    }
    // Without a rate, every amount derived is invalid, never 0.
    CIntMellHavKurs missing = CIntMellHavKurs::FromKurs(KursOf("0"), AntalOf("1"));
    // Set to 7 before each call for the same reason. An invalid result also makes a sum over the
    // items invalid, where a 0 would slip into it unnoticed.
    CNum0E out = Amount("7");
    missing.LocalFromSek(Amount("1000"), out);
    EXPECT_TRUE(out.IsInvalid());
    out = Amount("7");
    missing.SekFromLocal(Amount("100"), out);
    EXPECT_TRUE(out.IsInvalid());
}

TEST(IntMellHavKursTest, AQuotientBeyondTheAmountRangeIsInvalid) {
    // The smallest rate above 0 that four decimals can hold, which gives the largest quotient: 9
    // 000 000 000 000 / 0.0001 is 10 000 times the amount.
    const CIntMellHavKurs kurs = CIntMellHavKurs::FromKurs(KursOf("0.0001"), AntalOf("1"));
    CNum0E huge;
    huge.ParseStored("9000000000000");
    CNum0E local;
    kurs.LocalFromSek(huge, local);
    EXPECT_TRUE(local.IsInvalid());
}

// ForBolag is given only a company id and a code and finds the currency and its rates in the
// group, so these tests need the fixture; those above use FromKurs and do without.
class IntMellHavKursGroupTest : public imhtest::IntMellHavTest {};

TEST_F(IntMellHavKursGroupTest, TheRateOfTheCompanysCurrency) {
    struct Case {
        const char* name;
        int company;
        const char* code;
        CIntMellHavKurs::Kind kind;
        const char* rate;
    };
    // The code picks the rate: EKFÅR takes the average rate 11.2, OTKF3 the closing rate 10.5. The
    // lower-case row makes sure that the comparison also folds the letter Å. An unknown company id
    // is treated as kronor, not as a missing rate.
    const Case cases[] = {
        {"euro, closing rate", imhtest::kEuro, "OTKF3", CIntMellHavKurs::Kind::kKurs, "10.5000"},
        {"euro, the year's result at the average rate", imhtest::kEuro, "EKFÅR", CIntMellHavKurs::Kind::kKurs,
         "11.2000"},
        {"the year's result in any case", imhtest::kEuro, "ekfår", CIntMellHavKurs::Kind::kKurs, "11.2000"},
        {"a company in kronor", imhtest::kDotter, "OTKF3", CIntMellHavKurs::Kind::kLika, ""},
        {"the group", CVerifRad::kSamtrak, "OTKF3", CIntMellHavKurs::Kind::kLika, ""},
        {"no company", CVerifRad::kIngetBolag, "OTKF3", CIntMellHavKurs::Kind::kLika, ""},
        {"an id no company has", 99, "OTKF3", CIntMellHavKurs::Kind::kLika, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CIntMellHavKurs kurs = CIntMellHavKurs::ForBolag(c.company, c.code);
        EXPECT_EQ(kurs.GetKind(), c.kind);
        if (c.kind == CIntMellHavKurs::Kind::kKurs) {
            EXPECT_EQ(Stored(kurs.GetKurs()), c.rate);
        }
    }
}

TEST_F(IntMellHavKursGroupTest, ACurrencyWithoutRatesOrOutsideTheTableHasNoRate) {
    CBolag* euro = group.m_BolagHanterare.FindBolag(imhtest::kEuro);
    ASSERT_NE(euro, nullptr);
    // The rates of the table not set yet.
    CValuta* eur = group.GetValutaData().GetAt(group.GetValutaData().FindValuta("EUR"));
    ASSERT_NE(eur, nullptr);
    // Only the closing rate is cleared. The average rate remains, so the year's result can still
    // be translated while the other row cannot.
    eur->SetFileField(CValuta::kUtgBK, "0");
    EXPECT_EQ(CIntMellHavKurs::ForBolag(imhtest::kEuro, "OTKF3").GetKind(), CIntMellHavKurs::Kind::kSaknas);
    EXPECT_EQ(CIntMellHavKurs::ForBolag(imhtest::kEuro, "EKFÅR").GetKind(), CIntMellHavKurs::Kind::kKurs);
    // A count of 0 keeps kronor.
    eur->SetFileField(CValuta::kAntal, "0");
    // The closing rate is still 0 from the step above, so this also shows that the count is judged
    // before the rate.
    EXPECT_EQ(CIntMellHavKurs::ForBolag(imhtest::kEuro, "OTKF3").GetKind(), CIntMellHavKurs::Kind::kLika);
    // A code the table no longer holds.
    euro->m_strValuta = "DKK";
    // A currency missing from the table gives no rate, unlike an unknown company, which counts as
    // kronor.
    EXPECT_EQ(CIntMellHavKurs::ForBolag(imhtest::kEuro, "OTKF3").GetKind(), CIntMellHavKurs::Kind::kSaknas);
    // "SEK" in any case, and no code at all, are kronor.
    for (const char* code : {"sek", ""}) {
        // The euro row still has the closing rate 0 and the count 0 here, but neither code refers
        // to it.
        euro->m_strValuta = code;
        EXPECT_EQ(CIntMellHavKurs::ForBolag(imhtest::kEuro, "OTKF3").GetKind(), CIntMellHavKurs::Kind::kLika) << code;
    }
}

}  // namespace
