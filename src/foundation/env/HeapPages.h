// Room on the heap for a read that creates many objects at once.
//
// Reading a large group makes tens of thousands of small objects (the
// companies, the table's row cells, the vouchers' rows). Fresh heap memory
// costs a page fault at the first touch of every 4 KiB page, and on a
// virtual machine such a fault costs far more than the bytes it brings: the
// faults of the heap were about a tenth of opening a group in a new process.
// ReserveHeapForLargeRead grows the heap once by the room asked for, marks
// that room for huge pages and has the allocator keep it, so that the
// objects are touched in a few faults. Blocks up to kHeapLargeBlock come
// from the heap from then on, never from mappings of their own (a cell
// vector of a large table is one). Only the pages touched take memory.
//
// Once per process; later calls do nothing. Without huge pages in the
// kernel, or under another allocator (the sanitizers'), the heap behaves as
// before. It changes where memory comes from, never what is stored.
#pragma once

#include <cstddef>

// The largest block the heap hands out itself after the reservation,
// growing when it must; a larger one it cannot hand out from its room is
// mapped on its own, as before.
inline constexpr size_t kHeapLargeBlock = size_t{4} << 20;

// True when the room was made now and marked for huge pages.
bool ReserveHeapForLargeRead(size_t bytes);
