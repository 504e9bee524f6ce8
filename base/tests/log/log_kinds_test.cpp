#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/LogKindTable.h"
#include "base/log/LogKinds.h"
#include "base/log/LogOutputHelp.h"
#include "base/log/ProcessFlags.h"
#include "testing/base/error_log_capture.h"

using kvtest::SplitColumns;
using ::testing::_;
using ::testing::ElementsAre;

namespace
{
std::vector<std::string> Texts(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(SplitColumns(line)[0]);
    return out;
}

// Releases a log kind and clears its process flag when a case ends, also when an assertion
// ends it early, so that no later test meets them.
struct KindCleanup
{
    int (*release)();
    int* flag = nullptr;
    ~KindCleanup()
    {
        release();
        if (flag) *flag = 0;
    }
};
}  // namespace

TEST(LogKinds, CustomAndHeartJumpLogsWriteWithoutPrefixAtLevelFour)
{
    const struct
    {
        ELogKind kind;
        int (*init)(const char*);
        int (*release)();
        int (*formatted)(const char*, int, const char*, ...);
        int (*text)(const char*, const char*, int);
        const char* file;
    } kinds[] = {
        {LOGKIND_CUSTOM, &InitCustomLogSystem, &ReleaseCustomLogSystem, &OutputCustomLog, &OutputCustomLog,
         "CustomLog_test_k.log"},
        {LOGKIND_HEARTJUMP, &InitSeverHeartjumpingSystem, &ReleaseSeverHeartjumpingSystem, &OutputHeartJumpLog,
         &OutputHeartJumpLog, "HeartJump_test_k.log"},
    };
    for (const auto& k : kinds)
    {
        kvtest::ErrorLogCapture capture;
        KindCleanup cleanup{k.release};
        ASSERT_EQ(k.init("k"), 1) << k.file;
        EXPECT_EQ(k.formatted("F.cpp", 3, "n=%d", 4), 1);
        EXPECT_EQ(k.text("t%d", "G.cpp", 5), 1);
        GetLogOfKind(k.kind)->SetOutLogCondition("5");
        EXPECT_EQ(k.formatted("F.cpp", 3, "n=%d", 4), 0);
        EXPECT_EQ(k.text("t", "G.cpp", 5), 0);
        k.release();
        EXPECT_EQ(GetLogOfKind(k.kind), nullptr);
        const auto lines = capture.LinesOf(k.file);
        ASSERT_EQ(lines.size(), 2u) << k.file;
        const auto a = SplitColumns(lines[0]);
        EXPECT_THAT(a, ElementsAre("n=4", _, "0x0", "4", _, "F.cpp", "3"));
        EXPECT_EQ(SplitColumns(lines[1])[0], "t%d");
        EXPECT_EQ(k.text("t", "G.cpp", 5), -1);
    }
}

TEST(LogKinds, LostItemAndItemInfoLogsWriteOnlyWhileFlagged)
{
    const struct
    {
        int (*init)(const char*);
        int (*release)();
        int (*output)(DWORD, const char*, int, const char*, ...);
        int* flag;
        const char* prefix;
        const char* file;
    } kinds[] = {
        {&InitLoseItemLogSystem, &ReleaseLoseItemLogSystem, &OutPutloseItemLog, &g_bVovedLoseItemLog, "LoseItem： ",
         "LoseItemLog_test_k.log"},
        {&InitSaveItemInfoLogSystem, &ReleaseSaveItemInfoLogSystem, &OutSaveItemInfoLog, &g_bSaveItemInfoLog,
         "SaveItemInfo： ", "SaveItemInfoLog_test_k.log"},
    };
    for (const auto& k : kinds)
    {
        kvtest::ErrorLogCapture capture;
        KindCleanup cleanup{k.release, k.flag};
        *k.flag = 1;
        EXPECT_EQ(k.output(0xE0010000u, "F", 1, "none"), -1);  // no log yet
        ASSERT_EQ(k.init("k"), 1);
        *k.flag = 0;
        EXPECT_EQ(k.output(0xE0010000u, "F", 1, "off"), -1);
        *k.flag = 1;
        EXPECT_EQ(k.output(0x50010000u, "F", 2, "item %d", 9), 1);
        *k.flag = 0;
        k.release();
        const auto lines = capture.LinesOf(k.file);
        ASSERT_EQ(lines.size(), 1u) << k.file;
        EXPECT_THAT(SplitColumns(lines[0]),
                    ElementsAre(std::string(k.prefix) + "item 9", _, "0x0", "2", "1", "F", "2"));
    }
}

TEST(LogKinds, WriteErrorAndWriteHeartJumpTakeTheLevelOfTheCode)
{
    kvtest::ErrorLogCapture capture;
    KindCleanup cleanup{&ReleaseSeverHeartjumpingSystem};
    ASSERT_EQ(InitSeverHeartjumpingSystem(nullptr), 1);
    EXPECT_EQ(GetErrorLogSystem()->WriteError(0x8001000Au, "E", 1, "e%d", 1), 1);
    EXPECT_EQ(GetHeartJumpSystem()->WriteHeartJump(0x4001000Bu, "H", 2, "h%d", 2), 1);
    ReleaseSeverHeartjumpingSystem();
    EXPECT_THAT(SplitColumns(capture.Lines().at(0)), ElementsAre("e1", _, "0xA", "3", "1", "E", "1"));
    EXPECT_THAT(SplitColumns(capture.LinesOf("HeartJump_test.log").at(0)),
                ElementsAre("h2", _, "0xB", "2", "1", "H", "2"));
}

TEST(LogKinds, OutputHelpReportsByKind)
{
    kvtest::ErrorLogCapture capture;
    using log_help::CLogOutputHelp;
    EXPECT_EQ(CLogOutputHelp().SetFilePos(0, "A", 1).ShowLog(0x1, "i%d", 0), 1);
    EXPECT_EQ(CLogOutputHelp().SetFilePos(1, "A", 2).ShowLog(0x2, "w%s", "%d"), 1);
    EXPECT_EQ(CLogOutputHelp().SetFilePos(2, "A", 3).ShowLog(0x3, "e"), 1);
    EXPECT_EQ(CLogOutputHelp().SetFilePos(3, "A", 4).ShowLog(0x4, "b"), 1);
    EXPECT_EQ(CLogOutputHelp().SetFilePos(7, "A", 5).ShowLog(0x5, "odd"), 1);
    const auto lines = capture.Lines();
    EXPECT_THAT(Texts(lines), ElementsAre("Info： i0", "Warning： w%d", "Error： e", "BadlyError： b",
                                          "Error： 无法处理的一个日志请求", "Error： odd"));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_THAT(SplitColumns(lines[4]), ElementsAre(_, _, "0x0", "4", _, "LogSystem", "2677"));
    EXPECT_THAT(SplitColumns(lines[5]), ElementsAre(_, _, "0x5", "1", _, "A", "5"));
}

TEST(LogKinds, ProcessFlags)
{
    EXPECT_EQ(IsVovedLoseItemLog(), 0);
    EXPECT_EQ(IsSaveItemInfoLog(), 0);
    EXPECT_EQ(IsMainServer(), 0);
    EXPECT_EQ(GetMainSceneID(), 0xFFFFFFFFu);
    SetExitMainProcess(3);
    EXPECT_EQ(IsExitMainProcess(), 1);
    EXPECT_EQ(GetExitMainProcessCode(), 3);
    InitExitMainProcess();
    EXPECT_EQ(IsExitMainProcess(), 0);
    EXPECT_EQ(GetExitMainProcessCode(), 0);
    SetServiceMode(1);
    EXPECT_EQ(IsServiceMode(), 1);
    SetServiceMode(0);
}
