// One poll of a running progress dialog with nothing pending: long work
// polls at every step, so this must stay well below 50 microseconds.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "gridprint/progress/AbortDlg.h"
#include "uiframework/PApp.h"

namespace {

const DlgItem kItems[] = {
    {1000, DlgItemKind::Static, "Kopierar filer ...", 7, 7, 170, 9, 0},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 67, 22, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kTemplate{160, "#AppName", 184, 43, 0, kItems, 2};

void EnsureApp() {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "samtrak_bench";
    static char* argv[] = {name, nullptr};
    static CPApp* app = new CPApp(argc, argv);
    (void)app;
}

void BM_PumpAbortDlgMessagesIdle(benchmark::State& state) {
    EnsureApp();
    CAbortDlg dialog;
    if (!dialog.Start(kTemplate)) {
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
