#include "base/log/LogSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ostra/NFileSystem.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/log_test_access.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/clock.h"
#include "win32/system.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Access = CLogSystemTestAccess;

namespace
{
const std::string kBar(39, '=');
std::string Header(const char* stamp)
{
    return "\r\n" + kBar + " " + stamp + " New log started " + kBar + "\r\n";
}

class LogSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_clock.SetTime(CTime(2021, 1, 7, 10, 0, 0).GetTime());
        plat::ClearDebugOutput();
    }

    // A settings folder whose para.cfg holds `body`.
    std::string Settings(const std::string& body) const
    {
        m_dir.WriteFile("cfg/para.cfg", body);
        return m_dir.File("cfg");
    }

    kvtest::TempDir m_dir;
    plat::TestClock m_clock;
};
}  // namespace

TEST_F(LogSystemTest, WritesFiveAndSevenColumnLinesAfterTheHeader)
{
    CLogSystem log("Test", nullptr);
    const std::string cfg = Settings("[Test]\r\nOutLogCondition=2\r\nOutDebugString=1\r\n");
    // The log folder is missing: it is created (one level).
    ASSERT_EQ(log.Init(m_dir.File("logs/a.log").c_str(), LOGSAVEMODE_CREATE, LOGFILETYPE_LOCAL, cfg.c_str()), 1);

    Access::HoldWriter(log, true);
    EXPECT_EQ(log.WriteLog(0x50010002u, 1, "low", "Low.cpp", 1, 0, CTime()), 0);
    EXPECT_EQ(log.WriteLog(0xE001002Eu, 4, "five", nullptr, 0, 0, CTime()), 1);
    EXPECT_EQ(log.WriteLog(0x2Au, 2, "seven", "Foo.cpp", 12, 1, CTime(2020, 2, 3, 4, 5, 6)), 1);
    Access::HoldWriter(log, false);
    ASSERT_TRUE(Access::WaitWriterIdle(log));

    // Lines of one batch show the accepted count when written; the level-1 entry is not counted.
    EXPECT_EQ(m_dir.ReadFile("logs/a.log"), Header("2021-01-07 10:00:00") +
                                                "five\t2021-01-07 10:00:00\t0x2E\t4\t2\r\n"
                                                "seven\t2020-02-03 04:05:06\t0x2A\t2\t2\tFoo.cpp\t12\r\n");
    // The debugger sees the full code and the count at the time of the call.
    EXPECT_THAT(plat::DebugOutput(), ElementsAre("(0):five\t2021-01-07 10:00:00\t0xE001002E\t4\t1\r\n",
                                                 "Foo.cpp(12):seven\t2020-02-03 04:05:06\t0x2A\t2\t2\r\n"));
    log.Clean();
    EXPECT_EQ(log.WriteLog(0xE0010000u, 4, "after", nullptr, 0, 0, CTime()), -1);
}

TEST_F(LogSystemTest, InitFailuresStartNoWriter)
{
    const std::string cfg = Settings("[Test]\r\n");
    const std::string good = m_dir.File("a.log");
    const std::string deep = m_dir.File("x/y/a.log");
    const std::string empty = m_dir.File("empty");
    std::filesystem::create_directories(empty);
    const struct
    {
        const char* path;
        int mode;
        const char* folder;
    } cases[] = {
        {nullptr, LOGSAVEMODE_CREATE, cfg.c_str()},
        {"", LOGSAVEMODE_CREATE, cfg.c_str()},
        {good.c_str(), LOGSAVEMODE_CREATE, empty.c_str()},  // no para.cfg there
        {deep.c_str(), LOGSAVEMODE_CREATE, cfg.c_str()},    // two folder levels missing
        {good.c_str(), 7, cfg.c_str()},                     // no such save mode
    };
    for (const auto& c : cases)
    {
        CLogSystem log("Test", "x");
        EXPECT_EQ(log.Init(c.path, static_cast<ENUM_LOGSAVEMODE>(c.mode), LOGFILETYPE_LOCAL, c.folder), 0)
            << (c.path ? c.path : "(null)");
        EXPECT_FALSE(log.HasWriterThread());
        EXPECT_EQ(log.WriteLog(0xE0010000u, 4, "x", nullptr, 0, 0, CTime()), -1);
        log.Clean();
    }
    // Without a settings folder the defaults stand (no para.cfg in the working folder).
    CLogSystem log("Test", "x");
    EXPECT_EQ(log.Init(good.c_str(), LOGSAVEMODE_APPEND, LOGFILETYPE_LOCAL, nullptr), 1);
    EXPECT_EQ(log.Init(good.c_str(), LOGSAVEMODE_APPEND, LOGFILETYPE_LOCAL, nullptr), 0);  // already running
    log.Clean();
}

TEST_F(LogSystemTest, PendingListIsCappedWhileTheWriterIsHeld)
{
    CLogSystem log("Test", nullptr);
    ASSERT_EQ(log.Init(m_dir.File("cap.log").c_str(), LOGSAVEMODE_CREATE, LOGFILETYPE_LOCAL, nullptr), 1);
    Access::HoldWriter(log, true);
    for (int i = 1; i <= 1025; ++i)
        ASSERT_EQ(log.WriteLog(1, 1, std::to_string(i).c_str(), nullptr, 0, 0, CTime()), 1) << i;
    EXPECT_EQ(log.WriteLog(1, 1, "1026", nullptr, 0, 0, CTime()), 1);
    EXPECT_EQ(log.WriteLog(1, 1, "1027", nullptr, 0, 0, CTime()), 0);
    EXPECT_EQ(log.WriteLog(1, 1, "1028", nullptr, 0, 0, CTime()), 0);
    EXPECT_EQ(Access::PendingCount(log), 1026u);
    Access::HoldWriter(log, false);
    ASSERT_TRUE(Access::WaitWriterIdle(log));
    EXPECT_EQ(log.WriteLog(1, 1, "next", nullptr, 0, 0, CTime()), 1);
    ASSERT_TRUE(Access::WaitWriterIdle(log));

    const auto lines = kvtest::SplitLogLines(m_dir.ReadFile("cap.log"));
    ASSERT_EQ(lines.size(), 1027u);
    EXPECT_EQ(kvtest::SplitColumns(lines[1024])[0], "1025");
    EXPECT_EQ(kvtest::SplitColumns(lines[1025])[0],
              "日志系统的缓冲列表超出了最大值：1024个，可能是同一时间输出的日志太多了");
    // Dropped entries were counted: they passed the level test.
    EXPECT_EQ(lines[1026], "next\t2021-01-07 10:00:00\t0x1\t1\t1029");
    log.Clean();
}

TEST_F(LogSystemTest, DailyLogSwitchesFilesAtTheFirstEntryOfANewDay)
{
    m_clock.SetTime(CTime(2021, 1, 7, 23, 59, 59).GetTime());
    CLogSystem log("Test", nullptr);
    ASSERT_EQ(log.Init(m_dir.File("log/Day.log").c_str(), LOGSAVEMODE_DAILY, LOGFILETYPE_LOCAL, nullptr), 1);
    EXPECT_EQ(log.WriteLog(1, 1, "before", nullptr, 0, 0, CTime()), 1);
    ASSERT_TRUE(Access::WaitWriterIdle(log));
    m_clock.SetTime(CTime(2021, 1, 8, 0, 0, 1).GetTime());
    EXPECT_EQ(log.WriteLog(1, 1, "after", nullptr, 0, 0, CTime()), 1);
    ASSERT_TRUE(Access::WaitWriterIdle(log));

    EXPECT_EQ(m_dir.ReadFile("log/2021_01_07_Day.log"),
              Header("2021-01-07 23:59:59") + "before\t2021-01-07 23:59:59\t0x1\t1\t1\r\n");
    EXPECT_EQ(m_dir.ReadFile("log/2021_01_08_Day.log"),
              Header("2021-01-08 00:00:01") + "after\t2021-01-08 00:00:01\t0x1\t1\t2\r\n");
    EXPECT_EQ(std::string(log.GetCurrentLogFileName()), m_dir.File("log/2021_01_08_Day.log"));
    log.Clean();

    // A log opened just before midnight puts its first entry of the next day in a new file.
    m_clock.SetTime(CTime(2021, 1, 9, 23, 59, 59).GetTime());
    CLogSystem late("Test", nullptr);
    ASSERT_EQ(late.Init(m_dir.File("log/Late.log").c_str(), LOGSAVEMODE_DAILY, LOGFILETYPE_LOCAL, nullptr), 1);
    m_clock.SetTime(CTime(2021, 1, 10, 0, 0, 1).GetTime());
    EXPECT_EQ(late.WriteLog(1, 1, "first", nullptr, 0, 0, CTime()), 1);
    late.Clean();
    EXPECT_EQ(kvtest::SplitLogLines(m_dir.ReadFile("log/2021_01_09_Late.log")).size(), 0u);
    EXPECT_EQ(kvtest::SplitLogLines(m_dir.ReadFile("log/2021_01_10_Late.log")).size(), 1u);
}

TEST_F(LogSystemTest, EntryRecordLayout)
{
    STableCurrencyLog rec{};
    rec.dwRecordLen = 0x01020304;
    rec.dwUserID = 0x55667788;
    rec.dwGlobalID = 0x11223344;
    rec.wCode = 0xBEEF;
    rec.nTime32 = 0x0A0B0C0D;
    std::memcpy(rec.szText, "hi", 3);
    rec.dwLevel = 3;
    rec.llTime = 0x0102030405060708;
    std::memcpy(rec.szFile, "F.cpp", 6);
    rec.nLine = 77;
    const auto expected = kvtest::Bytes()
                              .u32(0x01020304)
                              .fill(0, 4)
                              .u32(0x55667788)
                              .u32(0x11223344)
                              .fill(0, 72)
                              .u16(0xBEEF)
                              .i32(0x0A0B0C0D)
                              .fill(0, 146)
                              .str("hi")
                              .fill(0, 510)
                              .u32(3)
                              .i64(0x0102030405060708)
                              .u32(0)
                              .str("F.cpp")
                              .fill(0, 515)
                              .i32(77);
    ASSERT_EQ(expected.size(), sizeof rec);
    EXPECT_EQ(kvtest::Hex(&rec, sizeof rec), kvtest::Hex(expected.vec()));
}

TEST_F(LogSystemTest, BinaryLogWritesTheRecordUpToItsTextTerminator)
{
    CLogSystem log("Test", nullptr);
    log.EnableBinary(1);
    ASSERT_EQ(log.Init(m_dir.File("bin.log").c_str(), LOGSAVEMODE_CREATE, LOGFILETYPE_LOCAL, nullptr), 1);
    EXPECT_EQ(log.WriteLog(0xE001002Eu, 4, "abc", "F.cpp", 7, 0x11223344, 0x55667788, 0, CTime()), 1);
    log.Clean();

    const int32_t now = static_cast<int32_t>(CTime(2021, 1, 7, 10, 0, 0).GetTime());
    const auto record = kvtest::Bytes()
                            .u32(244)
                            .fill(0, 4)
                            .u32(0x55667788)
                            .u32(0x11223344)
                            .fill(0, 72)
                            .u16(0x002E)
                            .i32(now)
                            .fill(0, 146)
                            .str("abc")
                            .u8(0);
    ASSERT_EQ(record.size(), 244u);
    const std::string header = Header("2021-01-07 10:00:00");
    const std::string file = m_dir.ReadFile("bin.log");
    ASSERT_EQ(file.size(), header.size() + 244);
    EXPECT_EQ(file.substr(0, header.size()), header);
    EXPECT_EQ(kvtest::Hex(file.data() + header.size(), 244), kvtest::Hex(record.vec()));
}

TEST_F(LogSystemTest, RecordFormSetsTheTimeAndCutsUnterminatedFields)
{
    CLogSystem log("Test", nullptr);
    ASSERT_EQ(log.Init(m_dir.File("rec.log").c_str(), LOGSAVEMODE_CREATE, LOGFILETYPE_LOCAL, nullptr), 1);
    STableCurrencyLog rec{};
    std::memset(rec.szText, 'x', sizeof rec.szText);
    std::memset(rec.szFile, 'f', sizeof rec.szFile);
    rec.wCode = 0x12;
    rec.dwLevel = 2;
    rec.nLine = 5;
    rec.llTime = 1;
    EXPECT_EQ(log.WriteLog(rec), 1);
    log.SetOutLogCondition("3");
    EXPECT_EQ(log.WriteLog(rec), 0);
    log.Clean();
    const auto lines = kvtest::SplitLogLines(m_dir.ReadFile("rec.log"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(511, 'x') + "\t2021-01-07 10:00:00\t0x12\t2\t1\t" + std::string(519, 'f') + "\t5");
}

TEST_F(LogSystemTest, AcceptedCountIsExactUnderConcurrentWriters)
{
    CLogSystem log("Test", nullptr);
    ASSERT_EQ(log.Init(m_dir.File("mt.log").c_str(), LOGSAVEMODE_CREATE, LOGFILETYPE_LOCAL, nullptr), 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [&log]
            {
                for (int i = 0; i < 100; ++i) log.WriteLog(1, 1, "x", nullptr, 0, 0, CTime());
            });
    for (auto& t : threads) t.join();
    ASSERT_TRUE(Access::WaitWriterIdle(log));
    EXPECT_EQ(log.WriteLog(1, 1, "last", nullptr, 0, 0, CTime()), 1);
    log.Clean();
    const auto lines = kvtest::SplitLogLines(m_dir.ReadFile("mt.log"));
    ASSERT_EQ(lines.size(), 801u);
    EXPECT_EQ(lines.back(), "last\t2021-01-07 10:00:00\t0x1\t1\t801");
}

TEST_F(LogSystemTest, CleanLeavesAStuckWriterRunningAndReportsIt)
{
    CLogSystem log("Stuck", nullptr);
    ASSERT_EQ(log.Init(m_dir.File("stuck.log").c_str(), LOGSAVEMODE_CREATE, LOGFILETYPE_LOCAL, nullptr), 1);
    Access::SetQuitWait(log, 20);
    Access::HoldWriter(log, true);
    EXPECT_EQ(log.WriteLog(1, 1, "one", nullptr, 0, 0, CTime()), 1);
    EXPECT_EQ(log.Clean(), 1);
    EXPECT_TRUE(log.HasWriterThread());
    EXPECT_THAT(plat::DebugOutput(), ElementsAre(HasSubstr("Stuck")));
    // Nothing was freed: the log still takes entries.
    EXPECT_EQ(log.WriteLog(1, 1, "two", nullptr, 0, 0, CTime()), 1);

    Access::HoldWriter(log, false);
    Access::SetQuitWait(log, 10000);
    EXPECT_EQ(log.Clean(), 1);
    EXPECT_FALSE(log.HasWriterThread());
    const auto lines = kvtest::SplitLogLines(m_dir.ReadFile("stuck.log"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[1], HasSubstr("two\t"));
}

TEST_F(LogSystemTest, PackedFileLogsUseTheStore)
{
    const std::string settings = m_dir.WriteFile("ostra.ini", "[Ostra]\r\nRoot=" + m_dir.File("store") + "\r\n");
    ASSERT_EQ(NFile_Init(settings.c_str()), 0);
    {
        CLogSystem text("Test", nullptr);
        ASSERT_EQ(text.Init("Logs\\Text.log", LOGSAVEMODE_DAILY, LOGFILETYPE_PACKED, nullptr), 1);
        EXPECT_EQ(text.WriteLog(1, 1, "t", nullptr, 0, 0, CTime()), 1);
        text.Clean();
        // No header in a packed file.
        EXPECT_EQ(m_dir.ReadFile("store/Logs/2021_01_07_Text.log"), "t\t2021-01-07 10:00:00\t0x1\t1\t1\r\n");
    }
    {
        // A binary daily log keeps only the prefixed name; it appends (flags 256).
        for (int round = 0; round < 2; ++round)
        {
            CLogSystem bin("Test", nullptr);
            bin.EnableBinary(1);
            ASSERT_EQ(bin.Init("OperatorLog\\OperatorLog.log", LOGSAVEMODE_DAILY, LOGFILETYPE_PACKED, nullptr), 1);
            EXPECT_EQ(bin.WriteLog(1, 1, "ab", nullptr, 0, 0, CTime()), 1);
            bin.Clean();
        }
        EXPECT_EQ(m_dir.ReadFile("store/2021_01_07_OperatorLog").size(), 2u * 243);
    }
    NFile_Close();
}
