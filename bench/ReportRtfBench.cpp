// The annual report's RTF export on the generated large report
// (GeneratedReport.h: 200 headings, each with its default alternative of two
// paragraphs and a table of eight rows) over the generated large group
// (GeneratedGroup.h), as command 59693 writes it (the installed fonts in the
// font table, the file made beside its path and renamed over it):
//
//   BM_ReportToRtf   the report printed in RTF mode into the file; goal: no
//                    longer than BM_ReportToPdf, the same report laid out,
//                    recorded and written as a PDF file, run beside it in
//                    the same program.
//
// Counters: the RTF's bytes and MB/s (bytes_per_second), the size of the PDF
// file of the same report written once outside the timing (pdf_bytes, for
// the PDF's MB/s with BM_ReportToPdf's time), and the process's peak memory
// so far (peak_MB, which includes what earlier benchmarks of the run held).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchPrinters.h"
#include "GeneratedGroup.h"
#include "GeneratedReport.h"
#include "ReportBench.h"
#include "annualreport/rtfexport/ArRtfExport.h"
#include "printroad/print/RtfFile.h"

namespace {

// The generated group as the open group with the annual-report controller
// holding the generated report, every heading taken in.
class ReportRtfBenchSetup {
public:
    ReportRtfBenchSetup()
        : m_group(benchgroup::Bench().Group()),
          m_folders(generatedreport::GenerateReportTemplate()),
          m_ctrl(m_group) {
        CArReportCtrl* ctrl = GetArReportCtrl();
        m_ready = m_folders.Made() && ctrl && reportbench::TakeInEveryHeading(*ctrl);
    }

    bool Ready() const { return m_ready; }
    std::string Rtf() const { return m_folders.File("arsredovisning.rtf"); }
    std::string Pdf() const { return m_folders.File("arsredovisning.pdf"); }

private:
    CSamtrakData& m_group;
    reportbench::ReportFolders m_folders;
    reportbench::GroupReportCtrl m_ctrl;
    bool m_ready = false;
};

void BM_ReportToRtf(benchmark::State& state) {
    BenchPrinters printers;
    ReportRtfBenchSetup setup;
    if (!setup.Ready()) {
        state.SkipWithError("the report could not be made");
        return;
    }
    CFontNameCollection fonts;
    fonts.Collect();
    std::error_code error;
    uintmax_t bytes = 0;
    for (auto _ : state) {
        if (!WriteAnnualReportRtf(OpenArReportContext(), setup.Rtf().c_str(), "Koncernen AB", "556000-0001", &fonts)) {
            state.SkipWithError("the RTF file was not written");
            break;
        }
        bytes = std::filesystem::file_size(setup.Rtf(), error);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["rtf_bytes"] = static_cast<double>(bytes);
    state.counters["peak_MB"] = benchcounters::PeakMemoryMb();

    if (reportbench::ReportToPdf(setup.Pdf()) >= 0)
        state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(setup.Pdf(), error));
}
BENCHMARK(BM_ReportToRtf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
