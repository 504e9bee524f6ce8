#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/services/SFMessageQueue.h"

namespace
{
class SFMessageQueueTest : public ::testing::Test
{
protected:
    void SetUp() override { KV_ReleaseMessageSFQueues(); }
    void TearDown() override { KV_ReleaseMessageSFQueues(); }
};

TEST_F(SFMessageQueueTest, DataAndNameAreCutAndTerminated)
{
    const std::vector<unsigned char> data(2000, 0xAB);
    const std::string name(300, 'n');
    ASSERT_NE(KV_PushMessageSF(name.c_str(), data.data(), 2000, 1, 2, 3, 0, 77), nullptr);
    ASSERT_NE(KV_PushMessageSF("f1", data.data(), 2000, 4, 5, 6, 1, 77), nullptr);
    ASSERT_NE(KV_PushMessageSF(nullptr, nullptr, 50, 0, 0, 0, 0, 0), nullptr);
    ASSERT_NE(KV_PushMessageSF("neg", data.data(), -5, 0, 0, 0, 0, 0), nullptr);

    CSFMsgItem* item = KV_FirstMessageSF();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(std::string(item->m_szFileName), std::string(255, 'n'));
    EXPECT_EQ(item->m_dwLength, 1023u);
    EXPECT_EQ(item->m_byData[1022], 0xAB);
    EXPECT_EQ(item->m_byData[1023], 0);
    EXPECT_EQ(item->m_dwParam[0], 1u);
    EXPECT_EQ(item->m_dwParam[2], 3u);
    EXPECT_EQ(item->m_dwParam[3], 0u);

    item = KV_NextMessageSF();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_dwParam[3], 1u);
    EXPECT_EQ(item->m_dwLength, 77u);  // kind 1: the extra value
    EXPECT_EQ(item->m_byData[1023], 0);

    for (const char* name : {"", "neg"})
    {
        item = KV_NextMessageSF();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_dwLength, 0u);
        EXPECT_STREQ(item->m_szFileName, name);
    }
    EXPECT_EQ(KV_NextMessageSF(), nullptr);

    // The save queue cuts as well and keeps its own records.
    ASSERT_NE(KV_PushMessageSFS("save", data.data(), 1500, 8, 9), nullptr);
    CSFSaveItem* save = KV_FirstMessageSFS();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->m_dwLength, 1023u);
    EXPECT_EQ(save->m_byData[1023], 0);
    EXPECT_EQ(save->m_dwParam[1], 9u);
    EXPECT_EQ(KV_NextMessageSFS(), nullptr);
}

TEST_F(SFMessageQueueTest, NextStaysNullAfterTheEndUntilFirst)
{
    const char data[] = "abc";
    KV_PushMessageSF("a", data, 3, 0, 0, 0, 0, 0);
    KV_PushMessageSF("b", data, 3, 0, 0, 0, 0, 0);
    ASSERT_NE(KV_FirstMessageSF(), nullptr);
    ASSERT_NE(KV_NextMessageSF(), nullptr);
    EXPECT_EQ(KV_NextMessageSF(), nullptr);
    KV_PushMessageSF("c", data, 3, 0, 0, 0, 0, 0);
    EXPECT_EQ(KV_NextMessageSF(), nullptr);
    EXPECT_EQ(KV_NextMessageSF(), nullptr);

    std::vector<std::string> names;
    for (CSFMsgItem* item = KV_FirstMessageSF(); item; item = KV_NextMessageSF()) names.push_back(item->m_szFileName);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));

    KV_ClearMessageSF();
    EXPECT_EQ(KV_FirstMessageSF(), nullptr);
    EXPECT_EQ(KV_NextMessageSF(), nullptr);
}

TEST_F(SFMessageQueueTest, ClearTrimsLargeFreeListsToOneHundred)
{
    struct Case
    {
        int appends;
        int freeAfterClear;
    };
    for (const Case c : {Case{200, 100}, Case{120, 120}, Case{150, 150}, Case{160, 100}})
    {
        KV_ReleaseMessageSFQueues();
        for (int i = 0; i < c.appends; ++i)
        {
            ASSERT_NE(KV_PushMessageSF("x", "d", 1, 0, 0, 0, 0, 0), nullptr);
            ASSERT_NE(KV_PushMessageSFS("x", "d", 1, 0, 0), nullptr);
        }
        KV_ClearMessageSF();
        KV_ClearMessageSFS();
        EXPECT_EQ(KV_GetFreeMessageSFCount(), c.freeAfterClear) << c.appends;
        EXPECT_EQ(KV_GetFreeMessageSFSCount(), c.freeAfterClear) << c.appends;
        // Records are reused, and handed out cleared.
        ASSERT_NE(KV_PushMessageSF(nullptr, nullptr, 0, 0, 0, 0, 0, 0), nullptr);
        CSFMsgItem* item = KV_FirstMessageSF();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_szFileName[0], 0);
        EXPECT_EQ(item->m_byData[0], 0);
        EXPECT_EQ(KV_GetFreeMessageSFCount(), c.freeAfterClear - 1);
    }
    KV_ReleaseMessageSFQueues();
    EXPECT_EQ(KV_GetFreeMessageSFCount(), 0);
    EXPECT_EQ(KV_FirstMessageSF(), nullptr);
}
}  // namespace
