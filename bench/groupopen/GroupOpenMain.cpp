// Opening the benchmarks' large group as a user does: once, in a new
// process, so that the group's memory is fresh (scripts/bench-group.sh
// times it as a whole process beside `cat` of the same file).
//
// usage: samtrak_group_open make FOLDER [--uncomputed]
//          writes the generated group (GeneratedGroup.h) into
//          FOLDER/grupp/bin/SamkData.bin; --uncomputed leaves out the
//          recalculation of the company columns.
//        samtrak_group_open open FILE [--phases | --close]
//          reads the group data file FILE (in its group's bin folder); exit
//          code 0 when it was read. --phases prints the milliseconds of the
//          read and of a save of the group read, and the page faults and
//          peak memory, on stderr. --close then closes the group as the
//          program does and prints the resident memory before the open,
//          after it and after the close on stderr ("rss KiB: before open
//          B, open O, closed C").
//        samtrak_group_open save FILE
//          reads FILE and saves the group over it once.
// Otherwise the group is left open when the process ends, as the program
// would hold it: its teardown is not part of opening it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "GeneratedGroup.h"
#include "foundation/files/CacheFile.h"

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

rusage Usage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s make FOLDER [--uncomputed] | open FILE [--phases | --close] | save FILE\n", program);
    return 2;
}

// The process's resident memory now (KiB), from /proc/self/statm.
long ResidentKib() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage(argv[0]);
    const std::string command = argv[1];
    const std::string path = argv[2];
    const bool option = argc > 3;
    if (command == "make") {
        const bool computed = !(option && std::strcmp(argv[3], "--uncomputed") == 0);
        benchgroup::GroupBench bench(path, computed);
        if (!bench.Group().SaveFile()) return 1;
        std::printf("%s %ju bytes\n", bench.DataFile().c_str(),
                    static_cast<uintmax_t>(std::filesystem::file_size(bench.DataFile())));
        return 0;
    }
    if (command != "open" && command != "save") return Usage(argv[0]);
    const bool phases = option && std::strcmp(argv[3], "--phases") == 0;
    const bool close = option && std::strcmp(argv[3], "--close") == 0;

    // The group folder holds "bin", which holds the data file.
    const std::filesystem::path file = std::filesystem::absolute(path);
    ShellServices().groupFolder = codepage::Utf8ToCp1252(file.parent_path().parent_path().string() + "/");
    auto* group = new CSamtrakData;  // left open at the end, as said above
    const long residentBefore = ResidentKib();

    const auto start = std::chrono::steady_clock::now();
    CPReadFile in;
    bool cancelled = false;
    if (!in.Open(codepage::Utf8ToCp1252(file.string()), CFile::modeRead) ||
        group->ReadFile(in, false, cancelled, false, true, false) != CSamtrakData::kReadOK)
        return 1;
    in.Close();
    const double readMs = MsSince(start);
    const rusage afterRead = Usage();
    if (close) {
        const long residentOpen = ResidentKib();
        group->Clear();
        std::fprintf(stderr, "rss KiB: before open %ld, open %ld, closed %ld\n", residentBefore, residentOpen,
                     ResidentKib());
    }
    if (command == "save" || phases) {
        const auto saveStart = std::chrono::steady_clock::now();
        if (!group->SaveFile()) return 1;
        if (phases) {
            const rusage end = Usage();
            std::fprintf(stderr,
                         "read %.1f ms, %ld page faults, peak %ld KiB after the read; save %.1f ms; peak %ld KiB\n",
                         readMs, afterRead.ru_minflt + afterRead.ru_majflt, afterRead.ru_maxrss, MsSince(saveStart),
                         end.ru_maxrss);
        }
    }
    std::fflush(nullptr);
    std::_Exit(0);
}
