// A table job of 100 pages laid out, recorded and written to a PDF file;
// the counter pages_per_second is the whole road from the data source to
// the finished file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchPrinters.h"
#include "gridprint/job/PrintHandler.h"

namespace {

constexpr int kPages = 100;

// A ledger table: column headings on every page, five columns a row, a page
// number at each foot.
class LedgerTable : public CPrintData {
public:
    explicit LedgerTable(int rows) : m_rows(rows) {
        GetColumn(0) = {0, 12, DT_LEFT, "Konto"};
        GetColumn(1) = {12, 52, DT_LEFT, "Benämning"};
        GetColumn(2) = {52, 68, DT_RIGHT, "Ingående"};
        GetColumn(3) = {68, 84, DT_RIGHT, "Förändring"};
        GetColumn(4) = {84, -1, DT_RIGHT, "Utgående"};
    }
    int PrintPageHeaderInt(int param, int pageInSection) override {
        CPrintData::PrintPageHeaderInt(param, pageInSection);
        PrintColumnHeadings(100, 1);
        return 1;
    }
    int PrintPageFooterInt(int, int pageInSection) override {
        PrintText(0, "Pelgo Samtrak", 0);
        GetLinePrint()->AddPageNumber(100, pageInSection + 1, true);
        return 1;
    }
    int Print(int) override {
        m_title = "Huvudbok Koncernen Exempel AB";
        m_continuation = " (forts.)";
        SetTextStyle(0);
        char buffer[64];
        for (int row = 0; row < m_rows; ++row) {
            std::snprintf(buffer, sizeof buffer, "%d", 1000 + row);
            PrintText(0, buffer, 0);
            std::snprintf(buffer, sizeof buffer, "Kundfordringar Göteborg %d", row);
            PrintText(12, buffer, 0);
            std::snprintf(buffer, sizeof buffer, "%d %03d,00", 10 + row % 90, row % 1000);
            PrintTextRight(68, buffer, 0);
            std::snprintf(buffer, sizeof buffer, "-%d %03d,50", 1 + row % 7, (row * 7) % 1000);
            PrintTextRight(84, buffer, 0);
            std::snprintf(buffer, sizeof buffer, "%d %03d,50", 9 + row % 80, (row * 3) % 1000);
            PrintTextRight(100, buffer, 1);
        }
        return 1;
    }

private:
    int m_rows;
};

// The header band of the job with the table as its header object (title
// band and column headings on every page), then the table.
void AddLedger(CPrintHandler& job, int rows) {
    auto* table = new LedgerTable(rows);
    job.AddHeaderEx("Koncernen Exempel AB", "Pelgo Samtrak", "Huvudbok", true, true, table, 0, nullptr);
    job.AddPrintData(table, 0);
}

void BM_TableJobToPdf(benchmark::State& state) {
    BenchPrinters printers;
    std::string folder = (std::filesystem::temp_directory_path() / "samtrak-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/huvudbok.pdf";

    // Rows for exactly kPages pages.
    auto pagesOf = [](int rows) {
        CPrintHandler probe;
        AddLedger(probe, rows);
        probe.CreatePages(0, 0);
        return probe.m_pageStore.GetPageCount();
    };
    int rows = 1000 * kPages / pagesOf(1000);
    while (pagesOf(rows) > kPages) rows -= 10;
    while (pagesOf(rows + 1) <= kPages) ++rows;

    int pages = 0;
    for (auto _ : state) {
        CPrintHandler job;
        job.m_previewMode = 1;
        AddLedger(job, rows);
        job.CreatePages(0, 0);
        pages = job.m_pageStore.GetPageCount();
        CString target(path);
        if (!job.SaveAsPdf(false, false, &target, nullptr, true)) {
            state.SkipWithError("the PDF file was not written");
            break;
        }
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
    std::error_code ignored;
    if (!std::getenv("SAMTRAK_BENCH_KEEP_PDF")) std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_TableJobToPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
