// Opening the benchmarks' large group as a user does: once, in a new
// process, so that the group's memory is fresh (scripts/bench-group.sh
// times it as a whole process beside `cat` of the same file).
//
// usage: samtrak_group_open open FILE [--phases | --close]
//          reads the group data file FILE (in its group's bin folder); exit
//          code 0 when it was read. --phases prints the milliseconds of the
//          read and of a save of the group read, and the page faults and
//          peak memory, on stderr. --close then closes the group as the
//          program does and prints the resident memory before the open,
//          after it and after the close on stderr ("rss KiB: before open
//          B, open O, closed C").
//        samtrak_group_open save FILE [PAIRS]
//          reads FILE and saves the group over it once; with PAIRS, that
//          many times, each save followed by fwrite + fsync of the saved
//          file's bytes into a new file beside it (FILE.fwrite, removed at
//          the end), printing "pair N: save-us write-us" for each.
// The groups are made by bench/groupmake (samtrak_group_make).
// Otherwise the group is left open when the process ends, as the program
// would hold it: its teardown is not part of opening it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "foundation/files/CacheFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"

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
    std::fprintf(stderr, "usage: %s open FILE [--phases | --close] | save FILE [PAIRS]\n", program);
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

// The bytes of file written with fwrite into target and flushed to the
// disk, as a save flushes its file; false when they were not.
bool WriteAndSync(const std::vector<char>& bytes, const std::string& target) {
    FILE* out = std::fopen(target.c_str(), "wb");
    const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
                         std::fflush(out) == 0 && fsync(fileno(out)) == 0;
    if (out) std::fclose(out);
    return written;
}

// Saves the group pairs times, each save followed by the same bytes written
// with fwrite + fsync; prints the microseconds of both.
int SavePairs(CSamtrakData& group, const std::filesystem::path& file, int pairs) {
    const std::string target = file.string() + ".fwrite";
    for (int i = 1; i <= pairs; ++i) {
        auto start = std::chrono::steady_clock::now();
        if (!group.SaveFile()) return 1;
        const double saveUs = MsSince(start) * 1000;
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        start = std::chrono::steady_clock::now();
        if (!WriteAndSync(bytes, target)) return 1;
        const double writeUs = MsSince(start) * 1000;
        std::printf("pair %d: %.0f %.0f\n", i, saveUs, writeUs);
    }
    std::filesystem::remove(target);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage(argv[0]);
    const std::string command = argv[1];
    const std::string path = argv[2];
    const bool option = argc > 3;
    if (command != "open" && command != "save") return Usage(argv[0]);
    const bool phases = option && std::strcmp(argv[3], "--phases") == 0;
    const bool close = option && std::strcmp(argv[3], "--close") == 0;

    // The group folder holds "bin", which holds the data file.
    const std::filesystem::path file = std::filesystem::absolute(path);
    ShellServices().groupFolder = codepage::Utf8ToCp1252(file.parent_path().parent_path().string() + "/");
    auto* group = new CSamtrakData;  // left open at the end, as said above
    // Locked before it is read, as the shell opens a group: it is written
    // only through the folder its lock holds.
    if (!group->Lock()) return 1;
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
    if (command == "save" && option) {
        const int pairs = std::atoi(argv[3]);
        if (pairs < 1) return Usage(argv[0]);
        const int result = SavePairs(*group, file, pairs);
        std::fflush(nullptr);
        std::_Exit(result);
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
