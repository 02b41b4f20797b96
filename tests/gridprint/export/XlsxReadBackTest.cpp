// Workbooks read back by tools of the test machine: the parts of the .xlsx
// file with unzip and xmllint, and the values of every sheet through
// LibreOffice's CSV export (in a private profile).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TableExportInstalled.h"
#include "TempFolder.h"
#include "gridprint/ExportTestSupport.h"
#include "gridprint/GridTestSupport.h"
#include "gridprint/export/TableExport.h"
#include "platform/CodePage.h"
#include "printroad/JobTestSupport.h"

using namespace exporttest;
using namespace gridtest;
using printtest::RunTool;

namespace {

// One part of the workbook, as text.
std::string Part(const std::string& workbook, const std::string& part) {
    return RunTool({"unzip", "-p", workbook, part});
}

// The XPath's answer on the XML text (namespaces ignored by local-name()).
std::string XPath(const TempFolder& temp, const std::string& xml, const std::string& expression) {
    const std::string file = temp.File("part.xml");
    TempFolder::WriteText(file, xml);
    std::string answer = RunTool({"xmllint", "--xpath", expression, file});
    while (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
}

std::string Node(const std::string& name) { return "*[local-name()='" + name + "']"; }

// A table of a text column, an amount column of 1440 twips and a date.
void FillSample(Table2& t) {
    t.titles = {"Rad", "Belopp", "Datum"};
    t.types = {1, 10, 6};
    t.percents = {20, 15, 10};  // 15 % of 1000 pixels = 150 pixels
    t.cells = {{"Kassa och bank", "1 234,5", "2024-12-31"}, {"Summa", "-2 000", "2024-01-01"}};
}

class XlsxReadBack : public ::testing::Test {
protected:
    std::string Export(Table2& t, const std::string& name) {
        const std::string path = temp.File(name);
        ExportSettings s;
        s.kind = kExportExcel;
        s.path = path.c_str();
        s.askForFile = false;
        s.offerToOpen = false;
        s.centreHeader = "Koncern & Co";
        EXPECT_EQ(t.Export(nullptr, s), kExportDone);
        return path;
    }

    SwedishSeparators swedish;
    TempFolder temp;
};

TEST_F(XlsxReadBack, ThePartsHoldWidthsFormatsBoldTitlesLandscapeAndTheRepeatedRow) {
    Table2 t;
    FillSample(t);
    t.percents = {20, 96, 10};  // 96 % of 1000 pixels at 96 dpi: 960 pixels = 14400 twips
    const std::string path = Export(t, "tabell.xlsx");
    const std::string sheet = Part(path, "xl/worksheets/sheet1.xml");
    const std::string styles = Part(path, "xl/styles.xml");
    const std::string workbook = Part(path, "xl/workbook.xml");

    // 14400 twips are 960 pixels, 160 characters; the file keeps the
    // spreadsheet's padding of 0.71 characters.
    EXPECT_EQ(XPath(temp, sheet, "string(//" + Node("col") + "[@min='2']/@width)"), "160.7109375");
    EXPECT_EQ(XPath(temp, sheet, "string(//" + Node("pageSetup") + "/@orientation)"), "landscape");
    EXPECT_EQ(XPath(temp, workbook, "string(//" + Node("definedName") + "[@name='_xlnm.Print_Titles'])"),
              "Blad1!$1:$1");
    EXPECT_EQ(XPath(temp, sheet, "string(//" + Node("oddHeader") + ")"),
              "&L&\"Arial\"&8&C&\"Arial,Bold\"&12Koncern & Co&R&\"Arial\"&8");

    // B2 holds the number 1234.5 in a style of the number format
    // "#,##0.00"; A1 is bold.
    EXPECT_EQ(XPath(temp, sheet, "string(//" + Node("c") + "[@r='B2']/" + Node("v") + ")"), "1234.5");
    const std::string b2Style = XPath(temp, sheet, "string(//" + Node("c") + "[@r='B2']/@s)");
    const std::string a1Style = XPath(temp, sheet, "string(//" + Node("c") + "[@r='A1']/@s)");
    const std::string xf = "//" + Node("cellXfs") + "/" + Node("xf");
    const std::string numFmtId =
        XPath(temp, styles, "string(" + xf + "[" + std::to_string(std::atoi(b2Style.c_str()) + 1) + "]/@numFmtId)");
    EXPECT_EQ(XPath(temp, styles, "string(//" + Node("numFmt") + "[@numFmtId='" + numFmtId + "']/@formatCode)"),
              "#,##0.00");
    const std::string fontId =
        XPath(temp, styles, "string(" + xf + "[" + std::to_string(std::atoi(a1Style.c_str()) + 1) + "]/@fontId)");
    EXPECT_EQ(XPath(temp, styles, "count(//" + Node("fonts") + "/" + Node("font") + "[" +
                                      std::to_string(std::atoi(fontId.c_str()) + 1) + "]/" + Node("b") + ")"),
              "1");
}

TEST_F(XlsxReadBack, AColumnOf1440TwipsIsSixteenCharactersWide) {
    CPExcel xl;
    ASSERT_TRUE(xl.OpenWorkbook(2));
    ASSERT_TRUE(xl.SetSheetColumnWidth(1, 1440));
    ASSERT_TRUE(xl.SetCell(1, "'x"));
    const std::string own = temp.File("sexton.xlsx");
    ASSERT_TRUE(xl.SaveAs(own.c_str()));
    EXPECT_EQ(XPath(temp, Part(own, "xl/worksheets/sheet1.xml"), "string(//" + Node("col") + "/@width)"),
              "16.7109375");
}

// LibreOffice converts each sheet into a CSV file of its values.
TEST_F(XlsxReadBack, LibreOfficeReadsTheValuesOfBothSheets) {
    Table2 first;
    FillSample(first);
    Table2 second;
    second.titles = {"Företag", "Andel"};
    second.types = {1, 10};
    second.cells = {{"Åkeri Östra AB", "51,00"}, {"Bäck & Ström", "100"}};
    const std::string path = temp.File("koncern.xlsx");
    ExportSettings s;
    s.kind = kExportExcel;
    s.path = path.c_str();
    s.askForFile = false;
    s.offerToOpen = false;
    CPExport exporter;
    ASSERT_EQ(first.ExportTable(nullptr, s, exporter, 2, 0, "Tablå"), kExportDone);
    ASSERT_EQ(second.ExportTable(nullptr, s, exporter, 2, 1, "Ägare"), kExportDone);

    // A private home and profile, so nothing of the user's is read or kept.
    const std::string home = temp.File("home");
    std::filesystem::create_directories(home);
    RunOptions options;
    options.captureOutput = true;
    options.timeoutMs = 180000;
    options.environment = {"HOME=" + home, "LC_ALL=C.UTF-8"};
    const RunResult run = RunProgram(
        {"soffice", "-env:UserInstallation=file://" + home + "/profile", "--headless", "--convert-to",
         "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1", "--outdir",
         temp.File("csv"), path},
        options);
    ASSERT_TRUE(run.started) << "soffice is not installed (scripts/install-deps.sh)";
    ASSERT_TRUE(run.finished);
    // Names and texts are UTF-8 on the disk.
    using codepage::Cp1252ToUtf8;
    EXPECT_EQ(TempFolder::ReadText(temp.File(Cp1252ToUtf8("csv/koncern-Tablå.csv"))),
              "Rad,Belopp,Datum\n"
              "Kassa och bank,1234.5,2024-12-31\n"
              "Summa,-2000,2024-01-01\n");
    EXPECT_EQ(TempFolder::ReadText(temp.File(Cp1252ToUtf8("csv/koncern-Ägare.csv"))),
              Cp1252ToUtf8("Företag,Andel\n"
                           "Åkeri Östra AB,51\n"
                           "Bäck & Ström,100\n"));
}

}  // namespace
