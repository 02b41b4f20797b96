/*
 * Exercises the account list from ordering and lookup through mapping to text output. An account
 * reaches a row of the company table in two steps: its mapping gives a base account, possibly a
 * different one for credit balances, and the row whose interval holds that base account gives the
 * account its row text and index. The fixture sets up three such rows, and tests that need base
 * account names or automatic mapping also create a fake chart source before the first lookup. The
 * row is stored in the account, so a changed balance or mapping shows only after the account is
 * placed again.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AccountTestSupport.h"
#include "FakeMappingComponent.h"
#include "ModelTestSupport.h"
#include "foundation/format/StrUtil.h"
#include "model/accounts/KontoHanterare.h"
#include "model/accounts/KontoIntervall.h"
#include "model/services/RowTemplates.h"

namespace {

using namespace modeltest;
using accounttest::StoredAmount;

// A base-account chart for the tests: the component names 1910, 1930, 2640
// and 2650 and maps 1930 to itself and 2640 to 2640 or 2650 by the sign.
class TestPlanSource : public mappingtest::FakeMappingRegistration {
public:
    // Each entry in kopplingar leads from an account number to its debit and credit base accounts.
    // For 1930 the two are equal, which the list stores as having no separate credit account,
    // while 2640 has a real pair.
    TestPlanSource() {
        state.baskonton = {{1910, "Kassa"}, {1930, "Företagskonto"}, {2640, "Ingående moms"},
                           {2650, "Redovisningskonto för moms"}};
        state.kopplingar = {{1930, {1930, 1930}}, {2640, {2640, 2650}}};
    }
    // Holds one vector of account numbers for each request made, so a test can check both what was
    // asked for and how many times.
    const std::vector<std::vector<int>>& sent = state.sent;
};

class KontoTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The rows of the company table the accounts land on.
        struct Row {
            const char* code;
            const char* title;
            const char* interval;
        };
        // The order matters: tests expect index 0 for "Kassa och bank", 1 for "Momsfordran" and 2
        // for "Momsskuld". A new row belongs at the end, and its interval should not cover 1985 or
        // 1999, which must lie in no row.
        for (const Row& row : {Row{"KA", "Kassa och bank", "1910..1979"}, Row{"MO", "Momsfordran", "2640..2649"},
                               Row{"MS", "Momsskuld", "2650..2659"}}) {
            CRad rad;
            rad.m_strRadId = row.code;
            rad.m_strNamn = row.title;
            rad.m_strIntervall = row.interval;
            group.m_KolumnHanterare.AddRow(&rad);
        }
    }
    // The account added; valid until the next account is added.
    CKonto* Add(int nr, const char* saldo = "", const char* fgSaldo = "") {
        CKonto konto(nr);
        konto.SetNamn("Konto " + std::to_string(nr));
        konto.SetSaldo(StoredAmount(saldo));
        konto.SetFgSaldo(StoredAmount(fgSaldo));
        CKonto* added = list.AddKonto(konto);
        // AddKonto returns null for a number already in the list, so tests of duplicates call it
        // directly instead of using this helper.
        EXPECT_NE(added, nullptr);
        return added;
    }
    std::string Numbers() const {
        std::string out;
        for (const CKonto& konto : list.GetKonton()) out += std::to_string(konto.m_nKontoNr) + " ";
        return out;
    }

    SwedishSeparators separators;
    CKontoHanterare list;
};

TEST_F(KontoTest, ANewAccount) {
    const CKonto konto;
    EXPECT_EQ(konto.m_nKontoNr, 0);
    EXPECT_EQ(konto.GetNamn(), "");
    EXPECT_EQ(konto.GetRadText(), "");
    EXPECT_EQ(konto.m_nRadIndex, -1);
    for (const CNum2E& amount :
         {konto.GetSaldo(), konto.GetBudget(), konto.GetFgSaldo(), konto.GetPeriodSaldo(), konto.GetFgPeriodSaldo()})
        EXPECT_TRUE(amount.IsEmptyState());
    EXPECT_EQ(konto.m_nFgSaldoTaget, 0);
}

// Numbers longer than four digits are compared by their first four, and ties are settled by the
// full number. Thus 19300, 19301 and 193000 all count as 1930 and stand before 1931, while 193
// stays 193 and comes first.
TEST_F(KontoTest, AccountsStandInTheOrderOfTheirReducedNumbers) {
    for (int nr : {19300, 1910, 193, 1930}) Add(nr);
    EXPECT_EQ(Numbers(), "193 1910 1930 19300 ");
    CKonto again(1910);
    again.SetNamn("Wieder");
    EXPECT_EQ(list.AddKonto(again), nullptr);
    EXPECT_EQ(again.GetNamn(), "Wieder");  // the refused account is the caller's as it was
    EXPECT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list.FindKonto(1910)->GetNamn(), "Konto 1910");
    for (int nr : {193000, 1931, 19301}) Add(nr);
    EXPECT_EQ(Numbers(), "193 1910 1930 19300 19301 193000 1931 ");
    EXPECT_EQ(list.FindKonto(19301)->m_nKontoNr, 19301);
    EXPECT_EQ(list.FindKonto(4711), nullptr);
}

TEST_F(KontoTest, AListReadOutOfOrderIsSearchedWhole) {
    // A record whose accounts do not stand in the list's order, as the
    // record writer of each account and the list's fields write it.
    const Bytes record = WriteRecord(folder, [](CPCacheFile& f) {
        f.WriteInt(4);
        for (int nr : {3010, 1910, 2640, 19300}) CKonto(nr).Save(f);
        // The four zeros are the two flags, the chart type and the mapping count, in the order
        // Load reads them.
        for (int i = 0; i < 4; ++i) f.WriteInt(0);  // flags, chart type, no mappings
    });
    const ReadResult r = ReadRecord(folder, record, kSamtrakFileVersion, [&](CPCacheFile& f) { return list.Load(f); });
    ASSERT_TRUE(r.result);
    EXPECT_EQ(Numbers(), "3010 1910 2640 19300 ");
    for (int nr : {3010, 1910, 2640, 19300}) {
        ASSERT_NE(list.FindKonto(nr), nullptr) << nr;
        EXPECT_EQ(list.FindKonto(nr)->m_nKontoNr, nr);
        // The duplicate check must also look through the whole list here, because a search that
        // relied on the order could miss the number and let it in twice.
        EXPECT_EQ(list.AddKonto(CKonto(nr)), nullptr) << nr;
    }
    EXPECT_EQ(list.FindKonto(1930), nullptr);
    // A new account goes before the first account that comes after it.
    Add(2000);
    EXPECT_EQ(Numbers(), "2000 3010 1910 2640 19300 ");
    // A copy is searched the same way; an emptied list takes the order again.
    CKontoHanterare copy;
    copy.Copy(list);
    EXPECT_NE(copy.FindKonto(2640), nullptr);
    // Once empty, the list no longer counts as unordered, so the accounts added next are sorted
    // again instead of being placed by the rule for a disordered list.
    list.RemoveAll(false);
    for (int nr : {3010, 1910, 2640}) Add(nr);
    EXPECT_EQ(Numbers(), "1910 2640 3010 ");
    EXPECT_NE(list.FindKonto(2640), nullptr);
}

TEST_F(KontoTest, AccountsAddedInAnyOrderAreFoundAndNeverTwice) {
    // Numbers of four to six digits in a scrambled order: the list takes
    // each once, in its order, and finds each.
    std::vector<int> numbers;
    // The three series give four, five and six digits, from 1000 up to 8761, 68006 and 890081 at
    // most. They cannot overlap, so all 600 numbers differ.
    for (int i = 0; i < 600; ++i) numbers.push_back(i % 3 == 0 ? 1000 + i * 13 : (i % 3 == 1 ? 10000 + i * 97 : 100000 + i * 1319));
    std::vector<int> scrambled;
    // 277 and 600 have no common factor, so the index visits every position exactly once. Another
    // list size needs a multiplier that keeps this true, or Add fails on a repeated number.
    for (size_t i = 0; i < numbers.size(); ++i) scrambled.push_back(numbers[(i * 277) % numbers.size()]);
    for (int nr : scrambled) Add(nr);
    for (int nr : scrambled) {
        EXPECT_EQ(list.AddKonto(CKonto(nr)), nullptr) << nr;
        ASSERT_NE(list.FindKonto(nr), nullptr) << nr;
        EXPECT_EQ(list.FindKonto(nr)->m_nKontoNr, nr);
    }
    ASSERT_EQ(list.GetSize(), 600);
    for (int i = 1; i < list.GetSize(); ++i) {
        const int a = list.GetAt(i - 1)->m_nKontoNr;
        const int b = list.GetAt(i)->m_nKontoNr;
        EXPECT_TRUE(NormalizeKontoNr(a) < NormalizeKontoNr(b) || (NormalizeKontoNr(a) == NormalizeKontoNr(b) && a < b))
            << a << " " << b;
    }
    // These lie right beside values the series start from or pass near, so a search that returns
    // the nearest account instead of an exact match is caught.
    for (int nr : {999, 1001, 10001, 100001}) EXPECT_EQ(list.FindKonto(nr), nullptr) << nr;
}

// Only a balance above zero uses the ordinary base account; zero, negative, empty and "#" all use
// the credit one. The period balance decides instead when the list's flag is set: with -5 closing
// and 100 for the period, 2640 is chosen and the account lands on "Momsfordran".
TEST_F(KontoTest, TheCreditBaseAccountTakesBalancesThatAreNotPositive) {
    struct Case {
        const char* saldo;
        const char* period;
        bool usePeriod;
        const char* row;
    };
    const Case cases[] = {
        {"100.00", "", false, "Momsfordran"}, {"0.00", "", false, "Momsskuld"},  {"-5", "", false, "Momsskuld"},
        {"", "", false, "Momsskuld"},         {"#", "", false, "Momsskuld"},     {"-5", "100", true, "Momsfordran"},
        {"100", "-5", true, "Momsskuld"},
    };
    CKonto* konto = Add(2641);
    CKontoKoppling koppling;
    koppling.m_nKontoNr = 2641;
    koppling.m_nBaskonto = 2640;
    koppling.m_nKreditBaskonto = 2650;
    list.GetKopplingar()[2641] = koppling;
    for (const Case& c : cases) {
        konto->SetSaldo(StoredAmount(c.saldo));
        konto->SetPeriodSaldo(StoredAmount(c.period));
        list.m_bPeriodSaldo = c.usePeriod;
        // The row is not recomputed when a balance or the flag changes, so each case has to ask
        // for it.
        EXPECT_TRUE(konto->UpdateKoppling(list));
        EXPECT_EQ(konto->GetRadText(), c.row) << c.saldo << " " << c.period;
        EXPECT_EQ(konto->m_nRadIndex, std::string(c.row) == "Momsfordran" ? 1 : 2);
    }
}

TEST_F(KontoTest, MappingsMadeAndChanged) {
    CKonto* kassa = Add(1911, "50");
    EXPECT_FALSE(kassa->UpdateKoppling(list));  // no mapping
    EXPECT_EQ(kassa->m_nRadIndex, -1);

    // Setting base account 0 on an unmapped account still creates an entry, with credit account -1
    // and no row. The later call with 1910 keeps that -1, whereas 1912 below, mapped straight to
    // 1910, starts with 0.
    list.SetKoppling(*kassa, 0);
    EXPECT_EQ(list.FindKoppling(1911)->m_nKreditBaskonto, -1);
    EXPECT_EQ(kassa->m_nRadIndex, -1);
    list.SetKoppling(*kassa, 1910);
    EXPECT_EQ(list.GetKoppladBaskonto(*kassa), 1910);
    EXPECT_EQ(list.FindKoppling(1911)->m_nKreditBaskonto, -1);
    EXPECT_EQ(kassa->GetRadText(), "Kassa och bank");

    CKonto* moms = Add(2645, "-10");
    list.SetKreditKoppling(*moms, 2650);
    EXPECT_EQ(list.FindKoppling(2645)->m_nBaskonto, 0);
    EXPECT_EQ(moms->m_nRadIndex, -1);  // a credit base account alone is no mapping
    list.SetKoppling(*moms, 2640);
    // The balance is -10, so the credit account 2650 set earlier decides the row as soon as an
    // ordinary base account exists.
    EXPECT_EQ(moms->GetRadText(), "Momsskuld");
    CKonto* other = Add(2646);
    list.SetKreditKoppling(*other, 0);
    EXPECT_EQ(list.FindKoppling(2646)->m_nKreditBaskonto, -1);
    CKonto* fresh = Add(1912);
    list.SetKoppling(*fresh, 1910);
    EXPECT_EQ(list.FindKoppling(1912)->m_nKreditBaskonto, 0);

    EXPECT_TRUE(list.SetSruKod(1911, 7281));
    EXPECT_EQ(list.FindKoppling(1911)->m_nSru, 7281);
    // A code can be set only where there is something to hold it: 4711 has neither an account nor
    // a mapping, so the call reports failure.
    EXPECT_FALSE(list.SetSruKod(4711, 1));
    EXPECT_EQ(list.GetKoppladBaskonto(CKonto()), 0);
}

// An account counts as unmapped when it has no mapping or when the chart has no name for its base
// account. Such accounts are split by whether they have a balance, and each group is listed in
// list order.
TEST_F(KontoTest, UnmappedAccountsWithAndWithoutBalance) {
    TestPlanSource source;
    list.m_nKontoplanTyp = 2;
    Add(1500);  // no balance, earlier in the list
    for (int i = 0; i < 25; ++i) Add(3000 + i, "1");
    Add(1930, "", "7");  // mapped to a named base account: skipped
    CKontoKoppling mapped;
    mapped.m_nKontoNr = 1930;
    mapped.m_nBaskonto = 1930;
    list.GetKopplingar()[1930] = mapped;
    Add(1940, "0", "0");  // zero balances count as none
    Add(850, "100");      // numbers up to 999 are never reported
    CKontoKoppling unnamed;
    unnamed.m_nKontoNr = 1950;
    unnamed.m_nBaskonto = 1999;  // a base account the chart does not name
    list.GetKopplingar()[1950] = unnamed;
    Add(1950, "#");

    CString with, without;
    int first = 0;
    ASSERT_TRUE(list.GetOkoppladeText(with, without, first));
    std::string expected;
    // At most 20 numbers are written out. The 25 accounts from 3000 give 3000 to 3019 followed by
    // the ending that says there are more.
    for (int i = 0; i < 20; ++i) expected += (i ? ", " : "") + std::to_string(3000 + i);
    expected += " ... m. fl.";
    EXPECT_EQ(with.str(), expected);
    EXPECT_EQ(without, "1500, 1940, 1950");
    // The first account reported is taken from those with a balance, so it is 3000 even though
    // 1500 stands earlier in the list.
    EXPECT_EQ(first, 3000);
    EXPECT_TRUE(list.HasOkopplade());

    CString message;
    ASSERT_TRUE(list.ReportOkopplade(message, first));
    EXPECT_EQ(message.str(), "Följande konton har saldo, men är inte kopplade till något baskonto:\n\n" + expected +
                                 "\n\nFöljande konton utan saldo är inte kopplade till något baskonto:\n\n"
                                 "1500, 1940, 1950\n\n");
}

TEST_F(KontoTest, OnlyAccountsWithoutBalanceOrNoneAtAll) {
    Add(2000);
    CString with, without, message;
    int first = -1;
    ASSERT_TRUE(list.GetOkoppladeText(with, without, first));
    EXPECT_EQ(with, "");
    // With no unmapped account that has a balance, the first one without a balance is given
    // instead.
    EXPECT_EQ(first, 2000);
    // HasOkopplade asks only about accounts with a balance, so it can be false while
    // GetOkoppladeText and ReportOkopplade still have something to tell.
    EXPECT_FALSE(list.HasOkopplade());
    ASSERT_TRUE(list.ReportOkopplade(message, first));
    EXPECT_EQ(message, "Följande konton utan saldo är inte kopplade till något baskonto:\n\n2000\n\n");

    CKontoHanterare small;
    small.AddKonto(CKonto(850));
    EXPECT_FALSE(small.GetOkoppladeText(with, without, first));
    EXPECT_FALSE(small.ReportOkopplade(message, first));
    // The message still held the text of the previous report, so this shows that it is emptied
    // when there is nothing to report.
    EXPECT_EQ(message, "");
    // Account 850 is never reported unmapped, but it lands on no row.
    EXPECT_TRUE(small.HasOplaceradeKonton());
}

TEST_F(KontoTest, UnplacedAccounts) {
    CKonto* kassa = Add(1910, "5");
    EXPECT_TRUE(list.HasOplaceradeKonton());
    list.SetKoppling(*kassa, 1910);
    EXPECT_FALSE(list.HasOplaceradeKonton());
    // Mapped, but its base account lies in no row.
    CKonto* lost = Add(1985);
    // The credit account is 0, which means none: the empty balance would otherwise select it, but
    // the ordinary base account is used. 1999 lies outside all three intervals, so no row is
    // found.
    list.GetKopplingar()[1985] = CKontoKoppling{1985, 1999, 0, 0, 0, 0, 0};
    lost->m_nRadIndex = -1;
    EXPECT_TRUE(list.HasOplaceradeKonton());
    // An unplaced account that can be placed now is placed on the way.
    list.GetKopplingar()[1985].m_nBaskonto = 1960;
    // The question has a side effect: it tries to place each unplaced account before answering.
    // 1960 lies in 1910..1979, so the account gets row 0 here without any call to UpdateKoppling.
    EXPECT_FALSE(list.HasOplaceradeKonton());
    EXPECT_EQ(lost->m_nRadIndex, 0);
}

TEST_F(KontoTest, AutomaticMappingByTheChartOfTheList) {
    TestPlanSource source;
    list.m_nKontoplanTyp = 2;
    Add(19300, "10");
    Add(2640, "-3");
    Add(2641, "4");
    list.GetKopplingar()[2641] = CKontoKoppling{2641, 2650, -1, 11, 0, 0, 0};
    Add(3000);
    EXPECT_TRUE(group.m_BasKontoUppslag.AutoKoppla(list));
    ASSERT_EQ(source.sent.size(), 1u);
    // All accounts go in one request, with numbers cut to four digits, so 19300 is sent as 1930.
    // 2641 is sent although it already has a mapping, but the answer does not replace that
    // mapping.
    EXPECT_EQ(source.sent[0], (std::vector<int>{1930, 2640, 2641, 3000}));
    // The entry is kept under the full number 19300. The source gave 1930 for both sides, and
    // equal sides are stored with -1 as the credit account.
    EXPECT_EQ(*list.FindKoppling(19300), (CKontoKoppling{19300, 1930, -1, 0, 0, 0, 0}));
    EXPECT_EQ(*list.FindKoppling(2640), (CKontoKoppling{2640, 2640, 2650, 0, 0, 0, 0}));
    EXPECT_EQ(*list.FindKoppling(2641), (CKontoKoppling{2641, 2650, -1, 11, 0, 0, 0}));  // kept
    EXPECT_EQ(list.FindKoppling(3000), nullptr);
    EXPECT_EQ(list.FindKonto(19300)->GetRadText(), "Kassa och bank");
    // AutoKoppla also places the accounts it maps: the balance of -3 selects 2650, which belongs
    // to "Momsskuld".
    EXPECT_EQ(list.FindKonto(2640)->GetRadText(), "Momsskuld");

    // Another chart type sends nothing.
    list.m_nKontoplanTyp = 0;
    group.m_BasKontoUppslag.AutoKoppla(list);
    EXPECT_EQ(source.sent.size(), 1u);
}

TEST_F(KontoTest, BaseAccountLookup) {
    TestPlanSource source;
    CBasKontoUppslag& lookup = group.m_BasKontoUppslag;
    // The chart is fetched at the first question rather than in advance, so the fake source has to
    // exist before that. Clear returns the lookup to this state.
    EXPECT_FALSE(lookup.IsCreated());
    EXPECT_EQ(lookup.GetText(1930, 2), "Företagskonto");
    EXPECT_TRUE(lookup.IsCreated());
    // One base chart serves every plan type.
    EXPECT_EQ(lookup.GetText(1930, 1), "Företagskonto");
    EXPECT_EQ(lookup.GetText(4711, 2), "");
    EXPECT_EQ(lookup.GetText(1930, 4), "");
    EXPECT_EQ(lookup.GetBaskontoLista(2, ';'), "1910 Kassa;1930 Företagskonto;2640 Ingående moms;2650 Redovisningskonto för moms;");
    EXPECT_EQ(lookup.GetBaskontoLista(0, ';'), "");
    int bas = 0, kredit = 0;
    EXPECT_TRUE(lookup.Find(2640, bas, kredit));
    EXPECT_EQ(bas, 2640);
    EXPECT_EQ(kredit, 2650);
    EXPECT_FALSE(lookup.Find(4711, bas, kredit));
    lookup.Clear();
    EXPECT_FALSE(lookup.IsCreated());
}

TEST_F(KontoTest, ListExportAndBaseChartLines) {
    CKonto* konto = Add(2641, "-1234.5", "200");
    konto->SetPeriodSaldo(StoredAmount("300"));
    konto->SetFgPeriodSaldo(StoredAmount(""));
    list.GetKopplingar()[2641] = CKontoKoppling{2641, 2640, 2650, 0, 0, 0, 0};
    konto->UpdateKoppling(list);
    // The four columns at the end are debit and credit for the closing balance, then the same for
    // the previous one. The balance of -1234.5 therefore appears without a sign in the second
    // column.
    EXPECT_EQ(konto->GetListText(list), "2641\tKonto 2641\t2640(2650)\t\t1234,50\t200,00\t");
    EXPECT_EQ(konto->GetExportText(list), "2641\tKonto 2641\t\t1234,50\t200,00\t\tMomsskuld");
    // This line shows the base account chosen by the sign, 2650, where the list line shows the
    // pair 2640(2650).
    EXPECT_EQ(konto->GetBaskontoDlgText(list), "2641\t2650\tKonto 2641\t\t1234,50\t200,00\t\tMomsskuld");

    // With period balances the period pair is shown; the base-chart line
    // still chooses by the closing balance.
    list.m_bPeriodSaldo = true;
    // An empty amount is written as 0,00 under credit here, while the list line leaves both
    // columns blank. The row text is still the one stored by UpdateKoppling above, although the
    // period balance is positive.
    EXPECT_EQ(konto->GetExportText(list), "2641\tKonto 2641\t300,00\t\t\t0,00\tMomsskuld");
    EXPECT_EQ(konto->GetBaskontoDlgText(list), "2641\t2650\tKonto 2641\t300,00\t\t\t0,00\tMomsskuld");
    EXPECT_EQ(konto->GetListText(list), "2641\tKonto 2641\t2640(2650)\t300,00\t\t\t");

    const CKonto* bare = Add(3000, "1000000");
    EXPECT_EQ(bare->GetListText(list), "3000\tKonto 3000\t-(-)\t\t\t\t");
    list.m_bPeriodSaldo = false;
    EXPECT_EQ(bare->GetListText(list), "3000\tKonto 3000\t-(-)\t1000000,00\t\t\t");
    // An account without a mapping gets a single space as its base account and an empty row text,
    // so the number of columns stays the same.
    EXPECT_EQ(bare->GetBaskontoDlgText(list), "3000\t \tKonto 3000\t1000000,00\t\t\t0,00\t");
}

// The unplaced-accounts list: 0, empty and invalid amounts stand in
// neither column, a negative one as its magnitude under credit.
TEST_F(KontoTest, ListLineDebitAndCredit) {
    struct Case {
        const char* saldo;
        const char* fgSaldo;
        const char* columns;
    };
    const Case cases[] = {
        {"0", "0", "\t\t\t"},           {"", "", "\t\t\t"},
        {"0.01", "-0.01", "0,01\t\t\t0,01"}, {"-5", "7", "\t5,00\t7,00\t"},
    };
    int nr = 4000;
    for (const Case& c : cases) {
        CKonto* konto = Add(++nr, c.saldo, c.fgSaldo);
        EXPECT_EQ(konto->GetListText(list), FormatString("%d\tKonto %d\t-(-)\t%s", nr, nr, c.columns)) << c.saldo;
    }
    CKonto* invalid = Add(++nr, "1");
    // This is a copy of the balance, so the invalid state reaches the account only through
    // SetSaldo below.
    CNum2E bad = invalid->GetSaldo();
    bad.SetInvalidQuiet();
    invalid->SetSaldo(bad);
    EXPECT_EQ(invalid->GetListText(list), FormatString("%d\tKonto %d\t-(-)\t\t\t\t", nr, nr));
}

// Six digits is the limit: 999999 is copied, while 1234567 is left out with one message and one
// beep. The source list keeps the account, so a copy can be shorter than its original.
TEST_F(KontoTest, CopyingDropsAccountsOfSevenDigits) {
    list.m_nKontoplanTyp = 2;
    list.m_bPeriodSaldo = true;
    list.m_bKopplingsOption = true;
    list.m_bFgPeriodSaldoLast = true;
    Add(1910, "1");
    Add(1234567, "2");
    Add(999999, "3");
    list.GetKopplingar()[1910] = CKontoKoppling{1910, 1910, -1, 0, 0, 0, 0};

    CKontoHanterare copy;
    copy.Copy(list);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "Kan ej spara konto '1234567' p g a kontotnummret innehåller fler än 6 siffror.\r\n"
              "Kontoplanen och dess saldon bör kontrolleras.");
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy.FindKonto(1234567), nullptr);
    EXPECT_EQ(copy.FindKonto(999999)->GetSaldo().ToInt(), 3);
    EXPECT_EQ(copy.m_nKontoplanTyp, 2);
    EXPECT_TRUE(copy.m_bPeriodSaldo);
    EXPECT_TRUE(copy.m_bKopplingsOption);
    EXPECT_FALSE(copy.m_bFgPeriodSaldoLast);  // not copied
    EXPECT_EQ(*copy.FindKoppling(1910), *list.FindKoppling(1910));
    // The copies are the copy's own.
    list.FindKonto(1910)->SetNamn("Ändrad");
    EXPECT_EQ(copy.FindKonto(1910)->GetNamn(), "Konto 1910");

    // Copying again replaces what the target held.
    copy.Copy(list);
    // The size stays 2 because the target is emptied before the second copy; otherwise the old
    // accounts would block the new ones as duplicates and the changed name would not arrive.
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy.FindKonto(1910)->GetNamn(), "Ändrad");
}

// The argument decides only whether the mappings go too. Both flags are cleared either way, while
// the chart type stays, so a caller that wants another type must set it.
TEST_F(KontoTest, RemoveAllKeepsTheMapOnRequest) {
    list.m_bPeriodSaldo = true;
    list.m_bKopplingsOption = true;
    list.m_nKontoplanTyp = 3;
    Add(1910);
    list.GetKopplingar()[1910] = CKontoKoppling{1910, 1910, -1, 0, 0, 0, 0};
    list.RemoveAll(false);
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_NE(list.FindKoppling(1910), nullptr);
    EXPECT_FALSE(list.m_bPeriodSaldo);
    EXPECT_FALSE(list.m_bKopplingsOption);
    EXPECT_EQ(list.m_nKontoplanTyp, 3);
    list.RemoveAll(true);
    EXPECT_EQ(list.FindKoppling(1910), nullptr);
}

TEST(CKontoplan, ChartTypesByName) {
    struct Case {
        const char* name;
        int type;
    };
    // Names match as a whole and without regard to case. The prefixes are not interchangeable,
    // since BAS2000 gives 2 but EUBAS2000 gives 0, and an unknown year, an empty name or an extra
    // space gives 0.
    const Case cases[] = {
        {"BAS95", 1},      {"bas96", 1},      {"EUBAS97", 2},  {"EUBAS99", 2},  {"BAS2000", 2}, {"BAS99", 2},
        {"eubas2005", 2},  {"EUBAS2003", 2},  {"EUBAS2013", 2}, {"BAS2013", 2}, {"bas2008", 2}, {"NE2010", 3},
        {"ne2007", 3},     {"NE2013", 3},     {"BAS2001", 0},  {"EUBAS2000", 0}, {"NE2006", 0}, {"EUBAS2014", 0},
        {"", 0},           {"BAS 95", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CKontoplan::GetTyp(c.name), c.type) << c.name;
}

}  // namespace
