// Shared set-up of the tests of the worksheet "Försäljning
// dotterföretag/Dotterföretags samtrakmässiga värde" (type 104): the
// extended fixture group of the share-elimination tests with one more
// subsidiary, the one being sold, carrying whole-krona closing balances on
// the balance-sheet and income rows the fetch reads. Two rows the fetch
// asks for are taken out of the group table: "Avs5" (read by its own
// value, which then counts as 0) and "OTKA" with its rows (read as a total,
// which then is empty).
//
//   id 6 "Avyttrad AB"     75 %, does not handle its minority in the
//                          company table
#pragma once

#include <string>
#include <vector>

#include "worksheets/elimdb/ElimDbTestSupport.h"
#include "worksheets/salesub/BilDbSamkmTempl.h"

namespace salesubtest {

inline constexpr int kAvyttradId = 6;
inline constexpr const char* kAvyttrad = "Avyttrad AB";

// The closing balances of the subsidiary being sold: assets 274 000,
// equity and liabilities -274 000, a profit of 12 000.
inline const std::vector<elimdbtest::SaldoRow>& AvyttradSaldon() {
    static const std::vector<elimdbtest::SaldoRow> rows = {
        {"ATI1", "10000"},  {"ATI2", "5000"},    {"ATM1", "200000"}, {"ATF1", "40000"},  {"ATF8", "3000"},
        {"OTVL1", "7000"},  {"OTKF1", "8000"},   {"OTKP1", "1000"},  {"EKB4", "-100000"}, {"EKBR1", "-20000"},
        {"EKBR4", "-500"},  {"EKFR1", "-60000"}, {"EKFR7", "-1000"}, {"EKFR4", "-250"},   {"EKFÅR", "-12000"},
        {"OR1", "-5000"},   {"Avs4", "-2000"},   {"Avs1", "-1000"},  {"LS1", "-50000"},   {"KS1", "-22250"},
        {"NOE", "-150000"}, {"ROFE", "80000"},   {"PK", "50000"},    {"Fin5", "4000"},    {"Skatt", "4000"},
    };
    return rows;
}

// The group the share-elimination tests extended (elimdbtest::ExtendGroup)
// with the subsidiary being sold and without the two rows.
inline void AddAvyttrad(CSamtrakData& group) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    for (const char* code : {"Avs5", "OTKA1", "SOTKA", "OTKA"}) table.DeleteRad(code);
    CBolag& avyttrad = shippedgroup::AddCompany(group, kAvyttradId, CBolag::kDotter, kAvyttrad);
    avyttrad.m_Andel.ParseStored("75");
    avyttrad.m_bMinoritetFTab = false;
    group.m_BolagHanterare.ResetKolumner();
    elimdbtest::SetSaldon(group, avyttrad, AvyttradSaldon());
    table.RecalcEliminations();
}

class SalesubTest : public elimdbtest::ElimDbTest {
protected:
    void SetUp() override {
        ElimDbTest::SetUp();
        AddAvyttrad(group);
    }
    void TearDown() override {
        ElimDbTest::TearDown();
        (void)SetWorksheetClass(CDocTempl::kTypBilDbSamkm, {});
    }

    // A new worksheet of type 104 in this year's store, as the create
    // command leaves it.
    CBilDbSamkmTempl& NewSamkm() {
        auto* worksheet =
            static_cast<CBilDbSamkmTempl*>(CreateWorksheet(CDocTempl::kTypBilDbSamkm, false, &group.m_DocHant));
        EXPECT_NE(worksheet, nullptr);
        return *worksheet;
    }
    // The same with the subsidiary chosen as its header cell does.
    CBilDbSamkmTempl& NewSamkmFor(const char* dotter) {
        CBilDbSamkmTempl& worksheet = NewSamkm();
        (void)worksheet.m_Header.SetCellText(CDbSakmDataHeader::kDotterRow, CDbSakmDataHeader::kDotterCol, dotter);
        worksheet.m_Header.OnCellChanged(&worksheet, CDbSakmDataHeader::kDotterRow, CDbSakmDataHeader::kDotterCol);
        return worksheet;
    }

public:
    // The balance sheet's amounts as the fetch and the sums leave them, as
    // stored texts per line: subsidiary, minority, acquisition elimination,
    // group adjustment, group value.
    static std::vector<std::string> Line(const CDbSamkmBRData& br, int number) {
        std::vector<std::string> amounts;
        const CDbSamkmBRRad* rad = br.GetLine(number);
        if (!rad) return amounts;
        for (int b = CDbSamkmBRRad::kDotter; b <= CDbSamkmBRRad::kVarde; ++b)
            amounts.push_back(wstest::Stored(rad->GetBelopp(b)));
        return amounts;
    }
    // The income statement as "code subsidiary minority elimination
    // adjustment value first last entry" lines.
    static std::vector<std::string> RRLines(const CDbSamkmRRData& rr) {
        std::vector<std::string> lines;
        for (int i = 0; i < rr.GetRadCount(); ++i) {
            const CDbSamkmRrRad& rad = *rr.GetRad(i);
            std::string line = rad.m_strRadID.str();
            for (int b = CDbSamkmRrRad::kDotter; b <= CDbSamkmRrRad::kVarde; ++b)
                line += " " + wstest::Stored(rad.GetBelopp(b));
            line += std::string(" ") + (rad.m_bForsta ? "F" : "-") + (rad.m_bSista ? "S" : "-") +
                    (rad.m_bNyRad ? "N" : "-");
            lines.push_back(line);
        }
        return lines;
    }
};

}  // namespace salesubtest
