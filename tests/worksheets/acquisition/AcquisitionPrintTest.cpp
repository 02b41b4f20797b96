// The acquisition analysis's printout on the fixed-metrics device: the
// header grid at the top of every page, the rows, the notes and the
// footnotes' explanation, the internal notes only with print option 1, the
// attest footer at the bottom of every page. Set SAMTRAK_UPDATE_GOLDEN=1 to
// write the dump anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "printroad/PrintTestSupport.h"
#include "platform/CodePage.h"
#include "worksheets/EquityGroupSupport.h"
#include "worksheets/acquisition/BilForvarvTempl.h"

namespace {

// Reads in binary, as the dump is written, so line ends are compared unchanged. A file that cannot
// be opened gives an empty string, and the comparison then fails.
std::string ForvarvReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Filled builds the analysis, PrintAnalysis prints it through lp onto dc, and Dump turns the pages
// into text for the tests to compare or search.
class AcquisitionPrintTest : public wstest::EquityWorksheetTest {
protected:
    void SetUp() override {
        EquityWorksheetTest::SetUp();
        // The print engine is reached through a global function, so it is reset before and after
        // each test to keep state from passing between them.
        ResetPrintEngine();
        lp.Begin(dc);
    }
    void TearDown() override {
        ResetPrintEngine();
        EquityWorksheetTest::TearDown();
    }

    // Dotter AB's analysis: a price, its equity, a surplus and an
    // undervalue, a note, attest and internal notes.
    CBilForvarvTempl& Filled() {
        auto* analysis =
            static_cast<CBilForvarvTempl*>(CreateWorksheet(CDocTempl::kTypBilForvarv, false, &group.m_DocHant));
        analysis->m_Header.m_nBolagID = wstest::kDotterId;
        // Brings in the company's share, printed as "60,00"; the company cell's handler is not
        // used here, so the id is set on its own above.
        analysis->m_Header.SetBolag(group.m_BolagHanterare.FindBolag(wstest::kDotterId));
        CBilForvarvData& data = analysis->m_Data;
        // Must come before the amounts: a new analysis has no rows, and the row numbers below
        // count on the default set.
        data.CreateDefaultRows();
        // Row 1 is the price, rows 2 to 5 equity, row 6 a surplus of 1 000 000 in debit with
        // footnote 1, and row 7 an undervalue of 200 000 in credit.
        for (const auto& [row, col, text] : std::initializer_list<std::tuple<int, int, const char*>>{
                 {1, 3, "4 000 000"}, {2, 1, "500 000"}, {3, 1, "123 000"}, {4, 1, "285 000"}, {5, 1, "75 000"},
                 {6, 2, "1 000 000"}, {6, 4, "1"}, {7, 3, "200 000"}}) {
            EXPECT_TRUE(data.SetCellText(row, col, text));
            data.Recalc(row, col);
        }
        // The same "1" as in row 6's footnote column, which ties the note to that row.
        data.m_Notes.GetNote(0)->m_strFotnot = "1";
        data.m_Notes.GetNote(0)->m_strKommentar = "Marken värderad av extern värderingsman.";
        analysis->m_Datum.SetText("2024-03-08");
        analysis->m_strAttest = "CD";
        analysis->m_strInterna = "Köpeavtal i pärm 3";
        return *analysis;
    }

    void PrintAnalysis(CBilForvarvTempl& analysis, int option) {
        CHeader header(nullptr, CString(), CString(), false, false, &analysis, option, nullptr);
        header.SetLinePrint(&lp);
        PrintEngine().currentPrintData = &header;
        ASSERT_EQ(header.Print(0), 1);
        // The analysis continues on the same CLinePrint as the header, so both end up in one set
        // of pages.
        analysis.SetLinePrint(&lp);
        analysis.ResetForPrint();
        PrintEngine().currentPrintData = &analysis;
        ASSERT_EQ(analysis.Print(option), 1);
        // The CHeader is a local object, and the engine must not keep pointing at print data after
        // the printing is done.
        PrintEngine().currentPrintData = nullptr;
    }

    std::string Dump() {
        std::string dump;
        for (int page = 0; page < lp.GetPageCount(); ++page)
            dump += "== Page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(lp, page);
        // Converted once at the end; the page headings are plain ASCII and come through unchanged.
        return codepage::Cp1252ToUtf8(dump);
    }

    // Declared before lp, so it is destroyed after the CLinePrint that was begun on it.
    FixedMetricsDevice dc;
    CLinePrint lp;
};

TEST_F(AcquisitionPrintTest, MatchesTheGoldenDump) {
    CBilForvarvTempl& analysis = Filled();
    PrintAnalysis(analysis, 1);
    const std::string dump = Dump();
    const std::string golden = std::string(SAMTRAK_TEST_DATA_DIR) + "/acquisition_analysis_print.txt";
    if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << dump;
        // A run that writes the file ends as skipped, since it has compared nothing.
        GTEST_SKIP() << "golden dump written";
    }
    EXPECT_EQ(dump, ForvarvReadFile(golden));
}

TEST_F(AcquisitionPrintTest, EveryPartIsPrinted) {
    CBilForvarvTempl& analysis = Filled();
    PrintAnalysis(analysis, 1);
    const std::string dump = Dump();
    // The quotes belong to the dump and make each search match a whole printed text, not a part of
    // a longer one.
    for (const char* expected :
         {"'Förvärvsanalys'", "'Moder AB'", "'Dotter AB'", "'Förvärvad andel, %'", "'60,00'", "'26,30'",
          "'Förvärvat eget kapital'", "'Bundna reserver *)'", "'Uppskjuten skattefordran ****)'", "'TOTALT'",
          "'Marken värderad av extern värderingsman.'", "'Interna anteckningar:'", "'Köpeavtal i pärm 3'",
          "'Datum 2024-03-08'", "'Attest CD'"})
        EXPECT_NE(dump.find(codepage::Cp1252ToUtf8(std::string(expected))), std::string::npos) << expected;
    // No quotes here: these are only pieces of the longer explanation of the footnotes.
    EXPECT_NE(dump.find(codepage::Cp1252ToUtf8(std::string("OBS Till över-/undervärden"))), std::string::npos);
    EXPECT_NE(dump.find(codepage::Cp1252ToUtf8(std::string("förvärvade förlustavdrag."))), std::string::npos);
}

TEST_F(AcquisitionPrintTest, InternalNotesOnlyWithOptionOne) {
    CBilForvarvTempl& analysis = Filled();
    PrintAnalysis(analysis, 0);
    const std::string dump = Dump();
    EXPECT_EQ(dump.find("Interna anteckningar:"), std::string::npos);
    EXPECT_EQ(dump.find(codepage::Cp1252ToUtf8(std::string("Köpeavtal i pärm 3"))), std::string::npos);
    // The attest footer must still be there, so the two absent texts are not just the result of an
    // empty printout.
    EXPECT_NE(dump.find("Attest CD"), std::string::npos);
}

}  // namespace
