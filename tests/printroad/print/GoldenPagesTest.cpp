// A three-page sample laid out on the fixed-metrics device, compared with
// its golden dump: the command lists of every page (header band, title band,
// column headings, rows, page numbers) and the drawing of the first page
// (with the date line). Set SAMTRAK_UPDATE_GOLDEN=1 to write the dump anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "printroad/PrintTestSupport.h"
#include "printroad/SampleChart.h"
#include "platform/CodePage.h"

using namespace printtest;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(LinePrintTest, ThreePagesOfASampleMatchTheGoldenDump) {
    SampleChart chart(130);
    chart.SetLinePrint(&lp);
    CHeader header("Koncernen Exempel AB", "Samtrak 2024", "Kontoplan", true, true, &chart, 0, nullptr);
    header.SetLinePrint(&lp);
    PrintEngine().currentPrintData = &header;
    ASSERT_EQ(header.Print(0), 1);
    PrintEngine().currentPrintData = &chart;
    chart.ResetForPrint();
    ASSERT_EQ(chart.Print(0), 1);
    PrintEngine().currentPrintData = nullptr;
    ASSERT_EQ(lp.GetPageCount(), 3);

    // Playing the pages closes the page-number section, so that the page
    // numbers show the section's length.
    FixedMetricsDevice target;
    std::string drawing;
    for (int page = 2; page >= 0; --page) drawing = Play(page, target);

    std::string dump;
    for (int page = 0; page < 3; ++page) dump += "== Page " + std::to_string(page + 1) + "\n" + DumpPage(lp, page);
    dump += "== Drawing of page 1\n" + drawing;
    dump = codepage::Cp1252ToUtf8(dump);

    const std::string golden = std::string(SAMTRAK_TEST_DATA_DIR) + "/three_pages.txt";
    if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << dump;
        GTEST_SKIP() << "golden dump written";
    }
    EXPECT_EQ(dump, ReadFile(golden));
}

TEST_F(LinePrintTest, TheSampleBreaksItsPagesAtTheBottomMargin) {
    SampleChart chart(130);
    chart.SetLinePrint(&lp);
    CHeader header("Koncernen Exempel AB", "", "", true, false, &chart, 0, nullptr);
    header.SetLinePrint(&lp);
    header.Print(0);
    chart.Print(0);
    for (int page = 0; page < lp.GetPageCount(); ++page) {
        CPrintCommandList& list = lp.GetPage(page);
        for (int i = 0; i < list.GetSize(); ++i) {
            const std::string d = list.GetAt(i)->Describe().str();
            if (d.rfind("Text", 0) != 0 || d.find("'Samtrak'") != std::string::npos) continue;
            EXPECT_LT(list.GetAt(i)->GetBottom(), kBottom) << "page " << page << ": " << d;
            EXPECT_GE(list.GetAt(i)->GetTop(), kMargin / 2) << "page " << page << ": " << d;
        }
    }
    // Every page has exactly one header band, title band and heading row.
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(CountCommands(lp, page, "Header"), 1);
        EXPECT_EQ(CountCommands(lp, page, "Fill"), 1);
        EXPECT_EQ(CountCommands(lp, page, "Text [1442,"), 2) << DumpPage(lp, page);  // title and "Konto"
    }
}

TEST_F(LinePrintTest, TheHeaderBandAndDateLine) {
    CPCHeader header;
    header.m_hasTitle = true;
    header.m_title = "Koncernen";
    header.m_text1 = "Vänster";
    header.m_text2 = "Mitten";
    header.m_showPageNumber = true;
    header.m_showDateLine = true;
    header.m_linePrint = &lp;
    header.m_pageNumber = 4;
    lp.SetupPage(dc, 1);
    FixedMetricsDevice target;
    header.Execute(target, 0);
    // Margins of 1417 reach 697 into them; the band's top is a quarter of the
    // top margin; the date line is 240 below the bottom margin.
    EXPECT_EQ(Joined(target.Log()),
              "Text 720,354 [Arial -160 i] 'Koncernen'\n"
              "Text 10706,354 [Arial -160 i] 'Sida 4'\n"
              "Line 720,554 11186,554 #000000\n"
              "Text 5713,15661 [Arial -160 i] 'Mitten'\n"
              "Line 720,15861 11186,15861 #000000\n"
              "Text 720,15901 [Arial -160 i] 'Vänster'\n"
              "Text 9906,15901 [Arial -160 i] '2024-03-07 09.05'\n");
    EXPECT_EQ(target.GetFont().height, -200);  // the device's font is back

    // Landscape pages put the band 320 above the top margin; never above 80.
    lp.SetMargins(CRect(10, 5, 10, 10));
    lp.SetupPage(dc, 2);
    target.ClearLog();
    header.m_showDateLine = false;
    header.Execute(target, 0);
    EXPECT_EQ(target.Log()[0], "Text 567,80 [Arial -160 i] 'Koncernen'");
}

}  // namespace
