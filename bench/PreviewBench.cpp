// The print preview at 100 %: a line scrolled and the window repainted must
// stay under 16 ms (one frame). The job holds ten full pages of text; the
// pages in view are drawn once and then only copied.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QImage>
#include <QScrollBar>

#include "BenchApp.h"
#include "BenchPrinters.h"
#include "printroad/job/PrintHandler.h"
#include "gridprint/preview/PreviewCtrl.h"

namespace {

// Ten pages of account lines.
class PreviewBenchReport : public CPrintData {
public:
    int Print(int) override {
        SetTextStyle(0);
        for (int line = 0; line < 600; ++line) {
            const std::string text = "Konto " + std::to_string(1000 + line) + " Försäljning inom Sverige, moms 25 %";
            PrintText(0, text.c_str(), 0);
            PrintTextRight(100, std::to_string(line * 137 % 100000).c_str(), 1);
        }
        return 1;
    }
};

void BM_PreviewLineScrollRepaint(benchmark::State& state) {
    EnsureBenchApp();
    BenchPrinters printers;
    CPrintHandler job;
    job.AddPrintData(new PreviewBenchReport, 0);
    job.m_previewMode = 1;
    if (!job.CreatePages(0, 0) || job.m_pageStore.GetPageCount() < 2) {
        state.SkipWithError("the job has no pages");
        return;
    }
    CPreviewCtrlMeta preview;
    preview.resize(900, 700);
    preview.SetPageStore(&job.m_pageStore);
    preview.show();
    preview.SetZoom(100);
    preview.GotoPage(0);
    QImage image(preview.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    preview.viewport()->render(&image);
    QScrollBar* bar = preview.verticalScrollBar();
    for (auto _ : state) {
        if (bar->value() >= bar->maximum()) {
            preview.OnScroll(true, kScrollTop, 0);
        } else {
            preview.OnScroll(true, kScrollLineDown, 0);
        }
        preview.viewport()->render(&image);
    }
    state.counters["pages"] = job.m_pageStore.GetPageCount();
}
BENCHMARK(BM_PreviewLineScrollRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
