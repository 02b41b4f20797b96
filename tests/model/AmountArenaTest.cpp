// The arena of a group read: the amount columns a record reader with an
// arena loads take their arrays from its chunks, keep their own amounts,
// and hold the chunks until their last array goes; nothing else does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ModelTestSupport.h"
#include "model/columns/AmountArena.h"
#include "model/columns/Kolumn.h"
#include "model/data/DataFile.h"

namespace {

using modeltest::Bytes;
using modeltest::ReadRecord;
using modeltest::WriteRecord;

// The amount of row i of column c: every cell of every column its own; every
// seventh row from the fourth empty.
int64_t ArenaTestValue(int c, int i) { return (static_cast<int64_t>(c) * 100000 + i) * 1000000; }
bool ArenaTestEmpty(int i) { return i % 7 == 3; }

// The records of columns columns of rows cells, one after the other.
Bytes ArenaTestRecords(const TempFolder& folder, int columns, int rows) {
    return WriteRecord(folder, [&](CPCacheFile& file) {
        for (int c = 0; c < columns; ++c) {
            CKolumnNum0 column;
            column.ResetCells(rows);
            for (int i = 0; i < rows; ++i) {
                if (ArenaTestEmpty(i)) continue;
                CNum0 amount;
                amount.m_Value = ArenaTestValue(c, i);
                amount.m_State = CNum::kValid;
                column.Set(i, amount);
            }
            column.Save(file);
        }
    });
}

// Reads the records into the columns, through a reader with arena (null:
// without one).
template <class Column>
bool ArenaTestRead(const TempFolder& folder, const Bytes& bytes, CAmountArena* arena,
                   const std::vector<std::unique_ptr<Column>>& columns) {
    return ReadRecord(folder, bytes, kSamtrakFileVersion, [&](CPCacheFile& file) {
               CRecordReader in(file, arena);
               for (const auto& column : columns)
                   if (!column->Load(in)) return false;
               return true;
           })
        .result;
}

template <class Column>
std::vector<std::unique_ptr<Column>> ArenaTestColumns(int count) {
    std::vector<std::unique_ptr<Column>> columns;
    for (int c = 0; c < count; ++c) columns.push_back(std::make_unique<Column>());
    return columns;
}

TEST(AmountArena, ColumnsReadWithAnArenaKeepTheirOwnAmounts) {
    TempFolder folder;
    constexpr int kColumns = 40;
    constexpr int kRows = 2000;
    const size_t before = AmountArenaChunkCount();
    const Bytes records = ArenaTestRecords(folder, kColumns, kRows);
    auto columns = ArenaTestColumns<CKolumnNum0>(kColumns);
    {
        CAmountArena arena;
        ASSERT_TRUE(ArenaTestRead(folder, records, &arena, columns));
        EXPECT_EQ(AmountArenaChunkCount(), before + 1) << "every column in one chunk";
    }
    // One row more in half of the columns: they leave the chunk.
    for (int c = 0; c < kColumns; c += 2) columns[static_cast<size_t>(c)]->InsertCell(0);
    for (int c = 0; c < kColumns; ++c) {
        const int shift = c % 2 == 0 ? 1 : 0;
        const CKolumnNum0& column = *columns[static_cast<size_t>(c)];
        ASSERT_EQ(column.GetCount(), kRows + shift);
        if (shift) {
            EXPECT_TRUE(column.IsEmptyAt(0));
        }
        for (int i = 0; i < kRows; ++i) {
            const CNum0 amount = column.GetNum(i + shift);
            if (ArenaTestEmpty(i)) {
                ASSERT_TRUE(amount.IsEmptyState()) << c << ", " << i;
            } else {
                ASSERT_EQ(amount.m_Value, ArenaTestValue(c, i)) << c << ", " << i;
            }
        }
    }
    EXPECT_EQ(AmountArenaChunkCount(), before + 1) << "the other half still uses it";
    columns.clear();
    EXPECT_EQ(AmountArenaChunkCount(), before);
}

TEST(AmountArena, AChunkGoesWithTheLastColumnReadIntoIt) {
    TempFolder folder;
    const size_t before = AmountArenaChunkCount();
    const Bytes records = ArenaTestRecords(folder, 2, 100);
    auto columns = ArenaTestColumns<CKolumnNum2>(2);
    {
        CAmountArena arena;
        ASSERT_TRUE(ArenaTestRead(folder, records, &arena, columns));
        EXPECT_EQ(AmountArenaChunkCount(), before + 1);
    }
    EXPECT_EQ(AmountArenaChunkCount(), before + 1);  // the columns still use it
    columns[0].reset();
    EXPECT_EQ(AmountArenaChunkCount(), before + 1);
    CKolumnNum2& second = *columns[1];
    second.InsertCell(-1);  // grows onto the ordinary heap
    EXPECT_EQ(AmountArenaChunkCount(), before);
    EXPECT_EQ(second.GetNum(50).m_Value, ArenaTestValue(1, 50));
    EXPECT_TRUE(second.IsEmptyAt(100));
}

// A column that takes another's cells (a copy) or gives them away (a swap
// into a column of its own) neither takes the arena nor keeps a chunk that
// the cells it had no longer use.
TEST(AmountArena, CopiesTakeTheHeapAndSwappedCellsKeepTheirChunk) {
    TempFolder folder;
    const size_t before = AmountArenaChunkCount();
    const Bytes records = ArenaTestRecords(folder, 1, 300);
    auto read = ArenaTestColumns<CKolumnNum0>(1);
    {
        CAmountArena arena;
        ASSERT_TRUE(ArenaTestRead(folder, records, &arena, read));
    }
    CKolumnNum0 copy;
    copy.CopyCellsFrom(*read[0]);
    CKolumnNum0 swapped;
    swapped.SwapCells(*read[0]);
    EXPECT_EQ(read[0]->GetCount(), 0);
    read.clear();
    EXPECT_EQ(AmountArenaChunkCount(), before + 1) << "the swapped cells still use it";
    swapped.DeleteCells();
    EXPECT_EQ(AmountArenaChunkCount(), before) << "the copy lives on the heap";
    for (int i = 0; i < 300; ++i) {
        if (ArenaTestEmpty(i)) {
            ASSERT_TRUE(copy.IsEmptyAt(i)) << i;
        } else {
            ASSERT_EQ(copy.GetNum(i).m_Value, ArenaTestValue(0, i)) << i;
        }
    }
    copy.InsertCell(5);  // grows on the heap: no chunk comes back
    EXPECT_EQ(AmountArenaChunkCount(), before);
}

TEST(AmountArena, NothingIsMappedWithoutAnArenaNorForAnArenaUnused) {
    TempFolder folder;
    const size_t before = AmountArenaChunkCount();
    { const CAmountArena arena; }
    // Read without an arena.
    const Bytes records = ArenaTestRecords(folder, 3, 1000);
    auto columns = ArenaTestColumns<CKolumnNum0>(3);
    ASSERT_TRUE(ArenaTestRead(folder, records, nullptr, columns));
    EXPECT_EQ(columns[2]->GetNum(1).m_Value, ArenaTestValue(2, 1));
    // Filled by hand.
    CKolumnNum0 column;
    column.ResetCells(1000);
    column.Set(3, CNum0(1));
    // Read with an arena, every cell empty: the column takes no room.
    const Bytes empty = WriteRecord(folder, [](CPCacheFile& file) {
        CKolumnNum0 blank;
        blank.ResetCells(500);
        blank.Save(file);
    });
    auto blank = ArenaTestColumns<CKolumnNum0>(1);
    {
        CAmountArena arena;
        ASSERT_TRUE(ArenaTestRead(folder, empty, &arena, blank));
        EXPECT_TRUE(blank[0]->IsAllEmpty());
        EXPECT_EQ(AmountArenaChunkCount(), before);
    }
    EXPECT_EQ(AmountArenaChunkCount(), before);
}

TEST(AmountArena, AChunkServesBlocksUpToItsLargestAndIsFollowedByANewOne) {
    const size_t before = AmountArenaChunkCount();
    std::vector<void*> blocks;
    {
        CAmountArena arena;
        void* heap = AmountArenaAllocate(&arena, kAmountArenaLargestBlock + 1);  // too large: the heap
        EXPECT_EQ(AmountArenaChunkCount(), before);
        AmountArenaFree(heap, kAmountArenaLargestBlock + 1);
        // Eight of the largest blocks fill a chunk exactly; the ninth opens
        // the next.
        for (int i = 0; i < 8; ++i) blocks.push_back(AmountArenaAllocate(&arena, kAmountArenaLargestBlock));
        EXPECT_EQ(AmountArenaChunkCount(), before + 1);
        void* ninth = AmountArenaAllocate(&arena, kAmountArenaLargestBlock);
        EXPECT_EQ(AmountArenaChunkCount(), before + 2);
        // The full chunk goes as soon as its blocks do; the open one stays.
        for (void* block : blocks) AmountArenaFree(block, kAmountArenaLargestBlock);
        EXPECT_EQ(AmountArenaChunkCount(), before + 1);
        AmountArenaFree(ninth, kAmountArenaLargestBlock);
        EXPECT_EQ(AmountArenaChunkCount(), before + 1);
    }
    EXPECT_EQ(AmountArenaChunkCount(), before);
}

}  // namespace
