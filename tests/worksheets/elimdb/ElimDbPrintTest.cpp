// The printouts of the worksheets of types 100 and 103 on the
// fixed-metrics device, as a print job lays them out: golden command
// dumps, the footnote texts, the footers at 50 % and 68 % of the width,
// and the free-equity worksheet with five companies (portrait, one table)
// and with six (landscape for its pages only, tables of 7 and then 10
// columns of 8 %). Set SAMTRAK_UPDATE_GOLDEN=1 to write the dumps anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <string>

#include "printroad/PrintTestSupport.h"
#include "platform/CodePage.h"
#include "worksheets/elimdb/ElimDbTestSupport.h"

namespace {

using wstest::Amount;

std::string ElimDbReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ElimDbPrintTest : public elimdbtest::ElimDbTest {
protected:
    void SetUp() override {
        ElimDbTest::SetUp();
        ResetPrintEngine();
        lp.Begin(dc);
    }
    void TearDown() override {
        ResetPrintEngine();
        ElimDbTest::TearDown();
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
        // The job gives every data source its orientation first: upright.
        worksheet.SetOrientation(1);
        ASSERT_TRUE(worksheet.BeginPrint(1, nullptr));
        ASSERT_EQ(worksheet.Print(option), 1);
        PrintEngine().currentPrintData = nullptr;
    }

    std::string Dump() {
        std::string dump;
        for (int page = 0; page < lp.GetPageCount(); ++page)
            dump += "== Page " + std::to_string(page + 1) + " orientation " +
                    std::to_string(lp.GetPage(page).m_orientation) + "\n" + printtest::DumpPage(lp, page);
        return codepage::Cp1252ToUtf8(dump);
    }

    void CheckGolden(const char* file) {
        const std::string dump = Dump();
        const std::string golden = std::string(SAMTRAK_TEST_DATA_DIR) + "/" + file;
        if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
            std::ofstream(golden, std::ios::binary) << dump;
            GTEST_SKIP() << "golden dump written";
        }
        EXPECT_EQ(dump, ElimDbReadFile(golden));
    }

    // The left edges (twips) of the boxes of the printed rows whose text
    // begins with the label.
    std::vector<int> BoxLefts(int page, const std::string& label) {
        std::vector<int> lefts;
        const std::string text = codepage::Cp1252ToUtf8(printtest::DumpPage(lp, page));
        bool inRow = false;
        size_t pos = 0;
        while (pos < text.size()) {
            const size_t end = text.find('\n', pos);
            const std::string line = text.substr(pos, end - pos);
            pos = end == std::string::npos ? text.size() : end + 1;
            if (line.find("'" + codepage::Cp1252ToUtf8(label)) != std::string::npos) inRow = true;
            if (inRow && line.rfind("LineBreak", 0) == 0) break;
            int left = 0;
            if (inRow && std::sscanf(line.c_str(), "Frame [%d,", &left) == 1) lefts.push_back(left);
        }
        return lefts;
    }

    // Shown companies added to the parent's direct subsidiaries until there
    // are count of them.
    void ShowCompanies(int count) {
        int id = 10;
        while (static_cast<int>(CBilFrEKData::GetBolag().size()) < count) {
            CBolag& company = shippedgroup::AddCompany(group, id, CBolag::kDotter, ("Bolag " + std::to_string(id)).c_str());
            company.m_strKortNamn = ("B" + std::to_string(id)).c_str();
            ++id;
        }
    }

    CBilBerFrEKTempl& FilledFrEK() {
        CBilBerFrEKTempl& worksheet = NewFrEK();
        int k = 1;
        for (CBolag* company : CBilFrEKData::GetBolag()) {
            CBolagFrEKData& data = *GetBolagFrEKData(*company);
            data.m_Belopp[0] = Amount(std::to_string(1000 * k).c_str());
            data.m_Belopp[4] = Amount(std::to_string(700 * k).c_str());
            ++k;
        }
        *worksheet.m_Data.GetSumma(0) = Amount("250000");
        *worksheet.m_Data.GetSumma(19) = Amount("-1500");
        worksheet.m_Data.RecalcAll();
        worksheet.m_strAttest = "CD";
        worksheet.m_Datum.SetText("2024-03-08");
        worksheet.m_strInterna = "Kontrollerad";
        return worksheet;
    }

    FixedMetricsDevice dc;
    CLinePrint lp;
};

TEST_F(ElimDbPrintTest, TheEliminationMatchesTheGoldenDump) {
    CBilDBTempl& worksheet = NewDBWithRows("Minor AB");
    worksheet.m_Header.m_strNummer = "A1";
    worksheet.m_BRData.FetchEgetKapital(*group.m_BolagHanterare.FindBolag(3), worksheet.m_Header.m_Andel);
    CElimDbBRData& br = worksheet.m_BRData;
    br.GetRad(0)->m_IBKredit = Amount("12500000");
    br.GetRad(2)->m_IBDebet = Amount("4200000");
    br.GetRad(2)->m_strFotnot = "1";
    br.GetRad(8 + 1)->m_IBDebet = Amount("8300000");
    (void)worksheet.RecalcBR(2, 3);
    br.m_Notes.GetNote(0)->m_strFotnot = "1";
    br.m_Notes.GetNote(0)->m_strKommentar = "Övervärde i fastigheten";
    worksheet.m_RRData.GetRad(3)->m_Debet = Amount("84000");
    (void)worksheet.RecalcFromRR(4, 1);
    worksheet.m_RRData.m_Notes.GetNote(0)->m_strKommentar = "Resultatnot";
    worksheet.m_strInterna = "Avstämd";
    worksheet.m_strAttest = "CD";
    worksheet.m_Datum.SetText("2024-03-08");
    PrintWorksheet(worksheet, 1);
    const std::string dump = Dump();
    // The explanation of the marks, the notes of both parts, the internal
    // notes, the footer from the middle of the width.
    for (const char* expected :
         {"***) Eget kapital i bolaget per bokslutsdagen", "'Övervärde i fastigheten'", "'Resultatnot'",
          "'Interna anteckningar:'", "'Avstämd'", "'UB företaget***)'", "'Över-/undervärden avs tillgångar/skulder'",
          "'Datum 2024-03-08'", "'Attest CD'", "'12500000'"})
        EXPECT_NE(dump.find(codepage::Cp1252ToUtf8(expected)), std::string::npos) << expected;
    CheckGolden("elimdb_print.txt");
}

TEST_F(ElimDbPrintTest, TheFootersSitAtHalfAndTwoThirdsOfTheWidth) {
    CBilDBTempl& db = NewDBWithRows();
    db.m_strAttest = "CD";
    db.m_Datum.SetText("2024-03-08");
    CBilBerFrEKTempl& frek = FilledFrEK();
    struct Case {
        const char* name;
        CDocTempl* worksheet;
        int percent;
    };
    const Case cases[] = {{"type 100", &db, 50}, {"type 103", &frek, 68}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPrintEngine();
        CLinePrint line;
        line.Begin(dc);
        c.worksheet->SetLinePrint(&line);
        (void)c.worksheet->PrintPageFooterInt(0, 1);
        const std::string text = codepage::Cp1252ToUtf8(printtest::DumpPage(line, 0));
        const size_t found = text.find("'Datum 2024-03-08'");
        ASSERT_NE(found, std::string::npos) << text;
        const size_t start = text.rfind('\n', found);
        int x = -1;
        ASSERT_EQ(std::sscanf(text.c_str() + (start == std::string::npos ? 0 : start + 1), "Text [%d,", &x), 1);
        // The position in twips from the left margin over the printable
        // width.
        const CRect& margins = line.GetMarginsTwips();
        const int width = line.GetPageWidth() - margins.left - margins.right;
        EXPECT_NEAR(100.0 * (x - margins.left) / width, c.percent, 0.5) << text;
        EXPECT_NE(text.find("'Attest CD'"), std::string::npos);
        c.worksheet->SetLinePrint(nullptr);
    }
    // Without option 1 no internal notes.
    db.m_strInterna = "Hemlig";
    PrintWorksheet(db, 0);
    EXPECT_EQ(Dump().find("Hemlig"), std::string::npos);
}

TEST_F(ElimDbPrintTest, FreeEquityWithFiveCompaniesIsOnePortraitTable) {
    ShowCompanies(5);
    CBilBerFrEKTempl& worksheet = FilledFrEK();
    PrintWorksheet(worksheet, 1);
    // Upright; the table on the first page, the footnotes running over.
    ASSERT_EQ(lp.GetPageCount(), 2);
    EXPECT_EQ(lp.GetPage(0).m_orientation, 1);
    EXPECT_EQ(lp.GetPage(1).m_orientation, 1);
    EXPECT_NE(codepage::Cp1252ToUtf8(printtest::DumpPage(lp, 0)).find("'=   TOTALT FRITT EGET KAPITAL I SAMTRAKEN'"),
              std::string::npos);
    EXPECT_FALSE(worksheet.m_bBredUtskrift);
    // The parent's lines span the companies; seven columns elsewhere, the
    // labels taking what the six of 12 % leave.
    EXPECT_EQ(BoxLefts(0, "+/- Moderföretagets").size(), 2u);
    const std::vector<int> lefts = BoxLefts(0, "    Samtrakens andel");
    ASSERT_EQ(lefts.size(), 7u);
    const CRect& margins = lp.GetMarginsTwips();
    const double width = lp.GetPageWidth() - margins.left - margins.right;
    EXPECT_NEAR((lefts[1] - lefts[0]) / width * 100, 28, 0.5);
    EXPECT_NEAR((lefts[2] - lefts[1]) / width * 100, 12, 0.5);
    const std::string dump = Dump();
    for (const char* expected : {"'1) Enl företagets officiella bokslut", "'Interna anteckningar:'", "'Kontrollerad'",
                                 "'Om negativt fritt eget kapital:'", "'B10'", "'Datum 2024-03-08'"})
        EXPECT_NE(dump.find(codepage::Cp1252ToUtf8(expected)), std::string::npos) << expected;
    CheckGolden("frek_print_five.txt");
}

TEST_F(ElimDbPrintTest, FreeEquityWithSixCompaniesPrintsAcrossInTablesOfSevenThenTen) {
    ShowCompanies(6);
    CBilBerFrEKTempl& worksheet = FilledFrEK();
    PrintWorksheet(worksheet, 0);
    ASSERT_GE(lp.GetPageCount(), 1);
    for (int page = 0; page < lp.GetPageCount(); ++page) EXPECT_EQ(lp.GetPage(page).m_orientation, 2) << page;
    EXPECT_FALSE(worksheet.m_bBredUtskrift);
    const std::string dump = Dump();
    // The first table: the labels and the six companies; the second,
    // after the footnotes: the totals column alone.
    const size_t footnote = dump.find(codepage::Cp1252ToUtf8("1) Enl företagets"));
    ASSERT_NE(footnote, std::string::npos);
    EXPECT_LT(dump.find("'B12'"), footnote);
    // 250 000 + 700 x (1 + ... + 6) - 1 500 in the total row.
    const size_t total = dump.find("'263 200'");
    ASSERT_NE(total, std::string::npos);
    EXPECT_GT(total, footnote);
    EXPECT_EQ(dump.find("Interna anteckningar:"), std::string::npos);
    // Columns of 8 %: the labels take the other 52 %.
    const std::vector<int> lefts = BoxLefts(0, "    Samtrakens andel");
    ASSERT_EQ(lefts.size(), 7u);
    const CRect& margins = lp.GetMarginsTwips();
    const double width = lp.GetPageWidth() - margins.left - margins.right;
    EXPECT_NEAR((lefts[1] - lefts[0]) / width * 100, 52, 0.5);
    EXPECT_NEAR((lefts[2] - lefts[1]) / width * 100, 8, 0.5);
    CheckGolden("frek_print_six.txt");

    // What the job prints next is upright again, on a page of its own.
    printtest::PlainData next;
    next.SetLinePrint(&lp);
    const int pages = lp.GetPageCount();
    next.SetOrientation(lp.GetNextOrientation());
    next.PrintText(0, "Nästa", 1);
    EXPECT_EQ(lp.GetPageCount(), pages + 1);
    EXPECT_EQ(lp.GetPage(lp.GetPageCount() - 1).m_orientation, 1);
}

TEST_F(ElimDbPrintTest, ThePrintedTablesColumns) {
    ShowCompanies(17);
    CBilBerFrEKTempl& worksheet = FilledFrEK();
    // 19 columns: 0 to 6, 7 to 16, 17 and 18.
    const std::vector<std::pair<int, int>> expected = {{0, 6}, {7, 16}, {17, 18}};
    std::vector<std::pair<int, int>> tables;
    const int last = worksheet.m_Data.GetColumnCount() - 1;
    for (int first = 0, size = 7; first <= last; first += size, size = 10)
        tables.emplace_back(first, std::min(first + size - 1, last));
    EXPECT_EQ(tables, expected);
    CFrEKPrintTable firstTable(worksheet.m_Data, 0, 6, true);
    EXPECT_EQ(firstTable.GetColumnCount(), 7);
    EXPECT_EQ(firstTable.GetStretchColumn(), 0);
    EXPECT_EQ(firstTable.GetColumnWidthPercent(0), 0);
    EXPECT_EQ(firstTable.GetColumnWidthPercent(1), 8);
    CFrEKPrintTable second(worksheet.m_Data, 7, 16, true);
    EXPECT_EQ(second.GetStretchColumn(), -1);
    EXPECT_EQ(second.GetColumnWidthPercent(0), 8);
    EXPECT_EQ(second.GetCellText(4, 0), worksheet.m_Data.GetCellText(4, 7));
    // A spanning label is cut to the table's part of the span.
    CGridRange range;
    ASSERT_TRUE(second.GetCoveredCells(1, 1, range));
    EXPECT_EQ(range, CGridRange(1, 1, 1, 10));
    CFrEKPrintTable third(worksheet.m_Data, 17, 18, true);
    ASSERT_TRUE(third.GetCoveredCells(1, 1, range));
    EXPECT_EQ(range, CGridRange(1, 1, 1, 1));
    EXPECT_FALSE(third.GetCoveredCells(1, 2, range));
    CFrEKPrintTable upright(worksheet.m_Data, 0, 6, false);
    EXPECT_EQ(upright.GetColumnWidthPercent(3), 12);
}

}  // namespace
