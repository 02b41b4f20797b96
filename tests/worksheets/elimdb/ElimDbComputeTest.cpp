// The worksheet "Eliminering av dotterföretagsaktier" computed by hand on
// the extended fixture group: default rows, entry rows, order and runs,
// closing balances and totals, the result rows of equity, the fetch of the
// subsidiary's equity, the voucher, the choice of the subsidiary and the
// copy for a new year.
#include <gtest/gtest.h>

#include "gridprint/GridTestSupport.h"
#include "model/documents/VerifPost.h"
#include "worksheets/WorksheetFakes.h"
#include "worksheets/elimdb/ElimDbTestSupport.h"

namespace {

using elimdbtest::SaldoRow;
using wstest::Amount;
using wstest::Stored;

constexpr int kK0 = CElimDbBRRad::kAktier;
constexpr int kK2 = CElimDbBRRad::kOverUnder;
constexpr int kK3 = CElimDbBRRad::kNyRadForsta;
constexpr int kK4 = CElimDbBRRad::kEgetKapital;
constexpr int kK5 = CElimDbBRRad::kNyRadEK;

using RowList = std::vector<std::pair<std::string, int>>;

class ElimDbComputeTest : public elimdbtest::ElimDbTest {
protected:
    // The seven amounts of a row as stored texts.
    static std::vector<std::string> Amounts(const CElimDbBRRad& rad) {
        std::vector<std::string> amounts;
        for (int i = 0; i < CElimDbBRRad::kBeloppCount; ++i) amounts.push_back(Stored(rad.GetBelopp(i)));
        return amounts;
    }
    // The voucher of the worksheet as "code debit credit company" lines.
    std::vector<std::string> Voucher(const CBilDBTempl& worksheet) const {
        std::vector<std::string> lines;
        const CVerifPost* post = group.m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID);
        if (!post) return lines;
        for (int i = 0; i < post->GetRowCount(); ++i) {
            const CVerifRad* rad = post->GetRad(i);
            lines.push_back(rad->m_strRadID.str() + " " + Stored(rad->m_Debet) + " " + Stored(rad->m_Kredit) + " " +
                            std::to_string(rad->m_nBolagID));
        }
        return lines;
    }
    // Types into a balance cell (data numbers) and recalculates as the
    // dialog does.
    static bool TypeBR(CBilDBTempl& worksheet, int row, int col, const char* text) {
        const bool taken = worksheet.m_BRData.SetCellText(row, col, text);
        if (taken) (void)worksheet.RecalcBR(row, col);
        return taken;
    }
    static bool TypeRR(CBilDBTempl& worksheet, int row, int col, const char* text) {
        const bool taken = worksheet.m_RRData.SetCellText(row, col, text);
        if (taken) (void)worksheet.RecalcFromRR(row, col);
        return taken;
    }
    static int GridRow(const CElimDbBRData& br, const char* code, int from = 0) {
        const int index = Find(br, code, from);
        return index < 0 ? -1 : index + CElimDbBRData::kRubrikRader;
    }
};

TEST_F(ElimDbComputeTest, ANewWorksheetsDefaultRows) {
    CBilDBTempl& worksheet = NewDB();
    EXPECT_EQ(worksheet.m_BRData.GetRadCount(), 0);
    EXPECT_EQ(worksheet.m_Header.m_strTitel, "Eliminering av dotterföretagsaktier");
    EXPECT_EQ(worksheet.m_Header.m_strEnhet, "kr");
    EXPECT_EQ(worksheet.m_Header.m_strUpprattadAv, "AB");
    EXPECT_EQ(DateFileText(worksheet.m_Header.m_Datum), "2024-03-07");
    EXPECT_EQ(worksheet.m_Header.m_nDotterID, -1);
    EXPECT_EQ(worksheet.GetDialogId(), 156);
    EXPECT_EQ(worksheet.GetElimKolumn(), 0);

    worksheet.m_BRData.SetDefaultRows();
    const RowList expected = {{"ATF1", kK0}, {"ATI4", kK2},  {"ATM1", kK2},  {"ATM4", kK2},  {"ATM5", kK2},
                              {"ATF8", kK2}, {"Avs4", kK2},  {"Avs5", kK2},  {"", kK3},      {"EKB4", kK4},
                              {"EKBR3", kK4}, {"EKFR1", kK4}, {"EKFÅR", kK4}, {"", kK5}};
    EXPECT_EQ(Rows(worksheet.m_BRData), expected);
    // Two headings, fourteen rows and "TOTALT".
    EXPECT_EQ(worksheet.m_BRData.GetRowCount(), 17);
    EXPECT_EQ(worksheet.m_BRData.GetBoundaryRow(), 10);
    EXPECT_EQ(worksheet.m_BRData.GetCellText(16, 0), "TOTALT");
    for (int i = 0; i < worksheet.m_BRData.GetRadCount(); ++i) {
        EXPECT_TRUE(worksheet.m_BRData.GetRad(i)->m_bForsta) << i;
        EXPECT_TRUE(worksheet.m_BRData.GetRad(i)->m_bSista) << i;
    }

    // By type of cost: eleven rows without texts.
    worksheet.m_RRData.SetDefaultRows();
    std::vector<std::string> codes;
    for (int i = 0; i < worksheet.m_RRData.GetRadCount(); ++i) {
        codes.push_back(worksheet.m_RRData.GetRad(i)->m_strRadID.str());
        EXPECT_TRUE(worksheet.m_RRData.GetRad(i)->m_strText.IsEmpty());
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"NOE", "PIA", "ROFE", "ROFI", "ÖEK", "PK", "AvAT", "UNGW", "Fin1",
                                               "USkatt", "RDb"}));
    // By function: eight rows, each with its title as text.
    group.m_nRRTyp = 0;
    worksheet.m_RRData.SetDefaultRows();
    codes.clear();
    for (int i = 0; i < worksheet.m_RRData.GetRadCount(); ++i) {
        const CElimDbRrRad& rad = *worksheet.m_RRData.GetRad(i);
        codes.push_back(rad.m_strRadID.str());
        CString title;
        (void)group.m_KolumnHanterare.GetRadText(rad.m_strRadID, title);
        EXPECT_EQ(rad.m_strText, title) << rad.m_strRadID.str();
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"NO", "KSV", "FörsK", "AdmK", "FoUk", "Fin3", "USkatt", "RDb"}));
}

TEST_F(ElimDbComputeTest, ANameOnAnEntryRowMakesAnOrdinaryRowAndANewEntryRow) {
    CBilDBTempl& worksheet = NewDBWithRows();
    CElimDbBRData& br = worksheet.m_BRData;
    // The first section: "Råvaror och förnödenheter" (OTVL1) is taken from
    // the list, ordered after "ATF8" in the group table, and a fresh entry
    // row follows the section.
    EXPECT_TRUE(TypeBR(worksheet, 10, 0, Title("OTVL1").c_str()));
    RowList expected = {{"ATF1", kK0}, {"ATI4", kK2},  {"ATM1", kK2},  {"ATM4", kK2},  {"ATM5", kK2},
                        {"ATF8", kK2}, {"OTVL1", kK2}, {"Avs4", kK2},  {"Avs5", kK2},  {"", kK3},
                        {"EKB4", kK4}, {"EKBR3", kK4}, {"EKFR1", kK4}, {"EKFÅR", kK4}, {"", kK5}};
    EXPECT_EQ(Rows(br), expected);
    EXPECT_EQ(br.GetBoundaryRow(), 11);

    // The equity section takes equity rows: "Övriga fria reserver" (EKFR3)
    // goes before "Årets resultat".
    EXPECT_TRUE(TypeBR(worksheet, 16, 0, Title("EKFR3").c_str()));
    EXPECT_EQ(Rows(br)[13], (std::pair<std::string, int>{"EKFR3", kK4}));
    EXPECT_EQ(Rows(br)[14], (std::pair<std::string, int>{"EKFÅR", kK4}));
    EXPECT_EQ(Rows(br).back(), (std::pair<std::string, int>{"", kK5}));

    // Each section offers its own list: an equity title on the first
    // section's entry row is refused.
    const int entry = br.GetBoundaryRow();
    EXPECT_FALSE(br.SetCellText(entry, 0, Title("EKFR3").c_str()));
    // ... and leaves an ordinary row without a code, whose name cell takes
    // no input, until the next edit that is taken makes a new entry row.
    const CElimDbBRRad& refused = *br.GetRad(entry - 2);
    EXPECT_EQ(refused.m_nTyp, kK2);
    EXPECT_TRUE(refused.m_strRadID.IsEmpty());
    EXPECT_TRUE(br.IsCellReadOnly(entry, 0));
    EXPECT_EQ(br.FindLastTyp(kK3), -1);
    EXPECT_TRUE(TypeBR(worksheet, 3, CElimDbBRData::kJustDebet, "100"));
    EXPECT_NE(br.FindLastTyp(kK3), -1);
    EXPECT_EQ(br.GetRad(br.FindLastTyp(kK3) - 1), &refused);
    // An empty name changes nothing.
    const RowList before = Rows(br);
    EXPECT_TRUE(br.SetCellText(br.GetBoundaryRow(), 0, ""));
    EXPECT_EQ(Rows(br), before);
}

TEST_F(ElimDbComputeTest, TheFirstEquityRowComesFromTheEquityListWhenTheSectionWasEmpty) {
    CBilDBTempl& worksheet = NewDB();
    CElimDbBRData& br = worksheet.m_BRData;
    CElimDbBRRad& shares = br.AddRad();
    shares.m_strRadID = "ATF1";
    shares.m_nTyp = kK0;
    br.EnsureEntryRows();
    EXPECT_EQ(Rows(br), (RowList{{"ATF1", kK0}, {"", kK3}, {"", kK5}}));
    EXPECT_EQ(br.GetBoundaryRow(), 3);
    EXPECT_TRUE(TypeBR(worksheet, 4, 0, Title("EKB4").c_str()));
    EXPECT_EQ(Rows(br), (RowList{{"ATF1", kK0}, {"", kK3}, {"EKB4", kK4}, {"", kK5}}));
    // A first-section title is not offered below the boundary.
    EXPECT_FALSE(br.SetCellText(5, 0, Title("ATM1").c_str()));
}

TEST_F(ElimDbComputeTest, RunsOfOneCodeShowTheirNetOnTheLastRow) {
    CBilDBTempl& worksheet = NewDBWithRows();
    CElimDbBRData& br = worksheet.m_BRData;
    // A second "ATM1" row right below the first makes a run of two.
    br.InsertRow(4, true);
    ASSERT_EQ(br.GetRad(3)->m_strRadID, "ATM1");
    EXPECT_EQ(br.GetRad(3)->m_nTyp, kK2);
    EXPECT_TRUE(br.GetRad(2)->m_bForsta);
    EXPECT_FALSE(br.GetRad(2)->m_bSista);
    EXPECT_FALSE(br.GetRad(3)->m_bForsta);
    EXPECT_TRUE(br.GetRad(3)->m_bSista);
    // Only the first shows the name and takes openings.
    EXPECT_EQ(br.GetCellText(4, 0), Title("ATM1"));
    EXPECT_EQ(br.GetCellText(5, 0), "");
    EXPECT_FALSE(br.IsCellReadOnly(4, CElimDbBRData::kIBDebet));
    EXPECT_TRUE(br.IsCellReadOnly(5, CElimDbBRData::kIBDebet));
    EXPECT_FALSE(br.IsCellReadOnly(5, CElimDbBRData::kJustKredit));

    EXPECT_TRUE(TypeBR(worksheet, 4, CElimDbBRData::kIBDebet, "10 000"));
    EXPECT_TRUE(TypeBR(worksheet, 5, CElimDbBRData::kJustKredit, "1 000"));
    // The run's net on its last row only.
    EXPECT_EQ(Amounts(*br.GetRad(2)), (std::vector<std::string>{"", "10000", "", "", "", "", ""}));
    EXPECT_EQ(Amounts(*br.GetRad(3)), (std::vector<std::string>{"", "", "", "", "1000", "9000", ""}));
    EXPECT_EQ(br.GetCellText(5, CElimDbBRData::kUBDebet), "9 000");
    // A net of 0: both closing columns empty, nothing posted.
    EXPECT_TRUE(TypeBR(worksheet, 5, CElimDbBRData::kJustKredit, "10000"));
    EXPECT_EQ(Stored(br.GetRad(3)->m_UBDebet), "");
    EXPECT_EQ(Stored(br.GetRad(3)->m_UBKredit), "");
    CString note;
    worksheet.WriteVerif(note);
    EXPECT_TRUE(Voucher(worksheet).empty());
    EXPECT_TRUE(note.IsEmpty());
    // The totals add every column as it stands.
    EXPECT_EQ(Amounts(br.m_Total), (std::vector<std::string>{"", "10000", "", "", "10000", "", ""}));
    EXPECT_EQ(br.GetCellText(br.GetTotalRow(), CElimDbBRData::kIBDebet), "10 000");
}

TEST_F(ElimDbComputeTest, AnAcquisitionByHand) {
    CBilDBTempl& worksheet = NewDBWithRows("Minor AB");
    CElimDbBRData& br = worksheet.m_BRData;
    br.FetchEgetKapital(*group.m_BolagHanterare.FindBolag(3), worksheet.m_Header.m_Andel);
    // The shares eliminated against equity and an over-value of buildings.
    EXPECT_TRUE(TypeBR(worksheet, 2, CElimDbBRData::kIBKredit, "50000"));
    EXPECT_TRUE(TypeBR(worksheet, GridRow(br, "ATM1"), CElimDbBRData::kIBDebet, "9999"));
    EXPECT_TRUE(TypeBR(worksheet, GridRow(br, "EKB4"), CElimDbBRData::kIBDebet, "30001"));
    EXPECT_TRUE(TypeBR(worksheet, GridRow(br, "EKFR1"), CElimDbBRData::kIBDebet, "10000"));
    // 30 001 + 7 407 - 1 500 + 5 000 + 6 000 fetched.
    EXPECT_EQ(Amounts(br.m_Total), (std::vector<std::string>{"46908", "50000", "50000", "", "", "50000", "50000"}));
    EXPECT_EQ(br.GetCellText(br.GetTotalRow(), CElimDbBRData::kUBForetag), "46 908");

    CString note;
    worksheet.WriteVerif(note);
    EXPECT_TRUE(note.IsEmpty());
    // In array order, each with the subsidiary as company.
    EXPECT_EQ(Voucher(worksheet), (std::vector<std::string>{"ATF1  50000 3", "ATM1 9999  3", "EKB4 30001  3",
                                                             "EKFR1 10000  3"}));
    const CVerifPost* post = group.m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->m_nElimTyp, 0);
    EXPECT_EQ(post->m_strText, "Eliminering av dotterföretagsaktier");
    // The group table's "Förv. elim." follows the voucher.
    EXPECT_EQ(Cell(group.m_KolumnHanterare.m_ForvElim, "ATF1"), "-50000");
    EXPECT_EQ(Cell(group.m_KolumnHanterare.m_ForvElim, "ATM1"), "9999");
}

TEST_F(ElimDbComputeTest, TheVoucherSkipsZeroRowsTheYearsResultAndTellsTheDifference) {
    CBilDBTempl& worksheet = NewDBWithRows("Minor AB");
    CElimDbBRData& br = worksheet.m_BRData;
    EXPECT_TRUE(TypeBR(worksheet, 2, CElimDbBRData::kIBKredit, "40000"));
    EXPECT_TRUE(TypeBR(worksheet, GridRow(br, "EKB4"), CElimDbBRData::kIBDebet, "39000"));
    // A closing balance on "EKFÅR" (set without the moves a typed opening
    // makes) never posts.
    br.GetRad(Find(br, "EKFÅR"))->m_IBKredit = Amount("2000");
    (void)worksheet.RecalcBR(2, CElimDbBRData::kIBKredit);
    EXPECT_EQ(Stored(br.GetRad(Find(br, "EKFÅR"))->m_UBKredit), "2000");
    // Income statement: 4 000 costs and 1 000 income give a result of
    // 3 000 on the debit side; "ÅR" never posts.
    const int rofi = 4;
    const int noe = 1;
    ASSERT_EQ(worksheet.m_RRData.GetRad(rofi - 1)->m_strRadID, "ROFI");
    EXPECT_TRUE(TypeRR(worksheet, rofi, CElimDbRRData::kDebet, "4000"));
    EXPECT_TRUE(TypeRR(worksheet, noe, CElimDbRRData::kKredit, "1000"));
    EXPECT_EQ(Stored(worksheet.m_RRData.m_Resultat.m_Debet), "3000");
    EXPECT_EQ(Stored(worksheet.m_RRData.m_Resultat.m_Kredit), "");
    CString note;
    worksheet.WriteVerif(note);
    EXPECT_EQ(Voucher(worksheet), (std::vector<std::string>{"ATF1  40000 3", "EKB4 39000  3", "NOE  1000 3",
                                                             "ROFI 4000  3"}));
    // 39 000 + 4 000 - 40 000 - 1 000, with the group's unit.
    EXPECT_EQ(note, "Transaktionen balanserar inte (differens 2 000 kr).");
    // Without a subsidiary the rows book no company.
    worksheet.m_Header.m_nDotterID = -1;
    worksheet.WriteVerif(note);
    EXPECT_EQ(Voucher(worksheet).front(), "ATF1  40000 -1");
}

TEST_F(ElimDbComputeTest, TheIncomeStatementsResultGoesToTheRowOfTheYearsResult) {
    CBilDBTempl& worksheet = NewDBWithRows();
    CElimDbBRData& br = worksheet.m_BRData;
    // More credit than debit: the result's credit and the adjustment
    // credit of the receiving "EKFÅR" row.
    EXPECT_TRUE(TypeRR(worksheet, 1, CElimDbRRData::kKredit, "5000"));
    EXPECT_TRUE(TypeRR(worksheet, 4, CElimDbRRData::kDebet, "1500"));
    EXPECT_EQ(Stored(worksheet.m_RRData.m_Resultat.m_Kredit), "3500");
    const CElimDbBRRad& ekfar = *br.GetRad(Find(br, "EKFÅR"));
    EXPECT_EQ(Stored(ekfar.m_JustKredit), "3500");
    EXPECT_EQ(Stored(ekfar.m_JustDebet), "");
    EXPECT_EQ(Stored(ekfar.m_UBKredit), "3500");
    // More debit than credit: the debit sides.
    EXPECT_TRUE(TypeRR(worksheet, 4, CElimDbRRData::kDebet, "8000"));
    EXPECT_EQ(Stored(worksheet.m_RRData.m_Resultat.m_Debet), "3000");
    EXPECT_EQ(Stored(ekfar.m_JustDebet), "3000");
    EXPECT_EQ(Stored(ekfar.m_JustKredit), "");
    EXPECT_EQ(br.CountResultRows(), 1);
    // The result row's amount is its credit, else its debit negated.
    EXPECT_EQ(Stored(worksheet.m_RRData.GetResultatBelopp()), "-3000");
}

TEST_F(ElimDbComputeTest, TheThreeWaysTheResultFindsItsRow) {
    struct Case {
        const char* name;
        // Prepares the balance part; the index of the row that should
        // receive the result (-1: a new row).
        std::function<int(CElimDbBRData&)> prepare;
    };
    const Case cases[] = {
        {"two result rows: the second",
         [](CElimDbBRData& br) {
             br.InsertRow(Find(br, "EKFÅR") + 2, true);
             br.GetRad(Find(br, "EKFÅR"))->m_IBDebet = Amount("100");
             // The copy command refuses "EKFÅR": a second one by hand.
             auto second = std::make_unique<CElimDbBRRad>();
             second->m_strRadID = "EKFÅR";
             second->m_nTyp = kK4;
             second->m_UBForetag = Amount("5");
             br.InsertRad(Find(br, "EKFÅR") + 1, std::move(second));
             br.SetGroupFlags();
             return Find(br, "EKFÅR") + 1;
         }},
        {"the first without company balance and openings",
         [](CElimDbBRData& br) {
             auto taken = std::make_unique<CElimDbBRRad>();
             taken->m_strRadID = "EKFÅR";
             taken->m_nTyp = kK4;
             taken->m_IBKredit = Amount("100");
             auto free = std::make_unique<CElimDbBRRad>();
             free->m_strRadID = "EKFÅR";
             free->m_nTyp = kK4;
             const int at = Find(br, "EKFÅR");
             br.InsertRad(at, std::move(taken));
             br.InsertRad(at, std::move(free));
             // Three rows: not the two-row case; the free one is second.
             std::swap(br.m_Rader[static_cast<size_t>(at)], br.m_Rader[static_cast<size_t>(at + 1)]);
             br.SetGroupFlags();
             return at + 1;
         }},
        {"none free: a new row",
         [](CElimDbBRData& br) {
             br.GetRad(Find(br, "EKFÅR"))->m_UBForetag = Amount("6000");
             return -1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBilDBTempl& worksheet = NewDBWithRows();
        CElimDbBRData& br = worksheet.m_BRData;
        const int expected = c.prepare(br);
        const int before = br.CountResultRows();
        br.SetResultAdjustment(Amount("-700"));
        if (expected >= 0) {
            EXPECT_EQ(br.CountResultRows(), before);
            EXPECT_EQ(Stored(br.GetRad(expected)->m_JustDebet), "700");
            EXPECT_EQ(Stored(br.GetRad(expected)->m_JustKredit), "");
            for (int i = 0; i < br.GetRadCount(); ++i) {
                if (i != expected) {
                    EXPECT_EQ(Stored(br.GetRad(i)->m_JustDebet), "") << i;
                }
            }
        } else {
            ASSERT_EQ(br.CountResultRows(), before + 1);
            const int made = Find(br, "EKFÅR", Find(br, "EKFÅR") + 1);
            EXPECT_EQ(Stored(br.GetRad(made)->m_JustDebet), "700");
            EXPECT_EQ(br.GetRad(made)->m_nTyp, kK4);
            // Made before the equity entry row, in the table's order.
            EXPECT_EQ(Rows(br).back(), (std::pair<std::string, int>{"", kK5}));
            EXPECT_EQ(made, br.GetRadCount() - 2);
        }
    }
}

TEST_F(ElimDbComputeTest, AnOpeningResultIsSplitFromTheIncomeResultAndMovedToRetainedEarnings) {
    CBilDBTempl& worksheet = NewDBWithRows("Minor AB");
    CElimDbBRData& br = worksheet.m_BRData;
    EXPECT_TRUE(TypeRR(worksheet, 1, CElimDbRRData::kKredit, "5000"));
    ASSERT_EQ(Stored(br.GetRad(Find(br, "EKFÅR"))->m_JustKredit), "5000");
    br.GetRad(Find(br, "EKFÅR"))->m_strFotnot = "3";
    // An opening debit typed on the row of the year's result: the income
    // result moves to a row of its own (with the footnote), the opening is
    // reversed and moved to "EKFR1".
    EXPECT_TRUE(TypeBR(worksheet, GridRow(br, "EKFÅR"), CElimDbBRData::kIBDebet, "2000"));
    ASSERT_EQ(br.CountResultRows(), 2);
    const int first = Find(br, "EKFÅR");
    const CElimDbBRRad& opening = *br.GetRad(first);
    const CElimDbBRRad& result = *br.GetRad(first + 1);
    EXPECT_EQ(Amounts(opening), (std::vector<std::string>{"", "2000", "", "", "2000", "", ""}));
    EXPECT_TRUE(opening.m_strFotnot.IsEmpty());
    EXPECT_EQ(Amounts(result), (std::vector<std::string>{"", "", "", "", "5000", "", "5000"}));
    EXPECT_EQ(result.m_strFotnot, "3");
    const CElimDbBRRad& retained = *br.GetRad(Find(br, "EKFR1"));
    EXPECT_EQ(Amounts(retained), (std::vector<std::string>{"", "", "", "2000", "", "2000", ""}));
    EXPECT_TRUE(retained.m_bResultatOverforing);
    // The adjustment of "EKFÅR" is computed: not typed.
    EXPECT_TRUE(br.IsCellReadOnly(GridRow(br, "EKFÅR"), CElimDbBRData::kJustDebet));
    // The income result now goes to the second row.
    EXPECT_TRUE(TypeRR(worksheet, 1, CElimDbRRData::kKredit, "6000"));
    EXPECT_EQ(Stored(result.m_JustKredit), "6000");
    EXPECT_EQ(Stored(opening.m_JustKredit), "2000");
    CString note;
    worksheet.WriteVerif(note);
    EXPECT_EQ(Voucher(worksheet), (std::vector<std::string>{"EKFR1 2000  3", "NOE  6000 3"}));

    // A changed opening credit: the marked row takes the move again, even
    // with its adjustment set.
    EXPECT_TRUE(TypeBR(worksheet, GridRow(br, "EKFÅR"), CElimDbBRData::kIBKredit, "500"));
    EXPECT_EQ(br.CountResultRows(), 2);
    EXPECT_EQ(Stored(retained.m_JustDebet), "2000");
    EXPECT_EQ(Stored(retained.m_JustKredit), "500");
    EXPECT_EQ(Find(br, "EKFR1", Find(br, "EKFR1") + 1), -1);
}

TEST_F(ElimDbComputeTest, TheRowThatTakesTheOpeningResult) {
    struct Case {
        const char* name;
        std::function<void(CElimDbBRData&)> prepare;
        // The number of "EKFR1" rows after the move and the one that takes
        // it (its place among them).
        int ekfr1Rows;
        int receiver;
    };
    const Case cases[] = {
        {"the last marked row, whatever its code",
         [](CElimDbBRData& br) {
             br.GetRad(Find(br, "EKBR3"))->m_bResultatOverforing = true;
             br.GetRad(Find(br, "EKBR3"))->m_JustKredit = Amount("1");
         },
         1, -1},
        {"the last retained-earnings row without adjustments",
         [](CElimDbBRData& br) {
             br.InsertRow(Find(br, "EKFR1") + 2, true);
             br.InsertRow(Find(br, "EKFR1") + 2, true);
             br.GetRad(Find(br, "EKFR1") + 2)->m_JustDebet = Amount("9");
         },
         3, 1},
        {"none: a new one",
         [](CElimDbBRData& br) { br.GetRad(Find(br, "EKFR1"))->m_JustKredit = Amount("9"); }, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBilDBTempl& worksheet = NewDBWithRows();
        CElimDbBRData& br = worksheet.m_BRData;
        c.prepare(br);
        CElimDbBRRad& ekfar = *br.GetRad(Find(br, "EKFÅR"));
        ekfar.m_UBForetag = Amount("1");  // no split: the adjustment is not the result's
        ekfar.m_IBKredit = Amount("750");
        br.TransferIBResult(Find(br, "EKFÅR"));
        EXPECT_EQ(Stored(ekfar.m_JustDebet), "750");
        std::vector<const CElimDbBRRad*> retained;
        for (int i = 0; i < br.GetRadCount(); ++i)
            if (br.GetRad(i)->m_strRadID == "EKFR1") retained.push_back(br.GetRad(i));
        ASSERT_EQ(static_cast<int>(retained.size()), c.ekfr1Rows);
        const CElimDbBRRad* receiver =
            c.receiver < 0 ? br.GetRad(Find(br, "EKBR3")) : retained[static_cast<size_t>(c.receiver)];
        EXPECT_EQ(Stored(receiver->m_JustKredit), "750");
        EXPECT_TRUE(receiver->m_bResultatOverforing);
        // A new row stands with the other retained earnings, before
        // "EKFÅR".
        EXPECT_LT(Find(br, "EKFR1", Find(br, "EKFR1") + c.ekfr1Rows - 1), Find(br, "EKFÅR"));
    }
}

TEST_F(ElimDbComputeTest, FetchingScalesByTheShareUnlessTheCompanyTableHandlesTheMinority) {
    // Minor AB, 60 %: every amount times 0,6 rounded; rows made for the
    // codes the worksheet lacked, in the table's order; codes with 0 add
    // nothing and leave existing rows empty.
    CBilDBTempl& minor = NewDBWithRows("Minor AB");
    CElimDbBRData& br = minor.m_BRData;
    br.GetRad(Find(br, "EKFR1"))->m_UBForetag = Amount("123");
    br.GetRad(Find(br, "ATF8"))->m_UBForetag = Amount("7");
    br.FetchEgetKapital(*group.m_BolagHanterare.FindBolag(3), minor.m_Header.m_Andel);
    const RowList all = Rows(br);
    const RowList equity(all.begin() + 9, all.end());
    EXPECT_EQ(equity, (RowList{{"EKB4", kK4}, {"EKBR2", kK4}, {"EKBR3", kK4}, {"EKFR1", kK4}, {"EKFR3", kK4},
                               {"EKFR7", kK4}, {"EKFÅR", kK4}, {"", kK5}}));
    const std::vector<std::pair<const char*, const char*>> fetched = {
        {"EKB4", "30001"}, {"EKBR2", "7407"}, {"EKBR3", ""}, {"EKFR1", ""}, {"EKFR3", "-1500"},
        {"EKFR7", "5000"}, {"EKFÅR", "6000"}};
    for (const auto& [code, amount] : fetched) EXPECT_EQ(Stored(br.GetRad(Find(br, code))->m_UBForetag), amount) << code;
    // Only equity rows are emptied first; the totals follow.
    EXPECT_EQ(Stored(br.GetRad(Find(br, "ATF8"))->m_UBForetag), "7");
    EXPECT_EQ(Stored(br.m_Total.m_UBForetag), "46915");

    // Dotter AB, 80 % with the minority in the company table: unscaled.
    CBilDBTempl& dotter = NewDBWithRows("Dotter AB");
    CElimDbBRData& dbr = dotter.m_BRData;
    EXPECT_EQ(Stored(dotter.m_Header.m_Andel), "80.000000");
    dbr.FetchEgetKapital(*group.m_BolagHanterare.FindBolag(2), dotter.m_Header.m_Andel);
    EXPECT_EQ(Stored(dbr.GetRad(Find(dbr, "EKB4"))->m_UBForetag), "80000");
    EXPECT_EQ(Stored(dbr.GetRad(Find(dbr, "EKBR1"))->m_UBForetag), "16000");
    EXPECT_EQ(Stored(dbr.GetRad(Find(dbr, "EKFR1"))->m_UBForetag), "40000");
    EXPECT_EQ(Find(dbr, "EKBR2"), -1);
    EXPECT_EQ(Stored(dbr.GetRad(Find(dbr, "EKFÅR"))->m_UBForetag), "");
}

TEST_F(ElimDbComputeTest, TheFetchedAmountIsRoundedToMillionthsThenHalfAwayFromZero) {
    struct Case {
        const char* share;
        const char* amount;
        const char* fetched;
    };
    const Case cases[] = {
        {"60", "50001", "30001"},        // 30 000,6
        {"60", "8333", "5000"},          // 4 999,8
        {"12.5", "12", "2"},             // 1,5: half away from zero
        {"12.5", "-12", "-2"},           // -1,5
        {"12.5", "4", "1"},              // 0,5
        {"50", "-3", "-2"},              // -1,5
        {"4.999995", "10", "1"},         // 0,4999995: to millionths 0,500000 first
        {"33.333333", "30000", "10000"}, // 9 999,9999
        {"33.33", "30000", "9999"},      // 9 999
        {"100", "7", "7"},
        {"0", "1000", "0"},
    };
    CBolag& minor = *group.m_BolagHanterare.FindBolag(3);
    const int ekb4 = group.m_KolumnHanterare.FindRadId("EKB4");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.share) + " % of " + c.amount);
        CBilDBTempl& worksheet = NewDBWithRows();
        minor.m_Kolumner.m_SaldoTillTabla.GetAt(ekb4).SetFileText(c.amount);
        CNum6E share;
        share.ParseStored(c.share);
        worksheet.m_BRData.FetchEgetKapital(minor, share);
        EXPECT_EQ(Stored(worksheet.m_BRData.GetRad(Find(worksheet.m_BRData, "EKB4"))->m_UBForetag), c.fetched);
    }
}

TEST_F(ElimDbComputeTest, ChoosingTheSubsidiary) {
    CBilDBTempl& first = NewDB();
    first.m_Header.m_strDotter = "Minor AB";
    first.m_Header.OnSubsidiaryChosen();
    EXPECT_EQ(first.m_Header.m_nDotterID, 3);
    EXPECT_EQ(Stored(first.m_Header.m_Andel), "60.000000");
    EXPECT_TRUE(messages.boxes.empty());

    // A subsidiary another worksheet of this type has: the message, then
    // none; the text and the share stay.
    CBilDBTempl& second = NewDB();
    second.m_Header.m_Andel.ParseStored("25");
    second.m_Header.m_strDotter = "Minor AB";
    second.m_Header.OnSubsidiaryChosen();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Blanketten Eliminering av dotterföretagsaktier finns redan för detta bolag. "
                                      "Ytterligare blankett kan inte skapas.");
    EXPECT_EQ(messages.boxes[0].captions, "OK");
    EXPECT_EQ(second.m_Header.m_nDotterID, -1);
    EXPECT_EQ(second.m_Header.m_strDotter, "Minor AB");
    EXPECT_EQ(Stored(second.m_Header.m_Andel), "25.000000");
    EXPECT_TRUE(first.ExistsForBolag(3) == false);
    EXPECT_TRUE(second.ExistsForBolag(3));

    // A name no company has exactly: none, silently.
    messages.boxes.clear();
    for (const char* name : {"Okänd AB", "minor ab", ""}) {
        SCOPED_TRACE(name);
        second.m_Header.m_strDotter = name;
        second.m_Header.OnSubsidiaryChosen();
        EXPECT_EQ(second.m_Header.m_nDotterID, -1);
    }
    EXPECT_TRUE(messages.boxes.empty());
    // Another company is free.
    second.m_Header.m_strDotter = "Dotter AB";
    second.m_Header.OnSubsidiaryChosen();
    EXPECT_EQ(second.m_Header.m_nDotterID, 2);
    EXPECT_EQ(Stored(second.m_Header.m_Andel), "80.000000");
}

// The re-entry guard shared by every worksheet of this type: a
// recalculation that stops because its row is not a data row must not
// block the next one, while one running blocks every other.
TEST_F(ElimDbComputeTest, TheReentryGuardIsSharedAndAlwaysPutBack) {
    CBilDBTempl& worksheet = NewDBWithRows();
    CElimDbBRData& br = worksheet.m_BRData;
    br.GetRad(0)->m_IBKredit = Amount("100");
    EXPECT_EQ(worksheet.RecalcBR(0, 1), -1);
    EXPECT_EQ(Stored(br.m_Total.m_IBKredit), "");
    EXPECT_EQ(worksheet.RecalcBR(2, CElimDbBRData::kIBKredit), -1);
    EXPECT_EQ(Stored(br.m_Total.m_IBKredit), "100");
    EXPECT_EQ(Stored(br.GetRad(0)->m_UBKredit), "100");

    // A grid refresh of one worksheet that reaches another's
    // recalculation finds it blocked.
    struct ReentrantGrid : gridtest::FakeGrid2 {
        CBilDBTempl* other = nullptr;
        std::vector<int> answers;
        void Redraw() override {
            if (other) answers.push_back(other->RecalcBR(2, 1));
        }
    };
    CBilDBTempl& other = NewDBWithRows();
    ReentrantGrid grid;
    grid.Bind(br);
    grid.other = &other;
    EXPECT_EQ(worksheet.RecalcBR(3, 2), -1);
    ASSERT_FALSE(grid.answers.empty());
    for (int answer : grid.answers) EXPECT_EQ(answer, 0);
    grid.other = nullptr;
    EXPECT_EQ(other.RecalcBR(2, 1), -1);
}

TEST_F(ElimDbComputeTest, CopiesForANewYearWithEachOption) {
    CBilDBTempl& source = NewDBWithRows("Minor AB");
    CElimDbBRData& br = source.m_BRData;
    br.GetRad(Find(br, "EKB4"))->m_UBForetag = Amount("30001");
    EXPECT_TRUE(TypeBR(source, 2, CElimDbBRData::kIBKredit, "50000"));
    EXPECT_TRUE(TypeBR(source, GridRow(br, "ATM1"), CElimDbBRData::kIBDebet, "10000"));
    EXPECT_TRUE(TypeBR(source, GridRow(br, "ATM1"), CElimDbBRData::kJustKredit, "1000"));
    EXPECT_TRUE(TypeBR(source, GridRow(br, "ATM1"), CElimDbBRData::kFotnot, "1"));
    EXPECT_TRUE(TypeBR(source, GridRow(br, "EKB4"), CElimDbBRData::kIBDebet, "30000"));
    EXPECT_TRUE(TypeBR(source, GridRow(br, "EKFR1"), CElimDbBRData::kIBDebet, "10000"));
    EXPECT_TRUE(TypeRR(source, 4, CElimDbRRData::kDebet, "3000"));
    EXPECT_TRUE(source.m_RRData.SetCellText(4, CElimDbRRData::kFotnot, "2"));
    ASSERT_EQ(Stored(br.GetRad(Find(br, "EKFÅR"))->m_JustDebet), "3000");
    source.m_Header.m_strTitel = "Förvärv av Minor AB";
    source.m_Header.m_strNummer = "A3";
    source.m_Header.m_Datum.SetText("2023-12-31");
    source.m_Header.m_Andel.ParseStored("55");
    br.m_Notes.GetNote(0)->m_strKommentar = "Förvärvet";
    source.m_strInterna = "Intern";
    source.m_strAttest = "CD";

    struct Case {
        const char* name;
        CDocCopyOptions options;
        // code: company, IB D, IB K, just D, just K, UB D, UB K (first row
        // of the code)
        std::vector<std::pair<const char*, std::vector<std::string>>> rows;
        int resultRows;
        bool notes;
    };
    const Case cases[] = {
        {"nothing",
         {false, false, false},
         {{"ATF1", {"", "", "", "", "", "", ""}},
          {"ATM1", {"", "", "", "", "", "", ""}},
          {"EKFR1", {"", "", "", "", "", "", ""}},
          {"EKFÅR", {"", "", "", "", "", "", ""}}},
         2,
         false},
        {"closing to opening",
         {true, false, false},
         {{"ATF1", {"", "", "50000", "", "", "", "50000"}},
          {"ATM1", {"", "9000", "", "", "", "9000", ""}},
          {"EKB4", {"", "30000", "", "", "", "30000", ""}},
          {"EKFR1", {"", "10000", "", "3000", "", "13000", ""}},
          {"EKFÅR", {"", "3000", "", "", "3000", "", ""}}},
         2,
         false},
        {"adjustments",
         {false, true, false},
         {{"ATF1", {"", "", "", "", "", "", ""}},
          {"ATM1", {"", "", "", "", "1000", "", "1000"}},
          {"EKB4", {"", "", "", "", "", "", ""}},
          {"EKFÅR", {"", "", "", "", "", "", ""}}},
         2,
         false},
        {"footnotes", {false, false, true}, {{"ATM1", {"", "", "", "", "", "", ""}}}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDocTempl> made = source.Clone(c.options);
        auto* copy = dynamic_cast<CBilDBTempl*>(made.get());
        ASSERT_NE(copy, nullptr);
        const CElimDbBRData& cbr = copy->m_BRData;
        for (const auto& [code, amounts] : c.rows) {
            const int at = Find(cbr, code);
            ASSERT_GE(at, 0) << code;
            EXPECT_EQ(Amounts(*cbr.GetRad(at)), amounts) << code;
        }
        EXPECT_EQ(cbr.CountResultRows(), c.resultRows);
        // The header: the old fields, then the defaults again.
        EXPECT_EQ(copy->m_Header.m_strTitel, "Eliminering av dotterföretagsaktier");
        EXPECT_EQ(copy->m_Header.m_strNummer, "A3");
        EXPECT_EQ(DateFileText(copy->m_Header.m_Datum), "2024-03-07");
        EXPECT_EQ(copy->m_Header.m_nDotterID, 3);
        EXPECT_EQ(Stored(copy->m_Header.m_Andel), "60.000000");
        // Footnotes, notes and internal notes only with their option.
        const CElimDbBRRad& atm1 = *cbr.GetRad(Find(cbr, "ATM1"));
        EXPECT_EQ(atm1.m_strFotnot, c.notes ? "1" : "");
        EXPECT_EQ(copy->m_RRData.GetRad(3)->m_strFotnot, c.notes ? "2" : "");
        EXPECT_EQ(cbr.m_Notes.GetNote(0)->m_strKommentar, c.notes ? "Förvärvet" : "");
        EXPECT_EQ(copy->m_strInterna, c.notes ? "Intern" : "");
        EXPECT_TRUE(copy->m_strAttest.IsEmpty());
        // The income statement's amounts only with the adjustments.
        EXPECT_EQ(Stored(copy->m_RRData.GetRad(3)->m_Debet), c.options.justering ? "3000" : "");
        // The entry rows stand.
        EXPECT_EQ(Rows(cbr).back(), (std::pair<std::string, int>{"", kK5}));
        EXPECT_NE(cbr.FindLastTyp(kK3), -1);
    }
}

}  // namespace
