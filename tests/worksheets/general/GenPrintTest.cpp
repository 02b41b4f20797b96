// The printout of the general voucher on the fixed-metrics device: the
// header grid at the top of every page, the two sections and the notes,
// the internal notes only with print option 1, the attest footer at the
// bottom of every page. Set SAMTRAK_UPDATE_GOLDEN=1 to write the dump anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "worksheets/WorksheetTestSupport.h"
#include "printroad/PrintTestSupport.h"
#include "model/documents/VerifRad.h"
#include "platform/CodePage.h"

namespace {

using wstest::Amount;

std::string GenReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class GenPrintTest : public wstest::WorksheetTest {
protected:
    void SetUp() override {
        WorksheetTest::SetUp();
        ResetPrintEngine();
        lp.Begin(dc);
    }
    void TearDown() override {
        ResetPrintEngine();
        WorksheetTest::TearDown();
    }

    // A voucher long enough for two pages: forty stock rows, one cost row,
    // a note, attest and internal notes.
    CBilGenTempl& LongVoucher() {
        CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
        worksheet.m_Header.m_strNummer = "12";
        for (int i = 0; i < 40; ++i) {
            CGenBRRad& rad = worksheet.m_BRData.AddRad();
            rad.m_strRadID = i % 2 ? "OTVL3" : "OTVL1";
            rad.m_nBolagID = 1 + i % 2;
            rad.m_JustKredit = Amount(std::to_string(100 * (i + 1)).c_str());
        }
        CGenRRRad& cost = worksheet.m_RRData.AddRad();
        cost.m_strRadID = "ROFI";
        cost.m_nBolagID = CVerifRad::kSamtrak;
        cost.m_Debet = Amount("82000");
        worksheet.m_RRData.RecalcResult(1, false);
        worksheet.m_BRData.m_Notes.GetNote(0)->m_strFotnot = "1";
        worksheet.m_BRData.m_Notes.GetNote(0)->m_strKommentar = "Internvinsten i Dotter AB:s lager";
        worksheet.m_RRData.m_Notes.GetNote(0)->m_strKommentar = "Syns aldrig";
        worksheet.m_AttestDatum.SetText("2024-03-08");
        worksheet.m_strAttest = "CD";
        worksheet.m_strInterna = "Kontrollerad mot lagerlistan";
        return worksheet;
    }

    // Prints the worksheet as a print job does: its header on every page,
    // then its body, with the option.
    void PrintWorksheet(CBilGenTempl& worksheet, int option) {
        CHeader header(nullptr, CString(), CString(), false, false, &worksheet, option, nullptr);
        header.SetLinePrint(&lp);
        PrintEngine().currentPrintData = &header;
        ASSERT_EQ(header.Print(0), 1);
        worksheet.SetLinePrint(&lp);
        worksheet.ResetForPrint();
        PrintEngine().currentPrintData = &worksheet;
        ASSERT_EQ(worksheet.Print(option), 1);
        PrintEngine().currentPrintData = nullptr;
    }

    std::string Dump() {
        std::string dump;
        for (int page = 0; page < lp.GetPageCount(); ++page)
            dump += "== Page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(lp, page);
        return codepage::Cp1252ToUtf8(dump);
    }

    FixedMetricsDevice dc;
    CLinePrint lp;
};

TEST_F(GenPrintTest, TwoPagesMatchTheGoldenDump) {
    CBilGenTempl& worksheet = LongVoucher();
    PrintWorksheet(worksheet, 1);
    ASSERT_EQ(lp.GetPageCount(), 2);
    const std::string dump = Dump();
    const std::string golden = std::string(SAMTRAK_TEST_DATA_DIR) + "/general_voucher_print.txt";
    if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << dump;
        GTEST_SKIP() << "golden dump written";
    }
    EXPECT_EQ(dump, GenReadFile(golden));
}

TEST_F(GenPrintTest, EveryPageHasTheHeaderAndTheFooter) {
    CBilGenTempl& worksheet = LongVoucher();
    PrintWorksheet(worksheet, 1);
    ASSERT_EQ(lp.GetPageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const std::string text = printtest::DumpPage(lp, page);
        for (const char* expected : {"'Internvinst i lager'", "'Samtrakver. nr.'", "'Koncernen AB'",
                                     "'2023-01-01 - 2023-12-31'", "'Datum 2024-03-08'", "'Attest CD'"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    const std::string last = printtest::DumpPage(lp, 1);
    EXPECT_NE(last.find("'Interna anteckningar:'"), std::string::npos) << last;
    EXPECT_NE(last.find("'Kontrollerad mot lagerlistan'"), std::string::npos) << last;
    EXPECT_NE(last.find("'Internvinsten i Dotter AB:s lager'"), std::string::npos) << last;
    // The income statement's notes are kept but never printed.
    EXPECT_EQ(Dump().find("Syns aldrig"), std::string::npos);
}

TEST_F(GenPrintTest, InternalNotesOnlyWithOptionOne) {
    CBilGenTempl& worksheet = LongVoucher();
    PrintWorksheet(worksheet, 0);
    const std::string dump = Dump();
    EXPECT_EQ(dump.find("Interna anteckningar:"), std::string::npos);
    EXPECT_EQ(dump.find("Kontrollerad mot lagerlistan"), std::string::npos);
    EXPECT_NE(dump.find("Attest CD"), std::string::npos);
}

}  // namespace
