#include "base/time/TimeMonitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "testing/base/error_log_capture.h"
#include "win32/clock.h"
#include "win32/ctime.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
const std::string kUnknown = "未知类型";

// "message|code|level|file|line" of each entry line. The message may hold tabs of its own,
// so the columns after it are taken from the end.
std::vector<std::string> TimeMonitorEntries(kvtest::ErrorLogCapture& capture)
{
    std::vector<std::string> out;
    for (const std::string& line : capture.Lines())
    {
        const auto cols = kvtest::SplitColumns(line);
        if (cols.size() < 7)
        {
            out.push_back("short line: " + line);
            continue;
        }
        const size_t n = cols.size();
        std::string message = cols[0];
        for (size_t i = 1; i + 6 < n; ++i) message += "\t" + cols[i];
        out.push_back(message + "|" + cols[n - 5] + "|" + cols[n - 4] + "|" + cols[n - 2] + "|" + cols[n - 1]);
    }
    return out;
}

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
    void SetUp() override
    {
        CTimeMonitor::InitArray();
        // Advancing the test clock moves the date too; the error log is a daily file, so
        // start early in a day that no test leaves.
        m_clock.SetTime(CTime(2021, 1, 7, 8, 0, 0).GetTime());
    }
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

TEST_F(TimeMonitorTest, OnlySpansPastTheirLimitAreReported)
{
    kvtest::ErrorLogCapture capture;
    ASSERT_EQ(capture.InitResult(), 1);
    m_clock.SetTickCount(90000);
    const struct
    {
        ENUM_TIME_MONITOR_TYPE type;
        int id;
        DWORD limit;
        uint64_t mark1, mark2, mark3, end;  // ms after the start; 0: mark left at the start
    } spans[] = {
        {TMT_KV_LOGIC1, 7, 100, 20, 40, 90, 150},                      // reported
        {TMT_KV_LOGIC1, 8, 100, 0, 0, 0, 100},                         // at the limit: silent
        {TMT_KV_LOGIC2, 9, CTimeMonitor::NO_LIMIT, 0, 0, 0, 3600000},  // never reports
        {TMT_DB_BACKGROUND, 3, 50, 10, 0, 0, 51},                      // the DB form
        {TMT_DB_QUERY_TOTAL, -1, 0, 0, 0, 5, 5},                       // type 2 takes the plain form
    };
    for (const auto& s : spans)
    {
        CTimeMonitor guard(s.type, s.id, s.limit);
        RecordTimeMonitor_Number(s.id * 10);
        RecordTimeMonitor_DB(s.id + 1);
        RecordTimeMonitor_DB_Param1(-s.id);
        RecordTimeMonitor_DB_Param2(s.id * 2);
        uint64_t at = 0;
        const auto mark = [&](uint64_t when, void (*record)())
        {
            if (!when) return;
            m_clock.Advance(when - at);
            at = when;
            record();
        };
        mark(s.mark1, &RecordTimeMonitor_StartTime1);
        mark(s.mark2, &RecordTimeMonitor_StartTime2);
        mark(s.mark3, &RecordTimeMonitor_StartTime3);
        m_clock.Advance(s.end - at);
    }
    EXPECT_THAT(
        TimeMonitorEntries(capture),
        ElementsAre("Error： 单次记录(7:KV逻辑1)超时报警(150/100)信息(70:20,40,90)|0x0|4|TimeMonitor|180",
                    "Error： 单次记录(3:数据库后台操作)DB超时报警(51/50)信息(4:-3,6)(10,0,0)|0x0|4|TimeMonitor|192",
                    "Error： 单次记录(-1:数据库 Query 累计)超时报警(5/0)信息(-10:0,0,5)|0x0|4|TimeMonitor|180"));
}

TEST_F(TimeMonitorTest, InfoListsEveryCountedTypeButTheDatabaseTotals)
{
    kvtest::ErrorLogCapture capture;
    ASSERT_EQ(capture.InitResult(), 1);
    CTimeMonitor::OutPutTimeMonitorInfo();
    EXPECT_THAT(TimeMonitorEntries(capture), IsEmpty());

    const struct
    {
        ENUM_TIME_MONITOR_TYPE type;
        uint64_t ms;
    } spans[] = {
        {TMT_UNKNOWN39, 5},     {TMT_GS_FAST_LOGIC, 10}, {TMT_DB_QUERY_TOTAL, 7},
        {TMT_DB_BACKGROUND, 9}, {TMT_GS_FAST_LOGIC, 30}, {TMT_OFFLINE_INFO, 12345678},
    };
    for (const auto& s : spans)
    {
        CTimeMonitor guard(s.type, 1, CTimeMonitor::NO_LIMIT);
        m_clock.Advance(s.ms);
    }
    CTimeMonitor::OutPutTimeMonitorInfo();
    // The message holds tabs of its own.
    EXPECT_THAT(TimeMonitorEntries(capture),
                ElementsAre("Error： 总时间<<<      40>>>,\t运行次数<   2>,\t最长时间<      30>,\t"
                            "<GS快速逻辑CMirvaneServer::FastLogic()>:|0x0|4|TimeMonitor|251",
                            "Error： 总时间<<<12345678>>>,\t运行次数<   1>,\t最长时间<12345678>,\t"
                            "<DUD_CTOS_GS_OFFLINE_INFO >:|0x0|4|TimeMonitor|251",
                            "Error： 总时间<<<       5>>>,\t运行次数<   1>,\t最长时间<       5>,\t"
                            "<未知类型>:|0x0|4|TimeMonitor|251"));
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
