// Shared set-up of the tests of the worksheets "Eliminering av
// dotterföretagsaktier" (type 100) and "Beräkning av fritt eget kapital i
// samtraken" (type 103): the shipped group extended with equity in kronor
// and öre on the subsidiaries' equity rows.
//
//   id 1 "Moder AB"        the parent (the shipped fixture's)
//   id 2 "Dotter AB"       80 %, handles its minority in the company table;
//                          its balances replaced by equity rows only
//   id 3 "Minor AB"        60 %, does not
//   id 4 "Under AB"        a sub-group of the parent, 100 %
//   id 5 "Underdotter AB"  a company of the sub-group
//
// Every test runs with the worksheet classes installed as the program
// installs them, and puts the classes and the company record's kind back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "worksheets/WorksheetTestSupport.h"
#include "model/company/BolagHanterare.h"
#include "model/services/CompanyRecords.h"
#include "worksheets/elimdb/BilDBTempl.h"
#include "worksheets/frek/BilBerFrEKTempl.h"
#include "worksheets/frek/BolagFrEKData.h"

namespace elimdbtest {

// The typed closing balances ("Saldo bokslut", kronor and öre) of the
// equity rows and the income statement, per company.
struct SaldoRow {
    const char* code;
    const char* amount;
};

inline const std::vector<SaldoRow>& DotterSaldon() {
    static const std::vector<SaldoRow> rows = {{"EKB4", "100000.00"}, {"EKBR1", "20000.40"}, {"EKFR1", "50000.00"}};
    return rows;
}

inline const std::vector<SaldoRow>& MinorSaldon() {
    static const std::vector<SaldoRow> rows = {
        {"EKB4", "50000.50"}, {"EKBR2", "12345.00"}, {"EKFR3", "-2500.25"}, {"EKFR7", "8333.00"}, {"NOE", "10000.00"}};
    return rows;
}

// Replaces every typed balance of the company by the rows.
inline void SetSaldon(CSamtrakData& group, CBolag& company, const std::vector<SaldoRow>& rows) {
    CKolumnSaldoBokslutNum2& saldo = company.m_Kolumner.m_SaldoBokslut;
    for (int i = 0; i < saldo.GetCount(); ++i) saldo.GetAt(i).SetFileText("");
    for (const SaldoRow& row : rows) {
        const int index = group.m_KolumnHanterare.FindRadId(row.code);
        ASSERT_GE(index, 0) << row.code;
        saldo.GetAt(index).SetFileText(row.amount);
    }
}

// The shipped group (already built) with the companies above.
inline void ExtendGroup(CSamtrakData& group) {
    CBolag* dotter = group.m_BolagHanterare.FindBolag(2);
    ASSERT_NE(dotter, nullptr);
    dotter->m_Andel.ParseStored("80");
    dotter->m_bMinoritetFTab = true;
    dotter->m_bAutoMinoritet = true;
    CBolag& minor = shippedgroup::AddCompany(group, 3, CBolag::kDotter, "Minor AB");
    minor.m_Andel.ParseStored("60");
    minor.m_bMinoritetFTab = false;
    CBolag& under = shippedgroup::AddCompany(group, 4, CBolag::kUndersamtrak, "Under AB");
    under.m_strKortNamn = "Under";
    CBolag& underdotter = shippedgroup::AddCompany(group, 5, CBolag::kDotter, "Underdotter AB");
    underdotter.m_nModerID = 4;
    group.m_BolagHanterare.ResetKolumner();
    SetSaldon(group, *dotter, DotterSaldon());
    SetSaldon(group, minor, MinorSaldon());
    group.m_KolumnHanterare.RecalcEliminations();
}

class ElimDbTest : public wstest::WorksheetTest {
protected:
    void SetUp() override {
        WorksheetTest::SetUp();
        ExtendGroup(group);
    }
    void TearDown() override {
        WorksheetTest::TearDown();
        (void)SetWorksheetClass(CDocTempl::kTypBilDB, {});
        (void)SetWorksheetClass(CDocTempl::kTypBilBerFrEK, {});
        (void)SetBolagDelPostFactory(CBolagDelPost::kFrEKData, {});
    }

    // A new worksheet of type 100 in this year's store, as the create
    // command leaves it.
    CBilDBTempl& NewDB() {
        auto* worksheet = static_cast<CBilDBTempl*>(CreateWorksheet(CDocTempl::kTypBilDB, false, &group.m_DocHant));
        EXPECT_NE(worksheet, nullptr);
        return *worksheet;
    }
    // The same with the default rows of both parts, as its dialog makes
    // them, and the subsidiary chosen.
    CBilDBTempl& NewDBWithRows(const char* dotter = "") {
        CBilDBTempl& worksheet = NewDB();
        worksheet.m_BRData.SetDefaultRows();
        worksheet.m_RRData.SetDefaultRows();
        if (*dotter) {
            worksheet.m_Header.m_strDotter = dotter;
            worksheet.m_Header.OnSubsidiaryChosen();
        }
        return worksheet;
    }
    CBilBerFrEKTempl& NewFrEK() {
        auto* worksheet =
            static_cast<CBilBerFrEKTempl*>(CreateWorksheet(CDocTempl::kTypBilBerFrEK, false, &group.m_DocHant));
        EXPECT_NE(worksheet, nullptr);
        return *worksheet;
    }

    // The company's "Saldo till tablå" on the row, as stored.
    std::string TillTabla(int companyId, const char* code) const {
        const CBolag* company = group.m_BolagHanterare.FindBolag(companyId);
        const int row = group.m_KolumnHanterare.FindRadId(code);
        if (!company || row < 0) return "?";
        return wstest::Stored(company->m_Kolumner.m_SaldoTillTabla.GetAt(row));
    }

public:
    // The balance part's rows as (code, kind) in array order.
    static std::vector<std::pair<std::string, int>> Rows(const CElimDbBRData& br) {
        std::vector<std::pair<std::string, int>> rows;
        for (int i = 0; i < br.GetRadCount(); ++i) rows.emplace_back(br.GetRad(i)->m_strRadID.str(), br.GetRad(i)->m_nTyp);
        return rows;
    }
    // The index of the first balance row with the code; -1 when none.
    static int Find(const CElimDbBRData& br, const char* code, int from = 0) {
        for (int i = from; i < br.GetRadCount(); ++i)
            if (br.GetRad(i)->m_strRadID == code) return i;
        return -1;
    }
};

}  // namespace elimdbtest
