#include "model/columns/AmountArena.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <vector>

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
    size_t used = 0;   // bytes handed out from the start
    size_t live = 0;   // bytes of the blocks not yet freed
    bool open = true;  // a scope may still hand out from it
};

namespace {

// The virtual size of a chunk: only the pages touched take memory.
constexpr size_t kAmountArenaChunkBytes = size_t{32} << 20;
constexpr size_t kAmountArenaHugePage = size_t{2} << 20;
// A larger block would waste much of a chunk.
constexpr size_t kAmountArenaLargestBlock = kAmountArenaChunkBytes / 8;
constexpr size_t kAmountArenaAlign = 64;

struct AmountArenaState {
    std::mutex mutex;
    std::vector<AmountArenaChunk*> chunks;
};

// Never destroyed: columns may be freed while the process ends.
AmountArenaState& AmountArenaShared() {
    static auto* state = new AmountArenaState;
    return *state;
}

thread_local CAmountArenaScope* t_amountArenaScope = nullptr;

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
    auto* chunk = new AmountArenaChunk;
    chunk->base = base;
    return chunk;
}

// Called with the mutex held.
void ReleaseAmountChunkIfDone(AmountArenaState& state, AmountArenaChunk* chunk) {
    if (chunk->open || chunk->live > 0) return;
    for (auto it = state.chunks.begin(); it != state.chunks.end(); ++it) {
        if (*it == chunk) {
            state.chunks.erase(it);
            break;
        }
    }
    AMOUNTARENA_UNPOISON(chunk->base, kAmountArenaChunkBytes);
    munmap(chunk->base, kAmountArenaChunkBytes);
    delete chunk;
}

}  // namespace

CAmountArenaScope::CAmountArenaScope() : m_outer(t_amountArenaScope) { t_amountArenaScope = this; }

CAmountArenaScope::~CAmountArenaScope() {
    t_amountArenaScope = m_outer;
    if (!m_current) return;
    AmountArenaState& state = AmountArenaShared();
    const std::lock_guard lock(state.mutex);
    m_current->open = false;
    ReleaseAmountChunkIfDone(state, m_current);
}

void* AmountArenaAllocate(size_t bytes) {
    CAmountArenaScope* scope = t_amountArenaScope;
    if (scope && bytes > 0 && bytes <= kAmountArenaLargestBlock) {
        const size_t rounded = (bytes + kAmountArenaAlign - 1) & ~(kAmountArenaAlign - 1);
        AmountArenaState& state = AmountArenaShared();
        const std::lock_guard lock(state.mutex);
        AmountArenaChunk* chunk = scope->m_current;
        if (!chunk || chunk->used + rounded > kAmountArenaChunkBytes) {
            AmountArenaChunk* next = MapAmountChunk();
            if (next) {
                state.chunks.push_back(next);
                if (chunk) {
                    chunk->open = false;
                    ReleaseAmountChunkIfDone(state, chunk);
                }
                scope->m_current = chunk = next;
            } else {
                chunk = nullptr;
            }
        }
        if (chunk && chunk->used + rounded <= kAmountArenaChunkBytes) {
            char* block = chunk->base + chunk->used;
            chunk->used += rounded;
            chunk->live += rounded;
            AMOUNTARENA_UNPOISON(block, bytes);
            return block;
        }
    }
    return ::operator new(bytes);
}

void AmountArenaFree(void* block, size_t bytes) noexcept {
    if (!block) return;
    const auto address = reinterpret_cast<uintptr_t>(block);
    AmountArenaState& state = AmountArenaShared();
    {
        const std::lock_guard lock(state.mutex);
        for (AmountArenaChunk* chunk : state.chunks) {
            const auto base = reinterpret_cast<uintptr_t>(chunk->base);
            if (address < base || address >= base + kAmountArenaChunkBytes) continue;
            const size_t rounded = (bytes + kAmountArenaAlign - 1) & ~(kAmountArenaAlign - 1);
            AMOUNTARENA_POISON(block, rounded);
            chunk->live -= rounded;
            ReleaseAmountChunkIfDone(state, chunk);
            return;
        }
    }
    ::operator delete(block);
}

size_t AmountArenaChunkCount() {
    AmountArenaState& state = AmountArenaShared();
    const std::lock_guard lock(state.mutex);
    return state.chunks.size();
}
