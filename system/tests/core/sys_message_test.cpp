#include "system/core/SysMessage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/commands/PackSequence.h"
#include "rules/front/ICmdCentral.h"
#include "system/core/SysGlobals.h"
#include "test_module_mng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/rules/recording_central.h"
#include "win32/clock.h"

namespace
{
using systest::DrainSysMsgQueue;

class SysMessage : public testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = g_SysGobals;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        DrainSysMsgQueue();
    }
    void TearDown() override
    {
        DrainSysMsgQueue();
        g_SysGobals = m_saved;
    }

    // Puts the manager into `state` (states without module included).
    void Enter(ENUM_MODULE_STATE state)
    {
        m_mng.EnterState(state);
        ASSERT_EQ(m_mng.GetModuleState(), state);
    }

    plat::TestClock m_clock;
    kvtest::ErrorLogCapture m_capture;
    systest::TestModuleMng m_mng;
    SMirvaneSysGobals m_saved;
};

TEST_F(SysMessage, QueuesOnePackPerMessageInCallOrder)
{
    Enter(MODULE_GAME);
    EXPECT_EQ(SYS_Message(2200, 1, 2, 3, "abc", 3), S_OK);
    EXPECT_EQ(SYS_Message(18102, 0, 0, 65535, nullptr, 0), S_OK);
    const std::vector<systest::QueuedPack> packs = DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].size, 13);
    EXPECT_EQ(packs[0].id, 2200);
    EXPECT_EQ(packs[0].param1, 1);
    EXPECT_EQ(packs[0].param2, 2);
    EXPECT_EQ(packs[0].param3, 3);
    EXPECT_EQ(packs[0].body, "abc");
    EXPECT_EQ(packs[1].id, 18102);
    EXPECT_EQ(packs[1].param3, 65535);
    EXPECT_EQ(packs[1].size, 10);
}

// Which ids of the checked range pass in which state, and the report of each refusal.
TEST_F(SysMessage, ChecksIdsOfTheClientRangeByModuleState)
{
    struct Case
    {
        ENUM_MODULE_STATE state;
        WORD id;
        bool queued;
        std::string report;
    };
    const std::vector<Case> cases = {
        {MODULE_LOADING, 2101, true, ""},
        {MODULE_GAME, 11998, true, ""},
        {MODULE_LOGIN, 2101, false,
         "Error： SYS_Message()不能在客户端Login模块发送 网络高层消息：\n    CmdID = 2101, Size = 4\n"},
        {MODULE_LOGIN, 11998, false,
         "Error： SYS_Message()不能在客户端Login模块发送 网络高层消息：\n    CmdID = 11998, Size = 4\n"},
        {MODULE_SHELL, 2107, true, ""},
        {MODULE_SHELL, 2109, true, ""},
        {MODULE_CREATE_CHARACTER, 4203, true, ""},
        {MODULE_CREATE_CHARACTER, 4278, true, ""},
        {MODULE_SHELL, 4539, true, ""},
        {MODULE_SHELL, 2108, false,
         "Error： SYS_Message()客户端不能在游戏外发送这样的消息：\n    CmdID = 2108, Size = 4\n"},
        {MODULE_CREATE_CHARACTER, 4204, false,
         "Error： SYS_Message()客户端不能在游戏外发送这样的消息：\n    CmdID = 4204, Size = 4\n"},
        {static_cast<ENUM_MODULE_STATE>(3), 5000, false,
         "Error： SYS_Message()不能在客户端当前模块发送 网络高层消息：\n   eModuleID = 3,    CmdID = 5000, Size = 4\n"},
        {static_cast<ENUM_MODULE_STATE>(7), 5000, false,
         "Error： SYS_Message()不能在客户端当前模块发送 网络高层消息：\n   eModuleID = 7,    CmdID = 5000, Size = 4\n"},
        // Outside the range: any state.
        {MODULE_LOGIN, 1000, true, ""},
        {MODULE_LOGIN, 18102, true, ""},
        {MODULE_SHELL, 2100, true, ""},
        {MODULE_SHELL, 11999, true, ""},
    };
    for (const Case& c : cases)
    {
        Enter(c.state);
        const size_t before = systest::ReportTexts(m_capture).size();
        const int32_t body = 7;
        const HRESULT hr = SYS_Message(c.id, 0, 0, 0, &body, sizeof(body));
        EXPECT_EQ(hr == S_OK, c.queued) << c.state << " " << c.id;
        EXPECT_EQ(DrainSysMsgQueue().size(), c.queued ? 1u : 0u) << c.state << " " << c.id;
        const std::vector<std::string> texts = systest::ReportTexts(m_capture);
        if (c.report.empty())
        {
            EXPECT_EQ(texts.size(), before) << c.state << " " << c.id;
        }
        else
        {
            ASSERT_EQ(texts.size(), before + 1) << c.state << " " << c.id;
            EXPECT_EQ(texts.back(), c.report);
        }
    }
    const std::vector<std::string> entries = systest::Reports(m_capture);
    ASSERT_FALSE(entries.empty());
    EXPECT_THAT(entries.back(), testing::HasSubstr("|0x0|"));
    EXPECT_THAT(entries.back(), testing::HasSubstr("|NetMessage|"));
}

TEST_F(SysMessage, StatesZeroAndQuitAndOtherRunModesRefuse)
{
    EXPECT_EQ(SYS_Message(3000, 0, 0, 0, nullptr, 0), E_FAIL);  // state 0
    Enter(MODULE_GAME);
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    EXPECT_EQ(SYS_Message(3000, 0, 0, 0, nullptr, 0), E_FAIL);
    EXPECT_EQ(SYS_Message(1000, 0, 0, 0, nullptr, 0), S_OK);
    g_SysGobals.nRunMode = CODE_WORKMODE_EDITOR;
    EXPECT_EQ(SYS_Message(3001, 0, 0, 0, nullptr, 2), E_FAIL);
    EXPECT_EQ(DrainSysMsgQueue().size(), 1u);
    const std::vector<std::string> texts = systest::ReportTexts(m_capture);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(
        texts[0],
        "Error： SYS_Message()不能在客户端当前模块发送 网络高层消息：\n   eModuleID = 0,    CmdID = 3000, Size = 0\n");
    EXPECT_EQ(texts[2],
              "Error： SYS_Message()不能在客户端发送 IsCToSCmd()=FALSE的消息：\n    CmdID = 3001, Size = 2\n");
}

TEST_F(SysMessage, TheSequenceSwitchAddsTheSequenceNumber)
{
    Enter(MODULE_GAME);
    g_bHPackSequence = 1;
    SYS_Message(5000, 0, 0, 0, "ab", 2);
    g_bHPackSequence = 0;
    SYS_Message(5000, 0, 0, 0, "ab", 2);
    const std::vector<systest::QueuedPack> packs = DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].size, 16);
    EXPECT_EQ(packs[1].size, 12);
}

TEST_F(SysMessage, ABodyOverTheSmallPackQueuesAndReportsNothing)
{
    Enter(MODULE_GAME);
    const std::string body(475, 'x');
    EXPECT_EQ(SYS_Message(5000, 0, 0, 0, body.data(), 475), E_FAIL);
    EXPECT_EQ(SYS_Message(5000, 0, 0, 0, body.data(), 474), S_OK);
    const std::vector<systest::QueuedPack> packs = DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].body, std::string(474, 'x'));
    EXPECT_TRUE(systest::ReportTexts(m_capture).empty());
}

TEST_F(SysMessage, ServerSendsGoThroughTheCommandCentral)
{
    EXPECT_EQ(SendMessageToClient(5, 100, 0, 0, 0, "x", 1), E_FAIL);
    EXPECT_EQ(SendMessageToAllClient(100, 0, 0, 0, "x", 1), E_FAIL);

    kvtest::RecordingCentral central;
    EXPECT_EQ(SendMessageToClient(-1, 100, 0, 0, 0, "x", 1), E_FAIL);
    EXPECT_EQ(SendMessageToClient(5, 0x1234, 1, 2, 3, "ab", 2), S_OK);
    EXPECT_EQ(SendMessageToAllClient(0x1234, 1, 2, 3, "ab", 2), S_OK);
    central.answer = 0;
    EXPECT_EQ(SendMessageToClient(5, 7, 0, 0, 0, "ab", 2), E_FAIL);
    EXPECT_EQ(SendMessageToAllClient(7, 0, 0, 0, "ab", 2), E_FAIL);
    gpKVCmdCentral = nullptr;

    const std::string pack(
        "\x0c\x00\x34\x12\x01\x00\x02\x00\x03\x00"
        "ab",
        12);
    ASSERT_EQ(central.sent.size(), 4u);
    EXPECT_EQ(central.sent[0].bytes, pack);
    EXPECT_EQ(central.sent[0].netID, 5);
    EXPECT_EQ(central.sent[0].flag, 1);
    EXPECT_EQ(central.sent[1].bytes, pack);
    EXPECT_EQ(central.sent[1].netID, -2);
    EXPECT_THAT(systest::Reports(m_capture),
                testing::ElementsAre(testing::StartsWith("Error： 指令消息超长：CmdID = 7, Size = 2|0x1C|")));
}
}  // namespace
