// Shared set-up of the intra-group balances worksheet's tests: the shipped
// group of the worksheets' tests (the parent "Moder AB" and its subsidiary
// "Dotter AB" in kronor) with a third company, "Euro GmbH", whose accounts
// are in euro: closing rate 10.5, average rate 11.2, opening rate 10.2, a
// count of 1.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ModelTestSupport.h"
#include "model/documents/VerifPost.h"
#include "worksheets/WorksheetTestSupport.h"
#include "worksheets/intragroup/BilIntMellHavTmpl.h"

namespace imhtest {

using wstest::Amount;
using wstest::Stored;

inline constexpr int kModer = 1;
inline constexpr int kDotter = 2;
inline constexpr int kEuro = 3;

// The euro subsidiary and its currency, added to the shipped group.
inline void AddEuroSubsidiary(CSamtrakData& group) {
    modeltest::AddValuta(group, "Euro", "EUR", "1", "10.2", "10.5", "11.2");
    CBolag& euro = shippedgroup::AddCompany(group, kEuro, CBolag::kDotter, "Euro GmbH");
    euro.SetValuta("EUR");
    group.m_BolagHanterare.ResetKolumner();
}

class IntMellHavTest : public wstest::WorksheetTest {
protected:
    void SetUp() override {
        m_previousClass = SetWorksheetClass(CDocTempl::kTypBilIntMellHav, {});
        WorksheetTest::SetUp();
        AddEuroSubsidiary(group);
    }
    void TearDown() override {
        WorksheetTest::TearDown();
        (void)SetWorksheetClass(CDocTempl::kTypBilIntMellHav, m_previousClass);
    }

    // A new worksheet in this year's store, as the create command leaves
    // it.
    CBilIntMellHavTmpl& NewWorksheet() {
        auto* worksheet = static_cast<CBilIntMellHavTmpl*>(
            CreateWorksheet(CDocTempl::kTypBilIntMellHav, false, &group.m_DocHant));
        EXPECT_NE(worksheet, nullptr);
        return *worksheet;
    }

    // An item added directly, its amounts in the stored form.
    static CIntMellHavDataElimBPRad& AddItem(CBilIntMellHavTmpl& worksheet, int company, const char* code,
                                             int counterpart, const char* sek, const char* local = "") {
        CIntMellHavDataElimBPRad& rad = worksheet.m_ElimBP.AddRad();
        rad.m_nBolagID = company;
        rad.m_strRadID = code;
        rad.m_nMotBolagID = counterpart;
        rad.m_SEK = Amount(sek);
        rad.m_Lokal = Amount(*local ? local : sek);
        return rad;
    }

    // The voucher the worksheet posted; none before it was.
    const CVerifPost* Voucher(const CBilIntMellHavTmpl& worksheet) const {
        return group.m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID);
    }

private:
    CWorksheetFactory m_previousClass;
};

// The rows of a voucher as "code|debit|credit|company".
inline std::vector<std::string> VoucherRows(const CVerifPost& post) {
    std::vector<std::string> rows;
    for (int i = 0; i < post.GetRowCount(); ++i) {
        const CVerifRad& rad = *post.GetRad(i);
        rows.push_back(rad.m_strRadID.str() + "|" + Stored(rad.m_Debet) + "|" + Stored(rad.m_Kredit) + "|" +
                       std::to_string(rad.m_nBolagID));
    }
    return rows;
}

// The summary's rows as "code|according to the items|adjustment|to
// eliminate".
inline std::vector<std::string> SamRows(const CIntMellHavDataElimBPSam& sam) {
    std::vector<std::string> rows;
    for (const auto& rad : sam.m_Rader)
        rows.push_back(rad->m_strRadID.str() + "|" + Stored(rad->m_EnligtSpec) + "|" + Stored(rad->m_Justering) +
                       "|" + Stored(rad->m_Elimineras));
    return rows;
}

}  // namespace imhtest
