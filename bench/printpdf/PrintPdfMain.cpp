// The ledger job of the print benchmarks as a whole process: lays out,
// records and writes the table job to a PDF file and ends, so that the
// program's print road can be timed against the same pages drawn with cairo
// alone (scripts/bench-print.sh), process start included.
//
// usage: samtrak_print_pdf OUT.pdf [PAGES] [--phases]
//   PAGES: pages of the job (100 unless given).
//   --phases: also lays the job out without recording and prints the time
//   of layout, recording and PDF writing (milliseconds) and the page faults
//   (fresh memory touched) on stderr.
// Without arguments it only starts and ends (the start-up cost).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>

#include "BenchPrinters.h"
#include "LedgerJob.h"
#include "printroad/job/PrintHandler.h"

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Page faults of the process so far (fresh memory touched).
long Faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 0;
    const char* out = argv[1];
    int pages = 100;
    bool phases = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--phases") == 0)
            phases = true;
        else
            pages = std::atoi(argv[i]);
    }
    if (pages < 1) {
        std::fprintf(stderr, "usage: %s OUT.pdf [PAGES] [--phases]\n", argv[0]);
        return 2;
    }
    BenchPrinters printers;
    const int rows = ledgerjob::kRowsPerPage * pages;

    double layoutMs = 0;
    if (phases) {
        // A page first, so that fonts and glyphs are known before timing.
        {
            CPrintHandler warm;
            ledgerjob::AddLedger(warm, ledgerjob::kRowsPerPage);
            warm.CreatePages(0, 0);
        }
        // Pages beyond the job: laid out, none recorded. Twice, the second
        // timed: the first touches the memory that the job reuses.
        for (int run = 0; run < 2; ++run) {
            CPrintHandler probe;
            probe.m_previewMode = 1;
            ledgerjob::AddLedger(probe, rows);
            const auto start = std::chrono::steady_clock::now();
            probe.CreatePages(1000000, 1000000);
            layoutMs = MsSince(start);
        }
    }

    const long faultsBefore = Faults();
    CPrintHandler job;
    job.m_previewMode = 1;
    ledgerjob::AddLedger(job, rows);
    auto start = std::chrono::steady_clock::now();
    job.CreatePages(0, 0);
    const double createMs = MsSince(start);
    const long faultsCreated = Faults();
    if (job.m_pageStore.GetPageCount() != pages) {
        std::fprintf(stderr, "%d pages laid out, %d expected\n", job.m_pageStore.GetPageCount(), pages);
        return 1;
    }
    CString target(out);
    start = std::chrono::steady_clock::now();
    if (!job.SaveAsPdf(false, false, &target, nullptr, true)) {
        std::fprintf(stderr, "the PDF file was not written\n");
        return 1;
    }
    const double pdfMs = MsSince(start);
    if (phases)
        std::fprintf(stderr,
                     "layout %.1f ms\nrecording %.1f ms\npdf %.1f ms\n"
                     "page faults: %ld before the job, %ld laying out and recording, %ld writing\n",
                     layoutMs, createMs - layoutMs, pdfMs, faultsBefore, faultsCreated - faultsBefore,
                     Faults() - faultsCreated);
    return 0;
}
