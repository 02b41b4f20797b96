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
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"
#include "printroad/job/PrintHandler.h"

namespace {

namespace fs = std::filesystem;

double ReportPrintPeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The generated group as the open group with the annual-report controller
// holding the generated report, every heading taken in.
class ReportPrintBenchSetup {
public:
    ReportPrintBenchSetup() {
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
    ~ReportPrintBenchSetup() {
        SetReportCtrlFactory(m_previousFactory);
        benchgroup::Bench().Group().ResetReportCtrl();
        std::error_code ignored;
        if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
    }
    ReportPrintBenchSetup(const ReportPrintBenchSetup&) = delete;
    ReportPrintBenchSetup& operator=(const ReportPrintBenchSetup&) = delete;

    bool Ready() const { return m_ready; }
    std::string Pdf() const { return m_folder + "/arsredovisning.pdf"; }

private:
    std::string m_folder;
    CReportCtrlFactory m_previousFactory;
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
        CRepVisitorPrint visitor;
        visitor.SetReportCtrl(GetArReportCtrl());
        CPrintHandler job;
        job.m_previewMode = 1;
        job.AddHeaderObject(&visitor, 0);
        job.AddPrintDataRef(&visitor, 0);
        job.CreatePages(0, 0);
        pages = job.m_pageStore.GetPageCount();
        CString target(setup.Pdf().c_str());
        if (!job.SaveAsPdf(false, false, &target, nullptr, true)) {
            state.SkipWithError("the PDF file was not written");
            break;
        }
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = ReportPrintPeakMb();
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
