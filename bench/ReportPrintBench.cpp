// The annual report's printout on the generated large report
// (GeneratedReport.h: 200 headings, each with its default alternative of two
// paragraphs and a table of eight rows) over the generated large group
// (GeneratedGroup.h), as the print centre makes a PDF file of it:
//
//   BM_ReportToPdf   the report laid out through the print road, every page
//                    recorded and written to a PDF file (goal: at least 100
//                    pages a second); run beside BM_TableJobToPdf of the
//                    print road in the same program.
//
// Counters: pages, pages_per_second and the process's peak memory so far
// (peak_MB, which includes what earlier benchmarks of the run held).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchPrinters.h"
#include "GeneratedGroup.h"
#include "GeneratedReport.h"
#include "ReportBench.h"

namespace {

// The generated group as the open group with the annual-report controller
// holding the generated report, every heading taken in.
class ReportPrintBenchSetup {
public:
    ReportPrintBenchSetup()
        : m_group(benchgroup::Bench().Group()),
          m_folders(generatedreport::GenerateReportTemplate()),
          m_ctrl(m_group) {
        CArReportCtrl* ctrl = GetArReportCtrl();
        m_ready = m_folders.Made() && ctrl && reportbench::TakeInEveryHeading(*ctrl);
    }

    bool Ready() const { return m_ready; }
    std::string Pdf() const { return m_folders.File("arsredovisning.pdf"); }

private:
    CSamtrakData& m_group;
    reportbench::ReportFolders m_folders;
    reportbench::GroupReportCtrl m_ctrl;
    bool m_ready = false;
};

void BM_ReportToPdf(benchmark::State& state) {
    BenchPrinters printers;
    ReportPrintBenchSetup setup;
    if (!setup.Ready()) {
        state.SkipWithError("the report could not be made");
        return;
    }
    int pages = 0;
    for (auto _ : state) {
        pages = reportbench::ReportToPdf(setup.Pdf());
        if (pages < 0) {
            state.SkipWithError("the PDF file was not written");
            break;
        }
    }
    benchcounters::SetPageCounters(state, pages);
    state.counters["peak_MB"] = benchcounters::PeakMemoryMb();
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
