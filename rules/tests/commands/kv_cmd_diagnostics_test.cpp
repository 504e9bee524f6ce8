// GM commands on the server itself: logic rates, the host's timing test and counters, and
// configuration reloads sent to every game server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "base/time/ServerBase.h"
#include "gm_cmd_world.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/services/BackgroundThread.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "win32/sync.h"

namespace
{
using kvtest::GMWay;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Lines = std::vector<std::string>;
using LogLines = std::vector<std::pair<int, std::string>>;

class DiagnosticsServer : public IServerBase
{
public:
    void FastLogic() override {}
    void SlowLogic() override {}
};

class KVCmdDiagnosticsTest : public kvtest::GMCmdWorld
{
protected:
    // The requests of one message ID since the last call, by their words.
    std::vector<std::vector<int>> Requests(WORD id)
    {
        std::vector<std::vector<int>> out = m_host.SentWords(id);
        m_host.messages.clear();
        return out;
    }
    std::string LogicLog(const std::string& detail) { return Prefix() + "使用\"logic\"指令," + detail + " ]"; }
};

TEST_F(KVCmdDiagnosticsTest, LogicClampsTheRatesAndLogsThemAsTyped)
{
    const std::string rated = "服务器的额定快速逻辑为<100.000000>fps、慢速逻辑<8.000000>fps。";
    struct Case
    {
        const char* args;
        Lines replies;
        LogLines logs;
    };
    const Case cases[] = {
        {"",
         {"服务器的额定快速逻辑为<20.000000>fps、慢速逻辑<8.000000>fps。", "fast <fps> 更改快速逻辑",
          "slow <fps> 更改慢速逻辑", "now 服务器当前实际逻辑fps"},
         {}},
        {"fast 500", {rated}, {{52, LogicLog("设置当前的快速逻辑为 500.000000 fps," + rated)}}},
        {"fast 0",
         {"服务器的额定快速逻辑为<1.000000>fps、慢速逻辑<8.000000>fps。"},
         {{52, LogicLog(
                   "设置当前的快速逻辑为 0.000000 fps,服务器的额定快速逻辑为<1.000000>fps、慢速逻辑<8.000000>fps。")}}},
        {"fast 30",
         {"服务器的额定快速逻辑为<30.303030>fps、慢速逻辑<8.000000>fps。"},
         {{52,
           LogicLog(
               "设置当前的快速逻辑为 30.000000 fps,服务器的额定快速逻辑为<30.303030>fps、慢速逻辑<8.000000>fps。")}}},
        {"slow 0",
         {"服务器的额定快速逻辑为<20.000000>fps、慢速逻辑<0.100000>fps。"},
         {{52,
           LogicLog(
               "设置当前的慢速逻辑为 0.000000 fps,服务器的额定快速逻辑为<20.000000>fps、慢速逻辑<0.100000>fps。")}}},
        {"slow 80",
         {"服务器的额定快速逻辑为<20.000000>fps、慢速逻辑<50.000000>fps。"},
         {{52,
           LogicLog(
               "设置当前的慢速逻辑为 80.000000 fps,服务器的额定快速逻辑为<20.000000>fps、慢速逻辑<50.000000>fps。")}}},
        {"now",
         {"服务器当前实际逻辑：快速逻辑为<1.000000>fps、慢速逻辑<1.000000>fps。"},
         {{52,
           LogicLog("显示当前的快、慢速逻辑,服务器当前实际逻辑：快速逻辑为<1.000000>fps、慢速逻辑<1.000000>fps。")}}},
        {"faster 5", {"invalid para"}, {}},
    };
    for (GMWay way : {GMWay::Typed, GMWay::Client})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(kvtest::GMWayName(way)) + " " + c.args);
            DiagnosticsServer server;
            Run(way, 11065, "logic", c.args);
            EXPECT_EQ(Replies(), c.replies);
            EXPECT_EQ(Logs(), c.logs);
        }
}

TEST_F(KVCmdDiagnosticsTest, LogicNeedsTheServerAndTheRights)
{
    Run(GMWay::Typed, 11065, "logic", "fast 10");
    EXPECT_THAT(Replies(), ElementsAre("GetServerInst() 初始化失败！"));
    EXPECT_THAT(Logs(), IsEmpty());

    DiagnosticsServer server;
    m_gm->SetRights(5, 0);
    Run(GMWay::Typed, 11065, "logic", "fast 10");
    EXPECT_EQ(server.GetFastLogicFpsLimit(), 20.0f);
    EXPECT_THAT(Replies(), IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdDiagnosticsTest, CmdTimeReadsTheHostAnswerThroughTwoWords)
{
    int answer = 0;
    m_host.answers[1065] = [&answer](const std::vector<int>& words)
    {
        if (words[0] <= 2) *kvtest::RecordingHost::Address<int>(words, 1) = answer;
    };
    struct Case
    {
        const char* args;
        int answer;
        const char* reply;
    };
    const Case cases[] = {
        {"start", 1, "Begin Test"},           {"start", 0, "Begin Test:Lost"},
        {"isstart", 5, "During Testing"},     {"isstart", 0, "服务器测试已经停止或尚未启动\r\n"},
        {"end", 1, "服务器测试已经停止\r\n"}, {"end", 0, "服务器测试无法停止\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.args) + " " + std::to_string(c.answer));
        answer = c.answer;
        Run(GMWay::Typed, 11066, "cmdtime", c.args);
        const auto requests = Requests(1065);
        ASSERT_EQ(requests.size(), 1u);
        ASSERT_EQ(requests[0].size(), 4u);
        EXPECT_EQ(requests[0][0], std::string(c.args) == "start" ? 0 : std::string(c.args) == "isstart" ? 1 : 2);
        EXPECT_EQ(requests[0][3], kGMNet);
        EXPECT_THAT(Replies(), ElementsAre(c.reply));
        EXPECT_THAT(Logs(), ElementsAre(std::make_pair(51, Prefix() + "使用\"cmdtime\"指令," + c.reply + " ]")));
    }

    // The recorded times: no reply, the id in the argument slot.
    Run(GMWay::Client, 11066, "cmdtime", "-1");
    Run(GMWay::Client, 11066, "cmdtime", "12");
    EXPECT_THAT(Requests(1065), ElementsAre(ElementsAre(3, -1, 0, kGMNet), ElementsAre(3, 12, 0, kGMNet)));
    EXPECT_THAT(Replies(), IsEmpty());
    EXPECT_THAT(Logs(), ElementsAre(std::make_pair(
                                        51, Prefix() + "使用\"cmdtime\"指令,获取到目前为止所有使用过的命令记录信息 ]"),
                                    std::make_pair(51, Prefix() + "使用\"cmdtime\"指令,获取ID为12的命令记录信息 ]")));

    // Help, and a host that does not answer.
    m_host.answers.clear();
    Run(GMWay::Typed, 11066, "cmdtime", "");
    EXPECT_EQ(Replies().size(), 6u);
    EXPECT_THAT(Logs(), IsEmpty());
    Run(GMWay::Typed, 11066, "cmdtime", "start");
    EXPECT_THAT(Replies(), ElementsAre("Begin Test:Lost"));
    Logs();
    Requests(1065);

    m_gm->SetRights(5, 0);
    Run(GMWay::Typed, 11066, "cmdtime", "start");
    EXPECT_THAT(Requests(1065), IsEmpty());
    EXPECT_THAT(Replies(), IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdDiagnosticsTest, CountChangePropListsTheHostArray)
{
    int hostCounts[3] = {5, 0, 9};
    m_host.answers[1073] = [&hostCounts](const std::vector<int>& words)
    {
        if (words[0] != 1) return;
        *kvtest::RecordingHost::Address<int>(words, 1) = 1;
        // The array's address fills a pointer-wide variable.
        *kvtest::RecordingHost::Address<int*>(words, 3) = hostCounts;
        *kvtest::RecordingHost::Address<int>(words, 5) = 3;
    };
    Run(GMWay::Typed, 11170, "countchangeprop", "list");
    EXPECT_THAT(Replies(), ElementsAre("当前正在计算中", "ID=0, 刷新次数=5", "ID=1, 刷新次数=0", "ID=2, 刷新次数=9"));

    struct Case
    {
        const char* args;
        Lines replies;
        int operation;  // of the one request; -1 for none
        int value;
    };
    const Case cases[] = {
        {"", {"list 列出计算结果", "0|1 计算开关"}, -1, 0},
        {"0", {"CountChangePropTime 0"}, 0, 0},
        {"1", {"CountChangePropTime 1"}, 0, 1},
        {"2", {"invalid para"}, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args);
        Requests(1073);
        Run(GMWay::Client, 11170, "countchangeprop", c.args);
        EXPECT_EQ(Replies(), c.replies);
        const auto requests = Requests(1073);
        if (c.operation < 0)
        {
            EXPECT_THAT(requests, IsEmpty());
            continue;
        }
        ASSERT_EQ(requests.size(), 1u);
        ASSERT_EQ(requests[0].size(), 7u);
        EXPECT_EQ(requests[0][0], c.operation);
        EXPECT_EQ(requests[0][1], c.value);
        EXPECT_EQ(requests[0][2], 0);
    }
    EXPECT_THAT(Logs(), IsEmpty());

    // A host that ignores the request leaves everything at 0.
    m_host.answers.clear();
    Run(GMWay::Typed, 11170, "countchangeprop", "list");
    EXPECT_THAT(Replies(), ElementsAre("当前没有计算"));
}

TEST_F(KVCmdDiagnosticsTest, CmdCountListsCountsAndTheSubListAfter12103)
{
    std::vector<DWORD> counts(105, 0);
    DWORD subCounts[4] = {0, 6, 0, 1};
    m_host.answers[1075] = [&counts, &subCounts](const std::vector<int>& words)
    {
        using kvtest::RecordingHost;
        if (words[0] == 1)
        {
            *RecordingHost::Address<DWORD>(words, 1) = 1500;
            *RecordingHost::Address<DWORD*>(words, 3) = counts.data();
            *RecordingHost::Address<int>(words, 5) = static_cast<int>(counts.size());
        }
        else if (words[0] == 2)
        {
            *RecordingHost::Address<DWORD*>(words, 3) = subCounts;
            *RecordingHost::Address<int>(words, 5) = 4;
        }
        else if (words[0] == 3)
            *RecordingHost::Address<DWORD>(words, 5) = 12;
    };
    counts[1] = 3;
    counts[103] = 2;
    counts[104] = 4;
    Run(GMWay::Client, 11171, "cmdcount", "list");
    EXPECT_THAT(Replies(), ElementsAre("消息ID=12001, 发送次数=3 ", "消息ID=12103, 发送次数=2 ",
                                       "---------- 子消息ID=1, 发送次数=6 ", "---------- 子消息ID=3, 发送次数=1 ",
                                       "消息ID=12104, 发送次数=4 ", "发送总包长 12 K字节",
                                       "消息计数器已经运行 1500 ms 总消息数 9"));
    const auto requests = Requests(1075);
    ASSERT_EQ(requests.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        ASSERT_EQ(requests[i].size(), 7u);
        EXPECT_EQ(requests[i][0], static_cast<int>(i) + 1);
    }
    EXPECT_THAT(std::vector<int>(requests[1].begin() + 1, requests[1].begin() + 3), ElementsAre(0, 0));
    EXPECT_THAT(std::vector<int>(requests[2].begin() + 1, requests[2].begin() + 5), ElementsAre(0, 0, 0, 0));

    // No line for 12103: no sub-list either.
    counts[103] = 0;
    Run(GMWay::Typed, 11171, "cmdcount", "list");
    EXPECT_THAT(Replies(), ElementsAre("消息ID=12001, 发送次数=3 ", "消息ID=12104, 发送次数=4 ", "发送总包长 12 K字节",
                                       "消息计数器已经运行 1500 ms 总消息数 7"));
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdDiagnosticsTest, CmdCountSwitchesAndTestsItsRightsOnTheTypedLine)
{
    struct Case
    {
        const char* args;
        Lines replies;
        std::vector<std::vector<int>> requests;
    };
    const Case cases[] = {
        {"", {"list 列出消息统计结果", "start 打开计数器", "end  关闭计数器"}, {}},
        {"start", {"消息计数器已经启动！"}, {{0, 0, 0, 0, 0, 0, 0}}},
        {"end", {"消息计数器已经关闭！"}, {{0, 1, 0, 0, 0, 0, 0}}},
        {"count", {"invalid para"}, {}},
        {"list", {"您还没有启动消息计数器！"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args);
        Run(GMWay::Typed, 11171, "cmdcount", c.args);
        EXPECT_EQ(Replies(), c.replies);
        auto requests = Requests(1075);
        if (std::string(c.args) != "list")
        {
            EXPECT_EQ(requests, c.requests);
        }
    }

    // Rights below the table's 8: the typed line changes nothing, the client gate refuses.
    m_gm->SetRights(7, 0);
    Run(GMWay::Typed, 11171, "cmdcount", "start");
    EXPECT_THAT(Requests(1075), IsEmpty());
    EXPECT_THAT(Replies(), IsEmpty());
    Run(GMWay::Client, 11171, "cmdcount", "start");
    EXPECT_THAT(Requests(1075), IsEmpty());
    EXPECT_THAT(Replies(), ElementsAre("您没有权限执行此命令！请先激活GM权限！"));
}

class KVCmdReloadCfgTest : public KVCmdDiagnosticsTest
{
protected:
    KVCmdReloadCfgTest() { m_host.CaptureOtherServer(); }
    std::string ReloadLog(const std::string& text)
    {
        return Prefix(kGMScene, true) + "使用\"reloadcfg " + text + "\"指令重新加载服务器配置文件 ]";
    }
};

TEST_F(KVCmdReloadCfgTest, TheRecordGoesToEveryServerAsKind4902)
{
    const std::string longText = "r " + std::string(600, 'x');
    struct Case
    {
        std::string args;
        std::string carried;
    };
    const Case cases[] = {
        {"f", "f"}, {"s now", "s now"}, {"R 1,2,3,4", "R 1,2,3,4"}, {longText, longText.substr(0, 437)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.substr(0, 20));
        m_host.otherServer.clear();
        Run(GMWay::Typed, 11068, "reloadcfg", c.args);
        // The log line keeps what its record holds.
        const auto logs = Logs();
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].first, 54);
        const std::string line = ReloadLog(c.args);
        EXPECT_EQ(logs[0].second, c.args.size() < 100 ? line : line.substr(0, logs[0].second.size()));
        EXPECT_THAT(Replies(),
                    ElementsAre("Successful in sending the following command: loading configuration files again"));
        ASSERT_EQ(m_host.otherServer.size(), 1u);
        const SCommandToGSInfo& record = m_host.otherServer[0];
        EXPECT_EQ(static_cast<int>(record.wKind), 3);
        EXPECT_EQ(static_cast<int>(record.wSource), kGMScene);
        EXPECT_EQ(static_cast<int>(record.wTargetServer), 0xFFFF);
        EXPECT_EQ(static_cast<int>(record.Body.nWord0), -1);
        EXPECT_EQ(static_cast<int>(record.Body.nCommandID), 4902);
        const auto expected = kvtest::Bytes()
                                  .i32(kGMNet)
                                  .i32(kGMGlobal)
                                  .i32(static_cast<int>(c.carried.size()))
                                  .raw(c.carried.data(), c.carried.size())
                                  .u8(0)
                                  .vec();
        EXPECT_EQ(kvtest::RecordingHost::UserBytes(record), expected);
    }
    EXPECT_EQ(kvtest::RecordingHost::UserBytes(m_host.otherServer[0]).size(), 450u);
}

TEST_F(KVCmdReloadCfgTest, HelpLogsFirstAndRightsGuardEverything)
{
    Run(GMWay::Client, 11068, "reloadcfg", "");
    EXPECT_THAT(Logs(), ElementsAre(std::make_pair(54, ReloadLog(""))));
    EXPECT_THAT(Replies(),
                ElementsAre("reloadcfg s : reload system.cfg 文件", "reloadcfg f : reload FormulaParameter.cfg 文件",
                            "reloadcfg c : reload CityBattle.cfg 文件", "reloadcfg a : 重新加载广告文件"));
    EXPECT_THAT(m_host.otherServer, IsEmpty());

    m_gm->SetRights(5, 0);
    Run(GMWay::Typed, 11068, "reloadcfg", "f");
    EXPECT_THAT(Logs(), IsEmpty());
    EXPECT_THAT(Replies(), IsEmpty());
    EXPECT_THAT(m_host.otherServer, IsEmpty());
}

const void* DiagnosticsSignalRun(const void* data)
{
    SetEvent(const_cast<void*>(data));
    return nullptr;
}

TEST_F(KVCmdReloadCfgTest, CityBattleIsReloadedHereAndTheRecordStillGoes)
{
    CServerAsyncTaskManager tasks;
    ASSERT_EQ(tasks.Build(0, 0), S_OK);
    g_DataBaseBackgroundThread.Start(true, 0);
    CSortMissionDBMng db(nullptr, 0, 0);
    CKVOperatorMng::m_pKVOperatorMng->m_pSortMissionDBMng = &db;
    CCityBattleMng* before = CCityBattleMng::GetCityBattleMng();
    // Runs what the worker holds, then the finish steps.
    auto drain = [&tasks]
    {
        HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ASSERT_EQ(tasks.PushTask(SSrvAsyncTask{1, &DiagnosticsSignalRun, done, nullptr}, 1), S_OK);
        EXPECT_EQ(WaitForSingleObject(done, 10000), WAIT_OBJECT_0);
        CloseHandle(done);
        tasks.LogicFrame();
    };

    for (const char* args : {"c", "C x"})
    {
        SCOPED_TRACE(args);
        m_host.otherServer.clear();
        Run(GMWay::Typed, 11068, "reloadcfg", args);
        drain();
        CCityBattleMng* now = CCityBattleMng::GetCityBattleMng();
        EXPECT_NE(now, nullptr);
        EXPECT_NE(now, before) << "a fresh state was installed";
        before = now;
        EXPECT_EQ(m_host.otherServer.size(), 1u);
    }
    Run(GMWay::Typed, 11068, "reloadcfg", "f c");
    drain();
    EXPECT_EQ(CCityBattleMng::GetCityBattleMng(), before) << "only the first token counts";

    g_DataBaseBackgroundThread.Stop(0, 0);
    CKVOperatorMng::m_pKVOperatorMng->m_pSortMissionDBMng = nullptr;
    delete CCityBattleMng::SetNewCityBattleMng(nullptr);
}
}  // namespace
