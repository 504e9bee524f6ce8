#include "rules/services/LogFileEx.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "testing/temp_dir.h"
#include "testing/time_zone_guard.h"
#include "win32/clock.h"
#include "win32/file.h"
#include "win32/thread.h"

namespace
{
constexpr time_t kLogFileEx20080715_102030 = 1216088430;  // local time (CST-8)

// "[stamp]:[this thread]:text" + CR LF.
std::string LogFileExLine(const char* stamp, const std::string& text)
{
    return std::string("[") + stamp + "]:[" + std::to_string(static_cast<int>(GetCurrentThreadId())) + "]:" + text +
           "\r\n";
}
std::string Header(const char* stamp)
{
    return LogFileExLine(stamp, "[ObjectHeader]");
}
std::string Footer(const char* stamp)
{
    return LogFileExLine(stamp, "[ObjectLoggedEnd]") + "\r\n";
}

class LogFileEx : public ::testing::Test
{
protected:
    void SetUp() override { clock.SetTime(kLogFileEx20080715_102030); }
    std::string Name() const { return dir.Path() + "/Game"; }

    // The clock constants are China Standard Time dates.
    kvtest::TimeZoneGuard zone{"CST-8"};
    plat::TestClock clock;
    kvtest::TempDir dir;
};
}  // namespace

TEST_F(LogFileEx, ModeOneWritesEachLineAndFooterKeepsOpeningTime)
{
    CLogFileEx log;
    log.Open(1, 10000, Name().c_str());
    EXPECT_EQ(std::string(log.GetFileName()), Name() + "_Log_07_15.log");
    log.Write("a");
    clock.Advance(2000);
    log.Write("b");
    EXPECT_EQ(dir.ReadFile("Game_Log_07_15.log"), Header("2008-07-15 10:20:30") +
                                                      LogFileExLine("2008-07-15 10:20:30", "a") +
                                                      LogFileExLine("2008-07-15 10:20:32", "b"));
    clock.Advance(5000);
    log.Close();
    EXPECT_EQ(dir.ReadFile("Game_Log_07_15.log"),
              Header("2008-07-15 10:20:30") + LogFileExLine("2008-07-15 10:20:30", "a") +
                  LogFileExLine("2008-07-15 10:20:32", "b") + Footer("2008-07-15 10:20:30"));
    log.Close();  // closed: nothing more
    EXPECT_EQ(log.IsOpen(), 0);
}

TEST_F(LogFileEx, QueuedModesWriteInBatchesOrKeepTheNewest)
{
    struct Case
    {
        int mode, cap, writes;
        std::string beforeClose, afterClose;  // lines written, by letter
    };
    const Case cases[] = {
        {2, 2, 2, "", "ab"},        // two queued, written at Close
        {2, 2, 3, "abc", "abc"},    // the third write passes the cap: all three written
        {2, 2, 5, "abc", "abcde"},  // two more queued again
        {3, 3, 5, "", "cde"},       // only the newest three, at Close
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " cap " << c.cap << " writes " << c.writes);
        kvtest::TempDir d;
        CLogFileEx log;
        log.Open(c.mode, c.cap, (d.Path() + "/Q").c_str());
        for (int i = 0; i < c.writes; ++i) log.Write(std::string(1, static_cast<char>('a' + i)).c_str());
        auto expect = [&](const std::string& letters, bool closed)
        {
            std::string text = Header("2008-07-15 10:20:30");
            for (char l : letters) text += LogFileExLine("2008-07-15 10:20:30", std::string(1, l));
            return closed ? text + Footer("2008-07-15 10:20:30") : text;
        };
        EXPECT_EQ(d.ReadFile("Q_Log_07_15.log"), expect(c.beforeClose, false));
        log.Close();
        EXPECT_EQ(d.ReadFile("Q_Log_07_15.log"), expect(c.afterClose, true));
    }
}

TEST_F(LogFileEx, FirstWriteOnANewDayOrMonthStartsANewFile)
{
    struct Case
    {
        time_t open, write;
        const char *openStamp, *writeStamp, *oldFile, *newFile;
    };
    const Case cases[] = {
        {1216137599, 1216137600, "2008-07-15 23:59:59", "2008-07-16 00:00:00", "L_Log_07_15.log", "L_Log_07_16.log"},
        {1213496430, kLogFileEx20080715_102030, "2008-06-15 10:20:30", "2008-07-15 10:20:30", "L_Log_06_15.log",
         "L_Log_07_15.log"},
    };
    for (const Case& c : cases)
    {
        kvtest::TempDir d;
        clock.SetTime(c.open);
        CLogFileEx log;
        log.Open(1, 10000, (d.Path() + "/L").c_str());
        log.Write("x");
        clock.SetTime(c.write);
        log.Write("y");
        EXPECT_EQ(d.ReadFile(c.oldFile), Header(c.openStamp) + LogFileExLine(c.openStamp, "x") + Footer(c.openStamp));
        EXPECT_EQ(d.ReadFile(c.newFile), Header(c.writeStamp) + LogFileExLine(c.writeStamp, "y"));
    }
}

TEST_F(LogFileEx, SecondOpenAppendsAndModeZeroOpenChangesNothing)
{
    CLogFileEx log;
    log.Open(1, 10000, Name().c_str());
    log.Write("a");
    log.Open(1, 10000, Name().c_str());  // closes with a footer, then appends
    log.Write("b");
    log.Open(0, 5, (dir.Path() + "/Other").c_str());
    EXPECT_EQ(log.GetMode(), 1);
    EXPECT_EQ(log.IsOpen(), 1);
    log.Write("c");
    log.Close();
    const char* t = "2008-07-15 10:20:30";
    EXPECT_EQ(dir.ReadFile("Game_Log_07_15.log"), Header(t) + LogFileExLine(t, "a") + Footer(t) + Header(t) +
                                                      LogFileExLine(t, "b") + LogFileExLine(t, "c") + Footer(t));
    EXPECT_FALSE(dir.Exists("Other_Log_07_15.log"));
}

TEST_F(LogFileEx, MissingFolderLosesLinesAndEveryWriteTriesAgain)
{
    const std::string name = dir.Path() + "/missing/Game";
    CLogFileEx log;
    log.Open(1, 10000, name.c_str());
    log.Write("lost");
    EXPECT_EQ(log.IsOpen(), 0);
    ASSERT_TRUE(CreateDirectoryA((dir.Path() + "/missing").c_str(), nullptr));
    clock.Advance(1000);
    log.Write("kept");
    log.Close();
    const char* t = "2008-07-15 10:20:31";
    EXPECT_EQ(dir.ReadFile("missing/Game_Log_07_15.log"), Header(t) + LogFileExLine(t, "kept") + Footer(t));
}

TEST_F(LogFileEx, LongLineIsCutTo1023CharactersWithoutLineEnd)
{
    CLogFileEx log;
    log.Open(1, 10000, Name().c_str());
    log.Write(std::string(2000, 'x').c_str());
    log.Write("next");
    log.Close();
    const char* t = "2008-07-15 10:20:30";
    std::string cut = LogFileExLine(t, "");
    cut.resize(cut.size() - 2);  // the stamp without its line end
    cut += std::string(1023 - cut.size(), 'x');
    EXPECT_EQ(dir.ReadFile("Game_Log_07_15.log"), Header(t) + cut + LogFileExLine(t, "next") + Footer(t));
}

TEST_F(LogFileEx, BatchesFromManyThreadsWriteEveryLineOnce)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 400;
    CLogFileEx log;
    log.Open(2, 7, Name().c_str());
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back(
            [&log, t]
            {
                for (int i = 0; i < kLines; ++i)
                    log.Write(("<" + std::to_string(t) + "-" + std::to_string(i) + ">").c_str());
            });
    for (auto& w : writers) w.join();
    log.Close();
    const std::string text = dir.ReadFile("Game_Log_07_15.log");
    size_t lines = 0;
    for (size_t at = text.find("]:<"); at != std::string::npos; at = text.find("]:<", at + 1)) ++lines;
    EXPECT_EQ(lines, static_cast<size_t>(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t)
    {
        size_t last = 0;
        for (int i = 0; i < kLines; ++i)
        {
            const std::string tag = "<" + std::to_string(t) + "-" + std::to_string(i) + ">\r\n";
            const size_t at = text.find(tag);
            ASSERT_NE(at, std::string::npos) << tag;
            EXPECT_EQ(text.find(tag, at + 1), std::string::npos) << tag;
            EXPECT_GT(at, last) << tag;  // one thread's lines stay in order
            last = at;
        }
    }
}
