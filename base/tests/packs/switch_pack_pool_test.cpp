#include "base/packs/SwitchPackPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "kelmor/Kelmor.h"

namespace
{
template <class Pool>
void Drift(Pool& pool, int count, int fromSide, int toSide)
{
    std::vector<char*> taken;
    for (int i = 0; i < count; ++i) taken.push_back(pool.GetBuffer(fromSide));
    for (char* p : taken) pool.ReturnBuffer(p, toSide);
}

uint32_t SwitchPackPoolTagBlocks(const char* tag)
{
    SKMTagUsage usage;
    KM_GetTagUsage(tag, &usage);
    return usage.dwCurBlocks;
}
}  // namespace

TEST(SwitchPackPool, InitialStateAndLimitSettings)
{
    struct SState
    {
        DWORD first, second;
        int limit, interval;
    };
    const struct
    {
        const char* name;
        std::function<SState()> run;
        SState expected;
    } cases[] = {
        {"small, as loaded",
         []
         {
             CSwitchHPackPool p;
             return SState{p.GetFreeCount(1), p.GetFreeCount(0), p.GetLimit(), p.GetCheckInterval()};
         },
         {32, 32, 1024, 0}},
        {"small, client",
         []
         {
             CSwitchHPackPool p;
             p.AdjustClientLimit();
             return SState{p.GetFreeCount(1), p.GetFreeCount(0), p.GetLimit(), p.GetCheckInterval()};
         },
         {32, 32, 1024, 256}},
        {"small, server",
         []
         {
             CSwitchHPackPool p;
             p.AdjustServerLimit();
             return SState{p.GetFreeCount(1), p.GetFreeCount(0), p.GetLimit(), p.GetCheckInterval()};
         },
         {32, 2048, 4096, 1024}},
        {"large, as loaded",
         []
         {
             CSwitchSPackPool p;
             EXPECT_FALSE(p.HasBufferPools());
             return SState{p.GetFreeCount(1), p.GetFreeCount(0), p.GetLimit(), p.GetCheckInterval()};
         },
         {0, 0, 512, 0}},
        {"large, client",
         []
         {
             CSwitchSPackPool p;
             p.AdjustClientLimit();
             return SState{p.GetFreeCount(1), p.GetFreeCount(0), p.GetLimit(), p.GetCheckInterval()};
         },
         {128, 128, 512, 128}},
        {"large, server",
         []
         {
             CSwitchSPackPool p;
             p.AdjustServerLimit();
             return SState{p.GetFreeCount(1), p.GetFreeCount(0), p.GetLimit(), p.GetCheckInterval()};
         },
         {128, 2048, 4096, 1024}},
    };
    for (const auto& c : cases)
    {
        const SState s = c.run();
        EXPECT_EQ(s.first, c.expected.first) << c.name;
        EXPECT_EQ(s.second, c.expected.second) << c.name;
        EXPECT_EQ(s.limit, c.expected.limit) << c.name;
        EXPECT_EQ(s.interval, c.expected.interval) << c.name;
    }
}

TEST(SwitchPackPool, FreeListsAreFifo)
{
    CSwitchHPackPool p;
    std::vector<char*> taken;
    for (int i = 0; i < 32; ++i) taken.push_back(p.GetBuffer(1));
    p.ReturnBuffer(taken[5], 1);
    p.ReturnBuffer(taken[9], 1);
    EXPECT_EQ(p.GetBuffer(1), taken[5]);
    EXPECT_EQ(p.GetBuffer(1), taken[9]);
    for (char* b : taken) p.ReturnBuffer(b, 1);
}

TEST(SwitchPackPool, DriftSwapsTheSidesAndTrimsToAQuarterOfTheLimit)
{
    CSwitchHPackPool p;
    p.AdjustClientLimit();  // limit 1024, interval 256
    // 1100 buffers taken on the first side (balances there see 0 against 32) and returned
    // on the second, whose balances run at its returns 1, 258, 515, 772 and 1029. At
    // return 1029 the second list holds 1060 against 0: the lists swap, the 1060 list
    // (now the first) is trimmed to 256, and the last 72 returns go to the new second list.
    Drift(p, 1100, 1, 0);
    EXPECT_EQ(p.GetFreeCount(1), 256u);
    EXPECT_EQ(p.GetFreeCount(0), 72u);
}

TEST(SwitchPackPool, ALargePoolUsedBeforeAnyLimitSettingMakesItsLists)
{
    CSwitchSPackPool p;
    char* a = p.GetBuffer(1);
    ASSERT_NE(a, nullptr);
    std::memset(a, 0x33, SPACK_BUFFER_SIZE);
    EXPECT_TRUE(p.HasBufferPools());
    p.ReturnBuffer(a, 0);
    EXPECT_EQ(p.GetFreeCount(0), 1u);
    EXPECT_EQ(p.GetBuffer(0), a);
    p.ReturnBuffer(a, 1);
    p.ReturnBuffer(nullptr, 1);

    CSwitchSPackPool fresh;
    fresh.ReturnBuffer(p.GetBuffer(1), 0);  // a return may come first too
    EXPECT_EQ(fresh.GetFreeCount(0), 1u);
}

TEST(SwitchPackPool, WarmPoolsAllocateNothing)
{
    AdjustClientSwitchHPackPoolLimit();
    AdjustClientSwitchSPackPoolLimit();
    std::vector<char> body(2000, 'w');
    const WORD words[4] = {100, 0xFFFF, 0xFFFF, 0xFFFF};
    auto traffic = [&]
    {
        for (int i = 0; i < 2000; ++i)
        {
            DestroyHPack(CreateHPack(body.data(), 256, 1, words, 1), 1);
            DestroyHPack(CreateEmptyHPack(words, 0), 0);
            DestroySPack(CreateSPack(body.data(), 2000, words, 1), 1);
        }
        // Packs made on one side and destroyed on the other, both ways.
        std::vector<char*> packs;
        for (int i = 0; i < 20; ++i) packs.push_back(CreateEmptyHPack(nullptr, 0));
        for (char* p : packs) DestroyHPack(p, 1);
        packs.clear();
        for (int i = 0; i < 20; ++i) packs.push_back(CreateEmptyHPack(nullptr, 1));
        for (char* p : packs) DestroyHPack(p, 0);
    };
    traffic();
    const uint64_t before = KM_GetAllocCount();
    traffic();
    EXPECT_EQ(KM_GetAllocCount(), before);
}

TEST(SwitchPackPool, TwoThreadsShareOnePool)
{
    CSwitchHPackPool p;
    p.AdjustClientLimit();
    auto worker = [&p](int makeSide)
    {
        std::vector<char*> held;
        for (int round = 0; round < 200; ++round)
        {
            for (int i = 0; i < 20; ++i) held.push_back(p.GetBuffer(makeSide));
            for (char* b : held) p.ReturnBuffer(b, !makeSide);
            held.clear();
        }
    };
    std::thread other(worker, 0);
    worker(1);
    other.join();
    // Every buffer is back: the tag holds the free buffers and the two lists' storage,
    // besides what the process-wide pool holds.
    const uint32_t globalBlocks = g_SwitchHPackPool.GetFreeCount(1) + g_SwitchHPackPool.GetFreeCount(0) + 2;
    EXPECT_EQ(SwitchPackPoolTagBlocks(HPACK_POOL_TAG), p.GetFreeCount(1) + p.GetFreeCount(0) + 2 + globalBlocks);
}
