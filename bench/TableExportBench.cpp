// A worksheet table of 2,000 rows by 200 two-decimal columns exported to an
// .xlsx workbook: the whole road from the cell texts through the exporter
// and the in-memory workbook to the finished file. Counters: the peak growth
// of the process's resident memory during one export (MB).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gridprint/export/Export.h"
#include "gridprint/grid/GridData2.h"

namespace {

constexpr int kTableRows = 2000;
constexpr int kTableColumns = 200;

class AmountTable : public CPGridData2 {
public:
    int GetRowCount() override { return kTableRows; }
    int GetColumnCount() override { return kTableColumns; }
    CString GetCellText(int row, int col) override {
        // Amounts as the tables show them: grouped, with a decimal comma.
        char buffer[32];
        const long cents = (static_cast<long>(row) * 7919 + col * 104729) % 100000000 - 50000000;
        const long whole = std::labs(cents) / 100;
        std::snprintf(buffer, sizeof buffer, "%s%ld %03ld,%02ld", cents < 0 ? "-" : "", whole / 1000, whole % 1000,
                      std::labs(cents) % 100);
        return buffer;
    }
    CString GetColumnTitle(int col) override { return ("Kolumn " + std::to_string(col + 1)).c_str(); }
    int GetCellType(int, int) override { return 10; }
    int GetColumnWidthPercent(int) override { return 5; }
};

// Resident memory in kB: the current size and the peak since the last reset.
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
    return 0;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_ExportTableToXlsx(benchmark::State& state) {
    char pattern[] = "/tmp/samtrak-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string path = folder + "/tabell.xlsx";
    AmountTable table;
    double peakGrowthMb = 0;
    for (auto _ : state) {
        ResetPeak();
        const long before = StatusKb("VmRSS");
        ExportSettings settings;
        settings.kind = kExportExcel;
        settings.path = path.c_str();
        settings.askForFile = false;
        settings.offerToOpen = false;
        if (table.Export(nullptr, settings) != kExportDone) state.SkipWithError("the export failed");
        peakGrowthMb = std::max(peakGrowthMb, (StatusKb("VmHWM") - before) / 1024.0);
    }
    state.counters["peak_growth_MB"] = peakGrowthMb;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ExportTableToXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
