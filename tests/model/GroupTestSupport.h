// Shared set-up of the tests of the open group, its worksheet stores, its
// vouchers and its data file: a worksheet class of the tests, the group
// table most tests book against, a group folder with the program's
// template currencies, and a group of three companies with everything the
// data file holds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AccountTestSupport.h"
#include "ModelTestSupport.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "model/documents/VerifPost.h"
#include "model/services/KHAppData.h"

namespace modeltest {

// A worksheet of the tests: a name and an amount after the document fields.
class TestWorksheet : public CDocTempl {
public:
    explicit TestWorksheet(int typ = CDocTempl::kTypBilDB, const char* name = "Arbetsblad") : m_nTyp(typ), m_strNamn(name) {}

    std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions&) const override {
        auto copy = std::make_unique<TestWorksheet>(m_nTyp, m_strNamn);
        copy->m_Belopp = m_Belopp;
        return copy;
    }
    void Save(CPCacheFile& file) const override {
        CDocTempl::Save(file);
        file.WriteString(m_strNamn);
        file.WriteNum(m_Belopp);
    }
    bool Load(CRecordReader& in) override {
        if (!CDocTempl::Load(in)) return false;
        const CString name = in.ReadString();
        CNum0E amount;
        in.ReadNum(amount);
        if (!in.IsOK()) return false;
        m_strNamn = name;
        m_Belopp = amount;
        return true;
    }
    int GetTyp() const override { return m_nTyp; }
    CString GetNamn() const override { return m_strNamn; }
    void OnRadIDDeleted(const CString& code) override { deletedRows.push_back(code.str()); }
    CPDialog* CreateDialog(QWidget*, int) override { return nullptr; }
    void Notify(int argument) override { notified.push_back(argument); }
    CString GetNummer() const override { return "B" + CString(std::to_string(m_nID)); }
    int GetElimKolumn() const override { return -1; }
    void OnBolagChanged() override { ++companiesChanged; }
    void OnRemove() override { ++removed; }

    int m_nTyp;
    CString m_strNamn;
    CNum0E m_Belopp;
    std::vector<std::string> deletedRows;
    std::vector<int> notified;
    int companiesChanged = 0;
    int removed = 0;
};

// The test worksheet as the class of the types 100 and 101 for the life of
// the object.
class TestWorksheetClasses {
public:
    TestWorksheetClasses() {
        for (int typ : {CDocTempl::kTypBilDB, CDocTempl::kTypBilForvarv})
            SetWorksheetClass(typ, [typ](bool) { return std::make_unique<TestWorksheet>(typ); });
    }
    ~TestWorksheetClasses() {
        for (int typ : {CDocTempl::kTypBilDB, CDocTempl::kTypBilForvarv}) SetWorksheetClass(typ, {});
    }
    TestWorksheetClasses(const TestWorksheetClasses&) = delete;
    TestWorksheetClasses& operator=(const TestWorksheetClasses&) = delete;
};

// One row of the group table of the tests.
struct TableRow {
    const char* code;
    const char* title;
    int kind;
    int level;
    bool underRad = false;
};

// The income statement up to "ÅR", the balance sheet from "T", the equity
// range up to "EKoS" and two rows after it.
inline const std::vector<TableRow>& TestTableRows() {
    static const std::vector<TableRow> rows = {
        {"RR", "Resultaträkning", kRadTypRubrik, 0},
        {"NO", "Nettoomsättning", kRadTypRad, 2},
        {"KSV", "Kostnad sålda varor", kRadTypRad, 2},
        {"MinAnd", "Minoritetens andel", kRadTypRad, 2},
        {"ÅR", "Årets resultat", kRadTypSumma, 1},
        {"T", "Balansräkning", kRadTypRubrik, 0},
        {"ATM5", "Maskiner", kRadTypRad, 2},
        {"KA", "Kassa och bank", kRadTypRubrik, 1},
        {"KA1", "Kassa", kRadTypRad, 2, true},
        {"EK", "Eget kapital", kRadTypRubrik, 1},
        {"EKB4", "Balanserat resultat", kRadTypRad, 2},
        {"EKFÅR", "Årets resultat i eget kapital", kRadTypEkfar, 2},
        {"EKoS", "Summa eget kapital", kRadTypSumma, 1},
        {"MIN", "Minoritetsintresse", kRadTypRad, 2},
        {"LS5", "Leverantörsskulder", kRadTypRad, 2},
    };
    return rows;
}

// Appends the rows to a group table (and so to every company's column set
// of the same kind).
inline void AddTableRows(CKolumnHanterare& table, const std::vector<TableRow>& rows = TestTableRows()) {
    for (const TableRow& row : rows) {
        CRad rad;
        rad.m_strRadId = row.code;
        rad.m_strNamn = row.title;
        rad.m_nTyp = row.kind;
        rad.m_nNiva = row.level;
        rad.m_bUnderRad = row.underRad;
        table.AddRow(&rad);
    }
}

// The rows' index by code in the tests' table.
inline int RowOf(const char* code) {
    const std::vector<TableRow>& rows = TestTableRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (CString(rows[i].code) == code) return static_cast<int>(i);
    return -1;
}

// A group folder ("<temp>/Koncern/") and the program's shared data folder
// with its template currencies, set as the shell's folders.
inline void SetUpGroupFolder(const TempFolder& folder) {
    folder.Write("program/mall/Valuta.mal",
                 "#VALUTA \"Svenska kronor\" SEK 1 1.00 1.00 1.00 0.00\r\n"
                 "#VALUTA Euro EUR 1 10.85 11.10 10.95 11.00\r\n");
    std::filesystem::create_directories(folder.Native("Koncern"));
    ShellServices().groupFolder = folder.Cp1252() + "Koncern/";
    ShellServices().programDataFolder = folder.Cp1252() + "program/";
}

inline std::string GroupFile(const TempFolder& folder) { return folder.Native("Koncern/bin/SamkData.bin"); }

// Reads the group's data file as the shell's open command does; the
// reader's answer.
inline int ReadGroupFile(CSamtrakData& group, const std::string& path, bool& cancelled, bool quiet = false) {
    // The shell locks the group folder first: the group is written only
    // through the folder its lock holds. (A test without a group folder
    // reads all the same.)
    if (!group.IsLockHeld() && !ShellServices().groupFolder.IsEmpty()) {
        const bool silent = ShellServices().silent;
        ShellServices().silent = true;
        (void)group.Lock();
        ShellServices().silent = silent;
    }
    CPReadFile file;
    if (!file.Open(codepage::Utf8ToCp1252(path), CFile::modeRead)) {
        ADD_FAILURE() << "cannot open " << path;
        return -2;
    }
    return group.ReadFile(file, false, cancelled, true, quiet, false);
}

inline int ReadGroupBytes(CSamtrakData& group, const TempFolder& folder, const Bytes& bytes, bool& cancelled) {
    std::filesystem::create_directories(folder.Native("Koncern/bin"));
    TempFolder::WriteAll(GroupFile(folder), bytes);
    return ReadGroupFile(group, GroupFile(folder), cancelled);
}

// A company with two accounts and amounts in the first rows of both
// column sets (the group table's rows must be there already).
inline CBolag& AddTestCompany(CSamtrakData& group, int id, int roll, const char* name, const char* valuta) {
    auto company = std::make_unique<CBolag>();
    company->m_nID = id;
    company->m_nModerID = roll == CBolag::kModer ? 0 : 1;
    company->m_nRoll = roll;
    company->m_strNamn = name;
    company->m_strKortNamn = name;
    company->m_strOrgNr = "556000-000" + std::to_string(id);
    company->m_strKundNr = "K-" + std::to_string(id);
    company->m_KopplingsDatum = Date("2013-06-30");
    company->m_Andel.ParseStored(roll == CBolag::kModer ? "100" : "60");
    CBolag& added = *group.m_BolagHanterare.Add(std::move(company));
    added.SetValuta(valuta);
    for (int nr : {1510, 3010}) {
        CKonto konto(nr);
        konto.SetNamn(nr == 1510 ? "Kundfordringar" : "Försäljning");
        konto.SetSaldo(accounttest::StoredAmount(std::to_string(nr * id).c_str()));
        konto.SetFgSaldo(accounttest::StoredAmount(std::to_string(nr).c_str()));
        added.m_KontoHanterare.AddKonto(konto);
    }
    return added;
}

// A group of three companies with accounts, values in both company column
// sets and in the previous-year group table, both stores with a test
// worksheet and vouchers of both forms, locks, launch data and every flag
// the file holds set away from its default.
inline void BuildThreeCompanyGroup(CSamtrakData& group) {
    group.m_bOpen = 1;
    group.m_RakStart = Date("2013-01-01");
    group.m_PeriodSlut = Date("2013-12-31");
    group.m_RakSlut = Date("2013-12-31");
    group.m_FgRakSlut = Date("2012-12-31");
    group.m_FgPeriodStart = Date("2012-01-01");
    group.m_FgPeriodSlut = Date("2012-12-31");
    group.m_strPeriodNot = "Not";
    group.m_bLastBokslut = 1;
    group.m_strLastDatum = "2014-02-01";
    group.m_strLastAv = "AB";
    group.m_nRRTyp = 1;
    group.m_nRegelverk = 3;
    group.SetEnhetFromText("KSEK");
    group.m_ValutaData.Load(CString());
    group.m_BolagHanterare.SetNamn("Koncernen");

    AddTestCompany(group, 1, CBolag::kModer, "Moder AB", "SEK");
    AddTestCompany(group, 2, CBolag::kDotter, "Dotter AB", "EUR");
    AddTestCompany(group, 3, CBolag::kIntresse, "Intresse AB", "SEK");
    AddTableRows(group.m_KolumnHanterare);
    AddTableRows(group.m_KolumnHanterareFg);
    group.m_KolumnHanterare.SetDefaultKursTyp(true);
    group.m_KolumnHanterareFg.SetDefaultKursTyp(true);
    for (int i = 0; i < group.m_BolagHanterare.GetSize(); ++i) {
        CBolag& company = *group.m_BolagHanterare.GetAt(i);
        company.m_Kolumner.m_SaldoBokslut.GetAt(RowOf("NO")).SetFileText("-1000.50");
        company.m_Kolumner.m_SaldoBokslut.GetAt(RowOf("ATM5")).SetFileText("250");
        company.m_KolumnerFg.m_SaldoBokslut.GetAt(RowOf("NO")).SetFileText("-900");
        company.m_bHarFgAr = true;
    }
    group.m_KolumnHanterareFg.m_FgSamtrak.GetAt(RowOf("NO")).SetFileText("-2700");

    CDocHant& store = group.m_DocHant;
    auto* worksheet = static_cast<TestWorksheet*>(store.Add(std::make_unique<TestWorksheet>(CDocTempl::kTypBilDB)));
    worksheet->m_Belopp.ParseStored("1200");
    CVerifPost* posted = worksheet->GetVerifPost(0);
    posted->m_strNummer = "1";
    posted->m_strText = "Förvärvseliminering";
    CVerifRad& debit = posted->AddRad();
    debit.m_strRadID = "EKB4";
    debit.m_Debet.ParseStored("1200");
    debit.m_nBolagID = 2;
    CVerifRad& credit = posted->AddRad();
    credit.m_strRadID = "ATM5";
    credit.m_Kredit.ParseStored("1200");
    credit.m_nBolagID = 1;
    auto* balans = static_cast<CVerifPost*>(store.Add(std::make_unique<CVerifPost>(true)));
    balans->m_strNummer = "2";
    balans->m_nElimTyp = 204;
    balans->m_strText = "Minoritet";
    balans->m_strText2 = "Anteckning";
    balans->m_strText3 = "Intern";
    CVerifRad& row = balans->AddRad();
    row.m_strRadID = "MIN";
    row.m_IBKredit.ParseStored("300");
    row.m_Kredit.ParseStored("50");
    row.m_nBolagID = CVerifRad::kSamtrak;

    CDocHant& previous = group.m_DocHantFg;
    previous.Add(std::make_unique<TestWorksheet>(CDocTempl::kTypBilForvarv, "Förvärv"));
    auto* old = static_cast<CVerifPost*>(previous.Add(std::make_unique<CVerifPost>(false)));
    old->m_strNummer = "9";
    old->m_nElimTyp = 101;
    old->AddRad().m_strRadID = "LS5";

    CKHAppData& launch = GroupKHAppData();
    launch.m_customerNo = "K-1001";
    launch.m_orgNo = "556000-0001";
    launch.m_name = "Moder AB";
    launch.m_groupName = "Koncernen";
    launch.m_address = "Storgatan 1";
    launch.m_board.md = "Anna Andersson";
    launch.m_userValues = {{"Extra", "Värde"}};

    group.m_bAutoNumrering = false;
    group.m_bStorlekSatt = 1;
    group.m_bStortForetag = 1;
    group.m_bKoncernModer = 1;
    group.m_nBokslutTyp = CBaseBokfData::kArsredovisning;
    group.m_Status.m_nStatus = CStatus::kKlar;
    group.m_nEnhet2 = 1;
    group.m_strAntalAktier = "1 000 aktier";
}

// Every test of the group runs with the test worksheet classes, a group
// folder of its own and the template currencies.
class GroupTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        SetUpGroupFolder(folder);
        // The group is written only through the folder its lock holds.
        ASSERT_TRUE(group.Lock());
    }
    void TearDown() override {
        group.Unlock();
        ModelTest::TearDown();
    }

    TestWorksheetClasses classes;
};

}  // namespace modeltest
