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
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BenchPrinters.h"
#include "GeneratedGroup.h"
#include "GeneratedReport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/print/RepVisitorPrint.h"
#include "annualreport/rtfexport/ArRtfExport.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"
#include "printroad/job/PrintHandler.h"
#include "printroad/print/RtfFile.h"

namespace {

namespace fs = std::filesystem;

double ReportRtfPeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The generated group as the open group with the annual-report controller
// holding the generated report, every heading taken in.
class ReportRtfBenchSetup {
public:
    ReportRtfBenchSetup() {
        CSamtrakData& group = benchgroup::Bench().Group();
        std::string pattern = (fs::temp_directory_path() / "samtrak_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        m_folder = pattern;
        fs::create_directories(m_folder + "/program/mall");
        fs::create_directories(m_folder + "/grupp/bin");
        ShellServices().programDataFolder = codepage::Utf8ToCp1252(m_folder + "/program/");
        ShellServices().groupFolder = codepage::Utf8ToCp1252(m_folder + "/grupp/");
        std::ofstream(m_folder + "/program/mall/ardok.mal", std::ios::binary)
            << generatedreport::GenerateReportTemplate();
        m_previousFactory = SetReportCtrlFactory([] { return std::make_unique<CArReportCtrl>(); });
        group.ResetReportCtrl();
        CArReportCtrl* ctrl = GetArReportCtrl();
        if (!ctrl || !ctrl->Load(-1) || !ctrl->GetTemplateDoc()) return;
        ctrl->NewDataFromTemplate();
        ctrl->GetDiff();
        CRepDiffDoc& diff = ctrl->GetDiffDoc();
        for (int i = 0; i < diff.GetCount(); ++i) diff.GetEntry(i)->SetTicked(true);
        ctrl->AttachDocument();
        m_ready = ctrl->GetDataDoc() && ctrl->GetDataDoc()->GetRubCount() > 0;
    }
    ~ReportRtfBenchSetup() {
        SetReportCtrlFactory(m_previousFactory);
        benchgroup::Bench().Group().ResetReportCtrl();
        std::error_code ignored;
        if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
    }
    ReportRtfBenchSetup(const ReportRtfBenchSetup&) = delete;
    ReportRtfBenchSetup& operator=(const ReportRtfBenchSetup&) = delete;

    bool Ready() const { return m_ready; }
    std::string Rtf() const { return m_folder + "/arsredovisning.rtf"; }
    std::string Pdf() const { return m_folder + "/arsredovisning.pdf"; }

private:
    std::string m_folder;
    CReportCtrlFactory m_previousFactory;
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
        if (!WriteAnnualReportRtf(setup.Rtf().c_str(), "Koncernen AB", "556000-0001", &fonts)) {
            state.SkipWithError("the RTF file was not written");
            break;
        }
        bytes = fs::file_size(setup.Rtf(), error);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["rtf_bytes"] = static_cast<double>(bytes);
    state.counters["peak_MB"] = ReportRtfPeakMb();

    CRepVisitorPrint visitor;
    visitor.SetReportCtrl(GetArReportCtrl());
    CPrintHandler job;
    job.m_previewMode = 1;
    job.AddHeaderObject(&visitor, 0);
    job.AddPrintDataRef(&visitor, 0);
    job.CreatePages(0, 0);
    CString target(setup.Pdf().c_str());
    if (job.SaveAsPdf(false, false, &target, nullptr, true))
        state.counters["pdf_bytes"] = static_cast<double>(fs::file_size(setup.Pdf(), error));
}
BENCHMARK(BM_ReportToRtf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
