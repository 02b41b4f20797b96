// The printout of the worksheet "Försäljning dotterföretag/Dotterföretags
// samtrakmässiga värde" on the fixed-metrics device, as a print job lays
// it out: the golden command dump, the keep requests and advances of its
// body, the own voucher only when it has rows and the internal notes only
// with option 1. Set SAMTRAK_UPDATE_GOLDEN=1 to write the dump anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printroad/PrintTestSupport.h"
#include "platform/CodePage.h"
#include "worksheets/WorksheetGolden.h"
#include "worksheets/salesub/SalesubTestSupport.h"

namespace {

using salesubtest::kAvyttrad;
using wstest::Amount;

// The worksheet with its keep requests written down.
class SamkmPrintRecorder : public CBilDbSamkmTempl {
public:
    void KeepLines(int lines) override {
        calls.push_back(lines);
        CBilDbSamkmTempl::KeepLines(lines);
    }
    std::vector<int> calls;
};

// A text of this file as the dump shows it (UTF-8).
std::string U(const char* text) { return codepage::Cp1252ToUtf8(text); }

class SalesubPrintTest : public salesubtest::SalesubTest {
protected:
    void SetUp() override {
        SalesubTest::SetUp();
        ResetPrintEngine();
        lp.Begin(dc);
    }
    void TearDown() override {
        ResetPrintEngine();
        SalesubTest::TearDown();
    }

    // Prints the worksheet as a print job does: the header data source,
    // then the worksheet's start and body, with the option.
    void PrintWorksheet(CDocTempl& worksheet, int option) {
        CHeader header(nullptr, CString(), CString(), false, false, &worksheet, option, nullptr);
        header.SetLinePrint(&lp);
        PrintEngine().currentPrintData = &header;
        ASSERT_EQ(header.Print(0), 1);
        worksheet.SetLinePrint(&lp);
        worksheet.ResetForPrint();
        PrintEngine().currentPrintData = &worksheet;
        worksheet.SetOrientation(1);
        ASSERT_TRUE(worksheet.BeginPrint(1, nullptr));
        ASSERT_EQ(worksheet.Print(option), 1);
        PrintEngine().currentPrintData = nullptr;
    }

    std::string Dump() {
        std::string dump;
        for (int page = 0; page < lp.GetPageCount(); ++page)
            dump += "== Page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(lp, page);
        return codepage::Cp1252ToUtf8(dump);
    }

    // A worksheet for the subsidiary with its tables fetched, a result, an
    // own voucher of two rows, notes, attest and date.
    void Fill(CBilDbSamkmTempl& worksheet) {
        const CBolag& avyttrad = *group.m_BolagHanterare.FindBolag(salesubtest::kAvyttradId);
        (void)worksheet.m_Header.SetCellText(3, 0, kAvyttrad);
        worksheet.m_Header.OnCellChanged(&worksheet, 3, 0);
        worksheet.m_Header.m_strNummer = "A4";
        worksheet.m_BRData.FetchFromBolag(avyttrad);
        worksheet.m_BRData.GetLine(2)->m_ForvElim = Amount("40000");
        for (int row = 1; row < worksheet.m_BRData.GetRowCount(); ++row) (void)worksheet.m_BRData.RecalcRow(row);
        worksheet.m_RRData.FetchFromBolag(avyttrad);
        worksheet.m_ReaRes.m_Belopp[CSamkmReaResData::kPrisSamtrak] = Amount("500000");
        worksheet.m_ReaRes.m_Belopp[CSamkmReaResData::kPrisModer] = Amount("500000");
        worksheet.m_ReaRes.m_Belopp[CSamkmReaResData::kBokfortVarde] = Amount("-300000");
        worksheet.m_ReaRes.m_Belopp[CSamkmReaResData::kVardeAvdrag] = Amount("-237650");
        (void)worksheet.m_ReaRes.Recalc(worksheet);
        worksheet.m_BRData.m_Notes.GetNote(0)->m_strFotnot = "1";
        worksheet.m_BRData.m_Notes.GetNote(0)->m_strKommentar = "Övervärde i maskiner";
        worksheet.m_RRData.m_Notes.GetNote(0)->m_strKommentar = "Resultatnot";
        CVerifRad& debet = worksheet.m_Verif.AddRad();
        debet.m_strRadID = "RFDb";
        debet.m_Debet = Amount("37650");
        debet.m_nBolagID = 1;
        CVerifRad& kredit = worksheet.m_Verif.AddRad();
        kredit.m_strRadID = "EKFR1";
        kredit.m_Kredit = Amount("37650");
        kredit.m_nBolagID = 1;
        worksheet.m_strInterna = "Avstämd mot köpeavtalet";
        worksheet.m_strAttest = "CD";
        worksheet.m_Datum.SetText("2024-03-08");
    }

    FixedMetricsDevice dc;
    CLinePrint lp;
};

TEST_F(SalesubPrintTest, TheWorksheetMatchesTheGoldenDump) {
    SamkmPrintRecorder worksheet;
    Fill(worksheet);
    PrintWorksheet(worksheet, 1);
    // The body's keep requests, in order: the balance sheet, its notes, the
    // result table and the income statement.
    EXPECT_EQ(worksheet.calls, (std::vector<int>{100, 10, 10, 200}));
    const std::string dump = Dump();
    for (const char* expected :
         {"'Försäljning dotterföretag/Dotterföretags samtrakmässiga värde'", "'BALANSRÄKNING'", "'S:a TILLGÅNGAR'",
          "'274 000'", "'Övervärde i maskiner'", "'REALISATIONSRESULTAT VID FÖRSÄLJNING'", "'262 350'",
          "'Tablårad'", "'37 650'", "'RESULTATRÄKNING'", "'Nettoomsättning'", "'Resultatnot'",
          "'Interna anteckningar:'", "'Avstämd mot köpeavtalet'", "'Datum 2024-03-08'", "'Attest CD'"})
        EXPECT_NE(dump.find(U(expected)), std::string::npos) << expected;
    // The tables in their order.
    EXPECT_LT(dump.find(U("'BALANSRÄKNING'")), dump.find(U("'Övervärde i maskiner'")));
    EXPECT_LT(dump.find(U("'Övervärde i maskiner'")), dump.find(U("'SAMTRAKMÄSSIGT VÄRDE'")));
    EXPECT_LT(dump.find(U("'SAMTRAKMÄSSIGT VÄRDE'")), dump.find(U("'Tablårad'")));
    EXPECT_LT(dump.find(U("'Tablårad'")), dump.find(U("'RESULTATRÄKNING'")));
    EXPECT_LT(dump.find(U("'RESULTATRÄKNING'")), dump.find(U("'Resultatnot'")));
    if (!wstest::ExpectGolden(dump, "salesub_print.txt")) GTEST_SKIP() << "golden dump written";
}

TEST_F(SalesubPrintTest, NoVoucherTableWithoutRowsAndNoInternalNotesWithoutOption1) {
    SamkmPrintRecorder worksheet;
    Fill(worksheet);
    worksheet.m_Verif.RemoveAllRader();
    PrintWorksheet(worksheet, 0);
    EXPECT_EQ(worksheet.calls, (std::vector<int>{100, 10, 10, 200}));
    const std::string dump = Dump();
    EXPECT_EQ(dump.find(U("'Tablårad'")), std::string::npos);
    EXPECT_EQ(dump.find(U("Interna anteckningar")), std::string::npos);
    EXPECT_EQ(dump.find(U("köpeavtalet")), std::string::npos);
    EXPECT_NE(dump.find(U("'RESULTATRÄKNING'")), std::string::npos);
    // The footer: the worksheet's date and attest.
    ResetPrintEngine();
    CLinePrint footer;
    footer.Begin(dc);
    worksheet.SetLinePrint(&footer);
    (void)worksheet.PrintPageFooterInt(0, 1);
    const std::string text = codepage::Cp1252ToUtf8(printtest::DumpPage(footer, 0));
    EXPECT_NE(text.find("'Datum 2024-03-08'"), std::string::npos) << text;
    EXPECT_NE(text.find("'Attest CD'"), std::string::npos);
    worksheet.SetLinePrint(nullptr);
}

}  // namespace
