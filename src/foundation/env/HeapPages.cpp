#include "foundation/env/HeapPages.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define HEAPPAGES_GLIBC 1
#endif

namespace {

#ifdef HEAPPAGES_GLIBC
#ifdef MADV_COLLAPSE
constexpr int kMadviseCollapse = MADV_COLLAPSE;
#else
constexpr int kMadviseCollapse = 25;  // the kernel's number, where the headers lack it
#endif
#endif

std::atomic<bool> g_heapRoomReserved{false};

}  // namespace

bool ReserveHeapForLargeRead(size_t bytes) {
#ifdef HEAPPAGES_GLIBC
    if (g_heapRoomReserved.exchange(true)) return false;
    constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
    constexpr size_t kMostRoom = size_t{1} << 30;
    bytes = bytes < kHugePage ? kHugePage : bytes > kMostRoom ? kMostRoom : bytes;
    // The allocator keeps this much room above its top block from now on:
    // every growth of the heap adds it, and a free trims only what lies
    // beyond it, so the room marked below is not given back and taken anew.
    // Blocks up to kHeapLargeBlock come from the heap too, not from
    // mappings of their own faulted page by page.
    if (mallopt(M_TOP_PAD, static_cast<int>(bytes)) != 1) return false;
    if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapLargeBlock)) != 1) return false;
    // The room starts at a huge-page boundary: the break is first moved up
    // to it, and the bytes skipped stay unused (the allocator takes the
    // moved break as another user's and starts its new room above it).
    // Only the pages touched take memory, so they take none. The break is
    // the main heap's alone: the allocator gives every other thread a heap
    // of its own, mapped, so nothing else moves it meanwhile.
    char* const before = static_cast<char*>(sbrk(0));
    if (before == reinterpret_cast<char*>(-1)) return false;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(before) + kHugePage - 1) & ~(kHugePage - 1);
    if (start > reinterpret_cast<uintptr_t>(before) &&
        sbrk(static_cast<intptr_t>(start - reinterpret_cast<uintptr_t>(before))) == reinterpret_cast<void*>(-1))
        return false;
    // One block larger than the room left at the top makes the heap grow
    // now, by the room asked for.
    const size_t top = mallinfo2().keepcost;
    if (top + 64 >= kHeapLargeBlock) return false;
    void* const probe = std::malloc(top + 64);
    const uintptr_t after = reinterpret_cast<uintptr_t>(sbrk(0));
    std::free(probe);
    const uintptr_t end = after & ~(kHugePage - 1);
    if (!probe || end <= start) return false;
    if (madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) != 0) return false;
    // The allocator wrote its block headers into the first huge page of the
    // room before it was marked, so that page was made of small pages: it is
    // made one huge page now (kernels before 6.1 refuse, and it stays so).
    (void)madvise(reinterpret_cast<void*>(start), kHugePage, kMadviseCollapse);
    return true;
#else
    (void)bytes;
    return false;
#endif
}
