#include "system/core/ClientMonitor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/time/GameClock.h"
#include "system/core/PathMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/log_test_access.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "win32/clock.h"
#include "win32/host_path.h"

namespace
{
TEST(ClientMonitor, TheReportIs34BytesAndRoundTrips)
{
    SQuvClientReport r;
    r.dwNetPingBad = 1, r.dwNetPingNormal = 2, r.dwLogicPingBad = 3, r.dwLogicPingNormal = 4;
    r.dwPerformanceBad = 5, r.dwPerformanceNormal = 0x01020304;
    r.FileVersion.dwFileVersionMS = 0x00010002;
    r.FileVersion.dwFileVersionLS = 0x00030004;
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            r.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.u16(0).u32(1).u32(2).u32(3).u32(4).u32(5).u32(0x01020304).u32(0x00010002).u32(0x00030004);
    ASSERT_EQ(bytes.size(), SQuvClientReport::kRecordSize);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    SQuvClientReport back;
    std::vector<uint8_t> other = bytes;
    other[0] = 9;  // the record version is read and ignored
    EXPECT_EQ(kvtest::Load(other,
                           [&](CBXArchive& ar)
                           {
                               back.Serialize(ar);
                               return 0;
                           })
                  .consumed,
              34);
    EXPECT_EQ(back.dwPerformanceNormal, 0x01020304u);
    EXPECT_EQ(back.FileVersion.dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(back.FileVersion.dwFileVersionLS, 0x00030004u);
    EXPECT_EQ(kvtest::Load(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),
                           [&](CBXArchive& ar)
                           {
                               back.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
}

class ClientMonitorLog : public testing::Test
{
protected:
    ClientMonitorLog() : m_saved(g_PathMng)
    {
        m_clock.SetTime(CTime(2021, 1, 7, 10, 0, 0).GetTime());
        m_clock.SetTickCount(0);  // the game clock starts where the test's seconds count from
        g_PathMng.Init((capture.Dir().Path() + "\\").c_str(), nullptr);
        game.StartAppClock(1);
    }
    ~ClientMonitorLog() override { g_PathMng = m_saved; }

    void At(uint64_t seconds)
    {
        m_clock.SetTickCount(seconds * 1000);
        game.Run();
    }
    std::string LogBytes(CClientMonitor& monitor)
    {
        CLogSystemTestAccess::WaitWriterIdle(monitor);
        std::string bytes;
        if (FILE* f = std::fopen(plat::HostPath(monitor.GetCurrentLogFileName()).c_str(), "rb"))
        {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
            std::fclose(f);
        }
        return bytes;
    }
    static size_t Count(const std::string& text, const std::string& part)
    {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    kvtest::ErrorLogCapture capture{"[ClientStatLog]\r\nOutLogInterval=1\r\n"};
    plat::TestClock m_clock;
    CGameClock game;
    CPathMng m_saved;
};

TEST_F(ClientMonitorLog, StatisticsEveryIntervalAndNothingForAQuietPeriod)
{
    At(0);
    CClientMonitor monitor;
    EXPECT_EQ(CClientMonitor::GetClientMonitor(), &monitor);
    EXPECT_EQ(monitor.GetLogInterval(), -1.0f);
    monitor.LogicFrame();  // no interval before Init
    At(100);
    ASSERT_EQ(monitor.Init(), 1);
    EXPECT_EQ(monitor.GetLogInterval(), 60.0f);
    EXPECT_NE(std::string(monitor.GetCurrentLogFileName()).find("ClientStat.log"), std::string::npos);

    SQuvClientReport r;
    r.dwNetPingBad = 3;
    r.dwNetPingNormal = 1;
    r.dwLogicPingNormal = 5;
    r.dwPerformanceBad = 2;
    monitor.ReceiveReport(r);
    At(159);
    monitor.LogicFrame();
    EXPECT_EQ(Count(LogBytes(monitor), "Current:"), 0u);
    At(160);
    monitor.LogicFrame();
    std::string log = LogBytes(monitor);
    EXPECT_EQ(Count(log, "---- Client Status Stat Begin-----(Normail,Bad/Total=Rate)"), 1u);
    EXPECT_EQ(Count(log, "Current: NetPing(1,3/4=75.00%),LogicPing(5,0/5=0.00%),Performance(0,2/2=100.00%)"), 1u);
    EXPECT_EQ(Count(log, "Total: NetPing(1,3/4=75.00%),LogicPing(5,0/5=0.00%),Performance(0,2/2=100.00%)"), 1u);
    EXPECT_EQ(monitor.GetCurrent()[0], 0u);
    EXPECT_EQ(monitor.GetTotal()[0], 3u);

    // A minute without reports writes nothing and keeps the totals.
    At(220);
    monitor.LogicFrame();
    EXPECT_EQ(Count(LogBytes(monitor), "Current:"), 1u);
    EXPECT_EQ(monitor.GetTotal()[0], 3u);

    // Counts whose rate times 100 passes 32 bits.
    SQuvClientReport big;
    big.dwNetPingBad = 50000000;
    big.dwNetPingNormal = 150000000;
    monitor.ReceiveReport(big);
    At(280);
    monitor.LogicFrame();
    log = LogBytes(monitor);
    EXPECT_EQ(Count(log, "Current: NetPing(150000000,50000000/200000000=25.00%)"), 1u);
    EXPECT_EQ(Count(log, "Total: NetPing(150000001,50000003/200000004=25.00%)"), 1u);
    monitor.Reset();
    EXPECT_EQ(monitor.GetTotal()[0], 0u);
    monitor.Clean();
}
}  // namespace
