#include "system/actor/IndexPointerArray.h"

#include <gtest/gtest.h>

namespace
{
TEST(IndexPointerArray, BuildRefusesZeroAndRebuildsEmpty)
{
    CIndexPointerArray table;
    EXPECT_EQ(table.Build(0), static_cast<HRESULT>(0x8007000E));
    EXPECT_EQ(table.IsBuilt(), 0);
    ASSERT_EQ(table.Build(4), S_OK);
    int a = 0;
    EXPECT_EQ(table.SetPointer(&a, 1), 1);
    ASSERT_EQ(table.Build(3), S_OK);
    EXPECT_EQ(table.GetSize(), 3u);
    EXPECT_EQ(table.GetNumPointers(), 0u);
    EXPECT_EQ(table.GetPointer(1), nullptr);
}

TEST(IndexPointerArray, StoresCountOncePerSlotAndRefusesIndexesOutside)
{
    CIndexPointerArray table;
    ASSERT_EQ(table.Build(3), S_OK);
    int a = 0, b = 0;
    EXPECT_EQ(table.InsertPointer(&a, 0), 1);
    EXPECT_EQ(table.GetNumPointers(), 1u);
    EXPECT_EQ(table.InsertPointer(&b, 0), 0);  // used slot
    EXPECT_EQ(table.GetPointer(0), &a);
    EXPECT_EQ(table.InsertPointer(&b, 3), 0);  // outside
    EXPECT_EQ(table.SetPointer(&b, 7), 1);
    EXPECT_EQ(table.GetPointer(7), nullptr);
    EXPECT_EQ(table.GetNumPointers(), 1u);

    // A store into a used slot replaces without counting another pointer.
    EXPECT_EQ(table.SetPointer(&b, 0), 1);
    EXPECT_EQ(table.GetPointer(0), &b);
    EXPECT_EQ(table.GetNumPointers(), 1u);
    // Clearing an empty slot leaves the count alone.
    EXPECT_EQ(table.SetPointer(nullptr, 2), 1);
    EXPECT_EQ(table.GetNumPointers(), 1u);

    EXPECT_EQ(table.InsertPointer(&a, 2), 1);
    EXPECT_EQ(table.GetNumPointers(), 2u);
    table.RemovePointer(static_cast<void*>(&a));
    EXPECT_EQ(table.GetPointer(2), nullptr);
    EXPECT_EQ(table.GetNumPointers(), 1u);
    table.RemovePointer(static_cast<void*>(nullptr));
    table.RemovePointer(DWORD{9});
    EXPECT_EQ(table.GetNumPointers(), 1u);
    table.RemovePointer(DWORD{0});
    EXPECT_EQ(table.GetNumPointers(), 0u);
    EXPECT_EQ(table.SetPointer(&a, 1), 1);
    table.RemoveAllPointer();
    EXPECT_EQ(table.GetPointer(1), nullptr);
    EXPECT_EQ(table.GetNumPointers(), 0u);
}

TEST(IndexPointerArray, PointerBuffers)
{
    EXPECT_EQ(CIndexPointerArray::NewPointerBuffer(0), nullptr);
    void** buffer = CIndexPointerArray::NewPointerBuffer(5);
    ASSERT_NE(buffer, nullptr);
    CIndexPointerArray::DeletePointerBuffer(buffer);
    EXPECT_EQ(buffer, nullptr);
}
}  // namespace
