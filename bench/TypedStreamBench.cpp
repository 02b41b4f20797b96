// Write then read back one million typed primitives through the buffered
// data-file classes; the counter per_primitive is the time of one write
// plus one read, in seconds ("10n" is 10 ns).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/files/CacheFile.h"

namespace {

// Each benchmark hands RunWriteRead a pair of lambdas, one that writes the value for index i and
// one that reads a value back. A timed iteration creates the file anew, makes kCount writes,
// closes it, reopens it and makes kCount reads. Nothing in the calls tells the reader what comes
// next, so a pair has to agree on type and order for each index. The sums and lengths exist only
// to keep the reads in use; no value is compared with what was written.
constexpr int kCount = 1000000;

class BenchFile {
public:
    BenchFile() {
        // mkdtemp needs the trailing six X characters and overwrites them in place, so pattern
        // holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "samtrak-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_folder = pattern;
        m_path = m_folder + "/stream.bin";
    }
    ~BenchFile() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    const char* Path() const { return m_path.c_str(); }

private:
    std::string m_folder;
    std::string m_path;
};

// The rate flag divides iterations times kCount by the measured time, and the invert flag turns
// that into seconds per primitive: 10 iterations in 0.2 s give 50 million a second, shown as 20n.
// Opening and closing the files is inside that time.
template <class Write, class Read>
void RunWriteRead(benchmark::State& state, Write write, Read read) {
    BenchFile file;
    for (auto _ : state) {
        {
            CPWriteFile out;
            if (!out.Open(file.Path(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
                state.SkipWithError("cannot create the file");
                return;
            }
            out.SetWriteMode();
            for (int i = 0; i < kCount; ++i) write(out, i);
            // Closed before IsOK is asked, so that the check comes after the last step of writing.
            out.Close();
            if (!out.IsOK()) state.SkipWithError("write failed");
        }
        {
            CPReadFile in;
            if (!in.Open(file.Path(), CFile::modeRead | CFile::typeBinary)) {
                state.SkipWithError("cannot open the file");
                return;
            }
            in.SetReadMode();
            for (int i = 0; i < kCount; ++i) read(in, i);
            if (!in.IsOK()) state.SkipWithError("read failed");
        }
    }
    // Seconds per primitive (one write and one read): shown as e.g. "10.2n".
    state.counters["per_primitive"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Int(benchmark::State& state) {
    int64_t sum = 0;
    // The product is taken unsigned because it passes the int32_t range from i = 271182, where
    // signed arithmetic would overflow; the cast then gives negative values too.
    RunWriteRead(
        state, [](CPCacheFile& f, int i) { f.WriteInt(static_cast<int32_t>(static_cast<uint32_t>(i) * 7919u)); },
        [&](CPCacheFile& f, int) { sum += f.ReadInt(); });
    benchmark::DoNotOptimize(sum);
}

void BM_Amount2(benchmark::State& state) {
    int64_t sum = 0;
    CNum2 a;
    RunWriteRead(
        state,
        [&](CPCacheFile& f, int i) {
            // Widened before multiplying, since the product outgrows 32 bits. i = 0 gives
            // -3000000000 and i = 1 gives 9345670000.
            a.m_Value = (static_cast<int64_t>(i) * 1234567 % 100000000000) * 10000 - 3000000000;
            f.WriteNum(a);
        },
        [&](CPCacheFile& f, int) { sum += f.ReadNum2().m_Value; });
    benchmark::DoNotOptimize(sum);
}

void BM_Amount0(benchmark::State& state) {
    int64_t sum = 0;
    CNum0 a;
    RunWriteRead(
        state,
        [&](CPCacheFile& f, int i) {
            // Runs from -2500000000000 at i = 0 to -1500001000000 at i = 999999.
            a.m_Value = static_cast<int64_t>(i % 5000000 - 2500000) * 1000000;
            f.WriteNum(a);
        },
        [&](CPCacheFile& f, int) { sum += f.ReadNum0().m_Value; });
    benchmark::DoNotOptimize(sum);
}

void BM_String(benchmark::State& state) {
    static const char* const kTexts[] = {"", "EKB4", "Koncernbidrag", "Eliminering av aktier i dotterföretag"};
    size_t total = 0;
    RunWriteRead(
        state, [](CPCacheFile& f, int i) { f.WriteString(kTexts[i & 3]); },
        [&](CPCacheFile& f, int) { total += static_cast<size_t>(f.ReadString().GetLength()); });
    benchmark::DoNotOptimize(total);
}

// Strings, ints and 2- and 0-decimal amounts in turn, as a data file mixes them.
void BM_Mixed(benchmark::State& state) {
    static const char* const kTexts[] = {"", "EKB4", "Koncernbidrag", "Eliminering av aktier i dotterföretag"};
    int64_t sum = 0;
    CNum2 two;
    CNum0 whole;
    RunWriteRead(
        state,
        [&](CPCacheFile& f, int i) {
            switch (i & 3) {
                // i is a multiple of 4 here, so its low bits would always pick the first text;
                // shifted, i = 4, 8, 12 and 16 pick texts 1, 2, 3 and 0.
                case 0: f.WriteString(kTexts[(i >> 2) & 3]); break;
                case 1: f.WriteInt(i); break;
                case 2:
                    two.m_Value = static_cast<int64_t>(i) * 10000;
                    f.WriteNum(two);
                    break;
                default:
                    whole.m_Value = -static_cast<int64_t>(i) * 1000000;
                    f.WriteNum(whole);
            }
        },
        [&](CPCacheFile& f, int i) {
            // Must choose by the same i & 3 as the writer, or a value would be read as another
            // type.
            switch (i & 3) {
                case 0: sum += f.ReadString().GetLength(); break;
                case 1: sum += f.ReadInt(); break;
                case 2: sum += f.ReadNum2().m_Value; break;
                default: sum += f.ReadNum0().m_Value;
            }
        });
    benchmark::DoNotOptimize(sum);
}

}  // namespace

// The time shown in milliseconds is for a whole iteration, a million writes and reads.
BENCHMARK(BM_Int)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Amount2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Amount0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_String)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mixed)->Unit(benchmark::kMillisecond);
