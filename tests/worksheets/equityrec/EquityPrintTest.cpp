// The equity reconciliation's printout on the fixed-metrics device: the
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
#include "worksheets/equityrec/BilAvstEKTempl.h"

namespace {

// Binary mode keeps line ends as they are, matching how the golden file is written. A file that
// can't be opened gives an empty string, so the comparison then fails against a non-empty dump.
std::string AvstEKReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class EquityPrintTest : public wstest::EquityWorksheetTest {
protected:
    void SetUp() override {
        EquityWorksheetTest::SetUp();
        ResetPrintEngine();
        lp.Begin(dc);
    }
    void TearDown() override {
        ResetPrintEngine();
        EquityWorksheetTest::TearDown();
    }

    // A filled worksheet: an opening balance, the year's result, a user
    // row, the fetched closing balance, a note, attest and internal notes.
    CBilAvstEKTempl& Filled() {
        auto* worksheet =
            static_cast<CBilAvstEKTempl*>(CreateWorksheet(CDocTempl::kTypBilAvstEK, false, &group.m_DocHant));
        CBilAvstEKData& data = worksheet->m_Data;
        data.CreateDefaultRows();
        // Each triple is data row, column and text. Row 0 is the titles, so row 1 is the opening
        // balance. Row 12 starts as the free row and becomes the user row when its explanation is
        // typed. The closing balance becomes 500000 + 100000 + 285000 + 75000 = 960000, where
        // 285000 is 200000 + 90000 - 5000. Against the fetched 983000 the difference is -23000,
        // all in column 2.
        for (const auto& [row, col, text] : std::initializer_list<std::tuple<int, int, const char*>>{
                 {1, 1, "500000"}, {1, 2, "100000"}, {1, 3, "200000"}, {1, 4, "90000"}, {1, 7, "1"},
                 {2, 4, "75000"}, {4, 3, "90000"}, {4, 4, "-90000"}, {12, 0, "Koncernbidrag"}, {12, 3, "-5000"}}) {
            // EXPECT, since ASSERT returns without a value and can't be used in a function that
            // returns a reference.
            EXPECT_TRUE(data.SetCellText(row, col, text));
            data.Recalc(row, col);
        }
        EXPECT_TRUE(data.FetchReportedUB());
        data.Recalc(1, 1);
        data.m_Notes.GetNote(0)->m_strFotnot = "1";
        data.m_Notes.GetNote(0)->m_strKommentar = "Omräkningsdifferensen är fördelad.";
        worksheet->m_Datum.SetText("2024-03-08");
        worksheet->m_strAttest = "CD";
        worksheet->m_strInterna = "Stämd mot årsredovisningen";
        return *worksheet;
    }

    // Header and worksheet print in turn to the same CLinePrint, and the engine's current print
    // data is switched to whichever is about to print.
    void PrintWorksheet(CBilAvstEKTempl& worksheet, int option) {
        CHeader header(nullptr, CString(), CString(), false, false, &worksheet, option, nullptr);
        header.SetLinePrint(&lp);
        PrintEngine().currentPrintData = &header;
        ASSERT_EQ(header.Print(0), 1);
        worksheet.SetLinePrint(&lp);
        worksheet.ResetForPrint();
        PrintEngine().currentPrintData = &worksheet;
        ASSERT_EQ(worksheet.Print(option), 1);
        // The engine holds a plain pointer, and the header it pointed to first is a local of this
        // function.
        PrintEngine().currentPrintData = nullptr;
    }

    std::string Dump() {
        std::string dump;
        for (int page = 0; page < lp.GetPageCount(); ++page)
            dump += "== Page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(lp, page);
        // The printed text is in code page 1252, so expected texts with Swedish letters must go
        // through the same conversion before they are searched for.
        return codepage::Cp1252ToUtf8(dump);
    }

    // Declared before lp, which is begun on it, so that it is destroyed after lp.
    FixedMetricsDevice dc;
    CLinePrint lp;
};

TEST_F(EquityPrintTest, MatchesTheGoldenDump) {
    CBilAvstEKTempl& worksheet = Filled();
    PrintWorksheet(worksheet, 1);
    const std::string dump = Dump();
    const std::string golden = std::string(SAMTRAK_TEST_DATA_DIR) + "/equity_reconciliation_print.txt";
    // Any value counts, even an empty one. The skip ends the test before the comparison, so a run
    // that writes the file isn't reported as passed.
    if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << dump;
        GTEST_SKIP() << "golden dump written";
    }
    EXPECT_EQ(dump, AvstEKReadFile(golden));
}

TEST_F(EquityPrintTest, EveryPartIsPrinted) {
    CBilAvstEKTempl& worksheet = Filled();
    PrintWorksheet(worksheet, 1);
    const std::string dump = Dump();
    // The quotes belong to the search text, so a longer printed text that merely contains the
    // words doesn't match.
    for (const char* expected :
         {"'Avstämning eget kapital'", "'Belopp anges i'", "'Koncernen AB'", "'2011-01-01 - 2011-12-31'",
          "'Redovisad utgående balans 5)'", "'983 000'", "'Koncernbidrag'", "'Omräkningsdifferensen är fördelad.'",
          "'Interna anteckningar:'", "'Stämd mot årsredovisningen'", "'Datum 2024-03-08'", "'Attest CD'"})
        EXPECT_NE(dump.find(codepage::Cp1252ToUtf8(std::string(expected))), std::string::npos) << expected;
    // The footnotes' explanation, line by line.
    EXPECT_NE(dump.find(codepage::Cp1252ToUtf8(std::string("1) Ev ingående ackumulerad"))), std::string::npos);
    EXPECT_NE(dump.find("5) Knappen"), std::string::npos);
}

TEST_F(EquityPrintTest, InternalNotesOnlyWithOptionOne) {
    CBilAvstEKTempl& worksheet = Filled();
    PrintWorksheet(worksheet, 0);
    const std::string dump = Dump();
    EXPECT_EQ(dump.find("Interna anteckningar:"), std::string::npos);
    // Without the conversion this check would pass even if the notes were printed, as the raw
    // bytes of "ä" never occur in the UTF-8 dump.
    EXPECT_EQ(dump.find(codepage::Cp1252ToUtf8(std::string("Stämd mot årsredovisningen"))), std::string::npos);
    // Shows that the page was printed at all; an empty dump would satisfy both checks above.
    EXPECT_NE(dump.find("Attest CD"), std::string::npos);
}

}  // namespace
