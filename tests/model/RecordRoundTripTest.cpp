// Round trips of every record the group data model writes, over generated
// values: what a writer wrote reads back as the same object, and writing
// that object again gives the same bytes. The unit, the year-end fields,
// the accounts, the company record, the launch data block, the worksheet
// store with its vouchers, the group table, the currency table's file and
// the whole group data file.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "AccountTestSupport.h"
#include "GroupTestSupport.h"
#include "RoundTripProperty.h"
#include "model/accounts/KontoHanterare.h"
#include "model/company/Bolag.h"
#include "model/currency/ValutaData.h"
#include "model/data/Enhet.h"

namespace {

using namespace modeltest;
using roundtrip::Generator;
using roundtrip::kCases;

// The tests share one pattern: a seeded Generator supplies the values, the object is written, the
// bytes are read into a new object, the fields are compared and the new object is written again.
// The two comparisons complete each other. A field the writer leaves out gives the same bytes
// twice and shows only in the field comparison, while a field not compared by name shows in the
// bytes when the reader loses it. The currency table's test stops after the field comparison.
class RecordRoundTripTest : public GroupTest {
protected:
    void SetUp() override {
        GroupTest::SetUp();
        // The currencies go into the fixture's group once the base SetUp has run; the worksheet
        // stores and the whole-file test below work on that same group object.
        AddStandardValutor(group);
    }

    // Writes with save, reads the bytes with load (current version) and
    // writes what was read with saveRead: the bytes written the first time.
    Bytes Write(const std::function<void(CPCacheFile&)>& save) { return WriteRecord(folder, save); }
    // The loader's own result and the state of the file are checked apart, since a loader can
    // return true on a file that has failed. Both are EXPECT checks, so the test goes on after a
    // failed read, and a caller that needs the object to exist has to assert that itself.
    void ExpectReads(const Bytes& bytes, const std::function<bool(CPCacheFile&)>& load) {
        const ReadResult r = ReadRecord(folder, bytes, kSamtrakFileVersion, load);
        EXPECT_TRUE(r.result);
        EXPECT_TRUE(r.fileOK);
    }
};

// Amounts are compared by their stored text, so two amounts count as equal when they would be
// written alike, and a failure prints readable values.
std::string Stored(const CNum& amount) { return StoredText(amount); }

// Fills an empty list with accounts, the list's options and its couplings. The values depend on
// the order of the draws: a draw added in the middle changes what the same seed gives for
// everything after it. The ASSERT inside returns from this function only, so the caller would go
// on with a partly filled list, with the failure recorded.
void FillAccounts(Generator& gen, CKontoHanterare& list) {
    std::set<int> used;
    // The count is drawn once, in the loop's initialiser, and counted down; a test on gen.Int in
    // the condition would draw a new limit on each pass. Zero is a valid draw and gives a list
    // without accounts.
    for (int i = gen.Int(0, 5); i > 0; --i) {
        CKonto konto;
        // Account numbers must differ within a list. The set's insert reports false for a number
        // already used, and the loop draws again: with 3010 in the set, a second 3010 is thrown
        // away. With at most five accounts in a range of thousands this ends quickly.
        do {
            konto.m_nKontoNr = gen.Int(1000, 8999);
        } while (!used.insert(konto.m_nKontoNr).second);
        konto.SetNamn(gen.Text(40).view());
        konto.SetSaldo(accounttest::StoredAmount(gen.Amount(2).c_str()));
        konto.SetBudget(accounttest::StoredAmount(gen.Amount(2).c_str()));
        konto.m_nFgSaldoTaget = gen.Int(0, 1);
        konto.SetFgSaldo(accounttest::StoredAmount(gen.Amount(2).c_str()));
        konto.SetPeriodSaldo(accounttest::StoredAmount(gen.Amount(2).c_str()));
        konto.SetFgPeriodSaldo(accounttest::StoredAmount(gen.Amount(2).c_str()));
        konto.SetRadText(gen.Text(20).view());
        // The range starts at -1, so an index that points at no row of a table is written and read
        // too.
        konto.m_nRadIndex = gen.Int(-1, 30);
        ASSERT_TRUE(list.AddKonto(konto));
    }
    list.m_bPeriodSaldo = gen.Bool();
    list.m_bKopplingsOption = gen.Bool();
    list.m_nKontoplanTyp = gen.Int(0, 3);
    // The couplings are drawn independently of the accounts above, so a coupling may name an
    // account number that the list does not hold.
    for (int i = gen.Int(0, 3); i > 0; --i) {
        CKontoKoppling koppling;
        koppling.m_nKontoNr = gen.Int(1000, 8999);
        koppling.m_nBaskonto = gen.Int(-1, 8999);
        koppling.m_nKreditBaskonto = gen.Int(-1, 8999);
        koppling.m_nSru = gen.Int(0, 9999);
        koppling.m_nSru2 = gen.Int(0, 9999);
        koppling.m_nKreditSru = gen.Int(0, 9999);
        koppling.m_nKreditSru2 = gen.Int(0, 9999);
        // The key repeats the coupling's own account number. If the same number is drawn twice,
        // the later coupling replaces the earlier one, so three draws can leave two couplings.
        list.GetKopplingar()[koppling.m_nKontoNr] = koppling;
    }
}

// Compares accounts position by position, so the order of the list has to survive as well as its
// contents. The budget, the period balances and the coupling option are not compared here; they
// are left to the comparison of the bytes in the calling test.
void ExpectSameAccounts(const CKontoHanterare& read, const CKontoHanterare& written) {
    // The sizes must agree before the loop, which indexes the read list with the written list's
    // size; a shorter read list would be indexed past its end.
    ASSERT_EQ(read.GetSize(), written.GetSize());
    for (int i = 0; i < written.GetSize(); ++i) {
        const CKonto& a = *read.GetAt(i);
        const CKonto& b = *written.GetAt(i);
        EXPECT_EQ(a.m_nKontoNr, b.m_nKontoNr);
        EXPECT_EQ(a.GetNamn(), b.GetNamn());
        EXPECT_EQ(Stored(a.GetSaldo()), Stored(b.GetSaldo()));
        EXPECT_EQ(Stored(a.GetFgSaldo()), Stored(b.GetFgSaldo()));
        EXPECT_EQ(a.GetRadText(), b.GetRadText());
        EXPECT_EQ(a.m_nRadIndex, b.m_nRadIndex);
    }
    EXPECT_EQ(read.m_bPeriodSaldo, written.m_bPeriodSaldo);
    EXPECT_EQ(read.m_nKontoplanTyp, written.m_nKontoplanTyp);
    EXPECT_EQ(read.GetKopplingar(), written.GetKopplingar());
}

// A company as the company dialog and the imports leave one: the parent
// shows in both tables and has no minority, a company is shown in the group
// table only while it is shown in the company table.
void FillCompany(Generator& gen, CBolag& company) {
    // Drawing between two constants relies on the role values lying in one unbroken range. The
    // role comes first because the minority and table flags further down depend on it.
    company.m_nRoll = gen.Int(CBolag::kEjPlacerad, CBolag::kIntresse);
    company.m_nFtgForm = gen.Int(CBolag::kOvrigForm, CBolag::kHandelsbolag);
    company.m_strNamn = gen.Text(30);
    company.m_strRapportNamn = gen.Text(30);
    company.m_strKortNamn = gen.Text(10);
    company.m_strOrgNr = gen.Text(11);
    company.m_strKundNr = gen.Text(8);
    // The current currency is one of four real codes and goes through its setter, while last
    // year's currency below is plain generated text assigned to the field.
    company.SetValuta(gen.Pick<std::string>({"SEK", "EUR", "USD", "NOK"}).c_str());
    company.m_strFgValuta = gen.Text(3);
    company.m_nAntal = gen.Int(-5, 100000);
    company.m_Andel.ParseStored(gen.Amount(6).c_str());
    company.m_Andel2.ParseStored(gen.Amount(6).c_str());
    company.m_Rostandel.ParseStored(gen.Amount(2).c_str());
    company.m_ForvDatum = Date(gen.Date().c_str());
    company.m_SaljDatum = Date(gen.Date().c_str());
    company.m_strImportKalla = gen.Text(10);
    company.m_strKommentar = gen.Text(60);
    company.m_nID = gen.Int(1, 500);
    company.m_nModerID = gen.Int(0, 500);
    company.m_Skattesats.ParseStored(gen.Amount(2).c_str());
    company.m_strTablaNot = gen.Text(30);
    company.m_strFgTablaNot = gen.Text(30);
    company.m_AvrRR.ParseStored(gen.Amount(0).c_str());
    company.m_AvrBRT.ParseStored(gen.Amount(0).c_str());
    company.m_AvrBRESK.ParseStored(gen.Amount(0).c_str());
    company.m_strAvrRadBRT = gen.Text(8);
    company.m_strAvrRadRR = gen.Text(8);
    company.m_strAvrRadBRESK = gen.Text(8);
    // Drawn once, before the loop, so that the current and the previous year's column sets get the
    // same number of rows, which may be none.
    const int rows = gen.Int(0, 4);
    for (CBolagKolumnHanterare* set : {&company.m_Kolumner, &company.m_KolumnerFg}) {
        for (int row = 0; row < rows; ++row) {
            // The row has to exist before its cells are filled, since GetAt(row) addresses a row
            // already in the set: on the pass with row 2, the third insert has made index 2 valid.
            set->InsertRow(-1);
            set->m_SaldoBokslut.GetAt(row).SetFileText(gen.Amount(2).c_str());
            set->m_Justering.GetAt(row).SetFileText(gen.Amount(2).c_str());
            set->m_OmrDiff.GetAt(row).SetFileText(gen.Amount(0).c_str());
        }
        set->m_AvgMin.m_bScreen = gen.Bool();
    }
    FillAccounts(gen, company.m_KontoHanterare);
    company.m_bIValdEnhet = gen.Bool();
    company.m_bFgIValdEnhet = gen.Bool();
    company.m_bISaldoBokslut = gen.Bool();
    company.m_bFgISaldoBokslut = gen.Bool();
    company.m_bFranKlient = gen.Bool();
    company.m_bHarFgAr = gen.Bool();
    // These two go through setters instead of plain assignment, as the flags depend on each other.
    // The comparison reads the resulting fields and not the values drawn here.
    company.SetVisaISamtrakTabla(gen.Bool());
    company.SetVisaIFtgTabla(gen.Bool());
    // For a parent the && stops before gen.Bool(), so no value is drawn. A parent uses no draws
    // for the three flags, another company two, or three when it has a minority. The sequence is
    // still repeatable, because the role that decides it comes from the same seed.
    const bool moder = company.m_nRoll == CBolag::kModer;
    company.m_bMinoritetFTab = !moder && gen.Bool();
    company.m_bTablaOption = !moder && gen.Bool();
    // The automatic minority is possible only together with a minority, so the combination of
    // automatic without minority is never generated.
    company.m_bAutoMinoritet = company.m_bMinoritetFTab && gen.Bool();
    company.m_Status.m_nStatus = gen.Int(0, 2);
    company.m_KopplingsDatum = Date(gen.Date().c_str());
    company.m_bFranArsbokslut = gen.Bool();
    company.m_bMedFgArVarden = gen.Bool();
}

// Called with the company read as a and the one written as b. The field checks are EXPECTs, so one
// run lists every field that differs; only the row counts are asserted, and a mismatch there ends
// the function before the accounts are compared.
void ExpectSameCompany(const CBolag& a, const CBolag& b) {
    EXPECT_EQ(a.m_nRoll, b.m_nRoll);
    EXPECT_EQ(a.m_nFtgForm, b.m_nFtgForm);
    EXPECT_EQ(a.m_strNamn, b.m_strNamn);
    EXPECT_EQ(a.m_strRapportNamn, b.m_strRapportNamn);
    EXPECT_EQ(a.m_strKortNamn, b.m_strKortNamn);
    EXPECT_EQ(a.m_strOrgNr, b.m_strOrgNr);
    EXPECT_EQ(a.m_strKundNr, b.m_strKundNr);
    EXPECT_EQ(a.m_strValuta, b.m_strValuta);
    EXPECT_EQ(a.m_strFgValuta, b.m_strFgValuta);
    // Both sides are converted to int, so that the comparison and its failure message work on
    // plain numbers.
    EXPECT_EQ(static_cast<int>(a.m_nAntal), static_cast<int>(b.m_nAntal));
    EXPECT_EQ(Stored(a.m_Andel), Stored(b.m_Andel));
    EXPECT_EQ(Stored(a.m_Andel2), Stored(b.m_Andel2));
    EXPECT_EQ(Stored(a.m_Rostandel), Stored(b.m_Rostandel));
    // Dates are compared by the text they have in the file, as amounts are by their stored text.
    EXPECT_EQ(DateFileText(a.m_ForvDatum), DateFileText(b.m_ForvDatum));
    EXPECT_EQ(DateFileText(a.m_SaljDatum), DateFileText(b.m_SaljDatum));
    EXPECT_EQ(a.m_strImportKalla, b.m_strImportKalla);
    EXPECT_EQ(a.m_strKommentar, b.m_strKommentar);
    EXPECT_EQ(a.m_nID, b.m_nID);
    EXPECT_EQ(a.m_nModerID, b.m_nModerID);
    EXPECT_EQ(Stored(a.m_Skattesats), Stored(b.m_Skattesats));
    EXPECT_EQ(a.m_strTablaNot, b.m_strTablaNot);
    EXPECT_EQ(a.m_strFgTablaNot, b.m_strFgTablaNot);
    EXPECT_EQ(Stored(a.m_AvrRR), Stored(b.m_AvrRR));
    EXPECT_EQ(Stored(a.m_AvrBRT), Stored(b.m_AvrBRT));
    EXPECT_EQ(Stored(a.m_AvrBRESK), Stored(b.m_AvrBRESK));
    EXPECT_EQ(a.m_strAvrRadBRT, b.m_strAvrRadBRT);
    EXPECT_EQ(a.m_strAvrRadRR, b.m_strAvrRadRR);
    EXPECT_EQ(a.m_strAvrRadBRESK, b.m_strAvrRadBRESK);
    EXPECT_EQ(a.m_bIValdEnhet, b.m_bIValdEnhet);
    EXPECT_EQ(a.m_bFgIValdEnhet, b.m_bFgIValdEnhet);
    EXPECT_EQ(a.m_bISaldoBokslut, b.m_bISaldoBokslut);
    EXPECT_EQ(a.m_bFgISaldoBokslut, b.m_bFgISaldoBokslut);
    EXPECT_EQ(a.m_bFranKlient, b.m_bFranKlient);
    EXPECT_EQ(a.m_bHarFgAr, b.m_bHarFgAr);
    EXPECT_EQ(a.m_bVisaIFtgTabla, b.m_bVisaIFtgTabla);
    EXPECT_EQ(a.m_bVisaISamtrakTabla, b.m_bVisaISamtrakTabla);
    // FillCompany does not assign this column flag itself. Whatever the company had when it was
    // written, the company read back must have too.
    EXPECT_EQ(a.m_Kolumner.m_SaldoTillTabla.m_bScreen, b.m_Kolumner.m_SaldoTillTabla.m_bScreen);
    EXPECT_EQ(a.m_bMinoritetFTab, b.m_bMinoritetFTab);
    EXPECT_EQ(a.m_bTablaOption, b.m_bTablaOption);
    EXPECT_EQ(a.m_bAutoMinoritet, b.m_bAutoMinoritet);
    EXPECT_EQ(a.m_Status.m_nStatus, b.m_Status.m_nStatus);
    EXPECT_EQ(DateFileText(a.m_KopplingsDatum), DateFileText(b.m_KopplingsDatum));
    EXPECT_EQ(a.m_bFranArsbokslut, b.m_bFranArsbokslut);
    EXPECT_EQ(a.m_bMedFgArVarden, b.m_bMedFgArVarden);
    // The first pass takes the current year's columns, the second the previous year's; a row count
    // that differs in either stops the comparison before GetAt is given a row one side lacks.
    for (const bool previous : {false, true}) {
        const CBolagKolumnHanterare& x = previous ? a.m_KolumnerFg : a.m_Kolumner;
        const CBolagKolumnHanterare& y = previous ? b.m_KolumnerFg : b.m_Kolumner;
        ASSERT_EQ(x.GetRowCount(), y.GetRowCount());
        for (int row = 0; row < x.GetRowCount(); ++row) {
            EXPECT_EQ(x.m_SaldoBokslut.GetAt(row).GetFileText(), y.m_SaldoBokslut.GetAt(row).GetFileText());
            EXPECT_EQ(x.m_Justering.GetAt(row).GetFileText(), y.m_Justering.GetAt(row).GetFileText());
            EXPECT_EQ(x.m_OmrDiff.GetAt(row).GetFileText(), y.m_OmrDiff.GetAt(row).GetFileText());
        }
        EXPECT_EQ(x.m_AvgMin.m_bScreen, y.m_AvgMin.m_bScreen);
    }
    ExpectSameAccounts(a.m_KontoHanterare, b.m_KontoHanterare);
}

// Each test has a seed of its own, so changing the draws in one leaves the values of the others
// alone, and a failing case number from SCOPED_TRACE can be reached again by running the same
// test.
TEST_F(RecordRoundTripTest, TheUnit) {
    Generator gen(101);
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        CEnhet unit;
        unit.Set(gen.Int(0, 2), "SEK");
        // The word is drawn independently of the number set above, so pairs that do not match,
        // such as 0 with "miljoner", are tried as well. Set comes first, since the text is built
        // on a unit that already has its currency.
        unit.BuildText(gen.Pick<std::string>({"kr", "tkr", "KSEK", "Mkr", "MSEK", "miljoner"}).c_str());
        const Bytes bytes = Write([&](CPCacheFile& f) { EXPECT_TRUE(unit.Save(f)); });
        // The target is a new object, so a value can agree with the written one only by being read
        // or by equalling the default.
        CEnhet read;
        ExpectReads(bytes, [&](CPCacheFile& f) { return read.Load(f); });
        EXPECT_EQ(read.GetEnhet(), unit.GetEnhet());
        EXPECT_EQ(read.GetValuta(), unit.GetValuta());
        EXPECT_EQ(read.GetEnhetOrd(), unit.GetEnhetOrd());
        EXPECT_EQ(read.GetText(), unit.GetText());
        // The second save's return value is not looked at; a write that failed or stopped early
        // shows as a difference from the first bytes.
        EXPECT_EQ(Write([&](CPCacheFile& f) { read.Save(f); }), bytes);
    }
}

// Covers the block written by WriteBokfFields and read by ReadBokfFields: the group's dates, the
// parent's own dates, the notes and the details of the latest year-end. The rest of the group is
// left at its defaults, because only this block is written.
TEST_F(RecordRoundTripTest, TheYearEndFields) {
    Generator gen(102);
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        TestGroup written;
        written.m_RakStart = Date(gen.Date().c_str());
        written.m_PeriodSlut = Date(gen.Date().c_str());
        written.m_FgPeriodStart = Date(gen.Date().c_str());
        written.m_FgPeriodSlut = Date(gen.Date().c_str());
        written.m_RakSlut = Date(gen.Date().c_str());
        written.m_FgRakSlut = Date(gen.Date().c_str());
        written.m_nPeriodTyp = gen.Int(0, 2);
        written.m_strPeriodNot = gen.Text(40);
        written.m_strFgPeriodNot = gen.Text(40);
        written.m_ModerPeriodStart = Date(gen.Date().c_str());
        written.m_ModerPeriodSlut = Date(gen.Date().c_str());
        written.m_ModerFgPeriodStart = Date(gen.Date().c_str());
        written.m_ModerFgPeriodSlut = Date(gen.Date().c_str());
        written.m_ModerRakSlut = Date(gen.Date().c_str());
        written.m_ModerFgRakSlut = Date(gen.Date().c_str());
        written.m_strModerPeriodNot = gen.Text(40);
        written.m_strModerFgPeriodNot = gen.Text(40);
        written.m_bLastBokslut = gen.Int(0, 1);
        written.m_bLastAR = gen.Int(0, 1);
        written.m_strLastDatum = gen.Date().c_str();
        written.m_strLastAv = gen.Text(10);
        const Bytes bytes = Write([&](CPCacheFile& f) { EXPECT_TRUE(written.WriteBokfFields(f)); });
        TestGroup read;
        ExpectReads(bytes, [&](CPCacheFile& f) { return read.ReadBokfFields(f); });
        // The first pair is spelled out in full because it alone gives the list its element type;
        // the braces after it are converted to that type. The pairs hold pointers, so no date is
        // copied. A date added to the block needs both an assignment above and a pair here.
        for (const auto& [a, b] : {std::pair<const CPDate*, const CPDate*>{&read.m_RakStart, &written.m_RakStart},
                                   {&read.m_PeriodSlut, &written.m_PeriodSlut},
                                   {&read.m_FgPeriodStart, &written.m_FgPeriodStart},
                                   {&read.m_FgPeriodSlut, &written.m_FgPeriodSlut},
                                   {&read.m_RakSlut, &written.m_RakSlut},
                                   {&read.m_FgRakSlut, &written.m_FgRakSlut},
                                   {&read.m_ModerPeriodStart, &written.m_ModerPeriodStart},
                                   {&read.m_ModerPeriodSlut, &written.m_ModerPeriodSlut},
                                   {&read.m_ModerFgPeriodStart, &written.m_ModerFgPeriodStart},
                                   {&read.m_ModerFgPeriodSlut, &written.m_ModerFgPeriodSlut},
                                   {&read.m_ModerRakSlut, &written.m_ModerRakSlut},
                                   {&read.m_ModerFgRakSlut, &written.m_ModerFgRakSlut}})
            EXPECT_EQ(DateFileText(*a), DateFileText(*b));
        EXPECT_EQ(read.m_nPeriodTyp, written.m_nPeriodTyp);
        // These texts are converted to CString on both sides before they are compared, while the
        // parent's notes below are compared as they are.
        EXPECT_EQ(CString(read.m_strPeriodNot), CString(written.m_strPeriodNot));
        EXPECT_EQ(CString(read.m_strFgPeriodNot), CString(written.m_strFgPeriodNot));
        EXPECT_EQ(read.m_strModerPeriodNot, written.m_strModerPeriodNot);
        EXPECT_EQ(read.m_strModerFgPeriodNot, written.m_strModerFgPeriodNot);
        EXPECT_EQ(read.m_bLastBokslut.GetInt(), written.m_bLastBokslut.GetInt());
        EXPECT_EQ(read.m_bLastAR.GetInt(), written.m_bLastAR.GetInt());
        EXPECT_EQ(CString(read.m_strLastDatum), CString(written.m_strLastDatum));
        EXPECT_EQ(CString(read.m_strLastAv), CString(written.m_strLastAv));
        EXPECT_EQ(Write([&](CPCacheFile& f) { read.WriteBokfFields(f); }), bytes);
    }
}

// The account list on its own, without a company around it. TheCompanyRecord uses the same
// FillAccounts inside a company, so a failure in both tests points to the list and a failure only
// there points to the company's own fields.
TEST_F(RecordRoundTripTest, TheAccounts) {
    Generator gen(103);
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        CKontoHanterare written;
        FillAccounts(gen, written);
        const Bytes bytes = Write([&](CPCacheFile& f) { EXPECT_TRUE(written.Save(f)); });
        CKontoHanterare read;
        ExpectReads(bytes, [&](CPCacheFile& f) { return read.Load(f); });
        ExpectSameAccounts(read, written);
        EXPECT_EQ(Write([&](CPCacheFile& f) { read.Save(f); }), bytes);
    }
}

TEST_F(RecordRoundTripTest, TheCompanyRecord) {
    Generator gen(104);
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        CBolag written;
        FillCompany(gen, written);
        const Bytes bytes = Write([&](CPCacheFile& f) { EXPECT_TRUE(written.Save(f)); });
        // CBolag::Read creates the company itself, so the test starts with an empty pointer
        // instead of an object to load into. A null result is turned into false for ExpectReads.
        std::unique_ptr<CBolag> read;
        ExpectReads(bytes, [&](CPCacheFile& f) {
            read = CBolag::Read(f);
            return read != nullptr;
        });
        // ExpectReads records a failed read without stopping the test, so the pointer has to be
        // asserted before it is dereferenced below.
        ASSERT_TRUE(read);
        ExpectSameCompany(*read, written);
        EXPECT_EQ(Write([&](CPCacheFile& f) { read->Save(f); }), bytes);
    }
}

// The block has two kinds of fields, filled in two loops: free texts, which may hold anything the
// generator gives, and decimal numbers, which must be valid amounts in the form they have in
// memory.
TEST_F(RecordRoundTripTest, TheLaunchDataBlock) {
    Generator gen(105);
    // The decimal numbers carry the amounts' decimal character in memory.
    const SwedishSeparators separators;
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        CKHAppData written;
        for (CDString* text :
             {&written.m_customerNo, &written.m_orgNo, &written.m_fiscalYear, &written.m_name, &written.m_address,
              &written.m_postAddress, &written.m_postcode, &written.m_town, &written.m_signature, &written.m_userName,
              &written.m_companyType, &written.m_extra, &written.m_contact, &written.m_visitAddress, &written.m_phone,
              &written.m_fax, &written.m_email, &written.m_category, &written.m_responsible, &written.m_sharesA,
              &written.m_sharesB, &written.m_votesA, &written.m_votesB, &written.m_boardTown, &written.m_boardCount,
              &written.m_groupName, &written.m_board.md, &written.m_board.chairman,
              &written.m_board.authorisedAuditor, &written.m_board.approvedAuditor, &written.m_board.members,
              &written.m_board.deputies, &written.m_board.employeeRep, &written.m_board.deputyAuditor})
            text->Set(gen.Text(30));
        for (CDString* number : {&written.m_nominalA, &written.m_nominalB, &written.m_womenNow, &written.m_womenPrev,
                                 &written.m_menNow, &written.m_menPrev}) {
            std::string amount = gen.Amount(2);
            // The generator writes a decimal point and the field in memory holds a comma, so
            // "12.50" becomes "12,50"; an amount without decimals is left as it is. The
            // comparisons of m_nominalB and m_menPrev below therefore expect the comma back after
            // reading.
            for (char& c : amount)
                if (c == '.') c = ',';
            number->Set(CString(amount));
        }
        // The language does not fix which of the two texts is drawn first, so another compiler may
        // give other pairs for the same seed. The round trip has to hold for either.
        for (int n = gen.Int(0, 3); n > 0; --n) written.m_userValues.emplace_back(gen.Text(15), gen.Text(30));
        const Bytes bytes = Write([&](CPCacheFile& f) { EXPECT_TRUE(written.Save(f)); });
        CKHAppData read;
        ExpectReads(bytes, [&](CPCacheFile& f) { return read.Load(f); });
        // A few fields from different parts of the block are compared by name. A reader that takes
        // a field too many or too few shifts those after it, and the byte comparison covers the
        // remaining ones.
        EXPECT_EQ(CString(read.m_name), CString(written.m_name));
        EXPECT_EQ(CString(read.m_nominalB), CString(written.m_nominalB));
        EXPECT_EQ(CString(read.m_menPrev), CString(written.m_menPrev));
        EXPECT_EQ(CString(read.m_board.deputyAuditor), CString(written.m_board.deputyAuditor));
        EXPECT_EQ(CString(read.m_groupName), CString(written.m_groupName));
        EXPECT_EQ(read.m_userValues, written.m_userValues);
        EXPECT_EQ(Write([&](CPCacheFile& f) { read.Save(f); }), bytes);
    }
}

// One store holds plain worksheets and vouchers together. The vouchers are compared through the
// store's voucher list, while the contents of the plain worksheets are checked by the bytes alone.
TEST_F(RecordRoundTripTest, TheWorksheetStoreWithItsVouchers) {
    Generator gen(106);
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        CDocHant written(&group);
        for (int n = gen.Int(0, 2); n > 0; --n) {
            // Ownership passes to the store, which hands back a pointer to the object it now
            // holds. The cast is valid because that object is the TestWorksheet just created, and
            // its fields are filled through the pointer after the move.
            auto* sheet = static_cast<TestWorksheet*>(written.Add(std::make_unique<TestWorksheet>()));
            sheet->m_strNamn = gen.Text(20);
            sheet->m_Belopp.ParseStored(gen.Amount(0).c_str());
        }
        for (int n = gen.Int(0, 3); n > 0; --n) {
            auto* post = static_cast<CVerifPost*>(written.Add(std::make_unique<CVerifPost>(gen.Bool())));
            post->m_strNummer = gen.Text(6);
            post->m_nElimTyp = gen.Int(-1, 300);
            post->m_strText = gen.Text(40);
            post->m_strText2 = gen.Text(40);
            post->m_strText3 = gen.Text(40);
            for (int r = gen.Int(0, 4); r > 0; --r) {
                // The reference is used only until the next AddRad, so the test does not depend on
                // rows keeping their address when the voucher grows.
                CVerifRad& row = post->AddRad();
                row.m_strRadID = gen.Text(8);
                row.m_IBDebet.ParseStored(gen.Amount(0).c_str());
                row.m_IBKredit.ParseStored(gen.Amount(0).c_str());
                row.m_Debet.ParseStored(gen.Amount(0).c_str());
                row.m_Kredit.ParseStored(gen.Amount(0).c_str());
                // The two named constants are drawn beside ordinary company numbers, so rows
                // without a real company take part in the round trip.
                row.m_nBolagID = gen.Pick<int>({CVerifRad::kIngetBolag, CVerifRad::kSamtrak, 1, 2, 17});
            }
        }
        const Bytes bytes = Write([&](CPCacheFile& f) { written.Save(f); });
        CDocHant read(&group);
        ExpectReads(bytes, [&](CPCacheFile& f) {
            // The store loads through a CRecordReader placed over the file, unlike the records
            // above, which take the file itself. The reader lives only inside this callback.
            CRecordReader in(f);
            return read.Load(in);
        });
        ASSERT_EQ(read.GetSize(), written.GetSize());
        // Asserted because the loop below uses the written list's size to index the list that was
        // read.
        ASSERT_EQ(read.GetVerifLista().GetSize(), written.GetVerifLista().GetSize());
        for (int n = 0; n < written.GetVerifLista().GetSize(); ++n) {
            const CVerifPost& a = *read.GetVerifLista().GetAt(n);
            const CVerifPost& b = *written.GetVerifLista().GetAt(n);
            EXPECT_EQ(a.m_strNummer, b.m_strNummer);
            EXPECT_EQ(a.m_strText, b.m_strText);
            EXPECT_EQ(a.m_bBalansForm, b.m_bBalansForm);
            ASSERT_EQ(a.GetRowCount(), b.GetRowCount());
            for (int r = 0; r < b.GetRowCount(); ++r) {
                EXPECT_EQ(a.GetRad(r)->m_strRadID, b.GetRad(r)->m_strRadID);
                EXPECT_EQ(Stored(a.GetRad(r)->m_Kredit), Stored(b.GetRad(r)->m_Kredit));
                EXPECT_EQ(a.GetRad(r)->m_nBolagID, b.GetRad(r)->m_nBolagID);
            }
        }
        EXPECT_EQ(Write([&](CPCacheFile& f) { read.Save(f); }), bytes);
    }
}

// Rows are described by a CRad but kept by the table in separate columns, so the test writes
// through one form and compares through the other.
TEST_F(RecordRoundTripTest, TheGroupTable) {
    Generator gen(107);
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        CKolumnHanterare written(false);
        for (int n = gen.Int(0, 6); n > 0; --n) {
            CRad rad;
            rad.m_strRadId = gen.Text(6);
            rad.m_strNamn = gen.Text(30);
            rad.m_strIntervall = gen.Text(20);
            rad.m_nTyp = gen.Int(0, 4);
            rad.m_nNiva = gen.Int(-1, 4);
            rad.m_bVisaNollSaldo = gen.Bool();
            rad.m_bUnderRad = gen.Bool();
            rad.m_bSidbrytning = gen.Bool();
            rad.m_strStdRadId = gen.Text(6);
            // A row of a group table always has its rate type: the reader
            // gives an unset one the default of its place.
            rad.m_nKursTyp = gen.Int(0, 3);
            // The row's description is complete before AddRow is called, and rad ends with this
            // pass. The amounts come afterwards, as their cells exist only once the table has the
            // row.
            written.AddRow(&rad);
            // The row just added is the last one: after the third AddRow the count is 3 and the
            // index 2.
            const int row = written.GetRowCount() - 1;
            written.m_Samtrak.GetAt(row).SetFileText(gen.Amount(0).c_str());
            written.m_Samtrakjust.GetAt(row).SetFileText(gen.Amount(2).c_str());
            written.m_FgModer.GetAt(row).SetFileText(gen.Amount(0).c_str());
        }
        written.m_SaDf.m_bScreen = gen.Bool();
        const Bytes bytes = Write([&](CPCacheFile& f) { EXPECT_TRUE(written.Save(f)); });
        CKolumnHanterare read(false);
        ExpectReads(bytes, [&](CPCacheFile& f) { return read.Load(f); });
        ASSERT_EQ(read.GetRowCount(), written.GetRowCount());
        for (int row = 0; row < written.GetRowCount(); ++row) {
            EXPECT_EQ(read.m_RadId.GetAt(row).m_strText, written.m_RadId.GetAt(row).m_strText);
            EXPECT_EQ(read.m_Tablarad.GetAt(row).m_strText, written.m_Tablarad.GetAt(row).m_strText);
            EXPECT_EQ(read.m_Info.GetAt(row).m_strIntervall, written.m_Info.GetAt(row).m_strIntervall);
            EXPECT_EQ(read.m_Kurs.GetAt(row).m_nKursTyp, written.m_Kurs.GetAt(row).m_nKursTyp);
            EXPECT_EQ(read.m_Samtrakjust.GetAt(row).GetFileText(), written.m_Samtrakjust.GetAt(row).GetFileText());
        }
        EXPECT_EQ(read.m_SaDf.m_bScreen, written.m_SaDf.m_bScreen);
        EXPECT_EQ(Write([&](CPCacheFile& f) { read.Save(f); }), bytes);
    }
}

// This table saves and loads a file by its path, so Write and ExpectReads are not used. Every pass
// writes to the same path, and Save has to replace the earlier contents entirely: a four-currency
// table followed by a one-currency table must read back as one.
TEST_F(RecordRoundTripTest, TheCurrencyTableFile) {
    Generator gen(108);
    const CString path = folder.Cp1252() + "Valuta.mal";
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        CValutaData written;
        for (int n = gen.Int(1, 4); n > 0; --n) {
            auto valuta = std::make_unique<CValuta>();
            valuta->m_strNamn = gen.Text(25);
            valuta->m_strKod = gen.Text(4);
            valuta->SetFileField(CValuta::kAntal, gen.Amount(0, false).c_str());
            for (int field : {CValuta::kIngBK, CValuta::kUtgBK, CValuta::kGK, CValuta::kEK})
                valuta->SetFileField(field, gen.Amount(4, false).c_str());
            // The currency belongs to the table after the move, so all its fields are set before
            // this line.
            written.Add(std::move(valuta));
        }
        // A failed save has to stop the test here, since the file of the previous pass may still
        // be there and would be loaded in its place.
        ASSERT_TRUE(written.Save(path));
        CValutaData read;
        ASSERT_TRUE(read.Load(path));
        ASSERT_EQ(read.GetSize(), written.GetSize());
        for (int n = 0; n < written.GetSize(); ++n)
            for (int field = 0; field < CValuta::kFieldCount; ++field)
                EXPECT_EQ(read.GetAt(n)->GetField(field, true), written.GetAt(n)->GetField(field, true))
                    << n << " " << field;
    }
    // Checked once after all the passes: no save or load may have shown a message box, even one
    // that returned true.
    EXPECT_TRUE(messages.boxes.empty());
}

// Runs a quarter of the usual number of cases, each of which builds a whole group, saves it twice
// and reads it once.
TEST_F(RecordRoundTripTest, TheWholeGroupDataFile) {
    Generator gen(109);
    for (int i = 0; i < kCases / 4; ++i) {
        SCOPED_TRACE(i);
        // The group object is shared by all the passes. It is emptied first, then locked, then
        // built, so that no company or voucher of the previous pass remains beside the new ones.
        group.Clear();
        ASSERT_TRUE(group.Lock());  // the close let it go
        BuildThreeCompanyGroup(group);
        // The generated texts are kept in local variables, because the group is cleared before the
        // comparison and can no longer supply them.
        const CString lastAv = gen.Text(10);
        const CString antalAktier = gen.Text(20);
        const CString dotter = gen.Text(30);
        const CString text = gen.Text(40);
        group.m_strLastAv = lastAv;
        group.m_strAntalAktier = antalAktier;
        group.m_nEnhet2 = gen.Int(0, 3);
        group.m_nRegelverk = gen.Pick<int>({0, 3});
        // The indexes rely on what BuildThreeCompanyGroup makes: at least three companies and, for
        // the text below, at least one voucher.
        group.m_BolagHanterare.GetAt(1)->m_strNamn = dotter;
        group.m_BolagHanterare.GetAt(2)->SetVisaIFtgTabla(gen.Bool());
        group.m_DocHant.GetVerifLista().GetAt(0)->m_strText = text;
        // Saved as the program leaves a group: recalculated, as opening it
        // recalculates it again.
        group.m_KolumnHanterare.RecalcAll(false, nullptr);
        ASSERT_TRUE(group.SaveFile());
        // Taken before anything else touches the file, since the second save writes to the same
        // path.
        const Bytes first = TempFolder::ReadAll(GroupFile(folder));
        // These two were drawn straight into the group, so their values are picked up here, before
        // Clear. The flag is read from the field, so it is what the setter left that is expected
        // back.
        const int enhet2 = group.m_nEnhet2;
        const bool shown = group.m_BolagHanterare.GetAt(2)->m_bVisaIFtgTabla;

        // Without this the comparisons could succeed on values still in memory from before the
        // save.
        group.Clear();
        bool cancelled = false;
        ASSERT_EQ(ReadGroupFile(group, GroupFile(folder), cancelled), CSamtrakData::kReadOK);
        EXPECT_EQ(CString(group.m_strLastAv), lastAv);
        EXPECT_EQ(group.m_strAntalAktier, antalAktier);
        EXPECT_EQ(group.m_nEnhet2, enhet2);
        EXPECT_EQ(group.m_BolagHanterare.GetAt(1)->m_strNamn, dotter);
        EXPECT_EQ(group.m_BolagHanterare.GetAt(2)->m_bVisaIFtgTabla, shown);
        EXPECT_EQ(group.m_DocHant.GetVerifLista().GetAt(0)->m_strText, text);
        // The test does not recalculate between reading and saving, so the bytes agree only if the
        // file and its reading restore the calculated values along with the entered ones.
        ASSERT_TRUE(group.SaveFile());
        EXPECT_EQ(TempFolder::ReadAll(GroupFile(folder)), first);
    }
}

}  // namespace
