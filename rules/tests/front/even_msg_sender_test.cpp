#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_host.h"
#include "rules/front/EvenMsgSender.h"
#include "rules/front/HostMessageQueue.h"
#include "rules/front/MsgItemPool.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "win32/clock.h"

namespace
{
constexpr time_t kT0 = 1700000000;

class EvenMsgSenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KV_ReleaseMessageQueue();  // fresh items: length 0
        m_clock.SetTickCount(1000000);
        m_clock.SetTime(kT0);
    }
    void TearDown() override { KV_ReleaseMessageQueue(); }

    CKVMsgItem* Item(int length)
    {
        CKVMsgItem* item = m_central.CreateMessage(MSG_SCOPE_HOST, 1000, -1);
        item->m_nLength = length;
        return item;
    }
    std::vector<WORD> DeliveredIDs() const
    {
        std::vector<WORD> ids;
        for (const auto& item : m_central.messages) ids.push_back(item.id);
        return ids;
    }

    plat::TestClock m_clock;
    kvtest::RecordingHost m_central;
};

TEST_F(EvenMsgSenderTest, SendsOneItemPerFullInterval)
{
    CEvenMsgSender sender;
    EXPECT_EQ(sender.GetInterval(), 200u);
    sender.Logic();  // nothing waits; the send tick starts now
    EXPECT_EQ(sender.GetLastSendTick(), timeGetTime());
    for (int i = 0; i < 5; ++i)
    {
        int value = i;
        sender.AddMessage(MSG_SCOPE_HOST, static_cast<WORD>(1000 + i), &value, 1, nullptr, -1);
    }
    EXPECT_EQ(sender.GetAddedCount(), 5u);
    EXPECT_EQ(sender.GetAddedBytes(), 5u * 144);

    m_clock.Advance(650);
    sender.Logic();
    EXPECT_EQ(DeliveredIDs(), (std::vector<WORD>{1000, 1001, 1002}));
    EXPECT_EQ(m_central.messages[2].words, std::vector<int>{2});
    EXPECT_EQ(sender.GetLastSendTick(), timeGetTime());
    EXPECT_EQ(sender.GetWaitingCount(), 2);

    m_clock.Advance(199);
    sender.Logic();
    EXPECT_EQ(m_central.messages.size(), 3u);
    m_clock.Advance(1);
    sender.Logic();
    EXPECT_EQ(m_central.messages.size(), 4u);

    sender.SetInterval(0);
    sender.Logic();
    EXPECT_EQ(DeliveredIDs(), (std::vector<WORD>{1000, 1001, 1002, 1003, 1004}));
    EXPECT_EQ(g_MsgItemPool.GetUsedCount(), 0);  // delivered items went back
}

TEST_F(EvenMsgSenderTest, DropsBeyond1024WaitingAndAfter60Seconds)
{
    CEvenMsgSender sender;
    CKVMsgItem* first = Item(6);
    sender.AddMessage(first);
    for (int i = 1; i < 1024; ++i) sender.AddMessage(Item(0));
    EXPECT_EQ(sender.GetDroppedCount(), 0u);
    sender.AddMessage(Item(0));
    EXPECT_EQ(sender.GetWaitingCount(), 1024);
    EXPECT_EQ(sender.GetDroppedCount(), 1u);
    EXPECT_EQ(sender.GetDroppedBytes(), 150u);
    EXPECT_EQ(first->m_posPool, nullptr);  // back in the pool
    EXPECT_EQ(g_MsgItemPool.GetUsedCount(), 1024);

    CEvenMsgSender aging;
    aging.AddMessage(Item(0));
    m_clock.SetTime(kT0 + 60);
    aging.AddMessage(Item(0));
    EXPECT_EQ(aging.GetDroppedCount(), 0u);
    m_clock.SetTime(kT0 + 61);
    aging.AddMessage(Item(0));
    EXPECT_EQ(aging.GetDroppedCount(), 1u);
    EXPECT_EQ(aging.GetWaitingCount(), 2);
    EXPECT_TRUE(m_central.messages.empty());  // dropped items are never delivered
}

TEST_F(EvenMsgSenderTest, ReportsEvery1024thDropWithRatesPerSecond)
{
    const std::string slashes(63, '/');
    struct Case
    {
        int seconds;  // since the sender was made
        const char* rates;
    };
    // 2048 items of 144 counted bytes added; the report comes at the 1024th drop.
    const Case cases[] = {
        {2, "平均每秒发送数据包(1024个,   147456字节)"},
        {0, "平均每秒发送数据包(2048个,   294912字节)"},  // over one second at least
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        m_clock.SetTime(kT0);
        CEvenMsgSender sender;
        m_clock.SetTime(kT0 + c.seconds);
        kvtest::ErrorLogCapture capture;
        for (int i = 0; i < 2047; ++i) sender.AddMessage(MSG_SCOPE_HOST, 1000, nullptr, 0, nullptr, -1);
        EXPECT_EQ(sender.GetDroppedCount(), 1023u);
        EXPECT_TRUE(capture.Lines().empty());
        sender.AddMessage(MSG_SCOPE_HOST, 1000, nullptr, 0, nullptr, -1);
        sender.AddMessage(MSG_SCOPE_HOST, 1000, nullptr, 0, nullptr, -1);
        EXPECT_EQ(sender.GetDroppedCount(), 1025u);

        const std::string text = "Error： \n" + slashes +
                                 "\n缓存消息发送器丢包(    1024个，  147456字节,     0.14 兆字节\n"
                                 "缓存消息发送器发包(    2048个，  294912字节,     0.28 兆字节\n" +
                                 c.rates + "\n" + slashes + "\n";
        EXPECT_THAT(kvtest::ReportEntries(capture), testing::ElementsAre(text + "|0x0|4|EvenMsgSender|117"));
        KV_ClearMessage();
    }
}
}  // namespace
