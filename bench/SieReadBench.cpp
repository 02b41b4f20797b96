// Reading a large SIE 4 file: the vouchers (#VER with their #TRANS blocks) of
// the sample files in tests/taggedtext/data/sie, repeated with new numbers
// until the file reaches its size, in CP437 with CR LF line ends, as a year
// of a large company's bookkeeping would come.
//
//   BM_SieReadLine/<MB>    every line through CSieFile::ReadLine alone;
//   BM_SieReadFields/<MB>  the same with the fields an import takes: of #VER
//                          the series, number, date and text, of #TRANS the
//                          account, object list and amount.
//
// bytes_per_second is the file's size over the time of one whole read.
// peak_rss_growth_kB is how far the process's peak resident memory rose
// while reading, peak_rss_kB the process's peak: neither may grow with the
// file (run one size per process to compare the peaks).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "import/taggedtext/SieFile.h"

namespace {

namespace fs = std::filesystem;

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
    std::string out = "#VER " + GetSieField(normal, ' ', 1).str() + " \"" + std::to_string(number) + "\"";
    for (int n = 3;; ++n) {
        const CString field = GetSieField(normal, ' ', n);
        if (field.IsEmpty()) break;
        out += " " + field.str();
    }
    return out;
}

// A generated file, removed with its folder at the end of the run.
class GeneratedSieFile {
public:
    explicit GeneratedSieFile(long megabytes) {
        std::string pattern = (fs::temp_directory_path() / "samtrak-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_folder = pattern;
        m_path = m_folder + "/stor.se";
        const auto blocks = SampleVouchers();
        const uint64_t target = static_cast<uint64_t>(megabytes) * 1000 * 1000;
        // Written piece by piece, so that making the file does not raise the
        // process's memory before the reading is measured.
        std::FILE* out = std::fopen(m_path.c_str(), "wb");
        if (!out || blocks.empty()) return;
        std::string chunk = "#FLAGGA 0\r\n#FORMAT PC8\r\n#SIETYP 4\r\n#FNAMN \"Stora Provbolaget AB\"\r\n";
        long number = 1;
        while (m_size + chunk.size() < target) {
            m_size += chunk.size();
            std::fwrite(chunk.data(), 1, chunk.size(), out);
            chunk.clear();
            const auto& block = blocks[static_cast<size_t>(number) % blocks.size()];
            chunk += Renumbered(block[0], number++) + "\r\n";
            for (size_t i = 1; i < block.size(); ++i) chunk += block[i] + "\r\n";
        }
        std::fclose(out);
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

const GeneratedSieFile& FileOf(long megabytes) {
    static std::map<long, std::unique_ptr<GeneratedSieFile>> files;
    auto& file = files[megabytes];
    if (!file) file = std::make_unique<GeneratedSieFile>(megabytes);
    return *file;
}

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

template <class PerLine>
void RunRead(benchmark::State& state, PerLine perLine) {
    const GeneratedSieFile& file = FileOf(state.range(0));
    if (file.Size() == 0) {
        state.SkipWithError("the sample files gave no file to read");
        return;
    }
    // One read outside the measurement brings the file into the page cache.
    {
        CSieFile sie;
        if (!sie.OpenRead(file.Path())) {
            state.SkipWithError("cannot open the file");
            return;
        }
        CString line;
        while (sie.ReadLine(line)) {}
    }
    const long rssBefore = PeakRssKb();
    long lines = 0;
    for (auto _ : state) {
        CSieFile sie;
        sie.OpenRead(file.Path());
        CString line;
        lines = 0;
        while (sie.ReadLine(line)) {
            ++lines;
            perLine(line);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["peak_rss_growth_kB"] = static_cast<double>(PeakRssKb() - rssBefore);
    state.counters["peak_rss_kB"] = static_cast<double>(PeakRssKb());
}

void BM_SieReadLine(benchmark::State& state) {
    size_t bytes = 0;
    RunRead(state, [&](const CString& line) { bytes += static_cast<size_t>(line.GetLength()); });
    benchmark::DoNotOptimize(bytes);
}

void BM_SieReadFields(benchmark::State& state) {
    int64_t sum = 0;
    size_t texts = 0;
    RunRead(state, [&](const CString& line) {
        switch (GetSieKeywordIndex(line, "VER\tTRANS")) {
            case 0: {
                const CString series = GetSieFieldText(line, 1);
                const CString number = GetSieFieldText(line, 2);
                const CLong date = GetSieFieldLong(line, 3);
                const CString text = GetSieFieldText(line, 4);
                texts += static_cast<size_t>(series.GetLength() + number.GetLength() + text.GetLength());
                sum += static_cast<int32_t>(date);
                break;
            }
            case 1: {
                const CLong account = GetSieFieldLong(line, 1);
                const CString objects = GetSieFieldText(line, 2);
                const CNum2 amount = GetSieFieldAmount(line, 3);
                sum += static_cast<int32_t>(account) + amount.m_Value;
                texts += static_cast<size_t>(objects.GetLength());
                break;
            }
            default:
                break;
        }
    });
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(texts);
}

}  // namespace

BENCHMARK(BM_SieReadLine)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SieReadFields)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);
