// The heap room a large read makes: once per process, in memory marked for
// huge pages, holding the small objects and the large blocks up to
// kHeapLargeBlock that come after it, so that they are touched in a few
// faults rather than one per 4 KiB page.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/env/HeapPages.h"

namespace {

struct HeapPagesMapping {
    uintptr_t start = 0;
    uintptr_t end = 0;
    std::string flags;
};

std::vector<HeapPagesMapping> HeapPagesMappings() {
    std::vector<HeapPagesMapping> mappings;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    while (std::getline(smaps, line)) {
        if (line.rfind("VmFlags:", 0) == 0) {
            if (!mappings.empty()) mappings.back().flags = line.substr(8);
            continue;
        }
        const size_t dash = line.find('-');
        const size_t space = line.find(' ');
        if (dash == std::string::npos || space == std::string::npos || dash > space) continue;
        const std::string first = line.substr(0, dash);
        if (first.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        HeapPagesMapping mapping;
        mapping.start = std::stoull(first, nullptr, 16);
        mapping.end = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
        mappings.push_back(mapping);
    }
    return mappings;
}

// Whether the block lies in a mapping marked for huge pages ("hg").
bool HeapPagesMarked(const void* block, const std::vector<HeapPagesMapping>& mappings = HeapPagesMappings()) {
    const auto address = reinterpret_cast<uintptr_t>(block);
    for (const HeapPagesMapping& mapping : mappings) {
        if (address < mapping.start || address >= mapping.end) continue;
        std::istringstream flags(mapping.flags);
        std::string flag;
        while (flags >> flag)
            if (flag == "hg") return true;
        return false;
    }
    return false;
}

std::string HeapPagesSetting(const char* name) {
    std::ifstream file(std::string("/sys/kernel/mm/transparent_hugepage/") + name);
    std::string text;
    std::getline(file, text);
    return text;
}

long HeapPagesFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

TEST(HeapPages, RoomIsMadeOnceAndHoldsTheBlocksThatComeAfter) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator keeps the heap itself";
#endif
    if (HeapPagesSetting("enabled").empty()) GTEST_SKIP() << "the kernel has no huge pages";

    ASSERT_TRUE(ReserveHeapForLargeRead(size_t{24} << 20));
    EXPECT_FALSE(ReserveHeapForLargeRead(size_t{24} << 20)) << "the room is made once per process";

    // Small objects (the first few may fill holes the heap had before) and
    // one just under the largest block the heap hands out itself.
    std::vector<void*> small;
    for (int i = 0; i < 20000; ++i) small.push_back(std::malloc(200));
    void* const large = std::malloc(kHeapLargeBlock - 4096);
    ASSERT_NE(large, nullptr);
    const std::vector<HeapPagesMapping> mappings = HeapPagesMappings();
    int marked = 0;
    for (void* block : small) marked += HeapPagesMarked(block, mappings) ? 1 : 0;
    EXPECT_GE(marked, 19000);
    EXPECT_TRUE(HeapPagesMarked(small.back()));
    EXPECT_TRUE(HeapPagesMarked(large));
    std::free(large);

    // Freed and taken again, the room is still the marked one: the
    // allocator did not give it back.
    for (void* block : small) std::free(block);
    small.clear();
    for (int i = 0; i < 2000; ++i) small.push_back(std::malloc(300));
    EXPECT_TRUE(HeapPagesMarked(small.back()));

    // Touched, 8 MiB of small objects take a few faults, not 2 048, where
    // the kernel gives huge pages to memory marked for them and finds them
    // at the fault.
    const std::string enabled = HeapPagesSetting("enabled");
    const std::string defrag = HeapPagesSetting("defrag");
    if (enabled.find("[never]") == std::string::npos && defrag.find("[never]") == std::string::npos &&
        defrag.find("[defer]") == std::string::npos) {
        std::vector<char*> objects;
        const long before = HeapPagesFaults();
        for (int i = 0; i < 8 * 1024; ++i) {
            auto* object = static_cast<char*>(std::malloc(1000));
            std::memset(object, i & 0xFF, 1000);
            objects.push_back(object);
        }
        const long faults = HeapPagesFaults() - before;
        EXPECT_LT(faults, 256) << "8 MiB of objects took " << faults << " faults";
        for (char* object : objects) std::free(object);
    }
    for (void* block : small) std::free(block);
}

}  // namespace
