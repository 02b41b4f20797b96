// The print centre's job to a PDF file over a generated group of twenty
// companies on the shipped templates (a balance on every row of every
// company, twenty vouchers): the ledger, the group structure, the company
// details of every company, the worksheets and vouchers, and the company
// tables (both statements, every row) and the group table (every column,
// ten to a page) of the tables' providers. Counters: the
// pages of the file, pages per second and the peak memory of the process.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchCounters.h"
#include "BenchPrinters.h"
#include "CentreGroup.h"
#include "printroad/job/PrintHandler.h"
#include "platform/CodePage.h"
#include "shell/print/PrintJobBuilder.h"
#include "shell/print/PrintProviders.h"
#include "shell/print/PrintSelection.h"
#include "tables/TablePrintouts.h"

namespace {

void Tick(PrintSelection& selection) {
    for (const int printout : {kPrintCompanyTables, kPrintGroupTable, kPrintGroupStructure, kPrintWorksheets,
                               kPrintLedger, kPrintCompanyDetails})
        selection.printouts[static_cast<size_t>(printout)] = true;
    for (uint32_t id = 1; id <= centregroup::kCompanies; ++id) {
        selection.companyIds.push_back(id);
        selection.infoCompanyIds.push_back(id);
    }
    selection.companyAllRows = true;
    selection.groupAllRows = true;
    if (selection.groupColumns) selection.groupColumns->TickAll();
    selection.columnsPerPage = 10;
}

void BM_PrintCentreJobToPdf(benchmark::State& state) {
    BenchPrinters printers;
    centregroup::CentreBenchUi ui;
    centregroup::CentreGroup fixture;
    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("samtrak-centre-" + std::to_string(getpid()) + ".pdf")).string();
    ui.file = codepage::Utf8ToCp1252(pdf).c_str();
    // The tables' printouts, as the program installs them at start-up.
    InstallTablePrintouts();
    PrintSelection selection;
    InitPrintSelection(selection);
    Tick(selection);
    selection.worksheetIds = fixture.worksheetIds;
    for (auto _ : state) benchmark::DoNotOptimize(BuildPrintJob(selection, kJobOutputPdf));

    // The job's pages, laid out once more outside the timing.
    CPrintHandler job;
    job.m_previewMode = 1;
    (void)BuildPrintouts(selection, job);
    (void)job.CreatePages(1, 10000);
    const int jobPages = job.m_pageStore.GetPageCount();
    job.Reset(true);
    const int filePages = centregroup::PdfPages(pdf);
    state.counters["pages"] = filePages;
    state.counters["job_pages"] = jobPages;
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(filePages) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    state.counters["peak_kb"] = static_cast<double>(benchcounters::PeakMemoryKb());
    std::error_code ignored;
    std::filesystem::remove(pdf, ignored);
}
BENCHMARK(BM_PrintCentreJobToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
