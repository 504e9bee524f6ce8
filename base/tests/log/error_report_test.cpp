#include "base/log/ErrorReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/log/LogKindTable.h"
#include "base/log/LogKinds.h"
#include "base/log/LogOutputHelp.h"
#include "base/log/ProcessFlags.h"
#include "testing/base/error_log_capture.h"
#include "win32/clock.h"
#include "win32/system.h"

using kvtest::SplitColumns;
using ::testing::ElementsAre;

namespace
{
// Message, code, level, file and line of each entry line (the time column left out).
std::vector<std::string> Entries(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& line : lines)
    {
        auto cols = SplitColumns(line);
        cols.erase(cols.begin() + 1);  // time
        cols.erase(cols.begin() + 3);  // accepted count
        std::string joined;
        for (const auto& c : cols) joined += (joined.empty() ? "" : "|") + c;
        out.push_back(joined);
    }
    return out;
}
}  // namespace

TEST(ErrorReport, FamiliesWriteTheirPrefixAndTheLevelOfTheCode)
{
    kvtest::ErrorLogCapture capture;
    ASSERT_EQ(capture.InitResult(), 1);
    EXPECT_EQ(OutputError(0xE0010001u, "KVMain", 10, "id %d", 5), 1);
    EXPECT_EQ(OutputBadlyError(0xE0010002u, "KVMain", 11, "%s!", "bad"), 1);
    EXPECT_EQ(OutputWarning(0x50010002u, "KVRandom", 12, "w"), 1);
    EXPECT_EQ(OutputInformation(0x00000003u, "LogSystem", 13, "i %u", 7u), 1);
    EXPECT_EQ(OutputError(0xE0010004u, "100% sure %d", "A", 1), 1);
    EXPECT_EQ(OutputBadlyError(0xA0000005u, "b%s", "B", 2), 1);
    EXPECT_EQ(OutputWarning(0x40000006u, "w%", "C", 3), 1);
    EXPECT_EQ(OutputInformation(0x00000007u, "i", nullptr, 0), 1);
    EXPECT_THAT(
        Entries(capture.Lines()),
        ElementsAre("Error： id 5|0x1|4|KVMain|10", "BadlyError： bad!|0x2|4|KVMain|11",
                    "Warning： w|0x2|2|KVRandom|12", "Info： i 7|0x3|1|LogSystem|13", "Error： 100% sure %d|0x4|4|A|1",
                    "BadlyError： b%s|0x5|3|B|2", "Warning： w%|0x6|2|C|3", "Info： i|0x7|1"));
}

TEST(ErrorReport, NoLogMinimumLevelAndLongMessages)
{
    ASSERT_EQ(GetErrorLogSystem(), nullptr);
    const std::vector<std::function<int()>> calls = {
        [] { return OutputError(1, "F", 1, "x"); },       [] { return OutputBadlyError(1, "F", 1, "x"); },
        [] { return OutputWarning(1, "F", 1, "x"); },     [] { return OutputInformation(1, "F", 1, "x"); },
        [] { return OutputError(1, "x", "F", 1); },       [] { return OutputBadlyError(1, "x", "F", 1); },
        [] { return OutputWarning(1, "x", "F", 1); },     [] { return OutputInformation(1, "x", "F", 1); },
        [] { return OutputCustomLog("F", 1, "x"); },      [] { return OutputCustomLog("x", "F", 1); },
        [] { return OutputHeartJumpLog("F", 1, "x"); },   [] { return OutputHeartJumpLog("x", "F", 1); },
        [] { return OutPutloseItemLog(1, "F", 1, "x"); }, [] { return OutSaveItemInfoLog(1, "F", 1, "x"); },
    };
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i](), -1) << i;

    kvtest::ErrorLogCapture capture;
    GetErrorLogSystem()->SetOutLogCondition("3");
    EXPECT_EQ(OutputError(0x50010002u, "F", 1, "level %d", 2), 0);
    EXPECT_EQ(OutputWarning(0x50010002u, "text", "F", 1), 0);
    GetErrorLogSystem()->SetOutLogCondition("0");
    EXPECT_EQ(OutputError(0x50010002u, "F", 1, "level %d", 2), 1);

    const std::string huge(2000, 'x');
    EXPECT_EQ(OutputError(0xE0010000u, "F", 1, "%s", huge.c_str()), 1);
    EXPECT_EQ(OutputInformation(0xE0010000u, huge.c_str(), "F", 1), 1);
    const auto texts = capture.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Error： level 2");
    EXPECT_EQ(texts[1], "Error： " + std::string(511 - std::string("Error： ").size(), 'x'));
    EXPECT_EQ(texts[2], "Info： " + std::string(511 - std::string("Info： ").size(), 'x'));
}

TEST(ErrorReport, CreateFunctionsBuildPathsAndKeepFailedLogs)
{
    plat::TestClock clock;
    clock.SetTime(CTime(2021, 1, 7, 9, 0, 0).GetTime());
    kvtest::ErrorLogCapture capture;
    const std::string bin = capture.Dir().File("bin/");
    ASSERT_NE(GetErrorLogSystem(), nullptr);
    EXPECT_EQ(std::string(GetErrorLogSystem()->GetCurrentLogFileName()),
              bin + "..\\log\\2021_01_07_ErrorLog_test_capture.log");
    EXPECT_TRUE(capture.Dir().Exists("log/2021_01_07_ErrorLog_test_capture.log"));

    ReleaseErrorLogSystem();
    EXPECT_EQ(InitErrorLogSystem(""), 0);
    EXPECT_EQ(GetErrorLogSystem(), nullptr);
    EXPECT_EQ(InitErrorLogSystem(std::string(261, 't').c_str()), 0);
    EXPECT_EQ(GetErrorLogSystem(), nullptr);
    InitErrorLogSystem(std::string(260, 't').c_str());
    EXPECT_NE(GetErrorLogSystem(), nullptr);

    EXPECT_EQ(InitErrorLogSystem(nullptr), 1);
    EXPECT_EQ(std::string(GetErrorLogSystem()->GetCurrentLogFileName()), bin + "..\\log\\2021_01_07_ErrorLog_test.log");

    // Without para.cfg Init fails; the object is kept and reports return -1.
    std::filesystem::remove(capture.Dir().File("data/para.cfg"));
    EXPECT_EQ(InitErrorLogSystem("again"), 0);
    ASSERT_NE(GetErrorLogSystem(), nullptr);
    EXPECT_EQ(OutputError(0xE0010000u, "F", 1, "lost"), -1);

    // Without a module name: the fallback name and no settings folder.
    plat::SetModuleFileNameForTest("");
    EXPECT_EQ(InitErrorLogSystem("x"), 0);
    EXPECT_NE(GetErrorLogSystem(), nullptr);
    EXPECT_EQ(ReleaseErrorLogSystem(), 1);
    EXPECT_EQ(ReleaseErrorLogSystem(), 1);
}
