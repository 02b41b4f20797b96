// The annual-report data matrix ("Uppgifter ÅR") of a large group: 200
// matrix companies (a parent in SEK, 199 subsidiaries in DKK quoted per
// 100) and a report whose table gives 500 matrix rows (450 fields, a part
// sum after every ninth and a sum at the end of each of five tables), every
// company holding a value and a foreign amount on every field:
//
//   BM_MatrixRecalcSums          the group and subsidiary columns and the
//                                sum rows (goal: under 50 ms);
//   BM_MatrixConstruction        the rows from the report and the copies of
//                                every company's values;
//   BM_MatrixPrepareAndTranslate the rate types and the translation of
//                                every value toward the group's currency;
//   BM_MatrixUpdateForCompanies  the rebuild after the table recalculation
//                                (construction, translation, sums, store).
//
// Run them without the benchmarks of other groups
// (--benchmark_filter=BM_Matrix[^W]): the report is the open group's, and
// the open group is the first group made.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "MatrixBenchGroup.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/document/RepValueType.h"
#include "areditor/matrix/MatrixData.h"
#include "model/data/SamtrakData.h"
#include "model/services/ReportCtrl.h"

namespace {

constexpr int kMatrixBenchCompanies = 200;
constexpr int kMatrixBenchTables = 5;
constexpr int kMatrixBenchFieldsPerTable = 90;

// The open group of the benchmark, made once.
class MatrixBenchGroup {
public:
    MatrixBenchGroup() {
        InstallMatrixValueRecords();
        (void)SetReportCtrlFactory([] { return std::make_unique<CArReportCtrl>(); });
        m_group = std::make_unique<CSamtrakData>();
        CSamtrakData& group = *m_group;
        group.ResetReportCtrl();
        matrixbench::AddCompanies(group, kMatrixBenchCompanies, kMatrixBenchTables, kMatrixBenchFieldsPerTable,
                                  FieldId, "12");
        auto doc = std::make_unique<CReportDoc>(CString("Data"));
        auto rub = std::make_unique<CReportRub>(CString("Noter"));
        rub->SetLevel(1);
        auto alt = std::make_unique<CReportAlt>(CString("Alt"));
        for (int t = 0; t < kMatrixBenchTables; ++t) {
            auto table = std::make_unique<CRepTabell>(1);
            table->AppendNewColumn("Text", kRepTypText, 40, "");
            table->AppendNewColumn("Belopp", kRepTypBelopp, 20, "Aktuellt");
            for (int f = 0; f < kMatrixBenchFieldsPerTable; ++f) {
                matrixbench::AddRow(*table, ("Rad " + std::to_string(f)).c_str(),
                                    ("#K." + FieldId(t, f).str() + "#").c_str());
                if (f % 9 == 8) matrixbench::AddRow(*table, "Delsumma", "#DELSUM#");
            }
            matrixbench::AddRow(*table, "Summa", "#SUM#");
            alt->AddTabell(std::move(table));
        }
        rub->AddAlt(std::move(alt));
        doc->InsertRub(0, std::move(rub));
        doc->MarkAll();
        m_ready = GetSamtrakData() == m_group.get() && GetArReportCtrl() &&
                  GetArReportCtrl()->AdoptData(std::move(doc));
    }
    ~MatrixBenchGroup() {
        m_group.reset();
        (void)SetReportCtrlFactory({});
        UninstallMatrixValueRecords();
    }
    MatrixBenchGroup(const MatrixBenchGroup&) = delete;
    MatrixBenchGroup& operator=(const MatrixBenchGroup&) = delete;

    bool Ready() const { return m_ready; }
    CSamtrakData& Group() { return *m_group; }

private:
    static CString FieldId(int table, int field) {
        return ("T" + std::to_string(table) + "F" + std::to_string(field)).c_str();
    }

    std::unique_ptr<CSamtrakData> m_group;
    bool m_ready = false;
};

MatrixBenchGroup& MatrixBenchInstance() {
    static MatrixBenchGroup group;
    return group;
}

bool MatrixBenchReady(benchmark::State& state) {
    if (MatrixBenchInstance().Ready()) return true;
    state.SkipWithError("the benchmark's group is not the open group (run it without other groups' benchmarks)");
    return false;
}

void BM_MatrixRecalcSums(benchmark::State& state) {
    if (!MatrixBenchReady(state)) return;
    CMatrixData matrix(&MatrixBenchInstance().Group());
    for (auto _ : state) {
        matrix.RecalcSums();
        benchmark::DoNotOptimize(matrix.GetSum(3, matrix.GetLogicalRowCount() - 1));
    }
    state.counters["rows"] = matrix.GetLogicalRowCount();
    state.counters["companies"] = matrix.GetCompanyCount();
}
BENCHMARK(BM_MatrixRecalcSums)->Unit(benchmark::kMillisecond);

void BM_MatrixConstruction(benchmark::State& state) {
    if (!MatrixBenchReady(state)) return;
    for (auto _ : state) {
        CMatrixData matrix(&MatrixBenchInstance().Group());
        benchmark::DoNotOptimize(matrix.GetLogicalRowCount());
    }
}
BENCHMARK(BM_MatrixConstruction)->Unit(benchmark::kMillisecond);

void BM_MatrixPrepareAndTranslate(benchmark::State& state) {
    if (!MatrixBenchReady(state)) return;
    CMatrixData matrix(&MatrixBenchInstance().Group());
    for (auto _ : state) {
        matrix.PrepareRateTypes(false);
        benchmark::DoNotOptimize(matrix.GetDict(1));
    }
}
BENCHMARK(BM_MatrixPrepareAndTranslate)->Unit(benchmark::kMillisecond);

void BM_MatrixUpdateForCompanies(benchmark::State& state) {
    if (!MatrixBenchReady(state)) return;
    for (auto _ : state) UpdateMatrixForCompanies(MatrixBenchInstance().Group());
}
BENCHMARK(BM_MatrixUpdateForCompanies)->Unit(benchmark::kMillisecond);

}  // namespace
