#include "rules/front/KVAttrCells.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<uint32_t> Values(const CKVAttrCells& cells)
{
    return {cells.begin(), cells.end()};
}
}  // namespace

// Cells stay in the holder's store while they fit, move to the heap when a copy brings more,
// and come back to the store when they fit again.
TEST(KVAttrCells, KeepTheStoreWhileTheCellsFit)
{
    uint32_t store[4] = {};
    CKVAttrCells cells(store, 4, 3);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells.begin(), store);
    cells[2] = 7;
    EXPECT_EQ(store[2], 7u);

    CKVAttrCells big(6, 5u);
    cells = big;
    EXPECT_EQ(Values(cells), std::vector<uint32_t>(6, 5u));
    EXPECT_NE(cells.begin(), store);
    big[0] = 1;  // a copy, not a share
    EXPECT_EQ(cells[0], 5u);

    CKVAttrCells small(2, 9u);
    cells = small;
    EXPECT_EQ(cells.begin(), store);
    EXPECT_EQ(Values(cells), (std::vector<uint32_t>{9u, 9u}));

    cells.release();
    EXPECT_EQ(cells.size(), 0u);
    cells.assign(4, 3u);
    EXPECT_EQ(cells.begin(), store);
    EXPECT_EQ(Values(cells), std::vector<uint32_t>(4, 3u));
}

TEST(KVAttrCells, MoreThanTheStoreHoldsStartOnTheHeapAsZero)
{
    uint32_t store[2] = {11u, 12u};
    CKVAttrCells cells(store, 2, 5);
    EXPECT_NE(cells.begin(), store);
    EXPECT_EQ(Values(cells), std::vector<uint32_t>(5, 0u));
    CKVAttrCells none(nullptr, 8, 3);
    EXPECT_EQ(Values(none), std::vector<uint32_t>(3, 0u));
}
