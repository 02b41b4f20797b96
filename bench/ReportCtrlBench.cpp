// The annual-report controller on the generated large report
// (GeneratedReport.h: 200 headings of five alternatives, 2,000 paragraphs
// with 1,000 tables) as the template "ardok.mal", and the group's report
// "ArDok.bin" made from it by the controller (every heading taken in, its
// default alternative chosen):
//
//   BM_ReportCtrlLoad   the load at group open: template and data read,
//                       compared and attached (goal: under 200 ms);
//   BM_ReportCtrlSave   the save of the modified report to "ArDok.bin"
//                       through a file beside it (goal: under 100 ms).
#include <benchmark/benchmark.h>

#include "GeneratedReport.h"
#include "ReportBench.h"
#include "model/data/DataFile.h"

namespace {

// The template and group folders with both files, removed at the end.
class ReportCtrlBenchFolders {
public:
    ReportCtrlBenchFolders() : m_folders(generatedreport::GenerateReportTemplate()) {
        CArReportCtrl maker{GetSamtrakData()};
        m_bReady = m_folders.Made() && reportbench::TakeInEveryHeading(maker) && maker.Save();
    }
    bool Ready() const { return m_bReady; }

private:
    reportbench::ReportFolders m_folders;
    bool m_bReady = false;
};

void BM_ReportCtrlLoad(benchmark::State& state) {
    ReportCtrlBenchFolders folders;
    if (!folders.Ready()) {
        state.SkipWithError("the files could not be made");
        return;
    }
    for (auto _ : state) {
        CArReportCtrl ctrl{GetSamtrakData()};
        if (!ctrl.Load(kSamtrakFileVersion) || ctrl.HasNoData()) state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(ctrl.GetDataDoc());
    }
}
BENCHMARK(BM_ReportCtrlLoad)->Unit(benchmark::kMillisecond);

void BM_ReportCtrlSave(benchmark::State& state) {
    ReportCtrlBenchFolders folders;
    CArReportCtrl ctrl{GetSamtrakData()};
    if (!folders.Ready() || !ctrl.Load(kSamtrakFileVersion)) {
        state.SkipWithError("the load failed");
        return;
    }
    for (auto _ : state) {
        ctrl.GetDataDoc()->SetModified();
        if (!ctrl.Save()) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_ReportCtrlSave)->Unit(benchmark::kMillisecond);

}  // namespace
