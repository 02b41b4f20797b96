// The report language on a large generated template (GeneratedReport.h:
// 200 headings, 2,000 body-text paragraphs, 1,000 tables):
//
//   BM_ReportParseBuild   the file parsed and built into a document from
//                         memory (the goal: under 100 ms);
//   BM_ReportWrite        that document written back by the data-file
//                         writer through the saver into memory.
//
// bytes_per_second is the file's size over the time of one pass;
// peak_rss_mb the process's peak resident memory after the runs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "GeneratedReport.h"
#include "annualreport/language/RepLex.h"
#include "annualreport/language/RepVisitorData.h"
#include "annualreport/language/ReportBuilder.h"

namespace {

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

const std::string& ReportBytes() {
    static const std::string bytes = generatedreport::GenerateReportTemplate();
    return bytes;
}

void BM_ReportParseBuild(benchmark::State& state) {
    const std::string& bytes = ReportBytes();
    for (auto _ : state) {
        CReportBuilder builder;
        CRepMemorySource source(bytes, "ardok.mal");
        CRepLex lex(builder);
        const int result = lex.Parse(source);
        if (result != 1) state.SkipWithError("the generated report did not parse");
        std::unique_ptr<CReportDoc> doc = builder.TakeDocument();
        benchmark::DoNotOptimize(doc.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["file_mb"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_ReportParseBuild)->Unit(benchmark::kMillisecond);

void BM_ReportWrite(benchmark::State& state) {
    CReportBuilder builder;
    CRepMemorySource source(ReportBytes(), "ardok.mal");
    CRepLex lex(builder);
    if (lex.Parse(source) != 1) state.SkipWithError("the generated report did not parse");
    std::unique_ptr<CReportDoc> doc = builder.TakeDocument();
    size_t written = 0;
    for (auto _ : state) {
        std::string out;
        out.reserve(ReportBytes().size());
        CRepStringSink sink(out);
        CReportSaver saver(sink);
        CRepVisitorData writer(&saver);
        writer.VisitDoc(*doc);
        written = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(written));
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_ReportWrite)->Unit(benchmark::kMillisecond);

}  // namespace
