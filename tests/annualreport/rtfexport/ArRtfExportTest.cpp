// The annual report exported as RTF by the printout's visitor: the fixture
// report as golden bytes, the file's form, LibreOffice reading the paper
// printout's texts back from it, failures that keep an older file, and bad
// input.
#include "annualreport/rtfexport/ArRtfExport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "FaultHookGuard.h"
#include "annualreport/ArInstallGuard.h"
#include "TempFolder.h"
#include "annualreport/InstallAnnualReport.h"
#include "annualreport/document/RepText.h"
#include "annualreport/format/ReportMarkup.h"
#include "annualreport/print/ArFixtureReport.h"
#include "annualreport/print/ArPrintTestSupport.h"
#include "model/services/ArFormatSettings.h"
#include "platform/CodePage.h"
#include "printroad/RtfTestSupport.h"
#include "printroad/print/RtfFile.h"
#include "shell/groupio/GroupIoServices.h"

namespace {

using codepage::Cp1252ToUtf8;

// The company texts the shell hands over for the fixture's group.
constexpr const char* kArRtfCompany = "Koncernen AB";
constexpr const char* kArRtfOrgNo = "556000-0001";

// The text without blanks, tabs, line ends and no-break spaces, so that
// texts compare with the layout ignored (on paper a long row text may touch
// its amount).
std::string ArRtfWords(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto at = [&utf8](size_t k) { return k < utf8.size() ? static_cast<unsigned char>(utf8[k]) : 0; };
        // U+00A0, and the narrow spaces U+2000 to U+200A LibreOffice shows a
        // run of blanks with.
        const size_t wide = at(i) == 0xC2 && at(i + 1) == 0xA0                                       ? 1
                            : at(i) == 0xE2 && at(i + 1) == 0x80 && at(i + 2) >= 0x80 && at(i + 2) <= 0x8A ? 2
                                                                                                       : 0;
        const char c = utf8[i];
        if (wide || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            i += wide;
        } else {
            out += c;
        }
    }
    return out;
}

// The RTF the body texts become, which the export writes as it stands: the
// pieces of each text between its placeholders, converted from the mark-up.
class ArRtfBodyPieces : public CRepVisitorAllData {
public:
    void VisitText(CRepText& text) override {
        const std::string body = text.GetText1().str();
        size_t start = 0;
        for (bool inside = false; start <= body.size(); inside = !inside) {
            size_t end = body.find('#', start);
            if (end == std::string::npos) end = body.size();
            if (!inside && end > start) pieces.push_back(MarkupToRtfBody(body.substr(start, end - start)).str());
            start = end + 1;
        }
    }
    void VisitTabell(CRepTabell&) override { ++tables; }
    std::vector<std::string> pieces;
    int tables = 0;
};

class ArRtfExportTest : public arprinttest::ArPrintTest {
protected:
    std::vector<std::string> RawBodyTexts() {
        ArRtfBodyPieces pieces;
        Ctrl().GetDataDoc()->Accept(pieces);
        return pieces.pieces;
    }

    std::string Export(const std::string& name, const char* company = kArRtfCompany) {
        const std::string path = temp.File(name);
        CFontNameCollection fonts;
        fonts.SetNames({"Arial", "Times New Roman", "Courier New"});
        EXPECT_TRUE(WriteAnnualReportRtf(Ctrl().GetContext(), path.c_str(), company, kArRtfOrgNo, &fonts));
        return path;
    }

    TempFolder temp;
};

TEST_F(ArRtfExportTest, TheFixtureReportAsGoldenBytes) {
    LoadReport(arprinttest::FixtureReport());
    const std::string rtf = rtftest::Bytes(Export("fixture.rtf"));
    EXPECT_TRUE(rtftest::WellFormedRtf(rtf, RawBodyTexts()));
    const std::string golden = std::string(SAMTRAK_TEST_DATA_DIR) + "/ar-fixture-golden.rtf";
    if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) TempFolder::WriteText(golden, rtf);
    EXPECT_EQ(rtf, rtftest::Bytes(golden));
    // The front page's section has the empty header; the company's header
    // opens the second section.
    const size_t firstHeader = rtf.find("{\\header");
    const size_t secondHeader = rtf.find("{\\header", firstHeader + 1);
    ASSERT_NE(secondHeader, std::string::npos);
    EXPECT_LT(rtf.find("\\sectd \\plain "), firstHeader);
    EXPECT_EQ(rtf.find("Koncernen AB \\b0"), rtf.find("\\b Koncernen AB \\b0") + 3);
    EXPECT_GT(rtf.find("\\b Koncernen AB \\b0"), secondHeader);
    EXPECT_EQ(rtftest::Count(rtf, "{\\header"), 2);
}

// Font sizes no file should hold - the largest int and 2 to the 28th, the
// front page's name scaled by 140 % on top - are written as the largest
// size a reader can show, and the file stays well formed.
TEST_F(ArRtfExportTest, FontSizesBeyondTheLargestAreWrittenAsTheLargest) {
    LoadReport(arprinttest::FixtureReport());
    CArFormatSettings settings;
    settings.m_nSizeRubrik1 = INT_MAX;
    settings.m_nSizeRubrik2 = 1 << 28;
    settings.m_nSizeRubrik3 = 1639;
    settings.m_nSizeBody = 1 << 28;
    settings.m_nSizeTabell = INT_MAX;
    CArReportContext context = Ctrl().GetContext();
    context.formatSettings = &settings;
    const std::string path = temp.File("stor.rtf");
    CFontNameCollection fonts;
    fonts.SetNames({"Arial", "Times New Roman", "Courier New"});
    ASSERT_TRUE(WriteAnnualReportRtf(context, path.c_str(), kArRtfCompany, kArRtfOrgNo, &fonts));
    const std::string rtf = rtftest::Bytes(path);
    EXPECT_TRUE(rtftest::WellFormedRtf(rtf, RawBodyTexts()));
    EXPECT_GT(rtftest::Count(rtf, "\\fs3276 "), 10);
    for (size_t at = rtf.find("\\fs"); at != std::string::npos; at = rtf.find("\\fs", at + 1)) {
        if (!std::isdigit(static_cast<unsigned char>(rtf[at + 3]))) continue;  // "\fswiss"
        const int halfPoints = std::atoi(rtf.c_str() + at + 3);
        EXPECT_GE(halfPoints, 2) << rtf.substr(at, 12);
        EXPECT_LE(halfPoints, 3276) << rtf.substr(at, 12);
    }
}

// Without a data document nothing is written.
TEST_F(ArRtfExportTest, WithoutADocumentNothingIsWritten) {
    const std::string path = temp.File("tom.rtf");
    CFontNameCollection fonts;
    fonts.SetNames({"Arial"});
    EXPECT_FALSE(WriteAnnualReportRtf(Ctrl().GetContext(), path.c_str(), "A", "B", &fonts));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The group's report controller writes the file the shell's export asks it
// for, with the installed fonts, "Arial" first.
TEST_F(ArRtfExportTest, TheGroupsReportWritesTheFile) {
    LoadReport(arprinttest::FixtureReport());
    CReportCtrl& report = *group.GetReportCtrl();
    ASSERT_EQ(&report, &Ctrl());
    const std::string path = temp.File(Cp1252ToUtf8("Årsredovisning.rtf"));
    EXPECT_TRUE(report.WriteRtf(codepage::Utf8ToCp1252(path), " ", kArRtfOrgNo));
    const std::string rtf = rtftest::Bytes(path);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}\r\n{\\f1\\froman Times New Roman;}\r\n"
                        "{\\f2\\fswiss Courier New;}\r\n",
                        0),
              0u);
    EXPECT_TRUE(rtftest::WellFormedRtf(rtf, RawBodyTexts()));
}

// A failure at create, write, flush or rename: false, the older file byte
// for byte, no private file left beside it.
TEST_F(ArRtfExportTest, AFailedExportKeepsTheOldFile) {
    LoadReport(arprinttest::FixtureReport());
    for (const filesys::Operation failing : {filesys::Operation::kOpenForWrite, filesys::Operation::kWrite,
                                             filesys::Operation::kFlush, filesys::Operation::kRename}) {
        TempFolder folder;
        const std::string path = folder.File("ar.rtf");
        TempFolder::WriteText(path, "{\\rtf1 förra årets}");
        CFontNameCollection fonts;
        fonts.SetNames({"Arial"});
        {
            FaultHookGuard guard(
                [failing](filesys::Operation operation, const CString&) { return operation == failing ? ENOSPC : 0; });
            EXPECT_FALSE(WriteAnnualReportRtf(Ctrl().GetContext(), path.c_str(), "A", "B", &fonts)) << static_cast<int>(failing);
        }
        EXPECT_EQ(rtftest::Bytes(path), "{\\rtf1 förra årets}");
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
        EXPECT_EQ(entries, 1);
    }
}

// LibreOffice converts the export to text and PDF: every text of the paper
// printout's pages is there (the page header, page numbers and the contents'
// page references aside), with å, ä, ö and the no-break space; the company
// name heads the pages of the second section.
TEST_F(ArRtfExportTest, LibreOfficeShowsThePaperPrintoutsTexts) {
    LoadReport(arprinttest::FixtureReport());
    const std::string path = Export("fixture.rtf");

    CRepVisitorPrint visitor(Ctrl().GetContext());
    printers.realFonts = true;
    arprinttest::ArDumpJob& job = Layout(visitor);
    const std::string paperPath = temp.File("papper.pdf");
    CString target(paperPath.c_str());
    ASSERT_TRUE(job.SaveAsPdf(false, false, &target, nullptr, true));

    const std::string txt = TempFolder::ReadText(rtftest::Convert(temp, path, "txt:Text (encoded):UTF8", "txt"));
    const std::string words = ArRtfWords(txt);
    int compared = 0;
    for (size_t page = 0; page < job.pages.size(); ++page) {
        const std::string pdfPage = printtest::RunTool({"pdftotext", "-f", std::to_string(page + 1), "-l",
                                                        std::to_string(page + 1), paperPath, "-"});
        std::istringstream lines(pdfPage);
        for (std::string line; std::getline(lines, line);) {
            const std::string wanted = ArRtfWords(line);
            if (wanted.empty()) continue;
            // The page header and the contents' page numbers are not in RTF.
            if (wanted.find(ArRtfWords(kArRtfCompany)) == 0 || wanted.find(kArRtfOrgNo) == 0 ||
                wanted.find_first_not_of("0123456789-()") == std::string::npos)
                continue;
            EXPECT_NE(words.find(wanted), std::string::npos) << "page " << page + 1 << ": " << wanted;
            ++compared;
        }
    }
    EXPECT_GT(compared, 20);
    for (const char* letters : {"Förvaltningsberättelse", "Årets resultat", "Nettoomsättning", "100\xa0" "000"})
        EXPECT_NE(txt.find(Cp1252ToUtf8(letters)), std::string::npos) << letters;

    // One table for every table of the report.
    ArRtfBodyPieces walk;
    Ctrl().GetDataDoc()->Accept(walk);
    EXPECT_EQ(walk.tables, 2);
    const std::string html = TempFolder::ReadText(rtftest::Convert(temp, path, "html:HTML (StarWriter)", "html"));
    EXPECT_EQ(rtftest::Count(html, "<table"), walk.tables);

    const std::string pdf = rtftest::Convert(temp, path, "pdf", "pdf");
    // The front page starts with its own text, the next page with the
    // header: the page number, restarted at 1, the company name, then the
    // organisation number.
    const std::string first = printtest::RunTool({"pdftotext", "-f", "1", "-l", "1", pdf, "-"});
    const std::string second = printtest::RunTool({"pdftotext", "-f", "2", "-l", "2", pdf, "-"});
    EXPECT_EQ(first.find(Cp1252ToUtf8("Årsredovisning för")), 0u) << first;
    EXPECT_EQ(second.rfind("1\n\nKoncernen AB\n556000-0001\n", 0), 0u) << second;
}

// The contents' page numbers: fields over bookmarks at the documents'
// titles that show the printout's pages until a reader lays the file out
// and renews them; the header's second line is the organisation number
// alone.
TEST_F(ArRtfExportTest, TheContentsCarryThePagesAndAReaderRenewsThem) {
    LoadReport(arprinttest::FixtureReport());
    const std::string path = Export("innehall.rtf");
    const std::string rtf = rtftest::Bytes(path);
    EXPECT_TRUE(rtftest::WellFormedRtf(rtf, RawBodyTexts()));
    EXPECT_EQ(rtf.find("\\n "), std::string::npos);
    EXPECT_NE(rtf.find("{\\field{\\*\\fldinst PAGE}}\\par 556000-0001\\par}"), std::string::npos);
    // The printout's pages.
    CRepVisitorPrint paper(Ctrl().GetContext());
    Layout(paper);
    const CRepTocList& toc = paper.GetTocList();
    ASSERT_EQ(toc.GetCount(), 4);
    // LibreOffice's text shows them as they are written.
    const std::string txt = TempFolder::ReadText(rtftest::Convert(temp, path, "txt:Text (encoded):UTF8", "txt"));
    for (int i = 0; i < toc.GetCount(); ++i) {
        const std::string title = Cp1252ToUtf8(toc.GetRub(i)->GetTitleText1().c_str());
        const std::string page = toc.GetPageRef(i).str();
        ASSERT_FALSE(page.empty()) << title;
        EXPECT_NE(txt.find(title + "\t" + page + "\n"), std::string::npos) << title << " " << page << "\n" << txt;
    }
    EXPECT_EQ(txt.find("\\n"), std::string::npos) << txt;
    // Laid out by LibreOffice, each number is the page of the title's own
    // page header (its numbering restarts after the front page).
    const std::string pdf = rtftest::Convert(temp, path, "pdf", "pdf");
    const int pages = printtest::PdfPageCount(pdf);
    const std::string contents = printtest::RunTool({"pdftotext", "-f", "2", "-l", "2", pdf, "-"});
    int checked = 0;
    for (int i = 0; i < toc.GetCount(); ++i) {
        const std::string title = Cp1252ToUtf8(toc.GetRub(i)->GetTitleText1().c_str());
        int firstPage = 0;
        for (int p = 3; p <= pages && !firstPage; ++p) {
            const std::string text = printtest::RunTool({"pdftotext", "-f", std::to_string(p), "-l", std::to_string(p), pdf, "-"});
            if (text.find("\n" + title + "\n") == std::string::npos) continue;
            // The header's page number: the page's first line of digits.
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line) && !firstPage;)
                if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) firstPage = std::stoi(line);
        }
        ASSERT_GT(firstPage, 0) << title;
        const size_t at = contents.find(title);
        ASSERT_NE(at, std::string::npos) << contents;
        EXPECT_NE(contents.find(std::to_string(firstPage), at + title.size()), std::string::npos) << title;
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}

// A table longer than a page marks its heading rows to repeat on every page
// it runs over (a word processor shows them there; LibreOffice 7.4 reads
// the mark and lays the table out without repeating them).
TEST_F(ArRtfExportTest, ATableMarksItsHeadingRowsToRepeat) {
    std::string report = "\\FORMATVERSION \"5.0\"\n\\DATAFIL \"K-1001\" \"Bokslut 2023\"\n\n"
                         "\\RUB1 \"Lista\" \"Lång lista^^Long list\" \\DOCID \"S0050\"\n\\ALT \"Standard\"\n\\TABELL\n"
                         "\\KOLUMN \\TEXT \"Post\"\n\\KKOLUMNBREDD \"60\"\n"
                         "\\KOLUMN \\BELOPP \"Belopp@NyRadi kronor\"\n\\KKOLUMNBREDD \"40\" \\ARINFO \"A\"\n";
    for (int r = 1; r <= 120; ++r) report += "\\RAD \"Post " + std::to_string(r) + "\" \"" + std::to_string(r) + "\"\n";
    LoadReport(report);
    const std::string rtf = rtftest::Bytes(Export("lista.rtf"));
    EXPECT_TRUE(rtftest::WellFormedRtf(rtf, RawBodyTexts()));
    // The heading's two lines are the two rows marked; the first body row
    // defines the body's rows without the mark.
    const size_t first = rtf.find("\\trowd\\trhdr ");
    const size_t second = rtf.find("\\trowd\\trhdr ", first + 1);
    const size_t body = rtf.find("\\trowd ", second + 1);
    ASSERT_NE(body, std::string::npos);
    EXPECT_LT(first, rtf.find("Belopp"));
    EXPECT_LT(rtf.find("Belopp"), second);
    EXPECT_LT(second, rtf.find("i kronor"));
    EXPECT_LT(rtf.find("i kronor"), body);
    EXPECT_LT(body, rtf.find("Post 1\\cell"));
    EXPECT_EQ(rtftest::Count(rtf, "\\trowd"), 3);
    // LibreOffice still reads all of the table.
    const std::string txt = TempFolder::ReadText(rtftest::Convert(temp, Export("lista2.rtf"), "txt:Text (encoded):UTF8", "txt"));
    EXPECT_NE(txt.find("Post 120"), std::string::npos);
}

// A company name with braces and a backslash, a table of 25 columns and a
// body text of 100 kB: the file keeps its form and LibreOffice shows them.
TEST_F(ArRtfExportTest, BadInputStillMakesAFileLibreOfficeReads) {
    std::string report = "\\FORMATVERSION \"5.0\"\n\\DATAFIL \"K-1001\" \"Bokslut 2023\"\n\n"
                         "\\RUB1 \"Bred\" \"Bred tabell^^Wide table\" \\DOCID \"S0050\"\n\\ALT \"Standard\"\n\\TABELL\n";
    for (int c = 0; c < 25; ++c) report += "\\KOLUMN \\TEXT \"k" + std::to_string(c) + "\"\n\\KKOLUMNBREDD \"4\"\n";
    report += "\\RAD";
    for (int c = 0; c < 25; ++c) report += " \"v" + std::to_string(c) + "\"";
    report += "\n\n\\RUB1 \"Lång\" \"Lång text^^Long text\" \\FF \\DOCID \"S0051\"\n\\ALT \"Standard\"\n\\BRÖDTEXT\n";
    std::string big;
    while (big.size() < 100000) big += "Stycke med åäö och klammer { } och \\\\ snedstreck. ";
    report += big + "SLUT^^End\\TEXTSLUT\n";
    LoadReport(report);

    const std::string path = Export("bad.rtf", "Bygg {&} \\ AB");
    const std::string rtf = rtftest::Bytes(path);
    EXPECT_TRUE(rtftest::WellFormedRtf(rtf, RawBodyTexts()));
    EXPECT_GT(rtf.size(), 100000u);

    const std::string txt = TempFolder::ReadText(rtftest::Convert(temp, path, "txt:Text (encoded):UTF8", "txt"));
    for (int c = 0; c < 25; ++c) EXPECT_NE(txt.find("v" + std::to_string(c)), std::string::npos) << c;
    // The report language keeps a doubled backslash as it stands.
    EXPECT_NE(txt.find(Cp1252ToUtf8("Stycke med åäö och klammer { } och \\\\ snedstreck. SLUT")), std::string::npos);
    const std::string pdf = rtftest::Convert(temp, path, "pdf", "pdf");
    EXPECT_NE(printtest::RunTool({"pdftotext", pdf, "-"}).find("Bygg {&} \\ AB"), std::string::npos);
}

}  // namespace
