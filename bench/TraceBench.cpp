// The trace of an amount over the large generated group (200 companies, a
// group table of 2 000 rows): 2 000 vouchers of 10 rows each, of every
// elimination type, every filter "<Alla>". One refresh of the trace dialog
// (the vouchers collected, filtered, each block built and listed, the
// balance summed) must stay under 200 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchApp.h"
#include "GeneratedGroup.h"
#include "worksheets/trace/TraceDlg.h"

namespace {

constexpr int kTraceBenchVouchers = 2000;
constexpr int kTraceBenchRows = 10;

// The vouchers of the trace in place of the group's own, which come back
// when it goes.
class TraceBenchVouchers {
public:
    explicit TraceBenchVouchers(CSamtrakData& group) : m_list(group.m_DocHant.GetVerifLista()) {
        m_saved = m_list.TakeAll();
        const CElimTypInfoHandler& types = group.GetElimTypes();
        for (int v = 0; v < kTraceBenchVouchers; ++v) {
            auto post = std::make_unique<CVerifPost>(v % 2 == 1);
            post->m_nID = 100000 + v;
            post->m_strNummer = std::to_string(v + 1).c_str();
            post->m_nElimTyp = types.GetAt(v % types.GetSize())->m_nID;
            post->m_strText = ("Verifikation " + std::to_string(v + 1)).c_str();
            for (int r = 0; r < kTraceBenchRows; ++r) {
                CVerifRad& row = post->AddRad();
                row.m_strRadID = ("R" + std::to_string((v * 7 + r * 13) % benchgroup::kRows)).c_str();
                row.m_nBolagID = (v + r) % benchgroup::kCompanies + 1;
                (r % 2 ? row.m_Kredit : row.m_Debet).ParseStored(std::to_string(100 + v + r).c_str());
            }
            m_list.Add(std::move(post));
        }
    }
    ~TraceBenchVouchers() {
        m_list.RemoveAll();
        for (auto& post : m_saved) m_list.Add(std::move(post));
    }
    TraceBenchVouchers(const TraceBenchVouchers&) = delete;
    TraceBenchVouchers& operator=(const TraceBenchVouchers&) = delete;

private:
    CVerifLista& m_list;
    std::vector<std::unique_ptr<CVerifPost>> m_saved;
};

void BM_TraceRefreshAll(benchmark::State& state) {
    EnsureBenchApp();
    CSamtrakData& group = benchgroup::Bench().Group();
    if (GetSamtrakData() != &group) {
        state.SkipWithError("another group is open; run with --benchmark_filter=Trace");
        return;
    }
    const TraceBenchVouchers vouchers(group);
    CTraceDlg dialog(-1, CString(), CString());
    if (!dialog.Create()) {
        state.SkipWithError("no trace dialog");
        return;
    }
    for (auto _ : state) {
        dialog.Refresh();
        benchmark::DoNotOptimize(dialog.GetSaldo().m_Value);
    }
    state.counters["lines"] = dialog.GetList().GetCount();
    dialog.DestroyWindow();
}
BENCHMARK(BM_TraceRefreshAll)->Unit(benchmark::kMillisecond);

}  // namespace
