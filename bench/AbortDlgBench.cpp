// One poll of a running progress dialog with nothing pending: long work
// polls at every step, so this must stay well below 50 microseconds.
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "gridprint/progress/AbortDlg.h"

namespace {

const DlgItem kAbortItems[] = {
    {1000, DlgItemKind::Static, "Kopierar filer ...", 7, 7, 170, 9, 0},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 67, 22, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kAbortTemplate{160, "#AppName", 184, 43, 0, kAbortItems, 2};

void BM_PumpAbortDlgMessagesIdle(benchmark::State& state) {
    EnsureBenchApp();
    CAbortDlg dialog;
    if (!dialog.Start(kAbortTemplate)) {
        state.SkipWithError("the progress dialog did not start");
        return;
    }
    // Whatever showing the dialog posted is done before the timing starts.
    for (int i = 0; i < 10; ++i) PumpAbortDlgMessages();
    for (auto _ : state) benchmark::DoNotOptimize(PumpAbortDlgMessages());
    dialog.Stop();
}
BENCHMARK(BM_PumpAbortDlgMessagesIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
