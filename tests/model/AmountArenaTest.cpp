#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/columns/AmountArena.h"
#include "model/columns/Kolumn.h"

namespace {

constexpr size_t kArenaTestBlock = size_t{4} << 20;  // the largest block a chunk serves

// The amount of row i of column c: every cell of every column its own.
int64_t ArenaTestValue(int c, int i) { return (static_cast<int64_t>(c) * 100000 + i) * 1000000; }

TEST(AmountArena, ColumnsFilledInAScopeKeepTheirOwnAmounts) {
    constexpr int kColumns = 40;
    constexpr int kRows = 2000;
    std::vector<std::unique_ptr<CKolumnNum0>> columns;
    {
        const CAmountArenaScope scope;
        for (int c = 0; c < kColumns; ++c) {
            auto column = std::make_unique<CKolumnNum0>();
            column->ResetCells(kRows);
            for (int i = 0; i < kRows; ++i) {
                CNum0 amount;
                amount.m_Value = ArenaTestValue(c, i);
                amount.m_State = i % 7 == 3 ? CNum::kEmpty : CNum::kValid;
                if (amount.m_State == CNum::kEmpty) amount.m_Value = 0;
                column->Set(i, amount);
            }
            columns.push_back(std::move(column));
        }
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
            if (i % 7 == 3) {
                ASSERT_TRUE(amount.IsEmptyState()) << c << ", " << i;
            } else {
                ASSERT_EQ(amount.m_Value, ArenaTestValue(c, i)) << c << ", " << i;
            }
        }
    }
}

TEST(AmountArena, AChunkGoesWithTheLastColumnReadIntoIt) {
    const size_t before = AmountArenaChunkCount();
    auto first = std::make_unique<CKolumnNum2>();
    auto second = std::make_unique<CKolumnNum2>();
    {
        const CAmountArenaScope scope;
        for (CKolumnNum2* column : {first.get(), second.get()}) {
            column->ResetCells(100);
            column->Set(50, CNum2(7));
        }
        EXPECT_EQ(AmountArenaChunkCount(), before + 1);
    }
    EXPECT_EQ(AmountArenaChunkCount(), before + 1);  // the columns still use it
    first.reset();
    EXPECT_EQ(AmountArenaChunkCount(), before + 1);
    second->InsertCell(-1);  // grows onto the ordinary heap
    EXPECT_EQ(AmountArenaChunkCount(), before);
    EXPECT_EQ(second->GetNum(50).m_Value, CNum2(7).m_Value);
}

TEST(AmountArena, NothingIsMappedOutsideAScopeNorForAnEmptyScope) {
    const size_t before = AmountArenaChunkCount();
    { const CAmountArenaScope scope; }
    CKolumnNum0 column;
    column.ResetCells(1000);
    column.Set(3, CNum0(1));
    EXPECT_EQ(AmountArenaChunkCount(), before);
}

TEST(AmountArena, AChunkServesBlocksUpToItsLargestAndIsFollowedByANewOne) {
    const size_t before = AmountArenaChunkCount();
    std::vector<void*> blocks;
    {
        const CAmountArenaScope scope;
        void* heap = AmountArenaAllocate(kArenaTestBlock + 1);  // too large: the heap
        EXPECT_EQ(AmountArenaChunkCount(), before);
        AmountArenaFree(heap, kArenaTestBlock + 1);
        // Eight of the largest blocks fill a chunk exactly; the ninth opens
        // the next.
        for (int i = 0; i < 8; ++i) blocks.push_back(AmountArenaAllocate(kArenaTestBlock));
        EXPECT_EQ(AmountArenaChunkCount(), before + 1);
        void* ninth = AmountArenaAllocate(kArenaTestBlock);
        EXPECT_EQ(AmountArenaChunkCount(), before + 2);
        // The full chunk goes as soon as its blocks do; the open one stays.
        for (void* block : blocks) AmountArenaFree(block, kArenaTestBlock);
        EXPECT_EQ(AmountArenaChunkCount(), before + 1);
        AmountArenaFree(ninth, kArenaTestBlock);
        EXPECT_EQ(AmountArenaChunkCount(), before + 1);
    }
    EXPECT_EQ(AmountArenaChunkCount(), before);
}

}  // namespace
