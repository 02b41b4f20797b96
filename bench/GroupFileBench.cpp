// Saving and opening a large group, in both shapes (GroupShapes.h, the
// argument): /0 the generated group (200 companies, a group table of 2 000
// rows in both years, every company's closing amounts filled in both
// column sets, two accounts a company, vouchers in both worksheet stores),
// /20 and /200 the imported shape (that many companies, each filled through
// the SIE import road with 567 accounts). Each iteration saves
// "SamkData.bin" (through the temporary file, flushed to the disk) or reads
// it into the cleared group; the reference writes the bytes of the saved
// file with fwrite into a new file beside it and flushes it to the disk
// (fsync), as the save does. The counter peak_rss_MB is the process's peak
// resident memory after the run. One shape per process (GroupShapes.h).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "GroupShapes.h"
#include "foundation/files/CacheFile.h"

namespace {

using benchgroup::GroupOfShape;

void ReportMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The shape's group, or false (the run skipped) when it is not the open one.
bool ShapeReady(benchmark::State& state, benchgroup::ShapeGroup& shape) {
    shape = GroupOfShape(static_cast<int>(state.range(0)));
    if (shape.usable) return true;
    state.SkipWithError("another group is open, or the group was not made; run one shape a process");
    return false;
}

void BM_SaveLargeGroup(benchmark::State& state) {
    benchgroup::ShapeGroup shape;
    if (!ShapeReady(state, shape)) return;
    CSamtrakData& group = *shape.group;
    for (auto _ : state) {
        if (!group.SaveFile()) state.SkipWithError("the group was not saved");
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(shape.file)) / 1e6;
    ReportMemory(state);
}
BENCHMARK(BM_SaveLargeGroup)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WriteSameBytes(benchmark::State& state) {
    benchgroup::ShapeGroup shape;
    if (!ShapeReady(state, shape)) return;
    if (!shape.group->SaveFile()) state.SkipWithError("the group was not saved");
    std::ifstream in(shape.file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string target = shape.file + ".fwrite";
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
BENCHMARK(BM_WriteSameBytes)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenLargeGroup(benchmark::State& state) {
    benchgroup::ShapeGroup shape;
    if (!ShapeReady(state, shape)) return;
    CSamtrakData& group = *shape.group;
    if (!group.SaveFile()) state.SkipWithError("the group was not saved");
    const int companies = group.m_BolagHanterare.GetSize();
    const CString path = codepage::Utf8ToCp1252(shape.file);
    for (auto _ : state) {
        state.PauseTiming();
        group.Clear();  // the shell closes the group before it opens one
        (void)group.Lock();  // and locks it before it reads
        state.ResumeTiming();
        CPReadFile file;
        bool cancelled = false;
        if (!file.Open(path, CFile::modeRead) || group.ReadFile(file, false, cancelled, false, false, false) != 0)
            state.SkipWithError("the group was not read");
    }
    if (group.m_BolagHanterare.GetSize() != companies) state.SkipWithError("companies missing");
    ReportMemory(state);
}
BENCHMARK(BM_OpenLargeGroup)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
