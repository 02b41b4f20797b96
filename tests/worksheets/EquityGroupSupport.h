// The shipped group made ready for the equity worksheets (the equity
// reconciliation and the acquisition analysis): the fiscal year 2011 (tax
// rate 26,30 %), hand-set "Samtrak" cells on the equity rows, Dotter AB
// owned to 60 % since 2011-04-01, a second direct subsidiary Dotter 2 AB
// (25 %, no acquisition date) and Dotterdotter AB under Dotter AB.
//
// The "Samtrak" cells: EKB4 500 000; the restricted reserves 123 000 under
// EKBR (EKBR1 100 000, EKBR2 20 000, EKBR4 3 000; the sum line SEKBR holds
// 888 888, which never counts); the free reserves 285 000 under EKFR
// (EKFR1 250 000, EKFR2 40 000, EKFR5 -5 000; the sum line SEKFR holds
// 999 999); EKFÅR 75 000.
#pragma once

#include <utility>

#include "ShippedGroupFixture.h"
#include "worksheets/WorksheetTestSupport.h"

namespace wstest {

inline constexpr int kDotterId = 2;
inline constexpr int kDotter2Id = 3;
inline constexpr int kDotterdotterId = 4;

inline void SetSamtrakCell(CSamtrakData& group, const char* code, const char* amount) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    const int row = table.FindRadId(code);
    ASSERT_GE(row, 0) << code;
    table.m_Samtrak.GetAt(row).SetFileText(amount);
}

inline void PrepareEquityGroup(CSamtrakData& group) {
    group.m_RakStart.SetText("2011-01-01");
    group.m_RakSlut.SetText("2011-12-31");
    CBolag* dotter = group.m_BolagHanterare.FindBolag(kDotterId);
    ASSERT_NE(dotter, nullptr);
    dotter->m_Andel.ParseStored("60");
    dotter->m_ForvDatum.SetText("2011-04-01");
    CBolag& dotter2 = shippedgroup::AddCompany(group, kDotter2Id, CBolag::kDotter, "Dotter 2 AB");
    dotter2.m_Andel.ParseStored("25");
    CBolag& dotterdotter = shippedgroup::AddCompany(group, kDotterdotterId, CBolag::kDotter, "Dotterdotter AB");
    dotterdotter.m_nModerID = kDotterId;
    group.m_BolagHanterare.ResetKolumner();
    const std::pair<const char*, const char*> cells[] = {
        {"EKB4", "500000"}, {"EKBR", ""},      {"EKBR1", "100000"}, {"EKBR2", "20000"}, {"EKBR3", ""},
        {"EKBR4", "3000"},  {"EKBR5", ""},     {"SEKBR", "888888"}, {"EKFR", ""},       {"EKFR1", "250000"},
        {"EKFR2", "40000"}, {"EKFR3", ""},     {"EKFR4", ""},       {"EKFR5", "-5000"}, {"EKFR6", ""},
        {"EKFR7", ""},      {"SEKFR", "999999"}, {"EKFÅR", "75000"},
    };
    for (const auto& [code, amount] : cells) SetSamtrakCell(group, code, amount);
}

// The worksheets' tests on that group.
class EquityWorksheetTest : public WorksheetTest {
protected:
    void SetUp() override {
        WorksheetTest::SetUp();
        PrepareEquityGroup(group);
    }
};

}  // namespace wstest
