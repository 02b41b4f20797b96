// The worksheet "Försäljning dotterföretag/Dotterföretags samtrakmässiga
// värde" computed by hand on the extended fixture group: a new worksheet,
// the fetch of the subsidiary's figures, the balance sheet's group values
// and sums, the income statement's order, groups, entry line and year's
// result, the result table and the minority percentage.
//
// The subsidiary's "Saldo till tablå" (the company table's column the fetch
// reads) is its closing balance after the untaxed reserves are allocated:
// "OR1" -5 000 goes 78 % (-3 900) to "EKBR1" and 22 % (-1 100) to the
// deferred tax "Avs4", so that "OR1" reads 0, "EKBR1" -23 900 and "Avs4"
// -3 100.
#include <gtest/gtest.h>

#include "worksheets/salesub/SalesubTestSupport.h"

namespace {

using salesubtest::kAvyttrad;
using salesubtest::kAvyttradId;
using wstest::Amount;
using wstest::Stored;
using Strings = std::vector<std::string>;

class SalesubComputeTest : public salesubtest::SalesubTest {
protected:
    const CBolag& Avyttrad() const { return *group.m_BolagHanterare.FindBolag(kAvyttradId); }
    // The fetch of both tables without the dialog's change handling.
    void FetchBR(CBilDbSamkmTempl& worksheet) const {
        worksheet.m_BRData.FetchFromBolag(Avyttrad());
        for (int row = 1; row < worksheet.m_BRData.GetRowCount(); ++row) (void)worksheet.m_BRData.RecalcRow(row);
    }
    // Types into a balance-sheet cell (data numbers) and recomputes as the
    // dialog does.
    static void TypeBR(CBilDbSamkmTempl& worksheet, int row, int col, const char* text) {
        ASSERT_FALSE(worksheet.m_BRData.IsCellReadOnly(row, col)) << row << "," << col;
        ASSERT_TRUE(worksheet.m_BRData.SetCellText(row, col, text));
        (void)worksheet.m_BRData.RecalcRow(row);
        (void)worksheet.m_ReaRes.Recalc(worksheet);
    }
    static void TypeRR(CBilDbSamkmTempl& worksheet, int row, int col, const char* text) {
        ASSERT_FALSE(worksheet.m_RRData.IsCellReadOnly(row, col)) << row << "," << col;
        ASSERT_TRUE(worksheet.m_RRData.SetCellText(row, col, text));
        (void)worksheet.m_RRData.RecalcRow(row, col, false);
    }
    // The codes of the income statement's lines.
    static Strings Codes(const CDbSamkmRRData& rr) {
        Strings codes;
        for (int i = 0; i < rr.GetRadCount(); ++i) codes.push_back(rr.GetRad(i)->m_strRadID.str());
        return codes;
    }
};

TEST_F(SalesubComputeTest, ANewWorksheet) {
    CBilDbSamkmTempl& worksheet = NewSamkm();
    const CDbSakmDataHeader& header = worksheet.m_Header;
    EXPECT_EQ(header.m_strTitel, "Försäljning dotterföretag/Dotterföretags samtrakmässiga värde");
    EXPECT_EQ(header.m_strTitel.GetLength(), 61);
    EXPECT_EQ(worksheet.GetNamn(), header.m_strTitel);
    EXPECT_EQ(header.m_strEnhet, "kr");
    EXPECT_EQ(header.m_strUpprattadAv, "AB");
    EXPECT_EQ(DateFileText(header.m_Datum), "2024-03-07");
    EXPECT_EQ(header.m_nDotterID, -1);
    EXPECT_EQ(DateFileText(header.m_BokslutDatum), "");
    EXPECT_EQ(DateFileText(worksheet.m_Datum), "");
    EXPECT_EQ(worksheet.GetTyp(), 104);
    EXPECT_EQ(worksheet.GetDialogId(), 157);
    EXPECT_EQ(worksheet.GetElimKolumn(), 2);
    EXPECT_EQ(worksheet.Clone(CDocCopyOptions{}), nullptr);
    EXPECT_TRUE(worksheet.m_Verif.m_bSingleCompany);
    EXPECT_FALSE(worksheet.m_Verif.m_bBalansForm);
    EXPECT_EQ(worksheet.m_Verif.GetRowCount(), 0);

    // Twenty-five lines numbered 1 to 25, every other amount empty.
    const CDbSamkmBRData& br = worksheet.m_BRData;
    ASSERT_EQ(br.GetRadCount(), 25);
    EXPECT_EQ(br.GetLine(1)->m_strText, "Andelar i samtrakföretag");
    EXPECT_EQ(br.GetLine(7)->m_strText, "S:a TILLGÅNGAR");
    EXPECT_EQ(br.GetLine(19)->m_strText, "Avsättning för uppskjuten skatt (latent)");
    EXPECT_EQ(br.GetLine(25)->m_strText, "S:a EGET KAPITAL & SKULDER");
    for (int n = 1; n <= 25; ++n) {
        EXPECT_EQ(Stored(br.GetLine(n)->m_Nr), std::to_string(n));
        EXPECT_EQ(Line(br, n), Strings(5, "")) << n;
    }
    EXPECT_TRUE(br.m_Minoritet.IsEmptyState());

    // One line per value row before "T" in the group table, the entry line
    // and the year's result.
    const CDbSamkmRRData& rr = worksheet.m_RRData;
    const Strings expected = {"NOE",  "NOI",   "PIA",   "AAER",  "ÖRI",  "ROFE", "ROFI",   "HV",    "ÖEK",   "PK",
                              "AvAT", "NOmsT", "UNGW",  "ÖRK",   "Fin1", "Fin2", "AIR",    "RFDb",  "Fin3",  "Fin3I",
                              "Fin4", "Fin4I", "Fin5",  "Fin5I", "BD1",  "BD2",  "BD3",    "BD4",   "BD5",   "BD6",
                              "Skatt", "USkatt", "ÖSkatt", "RDb", "MinAnd", "",   "ÅR"};
    EXPECT_EQ(Codes(rr), expected);
    EXPECT_EQ(RRLines(rr).front(), "NOE      FS-");
    EXPECT_EQ(RRLines(rr)[35], "      FSN");
    EXPECT_EQ(RRLines(rr).back(), "ÅR      FS-");
    for (const CNum0E& amount : worksheet.m_ReaRes.m_Belopp) EXPECT_TRUE(amount.IsEmptyState());
}

TEST_F(SalesubComputeTest, WithoutTheRowTTheIncomeStatementHoldsTheEntryLineAndTheYearsResult) {
    group.m_KolumnHanterare.DeleteRad("T");
    const CBilDbSamkmTempl& worksheet = NewSamkm();
    EXPECT_EQ(RRLines(worksheet.m_RRData), (Strings{"      FSN", "ÅR      FS-"}));
    EXPECT_EQ(worksheet.m_BRData.GetRadCount(), 25);
}

// Every fetched line by its row values (V) and row totals (T).
TEST_F(SalesubComputeTest, TheFetchReadsEveryLineAsItsTableSays) {
    CBilDbSamkmTempl& worksheet = NewSamkmFor(kAvyttrad);
    CDbSamkmBRData& br = worksheet.m_BRData;
    // Line 1 is never fetched and never in the assets' sum.
    br.GetLine(1)->m_Dotter = Amount("777");
    FetchBR(worksheet);
    struct LineCase {
        int line;
        const char* dotter;
        const char* varde;
    };
    const LineCase cases[] = {
        {1, "777", "777"},
        {2, "15000", "15000"},      // T ATI: ATI1 10 000 + ATI2 5 000
        {3, "200000", "200000"},    // T ATM
        {4, "3000", "3000"},        // V ATF8
        {5, "40000", "40000"},      // T ATF 43 000 - V ATF8 3 000
        {6, "16000", "16000"},      // OTVL 7 000 + OTKF 8 000 + OTKP 1 000 + OTKA (not in the table)
        {7, "274000", "274000"},    // lines 2 to 6
        {8, "-100000", "-100000"},  // V EKB4
        {9, "-23900", "-23900"},    // EKBR1 with 78 % of the untaxed reserve
        {10, "-500", "-500"},       // EKBR4
        {11, "-124400", "-124400"},
        {12, "-61000", "-61000"},   // EKFR1 + EKFR7
        {13, "-250", "-250"},       // EKFR4
        {14, "-12000", "-12000"},   // EKFÅR
        {15, "-73250", "-73250"},
        {16, "-197650", "-197650"},
        {17, "0", "0"},             // the untaxed reserve, allocated
        {18, "", "0"},              // V MIN, an empty cell
        {19, "-3100", "-3100"},     // Avs4 with 22 % of the untaxed reserve
        {20, "-1000", "-1000"},     // Avs1 + Avs5 (not in the table: 0)
        {21, "-4100", "-4100"},
        {22, "-50000", "-50000"},   // T LS
        {23, "-22250", "-22250"},   // T KS
        {24, "-76350", "-76350"},
        {25, "-274000", "-274000"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Stored(br.GetLine(c.line)->m_Dotter), c.dotter);
        EXPECT_EQ(Stored(br.GetLine(c.line)->m_Varde), c.varde);
        EXPECT_TRUE(br.GetLine(c.line)->m_Minoritet.IsEmptyState());
    }

    // Fetching again gives the same balance sheet.
    std::vector<Strings> first;
    for (int n = 1; n <= 25; ++n) first.push_back(Line(br, n));
    FetchBR(worksheet);
    for (int n = 1; n <= 25; ++n) EXPECT_EQ(Line(br, n), first[static_cast<size_t>(n - 1)]) << n;
}

// A code the table lacks: its row value is 0, its row total empty.
TEST_F(SalesubComputeTest, ACodeTheTableLacksReadsAsZeroOrEmpty) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    for (const char* code : {"KS1", "KS2", "KS3", "KS4", "KS5", "KS6", "KS7", "KS8", "KS9", "KS10", "SKS", "KS", "Avs4"})
        table.DeleteRad(code);
    CBilDbSamkmTempl& worksheet = NewSamkmFor(kAvyttrad);
    FetchBR(worksheet);
    const CDbSamkmBRData& br = worksheet.m_BRData;
    EXPECT_EQ(Stored(br.GetLine(19)->m_Dotter), "0");
    EXPECT_EQ(Stored(br.GetLine(23)->m_Dotter), "");
    // The sums go on over what there is.
    EXPECT_EQ(Stored(br.GetLine(21)->m_Dotter), "-1000");
    EXPECT_EQ(Stored(br.GetLine(24)->m_Dotter), "-51000");
}

TEST_F(SalesubComputeTest, TheSumLinesOfTheBalanceSheet) {
    CBilDbSamkmTempl& worksheet = NewSamkm();
    CDbSamkmBRData& br = worksheet.m_BRData;
    // A line's group value is the sum of its four amounts.
    TypeBR(worksheet, 3, CDbSamkmBRData::kDotter, "1000");
    TypeBR(worksheet, 3, CDbSamkmBRData::kMinoritet, "-250");
    TypeBR(worksheet, 3, CDbSamkmBRData::kForvElim, "400");
    TypeBR(worksheet, 3, CDbSamkmBRData::kJust, "50");
    EXPECT_EQ(Line(br, 2), (Strings{"1000", "-250", "400", "50", "1200"}));
    // S:a TILLGÅNGAR sums each column; the sums of empty cells stay empty.
    EXPECT_EQ(Line(br, 7), (Strings{"1000", "-250", "400", "50", "1200"}));
    EXPECT_EQ(Line(br, 11), Strings(5, ""));
    EXPECT_EQ(Line(br, 15), Strings(5, ""));
    EXPECT_EQ(Line(br, 16), Strings(5, ""));
    EXPECT_EQ(Line(br, 21), Strings(5, ""));
    EXPECT_EQ(Line(br, 24), Strings(5, ""));
    EXPECT_EQ(Line(br, 25), Strings(5, ""));
    // Only the edited line's group value: line 2 took its own, line 3 has
    // none until it is edited.
    br.GetLine(3)->m_Dotter = Amount("5");
    TypeBR(worksheet, 3, CDbSamkmBRData::kFotnot, "1");
    EXPECT_EQ(Stored(br.GetLine(3)->m_Varde), "");
    EXPECT_EQ(Line(br, 7), (Strings{"1005", "-250", "400", "50", "1200"}));

    // Lines 11 and 15 cancel: line 16 is empty, not 0; line 25 adds 16,
    // 17, 18 and 24.
    TypeBR(worksheet, 9, CDbSamkmBRData::kDotter, "-300");   // line 8
    TypeBR(worksheet, 13, CDbSamkmBRData::kDotter, "300");   // line 12
    EXPECT_EQ(Line(br, 11), (Strings{"-300", "", "", "", "-300"}));
    EXPECT_EQ(Line(br, 15), (Strings{"300", "", "", "", "300"}));
    EXPECT_EQ(Line(br, 16), (Strings{"", "", "", "", ""}));
    TypeBR(worksheet, 19, CDbSamkmBRData::kDotter, "-70");   // line 18
    TypeBR(worksheet, 23, CDbSamkmBRData::kMinoritet, "-5");  // line 22
    EXPECT_EQ(Line(br, 24), (Strings{"", "-5", "", "", "-5"}));
    EXPECT_EQ(Line(br, 25), (Strings{"-70", "-5", "", "", "-75"}));
    // An invalid amount makes its sums invalid.
    TypeBR(worksheet, 20, CDbSamkmBRData::kDotter, "x");     // line 19
    EXPECT_EQ(Line(br, 19), (Strings{"#", "", "", "", "#"}));
    EXPECT_EQ(Line(br, 21), (Strings{"#", "", "", "", "#"}));
    EXPECT_EQ(Line(br, 25), (Strings{"#", "-5", "", "", "#"}));
}

TEST_F(SalesubComputeTest, TheResultTable) {
    CBilDbSamkmTempl& worksheet = NewSamkmFor(kAvyttrad);
    FetchBR(worksheet);
    CSamkmReaResData& result = worksheet.m_ReaRes;
    auto amounts = [&result] {
        Strings texts;
        for (const CNum0E& amount : result.m_Belopp) texts.push_back(Stored(amount));
        return texts;
    };
    (void)result.Recalc(worksheet);
    // Assets 274 000 (line 7), liabilities -(0 + -76 350), nothing typed.
    EXPECT_EQ(amounts(), (Strings{"274000", "76350", "350350", "", "", "", "", "", "", ""}));
    // Line 18's group value counts with line 24's.
    TypeBR(worksheet, 19, CDbSamkmBRData::kMinoritet, "-30000");
    EXPECT_EQ(amounts(), (Strings{"274000", "106350", "380350", "", "", "", "", "", "", ""}));

    // Typed amounts enter with their own sign.
    struct ResultCase {
        const char* prisSamtrak;
        const char* prisModer;
        const char* bokfort;
        const char* avdrag;
        Strings results;  // in the group, in the parent, the booking
    };
    const ResultCase cases[] = {
        {"1000000", "", "", "-1000000", {"", "", ""}},
        {"1000000", "1000000", "-600000", "-380350", {"619650", "400000", "219650"}},
        {"500000", "500000", "-500000", "-400000", {"100000", "", "100000"}},
        {"300000", "400000", "", "", {"300000", "400000", "-100000"}},
        {"", "400000", "-100000", "300000", {"300000", "300000", ""}},
        {"x", "1", "", "", {"#", "1", "#"}},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.prisSamtrak + std::string("/") + c.avdrag);
        ASSERT_TRUE(result.SetCellText(2, 3, c.prisSamtrak));
        ASSERT_TRUE(result.SetCellText(2, 4, c.prisModer));
        ASSERT_TRUE(result.SetCellText(3, 4, c.bokfort));
        ASSERT_TRUE(result.SetCellText(4, 3, c.avdrag));
        EXPECT_EQ(result.Recalc(worksheet), -1);
        EXPECT_EQ((Strings{Stored(result.m_Belopp[7]), Stored(result.m_Belopp[8]), Stored(result.m_Belopp[9])}),
                  c.results);
    }

    // A balance sheet short of line 24 (or 7) gives no group value.
    worksheet.m_BRData.m_Rader.resize(23);
    (void)result.Recalc(worksheet);
    EXPECT_EQ(amounts()[0], "274000");
    EXPECT_EQ(amounts()[1], "#");
    EXPECT_EQ(amounts()[2], "#");
    worksheet.m_BRData.m_Rader.resize(6);
    (void)result.Recalc(worksheet);
    EXPECT_EQ(amounts()[0], "#");
}

TEST_F(SalesubComputeTest, TheIncomeStatementFetchFindsAddsAndRemovesLines) {
    CBilDbSamkmTempl& worksheet = NewSamkmFor(kAvyttrad);
    CDbSamkmRRData& rr = worksheet.m_RRData;
    // "Personalkostnader" is kept by its minority, "Handelsvaror" typed
    // with a subsidiary amount the fetch overwrites (to 0: it goes), and
    // "Nettoomsättning" is taken out so that the fetch adds it again
    // through the entry line.
    rr.GetRad(rr.FindRow("PK"))->m_Minoritet = Amount("-7");
    rr.GetRad(rr.FindRow("HV"))->m_Dotter = Amount("99");
    rr.DeleteRow(rr.FindRow("NOE") + CDbSamkmRRData::kRubrikRader);
    ASSERT_EQ(rr.FindRow("NOE"), -1);
    rr.FetchFromBolag(Avyttrad());
    const Strings expected = {"NOE -150000    -150000 FS-", "ROFE 80000    80000 FS-", "PK 50000 -7   49993 FS-",
                              "Fin5 4000    4000 FS-",      "Skatt 4000    4000 FS-", "     0 FSN",
                              "ÅR -12000 -7 0 0 -12007 FS-"};
    EXPECT_EQ(RRLines(rr), expected);
    // A second fetch finds every line and ends with the same lines.
    rr.FetchFromBolag(Avyttrad());
    EXPECT_EQ(RRLines(rr), expected);
    EXPECT_EQ(rr.FindRow("Skatt"), 4);
    EXPECT_EQ(rr.FindRow("skatt"), -1);  // exactly the code
    EXPECT_EQ(rr.FindRow("ÅR"), -1);     // never the year's result
}

TEST_F(SalesubComputeTest, OrderGroupsAndTheYearsResult) {
    CBilDbSamkmTempl& worksheet = NewSamkm();
    CDbSamkmRRData& rr = worksheet.m_RRData;
    rr.m_Rader.erase(rr.m_Rader.begin(), rr.m_Rader.end() - 2);
    ASSERT_EQ(rr.GetRadCount(), 2);
    // Codes chosen on the entry line (grid row 2, then the new entry line)
    // by their titles; each makes a new entry line.
    for (const char* code : {"PK", "NOE", "PK", "ROFE"}) {
        const int entry = rr.GetEntryRow();
        TypeRR(worksheet, entry, CDbSamkmRRData::kRad, Title(code).c_str());
    }
    EXPECT_EQ(Codes(rr), (Strings{"NOE", "ROFE", "PK", "PK", "", "ÅR"}));
    // The first of a code shows its title; the second neither title nor a
    // subsidiary amount to type.
    EXPECT_EQ(rr.GetCellText(4, 0), Title("PK"));
    EXPECT_EQ(rr.GetCellText(5, 0), "");
    EXPECT_EQ(rr.GetRowName(5), Title("PK"));
    EXPECT_FALSE(rr.IsCellReadOnly(4, CDbSamkmRRData::kDotter));
    EXPECT_TRUE(rr.IsCellReadOnly(5, CDbSamkmRRData::kDotter));
    EXPECT_FALSE(rr.IsCellReadOnly(5, CDbSamkmRRData::kMinoritet));
    const Strings flags = [&rr] {
        Strings f;
        for (const std::string& line : RRLines(rr)) f.push_back(line.substr(line.size() - 3));
        return f;
    }();
    EXPECT_EQ(flags, (Strings{"FS-", "FS-", "F--", "-S-", "FSN", "FS-"}));

    // The year's result: only the column edited (partial), every column
    // with all, the group value always.
    TypeRR(worksheet, 2, CDbSamkmRRData::kDotter, "-100");
    TypeRR(worksheet, 4, CDbSamkmRRData::kDotter, "40");
    rr.GetRad(1)->m_Minoritet = Amount("-5");  // ROFE, not recomputed yet
    TypeRR(worksheet, 5, CDbSamkmRRData::kJust, "3");
    // Columns never edited are not summed; the group value always is.
    EXPECT_EQ(RRLines(rr).back(), "ÅR -60   3 -57 FS-");
    (void)rr.RecalcRow(3, CDbSamkmRRData::kMinoritet, false);
    EXPECT_EQ(RRLines(rr)[1], "ROFE  -5   -5 FS-");
    EXPECT_EQ(RRLines(rr).back(), "ÅR -60 -5  3 -62 FS-");
    (void)rr.RecalcRow(3, CDbSamkmRRData::kFotnot, true);
    EXPECT_EQ(RRLines(rr).back(), "ÅR -60 -5 0 3 -62 FS-");
    // Rows 0, 1 and beyond the last do nothing.
    rr.GetRad(0)->m_Dotter = Amount("-1");
    for (int row : {0, 1, 8}) EXPECT_EQ(rr.RecalcRow(row, 1, true), -1);
    EXPECT_EQ(RRLines(rr).back(), "ÅR -60 -5 0 3 -62 FS-");
}

TEST_F(SalesubComputeTest, InsertDeleteAndRemoveRowCode) {
    CBilDbSamkmTempl& worksheet = NewSamkm();
    CDbSamkmRRData& rr = worksheet.m_RRData;
    rr.m_Rader.erase(rr.m_Rader.begin(), rr.m_Rader.end() - 2);
    for (const char* code : {"NOE", "PK"}) TypeRR(worksheet, rr.GetEntryRow(), CDbSamkmRRData::kRad, Title(code).c_str());
    ASSERT_EQ(Codes(rr), (Strings{"NOE", "PK", "", "ÅR"}));
    // Insert with copy: the same code just below, in range only.
    rr.InsertRow(2, true);
    EXPECT_EQ(Codes(rr), (Strings{"NOE", "NOE", "PK", "", "ÅR"}));
    EXPECT_FALSE(rr.GetRad(1)->m_bNyRad);
    EXPECT_FALSE(rr.GetRad(1)->m_bForsta);
    for (int row : {1, 7, 8}) rr.InsertRow(row, true);
    EXPECT_EQ(rr.GetRadCount(), 5);
    // Without copy nothing is inserted (the grid's cell moves to the entry
    // line, tested with the dialog).
    rr.InsertRow(3, false);
    EXPECT_EQ(rr.GetRadCount(), 5);
    // Delete: code lines only.
    for (int row : {1, 5, 6, 7}) rr.DeleteRow(row);
    EXPECT_EQ(rr.GetRadCount(), 5);
    rr.DeleteRow(4);
    EXPECT_EQ(Codes(rr), (Strings{"NOE", "NOE", "", "ÅR"}));
    EXPECT_TRUE(rr.GetRad(1)->m_bSista);
    // Removing a row code of the company table takes every line of the
    // code in any case; the balance sheet keeps its lines.
    TypeRR(worksheet, rr.GetEntryRow(), CDbSamkmRRData::kRad, Title("PK").c_str());
    worksheet.OnRadIDDeleted("noe");
    EXPECT_EQ(Codes(rr), (Strings{"PK", "", "ÅR"}));
    worksheet.OnRadIDDeleted("ÅR");
    EXPECT_EQ(Codes(rr), (Strings{"PK", "", "ÅR"}));
    EXPECT_EQ(worksheet.m_BRData.GetRadCount(), 25);
}

TEST_F(SalesubComputeTest, ChoosingTheSubsidiarySetsTheMinorityInBothTables) {
    CBilDbSamkmTempl& worksheet = NewSamkm();
    // Another cell changes nothing.
    worksheet.m_Header.m_strDotter = kAvyttrad;
    worksheet.m_Header.OnCellChanged(&worksheet, 3, 1);
    EXPECT_EQ(worksheet.m_Header.m_nDotterID, -1);
    // Owned to 75 %: 25 % minority in both tables.
    worksheet.m_Header.OnCellChanged(&worksheet, 3, 0);
    EXPECT_EQ(worksheet.m_Header.m_nDotterID, kAvyttradId);
    EXPECT_EQ(Stored(worksheet.m_BRData.m_Minoritet), "25.000000");
    EXPECT_EQ(Stored(worksheet.m_RRData.m_Minoritet), "25.000000");
    EXPECT_EQ(worksheet.m_BRData.GetCellText(1, CDbSamkmBRData::kMinoritet), "25");
    // "Dotter AB" owned to 80 %.
    (void)worksheet.m_Header.SetCellText(3, 0, "Dotter AB");
    worksheet.m_Header.OnCellChanged(&worksheet, 3, 0);
    EXPECT_EQ(worksheet.m_Header.m_nDotterID, 2);
    EXPECT_EQ(worksheet.m_RRData.GetCellText(1, CDbSamkmRRData::kMinoritet), "20");
    // A name no company has: only the id changes.
    (void)worksheet.m_Header.SetCellText(3, 0, "dotter ab");
    worksheet.m_Header.OnCellChanged(&worksheet, 3, 0);
    EXPECT_EQ(worksheet.m_Header.m_nDotterID, -1);
    EXPECT_EQ(Stored(worksheet.m_BRData.m_Minoritet), "20.000000");

    // Typed in one table, the percentage is copied to the other, state
    // and all.
    ASSERT_TRUE(worksheet.m_BRData.SetCellText(1, CDbSamkmBRData::kMinoritet, "33,5"));
    EXPECT_EQ(worksheet.m_RRData.GetCellText(1, CDbSamkmRRData::kMinoritet), "33,5");
    ASSERT_TRUE(worksheet.m_RRData.SetCellText(1, CDbSamkmRRData::kMinoritet, "abc"));
    EXPECT_EQ(worksheet.m_BRData.GetCellText(1, CDbSamkmBRData::kMinoritet), "#");
    ASSERT_TRUE(worksheet.m_RRData.SetCellText(1, CDbSamkmRRData::kMinoritet, ""));
    EXPECT_TRUE(worksheet.m_BRData.m_Minoritet.IsEmptyState());
}

TEST_F(SalesubComputeTest, TheOwnVouchersCompanyChoices) {
    CBilDbSamkmTempl& worksheet = NewSamkm();
    EXPECT_EQ(worksheet.GetBolagText(), "Moder AB\nSamtrak");
    (void)worksheet.m_Header.SetCellText(3, 0, kAvyttrad);
    worksheet.m_Header.OnCellChanged(&worksheet, 3, 0);
    EXPECT_EQ(worksheet.GetBolagText(), "Moder AB\nAvyttrad AB\nSamtrak");
    group.m_BolagHanterare.FindBolag(1)->m_strNamn = "";
    EXPECT_EQ(worksheet.GetBolagText(), "Avyttrad AB\nSamtrak");
}

}  // namespace
