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
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepTabellRad.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/document/RepValueType.h"
#include "areditor/matrix/MatrixData.h"
#include "model/company/Bolag.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/currency/Valuta.h"
#include "model/data/SamtrakData.h"
#include "model/services/ReportCtrl.h"

namespace {

constexpr int kMatrixBenchCompanies = 200;
constexpr int kMatrixBenchTables = 5;
constexpr int kMatrixBenchFieldsPerTable = 90;

std::unique_ptr<CValuta> MatrixBenchValuta(const char* code, const char* antal, const char* rate) {
    auto valuta = std::make_unique<CValuta>();
    valuta->m_strKod = code;
    valuta->m_strNamn = code;
    valuta->SetFileField(CValuta::kAntal, antal);
    valuta->SetFileField(CValuta::kIngBK, rate);
    valuta->SetFileField(CValuta::kUtgBK, rate);
    valuta->SetFileField(CValuta::kGK, rate);
    return valuta;
}

// The open group of the benchmark, made once.
class MatrixBenchGroup {
public:
    MatrixBenchGroup() {
        InstallMatrixValueRecords();
        (void)SetReportCtrlFactory([] { return std::make_unique<CArReportCtrl>(); });
        m_group = std::make_unique<CSamtrakData>();
        CSamtrakData& group = *m_group;
        group.ResetReportCtrl();
        const CValuta& sek = *group.GetValutaData().Add(MatrixBenchValuta("SEK", "1", "1"));
        const CValuta& dkk = *group.GetValutaData().Add(MatrixBenchValuta("DKK", "100", "146.25"));
        int parentId = 0;
        for (int k = 0; k < kMatrixBenchCompanies; ++k) {
            auto company = std::make_unique<CBolag>();
            company->m_strNamn = ("Bolag " + std::to_string(k)).c_str();
            company->m_nRoll = k == 0 ? CBolag::kModer : CBolag::kDotter;
            company->m_nModerID = parentId;
            company->m_strValuta = k == 0 ? "SEK" : "DKK";
            company->m_Valuta = k == 0 ? sek : dkk;
            CBolag& added = *group.m_BolagHanterare.Add(std::move(company));
            if (k == 0) parentId = added.m_nID;
            CMatrixIDDictionary& values = *AsMatrixIDDictionary(added.GetMatrixIDDictionary());
            for (int t = 0; t < kMatrixBenchTables; ++t) {
                for (int f = 0; f < kMatrixBenchFieldsPerTable; ++f) {
                    CArRefPost& post = values.GetOrAdd(FieldId(t, f));
                    post.m_strValBelopp = std::to_string(1000 + 7 * f + k).c_str();
                    post.m_strBelopp = std::to_string(1460 + 9 * f + k).c_str();
                    post.m_strJustering = "12";
                    post.m_strFgBelopp = "1000";
                    post.m_strFgValBelopp = "1000";
                }
            }
        }
        auto doc = std::make_unique<CReportDoc>(CString("Data"));
        auto rub = std::make_unique<CReportRub>(CString("Noter"));
        rub->SetLevel(1);
        auto alt = std::make_unique<CReportAlt>(CString("Alt"));
        for (int t = 0; t < kMatrixBenchTables; ++t) {
            auto table = std::make_unique<CRepTabell>(1);
            table->AppendNewColumn("Text", kRepTypText, 40, "");
            table->AppendNewColumn("Belopp", kRepTypBelopp, 20, "Aktuellt");
            for (int f = 0; f < kMatrixBenchFieldsPerTable; ++f) {
                AddRow(*table, ("Rad " + std::to_string(f)).c_str(), ("#K." + FieldId(t, f).str() + "#").c_str());
                if (f % 9 == 8) AddRow(*table, "Delsumma", "#DELSUM#");
            }
            AddRow(*table, "Summa", "#SUM#");
            alt->AddTabell(std::move(table));
        }
        rub->AddAlt(std::move(alt));
        doc->InsertRub(0, std::move(rub));
        doc->MarkAll();
        m_ready = GetArReportCtrl() && GetArReportCtrl()->AdoptData(std::move(doc));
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
    static void AddRow(CRepTabell& table, const char* text, const char* cell) {
        table.AppendNewRow();
        CRepTabellRad& row = *table.GetRow(table.GetRowCount() - 1);
        row.SetCellText(0, text);
        row.SetCellText(1, cell);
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
    state.SkipWithError("the benchmark's group could not be made");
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
