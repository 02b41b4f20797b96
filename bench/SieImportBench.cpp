// The SIE balance import of one company of a group on the shipped
// templates, without the dialogs: a SIE 4 file of about 50 MB (the export
// shape of the SIE reading benchmark) whose chart has 5,000 accounts with
// #IB and #UB of years 0 and -1 or #RES of both years, then its vouchers;
//
//   BM_SieImport/<accounts>   parse the file, map every account through
//                             the program's own mapping component, apply
//                             the company's mapping table of 5,000 accounts
//                             (found at the second try, the previous
//                             fiscal year's) and store the balances into
//                             the company's table (CBolag::ImportSaldon).
//
// read_ms, base_mapping_ms, mapping_table_ms and balances_ms are the CPU
// time of each step of one import. peak_rss_growth_kB is how far the process's peak resident memory rose
// during the runs: it follows the accounts, not the file (the file is read
// a piece at a time).
//
// The file is made in a temporary folder and removed at the end, unless
// SAMTRAK_BENCH_SIE_DIR names a folder: there it is kept as
// sie-import-<accounts>.se, so that scripts/bench-sie.sh times `wc -l` on
// the same bytes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchApp.h"
#include "SieExportShape.h"
#include "ShippedGroupFixture.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/xml/XmlWriter.h"
#include "import/mapping/ImportMapping.h"
#include "import/mapping/KopplaKontoData.h"
#include "import/mapping/MappingFolder.h"
#include "mappingcomponent/KopplingsKomponent.h"
#include "import/sie/ImportSieKonto.h"
#include "model/services/Baskontoplan.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"

namespace {

namespace fs = std::filesystem;

long SieImportPeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The group, the company, the file and the mapping table, made once.
struct SieImportSetup {
    explicit SieImportSetup(int accounts) {
        EnsureBenchApp();
        RegisterMappingComponent();
        folder = fs::temp_directory_path() / ("samtrak-sie-import-" + std::to_string(accounts));
        fs::create_directories(folder / "Kopplingstabell");
        const CString tables = codepage::Utf8ToCp1252((folder / "Kopplingstabell").string() + "/");
        SetMappingFolderSource([tables](const CBolag*) { return tables; });
        // Built only as the open group: the benchmark skips otherwise (a
        // group built beside another would reach the other's companies).
        if (GetSamtrakData() != &group) return;
        shippedgroup::BuildShippedGroup(group, "RrkTab.mal", "BrTab.mal", 1, 2);
        group.m_RakStart.SetText("2024-01-01");
        group.m_RakSlut.SetText("2024-12-31");
        group.m_PeriodSlut.SetText("2024-12-31");
        group.m_FgPeriodStart.SetText("2023-01-01");
        group.m_FgPeriodSlut.SetText("2023-12-31");
        group.m_FgRakSlut.SetText("2023-12-31");
        company = group.m_BolagHanterare.FindBolag(2);
        company->m_strOrgNr = "556677-8899";
        // A company without a chart type yet: the file's #KPTYP asks
        // nothing, its unknown chart name the plan question (answered 1).
        company->m_KontoHanterare.m_nKontoplanTyp = 0;

        path = (folder / "stor.se").string();
        const char* keep = std::getenv("SAMTRAK_BENCH_SIE_DIR");
        if (keep && *keep) path = (fs::path(keep) / ("sie-import-" + std::to_string(accounts) + ".se")).string();
        if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
            siebench::ExportShapeWriter(out, accounts).Write(50ull << 20);
            std::fclose(out);
        }
        fileBytes = fs::file_size(path);

        // The previous year's mapping table of every account, each to its
        // first four digits' base account.
        CKontoHanterare list;
        CImportSIEKonto reader(&list);
        CString years;
        int type = 0;
        messages.QueueAnswer(1);
        (void)reader.ParseSieFile(company, path.c_str(), years, type);
        (void)group.m_BasKontoUppslag.AutoKoppla(list);
        CKopplaKontoData table;
        table.SetBolag(company);
        (void)table.LoadKonton(&list);
        // The table names the chart the file is imported under, so that the
        // import applies it; the company itself stays without a chart.
        company->m_KontoHanterare.m_nKontoplanTyp = list.m_nKontoplanTyp;
        CPXmlWriter writer;
        (void)SparaKopplingstabell(tables, company->m_strOrgNr,
                                   MappingTablePeriod(group.m_FgPeriodStart, group.m_FgRakSlut),
                                   table.WriteMappingTable(writer));
        company->m_KontoHanterare.m_nKontoplanTyp = 0;
    }
    ~SieImportSetup() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    CScriptedMessageOutput messages;
    CSamtrakData group;
    CBolag* company = nullptr;
    fs::path folder;
    std::string path;
    uintmax_t fileBytes = 0;
};

void BM_SieImport(benchmark::State& state) {
    const long before = SieImportPeakRssKb();
    SieImportSetup setup(static_cast<int>(state.range(0)));
    if (!setup.company) {
        state.SkipWithError("another group is open; run with --benchmark_filter=SieImport");
        return;
    }
    const long afterSetup = SieImportPeakRssKb();
    // Every run imports into the company as the setup left it: without
    // mappings of its own, so that the mapping table is applied each time.
    CKontoHanterare unmapped;
    unmapped.Copy(setup.company->m_KontoHanterare);
    int accounts = 0;
    // CPU time of each step, summed over the runs (ms).
    double steps[4] = {};
    auto cpuMs = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    };
    for (auto _ : state) {
        state.PauseTiming();
        setup.company->m_KontoHanterare.Copy(unmapped);
        state.ResumeTiming();
        double at = cpuMs();
        auto step = [&](int n) {
            const double now = cpuMs();
            steps[n] += now - at;
            at = now;
        };
        CKontoHanterare list;
        CImportSIEKonto parser(&list);
        CString years;
        int type = 0;
        setup.company->m_KontoHanterare.m_nKontoplanTyp = 0;
        setup.messages.QueueAnswer(1);
        if (!parser.ParseSieFile(setup.company, setup.path.c_str(), years, type)) state.SkipWithError("not read");
        step(0);
        (void)setup.group.m_BasKontoUppslag.AutoKoppla(list);
        step(1);
        ApplyMappingOnImport(setup.company, &list);
        step(2);
        setup.company->m_KontoHanterare.Copy(list);
        bool askPrevious = false;
        setup.company->ImportSaldon(askPrevious, false, CBolag::kFgArIngen, false);
        step(3);
        accounts = list.GetSize();
        benchmark::DoNotOptimize(accounts);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["read_ms"] = steps[0] / runs;
    state.counters["base_mapping_ms"] = steps[1] / runs;
    state.counters["mapping_table_ms"] = steps[2] / runs;
    state.counters["balances_ms"] = steps[3] / runs;
    state.counters["accounts"] = accounts;
    state.counters["file_MB"] = static_cast<double>(setup.fileBytes) / (1 << 20);
    state.counters["peak_rss_growth_kB"] = static_cast<double>(SieImportPeakRssKb() - afterSetup);
    state.counters["setup_rss_growth_kB"] = static_cast<double>(afterSetup - before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(setup.fileBytes));
}

}  // namespace

BENCHMARK(BM_SieImport)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);
