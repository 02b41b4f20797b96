// The group table and the closing check over the large groups in both
// shapes (GroupShapes.h, the argument: /0 the generated group of 200
// companies and 2 000 rows, /20 and /200 the imported shape): the
// group-table grid built, bound and first painted under 200 ms; a page
// scrolled and repainted under 16 ms; an amount typed into a company's
// table (the company and the group recalculated, the group table's rows
// rebuilt and repainted) visible under 100 ms; a full closing check
// reported beside them. One shape per process (GroupShapes.h).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QImage>
#include <QScrollBar>

#include "BenchApp.h"
#include "GroupShapes.h"
#include "tables/closingcheck/Check.h"
#include "tables/closingcheck/ClosingCheckRun.h"
#include "tables/group/KTabData.h"
#include "tables/group/KTabGrid.h"
#include "uiframework/dialog/PDialog.h"

namespace {

enum { IDC_GROUP_TABLE_GRID = 1182 };
const DlgItem kGroupTableItems[] = {
    {IDC_GROUP_TABLE_GRID, DlgItemKind::Static, "KTABLA", 7, 7, 600, 330, DIS_TABSTOP},
};
const DlgTemplate kGroupTableTemplate{0, "Samtraktablå", 614, 344, 0, kGroupTableItems, 1};

// The group table's grid in a window of its own, as the window page holds
// it, with the used rows of both statements.
struct OpenGroupTable {
    OpenGroupTable() {
        data.SetViewOptions(false, CKTabData::kViewRRBR);
        (void)dialog.Create();
        grid = new CKTabGrid;
        grid->SetAutoDelete(true);
        (void)grid->Init(&dialog, IDC_GROUP_TABLE_GRID, &data);
        dialog.show();
        image = QImage(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        Paint();
    }
    ~OpenGroupTable() {
        grid->SetGridData(nullptr);
        dialog.DestroyWindow();
    }
    void Paint() { grid->viewport()->render(&image); }

    CKTabData data;
    CPDialog dialog{kGroupTableTemplate};
    CKTabGrid* grid = nullptr;
    QImage image;
};

// The shape's group (made and opened on first use), or null (the run
// skipped) when another group is open.
CSamtrakData* GroupReady(benchmark::State& state) {
    EnsureBenchApp();
    const benchgroup::ShapeGroup shape = benchgroup::GroupOfShape(static_cast<int>(state.range(0)));
    if (!shape.usable) {
        state.SkipWithError("another group is open; run one shape a process, e.g. --benchmark_filter='GroupTable.*/0$'");
        return nullptr;
    }
    return shape.group;
}

void BM_GroupTableOpenFirstPaint(benchmark::State& state) {
    if (!GroupReady(state)) return;
    for (auto _ : state) {
        auto open = std::make_unique<OpenGroupTable>();
        benchmark::DoNotOptimize(open->grid);
        state.PauseTiming();
        open.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GroupTableOpenFirstPaint)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_GroupTablePageScrollRepaint(benchmark::State& state) {
    if (!GroupReady(state)) return;
    OpenGroupTable open;
    QScrollBar* bar = open.grid->verticalScrollBar();
    if (bar->maximum() < 2 * bar->pageStep()) {
        state.SkipWithError("the grid has no pages to scroll");
        return;
    }
    for (auto _ : state) {
        bar->triggerAction(bar->value() >= bar->maximum() ? QAbstractSlider::SliderToMinimum
                                                          : QAbstractSlider::SliderPageStepAdd);
        open.Paint();
    }
    state.counters["rows per page"] = bar->pageStep();
}
BENCHMARK(BM_GroupTablePageScrollRepaint)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// An amount committed in a company's table: the company and the group
// recalculated as the company table's commit does, then the open group
// table refreshed and repainted.
void BM_GroupTableShowsACompanyEdit(benchmark::State& state) {
    CSamtrakData* ready = GroupReady(state);
    if (!ready) return;
    CSamtrakData& group = *ready;
    OpenGroupTable open;
    CBolag* company = group.m_BolagHanterare.GetAt(5);
    int value = 1000;
    for (auto _ : state) {
        company->m_Kolumner.m_SaldoBokslut.GetAt(10).SetFileText(std::to_string(++value).c_str());
        group.m_KolumnHanterare.RecalcAll(false, company);
        open.data.UpdateVisibleColumns(false);
        open.data.BuildRowList();
        open.Paint();
    }
}
BENCHMARK(BM_GroupTableShowsACompanyEdit)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ClosingCheckFull(benchmark::State& state) {
    if (!GroupReady(state)) return;
    int findings = 0;
    for (auto _ : state) {
        CCheckOwner owner;
        RunAllClosingChecks(owner.List());
        findings = owner.List().GetCount();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["top-level items"] = findings;
}
BENCHMARK(BM_ClosingCheckFull)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
