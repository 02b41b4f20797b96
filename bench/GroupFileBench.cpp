// Saving and opening a large group: 200 companies, a group table of 2 000
// rows (both years), every company's closing amounts filled in both column
// sets, two accounts a company, and vouchers in both worksheet stores. Each
// iteration saves "SamkData.bin" (through the temporary file, flushed to the
// disk) or reads it into the cleared group; the reference writes the bytes
// of the saved file with fwrite into a new file beside it and flushes it to
// the disk (fsync), as the save does. The counter peak_rss_MB is the
// process's peak resident memory after the run.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "GeneratedGroup.h"
#include "foundation/files/CacheFile.h"

namespace {

using benchgroup::Bench;
using benchgroup::kCompanies;

void ReportMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_SaveLargeGroup(benchmark::State& state) {
    CSamtrakData& group = Bench().Group();
    for (auto _ : state) {
        if (!group.SaveFile()) state.SkipWithError("the group was not saved");
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(Bench().DataFile())) / 1e6;
    ReportMemory(state);
}
BENCHMARK(BM_SaveLargeGroup)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WriteSameBytes(benchmark::State& state) {
    if (!Bench().Group().SaveFile()) state.SkipWithError("the group was not saved");
    std::ifstream in(Bench().DataFile(), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string target = Bench().DataFile() + ".fwrite";
    for (auto _ : state) {
        FILE* out = std::fopen(target.c_str(), "wb");
        const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
                             std::fflush(out) == 0 && fsync(fileno(out)) == 0;
        if (out) std::fclose(out);
        if (!written) state.SkipWithError("the bytes were not written");
    }
    std::filesystem::remove(target);
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenLargeGroup(benchmark::State& state) {
    CSamtrakData& group = Bench().Group();
    if (!group.SaveFile()) state.SkipWithError("the group was not saved");
    const CString path = codepage::Utf8ToCp1252(Bench().DataFile());
    for (auto _ : state) {
        state.PauseTiming();
        group.Clear();  // the shell closes the group before it opens one
        state.ResumeTiming();
        CPReadFile file;
        bool cancelled = false;
        if (!file.Open(path, CFile::modeRead) || group.ReadFile(file, false, cancelled, false, false, false) != 0)
            state.SkipWithError("the group was not read");
    }
    if (group.m_BolagHanterare.GetSize() != kCompanies) state.SkipWithError("companies missing");
    ReportMemory(state);
}
BENCHMARK(BM_OpenLargeGroup)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
