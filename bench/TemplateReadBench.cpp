// Reading long row-template and tree text files, whose rows take their ids
// while they are read:
//
//   BM_TemplateFileRead/<rows>   a row-template file of heading rows without
//                                "#ID" (each row takes the next free id of
//                                the templates), read into a new template;
//   BM_TreeTextRead/<records>    a tree text file of document records (each
//                                node takes the next free tag of its list),
//                                read into a new list.
//
// rows_per_second is the rows of the file over the time of one whole read;
// twice the rows should take about twice the time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/CodePage.h"
#include "setup/BrRrMall.h"
#include "uiframework/tree/TreeNodeList.h"

namespace {

namespace fs = std::filesystem;

// A file in a folder of its own, removed with the folder at the end.
class GeneratedFile {
public:
    explicit GeneratedFile(const std::string& bytes) {
        std::string pattern = (fs::temp_directory_path() / "samtrak_bench_XXXXXX").string();
        if (mkdtemp(pattern.data())) m_folder = pattern;
        m_path = m_folder + "/fil.mal";
        std::ofstream(m_path, std::ios::binary) << bytes;
    }
    ~GeneratedFile() {
        std::error_code ignored;
        if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
    }
    GeneratedFile(const GeneratedFile&) = delete;
    GeneratedFile& operator=(const GeneratedFile&) = delete;
    CString Path() const { return codepage::Utf8ToCp1252(m_path); }

private:
    std::string m_folder;
    std::string m_path;
};

// Heading rows as the template editor writes them, without their ids, in
// cp1252 with CR LF ("NIVÅ" with its one byte for Å).
std::string TemplateRows(long rows) {
    std::string bytes;
    for (long i = 0; i < rows; ++i)
        bytes += "#RUBRIK \"Rad " + std::to_string(i) + "\"\r\n#NIV\xC5 " + std::to_string(1 + i % 3) +
                 "\r\n#RADID R" + std::to_string(i) + "\r\n#SLUT\r\n\r\n";
    return bytes + "#FILSLUT\r\n";
}

std::string TreeRecords(long records) {
    std::string bytes = "#ROT 0 Dokument\r\n";
    for (long i = 2; i < records; ++i) bytes += "#DOK " + std::to_string(1 + i % 2) + " \"Dokument " + std::to_string(i) + "\"\r\n";
    return bytes + "#SLUT -1\r\n";
}

void BM_TemplateFileRead(benchmark::State& state) {
    const GeneratedFile file(TemplateRows(state.range(0)));
    for (auto _ : state) {
        CBrRrSamtrakTreeNodePtrList tree;
        if (!tree.ReadFromFile(false, file.Path(), true, false)) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(tree.GetCount());
    }
    state.counters["rows_per_second"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TemplateFileRead)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TreeTextRead(benchmark::State& state) {
    const GeneratedFile file(TreeRecords(state.range(0)));
    for (auto _ : state) {
        CTreeNodePtrList list;
        if (ReadTreeTextRecords(list, file.Path()) != state.range(0)) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(list.GetCount());
    }
    state.counters["rows_per_second"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TreeTextRead)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
