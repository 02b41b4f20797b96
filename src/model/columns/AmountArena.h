// Memory for the amount columns a group read fills.
//
// Opening a large group makes room for millions of amounts at once, one
// column after the other, and fresh memory costs a page fault at the first
// touch of every 4 KiB page. The group's reader holds a CAmountArena for the
// length of the read and hands it, through the record reader
// (CRecordReader::AmountArena), to the amount columns it loads: their
// arrays come from chunks of 32 MiB marked for huge pages, so that the same
// amounts take a fault per huge page instead of one per 4 KiB page. What
// it saves, and the memory it gives back when the group is closed:
// model/README.md, "Memory of a group being read".
//
// The memory belongs to the columns that use it. Every block carries the
// chunk it came from (a header before it), a freed block stays unused, and
// a chunk is unmapped when its last block is freed and the arena that made
// it has ended; the arena itself keeps nothing after its end. A column that
// grows after the read (a row inserted) moves to the ordinary heap. Blocks
// too large for a chunk, and every block asked for without an arena, come
// from the ordinary heap too.
#pragma once

#include <cstddef>
#include <type_traits>

struct AmountArenaChunk;

class CAmountArena {
public:
    CAmountArena() = default;
    CAmountArena(const CAmountArena&) = delete;
    CAmountArena& operator=(const CAmountArena&) = delete;
    // Hands out no more blocks; the chunks go when their last block is
    // freed.
    ~CAmountArena();

    // bytes from the arena's chunk (a new one when it is full), or from the
    // ordinary heap for a block too large for a chunk or when no chunk can
    // be mapped.
    void* Allocate(size_t bytes);

private:
    AmountArenaChunk* m_chunk = nullptr;
    size_t m_used = 0;  // bytes of m_chunk handed out, its header included
};

// The largest block a chunk serves: eight of them fill one.
inline constexpr size_t kAmountArenaLargestBlock = (size_t{32} << 20) / 8 - 16;

// bytes from arena, or from the ordinary heap when arena is null.
void* AmountArenaAllocate(CAmountArena* arena, size_t bytes);
// A block of AmountArenaAllocate of the size it was asked for, freed where
// it came from.
void AmountArenaFree(void* block, size_t bytes) noexcept;
// The chunks mapped now, in the whole process (a count for the tests).
size_t AmountArenaChunkCount();

// The allocator of the amount columns' arrays. The arena it is made with
// serves the blocks it allocates; a copy of the array it serves, and a
// column's own arrays, allocate from the ordinary heap. Any of them frees
// any block, which knows where it came from: they compare equal, and an
// array moved or swapped into a column keeps its block and takes no arena.
template <class T>
struct CAmountAllocator {
    using value_type = T;
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::false_type;
    using propagate_on_container_swap = std::false_type;
    using is_always_equal = std::true_type;

    CAmountAllocator() = default;
    explicit CAmountAllocator(CAmountArena* arena) noexcept : m_arena(arena) {}
    template <class U>
    CAmountAllocator(const CAmountAllocator<U>& other) noexcept : m_arena(other.m_arena) {}
    CAmountAllocator select_on_container_copy_construction() const noexcept { return CAmountAllocator(); }

    T* allocate(size_t count) { return static_cast<T*>(AmountArenaAllocate(m_arena, count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { AmountArenaFree(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const CAmountAllocator<U>&) const noexcept {
        return true;
    }

    CAmountArena* m_arena = nullptr;
};
