// The ledger table job of the print benchmark (bench/LedgerJob.h), two
// pages on the program's own fonts, pinned from the recorded drawing calls
// to the finished PDF file: the page recordings, the text of the file as
// pdftotext lays it out and every word's box on the page. Speeding up the
// print road must leave all three as they are. Set SAMTRAK_UPDATE_GOLDEN=1
// to write the golden files anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "LedgerJob.h"
#include "printroad/JobTestSupport.h"
#include "platform/CodePage.h"

using namespace printtest;

namespace {

std::string ReadGolden(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Compares the text with its golden file, or writes the file anew.
void ExpectGolden(const std::string& text, const std::string& name) {
    const std::string path = std::string(SAMTRAK_TEST_DATA_DIR) + "/" + name;
    if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    EXPECT_EQ(text, ReadGolden(path)) << name;
}

// The word boxes of pdftotext -bbox, without the file's head (which names
// the producer and the creation time).
std::string WordBoxes(const std::string& path) {
    const std::string html = RunTool({"pdftotext", "-bbox", path, "-"});
    const size_t body = html.find("<doc>");
    return body == std::string::npos ? html : html.substr(body);
}

class LedgerGoldenTest : public JobTest {};

TEST_F(LedgerGoldenTest, TheLedgerJobRecordsAndWritesTheGoldenPages) {
    printers.realFonts = true;
    CPrintHandler job;
    job.m_previewMode = 1;
    ledgerjob::AddLedger(job, 2 * ledgerjob::kRowsPerPage);
    ASSERT_TRUE(job.CreatePages(0, 0));
    ASSERT_EQ(job.m_pageStore.GetPageCount(), 2);

    std::string recordings;
    for (int page = 0; page < 2; ++page)
        recordings += "== Page " + std::to_string(page + 1) + "\n" +
                      job.m_pageStore.GetPageRecord(page)->metafile->Dump();
    ExpectGolden(codepage::Cp1252ToUtf8(recordings), "ledger_recording.txt");

    const std::string path = (temp.Path() / "huvudbok.pdf").string();
    CString target(codepage::Utf8ToCp1252(path));
    ASSERT_TRUE(job.SaveAsPdf(false, false, &target, nullptr, true));
    EXPECT_EQ(PdfPageCount(path), 2);
    ExpectGolden(PdfText(path), "ledger_pdf_layout.txt");
    ExpectGolden(WordBoxes(path), "ledger_pdf_words.txt");
}

}  // namespace
