#include "brelix/MsgPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

struct Recorder : CMsgHooker
{
    Recorder(std::string n, Log& l, int answer = 1) : name(std::move(n)), log(l), result(answer) {}
    int ReceiveMsg(UINT msg, int p1, int p2) override
    {
        log.push_back(name + ":" + std::to_string(msg) + "," + std::to_string(p1) + "," + std::to_string(p2));
        int answer = result;
        if (auto act = onReceive) act(msg);  // a copy: the action may delete this hooker
        return answer;
    }
    std::string name;
    Log& log;
    int result;
    std::function<void(UINT)> onReceive;
};

struct GlobalPool : ::testing::Test
{
    GlobalPool() { BX_InitGlbMsgPool(); }
    ~GlobalPool() override { BX_ReleaseGlbMsgPool(); }
};

TEST_F(GlobalPool, SendReachesEveryHookerAtOnceInHookOrder)
{
    ASSERT_NE(gpMsgPool, nullptr);
    CMsgPool* pool = gpMsgPool;
    EXPECT_EQ(BX_InitGlbMsgPool(), S_OK);
    EXPECT_EQ(gpMsgPool, pool);  // created once
    Log log;
    Recorder a("a", log), b("b", log, 0), c("c", log);
    EXPECT_EQ(pool->GetHookerCount(), 3);
    EXPECT_EQ(pool->SendGlobalMsg(1226, 7, -1), 2);  // two answered non-zero
    EXPECT_EQ(log, (Log{"a:1226,7,-1", "b:1226,7,-1", "c:1226,7,-1"}));
    {
        Recorder gone("gone", log);
    }  // a destroyed hooker unhooks itself
    EXPECT_EQ(pool->GetHookerCount(), 3);
    b.Unhook();
    log.clear();
    pool->SendGlobalMsg(1, 0, 0);
    EXPECT_EQ(log, (Log{"a:1,0,0", "c:1,0,0"}));
    EXPECT_TRUE(b.HookTo(pool));  // back at the end
    log.clear();
    pool->SendGlobalMsg(2, 0, 0);
    EXPECT_EQ(log, (Log{"a:2,0,0", "c:2,0,0", "b:2,0,0"}));
}

TEST_F(GlobalPool, PostedMessagesWaitForRefreshAndTheDiscardEmptiesTheQueue)
{
    Log log;
    Recorder a("a", log), b("b", log);
    gpMsgPool->PostGlobalMsg(0x100, 65, 0);
    gpMsgPool->PostGlobalMsg(0x101, 65, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(gpMsgPool->GetQueuedCount(), 2u);
    gpMsgPool->Refresh();
    EXPECT_EQ(log, (Log{"a:256,65,0", "b:256,65,0", "a:257,65,0", "b:257,65,0"}));
    EXPECT_EQ(gpMsgPool->GetQueuedCount(), 0u);

    log.clear();
    gpMsgPool->PostGlobalMsg(5, 0, 0);
    gpMsgPool->DiscardAllMsg();
    gpMsgPool->Refresh();
    EXPECT_TRUE(log.empty());

    // A message posted while delivering waits for the next Refresh; a discard while
    // delivering drops the rest of the batch.
    a.onReceive = [](UINT msg)
    {
        if (msg == 10) gpMsgPool->PostGlobalMsg(11, 0, 0);
        if (msg == 20) gpMsgPool->DiscardAllMsg();
    };
    gpMsgPool->PostGlobalMsg(10, 0, 0);
    gpMsgPool->Refresh();
    EXPECT_EQ(log, (Log{"a:10,0,0", "b:10,0,0"}));
    log.clear();
    gpMsgPool->PostGlobalMsg(20, 0, 0);
    gpMsgPool->PostGlobalMsg(21, 0, 0);
    gpMsgPool->Refresh();  // 11, then 20 (which discards 21)
    EXPECT_EQ(log, (Log{"a:11,0,0", "b:11,0,0", "a:20,0,0", "b:20,0,0"}));
    EXPECT_EQ(gpMsgPool->GetQueuedCount(), 0u);
}

TEST_F(GlobalPool, HookersLeavingDuringADeliveryAreSkippedSafely)
{
    Log log;
    auto* a = new Recorder("a", log);
    auto* b = new Recorder("b", log);
    Recorder c("c", log);
    a->onReceive = [&](UINT) { delete b; };  // deletes the next hooker
    gpMsgPool->SendGlobalMsg(3, 0, 0);
    EXPECT_EQ(log, (Log{"a:3,0,0", "c:3,0,0"}));
    log.clear();
    a->onReceive = [&](UINT) { delete a; };  // deletes itself
    gpMsgPool->SendGlobalMsg(4, 0, 0);
    EXPECT_EQ(log, (Log{"a:4,0,0", "c:4,0,0"}));
    EXPECT_EQ(gpMsgPool->GetHookerCount(), 1);
}

TEST(MsgPool, HookersOutliveThePoolAndOnlyTheGlobalOneIsJoinedByItself)
{
    Log log;
    Recorder none("none", log);  // no global pool: not hooked
    EXPECT_EQ(none.GetPool(), nullptr);
    auto* pool = new CMsgPool();
    Recorder r("r", log);
    EXPECT_EQ(r.GetPool(), nullptr);
    r.HookTo(pool);
    EXPECT_EQ(r.GetPool(), pool);
    delete pool;  // unhooks, never deletes, its hookers
    EXPECT_EQ(r.GetPool(), nullptr);
    EXPECT_EQ(r.ReceiveMsg(1, 2, 3), 1);
    CMsgReceiver base;
    EXPECT_EQ(base.ReceiveMsg(1, 2, 3), 0);
}
TEST(MsgPool, ValidHooksOnceToTheGlobalPoolAndCopiesJoinTheSourcesPool)
{
    Log log;
    Recorder early("early", log);  // made before the pool: not hooked
    EXPECT_FALSE(early.Valid());   // no pool yet
    ASSERT_EQ(BX_InitGlbMsgPool(), S_OK);
    EXPECT_EQ(early.GetPool(), nullptr);
    EXPECT_TRUE(early.Valid());
    EXPECT_EQ(early.GetPool(), gpMsgPool);
    EXPECT_TRUE(early.Valid());  // a second call changes nothing
    EXPECT_EQ(gpMsgPool->GetHookerCount(), 1);
    EXPECT_EQ(gpMsgPool->SendGlobalMsg(5, 6, 7), 1);
    EXPECT_EQ(log, (Log{"early:5,6,7"}));

    // A hooker of another pool stays there.
    CMsgPool other;
    Recorder elsewhere("elsewhere", log);
    elsewhere.HookTo(&other);
    EXPECT_TRUE(elsewhere.Valid());
    EXPECT_EQ(elsewhere.GetPool(), &other);

    // Copies are hookers of their own in the source's pool; the source keeps its place.
    {
        Recorder copy(early);
        copy.name = "copy";
        EXPECT_EQ(copy.GetPool(), gpMsgPool);
        EXPECT_EQ(gpMsgPool->GetHookerCount(), 2);
        log.clear();
        EXPECT_EQ(gpMsgPool->SendGlobalMsg(1, 0, 0), 2);
        EXPECT_EQ(log, (Log{"early:1,0,0", "copy:1,0,0"}));
        Recorder copyOfOther(elsewhere);
        EXPECT_EQ(copyOfOther.GetPool(), &other);
        EXPECT_EQ(other.GetHookerCount(), 2);
    }
    EXPECT_EQ(gpMsgPool->GetHookerCount(), 1);
    EXPECT_EQ(other.GetHookerCount(), 1);
    early.Unhook();
    Recorder unhookedCopy(early);
    EXPECT_EQ(unhookedCopy.GetPool(), nullptr);
    BX_ReleaseGlbMsgPool();
}
}  // namespace
