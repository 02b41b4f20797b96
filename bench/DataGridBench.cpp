// The data grid window over a large source (2,000 rows of 200 columns,
// every cell made when asked): building, binding and the first paint must
// stay under 200 ms, a page scrolled and repainted under 16 ms (one frame).
// With every column fitted to its contents over all rows it must stay under
// 500 ms and below a plain QTableView's resizeColumnsToContents over the
// same cells (BM_PlainQtFitColumns, which measures at most 1,000 rows of
// each column).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QAbstractTableModel>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include "BenchApp.h"
#include "gridprint/grid/GridData.h"
#include "gridprint/gridwnd/Grid.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr int kGridRows = 2000;
constexpr int kGridColumns = 200;

// A source that holds nothing: each text is made from its cell.
class LargeSource : public CPGridData {
public:
    int GetRowCount() override { return kGridRows; }
    int GetColumnCount() override { return kGridColumns; }
    CString GetCellText(int r, int c) override {
        if (c == 0) return CString(("Konto " + std::to_string(1000 + r)).c_str());
        return CString((std::to_string((r * 37 + c * 101) % 100000) + ",00").c_str());
    }
    bool HasColumnHeaders() override { return true; }
    CString GetColumnTitle(int c) override { return CString(("Kolumn " + std::to_string(c + 1)).c_str()); }
    int GetCellType(int r, int c) override { return c == 0 ? 1 : 10; }
    bool IsCellReadOnly(int r, int c) override { return r % 7 == 6; }
    // Worksheet-sized tables keep fixed widths: the contents are never
    // measured over every row. The fitted layout measures them all.
    int GetWidthMode() override { return fitted ? kWidthKitLayout : kWidthStored; }
    int GetColumnWidth(int c) override { return c == 0 ? 140 : 80; }
    bool fitted = false;
};

enum { IDC_LARGE_GRID = 1100 };
const DlgItem kGridItems[] = {
    {IDC_LARGE_GRID, DlgItemKind::Static, "", 7, 7, 500, 300, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "OK", 457, 312, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kGridTemplate{0, "Stor tabell", 514, 333, 0, kGridItems, 2};

struct OpenGrid {
    explicit OpenGrid(LargeSource& source) {
        (void)dialog.Create();
        grid = new CPGrid;
        grid->SetAutoDelete(true);
        (void)grid->SetGridData(&dialog, IDC_LARGE_GRID, &source, nullptr);
        dialog.show();
        image = QImage(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        Paint();
    }
    // Paints the grid's cells as the screen would get them.
    void Paint() { grid->viewport()->render(&image); }
    ~OpenGrid() { dialog.DestroyWindow(); }
    CPDialog dialog{kGridTemplate};
    CPGrid* grid = nullptr;
    QImage image;
};

void BM_DataGridBuildBindFirstPaint(benchmark::State& state) {
    EnsureBenchApp();
    LargeSource source;
    source.fitted = state.range(0) != 0;
    for (auto _ : state) {
        auto open = std::make_unique<OpenGrid>(source);
        benchmark::DoNotOptimize(open->grid);
        // The window goes outside the timing.
        state.PauseTiming();
        open.reset();
        state.ResumeTiming();
    }
}
// 0: fixed widths; 1: every column fitted to its contents over all rows.
BENCHMARK(BM_DataGridBuildBindFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DataGridPageScrollRepaint(benchmark::State& state) {
    EnsureBenchApp();
    LargeSource source;
    OpenGrid open(source);
    QScrollBar* bar = open.grid->verticalScrollBar();
    if (bar->pageStep() < 10 || bar->maximum() < 10 * bar->pageStep()) {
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
BENCHMARK(BM_DataGridPageScrollRepaint)->Unit(benchmark::kMillisecond);

// The same cells in Qt's own table, for the side-by-side figure.
class PlainModel : public QAbstractTableModel {
public:
    explicit PlainModel(LargeSource& source) : m_source(source) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kGridRows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kGridColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return QVariant();
        return ToQString(m_source.GetCellText(index.row(), index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return QVariant();
        return ToQString(m_source.GetColumnTitle(section));
    }

private:
    LargeSource& m_source;
};

void BM_PlainQtFitColumns(benchmark::State& state) {
    EnsureBenchApp();
    LargeSource source;
    PlainModel model(source);
    for (auto _ : state) {
        auto dialog = std::make_unique<QDialog>();
        dialog->resize(771, 541);
        auto* view = new QTableView(dialog.get());
        view->setGeometry(10, 10, 750, 490);
        view->verticalHeader()->hide();
        view->setModel(&model);
        view->resizeColumnsToContents();
        dialog->show();
        QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        view->viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainQtFitColumns)->Unit(benchmark::kMillisecond);

}  // namespace
