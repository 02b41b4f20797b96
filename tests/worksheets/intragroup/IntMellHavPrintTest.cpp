// The printout of the intra-group balances worksheet on the fixed-metrics
// device: the header grid at the top of every page, the items with the
// reconciled ones marked "X", the summary, the notes, the internal notes
// only with print option 1, the attest footer at the bottom of every page.
// Set SAMTRAK_UPDATE_GOLDEN=1 to write the dump anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "printroad/PrintTestSupport.h"
#include "platform/CodePage.h"
#include "worksheets/intragroup/IntMellHavTestSupport.h"

namespace {

using imhtest::Amount;

std::string ImhReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class IntMellHavPrintTest : public imhtest::IntMellHavTest {
protected:
    void SetUp() override {
        IntMellHavTest::SetUp();
        ResetPrintEngine();
        lp.Begin(dc);
    }
    void TearDown() override {
        ResetPrintEngine();
        IntMellHavTest::TearDown();
    }

    // Forty items between the parent, its kronor subsidiary and the euro
    // one, every third reconciled, on three pages; a summary with an
    // adjustment, a note, attest and internal notes.
    CBilIntMellHavTmpl& LongWorksheet() {
        CBilIntMellHavTmpl& worksheet = NewWorksheet();
        worksheet.m_Header.m_strNummer = "7";
        const char* codes[] = {"ATF2", "LS5", "OTKF3", "KS6"};
        const int companies[] = {imhtest::kModer, imhtest::kDotter, imhtest::kEuro};
        for (int i = 0; i < 40; ++i) {
            const int company = companies[i % 3];
            const int sign = i % 2 ? -1 : 1;
            const std::string sek = std::to_string(sign * 1050 * (i + 1));
            const std::string local = company == imhtest::kEuro ? std::to_string(sign * 100 * (i + 1)) : sek;
            CIntMellHavDataElimBPRad& rad = AddItem(worksheet, company, codes[i % 4], companies[(i + 1) % 3],
                                                    sek.c_str(), local.c_str());
            rad.m_strText = ("Faktura " + std::to_string(1000 + i)).c_str();
            rad.m_bAvstamd = i % 3 == 0;
        }
        worksheet.m_ElimBP.RecalcSum();
        worksheet.m_Sam.Rebuild();
        worksheet.m_Sam.GetRad(0)->m_Justering = Amount("-1050");
        worksheet.m_Sam.Rebuild();
        worksheet.m_ElimBP.m_Notes.GetNote(0)->m_strFotnot = "1";
        worksheet.m_ElimBP.m_Notes.GetNote(0)->m_strKommentar = "Differensen avser en faktura i transit";
        worksheet.m_AttestDatum.SetText("2024-03-08");
        worksheet.m_strAttest = "CD";
        worksheet.m_strInterna = "Avstämd mot reskontran";
        return worksheet;
    }

    // Prints the worksheet as a print job does: its header on every page,
    // then its body, with the option.
    void PrintWorksheet(CBilIntMellHavTmpl& worksheet, int option) {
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

    // Every page's commands, as the program's texts are (cp1252).
    std::string Dump() {
        std::string dump;
        for (int page = 0; page < lp.GetPageCount(); ++page)
            dump += "== Page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(lp, page);
        return dump;
    }

    FixedMetricsDevice dc;
    CLinePrint lp;
};

TEST_F(IntMellHavPrintTest, ThreePagesMatchTheGoldenDump) {
    CBilIntMellHavTmpl& worksheet = LongWorksheet();
    PrintWorksheet(worksheet, 1);
    ASSERT_EQ(lp.GetPageCount(), 3);
    const std::string dump = codepage::Cp1252ToUtf8(Dump());
    const std::string golden = std::string(SAMTRAK_TEST_DATA_DIR) + "/intragroup_print.txt";
    if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << dump;
        GTEST_SKIP() << "golden dump written";
    }
    EXPECT_EQ(dump, ImhReadFile(golden));
}

TEST_F(IntMellHavPrintTest, ReconciledItemsAreMarkedAndEveryPageHasHeaderAndFooter) {
    CBilIntMellHavTmpl& worksheet = LongWorksheet();
    PrintWorksheet(worksheet, 1);
    ASSERT_EQ(lp.GetPageCount(), 3);
    const std::string dump = Dump();
    // Fourteen of the forty items are reconciled; no "1" or "0" marks.
    size_t marks = 0;
    for (size_t at = dump.find("] flags="); at != std::string::npos; at = dump.find("] flags=", at + 1)) {
        const size_t text = dump.find('\'', at);
        if (dump.compare(text, 3, "'X'") == 0) ++marks;
    }
    EXPECT_EQ(marks, 14u);
    EXPECT_FALSE(worksheet.m_ElimBP.IsPrintMode());
    EXPECT_EQ(worksheet.m_ElimBP.GetCellText(2, CIntMellHavDataElimBP::kAvstamd), "1");
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const std::string text = printtest::DumpPage(lp, page);
        for (const char* expected : {"'Specifikation Interna mellanhavanden'", "'Samtrakver. nr.'", "'Koncernen AB'",
                                     "'Datum 2024-03-08'", "'Attest CD'"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    for (const char* expected : {"'ELIMINERINGAR  AV BALANSPOSTER'",
                                 "'Sammanställning för elimineringar i balansräkningen i Samtraktablån'",
                                 "'Differensen avser en faktura i transit'", "'Interna anteckningar:'",
                                 "'Avstämd mot reskontran'"})
        EXPECT_NE(dump.find(expected), std::string::npos) << expected;
}

TEST_F(IntMellHavPrintTest, InternalNotesOnlyWithOptionOne) {
    CBilIntMellHavTmpl& worksheet = LongWorksheet();
    PrintWorksheet(worksheet, 0);
    const std::string dump = Dump();
    EXPECT_EQ(dump.find("Interna anteckningar:"), std::string::npos);
    EXPECT_EQ(dump.find("Avstämd mot reskontran"), std::string::npos);
    EXPECT_NE(dump.find("Attest CD"), std::string::npos);
}

}  // namespace
