// Recalculating the large generated group (200 companies of 2 000 rows):
// RecalcAll computes every company's columns twice and the group columns
// once; RecalcEliminations books the vouchers first.
#include <benchmark/benchmark.h>

#include "GeneratedGroup.h"

namespace {

using benchgroup::Bench;

void BM_RecalcAllLargeGroup(benchmark::State& state) {
    CSamtrakData& group = Bench().Group();
    for (auto _ : state) group.m_KolumnHanterare.RecalcAll(false, nullptr);
    if (group.m_KolumnHanterare.m_Samtrak.GetAt(0).IsEmptyState()) state.SkipWithError("nothing was computed");
}
BENCHMARK(BM_RecalcAllLargeGroup)->Unit(benchmark::kMillisecond);

void BM_RecalcEliminationsLargeGroup(benchmark::State& state) {
    CSamtrakData& group = Bench().Group();
    for (auto _ : state) group.m_KolumnHanterare.RecalcEliminations();
}
BENCHMARK(BM_RecalcEliminationsLargeGroup)->Unit(benchmark::kMillisecond);

}  // namespace
