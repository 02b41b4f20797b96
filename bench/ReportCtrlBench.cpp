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
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GeneratedReport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/ReportDoc.h"
#include "model/data/DataFile.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"

namespace {

namespace fs = std::filesystem;

// The template and group folders with both files, removed at the end.
class ReportCtrlBenchFolders {
public:
    ReportCtrlBenchFolders() {
        std::string pattern = (fs::temp_directory_path() / "samtrak_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        m_folder = pattern;
        fs::create_directories(m_folder + "/program/mall");
        fs::create_directories(m_folder + "/grupp/bin");
        ShellServices().programDataFolder = codepage::Utf8ToCp1252(m_folder + "/program/");
        ShellServices().groupFolder = codepage::Utf8ToCp1252(m_folder + "/grupp/");
        std::ofstream(m_folder + "/program/mall/ardok.mal", std::ios::binary)
            << generatedreport::GenerateReportTemplate();

        CArReportCtrl maker;
        if (!maker.Load(-1) || !maker.GetTemplateDoc()) return;
        maker.NewDataFromTemplate();
        maker.GetDiff();
        CRepDiffDoc& diff = maker.GetDiffDoc();
        for (int i = 0; i < diff.GetCount(); ++i) diff.GetEntry(i)->SetTicked(true);
        maker.AttachDocument();
        m_bReady = maker.GetDataDoc()->GetRubCount() > 0 && maker.Save();
    }
    ~ReportCtrlBenchFolders() {
        std::error_code ignored;
        if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
    }
    ReportCtrlBenchFolders(const ReportCtrlBenchFolders&) = delete;
    ReportCtrlBenchFolders& operator=(const ReportCtrlBenchFolders&) = delete;
    bool Ready() const { return m_bReady; }

private:
    std::string m_folder;
    bool m_bReady = false;
};

void BM_ReportCtrlLoad(benchmark::State& state) {
    ReportCtrlBenchFolders folders;
    if (!folders.Ready()) {
        state.SkipWithError("the files could not be made");
        return;
    }
    for (auto _ : state) {
        CArReportCtrl ctrl;
        if (!ctrl.Load(kSamtrakFileVersion) || ctrl.HasNoData()) state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(ctrl.GetDataDoc());
    }
}
BENCHMARK(BM_ReportCtrlLoad)->Unit(benchmark::kMillisecond);

void BM_ReportCtrlSave(benchmark::State& state) {
    ReportCtrlBenchFolders folders;
    CArReportCtrl ctrl;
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
