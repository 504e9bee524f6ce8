#include "system/core/FIFOMsgList.h"

#include <gtest/gtest.h>

#include "base/packs/ConnectPack.h"

namespace
{
BYTE* NewPack(WORD id)
{
    const WORD header[4] = {id, 0, 0, 0};
    return reinterpret_cast<BYTE*>(CreateHPack(nullptr, 0, 0, header, 1));
}

TEST(FIFOMsgList, GivesPointersBackInInsertionOrder)
{
    CFIFOMsgList list;
    EXPECT_EQ(list.GetPointer(), nullptr);
    list.InsertPointer(nullptr);
    EXPECT_EQ(list.GetLength(), 0u);

    BYTE* packs[3] = {NewPack(1), NewPack(2), NewPack(3)};
    for (BYTE* pack : packs) list.InsertPointer(pack);
    EXPECT_EQ(list.GetLength(), 3u);
    EXPECT_EQ(list.GetPointer(), packs[0]);
    list.InsertPointer(packs[0]);
    EXPECT_EQ(list.GetPointer(), packs[1]);
    EXPECT_EQ(list.GetPointer(), packs[2]);
    EXPECT_EQ(list.GetPointer(), packs[0]);
    EXPECT_EQ(list.GetPointer(), nullptr);
    EXPECT_EQ(list.GetLength(), 0u);
    for (BYTE* pack : packs) DestroyHPack(reinterpret_cast<char*>(pack), 1);
}

// Copies share the pack pointers; the packs left in a queue go back to the pool with it.
TEST(FIFOMsgList, CopiesShareThePointers)
{
    BYTE* first = NewPack(1);
    BYTE* second = NewPack(2);
    CFIFOMsgList list;
    list.InsertPointer(first);
    list.InsertPointer(second);

    CFIFOMsgList copy(list);
    CFIFOMsgList assigned;
    assigned = list;
    for (CFIFOMsgList* other : {&copy, &assigned})
    {
        EXPECT_EQ(other->GetLength(), 2u);
        EXPECT_EQ(other->GetPointer(), first);
        EXPECT_EQ(other->GetPointer(), second);
    }
    EXPECT_EQ(list.GetLength(), 2u);
}
}  // namespace
