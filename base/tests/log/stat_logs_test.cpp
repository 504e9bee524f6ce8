#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/log/CmdStatLog.h"
#include "base/log/LogKindTable.h"
#include "base/log/MemoryUsageLog.h"
#include "base/log/MessageQueueStatLog.h"
#include "kelmor/Kelmor.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/log_test_access.h"
#include "win32/clock.h"
#include "win32/host_path.h"
#include "win32/memory.h"
#include "win32/system.h"

using kvtest::SplitColumns;
using ::testing::ElementsAre;

namespace
{
constexpr uint64_t MB = 1000000;

class FakeMemory : public CVirtualMemGetInfo
{
public:
    void GetMemoryInfo(MemoryLogInfo& info) override { info = figures; }
    MemoryLogInfo figures;
};

class FakeQueues : public VirtualQueueSizeStat
{
public:
    DWORD GetFastMPackSize() override { return 11; }
    DWORD GetSlowMPackSize() override { return 22; }
    DWORD GetCharacterQueueLostPackCount() override { return 33; }
};

// Records the order of the calls; two received lines and one sent line.
class FakeCmdInfo : public VirtualGetCmdInfo
{
public:
    void BeginStat(int pass) override { calls.push_back("begin" + std::to_string(pass)); }
    int GetFirstRecvStat(CKVString& line) override { return Line("recv", recv, 0, line); }
    int GetNextRecvStat(CKVString& line) override { return Line("recv", recv, next, line); }
    void Reserved3() override { calls.push_back("r3"); }
    void Reserved4() override { calls.push_back("r4"); }
    void Reserved5() override { calls.push_back("r5"); }
    void Reserved6() override { calls.push_back("r6"); }
    void EndStat() override { calls.push_back("end"); }
    void FinishRecvStat() override { calls.push_back("finish"); }
    void PrepareSendStat() override { calls.push_back("prepare"); }
    int GetFirstSendStat(CKVString& line) override { return Line("send", sent, 0, line); }
    int GetNextSendStat(CKVString& line) override { return Line("send", sent, next, line); }

    std::vector<std::string> calls;
    std::vector<std::string> recv = {"r-a", "r-b"};
    std::vector<std::string> sent = {"s-a"};

private:
    int Line(const char* what, const std::vector<std::string>& lines, size_t from, CKVString& line)
    {
        calls.push_back(what);
        next = from;
        if (next >= lines.size()) return 0;
        line = lines[next++].c_str();
        return 1;
    }
    size_t next = 0;
};

// A program folder with para.cfg, a frozen date, and a machine of 3 GB.
class StatLogTest : public ::testing::Test
{
protected:
    StatLogTest() { m_clock.SetTime(CTime(2021, 1, 7, 10, 0, 0).GetTime()); }
    ~StatLogTest() override { plat::SetTotalPhysicalMemoryForTest(0); }
    void SetUp() override { plat::SetTotalPhysicalMemoryForTest(3000 * MB); }

    // Lines of a log written so far.
    static std::vector<std::string> LinesOf(CLogSystem& log)
    {
        CLogSystemTestAccess::WaitWriterIdle(log);
        std::string bytes;
        if (FILE* f = std::fopen(plat::HostPath(log.GetCurrentLogFileName()).c_str(), "rb"))
        {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
            std::fclose(f);
        }
        return kvtest::SplitLogLines(bytes);
    }

    plat::TestClock m_clock;
};

TEST_F(StatLogTest, MemorySettingsAreClampedAndKeptIn64Bits)
{
    const struct
    {
        const char* ini;
        uint64_t low, high, maxMemory;
        DWORD closeTime, restartTime, writeInterval, storeInterval;
    } cases[] = {
        {"", 400 * MB, 800 * MB, 6000 * MB, 5, 30, 5, 10},  // the default 2000 % is cut to 200 %
        {"MemoryLowAlarmLine=50\r\nMemoryHighAlarmLine=80\r\n", 100 * MB, 100 * MB, 6000 * MB, 5, 30, 5, 10},
        {"MemoryLowAlarmLine=-3\r\nServerMaxMemory=5\r\n", 100 * MB, 800 * MB, 300 * MB, 5, 30, 5, 10},
        {"ServerMaxMemory=500\r\nServerCloseMsgTime=500\r\n", 400 * MB, 800 * MB, 6000 * MB, 120, 30, 5, 10},
        {"MemoryLowAlarmLine=5000\r\nMemoryHighAlarmLine=9000\r\nServerMaxMemory=150\r\n"
         "ServerRestartTime=900\r\nOutLogInterval=7\r\nRecordLogInterval=70\r\nServerCloseMsgTime=60\r\n",
         5000 * MB, 9000 * MB, 4500 * MB, 60, 900, 7, 70},
    };
    for (const auto& c : cases)
    {
        kvtest::ErrorLogCapture capture(std::string("[MemoryUsageLog]\r\n") + c.ini);
        ASSERT_EQ(InitMemoryUsageLogSystem(nullptr), 1) << c.ini;
        const CMemoryUsageLog* log = GetMemoryUsageLogSystem();
        EXPECT_EQ(log->GetLowLine(), c.low) << c.ini;
        EXPECT_EQ(log->GetHighLine(), c.high) << c.ini;
        EXPECT_EQ(log->GetServerMaxMemory(), c.maxMemory) << c.ini;
        EXPECT_EQ(log->GetServerCloseMsgTime(), c.closeTime) << c.ini;
        EXPECT_EQ(log->GetServerRestartTime(), c.restartTime) << c.ini;
        EXPECT_EQ(log->GetWriteInterval(), c.writeInterval) << c.ini;
        EXPECT_EQ(log->GetStoreInterval(), c.storeInterval) << c.ini;
        ReleaseMemoryUsageLogSystem();
    }
}

TEST_F(StatLogTest, PageFileAlarmsOncePerCrossingAndAnswersMinusOneOverTheLimit)
{
    // Lines at 100 MB and 200 MB; limit 10 % of 3 GB = 300 MB.
    kvtest::ErrorLogCapture capture(
        "[MemoryUsageLog]\r\nMemoryLowAlarmLine=100\r\nMemoryHighAlarmLine=200\r\nServerMaxMemory=10\r\n");
    FakeMemory memory;
    ASSERT_EQ(InitMemoryUsageLogSystem(&memory), 1);
    CMemoryUsageLog& log = *GetMemoryUsageLogSystem();

    const char* high = "[内存异常]页面文件使用超过上限,当前页面文件使用量为 %u bytes";
    const char* low = "[内存异常]页面文件使用低于下限,当前页面文件使用量为 %u bytes";
    const char* close = "[系统关闭]虚拟内存使用量超过最大限制,虚拟内存使用量使用量为 %u bytes";
    const struct
    {
        uint32_t usage;
        int result;
        std::vector<const char*> alarms;
    } steps[] = {
        {150 * MB, 1, {}},                            // the first reading is below the high line: nothing
        {250 * MB, 1, {high}},    {260 * MB, 1, {}},  // still above: no second alarm
        {200 * MB, 1, {}},                            // at the line is not above
        {210 * MB, 1, {high}},    {50 * MB, 1, {low}},
        {40 * MB, 1, {}},         {100 * MB, 1, {}},  // at the line is not below
        {90 * MB, 1, {low}},      {350 * MB, -1, {high, close}},
        {4000 * MB, -1, {close}},  // above 2^31: written unsigned
        {300 * MB, 1, {}},
    };
    size_t expectedLines = 0;
    for (const auto& step : steps)
    {
        memory.figures.dwVirtual = step.usage;
        EXPECT_EQ(log.CheckMemoryException(), step.result) << step.usage;
        const auto lines = LinesOf(log);
        ASSERT_EQ(lines.size(), expectedLines + step.alarms.size()) << step.usage;
        for (const char* format : step.alarms)
        {
            char text[256];
            std::snprintf(text, sizeof text, format, step.usage);
            const char* line = format == high ? "1389" : format == low ? "1396" : "1405";
            EXPECT_THAT(SplitColumns(lines[expectedLines++]),
                        ElementsAre(text, "2021-01-07 10:00:00", "0x0", "0", ::testing::_, "LogSystem", line));
        }
    }
    ReleaseMemoryUsageLogSystem();
}

TEST_F(StatLogTest, TagSnapshotOrdersBySizeThenAllocationsThenPeak)
{
    // Tags far larger than any other in the test program, so that they lead the snapshot.
    std::vector<void*> blocks;
    auto alloc = [&](size_t mb, const char* tag)
    {
        blocks.push_back(KM_Alloc(mb * MB, tag));
        return blocks.back();
    };
    alloc(12, "kv.snap.a");
    alloc(4, "kv.snap.b"), alloc(3, "kv.snap.b"), alloc(3, "kv.snap.b");  // 10 MB in 3 allocations
    alloc(5, "kv.snap.c"), alloc(5, "kv.snap.c");                         // 10 MB in 2
    void* passing = alloc(1, "kv.snap.e");
    blocks.pop_back();
    alloc(8, "kv.snap.e");  // 8 MB in 2 allocations, peak 9 MB
    KM_Free(passing);
    alloc(4, "kv.snap.d"), alloc(4, "kv.snap.d");  // 8 MB in 2, peak 8 MB

    const auto snapshot = CMemoryUsageLog::TakeTagSnapshot(1234);
    EXPECT_EQ(snapshot.llTime, 1234);
    ASSERT_GE(snapshot.nCount, 5);
    EXPECT_LE(snapshot.nCount, CMemoryUsageLog::MAX_SNAPSHOT_TAGS);
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) names.push_back(snapshot.aTags[i].pszTag);
    EXPECT_THAT(names, ElementsAre("kv.snap.a", "kv.snap.b", "kv.snap.c", "kv.snap.e", "kv.snap.d"));
    for (int i = 1; i < snapshot.nCount; ++i) EXPECT_GE(snapshot.aTags[i - 1].dwCurSize, snapshot.aTags[i].dwCurSize);

    // Records first (with their own times), then the snapshot's entries with its time.
    kvtest::ErrorLogCapture capture("[MemoryUsageLog]\r\n");
    FakeMemory memory;
    memory.figures = {1000, 2000, 3000000000u, 4, 0};
    ASSERT_EQ(InitMemoryUsageLogSystem(&memory), 1);
    CMemoryUsageLog& log = *GetMemoryUsageLogSystem();
    log.StoreMemoryUsage();
    m_clock.Advance(10000);
    memory.figures.dwPageFaults = 5;
    log.StoreMemoryUsage();
    log.WriteMemoryUsageLogFile("Host", 7);
    log.WriteMemoryUsageLogFile("Host", 8);  // nothing left to write
    const auto lines = LinesOf(log);
    ReleaseMemoryUsageLogSystem();
    for (void* block : blocks) KM_Free(block);

    ASSERT_GE(lines.size(), 2u + 2 * 5);
    EXPECT_THAT(SplitColumns(lines[0]),
                ElementsAre("[Memory]物理1000 Bytes,物理峰值2000 Bytes,虚拟3000000000 Bytes,页面错误4",
                            "2021-01-07 10:00:00", "0x0", "0", ::testing::_, "Host", "7"));
    EXPECT_EQ(SplitColumns(lines[1])[0], "[Memory]物理1000 Bytes,物理峰值2000 Bytes,虚拟3000000000 Bytes,页面错误5");
    EXPECT_EQ(SplitColumns(lines[1])[1], "2021-01-07 10:00:10");
    EXPECT_THAT(SplitColumns(lines[2]),
                ElementsAre("[MemInfo]当前内存大小  12000000 , 最大内存大小  12000000, 当前内存块        1 , "
                            "最大内存块        1, 名字(\"kv.snap.a\")",
                            "2021-01-07 10:00:00", "0x0", "0", ::testing::_, "Host", "7"));
    EXPECT_EQ(SplitColumns(lines[5])[0],
              "[MemInfo]当前内存大小   8000000 , 最大内存大小   9000000, 当前内存块        1 , 最大内存块        2, "
              "名字(\"kv.snap.e\")");
    // The second snapshot, with its own time.
    const auto second =
        std::find_if(lines.begin() + 3, lines.end(),
                     [](const std::string& line) { return line.find("(\"kv.snap.a\")") != std::string::npos; });
    ASSERT_NE(second, lines.end());
    EXPECT_EQ(SplitColumns(*second)[1], "2021-01-07 10:00:10");
}

TEST_F(StatLogTest, CommandStatisticsWriteTheSourcePassThenSlowCommandsThenARule)
{
    kvtest::ErrorLogCapture capture("[CmdStatLog]\r\nOutLogInterval=60\r\n");
    FakeCmdInfo info;
    ASSERT_EQ(InitCmdStatLogSystem(&info), 1);
    CCmdStatLog& log = *GetCmdStatLogSystem();
    EXPECT_EQ(log.GetWriteInterval(), 60u);
    EXPECT_EQ(log.GetCmdExecLimit(), 2u);

    CmdStatWarningInfo slow;
    slow.nMsgID = 1077;
    slow.nExecTime = 2500;
    slow.nRoleID = -1;
    slow.wParam[0] = 1, slow.wParam[1] = 2, slow.wParam[2] = 3, slow.wParam[3] = 65535;
    slow.llTime = CTime(2021, 1, 7, 9, 30, 0).GetTime();
    EXPECT_EQ(log.StoreCmdExecStat(slow), 1);

    // One batch, so that every line carries the same count.
    CLogSystemTestAccess::HoldWriter(log, true);
    log.WriteCmdExecStatLog("Host", 9);
    CLogSystemTestAccess::HoldWriter(log, false);
    CLogSystemTestAccess::WaitWriterIdle(log);
    EXPECT_THAT(info.calls, ElementsAre("begin0", "recv", "recv", "recv", "finish", "prepare", "send", "send", "end"));

    const std::string tail = "\t2021-01-07 10:00:00\t0x0\t0\t7\tHost\t9\r\n";
    const std::string rule(79, '/');
    const std::string expected = "接收消息统计:\r\n" + tail + "r-a" + tail + "r-b" + tail + "发送消息统计:\r\n" + tail +
                                 "s-a" + tail +
                                 "[执行超时] 消息ID: 1077,执行时间: 2500 ms,角色ID: -1,参数:<0: 1> <1: 2> <2: 3> <3: "
                                 "65535>\t2021-01-07 09:30:00\t0x0\t0\t7\r\n" +
                                 rule + "\n" + rule + tail;
    const std::string bytes = capture.Dir().ReadFile("log/2021_01_07_CmdStat_test.log");
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(bytes.substr(bytes.size() - expected.size()), expected);
    ReleaseCmdStatLogSystem();
}

TEST_F(StatLogTest, MessageQueueLogReadsItsSourceAndLimits)
{
    kvtest::ErrorLogCapture capture(
        "[MsgQueueLog]\r\nOutLogCondition=0\r\n[MessageQueueStatLog]\r\nLowLimitQueueSize=100\r\n");
    FakeQueues queues;
    for (VirtualQueueSizeStat* source : {static_cast<VirtualQueueSizeStat*>(&queues), (VirtualQueueSizeStat*)nullptr})
    {
        ASSERT_EQ(InitMsgQueueStatLogSystem(source), 1);
        CMessageQueueStatLog& log = *GetMessageQueueStatLogSystem();
        const DWORD scale = source ? 1 : 0;
        EXPECT_EQ(log.GetFastMPackSize(), 11 * scale);
        EXPECT_EQ(log.GetSlowMPackSize(), 22 * scale);
        EXPECT_EQ(log.GetCharacterQueueLostPackCount(), 33 * scale);
        EXPECT_EQ(log.GetLowLimitQueueSize(), 100u);
        EXPECT_EQ(log.GetHighLimitQueueSize(), 30000u);
        log.WriteMessageQueueExceptionLog("queue %d", "Host", 3);
        EXPECT_THAT(SplitColumns(LinesOf(log).back()),
                    ElementsAre("queue %d", ::testing::_, "0x0", "0", "1", "Host", "3"));
        ReleaseMsgQueueStatLogSystem();
    }
}

TEST_F(StatLogTest, StatisticsKindsAreRowsOfTheKindTable)
{
    const struct
    {
        ELogKind kind;
        int (*init)();
        int (*release)();
        const char* file;
    } kinds[] = {
        {LOGKIND_MEMORYUSAGE, [] { return InitMemoryUsageLogSystem(nullptr); }, &ReleaseMemoryUsageLogSystem,
         "log/2021_01_07_MemoryUsage_test.log"},
        {LOGKIND_CMDSTAT, [] { return InitCmdStatLogSystem(nullptr); }, &ReleaseCmdStatLogSystem,
         "log/2021_01_07_CmdStat_test.log"},
        {LOGKIND_MSGQUEUESTAT, [] { return InitMsgQueueStatLogSystem(nullptr); }, &ReleaseMsgQueueStatLogSystem,
         "log/2021_01_07_MsgQueueStat_test.log"},
    };
    for (const auto& k : kinds)
    {
        {
            kvtest::ErrorLogCapture capture;
            ASSERT_EQ(k.init(), 1) << k.file;
            EXPECT_NE(GetLogOfKind(k.kind), nullptr);
            EXPECT_TRUE(capture.Dir().Exists(k.file)) << k.file;
            EXPECT_EQ(k.release(), 1);
            EXPECT_EQ(GetLogOfKind(k.kind), nullptr);
            EXPECT_EQ(k.release(), 1);
        }
        // No settings file: Init fails, the object is kept and writes nothing.
        kvtest::TempDir empty;
        plat::SetModuleFileNameForTest(empty.WriteFile("bin/test", "").c_str());
        EXPECT_EQ(k.init(), 0) << k.file;
        ASSERT_NE(GetLogOfKind(k.kind), nullptr);
        EXPECT_EQ(GetLogOfKind(k.kind)->WriteLog(1, 4, "x", nullptr, 0, 0, CTime()), -1);
        k.release();
        plat::SetModuleFileNameForTest(nullptr);
    }
}

TEST_F(StatLogTest, MemoryLogWithoutSettingsNeverAsksForAShutdown)
{
    kvtest::TempDir empty;
    plat::SetModuleFileNameForTest(empty.WriteFile("bin/test", "").c_str());
    FakeMemory memory;
    memory.figures.dwVirtual = 4000 * MB;
    EXPECT_EQ(InitMemoryUsageLogSystem(&memory), 0);
    EXPECT_EQ(GetMemoryUsageLogSystem()->GetServerMaxMemory(), 6000 * MB);
    EXPECT_EQ(GetMemoryUsageLogSystem()->CheckMemoryException(), 1);
    ReleaseMemoryUsageLogSystem();
    plat::SetModuleFileNameForTest(nullptr);
}
}  // namespace
