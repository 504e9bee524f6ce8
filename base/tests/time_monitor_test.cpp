#include "base/time/TimeMonitor.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "win32/clock.h"

namespace
{
const std::string kUnknown = "未知类型";

TEST(TimeMonitorType, NamesAsReportsShowThem)
{
    const struct
    {
        int type;
        std::string name;
    } cases[] = {
        {0, "GS快速逻辑CMirvaneServer::FastLogic()"},
        {2, "数据库 Query 累计"},
        {11, "GS快速逻辑CMirvaneServer::SlowLogic().sendnow"},
        {14, "IServerBase::TryFastLogic"},
        {15, "自动整理道具"},
        {18, "DUD_CTOS_GS_OFFLINE_INFO "},
        {35, "DoListFactionMember"},
        {36, "数据库后台操作"},
        {37, kUnknown},
        {39, kUnknown},
        {-1, kUnknown},
        {40, kUnknown},
    };
    for (const auto& c : cases) EXPECT_EQ(GetTimeMonitorTypeName(c.type), c.name) << c.type;
}

class TimeMonitorTest : public ::testing::Test
{
protected:
    void SetUp() override { CTimeMonitor::InitArray(); }
    void TearDown() override { CTimeMonitor::InitArray(); }

    static const CTimeMonitor::STimeNode& Node(int type) { return CTimeMonitor::m_aTimeNode[type]; }

    plat::TestClock m_clock;
};

TEST_F(TimeMonitorTest, SpansAddUpPerType)
{
    // Spans of one type, over their limit or not: every one is counted.
    const struct
    {
        uint64_t ms;
        DWORD limit;
    } spans[] = {{10, CTimeMonitor::NO_LIMIT}, {30, CTimeMonitor::NO_LIMIT}, {150, 100}, {0, 0}};

    EXPECT_EQ(Node(TMT_KV_LOGIC1).dwMinTime.load(), 0xFFFFFFFFu);
    for (const auto& s : spans)
    {
        CTimeMonitor guard(TMT_KV_LOGIC1, 7, s.limit);
        m_clock.Advance(s.ms);
    }
    EXPECT_EQ(Node(TMT_KV_LOGIC1).dwTotalTime.load(), 190u);
    EXPECT_EQ(Node(TMT_KV_LOGIC1).dwCount.load(), 4u);
    EXPECT_EQ(Node(TMT_KV_LOGIC1).dwMaxTime.load(), 150u);
    EXPECT_EQ(Node(TMT_KV_LOGIC1).dwMinTime.load(), 0u);
    EXPECT_EQ(Node(TMT_KV_LOGIC2).dwCount.load(), 0u);

    CTimeMonitor::InitArray();
    EXPECT_EQ(Node(TMT_KV_LOGIC1).dwTotalTime.load(), 0u);
    EXPECT_EQ(Node(TMT_KV_LOGIC1).dwCount.load(), 0u);
    EXPECT_EQ(Node(TMT_KV_LOGIC1).dwMaxTime.load(), 0u);
    EXPECT_EQ(Node(TMT_KV_LOGIC1).dwMinTime.load(), 0xFFFFFFFFu);
}

TEST_F(TimeMonitorTest, GuardRestartsTheMarks)
{
    m_clock.SetTickCount(5000);
    RecordTimeMonitor_Number(9);
    RecordTimeMonitor_DB(4);
    RecordTimeMonitor_DB_Param1(-2);
    RecordTimeMonitor_DB_Param2(3);
    EXPECT_EQ(g_nTimeMonitorNumber.load(), 9);

    CTimeMonitor guard(TMT_DB_BACKGROUND, 1, CTimeMonitor::NO_LIMIT);
    EXPECT_EQ(g_nTimeMonitorNumber.load(), 0);
    EXPECT_EQ(g_nTimeMonitorStartTime1.load(), 5000u);
    EXPECT_EQ(g_nTimeMonitorStartTime2.load(), 5000u);
    EXPECT_EQ(g_nTimeMonitorStartTime3.load(), 5000u);
    EXPECT_EQ(g_nTimeMonitorDBNumber.load(), 4);
    EXPECT_EQ(g_nTimeMonitorDB_Param1.load(), -2);
    EXPECT_EQ(g_nTimeMonitorDB_Param2.load(), 3);

    m_clock.Advance(12);
    RecordTimeMonitor_StartTime2();
    m_clock.Advance(3);
    RecordTimeMonitor_StartTime3();
    EXPECT_EQ(g_nTimeMonitorStartTime1.load(), 5000u);
    EXPECT_EQ(g_nTimeMonitorStartTime2.load(), 5012u);
    EXPECT_EQ(g_nTimeMonitorStartTime3.load(), 5015u);
}

TEST_F(TimeMonitorTest, SwappedOutGuardCountsNothing)
{
    m_clock.SetTickCount(7000000);
    {
        CTimeMonitor keeper(TMT_KV_LOGIC0, 1, CTimeMonitor::NO_LIMIT);
        m_clock.Advance(20);
        {
            CTimeMonitor taken(TMT_KV_LOGIC3, 2, 5);
            m_clock.Advance(10);
            keeper.swap(taken);
        }
        // The disarmed guard added neither its span nor the whole tick count.
        EXPECT_EQ(Node(TMT_KV_LOGIC3).dwCount.load(), 0u);
        EXPECT_EQ(Node(TMT_KV_LOGIC3).dwTotalTime.load(), 0u);
        m_clock.Advance(5);
        keeper.swap(keeper);  // swapping with itself keeps the guard armed
    }
    // The keeper counted its own span (from its own start) under the taken type.
    EXPECT_EQ(Node(TMT_KV_LOGIC3).dwCount.load(), 1u);
    EXPECT_EQ(Node(TMT_KV_LOGIC3).dwTotalTime.load(), 35u);
    EXPECT_EQ(Node(TMT_KV_LOGIC0).dwCount.load(), 0u);
}

TEST_F(TimeMonitorTest, GuardsOnManyThreadsLoseNoCount)
{
    constexpr int kThreads = 4;
    constexpr int kSpans = 5000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            []
            {
                for (int i = 0; i < kSpans; ++i)
                    CTimeMonitor guard(TMT_SEND_ALL_PLAYER_DATA, i, CTimeMonitor::NO_LIMIT);
            });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Node(TMT_SEND_ALL_PLAYER_DATA).dwCount.load(), static_cast<DWORD>(kThreads * kSpans));
}
}  // namespace
