#include "brelix/DMList.h"
#include "brelix/DMPtrList.h"
#include "brelix/PointerArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
template <class L>
std::vector<typename std::decay_t<decltype(std::declval<L&>().GetAt(nullptr))>> Walk(L& list)
{
    std::vector<std::decay_t<decltype(list.GetAt(nullptr))>> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
    return out;
}
}  // namespace

TEST(DMPtrList, PositionsStayValidAcrossOtherChanges)
{
    int v[8];
    CDMPtrList list(2);
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.RemoveHead(), nullptr);
    POSITION p0 = list.AddTail(&v[0]);
    POSITION p1 = list.AddTail(&v[1]);
    POSITION p2 = list.AddTail(&v[2]);
    list.AddHead(&v[3]);
    EXPECT_EQ(list.RemoveHead(), &v[3]);
    for (int i = 4; i < 8; ++i) list.AddTail(&v[i]);  // several new blocks
    list.RemoveAt(p1);
    EXPECT_EQ(list.GetAt(p0), &v[0]);
    EXPECT_EQ(list.GetAt(p2), &v[2]);
    EXPECT_EQ(list.GetAt(p1), nullptr);  // a removed position reads null
    list.RemoveAt(p1);                   // and is ignored when removed again
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(Walk(list), (std::vector<void*>{&v[0], &v[2], &v[4], &v[5], &v[6], &v[7]}));

    // Removing while walking, as callers do.
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        POSITION cur = pos;
        void* p = list.GetNext(pos);
        if (p == &v[4] || p == &v[7]) list.RemoveAt(cur);
    }
    EXPECT_EQ(Walk(list), (std::vector<void*>{&v[0], &v[2], &v[5], &v[6]}));
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.RemoveTail(), &v[6]);
    EXPECT_EQ(list.GetTail(), &v[5]);
    POSITION again = list.AddTail(&v[1]);  // reuses a freed node
    EXPECT_EQ(list.Find(&v[1]), again);
    EXPECT_EQ(list.FindIndex(3), again);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetAt(p0), nullptr);
}

TEST(DMList, HoldsCopiesInOrder)
{
    CDMList<std::string> list;
    std::string s = "b";
    POSITION b = list.AddTail(s);
    s = "changed";
    list.AddHead("a");
    list.InsertAfter(b, "c");
    list.InsertBefore(b, "ab");
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"a", "ab", "b", "c"}));
    CDMList<std::string> copy(list);
    EXPECT_EQ(list.RemoveHead(), "a");
    list.SetAt(b, "B");
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"ab", "B", "c"}));
    EXPECT_EQ(Walk(copy), (std::vector<std::string>{"a", "ab", "b", "c"}));
    POSITION back = list.GetTailPosition();
    EXPECT_EQ(list.GetPrev(back), "c");
    EXPECT_EQ(list.GetAt(back), "B");
}

TEST(PointerArray, PackedAndUnpackedSlots)
{
    int v[6];
    CPointerArray loose;
    EXPECT_EQ(loose.InsertPointer(&v[0]), CPointerArray::NONE);  // not built
    ASSERT_EQ(loose.Build(2, 0, 2, 2, 0), S_OK);
    EXPECT_EQ(loose.InsertPointer(&v[0]), 0u);
    EXPECT_EQ(loose.InsertPointer(&v[1]), 1u);
    EXPECT_EQ(loose.InsertPointer(&v[2]), CPointerArray::NONE);  // full, no growth
    EXPECT_EQ(loose.InsertPointerGrow(&v[2]), 2u);
    EXPECT_EQ(loose.GetLength(), 4u);
    EXPECT_EQ(loose.InsertPointer(nullptr), CPointerArray::NONE);
    EXPECT_TRUE(loose.RemovePointer(0));  // others keep their index
    EXPECT_EQ(loose.GetPointer(1), &v[1]);
    EXPECT_EQ(loose.InsertPointer(&v[3], 1), 3u);  // append after the last used slot
    EXPECT_EQ(loose.InsertPointer(&v[4]), 0u);     // lowest free slot
    EXPECT_TRUE(loose.RemovePointer(&v[1]));
    EXPECT_EQ(loose.InsertPointerAt(&v[5], 0), 0u);  // move up to the free slot 1
    EXPECT_EQ(loose.GetPointer(1), &v[4]);
    EXPECT_EQ(loose.GetPointer(2), &v[2]);
    EXPECT_EQ(loose.GetNumber(), 4u);
    EXPECT_FALSE(loose.RemovePointer(9));
    EXPECT_EQ(loose.GetPointer(9), nullptr);
    loose.RemoveAllPointer();
    EXPECT_EQ(loose.GetNumber(), 0u);
    EXPECT_EQ(loose.Shrink(), S_OK);
    EXPECT_EQ(loose.GetLength(), 2u);

    CPointerArray packed;
    ASSERT_EQ(packed.Build(1, 1, 1, 0, 0), S_OK);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(packed.InsertPointerGrow(&v[i]), static_cast<DWORD>(i));
    EXPECT_TRUE(packed.RemovePointer(1));
    EXPECT_EQ(packed.GetPointer(1), &v[2]);
    EXPECT_EQ(packed.InsertPointerAt(&v[5], 0), 0u);
    EXPECT_EQ(packed.GetPointer(3), &v[3]);
    EXPECT_EQ(packed.InsertPointerAt(&v[4], 9), CPointerArray::NONE);
    EXPECT_EQ(packed.GetNumber(), 4u);
    packed.Release();
    EXPECT_FALSE(packed.IsBuilt());
}
