// The company record in the group data file: golden bytes of the current
// version, round trips, synthetic records of older versions with their
// defaults, and the records of other subsystems inside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CompanyRecordSupport.h"
#include "foundation/FixedClock.h"
#include "model/company/Bolag.h"

namespace {

using namespace modeltest;

// Fixture for tests that turn a company into record bytes and back. Expected bytes come from
// BuildCompanyRecord, which works from the plain texts and numbers of a StoredCompany, so a
// mistake in CBolag's own reading or writing is not copied into the expectation. Each test gets a
// new fixture object, with its own clock and its own last result.
class BolagRecordTest : public ModelTest {
protected:
    // The base set-up runs first, then the standard currencies go into the group. A company read
    // later finds its currency there: the code "EUR" must give the name "Euro", while a code
    // outside the table comes back empty.
    void SetUp() override {
        ModelTest::SetUp();
        AddStandardValutor(group);
        group.m_nRRTyp = 1;
    }

    // Reads one company from the bytes as if they came from a file of the given version. The bytes
    // don't tell the reader their layout here, so the version must be the one they were built for.
    // Returns null when CBolag::Read gives no company, and the lambda reports that to ReadRecord
    // as a failed read.
    std::unique_ptr<CBolag> Read(const Bytes& bytes, int version) {
        std::unique_ptr<CBolag> company;
        // Each call overwrites last, so a test has to check it before its next Read.
        last = ReadRecord(folder, bytes, version, [&](CPCacheFile& f) {
            company = CBolag::Read(f);
            return company != nullptr;
        });
        return company;
    }
    // A failing Save is recorded as a test failure but doesn't stop the test; whatever was written
    // is still returned and goes on to the caller's comparison.
    Bytes Write(const CBolag& company) {
        return WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(company.Save(f)); });
    }

    // Stands in for today's date. Records too old to hold kopplingsDatum must come back with
    // 2024-03-07, so changing this date means changing the gate table and the version 84
    // expectation too.
    FixedClock clock{2024, 3, 7};
    ReadResult last;
};

// The company the golden record holds.
StoredCompany GoldenValues() {
    // Starts from the defaults of StoredCompany and sets the three fields that are off or empty
    // there: the gate test reads the defaults as no minoritet, an empty skattesats and an invalid
    // saljDatum. With these set, the golden record also covers the filled form of each.
    StoredCompany c;
    c.minoritet = 1;
    c.skattesats = "26.30";
    c.saljDatum = "2013-06-30";
    return c;
}

// Sets the fields one by one from the stored values without going through CBolag::Read, so that
// the golden test exercises Save alone. Amounts go through ParseStored, and a flag is true just
// for the stored value 1. A new stored field has to be set here as well, or the golden bytes will
// differ wherever its value is not the company's initial one. Expects a newly constructed company,
// as the column tables are added to and not emptied.
void FillCompany(CBolag& company, const StoredCompany& c) {
    company.m_nRoll = c.roll;
    company.m_nFtgForm = c.form;
    company.m_strNamn = c.namn.c_str();
    company.m_strRapportNamn = c.rapportNamn.c_str();
    company.m_strKortNamn = c.kortNamn.c_str();
    company.m_strOrgNr = c.orgNr.c_str();
    company.m_strKundNr = c.kundNr.c_str();
    // The currency goes through the setter, unlike fgValuta on the next line, which is a plain
    // text. A company has both a code, m_strValuta, and a currency record, m_Valuta, and the gate
    // test expects the same code in both.
    company.SetValuta(c.valuta.c_str());
    company.m_strFgValuta = c.fgValuta.c_str();
    company.m_nAntal = c.antal;
    company.m_Andel.ParseStored(c.andel.c_str());
    company.m_Andel2.ParseStored(c.andel2.c_str());
    company.m_Rostandel.ParseStored(c.rostandel.c_str());
    company.m_ForvDatum = Date(c.forvDatum.c_str());
    company.m_SaljDatum = Date(c.saljDatum.c_str());
    company.m_strImportKalla = c.importKalla.c_str();
    company.m_strKommentar = c.kommentar.c_str();
    company.m_nID = c.id;
    company.m_nModerID = c.moderId;
    company.m_Skattesats.ParseStored(c.skattesats.c_str());
    company.m_strTablaNot = c.tablaNot.c_str();
    company.m_strFgTablaNot = c.fgTablaNot.c_str();
    company.m_AvrRR.ParseStored(c.avrRR.c_str());
    company.m_AvrBRT.ParseStored(c.avrBRT.c_str());
    company.m_AvrBRESK.ParseStored(c.avrBRESK.c_str());
    company.m_strAvrRadBRT = c.avrRadBRT.c_str();
    company.m_strAvrRadRR = c.avrRadRR.c_str();
    company.m_strAvrRadBRESK = c.avrRadBRESK.c_str();
    for (const std::string& saldo : c.saldo) {
        // InsertRow returns the index of the new row, which the next line needs to put the amount
        // in the right cell.
        const int row = company.m_Kolumner.InsertRow(-1);
        company.m_Kolumner.m_SaldoBokslut.GetAt(row).SetFileText(saldo.c_str());
    }
    company.m_Kolumner.m_SaldoBokslut.m_bScreen = true;
    company.m_KolumnerFg.InsertRow(-1);
    // Row 0 is the row just inserted only because m_KolumnerFg was empty before.
    company.m_KolumnerFg.m_SaldoBokslut.GetAt(0).SetFileText(c.fgSaldo.c_str());
    company.m_KolumnerFg.m_SaldoBokslut.m_bScreen = true;
    company.m_bIValdEnhet = c.valdEnhet == 1;
    company.m_bFgIValdEnhet = c.fgValdEnhet == 1;
    company.m_bISaldoBokslut = c.iSaldoBokslut == 1;
    company.m_bFgISaldoBokslut = c.fgISaldoBokslut == 1;
    company.m_bFranKlient = c.franKlient == 1;
    company.m_bHarFgAr = c.harFgAr == 1;
    company.SetVisaIFtgTabla(c.visaFtg == 1);
    company.SetVisaISamtrakTabla(c.visaSamtrak == 1);
    company.m_bMinoritetFTab = c.minoritet == 1;
    company.m_bTablaOption = c.tablaOption == 1;
    company.m_bAutoMinoritet = c.autoMinoritet == 1;
    company.m_Status.m_nStatus = c.status;
    company.m_KopplingsDatum = Date(c.kopplingsDatum.c_str());
    company.m_bFranArsbokslut = c.franArsbokslut == 1;
    company.m_bMedFgArVarden = c.medFgArVarden == 1;
}

// Checks Save by itself: the company is filled by hand, so no reading is involved. On a mismatch
// the message gives the position where the two byte strings part, which leads to the field that
// was written differently.
TEST_F(BolagRecordTest, GoldenBytesOfTheCurrentVersion) {
    CBolag company;
    FillCompany(company, GoldenValues());
    const Bytes written = Write(company);
    const Bytes golden = BuildCompanyRecord(kSamtrakFileVersion, GoldenValues());
    EXPECT_EQ(written, golden) << "first difference at " << FirstDifference(written, golden);
}

// Identical bytes alone could hide a field that is misread and then written back the same wrong
// way, so some values are also checked in the company itself. The two rows in m_Kolumner come from
// the two saldo texts of StoredCompany, the single row in m_KolumnerFg from fgSaldo.
TEST_F(BolagRecordTest, SaveLoadSaveIsIdentical) {
    const Bytes golden = BuildCompanyRecord(kSamtrakFileVersion, GoldenValues());
    std::unique_ptr<CBolag> company = Read(golden, kSamtrakFileVersion);
    ASSERT_TRUE(company);
    EXPECT_TRUE(last.fileOK);
    EXPECT_EQ(Write(*company), golden);
    EXPECT_EQ(company->m_strNamn, "Dotter AB");
    EXPECT_EQ(company->m_Valuta.m_strNamn, "Euro");  // the record comes from the currency table
    EXPECT_EQ(StoredText(company->m_Skattesats), "26.30");
    EXPECT_EQ(DateFileText(company->m_SaljDatum), "2013-06-30");
    EXPECT_EQ(company->m_Kolumner.GetRowCount(), 2);
    EXPECT_EQ(company->m_KolumnerFg.GetRowCount(), 1);
    EXPECT_TRUE(messages.boxes.empty());
}

// What a record of each version gives, from the stored values of
// StoredCompany or the defaults of the fields the version lacks ("#" an
// invalid amount). The clock stands at 2024-03-07.
struct GateCase {
    // Used twice for each row: to build the record in that version's layout and to tell the reader
    // which version it is reading.
    int v;
    int form;
    const char* kortNamn;
    const char* rapportNamn;
    const char* valuta;
    const char* fgValuta;
    const char* andel2;
    const char* importKalla;
    int moderId;
    const char* fgTablaNot;
    const char* avrRR;
    const char* avrBRT;
    const char* avrBRESK;
    const char* avrRadBRT;
    const char* avrRadRR;
    const char* avrRadBRESK;
    // Rows expected in m_KolumnerFg: none up to the version 57 row of the table, one from the
    // version 62 row on. m_Kolumner has two rows in every version.
    int fgRows;
    // Expected for both m_bIValdEnhet and m_bFgIValdEnhet.
    bool valdEnhet;
    bool iSaldoBokslut;
    bool fgISaldoBokslut;
    bool franKlient;
    bool harFgAr;
    // Expected for the company's own flag and also for the screen and print flags of the
    // m_SaldoTillTabla column, which have to follow it.
    bool visaSamtrak;
    bool minoritet;
    bool tablaOption;
    bool autoMinoritet;
    int status;
    const char* kopplingsDatum;
    // Expected for both m_bFranArsbokslut and m_bMedFgArVarden.
    bool franArsbokslut;
};

// Rows go by rising version, and each differs from the one above in the fields whose result
// changes there. Version 20 brings the stored short name "Dotter", where version 5 falls back on
// the full name "Dotter AB". A field can change more than once: fgValuta is "SEK" up to 62, takes
// the company's "EUR" at 67 and gets its own "USD" at 72, and autoMinoritet goes true, false at
// 45, then true again at 57. The last row follows kSamtrakFileVersion, so a field added in a new
// version needs its default in the rows above.
const GateCase kGateCases[] = {
    // v  form kort        rapport           valuta fgValuta andel2       import moder fgNot
    //    avrRR avrBRT avrBRESK  rows                        fgRows valdE iSaldo fgISaldo klient harFg
    //    visaS  min    option auto  status datum       fromÅB
    {5, 0, "Dotter AB", "Dotter AB", "SEK", "SEK", "60.000000", "", 0, "",
     "#", "#", "#", "OTKF7", "ÖEK", "KS10", 0, false, true, true, false, true,
     true, true, true, true, 0, "2024-03-07", false},
    {20, 0, "Dotter", "Dotter AB", "SEK", "SEK", "60.000000", "", 0, "",
     "#", "#", "#", "OTKF7", "ÖEK", "KS10", 0, false, true, true, false, true,
     true, true, true, true, 0, "2024-03-07", false},
    {24, 1, "Dotter", "Dotter AB", "SEK", "SEK", "60.000000", "", 0, "",
     "#", "#", "#", "OTKF7", "ÖEK", "KS10", 0, false, true, true, false, true,
     true, true, true, true, 0, "2024-03-07", false},
    {25, 1, "Dotter", "Dotter AB", "SEK", "SEK", "60.000000", "", 0, "",
     "#", "#", "#", "RBRT", "RRR", "KS10", 0, false, true, true, false, true,
     true, true, true, true, 0, "2024-03-07", false},
    {26, 1, "Dotter", "Dotter AB", "SEK", "SEK", "60.000000", "", 0, "",
     "5", "#", "#", "RBRT", "RRR", "KS10", 0, false, true, true, false, true,
     true, true, true, true, 0, "2024-03-07", false},
    {32, 1, "Dotter", "Dotter AB", "SEK", "SEK", "60.000000", "", 0, "",
     "5", "#", "#", "RBRT", "RRR", "KS10", 0, false, false, true, false, true,
     true, true, true, true, 0, "2024-03-07", false},
    {38, 1, "Dotter", "Dotter AB", "SEK", "SEK", "60.000000", "", 1, "",
     "5", "#", "#", "RBRT", "RRR", "KS10", 0, false, false, true, true, true,
     true, true, true, true, 0, "2024-03-07", false},
    {39, 1, "Dotter", "Dotter AB", "SEK", "SEK", "60.000000", "", 1, "",
     "5", "#", "#", "RBRT", "RRR", "KS10", 0, false, false, true, true, true,
     false, true, true, true, 0, "2024-03-07", false},
    {45, 1, "Dotter", "Dotter AB", "SEK", "SEK", "60.000000", "", 1, "",
     "5", "#", "#", "RBRT", "RRR", "KS10", 0, false, false, true, true, true,
     false, false, true, false, 0, "2024-03-07", false},
    {57, 1, "Dotter", "Dotter AB", "SEK", "SEK", "60.000000", "", 1, "",
     "5", "#", "#", "RBRT", "RRR", "KS10", 0, false, false, true, true, true,
     false, false, true, true, 1, "2024-03-07", false},
    {62, 1, "Dotter", "Dotter AB", "SEK", "SEK", "60.000000", "", 1, "Fg not",
     "5", "#", "#", "RBRT", "RRR", "KS10", 1, false, false, false, true, true,
     false, false, false, true, 1, "2024-03-07", false},
    {67, 1, "Dotter", "Dotter AB", "EUR", "EUR", "60.000000", "", 1, "Fg not",
     "5", "#", "#", "RBRT", "RRR", "KS10", 1, false, false, false, true, true,
     false, false, false, true, 1, "2024-03-07", false},
    {72, 1, "Dotter", "Dotter AB", "EUR", "USD", "55.500000", "", 1, "Fg not",
     "5", "#", "#", "RBRT", "RRR", "RBRESK", 1, false, false, false, true, false,
     false, false, false, true, 1, "2024-03-07", false},
    {77, 1, "Dotter", "Dotter AB", "EUR", "USD", "55.500000", "", 1, "Fg not",
     "5", "-3", "2", "RBRT", "RRR", "RBRESK", 1, false, false, false, true, false,
     false, false, false, true, 1, "2024-03-07", false},
    {92, 1, "Dotter", "Dotter Rapport", "EUR", "USD", "55.500000", "SIE", 1, "Fg not",
     "5", "-3", "2", "RBRT", "RRR", "RBRESK", 1, false, false, false, true, false,
     false, false, false, true, 1, "2024-03-07", false},
    {95, 1, "Dotter", "Dotter Rapport", "EUR", "USD", "55.500000", "SIE", 1, "Fg not",
     "5", "-3", "2", "RBRT", "RRR", "RBRESK", 1, false, false, false, true, false,
     false, false, false, true, 1, "2011-05-06", false},
    {107, 1, "Dotter", "Dotter Rapport", "EUR", "USD", "55.500000", "SIE", 1, "Fg not",
     "5", "-3", "2", "RBRT", "RRR", "RBRESK", 1, true, false, false, true, false,
     false, false, false, true, 1, "2011-05-06", false},
    {kSamtrakFileVersion, 1, "Dotter", "Dotter Rapport", "EUR", "USD", "55.500000", "SIE", 1, "Fg not",
     "5", "-3", "2", "RBRT", "RRR", "RBRESK", 1, true, false, false, true, false,
     false, false, false, true, 1, "2011-05-06", true},
};

// Builds the same stored company in the layout of each version and compares the result with the
// table. Fields checked against a literal, such as the organisation number or m_Andel, must read
// the same in all versions listed. The trace names the version in a failure message. A failed
// EXPECT lets the loop go on, but a record that can't be read ends the test at ASSERT_TRUE.
TEST_F(BolagRecordTest, RecordsOfEveryVersionGateGetTheirDefaults) {
    for (const GateCase& c : kGateCases) {
        SCOPED_TRACE("version " + std::to_string(c.v));
        // Records before version 91 hold the amounts of the columns in their
        // display form.
        StoredCompany stored;
        // Whole amounts let one set of values serve the rows on both sides of version 91: "100"
        // must come out as "100.00" in each of them.
        stored.saldo[0] = "100";
        stored.saldo[1] = "-3";
        stored.fgSaldo = "7";
        std::unique_ptr<CBolag> company = Read(BuildCompanyRecord(c.v, stored), c.v);
        ASSERT_TRUE(company);
        EXPECT_TRUE(last.fileOK);
        EXPECT_EQ(company->m_nRoll, 1);
        EXPECT_EQ(company->m_nFtgForm, c.form);
        EXPECT_EQ(company->m_strNamn, "Dotter AB");
        EXPECT_EQ(company->m_strKortNamn, c.kortNamn);
        EXPECT_EQ(company->m_strRapportNamn, c.rapportNamn);
        EXPECT_EQ(company->m_strOrgNr, "556000-0002");
        EXPECT_EQ(company->m_strKundNr, "K-2");
        EXPECT_EQ(company->m_strValuta, c.valuta);
        EXPECT_EQ(company->m_Valuta.m_strKod, c.valuta);
        EXPECT_EQ(company->m_strFgValuta, c.fgValuta);
        EXPECT_EQ(static_cast<int>(company->m_nAntal), 3);
        EXPECT_EQ(StoredText(company->m_Andel), "60.000000");
        EXPECT_EQ(StoredText(company->m_Andel2), c.andel2);
        EXPECT_EQ(StoredText(company->m_Rostandel), "70.00");
        EXPECT_EQ(DateFileText(company->m_ForvDatum), "2010-02-01");
        // StoredCompany has no sale date by default, and an empty date must stay invalid and not
        // turn into the clock's date, as a missing kopplingsDatum does.
        EXPECT_FALSE(IsValidDate(company->m_SaljDatum));
        EXPECT_EQ(company->m_strImportKalla, c.importKalla);
        EXPECT_EQ(company->m_strKommentar, "Kommentar");
        EXPECT_EQ(company->m_nID, 4);
        EXPECT_EQ(company->m_nModerID, c.moderId);
        EXPECT_TRUE(company->m_Skattesats.IsEmptyState());
        EXPECT_EQ(company->m_strTablaNot, "Not");
        EXPECT_EQ(company->m_strFgTablaNot, c.fgTablaNot);
        EXPECT_EQ(StoredText(company->m_AvrRR), c.avrRR);
        EXPECT_EQ(StoredText(company->m_AvrBRT), c.avrBRT);
        EXPECT_EQ(StoredText(company->m_AvrBRESK), c.avrBRESK);
        EXPECT_EQ(company->m_strAvrRadBRT, c.avrRadBRT);
        EXPECT_EQ(company->m_strAvrRadRR, c.avrRadRR);
        EXPECT_EQ(company->m_strAvrRadBRESK, c.avrRadBRESK);
        EXPECT_EQ(company->m_Kolumner.GetRowCount(), 2);
        EXPECT_EQ(company->m_Kolumner.m_SaldoBokslut.GetAt(0).GetFileText(), "100.00");
        EXPECT_EQ(company->m_KolumnerFg.GetRowCount(), c.fgRows);
        EXPECT_EQ(company->m_bIValdEnhet, c.valdEnhet);
        EXPECT_EQ(company->m_bFgIValdEnhet, c.valdEnhet);
        EXPECT_EQ(company->m_bISaldoBokslut, c.iSaldoBokslut);
        EXPECT_EQ(company->m_bFgISaldoBokslut, c.fgISaldoBokslut);
        EXPECT_EQ(company->m_bFranKlient, c.franKlient);
        EXPECT_EQ(company->m_bHarFgAr, c.harFgAr);
        EXPECT_TRUE(company->m_bVisaIFtgTabla);
        EXPECT_EQ(company->m_bVisaISamtrakTabla, c.visaSamtrak);
        EXPECT_EQ(company->m_Kolumner.m_SaldoTillTabla.m_bScreen, c.visaSamtrak);
        EXPECT_EQ(company->m_Kolumner.m_SaldoTillTabla.m_bPrint, c.visaSamtrak);
        EXPECT_EQ(company->m_bMinoritetFTab, c.minoritet);
        EXPECT_EQ(company->m_bTablaOption, c.tablaOption);
        EXPECT_EQ(company->m_bAutoMinoritet, c.autoMinoritet);
        EXPECT_EQ(company->m_Status.m_nStatus, c.status);
        EXPECT_EQ(DateFileText(company->m_KopplingsDatum), c.kopplingsDatum);
        EXPECT_EQ(company->m_bFranArsbokslut, c.franArsbokslut);
        EXPECT_EQ(company->m_bMedFgArVarden, c.franArsbokslut);
        EXPECT_TRUE(messages.boxes.empty());
    }
}

// Each case stores the show flags as 0 and the minority flags as 1, the opposite of what a parent
// must have, so a parent that reads true, true, false, false got it from its role and not from the
// record. The cases without a role are the contrast: in the current version they keep the stored
// values, and at version 38 the show flags come out true although 0 was asked for, because they
// are filled in by default.
TEST_F(BolagRecordTest, TheParentShowsInBothTablesWithoutMinority) {
    struct Case {
        const char* name;
        int v;
        int roll;
        bool visaFtg;
        bool visaSamtrak;
        bool minoritet;
        bool autoMinoritet;
    };
    const Case cases[] = {
        {"parent", kSamtrakFileVersion, CBolag::kModer, true, true, false, false},
        {"parent below the show flags", 38, CBolag::kModer, true, true, false, false},
        {"company without a role", kSamtrakFileVersion, CBolag::kEjPlacerad, false, false, true, true},
        {"company without a role below the minority flag", 38, CBolag::kEjPlacerad, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredCompany stored;
        stored.roll = c.roll;
        stored.visaFtg = 0;
        stored.visaSamtrak = 0;
        stored.minoritet = 1;
        stored.autoMinoritet = 1;
        std::unique_ptr<CBolag> company = Read(BuildCompanyRecord(c.v, stored), c.v);
        ASSERT_TRUE(company);
        EXPECT_EQ(company->m_bVisaIFtgTabla, c.visaFtg);
        EXPECT_EQ(company->m_bVisaISamtrakTabla, c.visaSamtrak);
        EXPECT_EQ(company->m_Kolumner.m_SaldoTillTabla.m_bScreen, c.visaSamtrak);
        EXPECT_EQ(company->m_bMinoritetFTab, c.minoritet);
        EXPECT_EQ(company->m_bAutoMinoritet, c.autoMinoritet);
    }

    // The parent's minority flags are written as false whatever it holds.
    CBolag moder;
    moder.m_nRoll = CBolag::kModer;
    moder.m_bMinoritetFTab = true;
    moder.m_bAutoMinoritet = true;
    // Not a minority flag by name, but it has to come back false for a parent together with the
    // other two.
    moder.m_bTablaOption = true;
    std::unique_ptr<CBolag> read = Read(Write(moder), kSamtrakFileVersion);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->m_bMinoritetFTab);
    EXPECT_FALSE(read->m_bAutoMinoritet);
    EXPECT_FALSE(read->m_bTablaOption);
}

// Reads a record, checks the flags, then saves and reads again to see that nothing moves the
// second time. The company table decides: a subsidiary stored as 0 and 1 loses the group table and
// reads false, false; it does not gain the company table. A parent stored as 0 and 0 reads true,
// true.
TEST_F(BolagRecordTest, TheShowFlagsReadAsTheNextSaveWritesThem) {
    // A company shown in the group table is also shown in the company
    // table: the reader applies the rule the writer stores, so that what a
    // record shows survives the next save and open.
    struct Case {
        const char* name;
        int roll;
        int visaFtg;
        int visaSamtrak;
        bool ftg;
        bool samtrak;
    };
    const Case cases[] = {
        {"subsidiary in both tables", CBolag::kDotter, 1, 1, true, true},
        {"subsidiary in the company table only", CBolag::kDotter, 1, 0, true, false},
        {"subsidiary in the group table only", CBolag::kDotter, 0, 1, false, false},
        {"subsidiary in neither", CBolag::kDotter, 0, 0, false, false},
        {"parent stored in neither", CBolag::kModer, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredCompany stored;
        stored.roll = c.roll;
        stored.visaFtg = c.visaFtg;
        stored.visaSamtrak = c.visaSamtrak;
        std::unique_ptr<CBolag> first = Read(BuildCompanyRecord(kSamtrakFileVersion, stored), kSamtrakFileVersion);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->m_bVisaIFtgTabla, c.ftg);
        EXPECT_EQ(first->m_bVisaISamtrakTabla, c.samtrak);
        EXPECT_EQ(first->m_Kolumner.m_SaldoTillTabla.m_bScreen, c.samtrak);
        std::unique_ptr<CBolag> again = Read(Write(*first), kSamtrakFileVersion);
        ASSERT_TRUE(again);
        // Compared with the first read and not with the case, since the point is that a further
        // save and open changes nothing.
        EXPECT_EQ(again->m_bVisaIFtgTabla, first->m_bVisaIFtgTabla);
        EXPECT_EQ(again->m_bVisaISamtrakTabla, first->m_bVisaISamtrakTabla);
        EXPECT_EQ(again->m_Kolumner.m_SaldoTillTabla.m_bScreen, first->m_Kolumner.m_SaldoTillTabla.m_bScreen);
    }
}

// An unknown currency doesn't fail the read. The code is dropped along with the currency record,
// so the two can't disagree, and the company doesn't count as having a foreign currency.
TEST_F(BolagRecordTest, ACurrencyTheTableDoesNotHoldIsLeftEmpty) {
    StoredCompany stored;
    stored.valuta = "XYZ";
    std::unique_ptr<CBolag> company = Read(BuildCompanyRecord(kSamtrakFileVersion, stored), kSamtrakFileVersion);
    ASSERT_TRUE(company);
    EXPECT_EQ(company->m_strValuta, "");
    EXPECT_EQ(company->m_Valuta.m_strKod, "");
    EXPECT_FALSE(company->HasUtlValuta(false));
}

// Runs with no owner registered for the references, so the default record has to carry the unit,
// the mark and a count of zero. Three steps follow on the same parts: a current record written
// back unchanged, a version 84 record written in the current layout, and the record after
// ClearKonton.
TEST_F(BolagRecordTest, TheDefaultRecordsKeepTheirPlainFields) {
    CompanyRecordParts parts;
    // Two separate slots with different signs, so a value that is lost, moved or stripped of its
    // sign shows up in the bytes.
    parts.frEK[0] = "12";
    parts.frEK[5] = "-7";
    RecordBuilder arRef;
    arRef.Text("KSEK").Text("Ja").I32(0);
    parts.arRef.assign(arRef.bytes.begin(), arRef.bytes.end());
    const Bytes record = BuildCompanyRecord(kSamtrakFileVersion, GoldenValues(), parts);
    std::unique_ptr<CBolag> company = Read(record, kSamtrakFileVersion);
    ASSERT_TRUE(company);
    EXPECT_EQ(Write(*company), record);

    // A version 84 file has the unit but not the mark (nor the fields of
    // later versions; its column amounts are in display form).
    StoredCompany v84 = GoldenValues();
    v84.saldo[0] = "100";
    v84.saldo[1] = "-3";
    v84.fgSaldo = "7";
    RecordBuilder older;
    older.Text("KSEK").I32(0);
    parts.arRef.assign(older.bytes.begin(), older.bytes.end());
    company = Read(BuildCompanyRecord(84, v84, parts), 84);
    ASSERT_TRUE(company);
    // What the current version must write after reading the version 84 record. Amounts gain their
    // decimals, "100" becoming "100.00", and fields the old record lacks get their defaults, among
    // them the clock's date. Fields not reset here must survive: rapportNamn is still expected as
    // stored, so version 84 already holds it. saldo[1] is left alone too, so "-3" must be written
    // as the text StoredCompany has from the start.
    StoredCompany expected = GoldenValues();
    expected.saldo[0] = "100.00";
    expected.fgSaldo = "7.00";
    expected.importKalla = "";
    expected.kopplingsDatum = "2024-03-07";
    expected.valdEnhet = expected.fgValdEnhet = 0;
    expected.franArsbokslut = expected.medFgArVarden = 0;
    RecordBuilder current;
    // A mark that was missing in the file is written as an empty text, neither "Ja" nor "Nej".
    current.Text("KSEK").Text("").I32(0);
    parts.arRef.assign(current.bytes.begin(), current.bytes.end());
    const Bytes written = Write(*company);
    const Bytes wanted = BuildCompanyRecord(kSamtrakFileVersion, expected, parts);
    EXPECT_EQ(written, wanted) << FirstDifference(written, wanted);

    // Emptied as their owners empty them: the references' mark becomes "Nej".
    company->ClearKonton();
    RecordBuilder cleared;
    cleared.Text("").Text("Nej").I32(0);
    parts.arRef.assign(cleared.bytes.begin(), cleared.bytes.end());
    // Only the reference part has changed since the last comparison, so ClearKonton must leave the
    // column amounts and the frEK values "12" and "-7" as they were.
    EXPECT_EQ(Write(*company), BuildCompanyRecord(kSamtrakFileVersion, expected, parts));
}

// A default record has no place for items. Reading on would drop them at the next save, so the
// read must fail with no company, a file marked as not OK and a single message. Each case puts
// items in one part and leaves the other at zero, which ties the failure to the part named.
TEST_F(BolagRecordTest, StoredItemsTheDefaultRecordsCannotHoldFailTheRead) {
    struct Case {
        const char* name;
        int arRefCount;
        int matrixCount;
    };
    const Case cases[] = {
        {"annual-report references", 1, 0},
        {"annual-report values", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so without this the second would also count the first
        // one's message.
        messages.boxes.clear();
        CompanyRecordParts parts;
        RecordBuilder arRef;
        arRef.Text("").Text("").I32(c.arRefCount);
        // The items are written out in full after the count, so the read fails because items exist
        // and not because the bytes run out.
        for (int i = 0; i < c.arRefCount; ++i) arRef.Text("EKB4").Text("1").Text("2").Text("a").Text("b");
        parts.arRef.assign(arRef.bytes.begin(), arRef.bytes.end());
        RecordBuilder matrix;
        matrix.I32(c.matrixCount);
        for (int i = 0; i < c.matrixCount; ++i) {
            matrix.Text("EKB4").Text("100").Text("").Text("90").Text("").Text("").Text("").I32(-1);
            matrix.Text("100").Text("90").I32(2);
        }
        parts.matrix.assign(matrix.bytes.begin(), matrix.bytes.end());
        const Bytes record = BuildCompanyRecord(kSamtrakFileVersion, StoredCompany(), parts);
        EXPECT_FALSE(Read(record, kSamtrakFileVersion));
        EXPECT_FALSE(last.fileOK);
        // An ASSERT, because the next line indexes the first message and must not run on an empty
        // list.
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
    }
}

// Annual-report references as their owner keeps them, registered as the
// owner registers them: the texts and each reference's name.
class RecordArRef : public CBolagDelPost {
public:
    // Must be the same kind that the factory is registered under in the test below.
    Typ GetTyp() const override { return kArRefHanterare; }
    // Only the name of each reference is kept, so the four texts after it are written as fixed
    // values. A record therefore comes back byte for byte only if its items hold "0", "0" and two
    // empty texts, as those in the test do.
    void Save(CPCacheFile& file) const override {
        file.WriteString(unit);
        file.WriteString(mark);
        file.WriteInt(static_cast<int>(names.size()));
        for (const std::string& name : names) {
            file.WriteString(name.c_str());
            file.WriteString("0");
            file.WriteString("0");
            file.WriteString("");
            file.WriteString("");
        }
    }
    // Reads into locals and takes them over only once the whole part has been read, so a failed
    // read leaves the object as it was. The reader's state is checked once after the loop and not
    // for each text.
    bool Load(CRecordReader& in) override {
        CString u = in.ReadString();
        CString m = in.ReadString();
        int32_t count = 0;
        // The item size given here, five texts, has to match what the loop reads for each item:
        // the name and four more.
        if (!in.ReadCount(count, 5 * kTextBytes)) return false;
        std::vector<std::string> read;
        for (int i = 0; i < count; ++i) {
            read.push_back(in.ReadString().str());
            // The four texts aren't kept but must still be read, or the next name would be taken
            // from the wrong place.
            for (int field = 0; field < 4; ++field) (void)in.ReadString();
        }
        if (!in.IsOK()) return false;
        unit = u;
        mark = m;
        names = read;
        return true;
    }
    void CopyFrom(const CBolagDelPost& other) override {
        // A cast to a reference throws std::bad_cast if the other record is of a different class,
        // so two kinds of record can't be mixed silently.
        const auto& same = dynamic_cast<const RecordArRef&>(other);
        unit = same.unit;
        mark = same.mark;
        names = same.names;
    }
    void Clear() override {
        unit.Empty();
        // The cleared mark is "Nej" and not empty, the same as the default record writes after
        // ClearKonton.
        mark = "Nej";
        names.clear();
    }

    CString unit;
    CString mark;
    std::vector<std::string> names;
};

// With an owner's class registered, the company must use it in place of the default record, and
// references that the default would refuse are read, written, copied and cleared. The factory has
// to be in place before the company is read. SetBolagDelPostFactory hands back the one it
// replaces, which is kept because the registration lies outside the company and would otherwise
// reach other tests.
TEST_F(BolagRecordTest, ARegisteredRecordOfItsOwnerIsUsed) {
    CBolagDelPostFactory previous =
        SetBolagDelPostFactory(CBolagDelPost::kArRefHanterare, [] { return std::make_unique<RecordArRef>(); });
    CompanyRecordParts parts;
    RecordBuilder arRef;
    arRef.Text("").Text("Ja").I32(2);
    for (const char* name : {"EKB4", "ÅR"}) arRef.Text(name).Text("0").Text("0").Text("").Text("");
    parts.arRef.assign(arRef.bytes.begin(), arRef.bytes.end());
    const Bytes record = BuildCompanyRecord(kSamtrakFileVersion, GoldenValues(), parts);

    std::unique_ptr<CBolag> company = Read(record, kSamtrakFileVersion);
    ASSERT_TRUE(company);
    EXPECT_EQ(Write(*company), record);
    // refs points into company, so the later checks through it show the original and not the copy.
    // The cast throws if the company holds some other class, which makes it a check of the
    // registration too.
    auto& refs = dynamic_cast<RecordArRef&>(company->GetArRefHanterare());
    EXPECT_EQ(refs.names, (std::vector<std::string>{"EKB4", "ÅR"}));

    // The copy must own its reference record: it starts with the same names, and clearing it
    // leaves the original's two in place. A shared record would show up as a size of 0 in the last
    // check.
    CBolag copy(*company);
    EXPECT_EQ(dynamic_cast<RecordArRef&>(copy.GetArRefHanterare()).names, refs.names);
    copy.ClearKonton();
    EXPECT_TRUE(dynamic_cast<RecordArRef&>(copy.GetArRefHanterare()).names.empty());
    EXPECT_EQ(refs.names.size(), 2u);
    // Puts the earlier factory back, so that companies made after this test get the record they
    // would have had without it.
    SetBolagDelPostFactory(CBolagDelPost::kArRefHanterare, previous);
}

}  // namespace
