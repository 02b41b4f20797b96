// The rules of the account mapping dialog and its account dialog without a
// window: which accounts are unmapped and how the notice and the question
// list them, the jump's wrap, the caption, when two mapping tables map
// alike, the questions before another company's table is taken, the checks
// of an edited account and where a base account lands in the shipped
// templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeMappingComponent.h"
#include "ShippedGroupFixture.h"
#include "foundation/FixedClock.h"
#include "foundation/values/OrgNo.h"
#include "foundation/xml/XmlWriter.h"
#include "import/ImportTestSupport.h"
#include "import/mapping/KopplaKontoData.h"
#include "import/mapping/KopplingRules.h"
#include "model/services/KHAppData.h"

namespace {

using importtest::AddKonto;

// The row carries only the chart side of an account: its number, a fixed name and its base
// account, where the default -1 means unmapped. It holds no balance; the tests that need one add
// the same number to the company's account list with AddKonto, and CollectOkopplade brings the two
// together by number.
CKontoplanKontoInfo Row(int konto, int bas = -1) {
    CKontoplanKontoInfo row;
    row.m_nKonto = konto;
    row.m_strNamn = "Konto";
    row.m_nBaskonto = bas;
    return row;
}

// Supplies the company (bolag) and the group that the tests below change. Tests that work on their
// arguments alone, such as the jump and the caption, are plain TEST cases without it.
class KopplingRulesTest : public importtest::ImportTest {};

}  // namespace

// An account counts from 1000 up to and including 8999, and longer numbers go by their leading
// digits: 10000 counts like 1000, 90001 drops out like 9000. Both -1 and 0 as base account mean
// unmapped.
TEST_F(KopplingRulesTest, WhichAccountsCountAsUnmapped) {
    struct Case {
        const char* name;
        int konto;
        int bas;
        bool counts;
    };
    const Case cases[] = {
        {"below 1000", 999, -1, false},    {"1000 itself", 1000, -1, true},  {"8999", 8999, -1, true},
        {"9000 itself", 9000, -1, false},  {"9999", 9999, -1, false},        {"five digits from 9000", 90001, -1, false},
        {"five digits from 1000", 10000, -1, true}, {"mapped", 1930, 1930, false}, {"mapped to 0", 1940, 0, true},
        {"negative", -1930, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new result for each case, so that an account collected by an earlier case cannot show
        // up in this one's text.
        OkoppladeKonton konton;
        EXPECT_EQ(CollectOkopplade({Row(c.konto, c.bas)}, &bolag, 10, konton), c.counts);
        // The company has no accounts in this test, so an account that counts has no balance to
        // find and must land in withoutBalance; one that does not count leaves the text empty.
        EXPECT_EQ(konton.withoutBalance, c.counts ? CString(std::to_string(c.konto).c_str()) : CString());
    }
    // Without a company nothing is collected.
    OkoppladeKonton none;
    EXPECT_FALSE(CollectOkopplade({Row(4000)}, nullptr, 10, none));
    EXPECT_FALSE(none.Any());
}

TEST_F(KopplingRulesTest, TenInTheNoticeTwentyInTheQuestionThenMore) {
    std::vector<CKontoplanKontoInfo> rows;
    // 25 unmapped accounts with a balance (current year, or only the
    // previous year's closing balance), two without one.
    for (int k = 0; k < 25; ++k) {
        const int nr = 3000 + k;
        // Even numbers get only a previous balance, odd ones only a current one: k = 0 gives 3000
        // with 0 and -5, k = 1 gives 3001 with 100 and a blank. All 25 must count as used, so
        // either amount is enough.
        AddKonto(bolag.m_KontoHanterare, nr, "Intäkt", k % 2 ? "100" : "0", k % 2 ? "" : "-5");
        rows.push_back(Row(nr));
    }
    // Being in the company's list is not enough to count as used: with zero in both years 4000
    // belongs with the accounts without a balance.
    AddKonto(bolag.m_KontoHanterare, 4000, "Inköp", "0", "0");
    rows.push_back(Row(4000));
    rows.push_back(Row(4010));  // not in the company's list at all
    // A mapped account at the end, at index 27, which must appear in neither text nor in the row
    // lists.
    rows.push_back(Row(1930, 1930));

    OkoppladeKonton ten;
    ASSERT_TRUE(CollectOkopplade(rows, &bolag, 10, ten));
    EXPECT_EQ(ten.withBalance, CString("3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009 ... m. fl."));
    EXPECT_EQ(ten.withoutBalance, CString("4000, 4010"));
    // The limit of 10 shortens the text only. The row list still holds all 25, so accounts hidden
    // behind "m. fl." are not lost to whoever uses the rows.
    EXPECT_EQ(ten.withBalanceRows.size(), 25u);
    // These are indexes into the rows passed in, not account numbers: the loop filled 0 to 24, so
    // 4000 is 25 and 4010 is 26.
    EXPECT_EQ(ten.withoutBalanceRows, (std::vector<int>{25, 26}));
    // The two full stops after "m. fl" are expected: one ends the abbreviation and the other is
    // the notice's own, set after the list whatever the list ends with.
    EXPECT_EQ(OkoppladeNotice(ten),
              CString("Observera att det finns konton som är okopplade. För att vara säker på att alla belopp hamnar "
                      "på rätt plats bör alla konton vara kopplade. Använda konto som är okopplade är: 3000, 3001, "
                      "3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009 ... m. fl.. \r\nEj använda konto som är "
                      "okopplade är: 4000, 4010"));

    OkoppladeKonton twenty;
    // The same rows with room for 20: 3000 to 3019 are written out and the last five, 3020 to
    // 3024, are covered by "m. fl."
    ASSERT_TRUE(CollectOkopplade(rows, &bolag, 20, twenty));
    EXPECT_EQ(OkoppladeSaveQuestion(twenty),
              CString("Följande konton har saldo, men är inte kopplade till något baskonto:\n\n3000, 3001, 3002, 3003, "
                      "3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 3012, 3013, 3014, 3015, 3016, 3017, 3018, "
                      "3019 ... m. fl.\n\nFöljande konton utan saldo är inte kopplade till något baskonto:\n\n4000, "
                      "4010\n\nFortsätta ändå?"));
}

TEST_F(KopplingRulesTest, OnlyUnusedAccountsUnmapped) {
    AddKonto(bolag.m_KontoHanterare, 4000, "Inköp", "0", "0");
    OkoppladeKonton konton;
    // Collecting reports true although no used account is unmapped; one unused account is enough.
    ASSERT_TRUE(CollectOkopplade({Row(4000), Row(1930, 1930)}, &bolag, 10, konton));
    // The empty list's sentence keeps the notice's own full stop after it.
    EXPECT_EQ(OkoppladeNotice(konton),
              CString("Observera att det finns konton som är okopplade. För att vara säker på att alla belopp hamnar "
                      "på rätt plats bör alla konton vara kopplade. Använda konto som är okopplade är: Alla använda "
                      "konton är kopplade.. \r\nEj använda konto som är okopplade är: 4000"));
    // Unlike the notice, the question drops the whole paragraph about accounts with a balance when
    // there are none, instead of putting a sentence in its place.
    EXPECT_EQ(OkoppladeSaveQuestion(konton),
              CString("Följande konton utan saldo är inte kopplade till något baskonto:\n\n4000\n\nFortsätta ändå?"));
    // Only used accounts shown: nothing to jump to, though the notice lists it.
    EXPECT_TRUE(CanGoToNextOkopplad(konton, true));
    // With false the unused accounts are not on show, and 4000 is the only unmapped one, so no
    // visible row is left as a target.
    EXPECT_FALSE(CanGoToNextOkopplad(konton, false));
}

// The target is the first candidate strictly after the current row, so row 2 goes on to 5 and not
// to itself, and row 6 goes to 9. When none follows, as from 9 or 12, it starts over at 2. With no
// candidates the result is -1.
TEST(KopplingJumpTest, TheJumpGoesToTheNextAndWraps) {
    struct Case {
        const char* name;
        std::vector<int> candidates;
        int current;
        int target;
    };
    const Case cases[] = {
        {"no current row", {2, 5, 9}, -1, 2}, {"from a candidate", {2, 5, 9}, 2, 5},
        {"between", {2, 5, 9}, 6, 9},         {"from the last", {2, 5, 9}, 9, 2},
        {"past the last", {2, 5, 9}, 12, 2},  {"none", {}, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NextOkoppladRow(c.candidates, c.current), c.target);
    }
}

TEST(KopplingCaptionTest, FiscalYearAndPlan) {
    CPDate first;
    CPDate last;
    first.SetText("2014-01-01");
    last.SetText("2014-12-31");
    EXPECT_EQ(KopplingCaption(first, last, 2), CString("Kopplingstabell: 2014-01-01-2014-12-31 (EUBAS)"));
    EXPECT_EQ(KopplingCaption(first, last, 1), CString("Kopplingstabell: 2014-01-01-2014-12-31 (BAS95)"));
    EXPECT_EQ(KopplingCaption(first, last, 3), CString("Kopplingstabell: 2014-01-01-2014-12-31 (NE2007)"));
    // Plan type 0 has no name to show: the parentheses go, but the blank before them stays, so the
    // caption ends in a space.
    EXPECT_EQ(KopplingCaption(first, last, 0), CString("Kopplingstabell: 2014-01-01-2014-12-31 "));
}

TEST_F(KopplingRulesTest, OnlyTheAccountsOfTwoTablesCount) {
    mappingtest::FakeMappingRegistration fake;
    AddKonto(bolag.m_KontoHanterare, 1930, "Bank", "100");
    AddKonto(bolag.m_KontoHanterare, 2641, "Moms", "-5");
    importtest::SetKoppling(bolag.m_KontoHanterare, 1930, 1930, -1);
    // A split account: 2640 as its base account and 2650 for a credit balance. The latter is
    // written as BaseIdK, the element the remapped table changes further down.
    importtest::SetKoppling(bolag.m_KontoHanterare, 2641, 2640, 2650);
    CKopplaKontoData data;
    data.SetBolag(&bolag);
    ASSERT_TRUE(data.LoadKonton(&bolag.m_KontoHanterare));

    CString earlier;
    {
        // The clock is held at this day only until the block ends, so each table is written under
        // its own date while the accounts stay the same.
        FixedClock clock(2014, 3, 1);
        CPXmlWriter writer;
        earlier = data.WriteMappingTable(writer);
    }
    CString today;
    {
        FixedClock clock(2015, 2, 10);
        CPXmlWriter writer;
        today = data.WriteMappingTable(writer);
    }
    ASSERT_NE(earlier, today);  // the saving day differs
    EXPECT_TRUE(SameMappingAccounts(earlier, today));

    // Another company's heading and another spelling of a name count for
    // nothing; another base account does.
    CString renamed = earlier;
    renamed.Replace("Dotter AB", "Annat AB");
    // The two spellings differ only in case and blanks, which the comparison ignores. "Kassa"
    // below has other letters and therefore makes the tables differ.
    renamed.Replace(">Bank<", ">B A N K<");
    EXPECT_TRUE(SameMappingAccounts(renamed, today));
    CString remapped = earlier;
    remapped.Replace("<BaseIdK>2650</BaseIdK>", "<BaseIdK>2640</BaseIdK>");
    // Replace leaves the text as it was when it finds nothing. This stops the test there, so that
    // a changed element name is not mistaken for a fault in the comparison.
    ASSERT_NE(remapped, earlier);
    EXPECT_FALSE(SameMappingAccounts(remapped, today));
    CString renamedAccount = earlier;
    renamedAccount.Replace(">Bank<", ">Kassa<");
    EXPECT_FALSE(SameMappingAccounts(renamedAccount, today));
    // Text that cannot be read as a table is unlike any real one; the answer is a plain false.
    EXPECT_FALSE(SameMappingAccounts("inget XML", today));
}

TEST(KopplingTableCompanyTest, TheThreeQuestions) {
    CPOrgNo tableNr;
    ASSERT_NE(tableNr.SetText("556000-0001", 1), 0);
    struct Case {
        const char* name;
        const char* tableName;
        const char* companyName;
        const char* companyNr;
        const char* question;  // none when empty
    };
    // Names are compared without regard to case and numbers without regard to the hyphen, so
    // 5560000001 equals 556000-0001. Each difference is asked about alone, or both in one
    // question. A company number that cannot be read still counts as different: 12-34 is quoted as
    // typed, while the 13-digit one leaves empty quotes.
    const Case cases[] = {
        {"alike", "Dotter AB", "DOTTER ab", "5560000001", ""},
        {"names differ", "Dotter AB", "Moder AB", "556000-0001",
         "Filens företagsnamn 'Dotter AB' stämmer inte med bokslutets företagsnamn 'Moder AB'.\n\nFortsätt importen?"},
        {"numbers differ", "Dotter AB", "Dotter AB", "556000-0019",
         "Filens org nr '556000-0001' stämmer inte med bokslutets org nr '556000-0019'.\n\nFortsätt importen?"},
        {"both differ", "Dotter AB", "Moder AB", "556000-0019",
         "Filens org nr '556000-0001' och företagsnamn 'Dotter AB' stämmer inte med bokslutets org nr '556000-0019' "
         "och företagsnamn 'Moder AB'.\n\nFortsätt importen?"},
        {"a number that does not read stays as typed", "Dotter AB", "Dotter AB", "12-34",
         "Filens org nr '556000-0001' stämmer inte med bokslutets org nr '12-34'.\n\nFortsätt importen?"},
        {"a long one is left out", "Dotter AB", "Dotter AB", "1234567890123",
         "Filens org nr '556000-0001' stämmer inte med bokslutets org nr ''.\n\nFortsätt importen?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TableCompanyQuestion(c.tableName, tableNr, c.companyName, c.companyNr), CString(c.question));
    }
    // Two empty names are alike; two empty numbers too.
    EXPECT_EQ(TableCompanyQuestion("", CPOrgNo(), "", ""), CString());
}

TEST_F(KopplingRulesTest, AnEditedAccountsChecks) {
    struct Case {
        const char* name;
        const char* konto;
        const char* baskonto;
        bool split;
        const char* kredit;
        KontoSkapaFault fault;
    };
    // A base account is demanded for the same numbers that count as unmapped above, 1000 to 8999
    // by leading digits. The credit account depends on the split alone: 9000 needs no base
    // account, yet once split it still lacks its credit account.
    const Case cases[] = {
        {"no number", "", "1930", false, "", KontoSkapaFault::kKontoNrSaknas},
        {"1930 without a base account", "1930", "", false, "", KontoSkapaFault::kBaskontoSaknas},
        {"8999 needs one", "8999", "", false, "", KontoSkapaFault::kBaskontoSaknas},
        {"12345 needs one", "12345", "", false, "", KontoSkapaFault::kBaskontoSaknas},
        {"9000 does not", "9000", "", false, "", KontoSkapaFault::kNone},
        {"9999 does not", "9999", "", false, "", KontoSkapaFault::kNone},
        {"90001 does not", "90001", "", false, "", KontoSkapaFault::kNone},
        {"500 does not", "500", "", false, "", KontoSkapaFault::kNone},
        {"999 does not", "999", "", false, "", KontoSkapaFault::kNone},
        {"1000 does", "1000", "", false, "", KontoSkapaFault::kBaskontoSaknas},
        {"split without a credit account", "9000", "", true, "", KontoSkapaFault::kKreditBaskontoSaknas},
        {"split and complete", "2641", "2640", true, "2650", KontoSkapaFault::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckKontoSkapa(c.konto, c.baskonto, c.split, c.kredit), c.fault);
    }
    EXPECT_EQ(KontoSkapaFaultText(KontoSkapaFault::kKontoNrSaknas), CString("Kontonummer saknas."));
    EXPECT_EQ(KontoSkapaFaultText(KontoSkapaFault::kBaskontoSaknas), CString("Baskonto saknas."));
    EXPECT_EQ(KontoSkapaFaultText(KontoSkapaFault::kKreditBaskontoSaknas),
              CString("Baskonto vid kreditsaldo saknas."));
    EXPECT_EQ(KontoSkapaFaultText(KontoSkapaFault::kNone), CString());
}

TEST_F(KopplingRulesTest, AChoiceStandsForABaseAccountTheChartKnows) {
    mappingtest::FakeMappingRegistration fake;
    // This is the whole chart for the test. A choice yields a number only if it is one of these
    // two, which is why 1234 comes back empty although it is a well-formed number.
    fake.state.baskonton = {{1930, "Företagskonto"}, {2640, "Ingående moms"}};
    struct Case {
        const char* name;
        const char* choice;
        const char* baskonto;
    };
    // Only the first four characters are read as the number: "19301 Konto" gives 1930, while "12
    // Kassa" starts with "12 K" and gives nothing. The mark for unmapped, -1, also gives an empty
    // text.
    const Case cases[] = {
        {"an entry", "1930 Företagskonto", "1930"},
        {"a number alone", "2640", "2640"},
        {"fewer than four digits", "12 Kassa", ""},
        {"a number the chart lacks", "1234 Okänt", ""},
        {"more than four characters", "19301 Konto", "1930"},
        {"empty", "", ""},
        {"unmapped", "-1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChosenBaskonto(c.choice, 2), CString(c.baskonto));
    }
}

TEST_F(KopplingRulesTest, PlacementsFromTheShippedTemplates) {
    // The group must be built before the lookups, since PlaceringAvBaskonto is handed only an
    // account number. The expected row names and intervals are those of these two templates and
    // must follow any change in them.
    shippedgroup::BuildShippedGroup(group, "RrkTab.mal", "BrTab.mal", 1, 2);
    struct Case {
        const char* name;
        int baskonto;
        const char* rad;
        const char* intervall;
    };
    // The interval is given back as the row's whole text, not just the part that matched: 2640
    // lies in 2600..2859, but 2880..2899 comes along. Bounds are inclusive, as 1900 shows, and an
    // account without a row leaves both texts empty.
    const Case cases[] = {
        {"bank", 1930, "Kassa och bank", "1900..1999"},
        {"first of its interval", 1900, "Kassa och bank", "1900..1999"},
        {"vat", 2640, "Övriga skulder", "2600..2859,2880..2899"},
        {"sales", 3010, "Nettoomsättning", "3000..3799"},
        {"the year's result lies in no row", 2099, "", ""},
        {"no base account", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KontoPlacering placering = PlaceringAvBaskonto(c.baskonto);
        EXPECT_EQ(placering.rad, CString(c.rad));
        EXPECT_EQ(placering.intervall, CString(c.intervall));
    }
}

// The steps build on one another: each changes the state the previous one left, so their order
// matters. The argument chooses the mode, true being the annual report.
TEST_F(KopplingRulesTest, OnlyAnOpenWritableUnlockedGroupMayBeChanged) {
    group.m_bOpen = 1;
    EXPECT_TRUE(MappingMayBeChanged(false));
    group.m_bLastBokslut.SetInt(1);
    EXPECT_FALSE(MappingMayBeChanged(false));
    // The annual report's lock counts in the annual-report mode only.
    EXPECT_TRUE(MappingMayBeChanged(true));
    group.m_bLastAR.SetInt(1);
    EXPECT_FALSE(MappingMayBeChanged(true));
    // Both locks are taken off again, so that the next refusal can come only from the missing
    // write access.
    group.m_bLastBokslut.SetInt(0);
    group.m_bLastAR.SetInt(0);
    GroupKHAppData().m_bReadWrite = 0;
    EXPECT_FALSE(MappingMayBeChanged(false));
    // Write access is given back before the group is closed, so that the last refusal is due to
    // the closed group alone.
    GroupKHAppData().m_bReadWrite = 1;
    group.m_bOpen = 0;
    EXPECT_FALSE(MappingMayBeChanged(false));
}
