// A table job of 100 pages laid out, recorded and written to a PDF file;
// the counter pages_per_second is the whole road from the data source to
// the finished file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchCounters.h"
#include "BenchPrinters.h"
#include "LedgerJob.h"
#include "printroad/job/PrintHandler.h"

namespace {

using ledgerjob::AddLedger;

constexpr int kPages = 100;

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
        if (!benchcounters::SaveJobAsPdf(job, path)) {
            state.SkipWithError("the PDF file was not written");
            break;
        }
    }
    benchcounters::SetPageCounters(state, pages);
    std::error_code ignored;
    if (!std::getenv("SAMTRAK_BENCH_KEEP_PDF")) std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_TableJobToPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
