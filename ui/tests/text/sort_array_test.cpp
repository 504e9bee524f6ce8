#include "ui/text/SortArray.h"

#include <gtest/gtest.h>

#include <vector>

#include "kelmor/Kelmor.h"

namespace
{
int CompareInts(const int* a, const int* b)
{
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

void SwapInts(int* a, int* b, int* temp)
{
    *temp = *a;
    *a = *b;
    *b = *temp;
}

std::vector<int> Contents(const CSortArray<int>& a)
{
    return std::vector<int>(a.m_pData, a.m_pData + a.m_nCount);
}

CSortArray<int> SortedOf(std::vector<int> values)
{
    CSortArray<int> a;
    a.m_bSort = 1;
    a.m_pfnCmp = CompareInts;
    a.m_pfnSwap = SwapInts;
    for (int v : values) a.Insert(0, &v);
    return a;
}

TEST(SortArray, GrowsInStepsAndThenByHalf)
{
    CSortArray<int> a;
    int v = 7;
    EXPECT_EQ(a.Insert(0, &v), 0);
    EXPECT_EQ(a.m_nMaxCount, 32);
    for (int i = 1; i < 31; ++i) a.Insert(a.m_nCount, &i);
    EXPECT_EQ(a.m_nMaxCount, 32);
    a.Insert(a.m_nCount, &v);  // the 32nd: 31 in use, grows by 15 to the step of 64
    EXPECT_EQ(a.m_nMaxCount, 64);
    EXPECT_EQ(a.m_nCount, 32);

    const struct
    {
        int have, grow, want;
    } cases[] = {{0, 0, 32}, {32, 40, 128}, {100, 27, 128}, {128, 200, 512}, {511, 0, 512}, {600, 10, 915}};
    for (const auto& c : cases)
    {
        CSortArray<int> b;
        ASSERT_EQ(b.SetCapacity(c.have), 1);
        EXPECT_EQ(b.Grow(c.grow), 1);
        EXPECT_EQ(b.m_nMaxCount, c.want) << c.have << " + " << c.grow;
    }
}

TEST(SortArray, SortedInsertIgnoresTheIndexAndFindsByBisection)
{
    CSortArray<int> a = SortedOf({50, 10, 40, 20, 30});
    EXPECT_EQ(Contents(a), (std::vector<int>{10, 20, 30, 40, 50}));
    int v = 35;
    EXPECT_EQ(a.Insert(3, &v), 3);
    v = 5;
    EXPECT_EQ(a.Insert(3, &v), 0);
    v = 99;
    EXPECT_EQ(a.Insert(0, &v), 7);
    EXPECT_EQ(Contents(a), (std::vector<int>{5, 10, 20, 30, 35, 40, 50, 99}));

    for (int i = 0; i < a.m_nCount; ++i) EXPECT_EQ(a.Find(a.GetAt(i), 0, a.m_nCount), i);
    v = 36;
    EXPECT_EQ(a.Find(&v, 0, 100), -1);
    EXPECT_EQ(a.FindInsertPos(&v, 0, 100), 5);
    v = 1000;
    EXPECT_EQ(a.FindInsertPos(&v, -3, 100), 8);
    v = 1;
    EXPECT_EQ(a.FindInsertPos(&v, 0, 7), 0);
}

TEST(SortArray, UnsortedAndEmptyCases)
{
    CSortArray<int> a;
    int v = 3;
    EXPECT_EQ(a.FindInsertPos(&v, 0, 10), 0);
    EXPECT_EQ(a.Insert(1, &v), -1);
    EXPECT_EQ(a.Insert(-1, &v), -1);
    for (int i = 0; i < 5; ++i) a.Insert(0, &i);
    EXPECT_EQ(Contents(a), (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(a.FindInsertPos(&v, 0, 10), 4);
    EXPECT_EQ(a.Find(&v, 0, 10), -1);  // no compare function
    a.m_pfnCmp = CompareInts;
    EXPECT_EQ(a.Find(&v, 0, 10), 1);
    EXPECT_EQ(a.Find(&v, 2, 10), -1);

    EXPECT_EQ(*a.GetSafeAt(4), 0);
    a.m_tTemp = -77;
    EXPECT_EQ(*a.GetSafeAt(5), -77);
    EXPECT_EQ(*a.GetSafeAt(-1), -77);

    // Removal as owners do it.
    a.MoveDown(1, 2);
    a.m_nCount -= 2;
    EXPECT_EQ(Contents(a), (std::vector<int>{4, 1, 0}));

    EXPECT_EQ(a.SetCapacity(-1), 0);
    EXPECT_EQ(a.SetCapacity(0), 1);
    EXPECT_EQ(a.m_pData, nullptr);
    EXPECT_EQ(a.m_nCount, 0);
    EXPECT_EQ(a.Insert(0, &v), 0);
    EXPECT_EQ(a.m_nMaxCount, 32);
    EXPECT_EQ(Contents(a), (std::vector<int>{3}));
}

// FindByKey matches the first 32-bit word of an element: by bisection in a sorted array (in
// its compare order), by a scan between the clamped bounds otherwise.
TEST(SortArray, FindByKeyMatchesTheFirstWord)
{
    struct SEntry
    {
        uint32_t key;
        float x, y;
        int32_t spare;
    };
    CSortArray<SEntry> a;
    EXPECT_EQ(a.FindByKey(1, 0, 0), -1);
    a.m_bSort = 1;
    a.m_pfnCmp = [](const SEntry* l, const SEntry* r) { return l->key < r->key ? -1 : (l->key > r->key ? 1 : 0); };
    for (uint32_t k : {50u, 10u, 40u, 20u, 30u, 70u, 60u})
    {
        const SEntry e{k, 1.0f, 2.0f, -1};
        a.Insert(0, &e);
    }
    const struct
    {
        uint32_t key;
        int from, to, want;
    } cases[] = {{10, 0, 7, 0},  {70, 0, 7, 6}, {40, 0, 7, 3},  {20, -5, 100, 1}, {60, 0, 7, 5},
                 {35, 0, 7, -1}, {5, 0, 7, -1}, {99, 0, 7, -1}, {10, 2, 7, -1},   {40, 5, 2, -1}};
    for (const auto& c : cases) EXPECT_EQ(a.FindByKey(c.key, c.from, c.to), c.want) << c.key << " " << c.from;
    a.m_bSort = 0;
    a.m_pfnCmp = nullptr;
    EXPECT_EQ(a.FindByKey(40, 0, 7), 3);
    EXPECT_EQ(a.FindByKey(40, 4, 7), -1);
    EXPECT_EQ(a.FindByKey(35, 0, 7), -1);
}

TEST(SortArray, CopyTakesElementsAndSettingsButNotTheSpare)
{
    CSortArray<int> a = SortedOf({3, 1, 2});
    a.m_tTemp = 9;
    CSortArray<int> b(a);
    EXPECT_EQ(Contents(b), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b.m_nMaxCount, a.m_nMaxCount);
    EXPECT_EQ(b.m_bSort, 1);
    EXPECT_EQ(b.m_pfnCmp, a.m_pfnCmp);
    EXPECT_EQ(b.m_pfnSwap, a.m_pfnSwap);
    EXPECT_EQ(b.m_tTemp, 0);
    EXPECT_NE(b.m_pData, a.m_pData);

    // A capacity cut keeps the front elements.
    ASSERT_EQ(b.SetCapacity(2), 1);
    EXPECT_EQ(Contents(b), (std::vector<int>{1, 2}));
}

TEST(SortArray, StorageIsTaggedAndFreed)
{
    SKMTagUsage before{};
    KM_GetTagUsage("__ALLOC__SORT_ARRAY__H__", &before);
    {
        CSortArray<int> a;
        a.SetCapacity(40);
        SKMTagUsage during{};
        ASSERT_EQ(KM_GetTagUsage("__ALLOC__SORT_ARRAY__H__", &during), 1);
        EXPECT_EQ(during.dwCurSize, before.dwCurSize + 40 * sizeof(int));
    }
    SKMTagUsage after{};
    KM_GetTagUsage("__ALLOC__SORT_ARRAY__H__", &after);
    EXPECT_EQ(after.dwCurSize, before.dwCurSize);
}
}  // namespace
