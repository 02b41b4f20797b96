// A worksheet table of 2,000 rows by 200 two-decimal columns exported to an
// .xlsx workbook: the whole road from the cell texts through the exporter
// and the in-memory workbook to the finished file.
//
//   BM_ExportTableToXlsx              the export alone. Counters: the peak
//                                     growth of the process's resident
//                                     memory during one export (MB).
//   BM_XlsxExportBesideWriterAlone    the export and, beside it in each
//                                     iteration, libxlsxwriter called
//                                     directly writing the same workbook
//                                     (the same sheet, formats and numbers:
//                                     the parts of both files are compared
//                                     first). Counters: the medians of each
//                                     side's wall-clock and CPU time (ms)
//                                     and of the pairs' ratios, and the CPU
//                                     time the table takes to make its cell
//                                     texts alone (part of the export's).
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/env/ScreenMetrics.h"
#include "gridprint/export/Export.h"
#include "gridprint/export/TableExport.h"
#include "gridprint/grid/GridData2.h"

namespace {

// The grids export through the export that main() installs.
[[maybe_unused]] const bool g_benchTableExportInstalled = (InstallTableExport(), true);

constexpr int kTableRows = 2000;
constexpr int kTableColumns = 200;

// The amount of a cell, in hundredths.
long CellCents(int row, int col) { return (static_cast<long>(row) * 7919 + col * 104729) % 100000000 - 50000000; }

class AmountTable : public CPGridData2 {
public:
    int GetRowCount() override { return kTableRows; }
    int GetColumnCount() override { return kTableColumns; }
    CString GetCellText(int row, int col) override {
        // Amounts as the tables show them: grouped, with a decimal comma.
        char buffer[32];
        const long cents = CellCents(row, col);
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

// The same workbook written by libxlsxwriter alone: what the export makes
// of the table (its sheet settings, two formats, the titles as texts and
// the amounts as numbers), with the numbers taken straight from the table's
// amounts.
bool WriteWithXlsxWriterAlone(const std::string& path) {
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    if (!workbook) return false;
    lxw_format* title = workbook_add_format(workbook);
    format_set_bold(title);
    format_set_text_wrap(title);
    format_set_align(title, LXW_ALIGN_RIGHT);
    format_set_font_name(title, "Arial");
    format_set_font_size(title, 9);
    lxw_format* amount = workbook_add_format(workbook);
    format_set_align(amount, LXW_ALIGN_RIGHT);
    format_set_num_format(amount, "#,##0.00");
    format_set_font_name(amount, "Arial");
    format_set_font_size(amount, 8);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Blad1");
    worksheet_set_landscape(sheet);
    // Five per cent of a grid 1,000 pixels wide, in characters of six
    // pixels, through the twips the table gives.
    const int ppi = GetScreenPixelsPerInchX();
    const int pixels = static_cast<int>(static_cast<long>(static_cast<long>(50) * 1440 / ppi) * ppi / 1440);
    for (lxw_col_t c = 0; c < kTableColumns; ++c) worksheet_set_column(sheet, c, c, pixels / 6.0, nullptr);
    worksheet_repeat_rows(sheet, 0, 0);
    lxw_header_footer_options header = {};
    header.margin = 21.6 / 72.0;
    worksheet_set_header_opt(sheet, "&L&\"Arial\"&8&C&\"Arial,Bold\"&12&R&\"Arial\"&8", &header);
    worksheet_set_margins(sheet, -1, -1, (21.6 + 13) / 72.0, -1);
    bool ok = true;
    for (lxw_col_t c = 0; c < kTableColumns; ++c)
        ok = ok && worksheet_write_string(sheet, 0, c, ("Kolumn " + std::to_string(c + 1)).c_str(), title) ==
                       LXW_NO_ERROR;
    for (lxw_row_t r = 0; r < kTableRows; ++r)
        for (lxw_col_t c = 0; c < kTableColumns; ++c)
            ok = ok && worksheet_write_number(sheet, r + 1, c,
                                              static_cast<double>(CellCents(static_cast<int>(r), c)) / 100.0,
                                              amount) == LXW_NO_ERROR;
    return workbook_close(workbook) == LXW_NO_ERROR && ok;
}

// A part of an .xlsx file (unzip's output); empty when it cannot be read.
std::string XlsxPart(const std::string& path, const char* part) {
    const std::string command = "unzip -p '" + path + "' " + part;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string bytes;
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes.append(buffer, got);
    pclose(pipe);
    return bytes;
}

double XlsxCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double XlsxWallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double XlsxMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_XlsxExportBesideWriterAlone(benchmark::State& state) {
    char pattern[] = "/tmp/samtrak-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string exported = folder + "/tabell.xlsx";
    const std::string alone = folder + "/ensam.xlsx";
    AmountTable table;
    auto exportTable = [&] {
        ExportSettings settings;
        settings.kind = kExportExcel;
        settings.path = exported.c_str();
        settings.askForFile = false;
        settings.offerToOpen = false;
        return table.Export(nullptr, settings) == kExportDone;
    };
    // Both write the same workbook: every part that the content decides.
    std::string differs;
    if (!exportTable() || !WriteWithXlsxWriterAlone(alone)) differs = "a workbook was not written";
    for (const char* part : {"xl/worksheets/sheet1.xml", "xl/styles.xml", "xl/workbook.xml"}) {
        const std::string ours = XlsxPart(exported, part);
        if (differs.empty() && (ours.empty() || ours != XlsxPart(alone, part)))
            differs = std::string(part) + " differs from libxlsxwriter's alone";
    }
    if (!differs.empty()) {
        state.SkipWithError(differs.c_str());
        std::filesystem::remove_all(folder);
        return;
    }
    std::vector<double> exportWall, exportCpu, aloneWall, aloneCpu, wallRatios, cpuRatios, textsCpu;
    for (auto _ : state) {
        // The table's own part of the export: making its cell texts.
        double cpu = XlsxCpuMs();
        size_t textBytes = 0;
        for (int r = 0; r < kTableRows; ++r)
            for (int c = 0; c < kTableColumns; ++c) textBytes += static_cast<size_t>(table.GetCellText(r, c).GetLength());
        benchmark::DoNotOptimize(textBytes);
        textsCpu.push_back(XlsxCpuMs() - cpu);
        double wall = XlsxWallMs();
        cpu = XlsxCpuMs();
        if (!exportTable()) state.SkipWithError("the export failed");
        exportWall.push_back(XlsxWallMs() - wall);
        exportCpu.push_back(XlsxCpuMs() - cpu);
        wall = XlsxWallMs();
        cpu = XlsxCpuMs();
        if (!WriteWithXlsxWriterAlone(alone)) state.SkipWithError("libxlsxwriter alone failed");
        aloneWall.push_back(XlsxWallMs() - wall);
        aloneCpu.push_back(XlsxCpuMs() - cpu);
        wallRatios.push_back(exportWall.back() / aloneWall.back());
        cpuRatios.push_back(exportCpu.back() / aloneCpu.back());
    }
    state.counters["export_wall_ms"] = XlsxMedian(exportWall);
    state.counters["export_cpu_ms"] = XlsxMedian(exportCpu);
    state.counters["alone_wall_ms"] = XlsxMedian(aloneWall);
    state.counters["alone_cpu_ms"] = XlsxMedian(aloneCpu);
    state.counters["wall_ratio"] = XlsxMedian(wallRatios);
    state.counters["cpu_ratio"] = XlsxMedian(cpuRatios);
    state.counters["table_texts_cpu_ms"] = XlsxMedian(textsCpu);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_XlsxExportBesideWriterAlone)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
