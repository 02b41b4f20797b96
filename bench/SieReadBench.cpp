// Reading a large SIE 4 file, in two shapes (the second argument):
//
//   0 export   - a file as accounting programs export a year of a large
//                company's bookkeeping: a header, the chart of accounts and
//                balances, then #VER blocks with "{" and "}" on lines of
//                their own and every #TRANS line indented by a tab (about
//                60 % of the lines), object lists ({} and {"1" "7"}), quoted
//                texts with blanks and CP437 letters, dates, amounts with
//                and without decimals, negative amounts; CP437, CR LF.
//   1 samples  - the vouchers of the sample files in tests/taggedtext/data/sie
//                repeated with new numbers (about 14 % indented lines).
//
//   BM_SieReadLine/<MB>/<shape>        every line through CSieFile::ReadLine;
//   BM_SieReadFields/<MB>/<shape>      the same with the fields an import
//                                      takes: of #VER the series, number,
//                                      date and text, of #TRANS the account,
//                                      object list and amount;
//   BM_SieReadEveryField/<MB>/<shape>  every field of #VER and #TRANS, the
//                                      optional ones too: numbers and dates
//                                      as CLong, amounts as CNum2, the rest
//                                      as texts.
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
#include <utility>
#include <vector>

#include "import/taggedtext/SieFile.h"

namespace {

namespace fs = std::filesystem;

enum SieShape : int { kShapeExport = 0, kShapeSamples = 1 };

// Bytes written at a time, so that making a file does not raise the
// process's memory before the reading is measured.
constexpr size_t kWriteChunk = 1 << 20;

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

// The export shape, made from a fixed seed so that every run reads the same
// bytes. Letters are CP437: \x86 a-ring, \x84 a-umlaut, \x94 o-umlaut,
// \x8F A-ring, \x8E A-umlaut, \x99 O-umlaut.
class ExportShapeWriter {
public:
    explicit ExportShapeWriter(std::FILE* out) : m_out(out) {}

    uint64_t Write(uint64_t target) {
        WriteHeader();
        long number = 1;
        int day = 0;
        for (;;) {
            std::string voucher = Voucher(number, day);
            if (m_size + m_chunk.size() + voucher.size() >= target) break;
            Put(voucher);
            ++number;
            // About forty vouchers a day, through the year and round again.
            if (number % 40 == 0) day = (day + 1) % 360;
        }
        Flush();
        return m_size;
    }

private:
    // Accounts of the chart, with their names.
    struct Account {
        int number;
        const char* name;
    };
    static constexpr Account kAccounts[] = {
        {1220, "Inventarier och verktyg"},
        {1229, "Ackumulerade avskrivningar p\x86 inventarier"},
        {1510, "Kundfordringar"},
        {1630, "Avr\x84kning f\x94r skatter och avgifter"},
        {1710, "F\x94rutbetalda hyreskostnader"},
        {1910, "Kassa"},
        {1920, "PlusGiro"},
        {1930, "F\x94retagskonto"},
        {2440, "Leverant\x94rsskulder"},
        {2610, "Utg\x86\x65nde moms, 25 %"},
        {2640, "Ing\x86\x65nde moms"},
        {2710, "Personalens k\x84llskatt"},
        {2731, "Avr\x84kning lagstadgade sociala avgifter"},
        {2890, "\x99vriga kortfristiga skulder"},
        {3001, "F\x94rs\x84ljning inom Sverige, 25 % moms"},
        {3041, "F\x94rs\x84ljning tj\x84nster inom Sverige, 25 % moms"},
        {3740, "\x99res- och kronutj\x84mning"},
        {4010, "Ink\x94p material och varor"},
        {5010, "Lokalhyra"},
        {5410, "F\x94rbrukningsinventarier"},
        {5460, "F\x94rbrukningsmaterial"},
        {5611, "Drivmedel f\x94r personbilar"},
        {5800, "Resekostnader"},
        {6110, "Kontorsmateriel"},
        {6212, "Mobiltelefon"},
        {6570, "Bankkostnader"},
        {7010, "L\x94ner till kollektivanst\x84llda"},
        {7510, "Arbetsgivaravgifter 31,42 %"},
        {8310, "R\x84nteint\x84kter fr\x86n oms\x84ttningstillg\x86ngar"},
        {8410, "R\x84ntekostnader f\x94r l\x86ngfristiga skulder"},
    };
    static constexpr const char* kTexts[] = {
        "Kassajournal nr 5",
        "Ink\x94p av kontorsmaterial",
        "\x99verf\x94ring fr\x86n plusgiro till bank",
        "Hyra januari",
        "Leverant\x94rsfaktura 10442 Kontorsv\x84ruhuset AB",
        "Kundfaktura 2031",
        "L\x94ner perioden",
        "Omf inventarier p\x86 f\x94rteckn.",
        "Bankavgift",
        "Resa G\x94teborg - Malm\x94",
        "Momsredovisning",
        "Drivmedel, Volvo ABC123",
    };

    static std::string Date(int day) {
        static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int month = 0;
        day %= 366;
        while (day >= kMonthDays[month]) day -= kMonthDays[month++];
        // Room for any two ints, so that the compiler sees nothing cut.
        char text[32];
        std::snprintf(text, sizeof text, "2024%02d%02d", month + 1, day + 1);
        return text;
    }

    // An amount in hundredths as exports write it: with two decimals, or
    // without any when it is whole.
    std::string Amount(int64_t cents) {
        const bool whole = cents % 100 == 0 && Pick(3) != 0;
        const uint64_t magnitude = static_cast<uint64_t>(cents < 0 ? -cents : cents);
        char text[32];
        if (whole)
            std::snprintf(text, sizeof text, "%s%llu", cents < 0 ? "-" : "",
                          static_cast<unsigned long long>(magnitude / 100));
        else
            std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "",
                          static_cast<unsigned long long>(magnitude / 100),
                          static_cast<unsigned long long>(magnitude % 100));
        return text;
    }

    std::string Text() {
        // Now and then a text with quotes of its own, escaped.
        if (Pick(400) == 0) return "\"Faktura \\\"Kontorsv\x84ruhuset\\\" 2024\"";
        return std::string("\"") + kTexts[Pick(std::size(kTexts))] + "\"";
    }

    std::string ObjectList() {
        switch (Pick(5)) {
            case 0:
                return "{\"1\" \"" + std::to_string(1 + Pick(12)) + "\"}";
            case 1:
                return "{\"1\" \"" + std::to_string(1 + Pick(12)) + "\" \"6\" \"P" + std::to_string(100 + Pick(50)) +
                       "\"}";
            default:
                return "{}";
        }
    }

    std::string Voucher(long number, int day) {
        const std::string date = Date(day);
        std::string v = "#VER \"A\" \"" + std::to_string(number) + "\" " + date + " " + Text() + " " +
                        Date(day + static_cast<int>(Pick(5))) + "\r\n{\r\n";
        // Two to seven transactions, the last balancing the voucher.
        const size_t count = 2 + Pick(6);
        int64_t sum = 0;
        for (size_t i = 0; i < count; ++i) {
            int64_t cents;
            if (i + 1 < count) {
                // Now and then a whole amount.
                cents = static_cast<int64_t>(Pick(5) == 0 ? (1 + Pick(200000)) * 100 : 1 + Pick(50000000));
                if (Pick(2) == 0) cents = -cents;
                sum += cents;
            } else {
                cents = -sum;
            }
            v += "\t#TRANS " + std::to_string(kAccounts[Pick(std::size(kAccounts))].number) + " " + ObjectList() +
                 " " + Amount(cents);
            // Some programs add the date and the text of the transaction,
            // some the empty date and text with a quantity.
            switch (Pick(4)) {
                case 0:
                    v += " " + date + " " + Text();
                    break;
                case 1:
                    v += " \"\" \"\" 0";
                    break;
                default:
                    break;
            }
            v += "\r\n";
        }
        v += "}\r\n";
        return v;
    }

    void WriteHeader() {
        Put("#FLAGGA 0\r\n#PROGRAM \"Bokf\x94ringsprogrammet\" 4.2\r\n#FORMAT PC8\r\n"
            "#GEN 20250115 \"Anna Andersson\"\r\n#SIETYP 4\r\n#ORGNR 556677-8899\r\n"
            "#FNAMN \"Stora Provbolaget AB\"\r\n"
            "#ADRESS \"Anna Andersson\" \"Storgatan 1\" \"123 45 Storstad\" \"08-123 45 67\"\r\n"
            "#RAR 0 20240101 20241231\r\n#RAR -1 20230101 20231231\r\n#KPTYP BAS2014\r\n"
            "#DIM 1 \"Kostnadsst\x84lle\"\r\n#DIM 6 \"Projekt\"\r\n");
        for (int i = 1; i <= 12; ++i) Put("#OBJEKT 1 \"" + std::to_string(i) + "\" \"Avdelning " + std::to_string(i) + "\"\r\n");
        for (const Account& account : kAccounts)
            Put("#KONTO " + std::to_string(account.number) + " \"" + account.name + "\"\r\n");
        for (const Account& account : kAccounts) {
            const char* record = account.number < 3000 ? "#IB" : "#RES";
            const int64_t cents = static_cast<int64_t>(Pick(100000000)) - 50000000;
            Put(std::string(record) + " 0 " + std::to_string(account.number) + " " + Amount(cents) + "\r\n");
        }
    }

    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_rng); }

    void Put(const std::string& text) {
        m_chunk += text;
        if (m_chunk.size() >= kWriteChunk) Flush();
    }
    void Flush() {
        std::fwrite(m_chunk.data(), 1, m_chunk.size(), m_out);
        m_size += m_chunk.size();
        m_chunk.clear();
    }

    std::FILE* m_out;
    std::mt19937 m_rng{20240101};
    std::string m_chunk;
    uint64_t m_size = 0;
};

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

template <class PerLine>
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
        CString line;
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

// The fields an import takes: of #VER the series, number, date and text, of
// #TRANS the account, object list and amount.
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

// Every field of #VER and #TRANS, the optional ones too: numbers and dates
// as CLong, amounts as CNum2, the rest as texts.
void BM_SieReadEveryField(benchmark::State& state) {
    int64_t sum = 0;
    size_t texts = 0;
    RunRead(state, [&](const CString& line) {
        switch (GetSieKeywordIndex(line, "VER\tTRANS")) {
            case 0: {
                // #VER series number date text registration-date sign
                const CString series = GetSieFieldText(line, 1);
                const CString number = GetSieFieldText(line, 2);
                const CLong date = GetSieFieldLong(line, 3);
                const CString text = GetSieFieldText(line, 4);
                const CLong registered = GetSieFieldLong(line, 5);
                const CString sign = GetSieFieldText(line, 6);
                texts += static_cast<size_t>(series.GetLength() + number.GetLength() + text.GetLength() +
                                             sign.GetLength());
                sum += static_cast<int32_t>(date) + static_cast<int32_t>(registered);
                break;
            }
            case 1: {
                // #TRANS account {objects} amount date text quantity sign
                const CLong account = GetSieFieldLong(line, 1);
                const CString objects = GetSieFieldText(line, 2);
                const CNum2 amount = GetSieFieldAmount(line, 3);
                const CLong date = GetSieFieldLong(line, 4);
                const CString text = GetSieFieldText(line, 5);
                const CNum2 quantity = GetSieFieldAmount(line, 6);
                const CString sign = GetSieFieldText(line, 7);
                sum += static_cast<int32_t>(account) + amount.m_Value + static_cast<int32_t>(date) + quantity.m_Value;
                texts += static_cast<size_t>(objects.GetLength() + text.GetLength() + sign.GetLength());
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
BENCHMARK(BM_SieReadFields)->Apply(SieArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SieReadEveryField)->Apply(SieArguments)->Unit(benchmark::kMillisecond);
