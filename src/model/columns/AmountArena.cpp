#include "model/columns/AmountArena.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define AMOUNTARENA_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define AMOUNTARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define AMOUNTARENA_POISON(p, n) ((void)(p), (void)(n))
#define AMOUNTARENA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

struct AmountArenaChunk {
    char* base = nullptr;
    // The blocks not yet freed, and one more while the arena that made the
    // chunk lives: the chunk goes when this comes to 0.
    std::atomic<size_t> holders{1};
};

namespace {

// The virtual size of a chunk: only the pages touched take memory.
constexpr size_t kAmountArenaChunkBytes = size_t{32} << 20;
constexpr size_t kAmountArenaHugePage = size_t{2} << 20;
constexpr size_t kAmountArenaAlign = 64;
// Before every block: the chunk it came from, or null for the heap.
constexpr size_t kAmountBlockHeader = 16;
static_assert(kAmountArenaLargestBlock == kAmountArenaChunkBytes / 8 - kAmountBlockHeader);

struct AmountBlockHeader {
    AmountArenaChunk* chunk;
};
static_assert(sizeof(AmountBlockHeader) <= kAmountBlockHeader);

std::atomic<size_t> g_amountArenaChunks{0};

AmountBlockHeader* HeaderOf(void* block) {
    return reinterpret_cast<AmountBlockHeader*>(static_cast<char*>(block) - kAmountBlockHeader);
}

void* HeapAmountBlock(size_t bytes) {
    auto* header = static_cast<AmountBlockHeader*>(::operator new(kAmountBlockHeader + bytes));
    header->chunk = nullptr;
    return reinterpret_cast<char*>(header) + kAmountBlockHeader;
}

// A chunk aligned to huge pages, or null (the caller falls back to the heap).
AmountArenaChunk* MapAmountChunk() {
    const size_t mapped = kAmountArenaChunkBytes + kAmountArenaHugePage;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kAmountArenaHugePage - 1) & ~(kAmountArenaHugePage - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const uintptr_t end = start + mapped;
    if (end > aligned + kAmountArenaChunkBytes)
        munmap(reinterpret_cast<void*>(aligned + kAmountArenaChunkBytes), end - aligned - kAmountArenaChunkBytes);
    char* base = reinterpret_cast<char*>(aligned);
    // Without huge pages (refused, or not in the kernel) the chunk still
    // serves; only the faults stay as many.
    (void)madvise(base, kAmountArenaChunkBytes, MADV_HUGEPAGE);
    AMOUNTARENA_POISON(base, kAmountArenaChunkBytes);
    auto* chunk = new (std::nothrow) AmountArenaChunk;
    if (!chunk) {
        munmap(base, kAmountArenaChunkBytes);
        return nullptr;
    }
    chunk->base = base;
    g_amountArenaChunks.fetch_add(1, std::memory_order_relaxed);
    return chunk;
}

// One holder of the chunk lets go; the last unmaps it.
void ReleaseAmountChunk(AmountArenaChunk* chunk) noexcept {
    if (chunk->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    AMOUNTARENA_UNPOISON(chunk->base, kAmountArenaChunkBytes);
    munmap(chunk->base, kAmountArenaChunkBytes);
    delete chunk;
    g_amountArenaChunks.fetch_sub(1, std::memory_order_relaxed);
}

}  // namespace

CAmountArena::~CAmountArena() {
    if (m_chunk) ReleaseAmountChunk(m_chunk);
}

void* CAmountArena::Allocate(size_t bytes) {
    if (bytes == 0 || bytes > kAmountArenaLargestBlock) return HeapAmountBlock(bytes);
    const size_t taken = (kAmountBlockHeader + bytes + kAmountArenaAlign - 1) & ~(kAmountArenaAlign - 1);
    if (!m_chunk || m_used + taken > kAmountArenaChunkBytes) {
        AmountArenaChunk* next = MapAmountChunk();
        if (!next) return HeapAmountBlock(bytes);
        if (m_chunk) ReleaseAmountChunk(m_chunk);
        m_chunk = next;
        m_used = 0;
    }
    char* const at = m_chunk->base + m_used;
    m_used += taken;
    m_chunk->holders.fetch_add(1, std::memory_order_relaxed);
    AMOUNTARENA_UNPOISON(at, kAmountBlockHeader + bytes);
    reinterpret_cast<AmountBlockHeader*>(at)->chunk = m_chunk;
    return at + kAmountBlockHeader;
}

void* AmountArenaAllocate(CAmountArena* arena, size_t bytes) {
    return arena ? arena->Allocate(bytes) : HeapAmountBlock(bytes);
}

void AmountArenaFree(void* block, size_t bytes) noexcept {
    if (!block) return;
    AmountBlockHeader* const header = HeaderOf(block);
    AmountArenaChunk* const chunk = header->chunk;
    if (!chunk) {
        ::operator delete(header);
        return;
    }
    // Never handed out again: poisoned until the chunk goes.
    AMOUNTARENA_POISON(header, kAmountBlockHeader + bytes);
    ReleaseAmountChunk(chunk);
}

size_t AmountArenaChunkCount() { return g_amountArenaChunks.load(std::memory_order_relaxed); }
