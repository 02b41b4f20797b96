// Reading a large SIE 4 file, in two shapes (the second argument):
//
//   0 export   - a file as accounting programs export a year of a large
//                company's bookkeeping: a header, the chart of accounts and
//                balances, then #VER blocks with "{" and "}" on lines of
//                their own and every #TRANS line indented by a tab and
//                with two blanks after the keyword, as exporters write it
//                (about 60 % of the lines), object lists ({} and {"1" "7"}), quoted
//                texts with blanks and CP437 letters, dates, amounts with
//                and without decimals, negative amounts; CP437, CR LF.
//   1 samples  - the vouchers of the sample files in tests/taggedtext/data/sie
//                repeated with new numbers (about 14 % indented lines).
//
//   BM_SieReadLine/<MB>/<shape>        every line through CSieFile::ReadLine;
//   BM_SieReadLineInPlace/<MB>/<shape> the same, each line as a view into the
//                                      reader's piece (no copy);
//   BM_SieReadFields/<MB>/<shape>      the same with the fields an import
//                                      takes: of #VER the series, number,
//                                      date and text, of #TRANS the account,
//                                      object list and amount;
//   BM_SieReadEveryField/<MB>/<shape>  every field of #VER and #TRANS, the
//                                      optional ones too: numbers and dates
//                                      as CLong, amounts as CNum2, the rest
//                                      as texts.
// The field benchmarks read as the import reads: each line as a view into
// the reader's piece, its keyword from a CSieKeywordList, and the fields of
// a line split once (CSieFields), texts as views.
//
// bytes_per_second is the file's size over the time of one whole read.
// peak_rss_growth_kB is how far the process's peak resident memory rose
// while reading, peak_rss_kB the process's peak: neither may grow with the
// file (run one size per process to compare the peaks).
//
// The files are made in a temporary folder and removed at the end, unless
// SAMTRAK_BENCH_SIE_DIR names a folder: there they are kept (and taken
// again by later runs) as sie-<shape>-<MB>MB.se, so that other tools can
// read the same bytes (scripts/bench-sie.sh compares with wc -l).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SieExportShape.h"
#include "taggedtext/SieFile.h"

namespace {

namespace fs = std::filesystem;

enum SieShape : int { kShapeExport = 0, kShapeSamples = 1 };

using siebench::ExportShapeWriter;

// The #VER blocks of the sample files as lines of CP437 bytes (line ends
// dropped); each block begins with its #VER line.
std::vector<std::vector<std::string>> SampleVouchers() {
    std::vector<std::vector<std::string>> blocks;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(SAMTRAK_SIE_SAMPLES_DIR))
        if (entry.path().extension() != ".md") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        std::vector<std::string>* block = nullptr;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const size_t first = line.find_first_not_of(" \t");
            const std::string_view text =
                first == std::string::npos ? std::string_view() : std::string_view(line).substr(first);
            if (text.substr(0, 5) == "#VER ") {
                blocks.emplace_back();
                block = &blocks.back();
            }
            if (!block) continue;
            block->push_back(line);
            if (text == "}") block = nullptr;
        }
    }
    return blocks;
}

// The #VER line with number as its voucher number (field 2).
std::string Renumbered(const std::string& verLine, long number) {
    const CString line(verLine);
    CString normal = line;
    NormaliseSieLine(normal);
    const CSieFields fields(normal.view());
    std::string out = "#VER " + std::string(fields.Field(1)) + " \"" + std::to_string(number) + "\"";
    for (int n = 3;; ++n) {
        const std::string_view field = fields.Field(n);
        if (field.empty()) break;
        out += " " + std::string(field);
    }
    return out;
}

// Writes the vouchers of the sample files, renumbered, until the file
// reaches target bytes; gives the bytes written.
uint64_t WriteSampleShape(std::FILE* out, uint64_t target) {
    const auto blocks = SampleVouchers();
    if (blocks.empty()) return 0;
    uint64_t size = 0;
    std::string chunk = "#FLAGGA 0\r\n#FORMAT PC8\r\n#SIETYP 4\r\n#FNAMN \"Stora Provbolaget AB\"\r\n";
    long number = 1;
    while (size + chunk.size() < target) {
        size += chunk.size();
        std::fwrite(chunk.data(), 1, chunk.size(), out);
        chunk.clear();
        const auto& block = blocks[static_cast<size_t>(number) % blocks.size()];
        chunk += Renumbered(block[0], number++) + "\r\n";
        for (size_t i = 1; i < block.size(); ++i) chunk += block[i] + "\r\n";
    }
    return size;
}

// A generated file: in its own temporary folder, removed at the end, or
// kept in SAMTRAK_BENCH_SIE_DIR.
class GeneratedSieFile {
public:
    GeneratedSieFile(long megabytes, int shape) {
        const char* keep = std::getenv("SAMTRAK_BENCH_SIE_DIR");
        const std::string name =
            std::string("sie-") + (shape == kShapeExport ? "export" : "samples") + "-" + std::to_string(megabytes) + "MB.se";
        if (keep && *keep) {
            m_path = (fs::path(keep) / name).string();
            std::error_code ignored;
            if (fs::exists(m_path, ignored)) {
                m_size = fs::file_size(m_path, ignored);
                return;
            }
        } else {
            std::string pattern = (fs::temp_directory_path() / "samtrak-bench-XXXXXX").string();
            if (!mkdtemp(pattern.data())) return;
            m_folder = pattern;
            m_path = m_folder + "/" + name;
        }
        const uint64_t target = static_cast<uint64_t>(megabytes) * 1000 * 1000;
        // Made under a private name and renamed, so that a run cut short
        // leaves no half file for later runs to take.
        const std::string making = m_path + ".making";
        std::FILE* out = std::fopen(making.c_str(), "wb");
        if (!out) return;
        m_size = shape == kShapeExport ? ExportShapeWriter(out).Write(target) : WriteSampleShape(out, target);
        const bool written = std::fclose(out) == 0;
        std::error_code error;
        if (written && m_size > 0) fs::rename(making, m_path, error);
        if (!written || m_size == 0 || error) {
            fs::remove(making, error);
            m_size = 0;
        }
    }
    ~GeneratedSieFile() {
        std::error_code ignored;
        if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
    }
    CString Path() const { return CString(m_path); }
    uint64_t Size() const { return m_size; }

private:
    std::string m_folder;
    std::string m_path;
    uint64_t m_size = 0;
};

const GeneratedSieFile& FileOf(long megabytes, int shape) {
    static std::map<std::pair<long, int>, std::unique_ptr<GeneratedSieFile>> files;
    auto& file = files[{megabytes, shape}];
    if (!file) file = std::make_unique<GeneratedSieFile>(megabytes, shape);
    return *file;
}

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Line is the type a line is read into: CString (copied) or
// std::string_view (in the reader's piece).
template <class Line = CString, class PerLine>
void RunRead(benchmark::State& state, PerLine perLine) {
    const GeneratedSieFile& file = FileOf(state.range(0), static_cast<int>(state.range(1)));
    if (file.Size() == 0) {
        state.SkipWithError("no file to read could be made");
        return;
    }
    // One read outside the measurement brings the file into the page cache.
    long indented = 0;
    {
        CSieFile sie;
        if (!sie.OpenRead(file.Path())) {
            state.SkipWithError("cannot open the file");
            return;
        }
        CString line;
        while (sie.ReadLine(line)) {}
        std::ifstream raw(file.Path().c_str(), std::ios::binary);
        std::string text;
        while (std::getline(raw, text)) indented += !text.empty() && (text[0] == '\t' || text[0] == ' ');
    }
    const long rssBefore = PeakRssKb();
    long lines = 0;
    for (auto _ : state) {
        CSieFile sie;
        sie.OpenRead(file.Path());
        Line line;
        lines = 0;
        while (sie.ReadLine(line)) {
            ++lines;
            perLine(line);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["indented_pct"] = lines > 0 ? 100.0 * static_cast<double>(indented) / static_cast<double>(lines) : 0;
    state.counters["peak_rss_growth_kB"] = static_cast<double>(PeakRssKb() - rssBefore);
    state.counters["peak_rss_kB"] = static_cast<double>(PeakRssKb());
}

void BM_SieReadLine(benchmark::State& state) {
    size_t bytes = 0;
    RunRead(state, [&](const CString& line) { bytes += static_cast<size_t>(line.GetLength()); });
    benchmark::DoNotOptimize(bytes);
}

// Every line in its place in the reader's piece, as the import reads.
void BM_SieReadLineInPlace(benchmark::State& state) {
    size_t bytes = 0;
    RunRead<std::string_view>(state, [&](std::string_view line) { bytes += line.size(); });
    benchmark::DoNotOptimize(bytes);
}

// The fields an import takes: of #VER the series, number, date and text, of
// #TRANS the account, object list and amount.
void BM_SieReadFields(benchmark::State& state) {
    int64_t sum = 0;
    size_t texts = 0;
    const CSieKeywordList keywords("VER\tTRANS");
    CSieFields fields;
    RunRead<std::string_view>(state, [&](std::string_view line) {
        switch (keywords.IndexOf(line)) {
            case 0: {
                fields.Split(line);
                const std::string_view series = fields.TextView(1);
                const std::string_view number = fields.TextView(2);
                const CLong date = fields.Long(3);
                const std::string_view text = fields.TextView(4);
                texts += series.size() + number.size() + text.size();
                sum += static_cast<int32_t>(date);
                break;
            }
            case 1: {
                fields.Split(line);
                const CLong account = fields.Long(1);
                const std::string_view objects = fields.TextView(2);
                const CNum2 amount = fields.Amount(3);
                sum += static_cast<int32_t>(account) + amount.m_Value;
                texts += objects.size();
                break;
            }
            default:
                break;
        }
    });
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(texts);
}

// Every field of #VER and #TRANS, the optional ones too: numbers and dates
// as CLong, amounts as CNum2, the rest as texts.
void BM_SieReadEveryField(benchmark::State& state) {
    int64_t sum = 0;
    size_t texts = 0;
    const CSieKeywordList keywords("VER\tTRANS");
    CSieFields fields;
    RunRead<std::string_view>(state, [&](std::string_view line) {
        switch (keywords.IndexOf(line)) {
            case 0: {
                // #VER series number date text registration-date sign
                fields.Split(line);
                const std::string_view series = fields.TextView(1);
                const std::string_view number = fields.TextView(2);
                const CLong date = fields.Long(3);
                const std::string_view text = fields.TextView(4);
                const CLong registered = fields.Long(5);
                const std::string_view sign = fields.TextView(6);
                texts += series.size() + number.size() + text.size() + sign.size();
                sum += static_cast<int32_t>(date) + static_cast<int32_t>(registered);
                break;
            }
            case 1: {
                // #TRANS account {objects} amount date text quantity sign
                fields.Split(line);
                const CLong account = fields.Long(1);
                const std::string_view objects = fields.TextView(2);
                const CNum2 amount = fields.Amount(3);
                const CLong date = fields.Long(4);
                const std::string_view text = fields.TextView(5);
                const CNum2 quantity = fields.Amount(6);
                const std::string_view sign = fields.TextView(7);
                sum += static_cast<int32_t>(account) + amount.m_Value + static_cast<int32_t>(date) + quantity.m_Value;
                texts += objects.size() + text.size() + sign.size();
                break;
            }
            default:
                break;
        }
    });
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(texts);
}

void SieArguments(benchmark::internal::Benchmark* bench) {
    for (const int shape : {kShapeExport, kShapeSamples})
        for (const long megabytes : {5L, 50L}) bench->Args({megabytes, shape});
    bench->ArgNames({"MB", "shape"});
}

}  // namespace

BENCHMARK(BM_SieReadLine)->Apply(SieArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SieReadLineInPlace)->Apply(SieArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SieReadFields)->Apply(SieArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SieReadEveryField)->Apply(SieArguments)->Unit(benchmark::kMillisecond);
