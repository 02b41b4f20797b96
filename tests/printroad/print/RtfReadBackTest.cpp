// The RTF mode's files read back by LibreOffice (in a private profile):
// texts, fonts, tables and the section header survive, also for a company
// name with braces and a backslash, a table of 25 columns and a 100 kB text.
#include <gtest/gtest.h>

#include <functional>

#include "TempFolder.h"
#include "platform/CodePage.h"
#include "printroad/JobTestSupport.h"
#include "printroad/RtfTestSupport.h"
#include "printroad/print/PrintDataRTF.h"
#include "printroad/print/RtfFile.h"

namespace {

class RtfSampleReport : public CPrintDataRTF {
public:
    int Print(int) override {
        // The report has two sections, split by NewPage, so that the header can be looked for on
        // the second page and ruled out on the first. The test never calls Print itself; the base
        // class runs it while the file is being made.
        SetFont("Arial", 0, 14, true, false, false, false);
        PrintText(0, "Förvaltningsberättelse", 1);
        PrintMultiLineText("Årets resultat blev bättre än väntat.\r\nAndra stycket.", "Times New Roman", 10, 0, 100,
                           false, false, false);
        {
            // Covers this one call only. The texts after it contain plain braces and must be
            // escaped again.
            CRtfRawTextScope raw;
            PrintMultiLineText("Texten har {\\b fet} och {\\i kursiv} stil.", "Times New Roman", 10, 0, 100, false,
                               false, false);
        }
        NewPage();
        SetFont("Arial", 0, 12, true, false, false, false);
        PrintText(0, "Balansräkning", 1);
        // Three columns need four edges. A text goes into a column by its position: PrintText
        // names the column's left edge, PrintTextRight its right edge, so 80 is the second column
        // and 100 the third.
        static const int edges[] = {0, 60, 80, 100};
        static const int align[] = {0, 2, 2};
        SetTable(3, edges, align);
        SetFont("Arial", 0, 10, false, false, false, false);
        PrintText(0, "Kassa och bank", 0);
        // The literal is split because a hex escape takes every hex digit that follows: "\xa0234"
        // would be read as one number too big for a char.
        PrintTextRight(80, "1\xa0" "234", 0);
        PrintTextRight(100, "2\xa0" "000", 1);
        PrintText(0, "Summa tillgångar", 0);
        PrintTextRight(80, "5\xa0" "678", 0);
        PrintTextRight(100, "9\xa0" "012", 1);
        // A column count of 0 ends the table, so the Courier line stands between the two tables
        // and keeps them apart.
        SetTable(0, nullptr, nullptr);
        SetFont("Courier New", 0, 10, false, false, false, false);
        PrintText(0, "Kod 42", 1);
        static int wideEdges[26];
        static int wideAlign[25];
        // 26 edges from 0 to 100 in steps of 4 bound the 25 columns. Being static, wideAlign
        // starts out as all zeros.
        for (int i = 0; i <= 25; ++i) wideEdges[i] = i * 4;
        SetTable(25, wideEdges, wideAlign);
        // Only the last cell asks for a new line, so all 25 texts land in one row.
        for (int i = 0; i < 25; ++i) PrintText(i * 4, "w" + std::to_string(i), i == 24 ? 1 : 0);
        SetTable(0, nullptr, nullptr);
        std::string big;
        while (big.size() < 100000) big += "Lång text {med} klamrar \\ och ö. ";
        // The last word is searched for together with the sentence before it, which shows that the
        // long text was not cut.
        PrintMultiLineText(big + "SLUT", "Arial", 10, 0, 100, false, false, false);
        return 1;
    }
};

TEST(RtfReadBack, LibreOfficeReadsTextsFontsTablesAndTheHeader) {
    TempFolder temp;
    const std::string path = temp.File("rapport.rtf");
    // Declared before the report, which gets a pointer to it, so the collection is destroyed last.
    CFontNameCollection fonts;
    fonts.SetNames({"Arial", "Times New Roman", "Courier New"});
    RtfSampleReport report;
    report.SetFontCollection(&fonts);
    ASSERT_TRUE(report.BeginRtfFile(path.c_str()));
    // Written in the collection's order, so that an entry's place in the font table equals its
    // index in the collection.
    for (int i = 0; i < fonts.GetCount(); ++i) report.WriteRtfFontEntry(fonts.GetName(i));
    report.SetRtfHeaderTexts("Bolag {AB} \\ Åkeri", "556677-8899");
    report.WriteRtfHeaderFooter("", "");
    report.SetupRtfPage();
    ASSERT_TRUE(report.EndRtfFile());
    const std::string rtf = rtftest::Bytes(path);
    // Checked before LibreOffice runs, so that unbalanced RTF is reported as such and not as
    // missing text.
    EXPECT_TRUE(rtftest::WellFormedRtf(rtf));

    using codepage::Cp1252ToUtf8;
    const std::string txt = TempFolder::ReadText(rtftest::Convert(temp, path, "txt:Text (encoded):UTF8", "txt"));
    for (const char* expected :
         {"Förvaltningsberättelse", "Årets resultat blev bättre än väntat.", "Andra stycket.",
          "Texten har fet och kursiv stil.", "Balansräkning", "Kassa och bank", "1\xa0" "234", "9\xa0" "012",
          "Summa tillgångar", "Kod 42", "w0", "w23", "w24", "Lång text {med} klamrar \\ och ö. SLUT"})
        EXPECT_NE(txt.find(Cp1252ToUtf8(expected)), std::string::npos) << expected;
    // Neither an escape nor a control word may survive as text. The sample's own backslashes are
    // followed by a blank, so they cannot match these searches.
    EXPECT_EQ(txt.find("\\'"), std::string::npos);
    EXPECT_EQ(txt.find("\\b"), std::string::npos);

    // Two tables; the 25 columns all there.
    const std::string html = TempFolder::ReadText(rtftest::Convert(temp, path, "html:HTML (StarWriter)", "html"));
    EXPECT_EQ(rtftest::Count(html, "<table"), 2);
    // Two rows of three cells, then one row of 25: 31 in all.
    EXPECT_EQ(rtftest::Count(html, "<td"), 6 + 25);

    // The fonts: the three faces as the installed fonts drawn for them; the
    // second section's pages carry the company's header, the first's not.
    const std::string pdf = rtftest::Convert(temp, path, "pdf", "pdf");
    const std::string fontList = printtest::RunTool({"pdffonts", pdf});
    for (const char* font : {"LiberationSans-Bold", "LiberationSerif", "LiberationMono"})
        EXPECT_NE(fontList.find(font), std::string::npos) << font << "\n" << fontList;
    // The first and last page are the same number, so each call returns the text of one page; the
    // final dash sends it to standard output.
    const std::string page1 = printtest::RunTool({"pdftotext", "-f", "1", "-l", "1", pdf, "-"});
    const std::string page2 = printtest::RunTool({"pdftotext", "-f", "2", "-l", "2", pdf, "-"});
    EXPECT_EQ(page1.find("Bolag"), std::string::npos);
    EXPECT_NE(page2.find(Cp1252ToUtf8("Bolag {AB} \\ Åkeri")), std::string::npos) << page2;
    EXPECT_NE(page2.find("556677-8899"), std::string::npos);
}

}  // namespace
