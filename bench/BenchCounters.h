// What several benchmarks report the same way: a laid-out job written to a
// PDF file, its pages and pages a second, and the process's peak memory.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "printroad/job/PrintHandler.h"

namespace benchcounters {

// The process's peak resident memory so far, in kB (it includes what
// earlier benchmarks of the run held).
inline long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

inline double PeakMemoryMb() { return static_cast<double>(PeakMemoryKb()) / 1024.0; }

// The job's laid-out pages written to path as the print centre writes a PDF
// file (no dialog, overwriting).
inline bool SaveJobAsPdf(CPrintHandler& job, const std::string& path) {
    CString target(path.c_str());
    return job.SaveAsPdf(false, false, &target, nullptr, true);
}

// pages, and pages_per_second over the timed iterations.
inline void SetPageCounters(benchmark::State& state, int pages) {
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace benchcounters
