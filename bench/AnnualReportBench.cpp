// The shipped standard annual report (data/mall/ardok.mal) on the print
// centre's benchmark group (CentreGroup.h: twenty companies on the shipped
// templates, a balance on every row of every company):
//
//   BM_AnnualReportOpenToPages  as the annual-report window first shows a
//                               group without a report: the template
//                               loaded, the standard documents created,
//                               their values evaluated and every page laid
//                               out (goal: under 300 ms);
//   BM_AnnualReportJobToPdf     the print centre's PDF job of every
//                               document of the report (BuildPrintJob);
//   BM_AnnualReportToRtf        the report written as an RTF file, as
//                               command 59693 writes it.
//
// Counters: pages and pages_per_second, bytes_per_second of the file
// written, and the process's peak memory so far (peak_MB). Run it beside the
// print centre's job of the same group, and alone with it
// (--benchmark_filter='PrintCentre|AnnualReport'): the report works on the
// process's open group, which is the first group made.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AnnualBenchSetup.h"
#include "BenchCounters.h"
#include "CentreGroup.h"
#include "ReportBench.h"
#include "shell/print/ArReportPrintouts.h"
#include "annualreport/rtfexport/ArRtfExport.h"
#include "printroad/print/RtfFile.h"
#include "shell/print/PrintJobBuilder.h"
#include "shell/print/PrintProviders.h"
#include "shell/print/PrintSelection.h"

namespace {

bool AnnualBenchReady(benchmark::State& state, const AnnualBenchSetup& setup) {
    if (!setup.Ready()) {
        state.SkipWithError("the benchmark's group is not the open group (run it alone with the print centre's)");
        return false;
    }
    if (!AnnualBenchSetup::CreateStandardReport()) {
        state.SkipWithError("the standard report was not created");
        return false;
    }
    return true;
}

void AnnualBenchFileCounters(benchmark::State& state, const std::string& path) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    if (error) return;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_AnnualReportOpenToPages(benchmark::State& state) {
    AnnualBenchSetup setup;
    if (!AnnualBenchReady(state, setup)) return;
    int pages = 0;
    for (auto _ : state) {
        if (!AnnualBenchSetup::CreateStandardReport()) {
            state.SkipWithError("the standard report was not created");
            break;
        }
        reportbench::ReportPages laidOut;
        pages = laidOut.Count();
    }
    benchcounters::SetPageCounters(state, pages);
    state.counters["headings"] = GetArReportCtrl() && GetArReportCtrl()->GetDataDoc()
                                     ? GetArReportCtrl()->GetDataDoc()->GetRubCount()
                                     : 0;
    state.counters["peak_MB"] = benchcounters::PeakMemoryMb();
}
BENCHMARK(BM_AnnualReportOpenToPages)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_AnnualReportJobToPdf(benchmark::State& state) {
    AnnualBenchSetup setup;
    if (!AnnualBenchReady(state, setup)) return;
    centregroup::CentreBenchUi ui;
    const std::string pdf = setup.File("arsredovisning.pdf");
    ui.file = codepage::Utf8ToCp1252(pdf).c_str();
    PrintSelection selection;
    InitPrintSelection(selection);
    selection.printouts[static_cast<size_t>(kPrintAnnualReport)] = true;
    selection.annualReport = CArPrintouts(&OpenArReportContext).Collect();
    if (!selection.annualReport || selection.annualReport->GetCount() == 0) {
        state.SkipWithError("the report has no documents to print");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(BuildPrintJob(selection, kJobOutputPdf));
    benchcounters::SetPageCounters(state, centregroup::PdfPages(pdf));
    AnnualBenchFileCounters(state, pdf);
    state.counters["peak_MB"] = benchcounters::PeakMemoryMb();
}
BENCHMARK(BM_AnnualReportJobToPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_AnnualReportToRtf(benchmark::State& state) {
    AnnualBenchSetup setup;
    if (!AnnualBenchReady(state, setup)) return;
    CFontNameCollection fonts;
    fonts.Collect();
    const std::string rtf = setup.File("arsredovisning.rtf");
    for (auto _ : state) {
        if (!WriteAnnualReportRtf(OpenArReportContext(), rtf.c_str(), "Koncernen AB", "556000-0001", &fonts)) {
            state.SkipWithError("the RTF file was not written");
            break;
        }
    }
    AnnualBenchFileCounters(state, rtf);
    state.counters["peak_MB"] = benchcounters::PeakMemoryMb();
}
BENCHMARK(BM_AnnualReportToRtf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
