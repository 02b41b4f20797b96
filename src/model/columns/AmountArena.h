// Memory for the amount columns of a group being read.
//
// Opening a large group makes room for millions of amounts at once, one
// column after the other. Fresh memory costs a page fault per 4 KiB page at
// its first touch, and those faults were the largest part of opening a
// group in a new process. While a CAmountArenaScope lives on a thread, the
// amount columns that thread fills take their memory from large chunks
// mapped for the purpose and marked for huge pages, so the same amounts
// are touched in a few hundred times fewer faults.
//
// A block of a chunk is never handed out twice: a freed block stays unused
// until every block of its chunk is freed, and the chunk is then unmapped.
// A column that grows after the read (a row inserted) moves to the ordinary
// heap, so a chunk lives as long as the columns read into it. Blocks too
// large for a chunk, and every block outside a scope, come from the
// ordinary heap.
#pragma once

#include <cstddef>
#include <new>

class CAmountArenaScope {
public:
    CAmountArenaScope();
    CAmountArenaScope(const CAmountArenaScope&) = delete;
    CAmountArenaScope& operator=(const CAmountArenaScope&) = delete;
    // The scope's chunks go when their last block is freed.
    ~CAmountArenaScope();

private:
    CAmountArenaScope* m_outer;
    struct AmountArenaChunk* m_current = nullptr;
    friend void* AmountArenaAllocate(size_t bytes);
};

// bytes from the thread's scope, or from operator new.
void* AmountArenaAllocate(size_t bytes);
// A block of AmountArenaAllocate, with the size it was asked for.
void AmountArenaFree(void* block, size_t bytes) noexcept;
// The chunks mapped now, in the whole process.
size_t AmountArenaChunkCount();

// The allocator of the amount columns' vectors.
template <class T>
struct CAmountAllocator {
    using value_type = T;
    CAmountAllocator() = default;
    template <class U>
    CAmountAllocator(const CAmountAllocator<U>&) noexcept {}
    T* allocate(size_t count) { return static_cast<T*>(AmountArenaAllocate(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { AmountArenaFree(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const CAmountAllocator<U>&) const noexcept {
        return true;
    }
};
