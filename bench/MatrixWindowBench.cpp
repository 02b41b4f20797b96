// The "Uppgifter ÅR" window from its opening to the grid's first paint:
// the preparation it does on opening (storing the values, updating the
// report, the rate types and translation, the sums), the grid bound and
// the whole window painted once. Two groups, a parent in SEK and the rest
// subsidiaries in DKK quoted per 100, every company holding a value and a
// foreign amount on every field of a report whose one table names the rows:
//
//   BM_MatrixWindowOpenToFirstPaint/20/100   about 2 000 value cells
//                                            (goal: under 100 ms);
//   BM_MatrixWindowOpenToFirstPaint/200/500  the large group, a figure.
//
// Run it alone (--benchmark_filter=MatrixWindow): the window works on the
// process's open group, which is the first group made.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>

#include "BenchApp.h"
#include "MatrixBenchGroup.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/document/RepValueType.h"
#include "areditor/matrixwnd/MatrixDlg.h"
#include "areditor/matrixwnd/MatrixPrintable.h"
#include "model/data/SamtrakData.h"
#include "model/services/ReportCtrl.h"

namespace {

// The open group of one run: the companies, their values and the report.
class MatrixWindowBenchGroup {
public:
    MatrixWindowBenchGroup(int companies, int rows) {
        InstallMatrixValueRecords();
        m_previousFactory = SetReportCtrlFactory([] { return std::make_unique<CArReportCtrl>(); });
        m_group = std::make_unique<CSamtrakData>();
        CSamtrakData& group = *m_group;
        group.m_bOpen = 1;
        group.ResetReportCtrl();
        // Every row but the closing sum names a field.
        const int fields = rows - 1;
        matrixbench::AddCompanies(group, companies, 1, fields, [](int, int f) { return FieldId(f); });
        auto doc = std::make_unique<CReportDoc>(CString("Data"));
        auto rub = std::make_unique<CReportRub>(CString("Noter"));
        rub->SetLevel(1);
        auto alt = std::make_unique<CReportAlt>(CString("Alt"));
        auto table = std::make_unique<CRepTabell>(1);
        table->AppendNewColumn("Text", kRepTypText, 40, "");
        table->AppendNewColumn("Belopp", kRepTypBelopp, 20, "Aktuellt");
        for (int f = 0; f < fields; ++f)
            matrixbench::AddRow(*table, ("Rad " + std::to_string(f)).c_str(),
                                ("#K." + FieldId(f).str() + "#").c_str());
        matrixbench::AddRow(*table, "Summa", "#SUM#");
        alt->AddTabell(std::move(table));
        rub->AddAlt(std::move(alt));
        doc->InsertRub(0, std::move(rub));
        doc->MarkAll();
        m_ready = GetSamtrakData() == m_group.get() && GetArReportCtrl() &&
                  GetArReportCtrl()->AdoptData(std::move(doc));
    }
    ~MatrixWindowBenchGroup() {
        m_group.reset();
        (void)SetReportCtrlFactory(m_previousFactory);
        UninstallMatrixValueRecords();
    }
    MatrixWindowBenchGroup(const MatrixWindowBenchGroup&) = delete;
    MatrixWindowBenchGroup& operator=(const MatrixWindowBenchGroup&) = delete;

    bool Ready() const { return m_ready; }

private:
    static CString FieldId(int field) { return ("F" + std::to_string(field)).c_str(); }

    std::unique_ptr<CSamtrakData> m_group;
    CReportCtrlFactory m_previousFactory;
    bool m_ready = false;
};

void BM_MatrixWindowOpenToFirstPaint(benchmark::State& state) {
    EnsureBenchApp();
    MatrixWindowBenchGroup group(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!group.Ready()) {
        state.SkipWithError("the benchmark's group is not the open group (run it alone)");
        return;
    }
    int rows = 0, columns = 0;
    for (auto _ : state) {
        CMatrixDlg dialog(GetSamtrakData());
        if (!dialog.Create()) {
            state.SkipWithError("the window was not made");
            break;
        }
        // The first paint of the whole window, the grid in it.
        benchmark::DoNotOptimize(dialog.grab());
        state.PauseTiming();
        rows = dialog.GetMatrix().GetLogicalRowCount();
        columns = dialog.GetMatrix().GetColumnCount();
        dialog.DestroyWindow();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["columns"] = columns;
}
BENCHMARK(BM_MatrixWindowOpenToFirstPaint)->Args({20, 100})->Args({200, 500})->Unit(benchmark::kMillisecond);

}  // namespace
