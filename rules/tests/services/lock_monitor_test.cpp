#include "rules/services/LockMonitor.h"

#include <gtest/gtest.h>

#include <time.h>

#include <string>

#include "rules/services/LogFileEx.h"
#include "testing/temp_dir.h"
#include "testing/time_zone_guard.h"
#include "win32/clock.h"
#include "win32/file.h"
#include "win32/sync.h"
#include "win32/system.h"
#include "win32/thread.h"

namespace
{
constexpr time_t k20080715_102030 = 1216088430;  // local time (CST-8)
const std::string kStall = "流程死锁";

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Real milliseconds, whatever the game clock does.
int64_t RealMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The program runs from <dir>/bin; the monitor logs to <dir>/log.
class LockMonitor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock.SetTime(k20080715_102030);
        ASSERT_TRUE(CreateDirectoryA((dir.Path() + "/bin").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((dir.Path() + "/log").c_str(), nullptr));
        plat::SetModuleFileNameForTest((dir.Path() + "/bin/Game.exe").c_str());
    }
    void TearDown() override
    {
        UnInitLockMonitor();
        g_LockMonitorLog.Close();
        plat::SetModuleFileNameForTest(nullptr);
    }

    // The clock constants are China Standard Time dates.
    kvtest::TimeZoneGuard zone{"CST-8"};
    plat::TestClock clock;
    kvtest::TempDir dir;
};
}  // namespace

TEST_F(LockMonitor, NamesAndLogPaths)
{
    struct Case
    {
        std::string name;
        bool null;
        int client;
        int result;
        const char* file;  // under log/, or null when nothing is checked
    };
    const Case cases[] = {
        {"", true, 1, 1, "ClientLockMonitorLog_Game_Log_07_15.log"},
        {"Zone", false, 1, 1, "ClientLockMonitorLog_Game_Zone_Log_07_15.log"},
        {"", true, 0, 1, "LockMonitorLog_Game_Log_07_15.log"},
        {"Zone", false, 0, 1, "LockMonitorLog_Game_Zone_Log_07_15.log"},
        {"", false, 1, 0, nullptr},
        {std::string(260, 'n'), false, 1, 1, nullptr},  // too long a file name for the host: lines lost
        {std::string(261, 'n'), false, 1, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "name length " << c.name.size() << " client " << c.client);
        EXPECT_EQ(InitLockMonitor(c.null ? nullptr : c.name.c_str(), c.client, 300), c.result);
        EXPECT_EQ(g_pLockMonitor != nullptr, c.result == 1);
        if (c.file)
        {
            EXPECT_EQ(dir.ReadFile(std::string("log/") + c.file),
                      "[2008-07-15 10:20:30]:[" + std::to_string(static_cast<int>(GetCurrentThreadId())) +
                          "]:[ObjectHeader]\r\n");
        }
        UnInitLockMonitor();
        EXPECT_EQ(g_pLockMonitor, nullptr);
    }
}

TEST_F(LockMonitor, NoModuleNameLogsInTheCurrentFolder)
{
    char cwd[1024];
    ASSERT_GT(GetCurrentDirectoryA(sizeof(cwd), cwd), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(dir.Path().c_str()));
    plat::SetModuleFileNameForTest("");
    EXPECT_EQ(InitLockMonitor(nullptr, 1, 300), 1);
    UnInitLockMonitor();
    g_LockMonitorLog.Close();
    ASSERT_TRUE(SetCurrentDirectoryA(cwd));
    EXPECT_TRUE(dir.Exists("LockMonitorLog_Log_07_15.log"));
}

TEST_F(LockMonitor, CheckpointsNeedAMonitorAndASecondInitStartsNothing)
{
    EXPECT_EQ(WriteLogMonitor(5u), 0);
    ASSERT_EQ(InitLockMonitor(nullptr, 1, 300), 1);
    CLockMonitor* first = g_pLockMonitor;
    EXPECT_EQ(WriteLogMonitor(5u), 1);
    EXPECT_EQ(InitLockMonitor("Again", 1, 300), 1);
    EXPECT_EQ(g_pLockMonitor, first);
    EXPECT_FALSE(dir.Exists("log/ClientLockMonitorLog_Game_Again_Log_07_15.log"));
    WriteLogMonitor("text is ignored");
    UnInitLockMonitor();
    EXPECT_EQ(WriteLogMonitor(5u), 0);
}

TEST_F(LockMonitor, TicksCountStallsExactly)
{
    const std::string path = dir.Path() + "/log/Ticks";
    g_LockMonitorLog.Open(1, 10000, path.c_str());
    CLockMonitor monitor(3);
    struct Step
    {
        uint32_t checkpoint;
        int ticks;
        size_t linesAfter;
    };
    const Step steps[] = {
        {100074, 1, 0},               // a new value: no stall yet
        {100074, 2, 0},               // two unchanged ticks
        {100074, 1, 1},               // the third: one line
        {100074, 3, 2},               // and again every three
        {100074, 2, 2}, {200, 1, 2},  // the first change after a hang is not logged
        {200, 2, 2},    {0, 1, 2},    // 0 is never reported
        {0, 30, 2},     {1000750, 4, 3},
    };
    for (const Step& s : steps)
    {
        monitor.WriteLog(s.checkpoint);
        for (int i = 0; i < s.ticks; ++i) monitor.Logic();
        EXPECT_EQ(Count(dir.ReadFile("log/Ticks_Log_07_15.log"), kStall), s.linesAfter) << s.checkpoint;
    }
    const std::string text = dir.ReadFile("log/Ticks_Log_07_15.log");
    const std::string tid = std::to_string(static_cast<int>(GetCurrentThreadId()));
    EXPECT_NE(text.find("[2008-07-15 10:20:30]:[" + tid + "]:[100074]" + kStall + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("]:[1000750]" + kStall + "\r\n"), std::string::npos);
}

TEST_F(LockMonitor, ThreadReportsAStallAndStopsPromptly)
{
    ASSERT_EQ(InitLockMonitor("Run", 0, 1), 1);  // a line at the second tick
    ASSERT_EQ(WriteLogMonitor(100074u), 1);
    const std::string file = "log/LockMonitorLog_Game_Run_Log_07_15.log";
    HANDLE pause = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const int64_t start = RealMs();
    while (Count(dir.ReadFile(file), kStall) == 0 && RealMs() - start < 5000) WaitForSingleObject(pause, 10);
    CloseHandle(pause);
    EXPECT_NE(dir.ReadFile(file).find("[100074]" + kStall + "\r\n"), std::string::npos);

    const int64_t stop = RealMs();
    UnInitLockMonitor();
    EXPECT_LT(RealMs() - stop, 800);  // woken at once; room for a loaded machine
    EXPECT_EQ(g_pLockMonitor, nullptr);
}
