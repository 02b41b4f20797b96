// A company: its defaults, copies under the role rules, the show flags, the
// currency texts, the tax rate and the texts of role and form.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestSupport.h"
#include "foundation/FixedClock.h"
#include "model/company/Bolag.h"

namespace {

using namespace modeltest;

// Each test works on the group that ModelTest supplies. A CBolag is built without arguments and
// still picks up the group's unit, currency table and periods, so a group setting has to be in
// place before the constructor or getter that is to see it.
class BolagTest : public ModelTest {
protected:
    // The base set-up goes first because it prepares the group that the currency table is added
    // to. Tests below address the table by index: row 1 is EUR and row 2 is USD, so a change of
    // that order breaks them.
    void SetUp() override {
        ModelTest::SetUp();
        AddStandardValutor(group);
    }

    // Sets the current period only. The previous year and the parent's own periods are separate
    // fields, which a test fills itself. An empty string gives a missing date.
    void SetPeriod(const char* start, const char* end) {
        group.m_RakStart = Date(start);
        group.m_RakSlut = Date(end);
    }

    // New and copied companies take today's date as their link date, and the tests expect
    // 2024-03-07, so this date and those texts have to change together.
    FixedClock clock{2024, 3, 7};
};

TEST_F(BolagTest, ANewCompanyHasTheDefaults) {
    CBolag company;
    EXPECT_EQ(company.m_nRoll, CBolag::kEjPlacerad);
    EXPECT_EQ(company.m_nID, 0);
    EXPECT_EQ(company.m_nModerID, 0);
    EXPECT_EQ(company.m_nFtgForm, CBolag::kAktiebolag);
    EXPECT_EQ(company.m_strValuta, "SEK");
    EXPECT_TRUE(company.m_Skattesats.IsEmptyState());
    EXPECT_TRUE(company.m_bISaldoBokslut);  // the group's unit is kronor
    EXPECT_TRUE(company.m_bFgISaldoBokslut);
    EXPECT_FALSE(company.m_bIValdEnhet);
    EXPECT_TRUE(company.m_bVisaIFtgTabla);
    EXPECT_TRUE(company.m_bVisaISamtrakTabla);
    EXPECT_TRUE(company.m_Kolumner.m_SaldoTillTabla.m_bScreen);
    EXPECT_TRUE(company.m_bMinoritetFTab);
    EXPECT_TRUE(company.m_bAutoMinoritet);
    EXPECT_EQ(DateFileText(company.m_KopplingsDatum), "2024-03-07");
    EXPECT_EQ(company.m_Status.m_nStatus, CStatus::kIngen);

    // The setting "MinoritetFTab" and a group unit in thousands.
    ShellServices().minoritetFTab = false;
    group.m_Enhet.Set(CEnhet::kTusen, "SEK");
    // Built only after both changes, because these flags get their values in the constructor.
    CBolag other;
    EXPECT_FALSE(other.m_bMinoritetFTab);
    EXPECT_FALSE(other.m_bTablaOption);
    EXPECT_FALSE(other.m_bAutoMinoritet);
    EXPECT_FALSE(other.m_bISaldoBokslut);
}

// Assignment does not copy the four show and minority flags blindly but adjusts them to the copied
// role and to each other. A parent is shown in both tables and has no minority; hiding a company
// in the company table hides it in the group table too; and the automatic minority needs the
// minority flag.
TEST_F(BolagTest, CopyFollowsTheRoleRules) {
    struct Case {
        const char* name;
        int roll;
        bool visaFtg, visaSamtrak, minoritet, autoMinoritet;
        bool wantVisaFtg, wantVisaSamtrak, wantMinoritet, wantAutoMinoritet;
    };
    // The first four flags go into the source, the last four are expected in the copy. In the
    // third row the source has false, true, true, false: the group table flag falls because the
    // company table flag is false, and the minority flag stays as it was.
    const Case cases[] = {
        {"parent", CBolag::kModer, false, false, true, true, true, true, false, false},
        {"subsidiary", CBolag::kDotter, true, true, true, true, true, true, true, true},
        {"not in the company table", CBolag::kDotter, false, true, true, false, false, false, true, false},
        {"no minority, no automatic one", CBolag::kUndersamtrak, true, false, false, true, true, false, false, false},
        {"without a role", CBolag::kEjPlacerad, true, true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBolag other;
        other.m_nRoll = c.roll;
        other.m_bVisaIFtgTabla = c.visaFtg;
        other.m_bVisaISamtrakTabla = c.visaSamtrak;
        other.m_bMinoritetFTab = c.minoritet;
        other.m_bAutoMinoritet = c.autoMinoritet;
        other.m_bTablaOption = false;
        CBolag copy;
        // The target starts as a parent to prove that the flags are judged by the incoming role.
        // Were the old role still used, the subsidiary row would end with both minority flags
        // false.
        copy.m_nRoll = CBolag::kModer;
        copy = other;
        EXPECT_EQ(copy.m_nRoll, c.roll);
        EXPECT_EQ(copy.m_bVisaIFtgTabla, c.wantVisaFtg);
        EXPECT_EQ(copy.m_bVisaISamtrakTabla, c.wantVisaSamtrak);
        EXPECT_EQ(copy.m_bMinoritetFTab, c.wantMinoritet);
        EXPECT_EQ(copy.m_bAutoMinoritet, c.wantAutoMinoritet);
        EXPECT_FALSE(copy.m_bTablaOption);
    }
}

TEST_F(BolagTest, CopyTakesTheDataButNotTheImportTraces) {
    CBolag other;
    other.m_nRoll = CBolag::kDotter;
    other.m_strNamn = "Dotter AB";
    other.m_strKortNamn = "Dotter";
    other.m_nID = 7;
    other.m_nModerID = 1;
    other.SetValuta("EUR");
    other.m_Andel.ParseStored("80");
    other.m_Skattesats.ParseStored("25");
    other.m_AvrBRT.SetInvalid();
    other.m_strAvrRadRR = "ÖEK";
    // Gives the columns a row, so that cell 0 exists when it is written on the next line.
    other.m_Kolumner.InsertRow(-1);
    other.m_Kolumner.m_SaldoBokslut.GetAt(0).SetFileText("12.5");
    other.m_KontoHanterare.AddKonto(CKonto(1910));
    other.m_strImportKalla = "SIE";
    other.m_KopplingsDatum = Date("2012-01-01");
    other.m_bFranArsbokslut = true;
    other.m_Status.SetKlar();
    // The currency table changed since the other took its record.
    group.GetValutaData().GetAt(1)->SetFileField(CValuta::kUtgBK, "12");

    CBolag copy(other);
    EXPECT_EQ(copy.m_strNamn, "Dotter AB");
    EXPECT_EQ(copy.GetVisningsNamn(), "Dotter");
    EXPECT_EQ(copy.m_nID, 7);
    EXPECT_EQ(copy.m_nModerID, 1);
    EXPECT_EQ(copy.m_strValuta, "EUR");
    // The copy looks its currency up again by code and so gets the changed 12.0000, while the
    // source keeps the 11.1000 it took when SetValuta ran.
    EXPECT_EQ(copy.m_Valuta.GetField(CValuta::kUtgBK, true), "12.0000");
    EXPECT_EQ(other.m_Valuta.GetField(CValuta::kUtgBK, true), "11.1000");
    EXPECT_EQ(StoredText(copy.m_Andel), "80.000000");
    EXPECT_EQ(StoredText(copy.m_Skattesats), "25.00");
    EXPECT_TRUE(copy.m_AvrBRT.IsInvalid());
    EXPECT_EQ(copy.m_strAvrRadRR, "ÖEK");
    EXPECT_EQ(copy.m_Kolumner.m_SaldoBokslut.GetAt(0).GetFileText(), "12.50");
    ASSERT_EQ(copy.m_KontoHanterare.GetSize(), 1);
    // The account has been duplicated, not shared: a change to an account of one company does not
    // reach the other.
    EXPECT_NE(copy.m_KontoHanterare.GetAt(0), other.m_KontoHanterare.GetAt(0));
    // What tells where the figures came from starts afresh: no import source, today's link date
    // instead of 2012-01-01, no annual accounts mark and no status.
    EXPECT_EQ(copy.m_strImportKalla, "");
    EXPECT_EQ(DateFileText(copy.m_KopplingsDatum), "2024-03-07");
    EXPECT_FALSE(copy.m_bFranArsbokslut);
    EXPECT_EQ(copy.m_Status.m_nStatus, CStatus::kIngen);
}

// The setters keep two rules at once: a parent cannot be hidden, and the column m_SaldoTillTabla
// is shown on screen and in print only while both flags are true.
TEST_F(BolagTest, ShowFlagSetters) {
    CBolag moder;
    moder.m_nRoll = CBolag::kModer;
    // For a parent both calls have no effect, so the flags and the column stay on.
    moder.SetVisaIFtgTabla(false);
    moder.SetVisaISamtrakTabla(false);
    EXPECT_TRUE(moder.m_bVisaIFtgTabla);
    EXPECT_TRUE(moder.m_bVisaISamtrakTabla);
    EXPECT_TRUE(moder.m_Kolumner.m_SaldoTillTabla.m_bScreen);
    EXPECT_TRUE(moder.m_Kolumner.m_SaldoTillTabla.m_bPrint);

    CBolag dotter;
    dotter.m_nRoll = CBolag::kDotter;
    // Hiding from the group table leaves the company table flag alone, but it is enough to switch
    // the column off.
    dotter.SetVisaISamtrakTabla(false);
    EXPECT_TRUE(dotter.m_bVisaIFtgTabla);
    EXPECT_FALSE(dotter.m_bVisaISamtrakTabla);
    EXPECT_FALSE(dotter.m_Kolumner.m_SaldoTillTabla.m_bScreen);
    dotter.SetVisaISamtrakTabla(true);
    EXPECT_TRUE(dotter.m_Kolumner.m_SaldoTillTabla.m_bPrint);
    // This one call clears both flags, since a company outside the company table cannot be in the
    // group table. Before it both were true.
    dotter.SetVisaIFtgTabla(false);
    EXPECT_FALSE(dotter.m_bVisaIFtgTabla);
    EXPECT_FALSE(dotter.m_bVisaISamtrakTabla);
    EXPECT_FALSE(dotter.m_Kolumner.m_SaldoTillTabla.m_bScreen);
    EXPECT_FALSE(dotter.m_Kolumner.m_SaldoTillTabla.m_bPrint);
    EXPECT_TRUE(dotter.m_KolumnerFg.m_SaldoTillTabla.m_bScreen);  // the previous year is left alone
}

// The texts are put together from the group's unit and the company's currency. The unit gives a
// prefix, K or M, and Swedish currency reads "kr" unless the unit word itself is written with SEK.
// GetValutaText drops the prefix when the company's figures are not in the chosen unit.
TEST_F(BolagTest, CurrencyTextsInEveryUnit) {
    struct Case {
        const char* name;
        int enhet;
        const char* ord;  // the unit word; empty for none
        const char* valuta;
        bool iValdEnhet;
        const char* valutaKod;
        const char* enhetText;
        const char* valutaText;
        const char* fgValutaText;  // previous year, in the chosen unit, in USD
    };
    // For thousands and EUR the texts are "K" and "EUR", hence KEUR. In the row with input in
    // kronor the unit text is still Kkr, but the currency text is plain kr because iValdEnhet is
    // false.
    const Case cases[] = {
        {"kr", CEnhet::kKronor, "", "SEK", false, "kr", "kr", "kr", "USD"},
        {"kr, a code in small letters", CEnhet::kKronor, "", "sek", true, "kr", "kr", "kr", "USD"},
        {"tkr", CEnhet::kTusen, "tkr", "SEK", true, "kr", "Kkr", "Kkr", "KUSD"},
        {"tkr, input in kronor", CEnhet::kTusen, "tkr", "SEK", false, "kr", "Kkr", "kr", "KUSD"},
        {"KSEK", CEnhet::kTusen, "KSEK", "SEK", false, "SEK", "KSEK", "SEK", "KUSD"},
        {"Mkr", CEnhet::kMiljoner, "", "SEK", true, "kr", "Mkr", "Mkr", "MUSD"},
        {"abroad", CEnhet::kTusen, "tkr", "EUR", true, "EUR", "KEUR", "KEUR", "KUSD"},
        {"abroad in kronor", CEnhet::kKronor, "", "EUR", false, "EUR", "EUR", "EUR", "USD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.m_Enhet.Set(c.enhet, "SEK");
        // Without a word the text that Set has given the unit is kept, as in the row for millions.
        if (*c.ord) group.m_Enhet.BuildText(c.ord);
        CBolag company;
        company.SetValuta(c.valuta);
        company.m_bIValdEnhet = c.iValdEnhet;
        // The previous year has its own flag and currency, so its text follows the unit whatever
        // iValdEnhet says: USD, KUSD or MUSD.
        company.m_bFgIValdEnhet = true;
        company.m_strFgValuta = "USD";
        EXPECT_EQ(company.GetValutaKod(), c.valutaKod);
        EXPECT_EQ(company.GetEnhetText(), c.enhetText);
        EXPECT_EQ(company.GetValutaText(false), c.valutaText);
        EXPECT_EQ(company.GetValutaText(true), c.fgValutaText);
        // The group lives on through all rows, so the unit is cleared before the next one sets its
        // own.
        group.m_Enhet.Clear();
    }
}

TEST_F(BolagTest, TheCurrencyComesFromTheCurrencyTable) {
    CBolag company;
    // The table is searched without regard to case, but the code is kept as it was given.
    company.SetValuta("eur");
    EXPECT_EQ(company.m_strValuta, "eur");
    EXPECT_EQ(company.m_Valuta.m_strNamn, "Euro");
    EXPECT_TRUE(company.HasUtlValuta(false));

    // A code the table does not hold leaves the code empty and the record.
    company.SetValuta("XYZ");
    EXPECT_EQ(company.m_strValuta, "");
    EXPECT_EQ(company.m_Valuta.m_strNamn, "Euro");
    // The empty code decides here, although the record still says Euro: whether a currency is
    // foreign is judged by the code and not by the record.
    EXPECT_FALSE(company.HasUtlValuta(false));

    // "sek" in any case is the Swedish currency.
    company.SetValuta("sek");
    EXPECT_FALSE(company.HasUtlValuta(false));
    company.m_strFgValuta = "Sek";
    EXPECT_FALSE(company.HasUtlValuta(true));
    company.m_strFgValuta = "DKK";
    EXPECT_TRUE(company.HasUtlValuta(true));

    // After the table changed the record is refreshed.
    company.SetValuta("USD");
    group.GetValutaData().GetAt(2)->SetFileField(CValuta::kGK, "10");
    // The company holds its own copy of the table row, so a change in the table reaches it only
    // through this call.
    company.RefreshValuta();
    EXPECT_EQ(company.m_Valuta.GetField(CValuta::kGK, true), "10.0000");
}

// The rows bear out this order of tests: a missing date gives 22.00, then a start in 2008 gives
// 28.00 even if the period ends in 2009, then an end before 2012-12-31 gives 26.30, and the rest
// gives 22.00.
TEST_F(BolagTest, TheStandardTaxRateOfAPeriod) {
    struct Case {
        const char* name;
        const char* start;
        const char* end;
        const char* rate;
    };
    const Case cases[] = {
        {"calendar year 2012", "2012-01-01", "2012-12-31", "22.00"},
        {"ending the day before", "2012-01-01", "2012-12-30", "26.30"},
        {"a year from 2009", "2009-01-01", "2009-12-31", "26.30"},
        {"starting in 2008", "2008-07-01", "2009-06-30", "28.00"},
        {"ending in 2008", "2008-01-01", "2008-12-31", "28.00"},
        {"after 2012", "2013-01-01", "2013-12-31", "22.00"},
        {"no end date", "2012-01-01", "", "22.00"},
        {"no start date", "", "2010-12-31", "22.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoredText(BolagsskattForPeriod(Date(c.start), Date(c.end))), c.rate);
        SetPeriod(c.start, c.end);
        CBolag company;
        // The role matters: a subsidiary reads the period that SetPeriod fills, while a parent
        // reads its own fields.
        company.m_nRoll = CBolag::kDotter;
        EXPECT_EQ(StoredText(company.GetSkattesats(false)), c.rate);
    }
}

TEST_F(BolagTest, TheTaxRateOverride) {
    // This period has the standard rate 22.00, which is what makes the 22 set below count as
    // standard. The previous year ends a day before its calendar year and gives 26.30.
    SetPeriod("2012-01-01", "2012-12-31");
    group.m_FgPeriodStart = Date("2011-01-01");
    group.m_FgRakSlut = Date("2011-12-30");
    CBolag company;
    company.m_nRoll = CBolag::kDotter;

    // The standard rate leaves the override empty, so that the company
    // follows a change of the period.
    company.SetSkattesats(StoredNum2("22"));
    EXPECT_TRUE(company.m_Skattesats.IsEmptyState());
    // One day less moves the standard rate to 26.30. Had 22 been stored as an override, the
    // company would still answer 22.00.
    SetPeriod("2012-01-01", "2012-12-30");
    EXPECT_EQ(StoredText(company.GetSkattesats(false)), "26.30");

    // Differs from the standard 26.30 and is therefore stored.
    company.SetSkattesats(StoredNum2("25.5"));
    EXPECT_EQ(StoredText(company.GetSkattesats(false)), "25.50");
    // The previous year always takes the standard rate.
    EXPECT_EQ(StoredText(company.GetSkattesats(true)), "26.30");
    company.ClearSkattesats();
    EXPECT_EQ(StoredText(company.GetSkattesats(false)), "26.30");
}

// The four periods are chosen to tell the sources apart. If the parent read the group's periods it
// would get 26.30 for both years, instead of 22.00 from its year ending 2012-12-31 and 28.00 from
// its year 2008.
TEST_F(BolagTest, TheParentUsesItsOwnPeriods) {
    SetPeriod("2012-01-01", "2012-12-30");
    group.m_ModerPeriodStart = Date("2012-01-01");
    group.m_ModerRakSlut = Date("2012-12-31");
    group.m_FgPeriodStart = Date("2011-01-01");
    group.m_FgRakSlut = Date("2011-12-31");
    group.m_ModerFgPeriodStart = Date("2008-01-01");
    group.m_ModerFgRakSlut = Date("2008-12-31");
    CBolag moder;
    moder.m_nRoll = CBolag::kModer;
    CBolag dotter;
    dotter.m_nRoll = CBolag::kDotter;
    EXPECT_EQ(StoredText(moder.GetSkattesats(false)), "22.00");
    EXPECT_EQ(StoredText(dotter.GetSkattesats(false)), "26.30");
    EXPECT_EQ(StoredText(moder.GetSkattesats(true)), "28.00");
    EXPECT_EQ(StoredText(dotter.GetSkattesats(true)), "26.30");
}

TEST_F(BolagTest, RoleAndFormTexts) {
    struct Case {
        int roll;
        const char* longText;
        const char* shortText;
    };
    // The last two rows lie just outside the range 0 to 3 and give empty texts rather than a read
    // beyond the text table.
    const Case roles[] = {{0, "Moderföretag", "M"}, {1, "Dotterföretag", "D"}, {2, "Undersamtrak", "XV"},
                          {3, "Intresseföretag", "I"}, {-1, "", ""}, {4, "", ""}};
    for (const Case& c : roles) {
        SCOPED_TRACE(c.roll);
        CBolag company;
        company.m_nRoll = c.roll;
        EXPECT_EQ(company.GetRollText(true), c.longText);
        EXPECT_EQ(company.GetRollText(false), c.shortText);
    }

    struct Form {
        const char* text;  // given to SetTyp
        int form;
        const char* shortText;
        const char* kod;
    };
    // SetTyp ignores case. A text it does not know gives form -1 with no short text, yet the code
    // is still "3", as for every form here but the limited company.
    const Form forms[] = {{"aktiebolag", 0, "AB", "1"},
                          {"HANDELS-/KOMMANDITBOLAG", 1, "HB/KB", "3"},
                          {"Ekonomisk förening", -1, "", "3"}};
    for (const Form& f : forms) {
        SCOPED_TRACE(f.text);
        CBolag company;
        company.SetTyp(f.text);
        EXPECT_EQ(company.m_nFtgForm, f.form);
        EXPECT_EQ(company.GetTypText(false), f.shortText);
        EXPECT_EQ(company.GetFtgTypKod(), f.kod);
    }
    EXPECT_EQ(GetFtgFormText(1, true), "Handels-/Kommanditbolag");
    // The way back from the code is coarser than the form: "3" gives HB/KB, and an unknown code
    // gives an empty text.
    EXPECT_EQ(GetFtgFormFromKod("1"), "AB");
    EXPECT_EQ(GetFtgFormFromKod("3"), "HB/KB");
    EXPECT_EQ(GetFtgFormFromKod("2"), "");
}

TEST_F(BolagTest, TheParentFromTheClientManagersStartData) {
    ShellServices().klientStart = {"Moder AB", "556000-0001", "K-1", "h"};
    CBolag moder;
    // Set against the default so that the expectation below shows InitAsModer turning it on.
    moder.m_bISaldoBokslut = false;
    moder.InitAsModer();
    EXPECT_EQ(moder.m_nRoll, CBolag::kModer);
    EXPECT_EQ(moder.m_strNamn, "Moder AB");
    EXPECT_EQ(moder.m_strKortNamn, "Moder AB");
    EXPECT_EQ(moder.m_strOrgNr, "556000-0001");
    EXPECT_EQ(moder.m_strKundNr, "K-1");
    EXPECT_EQ(moder.m_nFtgForm, CBolag::kHandelsbolag);
    EXPECT_TRUE(moder.m_bISaldoBokslut);
    EXPECT_TRUE(moder.m_bFranKlient);

    ShellServices().klientStart.ftgForm = "A";
    CBolag other;
    // A new company is already a limited company, which would hide whether "A" had been applied.
    // Starting from another form shows that "A" leaves the form alone, while the small "h" above
    // set a trading partnership.
    other.m_nFtgForm = CBolag::kOvrigForm;
    other.InitAsModer();
    EXPECT_EQ(other.m_nFtgForm, CBolag::kOvrigForm);  // unchanged
}

TEST_F(BolagTest, SameOrSubsidiary) {
    CBolag moder;
    moder.m_nID = 1;
    CBolag dotter;
    dotter.m_nID = 2;
    dotter.m_nModerID = 1;
    EXPECT_TRUE(moder.IsSameOrDotter(&moder));
    EXPECT_TRUE(moder.IsSameOrDotter(&dotter));
    // The test goes one way only: a subsidiary does not count its parent.
    EXPECT_FALSE(dotter.IsSameOrDotter(&moder));
    EXPECT_FALSE(moder.IsSameOrDotter(nullptr));
    // Parent id 0 means none.
    CBolag utanId;
    CBolag utanModer;
    utanModer.m_nID = 3;
    // Both the id of the one and the parent id of the other are 0. Comparing them alone would make
    // any company without a parent the subsidiary of a company without an id.
    EXPECT_FALSE(utanId.IsSameOrDotter(&utanModer));
}

}  // namespace
