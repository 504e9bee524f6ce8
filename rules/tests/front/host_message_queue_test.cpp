#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "rules/front/HostMessageQueue.h"
#include "rules/front/KVObjList.h"
#include "rules/front/MsgItemPool.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/rooms/KVRoom.h"

namespace
{
class HostMessageQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KV_ReleaseMessageQueue();
        gpKVObjList = &m_list;
        m_room.SetIndex("1001#1");
        m_player.SetIndex("hero");
        m_player.SetIDNet(17);
        m_list.Add(&m_room, -1);
        m_list.Add(&m_player, -1);
        m_list.AddAsChild(&m_room, &m_player);
    }
    void TearDown() override
    {
        KV_ReleaseMessageQueue();
        gpKVObjList = nullptr;
    }

    static std::vector<CKVMsgItem*> Queued()
    {
        std::vector<CKVMsgItem*> items;
        for (CKVMsgItem* item = KV_FirstMessage(); item; item = KV_NextMessage()) items.push_back(item);
        return items;
    }

    CKVObjList m_list{64};
    CKVRoom m_room;
    CKVPlayer m_player;
};

TEST_F(HostMessageQueueTest, ExplicitTargetIsQueued)
{
    EXPECT_EQ(KV_PushMessage("hello", 0, "ignored", 5), 1);
    const auto items = Queued();
    ASSERT_EQ(items.size(), 1u);
    const CKVMsgItem& item = *items[0];
    EXPECT_EQ(item.m_nScope, 0);
    EXPECT_EQ(item.m_nTarget, 5);
    EXPECT_EQ(item.m_nSecondTarget, -1);
    EXPECT_STREQ(item.m_szName, "");
    EXPECT_STREQ(item.m_szRoom, "");  // only scope 1 carries a room
    EXPECT_EQ(item.m_nLength, 5);
    EXPECT_STREQ(item.m_szBody, "hello");
}

TEST_F(HostMessageQueueTest, NoTargetAndNoPlayerIsNotQueued)
{
    EXPECT_EQ(KV_PushMessage("lost", 0, "", -1), 0);
    EXPECT_EQ(KV_FirstMessage(), nullptr);
    EXPECT_EQ(g_MsgItemPool.GetUsedCount(), 1);  // taken until the next clear
    KV_ClearMessage();
    EXPECT_EQ(g_MsgItemPool.GetUsedCount(), 0);
    EXPECT_EQ(g_MsgItemPool.GetFreeCount(), 10);
}

TEST_F(HostMessageQueueTest, CurrentPlayerGivesNameTargetAndRoom)
{
    CPersonStack guard(&m_player);
    struct Case
    {
        int scope;
        const char* room;
        const char* expectRoom;
    };
    for (const Case& c : {Case{0, "", ""}, Case{1, "", "1001#1"}, Case{1, nullptr, "1001#1"}, Case{1, "hall", "hall"}})
        EXPECT_EQ(KV_PushMessage("t", c.scope, c.room, -1), 1);
    const auto items = Queued();
    ASSERT_EQ(items.size(), 4u);
    const char* rooms[] = {"", "1001#1", "1001#1", "hall"};
    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_STREQ(items[i]->m_szName, "hero");
        EXPECT_EQ(items[i]->m_nTarget, 17);
        EXPECT_STREQ(items[i]->m_szRoom, rooms[i]);
    }

    // A player without connection: nothing queued. A room that is not listed: no room text.
    m_player.SetIDNet(-1);
    EXPECT_EQ(KV_PushMessage("t", 0, "", -1), 0);
    m_player.SetIDNet(3);
    m_list.RemoveFromParent(&m_player);
    EXPECT_EQ(KV_PushMessage("t", 1, "", -1), 1);
    EXPECT_STREQ(Queued().back()->m_szRoom, "");
}

TEST_F(HostMessageQueueTest, NamesAndRoomsAreCutTo63Characters)
{
    const std::string longText(100, 'n');
    m_player.SetIndex(longText.c_str());
    CPersonStack guard(&m_player);
    KV_PushMessage("t", 1, longText.c_str(), -1);
    const auto items = Queued();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(std::string(items[0]->m_szName), longText.substr(0, 63));
    EXPECT_EQ(std::string(items[0]->m_szRoom), longText.substr(0, 63));
}

TEST_F(HostMessageQueueTest, LongTextsAreCutTo1014Bytes)
{
    struct Case
    {
        size_t length;
        size_t stored;
    };
    for (const Case& c : {Case{0, 0}, Case{1023, 1023}, Case{1024, 1014}, Case{2000, 1014}})
    {
        const std::string text(c.length, 'x');
        KV_PushMessage(text.c_str(), 0, "", 1);
        const CKVMsgItem* item = Queued().back();
        EXPECT_EQ(item->m_nLength, static_cast<int>(c.stored)) << c.length;
        EXPECT_EQ(strnlen(item->m_szBody, sizeof(item->m_szBody)), c.stored) << c.length;
        KV_ClearMessage();
    }
    KV_PushMessage(nullptr, 0, "", 1);
    EXPECT_EQ(Queued().back()->m_nLength, 0);
}

TEST_F(HostMessageQueueTest, WalkStaysNullAtTheEnd)
{
    EXPECT_EQ(KV_FirstMessage(), nullptr);
    EXPECT_EQ(KV_NextMessage(), nullptr);
    for (int target : {1, 2, 3}) KV_PushMessage("m", 0, "", target);
    std::vector<int> targets;
    for (CKVMsgItem* item = KV_FirstMessage(); item; item = KV_NextMessage()) targets.push_back(item->m_nTarget);
    EXPECT_EQ(targets, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(KV_NextMessage(), nullptr);
    EXPECT_EQ(KV_NextMessage(), nullptr);
    KV_ClearMessage();
    EXPECT_EQ(KV_FirstMessage(), nullptr);
    EXPECT_EQ(KV_NextMessage(), nullptr);
}

TEST_F(HostMessageQueueTest, ClearTrimsTheFreeListTo100)
{
    for (int i = 0; i < 300; ++i) KV_PushMessage("m", 0, "", i % 2 ? i : -1);
    EXPECT_EQ(g_MsgItemPool.GetUsedCount(), 300);
    KV_ClearMessage();
    EXPECT_EQ(g_MsgItemPool.GetUsedCount(), 0);
    EXPECT_EQ(g_MsgItemPool.GetFreeCount(), 100);

    // 150 free items are kept as they are.
    KV_ReleaseMessageQueue();
    for (int i = 0; i < 150; ++i) KV_PushMessage("m", 0, "", 1);
    KV_ClearMessage();
    EXPECT_EQ(g_MsgItemPool.GetFreeCount(), 150);
}

TEST(MsgItemPool, ItemsComeBackOnlyOnce)
{
    CDMPtrPool<CKVMsgItem> pool;
    CKVMsgItem* a = pool.NewPtr(10);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool.GetUsedCount(), 1);
    EXPECT_EQ(pool.GetFreeCount(), 9);
    a->m_nTarget = 44;
    pool.Return(a);
    pool.Return(a);
    CKVMsgItem foreign;
    pool.Return(&foreign);
    pool.Return(nullptr);
    EXPECT_EQ(pool.GetUsedCount(), 0);
    EXPECT_EQ(pool.GetFreeCount(), 10);
    CKVMsgItem* b = pool.NewPtr(10);  // the head of the free list, not cleared
    EXPECT_NE(b, a);
    for (int i = 0; i < 8; ++i) pool.NewPtr(10);
    CKVMsgItem* again = pool.NewPtr(10);  // a, at the tail of the free list, contents kept
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->m_nTarget, 44);
    EXPECT_EQ(pool.GetFreeCount(), 0);
    pool.NewPtr(10);  // a new step of 10
    EXPECT_EQ(pool.GetFreeCount(), 9);
    pool.AllBack();
    EXPECT_EQ(pool.GetFreeCount(), 20);
    pool.Trim(5);
    EXPECT_EQ(pool.GetFreeCount(), 15);
    pool.Release();
    EXPECT_EQ(pool.GetFreeCount(), 0);
}

TEST(MsgItem, ClearAndCopy)
{
    CKVMsgItem a;
    EXPECT_EQ(a.m_nScope, 0);
    EXPECT_EQ(a.m_nTarget, -1);
    EXPECT_EQ(a.m_nSecondTarget, -1);
    EXPECT_EQ(a.m_nLength, 0);
    a.m_nScope = 1;
    a.m_nLength = 3;
    std::strcpy(a.m_szBody, "abc");
    std::strcpy(a.m_szName, "n");
    a.m_posPool = reinterpret_cast<POSITION>(&a);
    CKVMsgItem b;
    b = a;
    EXPECT_EQ(b.m_nScope, 1);
    EXPECT_EQ(b.m_nLength, 3);
    EXPECT_STREQ(b.m_szBody, "abc");
    EXPECT_STREQ(b.m_szName, "n");
    EXPECT_EQ(b.m_posPool, nullptr);
    a.Clear();
    EXPECT_EQ(a.m_nScope, 0);
    EXPECT_STREQ(a.m_szBody, "");
    EXPECT_EQ(reinterpret_cast<void*>(a.GetOptMsgHeader()), static_cast<void*>(a.m_szBody));
}
}  // namespace
