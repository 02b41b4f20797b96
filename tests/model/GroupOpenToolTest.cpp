// The group-open tool (bench/groupopen) reads and saves a group and nothing
// else. Reading a group reaches no window, picture or workbook code, so the
// tool starts without loading those libraries, as the open itself costs the
// program nothing of them. A call from the group's data straight into a
// dialog, the wait cursor of the application, the grid window or the table
// export would link them again; this test finds it. Under AddressSanitizer
// every global stays linked (its table of globals names them all), so the
// test runs in builds without it, such as the benchmarks' Release build.
#include <gtest/gtest.h>

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The DT_NEEDED names of a 64-bit ELF file; empty when it cannot be read.
[[maybe_unused]] std::vector<std::string> NeededLibraries(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> needed;
    if (bytes.size() < sizeof(Elf64_Ehdr) || bytes.compare(0, SELFMAG, ELFMAG) != 0) return needed;
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    const auto section = [&](size_t index) {
        Elf64_Shdr s{};
        const size_t at = header.e_shoff + index * header.e_shentsize;
        if (at + sizeof s <= bytes.size()) std::memcpy(&s, bytes.data() + at, sizeof s);
        return s;
    };
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr dynamic = section(i);
        if (dynamic.sh_type != SHT_DYNAMIC) continue;
        const Elf64_Shdr strings = section(dynamic.sh_link);
        for (size_t at = dynamic.sh_offset; at + sizeof(Elf64_Dyn) <= dynamic.sh_offset + dynamic.sh_size &&
                                            at + sizeof(Elf64_Dyn) <= bytes.size();
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            std::memcpy(&entry, bytes.data() + at, sizeof entry);
            if (entry.d_tag == DT_NULL) break;
            const size_t name = strings.sh_offset + entry.d_un.d_val;
            if (entry.d_tag == DT_NEEDED && name < bytes.size()) needed.emplace_back(bytes.c_str() + name);
        }
    }
    return needed;
}

TEST(GroupOpenTool, LoadsNoWindowPictureOrWorkbookLibrary) {
#if !defined(SAMTRAK_GROUP_OPEN_TOOL)
    GTEST_SKIP() << "the benchmarks are not built";
#elif defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps every global, and what it reaches, linked";
#else
    const std::vector<std::string> needed = NeededLibraries(SAMTRAK_GROUP_OPEN_TOOL);
    // Read at all: the C library is always there.
    ASSERT_NE(std::find_if(needed.begin(), needed.end(),
                           [](const std::string& name) { return name.rfind("libc.so", 0) == 0; }),
              needed.end());
    for (const std::string& name : needed) {
        for (const char* window : {"libQt6", "libcairo", "libxlsxwriter", "libX11", "libEGL", "libGL", "libfontconfig",
                                   "libfreetype", "libjpeg", "libpoppler"})
            EXPECT_NE(name.rfind(window, 0), 0u) << name;
    }
#endif
}

}  // namespace
