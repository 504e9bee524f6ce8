#include "kelmor/Kelmor.h"
#include "kelmor/TaggedAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <thread>
#include <vector>

namespace
{
SKMTagUsage Usage(const char* tag)
{
    SKMTagUsage u{};
    KM_GetTagUsage(tag, &u);
    return u;
}

// Four threads run `work` 2000 times each; the tag's figures must come out exact.
template <class Work>
void ExpectExactFiguresAfterThreads(const char* tag, Work work)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [work, t]
            {
                for (int i = 0; i < 2000; ++i) work(t, i);
            });
    for (auto& th : threads) th.join();
    SKMTagUsage u = Usage(tag);
    EXPECT_EQ(u.dwCurSize, 0u);
    EXPECT_EQ(u.dwCurBlocks, 0u);
    EXPECT_EQ(u.dwAllocCount, 8000u);
    EXPECT_LE(u.dwMaxBlocks, 4u);
}
}  // namespace

TEST(Kelmor, TagFiguresFollowAllocationsAndFrees)
{
    const char* tag = "__ALLOC__KELMOR_TEST_FIGURES__";
    uint64_t before = KM_GetAllocCount();

    void* a = KM_Alloc(100, tag);
    std::string sameText(tag);  // a different pointer to the same text shares the figures
    void* b = KM_Alloc(28, sameText.c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % alignof(std::max_align_t), 0u);
    std::memset(a, 0xAB, 100);

    SKMTagUsage u = Usage(tag);
    EXPECT_STREQ(u.pszTag, tag);
    EXPECT_EQ(u.dwCurSize, 128u);
    EXPECT_EQ(u.dwCurBlocks, 2u);
    EXPECT_EQ(u.dwAllocCount, 2u);

    KM_Free(a);
    KM_Free(b, 28, tag);
    KM_Free(nullptr);
    u = Usage(tag);
    EXPECT_EQ(u.dwCurSize, 0u);
    EXPECT_EQ(u.dwCurBlocks, 0u);
    EXPECT_EQ(u.dwMaxSize, 128u);
    EXPECT_EQ(u.dwMaxBlocks, 2u);
    EXPECT_EQ(u.dwAllocCount, 2u);
    EXPECT_EQ(KM_GetAllocCount() - before, 2u);

    EXPECT_EQ(KM_GetTagUsage("__ALLOC__NEVER_USED__", &u), 0);
    EXPECT_EQ(u.pszTag, nullptr);
    EXPECT_EQ(KM_Alloc(SIZE_MAX, tag), nullptr);
}

TEST(Kelmor, MemUsageListsEveryTagAndHonoursTheLimit)
{
    void* p = KM_Alloc(8, "__ALLOC__KELMOR_TEST_LIST__");
    int total = KM_GetMemUsage(nullptr, 0);
    ASSERT_GE(total, 1);
    std::vector<SKMTagUsage> all(static_cast<size_t>(total) + 4);
    int n = KM_GetMemUsage(all.data(), static_cast<int>(all.size()));
    EXPECT_EQ(n, total);
    bool found = false;
    for (int i = 0; i < n; ++i)
        if (std::strcmp(all[static_cast<size_t>(i)].pszTag, "__ALLOC__KELMOR_TEST_LIST__") == 0) found = true;
    EXPECT_TRUE(found);
    SKMTagUsage one[1];
    EXPECT_EQ(KM_GetMemUsage(one, 1), 1);
    KM_Free(p);
}

TEST(Kelmor, ThreadsKeepFiguresExact)
{
    const char* tag = "__ALLOC__KELMOR_TEST_THREADS__";
    ExpectExactFiguresAfterThreads(tag, [tag](int, int) { KM_Free(KM_Alloc(16, tag)); });
}

// Threads taking and giving back kept blocks of one tag: no block is handed out twice and
// the figures stay exact.
TEST(Kelmor, ThreadsShareKeptBlocks)
{
    const char* name = "__ALLOC__KELMOR_TEST_THREADS_KEPT__";
    SKMTag* tag = KM_GetTag(name, 8);
    ExpectExactFiguresAfterThreads(name,
                                   [tag](int t, int i)
                                   {
                                       auto* block = static_cast<int*>(KM_AllocTagged(sizeof(int) * 4, tag));
                                       ASSERT_NE(block, nullptr);
                                       block[0] = t;
                                       block[3] = i;
                                       std::this_thread::yield();
                                       EXPECT_EQ(block[0], t);
                                       EXPECT_EQ(block[3], i);
                                       KM_Free(block);
                                   });
}

KM_TAG_ALLOCATOR(TestListAlloc, "__ALLOC__KELMOR_TEST_CONTAINER__");

TEST(Kelmor, ContainersAllocateUnderTheirTag)
{
    {
        std::list<int, TestListAlloc<int>> list;
        for (int i = 0; i < 10; ++i) list.push_back(i);
        EXPECT_EQ(Usage("__ALLOC__KELMOR_TEST_CONTAINER__").dwCurBlocks, 10u);
        std::vector<int, TestListAlloc<void>::rebind<int>::other> v(5, 1);
        EXPECT_EQ(Usage("__ALLOC__KELMOR_TEST_CONTAINER__").dwCurBlocks, 11u);
    }
    EXPECT_EQ(Usage("__ALLOC__KELMOR_TEST_CONTAINER__").dwCurBlocks, 0u);
    EXPECT_STREQ(TestListAlloc<char>::TagText(), "__ALLOC__KELMOR_TEST_CONTAINER__");
}

TEST(Kelmor, TagHandleCountsAsTheTagsText)
{
    const char* tag = "__ALLOC__KELMOR_TEST_HANDLE__";
    SKMTag* handle = KM_GetTag(tag);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(KM_GetTag(std::string(tag).c_str()), handle);
    EXPECT_EQ(Usage(tag).dwAllocCount, 0u);  // found, listed, nothing allocated yet

    const uint64_t before = KM_GetAllocCount();
    void* a = KM_AllocTagged(40, handle);
    void* b = KM_Alloc(24, tag);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % alignof(std::max_align_t), 0u);
    SKMTagUsage u = Usage(tag);
    EXPECT_EQ(u.dwCurSize, 64u);
    EXPECT_EQ(u.dwCurBlocks, 2u);
    EXPECT_EQ(u.dwAllocCount, 2u);
    EXPECT_EQ(KM_GetAllocCount() - before, 2u);

    KM_Free(a);
    KM_Free(b);
    u = Usage(tag);
    EXPECT_EQ(u.dwCurSize, 0u);
    EXPECT_EQ(u.dwMaxSize, 64u);
    EXPECT_EQ(KM_AllocTagged(8, nullptr), nullptr);
    EXPECT_EQ(KM_AllocTagged(SIZE_MAX, handle), nullptr);
    EXPECT_EQ(Usage(tag).dwAllocCount, 2u);
}

TEST(Kelmor, SpareBlocksAreReusedAndCountAsFreed)
{
    const char* tag = "__ALLOC__KELMOR_TEST_SPARE__";
    SKMTag* handle = KM_GetTag(tag, 1);
    void* a = KM_AllocTagged(48, handle);
    void* b = KM_AllocTagged(48, handle);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    KM_Free(a);  // kept
    KM_Free(b);  // beyond the limit: freed
    SKMTagUsage u = Usage(tag);
    EXPECT_EQ(u.dwCurSize, 0u);
    EXPECT_EQ(u.dwCurBlocks, 0u);

    void* other = KM_AllocTagged(16, handle);  // another size never gets the kept block
    void* again = KM_AllocTagged(48, handle);
    ASSERT_NE(other, nullptr);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer build keeps no spare blocks
    EXPECT_EQ(again, a);
#endif
    std::memset(again, 0x5A, 48);
    u = Usage(tag);
    EXPECT_EQ(u.dwCurSize, 64u);
    EXPECT_EQ(u.dwCurBlocks, 2u);
    EXPECT_EQ(u.dwAllocCount, 4u);
    EXPECT_EQ(u.dwMaxSize, 96u);
    KM_Free(again);
    KM_Free(other);
    EXPECT_EQ(Usage(tag).dwCurBlocks, 0u);
}
