// The company table window on the large generated group (200 companies of
// 2 000 rows): the window opened on a company and painted the first time,
// and one committed edit recalculated and painted again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>

#include "BenchApp.h"
#include "GeneratedGroup.h"
#include "model/company/BolagHanterare.h"
#include "tables/company/FTabDlg.h"
#include "tables/company/FTabGrid.h"

namespace {

using benchgroup::Bench;

constexpr int kBenchCompany = 2;

// Opens the window in the area: a frame hosting the dialog, shown
// maximised; the dialog.
CFTabDlg* OpenTableWindow(QMdiArea& area, int companyId) {
    auto* host = new CBaseMDI;
    area.addSubWindow(host);
    auto* dialog = new CFTabDlg(host, companyId);
    if (!dialog->CreateInHost(CFTabDlg::Template())) return nullptr;
    host->showMaximized();
    return dialog;
}

void BM_CompanyTableOpenAndPaint(benchmark::State& state) {
    EnsureBenchApp();
    (void)Bench().Group();
    QMdiArea area;
    area.resize(1280, 800);
    area.show();
    for (auto _ : state) {
        CFTabDlg* dialog = OpenTableWindow(area, kBenchCompany);
        if (!dialog) {
            state.SkipWithError("the window was not made");
            break;
        }
        // The first paint of the whole window.
        benchmark::DoNotOptimize(dialog->GetHost()->grab());
        state.PauseTiming();
        if (dialog->GetData().GetBolagId() != kBenchCompany) state.SkipWithError("another company is shown");
        dialog->GetHost()->CloseFrame();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CompanyTableOpenAndPaint)->Unit(benchmark::kMillisecond);

void BM_CompanyTableEditRecalcPaint(benchmark::State& state) {
    EnsureBenchApp();
    (void)Bench().Group();
    QMdiArea area;
    area.resize(1280, 800);
    area.show();
    CFTabDlg* dialog = OpenTableWindow(area, kBenchCompany);
    if (!dialog) {
        state.SkipWithError("the window was not made");
        return;
    }
    (void)dialog->GetHost()->grab();
    CFTabData& data = dialog->GetData();
    // The first row and column that take input.
    int row = -1;
    int column = -1;
    for (int r = 0; r < data.GetRowCount() && row < 0; ++r)
        for (int c = 1; c < data.GetColumnCount(); ++c)
            if (!data.IsCellReadOnly(r, c)) {
                row = r;
                column = c;
                break;
            }
    if (row < 0) {
        state.SkipWithError("no cell takes input");
        return;
    }
    long amount = 1000;
    for (auto _ : state) {
        // What a committed cell edit does: the text stored, the change
        // handled (the company and the group recalculated), the grid
        // painted again.
        (void)data.SetCellText(row, column, std::to_string(++amount).c_str());
        dialog->HandleChange(IDC_FTAB_GRID);
        benchmark::DoNotOptimize(dialog->GetGrid()->grab());
    }
    dialog->GetHost()->CloseFrame();
    QApplication::processEvents();
}
BENCHMARK(BM_CompanyTableEditRecalcPaint)->Unit(benchmark::kMillisecond);

}  // namespace
