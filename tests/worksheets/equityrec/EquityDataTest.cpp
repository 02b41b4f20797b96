// The equity reconciliation's rows and header without a window: the
// default rows, the free row, the user rows, the sums, "Utgående balans"
// and "Differens", the fetch of the reported closing balance from the
// group table and the copy for a new year, all hand-computed on the
// prepared shipped group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheets/EquityGroupSupport.h"
#include "worksheets/WorksheetFakes.h"
#include "worksheets/equityrec/BilAvstEKTempl.h"

namespace {

using wstest::Amount;
using wstest::Stored;

// Checks the rows and the header of the equity reconciliation directly on the worksheet's data
// objects. Amounts are written either raw through GetBelopp or as typed text through SetCellText,
// and Recalc, given a grid row and a column, brings the sums up to date. Two row counts are in
// use: GetRad is zero-based, while the cell functions and Recalc count the title row as 0, so grid
// row n is GetRad(n - 1). Typing on the free row pushes it and the three rows below it one step
// down, and later indices follow that shift. FetchReportedUB fills the reported row from the group
// table, and CopyForNewPeriod can carry that row into a new opening balance.
class EquityDataTest : public wstest::EquityWorksheetTest {
protected:
    // A new worksheet of the store with its default rows, as its dialog
    // makes them.
    CBilAvstEKTempl& NewWorksheet() {
        auto* worksheet =
            static_cast<CBilAvstEKTempl*>(CreateWorksheet(CDocTempl::kTypBilAvstEK, false, &group.m_DocHant));
        EXPECT_NE(worksheet, nullptr);
        // The tests address rows by index and rely on the fifteen rows made here: the opening
        // balance at 0, the free row at 11, then closing balance, reported balance and difference
        // at 12 to 14.
        worksheet->m_Data.CreateDefaultRows();
        return *worksheet;
    }
    // The six amounts of a row as stored ("" empty, "#" invalid).
    static std::vector<std::string> Amounts(const CAvstEKRad& rad) {
        std::vector<std::string> out;
        // Relies on the amount columns being numbered consecutively, so the result lists the four
        // typed amounts followed by the two sums.
        for (int c = CAvstEKRad::kAktiekapital; c <= CAvstEKRad::kTotEK; ++c) out.push_back(Stored(rad.GetBelopp(c)));
        return out;
    }
    // Fills from share capital rightwards and leaves the columns beyond the list alone. With four
    // values the two sums keep what they held until a recalculation reaches the row.
    static void SetAmounts(CAvstEKRad& rad, std::initializer_list<const char*> amounts) {
        int c = CAvstEKRad::kAktiekapital;
        for (const char* amount : amounts) rad.GetBelopp(c++) = Amount(amount);
    }
};

using Six = std::vector<std::string>;

TEST_F(EquityDataTest, TheDefaultRowsTheirMasksAndRoles) {
    CBilAvstEKTempl& worksheet = NewWorksheet();
    CBilAvstEKData& data = worksheet.m_Data;
    struct RowCase {
        const char* forklaring;
        int roll;
        int mask;
    };
    // Role 0 marks the opening balance and role 2 the reported closing balance; the lookups
    // further down find the rows so marked. The free row is the one without an explanation, and
    // the only one whose mask opens column 0: 159 is 158 plus 1.
    const RowCase rows[] = {
        {"Ingående balans 1)", 0, 158},
        {"Årets resultat", 1, 144},
        {"Lämnad utdelning", 1, 156},
        {"Övriga vinstdispositioner 2)", 1, 158},
        {"Uppskrivning", 1, 134},
        {"Fondemission", 1, 142},
        {"Nyemission", 1, 142},
        {"Förändrad samtrakstruktur 3)", 1, 156},
        {"Förändring i hedging av aktier", 1, 140},
        {"Omräkningsdifferens, årets", 1, 142},
        {"Förskjutning mellan bundet och fritt EK 4)", 1, 140},
        {"", 1, 159},
        {"Utgående balans", 1, 128},
        {"Redovisad utgående balans 5)", 2, 128},
        {"Differens", 1, 128},
    };
    ASSERT_EQ(data.GetRadCount(), 15);
    EXPECT_EQ(data.GetRowCount(), 16);
    EXPECT_EQ(data.GetColumnCount(), 8);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(rows[i].forklaring);
        const CAvstEKRad& rad = *data.GetRad(i);
        EXPECT_EQ(rad.m_strForklaring, rows[i].forklaring);
        EXPECT_EQ(rad.m_nRoll, rows[i].roll);
        EXPECT_EQ(rad.m_nMask, rows[i].mask);
        // Parentheses matter with this vector type: Six(6, "") is six equal strings, whereas
        // braces would list the elements themselves.
        EXPECT_EQ(Amounts(rad), Six(6, ""));
        // Bit c of the mask set means that column c takes input. For "Uppskrivning", 134 = 128 + 4
        // + 2 opens columns 7, 2 and 1: footnote, restricted reserves and share capital.
        for (int c = 0; c < 8; ++c) EXPECT_EQ(data.IsCellReadOnly(i + 1, c), ((rows[i].mask >> c) & 1) == 0) << c;
        // The two sums are never typed.
        EXPECT_TRUE(data.IsCellReadOnly(i + 1, CAvstEKRad::kSaFrittEK));
        EXPECT_TRUE(data.IsCellReadOnly(i + 1, CAvstEKRad::kTotEK));
    }
    EXPECT_EQ(data.FindOpeningRow(), data.GetRad(0));
    EXPECT_EQ(data.FindReportedRow(), data.GetRad(13));
    EXPECT_EQ(data.GetFreeIndex(), 11);
    // The title row.
    const char* titles[] = {"Förklaring", "Aktiekapital", "Bundna res.", "Fria res.",
                            "Årets res.", "S:a fritt EK", "TOT EK",      "Fotnot"};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(data.GetCellText(0, c), titles[c]);
        EXPECT_TRUE(data.IsCellReadOnly(0, c));
        int alignment = -1;
        ASSERT_TRUE(data.GetCellAlign(0, c, alignment));
        EXPECT_EQ(alignment, c == 0 ? kAlignLeft : kAlignCentre);
        ASSERT_TRUE(data.GetCellAlign(3, c, alignment));
        EXPECT_EQ(alignment, c == 0 ? kAlignLeft : kAlignRight);
    }
    // The grid rows run from 0 to 15 here, so 16 is the first number past the end and reads as
    // empty text.
    EXPECT_EQ(data.GetCellText(16, 0), "");
    // The columns: the explanation takes what the others leave.
    int percent = 0;
    // Columns 1 to 7 take 66 percent. The footnote has 6 of them, so the six amounts share 60, and
    // 34 remain for the explanation as the stretch column.
    for (int c = 1; c < 8; ++c) percent += data.GetColumnWidthPercent(c);
    EXPECT_EQ(percent, 66);
    EXPECT_EQ(data.GetColumnWidthPercent(CAvstEKRad::kFotnot), 6);
    EXPECT_EQ(data.GetStretchColumn(), 0);
    EXPECT_EQ(data.GetLineSpacing(), 190);
    // A new worksheet's header.
    EXPECT_EQ(DateFileText(worksheet.m_Header.m_Datum), wstest::kToday);
    EXPECT_EQ(worksheet.m_Header.m_strUpprattadAv, "AB");
    EXPECT_EQ(worksheet.m_Header.m_strEnhet, group.m_Enhet.GetText());
    EXPECT_EQ(worksheet.m_Header.m_strNamn, "Koncernen AB");
    EXPECT_EQ(worksheet.GetNamn(), "Avstämning eget kapital");
    EXPECT_EQ(worksheet.GetDialogId(), 158);
    EXPECT_EQ(worksheet.GetElimKolumn(), -1);
}

TEST_F(EquityDataTest, ATypedFreeRowBecomesAUserRowAboveIt) {
    CBilAvstEKTempl& worksheet = NewWorksheet();
    CBilAvstEKData& data = worksheet.m_Data;
    wstest::LayoutCounter dialog;
    data.SetOwnerDialog(&dialog);
    // A raw write updates no sums, so the Recalc on grid row 1 has to follow before the closing
    // balance can include these figures.
    SetAmounts(*data.GetRad(0), {"500000", "100000", "200000", "50000"});
    data.Recalc(1, CAvstEKRad::kAktiekapital);
    // The free row is grid-data row 12.
    ASSERT_TRUE(data.SetCellText(12, CAvstEKRad::kBundnaRes, "1 500"));
    data.Recalc(12, CAvstEKRad::kBundnaRes);
    // The added row costs one layout of the dialog. The text typed further down adds no row, and
    // the counter is still 1 after it.
    EXPECT_EQ(dialog.layouts, 1);
    ASSERT_EQ(data.GetRadCount(), 16);
    const CAvstEKRad& user = *data.GetRad(11);
    EXPECT_EQ(user.m_strForklaring, "");
    EXPECT_EQ(user.m_nMask, CBilAvstEKData::kUserRowMask);
    EXPECT_EQ(user.m_nRoll, CAvstEKRad::kVanlig);
    EXPECT_EQ(Amounts(user), (Six{"", "1500", "", "", "", "1500"}));
    // The free row is still empty, just above "Utgående balans".
    EXPECT_EQ(data.GetFreeIndex(), 12);
    EXPECT_EQ(Amounts(*data.GetRad(12)), Six(6, ""));
    EXPECT_EQ(data.GetRad(12)->m_nMask, CBilAvstEKData::kUserRowMask);
    EXPECT_EQ(data.GetRad(13)->m_strForklaring, "Utgående balans");
    // The new row counts at once: restricted reserves 100 000 + 1 500 = 101 500, free equity 200
    // 000 + 50 000 = 250 000, total 500 000 + 101 500 + 250 000 = 851 500.
    EXPECT_EQ(Amounts(*data.GetRad(13)), (Six{"500000", "101500", "200000", "50000", "250000", "851500"}));
    // A text on the user row changes that row only.
    ASSERT_TRUE(data.SetCellText(12, CAvstEKRad::kForklaring, "Koncernbidrag"));
    EXPECT_EQ(data.GetRadCount(), 16);
    EXPECT_EQ(data.GetRad(11)->m_strForklaring, "Koncernbidrag");
    EXPECT_EQ(dialog.layouts, 1);
    // The title row and rows beyond the last are refused.
    EXPECT_FALSE(data.SetCellText(0, CAvstEKRad::kForklaring, "x"));
    EXPECT_FALSE(data.SetCellText(17, CAvstEKRad::kForklaring, "x"));
    EXPECT_EQ(data.GetRadCount(), 16);
}

TEST_F(EquityDataTest, OnlyUserRowsDelete) {
    CBilAvstEKTempl& worksheet = NewWorksheet();
    CBilAvstEKData& data = worksheet.m_Data;
    ASSERT_TRUE(data.SetCellText(12, CAvstEKRad::kAktiekapital, "700"));
    // After the first entry the free row stands at grid row 13, so this one creates a second user
    // row instead of changing the first. The closing balance ends up at index 14.
    ASSERT_TRUE(data.SetCellText(13, CAvstEKRad::kAktiekapital, "300"));
    data.Recalc(13, CAvstEKRad::kAktiekapital);
    ASSERT_EQ(data.GetRadCount(), 17);
    EXPECT_EQ(Stored(data.GetRad(14)->GetBelopp(CAvstEKRad::kAktiekapital)), "1000");
    // The fixed rows, the free row and the three last rows stay.
    for (int row : {1, 2, 11, 14, 15, 16, 17}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(data.IsUserRow(row));
        data.DeleteRow(row);
        EXPECT_EQ(data.GetRadCount(), 17);
    }
    EXPECT_TRUE(data.IsUserRow(12));
    EXPECT_TRUE(data.IsUserRow(13));
    // The first user row goes and its amount leaves "Utgående balans".
    data.DeleteRow(12);
    ASSERT_EQ(data.GetRadCount(), 16);
    // The second user row has moved up into the gap. DeleteRow also renews the closing balance on
    // its own: 1000 - 700 = 300 without a Recalc here.
    EXPECT_EQ(Stored(data.GetRad(11)->GetBelopp(CAvstEKRad::kAktiekapital)), "300");
    EXPECT_EQ(Stored(data.GetRad(13)->GetBelopp(CAvstEKRad::kAktiekapital)), "300");
    EXPECT_EQ(Stored(data.GetRad(13)->GetBelopp(CAvstEKRad::kTotEK)), "300");
    // Insertion goes to the free row from any row above it, not below.
    EXPECT_TRUE(data.MayInsertAt(0));
    // One user row is left, so the free row is grid row 13, the last position accepted; 14 is
    // "Utgående balans".
    EXPECT_TRUE(data.MayInsertAt(13));
    EXPECT_FALSE(data.MayInsertAt(14));
}

TEST_F(EquityDataTest, RowSumsThatComeToZeroAreEmpty) {
    struct SumCase {
        const char* name;
        std::initializer_list<const char*> amounts;  // the four typed amounts
        const char* frittEK;
        const char* totEK;
    };
    // Free equity is free reserves plus result, and the total adds share capital and restricted
    // reserves. Empty operands count as zero, and a sum of zero is stored as empty: -700 + 200 +
    // 500 gives an empty total beside a free equity of 500. An invalid amount spoils just the sums
    // it enters, so an invalid restricted reserve leaves free equity at 200.
    const SumCase cases[] = {
        {"all empty", {"", "", "", ""}, "", ""},
        {"free reserves and result", {"", "", "300", "200"}, "500", "500"},
        {"free equity cancels out", {"1000", "", "200", "-200"}, "", "1000"},
        {"the total cancels out", {"-700", "200", "300", "200"}, "500", ""},
        {"an invalid operand", {"1000", "", "#", "200"}, "#", "#"},
        {"an invalid restricted reserve", {"1000", "#", "200", ""}, "200", "#"},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        CAvstEKRad rad("", 158, CAvstEKRad::kVanlig);
        int col = CAvstEKRad::kAktiekapital;
        for (const char* amount : c.amounts) {
            if (std::string(amount) == "#") rad.GetBelopp(col).SetInvalid();
            else rad.GetBelopp(col) = Amount(amount);
            ++col;
        }
        rad.RecalcSums();
        EXPECT_EQ(Stored(rad.GetBelopp(CAvstEKRad::kSaFrittEK)), c.frittEK);
        EXPECT_EQ(Stored(rad.GetBelopp(CAvstEKRad::kTotEK)), c.totEK);
    }
}

TEST_F(EquityDataTest, UtgaendeBalansAndDifferensByTheirRules) {
    CBilAvstEKTempl& worksheet = NewWorksheet();
    CBilAvstEKData& data = worksheet.m_Data;
    SetAmounts(*data.GetRad(0), {"500000", "100000", "200000", "50000"});
    SetAmounts(*data.GetRad(1), {"", "", "", "80000"});
    SetAmounts(*data.GetRad(2), {"", "", "-30000", ""});
    SetAmounts(*data.GetRad(3), {"", "", "50000", "-50000"});
    // Each call renews the sums of its own row. The column passed is not share capital, so the
    // reported row's sums are left for the later call on row 1.
    for (int row = 1; row <= 4; ++row) data.Recalc(row, CAvstEKRad::kFriaRes);
    // Has to come before that call, which derives the reported row's two sums from these four
    // amounts.
    SetAmounts(*data.GetRad(13), {"500000", "100000", "220000", "75000"});
    data.Recalc(1, CAvstEKRad::kAktiekapital);
    // Hand-computed: share capital 500 000; restricted 100 000; free
    // 200 000 - 30 000 + 50 000 = 220 000; result 50 000 + 80 000 - 50 000
    // = 80 000; free equity 300 000; total 900 000.
    EXPECT_EQ(Amounts(*data.GetRad(12)), (Six{"500000", "100000", "220000", "80000", "300000", "900000"}));
    // The reported row's sums came with the opening balance's share capital.
    EXPECT_EQ(Amounts(*data.GetRad(13)), (Six{"500000", "100000", "220000", "75000", "295000", "895000"}));
    // The difference is closing less reported balance: 80 000 - 75 000 = 5 000 for the result, 300
    // 000 - 295 000 for free equity and 900 000 - 895 000 for the total. Unlike the sums within a
    // row, a zero here is kept as 0, so that a column that agrees shows a figure.
    EXPECT_EQ(Amounts(*data.GetRad(14)), (Six{"0", "0", "0", "5000", "5000", "5000"}));
    EXPECT_EQ(data.GetCellText(15, CAvstEKRad::kAretsRes), "5 000");
    EXPECT_EQ(data.GetCellText(15, CAvstEKRad::kAktiekapital), "0");

    // An empty worksheet: "Utgående balans" stays empty, "Differens" shows 0.
    CBilAvstEKData empty;
    empty.CreateDefaultRows();
    empty.Recalc(1, CAvstEKRad::kAktiekapital);
    EXPECT_EQ(Amounts(*empty.GetRad(12)), Six(6, ""));
    EXPECT_EQ(Amounts(*empty.GetRad(14)), Six(6, "0"));

    // A text that is no number: "#" in the row, its sums, "Utgående
    // balans" and "Differens" of that column until it is corrected.
    ASSERT_TRUE(data.SetCellText(3, CAvstEKRad::kFriaRes, "abc"));
    data.Recalc(3, CAvstEKRad::kFriaRes);
    EXPECT_EQ(data.GetCellText(3, CAvstEKRad::kFriaRes), "#");
    EXPECT_EQ(Amounts(*data.GetRad(2)), (Six{"", "", "#", "", "#", "#"}));
    EXPECT_EQ(Amounts(*data.GetRad(12)), (Six{"500000", "100000", "#", "80000", "#", "#"}));
    EXPECT_EQ(Amounts(*data.GetRad(14)), (Six{"0", "0", "#", "5000", "#", "#"}));
    ASSERT_TRUE(data.SetCellText(3, CAvstEKRad::kFriaRes, "-30 000"));
    data.Recalc(3, CAvstEKRad::kFriaRes);
    // Correcting the cell is enough to clear every "#", because the sums are rebuilt from the
    // amounts: 200 000 - 30 000 + 50 000 is 220 000 again.
    EXPECT_EQ(Amounts(*data.GetRad(14)), (Six{"0", "0", "0", "5000", "5000", "5000"}));
}

TEST_F(EquityDataTest, OnlyTheOpeningShareCapitalRecomputesTheReportedSums) {
    CBilAvstEKTempl& worksheet = NewWorksheet();
    CBilAvstEKData& data = worksheet.m_Data;
    SetAmounts(*data.GetRad(13), {"100", "200", "300", "400"});
    data.Recalc(1, CAvstEKRad::kBundnaRes);
    EXPECT_EQ(Amounts(*data.GetRad(13)), (Six{"100", "200", "300", "400", "", ""}));
    // Both conditions are needed. The opening row with another column did not renew the reported
    // sums, and neither does the share capital column on another row.
    data.Recalc(2, CAvstEKRad::kAktiekapital);
    EXPECT_EQ(Amounts(*data.GetRad(13)), (Six{"100", "200", "300", "400", "", ""}));
    data.Recalc(1, CAvstEKRad::kAktiekapital);
    EXPECT_EQ(Amounts(*data.GetRad(13)), (Six{"100", "200", "300", "400", "700", "1000"}));
    // A row number that is no row changes nothing.
    data.Recalc(0, CAvstEKRad::kAktiekapital);
    data.Recalc(99, CAvstEKRad::kAktiekapital);
    // The closing balance is empty and counts as zero, so each difference is the reported amount
    // negated, for example 0 - 1000 = -1000.
    EXPECT_EQ(Amounts(*data.GetRad(14)), (Six{"-100", "-200", "-300", "-400", "-700", "-1000"}));
}

TEST_F(EquityDataTest, TheFetchTakesTheGroupTablesEquity) {
    CBilAvstEKTempl& worksheet = NewWorksheet();
    CBilAvstEKData& data = worksheet.m_Data;
    data.GetRad(13)->m_strFotnot = "5";
    // The fetch fills the four typed amounts but does not work out the two sums, which stay empty
    // until Recalc runs on the opening share capital: 285 000 + 75 000 = 360 000, and with 500 000
    // + 123 000 it is 983 000.
    ASSERT_TRUE(data.FetchReportedUB());
    // The sum lines under the headings never count.
    EXPECT_EQ(Amounts(*data.GetRad(13)), (Six{"500000", "123000", "285000", "75000", "", ""}));
    EXPECT_EQ(data.GetRad(13)->m_strFotnot, "5");
    SetAmounts(*data.GetRad(0), {"500000", "100000", "200000", "100000"});
    data.Recalc(1, CAvstEKRad::kAktiekapital);
    EXPECT_EQ(Amounts(*data.GetRad(13)), (Six{"500000", "123000", "285000", "75000", "360000", "983000"}));
    // Closing less reported: 100 000 - 123 000 = -23 000, 200 000 - 285 000 = -85 000 and 100 000
    // - 75 000 = 25 000. The free equity difference is the last two together, -60 000.
    EXPECT_EQ(Amounts(*data.GetRad(14)), (Six{"0", "-23000", "-85000", "25000", "-60000", "-83000"}));

    // An empty cell gives an empty amount, as it stands.
    wstest::SetSamtrakCell(group, "EKB4", "");
    ASSERT_TRUE(data.FetchReportedUB());
    EXPECT_EQ(Stored(data.GetRad(13)->GetBelopp(CAvstEKRad::kAktiekapital)), "");

    // A group table without "EKFR": "#" there, in the reported row's sums
    // and in the difference.
    CKolumnHanterare& table = group.m_KolumnHanterare;
    // Renaming the code makes the lookup fail, which is a different case from an empty cell: a
    // missing row gives an invalid amount, an empty cell an empty one.
    table.m_RadId.GetAt(table.FindRadId("EKFR")).SetFileText("EKFRX");
    ASSERT_EQ(table.FindRadId("EKFR"), -1);
    wstest::SetSamtrakCell(group, "EKB4", "500000");
    // One missing code does not fail the fetch; the other three amounts are still taken. The false
    // result below comes from having no reported row to fill.
    ASSERT_TRUE(data.FetchReportedUB());
    data.Recalc(1, CAvstEKRad::kAktiekapital);
    EXPECT_EQ(Amounts(*data.GetRad(13)), (Six{"500000", "123000", "#", "75000", "#", "#"}));
    // Grid row 14 is the reported row at index 13, not the difference.
    EXPECT_EQ(data.GetCellText(14, CAvstEKRad::kFriaRes), "#");
    EXPECT_EQ(Amounts(*data.GetRad(14)), (Six{"0", "-23000", "#", "25000", "#", "#"}));

    // Without a reported row nothing changes.
    data.GetRad(13)->m_nRoll = CAvstEKRad::kVanlig;
    SetAmounts(*data.GetRad(13), {"1", "2", "3", "4"});
    EXPECT_FALSE(data.FetchReportedUB());
    // The "#" in both sums is left from the step before: SetAmounts wrote four columns, and the
    // refused fetch touched nothing.
    EXPECT_EQ(Amounts(*data.GetRad(13)), (Six{"1", "2", "3", "4", "#", "#"}));
}

// Carrying balances takes the new opening balance from last year's
// reported closing balance; last year's worksheet stays as it was (its own
// opening balance is not overwritten).
TEST_F(EquityDataTest, TheCopyCarriesTheReportedBalanceAndLeavesTheSourceAsItWas) {
    CBilAvstEKTempl& source = NewWorksheet();
    CBilAvstEKData& data = source.m_Data;
    SetAmounts(*data.GetRad(0), {"400000", "90000", "150000", "60000"});
    // An explanation alone also turns the free row into a user row. From here the free row is at
    // index 12, the closing balance at 13, the reported row at 14 and the difference at 15, and
    // the next entry lands on the same user row.
    ASSERT_TRUE(data.SetCellText(12, CAvstEKRad::kForklaring, "Koncernbidrag"));
    ASSERT_TRUE(data.SetCellText(12, CAvstEKRad::kAretsRes, "-10000"));
    data.GetRad(0)->m_strFotnot = "1";
    data.GetRad(11)->m_strFotnot = "2";
    ASSERT_TRUE(data.FetchReportedUB());
    data.Recalc(1, CAvstEKRad::kAktiekapital);
    data.m_Notes.GetNote(0)->m_strFotnot = "1";
    data.m_Notes.GetNote(0)->m_strKommentar = "Omräknad";
    source.m_strInterna = "Intern";
    source.m_strAttest = "CD";
    source.m_Datum.SetText("2024-02-01");
    source.m_Header.m_Datum.SetText("2023-12-31");
    source.m_Header.m_strUpprattadAv = "XY";
    source.m_Header.m_strNamn = "Gamla koncernen AB";
    source.m_Header.m_strEnhet = "tkr";
    source.m_Header.m_title = "Utskrift";
    // Taken after the fetch and the recalculation, so it holds the finished amounts of all rows to
    // compare the source with after each copy.
    const std::vector<Six> before = [&data] {
        std::vector<Six> rows;
        for (int i = 0; i < data.GetRadCount(); ++i) rows.push_back(Amounts(*data.GetRad(i)));
        return rows;
    }();

    struct CopyCase {
        const char* name;
        bool carry;
        bool keepTexts;
        bool hasReported;
        Six opening;
    };
    // The expected opening rows include their sums. For the source's own opening balance these are
    // 150 000 + 60 000 = 210 000 and 400 000 + 90 000 + 210 000 = 700 000.
    const Six reported{"500000", "123000", "285000", "75000", "360000", "983000"};
    const Six ownOpening{"400000", "90000", "150000", "60000", "210000", "700000"};
    const CopyCase cases[] = {
        {"carry, no texts", true, false, true, reported},
        {"carry and texts", true, true, true, reported},
        {"no carry", false, true, true, Six(6, "")},
        {"carry without a reported row", true, false, false, ownOpening},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stages the case on the source itself. Without a reported row there is nothing to carry,
        // and the copy then keeps the source's own opening balance instead of an empty one.
        data.GetRad(14)->m_nRoll = c.hasReported ? CAvstEKRad::kRedovisadUB : CAvstEKRad::kVanlig;
        const std::unique_ptr<CBilAvstEKTempl> copy = source.CopyForNewPeriod(c.carry, c.keepTexts);
        const CBilAvstEKData& copied = copy->m_Data;
        ASSERT_EQ(copied.GetRadCount(), 16);
        EXPECT_EQ(Amounts(*copied.GetRad(0)), c.opening);
        // Index 11 is the user row: its -10000 is dropped although the row and its explanation
        // come along.
        for (int i = 1; i < 12; ++i) EXPECT_EQ(Amounts(*copied.GetRad(i)), Six(6, "")) << i;
        EXPECT_EQ(Amounts(*copied.GetRad(14)), Six(6, ""));
        // Recomputed: "Utgående balans" is the opening balance, the
        // difference with an empty reported row the same.
        const Six ub = c.opening[0].empty() ? Six(6, "") : c.opening;
        EXPECT_EQ(Amounts(*copied.GetRad(13)), ub);
        // The reported row of the copy is empty, so the difference equals the whole opening
        // balance. Without a carried balance it is 0 in every column, not empty.
        EXPECT_EQ(Amounts(*copied.GetRad(15)), c.opening[0].empty() ? Six(6, "0") : c.opening);
        // The user row comes along with its explanation; masks and roles too.
        EXPECT_EQ(copied.GetRad(11)->m_strForklaring, "Koncernbidrag");
        // Compared while the source's role is still changed, so in the last case the copy must
        // repeat the ordinary role and has no reported row either.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(copied.GetRad(i)->m_nMask, data.GetRad(i)->m_nMask) << i;
            EXPECT_EQ(copied.GetRad(i)->m_nRoll, data.GetRad(i)->m_nRoll) << i;
        }
        EXPECT_EQ(copied.GetRad(0)->m_strFotnot, c.keepTexts ? "1" : "");
        EXPECT_EQ(copied.GetRad(11)->m_strFotnot, c.keepTexts ? "2" : "");
        EXPECT_EQ(copied.m_Notes.GetNote(0)->m_strKommentar, c.keepTexts ? "Omräknad" : "");
        EXPECT_EQ(copy->m_strInterna, c.keepTexts ? "Intern" : "");
        // The attestation and its date are blank in every case, even when the texts are kept.
        EXPECT_EQ(copy->m_strAttest, "");
        EXPECT_EQ(DateFileText(copy->m_Datum), "");
        // The header anew, with the old header's print settings and name.
        EXPECT_EQ(DateFileText(copy->m_Header.m_Datum), wstest::kToday);
        EXPECT_EQ(copy->m_Header.m_strUpprattadAv, "AB");
        EXPECT_EQ(copy->m_Header.m_strEnhet, group.m_Enhet.GetText());
        EXPECT_EQ(copy->m_Header.m_strNamn, "Gamla koncernen AB");
        EXPECT_EQ(copy->m_Header.m_title, "Utskrift");
        // The source is as it was.
        data.GetRad(14)->m_nRoll = CAvstEKRad::kRedovisadUB;
        for (int i = 0; i < data.GetRadCount(); ++i) EXPECT_EQ(Amounts(*data.GetRad(i)), before[i]) << i;
    }
    // The copy dialog's options: "UB till IB" carries, the footnotes keep
    // the texts.
    CDocCopyOptions options;
    options.ubTillIb = true;
    const std::unique_ptr<CDocTempl> clone = source.Clone(options);
    // Clone hands back the base type. The cast pointer is a view into the object that clone owns,
    // so it must not outlive it.
    auto* copy = dynamic_cast<CBilAvstEKTempl*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Amounts(*copy->m_Data.GetRad(0)), reported);
    // The footnote option was left at its default, so the source's "1" does not come along.
    EXPECT_EQ(copy->m_Data.GetRad(0)->m_strFotnot, "");
}

TEST_F(EquityDataTest, TheHeaderGrid) {
    CBilAvstEKTempl& worksheet = NewWorksheet();
    CBilAvstEKDataHeader& header = worksheet.m_Header;
    EXPECT_EQ(header.GetRowCount(), 3);
    EXPECT_EQ(header.GetColumnCount(), 4);
    struct CellCase {
        int row;
        int col;
        const char* text;
        const char* caption;
        bool readOnly;
    };
    const CellCase cells[] = {
        {0, 0, "", "", true},
        {0, 1, "Avstämning eget kapital", "", true},
        {0, 2, "kr", "Belopp anges i", true},
        {0, 3, "", "", true},
        {1, 0, "", "", true},
        {1, 1, "", "", true},
        {1, 2, "2024-03-07", "Datum", false},
        {1, 3, "AB", "Upprättad av", false},
        {2, 0, "Koncernen AB", "Samtrak", true},
        {2, 1, "", "", true},
        {2, 2, "2011-01-01 - 2011-12-31", "Räkenskapsår", true},
        {2, 3, "", "", true},
    };
    for (const CellCase& c : cells) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        EXPECT_EQ(header.GetCellText(c.row, c.col), c.text);
        CString caption;
        // The return value tells whether the cell has a caption at all; for a cell without one the
        // caption text is empty too.
        EXPECT_EQ(header.GetCellNote(c.row, c.col, nullptr, caption), *c.caption != 0);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(header.IsCellReadOnly(c.row, c.col), c.readOnly);
        EXPECT_EQ(header.IsCellBold(c.row, c.col), c.row <= 1 && c.col == 1);
        CPCellStyle style;
        header.AdjustCellStyle(style, c.row, c.col);
        EXPECT_EQ(style.borderRight, kBorderSolid);
        EXPECT_EQ(style.borderBottom, kBorderSolid);
        // Each cell draws its right and bottom edge, and just the first row and first column add
        // the top and left ones, so neighbours do not both draw a shared edge.
        EXPECT_EQ(style.borderTop.has_value(), c.row == 0);
        EXPECT_EQ(style.borderLeft.has_value(), c.col == 0);
    }
    // The merged cells (grid numbers).
    CGridRange range;
    // Grid numbers are one higher than the cell numbers above. Grid cell (2, 2) is cell (1, 1),
    // merged with the title cell above it, and (3, 4) is cell (2, 3), merged with the financial
    // year to its left. The date cell at grid (2, 3) stands alone.
    ASSERT_TRUE(header.GetCoveredCells(2, 2, range));
    EXPECT_EQ(range, CGridRange(1, 2, 2, 2));
    ASSERT_TRUE(header.GetCoveredCells(3, 4, range));
    EXPECT_EQ(range, CGridRange(3, 3, 3, 4));
    EXPECT_FALSE(header.GetCoveredCells(2, 3, range));
    // Only the date and the author take a text.
    EXPECT_TRUE(header.SetCellText(1, 2, "2024-02-29"));
    EXPECT_EQ(DateFileText(header.m_Datum), "2024-02-29");
    EXPECT_TRUE(header.SetCellText(1, 3, "CD"));
    EXPECT_EQ(header.m_strUpprattadAv, "CD");
    // The unit is read-only in this grid, so the refused text must leave "kr" in place.
    EXPECT_FALSE(header.SetCellText(0, 2, "tkr"));
    EXPECT_EQ(header.GetCellText(0, 2), "kr");
}

}  // namespace
