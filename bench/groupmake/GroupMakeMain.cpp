// Makes the benchmarks' large groups in a folder, for scripts/bench-group.sh
// and bench/groupopen to open as users do:
//
// usage: samtrak_group_make generated FOLDER [--uncomputed]
//          the generated group (GeneratedGroup.h: 200 companies of two
//          accounts, 2 000 rows); --uncomputed leaves out the
//          recalculation of the company columns.
//        samtrak_group_make imported FOLDER COMPANIES
//          the imported shape (ImportedGroup.h): COMPANIES companies, each
//          filled through the SIE import road with its own chart of 567
//          accounts.
// Either is saved into FOLDER/grupp/bin/SamkData.bin (with the currency
// table and template copies beside it); prints the file and its size.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "GeneratedGroup.h"
#include "ImportedGroup.h"

namespace {

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s generated FOLDER [--uncomputed] | imported FOLDER COMPANIES\n", program);
    return 2;
}

int Report(const std::string& file) {
    std::printf("%s %ju bytes\n", file.c_str(), static_cast<uintmax_t>(std::filesystem::file_size(file)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage(argv[0]);
    const std::string shape = argv[1];
    const std::string folder = std::filesystem::absolute(argv[2]).string();
    if (shape == "generated") {
        const bool computed = !(argc > 3 && std::strcmp(argv[3], "--uncomputed") == 0);
        benchgroup::GroupBench bench(folder, computed);
        if (!bench.Group().SaveFile()) return 1;
        return Report(bench.DataFile());
    }
    if (shape == "imported" && argc > 3) {
        const int companies = std::atoi(argv[3]);
        if (companies < 1) return Usage(argv[0]);
        benchgroup::ImportedGroupBench bench(companies, folder);
        if (!bench.IsBuilt()) {
            std::fprintf(stderr, "a company's SIE file was not imported\n");
            return 1;
        }
        if (!bench.Group().SaveFile()) return 1;
        return Report(bench.DataFile());
    }
    return Usage(argv[0]);
}
